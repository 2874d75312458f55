// Skin pictures for the box and text tests: each pixel's colour names its own source position
// (red x, green y, blue a mark of the picture), so a pixel read back from a drawing tells where
// in which picture it came from. The drawing target is a small surface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/draw_target.h"
#include "options/picture_options.h"
#include "graphics/uber_bitmap.h"
#include "platform/draw_context.h"

struct SourcePoint {
    int x;
    int y;
    int mark;
    bool operator==(const SourcePoint&) const = default;
};

class SkinTest : public ::testing::Test {
protected:
    static constexpr platform::ColorRef kGround = platform::rgb(250, 250, 250);

    void SetUp() override
    {
        surface_.fill(platform::pixelFromColor(kGround));
        savedDc_ = drawTargetDc;
        drawTargetDc = &dc_;
        pictureOptions = PictureOptions{};
    }
    void TearDown() override
    {
        drawTargetDc = savedDc_;
        for (UberBitmap* b : used_)
            b->current = UberBitmapImage{};
        pictureOptions = PictureOptions{};
    }

    // Fills a picture of the given size whose pixels name their position; opaque, no mask.
    void giveSkin(UberBitmap& bitmap, int width, int height, int mark)
    {
        auto image = std::make_shared<platform::Surface>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image->setColorAt(x, y, platform::rgb(x, y, mark));
        bitmap.current.image = image;
        bitmap.current.width = width;
        bitmap.current.height = height;
        used_.push_back(&bitmap);
    }

    std::optional<SourcePoint> sourceAt(int x, int y) const
    {
        const platform::ColorRef c = surface_.colorAt(x, y);
        if (c == kGround)
            return std::nullopt;
        return SourcePoint{platform::getR(c), platform::getG(c), platform::getB(c)};
    }

    platform::Surface surface_{240, 160};
    platform::DrawContext dc_{&surface_};
    DrawContext* savedDc_ = nullptr;
    std::vector<UberBitmap*> used_;
};
