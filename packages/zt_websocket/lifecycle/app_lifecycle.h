#pragma once

#include <QObject>


namespace zt_websocket {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// The application's lifecycle as the sockets hear it. The process-wide one
// follows the GUI application's state when there is one: suspended is a
// pause, active again after a suspension a resume; a window that merely loses
// the focus changes nothing here. Tests and other hosts tell it directly.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    static AppLifecycle& instance();
    using QObject::QObject;

    void notify(AppLifecycleState state);

signals:
    void stateChanged(zt_websocket::AppLifecycleState state);

private:
    bool paused_ = false;
};

}  // namespace zt_websocket
