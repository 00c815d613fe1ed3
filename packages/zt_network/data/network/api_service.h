#pragma once

#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/network/base_response.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/response_parser.h"

namespace zt_core {
struct AccessTokenInfo;
struct AccountsInformationResponse;
struct AppSettingResponse;
struct AuthClientRequest;
struct AuthClientResponse;
struct BatchVariantResponse;
struct BrandListResponse;
struct BundleResponse;
struct CategoryResponse;
struct ChainResponse;
struct ChannelResponse;
struct CheckBuildUpdateRequest;
struct CheckBuildUpdateResponse;
struct CheckLoginStatusResponse;
struct CheckThirdPartyUserOnboardingStatusRequest;
struct CounterListResponse;
struct CreateOrder;
struct CustomAttributeResponse;
struct CustomerInfoResponse;
struct DaysInfoResponse;
struct DemoRequest;
struct DemoRequestResponse;
struct DepartmentResponse;
struct DeviceResponse;
struct DiscountResponse;
struct DownloadBuildUpdateRequest;
struct DownloadBuildUpdateResponse;
struct FetchBatchDetailsResponse;
struct GenerateTokenRequest;
struct GenericApiResponse;
struct GiftVoucherResponse;
struct GlobalRemarkResponse;
struct GlobalTypeInformationResponse;
struct HsnCodeListDTO;
struct HsnCodeTaxSlabMappingDTO;
struct LanguagesResponse;
struct LastBatchDetailsResponse;
struct LastOrderResponse;
struct LoginRequest;
struct LoginResponse;
struct MappedPaymentTerminalRequest;
struct MappedPaymentTerminalResponse;
struct MeasurementUnitResponse;
struct MerchantLoggedInfo;
struct ModifierGroupMapResponse;
struct ModifierGroupResponse;
struct ModifierProductMapResponse;
struct ModifierResponse;
struct OrderDetailRequest;
struct OrderDetailResponse;
struct OrderRefundResponse;
struct OrderResponse;
struct OrderSearchRequest;
struct OrderSearchResponse;
struct OrderSummaryRequest;
struct OrderSummaryResponse;
struct PageRequest;
struct PaymentConfigResponse;
struct PaymentsResponse;
struct PermissionResponse;
struct PriceListSummaryResponse;
struct ProductImageResponse;
struct ProductRequest;
struct ProductResponse;
struct ProductStats;
struct ReceiptSettingsResponse;
struct ResetDeviceResponse;
struct RoleResponse;
struct SendOrderEmailRequest;
struct SendOrderMessageRequest;
struct SendOrderMessageResponse;
struct SendOtpForForgotPasswordRequest;
struct SendOtpForForgotPasswordResponse;
struct ShiftInfoResponse;
struct StateResponse;
struct StoreDayRequest;
struct StoreDayResponse;
struct StoreResponse;
struct StoreShiftRequest;
struct StoreShiftResponse;
struct TableInfoRequest;
struct TableInfoResponse;
struct TaxChargeResponse;
struct UpdateLoginPasswordRequest;
struct UpdateLoginPasswordResponse;
struct UpdatePrintCountRequest;
struct UserResponse;
struct VendorResponse;
struct VerifyOtpForForgotPasswordRequest;
struct VerifyOtpForForgotPasswordResponse;
struct ViewInvoiceRequest;
struct ViewInvoiceResponse;
struct VoidKotDetailRequest;
struct VoidKotDetailResponse;
struct VoidOrderRequest;
struct WarehouseResponse;
}  // namespace zt_core

namespace zt_network {

struct Nothing;

// The back office's REST client as the repositories see it: one operation per
// endpoint. Each builds its path through apiPath (store, chain or device id as
// the caller chose it), sends its body and extra headers, and gives the answer
// as a BaseResponse that never throws; only the log upload throws, when its
// file cannot be read. Nothing is retried, cached, logged or read from the
// preferences here: re-sending after a token refresh is the client's hook.
// Tests of the callers use the real client against the simulator.
class ApiService : public zt_core::ParserProviderMixin {
public:
    template <typename T>
    using Reply = QCoro::Task<zt_core::BaseResponse<T>>;
    using Json = zt_core::Json;

    virtual zt_core::HttpClient& client() const = 0;

    // --- sign-in, device and app ---------------------------------------------
    virtual Reply<zt_core::AccessTokenInfo> generateToken(const zt_core::GenerateTokenRequest& request) = 0;
    virtual Reply<zt_core::AuthClientResponse> generateClient(const zt_core::AuthClientRequest& request) = 0;
    virtual Reply<zt_core::LoginResponse> login(const zt_core::LoginRequest& request) = 0;
    virtual Reply<std::vector<zt_core::MerchantLoggedInfo>> merchantLoginInfo(const QString& clientId,
                                                                              const QString& clientSecret) = 0;
    virtual Reply<zt_core::DemoRequestResponse> submitDemoRequest(const zt_core::DemoRequest& request) = 0;
    virtual Reply<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword(
        const zt_core::SendOtpForForgotPasswordRequest& request) = 0;
    virtual Reply<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword(
        const zt_core::VerifyOtpForForgotPasswordRequest& request) = 0;
    virtual Reply<zt_core::UpdateLoginPasswordResponse> updateLoginPassword(
        const zt_core::UpdateLoginPasswordRequest& request) = 0;
    virtual Reply<zt_core::CheckLoginStatusResponse> checkThirdPartyUserOnboardingStatus(
        const zt_core::CheckThirdPartyUserOnboardingStatusRequest& request) = 0;
    virtual Reply<zt_core::ResetDeviceResponse> resetDevice(qint64 storeId, const QString& deviceId) = 0;
    virtual Reply<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(const zt_core::CheckBuildUpdateRequest& request) = 0;
    // The reply's download address is handed on as given: the updater that
    // fetches the build checks its scheme and signature.
    virtual Reply<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate(
        const zt_core::DownloadBuildUpdateRequest& request) = 0;
    // Reads the whole file first (throws std::runtime_error with the file
    // system's message when it cannot), then posts "logfile" and "eventType".
    virtual Reply<Nothing> uploadLogFile(qint64 id, const QString& eventType, const QString& filePath) = 0;
    virtual Reply<zt_core::AppSettingResponse> getAppSettings(std::optional<qint64> chainId) = 0;

    // --- master-data downloads -----------------------------------------------
    virtual Reply<zt_core::ProductStats> getProductCount(qint64 storeId) = 0;
    virtual Reply<zt_core::ProductResponse> getProducts(qint64 storeId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::ProductImageResponse> getProductsImage(qint64 chainId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::BatchVariantResponse> getBatchVariants(qint64 chainId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::CategoryResponse> getCategories(qint64 storeId) = 0;
    virtual Reply<zt_core::BrandListResponse> getBrands(qint64 storeId) = 0;
    virtual Reply<zt_core::CustomAttributeResponse> getCustomAttributes(qint64 chainId) = 0;
    virtual Reply<zt_core::DepartmentResponse> getDepartments(qint64 chainId) = 0;
    virtual Reply<zt_core::MeasurementUnitResponse> getMeasurementUnit(qint64 chainId) = 0;
    virtual Reply<zt_core::TaxChargeResponse> getTaxAndCharges(qint64 storeId) = 0;
    virtual Reply<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeList(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMapping(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::ChannelResponse>> fetchChannels(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::PriceListSummaryResponse>> getPriceListSummary(qint64 chainId) = 0;
    virtual Reply<zt_core::BundleResponse> getBundles(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierResponse> getModifiers(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierGroupResponse> getModifierGroup(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierGroupMapResponse> getModifierGroupMap(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierProductMapResponse> getModifierProductMap(qint64 chainId) = 0;
    virtual Reply<zt_core::DiscountResponse> getDiscounts(qint64 storeId) = 0;
    virtual Reply<zt_core::GiftVoucherResponse> getGiftVouchers(qint64 chainId) = 0;

    virtual Reply<zt_core::ChainResponse> getChainInfo(qint64 chainId) = 0;
    virtual Reply<zt_core::StoreResponse> getStores(qint64 chainId) = 0;
    virtual Reply<zt_core::StoreResponse> getStoreInfo(qint64 storeId) = 0;
    // No serial number requests "devices/" with an empty last segment.
    virtual Reply<zt_core::DeviceResponse> getDeviceInfo(qint64 storeId, const std::optional<QString>& serialNumber) = 0;
    // "userID" carries the user id, and is not sent at all without one.
    virtual Reply<zt_core::CounterListResponse> getCounterList(std::optional<qint64> chainId,
                                                               const std::optional<QString>& userId) = 0;
    virtual Reply<zt_core::UserResponse> getEmployees(qint64 storeId) = 0;
    virtual Reply<zt_core::RoleResponse> getEmployeeRoles(qint64 storeId) = 0;
    virtual Reply<zt_core::PermissionResponse> getEmployeePermissions(qint64 storeId) = 0;
    virtual Reply<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, const zt_core::PageRequest& page) = 0;
    virtual Reply<zt_core::StateResponse> getStates(qint64 chainId) = 0;

    virtual Reply<zt_core::PaymentsResponse> getPayments(qint64 storeId) = 0;
    virtual Reply<zt_core::AccountsInformationResponse> getAccounts(qint64 storeId) = 0;
    virtual Reply<zt_core::GlobalTypeInformationResponse> getGlobalTypes(qint64 storeId) = 0;
    virtual Reply<zt_core::PaymentConfigResponse> getPaymentDeviceConfig(const QString& deviceId) = 0;
    virtual Reply<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminals(
        qint64 chainId, const zt_core::MappedPaymentTerminalRequest& request) = 0;

    virtual Reply<zt_core::ReceiptSettingsResponse> getReceiptSettings(qint64 chainId) = 0;
    virtual Reply<zt_core::GlobalRemarkResponse> getGlobalRemarks(qint64 chainId) = 0;
    // An empty country posts {}, never an empty "country".
    virtual Reply<zt_core::LanguagesResponse> fetchLanguages(const QString& country) = 0;
    virtual Reply<zt_core::TableInfoResponse> getAllTableInfo(qint64 chainId, const zt_core::TableInfoRequest& request) = 0;
    virtual Reply<zt_core::LastOrderResponse> fetchLastOrder(qint64 storeId) = 0;
    virtual Reply<zt_core::VendorResponse> getVendors(qint64 chainId) = 0;
    virtual Reply<zt_core::WarehouseResponse> getWarehouses(qint64 chainId) = 0;

    // --- orders, KOT, invoices, day and shift --------------------------------
    virtual Reply<zt_core::OrderResponse> createOrder(qint64 storeId, const zt_core::CreateOrder& order) = 0;
    // The order map kept in the sync outbox, sent as it is.
    virtual Reply<zt_core::OrderResponse> createOrderRaw(qint64 storeId, const Json& order) = 0;
    virtual Reply<zt_core::OrderRefundResponse> voidOrder(qint64 storeId, const zt_core::VoidOrderRequest& request) = 0;
    virtual Reply<zt_core::OrderRefundResponse> voidOrderRaw(qint64 storeId, const Json& request) = 0;
    virtual Reply<Nothing> updatePrintCount(qint64 storeId, const zt_core::UpdatePrintCountRequest& request) = 0;
    virtual Reply<zt_core::VoidKotDetailResponse> voidKotDetail(qint64 storeId,
                                                                const zt_core::VoidKotDetailRequest& request) = 0;
    virtual Reply<zt_core::OrderSummaryResponse> fetchOrderSummary(qint64 chainId,
                                                                   const zt_core::OrderSummaryRequest& request) = 0;
    virtual Reply<zt_core::OrderSearchResponse> searchOrders(qint64 chainId, const zt_core::OrderSearchRequest& request) = 0;
    virtual Reply<zt_core::OrderDetailResponse> fetchOrderDetail(qint64 chainId,
                                                                 const zt_core::OrderDetailRequest& request) = 0;
    // The chain id travels in the request's body.
    virtual Reply<zt_core::ViewInvoiceResponse> getOrderInvoice(const zt_core::ViewInvoiceRequest& request) = 0;
    virtual Reply<zt_core::SendOrderMessageResponse> sendOrderMessage(qint64 chainId,
                                                                      const zt_core::SendOrderMessageRequest& request) = 0;
    virtual Reply<zt_core::SendOrderMessageResponse> sendOrderEmail(qint64 chainId,
                                                                    const zt_core::SendOrderEmailRequest& request) = 0;
    virtual Reply<zt_core::DaysInfoResponse> getDaysInfo(qint64 storeId) = 0;
    virtual Reply<zt_core::StoreDayResponse> dayOpen(qint64 storeId, const zt_core::StoreDayRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> dayClose(qint64 storeId, const zt_core::StoreDayRequest& request) = 0;
    virtual Reply<zt_core::StoreDayResponse> dayRevert(qint64 storeId, const zt_core::StoreDayRequest& request) = 0;
    virtual Reply<zt_core::ShiftInfoResponse> getShiftInfo(qint64 storeId) = 0;
    virtual Reply<zt_core::StoreShiftResponse> openShift(qint64 storeId, const zt_core::StoreShiftRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> closeShift(qint64 storeId, const zt_core::StoreShiftRequest& request) = 0;
    // {"deviceID"}.
    virtual Reply<zt_core::LastBatchDetailsResponse> fetchLastBatchDetails(qint64 storeId, const Json& body) = 0;
    // {"batchID", "deviceID", "posDate"}; "nonZeroValues" always goes out as the number 1.
    virtual Reply<zt_core::FetchBatchDetailsResponse> fetchBatchDetails(qint64 storeId, const Json& body) = 0;
    // {"batchID", "posDate", "deviceID", "userName", "amount", "storeID",
    // "transactionType", "tenderDeclarations"}, as the cash declaration builds it.
    virtual Reply<zt_core::GenericApiResponse> postBankTransaction(qint64 chainId, const Json& body) = 0;
};

}  // namespace zt_network
