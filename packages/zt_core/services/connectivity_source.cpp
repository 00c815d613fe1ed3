/*
 * Reports the machine's connection kinds from one of three sources: Qt's network information, a
 * poll of the interfaces, or a TCP connect to the back office. The first reads the platform afresh
 * on each current(), while the other two answer from last_, which their timers keep up to date.
 * Changes go out through the reported signal, and makeConnectivitySource picks the source.
 */
#include "zt_core/services/connectivity_source.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QTcpSocket>

#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"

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
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<NetworkInformationSource> source(new NetworkInformationSource());
    auto* raw = source.get();
    const auto report = [raw] { emit raw->reported(raw->current()); };
    // Passing raw as the context object ends both connections when the source is destroyed, so the
    // lambda never uses a dead pointer.
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, raw, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, raw, report);
    return source;
}

ConnectivityKinds NetworkInformationSource::current() const {
    auto* info = QNetworkInformation::instance();
    if (!info) return {ConnectivityKind::other};
    // Tested before the medium, so a disconnected machine reads none whatever medium is named.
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
    // Reading once here makes current() valid at once; the first signal comes only after a full
    // interval.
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
        // An interface can be enabled yet not running, for example with no cable plugged in, so
        // both flags are needed.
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
        // Each kind is listed once: two Ethernet cards and one Wi-Fi card give ethernet and wifi.
        if (!kinds.contains(kind)) kinds << kind;
    }
    // Added only to an empty list, so none never stands beside another kind.
    if (kinds.isEmpty()) kinds << ConnectivityKind::none;
    return kinds;
}

BackOfficeReachabilitySource::BackOfficeReachabilitySource(QUrl backOffice, int intervalMs, int answerWaitMs)
    : backOffice_(std::move(backOffice)) {
    interval_.setInterval(intervalMs);
    connect(&interval_, &QTimer::timeout, this, &BackOfficeReachabilitySource::ask);
    answerWait_.setSingleShot(true);
    answerWait_.setInterval(answerWaitMs);
    connect(&answerWait_, &QTimer::timeout, this, [this] { answer(false); });
    interval_.start();
    // The first question goes out now rather than after the first interval.
    ask();
}

// The question's socket is a child and goes with the source; its signals
// end with it, so an answer never reaches a source that is gone.
BackOfficeReachabilitySource::~BackOfficeReachabilitySource() = default;

QCoro::Task<ConnectivityKinds> BackOfficeReachabilitySource::check() {
    // Copied before ask(), so the caller gets the answer known at the time of the call even if
    // last_ changes.
    const ConnectivityKinds known = last_;
    ask();
    co_return known;
}

void BackOfficeReachabilitySource::ask() {
    // A non-null question_ marks a question still out. With an interval of 1000 ms and a wait of
    // 2000 ms, the tick at 1000 ms sends nothing if the first is unanswered.
    if (question_) return;
    question_ = new QTcpSocket(this);
    // The signals are connected and the wait is started before connectToHost, so an early failure
    // is not missed.
    connect(question_, &QTcpSocket::connected, this, [this] { answer(true); });
    connect(question_, &QTcpSocket::errorOccurred, this, [this] { answer(false); });
    answerWait_.start();
    const int port = backOffice_.port(backOffice_.scheme() == QLatin1String("https") ? 443 : 80);
    question_->connectToHost(backOffice_.host(), static_cast<quint16>(port));
}

// Connected, error and timeout all end here. The first one clears question_, so a later one for
// the same question returns at once and each question is reported once.
void BackOfficeReachabilitySource::answer(bool answered) {
    if (!question_) return;
    answerWait_.stop();
    // Deleted later: this may run inside one of the socket's own signals.
    QTcpSocket* asked = std::exchange(question_, nullptr);
    // Disconnected before abort(), so nothing the socket emits while closing comes back as a
    // second answer.
    asked->disconnect(this);
    asked->abort();
    asked->deleteLater();
    // An accepted connection shows only that the back office is reachable, not over which medium,
    // hence other.
    last_ = answered ? ConnectivityKinds{ConnectivityKind::other} : ConnectivityKinds{ConnectivityKind::none};
    emit reported(last_);
}

bool backOfficeIsLocal(const QString& environment, const QUrl& backOffice) {
    if (environment != QLatin1String("dev")) return false;
    const QString host = backOffice.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::shared_ptr<ConnectivitySource> makeConnectivitySource() {
    if (CoreDependencyInjection::isRegistered<AppConfig>()) {
        const auto config = CoreDependencyInjection::inject<AppConfig>();
        const QUrl backOffice(config->baseUrl);
        if (backOfficeIsLocal(config->environment, backOffice)) {
            // One for the services: the outbox's watcher and every guard a
            // page makes read the answers it has been collecting since the
            // services started (a new one would know nothing yet), and it
            // ends with the services.
            if (CoreDependencyInjection::isRegistered<BackOfficeReachabilitySource>()) {
                auto shared = CoreDependencyInjection::inject<BackOfficeReachabilitySource>();
                // A shared source for a different URL is not reused: the new one replaces it in
                // the container, while holders of the old one keep it alive.
                if (shared->backOffice() == backOffice) return shared;
            }
            auto source = std::make_shared<BackOfficeReachabilitySource>(backOffice);
            CoreDependencyInjection::registerSingleton<BackOfficeReachabilitySource>(source);
            return source;
        }
    }
    // Neither of these two is registered, so each call that gets here makes a new source.
    if (auto platform = NetworkInformationSource::tryCreate()) return std::shared_ptr<ConnectivitySource>(std::move(platform));
    return std::make_shared<InterfaceWatcherSource>();
}

}  // namespace zt_core

#include "moc_connectivity_source.cpp"
