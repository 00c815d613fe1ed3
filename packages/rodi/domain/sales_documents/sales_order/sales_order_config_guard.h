#pragma once

// Whether the store's sales configuration lets a sales order be fulfilled,
// invoiced or returned: the first reason that blocks it, or none. Every check
// resolves the configuration afresh and never fails: a value the rows do not
// give takes the schema's default, an unreadable "daysToExpire" counts as
// absent, and a configuration that cannot be read at all is an empty one
// (whose missing flags read false).

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_core {
class SalesOrderConfigHelper;
class SalesOrderConfigScope;
}  // namespace zt_core

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi {

enum class SoFulfilBlock { notAllowed, deferred, paymentRequired, expired };
enum class SoInvoiceBlock { notAllowed, requiresFulfilment, paymentRequired };
enum class SoReturnBlock { notAllowed, approvalRequired, fulfilledNotRefundable };

// The cashier's (localised) text of each block.
QString fulfilBlockMessage(const zt_l10n::AppLocalizations& t, SoFulfilBlock block);
QString invoiceBlockMessage(const zt_l10n::AppLocalizations& t, SoInvoiceBlock block);
QString returnBlockMessage(const zt_l10n::AppLocalizations& t, SoReturnBlock block);

// "PAID" after upper-casing, untrimmed: "paid" is paid, " PAID" is not.
bool isPaidStatus(const std::optional<QString>& paymentStatus);

class SalesOrderConfigGuard {
public:
    using Clock = std::function<QDateTime()>;

    explicit SalesOrderConfigGuard(std::shared_ptr<zt_core::SalesOrderConfigHelper> config, Clock now = {});
    // A guard over the helper of the service locator.
    static SalesOrderConfigGuard resolve();

    // "SALES_ORDER" for the store (any location when its id is below 1).
    static zt_core::SalesOrderConfigScope scopeFor(qint64 storeId);

    // PERMISSION.allowed false: notAllowed; DEFER_POLICY.deferFulfillmentOfSalesOrder
    // true: deferred; PRE_PAYMENT_POLICY.allowBeforePayment false and not paid:
    // paymentRequired; VALIDITY_POLICY.daysToExpire above 0 and the order
    // older than that many 24-hour days: expired.
    QCoro::Task<std::optional<SoFulfilBlock>> checkFulfil(std::optional<QString> creationTimeLocal,
                                                          std::optional<QString> paymentStatus, qint64 storeId) const;
    // PERMISSION.allowed false: notAllowed; a direct invoice of an order with
    // nothing fulfilled under DIRECT_INVOICE_POLICY.blockDirectSalesOrderInvoicing:
    // requiresFulfilment; DIRECT_INVOICE_POLICY.allowInvoicingBeforePayments
    // false and not paid: paymentRequired.
    QCoro::Task<std::optional<SoInvoiceBlock>> checkInvoice(bool hasFulfilment, bool direct,
                                                            std::optional<QString> paymentStatus, qint64 storeId) const;
    // RETURN_POLICY.enabled false: notAllowed; RETURN_POLICY.approvalRequired
    // true: approvalRequired (asked before the refund rule, and let through
    // by the return flow); a fulfilled source under
    // REFUND_POLICY.disableRefundOfFulfilledItems: fulfilledNotRefundable.
    QCoro::Task<std::optional<SoReturnBlock>> checkReturn(bool fulfilledSource, qint64 storeId) const;

private:
    std::shared_ptr<zt_core::SalesOrderConfigHelper> config_;
    Clock now_;
};

}  // namespace rodi
