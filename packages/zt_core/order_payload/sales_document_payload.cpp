/*
 * Builds the quantity total, the line list and the customer list of a sales document, handing the
 * form of a line to SalesPayloadSerializers::productItem; no lines give 0.0 and an empty array.
 */
#include "zt_core/order_payload/sales_document_payload.h"

#include "zt_core/json/record_fields.h"
#include "zt_core/order_payload/sales_payload_serializers.h"

namespace zt_core {

double SalesDocumentPayload::quantityOrdered(const std::vector<NewOrderItem>& lines) {
    double quantity = 0.0;
    for (const NewOrderItem& line : lines) quantity += line.quantity;
    return quantity;
}

Json SalesDocumentPayload::lines(const std::vector<NewOrderItem>& lines, bool includeFulfilment) {
    Json out = Json::array();
    for (const NewOrderItem& line : lines) out.push_back(SalesPayloadSerializers::productItem(line, includeFulfilment));
    return out;
}

// Absent and empty customer lists end up alike, so a reader of the document can loop over the
// value without testing for null.
Json SalesDocumentPayload::customers(const std::optional<std::vector<OrderCustomer>>& customers) {
    return customers ? field::listToJson(*customers) : Json::array();
}

}  // namespace zt_core
