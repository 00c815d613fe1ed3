#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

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

// True for the dev environment with its back office on a loopback address.
bool backOfficeIsLocal(const QString& environment, const QUrl& backOffice);

// The platform's source where a backend loads, else the interface watcher.
std::shared_ptr<ConnectivitySource> makeConnectivitySource();

}  // namespace zt_core
