// The one-line text field of the dialogs, the holder of the program's only caret, and the
// character dispatch, focus and Tab order of the framework.
#pragma once

#include "ui/base_component.h"

#include <functional>
#include <string>

class GameFont;

// The caret of the focused input, drawn by the toolkit over the top dialog's picture. It blinks
// on the main window's caret timer: drawn while shown and in the on half of its blink.
struct InputCaret {
    bool exists = false;
    bool shown = false;
    bool blinkOn = true;
    int x = 0;  // client coordinates
    int y = 0;
    int width = 0;
    int height = 0;
};
InputCaret& inputCaret();

class InputComponent : public BaseComponent {
public:
    InputComponent(const std::string& text, int maxChars, bool acceptsText, int colourMode, GameFont& font,
                   const char* name);
    ~InputComponent() override;

    const char* typeName() const override { return "Input"; }
    bool setFocus() override;
    bool setTextById(int id, const std::string& text) override;
    void draw(int parentX, int parentY, int layer) override;
    void dumpLayout(int depth) override;
    virtual void setText(const std::string& newText) { text = newText; }
    // One UTF-16 code unit typed; true when the input took it.
    virtual bool processChar(int character);
    struct TextPosition {
        int x = 0;
        int y = 0;
        int width = 0;
        int lineHeight = 0;
    };
    virtual TextPosition textPosition() const;
    void setSize(int newId, int newAlignment, int preferredW, int preferredH);
    // What the field shows: the text, or one "*" per byte when masked.
    std::string shownText() const;

    GameFont* font;
    bool acceptsText;
    int colourMode;
    int maxChars;  // bytes; a character that does not fit whole is refused
    bool replaceOnType = true;
    bool masked = false;
    std::string text;
    std::function<void(InputComponent*, bool changed)> onChange;

private:
    int pendingHighSurrogate_ = 0;  // the first half of a pair waiting for the second
};

// A typed character to the focused input, then to the open dialogs from the top down (a modal
// dialog takes it); false when nobody took it.
bool dispatchChar(int character);
// The caret goes and no input holds the focus.
void releaseInputFocus();
// One tick of the caret timer: the caret turns on or off and the top dialog is drawn again; the
// timer stops once there is no caret.
void blinkCaret();
// Tab order by id (1, 2, 3 ...; ids at 9999 or above never take the focus).
bool focusNextInput(int afterId);
bool focusFirstInput();





