#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QTcpSocket;

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The kinds of connection the machine has right now; `none` alone means none.
enum class ConnectivityKind { wifi, ethernet, mobile, bluetooth, vpn, other, none };
ZT_ENUM_NAMES(ConnectivityKind, "wifi", "ethernet", "mobile", "bluetooth", "vpn", "other", "none")

inline QString toText(ConnectivityKind kind) {
    return enumText(kind);
}  // "ConnectivityKind.wifi"

using ConnectivityKinds = QList<ConnectivityKind>;

// Where the connection kinds come from. Only the local state is looked at: no
// server is contacted.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ConnectivityKinds current() const = 0;
    // The platform's check; it may take a moment where the platform has to be asked.
    virtual QCoro::Task<ConnectivityKinds> check() { co_return current(); }

signals:
    // Every report of the platform, also one equal to the previous.
    void reported(const zt_core::ConnectivityKinds& kinds);
};

// QNetworkInformation's reachability and transport medium. Only usable when
// a backend of the platform loads.
class NetworkInformationSource : public ConnectivitySource {
    Q_OBJECT
public:
    // Null when no backend loads.
    static std::unique_ptr<NetworkInformationSource> tryCreate();
    ConnectivityKinds current() const override;

private:
    NetworkInformationSource() = default;
};

// Looks at the network interfaces that are up and running (loopback left out)
// every few seconds.
class InterfaceWatcherSource : public ConnectivitySource {
    Q_OBJECT
public:
    using Lister = std::function<ConnectivityKinds()>;

    explicit InterfaceWatcherSource(Lister lister = {}, int intervalMs = 5000);
    ConnectivityKinds current() const override { return last_; }
    // Reads the interfaces now and reports them.
    void poll();

    static ConnectivityKinds listInterfaces();

private:
    Lister lister_;
    ConnectivityKinds last_;
    QTimer timer_;
};

// Online while the back office at `backOffice` accepts a connection, asked
// every few seconds: on a machine whose back office runs on the machine
// itself, the system's route says nothing about whether it can bill. Until
// its first answer it reads online, as a platform that cannot tell yet.
// Its question is a socket it owns and its timers are its members: a question
// still out when it is destroyed is dropped with it, and nothing of it
// answers later.
class BackOfficeReachabilitySource : public ConnectivitySource {
    Q_OBJECT
public:
    explicit BackOfficeReachabilitySource(QUrl backOffice, int intervalMs = 3000, int answerWaitMs = 2000);
    ~BackOfficeReachabilitySource() override;

    ConnectivityKinds current() const override { return last_; }
    // The last answer, without waiting for the network (a wait could outlive
    // its caller); the next question goes out now.
    QCoro::Task<ConnectivityKinds> check() override;
    const QUrl& backOffice() const { return backOffice_; }
    // True while a question is out.
    bool asking() const { return question_ != nullptr; }

private:
    // One question at a time: a back office that does not answer holds one
    // for its whole wait, longer than a short interval.
    void ask();
    void answer(bool answered);

    QUrl backOffice_;
    ConnectivityKinds last_{ConnectivityKind::other};
    QTimer interval_;
    QTimer answerWait_;
    QTcpSocket* question_ = nullptr;
};

// True for the dev environment with its back office on a loopback address.
bool backOfficeIsLocal(const QString& environment, const QUrl& backOffice);

// Where the registered configuration is the dev environment with its back
// office on loopback, the services' one BackOfficeReachabilitySource (made
// and registered at the first call, so it ends with the services); else the
// platform's source where a backend loads, else the interface watcher.
std::shared_ptr<ConnectivitySource> makeConnectivitySource();

}  // namespace zt_core
