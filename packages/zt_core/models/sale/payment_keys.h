#pragma once

#include <optional>

#include <QString>

#include "zt_core/utils/enum_names.h"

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
ZT_ENUM_NAMES_AND_KEYS(PaymentKeys,
                       ("cash", "card", "wallet", "credit", "cheque", "upi", "creditNote", "bharatQr", "bankXFER",
                        "ztWallet", "tds", "voucher", "loyalty", "noCharge", "bankUSSD", "payWithDuro", "sendToPOS",
                        "scanToPay", "aliPay", "aaniPay", "wechatPay", "npci", "unknown", "zomato", "swiggy", "nector",
                        "nectorLoyalty"),
                       ("PAYMENT_CASH", "PAYMENT_CARD", "PAYMENT_WALLET", "PAYMENT_CREDIT", "PAYMENT_CHEQUE",
                        "PAYMENT_UPI", "PAYMENT_CREDIT_NOTE", "PAYMENT_BHARATQR", "PAYMENT_BANK_XFER",
                        "PAYMENT_ZT_WALLET", "PAYMENT_TDS", "PAYMENT_VOUCHER", "PAYMENT_LOYALTY", "PAYMENT_NO_CHARGE",
                        "PAYMENT_VODEVEVAZAZA", "PAYMENT_DURO", "PAYMENT_SEND_TO_POS", "PAYMENT_SCAN_PAY",
                        "PAYMENT_ALIPAY", "AANI_PAY", "PAYMENT_WECHAT", "PAYMENT_NPCI", "PAYMENT_UNKNOWN",
                        "PAYMENT_ZOMATO", "PAYMENT_SWIGGY", "PAYMENT_NECTOR", "PAYMENT_NECTOR_LOYALITY"))

// The back office's key of the tender ("PAYMENT_CASH").
inline QString paymentKey(PaymentKeys value) {
    return enumKey(value);
}
// Exact, case-sensitive match of a key, with the network aliases of NPCI;
// no match (or no key) gives `unknown`.
PaymentKeys paymentKeysFromKey(const std::optional<QString>& key);
// "PaymentKeys.cash"
inline QString toString(PaymentKeys value) {
    return enumText(value);
}

}  // namespace zt_core
