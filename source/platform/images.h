// Picture files: PNG and BMP loading into surfaces, JPEG, PNG and 24-bit BMP writing.
#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ImageLoadOptions {
    // Pure white (0xFFFFFF) pixels become fully transparent: the masked pictures' background.
    bool whiteToTransparent = false;
    // Pictures whose header announces a longer side are refused before anything is decoded.
    int maxSide = kMaxSurfaceSide;
};

// Loads a PNG or BMP (or any format the toolkit reads) into a colour surface with premultiplied
// alpha; pictures without alpha come out opaque. No colour management is applied. On failure
// returns false, leaves out untouched and puts a reason into error when given.
bool loadImage(const std::string& utf8Path, Surface& out, const ImageLoadOptions& options = {},
               std::string* error = nullptr);
bool loadImageFromMemory(const std::uint8_t* data, std::size_t size, Surface& out,
                         const ImageLoadOptions& options = {}, std::string* error = nullptr);

// Writers keep the old file until the new one is complete. JPEG and BMP take a colour surface's
// colour bytes (transparent parts come out as if drawn over black), PNG keeps its alpha; masks
// are written as black and white or grey. Quality is 0..100.
bool saveJpeg(const Surface& image, const std::string& utf8Path, int quality, std::string* error = nullptr);
bool savePng(const Surface& image, const std::string& utf8Path, std::string* error = nullptr);
// A 24-bit uncompressed BMP, bottom-up rows, 3780 pixels per metre (96 dpi).
bool saveBmp24(const Surface& image, const std::string& utf8Path, std::string* error = nullptr);
std::vector<std::uint8_t> encodeBmp24(const Surface& image);

}  // namespace platform
