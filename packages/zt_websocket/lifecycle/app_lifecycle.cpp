#include "zt_websocket/lifecycle/app_lifecycle.h"

#include <QGuiApplication>

namespace zt_websocket {

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle* lifecycle = [] {
        auto* made = new AppLifecycle(QCoreApplication::instance());
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::connect(gui, &QGuiApplication::applicationStateChanged, made, [made](Qt::ApplicationState state) {
                if (state == Qt::ApplicationSuspended) {
                    made->notify(AppLifecycleState::paused);
                } else if (state == Qt::ApplicationActive && made->paused_) {
                    made->notify(AppLifecycleState::resumed);
                }
            });
        }
        return made;
    }();
    return *lifecycle;
}

void AppLifecycle::notify(AppLifecycleState state) {
    if (state == AppLifecycleState::paused) paused_ = true;
    if (state == AppLifecycleState::resumed) paused_ = false;
    emit stateChanged(state);
}

}  // namespace zt_websocket

#include "moc_app_lifecycle.cpp"
