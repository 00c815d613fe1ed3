/*
 * Converts the display state and its records to JSON and back, maps payment codes and enum values
 * to names, and makes changed copies of a state. CustomerDisplayState::toJson() and fromJson()
 * call the nested records' own pair, so each key written on one side has to be read under the same
 * name on the other. The small cfdState readers decide what happens to a missing or mistyped
 * value: some fall back to a default, others throw and so fail the whole message. States are
 * handed out as pointers to const, and copyWith() is how a later state is derived from an earlier
 * one.
 */
#include "rodi/domain/customer_display/customer_display_state.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "zt_core/json/map_parse.h"

namespace rodi {

namespace {

using zt_core::Json;

// Gives messages such as "cartTotal" is not a number, with the key in quotes. Being noreturn, it
// lets the readers go on after the check as if the type were right.
[[noreturn]] void cfdStateTypeMismatch(const char* key, const char* expected) {
    throw std::invalid_argument(std::string("\"") + key + "\" is not " + expected);
}

// A missing key reads as an empty string, while a value of another type, such as a number, throws.
QString cfdStateText(const Json& json, const char* key) {
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value) return {};
    if (!value->is_string()) cfdStateTypeMismatch(key, "a text");
    return QString::fromStdString(value->get<std::string>());
}

// A missing key reads as 0. Whole and fractional JSON numbers are both accepted, but a number
// written as text throws.
double cfdStateReal(const Json& json, const char* key) {
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value) return 0;
    if (!value->is_number()) cfdStateTypeMismatch(key, "a number");
    return value->get<double>();
}

int cfdStateInteger(const Json& json, const char* key) {
    // Goes through the number reader, so 2.9 is cut to 2 instead of being refused.
    return static_cast<int>(cfdStateReal(json, key));
}

// Only the literal true counts; nothing here fails the message.
bool cfdStateLiteralTrue(const Json& json, const char* key) {
    const Json* value = zt_core::MapParse::lookup(json, key);
    return value && value->is_boolean() && value->get<bool>();
}

// The strict counterpart of cfdStateLiteralTrue: the caller chooses what a missing key means, and
// a value such as 1 or "true" throws.
bool cfdStateFlag(const Json& json, const char* key, bool whenMissing) {
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value) return whenMissing;
    if (!value->is_boolean()) cfdStateTypeMismatch(key, "a boolean");
    return value->get<bool>();
}

// Elements that are not objects are skipped; a value that is not a list fails.
template <typename T>
std::vector<T> cfdStateList(const Json& json, const char* key) {
    // A missing key gives an empty list, and the order of the elements is kept. An element that is
    // an object but holds a mistyped field still throws, which loses the whole list and not just
    // that element.
    std::vector<T> out;
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value) return out;
    if (!value->is_array()) cfdStateTypeMismatch(key, "a list");
    out.reserve(value->size());
    for (const Json& element : *value)
        if (element.is_object()) out.push_back(T::fromJson(element));
    return out;
}

// A missing or non-object value means no record. Once it is an object, its fields are read by the
// strict readers and can throw.
template <typename T>
std::optional<T> cfdStateRecord(const Json& json, const char* key) {
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value || !value->is_object()) return std::nullopt;
    return T::fromJson(*value);
}

// Needs a toJson() on the element type, so lists of plain strings cannot use it.
template <typename T>
Json cfdStateArray(const std::vector<T>& records) {
    Json out = Json::array();
    for (const T& record : records) out.push_back(record.toJson());
    return out;
}

// An absent record is written as null, so the key appears in the message either way.
template <typename T>
Json cfdStateOptional(const std::optional<T>& record) {
    return record ? record->toJson() : Json(nullptr);
}

// The position of a name is the number of its enum value, both when writing and when reading:
// "payment" sits at index 2 and is cast from 2. A new or moved CfdScreen value needs the same move
// here, or screens silently swap names.
constexpr std::array<const char*, 10> kCfdScreenNames{"welcome",          "cart",           "payment",
                                                      "paymentSelected",  "paymentConfirm", "success",
                                                      "customerForm",     "modifierSelection",
                                                      "bundleSelection",  "loyalty"};

// Same rule as above for PaymentMethodKey, with `other` last at index 15. These texts are what
// messages carry, so a renamed entry is read as `other` by a reader that knows only the old name.
constexpr std::array<const char*, 16> kPaymentMethodKeyNames{
    "cash", "card", "upi", "qr", "wallet", "voucher", "noCharge", "cheque", "creditNote", "giftCard", "emi",
    "aliPay", "npci", "weChat", "aaniPay", "other"};

// Also indexed by enum value. The reader falls back to `sale` for a name it does not find here.
constexpr std::array<const char*, 4> kCfdPaymentPurposeNames{"sale", "refund", "topUp", "settlement"};

// The value whose name a text key holds exactly; anything else is `whenUnknown`.
template <typename E, std::size_t N>
E cfdStateNamed(const Json& json, const char* key, const std::array<const char*, N>& names, E whenUnknown) {
    // The comparison is exact. For the purposes, "refund" matches index 1 and gives that value,
    // while "Refund" gives `whenUnknown`. A value that is not text does so too and does not throw.
    const Json* value = zt_core::MapParse::lookup(json, key);
    if (!value || !value->is_string()) return whenUnknown;
    const std::string name = value->get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    return whenUnknown;
}

// Both payment records read their key here. A missing, mistyped or unknown name ends as `other`,
// so a new kind of payment does not make the message fail.
PaymentMethodKey cfdStateKey(const Json& json) {
    const Json* value = zt_core::MapParse::lookup(json, "key");
    if (!value || !value->is_string()) return PaymentMethodKey::other;
    return paymentMethodKeyFromName(QString::fromStdString(value->get<std::string>()));
}

}  // namespace

Json CustomerLoyaltySnapshot::toJson() const {
    return Json{{"availablePoints", availablePoints}, {"schemeName", schemeName},
                {"redeemRateLabel", redeemRateLabel}, {"pointsToRedeem", pointsToRedeem},
                {"redeemValue", redeemValue}, {"currencyCode", currencyCode},
                {"loading", loading}, {"error", error}};
}

CustomerLoyaltySnapshot CustomerLoyaltySnapshot::fromJson(const Json& json) {
    // The braces fill the members by position, so the order here must follow the struct's
    // declaration; two neighbouring texts swapped would still compile. They are also read left to
    // right, so the first mistyped field is the one the error names.
    return {cfdStateReal(json, "availablePoints"), cfdStateText(json, "schemeName"),
            cfdStateText(json, "redeemRateLabel"), cfdStateReal(json, "pointsToRedeem"),
            cfdStateReal(json, "redeemValue"),     cfdStateText(json, "currencyCode"),
            cfdStateFlag(json, "loading", true),   cfdStateText(json, "error")};
}

// Both texts are written even when empty, and empty and missing read back the same.
Json CustomerDisplayCustomer::toJson() const { return Json{{"name", name}, {"phone", phone}}; }

CustomerDisplayCustomer CustomerDisplayCustomer::fromJson(const Json& json) {
    return {cfdStateText(json, "name"), cfdStateText(json, "phone")};
}

Json CustomerDisplayBrand::toJson() const {
    return Json{{"storeName", storeName}, {"currencySymbol", currencySymbol}, {"logoPath", logoPath}};
}

CustomerDisplayBrand CustomerDisplayBrand::fromJson(const Json& json) {
    // The logo starts as absent and is set only when the key is found, which keeps "no logo path"
    // distinct from an empty one.
    CustomerDisplayBrand brand{cfdStateText(json, "storeName"), cfdStateText(json, "currencySymbol"), std::nullopt};
    if (zt_core::MapParse::lookup(json, "logoPath")) brand.logoPath = cfdStateText(json, "logoPath");
    return brand;
}

Json CustomerFormDraft::toJson() const {
    // These keys also go to the customer form sender, since pushCustomerForm() hands it this very
    // JSON.
    return Json{{"name", name}, {"phone", phone}, {"phoneCode", phoneCode}, {"consentChecked", consentChecked}};
}

CustomerFormDraft CustomerFormDraft::fromJson(const Json& json) {
    // A missing consent reads as not given, and one that is not a boolean throws, so consent is
    // never taken from a value like 1 or "yes".
    return {cfdStateText(json, "name"), cfdStateText(json, "phone"), cfdStateText(json, "phoneCode"),
            cfdStateFlag(json, "consentChecked", false)};
}

Json CustomerModifierOption::toJson() const {
    return Json{{"name", name}, {"price", price}, {"isVeg", isVeg}, {"selected", selected}};
}

CustomerModifierOption CustomerModifierOption::fromJson(const Json& json) {
    // Name and price are strict, the two flags lenient: an isVeg of 1 or "true" just reads as
    // false.
    return {cfdStateText(json, "name"), cfdStateReal(json, "price"), cfdStateLiteralTrue(json, "isVeg"),
            cfdStateLiteralTrue(json, "selected")};
}

Json CustomerModifierGroup::toJson() const {
    // The options are nested as full objects in their list order, which fromJson() keeps.
    return Json{{"name", name}, {"minSelectable", minSelectable}, {"maxSelectable", maxSelectable},
                {"options", cfdStateArray(options)}};
}

CustomerModifierGroup CustomerModifierGroup::fromJson(const Json& json) {
    // The two limits pass through the integer reader and read as 0 when missing; fractions are cut
    // off.
    return {cfdStateText(json, "name"), cfdStateInteger(json, "minSelectable"),
            cfdStateInteger(json, "maxSelectable"), cfdStateList<CustomerModifierOption>(json, "options")};
}

Json CustomerModifierSnapshot::toJson() const {
    return Json{{"productName", productName}, {"productPrice", productPrice}, {"totalPrice", totalPrice},
                {"groups", cfdStateArray(groups)}};
}

CustomerModifierSnapshot CustomerModifierSnapshot::fromJson(const Json& json) {
    // Reading descends from the snapshot to its groups and on to their options, so one option with
    // a text for a price makes the whole snapshot throw.
    return {cfdStateText(json, "productName"), cfdStateReal(json, "productPrice"), cfdStateReal(json, "totalPrice"),
            cfdStateList<CustomerModifierGroup>(json, "groups")};
}

Json CustomerBundleItem::toJson() const {
    // The quantity is written as a real number and read back as one, so 1.5 survives the trip.
    return Json{{"name", name}, {"price", price}, {"isVeg", isVeg}, {"qty", qty},
                {"hasModifiers", hasModifiers}, {"modifierSummary", modifierSummary}};
}

CustomerBundleItem CustomerBundleItem::fromJson(const Json& json) {
    // With hasModifiers missing the item reads as having none, whatever modifierSummary holds; the
    // two are not checked against each other.
    return {cfdStateText(json, "name"), cfdStateReal(json, "price"), cfdStateLiteralTrue(json, "isVeg"),
            cfdStateReal(json, "qty"), cfdStateLiteralTrue(json, "hasModifiers"),
            cfdStateText(json, "modifierSummary")};
}

Json CustomerBundleGroup::toJson() const {
    return Json{{"name", name}, {"requiredQty", requiredQty}, {"selectedQty", selectedQty},
                {"items", cfdStateArray(items)}};
}

CustomerBundleGroup CustomerBundleGroup::fromJson(const Json& json) {
    // Unlike the limits of a modifier group, both quantities stay real numbers. Nothing here holds
    // selectedQty to requiredQty.
    return {cfdStateText(json, "name"), cfdStateReal(json, "requiredQty"), cfdStateReal(json, "selectedQty"),
            cfdStateList<CustomerBundleItem>(json, "items")};
}

Json CustomerBundleSnapshot::toJson() const {
    // The active group is carried by its name and not by its index in the groups list.
    return Json{{"bundleName", bundleName}, {"basePrice", basePrice}, {"totalPrice", totalPrice},
                {"activeGroupName", activeGroupName}, {"groups", cfdStateArray(groups)}};
}

CustomerBundleSnapshot CustomerBundleSnapshot::fromJson(const Json& json) {
    // A missing activeGroupName reads as empty text, and no check is made that a group of that
    // name exists.
    return {cfdStateText(json, "bundleName"), cfdStateReal(json, "basePrice"), cfdStateReal(json, "totalPrice"),
            cfdStateText(json, "activeGroupName"), cfdStateList<CustomerBundleGroup>(json, "groups")};
}

Json CustomerCartLine::toJson() const {
    // Bundle items are plain strings without a toJson(), so the array is built by hand before it
    // is moved into the object.
    Json items = Json::array();
    for (const QString& item : bundleItems) items.push_back(item);
    return Json{{"name", name}, {"qty", qty}, {"mrp", mrp}, {"lineValue", lineValue},
                {"modifiers", modifiers}, {"bundleItems", std::move(items)}};
}

CustomerCartLine CustomerCartLine::fromJson(const Json& json) {
    // The bundle items start empty and stay so when the key is missing; the other fields follow
    // the usual strict readers.
    CustomerCartLine line{cfdStateText(json, "name"), cfdStateReal(json, "qty"), cfdStateReal(json, "mrp"),
                          cfdStateReal(json, "lineValue"), cfdStateText(json, "modifiers"), {}};
    if (const Json* items = zt_core::MapParse::lookup(json, "bundleItems")) {
        if (!items->is_array()) cfdStateTypeMismatch("bundleItems", "a list");
        for (const Json& item : *items) {
            // An item that is not text is kept as its JSON text, so a number 12 becomes "12". No
            // entry is dropped here, unlike in cfdStateList, where elements of the wrong kind are
            // skipped.
            line.bundleItems.push_back(item.is_string() ? QString::fromStdString(item.get<std::string>())
                                                        : QString::fromStdString(item.dump()));
        }
    }
    return line;
}

Json CustomerPaymentMethod::toJson() const {
    // The key goes out by name and the code as it came. An unlisted code "ABC" gives key "other"
    // with rawKey "ABC", so the code is still there for the reader.
    return Json{{"key", paymentMethodKeyName(key)}, {"displayName", displayName}, {"rawKey", rawKey}};
}

CustomerPaymentMethod CustomerPaymentMethod::fromJson(const Json& json) {
    return {cfdStateKey(json), cfdStateText(json, "displayName"), cfdStateText(json, "rawKey")};
}

Json CustomerCollectedPayment::toJson() const {
    // No raw code is carried here, so a tender of an unlisted kind can be told apart only by its
    // display name.
    return Json{{"key", paymentMethodKeyName(key)}, {"displayName", displayName}, {"amount", amount}};
}

CustomerCollectedPayment CustomerCollectedPayment::fromJson(const Json& json) {
    // A missing amount reads as 0, while an amount sent as text throws.
    return {cfdStateKey(json), cfdStateText(json, "displayName"), cfdStateReal(json, "amount")};
}

// Several codes share a key, so the way back from key to code is not unique: "GLOBAL_CREDIT_SALES"
// and "CREDIT_NOTE" both give creditNote.
PaymentMethodKey paymentMethodKeyFromString(const QString& code) {
    using K = PaymentMethodKey;
    // The count is part of the type and has to grow with the rows: a 34th row without it does not
    // compile. The texts must be in capitals, because the code is upper-cased before the
    // comparison.
    static const std::array<std::pair<const char*, K>, 33> codes{{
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
        {"AANI_PAY", K::aaniPay}, {"NETWORK_PAYMENT_AANI_PAY", K::aaniPay},
    }};
    if (code.isEmpty()) return K::other;
    // Makes the match independent of case: "global_upi" becomes "GLOBAL_UPI" and gives upi. Spaces
    // are not trimmed, so " UPI" gives `other`.
    const QString upper = code.toUpper();
    for (const auto& [text, key] : codes)
        if (upper == QLatin1String(text)) return key;
    return K::other;
}

QString paymentMethodKeyName(PaymentMethodKey key) {
    // The key serves directly as an index without a range check, so it must be one of the 16
    // values that have a name in the table.
    return QString::fromLatin1(kPaymentMethodKeyNames[static_cast<std::size_t>(key)]);
}

// Reverses paymentMethodKeyName() and matches case exactly, unlike paymentMethodKeyFromString():
// "card" gives card, but "CARD" gives `other`.
PaymentMethodKey paymentMethodKeyFromName(const QString& name) {
    for (std::size_t i = 0; i < kPaymentMethodKeyNames.size(); ++i)
        if (name == QLatin1String(kPaymentMethodKeyNames[i])) return static_cast<PaymentMethodKey>(i);
    return PaymentMethodKey::other;
}

QString cfdScreenName(CfdScreen screen) {
    // Indexes without a range check, so each screen value needs its entry among the ten names.
    return QString::fromLatin1(kCfdScreenNames[static_cast<std::size_t>(screen)]);
}

QString cfdPaymentPurposeName(CfdPaymentPurpose purpose) {
    // Same indexing over four names; a fifth purpose needs a name before it can be written.
    return QString::fromLatin1(kCfdPaymentPurposeNames[static_cast<std::size_t>(purpose)]);
}

CustomerDisplayStatePtr CustomerDisplayState::welcome() {
    // The starting state consists of the struct's own default values, in a new object at each
    // call. The service begins with it.
    return std::make_shared<const CustomerDisplayState>();
}

Json CustomerDisplayState::toJson() const {
    // The whole state is written each time, not only what changed, so a receiver needs no earlier
    // message to make sense of this one.
    return Json{{"screen", cfdScreenName(screen)},
                {"brand", brand.toJson()},
                {"customer", cfdStateOptional(customer)},
                {"cart", cfdStateArray(cart)},
                {"cartTotal", cartTotal},
                {"cartTotalKnown", cartTotalKnown},
                {"methods", cfdStateArray(methods)},
                {"selected", cfdStateOptional(selected)},
                {"collected", cfdStateArray(collected)},
                {"amountDue", amountDue},
                {"paymentPurpose", cfdPaymentPurposeName(paymentPurpose)},
                {"paidAmount", paidAmount ? Json(*paidAmount) : Json(nullptr)},
                {"creditDue", creditDue ? Json(*creditDue) : Json(nullptr)},
                {"customerForm", cfdStateOptional(customerForm)},
                {"modifierSnapshot", cfdStateOptional(modifierSnapshot)},
                {"bundleSnapshot", cfdStateOptional(bundleSnapshot)},
                {"loyaltySnapshot", cfdStateOptional(loyaltySnapshot)}};
}

CustomerDisplayStatePtr CustomerDisplayState::fromJson(const Json& json) {
    // Built through a non-const pointer and returned as a pointer to const, so no caller can alter
    // it afterwards.
    auto state = std::make_shared<CustomerDisplayState>();
    state->screen = cfdStateNamed(json, "screen", kCfdScreenNames, CfdScreen::welcome);
    // A brand that is missing or not an object leaves the default brand and does not throw, but a
    // mistyped field inside one does.
    if (const Json* brand = zt_core::MapParse::lookup(json, "brand"); brand && brand->is_object())
        state->brand = CustomerDisplayBrand::fromJson(*brand);
    state->customer = cfdStateRecord<CustomerDisplayCustomer>(json, "customer");
    state->cart = cfdStateList<CustomerCartLine>(json, "cart");
    state->cartTotal = cfdStateReal(json, "cartTotal");
    // A message without the flag counts its total as known, so a missing cartTotal then reads as a
    // known total of 0.
    state->cartTotalKnown = cfdStateFlag(json, "cartTotalKnown", true);
    state->methods = cfdStateList<CustomerPaymentMethod>(json, "methods");
    state->selected = cfdStateRecord<CustomerPaymentMethod>(json, "selected");
    state->collected = cfdStateList<CustomerCollectedPayment>(json, "collected");
    state->amountDue = cfdStateReal(json, "amountDue");
    state->paymentPurpose = cfdStateNamed(json, "paymentPurpose", kCfdPaymentPurposeNames, CfdPaymentPurpose::sale);
    // Set only when the key is found: a paid amount of 0 is thus different from no payment at all.
    // The credit below works the same way.
    if (zt_core::MapParse::lookup(json, "paidAmount")) state->paidAmount = cfdStateReal(json, "paidAmount");
    if (zt_core::MapParse::lookup(json, "creditDue")) state->creditDue = cfdStateReal(json, "creditDue");
    state->customerForm = cfdStateRecord<CustomerFormDraft>(json, "customerForm");
    state->modifierSnapshot = cfdStateRecord<CustomerModifierSnapshot>(json, "modifierSnapshot");
    state->bundleSnapshot = cfdStateRecord<CustomerBundleSnapshot>(json, "bundleSnapshot");
    state->loyaltySnapshot = cfdStateRecord<CustomerLoyaltySnapshot>(json, "loyaltySnapshot");
    return state;
}

CustomerDisplayStatePtr CustomerDisplayState::copyWith(const CustomerDisplayChange& change) const {
    // Starts from a full copy, lists included, so this state stays as it was for whoever still
    // holds it.
    auto next = std::make_shared<CustomerDisplayState>(*this);
    // A plain field left out of the change keeps its value. An empty list that is named does
    // replace the old one, which is how enterWelcome() clears the cart.
    if (change.screen) next->screen = *change.screen;
    if (change.brand) next->brand = *change.brand;
    // Fields that are optional in the state need three outcomes, keep, clear and set, which a
    // simple "if given" test cannot tell apart. applyTo() takes the current value and yields the
    // next: exitLoyalty() names loyaltySnapshot as nullopt to clear it, while customer, not named
    // there, stays.
    next->customer = change.customer.applyTo(customer);
    if (change.cart) next->cart = *change.cart;
    if (change.cartTotal) next->cartTotal = *change.cartTotal;
    if (change.cartTotalKnown) next->cartTotalKnown = *change.cartTotalKnown;
    if (change.methods) next->methods = *change.methods;
    next->selected = change.selected.applyTo(selected);
    if (change.collected) next->collected = *change.collected;
    if (change.amountDue) next->amountDue = *change.amountDue;
    if (change.paymentPurpose) next->paymentPurpose = *change.paymentPurpose;
    next->paidAmount = change.paidAmount.applyTo(paidAmount);
    next->creditDue = change.creditDue.applyTo(creditDue);
    next->customerForm = change.customerForm.applyTo(customerForm);
    next->modifierSnapshot = change.modifierSnapshot.applyTo(modifierSnapshot);
    next->bundleSnapshot = change.bundleSnapshot.applyTo(bundleSnapshot);
    next->loyaltySnapshot = change.loyaltySnapshot.applyTo(loyaltySnapshot);
    return next;
}

}  // namespace rodi
