#pragma once

#include <QString>

#include "zt_core/models/order/answers/order_updation_dto.h"

namespace zt_core {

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
