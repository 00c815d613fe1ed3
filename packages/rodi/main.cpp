#include <QApplication>

#include "rodi/app/secondary/secondary_windows.h"
#include "rodi/app/startup/media_module.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/domain/startup/entry_dispatch.h"
#include "zt_app_shell/src/build_metadata.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_core/utils/memory_policy.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_application.h"
#include "zt_widgets/common/shared_graphics_context.h"

namespace {

// Starts the program the command line names.
struct StartEntry {
    void operator()(const rodi::MainWindowEntry&) const { zt_app_shell::runInModuleZone(rodi::runRODI()); }
    void operator()(const rodi::CustomerDisplayEntry& entry) const { rodi::cfdMain(entry.channel); }
    void operator()(const rodi::DailySalesEntry& entry) const { rodi::dsrMain(entry.channel); }
    void operator()(const rodi::ApiTesterEntry& entry) const {
        rodi::runApiTesterWindow(entry.windowArguments, entry.channel);
    }
};

}  // namespace

int main(int argc, char** argv) {
    zt_core::applyMemoryPolicy();
    // The browser's and the camera's graphics start when a page needs them,
    // not before the splash.
    zt_widgets::deferSharedGraphicsContext();
    zt_logging::GuardedApplication<QApplication> app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    zt_app_shell::BuildMetadata::current().applyToApplication();
    // The alarm's player and the camera scanner load with their first use.
    rodi::useMediaModule();
    std::visit(StartEntry{}, rodi::chooseEntry(QApplication::arguments().mid(1), &zt_logging::debugConsolePrint));
    return QApplication::exec();
}
