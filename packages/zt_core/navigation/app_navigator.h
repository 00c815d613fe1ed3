#pragma once

#include <functional>

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "zt_core/navigation/navigator.h"

class QWidget;

namespace zt_core {

struct PushOptions {
    bool clearStack = false;  // wins over replace
    bool replace = false;
    QString routeName;
};

struct AdaptivePushOptions {
    int sidePageWidth = 500;
    // Given the window width; default the wide-window test (600 and up).
    std::function<bool(int windowWidth)> sidePanelBreakpoint;
    bool withCloseControl = false;
    QString routeName;  // the route's name, as a page or as a side sheet
};

struct AdaptiveDialogOptions {
    bool barrierDismissible = true;
    double dialogWidthRatio = 0.5;
    bool isScrollControlled = false;
};

// Opens pages and dialogs the way the window suits. `context` is any widget
// inside a Navigator. Every operation gives the value the opened page or
// dialog closes with (AppNavigator::pop), or an invalid QVariant when it was
// closed without one. The open... forms give the Route at once, for a caller
// that does not await.
class AppNavigator {
public:
    static Route* openPush(QWidget* context, QWidget* page, const PushOptions& options = {});
    static Route* openAdaptivePush(QWidget* context, QWidget* page, const AdaptivePushOptions& options = {});
    static Route* openAdaptiveDialog(QWidget* context, QWidget* child, const AdaptiveDialogOptions& options = {});
    // A centred box whatever the window width.
    static Route* openDialog(QWidget* context, QWidget* child, bool barrierDismissible = true, int width = 0);

    static QCoro::Task<QVariant> push(QWidget* context, QWidget* page, PushOptions options = {});
    static QCoro::Task<QVariant> adaptivePush(QWidget* context, QWidget* page, AdaptivePushOptions options = {});
    static QCoro::Task<QVariant> adaptiveDialog(QWidget* context, QWidget* child, AdaptiveDialogOptions options = {});
    static QCoro::Task<QVariant> showDialog(QWidget* context, QWidget* child, bool barrierDismissible = true,
                                            int width = 0);

    // Closes the route that shows `widget` with the result.
    static bool pop(QWidget* widget, const QVariant& result = QVariant());
};

// Thrown when a widget to navigate from sits in no Navigator: a wiring fault.
class NoNavigatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace zt_core
