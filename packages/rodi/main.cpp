#include <QApplication>

#include "rodi/app/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    rodi::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
