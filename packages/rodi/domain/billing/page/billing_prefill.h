#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/charge_data.h"

namespace rodi {

class BillingPageState;

// The cart a billing page opens with: the prefilled customer, discounts and
// charges known by id (applied once their catalogues are in), a held order
// replayed, and the running table or take-away order.
class BillingStateHolders;

// Loads a held order into the holders' cart: cleared, the order's id as the
// cart's pending id, each stored line with its own quantity, then its
// customer, discounts (with loyalty id and points) and charges.
// `beforeCustomer` runs just before a held customer is published.
void restoreHoldOrderToHolders(BillingStateHolders& holders, const zt_core::HoldOrder& holdOrder,
                               const std::function<void()>& beforeCustomer = {});

class BillingPrefill {
public:
    explicit BillingPrefill(BillingPageState& page) : page_(page) {}

    // The start checks passed: the cart is initialised with the prefilled lines.
    void initializeCart();
    // The prefilled customer, into the customer holder and the cart.
    void handleInitialCartItems();
    // Idempotent: each does its work once, retried on every cart state until then.
    void tryApplyInitialDiscounts(std::optional<std::vector<zt_core::DiscountPtr>> allDiscounts = std::nullopt);
    void tryApplyInitialCharges(std::optional<std::vector<zt_core::ChargeData>> allCharges = std::nullopt);
    // Each line with its own quantity; the held order's id survives the clear.
    void restoreHoldOrderToCart(const zt_core::HoldOrder& holdOrder);
    void loadDedoDodiTableOrder();
    void loadTakeawayOrder(const QString& orderId);
    // The discount and charge catalogues; each answer retries the prefill.
    void loadCatalogues();
    void onDiscountCatalogue(std::optional<std::vector<zt_core::DiscountPtr>> discounts);
    void onChargeCatalogue(std::vector<zt_core::ChargeData> charges);

    // Trimmed, blanks dropped, repeats dropped (the first keeps its place).
    static QStringList normaliseIds(const QStringList& ids);
    // Charge id to the product ids of the lines carrying it, in line order.
    static std::map<QString, std::vector<qint64>> collectChargeProductIds(
        const std::vector<zt_core::CartItem>& cartItems);

private:
    BillingPageState& page_;
};

}  // namespace rodi
