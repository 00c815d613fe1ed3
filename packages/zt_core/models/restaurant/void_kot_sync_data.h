#pragma once

// What the other terminals of the store are told of one voided kitchen
// ticket: the ticket, its order and table, and the voided lines.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One voided line of the ticket. The void paths never fill the bundle id,
// and its JSON form then writes "bundleID": null rather than leaving it out.
struct VoidKotProductItem {
    qint64 kotSubID = 0;
    double qty = 0;
    std::optional<qint64> bundleID;
    qint64 productID = 0;

    // "kotSubID", "qty", "bundleID", "productID", in this order.
    Json toJson() const;
    bool operator==(const VoidKotProductItem&) const = default;
};

struct VoidKotSyncData {
    qint64 kotNumber = 0;
    QString orderID;
    std::optional<QString> orderRefID;
    qint64 tableID = -1;
    std::vector<VoidKotProductItem> productsList;

    bool operator==(const VoidKotSyncData&) const = default;
};

}  // namespace zt_core
