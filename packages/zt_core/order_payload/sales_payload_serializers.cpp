/*
 * Adapts the general order line JSON to sales documents: productItem starts from
 * NewOrderItem::toJson and then overwrites or adds the keys that differ, so it has to run after
 * that call.
 */
#include "zt_core/order_payload/sales_payload_serializers.h"

namespace zt_core {

// Works on a copy, so the line keeps its taxes. A value that is not an object passes through
// unchanged, and no meta stays no meta.
std::optional<Json> SalesPayloadSerializers::withoutTaxes(const std::optional<Json>& meta) {
    if (!meta) return std::nullopt;
    Json copy = *meta;
    if (copy.is_object()) copy.erase("taxes");
    return copy;
}

Json SalesPayloadSerializers::productItem(const NewOrderItem& line, bool includeFulfilment) {
    Json j = line.toJson();
    Json charges = Json::array();
    for (const AppliedAmount& c : line.additionalCharges.value_or(std::vector<AppliedAmount>{})) {
        const auto meta = withoutTaxes(c.meta.json());
        // A charge without meta becomes null, which keeps one entry for each charge.
        charges.push_back(meta ? *meta : Json(nullptr));
    }
    j["additionalCharges"] = charges;
    j["kotNumber"] = 0;
    j["category"] = line.reportingData ? line.reportingData->categoryName : QString();
    if (includeFulfilment) {
        for (const char* key : {"fulfilledQuantity", "quantityWriteOff", "invoicedQuantity", "quantityExchanged",
                                "quantityCancelled", "quantityReturned", "voidQuantity", "isVoid"}) {
            j[key] = 0;
        }
    }
    return j;
}

Json SalesPayloadSerializers::discounts(const std::vector<AppliedAmount>& list) { return AppliedAmountList::metaList(list); }

Json SalesPayloadSerializers::charges(const std::vector<AppliedAmount>& list) { return AppliedAmountList::metaList(list); }

}  // namespace zt_core
