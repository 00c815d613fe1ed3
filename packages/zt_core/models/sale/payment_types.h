#pragma once

#include <optional>

#include <QString>

#include "zt_core/utils/enum_names.h"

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
ZT_ENUM_NAMES_AND_KEYS(
    PaymentTypes,
    ("cash", "card", "voucher", "cheque", "noCharge", "wallet", "credit", "upi", "loyalty", "creditNote", "pocket",
     "bharatQr", "bankXFER", "ztWallet", "tds", "gPay", "bankUSSD", "payWithDuro", "sendToPOS", "scanToPay", "npci",
     "aliPay", "aaniPay", "wechatPay", "unknown", "zomato", "swiggy", "nector", "nectorLoyality"),
    ("PAYMENT_CASH", "PAYMENT_CARD", "PAYMENT_VOUCHER", "PAYMENT_CHEQUE", "PAYMENT_NO_CHARGE", "PAYMENT_WALLET",
     "PAYMENT_CREDIT", "PAYMENT_UPI", "PAYMENT_LOYALTY", "PAYMENT_CREDIT_NOTE", "PAYMENT_POCKET", "PAYMENT_BHARATQR",
     "PAYMENT_BANK_XFER", "PAYMENT_ZT_WALLET", "PAYMENT_TDS", "PAYMENT_GPAY", "PAYMENT_VODEVEVAZAZA", "PAYMENT_DURO",
     "PAYMENT_SEND_TO_POS", "PAYMENT_SCAN_PAY", "PAYMENT_NPCI", "PAYMENT_ALIPAY", "PAYMENT_AANIPAY", "PAYMENT_WECHAT",
     "PAYMENT_UNKNOWN", "PAYMENT_ZOMATO", "PAYMENT_SWIGGY", "PAYMENT_NECTOR", "PAYMENT_NECTOR_LOYALITY"))

inline QString paymentTypeKey(PaymentTypes value) {
    return enumKey(value);
}
// Exact match, with the network aliases of AANI and NPCI; no match gives `unknown`.
PaymentTypes paymentTypesFromKey(const std::optional<QString>& key);
// "PaymentTypes.cash"
inline QString toString(PaymentTypes value) {
    return enumText(value);
}

}  // namespace zt_core
