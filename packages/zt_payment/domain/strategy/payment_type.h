#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_payment {

// The strategy selector: one value per kind of tender. The pending-payment
// row stores the bare value name ("card").
enum class PaymentType {
    cash,
    card,
    upi,
    creditNote,
    voucher,
    creditSales,
    wallet,
    loyalty,
    noCharge,
    bankXfer,
    bankUSSD,
    payWithDuro,
    sendToPOS,
    alipay,
    aaniPay,
    wechatPay,
    npci,
    zomato,
    swiggy,
    nector,
    fallback,
};

// "PaymentType.card"
QString toString(PaymentType value);
// "card"
QString paymentTypeName(PaymentType value);

}  // namespace zt_payment

namespace zt_core {
ZT_ENUM_NAMES(zt_payment::PaymentType, "cash", "card", "upi", "creditNote", "voucher", "creditSales", "wallet",
              "loyalty", "noCharge", "bankXfer", "bankUSSD", "payWithDuro", "sendToPOS", "alipay", "aaniPay",
              "wechatPay", "npci", "zomato", "swiggy", "nector", "fallback")
}  // namespace zt_core
