// The one-line text field: typing (replace on first key, numeric filter, byte limit that never
// splits a character), masking, the caret, focus and Tab order, and the character dispatch.
#include "ui/input_component.h"

#include "graphics/boxes.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "base/text_conversion.h"
#include "platform/pen_brush.h"
#include "platform/draw_context.h"
#include "platform/timers.h"
#include "ui/base_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

constexpr int kPlateStyle = 8;
constexpr int kLastTabId = 9999;

bool isHighSurrogate(int c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(int c) { return c >= 0xDC00 && c <= 0xDFFF; }

void destroyCaret()
{
    inputCaret() = InputCaret{};
    platform::killTimer(mainWindow, kTimerCaretBlink);
}

// The blink timer stays: the next setFocus keeps it, and a tick without a caret stops it.
void dropFocus()
{
    if (rememberedComponents().focused.expired())
        return;
    inputCaret() = InputCaret{};
    rememberedComponents().focused.reset();
}

std::shared_ptr<BaseDialog> topDialog()
{
    return dialogStack().empty() ? nullptr : dialogStack().back();
}

void redrawTopDialog()
{
    if (auto top = topDialog()) {
        top->dirty = true;
        top->RefreshDialog();
    }
}

// The component of the top dialog with the smallest id above `afterId` (and below 9999).
ComponentPtr inputAfter(int afterId)
{
    auto top = topDialog();
    if (top == nullptr || top->root == nullptr)
        return nullptr;
    ComponentPtr best;
    top->root->findComponent(top->root, [&](const ComponentPtr& c) -> ComponentPtr {
        if (c->id > afterId && c->id < kLastTabId && (best == nullptr || c->id < best->id))
            best = c;
        return nullptr;
    });
    return best;
}

// The field of the prompt on top, which is there to be typed into.
void refocusTopPrompt()
{
    const auto* prompt = dynamic_cast<const PromptForInput*>(topDialog().get());
    if (prompt != nullptr && prompt->input != nullptr && prompt->input->parent != nullptr)
        prompt->input->setFocus();
}

}  // namespace

InputCaret& inputCaret()
{
    static InputCaret caret;
    return caret;
}

InputComponent::InputComponent(const std::string& text, int maxChars, bool acceptsText, int colourMode,
                               GameFont& font, const char* name)
    : BaseComponent(name), font(&font), acceptsText(acceptsText), colourMode(colourMode),
      maxChars(std::max(0, maxChars)), text(text)
{
    marginX = 14;
    marginY = 10;
    hoverCursor = CursorId::finger;
    setSize(-1, 1, -1, -1);
    onClick = [this](int, int, int, bool*) {
        setFocus();
        return true;
    };
}

InputComponent::~InputComponent()
{
    // Whoever holds the focus loses it: the caret never outlives an input.
    destroyCaret();
    rememberedComponents().focused.reset();
}

void InputComponent::setSize(int newId, int newAlignment, int preferredW, int preferredH)
{
    id = newId;
    alignment = newAlignment;
    preferredX = -1;
    preferredY = -1;
    const TextExtent one = dialogTextExtent(*font, "", 1);
    preferredHeight = preferredH >= 0 ? preferredH : one.height;
    preferredWidth = preferredW >= 0 ? preferredW : dialogTextExtent(*font, "", maxChars).width;
}

bool InputComponent::setTextById(int matchId, const std::string& newText)
{
    if (matchId != id)
        return false;
    text = newText;
    return true;
}

std::string InputComponent::shownText() const { return masked ? std::string(text.size(), '*') : text; }

InputComponent::TextPosition InputComponent::textPosition() const
{
    const TextExtent extent = dialogTextExtent(*font, shownText());
    const int lineHeight = dialogTextExtent(*font, "", 1).height;
    return TextPosition{alignedOffset(textAlignX, effectiveWidth(), extent.width),
                        alignedOffset(textAlignY, effectiveHeight(), lineHeight), extent.width, lineHeight};
}

bool InputComponent::setFocus()
{
    const InputCaret before = inputCaret();
    const bool hadFocus = rememberedComponents().focused.lock().get() == this;
    dropFocus();
    const TextPosition t = textPosition();
    InputCaret& caret = inputCaret();
    caret.exists = true;
    caret.width = 2;
    caret.height = t.lineHeight;
    // Only the top dialog gives the caret its screen origin.
    const auto top = topDialog();
    const int ox = top != nullptr && top->root != nullptr ? top->root->originX : 0;
    const int oy = top != nullptr && top->root != nullptr ? top->root->originY : 0;
    caret.x = ox + x + offsetX + t.x + t.width;
    caret.y = oy + y + offsetY + t.y;
    caret.shown = true;
    // A redraw leaves the blink alone; a caret that moves shows at once and blinks from there.
    const bool unmoved = hadFocus && before.exists && before.x == caret.x && before.y == caret.y;
    caret.blinkOn = unmoved ? before.blinkOn : true;
    if (!unmoved)
        platform::setTimer(mainWindow, kTimerCaretBlink, kCaretBlinkMs);
    if (parent == nullptr)
        return false;
    for (const ComponentPtr& child : parent->children)
        if (child->id == id) {
            rememberedComponents().focused = child;
            return true;
        }
    return false;
}

bool InputComponent::processChar(int character)
{
    dropFocus();
    bool changed = true;
    switch (character) {
    case 8:
        replaceOnType = false;
        pendingHighSurrogate_ = 0;
        // A whole character goes, never half of one.
        if (!text.empty())
            text.resize(utf8CutLength(text, text.size() - 1));
        changed = false;
        break;
    case 9:
        if (!focusNextInput(id))
            focusFirstInput();
        redrawTopDialog();
        return true;
    case 13:
    case 27:
        return false;
    default: {
        if (replaceOnType) {
            text.clear();
            replaceOnType = false;
        }
        if (static_cast<int>(text.size()) >= maxChars) {
            setFocus();
            return true;
        }
        std::string encoded;
        if (isHighSurrogate(character)) {
            pendingHighSurrogate_ = character;  // waits for its second half
        } else if (isLowSurrogate(character)) {
            if (pendingHighSurrogate_ != 0)
                appendUtf8(encoded, 0x10000 + ((static_cast<char32_t>(pendingHighSurrogate_) - 0xD800) << 10) +
                                        (static_cast<char32_t>(character) - 0xDC00));
            pendingHighSurrogate_ = 0;  // a lone second half is dropped
        } else if (character > 0 && character <= 0xFFFF) {
            pendingHighSurrogate_ = 0;
            const bool digit = character >= '0' && character <= '9';
            if (acceptsText || digit || (character == '-' && text.empty()))
                appendUtf8(encoded, static_cast<char32_t>(character));
        }
        // The byte limit refuses a character that does not fit whole.
        if (!encoded.empty() && text.size() + encoded.size() <= static_cast<std::size_t>(maxChars))
            text += encoded;
        break;
    }
    }
    if (onChange)
        onChange(this, changed);
    // The caret moves (and shows) before the picture is drawn again.
    setFocus();
    redrawTopDialog();
    return true;
}

void InputComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer || !visible)
        return;
    const int left = parentX + x + offsetX;
    const int top = parentY + y + offsetY;
    if (DrawContext* dc = dialogDrawDc())
        drawTextPlate(*dc, kPlateStyle, left - marginX, top - marginY, effectiveWidth() + 2 * marginX,
                      effectiveHeight() + 2 * marginY);
    const TextPosition t = textPosition();
    drawTextAt(colourMode, shownText(), left + t.x, top + t.y, true, *font);
    // The caret is drawn into the picture of the dialog that holds the focus.
    if (rememberedComponents().focused.lock().get() == this && inputCaret().shown && inputCaret().blinkOn)
        if (DrawContext* dc = dialogDrawDc())
            dc->fillRect(platform::Rect::fromSize(left + t.x + t.width, top + t.y, 2, t.lineHeight),
                         platform::solidBrush(platform::rgb(255, 255, 255)));
}

void InputComponent::dumpLayout(int depth)
{
    logLayoutLine(depth, "Input " + std::to_string(left()) + "," + std::to_string(top()) + " " +
                             std::to_string(effectiveWidth()) + "x" + std::to_string(effectiveHeight()) + " " +
                             (name != nullptr ? name : ""));
}

void blinkCaret()
{
    InputCaret& caret = inputCaret();
    if (!caret.exists || rememberedComponents().focused.expired()) {
        destroyCaret();
        return;
    }
    caret.blinkOn = !caret.blinkOn;
    if (caret.shown)
        redrawTopDialog();
}

bool dispatchChar(int character)
{
    // The map's panels rebuild themselves (a redraw, a new window size) under a waiting prompt
    // and drop the keyboard on the way: the prompt's field takes it back for what is typed.
    if (rememberedComponents().focused.expired())
        refocusTopPrompt();
    if (auto input = std::dynamic_pointer_cast<InputComponent>(rememberedComponents().focused.lock()))
        if (input->processChar(character))
            return true;
    const auto stack = dialogStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const auto& d = *it;
        if (d == nullptr || d->root == nullptr)
            continue;
        if (d->root->handleChar(character))
            return true;
        if (d->modal)
            return true;
    }
    return false;
}

void releaseInputFocus()
{
    dropFocus();
    destroyCaret();
}

bool focusNextInput(int afterId)
{
    ComponentPtr next = inputAfter(afterId);
    if (next == nullptr)
        return false;
    rememberedComponents().focused = next;
    return true;
}

bool focusFirstInput()
{
    ComponentPtr first = inputAfter(0);
    rememberedComponents().focused = first;
    return first != nullptr;
}
