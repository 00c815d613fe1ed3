/*
 * Declares the abstract calls through which callers reach the web store and the marketplace
 * fulfilment services, with no state of its own. Each operation takes the chain id beside a
 * request object and gives a QCoro task, so a result or an error reaches the caller when the task
 * is awaited. Requests are taken by value: a coroutine keeps its own copy across suspensions,
 * where a reference to a caller's temporary could dangle.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/requests/marketplace_requests.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_easy_ecom_invoice_pdf_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_invoice_pdf_request.h"
#include "zt_core/models/store/estore_records.h"
#include "zt_data_source/extensions/settings_device_mappers.h"

namespace zt_data_source {

// The merchant's own web store: its settings and sales statistics, from the first
// item of each reply (a reply without one fails).
class EStoreRepository {
public:
    // Virtual so that deleting an implementation through this interface runs the implementation's
    // own destructor.
    virtual ~EStoreRepository() = default;

    // The result is a plain value, not an optional: a reply with no item cannot come back as "no
    // settings", it fails the await. With several items, only the first counts.
    virtual QCoro::Task<zt_core::EStoreSettingData> getEStoreSetting(
            qint64 chainId, zt_core::EStoreSettingRequest request) = 0;
    virtual QCoro::Task<zt_core::EStoreStatsData> getEStoreStats(
            qint64 chainId, zt_core::EStoreStatsRequest request) = 0;
};

// Marketplace orders fulfilled through Unicommerce and EasyEcom: shipments,
// manifests, tracking, invoices, labels, cancellations and returns. The caller
// picks the variant by the order's marketplace; every operation throws the
// call's error.
class UnicommerceRepository {
public:
    virtual ~UnicommerceRepository() = default;

    virtual QCoro::Task<zt_core::UnicommerceManifestResponse> fetchUnicommerceAllShipments(
            qint64 chainId, zt_core::UnicommerceManifestFetchRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceGenericResponse> setShipmentToManifest(
            qint64 chainId, zt_core::UnicommerceManifestDispatchRequest request) = 0;
    // Takes and returns the same types as getEasyEcomAwbDetail, so the compiler accepts either for
    // any order; only the caller's check of the marketplace keeps them apart.
    virtual QCoro::Task<zt_core::UnicommerceTrackerResponse> getAwbDetail(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceTrackerResponse> getEasyEcomAwbDetail(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) = 0;
    // The same holds here and for getEasyEcomOrderTrackerDetails: all four tracking calls share
    // one signature.
    virtual QCoro::Task<zt_core::UnicommerceTrackerResponse> getOrderTrackerDetails(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceTrackerResponse> getEasyEcomOrderTrackerDetails(
            qint64 chainId, zt_core::UnicommerceTrackerRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceGeneratePdfResponse> generateInvoicePdf(
            qint64 chainId, zt_core::UnicommerceGenerateInvoicePdfRequest request) = 0;
    // Unlike the tracking pair, this variant has its own request and response types, so its result
    // cannot be handled as a generateInvoicePdf one.
    virtual QCoro::Task<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse> generateInvoiceEasyEcom(
            qint64 chainId, zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceGenericResponse> generateShippingLabelPdf(
            qint64 chainId, zt_core::UnicommerceShippingLabelRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceCancellationOrderResponse> fetchUnicommerceCancellationOrder(
            qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) = 0;
    // Shares its signature with getReturnTrackerList; swapping the two compiles but asks for a
    // different list.
    virtual QCoro::Task<zt_core::UnicommerceReturnListResponse> fetchAllEasyEcomCancellationOrders(
            qint64 chainId, zt_core::UnicommerceReturnListRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceReturnListResponse> getReturnTrackerList(
            qint64 chainId, zt_core::UnicommerceReturnListRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceReturnDetailResponse> getReturnTrackerDetail(
            qint64 chainId, zt_core::UnicommerceReturnDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceGenericResponse> markSaleOrderReturned(
            qint64 chainId, zt_core::UnicommerceMarkReturnRequest request) = 0;
    virtual QCoro::Task<zt_core::UnicommerceGenericResponse> markEasyEcomReturn(
            qint64 chainId, zt_core::UnicommerceEasyEcomMarkReturnRequest request) = 0;
    // Reuses the request type of fetchUnicommerceCancellationOrder but answers with the generic
    // response, so one request object fits both calls while their results need separate handling.
    virtual QCoro::Task<zt_core::UnicommerceGenericResponse> allocateCourierForReversePickup(
            qint64 chainId, zt_core::UnicommerceCancellationOrderRequest request) = 0;
};

}  // namespace zt_data_source
