#pragma once

// The customer display's host on a desktop: the monitors are the screens of
// the windowing system, and the display window is a child process of this
// program ("multi_window", its id and {"role": "cfd", "channel": path}),
// reached over the secondary-window channel. The window asks for the state
// with "ready"; it is answered with its place ("cfd.position") and the
// current state ("cfd.push"). Pushes of one event-loop turn go as one.

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include "rodi/domain/customer_display/customer_display_service.h"

namespace rodi {

class SecondaryWindowProcess;

struct MonitorScreen {
    QString id;
    QString name;
    bool primary = false;
    QRect geometry;
};

// Where the monitors come from; a test plays its own.
class MonitorScreenSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // May throw when the list cannot be read.
    virtual std::vector<MonitorScreen> screens() const = 0;

signals:
    void screenEvent(rodi::DisplayChange change);
};

// The screens of QGuiApplication, and its screen signals.
class QtMonitorScreenSource : public MonitorScreenSource {
    Q_OBJECT
public:
    explicit QtMonitorScreenSource(QObject* parent = nullptr);
    std::vector<MonitorScreen> screens() const override;

private:
    void watch(class QScreen* screen);
};

class SecondMonitorHost : public QObject, public SecondaryDisplayHost {
    Q_OBJECT
public:
    // `program` is the program started for the window (this one by default).
    explicit SecondMonitorHost(std::shared_ptr<MonitorScreenSource> source = nullptr, QString program = {},
                               QObject* parent = nullptr);
    ~SecondMonitorHost() override;

    QString className() const override { return QStringLiteral("SecondMonitorHost"); }
    QCoro::Task<std::vector<DisplayInfo>> enumerate() override;
    QCoro::Task<void> attach(DisplayInfo display, CustomerDisplayStatePtr state) override;
    void push(CustomerDisplayStatePtr state) override;
    QCoro::Task<void> detach() override;
    void onChange(std::function<void(const DisplayChange&)> listener) override;

    // The window's place: the monitor's frame, or the right half of the
    // primary monitor for the single-monitor preview.
    std::optional<QRect> geometryOf(const DisplayInfo& display) const;

    bool isWindowOpen() const;
    // The window's process id, 0 without one.
    qint64 windowProcessId() const;
    const std::optional<DisplayInfo>& attachedDisplay() const { return attached_; }
    // The window channel's socket path, empty without a window.
    QString channelPath() const;
    // How many "cfd.push" frames went to the window.
    int pushesSent() const { return pushesSent_; }
    // The window's console lines go here instead of this process's standard
    // error (for a test that reads what the window printed).
    void setWindowConsole(std::function<void(const QString& line)> console) { windowConsole_ = std::move(console); }

signals:
    // The window has shown its key and asked for its state.
    void windowReady();
    // The window's process ended.
    void windowGone();

private:
    void sendLatest();
    void forgetWindow();

    std::shared_ptr<MonitorScreenSource> source_;
    QString program_;
    std::function<void(const DisplayChange&)> listener_;
    std::function<void(const QString&)> windowConsole_;
    QPointer<SecondaryWindowProcess> window_;
    std::optional<DisplayInfo> attached_;
    CustomerDisplayStatePtr latest_;
    bool windowAsked_ = false;  // the window said "ready"
    bool sendQueued_ = false;
    int windowCount_ = 0;
    int pushesSent_ = 0;
};

}  // namespace rodi
