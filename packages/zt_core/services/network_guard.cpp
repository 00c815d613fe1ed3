/*
 * Turns the connectivity source into yes-or-no answers and change signals, and sends refusals to
 * one process-wide alert hook. Reports arrive through onReported, while the checks ask the source
 * afresh and leave last_ alone.
 */
#include "zt_core/services/network_guard.h"

#include <QPointer>

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

NetworkGuard::AlertHook& alertHook() {
    static NetworkGuard::AlertHook hook;
    return hook;
}

bool isOnline(const ConnectivityKinds& kinds) { return !kinds.contains(ConnectivityKind::none); }

void showAlert(QObject* context, const QString& title, const QString& message, const QString& button) {
    if (const auto& hook = alertHook()) {
        hook(context, title, message, button);
        return;
    }
    // Without a hook only the message is logged; title and button are dropped.
    zt_logging::LogEngine::instance().warning(message, QStringLiteral("NetworkGuard"));
}

}  // namespace

NetworkGuard::NetworkGuard(std::shared_ptr<ConnectivitySource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)), last_(source_->current()) {
    connect(source_.get(), &ConnectivitySource::reported, this, &NetworkGuard::onReported);
}

void NetworkGuard::onReported(const ConnectivityKinds& kinds) {
    if (kinds == last_) return;
    // Stored before the signal, so a slot that triggers the same report again meets the early
    // return. A switch between two kinds of connection still emits, repeating true.
    last_ = kinds;
    emit onlineChanged(isOnline(kinds));
}

QCoro::Task<bool> NetworkGuard::checkOnline() {
    // The local copy keeps the source alive while the coroutine is suspended, even if the guard is
    // destroyed meanwhile.
    auto source = source_;
    const ConnectivityKinds kinds = co_await source->check();
    co_return isOnline(kinds);
}

QCoro::Task<bool> NetworkGuard::ensureOnline(QObject* context, QString message) {
    QPointer<QObject> screen(context);
    // Remembered before the wait, because afterwards a null pointer could mean a destroyed screen
    // or a caller that passed none; the latter still gets the alert.
    const bool hadScreen = context != nullptr;
    const bool online = co_await checkOnline();
    if (online) co_return true;
    if (hadScreen && !screen) co_return online;
    showAlert(screen, QStringLiteral("Internet Not Available"), message, QStringLiteral("Ok"));
    co_return false;
}

QCoro::Task<bool> NetworkGuard::ensureBilling(QObject* context) {
    return ensureOnline(context, QStringLiteral("Online billing is enabled, make sure you have internet"));
}

NetworkGuard::AlertHook NetworkGuard::setAlertHook(AlertHook hook) {
    AlertHook previous = std::move(alertHook());
    alertHook() = std::move(hook);
    return previous;
}

}  // namespace zt_core

#include "moc_network_guard.cpp"
