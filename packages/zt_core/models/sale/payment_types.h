#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The tender types that reports and display names switch on. Not the same
// list as PaymentKeys: it has pocket and gPay, and aaniPay's key differs.
enum class PaymentTypes {
    cash,
    card,
    voucher,
    cheque,
    noCharge,
    wallet,
    credit,
    upi,
    loyalty,
    creditNote,
    pocket,
    bharatQr,
    bankXFER,
    ztWallet,
    tds,
    gPay,
    bankUSSD,
    payWithDuro,
    sendToPOS,
    scanToPay,
    npci,
    aliPay,
    aaniPay,
    wechatPay,
    unknown,
    zomato,
    swiggy,
    nector,
    nectorLoyality,
};

QString paymentTypeKey(PaymentTypes value);
// Exact match, with the network aliases of AANI and NPCI; no match gives `unknown`.
PaymentTypes paymentTypesFromKey(const std::optional<QString>& key);
// "PaymentTypes.cash"
QString toString(PaymentTypes value);

}  // namespace zt_core
