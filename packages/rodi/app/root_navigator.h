#pragma once

class QWidget;

namespace zt_app_shell {
class AppScope;
}

namespace rodi {

// The router's root navigator of each new root of the user interface, with
// the first page on it.
QWidget* buildRootNavigator(zt_app_shell::AppScope& scope);

}  // namespace rodi
