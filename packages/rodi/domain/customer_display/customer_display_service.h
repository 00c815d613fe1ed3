#pragma once

// What the customer-facing display shows, kept on the till's side: the
// welcome screen, the cart, the payment screens, the success screen, a
// loyalty redemption, or the add-ons or bundle being chosen. The display window reads it; a sale's success latched
// on the display is not interrupted.

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace rodi {

struct CustomerLoyaltySnapshot {
    double availablePoints = 0;
    QString schemeName;
    QString redeemRateLabel;
    double pointsToRedeem = 0;
    double redeemValue = 0;
    QString currencyCode;
    bool loading = false;

    zt_core::Json toJson() const;
    bool operator==(const CustomerLoyaltySnapshot&) const = default;
};

// The sale's customer as the display shows it (not the customer record).
struct CustomerDisplayCustomer {
    QString name;
    QString phone;

    bool isEmpty() const { return name.isEmpty() && phone.isEmpty(); }
    zt_core::Json toJson() const;
    bool operator==(const CustomerDisplayCustomer&) const = default;
};

// A product's add-on choice in progress, mirrored while the cashier ticks it:
// `totalPrice` is the product price plus the ticked options.
struct CustomerModifierOption {
    QString name;
    double price = 0;
    bool isVeg = false;
    bool selected = false;

    zt_core::Json toJson() const;
    bool operator==(const CustomerModifierOption&) const = default;
};

struct CustomerModifierGroup {
    QString name;
    int minSelectable = 0;
    int maxSelectable = 0;
    std::vector<CustomerModifierOption> options;

    zt_core::Json toJson() const;
    bool operator==(const CustomerModifierGroup&) const = default;
};

struct CustomerModifierSnapshot {
    QString productName;
    double productPrice = 0;
    double totalPrice = 0;
    std::vector<CustomerModifierGroup> groups;

    zt_core::Json toJson() const;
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
    bool operator==(const CustomerBundleItem&) const = default;
};

struct CustomerBundleGroup {
    QString name;
    double requiredQty = 0;
    double selectedQty = 0;
    std::vector<CustomerBundleItem> items;

    zt_core::Json toJson() const;
    bool operator==(const CustomerBundleGroup&) const = default;
};

struct CustomerBundleSnapshot {
    QString bundleName;
    double basePrice = 0;
    double totalPrice = 0;
    QString activeGroupName;
    std::vector<CustomerBundleGroup> groups;

    zt_core::Json toJson() const;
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
    bool operator==(const CustomerCartLine&) const = default;
};

// The display picks a payment mode's icon by this key.
enum class PaymentMethodKey {
    cash, card, upi, qr, wallet, voucher, noCharge, cheque, creditNote, giftCard, emi, aliPay, npci, weChat, aaniPay, other
};
// The key of a type code, matched exactly after upper-casing ("CASH",
// "GLOBAL_CASH_PAYMENT", ...); any other code, "PAYMENT_CASH" included, is other.
PaymentMethodKey paymentMethodKeyFromString(const QString& code);
QString paymentMethodKeyName(PaymentMethodKey key);

// A payment mode as the display shows it; `rawKey` is the type code unchanged.
struct CustomerPaymentMethod {
    PaymentMethodKey key = PaymentMethodKey::other;
    QString displayName;
    QString rawKey;

    bool operator==(const CustomerPaymentMethod&) const = default;
};

// A tender already taken.
struct CustomerCollectedPayment {
    PaymentMethodKey key = PaymentMethodKey::other;
    QString displayName;
    double amount = 0;

    bool operator==(const CustomerCollectedPayment&) const = default;
};

// A customer being entered on the add-customer page, as the display shows it
// for the customer to check and to read the consent question.
struct CustomerFormDraft {
    QString name;
    QString phone;
    QString phoneCode;  // the dial code, without "+"
    bool consentChecked = false;

    zt_core::Json toJson() const;
    bool operator==(const CustomerFormDraft&) const = default;
};

class CustomerDisplayService {
public:
    enum class Screen { welcome, cart, payment, paymentSelected, paymentConfirm, success, modifierSelection,
                        bundleSelection, loyalty, customerForm };

    virtual ~CustomerDisplayService() = default;
    static CustomerDisplayService& instance();

    // The payment pushes do nothing while the display is switched off.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Clears the success latch first; the cart, the payments and the add-on
    // and bundle choices go, the customer and the loyalty snapshot stay.
    virtual void enterWelcome();
    // The sale's customer, none clearing it; shown even over a latched success.
    virtual void setCustomer(std::optional<CustomerDisplayCustomer> customer);
    // The cart screen with the lines and their total, the welcome screen for
    // no lines; the total is also the amount due.
    virtual void pushCart(std::vector<CustomerCartLine> lines, double total);
    void pushLoyalty(const CustomerLoyaltySnapshot& snapshot);
    // Back to the cart when it has lines, else to the welcome screen.
    void exitLoyalty();

    // The add-on choice of a product; leaving it returns to the bundle being
    // composed when there is one, else to the cart or the welcome screen.
    void pushModifierSelection(CustomerModifierSnapshot snapshot);
    void exitModifierSelection();
    // The bundle being composed; leaving it returns to the cart when it has
    // lines, else to the welcome screen.
    void pushBundleSelection(CustomerBundleSnapshot snapshot);
    void exitBundleSelection();

    // The payment screen with the modes offered; nothing selected.
    virtual void pushPaymentMethods(std::vector<CustomerPaymentMethod> methods, double amountDue);
    // The payment-selected screen.
    virtual void pushSelectedPayment(CustomerPaymentMethod method, double amountDue);
    // The payment-confirm screen when tenders exist, else the payment screen
    // when modes were offered, else the screen stays; nothing selected.
    virtual void pushCollectedPayments(std::vector<CustomerCollectedPayment> collected, double amountDue);
    // Back to the cart when it has lines, else to the welcome screen; the
    // selection and the tenders go, the modes and the amount due stay.
    virtual void exitPayment();
    // Latches the success screen with the amount paid until enterWelcome.
    virtual void notifySuccess(double paidAmount);

    // The customer-form screen with the draft, sent to the display window
    // when it changes what is shown; nothing while off or over a latched success.
    void pushCustomerForm(const CustomerFormDraft& draft);
    // Back to the cart when it has lines, else to the welcome screen; the
    // draft goes. Nothing while off or over a latched success.
    void exitCustomerForm();
    // The display window's receiver of the customer form (the draft's JSON);
    // a failure there is swallowed.
    void setCustomerFormSender(std::function<void(const zt_core::Json&)> send) { sendCustomerForm_ = std::move(send); }

    void setSuccessLatched(bool latched) { successLatched_ = latched; }
    bool isSuccessLatched() const { return successLatched_; }
    // Whether the selling screen's cart has lines; none counts as empty.
    void setCartHasLines(std::function<bool()> hasLines) { cartHasLines_ = std::move(hasLines); }

    Screen screen() const { return screen_; }
    const std::optional<CustomerDisplayCustomer>& customer() const { return customer_; }
    const std::vector<CustomerCartLine>& cart() const { return cart_; }
    double cartTotal() const { return cartTotal_; }
    const std::optional<CustomerLoyaltySnapshot>& loyalty() const { return loyalty_; }
    const std::optional<CustomerModifierSnapshot>& modifierSnapshot() const { return modifierSnapshot_; }
    const std::optional<CustomerBundleSnapshot>& bundleSnapshot() const { return bundleSnapshot_; }
    const std::vector<CustomerPaymentMethod>& methods() const { return methods_; }
    const std::optional<CustomerPaymentMethod>& selected() const { return selected_; }
    const std::vector<CustomerCollectedPayment>& collected() const { return collected_; }
    double amountDue() const { return amountDue_; }
    const std::optional<CustomerFormDraft>& customerFormDraft() const { return customerFormDraft_; }
    std::optional<double> paidAmount() const { return paidAmount_; }

private:
    // The lines pushed; a selling screen that pushes none answers for its cart.
    bool cartShown() const { return !cart_.empty() || (cartHasLines_ && cartHasLines_()); }
    // Whether a payment push may change what is shown.
    bool takesPayment() const { return enabled_ && !successLatched_; }

    Screen screen_ = Screen::welcome;
    std::optional<CustomerDisplayCustomer> customer_;
    std::vector<CustomerCartLine> cart_;
    double cartTotal_ = 0;
    std::optional<CustomerLoyaltySnapshot> loyalty_;
    std::optional<CustomerModifierSnapshot> modifierSnapshot_;
    std::optional<CustomerBundleSnapshot> bundleSnapshot_;
    std::vector<CustomerPaymentMethod> methods_;
    std::optional<CustomerPaymentMethod> selected_;
    std::vector<CustomerCollectedPayment> collected_;
    double amountDue_ = 0;
    std::optional<double> paidAmount_;
    std::optional<CustomerFormDraft> customerFormDraft_;
    std::function<void(const zt_core::Json&)> sendCustomerForm_;
    bool enabled_ = false;
    bool successLatched_ = false;
    std::function<bool()> cartHasLines_;
};

}  // namespace rodi
