#include "zt_core/models/restaurant/void_kot_sync_data.h"

namespace zt_core {

Json VoidKotProductItem::toJson() const {
    Json out = Json::object();
    out["kotSubID"] = kotSubID;
    out["qty"] = qty;
    out["bundleID"] = bundleID ? Json(*bundleID) : Json(nullptr);
    out["productID"] = productID;
    return out;
}

}  // namespace zt_core
