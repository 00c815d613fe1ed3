#include <QApplication>

#include "rodi/app/root_navigator.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    zt_logging::GuardedApplication<QApplication> app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    zt_app_shell::ZtModuleOptions options;
    options.router = &rodi::buildRootNavigator;
    zt_app_shell::runInModuleZone(zt_app_shell::runZtModule(std::move(options)));
    return QApplication::exec();
}
