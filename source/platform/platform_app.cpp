// Start-up of the toolkit behind the platform layer.
#include "platform/platform_app.h"

#include <QApplication>
#include <QGuiApplication>

#include <memory>
#include <vector>
#include <string>

namespace platform {

namespace {
// The toolkit keeps references to argc/argv for the life of the application object.
int toolkitArgc = 0;
std::vector<std::string> toolkitArgStore;
std::vector<char*> toolkitArgv;
std::unique_ptr<QApplication> toolkitApp;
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
    toolkitApp = std::make_unique<QApplication>(toolkitArgc, toolkitArgv.data());
}

bool isHeadless()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

}  // namespace platform
