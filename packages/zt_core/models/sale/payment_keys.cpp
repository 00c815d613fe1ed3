#include "zt_core/models/sale/payment_keys.h"

#include <array>
#include <utility>

#include "zt_core/models/sale/payment_types.h"

namespace zt_core {

namespace {

struct KeyEntry {
    PaymentKeys value;
    const char* name;
    const char* key;
};

constexpr std::array<KeyEntry, 27> kKeys{{
    {PaymentKeys::cash, "cash", "PAYMENT_CASH"},
    {PaymentKeys::card, "card", "PAYMENT_CARD"},
    {PaymentKeys::wallet, "wallet", "PAYMENT_WALLET"},
    {PaymentKeys::credit, "credit", "PAYMENT_CREDIT"},
    {PaymentKeys::cheque, "cheque", "PAYMENT_CHEQUE"},
    {PaymentKeys::upi, "upi", "PAYMENT_UPI"},
    {PaymentKeys::creditNote, "creditNote", "PAYMENT_CREDIT_NOTE"},
    {PaymentKeys::bharatQr, "bharatQr", "PAYMENT_BHARATQR"},
    {PaymentKeys::bankXFER, "bankXFER", "PAYMENT_BANK_XFER"},
    {PaymentKeys::ztWallet, "ztWallet", "PAYMENT_ZT_WALLET"},
    {PaymentKeys::tds, "tds", "PAYMENT_TDS"},
    {PaymentKeys::voucher, "voucher", "PAYMENT_VOUCHER"},
    {PaymentKeys::loyalty, "loyalty", "PAYMENT_LOYALTY"},
    {PaymentKeys::noCharge, "noCharge", "PAYMENT_NO_CHARGE"},
    {PaymentKeys::bankUSSD, "bankUSSD", "PAYMENT_VODEVEVAZAZA"},
    {PaymentKeys::payWithDuro, "payWithDuro", "PAYMENT_DURO"},
    {PaymentKeys::sendToPOS, "sendToPOS", "PAYMENT_SEND_TO_POS"},
    {PaymentKeys::scanToPay, "scanToPay", "PAYMENT_SCAN_PAY"},
    {PaymentKeys::aliPay, "aliPay", "PAYMENT_ALIPAY"},
    {PaymentKeys::aaniPay, "aaniPay", "AANI_PAY"},
    {PaymentKeys::wechatPay, "wechatPay", "PAYMENT_WECHAT"},
    {PaymentKeys::npci, "npci", "PAYMENT_NPCI"},
    {PaymentKeys::unknown, "unknown", "PAYMENT_UNKNOWN"},
    {PaymentKeys::zomato, "zomato", "PAYMENT_ZOMATO"},
    {PaymentKeys::swiggy, "swiggy", "PAYMENT_SWIGGY"},
    {PaymentKeys::nector, "nector", "PAYMENT_NECTOR"},
    {PaymentKeys::nectorLoyalty, "nectorLoyalty", "PAYMENT_NECTOR_LOYALITY"},
}};

struct TypeEntry {
    PaymentTypes value;
    const char* name;
    const char* key;
};

constexpr std::array<TypeEntry, 29> kTypes{{
    {PaymentTypes::cash, "cash", "PAYMENT_CASH"},
    {PaymentTypes::card, "card", "PAYMENT_CARD"},
    {PaymentTypes::voucher, "voucher", "PAYMENT_VOUCHER"},
    {PaymentTypes::cheque, "cheque", "PAYMENT_CHEQUE"},
    {PaymentTypes::noCharge, "noCharge", "PAYMENT_NO_CHARGE"},
    {PaymentTypes::wallet, "wallet", "PAYMENT_WALLET"},
    {PaymentTypes::credit, "credit", "PAYMENT_CREDIT"},
    {PaymentTypes::upi, "upi", "PAYMENT_UPI"},
    {PaymentTypes::loyalty, "loyalty", "PAYMENT_LOYALTY"},
    {PaymentTypes::creditNote, "creditNote", "PAYMENT_CREDIT_NOTE"},
    {PaymentTypes::pocket, "pocket", "PAYMENT_POCKET"},
    {PaymentTypes::bharatQr, "bharatQr", "PAYMENT_BHARATQR"},
    {PaymentTypes::bankXFER, "bankXFER", "PAYMENT_BANK_XFER"},
    {PaymentTypes::ztWallet, "ztWallet", "PAYMENT_ZT_WALLET"},
    {PaymentTypes::tds, "tds", "PAYMENT_TDS"},
    {PaymentTypes::gPay, "gPay", "PAYMENT_GPAY"},
    {PaymentTypes::bankUSSD, "bankUSSD", "PAYMENT_VODEVEVAZAZA"},
    {PaymentTypes::payWithDuro, "payWithDuro", "PAYMENT_DURO"},
    {PaymentTypes::sendToPOS, "sendToPOS", "PAYMENT_SEND_TO_POS"},
    {PaymentTypes::scanToPay, "scanToPay", "PAYMENT_SCAN_PAY"},
    {PaymentTypes::npci, "npci", "PAYMENT_NPCI"},
    {PaymentTypes::aliPay, "aliPay", "PAYMENT_ALIPAY"},
    {PaymentTypes::aaniPay, "aaniPay", "PAYMENT_AANIPAY"},
    {PaymentTypes::wechatPay, "wechatPay", "PAYMENT_WECHAT"},
    {PaymentTypes::unknown, "unknown", "PAYMENT_UNKNOWN"},
    {PaymentTypes::zomato, "zomato", "PAYMENT_ZOMATO"},
    {PaymentTypes::swiggy, "swiggy", "PAYMENT_SWIGGY"},
    {PaymentTypes::nector, "nector", "PAYMENT_NECTOR"},
    {PaymentTypes::nectorLoyality, "nectorLoyality", "PAYMENT_NECTOR_LOYALITY"},
}};

template <typename Table, typename V>
const auto& entryOf(const Table& table, V value) {
    return table[static_cast<std::size_t>(value)];
}

bool isNpciAlias(const QString& key) {
    return key == QLatin1String("NPCI") || key == QLatin1String("NETWORK_PAYMENT_NPCI");
}

}  // namespace

QString paymentKey(PaymentKeys value) { return QString::fromLatin1(entryOf(kKeys, value).key); }

PaymentKeys paymentKeysFromKey(const std::optional<QString>& key) {
    if (!key) return PaymentKeys::unknown;
    if (isNpciAlias(*key)) return PaymentKeys::npci;
    for (const KeyEntry& e : kKeys) {
        if (*key == QLatin1String(e.key)) return e.value;
    }
    return PaymentKeys::unknown;
}

QString toString(PaymentKeys value) {
    return QStringLiteral("PaymentKeys.") + QString::fromLatin1(entryOf(kKeys, value).name);
}

QString paymentTypeKey(PaymentTypes value) { return QString::fromLatin1(entryOf(kTypes, value).key); }

PaymentTypes paymentTypesFromKey(const std::optional<QString>& key) {
    if (!key) return PaymentTypes::unknown;
    if (*key == QLatin1String("AANI_PAY") || *key == QLatin1String("NETWORK_PAYMENT_AANI_PAY")) {
        return PaymentTypes::aaniPay;
    }
    if (isNpciAlias(*key)) return PaymentTypes::npci;
    for (const TypeEntry& e : kTypes) {
        if (*key == QLatin1String(e.key)) return e.value;
    }
    return PaymentTypes::unknown;
}

QString toString(PaymentTypes value) {
    return QStringLiteral("PaymentTypes.") + QString::fromLatin1(entryOf(kTypes, value).name);
}

// The tables are indexed by the enumerators; keep them in declaration order.
static_assert(static_cast<int>(PaymentKeys::nectorLoyalty) == 26);
static_assert(static_cast<int>(PaymentTypes::nectorLoyality) == 28);

}  // namespace zt_core
