#include "zt_core/navigation/app_navigator.h"

#include <QWidget>

#include "zt_core/navigation/context_ext.h"

namespace zt_core {

namespace {
Navigator* navigatorOf(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    if (!nav) throw NoNavigatorError("AppNavigator: the widget is not inside a Navigator");
    return nav;
}
}  // namespace

Route* AppNavigator::openPush(QWidget* context, QWidget* page, const PushOptions& options) {
    return navigatorOf(context)->pushPage(page, options.routeName, options.clearStack,
                                          !options.clearStack && options.replace);
}

Route* AppNavigator::openAdaptivePush(QWidget* context, QWidget* page, const AdaptivePushOptions& options) {
    Navigator* nav = navigatorOf(context);
    const int width = ContextExt::screenWidth(nav);
    const bool side = options.sidePanelBreakpoint ? options.sidePanelBreakpoint(width)
                                                  : ContextExt::isMediumAndUpWidth(width);
    if (!side) return nav->pushPage(page, options.routeName);
    Navigator::OverlayOptions o;
    o.routeName = options.routeName;
    o.kind = RouteKind::sideSheet;
    o.panelWidth = options.sidePageWidth;
    o.fullHeight = true;
    o.withCloseControl = options.withCloseControl;
    return nav->pushOverlay(page, o);
}

Route* AppNavigator::openAdaptiveDialog(QWidget* context, QWidget* child, const AdaptiveDialogOptions& options) {
    Navigator* nav = navigatorOf(context);
    const int width = ContextExt::screenWidth(nav);
    Navigator::OverlayOptions o;
    o.barrierDismissible = options.barrierDismissible;
    if (ContextExt::isMediumAndUpWidth(width)) {
        o.kind = RouteKind::dialog;
        o.panelWidth = static_cast<int>(width * options.dialogWidthRatio);
    } else {
        // A desktop has no on-screen keyboard to keep the child above; the
        // sheet sits on the window's bottom edge.
        o.kind = RouteKind::bottomSheet;
        o.fullHeight = options.isScrollControlled;
    }
    return nav->pushOverlay(child, o);
}

Route* AppNavigator::openDialog(QWidget* context, QWidget* child, bool barrierDismissible, int width) {
    Navigator::OverlayOptions o;
    o.kind = RouteKind::dialog;
    o.barrierDismissible = barrierDismissible;
    o.panelWidth = width;
    return navigatorOf(context)->pushOverlay(child, o);
}

QCoro::Task<QVariant> AppNavigator::push(QWidget* context, QWidget* page, PushOptions options) {
    co_return co_await Navigator::result(openPush(context, page, options));
}

QCoro::Task<QVariant> AppNavigator::adaptivePush(QWidget* context, QWidget* page, AdaptivePushOptions options) {
    co_return co_await Navigator::result(openAdaptivePush(context, page, options));
}

QCoro::Task<QVariant> AppNavigator::adaptiveDialog(QWidget* context, QWidget* child, AdaptiveDialogOptions options) {
    co_return co_await Navigator::result(openAdaptiveDialog(context, child, options));
}

QCoro::Task<QVariant> AppNavigator::showDialog(QWidget* context, QWidget* child, bool barrierDismissible, int width) {
    co_return co_await Navigator::result(openDialog(context, child, barrierDismissible, width));
}

bool AppNavigator::pop(QWidget* widget, const QVariant& result) {
    Navigator* nav = Navigator::of(widget);
    if (!nav) return false;
    return nav->popRoute(nav->routeOf(widget), result);
}

}  // namespace zt_core
