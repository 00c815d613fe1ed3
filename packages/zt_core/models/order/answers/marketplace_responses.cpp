/*
 * Reads the marketplace replies. All but the tracker are generated from their field lists; the
 * tracker is written by hand because its entries stay plain JSON.
 */
#include "zt_core/models/order/answers/marketplace_responses.h"

namespace zt_core {

// Item types are paired with the response that lists them; a new reply needs its own line here.
ZT_DEFINE_FROM_JSON(UnicommerceReturnItem, ZT_UNICOMMERCE_RETURN_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceReturnListResponse, ZT_UNICOMMERCE_RETURN_LIST_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceReturnDetailItem, ZT_UNICOMMERCE_RETURN_DETAIL_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceReturnDetailResponse, ZT_UNICOMMERCE_RETURN_DETAIL_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceManifestItem, ZT_UNICOMMERCE_MANIFEST_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceManifestResponse, ZT_UNICOMMERCE_MANIFEST_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceCancellationOrderItem, ZT_UNICOMMERCE_CANCELLATION_ORDER_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceCancellationOrderResponse, ZT_UNICOMMERCE_CANCELLATION_ORDER_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(UnicommerceGeneratePdfResponse, ZT_UNICOMMERCE_GENERATE_PDF_RESPONSE_FIELDS)

UnicommerceTrackerResponse UnicommerceTrackerResponse::fromJson(const Json& json) {
    // The lambda returns each object unchanged, so entries keep all their keys. The braces put the
    // resulting list straight into data.
    return {lenientObjects(MapParse::lookup(json, "data"), [](const Json& object) { return object; })};
}

}  // namespace zt_core
