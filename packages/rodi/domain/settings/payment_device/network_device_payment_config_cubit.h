#pragma once

// The payment device on the store's network mapped to this terminal: its
// merchant id (MID), terminal id (TID) and the modes it takes. The back
// office answers with the store's configurations, which replace the stored ones.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/sale/network_device_records.h"

namespace zt_data_source {
class NetworkDevicePaymentRepository;
class PaymentAndAccountRepository;
}  // namespace zt_data_source

namespace zt_auth {
class SessionManager;
}

namespace rodi {

struct NetworkDevicePaymentConfigInitial {
    bool operator==(const NetworkDevicePaymentConfigInitial&) const = default;
};
struct NetworkDevicePaymentConfigLoading {
    bool operator==(const NetworkDevicePaymentConfigLoading&) const = default;
};
struct NetworkDevicePaymentConfigLoaded {
    QString mid;
    QString tid;
    QStringList paymentModes;
    bool operator==(const NetworkDevicePaymentConfigLoaded&) const = default;
};
struct NetworkDevicePaymentConfigSuccess {
    bool status = true;
    QString message;
    bool operator==(const NetworkDevicePaymentConfigSuccess&) const = default;
};
struct NetworkDevicePaymentConfigError {
    QString message;
    bool operator==(const NetworkDevicePaymentConfigError&) const = default;
};
using NetworkDevicePaymentConfigState =
    std::variant<NetworkDevicePaymentConfigInitial, NetworkDevicePaymentConfigLoading, NetworkDevicePaymentConfigLoaded,
                 NetworkDevicePaymentConfigSuccess, NetworkDevicePaymentConfigError>;

// The modes offered, in order: "AANI_PAY", "PAYMENT_NPCI", "PAYMENT_UPI",
// "PAYMENT_ALIPAY", "PAYMENT_CARD", "PAYMENT_WECHAT".
const QStringList& offeredNetworkDeviceModes();
// The key without "PAYMENT_", each "_" a blank: "AANI PAY", "NPCI".
QString networkDeviceModeLabel(const QString& key);
// The body of the mapping: the session's store id and its device id read as
// a whole number (each left out when absent), the MID and TID trimmed.
zt_core::MapNetworkDevicePaymentConfigurationRequest networkDeviceMappingRequest(std::optional<qint64> storeId,
                                                                               const std::optional<QString>& deviceId,
                                                                               const QString& mid, const QString& tid,
                                                                               const QStringList& modes);

class NetworkDevicePaymentConfigCubit : public zt_core::Cubit<NetworkDevicePaymentConfigState> {
    Q_OBJECT
public:
    // Reads the stored configuration at once (fetchConfiguration).
    NetworkDevicePaymentConfigCubit(std::shared_ptr<zt_data_source::NetworkDevicePaymentRepository> devices,
                                    zt_auth::SessionManager& session,
                                    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments,
                                    QObject* parent = nullptr);
    // Over the locator's repositories and the session.
    static NetworkDevicePaymentConfigCubit* fromLocator(QObject* parent = nullptr);

    // The first active configuration's MID and TID and every active mode.
    QCoro::Task<void> fetchConfiguration();
    QCoro::Task<void> mapConfiguration(QString mid, QStringList modes, QString tid);

private:
    // Equal states in a row are delivered once.
    void emitDistinct(NetworkDevicePaymentConfigState next);

    std::shared_ptr<zt_data_source::NetworkDevicePaymentRepository> devices_;
    zt_auth::SessionManager& session_;
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments_;
};

}  // namespace rodi
