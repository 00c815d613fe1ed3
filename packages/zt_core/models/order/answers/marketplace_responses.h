#pragma once

// The replies of the marketplace order calls. They never fail to read: a list
// is taken only from a list, and only its objects; every single value has its
// default. None of them is written back.

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_UNICOMMERCE_RETURN_ITEM_FIELDS(F)            \
    F(Text, proformaInvoiceID, "proformaInvoiceID")     \
    F(Text, returnType, "returnType")                   \
    F(Text, returnStatus, "returnStatus")               \
    F(Text, createdAtLocal, "createdAtLocal")           \
    F(Text, orderID, "orderID")

// One return or cancellation of the list.
struct UnicommerceReturnItem {
    ZT_UNICOMMERCE_RETURN_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceReturnItem fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_RETURN_LIST_RESPONSE_FIELDS(F) F(LenientList<UnicommerceReturnItem>, message, "message")

struct UnicommerceReturnListResponse {
    ZT_UNICOMMERCE_RETURN_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceReturnListResponse fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_RETURN_DETAIL_ITEM_FIELDS(F)       \
    F(IntOr<0>, ID, "ID")                                 \
    F(Text, sku, "sku")                                   \
    F(Text, lineItem, "lineItem")                         \
    F(Text, returnType, "returnType")                     \
    F(Text, returnID, "returnID")                         \
    F(Text, cancellationReason, "cancellationReason")     \
    F(Text, createdAtLocal, "createdAtLocal")             \
    F(Text, returnStatus, "returnStatus")

// One line of a return's detail.
struct UnicommerceReturnDetailItem {
    ZT_UNICOMMERCE_RETURN_DETAIL_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceReturnDetailItem fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_RETURN_DETAIL_RESPONSE_FIELDS(F) \
    F(LenientList<UnicommerceReturnDetailItem>, message, "message")

struct UnicommerceReturnDetailResponse {
    ZT_UNICOMMERCE_RETURN_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceReturnDetailResponse fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_MANIFEST_ITEM_FIELDS(F)                  \
    F(Text, PINumber, "PINumber")                               \
    F(Text, orderID, "orderID")                                 \
    F(Text, shippingPackageCode, "shippingPackageCode")         \
    F(Text, channel, "channel")                                 \
    F(Text, shippingProviderCode, "shippingProviderCode")       \
    F(Text, status, "status")

// One shipment that can go into a manifest; PINumber is the proforma invoice
// number of its order.
struct UnicommerceManifestItem {
    ZT_UNICOMMERCE_MANIFEST_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceManifestItem fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_MANIFEST_RESPONSE_FIELDS(F) F(LenientList<UnicommerceManifestItem>, data, "data")

struct UnicommerceManifestResponse {
    ZT_UNICOMMERCE_MANIFEST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceManifestResponse fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_CANCELLATION_ORDER_ITEM_FIELDS(F) \
    F(IntOr<0>, productID, "productID")                  \
    F(Text, sku, "sku")                                  \
    F(Real, qty, "qty")                                  \
    F(Text, status, "status")                            \
    F(Text, returnType, "returnType")                    \
    F(Text, returnStatus, "returnStatus")

// One product line of a cancellation order.
struct UnicommerceCancellationOrderItem {
    ZT_UNICOMMERCE_CANCELLATION_ORDER_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceCancellationOrderItem fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_CANCELLATION_ORDER_RESPONSE_FIELDS(F) \
    F(LenientList<UnicommerceCancellationOrderItem>, data, "data")

struct UnicommerceCancellationOrderResponse {
    ZT_UNICOMMERCE_CANCELLATION_ORDER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceCancellationOrderResponse fromJson(const Json& json);
};

// The tracking objects as the marketplace service relayed them: the screens
// show their entries as they come.
struct UnicommerceTrackerResponse {
    std::vector<Json> data;

    static UnicommerceTrackerResponse fromJson(const Json& json);
};

#define ZT_UNICOMMERCE_GENERATE_PDF_RESPONSE_FIELDS(F) F(Text, remote, "remote")

// remote is the location of the generated document.
struct UnicommerceGeneratePdfResponse {
    ZT_UNICOMMERCE_GENERATE_PDF_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UnicommerceGeneratePdfResponse fromJson(const Json& json);
};

// The reply of the calls whose success is the reply itself; it holds nothing.
struct UnicommerceGenericResponse {
    static UnicommerceGenericResponse fromJson(const Json&) { return {}; }
};

}  // namespace zt_core
