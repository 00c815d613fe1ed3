#pragma once

// The body of the billing page around the cart: what the proceed button
// says, which options the action bar offers, what a fired shortcut does in
// each billing mode, how a cart option's answer reaches the cart, clearing
// the cart, when leaving is allowed, and the coupons released on the way to
// the home screen. It holds no state of its own; each action ends in a host
// call or a cart event.

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/billing/page/option_menu_helper.h"
#include "zt_core/models/catalogue/industry.h"
#include "zt_core/socket_engine/web_socket_status.h"

namespace rodi {

class BillingPageState;

// What an option's answer does to the cart: at most one event, or the
// refusal of a loyalty redemption taken as a payment, or the proforma flow.
struct CartOptionEffect {
    std::optional<cart::CartEventVariant> event;
    bool onlyWhileShown = false;  // charges and loyalty change nothing once the screen is gone
    bool loyaltyPaymentRefused = false;
    bool proforma = false;
};

class BillingCartOptions {
public:
    // What a shortcut id does on this page.
    enum class ShortcutAction {
        none,
        quickPayCash,
        quickPayCard,
        quickPayUpi,
        proceed,
        openPayment,
        addCustomer,
        addDiscount,
        addCharges,
        focusSearch,
        holdSale,
        clearCart,
        sendKot,
    };

    explicit BillingCartOptions(BillingPageState& page) : page_(page) {}

    // ---- what the body shows ----
    // The cart has new lines (not yet sent to the kitchen).
    bool hasNewLines() const;
    // The cart bar shows: new lines, or (a restaurant order) a running order
    // with items.
    bool hasItems() const;
    // Split bill and void: a dine-in table with a running order, its bill
    // not printed, nothing new in the cart.
    bool tableExtrasAllowed() const;
    // "Charges" for a table, "Create Sales Order", "Proceed", "Create
    // Quotation" or "Update Quotation" (a quotation being edited).
    QString proceedText() const;
    static QString proceedTextOf(const BillingParam* param, const QString& proceedWord = QStringLiteral("Proceed"),
                                 const QString& chargesWord = QStringLiteral("Charges"));
    // Empty while a quotation becomes a sales order.
    OptionMenuHelper::Options buildActionBar() const;
    // The option menu's inputs of this page.
    BillingMenuInputs menuInputs(bool includeSplitBill, bool includeVoid) const;
    // Proforma in the "More" sheet: never on large windows nor for a table.
    bool showProforma() const;

    // ---- shortcuts ----
    static ShortcutAction shortcutActionOf(const QString& id, const BillingParam* param);
    void dispatchShortcut(const QString& id);

    // ---- cart options ----
    QCoro::Task<void> onActionBarTap(QString label);
    QCoro::Task<void> openMoreOptions();
    QCoro::Task<void> handleCartOptionResult(CartOptionAnswer answer);
    // Every cart screen's reading of an answer (a split bill's jobs are none of these).
    static CartOptionEffect effectOf(const CartOptionAnswer& answer);

    // Only a cart with new lines asks "Clear Cart"; "Confirm" empties it.
    QCoro::Task<void> clearCart();

    // ---- leaving ----
    // The back gesture: an empty cart, a prefilled cart, a table without
    // new lines, or a take-away family order.
    bool backAllowed() const;
    static bool backAllowedFor(const BillingParam* param, bool cartEmpty, bool hasNewLines);
    // The drawer's guard: a running order leaves; a cart with lines asks
    // the clear-cart suggestion; else leave.
    QCoro::Task<bool> handleBeforePageChange();
    // The drawer's coupon hook: "Releasing coupon..." while the sale's
    // coupons are released; the cart keeps its other discounts.
    QCoro::Task<void> handleReleaseCoupon();
    QCoro::Task<void> releaseCouponsOnExit();

    // ---- the logout listener ----
    void onLogoutState();

    // ---- the socket chip ----
    // Quick service, not the Tavoro flavour, the captain app on.
    static bool showsSocketChip(zt_core::IndustrySubType subType, bool tavoroFlavour, bool captainApp);

private:
    BillingPageState& page_;
};

}  // namespace rodi
