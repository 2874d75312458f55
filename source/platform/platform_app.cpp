// Start-up of the toolkit behind the platform layer.
#include "platform/platform_app.h"

#include <QApplication>
#include <QGuiApplication>

#include <vector>
#include <string>

namespace platform {

namespace {
// The toolkit keeps references to argc/argv for the life of the application object.
int toolkitArgc = 0;
std::vector<std::string> toolkitArgStore;
std::vector<char*> toolkitArgv;
// Deliberately not a static smart pointer: destroying the application object from a static
// destructor runs after the toolkit's own statics are gone. shutdownToolkit ends it in order.
QApplication* toolkitApp = nullptr;
}  // namespace

void ensureToolkit(int argc, char** argv)
{
    if (QCoreApplication::instance() != nullptr)
        return;
    toolkitArgStore.assign({"zarvonne"});
    for (int i = 1; i < argc && argv != nullptr; ++i)
        toolkitArgStore.emplace_back(argv[i]);
    toolkitArgv.clear();
    for (auto& s : toolkitArgStore)
        toolkitArgv.push_back(s.data());
    toolkitArgv.push_back(nullptr);
    toolkitArgc = static_cast<int>(toolkitArgStore.size());
    toolkitApp = new QApplication(toolkitArgc, toolkitArgv.data());
}

void shutdownToolkit()
{
    delete toolkitApp;
    toolkitApp = nullptr;
}

bool isHeadless()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

}  // namespace platform
