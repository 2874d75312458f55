// The modal error box for failures that stop the program (start-up errors).
#include "platform/error_box.h"

#include "platform/platform_app.h"

#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace platform {

void showFatalErrorBox(const std::string& title, const std::string& text)
{
    ensureToolkit();
    if (isHeadless()) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace platform
