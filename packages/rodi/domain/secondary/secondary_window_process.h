#pragma once

// One secondary window as a child process of this program, with its own
// channel: started as "multi_window", its id and {"role", "channel"}, the
// one-time key written to its standard input. The window counts as ready once
// it has shown the key and said "ready"; it quits when its channel closes,
// and one that does not is stopped three seconds later.

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "zt_core/json/json.h"

class QProcess;

namespace rodi {

class SecondaryWindowServer;

class SecondaryWindowProcess : public QObject {
    Q_OBJECT
public:
    // `program` is the program started (this one when empty).
    explicit SecondaryWindowProcess(QString program = {}, QObject* parent = nullptr);
    ~SecondaryWindowProcess() override;

    // Opens the channel and starts the child; false with the reason when no
    // channel could be made. That the process started, failed or ended is
    // told by the signals.
    bool start(int windowId, const QString& role, QString* error = nullptr);
    // Dropped until the window is ready.
    void send(const QString& method, const zt_core::Json& arg);
    // Closes the channel (the window quits with it).
    void close();

    bool isRunning() const;
    // The channel's socket path, empty without one.
    QString channelPath() const;
    bool isReady() const { return ready_; }
    qint64 processId() const;
    // The window's console lines go here instead of this process's standard
    // error (a test reads what the window printed).
    void setConsole(std::function<void(const QString& line)> console) { console_ = std::move(console); }

signals:
    void started();
    void ready();
    void received(const QString& method, const zt_core::Json& arg);
    void failedToStart(const QString& reason);
    // The process ended (its own close control included) or never started.
    void finished();

private:
    void forget();

    QString program_;
    std::function<void(const QString&)> console_;
    QPointer<QProcess> process_;
    QPointer<SecondaryWindowServer> server_;
    bool ready_ = false;
};

}  // namespace rodi
