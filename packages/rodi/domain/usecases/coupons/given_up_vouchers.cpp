/*
 * Goes through the payments of an order, releases each distinct voucher code through
 * UnblockVoucherUseCase and gathers the codes that failed into one message. The calls are awaited
 * one at a time, and an error answer does not stop the codes after it.
 */
#include "rodi/domain/usecases/coupons/given_up_vouchers.h"

#include <set>

#include <QStringList>

#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "zt_core/models/sale/payment_types.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

QCoro::Task<QString> releaseGivenUpVouchers(zt_core::CreateOrder order) {
    using zt_core::CoreDependencyInjection;
    // Checked before the injection; the empty answer here is the same one a full release gives.
    if (!CoreDependencyInjection::isRegistered<UnblockVoucherUseCase>()) co_return QString();
    const auto release = CoreDependencyInjection::inject<UnblockVoucherUseCase>();
    std::set<QString> released;
    QStringList held;
    for (const zt_core::OrderPayment& payment : order.paymentList) {
        const QString code = payment.transactionID.trimmed();
        if (zt_core::paymentTypesFromKey(payment.paymentType) != zt_core::PaymentTypes::voucher || code.isEmpty()) continue;
        // The code is marked before its release is tried, so a repeated code is called once even
        // if that call fails. With vouchers "V1", "V1 " and "V2" there are two calls; if V2 fails,
        // the message names V2 alone. Letter case counts: "v1" and "V1" are two codes.
        if (!released.insert(code).second) continue;
        zt_core::UnblockVoucherRequest request;
        request.voucherCode = code;
        const auto answer = co_await release->call(request);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnblockVoucherResponse>>(&answer)) {
            // One arg call fills the three places in a single pass, so a percent sign inside a
            // code or message is not taken for a place.
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The voucher %1 of the given-up sale %2 could not be released: %3")
                    .arg(code, order.orderID, failed->message),
                QStringLiteral("GivenUpVouchers"));
            held << code;
        }
    }
    if (held.isEmpty()) co_return QString();
    // Held on the back office, the voucher cannot be spent again until it
    // is released there: the cashier must know the sale did not free it.
    co_return QStringLiteral("The voucher %1 of the cancelled sale could not be released. It stays blocked until it is "
                             "released on the back office.")
        .arg(held.join(QStringLiteral(", ")));
}

}  // namespace rodi
