// Fonts over the toolkit's font database: face lookup with the bundled fallback face, metrics, extents.
#include "platform/fonts.h"

#include "platform/fonts_qt.h"
#include "platform/platform_app.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

constexpr int kDefaultCharHeight = 16;
constexpr const char* kFallbackFile = "DejaVuSans.ttf";

// The two fallback flags differ after a failed search: fallbackTried is set, fallbackLoaded stays
// false, and the family is then the system's general one.
struct FontRegistry {
    bool fallbackTried = false;
    bool fallbackLoaded = false;
    QString fallbackFamily;
    bool familiesKnown = false;
    std::map<QString, QString> familiesByLowerName;  // lower-case name -> database spelling
};

FontRegistry& registry()
{
    static FontRegistry r;
    return r;
}

void refreshFamilies()
{
    FontRegistry& r = registry();
    r.familiesByLowerName.clear();
    // Families that differ only in case share a key; emplace keeps the first and ignores the
    // others.
    for (const QString& f : QFontDatabase::families())
        r.familiesByLowerName.emplace(f.toLower(), f);
    r.familiesKnown = true;
}

// A file of the bundled fonts folder: beside the program's assets first, then the installed
// share folder, then the source tree's; empty when none holds it.
QString bundledFontPath(const QString& fileName)
{
    // The application folder is known only once the application object exists, so callers run
    // ensureToolkit first.
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList folders = {
        appDir + QStringLiteral("/assets/fonts/"),
        appDir + QStringLiteral("/../share/zarvonne/assets/fonts/"),
        QStringLiteral(ZARVONNE_ASSETS_DIR "/fonts/"),
    };
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + fileName))
            return folder + fileName;
    return {};
}

// The bundled face, or the system copy of the same face (the install script puts it there).
void loadFallbackFace()
{
    FontRegistry& r = registry();
    if (r.fallbackTried)
        return;
    // Set before the search, so a failed one is not repeated by later calls.
    r.fallbackTried = true;
    ensureToolkit();
    const QStringList candidates = {
        bundledFontPath(QLatin1String(kFallbackFile)),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    };
    for (const QString& path : candidates) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        r.fallbackFamily = families.front();
        r.fallbackLoaded = true;
        break;
    }
    if (!r.fallbackLoaded)
        r.fallbackFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    refreshFamilies();
}

// The database spelling of a face, or an empty text when the face is not installed.
QString findFamily(const std::string& face)
{
    FontRegistry& r = registry();
    if (!r.familiesKnown)
        refreshFamilies();
    const QString wanted = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).trimmed().toLower();
    if (wanted.isEmpty())
        return {};
    auto it = r.familiesByLowerName.find(wanted);
    return it == r.familiesByLowerName.end() ? QString() : it->second;
}

// The face is chosen first, then weight and slant, and the size last, because a cell height is
// measured with the finished style.
std::shared_ptr<Font::Impl> makeImpl(const FontSpec& spec)
{
    loadFallbackFace();
    auto d = std::make_shared<Font::Impl>();
    d->spec = spec;
    QString family = findFamily(spec.face);
    if (family.isEmpty()) {
        family = registry().fallbackFamily;
        d->fallback = true;
    }
    QFont f(family);
    f.setStyleStrategy(QFont::NoFontMerging);
    // Zero and negative weights mean normal; 1500 is cut to 1000.
    const int weight = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(spec.italic);
    int em = kDefaultCharHeight;
    if (spec.height < 0) {
        em = -spec.height;
    } else if (spec.height > 0) {
        // A cell height: find the character height whose ascent + descent gives it.
        f.setPixelSize(spec.height);
        // Measures the face at the cell height and scales in proportion: for a height of 20 and a
        // measured cell of 25, the em becomes 20 * 20 / 25 = 16.
        const QFontMetricsF m(f);
        const double cell = m.ascent() + m.descent();
        em = cell > 0 ? static_cast<int>(std::lround(spec.height * spec.height / cell)) : spec.height;
    }
    em = std::clamp(em, 1, 4096);
    f.setPixelSize(em);
    d->font = f;
    d->emPixels = em;
    return d;
}

}  // namespace

QString qtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont qtFontFor(const Font& font, int charExtra)
{
    // The choice yields a Font of its own, and binding it to the reference keeps it alive to the
    // end of the function, also when it came from defaultFont.
    const Font& f = font.isNull() ? defaultFont() : font;
    QFont q = f.impl()->font;
    if (charExtra != 0)
        q.setLetterSpacing(QFont::AbsoluteSpacing, charExtra);
    return q;
}

Font::Font() = default;

Font Font::create(const FontSpec& spec)
{
    Font f;
    f.d_ = makeImpl(spec);
    return f;
}

Font Font::withHeight(int height) const
{
    FontSpec s = spec();
    s.height = height;
    return create(s);
}

FontSpec Font::spec() const { return d_ ? d_->spec : FontSpec{}; }

std::string Font::actualFace() const
{
    const Font& f = isNull() ? defaultFont() : *this;
    return f.d_->font.family().toStdString();
}

bool Font::usesFallbackFace() const { return d_ ? d_->fallback : true; }

TextMetrics Font::metrics() const
{
    const Font& f = isNull() ? defaultFont() : *this;
    const QFontMetrics m(f.d_->font);
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = t.ascent + t.descent;
    // With ascent 15, descent 4 and an em of 16 the leading is 3; a cell smaller than the em gives
    // 0.
    t.internalLeading = std::max(0, t.height - f.d_->emPixels);
    t.averageCharWidth = m.averageCharWidth();
    t.maxCharWidth = m.maxWidth();
    return t;
}

Size Font::textExtent(std::string_view utf8, int charExtra) const
{
    const Font& f = isNull() ? defaultFont() : *this;
    const QFontMetrics m(f.d_->font);
    // GDI adds the extra after every character, the last one included.
    const int extra = charExtra == 0 ? 0 : charExtra * static_cast<int>(qtText(utf8).size());
    // An empty text is not measured and gets no extra. A negative charExtra can pull the sum below
    // zero, so the width is cut to 0.
    const int width = utf8.empty() ? 0 : lineAdvance(f, utf8) + extra;
    return {std::max(0, width), m.ascent() + m.descent()};
}

Font defaultFont()
{
    // Kept for the life of the process: toolkit fonts must not be destroyed after the toolkit.
    static const Font* f = new Font(Font::create(FontSpec{}));
    return *f;
}

bool addPrivateFont(const std::string& utf8Path, int* fontId)
{
    ensureToolkit();
    loadFallbackFace();
    const QString path = QString::fromUtf8(utf8Path.data(), static_cast<qsizetype>(utf8Path.size()));
    if (!QFileInfo(path).isFile())
        return false;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    // Written only on success; a caller that passes null goes without the handle removePrivateFont
    // takes.
    if (fontId != nullptr)
        *fontId = id;
    refreshFamilies();
    return true;
}

bool removePrivateFont(int fontId)
{
    ensureToolkit();
    const bool ok = QFontDatabase::removeApplicationFont(fontId);
    // Rebuilt so that findFamily does not return a face that has gone.
    refreshFamilies();
    return ok;
}

std::string bundledFontFile(std::string_view fileName)
{
    ensureToolkit();
    return bundledFontPath(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()))).toStdString();
}

bool fontFaceInstalled(std::string_view face)
{
    ensureToolkit();
    loadFallbackFace();
    // A blank name counts as not installed, as findFamily returns an empty text for it.
    return !findFamily(std::string(face)).isEmpty();
}

std::string fallbackFaceName()
{
    loadFallbackFace();
    return registry().fallbackFamily.toStdString();
}

bool fallbackFaceLoaded()
{
    loadFallbackFace();
    return registry().fallbackLoaded;
}

}  // namespace platform
