/*
 * Resolves whether the session's store may create sales orders and quotations, and keeps both
 * answers in static flags shared by the whole process. load awaits refresh before it reads the
 * flags, so the state it emits carries the answers just resolved.
 */
#include "rodi/domain/common/sales_generation_gate.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

zt_core::SalesOrderConfigScope SalesGenerationGate::scopeFor(std::optional<qint64> storeId) {
    // Ids below 1 count as no store: 7 gives "STORE" with 7, while 0 or an empty optional gives
    // "ALL" with -1.
    const bool store = storeId && *storeId >= 1;
    return zt_core::SalesOrderConfigScope(QStringLiteral("ALL"), -1, store ? QStringLiteral("STORE") : QStringLiteral("ALL"),
                                          store ? *storeId : -1, QStringLiteral("ALL"), -1);
}

QCoro::Task<bool> SalesGenerationGate::isAllowed(zt_core::SalesOrderConfigHelper& config,
                                                 zt_core::SalesOrderConfigScope scope, QString serviceCode,
                                                 QString blockKey) {
    const zt_core::ResolvedOperationConfig resolved =
        co_await config.forOperation(serviceCode, zt_core::SalesOrderConfigEventCode::generation, scope);
    if (resolved.boolean(QStringLiteral("VALIDATION_POLICY"), blockKey)) co_return false;
    co_return resolved.boolean(QStringLiteral("PERMISSION"), QStringLiteral("allowed"));
}

QCoro::Task<void> SalesGenerationGate::refresh() {
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>();
    const zt_core::SalesOrderConfigScope scope = scopeFor(zt_auth::SessionManager::instance().storeID());
    // Each flag is written as soon as its own answer arrives, so between the two awaits a reader
    // can see the new sales-order flag beside the old quotation flag.
    salesOrders_ = co_await isAllowed(*config, scope, QStringLiteral("SALES_ORDER"),
                                      QStringLiteral("blockSalesOrderCreation"));
    salesQuotations_ = co_await isAllowed(*config, scope, QStringLiteral("SALES_QUOTATION"),
                                          QStringLiteral("blockQuotationCreation"));
}

QCoro::Task<void> SalesGenerationGateCubit::load() {
    auto emitNext = emitter();
    co_await SalesGenerationGate::refresh();
    // The holder may close during the await; the shared flags are updated all the same.
    if (!emitNext.isAlive()) co_return;
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // An absent preference counts as 0, so the proforma flag needs a stored value of 1 or more.
    emitNext(SalesGenerationGateState{SalesGenerationGate::salesOrdersAllowed(),
                                  SalesGenerationGate::salesQuotationsAllowed(),
                                  prefs->getInt(QStringLiteral("enableProformaInvoice"), 0).value_or(0) > 0});
}

}  // namespace rodi
