// Text on a drawing context: single lines at a cell position and aligned text in a box.
#include "platform/draw_context.h"

#include "platform/draw_context_qt.h"
#include "platform/fonts_qt.h"
#include "platform/platform_app.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>

#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// Lines shaped once and kept, so that drawing the same text again only rasterises its glyphs.
// Shaping (the glyphs and their places) costs far more than drawing them, and dialogs draw the
// same labels on every refresh. A line is kept by its font, letter spacing and text; the entry
// holds a copy of the font, so its identity cannot pass to another font while the entry lives.
struct ShapedLine {
    Font font;
    int charExtra = 0;
    std::string text;
    int ascent = 0;
    QList<QGlyphRun> runs;  // glyph places relative to the line's base line at x = 0
    bool extentKnown = false;
    Size extent;
};

struct ShapedLineKey {
    const Font::Impl* font = nullptr;
    int charExtra = 0;
    std::string_view text;
    bool operator==(const ShapedLineKey&) const = default;
};

struct ShapedLineKeyHash {
    std::size_t operator()(const ShapedLineKey& k) const noexcept
    {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        h ^= std::hash<const void*>{}(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<int>{}(k.charExtra) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

constexpr std::size_t kShapedLineLimit = 2048;
constexpr std::size_t kLongestShapedText = 512;

// Glyph caches and font engines belong to a thread in the toolkit, so the kept lines do too.
struct ShapedLineCache {
    std::list<ShapedLine> lines;  // most recently drawn first
    std::unordered_map<ShapedLineKey, std::list<ShapedLine>::iterator, ShapedLineKeyHash> index;
    bool enabled = true;
};

ShapedLineCache& shapedLines()
{
    thread_local ShapedLineCache cache;
    return cache;
}

// Whether a line comes out the same from kept glyphs as from a fresh drawing: only text in
// one left-to-right run without control characters (tabs, line breaks, direction marks, and
// letters of right-to-left scripts are laid out by the whole-string path).
bool keepableText(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
        case QChar::DirB:
        case QChar::DirS:
            return false;
        default:
            break;
        }
    }
    return true;
}

ShapedLine shapeLine(const Font& font, int charExtra, std::string_view utf8, const QString& text)
{
    ShapedLine line;
    line.font = font;
    line.charExtra = charExtra;
    line.text = std::string(utf8);
    const QFont qfont = qtFontFor(font, charExtra);
    line.ascent = QFontMetrics(qfont).ascent();
    QTextLayout layout(text, qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    // Left without a width, the line takes the whole text.
    QTextLine textLine = layout.createLine();
    layout.endLayout();
    if (!textLine.isValid())
        return line;
    const qreal baseline = textLine.y() + textLine.ascent();
    line.runs = textLine.glyphRuns();
    for (QGlyphRun& run : line.runs) {
        QList<QPointF> places = run.positions();
        for (QPointF& place : places)
            place.ry() -= baseline;
        run.setPositions(places);
    }
    return line;
}

// The kept line for the text in the context's font, shaped now when it is not kept yet; null
// when the text is not one that may be kept.
ShapedLine* keptLine(const DrawContext& dc, std::string_view utf8, const QString& text)
{
    ShapedLineCache& cache = shapedLines();
    if (!cache.enabled || utf8.size() > kLongestShapedText)
        return nullptr;
    // Under a scale or an odd turn the toolkit may draw the letters as outlines: drawn afresh.
    // Quarter turns (the labels of vertical tabs) keep their glyphs as plain lines do.
    const Transform t = dc.transform();
    const bool upright = t.m11 == 1 && t.m22 == 1 && t.m12 == 0 && t.m21 == 0;
    const bool quarterTurn = t.m11 == 0 && t.m22 == 0 && std::abs(t.m12) == 1 && t.m21 == -t.m12;
    if ((!upright && !quarterTurn) || t.dx != static_cast<int>(t.dx) || t.dy != static_cast<int>(t.dy))
        return nullptr;
    Font font = dc.font();
    if (font.isNull())
        font = defaultFont();
    const ShapedLineKey key{font.impl(), dc.characterExtra(), utf8};
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        cache.lines.splice(cache.lines.begin(), cache.lines, it->second);
        return &*it->second;
    }
    if (!keepableText(text))
        return nullptr;
    cache.lines.push_front(shapeLine(font, key.charExtra, utf8, text));
    const ShapedLine& kept = cache.lines.front();
    cache.index.emplace(ShapedLineKey{kept.font.impl(), kept.charExtra, kept.text}, cache.lines.begin());
    if (cache.lines.size() > kShapedLineLimit) {
        const ShapedLine& oldest = cache.lines.back();
        cache.index.erase(ShapedLineKey{oldest.font.impl(), oldest.charExtra, oldest.text});
        cache.lines.pop_back();
    }
    return &cache.lines.front();
}

// Widths of lines built from the widths of their pieces. Shaping a line costs far more than
// adding numbers, and a long list measures hundreds of lines made of the same few characters.
// The toolkit sums glyph advances in 1/64 pixel and rounds once at the end, so the sum of the
// pieces' widths rounded the same way is the line's width, as long as nothing joins two
// pieces. Each pair of neighbouring characters is checked once per font: a pair that shapes
// wider or narrower than its two characters apart (kerning, a ligature) is kept in one piece,
// measured whole. Only printable ASCII is composed this way; any other text may be shaped over
// longer stretches (marks, scripts, direction) and is measured whole.
using Fixed64 = std::int64_t;  // the toolkit's fixed-point unit, 1/64 pixel

constexpr int kAsciiSlots = 128;

struct PieceWidths {
    Font font;  // a copy, so the font's identity cannot pass to another font while kept
    std::array<Fixed64, kAsciiSlots> characters{};
    std::array<bool, kAsciiSlots> characterKnown{};
    // Per pair of characters: 0 not checked yet, 1 adds up, -1 joins.
    std::array<std::int8_t, kAsciiSlots * kAsciiSlots> pairs{};
    std::unordered_map<std::string, Fixed64> joinedPieces;
};

constexpr std::size_t kPieceFontLimit = 32;
constexpr std::size_t kJoinedPieceLimit = 4096;
constexpr std::size_t kLongestComposedText = 512;

struct PieceWidthCache {
    std::unordered_map<const Font::Impl*, std::unique_ptr<PieceWidths>> fonts;
    bool enabled = true;
};

PieceWidthCache& pieceWidths()
{
    thread_local PieceWidthCache cache;
    return cache;
}

Fixed64 shapedAdvance(const QFont& font, std::string_view ascii)
{
    const qreal w = QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())));
    return static_cast<Fixed64>(std::llround(w * 64));
}

Fixed64 characterAdvance(PieceWidths& table, char c)
{
    const auto slot = static_cast<std::size_t>(c);
    if (!table.characterKnown[slot]) {
        table.characters[slot] = shapedAdvance(table.font.impl()->font, std::string_view(&c, 1));
        table.characterKnown[slot] = true;
    }
    return table.characters[slot];
}

Fixed64 pieceAdvance(PieceWidths& table, std::string_view piece)
{
    if (piece.size() == 1)
        return characterAdvance(table, piece[0]);
    std::string key(piece);
    if (auto it = table.joinedPieces.find(key); it != table.joinedPieces.end())
        return it->second;
    if (table.joinedPieces.size() >= kJoinedPieceLimit)
        table.joinedPieces.clear();
    const Fixed64 w = shapedAdvance(table.font.impl()->font, piece);
    table.joinedPieces.emplace(std::move(key), w);
    return w;
}

bool addsUp(PieceWidths& table, char a, char b)
{
    std::int8_t& known = table.pairs[static_cast<std::size_t>(a) * kAsciiSlots + static_cast<std::size_t>(b)];
    if (known == 0) {
        const char pair[2] = {a, b};
        const Fixed64 joined = shapedAdvance(table.font.impl()->font, std::string_view(pair, 2));
        known = joined == characterAdvance(table, a) + characterAdvance(table, b) ? 1 : -1;
    }
    return known > 0;
}

// The width in pixels when the line can be composed from kept pieces; none otherwise.
std::optional<int> composedWidth(const Font& font, std::string_view text)
{
    PieceWidthCache& cache = pieceWidths();
    if (!cache.enabled || text.size() > kLongestComposedText)
        return std::nullopt;
    for (const char c : text)
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
    auto it = cache.fonts.find(font.impl());
    if (it == cache.fonts.end()) {
        if (cache.fonts.size() >= kPieceFontLimit)
            cache.fonts.clear();
        auto table = std::make_unique<PieceWidths>();
        table->font = font;
        it = cache.fonts.emplace(font.impl(), std::move(table)).first;
    }
    PieceWidths& table = *it->second;
    Fixed64 sum = 0;
    std::size_t start = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!addsUp(table, text[i - 1], text[i]))
            continue;
        sum += pieceAdvance(table, text.substr(start, i - start));
        start = i;
    }
    sum += pieceAdvance(table, text.substr(start));
    // Rounded as the toolkit rounds its fixed-point widths: halves up.
    return static_cast<int>((sum + 32) >> 6);
}

bool drawLine(DrawContext& dc, int x, int y, std::string_view utf8, const Rect* clipBox)
{
    ensureToolkit();
    if (utf8.empty())
        return true;
    QPainter p;
    if (!beginPainter(dc, p))
        return dc.target() != nullptr && dc.target()->format() == SurfaceFormat::Argb32;
    if (clipBox != nullptr)
        p.setClipRect(QRect(clipBox->left, clipBox->top, clipBox->width(), clipBox->height()), Qt::IntersectClip);
    const QString text = qtText(utf8);
    ShapedLine* kept = keptLine(dc, utf8, text);
    // Only an opaque background needs the line's size; most text is drawn transparent.
    if (dc.backgroundMode() == BackgroundMode::Opaque) {
        Size extent;
        if (kept != nullptr) {
            if (!kept->extentKnown) {
                kept->extent = dc.textExtent(utf8);
                kept->extentKnown = true;
            }
            extent = kept->extent;
        } else {
            extent = dc.textExtent(utf8);
        }
        p.fillRect(QRect(x, y, extent.width, extent.height), qtColor(dc.backgroundColor()));
    }
    p.setPen(qtColor(dc.textColor()));
    if (kept != nullptr) {
        const QPointF origin(x, y + kept->ascent);
        for (const QGlyphRun& run : kept->runs)
            p.drawGlyphRun(origin, run);
        return true;
    }
    const QFont font = qtFontFor(dc.font(), dc.characterExtra());
    p.setFont(font);
    p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
    return true;
}

}  // namespace

void setShapedTextKept(bool keep)
{
    ShapedLineCache& cache = shapedLines();
    cache.enabled = keep;
    if (!keep) {
        cache.index.clear();
        cache.lines.clear();
    }
}

std::size_t shapedLinesKept() { return shapedLines().lines.size(); }

void setPieceWidthsKept(bool keep)
{
    PieceWidthCache& cache = pieceWidths();
    cache.enabled = keep;
    cache.fonts.clear();
}

void forgetMeasuredPieces() { pieceWidths().fonts.clear(); }

int lineAdvance(const Font& font, std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    if (const std::optional<int> w = composedWidth(font, utf8))
        return *w;
    return QFontMetrics(font.impl()->font).horizontalAdvance(qtText(utf8));
}
std::size_t shapedLineLimit() { return kShapedLineLimit; }

bool DrawContext::textOut(int x, int y, std::string_view utf8) { return drawLine(*this, x, y, utf8, nullptr); }

bool DrawContext::textOutClipped(int x, int y, std::string_view utf8, const Rect& clipBox)
{
    if (clipBox.isEmpty())
        return true;
    return drawLine(*this, x, y, utf8, &clipBox);
}

int DrawContext::drawTextInBox(std::string_view utf8, const Rect& box, unsigned format)
{
    ensureToolkit();
    if (utf8.empty() || box.isEmpty())
        return 0;
    QPainter p;
    if (!beginPainter(*this, p))
        return 0;
    int flags = 0;
    flags |= (format & TextCenter) ? Qt::AlignHCenter : (format & TextRight) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & TextVCenter) ? Qt::AlignVCenter : (format & TextBottom) ? Qt::AlignBottom : Qt::AlignTop;
    if (format & TextWordBreak)
        flags |= Qt::TextWordWrap;
    if (format & TextSingleLine)
        flags |= Qt::TextSingleLine;
    const QRect qbox(box.left, box.top, box.width(), box.height());
    if (!(format & TextNoClip))
        p.setClipRect(qbox, Qt::IntersectClip);
    p.setFont(qtFontFor(font(), characterExtra()));
    const QString text = qtText(utf8);
    const QRect bounding = p.boundingRect(qbox, flags, text);
    if (backgroundMode() == BackgroundMode::Opaque)
        p.fillRect(bounding, qtColor(backgroundColor()));
    p.setPen(qtColor(textColor()));
    p.drawText(qbox, flags, text);
    return bounding.height();
}

Size DrawContext::textExtent(std::string_view utf8) const
{
    ensureToolkit();
    return font().textExtent(utf8, characterExtra());
}

TextMetrics DrawContext::textMetrics() const
{
    ensureToolkit();
    return font().metrics();
}

}  // namespace platform
