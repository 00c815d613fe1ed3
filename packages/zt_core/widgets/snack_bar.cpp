/*
 * Hands a short message to a hook or, while none is set, shows it as a label near the bottom of
 * the context's window. The hook is one static function object returned by reference, so assigning
 * to it redirects later calls.
 */
#include "zt_core/widgets/snack_bar.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zt_core {

SnackBarAlertHook& snackBarAlertHook() {
    static SnackBarAlertHook hook;
    return hook;
}

QRect snackBarGeometry(qsizetype messageLength, int windowWidth, int windowHeight, bool isMargin, int barHeight) {
    const double widest = 0.85 * windowWidth;
    // 20 characters in a window 1000 wide give 20 * 9 + 60 = 240, centred at x = 380. In a window
    // so narrow that 85 % of it is under 160, the inner min keeps the lower bound from passing the
    // upper one, which clamp does not allow.
    const double width = std::clamp(static_cast<double>(messageLength) * 9 + 60, std::min(160.0, widest), widest);
    const int w = static_cast<int>(width);
    const int side = isMargin ? (windowWidth - w) / 2 : 15;
    return QRect(side, windowHeight - 60 - barHeight, isMargin ? w : windowWidth - 30, barHeight);
}

void showSnackBar(QWidget* context, const QString& message, const SnackBarOptions& options) {
    if (const auto& hook = snackBarAlertHook()) {
        hook(context, message, QString(), options.alertType, false, options.showInStack, options.durationMs);
        return;
    }
    if (!context) return;
    QWidget* window = context->window();
    auto* bar = new QLabel(message, window);
    bar->setTextFormat(Qt::PlainText);
    bar->setObjectName(QStringLiteral("snackBar"));
    bar->setAlignment(Qt::AlignCenter);
    bar->setWordWrap(true);
    bar->setStyleSheet(QStringLiteral("QLabel#snackBar { color: white; font-size: 14px; border-radius: 10px;"
                                      " border: 1px solid #9CA3AF; background: rgba(42, 106, 180, 220);"
                                      " padding: 10px; }"));
    const QRect r = snackBarGeometry(message.size(), window->width(), window->height(), options.isMargin, 48);
    bar->setGeometry(r);
    bar->show();
    bar->raise();
    // With the bar as context, the timer does nothing if the bar was deleted with its window
    // first.
    QTimer::singleShot(options.durationMs, bar, &QObject::deleteLater);
}

}  // namespace zt_core
