#include "zt_core/models/sale/bundle_detail_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

BundleDetailDto BundleDetailDto::fromJson(const Json& map) {
    BundleDetailDto b;
    b.bundleProductID = MapParse::parseInt(map, "bundleProductID");
    b.bundlePrice = MapParse::parseDouble(map, "bundlePrice");
    b.bundleQuantity = MapParse::parseInt(map, "bundleQuantity");
    b.bundleAppliedQuantity = MapParse::parseInt(map, "bundleAppliedQuantity");
    return b;
}

}  // namespace zt_core
