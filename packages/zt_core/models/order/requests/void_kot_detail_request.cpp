/*
 * Turns voided ticket lines into report items, one for one and in the same order, each built with
 * the same user name; with no voids the body still carries an empty list.
 */
#include "zt_core/models/order/requests/void_kot_detail_request.h"

#include "zt_core/models/order/answers/void_kot_item_dto.h"

namespace zt_core {

VoidKotDetailRequest VoidKotDetailRequest::fromVoids(const std::vector<VoidKotItemDTO>& voided,
                                                     const QString& userName) {
    VoidKotDetailRequest request;
    request.kotVoidDetails.reserve(voided.size());
    for (const VoidKotItemDTO& line : voided) request.kotVoidDetails.push_back(VoidKotItem::fromVoid(line, userName));
    return request;
}

Json VoidKotDetailRequest::toJson() const {
    Json out = Json::object();
    out["kotVoidDetails"] = field::listToJson(kotVoidDetails);
    return out;
}

}  // namespace zt_core
