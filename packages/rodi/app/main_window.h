#pragma once

#include <QMainWindow>

namespace rodi {

// The application's one top-level window; pages are pushed into it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace rodi
