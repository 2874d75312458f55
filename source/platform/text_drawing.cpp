// Text on a drawing context: single lines at a cell position and aligned text in a box.
#include "platform/draw_context.h"

#include "platform/draw_context_qt.h"
#include "platform/fonts_qt.h"
#include "platform/platform_app.h"

#include <QFontMetrics>

namespace platform {

namespace {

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
    const QFont font = qtFontFor(dc.font(), dc.characterExtra());
    const QFontMetrics m(font);
    // Only an opaque background needs the line's size; most text is drawn transparent.
    if (dc.backgroundMode() == BackgroundMode::Opaque) {
        const Size extent = dc.textExtent(utf8);
        p.fillRect(QRect(x, y, extent.width, extent.height), qtColor(dc.backgroundColor()));
    }
    p.setFont(font);
    p.setPen(qtColor(dc.textColor()));
    p.drawText(QPoint(x, y + m.ascent()), qtText(utf8));
    return true;
}

}  // namespace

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
