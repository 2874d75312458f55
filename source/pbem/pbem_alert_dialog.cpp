// The hand-over notice.
#include "pbem/pbem_alert_dialog.h"

#include "fonts/font_table.h"
#include "graphics/graphics_release.h"
#include "graphics/screen_buffers.h"
#include "model/interface_name_tables.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

// Builds the closing notice from the kind of hand-over and the way the turn was delivered. The
// constructor forces the kind into 0 to 3, because title and noticeLines use it unchecked as an
// index into the text tables. buildPanels turns those texts into a stack of components, and its
// button posts the message that ends the program.
int boundedKind(int kind)
{
    return std::clamp(kind, 0, 3);
}

std::string tableText(const TextRef& ref, const char* fallback)
{
    // The fallback stands in only for a missing text; an empty one from the table is kept.
    const char* text = ref.get();
    return text != nullptr ? std::string(text) : std::string(fallback);
}

// A text the service sent, fit for one dialog line: no control characters, no line separator.
std::string shownServiceText(const std::string& text)
{
    std::string out;
    // The cast keeps bytes from 0x80 up, which a signed char would make negative and so blank.
    // Each replaced byte becomes one space.
    for (const char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '|') ? ' ' : c;
    return out.substr(0, 120);
}

}  // namespace

PBEMAlertDialog::PBEMAlertDialog(int kind, TurnDelivery delivery, std::string keptFile, std::string serviceError)
    : BaseDialog(DialogSettings{}),
      kind(boundedKind(kind)),
      delivery(delivery),
      keptFile(std::move(keptFile)),
      serviceError(std::move(serviceError))
{
}

std::string PBEMAlertDialog::title() const
{
    // Kinds 0 and 1 end a turn, 2 and 3 end the scenario, so the fallback title splits there.
    return tableText(pbemEndTitles[kind], kind < 2 ? "PBEM TURN COMPLETE" : "PBEM SCENARIO END");
}

std::vector<std::string> PBEMAlertDialog::noticeLines() const
{
    std::vector<std::string> lines{tableText(pbemEndMessages[kind], ""), "Please click OK"};
    switch (delivery) {
    case TurnDelivery::SavedForEmail:
        lines.insert(lines.end(), {"and send the pbem file you", "just saved to your opponent."});
        break;
    case TurnDelivery::NotSaved:
        lines.insert(lines.end(), {"Nothing was saved: no turn file", "can be sent to your opponent."});
        break;
    case TurnDelivery::Uploaded:
        lines.insert(lines.end(), {"The pbem turn you just finished", "has been sent to your opponent."});
        break;
    case TurnDelivery::UploadFailed:
        lines.insert(lines.end(), {"The pbem turn you just finished", "was NOT sent to your opponent.",
                                   "The service said: " + shownServiceText(serviceError)});
        // The file line appears only when a file was kept, and its name passes through the same
        // cleaning as the reason.
        if (!keptFile.empty())
            lines.push_back("The turn is kept in " + shownServiceText(keptFile));
        break;
    }
    return lines;
}

void PBEMAlertDialog::buildPanels()
{
    // A second call leaves the panels already built alone.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "PBEMAlertDialog");
    root->addChildPanel(new TitleComponent(2, TitleFont, "Title", title()));
    root->addChildPanel(new TopFixedDividerComponent());
    for (const std::string& line : noticeLines()) {
        auto* text = root->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", line));
        text->updateTextSize(-1, 1, -1, -1);
    }
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* row = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "buttonPanel"));
    auto* button = row->addChildPanel(new StandardLargeButtonComponent(0, false));
    button->setLayout(-1, 7, -1, -1, 50, 50);
    button->setToolTipText(textOrDefault("PBEM_EXIT_TOOLTIP", "Click here to exit the game."));
    button->clickAction = [](int, bool*) { return exitAfterHandOver(); };
    root->setDefaultToolTips("", textOrDefault("PBEM_PLEASE_SAVE_FILE", "Please save a PBEM file for your opponent."));
}

bool exitAfterHandOver()
{
    // Posting rather than sending lets the click handler return before the window is destroyed.
    platform::postMessage(mainWindow, platform::WM_DESTROY);
    return true;
}
