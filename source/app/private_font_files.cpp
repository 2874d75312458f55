// The private fonts of the program and their release.
#include "app/private_font_files.h"

#include "platform/fonts.h"

// Fonts stay added as long as their resource objects live, so clearing the shared list removes the
// listed fonts.
FontResource::~FontResource()
{
    platform::removePrivateFont(fontId_);
}

std::unique_ptr<FontResource> makeFontResource(const std::string& path)
{
    int fontId = -1;
    if (!platform::addPrivateFont(path, &fontId))
        return nullptr;
    // Reached only after a successful add, so a failed one leaves nothing to remove.
    return std::make_unique<FontResource>(path, fontId);
}

std::vector<std::unique_ptr<FontResource>>& privateFontResources()
{
    static std::vector<std::unique_ptr<FontResource>> resources;
    return resources;
}

void releasePrivateFonts()
{
    privateFontResources().clear();
}
