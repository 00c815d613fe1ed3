#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/requests/marketplace_requests.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class UnicommerceRepository;
}

namespace rodi {

// The store's order-management switches, read from the preferences at each
// call. A switch is on only when its integer is exactly 1 (2 is off).
struct UnicommerceConfig {
    static bool isUnicommerceEnabled();  // "enableStoreUnicommerceIntegration"
    static bool isEasyEcomEnabled();  // "enableStoreEasyEcomIntegration"
    static bool isPartialAcceptanceEnabled();  // "enablePartialAcceptanceOfEcomOrders"
    static bool isAnyOmsEnabled();
    // An order of `channel` may be accepted in part: Unicommerce and partial
    // acceptance on, and the channel (trimmed, any case) an OMS channel.
    static bool isUniCommPartialOrder(const QString& channel);
    static bool isOmsChannel(const QString& channel);
};

// The marketplace operations: returns, manifests, tracking, invoices, labels,
// cancellations, reverse pickup. With EasyEcom on, the tracker, AWB, return
// list and return closing take the EasyEcom calls, whatever Unicommerce says.
// Every body carries the session's store id, 0 without one.
class UnicommerceUseCase {
public:
    explicit UnicommerceUseCase(std::shared_ptr<zt_data_source::UnicommerceRepository> r) : oms_(std::move(r)) {}

    QCoro::Task<zt_core::Resource<zt_core::UnicommerceReturnListResponse>> fetchReturnList(QString fromDate,
                                                                                         QString returnType,
                                                                                         QString toDate);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceManifestResponse>> fetchManifest(QString fromDate,
                                                                                     QString toDate);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> dispatchManifest(
        QString channel, QStringList shippingPackageCodes, QString shippingProviderCode);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceReturnDetailResponse>> fetchReturnDetail(QString orderId);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceTrackerResponse>> fetchAwbFallback(QString proformaNumber);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceTrackerResponse>> fetchTracker(QString proformaNumber);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGeneratePdfResponse>> generateInvoicePdf(QString invoiceCodes,
                                                                                             QString proformaNumber);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse>> generateInvoiceEasyEcom(
        QString invoiceId);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> generateShippingLabel(
        QString proformaNumber, QString shippingPackageCodes);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceCancellationOrderResponse>> fetchCancellationOrder(
        QString proformaInvoiceId);
    // EasyEcom closes the return line by line; Unicommerce with the one
    // inventory status. Both as "CUSTOMER_RETURN".
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> closeReturn(
        QString inventoryStatus, std::vector<zt_core::UnicommerceEasyEcomMarkReturnRequest::Item> items,
        QString proformaInvoiceId);
    QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> initiateReversePickup(
        QString proformaInvoiceId);

private:
    std::shared_ptr<zt_data_source::UnicommerceRepository> oms_;
};

}  // namespace rodi
