// Open and save file dialogs (real dialogs, or a scripted answer in tests).
#include "platform/file_dialogs.h"

#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>


namespace platform {

namespace {

// Asks the user, or a test script, for a file or folder and answers with a path or nothing. The
// open and save calls set the request's direction and share runDialog; the folder picker follows
// the same order of checks with a script of its own. A stored script is asked before the toolkit
// is started, so scripted runs need no display. A cancelled dialog, an empty answer and a
// display-less run without a script come back as nothing.
FileDialogScript& dialogScript()
{
    static FileDialogScript script;
    return script;
}

// "Scenario files (*.sce *.sal)" per filter, as the toolkit wants them.
QString toolkitFilter(const std::vector<FileFilter>& filters)
{
    QStringList parts;
    for (const FileFilter& f : filters) {
        // The toolkit separates patterns by spaces inside the parentheses, so "*.sce;*.sal"
        // becomes "*.sce *.sal".
        QString patterns = QString::fromStdString(f.patterns);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        parts << QString::fromStdString(f.description) + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return parts.join(QStringLiteral(";;"));
}

// Only a name without a suffix gets the extension: with "sce", "maps/one" becomes "maps/one.sce",
// while "maps/one.sal" stays as it is.
std::string withDefaultExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty() || !QFileInfo(QString::fromStdString(path)).suffix().isEmpty())
        return path;
    return path + "." + extension;
}

std::optional<std::string> runDialog(const FileDialogRequest& request, WindowHandle owner)
{
    std::optional<std::string> answer;
    if (dialogScript()) {
        answer = dialogScript()(request);
    } else {
        ensureToolkit();
        if (isHeadless())
            return std::nullopt;
        const internal::WindowRecord* record = internal::findWindow(owner);
        QWidget* parent = record != nullptr ? record->frame.get() : nullptr;
        QString start = QString::fromStdString(request.initialFolder);
        // The toolkit takes the folder and the suggested name as one path, so they are joined
        // here; without a folder the name stands alone.
        if (!request.initialName.empty())
            start = start.isEmpty() ? QString::fromStdString(request.initialName)
                                    : start + QLatin1Char('/') + QString::fromStdString(request.initialName);
        const QString title = QString::fromStdString(request.title);
        const QString filter = toolkitFilter(request.filters);
        const QString chosen = request.save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                                            : QFileDialog::getOpenFileName(parent, title, start, filter);
        if (chosen.isEmpty())
            return std::nullopt;
        answer = chosen.toStdString();
    }
    if (!answer || answer->empty())
        return std::nullopt;
    // Scripted answers pass here too, so tests meet the same extension rule as users.
    return request.save ? withDefaultExtension(*answer, request.defaultExtension) : *answer;
}

}  // namespace

// The request is taken by value, so forcing the flag does not change the caller's copy.
std::optional<std::string> openFileDialog(FileDialogRequest request, WindowHandle owner)
{
    request.save = false;
    return runDialog(request, owner);
}

std::optional<std::string> saveFileDialog(FileDialogRequest request, WindowHandle owner)
{
    request.save = true;
    return runDialog(request, owner);
}

// An empty function turns the script off, since runDialog tests it before calling.
void setFileDialogScript(FileDialogScript script)
{
    dialogScript() = std::move(script);
}

namespace {

FolderPickerScript& pickerScript()
{
    static FolderPickerScript script;
    return script;
}

}  // namespace

std::optional<std::string> pickFolder(const FolderPickerRequest& request, WindowHandle owner)
{
    std::optional<std::string> answer;
    if (pickerScript()) {
        answer = pickerScript()(request);
    } else {
        ensureToolkit();
        if (isHeadless())
            return std::nullopt;
        const internal::WindowRecord* record = internal::findWindow(owner);
        QFileDialog dialog(record != nullptr ? record->frame.get() : nullptr, QString::fromStdString(request.title),
                           QString::fromStdString(request.initialFolder));
        dialog.setFileMode(QFileDialog::Directory);
        // The toolkit's own dialog, so that its button for new folders can be hidden.
        dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // The button is looked up by its object name inside the toolkit's dialog; when none is
        // found the dialog is shown as it is.
        if (QWidget* newFolder = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
            newFolder->hide();
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        answer = dialog.selectedFiles().front().toStdString();
    }
    if (!answer || answer->empty())
        return std::nullopt;
    return answer;
}

// Tests the script first, as pickFolder does, so a scripted run gets its answer without starting
// the toolkit.
bool canPickFolder()
{
    if (pickerScript())
        return true;
    ensureToolkit();
    return !isHeadless();
}

void setFolderPickerScript(FolderPickerScript script)
{
    pickerScript() = std::move(script);
}

}  // namespace platform
