#include "zt_core/navigation/context_ext.h"

#include <QApplication>
#include <QWidget>

#include "zt_core/shortcuts/app_shortcuts_scope.h"

namespace zt_core {

namespace ContextExt {
int screenWidth(const QWidget* context) { return context ? context->window()->width() : 0; }
int screenHeight(const QWidget* context) { return context ? context->window()->height() : 0; }
bool isMobile(const QWidget* context) { return isMobileWidth(screenWidth(context)); }
bool isMedium(const QWidget* context) { return isMediumWidth(screenWidth(context)); }
bool isLarge(const QWidget* context) { return isLargeWidth(screenWidth(context)); }
bool isMediumAndUp(const QWidget* context) { return isMediumAndUpWidth(screenWidth(context)); }
}  // namespace ContextExt

void hideKeyboard() {
    if (!isTextFieldFocused()) return;
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
}

}  // namespace zt_core
