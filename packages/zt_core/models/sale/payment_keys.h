#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The tenders the payment screen and the payment strategies switch on.
enum class PaymentKeys {
    cash,
    card,
    wallet,
    credit,
    cheque,
    upi,
    creditNote,
    bharatQr,
    bankXFER,
    ztWallet,
    tds,
    voucher,
    loyalty,
    noCharge,
    bankUSSD,
    payWithDuro,
    sendToPOS,
    scanToPay,
    aliPay,
    aaniPay,
    wechatPay,
    npci,
    unknown,
    zomato,
    swiggy,
    nector,
    nectorLoyalty,
};

// The back office's key of the tender ("PAYMENT_CASH").
QString paymentKey(PaymentKeys value);
// Exact, case-sensitive match of a key, with the network aliases of NPCI;
// no match (or no key) gives `unknown`.
PaymentKeys paymentKeysFromKey(const std::optional<QString>& key);
// "PaymentKeys.cash"
QString toString(PaymentKeys value);

}  // namespace zt_core
