#pragma once

#include <optional>

#include "zt_core/network/http_client_config_mixin.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/default_api_config.h"
#include "zt_network/data/network/token_refresh_callback.h"

namespace zt_network {

// The main client. Its HTTP client is built once, in the constructor: the
// common chain (logger, console printer, inspector when its switch was on),
// then its own hooks. The request hook puts the aggregator authorisation on
// "/onlineOrderStatusUpdate" calls; the error hook answers a 401 or 403 by
// awaiting the token refresh and sending the request once more with the new
// token. The client keeps no token of its own: the configuration snapshot and
// the refresh callback are all it holds. The endpoint operations are defined
// by area: api_provider.cpp (sign-in, device and app),
// api_provider_master_data.cpp, api_provider_orders.cpp.
class ApiProvider : public ApiService, public zt_core::HttpClientConfigMixin {
public:
    ApiProvider(DefaultApiConfig config, TokenRefreshCallback refreshToken,
                std::optional<QString> aggregatorAuthorization);

    const DefaultApiConfig& config() const { return config_; }
    zt_core::HttpClient& client() const override { return httpClient(); }

    // --- sign-in, device and app ---------------------------------------------
    Reply<zt_core::AccessTokenInfo> generateToken(const zt_core::GenerateTokenRequest& request) override;
    Reply<zt_core::AuthClientResponse> generateClient(const zt_core::AuthClientRequest& request) override;
    Reply<zt_core::LoginResponse> login(const zt_core::LoginRequest& request) override;
    Reply<std::vector<zt_core::MerchantLoggedInfo>> merchantLoginInfo(const QString& clientId, const QString& clientSecret) override;
    Reply<zt_core::DemoRequestResponse> submitDemoRequest(const zt_core::DemoRequest& request) override;
    Reply<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword( const zt_core::SendOtpForForgotPasswordRequest& request) override;
    Reply<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword( const zt_core::VerifyOtpForForgotPasswordRequest& request) override;
    Reply<zt_core::UpdateLoginPasswordResponse> updateLoginPassword( const zt_core::UpdateLoginPasswordRequest& request) override;
    Reply<zt_core::CheckLoginStatusResponse> checkThirdPartyUserOnboardingStatus( const zt_core::CheckThirdPartyUserOnboardingStatusRequest& request) override;
    Reply<zt_core::ResetDeviceResponse> resetDevice(qint64 storeId, const QString& deviceId) override;
    Reply<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(const zt_core::CheckBuildUpdateRequest& request) override;
    Reply<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate( const zt_core::DownloadBuildUpdateRequest& request) override;
    Reply<Nothing> uploadLogFile(qint64 id, const QString& eventType, const QString& filePath) override;
    Reply<zt_core::AppSettingResponse> getAppSettings(std::optional<qint64> chainId) override;

    // --- master-data downloads -----------------------------------------------
    Reply<zt_core::ProductStats> getProductCount(qint64 storeId) override;
    Reply<zt_core::ProductResponse> getProducts(qint64 storeId, const zt_core::ProductRequest& page) override;
    Reply<zt_core::ProductImageResponse> getProductsImage(qint64 chainId, const zt_core::ProductRequest& page) override;
    Reply<zt_core::BatchVariantResponse> getBatchVariants(qint64 chainId, const zt_core::ProductRequest& page) override;
    Reply<zt_core::CategoryResponse> getCategories(qint64 storeId) override;
    Reply<zt_core::BrandListResponse> getBrands(qint64 storeId) override;
    Reply<zt_core::CustomAttributeResponse> getCustomAttributes(qint64 chainId) override;
    Reply<zt_core::DepartmentResponse> getDepartments(qint64 chainId) override;
    Reply<zt_core::MeasurementUnitResponse> getMeasurementUnit(qint64 chainId) override;
    Reply<zt_core::TaxChargeResponse> getTaxAndCharges(qint64 storeId) override;
    Reply<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeList(qint64 chainId) override;
    Reply<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMapping(qint64 chainId) override;
    Reply<std::vector<zt_core::ChannelResponse>> fetchChannels(qint64 chainId) override;
    Reply<std::vector<zt_core::PriceListSummaryResponse>> getPriceListSummary(qint64 chainId) override;
    Reply<zt_core::BundleResponse> getBundles(qint64 chainId) override;
    Reply<zt_core::ModifierResponse> getModifiers(qint64 chainId) override;
    Reply<zt_core::ModifierGroupResponse> getModifierGroup(qint64 chainId) override;
    Reply<zt_core::ModifierGroupMapResponse> getModifierGroupMap(qint64 chainId) override;
    Reply<zt_core::ModifierProductMapResponse> getModifierProductMap(qint64 chainId) override;
    Reply<zt_core::DiscountResponse> getDiscounts(qint64 storeId) override;
    Reply<zt_core::GiftVoucherResponse> getGiftVouchers(qint64 chainId) override;
    Reply<zt_core::ChainResponse> getChainInfo(qint64 chainId) override;
    Reply<zt_core::StoreResponse> getStores(qint64 chainId) override;
    Reply<zt_core::StoreResponse> getStoreInfo(qint64 storeId) override;
    Reply<zt_core::DeviceResponse> getDeviceInfo(qint64 storeId, const std::optional<QString>& serialNumber) override;
    Reply<zt_core::CounterListResponse> getCounterList(std::optional<qint64> chainId, const std::optional<QString>& userId) override;
    Reply<zt_core::UserResponse> getEmployees(qint64 storeId) override;
    Reply<zt_core::RoleResponse> getEmployeeRoles(qint64 storeId) override;
    Reply<zt_core::PermissionResponse> getEmployeePermissions(qint64 storeId) override;
    Reply<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, const zt_core::PageRequest& page) override;
    Reply<zt_core::StateResponse> getStates(qint64 chainId) override;
    Reply<zt_core::PaymentsResponse> getPayments(qint64 storeId) override;
    Reply<zt_core::AccountsInformationResponse> getAccounts(qint64 storeId) override;
    Reply<zt_core::GlobalTypeInformationResponse> getGlobalTypes(qint64 storeId) override;
    Reply<zt_core::PaymentConfigResponse> getPaymentDeviceConfig(const QString& deviceId) override;
    Reply<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminals( qint64 chainId, const zt_core::MappedPaymentTerminalRequest& request) override;
    Reply<zt_core::ReceiptSettingsResponse> getReceiptSettings(qint64 chainId) override;
    Reply<zt_core::GlobalRemarkResponse> getGlobalRemarks(qint64 chainId) override;
    Reply<zt_core::LanguagesResponse> fetchLanguages(const QString& country) override;
    Reply<zt_core::TableInfoResponse> getAllTableInfo(qint64 chainId, const zt_core::TableInfoRequest& request) override;
    Reply<zt_core::LastOrderResponse> fetchLastOrder(qint64 storeId) override;
    Reply<zt_core::VendorResponse> getVendors(qint64 chainId) override;
    Reply<zt_core::WarehouseResponse> getWarehouses(qint64 chainId) override;

    // --- orders, KOT, invoices, day and shift --------------------------------
    Reply<zt_core::OrderResponse> createOrder(qint64 storeId, const zt_core::CreateOrder& order) override;
    Reply<zt_core::OrderResponse> createOrderRaw(qint64 storeId, const Json& order) override;
    Reply<zt_core::OrderRefundResponse> voidOrder(qint64 storeId, const zt_core::VoidOrderRequest& request) override;
    Reply<zt_core::OrderRefundResponse> voidOrderRaw(qint64 storeId, const Json& request) override;
    Reply<Nothing> updatePrintCount(qint64 storeId, const zt_core::UpdatePrintCountRequest& request) override;
    Reply<zt_core::VoidKotDetailResponse> voidKotDetail(qint64 storeId, const zt_core::VoidKotDetailRequest& request) override;
    Reply<zt_core::OrderSummaryResponse> fetchOrderSummary(qint64 chainId, const zt_core::OrderSummaryRequest& request) override;
    Reply<zt_core::OrderSearchResponse> searchOrders(qint64 chainId, const zt_core::OrderSearchRequest& request) override;
    Reply<zt_core::OrderDetailResponse> fetchOrderDetail(qint64 chainId, const zt_core::OrderDetailRequest& request) override;
    Reply<zt_core::ViewInvoiceResponse> getOrderInvoice(const zt_core::ViewInvoiceRequest& request) override;
    Reply<zt_core::SendOrderMessageResponse> sendOrderMessage(qint64 chainId, const zt_core::SendOrderMessageRequest& request) override;
    Reply<zt_core::SendOrderMessageResponse> sendOrderEmail(qint64 chainId, const zt_core::SendOrderEmailRequest& request) override;
    Reply<zt_core::DaysInfoResponse> getDaysInfo(qint64 storeId) override;
    Reply<zt_core::StoreDayResponse> dayOpen(qint64 storeId, const zt_core::StoreDayRequest& request) override;
    Reply<zt_core::GenericApiResponse> dayClose(qint64 storeId, const zt_core::StoreDayRequest& request) override;
    Reply<zt_core::StoreDayResponse> dayRevert(qint64 storeId, const zt_core::StoreDayRequest& request) override;
    Reply<zt_core::ShiftInfoResponse> getShiftInfo(qint64 storeId) override;
    Reply<zt_core::StoreShiftResponse> openShift(qint64 storeId, const zt_core::StoreShiftRequest& request) override;
    Reply<zt_core::GenericApiResponse> closeShift(qint64 storeId, const zt_core::StoreShiftRequest& request) override;
    Reply<zt_core::LastBatchDetailsResponse> fetchLastBatchDetails(qint64 storeId, const Json& body) override;
    Reply<zt_core::FetchBatchDetailsResponse> fetchBatchDetails(qint64 storeId, const Json& body) override;
    Reply<zt_core::GenericApiResponse> postBankTransaction(qint64 chainId, const Json& body) override;

protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    // One request of the base options with the extra headers and the body,
    // its answer read as T.
    template <typename T>
    Reply<T> send(const QString& method, const QString& path, zt_core::HttpBody body = {},
                  const zt_core::HttpHeaders& extraHeaders = {});

    DefaultApiConfig config_;
};

}  // namespace zt_network
