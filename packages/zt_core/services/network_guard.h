#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include <qcoro/qcorotask.h>

#include "zt_core/services/connectivity_source.h"

namespace zt_core {

// Answers whether the machine has a network connection and stops online-only
// actions with a dialog when it has none.
class NetworkGuard : public QObject {
    Q_OBJECT
public:
    // The dialog shown when offline: title, message, the one button. The
    // screens install it (installNetworkGuardDialog, or the shared confirm
    // dialog); this side holds no widget, so without a hook the refusal is
    // only logged. The context is the screen that asked.
    using AlertHook = std::function<void(QObject* context, const QString& title, const QString& message,
                                         const QString& button)>;

    explicit NetworkGuard(std::shared_ptr<ConnectivitySource> source = makeConnectivitySource(),
                          QObject* parent = nullptr);

    // True unless the platform reports no connection.
    QCoro::Task<bool> checkOnline();
    // False and the dialog when offline, without waiting for the dialog. When
    // the screen went away during the check nothing is shown and the real
    // state is returned, so a closed screen never passes as online.
    QCoro::Task<bool> ensureOnline(QObject* context,
                                   QString message = QStringLiteral("Please connect to the internet and try again."));
    QCoro::Task<bool> ensureBilling(QObject* context);

    static AlertHook setAlertHook(AlertHook hook);

signals:
    // onlineStream: one value per change of the connection kinds (a report
    // equal to the previous one is dropped).
    void onlineChanged(bool online);

private:
    void onReported(const ConnectivityKinds& kinds);

    std::shared_ptr<ConnectivitySource> source_;
    ConnectivityKinds last_;
};

}  // namespace zt_core
