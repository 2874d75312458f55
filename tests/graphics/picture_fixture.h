// Shared set-up of the picture tests: picture folders in a temporary place searched instead of
// the graphics folders (ranked by their order), placeholder sheets written into them as the
// picture files, the cache emptied before and after, and the log of the headless host.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/data_file_lookup.h"
#include "graphics/bitmap_cache.h"
#include "options/picture_options.h"
#include "graphics/placeholder_sheets.h"
#include "base/game_host.h"
#include "platform/images.h"
#include "platform/platform_app.h"

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ensureToolkit();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("pictures_") + info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        for (int i = 0; i < 3; ++i)
            std::filesystem::create_directories(folder(i));
        setDataFileFolders({folder(0), folder(1), folder(2)});
        disposeAllBitmaps();
        clearDataFileIndex();
        pictureOptions = PictureOptions{};
        headlessHost().clear();
    }

    void TearDown() override
    {
        disposeAllBitmaps();
        setDataFileFolders({});
        clearDataFileIndex();
        pictureOptions = PictureOptions{};
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Folder of rank `rank` (0 is searched first).
    std::filesystem::path folder(int rank) const { return root_ / ("rank" + std::to_string(rank)); }

    // The placeholder of a layout sheet in a view, written as `file` into a folder.
    void writeSheet(const std::string& baseName, int viewMode, const std::string& file, int rank = 0)
    {
        const platform::Surface sheet = buildPlaceholderSheet(baseName, viewMode);
        ASSERT_FALSE(sheet.isNull()) << baseName;
        writePicture(sheet, file, rank);
    }

    void writePicture(const platform::Surface& picture, const std::string& file, int rank = 0)
    {
        const std::string path = (folder(rank) / file).string();
        const bool png = file.ends_with(".png");
        ASSERT_TRUE(png ? platform::savePng(picture, path) : platform::saveBmp24(picture, path)) << path;
        clearDataFileIndex();  // folder listings are remembered
    }

    void writeBytes(const std::string& file, const std::vector<unsigned char>& bytes, int rank = 0)
    {
        std::ofstream out(folder(rank) / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        clearDataFileIndex();
    }

    void removeFile(const std::string& file, int rank = 0) { std::filesystem::remove(folder(rank) / file); }

    // Log lines of the "General  :" category that start with `start`.
    int logLinesStarting(const std::string& start) const
    {
        int count = 0;
        for (const HeadlessHost::LogEntry& entry : headlessHost().log)
            if (entry.category == "General  :" && entry.line.starts_with(start))
                ++count;
        return count;
    }

    std::filesystem::path root_;
};
