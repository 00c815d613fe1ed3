/*
 * Finds the first configured rule that blocks fulfilling, invoicing or returning a sales order,
 * and turns such a reason into localised text. Each check awaits resolveFor for its own event and
 * store, then tests the flags in a fixed order, so that order decides which reason is given when
 * several apply. Each check starts with a flag that must be true, so the empty configuration
 * resolveFor gives on failure ends in notAllowed.
 */
#include "rodi/domain/sales_documents/sales_order/sales_order_config_guard.h"

#include "rodi/domain/common/sales_generation_gate.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_config_guard.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kSoService = QStringLiteral("SALES_ORDER");

// An unreadable configuration is answered as an empty one, so its flags take
// no default and the operation is refused rather than let through unchecked.
QCoro::Task<zt_core::ResolvedOperationConfig> resolveFor(std::shared_ptr<zt_core::SalesOrderConfigHelper> config,
                                                         zt_core::SalesOrderConfigEventCode event, qint64 storeId) {
    // A missing helper is treated like a failed read, but without a log entry. In checkFulfil the
    // empty result makes "allowed" read false, and the answer is notAllowed.
    if (!config) co_return zt_core::ResolvedOperationConfig{};
    try {
        co_return co_await config->forOperation(kSoService, event, SalesOrderConfigGuard::scopeFor(storeId));
    } catch (const std::exception& e) {
        // The failure is logged here because callers get only the empty configuration and cannot
        // tell it from one that forbids the operation.
        zt_logging::LogEngine::instance().error(
            QStringLiteral("Sales configuration unreadable: %1").arg(QString::fromUtf8(e.what())),
            QStringLiteral("SalesOrderConfigGuard"));
    }
    co_return zt_core::ResolvedOperationConfig{};
}

}  // namespace

// The switch lists every enumerator, and so do the two message functions below. A new block reason
// needs its own case here, or its text comes out empty.
QString fulfilBlockMessage(const zt_l10n::AppLocalizations& t, SoFulfilBlock block) {
    switch (block) {
        case SoFulfilBlock::notAllowed:
            return t.fulfilNotAllowedByConfig();
        case SoFulfilBlock::deferred:
            return t.fulfilDeferredByConfig();
        case SoFulfilBlock::paymentRequired:
            return t.fulfilPaymentRequiredByConfig();
        case SoFulfilBlock::expired:
            return t.salesOrderExpiredByConfig();
    }
    // Reached only with a value outside the listed cases; the caller then gets an empty text.
    return {};
}

QString invoiceBlockMessage(const zt_l10n::AppLocalizations& t, SoInvoiceBlock block) {
    switch (block) {
        case SoInvoiceBlock::notAllowed:
            return t.invoiceNotAllowedByConfig();
        case SoInvoiceBlock::requiresFulfilment:
            return t.invoiceRequiresFulfilmentByConfig();
        case SoInvoiceBlock::paymentRequired:
            return t.invoicePaymentRequiredByConfig();
    }
    return {};
}

QString returnBlockMessage(const zt_l10n::AppLocalizations& t, SoReturnBlock block) {
    switch (block) {
        case SoReturnBlock::notAllowed:
            return t.returnNotAllowedByConfig();
        case SoReturnBlock::approvalRequired:
            return t.returnApprovalRequiredByConfig();
        case SoReturnBlock::fulfilledNotRefundable:
            return t.returnFulfilledNotRefundableByConfig();
    }
    return {};
}

bool isPaidStatus(const std::optional<QString>& paymentStatus) {
    // A missing status becomes an empty text and so counts as unpaid. The whole text must match:
    // "Partially paid" becomes "PARTIALLY PAID" and is not paid.
    return paymentStatus.value_or(QString()).toUpper() == QLatin1String("PAID");
}

// An empty clock is replaced by the system time, so now_ can be called without a test. Passing a
// clock fixes the moment that expiry is measured against.
SalesOrderConfigGuard::SalesOrderConfigGuard(std::shared_ptr<zt_core::SalesOrderConfigHelper> config, Clock now)
    : config_(std::move(config)), now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })) {}

SalesOrderConfigGuard SalesOrderConfigGuard::resolve() {
    return SalesOrderConfigGuard(zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>());
}

zt_core::SalesOrderConfigScope SalesOrderConfigGuard::scopeFor(qint64 storeId) {
    // Ids start at 1, so 0 or a negative id becomes "no store" instead of being looked up as a
    // store of its own.
    return SalesGenerationGate::scopeFor(storeId >= 1 ? std::optional<qint64>(storeId) : std::nullopt);
}

// The parameters are taken by value because the coroutine reads them after it has suspended. now_
// is read after the suspension too, so the guard must outlive the returned task.
QCoro::Task<std::optional<SoFulfilBlock>> SalesOrderConfigGuard::checkFulfil(std::optional<QString> creationTimeLocal,
                                                                             std::optional<QString> paymentStatus,
                                                                             qint64 storeId) const {
    const zt_core::ResolvedOperationConfig c =
        co_await resolveFor(config_, zt_core::SalesOrderConfigEventCode::fulfillment, storeId);
    if (!c.boolean(QStringLiteral("PERMISSION"), QStringLiteral("allowed"))) co_return SoFulfilBlock::notAllowed;
    if (c.boolean(QStringLiteral("DEFER_POLICY"), QStringLiteral("deferFulfillmentOfSalesOrder"))) {
        co_return SoFulfilBlock::deferred;
    }
    // The payment status matters only when the flag is false; with allowBeforePayment true an
    // unpaid order goes on to the expiry test.
    if (!c.boolean(QStringLiteral("PRE_PAYMENT_POLICY"), QStringLiteral("allowBeforePayment")) &&
        !isPaidStatus(paymentStatus)) {
        co_return SoFulfilBlock::paymentRequired;
    }
    const std::optional<qint64> days = c.integerOrNull(QStringLiteral("VALIDITY_POLICY"), QStringLiteral("daysToExpire"));
    // An absent, zero or negative number of days means the order does not expire. The test on days
    // comes first, so the pointer-like read and the clock are used only when there is a limit.
    if (days && *days > 0 && SalesQuotationConfigGuard::expiredByDays(creationTimeLocal, *days, now_())) {
        co_return SoFulfilBlock::expired;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SoInvoiceBlock>> SalesOrderConfigGuard::checkInvoice(bool hasFulfilment, bool direct,
                                                                               std::optional<QString> paymentStatus,
                                                                               qint64 storeId) const {
    const zt_core::ResolvedOperationConfig c =
        co_await resolveFor(config_, zt_core::SalesOrderConfigEventCode::invoicing, storeId);
    if (!c.boolean(QStringLiteral("PERMISSION"), QStringLiteral("allowed"))) co_return SoInvoiceBlock::notAllowed;
    // All three conditions are needed: an order with something fulfilled, or an invoice that is
    // not direct, skips this rule whatever the flag says. It must still pass the payment rule
    // below.
    if (direct && !hasFulfilment &&
        c.boolean(QStringLiteral("DIRECT_INVOICE_POLICY"), QStringLiteral("blockDirectSalesOrderInvoicing"))) {
        co_return SoInvoiceBlock::requiresFulfilment;
    }
    if (!c.boolean(QStringLiteral("DIRECT_INVOICE_POLICY"), QStringLiteral("allowInvoicingBeforePayments")) &&
        !isPaidStatus(paymentStatus)) {
        co_return SoInvoiceBlock::paymentRequired;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SoReturnBlock>> SalesOrderConfigGuard::checkReturn(bool fulfilledSource, qint64 storeId) const {
    const zt_core::ResolvedOperationConfig c =
        co_await resolveFor(config_, zt_core::SalesOrderConfigEventCode::returnsExchange, storeId);
    if (!c.boolean(QStringLiteral("RETURN_POLICY"), QStringLiteral("enabled"))) co_return SoReturnBlock::notAllowed;
    // This answer hides the refund rule: with approvalRequired true, a fulfilled source gets
    // approvalRequired even if its refund is disabled. A caller that lets approvalRequired through
    // has therefore not had the refund rule tested.
    if (c.boolean(QStringLiteral("RETURN_POLICY"), QStringLiteral("approvalRequired"))) {
        co_return SoReturnBlock::approvalRequired;
    }
    if (fulfilledSource && c.boolean(QStringLiteral("REFUND_POLICY"), QStringLiteral("disableRefundOfFulfilledItems"))) {
        co_return SoReturnBlock::fulfilledNotRefundable;
    }
    co_return std::nullopt;
}

}  // namespace rodi
