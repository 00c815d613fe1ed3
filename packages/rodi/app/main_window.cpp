#include "rodi/app/main_window.h"

namespace rodi {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Sellory POS"));
    resize(1280, 800);
}

}  // namespace rodi
