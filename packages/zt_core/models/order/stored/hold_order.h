#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {

// A parked sale, kept on the terminal until it is restored to the cart. The
// held-order table stores `orderJson()` beside its id, time, type and
// no-invoice flag.
struct HoldOrder {
    QString orderID;  // a temporary order id
    QDateTime orderTime;
    QString orderType = QStringLiteral("ORDER");  // "ORDER", or the document it was parked from
    std::vector<CartItem> productsList;
    bool isNoInvoiceSale = false;
    AmountDetail amountDetail;
    std::optional<Json> restoreMeta;  // what the held-order flow needs to restore the sale

    static HoldOrder order(AmountDetail amountDetail, QString orderID, std::vector<CartItem> productsList,
                           QDateTime orderTime, QString orderType, std::optional<Json> restoreMeta = std::nullopt);

    // Throws JsonReadError when "orderID" or "orderTime" is missing or not a
    // text, "orderTime" is not an ISO-8601 time, "productsList" is not a list
    // of objects or "amountDetail" is not an object.
    static HoldOrder fromJson(const Json& map);
    Json toJson() const;
    QString orderJson() const;

    // "2026-12-15T10:02:03.000" for a local time; a time read with a zone
    // is kept in UTC and written with "Z".
    static QString isoText(const QDateTime& moment);
};

}  // namespace zt_core
