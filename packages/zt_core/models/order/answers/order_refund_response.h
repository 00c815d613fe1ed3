#pragma once

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_UPDATION_DTO_FIELDS(F)                 \
    F(Text, status, "status")                           \
    F(Text, orderId, "orderId")                         \
    F(Int, putOrderSchema, "PUT_ORDER_SCHEMA")          \
    F(Int, putOrderValid, "PUT_ORDER_VALID")

// How the back office booked a void or refund of an order.
struct OrderUpdationDto {
    ZT_ORDER_UPDATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderUpdationDto fromJson(const Json& json);
    Json toJson() const;
};

// The answer of a void or refund. The report must be there; the invoice
// number, when sent, must be a text ("" when absent).
struct OrderRefundResponse {
    OrderUpdationDto orderUpdationReport;
    QString invoiceNumber;

    static OrderRefundResponse fromJson(const Json& json);
    // Writes the report only; the invoice number is not part of the stored form.
    Json toJson() const;
};

}  // namespace zt_core
