#include "zt_core/services/connectivity_source.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace zt_core {

std::unique_ptr<NetworkInformationSource> NetworkInformationSource::tryCreate() {
    if (!QNetworkInformation::loadDefaultBackend() && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        return nullptr;
    }
    auto* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return nullptr;
    // A backend that cannot tell (no D-Bus, no network service) is no better
    // than no backend.
    if (info->reachability() == QNetworkInformation::Reachability::Unknown) return nullptr;
    std::unique_ptr<NetworkInformationSource> source(new NetworkInformationSource());
    auto* raw = source.get();
    const auto report = [raw] { emit raw->reported(raw->current()); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, raw, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, raw, report);
    return source;
}

ConnectivityKinds NetworkInformationSource::current() const {
    auto* info = QNetworkInformation::instance();
    if (!info) return {ConnectivityKind::other};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) return {ConnectivityKind::none};
    switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::Ethernet: return {ConnectivityKind::ethernet};
        case QNetworkInformation::TransportMedium::WiFi: return {ConnectivityKind::wifi};
        case QNetworkInformation::TransportMedium::Cellular: return {ConnectivityKind::mobile};
        case QNetworkInformation::TransportMedium::Bluetooth: return {ConnectivityKind::bluetooth};
        default: return {ConnectivityKind::other};
    }
}

InterfaceWatcherSource::InterfaceWatcherSource(Lister lister, int intervalMs)
    : lister_(lister ? std::move(lister) : Lister(&InterfaceWatcherSource::listInterfaces)) {
    last_ = lister_();
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &InterfaceWatcherSource::poll);
    timer_.start();
}

void InterfaceWatcherSource::poll() {
    last_ = lister_();
    emit reported(last_);
}

ConnectivityKinds InterfaceWatcherSource::listInterfaces() {
    ConnectivityKinds kinds;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        ConnectivityKind kind = ConnectivityKind::other;
        switch (nic.type()) {
            case QNetworkInterface::Ethernet: kind = ConnectivityKind::ethernet; break;
            case QNetworkInterface::Wifi: kind = ConnectivityKind::wifi; break;
            case QNetworkInterface::Ppp:
            case QNetworkInterface::Phonet:
            case QNetworkInterface::Ieee80216: kind = ConnectivityKind::mobile; break;
            case QNetworkInterface::Virtual: kind = ConnectivityKind::vpn; break;
            default: break;
        }
        if (!kinds.contains(kind)) kinds << kind;
    }
    if (kinds.isEmpty()) kinds << ConnectivityKind::none;
    return kinds;
}

bool backOfficeIsLocal(const QString& environment, const QUrl& backOffice) {
    if (environment != QLatin1String("dev")) return false;
    const QString host = backOffice.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::shared_ptr<ConnectivitySource> makeConnectivitySource() {
    if (auto platform = NetworkInformationSource::tryCreate()) return std::shared_ptr<ConnectivitySource>(std::move(platform));
    return std::make_shared<InterfaceWatcherSource>();
}

}  // namespace zt_core

#include "moc_connectivity_source.cpp"
