/*
 * Sets up the top-level window and keeps its reading direction in step with the language.
 */
#include "rodi/app/main_window.h"

#include "zt_l10n/localization_scope.h"

namespace rodi {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), localization_(new zt_l10n::LocalizationScope(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Sellory POS"));
    resize(1280, 800);
    // Set once directly, because the connection below only reacts to later locale changes.
    setLayoutDirection(localization_->layoutDirection());
    connect(localization_, &zt_l10n::LocalizationScope::localeChanged, this,
            [this] { setLayoutDirection(localization_->layoutDirection()); });
}

}  // namespace rodi
