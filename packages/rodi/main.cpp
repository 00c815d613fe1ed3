#include <QApplication>

#include "rodi/app/main_window.h"
#include "zt_logging/engine/guarded_application.h"

int main(int argc, char** argv) {
    zt_logging::GuardedApplication<QApplication> app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    rodi::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
