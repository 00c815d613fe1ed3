/*
 * Decides whether a quotation may become a sales order by asking three questions in a fixed order:
 * the permission switch, the customer's type, then the quotation's age. The first one that blocks
 * ends the check, so the customer is fetched and the validity settings are read only once the
 * earlier questions have passed. Both configuration reads use the same store scope. The resulting
 * block is turned into cashier text by a separate function, which keeps the check itself free of
 * wording.
 */
#include "rodi/domain/sales_documents/quotation/sales_quotation_config_guard.h"

#include "rodi/domain/common/sales_generation_gate.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_type.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {
const QString kSqService = QStringLiteral("SALES_QUOTATION");
}

QString sqConversionBlockMessage(SqConversionBlock block) {
    switch (block) {
        case SqConversionBlock::notAllowed:
            return QStringLiteral("Converting this quotation to a sales order isn't allowed by the current sales configuration.");
        case SqConversionBlock::customerType:
            return QStringLiteral("This customer type isn't allowed to create this order by the sales configuration.");
        case SqConversionBlock::expired:
            return QStringLiteral("This quotation has expired and can no longer be converted to a sales order.");
    }
    // Reached only by a value outside the three enumerators, since each case returns; the text is
    // then empty.
    return {};
}

// An empty clock is replaced by the system time, so `now_` can be called without a test. A given
// clock lets the expiry check run against a chosen moment.
SalesQuotationConfigGuard::SalesQuotationConfigGuard(std::shared_ptr<zt_core::SalesOrderConfigHelper> config,
                                                     std::shared_ptr<GetCustomerUseCase> customers, Clock now)
    : config_(std::move(config)),
      customers_(std::move(customers)),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })) {}

SalesQuotationConfigGuard SalesQuotationConfigGuard::resolve() {
    return SalesQuotationConfigGuard(zt_core::CoreDependencyInjection::inject<zt_core::SalesOrderConfigHelper>(),
                                     zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>());
}

// The limit counts seconds from the creation moment, not calendar days. With 7 days, 7 * 24 * 3600
// = 604800 seconds: created on the 1st at 10:00, the quotation still converts at exactly 10:00 on
// the 8th and is expired just after.
bool SalesQuotationConfigGuard::expiredByDays(const std::optional<QString>& creationTimeLocal, qint64 days,
                                              const QDateTime& now) {
    const std::optional<QDateTime> created = SalesDetailFormat::readTime(creationTimeLocal);
    if (!created) return false;
    return now.toLocalTime() > created->addSecs(days * 24 * 3600);
}

QCoro::Task<bool> SalesQuotationConfigGuard::customerTypeBlocked(QStringList allowedTypes, qint64 customerId) const {
    // Each of these settles the answer without a fetch: an empty list restricts nobody, and an id
    // of 0 or below names no customer to look up.
    if (allowedTypes.isEmpty() || customerId <= 0 || !customers_) co_return false;
    const auto found = co_await customers_->call(customerId);
    // Kept as the configuration's owners asked: a customer that cannot be
    // fetched does not stop the conversion.
    const auto* ok = std::get_if<zt_core::Result<zt_core::CustomerDetail>>(&found);
    if (!ok) co_return false;
    // The comparison is exact and case-sensitive, so the configured entries must be spelled as
    // `customerTypeKey` spells them.
    co_return !allowedTypes.contains(zt_core::customerTypeKey(ok->data.info.customerType));
}

QCoro::Task<std::optional<SqConversionBlock>> SalesQuotationConfigGuard::checkConversion(
        std::optional<QString> creationTimeLocal, qint64 customerId, qint64 storeId) const {
    // A store id of 0 or below is passed on as no store at all, not as a store with that number.
    const zt_core::SalesOrderConfigScope scope =
        SalesGenerationGate::scopeFor(storeId >= 1 ? std::optional<qint64>(storeId) : std::nullopt);
    // Either a raw value or a resolved event is enough for the switch to be read from the
    // configuration; the fallback of true applies only when both are absent.
    const zt_core::ResolvedOperationConfig conversion =
        co_await config_->forOperation(kSqService, zt_core::SalesOrderConfigEventCode::conversion, scope);
    // Without a value anywhere (rows or schema) the conversion is allowed: a
    // store that has not configured it converts.
    const bool allowed = conversion.rawValue(QStringLiteral("PERMISSION"), QStringLiteral("allowed")) ||
                                 (conversion.event() != nullptr)
                             ? conversion.boolean(QStringLiteral("PERMISSION"), QStringLiteral("allowed"))
                             : true;
    if (!allowed) {
        co_return SqConversionBlock::notAllowed;
    }
    const QStringList types = conversion.stringList(QStringLiteral("PERMISSION"), QStringLiteral("customerTypes"));
    if (co_await customerTypeBlocked(types, customerId)) co_return SqConversionBlock::customerType;
    const zt_core::ResolvedOperationConfig validity =
        co_await config_->forOperation(kSqService, zt_core::SalesOrderConfigEventCode::validity, scope);
    const std::optional<qint64> days =
        validity.integerOrNull(QStringLiteral("VALIDITY_POLICY"), QStringLiteral("daysToExpire"));
    // An absent, zero or negative day count sets no age limit, and the clock is read only when
    // there is one.
    if (days && *days > 0 && expiredByDays(creationTimeLocal, *days, now_())) co_return SqConversionBlock::expired;
    co_return std::nullopt;
}

}  // namespace rodi
