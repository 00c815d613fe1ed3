#pragma once

// Whether the sales configuration lets an approved quotation become a sales
// order: the first reason that blocks it, or none. The guard never fails: a
// value it cannot read takes the schema's default (allowed, every customer
// type, no age limit), a customer it cannot fetch counts as allowed, and an
// unreadable creation time as not expired.

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_core {
class SalesOrderConfigHelper;
}

namespace rodi {

class GetCustomerUseCase;

enum class SqConversionBlock { notAllowed, customerType, expired };

// The cashier's text of a block.
QString sqConversionBlockMessage(SqConversionBlock block);

class SalesQuotationConfigGuard {
public:
    using Clock = std::function<QDateTime()>;

    SalesQuotationConfigGuard(std::shared_ptr<zt_core::SalesOrderConfigHelper> config,
                              std::shared_ptr<GetCustomerUseCase> customers, Clock now = {});

    // A guard over the configuration and customers of the service locator.
    static SalesQuotationConfigGuard resolve();

    // Service "SALES_QUOTATION" for the quotation's store (any location when
    // its id is below 1): "CONVERSION"/"PERMISSION" "allowed" not true gives
    // notAllowed; a customer (id above 0) whose type code is not among a
    // non-empty "customerTypes" gives customerType; older than "VALIDITY"/
    // "VALIDITY_POLICY" "daysToExpire" days (above 0) gives expired.
    QCoro::Task<std::optional<SqConversionBlock>> checkConversion(std::optional<QString> creationTimeLocal,
                                                                  qint64 customerId, qint64 storeId) const;

    // Expired when `now` is after the creation time plus `days` days of 24
    // hours; never for an empty or unreadable time.
    static bool expiredByDays(const std::optional<QString>& creationTimeLocal, qint64 days, const QDateTime& now);

private:
    QCoro::Task<bool> customerTypeBlocked(QStringList allowedTypes, qint64 customerId) const;

    std::shared_ptr<zt_core::SalesOrderConfigHelper> config_;
    std::shared_ptr<GetCustomerUseCase> customers_;
    Clock now_;
};

}  // namespace rodi
