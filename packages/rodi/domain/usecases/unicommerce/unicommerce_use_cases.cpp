/*
 * Sends the order management work of online orders, such as returns, manifests, tracking, invoices
 * and labels, to one repository. UnicommerceConfig reads integer switches from the preferences,
 * and the use case methods build a request and pass it on through resourceOf. Where the two
 * integrations have separate endpoints for the same task, the EasyEcom switch picks one. Store ids
 * are read while the request is built, chain ids later, when the lambda runs.
 */
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_easy_ecom_invoice_pdf_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_invoice_pdf_request.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/online_store_repository.h"

namespace rodi {

namespace {

using Oms = zt_data_source::UnicommerceRepository;

// A switch is on only at exactly 1. A missing preference object, an absent value or a number such
// as 2 all read as off.
bool omsSwitchOn(const char* key) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    return prefs && prefs->getInt(QString::fromLatin1(key), 0).value_or(0) == 1;
}

// Falls back to 0 when the session has no store; the requests are still sent with that id.
qint64 omsStoreId() { return zt_auth::SessionManager::instance().storeID().value_or(0); }

}  // namespace

bool UnicommerceConfig::isUnicommerceEnabled() { return omsSwitchOn("enableStoreUnicommerceIntegration"); }
bool UnicommerceConfig::isEasyEcomEnabled() { return omsSwitchOn("enableStoreEasyEcomIntegration"); }
bool UnicommerceConfig::isPartialAcceptanceEnabled() { return omsSwitchOn("enablePartialAcceptanceOfEcomOrders"); }
// Either switch is enough, and both may be on together.
bool UnicommerceConfig::isAnyOmsEnabled() { return isUnicommerceEnabled() || isEasyEcomEnabled(); }

bool UnicommerceConfig::isOmsChannel(const QString& channel) {
    // Trimming and upper case let " easyecom " match EASYECOM. An empty channel matches neither
    // name.
    const QString c = channel.trimmed().toUpper();
    return c == QLatin1String("UNICOMMERCE") || c == QLatin1String("EASYECOM");
}

bool UnicommerceConfig::isUniCommPartialOrder(const QString& channel) {
    // All three conditions must hold; the channel is looked at only after both switches have read
    // 1.
    return isUnicommerceEnabled() && isPartialAcceptanceEnabled() && isOmsChannel(channel);
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceReturnListResponse>> UnicommerceUseCase::fetchReturnList(
    QString fromDate, QString returnType, QString toDate) {
    // The request is filled by position and its order differs from the parameters: the return type
    // comes last here but second in the signature. The texts share one type, so the compiler would
    // not notice a swap.
    zt_core::UnicommerceReturnListRequest request{omsStoreId(), fromDate, toDate, returnType};
    // Read once before the task is made, so a switch changed later does not redirect this call.
    // When both integrations are on, EasyEcom takes precedence.
    const bool easyEcom = UnicommerceConfig::isEasyEcomEnabled();
    return resourceOf<zt_core::UnicommerceReturnListResponse>(oms_, [request, easyEcom](Oms& r) {
        return easyEcom ? r.fetchAllEasyEcomCancellationOrders(sessionChainId(), request)
                        : r.getReturnTrackerList(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceManifestResponse>> UnicommerceUseCase::fetchManifest(QString fromDate,
                                                                                                     QString toDate) {
    // Has no EasyEcom branch: the same repository method is used whatever the switches say.
    zt_core::UnicommerceManifestFetchRequest request{omsStoreId(), fromDate, toDate};
    return resourceOf<zt_core::UnicommerceManifestResponse>(
        oms_, [request](Oms& r) { return r.fetchUnicommerceAllShipments(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> UnicommerceUseCase::dispatchManifest(
    QString channel, QStringList shippingPackageCodes, QString shippingProviderCode) {
    // The provider code goes before the package codes, the reverse of the parameter order. Channel
    // and provider are both plain strings, so take care when reordering them.
    zt_core::UnicommerceManifestDispatchRequest request{omsStoreId(), channel, shippingProviderCode,
                                                        shippingPackageCodes};
    return resourceOf<zt_core::UnicommerceGenericResponse>(
        oms_, [request](Oms& r) { return r.setShipmentToManifest(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceReturnDetailResponse>> UnicommerceUseCase::fetchReturnDetail(
    QString orderId) {
    // Carries the order id alone; unlike the other requests built here, it names no store.
    zt_core::UnicommerceReturnDetailRequest request{orderId};
    return resourceOf<zt_core::UnicommerceReturnDetailResponse>(
        oms_, [request](Oms& r) { return r.getReturnTrackerDetail(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceTrackerResponse>> UnicommerceUseCase::fetchAwbFallback(
    QString proformaNumber) {
    // Same request and response types as fetchTracker, but the repository methods asked are the
    // AWB ones. Nothing here falls back from one method to the other; the caller decides when to
    // use this one.
    zt_core::UnicommerceTrackerRequest request{omsStoreId(), proformaNumber};
    const bool easyEcom = UnicommerceConfig::isEasyEcomEnabled();
    return resourceOf<zt_core::UnicommerceTrackerResponse>(oms_, [request, easyEcom](Oms& r) {
        return easyEcom ? r.getEasyEcomAwbDetail(sessionChainId(), request) : r.getAwbDetail(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceTrackerResponse>> UnicommerceUseCase::fetchTracker(
    QString proformaNumber) {
    zt_core::UnicommerceTrackerRequest request{omsStoreId(), proformaNumber};
    const bool easyEcom = UnicommerceConfig::isEasyEcomEnabled();
    // The lambda holds copies of the request and the flag, as both locals end when this function
    // returns.
    return resourceOf<zt_core::UnicommerceTrackerResponse>(oms_, [request, easyEcom](Oms& r) {
        return easyEcom ? r.getEasyEcomOrderTrackerDetails(sessionChainId(), request)
                        : r.getOrderTrackerDetails(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceGeneratePdfResponse>> UnicommerceUseCase::generateInvoicePdf(
    QString invoiceCodes, QString proformaNumber) {
    zt_core::UnicommerceGenerateInvoicePdfRequest request;
    // The codes arrive as one string and are passed on unsplit.
    request.invoiceCode = invoiceCodes;
    request.storeID = omsStoreId();
    request.piNumber = proformaNumber;
    return resourceOf<zt_core::UnicommerceGeneratePdfResponse>(
        oms_, [request](Oms& r) { return r.generateInvoicePdf(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse>>
UnicommerceUseCase::generateInvoiceEasyEcom(QString invoiceId) {
    // The invoice id comes first and the store id second, the other way round from most requests
    // here.
    zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest request{invoiceId, omsStoreId()};
    return resourceOf<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse>(
        oms_, [request](Oms& r) { return r.generateInvoiceEasyEcom(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> UnicommerceUseCase::generateShippingLabel(
    QString proformaNumber, QString shippingPackageCodes) {
    // The package codes are one string here, whereas dispatchManifest takes a list. They go before
    // the proforma number, although the parameters come in the opposite order.
    zt_core::UnicommerceShippingLabelRequest request{omsStoreId(), shippingPackageCodes, proformaNumber};
    return resourceOf<zt_core::UnicommerceGenericResponse>(
        oms_, [request](Oms& r) { return r.generateShippingLabelPdf(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceCancellationOrderResponse>>
UnicommerceUseCase::fetchCancellationOrder(QString proformaInvoiceId) {
    zt_core::UnicommerceCancellationOrderRequest request{omsStoreId(), proformaInvoiceId};
    return resourceOf<zt_core::UnicommerceCancellationOrderResponse>(
        oms_, [request](Oms& r) { return r.fetchUnicommerceCancellationOrder(sessionChainId(), request); });
}

// The two integrations need different data for the same step. EasyEcom is sent the item list and
// inventoryStatus is not used; otherwise the status is sent and the items are not used.
QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> UnicommerceUseCase::closeReturn(
    QString inventoryStatus, std::vector<zt_core::UnicommerceEasyEcomMarkReturnRequest::Item> items,
    QString proformaInvoiceId) {
    if (UnicommerceConfig::isEasyEcomEnabled()) {
        // Moving the items is fine because this branch returns and they are not read again.
        zt_core::UnicommerceEasyEcomMarkReturnRequest request{omsStoreId(), proformaInvoiceId, std::move(items)};
        return resourceOf<zt_core::UnicommerceGenericResponse>(
            oms_, [request](Oms& r) { return r.markEasyEcomReturn(sessionChainId(), request); });
    }
    // Reached whenever the EasyEcom switch is off; the Unicommerce switch itself is not tested.
    zt_core::UnicommerceMarkReturnRequest request{omsStoreId(), proformaInvoiceId, inventoryStatus};
    return resourceOf<zt_core::UnicommerceGenericResponse>(
        oms_, [request](Oms& r) { return r.markSaleOrderReturned(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::UnicommerceGenericResponse>> UnicommerceUseCase::initiateReversePickup(
    QString proformaInvoiceId) {
    // Uses the same repository call for both integrations, with the store and the proforma invoice
    // id as its whole content.
    zt_core::UnicommerceReversePickupRequest request{omsStoreId(), proformaInvoiceId};
    return resourceOf<zt_core::UnicommerceGenericResponse>(
        oms_, [request](Oms& r) { return r.allocateCourierForReversePickup(sessionChainId(), request); });
}

}  // namespace rodi
