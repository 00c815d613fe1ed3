#pragma once

// What a parked or saved sale carries beside its lines (customer, discounts,
// charges, the manual flags, a loyalty redemption) as JSON and back. Two
// forms share one object per charge and per discount: the "restoreMeta" of a
// held order (version 1) and the "discountDetails" / "chargesDetails" texts of
// saved orders, fine-dining orders and socket messages.
//
// Reading is tolerant per element: an entry that cannot be read is skipped
// and logged with the order's id and the key, so the rest of the sale still
// comes back. Charges written before this form (a charge master with its
// "baseIds") keep reading back.

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/json/json.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_database {
struct Orders;
}

namespace rodi {

// What a held or saved order needs to become the sale again.
struct HoldOrderRestoreState {
    std::optional<zt_core::SelectedCustomer> customer;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    bool discountAppliedManually = false;
    bool chargeAppliedManually = false;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
};

struct HoldOrderRestoreMapper {
    // {"version": 1, "customer", "discounts", "charges", "discountAppliedManually",
    // "chargeAppliedManually", "loyaltyId", "loyaltyPoints"}, in that order.
    static zt_core::Json buildMeta(bool chargeAppliedManually, const std::vector<zt_core::ApplyCharge>& charges,
                                   const std::optional<zt_core::SelectedCustomer>& customer,
                                   bool discountAppliedManually, const std::vector<zt_core::DiscountPtr>& discounts,
                                   std::optional<qint64> loyaltyId, std::optional<double> loyaltyPoints);
    // Any "version" reads alike; flags are true only for JSON true; "loyaltyId"
    // 12.7 reads 12. `orderId` only names the order in the log.
    static HoldOrderRestoreState parse(const std::optional<zt_core::Json>& meta, const QString& orderId = {});

    // "[]" for an empty list.
    static QString serializeChargesDetails(const std::vector<zt_core::ApplyCharge>& charges);
    static QString serializeDiscountDetails(const std::vector<zt_core::DiscountPtr>& discounts);
    // Blank text, text that is no JSON array, or malformed JSON give an empty list.
    static std::vector<zt_core::ApplyCharge> parseChargesDetails(const std::optional<QString>& text,
                                                                 const QString& orderId = {});
    static std::vector<zt_core::DiscountPtr> parseDiscountDetails(const std::optional<QString>& text,
                                                                  const QString& orderId = {});

    // One charge or discount object, and the list form of each.
    static zt_core::Json chargeJson(const zt_core::ApplyCharge& charge);
    static zt_core::Json chargesJson(const std::vector<zt_core::ApplyCharge>& charges);
    static zt_core::Json discountsJson(const std::vector<zt_core::DiscountPtr>& discounts);
    // Throw on a value of the wrong JSON type; the list readers skip such an entry.
    static zt_core::ApplyCharge chargeOf(const zt_core::Json& object);
    static zt_core::DiscountPtr discountOf(const zt_core::Json& object);
};

struct OrderRestoreMapper {
    // A saved order (a pending payment's) back into the cart: the first
    // customer of its "customer_details" list (or its object), its discount
    // and charge texts; both manual flags false, no loyalty. A customer text
    // that cannot be read, or one with neither id nor phone, gives none.
    static HoldOrderRestoreState parse(const zt_database::Orders& order);
};

}  // namespace rodi
