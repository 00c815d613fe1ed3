#pragma once

// Everything the customer-facing display shows, as one value: the till holds
// the current one, derives the next with copyWith and sends the whole value
// to the display window as JSON; the window keeps only its last copy. No
// partial updates, no acknowledgements.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace rodi {

// Every record writes each of its keys, in field order; fromJson reads a
// JSON object tolerantly and throws std::invalid_argument on the type
// mismatches that make a message unreadable (a text given as a number, a
// list given as a text).

// What the display says when the customer's balance could not be had.
inline constexpr const char* kCfdLoyaltyBalanceFailed = "Your loyalty balance could not be loaded.";

struct CustomerLoyaltySnapshot {
    double availablePoints = 0;
    QString schemeName;
    QString redeemRateLabel;
    double pointsToRedeem = 0;
    double redeemValue = 0;
    QString currencyCode;
    bool loading = false;  // a message without the key reads as still loading
    // Why the balance could not be had; empty while it loads or once it is in.
    QString error;

    zt_core::Json toJson() const;
    static CustomerLoyaltySnapshot fromJson(const zt_core::Json& json);
    bool operator==(const CustomerLoyaltySnapshot&) const = default;
};

// The sale's customer as the display shows it (not the customer record).
struct CustomerDisplayCustomer {
    QString name;
    QString phone;

    bool isEmpty() const { return name.isEmpty() && phone.isEmpty(); }
    zt_core::Json toJson() const;
    static CustomerDisplayCustomer fromJson(const zt_core::Json& json);
    bool operator==(const CustomerDisplayCustomer&) const = default;
};

// The store on the display: `logoPath` is a local file or a web address,
// possibly with a "?v=" suffix that changes whenever the file does.
struct CustomerDisplayBrand {
    QString storeName;
    QString currencySymbol;
    std::optional<QString> logoPath;

    zt_core::Json toJson() const;
    static CustomerDisplayBrand fromJson(const zt_core::Json& json);
    bool operator==(const CustomerDisplayBrand&) const = default;
};

// The customer form as the cashier types it.
struct CustomerFormDraft {
    QString name;
    QString phone;
    QString phoneCode;  // the dial code, without "+"
    bool consentChecked = false;

    zt_core::Json toJson() const;
    static CustomerFormDraft fromJson(const zt_core::Json& json);
    bool operator==(const CustomerFormDraft&) const = default;
};

// A product's add-on choice in progress, mirrored while the cashier ticks it:
// `totalPrice` is the product price plus the ticked options.
struct CustomerModifierOption {
    QString name;
    double price = 0;
    bool isVeg = false;
    bool selected = false;

    zt_core::Json toJson() const;
    static CustomerModifierOption fromJson(const zt_core::Json& json);
    bool operator==(const CustomerModifierOption&) const = default;
};

struct CustomerModifierGroup {
    QString name;
    int minSelectable = 0;
    int maxSelectable = 0;
    std::vector<CustomerModifierOption> options;

    zt_core::Json toJson() const;
    static CustomerModifierGroup fromJson(const zt_core::Json& json);
    bool operator==(const CustomerModifierGroup&) const = default;
};

struct CustomerModifierSnapshot {
    QString productName;
    double productPrice = 0;
    double totalPrice = 0;
    std::vector<CustomerModifierGroup> groups;

    zt_core::Json toJson() const;
    static CustomerModifierSnapshot fromJson(const zt_core::Json& json);
    bool operator==(const CustomerModifierSnapshot&) const = default;
};

// A bundle being composed: `basePrice` is the list price, `totalPrice` the
// price of the current choice, `activeGroupName` the group being chosen now.
struct CustomerBundleItem {
    QString name;
    double price = 0;
    bool isVeg = false;
    double qty = 0;
    bool hasModifiers = false;
    QString modifierSummary;

    zt_core::Json toJson() const;
    static CustomerBundleItem fromJson(const zt_core::Json& json);
    bool operator==(const CustomerBundleItem&) const = default;
};

struct CustomerBundleGroup {
    QString name;
    double requiredQty = 0;
    double selectedQty = 0;
    std::vector<CustomerBundleItem> items;

    zt_core::Json toJson() const;
    static CustomerBundleGroup fromJson(const zt_core::Json& json);
    bool operator==(const CustomerBundleGroup&) const = default;
};

struct CustomerBundleSnapshot {
    QString bundleName;
    double basePrice = 0;
    double totalPrice = 0;
    QString activeGroupName;
    std::vector<CustomerBundleGroup> groups;

    zt_core::Json toJson() const;
    static CustomerBundleSnapshot fromJson(const zt_core::Json& json);
    bool operator==(const CustomerBundleSnapshot&) const = default;
};

// One line of the sale on the display: `lineValue` is the line's amount,
// `modifiers` the names of its modifiers joined by ", ", `bundleItems` one
// summary per item chosen inside a bundle ("2× Cola (Ice, Lemon)").
struct CustomerCartLine {
    QString name;
    double qty = 0;
    double mrp = 0;
    double lineValue = 0;
    QString modifiers;
    std::vector<QString> bundleItems;

    zt_core::Json toJson() const;
    static CustomerCartLine fromJson(const zt_core::Json& json);
    bool operator==(const CustomerCartLine&) const = default;
};

// The display picks a payment mode's icon by this key.
enum class PaymentMethodKey {
    cash, card, upi, qr, wallet, voucher, noCharge, cheque, creditNote, giftCard, emi, aliPay, npci, weChat, aaniPay, other
};
// The key of a type code, matched exactly after upper-casing ("CASH",
// "GLOBAL_CASH_PAYMENT", ...); any other code, "PAYMENT_CASH" included, is other.
PaymentMethodKey paymentMethodKeyFromString(const QString& code);
// The bare name ("creditNote"); a message's key is read back by exact name.
QString paymentMethodKeyName(PaymentMethodKey key);
PaymentMethodKey paymentMethodKeyFromName(const QString& name);

// A payment mode as the display shows it; `rawKey` is the type code unchanged.
struct CustomerPaymentMethod {
    PaymentMethodKey key = PaymentMethodKey::other;
    QString displayName;
    QString rawKey;

    zt_core::Json toJson() const;
    static CustomerPaymentMethod fromJson(const zt_core::Json& json);
    bool operator==(const CustomerPaymentMethod&) const = default;
};

// A tender already taken.
struct CustomerCollectedPayment {
    PaymentMethodKey key = PaymentMethodKey::other;
    QString displayName;
    double amount = 0;

    zt_core::Json toJson() const;
    static CustomerCollectedPayment fromJson(const zt_core::Json& json);
    bool operator==(const CustomerCollectedPayment&) const = default;
};

// The display's screens, in the order of the window's screen switch.
enum class CfdScreen {
    welcome, cart, payment, paymentSelected, paymentConfirm, success, customerForm, modifierSelection,
    bundleSelection, loyalty
};
// The bare name ("paymentSelected"): the JSON form and the screen's key.
QString cfdScreenName(CfdScreen screen);

// What the payment screens take money for: a sale's due, a refund paid back,
// a balance topped up or credit settled; their header says which.
enum class CfdPaymentPurpose { sale, refund, topUp, settlement };
// The bare name ("topUp"); a message's purpose is read back by exact name,
// anything else (a message without the key) is a sale.
QString cfdPaymentPurposeName(CfdPaymentPurpose purpose);

// An argument of copyWith for a field that can be cleared: left out keeps the
// field, std::nullopt clears it, a value sets it.
template <typename T>
class CfdField {
public:
    CfdField() = default;
    CfdField(std::nullopt_t) : value_(std::nullopt) {}
    CfdField(T value) : value_(std::optional<T>(std::move(value))) {}
    CfdField(std::optional<T> value) : value_(std::move(value)) {}

    std::optional<T> applyTo(const std::optional<T>& current) const {
        if (const auto* given = std::get_if<std::optional<T>>(&value_)) return *given;
        return current;
    }

private:
    struct Keep {};
    std::variant<Keep, std::optional<T>> value_;
};

class CustomerDisplayState;
using CustomerDisplayStatePtr = std::shared_ptr<const CustomerDisplayState>;

// What copyWith changes; every member left out keeps the current value. The
// first group can never be cleared.
struct CustomerDisplayChange {
    std::optional<CfdScreen> screen;
    std::optional<CustomerDisplayBrand> brand;
    CfdField<CustomerDisplayCustomer> customer;
    std::optional<std::vector<CustomerCartLine>> cart;
    std::optional<double> cartTotal;
    std::optional<bool> cartTotalKnown;
    std::optional<std::vector<CustomerPaymentMethod>> methods;
    CfdField<CustomerPaymentMethod> selected;
    std::optional<std::vector<CustomerCollectedPayment>> collected;
    std::optional<double> amountDue;
    std::optional<CfdPaymentPurpose> paymentPurpose;
    CfdField<double> paidAmount;
    CfdField<double> creditDue;
    CfdField<CustomerFormDraft> customerForm;
    CfdField<CustomerModifierSnapshot> modifierSnapshot;
    CfdField<CustomerBundleSnapshot> bundleSnapshot;
    CfdField<CustomerLoyaltySnapshot> loyaltySnapshot;
};

// Immutable once built and shared by pointer: two states are the same only
// when they are the same object. The lists it holds are never changed.
class CustomerDisplayState {
public:
    CfdScreen screen = CfdScreen::welcome;
    CustomerDisplayBrand brand;
    std::optional<CustomerDisplayCustomer> customer;
    std::vector<CustomerCartLine> cart;
    double cartTotal = 0;
    // False while the sale cannot be priced: the display shows no total then
    // rather than an earlier cart's. A message without the key has one.
    bool cartTotalKnown = true;
    std::vector<CustomerPaymentMethod> methods;
    std::optional<CustomerPaymentMethod> selected;
    std::vector<CustomerCollectedPayment> collected;
    double amountDue = 0;
    // What the payment screens' amount is for; a message without the key is
    // a sale's.
    CfdPaymentPurpose paymentPurpose = CfdPaymentPurpose::sale;
    std::optional<double> paidAmount;
    // The part of a finished sale left on the customer's credit: the success
    // screen then says a credit sale and what is due, beside what was paid.
    std::optional<double> creditDue;
    std::optional<CustomerFormDraft> customerForm;
    std::optional<CustomerModifierSnapshot> modifierSnapshot;
    std::optional<CustomerBundleSnapshot> bundleSnapshot;
    std::optional<CustomerLoyaltySnapshot> loyaltySnapshot;

    // The starting value of the till and of the window: the welcome screen,
    // an empty brand, nothing else.
    static CustomerDisplayStatePtr welcome();

    // Every key in field order; absent fields are written as null.
    zt_core::Json toJson() const;
    // Missing keys take the welcome value; an unknown screen is welcome;
    // throws std::invalid_argument on a type mismatch.
    static CustomerDisplayStatePtr fromJson(const zt_core::Json& json);
    // Always a new object, even when nothing changes.
    CustomerDisplayStatePtr copyWith(const CustomerDisplayChange& change) const;
};

}  // namespace rodi
