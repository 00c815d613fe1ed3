#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/peripherals/mapped_payment_terminal.h"
#include "zt_core/models/sale/global_types_pojo.h"
#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/sale/payments_dto.h"

namespace zt_data_source {

// The store's payment modes, the ledger accounts they post to, the global
// type values and the payment-device configurations: read from the local
// tables, filled by the downloads. Server operations throw the call's error.
class PaymentAndAccountRepository {
public:
    virtual ~PaymentAndAccountRepository() = default;

    // The active modes that have an account, limited to `keys` when given.
    virtual QCoro::Task<std::vector<zt_core::PaymentWithAccount>> getPaymentWithAccount(
        std::optional<QStringList> keys) = 0;
    // The modes of `keys`, active or not; every mode for an empty list.
    virtual QCoro::Task<std::vector<zt_core::Payment>> getPayments(QStringList keys) = 0;
    // Exactly one account is expected; none or two fail with the accessor's error.
    virtual QCoro::Task<zt_core::Account> getAccountByName(QString name) = 0;
    virtual QCoro::Task<zt_core::Account> getAccountByType(QString type) = 0;
    // -1 is the pending-payment recovery account, which no table holds.
    virtual QCoro::Task<zt_core::Account> getAccountById(qint64 accountId) = 0;
    virtual QCoro::Task<std::vector<zt_core::GlobalTypesPojo>> getGlobalTypeValuesByTypeId(qint64 typeId) = 0;
    // The active configurations.
    virtual QCoro::Task<std::vector<zt_core::PaymentConfigurations>> getAllPaymentConfigsFromDb() = 0;

    virtual QCoro::Task<zt_core::PaymentsResponse> getPaymentsFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::AccountsInformationResponse> getAccountsFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::GlobalTypeInformationResponse> getGlobalTypesFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::PaymentConfigResponse> getPaymentConfigsFromNetwork(QString deviceId) = 0;

    // Only what this list holds stays active: every stored configuration is
    // made inactive first, in the same transaction.
    virtual QCoro::Task<qint64> insertPaymentConfigs(std::vector<zt_core::PaymentConfigDTO> configs) = 0;
    virtual QCoro::Task<qint64> insertPaymentsFromNetwork(std::vector<zt_core::PaymentsDTO> payments) = 0;
    virtual QCoro::Task<qint64> insertAccountsFromNetwork(std::vector<zt_core::AccountsInformationDTO> accounts) = 0;
    // Each type and then its values under the type's id.
    virtual QCoro::Task<qint64> insertGlobalTypesFromNetwork(std::vector<zt_core::GlobalTypeInformationDTO> types) = 0;
};

// The payment terminals the back office mapped to this device.
class MappedPaymentTerminalRepository {
public:
    virtual ~MappedPaymentTerminalRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::MappedPaymentTerminalData>> getMappedPaymentTerminals() = 0;
    // Never throws: a failed call gives status false with the error's message
    // and no terminal.
    virtual QCoro::Task<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminalFromNetwork(
        qint64 chainId, zt_core::MappedPaymentTerminalRequest request) = 0;
    virtual QCoro::Task<qint64> insertMappedPaymentTerminals(std::vector<zt_core::MappedPaymentTerminalDTO> terminals) = 0;
};

}  // namespace zt_data_source
