#include "rodi/domain/customer_display/customer_display_service.h"

#include <array>
#include <utility>

namespace rodi {

zt_core::Json CustomerLoyaltySnapshot::toJson() const {
    return zt_core::Json{{"availablePoints", availablePoints}, {"schemeName", schemeName.toStdString()},
                         {"redeemRateLabel", redeemRateLabel.toStdString()}, {"pointsToRedeem", pointsToRedeem},
                         {"redeemValue", redeemValue}, {"currencyCode", currencyCode.toStdString()},
                         {"loading", loading}};
}

zt_core::Json CustomerDisplayCustomer::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"phone", phone.toStdString()}};
}

zt_core::Json CustomerFormDraft::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"phone", phone.toStdString()},
                         {"phoneCode", phoneCode.toStdString()}, {"consentChecked", consentChecked}};
}

zt_core::Json CustomerCartLine::toJson() const {
    zt_core::Json items = zt_core::Json::array();
    for (const QString& item : bundleItems) items.push_back(item.toStdString());
    return zt_core::Json{{"name", name.toStdString()}, {"qty", qty}, {"mrp", mrp}, {"lineValue", lineValue},
                         {"modifiers", modifiers.toStdString()}, {"bundleItems", std::move(items)}};
}

namespace {

template <typename T>
zt_core::Json arrayOf(const std::vector<T>& records) {
    zt_core::Json out = zt_core::Json::array();
    for (const T& record : records) out.push_back(record.toJson());
    return out;
}

}  // namespace

zt_core::Json CustomerModifierOption::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"price", price}, {"isVeg", isVeg}, {"selected", selected}};
}

zt_core::Json CustomerModifierGroup::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"minSelectable", minSelectable},
                         {"maxSelectable", maxSelectable}, {"options", arrayOf(options)}};
}

zt_core::Json CustomerModifierSnapshot::toJson() const {
    return zt_core::Json{{"productName", productName.toStdString()}, {"productPrice", productPrice},
                         {"totalPrice", totalPrice}, {"groups", arrayOf(groups)}};
}

zt_core::Json CustomerBundleItem::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"price", price}, {"isVeg", isVeg}, {"qty", qty},
                         {"hasModifiers", hasModifiers}, {"modifierSummary", modifierSummary.toStdString()}};
}

zt_core::Json CustomerBundleGroup::toJson() const {
    return zt_core::Json{{"name", name.toStdString()}, {"requiredQty", requiredQty}, {"selectedQty", selectedQty},
                         {"items", arrayOf(items)}};
}

zt_core::Json CustomerBundleSnapshot::toJson() const {
    return zt_core::Json{{"bundleName", bundleName.toStdString()}, {"basePrice", basePrice},
                         {"totalPrice", totalPrice}, {"activeGroupName", activeGroupName.toStdString()},
                         {"groups", arrayOf(groups)}};
}

PaymentMethodKey paymentMethodKeyFromString(const QString& code) {
    using K = PaymentMethodKey;
    static const std::array<std::pair<const char*, K>, 31> codes{{
        {"CASH", K::cash}, {"GLOBAL_CASH_PAYMENT", K::cash},
        {"CARD", K::card}, {"GLOBAL_CARD_PAYMENT", K::card},
        {"UPI", K::upi}, {"GLOBAL_UPI", K::upi},
        {"QR", K::qr}, {"GLOBAL_PAYMENT_BHARAT_QR", K::qr},
        {"WALLET", K::wallet}, {"GLOBAL_WALLET_PAYMENT", K::wallet}, {"GLOBAL_PAYMENT_AMAZONPAY", K::wallet},
        {"VOUCHER", K::voucher}, {"GLOBAL_VOUCHER_PAYMENT", K::voucher},
        {"NOCHARGE", K::noCharge}, {"GLOBAL_NOCHARGE_PAYMENT", K::noCharge},
        {"CHEQUE", K::cheque}, {"GLOBAL_CHEQUE_PAYMENT", K::cheque},
        {"CREDIT_NOTE", K::creditNote}, {"GLOBAL_CREDIT_NOTE", K::creditNote}, {"GLOBAL_CREDIT_SALES", K::creditNote},
        {"GIFT_CARD", K::giftCard}, {"GLOBAL_PAYMENT_LOYALTY", K::giftCard},
        {"EMI", K::emi}, {"GLOBAL_PAYMENT_EMI", K::emi}, {"GLOBAL_PAYMENT_BRAND_EMI", K::emi},
        {"ALI_PAY", K::aliPay}, {"NETWORK_PAYMENT_ALIPAY", K::aliPay},
        {"NPCI", K::npci}, {"NETWORK_PAYMENT_NPCI", K::npci},
        {"WE_CHAT", K::weChat}, {"NETWORK_PAYMENT_WECHAT", K::weChat},
    }};
    if (code.isEmpty()) return K::other;
    const QString upper = code.toUpper();
    if (upper == QLatin1String("AANI_PAY") || upper == QLatin1String("NETWORK_PAYMENT_AANI_PAY")) return K::aaniPay;
    for (const auto& [text, key] : codes)
        if (upper == QLatin1String(text)) return key;
    return K::other;
}

QString paymentMethodKeyName(PaymentMethodKey key) {
    static const char* const names[] = {"cash",       "card",     "upi", "qr",   "wallet", "voucher",
                                        "noCharge",   "cheque",   "creditNote", "giftCard", "emi", "aliPay",
                                        "npci",       "weChat",   "aaniPay",    "other"};
    return QString::fromLatin1(names[static_cast<int>(key)]);
}

CustomerDisplayService& CustomerDisplayService::instance() {
    static CustomerDisplayService service;
    return service;
}

void CustomerDisplayService::enterWelcome() {
    successLatched_ = false;
    screen_ = Screen::welcome;
    loyalty_.reset();
    cart_.clear();
    cartTotal_ = 0;
    methods_.clear();
    selected_.reset();
    collected_.clear();
    amountDue_ = 0;
    paidAmount_.reset();
    modifierSnapshot_.reset();
    bundleSnapshot_.reset();
    customerFormDraft_.reset();
}

void CustomerDisplayService::setCustomer(std::optional<CustomerDisplayCustomer> customer) {
    if (!enabled_) return;
    customer_ = std::move(customer);
}

void CustomerDisplayService::pushCart(std::vector<CustomerCartLine> lines, double total) {
    if (!takesPayment()) return;
    screen_ = lines.empty() ? Screen::welcome : Screen::cart;
    cart_ = std::move(lines);
    cartTotal_ = total;
    amountDue_ = total;
}

void CustomerDisplayService::pushLoyalty(const CustomerLoyaltySnapshot& snapshot) {
    if (successLatched_) return;
    screen_ = Screen::loyalty;
    loyalty_ = snapshot;
}

void CustomerDisplayService::exitLoyalty() {
    if (successLatched_) return;
    screen_ = cartShown() ? Screen::cart : Screen::welcome;
    loyalty_.reset();
}

void CustomerDisplayService::pushModifierSelection(CustomerModifierSnapshot snapshot) {
    if (!takesPayment()) return;
    screen_ = Screen::modifierSelection;
    modifierSnapshot_ = std::move(snapshot);
}

void CustomerDisplayService::exitModifierSelection() {
    if (!takesPayment()) return;
    // An add-on page opened from inside a bundle hands the display back to
    // the bundle being composed.
    screen_ = bundleSnapshot_ ? Screen::bundleSelection : cartShown() ? Screen::cart : Screen::welcome;
    modifierSnapshot_.reset();
}

void CustomerDisplayService::pushBundleSelection(CustomerBundleSnapshot snapshot) {
    if (!takesPayment()) return;
    screen_ = Screen::bundleSelection;
    bundleSnapshot_ = std::move(snapshot);
}

void CustomerDisplayService::exitBundleSelection() {
    if (!takesPayment()) return;
    screen_ = cartShown() ? Screen::cart : Screen::welcome;
    bundleSnapshot_.reset();
}

void CustomerDisplayService::pushPaymentMethods(std::vector<CustomerPaymentMethod> methods, double amountDue) {
    if (!takesPayment()) return;
    screen_ = Screen::payment;
    methods_ = std::move(methods);
    selected_.reset();
    amountDue_ = amountDue;
}

void CustomerDisplayService::pushSelectedPayment(CustomerPaymentMethod method, double amountDue) {
    if (!takesPayment()) return;
    screen_ = Screen::paymentSelected;
    selected_ = std::move(method);
    amountDue_ = amountDue;
}

void CustomerDisplayService::pushCollectedPayments(std::vector<CustomerCollectedPayment> collected, double amountDue) {
    if (!takesPayment()) return;
    if (!collected.empty()) screen_ = Screen::paymentConfirm;
    else if (!methods_.empty()) screen_ = Screen::payment;
    collected_ = std::move(collected);
    selected_.reset();
    amountDue_ = amountDue;
}

void CustomerDisplayService::exitPayment() {
    if (!takesPayment()) return;
    screen_ = cartShown() ? Screen::cart : Screen::welcome;
    selected_.reset();
    collected_.clear();
}

void CustomerDisplayService::notifySuccess(double paidAmount) {
    if (!enabled_) return;
    successLatched_ = true;
    screen_ = Screen::success;
    paidAmount_ = paidAmount;
}

void CustomerDisplayService::pushCustomerForm(const CustomerFormDraft& draft) {
    if (!takesPayment()) return;
    if (screen_ == Screen::customerForm && customerFormDraft_ == draft) return;
    screen_ = Screen::customerForm;
    customerFormDraft_ = draft;
    if (!sendCustomerForm_) return;
    // The form must not fail because the display window did.
    try {
        sendCustomerForm_(draft.toJson());
    } catch (...) {
    }
}

void CustomerDisplayService::exitCustomerForm() {
    if (!takesPayment()) return;
    screen_ = cartShown() ? Screen::cart : Screen::welcome;
    customerFormDraft_.reset();
}

}  // namespace rodi
