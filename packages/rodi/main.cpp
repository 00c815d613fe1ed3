#include <QApplication>

#include "rodi/app/main_window.h"
#include "zt_database/database/database_environment.h"
#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    zt_logging::GuardedApplication<QApplication> app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    // Read when the database file first opens, so registering it before the
    // configuration is loaded is enough.
    zt_database::registerDatabaseEnvironment();
    rodi::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
