/*
 * Builds the JSON bodies of the marketplace calls for returns, manifests, tracking and shipping
 * labels. Apart from the return detail, each body starts from a shared helper that puts in the
 * store id, and the method then adds its own keys.
 */
#include "zt_core/models/order/requests/marketplace_requests.h"

namespace zt_core {

namespace {

// Shared by the two mark-return requests, so that both send the same type.
const char* const kCustomerReturn = "CUSTOMER_RETURN";

// Returns a fresh object on each call, so callers may add keys freely.
Json marketplaceBody(qint64 storeID) {
    Json out = Json::object();
    out["storeID"] = storeID;
    return out;
}

}  // namespace

Json UnicommerceReturnListRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    // Chosen by the caller here, unlike in the mark-return requests, where the type is fixed.
    out["returnType"] = returnType;
    return out;
}

// Starts from an empty object because this body carries the order id alone, without a store id.
Json UnicommerceReturnDetailRequest::toJson() const {
    Json out = Json::object();
    out["orderID"] = orderID;
    return out;
}

Json UnicommerceManifestFetchRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    return out;
}

// One dispatch names a single channel and shipping provider for all of its package codes.
Json UnicommerceManifestDispatchRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["channel"] = channel;
    out["shippingProviderCode"] = shippingProviderCode;
    out["shippingPackageCodes"] = shippingPackageCodes;
    return out;
}

Json UnicommerceTrackerRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["PINumber"] = PINumber;
    return out;
}

Json UnicommerceShippingLabelRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["shippingPackageCodes"] = shippingPackageCodes;
    out["PINumber"] = PINumber;
    return out;
}

// Applies one inventory status to the whole proforma invoice; the EasyEcom variant gives a status
// per item.
Json UnicommerceMarkReturnRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["proformaInvoiceID"] = proformaInvoiceID;
    out["inventoryStatus"] = inventoryStatus;
    out["returnType"] = kCustomerReturn;
    return out;
}

Json UnicommerceEasyEcomMarkReturnRequest::toJson() const {
    Json out = marketplaceBody(storeID);
    out["proformaInvoiceID"] = proformaInvoiceID;
    out["returnType"] = kCustomerReturn;
    // Created as an array up front, so that no items gives [] and not null.
    Json list = Json::array();
    for (const Item& item : items) {
        Json entry = Json::object();
        entry["productID"] = item.productID;
        entry["sku"] = item.sku;
        entry["qty"] = item.qty;
        entry["status"] = item.status;
        // The entry is rebuilt on each pass, so it can be moved into the list without a copy.
        list.push_back(std::move(entry));
    }
    out["items"] = std::move(list);
    return out;
}

}  // namespace zt_core
