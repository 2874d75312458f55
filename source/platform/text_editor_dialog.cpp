// The multi-line text editor: a QPlainTextEdit with OK and CANCEL in a modal dialog.
#include "platform/text_editor_dialog.h"

#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace platform {
namespace {

// Lets the user edit a long text and returns it with CR LF line ends, cut to a limit in UTF-16
// units, where zero or less means no limit. Text goes to LF for the edit box, is held to the limit
// on each change, and goes back to CR LF on OK. A script kept in this static slot, when set,
// answers in place of the dialog, before the toolkit is started. No value comes back when the
// script gives none, the run is headless or the user cancels.
LongTextScript& longTextScript()
{
    static LongTextScript script;
    return script;
}

// Cut to `limit` UTF-16 units, never between the halves of a pair.
QString cutUtf16(QString text, int limit)
{
    if (limit <= 0 || text.size() <= limit)
        return text;
    // With limit 3, "ab" and one surrogate pair make 4 units; unit 2 is a high half, so the cut
    // moves back to 2 and leaves "ab".
    int end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    text.truncate(end);
    return text;
}

QString withLfLineEnds(const std::string& text)
{
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs go first: replacing lone CRs before them would turn one CR LF into two line ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::string withCrLfLineEnds(const QString& text, int limit)
{
    // Expects LF only, since a CR LF here would gain a second CR. The cut follows the expansion,
    // so both units of a line end count.
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return cutUtf16(out, limit).toStdString();
}

}  // namespace

std::string normalizeEditedText(const std::string& text, int maximumCharacters)
{
    return withCrLfLineEnds(withLfLineEnds(text), maximumCharacters);
}

void setLongTextScript(LongTextScript script)
{
    longTextScript() = std::move(script);
}

std::optional<std::string> editLongText(const LongTextRequest& request, WindowHandle owner)
{
    if (longTextScript()) {
        std::optional<std::string> answer = longTextScript()(request);
        if (answer)
            *answer = normalizeEditedText(*answer, request.maximumCharacters);
        return answer;
    }
    ensureToolkit();
    if (isHeadless())
        return std::nullopt;

    QDialog dialog(internal::dialogOwner(owner));
    dialog.setObjectName(QStringLiteral("LongTextEditor"));
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.resize(600, 320);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QPlainTextEdit(&dialog);
    edit->setObjectName(QStringLiteral("LongText"));
    // Set before the handler below is connected, so that it first runs on a later change.
    edit->setPlainText(cutUtf16(withLfLineEnds(request.text), request.maximumCharacters));
    layout->addWidget(edit);
    // The limit as the edit box keeps it: typing or pasting past it is taken back at once. A line
    // end counts twice, as it does in the CR LF text given back.
    const int limit = request.maximumCharacters;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        if (limit <= 0)
            return;
        const QString text = edit->toPlainText();
        // The size counts a line end once and count() adds its second unit.
        if (text.size() + text.count(QLatin1Char('\n')) <= limit)
            return;
        qsizetype used = 0;
        qsizetype end = 0;
        while (end < text.size()) {
            const qsizetype cost = text.at(end) == QLatin1Char('\n') ? 2 : 1;
            // For "ab", a line end and "cd" with limit 5, the costs run 1, 2, 4, 5; "d" would make
            // 6, so the text up to "c" stays.
            if (used + cost > limit)
                break;
            used += cost;
            ++end;
        }
        if (end > 0 && text.at(end - 1).isHighSurrogate())
            --end;
        const QString kept = text.left(end);
        // Without the block, setPlainText would emit textChanged and enter this handler again.
        const QSignalBlocker block(edit);
        edit->setPlainText(kept);
        // setPlainText leaves the cursor at the start, where further typing would go in.
        edit->moveCursor(QTextCursor::End);
    });
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("CANCEL"), QDialogButtonBox::RejectRole);
    ok->setDefault(false);
    ok->setAutoDefault(false);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return withCrLfLineEnds(edit->toPlainText(), limit);
}

}  // namespace platform
