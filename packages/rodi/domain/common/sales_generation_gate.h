#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"

namespace zt_core {
class SalesOrderConfigHelper;
}  // namespace zt_core

namespace rodi {

// Whether this store may create sales orders and sales quotations, by the
// sales-order configuration. Both stay false until the first refresh: a
// document is offered only once the configuration said so.
class SalesGenerationGate {
public:
    static bool salesOrdersAllowed() { return salesOrders_; }
    static bool salesQuotationsAllowed() { return salesQuotations_; }

    // Resolves both for the session's store (chain-wide without one).
    static QCoro::Task<void> refresh();
    // The scope refresh asks for: location "STORE" with the store id when
    // it is at least 1, else "ALL" with -1; source and classification "ALL".
    static zt_core::SalesOrderConfigScope scopeFor(std::optional<qint64> storeId);
    // A validation-policy block wins over the permission "allowed".
    static QCoro::Task<bool> isAllowed(zt_core::SalesOrderConfigHelper& config, zt_core::SalesOrderConfigScope scope,
                                       QString serviceCode, QString blockKey);
    // Both closed again, as before the first refresh (tests: the gate
    // outlives the session it was resolved for).
    static void resetForTesting() { salesOrders_ = salesQuotations_ = false; }

private:
    static inline bool salesOrders_ = false;
    static inline bool salesQuotations_ = false;
};

struct SalesGenerationGateState {
    bool salesOrdersAllowed = false;
    bool salesQuotationsAllowed = false;
    bool proformaInvoiceEnabled = false;
};

// The transactions page's view of the gate.
class SalesGenerationGateCubit : public zt_core::Cubit<SalesGenerationGateState> {
public:
    explicit SalesGenerationGateCubit(QObject* parent = nullptr) : Cubit({}, parent) {}
    // Refreshes the gate, then emits it with "enableProformaInvoice", unless
    // the holder was closed meanwhile.
    QCoro::Task<void> load();
};

}  // namespace rodi
