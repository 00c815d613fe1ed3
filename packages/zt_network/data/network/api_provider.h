/*
 * Gives the application one concrete object for its calls to the server. Callers see the
 * ApiService interface, whose endpoint operations are overridden here, while the mixin base
 * supplies the HTTP client those requests travel through. Inside, send serves calls whose answer
 * is read into a type and postForMap those that want the answer as plain Json. The only fields are
 * the configuration and the aggregator authorisation, so nothing is remembered between two
 * endpoint calls: ids, page positions and transaction references have to be carried by the caller.
 */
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
// api_provider_master_data.cpp, api_provider_orders.cpp,
// api_provider_customers.cpp, api_provider_payments.cpp,
// api_provider_sales_documents.cpp, api_provider_inventory.cpp,
// api_provider_online_orders.cpp and api_provider_reports.cpp (reports and
// printers).
class ApiProvider : public ApiService, public zt_core::HttpClientConfigMixin {
public:
    // The arguments are taken by value, so the caller's own objects are not tied to the provider
    // afterwards. The token callback has no field of its own here and lives on only in what the
    // constructor hands it to. Bases are built first, then config_, then aggregatorAuthorization_,
    // then the constructor body runs; a virtual call made from a base constructor would not yet
    // reach the overrides of this class, parserTable among them. For the last argument
    // std::nullopt and an empty string are different values.
    ApiProvider(DefaultApiConfig config, TokenRefreshCallback refreshToken,
                std::optional<QString> aggregatorAuthorization);

    // Hands out a reference to the member, not a copy, so it is valid only as long as the
    // provider; take a copy to keep the settings longer. It is read-only and the class declares no
    // setter: because the client is built once from the constructor's configuration, different
    // settings mean a new provider.
    const DefaultApiConfig& config() const { return config_; }
    // Passes on the inherited client. The result is a non-const reference although the method is
    // const, so holding a const provider does not stop anyone from sending. The hooks sit on the
    // client rather than in the endpoint methods, so a request sent directly through this
    // reference passes them too.
    zt_core::HttpClient& client() const override { return httpClient(); }

    // --- sign-in, device and app ---------------------------------------------
    Reply<zt_core::AccessTokenInfo> generateToken(const zt_core::GenerateTokenRequest& request) override;
    // A new endpoint needs a matching virtual in a base class, since override turns any difference
    // in parameters or constness into a compile error. In its definition, send cannot deduce T
    // from its arguments, so the reply type is written out, as in
    // send<zt_core::AuthClientResponse>(method, path, body). The header only declares that
    // template: each source file calling it needs the template's definition in view or an explicit
    // instantiation for its T elsewhere, otherwise the program does not link.
    Reply<zt_core::AuthClientResponse> generateClient(const zt_core::AuthClientRequest& request) override;
    // No store or chain id is passed beside the request, unlike in most sections below; whatever
    // this call needs from its caller has to be in the request object.
    Reply<zt_core::LoginResponse> login(const zt_core::LoginRequest& request) override;
    // Two neighbouring QString parameters: swapping the id and the secret still compiles. The
    // answer is a bare list, and an empty one is a valid value of that type, so test it before
    // taking the first entry.
    Reply<std::vector<zt_core::MerchantLoggedInfo>> merchantLoginInfo(const QString& clientId, const QString& clientSecret) override;
    Reply<zt_core::DemoRequestResponse> submitDemoRequest(const zt_core::DemoRequest& request) override;
    // First of three separate calls, followed by verifyOtpForForgotPassword and
    // updateLoginPassword. The provider stores nothing from one step for the next, so the caller
    // keeps what the later requests need and makes the calls in order itself.
    Reply<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword( const zt_core::SendOtpForForgotPasswordRequest& request) override;
    Reply<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword( const zt_core::VerifyOtpForForgotPasswordRequest& request) override;
    Reply<zt_core::UpdateLoginPasswordResponse> updateLoginPassword( const zt_core::UpdateLoginPasswordRequest& request) override;
    Reply<zt_core::CheckLoginStatusResponse> checkThirdPartyUserOnboardingStatus( const zt_core::CheckThirdPartyUserOnboardingStatusRequest& request) override;
    Reply<zt_core::ResetDeviceResponse> resetDevice(qint64 storeId, const QString& deviceId) override;
    // Checking and downloading are two independent calls with request types of their own; the
    // answer of this one is not kept for downloadBuildUpdate.
    Reply<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(const zt_core::CheckBuildUpdateRequest& request) override;
    Reply<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate( const zt_core::DownloadBuildUpdateRequest& request) override;
    // Event type and path are neighbouring QStrings, so a swap compiles unnoticed. The file is
    // named by path rather than passed as bytes, and the signature does not say when it is read,
    // so leave it in place until the reply has finished. Nothing as the reply type means that
    // success brings no data back.
    Reply<Nothing> uploadLogFile(qint64 id, const QString& eventType, const QString& filePath) override;
    // A plain qint64 converts silently to the optional, and 0 counts as a value: getAppSettings(0)
    // passes a present chain id of 0, while only std::nullopt passes none. The same holds for the
    // other optional ids in this class.
    Reply<zt_core::AppSettingResponse> getAppSettings(std::optional<qint64> chainId) override;

    // --- master-data downloads -----------------------------------------------
    Reply<zt_core::ProductStats> getProductCount(qint64 storeId) override;
    // One call takes one page description. No cursor is kept here, so the caller moves the page
    // forward and decides when to stop.
    Reply<zt_core::ProductResponse> getProducts(qint64 storeId, const zt_core::ProductRequest& page) override;
    // Uses the same page type as getProducts but is keyed by chain, not by store. Code that loops
    // over both has to change the id as well as the method.
    Reply<zt_core::ProductImageResponse> getProductsImage(qint64 chainId, const zt_core::ProductRequest& page) override;
    Reply<zt_core::BatchVariantResponse> getBatchVariants(qint64 chainId, const zt_core::ProductRequest& page) override;
    // The downloads are split between store and chain ids, and both are qint64, so the compiler
    // cannot catch a mix-up. For store 12 of chain 3 the right calls are getCategories(12) and
    // getDepartments(3); getCategories(3) compiles just as well and asks about store 3. Check the
    // parameter name of each method before adding a call.
    Reply<zt_core::CategoryResponse> getCategories(qint64 storeId) override;
    Reply<zt_core::BrandListResponse> getBrands(qint64 storeId) override;
    Reply<zt_core::CustomAttributeResponse> getCustomAttributes(qint64 chainId) override;
    Reply<zt_core::DepartmentResponse> getDepartments(qint64 chainId) override;
    Reply<zt_core::MeasurementUnitResponse> getMeasurementUnit(qint64 chainId) override;
    Reply<zt_core::TaxChargeResponse> getTaxAndCharges(qint64 storeId) override;
    // This and the next three calls answer with a plain vector instead of a response object, so
    // the result has no room for a status or message beside the rows.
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
    // Returns the same type as getStores, though this one takes a store id and that one a chain
    // id. Neither the argument nor the result type shows which was called.
    Reply<zt_core::StoreResponse> getStoreInfo(qint64 storeId) override;
    // Without a serial number pass std::nullopt; an empty QString is still a present value. A
    // QString argument is wrapped in a temporary optional that lasts until the end of the calling
    // expression.
    Reply<zt_core::DeviceResponse> getDeviceInfo(qint64 storeId, const std::optional<QString>& serialNumber) override;
    // The two optionals are independent, so the signature allows four combinations, including
    // neither. Pass std::nullopt for the missing one instead of 0 or an empty string, which both
    // count as given.
    Reply<zt_core::CounterListResponse> getCounterList(std::optional<qint64> chainId, const std::optional<QString>& userId) override;
    Reply<zt_core::UserResponse> getEmployees(qint64 storeId) override;
    Reply<zt_core::RoleResponse> getEmployeeRoles(qint64 storeId) override;
    Reply<zt_core::PermissionResponse> getEmployeePermissions(qint64 storeId) override;
    Reply<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, const zt_core::PageRequest& page) override;
    Reply<zt_core::StateResponse> getStates(qint64 chainId) override;
    Reply<zt_core::PaymentsResponse> getPayments(qint64 storeId) override;
    Reply<zt_core::AccountsInformationResponse> getAccounts(qint64 storeId) override;
    Reply<zt_core::GlobalTypeInformationResponse> getGlobalTypes(qint64 storeId) override;
    // Keyed by the device's string id, with no store or chain id, unlike the downloads around it.
    Reply<zt_core::PaymentConfigResponse> getPaymentDeviceConfig(const QString& deviceId) override;
    Reply<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminals( qint64 chainId, const zt_core::MappedPaymentTerminalRequest& request) override;
    Reply<zt_core::ReceiptSettingsResponse> getReceiptSettings(qint64 chainId) override;
    Reply<zt_core::GlobalRemarkResponse> getGlobalRemarks(qint64 chainId) override;
    Reply<zt_core::LanguagesResponse> fetchLanguages(const QString& country) override;
    Reply<zt_core::SalesOrderConfigResponse> getSoConfigs(qint64 chainId, const zt_core::GetSoConfigsRequest& request) override;
    Reply<zt_core::TableInfoResponse> getAllTableInfo(qint64 chainId, const zt_core::TableInfoRequest& request) override;
    Reply<zt_core::LastOrderResponse> fetchLastOrder(qint64 storeId) override;
    Reply<zt_core::VendorResponse> getVendors(qint64 chainId) override;
    Reply<zt_core::WarehouseResponse> getWarehouses(qint64 chainId) override;

    // --- orders, KOT, invoices, day and shift --------------------------------
    Reply<zt_core::OrderResponse> createOrder(qint64 storeId, const zt_core::CreateOrder& order) override;
    // Takes a ready-made Json body where createOrder takes a typed order, yet both give an
    // OrderResponse, so the code handling the answer can be shared. The compiler checks no field
    // here: a misspelt key compiles, and whoever builds the body answers for its shape.
    Reply<zt_core::OrderResponse> createOrderRaw(qint64 storeId, const Json& order) override;
    Reply<zt_core::OrderRefundResponse> voidOrder(qint64 storeId, const zt_core::VoidOrderRequest& request) override;
    // Relates to voidOrder as createOrderRaw does to createOrder: an unchecked body with the same
    // reply type.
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
    // Opening, closing and reverting a day take the same request type, so only the method name
    // separates them. Closing answers with GenericApiResponse while the other two give a
    // StoreDayResponse, so one handler cannot read all three. closeShift differs from openShift in
    // the same way.
    Reply<zt_core::GenericApiResponse> dayClose(qint64 storeId, const zt_core::StoreDayRequest& request) override;
    Reply<zt_core::StoreDayResponse> dayRevert(qint64 storeId, const zt_core::StoreDayRequest& request) override;
    Reply<zt_core::ShiftInfoResponse> getShiftInfo(qint64 storeId) override;
    Reply<zt_core::StoreShiftResponse> openShift(qint64 storeId, const zt_core::StoreShiftRequest& request) override;
    Reply<zt_core::GenericApiResponse> closeShift(qint64 storeId, const zt_core::StoreShiftRequest& request) override;
    // Only the request is untyped here; the answer is still read into a type, unlike the calls
    // that return a Json task.
    Reply<zt_core::LastBatchDetailsResponse> fetchLastBatchDetails(qint64 storeId, const Json& body) override;
    Reply<zt_core::FetchBatchDetailsResponse> fetchBatchDetails(qint64 storeId, const Json& body) override;
    Reply<zt_core::GenericApiResponse> postBankTransaction(qint64 chainId, const Json& body) override;

    // --- customers, credit, coupons, vouchers, loyalty, tax documents --------
    Reply<zt_core::CustomerResponse> searchCustomer(qint64 storeId, const zt_core::CustomerSearchRequest& request) override;
    Reply<zt_core::CustomerCreationResponse> createCustomer(qint64 chainId, const zt_core::CustomerCreateRequest& request) override;
    Reply<zt_core::GenericApiResponse> updateCustomerPhone(qint64 chainId, const zt_core::UpdateCustomerPhoneRequest& request) override;
    Reply<zt_core::CreditInvoiceResponse> advancePayment(qint64 chainId, const zt_core::CreditInvoicePayment& request) override;
    // The key is a separate argument, so the body can stay as it was built. By the usual meaning
    // of an idempotency key, repeating a payment uses the key of the first attempt and a new
    // payment gets a new one. If 500 is sent with key A and the answer is lost, sending it again
    // with A marks the same payment, while key B would mark a second 500.
    Reply<zt_core::CreditInvoiceResponse> advancePaymentRaw(qint64 chainId, const Json& body,
                                                            const QString& idempotencyKey) override;
    Reply<zt_core::SendCreditNoteOtpResponse> sendCreditNoteOTP(qint64 chainId, const zt_core::CreditNoteOtpRequest& request) override;
    Reply<zt_core::CreditHistoryResponse> getCreditInvoiceHistory(qint64 chainId, const zt_core::CreditHistoryRequest& request) override;
    // Request and reply types are those of getCreditInvoiceHistory, so calling one in place of the
    // other compiles; the method name alone decides which records are asked for.
    Reply<zt_core::CreditHistoryResponse> getUnpaidSalesOrders(qint64 chainId, const zt_core::CreditHistoryRequest& request) override;
    Reply<zt_core::CreditSettlementResponse> getCreditSettlement(qint64 chainId, const zt_core::CreditSettlementRequest& request) override;
    Reply<zt_core::CreditSettlementResponse> getSalesOrderCreditSettlement(qint64 chainId, const zt_core::CreditSettlementRequest& request) override;
    // One raw call stands beside two typed ones, getCreditSettlement and
    // getSalesOrderCreditSettlement, with salesOrders to tell the cases apart. The flag comes
    // before the key here but after it in purchaseOrderRaw, so do not copy an argument list from
    // one to the other.
    Reply<zt_core::CreditSettlementResponse> creditSettlementRaw(qint64 chainId, const Json& body, bool salesOrders,
                                                                 const QString& idempotencyKey) override;
    Reply<zt_core::ValidateCouponResponse> validateCoupon(qint64 chainId, const zt_core::ValidateCouponRequest& request) override;
    // Has the request and the reply type of validateCoupon, so a mistaken name compiles and its
    // answer can be read without complaint. The voucher pair below has separate types and is
    // checked by the compiler.
    Reply<zt_core::ValidateCouponResponse> unblockCoupon(qint64 chainId, const zt_core::ValidateCouponRequest& request) override;
    Reply<zt_core::ValidateVoucherResponse> validateVoucher(qint64 chainId, const zt_core::ValidateVoucherRequest& request) override;
    Reply<zt_core::UnblockVoucherResponse> unblockVoucher(qint64 chainId, const zt_core::UnblockVoucherRequest& request) override;
    Reply<zt_core::SendOtpLoyaltyVerificationResponse> sendLoyaltyVerification(qint64 chainId, const zt_core::SendRedeemOtpRequest& request) override;
    Reply<zt_core::NectorOtpResponse> sendNectorOtp(qint64 chainId, const zt_core::NectorSendOtpRequest& request) override;
    Reply<zt_core::NectorRedemptionResponse> nectorRedemption(qint64 chainId, const zt_core::NectorRedemptionRequest& request) override;
    Reply<zt_core::NectorSearchCustomerResponse> nectorSearchCustomer(qint64 chainId, const QString& mobileNumber) override;
    Reply<zt_core::GstDetailsResponse> getGstDetails(qint64 chainId, const zt_core::GstDetailRequest& request) override;
    Reply<zt_core::GenericApiResponse> generateEwayBill(qint64 chainId, const zt_core::EWayBillRequest& request) override;

    // --- payment terminals ----------------------------------------------------
    Reply<zt_core::NetworkDeviceTransactionResponse> initiateNetworkDeviceTransaction(std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceTransactionRequest& request) override;
    // Starting, polling, cancelling and voiding are separate calls, and the provider keeps no
    // record of a transaction in progress. The caller holds the references from the first answer,
    // decides how often to ask and when to give up.
    Reply<zt_core::NetworkDevicePaymentStatusResponse> getNetworkDevicePaymentStatus(std::optional<qint64> terminalChainId, const zt_core::NetworkDevicePaymentStatusRequest& request) override;
    Reply<zt_core::NetworkDeviceCancelTransactionResponse> cancelNetworkDeviceTransaction(std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceCancelTransactionRequest& request) override;
    Reply<zt_core::NetworkDeviceVoidTransactionResponse> voidNetworkDeviceTransaction(std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceVoidTransactionRequest& request) override;
    Reply<zt_core::PaytmTransactionResponse> initiatePaytmTransaction(std::optional<qint64> terminalChainId, const zt_core::PaytmTransactionRequest& request) override;
    Reply<zt_core::PaytmStatusResponse> paytmTransactionStatusCheck(std::optional<qint64> terminalChainId, const zt_core::PaytmTransactionStatusRequest& request) override;
    // Answers with the same type as initiatePaytmTransaction, so a shared handler cannot tell a
    // cancellation from a start by type and has to know which call it made.
    Reply<zt_core::PaytmTransactionResponse> paytmCancelTransaction(std::optional<qint64> terminalChainId, const zt_core::PaytmCancelTransactionRequest& request) override;
    Reply<zt_core::PaytmVoidTransactionResponse> paytmVoidTransaction(std::optional<qint64> terminalChainId, const zt_core::PaytmVoidTransactionRequest& request) override;
    Reply<zt_core::RazorpayPaymentResponse> initiateRazorpayPayment(std::optional<qint64> terminalChainId, const zt_core::RazorpayTransactionRequest& request) override;
    // Status check, cancellation and refund share both request and reply types. Nothing but the
    // method name separates a harmless poll from a refund, so take care when copying one of these
    // calls or passing them around as callbacks.
    Reply<zt_core::RazorpayPaymentResponse> checkRazorpayPaymentStatus(std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) override;
    Reply<zt_core::RazorpayPaymentResponse> cancelRazorpayTransaction(std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) override;
    Reply<zt_core::RazorpayPaymentResponse> refundRazorpayPayment(std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) override;
    Reply<zt_core::WorldlineInitiateResponse> initiateWorldLineTransaction(std::optional<qint64> terminalChainId, const zt_core::WorldLineTransactionRequest& request) override;
    Reply<zt_core::WorldlineStatusResponse> worldlineTransactionStatusCheck(std::optional<qint64> terminalChainId, const zt_core::WorldlineTransactionStatusRequest& request) override;
    Reply<zt_core::WorldlineCancelResponse> worldlineCancelTransaction(std::optional<qint64> terminalChainId, const zt_core::WorldlineCancelTransactionRequest& request) override;
    Reply<zt_core::WorldlineVoidResponse> worldlineVoidTransaction(std::optional<qint64> terminalChainId, const zt_core::WorldlineVoidTransactionRequest& request) override;
    // The chain id is a QString in the three cloud calls, while the other terminal calls take an
    // optional qint64. A numeric id has to be converted explicitly, for example 42 with
    // QString::number(42) to "42".
    Reply<zt_core::InitiateCloudPaymentResponse> initiateCloudPayment(const QString& cloudChainId, const zt_core::InitiateCloudPaymentRequest& request) override;
    Reply<zt_core::CheckStatusCloudPaymentResponse> checkStatusCloudPayment(const QString& cloudChainId, const zt_core::CheckStatusCloudPaymentRequest& request) override;
    Reply<zt_core::CancelCloudPaymentResponse> cancelCloudPayment(const QString& cloudChainId, const zt_core::CancelCloudPaymentRequest& request) override;
    Reply<zt_core::PaymentConfigResponse> mapNetworkDevicePaymentConfiguration(qint64 chainId, const zt_core::MapNetworkDevicePaymentConfigurationRequest& request) override;
    Reply<zt_core::MerchantTransactionResponse> getMerchantTransactionHistory(std::optional<qint64> chainId, const zt_core::MerchantTransactionHistoryRequest& request) override;

    // --- sales orders, quotations, proforma invoices -------------------------
    Reply<zt_core::SalesOrderListResponse> getSalesOrders(qint64 chainId, const zt_core::GetSalesOrdersRequest& request) override;
    Reply<zt_core::SalesOrderDetailResponse> getSalesOrderDetail(qint64 chainId, const zt_core::GetSalesOrderDetailRequest& request) override;
    Reply<zt_core::GenericApiResponse> createSalesOrder(qint64 chainId, const zt_core::CreateSalesOrderRequest& request) override;
    // Unlike requestStockRaw and purchaseOrderRaw, this raw call has no key parameter; the chain
    // id and the body are all a caller can pass.
    Reply<zt_core::GenericApiResponse> createSalesOrderRaw(qint64 chainId, const Json& body) override;
    Reply<zt_core::SalesOrderFulfillmentListResponse> getSalesOrderFulfillments(qint64 chainId, const zt_core::GetSalesOrderFulfillmentsRequest& request) override;
    Reply<zt_core::SalesOrderFulfillmentDetailResponse> getSalesOrderFulfillmentDetails(qint64 chainId, const zt_core::GetSalesOrderFulfillmentDetailRequest& request) override;
    Reply<zt_core::GenericApiResponse> fulfillSalesOrder(qint64 chainId, const zt_core::FulfillSalesOrderRequest& request) override;
    // The chain id is optional here, though the neighbouring sales order calls require one. A
    // caller that always has an id can pass it as usual, but an unset optional is accepted too and
    // no compiler message points it out.
    Reply<zt_core::GenericApiResponse> invoiceSalesOrder(std::optional<qint64> chainId, const zt_core::InvoiceSalesOrderRequest& request) override;
    // This call and processReturnSalesOrder name their id metaChainId, not chainId. Both are
    // qint64, so the compiler does not notice which of the two a caller supplies.
    Reply<zt_core::GenericApiResponse> returnSalesOrder(qint64 metaChainId, const zt_core::ReturnSalesOrderRequest& request) override;
    Reply<zt_core::GenericApiResponse> processReturnSalesOrder(qint64 metaChainId, const zt_core::ProcessReturnSalesOrderRequest& request) override;
    Reply<zt_core::SalesQuotationListResponse> getSalesQuotations(qint64 chainId, const zt_core::GetSalesQuotationsRequest& request) override;
    Reply<zt_core::SalesQuotationDetailResponse> getSalesQuotationDetail(qint64 chainId, const zt_core::GetSalesQuotationDetailRequest& request) override;
    Reply<zt_core::GenericApiResponse> createSalesQuotation(qint64 chainId, const zt_core::CreateSalesQuotationRequest& request) override;
    // Shares its request type with createSalesQuotation. The type does not say whether a quotation
    // is new or existing, so the choice of method has to.
    Reply<zt_core::GenericApiResponse> updateSalesQuotation(qint64 chainId, const zt_core::CreateSalesQuotationRequest& request) override;
    Reply<zt_core::GenericApiResponse> updateSalesQuotationStatus(qint64 chainId, const zt_core::UpdateSalesQuotationStatusRequest& request) override;
    Reply<zt_core::PIResponse> getProformaInvoices(qint64 chainId, const zt_core::PIRequest& request) override;
    Reply<zt_core::PICreationResponse> createPI(qint64 chainId, const zt_core::CreateProformaInvoiceRequest& request) override;
    Reply<zt_core::GenericApiResponse> deletePI(qint64 chainId, const zt_core::DeleteProformaInvoiceRequest& request) override;
    // Takes the request alone, with no chain id beside it, and answers with the type
    // getOrderInvoice uses, so both invoices can go through the same viewing code.
    Reply<zt_core::ViewInvoiceResponse> getProformaOrderInvoice(const zt_core::ViewProformaInvoiceRequest& request) override;
    Reply<zt_core::SendOrderMessageResponse> sendProformaOrderEmail(qint64 chainId, const zt_core::SendProformaOrderEmailRequest& request) override;
    Reply<zt_core::StockInventoryInvoiceResponse> checkStockInventoryForInvoice(qint64 chainId, const zt_core::StockInventoryInvoiceRequest& request) override;

    // --- inventory, stock and expenses ---------------------------------------
    Reply<zt_core::PurchaseOrderDetailResponse> getPurchaseOrders(qint64 chainId, const zt_core::PurchaseOrderDetailRequest& request) override;
    Reply<zt_core::PurchaseOrderResponse> getPurchaseOrderDetail(qint64 chainId, const zt_core::PurchaseOrderRequest& request) override;
    Reply<zt_core::CreatePurchaseOrderResponse> createPurchaseOrder(qint64 chainId, const zt_core::CreatePurchaseOrderRequest& request) override;
    Reply<zt_core::CreatePurchaseOrderResponse> updatePurchaseOrder(qint64 chainId, const zt_core::CreatePurchaseOrderRequest& request) override;
    // Covers what createPurchaseOrder and updatePurchaseOrder do as two typed methods, with update
    // choosing between them: false for a new order, true for an existing one. As a bare true or
    // false says little at the call, a named constant or variable helps there.
    Reply<zt_core::CreatePurchaseOrderResponse> purchaseOrderRaw(qint64 chainId, const Json& body,
                                                                 const QString& idempotencyKey, bool update) override;
    Reply<zt_core::PurchaseOrderResponse> getVendorBillDetail(qint64 chainId, const zt_core::VendorBillDetailRequest& request) override;
    Reply<zt_core::StockTransactionResponse> stockTransaction(qint64 chainId, const zt_core::StockTransaction& request) override;
    Reply<zt_core::AddStockTransferResponse> getStockTransactionDetail(qint64 chainId, const zt_core::StockTransactionRequest& request) override;
    Reply<zt_core::StockRemarkValidationResponse> stockRemarkValidation(qint64 chainId, const zt_core::StockRemarkValidationRequest& request) override;
    Reply<zt_core::StockRequisitionResponse> requestStock(qint64 chainId, const zt_core::StockRequisition& request) override;
    Reply<zt_core::StockRequisitionResponse> requestStockRaw(qint64 chainId, const Json& body,
                                                             const QString& idempotencyKey) override;
    Reply<zt_core::RequisitionResponse> getStockRequisitionDetail(qint64 chainId, const zt_core::StockRequisitionRequest& request) override;
    Reply<zt_core::PoStockRequisitionResponse> getPoStockRequisition(qint64 chainId) override;
    Reply<zt_core::StockTransactionPdfResponse> getStockRequisitionPdf(qint64 chainId, const zt_core::StockRequisitionPdfRequest& request) override;
    Reply<zt_core::StockTransactionPdfResponse> getStockTransactionPdf(qint64 chainId, const zt_core::StockTransactionPdfRequest& request) override;
    Reply<zt_core::SourceVendorResponse> getSourceVendors(qint64 chainId, const zt_core::SourceVendorRequest& request) override;
    Reply<zt_core::StockTransferRuleResponse> fetchStockTransferRule(qint64 chainId, const zt_core::StockTransferRuleRequest& request) override;
    // The signature is that of the postForMap helper without its path tail. With that helper an
    // object such as {"a":1} comes back unchanged, while an array such as [1,2] comes back as {},
    // so an empty result does not prove that the server sent an empty object. A failed request
    // shows as an exception when the task is awaited, not as {}.
    QCoro::Task<Json> fetchProductGroupForSingleItem(std::optional<qint64> chainId, const Json& body) override;
    // The body is taken by reference, and a coroutine does not copy what a reference parameter
    // refers to. Awaiting the task in the calling expression keeps a temporary body alive long
    // enough; a caller that stores the task first has to keep the Json object until it has
    // finished.
    QCoro::Task<Json> getStoreBatchVariantInventory(std::optional<qint64> chainId, const Json& body) override;
    Reply<zt_core::ExpenseCategoryResponse> fetchExpenseCategory(qint64 chainId) override;
    Reply<zt_core::ExpenseOrderListResponse> fetchExpenseOrders(qint64 chainId, const zt_core::ExpenseListRequest& request) override;
    Reply<zt_core::ExpenseOrderDetailResponse> fetchExpenseOrderDetail(qint64 chainId, const zt_core::ExpenseOrderDetailRequest& request) override;
    Reply<zt_core::GenericApiResponse> createExpenseOrder(qint64 chainId, const zt_core::ExpenseSaveRequest& request) override;
    // Same request and reply types as createExpenseOrder, so saving a new expense through this
    // method by mistake compiles.
    Reply<zt_core::GenericApiResponse> updateExpenseOrder(qint64 chainId, const zt_core::ExpenseSaveRequest& request) override;

    // --- online orders, marketplaces, web store ------------------------------
    Reply<zt_core::OnlineOrdersResponseDTO> fetchOnlineOrders(qint64 chainId, const zt_core::FetchOnlineOrdersRequest& request) override;
    Reply<zt_core::FetchOnlineOrdersDetailResponseDto> fetchOnlineOrderDetail(qint64 chainId, const zt_core::FetchOnlineOrderDetailRequest& request) override;
    // Types match the next method, so the two are easy to swap. The request hook selects by path,
    // not by method: a request to the status-update path receives the aggregator authorisation
    // without code in the endpoint itself. If that path changes, the hook's comparison has to
    // change with it, or the request goes out without the authorisation.
    Reply<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(qint64 chainId, const zt_core::OnlineOrderStatusRequest& request) override;
    Reply<zt_core::UpdateOnlineOrderStatusResponse> updateUrbanPiperOnlineOrderStatus(qint64 chainId, const zt_core::OnlineOrderStatusRequest& request) override;
    // The hook's path test does not cover this call, so a change in how the aggregator
    // authorisation is sent has two places to reach: the hook and the definition of this method.
    Reply<zt_core::GenericApiResponse> changeUrbanpiperItemStatus(qint64 chainId, const zt_core::UrbanpiperItemStatusRequest& request) override;
    Reply<zt_core::EStoreSettingResponse> getEStoreSetting(qint64 chainId, const zt_core::EStoreSettingRequest& request) override;
    Reply<zt_core::EStoreStatsResponse> getEStoreStats(qint64 chainId, const zt_core::EStoreStatsRequest& request) override;
    Reply<zt_core::UnicommerceReturnListResponse> getReturnTrackerList(qint64 chainId, const zt_core::UnicommerceReturnListRequest& request) override;
    // Shares both types with getReturnTrackerList, although the names speak of cancellations and
    // returns; the list itself does not show by type which call filled it.
    Reply<zt_core::UnicommerceReturnListResponse> fetchAllEasyEcomCancellationOrders(qint64 chainId, const zt_core::UnicommerceReturnListRequest& request) override;
    Reply<zt_core::UnicommerceTrackerResponse> getAwbDetail(qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) override;
    Reply<zt_core::UnicommerceTrackerResponse> getEasyEcomAwbDetail(qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) override;
    // The four tracker calls, two by AWB and two by order, use one request type and one reply
    // type. Any of them compiles in place of another, so the caller has to pick the method that
    // fits both the marketplace and the kind of number it holds.
    Reply<zt_core::UnicommerceTrackerResponse> getOrderTrackerDetails(qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) override;
    Reply<zt_core::UnicommerceTrackerResponse> getEasyEcomOrderTrackerDetails(qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) override;
    Reply<zt_core::UnicommerceGenericResponse> markSaleOrderReturned(qint64 chainId, const zt_core::UnicommerceMarkReturnRequest& request) override;
    Reply<zt_core::UnicommerceGenericResponse> markEasyEcomReturn(qint64 chainId, const zt_core::UnicommerceEasyEcomMarkReturnRequest& request) override;
    Reply<zt_core::UnicommerceGeneratePdfResponse> generateInvoicePdf(qint64 chainId, const zt_core::UnicommerceGenerateInvoicePdfRequest& request) override;
    Reply<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse> generateInvoiceEasyEcom(qint64 chainId, const zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest& request) override;
    Reply<zt_core::UnicommerceManifestResponse> fetchUnicommerceAllShipments(qint64 chainId, const zt_core::UnicommerceManifestFetchRequest& request) override;
    Reply<zt_core::UnicommerceGenericResponse> setShipmentToManifest(qint64 chainId, const zt_core::UnicommerceManifestDispatchRequest& request) override;
    Reply<zt_core::UnicommerceGenericResponse> generateShippingLabelPdf(qint64 chainId, const zt_core::UnicommerceShippingLabelRequest& request) override;
    Reply<zt_core::UnicommerceReturnDetailResponse> getReturnTrackerDetail(qint64 chainId, const zt_core::UnicommerceReturnDetailRequest& request) override;
    Reply<zt_core::UnicommerceCancellationOrderResponse> fetchUnicommerceCancellationOrder(qint64 chainId, const zt_core::UnicommerceCancellationOrderRequest& request) override;
    // Reuses the request type of fetchUnicommerceCancellationOrder, though that one reads an order
    // and this one asks for a courier. A field added to the type for one reaches the other as
    // well.
    Reply<zt_core::UnicommerceGenericResponse> allocateCourierForReversePickup(qint64 chainId, const zt_core::UnicommerceCancellationOrderRequest& request) override;

    // --- reports ---------------------------------------------------------------
    Reply<zt_core::SalesSummaryResponse> getSalesSummary(qint64 chainId, const zt_core::SalesSummaryRequest& request) override;
    Reply<zt_core::EmployeeSalesResponse> getEmployeeWiseSales(qint64 chainId, const zt_core::EmployeeSalesRequest& request) override;
    Reply<zt_core::EntityWiseSalesResponse> getEntityWiseSales(qint64 chainId, const zt_core::EntitySalesRequest& request) override;
    Reply<zt_core::ProductSummaryResponse> getProductWiseSales(qint64 chainId, const zt_core::ProductSalesRequest& request) override;
    // Borrows the request type of getSourceVendors in the inventory section, so a change to that
    // type affects this report too.
    Reply<zt_core::StockLevelResponse> getStockLevel(qint64 chainId, const zt_core::SourceVendorRequest& request) override;
    Reply<zt_core::StockMovementResponse> getStockMovement(qint64 chainId, const zt_core::StockMovementRequest& request) override;
    Reply<zt_core::ManufacturerResponse> getManufacturerData(qint64 chainId) override;
    Reply<zt_core::EmailReportResponse> emailReport(qint64 chainId, const zt_core::EmailReportRequest& request) override;

    // --- printers --------------------------------------------------------------
    Reply<zt_core::GetPrinterResponse> getPrinters(const QString& deviceId) override;
    // Printers are listed by device id but their configurations by chain id, a QString against a
    // qint64, so here the compiler does catch a swapped id.
    Reply<zt_core::PrinterConfigurationResponse> getPrinterConfigs(qint64 chainId) override;
    Reply<zt_core::PrinterResponse> addPrinter(qint64 chainId, const zt_core::PrinterRequest& request) override;
    // Uses the same request type as addPrinter; whether a printer is created or changed depends on
    // the method called, not on the type.
    Reply<zt_core::PrinterResponse> updatePrinter(qint64 chainId, const zt_core::PrinterRequest& request) override;
    Reply<zt_core::GenericApiResponse> deletePrinter(qint64 chainId, const zt_core::DeletePrinterRequest& request) override;

protected:
    // The table is shared and const: a holder keeps it alive by its own pointer and cannot alter
    // it through that pointer. Being protected, it is meant for the base classes and subclasses,
    // not for callers of the endpoints.
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    // One request of the base options with the extra headers and the body,
    // its answer read as T.
    template <typename T>
    Reply<T> send(const QString& method, const QString& path, zt_core::HttpBody body = {},
                  const zt_core::HttpHeaders& extraHeaders = {});

    // The raw-map calls: the answer object as it came, {} for any other body;
    // failures throw. Without a chain id nothing is sent.
    QCoro::Task<Json> postForMap(std::optional<qint64> chainId, QStringView tail, const Json& body);

    // Kept by value, so later changes to the caller's object do not show here. The fields are
    // destroyed before the base classes, so code still held by a base, such as a hook on the
    // client, must not read them through the provider once its destruction has begun.
    DefaultApiConfig config_;
    // Also held by the request hook; the item-status call sets it itself.
    std::optional<QString> aggregatorAuthorization_;
};

}  // namespace zt_network
