/*
 * Builds fixed, in-memory inputs, so a test gets the same session, cart and order on each call.
 * Lines made by poLine go into poCartOf, which prices them and returns them with their amounts.
 * poNewOrder combines the warehouse and the vendor from poSourceVendor into one mode, leaving cart
 * and update fields at their defaults.
 */
#pragma once

// What the purchase order tests raise: the demo session, a priced cart of
// plain lines, a source vendor and a new order to its warehouse.

#include <vector>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/models/session/session_meta.h"

namespace rodi_testing::purchase_orders {

using rodi::CreatePurchaseOrderMode;

inline const zt_core::InventoryHub kPoWarehouse{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};

inline zt_core::SessionMeta poDemoMeta() {
    zt_core::SessionMeta meta;
    meta.store.storeId = 11;
    meta.store.storeName = QStringLiteral("Demo Retail");
    meta.store.timezone = QStringLiteral("Asia/Kolkata");
    meta.device.deviceId = QStringLiteral("7");
    meta.user = {2, QStringLiteral("Anna")};
    return meta;
}

// Keeps a cart's lines with the amounts worked out from them; a line added later needs its own
// entry in lineAmounts and a new total.
struct PoCart {
    zt_core::AmountDetail amount;
    zt_core::LineAmounts lineAmounts;
    std::vector<zt_core::CartItem> lines;
};

// The price is fixed at 10, so a line's total is ten times its quantity.
inline zt_core::CartItem poLine(qint64 productId, const char* name, double qty) {
    zt_core::CartItem l;
    l.productId = productId;
    l.name = QString::fromUtf8(name);
    l.qty = qty;
    l.price = 10;
    return l;
}

// There is no tax or discount, so total, subtotal and gross bill agree: quantities 2 and 3 at
// price 10 give line totals 20 and 30 and a cart total of 50. An empty list gives a total of 0.
inline PoCart poCartOf(const std::vector<zt_core::CartItem>& lines) {
    PoCart cart;
    double total = 0;
    for (const auto& l : lines) {
        zt_core::AmountDetail::Fields f;
        f.total = l.price * l.qty;
        f.subtotal = f.total;
        f.basePrice = f.total;
        f.grossBillDecimal = f.total;
        // Keyed by lineItemKey, so a lookup has to build its key with the same function.
        cart.lineAmounts.insert(zt_core::lineItemKey(l), zt_core::AmountDetail(f));
        total += f.total;
        cart.lines.push_back(l);
    }
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = total;
    f.grossBillDecimal = total;
    cart.amount = zt_core::AmountDetail(f);
    return cart;
}

inline zt_core::Vendor poSourceVendor() {
    zt_core::Vendor v;
    v.vendorID = 5;
    v.vendorName = QStringLiteral("Fresh Farms");
    // A source vendor's account is not the order's vendor.
    v.vendorAccountID = QStringLiteral("ACC-77");
    v.vendorAccountName = QStringLiteral("Fresh Farms Ledger");
    return v;
}

inline CreatePurchaseOrderMode poNewOrder() {
    CreatePurchaseOrderMode mode;
    mode.destination = kPoWarehouse;
    mode.vendor = poSourceVendor();
    mode.shipmentMode = QStringLiteral("Road");
    mode.emails = QStringLiteral("a@b.com,c@d.com");
    mode.notes = QStringLiteral("Weekly");
    return mode;
}

}  // namespace rodi_testing::purchase_orders
