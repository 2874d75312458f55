// The program's icon for the desktop (the icon theme's sizes): the window icon drawn once at its
// own size and scaled down smoothly, so the desktop and the window show the same picture.
#include "art_canvas.h"
#include "art_families.h"
#include "art_files.h"
#include "art_output.h"

#include <QImage>


namespace {

constexpr int kIconSizes[] = {48, 128, 256};

QImage windowIconPicture()
{
    const SheetLayout* layout = findSheetLayout("ZRVN2_ICON");
    if (layout == nullptr)
        throw ArtError("ZRVN2_ICON: not in the layout table");
    ArtSheet sheet(*layout, sheetViewModes(*layout).front());
    findArtFamily(layout->family)->draw(sheet);
    return sheet.image;
}

}  // namespace

std::vector<ArtFile> desktopIconFiles()
{
    std::vector<ArtFile> files;
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        files.push_back({folder + "/apps/zarvonne.png", "zarvonne", "desktop_icons", "png", ArtRoot::icons,
                         {size, size}, 256.0 * 256.0, [size] {
                             const QImage icon = windowIconPicture();
                             const QImage scaled = icon.width() == size
                                 ? icon
                                 : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                             return encodePicture(scaled, ArtFormat::Png);
                         }});
    }
    return files;
}
