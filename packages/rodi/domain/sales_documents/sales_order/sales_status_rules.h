#pragma once

// What the sales-order chips and list entries show, without widgets: each
// chip is a text and a colour, drawn on the same colour at 12 % opacity.
// Colours are 0xAARRGGBB.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_order_summary.h"

namespace rodi::sales_colours {

inline constexpr quint32 kDone = 0xFF16A34Au;           // fulfilled, invoiced, approved
inline constexpr quint32 kPartial = 0xFFF68E1Eu;        // partial or pending
inline constexpr quint32 kReturned = 0xFFEF4444u;       // returned
inline constexpr quint32 kRejected = 0xFFDC2626u;       // rejected
inline constexpr quint32 kNeutral = 0xFF737491u;        // neutral or unrecognised
inline constexpr quint32 kInvoicePending = 0xFF161747u;  // an invoice not yet made
inline constexpr quint32 kWhite = 0xFFFFFFFFu;
inline constexpr quint32 kEntryBorder = 0xFFE5E7EBu;
inline constexpr quint32 kSelectedEntry = 0xFFF0F9FFu;
inline constexpr quint32 kSelectedBorder = 0xFF161747u;

// The colour with its opacity scaled to `opacity` (0..1).
quint32 withOpacity(quint32 argb, double opacity);

}  // namespace rodi::sales_colours

namespace rodi {

// One coloured status pill.
struct SalesChipLook {
    QString text;
    quint32 colour = 0;

    // The pill's fill: the colour at 12 %.
    quint32 background() const { return sales_colours::withOpacity(colour, 0.12); }
    bool operator==(const SalesChipLook&) const = default;
};

// The chip size when a caller gives none.
inline constexpr double kSalesChipFontSize = 10.5;

// Nothing fulfilled is "Unfulfilled", at least the ordered figure
// "Fulfilled", anything between "Partially Fulfilled"; for units or bundles.
SalesChipLook fulfillmentBadgeLook(double ordered, double fulfilled);
// Trimmed and upper-cased: containing PARTIAL is "Partially Invoiced" (also
// with INVOICED in it), else containing INVOICED "Invoiced", else "Pending".
SalesChipLook salesInvoiceStatusLook(const std::optional<QString>& status);
// None for an order without returns.
std::optional<SalesChipLook> returnStatusLook(zt_core::SalesOrderReturnStatus status);

// Windows at least this wide show a list's detail beside it and mark the
// selected entry.
inline constexpr int kLargeWindowWidth = 1200;
bool isLargeWindow(int windowWidth);

struct SalesEntryLook {
    quint32 background = sales_colours::kWhite;
    quint32 border = sales_colours::kEntryBorder;
    bool operator==(const SalesEntryLook&) const = default;
};
// The selected entry is marked on large windows only; on smaller ones every
// entry is alike.
SalesEntryLook salesEntryLook(bool selected, int windowWidth);

// The texts of a sales-order list entry.
struct SalesOrderEntryTexts {
    QString orderId;
    double payableAmount = 0;
    // The customer's name, or "-", then "  •  " and the phone when there is one.
    QString customer;
    // The creation time, or the POS date when the order has none.
    QString time;
    // None when the order carries no payment status: only the invoice chip shows.
    std::optional<QString> paymentStatus;
    SalesChipLook invoice;
};
SalesOrderEntryTexts salesOrderEntryTexts(const zt_core::SalesOrderSummary& order);

// The texts of a fulfilment list entry.
struct FulfillmentEntryTexts {
    QString fulfillmentId;
    // The gross value with exactly two decimals, no currency: "1234.50".
    QString value;
    // The fulfilled quantity for the "Qty {qty}" text.
    QString quantity;
    std::optional<QString> billingUser;
    QString time;
    // The returned quantity for the "Returned {quantity}" chip; none when
    // nothing was returned.
    std::optional<QString> returned;
};
FulfillmentEntryTexts fulfillmentEntryTexts(const zt_core::SalesOrderFulfillment& fulfillment);

// A bundle group's title: its name, or "Bundle" when it has none.
QString bundleGroupTitle(const zt_core::SalesOrderItemGroup& group);

}  // namespace rodi
