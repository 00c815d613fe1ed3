/*
 * Works out what the retail cart page shows or hands on from cart lines, cart states and payment
 * amounts, without changing the lines it reads. The free functions keep nothing between calls,
 * while CartLineHighlights remembers the signatures of the previous state, so its result depends
 * on the order in which states reach it. Search results are positions in the unfiltered list,
 * whereas highlights and the index lookup identify a line by its key. The one-tap payload is built
 * on the same payment request that the normal payment path uses.
 */
#include "rodi/domain/cart/cart_page_rules.h"

#include <functional>

#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi::cart {

QString cartLineSearchText(const zt_core::CartLineItem& line) {
    // A line of another type gives empty text, so a non-empty query hides it while an empty query
    // still shows it.
    const auto* item = dynamic_cast<const zt_core::CartItem*>(&line);
    if (!item) return QString();
    QString text = item->name;
    if (item->batchVariant && !item->batchVariant->name.isEmpty()) {
        text += QStringLiteral(" (") + item->batchVariant->name + QStringLiteral(")");
    }
    return text;
}

bool cartLineMatches(const zt_core::CartLineItem& line, const QString& query) {
    // The query is matched as one literal piece and is not trimmed, so a trailing space has to
    // occur in the name too.
    return cartLineSearchText(line).toLower().contains(query.toLower());
}

std::vector<std::size_t> matchingLineIndexes(const CartLines& items, const QString& query) {
    std::vector<std::size_t> out;
    out.reserve(items.size());
    // No query (every scan): every line, without a lowered copy of each name.
    if (query.isEmpty()) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Null entries are skipped but still count as positions: with a null in the middle of
            // three lines the result is 0 and 2.
            if (items[i]) out.push_back(i);
        }
        return out;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && cartLineMatches(*items[i], query)) out.push_back(i);
    }
    return out;
}

QString cartCountText(int lines, double qty) {
    const QString quantity = zt_core::doubleToQString(qty);
    // Zero lines take the plural form below, as "Items 0 & Qty ...".
    if (lines == 1) return QStringLiteral("Item 1 & qty ") + quantity;
    return QStringLiteral("Items %1 & Qty ").arg(lines) + quantity;
}

int cartLineIndex(const CartLines& items, const zt_core::CartItem& line) {
    // Keys are compared instead of pointers, so another object carrying the same key still finds
    // the position.
    const qint64 key = zt_core::lineItemKey(line);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const zt_core::CartItem* item = asCartItem(items[i]);
        if (item && zt_core::lineItemKey(*item) == key) return static_cast<int>(i);
    }
    return -1;
}

bool isPieceUnitLine(const zt_core::CartItem& line) {
    return !line.unit || line.unit->displayText.toUpper() == QStringLiteral("PIECE");
}

bool showsQuantityStepper(const zt_core::CartItem& line) { return isPieceUnitLine(line) || line.productId < 0; }

// Strictly greater: with a step of 1, a quantity of 1.5 may drop to 0.5, but 1 may not drop to 0.
bool minusAllowed(const zt_core::CartItem& line, double step) { return line.qty - step > 0; }

qint64 cartLineSignature(const zt_core::CartItem& line) {
    // An actual price of 0 still counts as set; only a missing one falls back to the price.
    const double unitAmount = line.actualPrice.value_or(line.price) + line.modifierPrice();
    // Boost-style mix of the two hashes: equal inputs give equal signatures,
    // and swapping quantity and amount gives another.
    const std::size_t a = std::hash<double>{}(line.qty);
    const std::size_t b = std::hash<double>{}(unitAmount);
    // The unsigned arithmetic may wrap without harm. Signatures are for comparison within one run,
    // since std::hash promises no stable values across runs, and two different inputs can in
    // principle collide.
    const std::size_t mixed = a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    return static_cast<qint64>(mixed);
}

void CartLineHighlights::onItemState(const CartItemState& state) {
    // Filled from the current lines only, so a removed line is forgotten and flashes as added if
    // it comes back in a later state.
    std::map<qint64, qint64> next;
    std::map<qint64, CartHighlightType> flashes;
    for (const CartItemPtr& line : state.cartItems()) {
        const qint64 key = zt_core::lineItemKey(*line);
        const qint64 signature = cartLineSignature(*line);
        next[key] = signature;
        // The signature is stored before this check, so the seeding state becomes the baseline
        // although nothing flashes.
        if (!seeded_) continue;
        const auto before = signatures_.find(key);
        if (before == signatures_.end()) {
            flashes[key] = CartHighlightType::added;
        } else if (before->second != signature) {
            // For example, going from quantity 1 to 2 at an unchanged unit price changes the
            // signature.
            flashes[key] = CartHighlightType::edited;
        }
    }
    // Swapped in after the loop, because the loop still compares against the old signatures. The
    // flashes are replaced as a whole, so a highlight lasts until the next state, even if that one
    // is identical.
    signatures_ = std::move(next);
    highlights_ = std::move(flashes);
    seeded_ = true;
}

void CartLineHighlights::onEmpty() {
    signatures_.clear();
    highlights_.clear();
    seeded_ = true;
}

std::optional<CartHighlightType> CartLineHighlights::highlightOf(qint64 lineKey) const {
    const auto it = highlights_.find(lineKey);
    if (it == highlights_.end()) return std::nullopt;
    return it->second;
}

zt_core::PaymentRequest cartPaymentRequest(const zt_core::AmountDetail& amountDetail,
                                           const std::optional<zt_core::SelectedCustomer>& customer) {
    zt_core::PaymentRequest request;
    request.amountDetail = amountDetail;
    // Without a customer, phone and name keep the defaults of a fresh request.
    if (customer) {
        request.customerPhone = customer->phone;
        request.customerName = customer->firstName;
    }
    request.validatePan = false;
    return request;
}

QuickPaymentPayload quickPaymentPayload(const zt_core::AmountDetail& amountDetail,
                                        const std::optional<zt_core::SelectedCustomer>& customer,
                                        const zt_core::Payment& payment) {
    // Read once so both amounts stem from one value: a total of 99.996 gives a tender of 100.00
    // and an original payable of 99.996.
    const double total = amountDetail.total();
    return QuickPaymentPayload{payment, cartPaymentRequest(amountDetail, customer),
                               zt_core::AcceptPaymentModel(zt_core::NumberFormatter::roundDouble(total), 0, total)};
}

std::optional<QString> quickPayShortcutId(zt_core::PaymentKeys mode) {
    switch (mode) {
        case zt_core::PaymentKeys::cash:
            return QStringLiteral("pay_cash");
        case zt_core::PaymentKeys::card:
            return QStringLiteral("pay_card");
        case zt_core::PaymentKeys::upi:
            return QStringLiteral("pay_upi");
        default:
            return std::nullopt;
    }
}

QString quickPayNotConfiguredText(zt_core::PaymentKeys mode) {
    return zt_core::enumValueName(mode) + QStringLiteral(" not configured");
}

int digitCount(const QString& text) {
    int digits = 0;
    for (const QChar c : text) {
        // Only ASCII digits count, unlike QChar::isDigit, which also accepts digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
    }
    return digits;
}

bool offersOnlineCustomerSearch(const QString& text, bool addCustomerOnline) {
    if (!addCustomerOnline) return false;
    const int digits = digitCount(text);
    // Separators do not matter, but a ten-digit number typed with a two-digit country prefix
    // counts 12 and gets no offer.
    return digits == 9 || digits == 10;
}

std::optional<OrderTransactionType> nonSaleTransactionType(BillingMode mode) {
    switch (mode) {
        case BillingMode::sale:
            return std::nullopt;
        case BillingMode::salesQuotation:
            return OrderTransactionType::salesQuotation;
        case BillingMode::salesOrder:
            return OrderTransactionType::salesOrder;
        // Any mode not named above lands here, including one added to the enum later.
        default:
            return OrderTransactionType::proformaInvoice;
    }
}

}  // namespace rodi::cart
