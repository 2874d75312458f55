// artgen: draws the program's pictures from code into the "Graphics" folder, with a manifest and
// (on request) contact sheets for review. Every picture is a pure function of the source: noise
// comes from our own hash of the file name, cell and pixel; no clock, and the order the threads
// finish in changes nothing.
//
// artgen --out <folder> [--sound <folder>] [--scenarios <folder>] [--icons <folder>]
//        [--review <folder>] [--only <pattern>]… [--threads <n>] [--fonts <folder>]
// The sounds, the scenario picture and the desktop icons are made only when their folder is given.
// artgen --cursor-source <file> writes the built-in cursors as a C++ source the program compiles
// in (and leaves the file alone when it would not change).
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fnmatch.h>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art_families.h"
#include "art_files.h"
#include "art_output.h"
#include "art_review.h"
#include "art_threads.h"

namespace {

struct Options {
    std::string out;
    std::string sound;
    std::string scenarios;
    std::string icons;

    // The folder of a file's root; empty when not asked for.
    const std::string& folderOf(ArtRoot root) const
    {
        switch (root) {
        case ArtRoot::sounds: return sound;
        case ArtRoot::scenarios: return scenarios;
        case ArtRoot::icons: return icons;
        case ArtRoot::pictures: break;
        }
        return out;
    }
    std::string review;
    std::string fonts = ZARVONNE_ASSETS_DIR "/fonts";
    std::vector<std::string> only;
    int threads = 0;
    std::string cursorSource;
};

struct Job {
    const SheetLayout* layout;
    int viewMode;
    std::string fileName;
    const ArtFile* file = nullptr;  // a cursor or sound instead of a sheet
};

bool matches(const std::vector<std::string>& patterns, const Job& job)
{
    if (patterns.empty())
        return true;
    const std::string base(job.file ? job.file->name : job.layout->baseName);
    const std::string family(job.file ? job.file->family : job.layout->family);
    for (const std::string& p : patterns)
        for (const std::string* name : {&job.fileName, &base, &family})
            if (fnmatch(p.c_str(), name->c_str(), 0) == 0)
                return true;
    return false;
}

// Every file the table names, checked: each family drawable, no two files of one name.
std::vector<Job> plannedJobs()
{
    std::vector<Job> jobs;
    std::set<std::string> names;
    for (const SheetLayout& layout : sheetLayouts()) {
        if (findArtFamily(layout.family) == nullptr)
            throw ArtError(std::string(layout.baseName) + ": no drawing for family \"" + std::string(layout.family) +
                           "\"");
        for (int mode : sheetViewModes(layout)) {
            Job job{&layout, mode, sheetFileName(layout, mode)};
            std::string folded = job.fileName;
            for (char& c : folded)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            // The lookup ignores case, so two names differing only in case are one file.
            if (!names.insert(folded).second)
                throw ArtError(job.fileName + ": two pictures of this name in the layout table");
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

ManifestRow makeAndWrite(const ArtFile& file, const std::string& folder)
{
    const QByteArray bytes = file.make();
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + file.path).parent_path());
    writeFileAtomically(folder + "/" + file.path, bytes);
    return {file.path, file.family, file.format, file.size, file.size, 1, 1, sha256Hex(bytes), file.name, 0};
}

ManifestRow drawAndWrite(const Job& job, const Options& options)
{
    if (job.file)
        return makeAndWrite(*job.file, options.folderOf(job.file->root));
    const std::string& outFolder = options.out;
    ArtSheet sheet(*job.layout, job.viewMode);
    findArtFamily(job.layout->family)->draw(sheet);
    const QByteArray bytes = encodePicture(sheet.image, job.layout->format, sheet.paletted);
    writeFileAtomically(outFolder + "/" + job.fileName, bytes);
    return {job.fileName,
            std::string(job.layout->family),
            job.layout->format == ArtFormat::Bmp ? "bmp" : "png",
            sheet.geometry.picture,
            sheet.geometry.cell,
            job.layout->columns,
            job.layout->rows,
            sha256Hex(bytes),
            std::string(job.layout->baseName),
            job.viewMode};
}

int usage()
{
    std::fprintf(stderr,
                 "usage: artgen --out <folder> [--sound <folder>] [--scenarios <folder>] [--icons <folder>] [--review <folder>] [--only <pattern>]... [--threads <n>] "
                 "[--fonts <folder>]\n       artgen --cursor-source <file>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--out")
            options.out = value;
        else if (arg == "--sound")
            options.sound = value;
        else if (arg == "--scenarios")
            options.scenarios = value;
        else if (arg == "--icons")
            options.icons = value;
        else if (arg == "--review")
            options.review = value;
        else if (arg == "--only")
            options.only.push_back(value);
        else if (arg == "--fonts")
            options.fonts = value;
        else if (arg == "--threads")
            options.threads = std::atoi(value.c_str());
        else if (arg == "--cursor-source")
            options.cursorSource = value;
        else
            return usage();
    }
    if (options.out.empty() == options.cursorSource.empty())
        return usage();

    // Pictures only: the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    try {
        if (!options.cursorSource.empty()) {
            writeBuiltInCursorSource(options.cursorSource);
            return 0;
        }
        // Fonts from explicit files only, never by family name from the system.
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const std::string path = options.fonts + "/" + font;
            if (!std::filesystem::is_regular_file(path) ||
                QFontDatabase::addApplicationFont(QString::fromStdString(path)) < 0)
                throw ArtError("missing font " + path);
        }
        std::vector<Job> jobs;
        for (Job& job : plannedJobs())
            if (matches(options.only, job))
                jobs.push_back(std::move(job));
        const std::vector<ArtFile> files = artFiles();
        for (const ArtFile& file : files) {
            Job job{nullptr, 0, file.path, &file};
            if (!options.folderOf(file.root).empty() && matches(options.only, job))
                jobs.push_back(std::move(job));
        }
        if (jobs.empty())
            throw ArtError("no picture matches the --only patterns");
        std::filesystem::create_directories(options.out);

        // Largest pictures first, so no thread is left with a big one at the end; the files and
        // the manifest do not depend on the order.
        // Files of their own carry a cost in pixels of such work.
        auto cost = [](const Job& j) {
            if (j.file)
                return j.file->cost;
            const SheetGeometry g = sheetGeometry(*j.layout, j.viewMode);
            return double(g.picture.width) * g.picture.height;
        };
        std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) { return cost(a) > cost(b); });
        const int threads = std::max(1, options.threads > 0 ? options.threads
                                                            : int(std::thread::hardware_concurrency()));
        std::vector<ManifestRow> rows(jobs.size());
        parallelFor(jobs.size(), threads, [&](size_t i) { rows[i] = drawAndWrite(jobs[i], options); });

        long long bytes = 0;
        std::vector<ManifestRow> pictureRows, soundRows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ArtRoot root = jobs[i].file ? jobs[i].file->root : ArtRoot::pictures;
            // The scenario picture and the desktop icons are outside the program's folders.
            if (root == ArtRoot::sounds || root == ArtRoot::pictures)
                (root == ArtRoot::sounds ? soundRows : pictureRows).push_back(rows[i]);
            bytes += std::filesystem::file_size(options.folderOf(root) + "/" + rows[i].path);
        }
        // A partial run leaves the manifests of the full one alone.
        if (options.only.empty()) {
            const std::string text = manifestText(pictureRows);
            writeFileAtomically(options.out + "/art-manifest.tsv", QByteArray(text.data(), qsizetype(text.size())));
            if (!options.sound.empty()) {
                const std::string sounds = manifestText(soundRows);
                writeFileAtomically(options.sound + "/sound-manifest.tsv", QByteArray(sounds.data(), qsizetype(sounds.size())));
            }
        }
        const auto drawn = std::chrono::steady_clock::now();
        if (!options.review.empty()) {
            std::vector<ManifestRow> sheets;
            for (size_t i = 0; i < rows.size(); ++i)
                if (!jobs[i].file)
                    sheets.push_back(rows[i]);
            writeReviewSheets(options.out, options.review, sheets, threads);
            writeExtraReviews(options.out, options.sound, options.review);
        }
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - started).count();
        const double review = std::chrono::duration<double>(now - drawn).count();
        std::printf("artgen: %zu pictures, %.1f MB, %d threads, %.1f s (review %.1f s)\n", rows.size(),
                    double(bytes) / 1e6, threads, seconds, review);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
