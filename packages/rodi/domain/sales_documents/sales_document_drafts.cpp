/*
 * Supplies the sales-document forms with order lines, the store's delivery-plan switch and the
 * finished drafts. The outside services are reached through a set of functions, filled here from
 * the session and the service locator, so the switch can be asked against other sources. The two
 * draft builders only assemble what they are handed: one carries a delivery plan, the other a date
 * and notes.
 */
#include "rodi/domain/sales_documents/sales_document_drafts.h"

#include <memory>
#include <utility>

#include "rodi/domain/orders/session_order_source.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/order_creation/rodi_order_creation_helper.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kDraftsTag = QStringLiteral("SalesDocumentDrafts");

// The arguments are taken by value because the coroutine waits for the metadata before it uses
// them; references could outlive the caller's objects.
QCoro::Task<std::vector<zt_core::NewOrderItem>> sessionOrderLines(std::vector<zt_core::CartItem> lines,
                                                                  zt_core::LineAmounts amounts,
                                                                  zt_core::BundleChildAmounts bundleChildren) {
    // The line build reads the session's metadata, which the sales screens
    // may not have loaded yet.
    auto loading = zt_auth::SessionManager::instance().meta();
    co_await std::move(loading);
    // Created only after the metadata has been awaited, since the line build reads it through the
    // session.
    auto session = std::make_shared<SessionOrderSource>();
    zt_core::RodiOrderCreationHelper helper(std::make_shared<UseCaseOrderCatalogue>(), session);
    auto building = helper.buildOrderItem(std::move(lines), std::move(amounts), std::nullopt, std::move(bundleChildren));
    zt_core::RodiOrderCreationHelper::Result built = co_await std::move(building);
    // Only the order lines are kept from the build's result; the rest is dropped.
    co_return std::move(built.orderItems);
}

}  // namespace

OrderLinesBuilder orderLinesOfSession() { return sessionOrderLines; }

SalesTransactionDetailsSources SalesTransactionDetailsSources::fromLocator() {
    SalesTransactionDetailsSources s;
    // This lambda is a coroutine and captures nothing, so resuming it does not depend on the
    // function object still existing. The helper it resolves is held by the coroutine until the
    // answer arrives.
    s.config = [](QString service, zt_core::SalesOrderConfigEventCode event,
                  zt_core::SalesOrderConfigScope scope) -> QCoro::Task<zt_core::ResolvedOperationConfig> {
        const auto helper = zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>();
        co_return co_await helper->forOperation(service, event, scope);
    };
    // The store is read at each call, not once here, so a later change of the session's store is
    // seen.
    s.storeId = [] { return zt_auth::SessionManager::instance().storeID(); };
    s.orderLines = orderLinesOfSession();
    return s;
}

// The kind and the id of the location must change together. Store 5 gives "STORE" with 5; no
// store, or an id below 1, gives "ALL" with -1.
zt_core::SalesOrderConfigScope SalesDocumentDrafts::deliveryPlanScope(std::optional<qint64> storeId) {
    const bool store = storeId && *storeId >= 1;
    return zt_core::SalesOrderConfigScope(QStringLiteral("ALL"), -1, store ? QStringLiteral("STORE") : QStringLiteral("ALL"),
                                          store ? *storeId : -1, QStringLiteral("ALL"), -1);
}

QCoro::Task<bool> SalesDocumentDrafts::isDeliveryPlanEnabled(SalesTransactionDetailsSources sources) {
    if (!sources.config) co_return false;
    // A missing store function is treated like a session without a store, which leads to the scope
    // of all locations.
    const std::optional<qint64> store = sources.storeId ? sources.storeId() : std::nullopt;
    // The try covers both starting the read and awaiting it, so a failure at either point is
    // logged and answered with false. The store lookup above lies outside it, and its exceptions
    // reach the caller.
    try {
        auto resolving = sources.config(QStringLiteral("SALES_ORDER"), zt_core::SalesOrderConfigEventCode::generation,
                                        deliveryPlanScope(store));
        const zt_core::ResolvedOperationConfig config = co_await std::move(resolving);
        co_return config.boolean(QStringLiteral("DELIVERY_PLAN_POLICY"), QStringLiteral("enabled"));
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Delivery plan switch unreadable: %1").arg(QString::fromUtf8(e.what())), kDraftsTag);
        co_return false;
    }
}

std::optional<SalesTransactionDraft> SalesDocumentDrafts::deliveryPlanOnlyDraft(
    std::vector<zt_core::NewOrderItem> lines, zt_core::AmountDetail amountDetail,
    std::vector<zt_core::DeliveryPlanDetail> plan) {
    // Tested before anything is moved, and it lets callers tell "nothing planned" from a draft.
    // The date and the remark are not set on this path.
    if (plan.empty()) return std::nullopt;
    SalesTransactionDraft draft;
    draft.orderItems = std::move(lines);
    draft.amountDetail = std::move(amountDetail);
    draft.deliveryPlan = std::move(plan);
    return draft;
}

// An absent reference date is passed on as absent; no default day is put in its place.
SalesTransactionDraft SalesDocumentDrafts::detailsDraft(std::vector<zt_core::NewOrderItem> lines,
                                                        zt_core::AmountDetail amountDetail,
                                                        std::optional<QDate> referenceDate, const QString& notes) {
    SalesTransactionDraft draft;
    draft.orderItems = std::move(lines);
    draft.amountDetail = std::move(amountDetail);
    draft.expectedDate = referenceDate;
    draft.remark = notes;
    return draft;
}

}  // namespace rodi
