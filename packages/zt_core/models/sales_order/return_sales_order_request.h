#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

// What a return takes back: units not yet delivered, delivered units not
// invoiced, or invoiced units.
enum class SalesOrderReturnType { unfulfilled, fulfilled, invoiced };
ZT_ENUM_NAMES_AND_KEYS(SalesOrderReturnType, ("unfulfilled", "fulfilled", "invoiced"),
                       ("UNFULFILLED", "FULFILLED", "INVOICED"))

#define ZT_RETURN_SALES_ORDER_PRODUCT_FIELDS(F) \
    F(Int, orderSubID, "orderSubID")            \
    F(Real, quantity, "quantity")

struct ReturnSalesOrderProduct {
    ZT_RETURN_SALES_ORDER_PRODUCT_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// A return of units of a sales order. The ids that the kind of return does
// not use are left out of the body when blank.
struct ReturnSalesOrderRequest {
    static constexpr const char* kOperation = "createReturnSO";

    std::optional<QString> salesOrderID;
    QString refundOrderID;
    SalesOrderReturnType returnType = SalesOrderReturnType::unfulfilled;
    std::optional<QString> orderID;
    std::optional<QString> fulfillmentID;
    std::optional<QString> deliveryPlanID;
    std::vector<ReturnSalesOrderProduct> products;

    Json toJson() const;

    // What keeps the request from being sent, in a fixed order; empty when
    // it may be sent. A message may repeat once per product.
    QStringList validateIssues() const;
};

}  // namespace zt_core
