#pragma once

#include <QMainWindow>

namespace zt_l10n {
class LocalizationScope;
}

namespace rodi {

// The application's one top-level window; pages are pushed into it. It holds
// the localisation scope of everything shown inside it and takes over the
// reading direction of the chosen language (right to left for Arabic).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    zt_l10n::LocalizationScope& localization() const { return *localization_; }

private:
    zt_l10n::LocalizationScope* localization_;
};

}  // namespace rodi
