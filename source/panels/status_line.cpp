// The two status lines: the setter family, the classic lines and the map-side panel.
#include "panels/status_line.h"

#include "fonts/font_table.h"
#include "fonts/game_font.h"
#include "graphics/boxes.h"
#include "graphics/oem_glyphs.h"
#include "options/picture_options.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "model/program_state.h"
#include "model/shell_settings.h"
#include "engine/editor_stack_check.h"
#include "base/text_conversion.h"
#include "panels/map_panel_manager.h"
#include "platform/main_window.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <algorithm>

// Constant-initialized, so it holds its value before any other global is set up.
constinit DrawContext** statusLineDrawDc = initialDrawDc();

// Where drawStatusText puts the lines instead of statusLineRect while statusTextInBox holds.
LayoutRect classicBoxRect;
std::uint8_t noticeBoxShowing = 0;
// While nonzero, it keeps the status text out of the box even if a notice or a modal dialog is up.
std::uint8_t aboutBoxDrawn = 0;

namespace {

std::array<std::string, 2> rememberedTexts;

// The longest text drawStatusText looks at; the rest never fits a line.
constexpr std::size_t kWorkingTextBytes = 1023;
constexpr int kBitmapLineHeight = 10;

bool mainWindowActive()
{
    return mainWindow != platform::WindowHandle::none && platform::activeWindow() == mainWindow;
}

// The computer player's run keeps its own notices on the lines.
bool computerPlayerActive()
{
    return computerPlayerRunning != 0;
}

// The part of a text that is remembered; a view, so comparing allocates nothing.
std::string_view remembered(std::string_view text)
{
    // Two texts that agree up to the cut count as the same, so a difference beyond it causes no
    // redraw.
    return text.substr(0, utf8CutLength(text, kStatusTextBytes));
}

// Characters, not bytes: a byte that does not continue a UTF-8 sequence starts one.
bool startsCharacter(char c)
{
    // Continuation bytes have the top bits 10. In the two bytes C3 A9 of an accented e, C3 starts
    // the character and A9 does not, so the pair counts once.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
}

// The byte length of the first `count` characters.
std::size_t bytesOfCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    // Stops at the start of character number `count`, so a character is never split. With "a", a
    // two-byte letter and "b", a count of 2 gives 3 bytes. A text with no more than `count`
    // characters gives its full size.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]) && seen++ == count)
            return i;
    return text.size();
}

// The visible panel, when there is one.
std::shared_ptr<MapPanelStatusLine> visiblePanel()
{
    // The shared pointer keeps the panel alive while a setter works on it.
    std::shared_ptr<MapPanelStatusLine> panel = statusLinePanel();
    return panel != nullptr && panel->visible ? panel : nullptr;
}

void refreshPanelIfDirty(MapPanelStatusLine& panel)
{
    if (!panel.dirty)
        return;
    panel.RefreshDialog();
    // The refresh showed the panel's rectangle (and marked where it stood, had it moved): the
    // frame asked for copies that rectangle, not the whole screen.
    requestPresentOf(panel.screenX, panel.screenY, panel.width, panel.height);
}

// The panel update of a setter: `line1` and `line2` when given, then the refresh.
bool updatePanel(const std::string_view* line1, const std::string_view* line2)
{
    const std::shared_ptr<MapPanelStatusLine> panel = visiblePanel();
    if (panel == nullptr)
        return false;
    if (line1 != nullptr)
        panel->setStatusText2(std::string(*line1));
    if (line2 != nullptr)
        panel->setStatusText(std::string(*line2));
    refreshPanelIfDirty(*panel);
    return true;
}

bool classicForm()
{
    return screenLayout.frameworkPanelsOn == 0;
}

// The drawing goes where the classic lines draw for as long as one call runs.
class StatusDrawScope {
public:
    // The destructor puts the former target back on every way out of the scope. Copying is
    // disabled because a second copy would restore it again at some later moment.
    StatusDrawScope() : saved_(currentDrawDc) { currentDrawDc = statusLineDrawDc; }
    ~StatusDrawScope() { currentDrawDc = saved_; }
    StatusDrawScope(const StatusDrawScope&) = delete;
    StatusDrawScope& operator=(const StatusDrawScope&) = delete;

private:
    DrawContext** saved_;
};

}  // namespace

void aboutBoxClosed()
{
    aboutBoxDrawn = 0;
}

PanelButtonDrawing& panelButtonDrawing()
{
    static PanelButtonDrawing drawing;
    return drawing;
}

const std::array<std::string, 2>& statusLineTexts()
{
    return rememberedTexts;
}

// ---- Fitting a text ----

int statusLineCapacity(int areaWidth, bool inBox)
{
    // Counts 8 pixels per character after taking off both margins. An area 400 wide holds 48
    // characters on the plain line and 47 in the box. The minimum of 4 leaves room for the cut in
    // cutStatusText.
    return std::max(4, (areaWidth - (inBox ? 24 : 16)) / 8);
}

std::string cutStatusText(std::string_view text, int capacity)
{
    // Clamped again because the subtraction of 4 below is unsigned and would wrap around for a
    // smaller capacity.
    const auto n = static_cast<std::size_t>(std::max(capacity, 4));
    if (characterCount(text) <= n)
        return std::string(text);
    // A cut text is one character shorter than the capacity: with a capacity of 10, a text of 12
    // characters keeps 6 and gains three dots.
    return std::string(text.substr(0, bytesOfCharacters(text, n - 4))).append("...");
}

// The text moves into the box while a notice or a modal dialog is up, unless the about box is
// drawn or the mouse is over a live component.
bool statusTextInBox()
{
    return (noticeBoxShowing != 0 || isTopDialogModal()) && aboutBoxDrawn == 0 &&
           rememberedComponents().hovered.expired();
}

void drawStatusText(std::string_view text, bool noPresent, int lineOffset)
{
    // Before the first layout there is no status area to draw in.
    if (statusLineDrawDc == nullptr || *statusLineDrawDc == nullptr || screenLayout.screenLayoutReady == 0)
        return;
    const StatusDrawScope scope;
    const std::string_view working = text.substr(0, std::min(text.size(), kWorkingTextBytes));
    // Decided once per call, so the capacity, the margins and the position all belong to the same
    // area.
    const bool inBox = statusTextInBox();
    const LayoutRect& area = inBox ? classicBoxRect : statusLineRect;
    const std::string shown = cutStatusText(working, statusLineCapacity(area.width, inBox));

    GameFont& font = FixedStatusBarFont;
    int textWidth = 0;
    int lineHeight = kBitmapLineHeight;
    if (font.isWindowsFont()) {
        textWidth = font.measureString(shown, 0).width;
        lineHeight = static_cast<int>(font.lineHeight) + 2;
    } else {
        // Bitmap text is measured by glyphs after conversion, not by bytes, so multi-byte
        // characters do not push it off centre.
        textWidth = kBitmapGlyphSize * static_cast<int>(bitmapGlyphs(shown).size());
    }

    // Centres the text: 160 pixels in an area 400 wide start 120 from its left edge.
    const int textLeft = area.x + (area.width - textWidth) / 2;
    const int margin = inBox ? 12 : 8;
    const int backLeft = area.x + margin;
    const int backWidth = area.width - 2 * margin;
    // In the box the lines are placed from the bottom edge up, on the plain area from the top
    // down.
    const int y = inBox ? area.y + area.height - 36 + lineOffset : area.y + lineOffset;
    // Wipes the full width between the margins, not just the new text's width, so that a longer
    // earlier text leaves nothing at the sides.
    clearRect(backLeft, y - 1, backWidth, lineHeight, true);
    renderText(0, shown, textLeft, y, font);
    if (!noPresent)
        presentRect(backLeft, y - 1, backWidth, lineHeight, false);
}

void clearClassicStatusLines()
{
    if (!mainWindowActive())
        return;
    // An empty text only wipes its strip. Nothing is presented here, so showing the cleared lines
    // is left to the caller.
    drawStatusText("", true, kStatusLine1Offset);
    drawStatusText("", true, kStatusLine2Offset);
    setToolTipWindowTexts("", "");
}

void setClassicStatusLines(std::string_view line1, std::string_view line2)
{
    // Runs on every call, even when both texts turn out to be unchanged.
    repairHexStacksUnlessUnchanged();
    const bool active = mainWindowActive();
    bool changed = false;
    const std::array<std::string_view, 2> texts{line1, line2};
    const std::array<int, 2> offsets{kStatusLine1Offset, kStatusLine2Offset};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string_view text = remembered(texts[i]);
        if (text == rememberedTexts[i])
            continue;
        // With the main window inactive a changed text is still remembered and passed to the
        // tooltip window, but not drawn.
        if (active)
            drawStatusText(texts[i], false, offsets[i]);
        rememberedTexts[i] = text;
        changed = true;
    }
    // Both tooltip lines are sent together when either one changed.
    if (changed)
        setToolTipWindowTexts(line1, line2);
}

void setStatusLine1IfChanged(std::string_view text)
{
    const std::string_view kept = remembered(text);
    if (kept == rememberedTexts[0])
        return;
    // Stores the cut text but draws from the full one, which drawStatusText shortens to the line's
    // width by itself.
    rememberedTexts[0] = kept;
    drawStatusText(text, false, kStatusLine1Offset);
    setToolTipWindowText2(text);
}

// ---- The setters ----

void clearStatusLines()
{
    const std::string_view empty;
    // The result is ignored on purpose: the classic lines are wiped whether or not a panel took
    // the empty texts.
    updatePanel(&empty, &empty);
    clearClassicStatusLines();
}

void setStatusLines(std::string_view line1, std::string_view line2)
{
    // A visible panel takes both lines and the classic form is not tried. With no visible panel
    // and the framework panels on, the texts go nowhere.
    if (updatePanel(&line1, &line2))
        return;
    if (classicForm())
        setClassicStatusLines(line1, line2);
}

// Stores the texts without drawing the classic lines or informing the tooltip window. In the panel
// only the strings change, not the text components, which pick them up the next time buildPanels
// runs.
void storeStatusTexts(std::string_view line1, std::string_view line2)
{
    if (const std::shared_ptr<MapPanelStatusLine> panel = visiblePanel()) {
        panel->line1Text = line1;
        panel->line2Text = line2;
        refreshPanelIfDirty(*panel);
    }
    if (classicForm()) {
        rememberedTexts[0] = remembered(line1);
        rememberedTexts[1] = remembered(line2);
    }
}

bool statusLineMessagesOn = true;

void setStatusLine1(std::string_view text, bool noPresent)
{
    updatePanel(&text, nullptr);
    // The computer player check covers only the classic line, since takePanelText makes its own
    // for the panel. An unchanged text is drawn again, and the remembered texts are not touched.
    if (classicForm() && !computerPlayerActive()) {
        drawStatusText(text, noPresent, kStatusLine1Offset);
        setToolTipWindowText2(text);
    }
}

// Unlike setStatusLine1, this skips an unchanged classic line and also draws during the computer
// player's run.
void updateStatusLine1(std::string_view text)
{
    updatePanel(&text, nullptr);
    if (classicForm())
        setStatusLine1IfChanged(text);
}

void setStatusLine2(std::string_view text)
{
    updatePanel(nullptr, &text);
    // No computer player check here, which is the difference from setStatusLine2With; this one
    // also always presents.
    if (classicForm()) {
        drawStatusText(text, false, kStatusLine2Offset);
        setToolTipWindowText(text);
    }
}

void setStatusLine2With(std::string_view text, bool noPresent)
{
    updatePanel(nullptr, &text);
    if (classicForm() && !computerPlayerActive()) {
        drawStatusText(text, noPresent, kStatusLine2Offset);
        setToolTipWindowText(text);
    }
}

void debugStatusMessage(std::string_view text)
{
    if (!debugStatusMessages)
        return;
    setStatusLine2(text);
}

// ---- The map-side panel ----

namespace {

TextComponent* addStatusText(StaticStackPanel& panel, const std::string& text, int width)
{
    auto* component = panel.addChildPanel(new TextComponent(0, StatusBarFont, "Text", text));
    component->updateTextSize(-1, 1, width, -1);
    component->textAlignX = 1;
    return component;
}

// One line of the panel: the tooltip mirror, the component's text and size, the stored text.
void takePanelText(MapPanelStatusLine& panel, std::string& stored, TextComponent* component, std::string text,
                   void (*mirror)(std::string_view))
{
    // An unchanged text leaves the panel clean, so the setter's refresh then does nothing.
    if (computerPlayerActive() || text == stored)
        return;
    mirror(text);
    // The components exist only after buildPanels. Before that the text is just stored, and
    // buildPanels creates them from it.
    if (component != nullptr) {
        component->setText(text);
        component->updateTextSize(-1, 1, panel.textWidth, -1);
    }
    // The move comes last because the mirror and the component still read the text above.
    stored = std::move(text);
    panel.dirty = true;
}

}  // namespace

MapPanelStatusLine::MapPanelStatusLine() : BaseDialog(mapPanelSettings(4))
{
    modal = false;
    showCloseBox = false;
}

void MapPanelStatusLine::buildPanels()
{
    // Worked out on every build, so a changed screen width or stacking offset takes effect at the
    // next one: a width of 1024 with an offset of 200 leaves 778.
    textWidth = screenSize.width - stackedOffset() - 46;
    if (root == nullptr) {
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "StatusLineDialog");
        root->paddingLeft -= 15;
        root->paddingTop -= 15;
        root->paddingRight -= 15;
        root->paddingBottom -= 15;
        innerPanel = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, nullptr));
        innerPanel->paddingLeft += 4;
        innerPanel->paddingTop += 4;
        innerPanel->paddingRight += 4;
        innerPanel->paddingBottom += 4;
    } else {
        // Only the inner panel is emptied on a rebuild, so the padding changes above are applied
        // just once. The old upperText and lowerText go with the children and are replaced below.
        innerPanel->children.clear();
        releaseInputFocus();
    }
    upperText = addStatusText(*innerPanel, line2Text, textWidth);
    lowerText = addStatusText(*innerPanel, line1Text, textWidth);
}

void MapPanelStatusLine::setStatusText(std::string text)
{
    takePanelText(*this, line2Text, upperText, std::move(text), setToolTipWindowText);
}

void MapPanelStatusLine::setStatusText2(std::string text)
{
    takePanelText(*this, line1Text, lowerText, std::move(text), setToolTipWindowText2);
}

std::shared_ptr<MapPanelStatusLine> statusLinePanel()
{
    // Only a panel on the stack counts: one left behind by closing every dialog is gone for good.
    return mapPanelOnStack(mapPanelSlots.statusLine) ? mapPanelSlots.statusLine : nullptr;
}

void openStatusLinePanel()
{
    // Uses the same slot that statusLinePanel reads, which is how the setters reach the panel once
    // it is on the stack.
    openMapPanel<MapPanelStatusLine>(mapPanelSlots.statusLine, [] { return std::make_shared<MapPanelStatusLine>(); });
}

void closeStatusLinePanel() { closeMapPanel(mapPanelSlots.statusLine); }
