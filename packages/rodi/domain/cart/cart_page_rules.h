#pragma once

// What the retail cart page decides without a widget: which lines a search
// shows and the count under them, which lines flash after a new cart state,
// the preset of a one-tap payment, the digit test of the customer search and
// the document a billing mode makes instead of a sale.

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"

namespace rodi::cart {

// ---- the line list ----

// The name, plus " (" + the batch variant's name + ")" when it has one; empty
// for a line that is not a product line.
QString cartLineSearchText(const zt_core::CartLineItem& line);
// Case-blind containment; the empty query matches every line.
bool cartLineMatches(const zt_core::CartLineItem& line, const QString& query);
// The positions in `items` of the lines the query shows, in state order.
std::vector<std::size_t> matchingLineIndexes(const CartLines& items, const QString& query);
// "Items 3 & Qty 4.0"; for exactly one line "Item 1 & qty 1.0".
QString cartCountText(int lines, double qty);
// The position in `items` of the first product line with the line's key, or
// -1; the page computes it per tile so a filter never shifts it.
int cartLineIndex(const CartLines& items, const zt_core::CartItem& line);
// Sold by the piece: no unit, or a unit whose display text is "PIECE" in any case.
bool isPieceUnitLine(const zt_core::CartItem& line);
// The custom weighed line too takes the stepper: a piece line or a custom
// item (negative product id).
bool showsQuantityStepper(const zt_core::CartItem& line);
// The tile's minus: the line is stepped down only while that leaves more
// than nothing, so a weighed custom line of 0.5 stays at 0.5.
bool minusAllowed(const zt_core::CartItem& line, double step = 1);

// ---- line highlights ----

enum class CartHighlightType { added, edited };

// hash(quantity, unit price + modifier prices), the unit price being the
// actual price when set, else the price. Remarks do not count.
qint64 cartLineSignature(const zt_core::CartItem& line);

// The flashes of the cart page. The first state after opening only seeds;
// later, a key without a signature before is added and a changed signature
// edited. An emptied cart seeds empty, so its next line flashes as added.
class CartLineHighlights {
public:
    void onItemState(const CartItemState& state);
    void onEmpty();
    std::optional<CartHighlightType> highlightOf(qint64 lineKey) const;
    const std::map<qint64, CartHighlightType>& highlights() const { return highlights_; }
    bool seeded() const { return seeded_; }

private:
    std::map<qint64, qint64> signatures_;
    std::map<qint64, CartHighlightType> highlights_;
    bool seeded_ = false;
};

// ---- quick pay ----

// What the one-tap row hands to the payment page.
struct QuickPaymentPayload {
    zt_core::Payment payment;
    zt_core::PaymentRequest request;
    zt_core::AcceptPaymentModel acceptModel;
};

// The payable amount, the customer's phone and name (none without one), no
// PAN check, no transaction type; the tender for the total rounded to cents,
// its original payable the total as it is.
QuickPaymentPayload quickPaymentPayload(const zt_core::AmountDetail& amountDetail,
                                        const std::optional<zt_core::SelectedCustomer>& customer,
                                        const zt_core::Payment& payment);
// The sale's payment request the cart opens payment with.
zt_core::PaymentRequest cartPaymentRequest(const zt_core::AmountDetail& amountDetail,
                                           const std::optional<zt_core::SelectedCustomer>& customer);
// "pay_cash", "pay_card", "pay_upi"; none for another mode.
std::optional<QString> quickPayShortcutId(zt_core::PaymentKeys mode);
// "cash not configured".
QString quickPayNotConfiguredText(zt_core::PaymentKeys mode);

// ---- the customer search ----

// The digits of the text, whatever else it holds.
int digitCount(const QString& text);
// The server look-up is offered for 9 or 10 digits while adding online is on.
bool offersOnlineCustomerSearch(const QString& text, bool addCustomerOnline);

// ---- billing modes ----

// The document a mode makes instead of a sale; none for a sale.
std::optional<OrderTransactionType> nonSaleTransactionType(BillingMode mode);

inline constexpr const char* kCustomerRequiredMessage =
    "Customer details are required for this order. Add a customer to proceed.";
inline constexpr const char* kNoCartItemsMessage = "No cart items available";
inline constexpr const char* kProformaBundleMessage = "Proforma invoice is not supported when cart has bundle items";

}  // namespace rodi::cart
