#pragma once

// What the purchase-order detail shows of a listed order, worked out without
// a widget: its price breakdown from the lines' comma lists, its payments by
// kind, its meta lines, and the mode that reopens it in the form.

#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/sale/amount_detail.h"

namespace rodi {

struct PurchaseOrderDetailRules {
    // The pieces of a comma list, trimmed, by position: an empty piece keeps
    // its place, so the lists of one group (names, values, ids,
    // percentages) stay matched ("A,,B" with "5,3,2": B is 2, not 3). A
    // text blank once trimmed gives none.
    static QStringList splitCsv(const QString& text);

    // The discounts or charges of a line: each position up to the shorter
    // list whose name is not empty and whose value reads above 0 (an
    // unreadable value is 0).
    static std::vector<zt_core::AppliedAmount> parseAppliedAmounts(const QString& names, const QString& values);

    // The taxes of a line, matched by position over the shortest list; a
    // position without a name or with a value not above 0 is left out. The
    // percentage is read without "%"; the taxable amount is value / percentage
    // x 100 when the percentage is above 0; an unreadable id is -1.
    static std::vector<zt_core::CalculatedTax> parseTaxes(const QString& ids, const QString& names,
                                                          const QString& percentages, const QString& values);

    static zt_core::AmountDetail itemAmountDetail(const zt_core::PurchaseOrderItem& item);
    // The lines' details summed, with the rounding, subtotal, total and
    // total tax of the summary.
    static zt_core::AmountDetail orderAmountDetail(const zt_core::PurchaseOrder& order);

    // The payments summed by kind (the trimmed type, "Payment" when empty) in
    // the order kinds first appear; a kind whose sum is 0 in cents is left
    // out (100.1 - 100.1 does not sum to exactly 0 in binary).
    static std::vector<std::pair<QString, double>> mergePayments(const std::vector<zt_core::PurchaseOrderPayment>& payments);

    // "1 Item", "3 Items", "0 Items".
    static QString itemCountText(std::size_t count);

    // The creation time as "dd MMM yyyy  HH:mm a" when it reads as a date-time;
    // the text as it came otherwise.
    static QString creationDateTimeText(const QString& orderCreationTimeLocal);
    // A card's date and time lines; an unreadable text is the date, with an
    // empty time.
    static std::pair<QString, QString> cardDateAndTime(const QString& orderCreationTimeLocal);

    // The meta lines (label, value) whose value is not blank, in order:
    // invoice, vendor, store, creator, expected delivery ("yyyy-MM-dd" shown
    // "20 Dec 2026"; another form as it came), notes, terms.
    static std::vector<std::pair<QString, QString>> metaLines(const zt_core::PurchaseOrderSummary& summary,
                                                              const QString& termsLabel);

    // A "yyyy-MM-dd" date at 00:00; none for any other text.
    static std::optional<QDateTime> isoDate(const QString& text);

    // The edit hand-over: the order as an update of itself in the form, its
    // destination, its vendor by id and name, its dates when "yyyy-MM-dd",
    // no e-mails, and its lines as cart lines.
    static CreatePurchaseOrderMode toCreatePurchaseOrderMode(const zt_core::PurchaseOrder& order);
};

}  // namespace rodi
