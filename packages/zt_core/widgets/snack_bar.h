#pragma once

#include <functional>

#include <QRect>
#include <QString>

#include "zt_core/utils/enum_names.h"

class QWidget;

namespace zt_core {

// The kinds of the shared alert.
enum class AlertType { success, error, warning, info };
ZT_ENUM_NAMES(AlertType, "success", "error", "warning", "info")
inline QString toText(AlertType type) {
    return enumText(type);
}

struct SnackBarOptions {
    AlertType alertType = AlertType::error;
    int durationMs = 4000;
    bool isMargin = true;
    bool showInStack = true;
};

// What the shared alert is given: context, title, subtitle, type, banner,
// in-stack and duration. Start-up sets it; without it a floating bar shows.
using SnackBarAlertHook = std::function<void(QWidget* context, const QString& title, const QString& subtitle,
                                             AlertType type, bool asBanner, bool showInStack, int durationMs)>;
SnackBarAlertHook& snackBarAlertHook();

// The one call for a short message on a screen.
void showSnackBar(QWidget* context, const QString& message, const SnackBarOptions& options = {});

// Where the floating bar sits in a window of the given size.
QRect snackBarGeometry(qsizetype messageLength, int windowWidth, int windowHeight, bool isMargin, int barHeight);

}  // namespace zt_core
