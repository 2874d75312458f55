// The font files the program added as private fonts at start-up, each held by a resource that
// removes its font from the program again when it is released.
#pragma once

#include <memory>
#include <string>
#include <vector>

class FontResource {
public:
    FontResource(std::string path, int fontId) : path_(std::move(path)), fontId_(fontId) {}
    ~FontResource();
    FontResource(const FontResource&) = delete;
    FontResource& operator=(const FontResource&) = delete;
    const std::string& path() const { return path_; }
    int fontId() const { return fontId_; }

private:
    std::string path_;
    int fontId_;
};

// Adds a font file as a private font; null when it cannot be added.
std::unique_ptr<FontResource> makeFontResource(const std::string& path);

// Empty until the start-up adds the fonts of the "My Fonts" folders; made on first use.
std::vector<std::unique_ptr<FontResource>>& privateFontResources();
// Removes every private font again (at exit, before the toolkit goes).
void releasePrivateFonts();
