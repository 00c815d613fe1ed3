#pragma once

// The bodies of the online-order calls: the list, one order's detail, a
// status change and the aggregator's item switch.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The list of one kind of online order ("ONLINE_ORDER", say) over a period
// ("yyyy-MM-dd" days). A status filter is sent lower-cased, and only when it
// is there and not empty.
struct FetchOnlineOrdersRequest {
    QString piType;
    QString deviceID = QStringLiteral("ALL");
    QString fromDate;
    QString toDate;
    std::optional<QString> status;

    Json toJson() const;
};

#define ZT_FETCH_ONLINE_ORDER_DETAIL_REQUEST_FIELDS(F) F(Text, proformaInvoiceID, "proformaInvoiceID")

// One order's documents; answered by FetchOnlineOrdersDetailResponseDto.
struct FetchOnlineOrderDetailRequest {
    ZT_FETCH_ONLINE_ORDER_DETAIL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// A status change of one order. "message" is sent only when not empty and
// "itemTrackerList" (the per-item decisions of a partial acceptance) only
// when it holds entries.
struct OnlineOrderStatusRequest {
    QString storeID;
    QString proformaInvoiceID;
    qint64 productCount = 0;
    QString orderStatus;
    double amount = 0;
    QString message;
    Json itemTrackerList = Json::array();

    Json toJson() const;
};

// "modifiers" is always an empty list. The call's Authorization value is a
// deployment setting of the REST client, never part of the body.
#define ZT_URBANPIPER_ITEM_STATUS_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                      \
    F(Text, action, "action")                       \
    F(RequiredIntList, items, "items")              \
    F(IgnoredList, modifiers, "modifiers")

// Switches products on ("enable") or off ("disable") on the aggregator channel.
struct UrbanpiperItemStatusRequest {
    ZT_URBANPIPER_ITEM_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
