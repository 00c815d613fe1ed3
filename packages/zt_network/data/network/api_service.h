/*
 * Declares the abstract set of back-office operations that callers program against, which keeps
 * them apart from the HTTP code that carries the operations out. A caller picks an operation,
 * passes an id and mostly a request record, and awaits the task it gets back. In the sales calls
 * of ApiProvider the id becomes a path and the record a JSON body, send posts both, and the answer
 * is parsed with this same object as the source of parsers. The class declares no fields, so
 * whatever one step needs from an earlier one, such as a coupon request to release later, has to
 * be kept by the caller.
 */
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
// These records are named without including their headers, since the declarations below use them
// as references or as template arguments of a return type, and neither needs a complete type. A
// change inside a record then does not rebuild sources that merely include this header. A source
// that builds a request or reads an answer must include that record's own header.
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
// This answer is shared by unrelated families, among them closing a day or shift, sales orders,
// expenses and printer deletion. A change to its fields or its parsing reaches all of them.
struct GenericApiResponse;
struct GetSoConfigsRequest;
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
// pageHeaders turns the parameters of this record into headers and reads each value as a qint64,
// so a limit of 100 goes out as the text "100". A parameter added to the record has to be a whole
// number for that reason.
struct PageRequest;
struct PaymentConfigResponse;
struct PaymentsResponse;
struct PermissionResponse;
struct PriceListSummaryResponse;
struct ProductImageResponse;
// Used as the page of three downloads that do not share a key: getProducts goes by store,
// getProductsImage and getBatchVariants go by chain.
struct ProductRequest;
struct ProductResponse;
struct ProductStats;
struct ReceiptSettingsResponse;
struct ResetDeviceResponse;
struct RoleResponse;
struct SalesOrderConfigResponse;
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

// Records of the customer, payment, sales-document, inventory, online-order,
// report and printer operations.
struct AddStockTransferResponse;
struct CancelCloudPaymentRequest;
struct CancelCloudPaymentResponse;
struct CheckStatusCloudPaymentRequest;
struct CheckStatusCloudPaymentResponse;
// Serves both createPurchaseOrder and updatePurchaseOrder, so the record's type does not say which
// of the two is meant.
struct CreatePurchaseOrderRequest;
struct CreatePurchaseOrderResponse;
struct CreateProformaInvoiceRequest;
struct CreateSalesOrderRequest;
struct CreateSalesQuotationRequest;
struct CreditHistoryRequest;
struct CreditHistoryResponse;
struct CreditInvoicePayment;
struct CreditInvoiceResponse;
struct CreditNoteOtpRequest;
struct CreditSettlementRequest;
struct CreditSettlementResponse;
struct CustomerCreateRequest;
struct CustomerCreationResponse;
struct CustomerResponse;
struct CustomerSearchRequest;
struct DeletePrinterRequest;
struct DeleteProformaInvoiceRequest;
struct EStoreSettingRequest;
struct EStoreSettingResponse;
struct EStoreStatsRequest;
struct EStoreStatsResponse;
struct EWayBillRequest;
struct EmailReportRequest;
struct EmailReportResponse;
struct EmployeeSalesRequest;
struct EmployeeSalesResponse;
struct EntitySalesRequest;
struct EntityWiseSalesResponse;
struct ExpenseCategoryResponse;
struct ExpenseListRequest;
struct ExpenseOrderDetailRequest;
struct ExpenseOrderDetailResponse;
struct ExpenseOrderListResponse;
struct ExpenseSaveRequest;
struct FetchOnlineOrderDetailRequest;
struct FetchOnlineOrdersDetailResponseDto;
struct FetchOnlineOrdersRequest;
struct FulfillSalesOrderRequest;
struct GetPrinterResponse;
struct GetSalesOrderDetailRequest;
struct GetSalesOrderFulfillmentDetailRequest;
struct GetSalesOrderFulfillmentsRequest;
struct GetSalesOrdersRequest;
struct GetSalesQuotationDetailRequest;
struct GetSalesQuotationsRequest;
struct GstDetailRequest;
struct GstDetailsResponse;
struct InitiateCloudPaymentRequest;
struct InitiateCloudPaymentResponse;
struct InvoiceSalesOrderRequest;
struct ManufacturerResponse;
struct MapNetworkDevicePaymentConfigurationRequest;
struct MerchantTransactionHistoryRequest;
struct MerchantTransactionResponse;
struct NectorOtpResponse;
struct NectorRedemptionRequest;
struct NectorRedemptionResponse;
struct NectorSearchCustomerResponse;
struct NectorSendOtpRequest;
struct NetworkDeviceCancelTransactionRequest;
struct NetworkDeviceCancelTransactionResponse;
struct NetworkDevicePaymentStatusRequest;
struct NetworkDevicePaymentStatusResponse;
struct NetworkDeviceTransactionRequest;
struct NetworkDeviceTransactionResponse;
struct NetworkDeviceVoidTransactionRequest;
struct NetworkDeviceVoidTransactionResponse;
struct OnlineOrderStatusRequest;
struct OnlineOrdersResponseDTO;
struct PICreationResponse;
struct PIRequest;
struct PIResponse;
struct PaytmCancelTransactionRequest;
struct PaytmStatusResponse;
struct PaytmTransactionRequest;
struct PaytmTransactionResponse;
struct PaytmTransactionStatusRequest;
struct PaytmVoidTransactionRequest;
struct PaytmVoidTransactionResponse;
struct PoStockRequisitionResponse;
struct PrinterConfigurationResponse;
struct PrinterRequest;
struct PrinterResponse;
struct ProcessReturnSalesOrderRequest;
struct ProductSalesRequest;
struct ProductSummaryResponse;
struct PurchaseOrderDetailRequest;
struct PurchaseOrderDetailResponse;
struct PurchaseOrderRequest;
struct PurchaseOrderResponse;
struct RazorpayPaymentResponse;
struct RazorpayStatusRequest;
struct RazorpayTransactionRequest;
struct RequisitionResponse;
struct ReturnSalesOrderRequest;
struct SalesOrderDetailResponse;
struct SalesOrderFulfillmentDetailResponse;
struct SalesOrderFulfillmentListResponse;
struct SalesOrderListResponse;
struct SalesQuotationDetailResponse;
struct SalesQuotationListResponse;
struct SalesSummaryRequest;
struct SalesSummaryResponse;
struct SendCreditNoteOtpResponse;
struct SendOtpLoyaltyVerificationResponse;
struct SendProformaOrderEmailRequest;
struct SendRedeemOtpRequest;
struct SourceVendorRequest;
struct SourceVendorResponse;
struct StockInventoryInvoiceRequest;
struct StockInventoryInvoiceResponse;
struct StockLevelResponse;
struct StockMovementRequest;
struct StockMovementResponse;
struct StockRemarkValidationRequest;
struct StockRemarkValidationResponse;
// This is the requisition itself, which requestStock posts. StockRequisitionRequest, two lines
// down, is what getStockRequisitionDetail takes to read one back.
struct StockRequisition;
struct StockRequisitionPdfRequest;
struct StockRequisitionRequest;
struct StockRequisitionResponse;
// The movement to be booked, posted by stockTransaction. StockTransactionRequest belongs to
// getStockTransactionDetail, and the two are easily mixed up by name.
struct StockTransaction;
struct StockTransactionPdfRequest;
struct StockTransactionPdfResponse;
struct StockTransactionRequest;
struct StockTransactionResponse;
struct StockTransferRuleRequest;
struct StockTransferRuleResponse;
struct UnblockVoucherRequest;
struct UnblockVoucherResponse;
struct UnicommerceCancellationOrderRequest;
struct UnicommerceCancellationOrderResponse;
struct UnicommerceEasyEcomMarkReturnRequest;
struct UnicommerceGenerateEasyEcomInvoicePdfRequest;
struct UnicommerceGenerateEasyEcomInvoiceResponse;
struct UnicommerceGenerateInvoicePdfRequest;
struct UnicommerceGeneratePdfResponse;
struct UnicommerceGenericResponse;
struct UnicommerceManifestDispatchRequest;
struct UnicommerceManifestFetchRequest;
struct UnicommerceManifestResponse;
struct UnicommerceMarkReturnRequest;
struct UnicommerceReturnDetailRequest;
struct UnicommerceReturnDetailResponse;
struct UnicommerceReturnListRequest;
struct UnicommerceReturnListResponse;
struct UnicommerceShippingLabelRequest;
struct UnicommerceTrackerRequest;
struct UnicommerceTrackerResponse;
struct UpdateCustomerPhoneRequest;
struct UpdateOnlineOrderStatusResponse;
struct UpdateSalesQuotationStatusRequest;
struct UrbanpiperItemStatusRequest;
struct ValidateCouponRequest;
struct ValidateCouponResponse;
struct ValidateVoucherRequest;
struct ValidateVoucherResponse;
struct VendorBillDetailRequest;
struct ViewProformaInvoiceRequest;
struct WorldLineTransactionRequest;
struct WorldlineCancelResponse;
struct WorldlineCancelTransactionRequest;
struct WorldlineInitiateResponse;
struct WorldlineStatusResponse;
struct WorldlineTransactionStatusRequest;
struct WorldlineVoidResponse;
struct WorldlineVoidTransactionRequest;
}  // namespace zt_core

namespace zt_network {

// The payload type of uploadLogFile and updatePrintCount, where the caller learns from the
// BaseResponse whether the call worked and gets no record back.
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
    // The result is a coroutine task around a BaseResponse, so the caller has to co_await it and
    // then look at the response before using the payload. Naming the alias with a record that is
    // just declared is fine; awaiting it needs the complete record.
    template <typename T>
    using Reply = QCoro::Task<zt_core::BaseResponse<T>>;
    using Json = zt_core::Json;

    // Gives out a reference, so ownership stays with the service and the caller must not keep it
    // beyond the service's life. The method is const, yet the client it returns is not, so a const
    // service still lets its caller change the client.
    virtual zt_core::HttpClient& client() const = 0;

    // --- sign-in, device and app ---------------------------------------------
    virtual Reply<zt_core::AccessTokenInfo> generateToken(const zt_core::GenerateTokenRequest& request) = 0;
    virtual Reply<zt_core::AuthClientResponse> generateClient(const zt_core::AuthClientRequest& request) = 0;
    virtual Reply<zt_core::LoginResponse> login(const zt_core::LoginRequest& request) = 0;
    // Both arguments are QString, so swapping id and secret compiles without a warning. The answer
    // is a list, which the caller has to check for being empty before taking the first entry.
    virtual Reply<std::vector<zt_core::MerchantLoggedInfo>> merchantLoginInfo(const QString& clientId,
                                                                              const QString& clientSecret) = 0;
    virtual Reply<zt_core::DemoRequestResponse> submitDemoRequest(const zt_core::DemoRequest& request) = 0;
    // First of three separate calls: the code is sent, verifyOtpForForgotPassword checks it, and
    // updateLoginPassword sets the new password. Nothing is remembered here between them, so the
    // caller carries over what the later requests need.
    virtual Reply<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword(
        const zt_core::SendOtpForForgotPasswordRequest& request) = 0;
    virtual Reply<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword(
        const zt_core::VerifyOtpForForgotPasswordRequest& request) = 0;
    virtual Reply<zt_core::UpdateLoginPasswordResponse> updateLoginPassword(
        const zt_core::UpdateLoginPasswordRequest& request) = 0;
    // The answer is the login-status record, although the request and the method speak of
    // onboarding; include the header of that record when reading it.
    virtual Reply<zt_core::CheckLoginStatusResponse> checkThirdPartyUserOnboardingStatus(
        const zt_core::CheckThirdPartyUserOnboardingStatusRequest& request) = 0;
    // Takes two ids of different types: the store as a number, the device as text. The compiler
    // therefore catches a swap here, unlike in calls that differ just by store or chain.
    virtual Reply<zt_core::ResetDeviceResponse> resetDevice(qint64 storeId, const QString& deviceId) = 0;
    // Checking and downloading are two calls with separate records. This one starts no download by
    // itself, so the caller decides from the answer whether to go on with downloadBuildUpdate.
    virtual Reply<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(const zt_core::CheckBuildUpdateRequest& request) = 0;
    // The reply's download address is handed on as given: the updater that
    // fetches the build checks its scheme and signature.
    virtual Reply<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate(
        const zt_core::DownloadBuildUpdateRequest& request) = 0;
    // Reads the whole file first (throws std::runtime_error with the file
    // system's message when it cannot), then posts "logfile" and "eventType".
    virtual Reply<Nothing> uploadLogFile(qint64 id, const QString& eventType, const QString& filePath) = 0;
    // The chain may be absent here. What goes out in its place is a choice of the single operation
    // and not a rule of the interface: invoiceSalesOrder sends "0", the terminal calls send "-1".
    // Do not assume that one stands for the other when moving code between them.
    virtual Reply<zt_core::AppSettingResponse> getAppSettings(std::optional<qint64> chainId) = 0;

    // --- master-data downloads -----------------------------------------------
    virtual Reply<zt_core::ProductStats> getProductCount(qint64 storeId) = 0;
    // Keyed by the store, while the images and batch variants of the same products are keyed by
    // the chain. Both ids are qint64, so passing the wrong one compiles and asks about another
    // entity.
    virtual Reply<zt_core::ProductResponse> getProducts(qint64 storeId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::ProductImageResponse> getProductsImage(qint64 chainId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::BatchVariantResponse> getBatchVariants(qint64 chainId, const zt_core::ProductRequest& page) = 0;
    virtual Reply<zt_core::CategoryResponse> getCategories(qint64 storeId) = 0;
    virtual Reply<zt_core::BrandListResponse> getBrands(qint64 storeId) = 0;
    virtual Reply<zt_core::CustomAttributeResponse> getCustomAttributes(qint64 chainId) = 0;
    virtual Reply<zt_core::DepartmentResponse> getDepartments(qint64 chainId) = 0;
    virtual Reply<zt_core::MeasurementUnitResponse> getMeasurementUnit(qint64 chainId) = 0;
    // Taxes and charges go by store, but the two HSN downloads that follow go by chain, so a
    // refresh of tax data needs both ids at hand.
    virtual Reply<zt_core::TaxChargeResponse> getTaxAndCharges(qint64 storeId) = 0;
    // The payload is a bare list with no record around it. An answer without entries is an empty
    // vector, which is different from a failed response, so test the response first and the size
    // second.
    virtual Reply<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeList(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMapping(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::ChannelResponse>> fetchChannels(qint64 chainId) = 0;
    virtual Reply<std::vector<zt_core::PriceListSummaryResponse>> getPriceListSummary(qint64 chainId) = 0;
    virtual Reply<zt_core::BundleResponse> getBundles(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierResponse> getModifiers(qint64 chainId) = 0;
    // Modifiers, groups and the two maps arrive through four independent calls. The maps are of
    // use together with the lists they link, and any one of the four can fail alone, so a caller
    // should not replace its stored set on the strength of a partial refresh.
    virtual Reply<zt_core::ModifierGroupResponse> getModifierGroup(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierGroupMapResponse> getModifierGroupMap(qint64 chainId) = 0;
    virtual Reply<zt_core::ModifierProductMapResponse> getModifierProductMap(qint64 chainId) = 0;
    // Discounts are fetched per store and gift vouchers per chain, although they stand side by
    // side here.
    virtual Reply<zt_core::DiscountResponse> getDiscounts(qint64 storeId) = 0;
    virtual Reply<zt_core::GiftVoucherResponse> getGiftVouchers(qint64 chainId) = 0;

    virtual Reply<zt_core::ChainResponse> getChainInfo(qint64 chainId) = 0;
    // Returns the same StoreResponse as getStoreInfo below, but takes a chain id where that one
    // takes a store id. Neither the argument type nor the answer type reveals a mix-up.
    virtual Reply<zt_core::StoreResponse> getStores(qint64 chainId) = 0;
    virtual Reply<zt_core::StoreResponse> getStoreInfo(qint64 storeId) = 0;
    // No serial number requests "devices/" with an empty last segment.
    virtual Reply<zt_core::DeviceResponse> getDeviceInfo(qint64 storeId, const std::optional<QString>& serialNumber) = 0;
    // "userID" carries the user id, and is not sent at all without one.
    virtual Reply<zt_core::CounterListResponse> getCounterList(std::optional<qint64> chainId,
                                                               const std::optional<QString>& userId) = 0;
    // Employees, roles and permissions are three downloads with the same store id. They are not
    // fetched as one unit, so roles can be newer than the employees that refer to them when a
    // change falls between two calls.
    virtual Reply<zt_core::UserResponse> getEmployees(qint64 storeId) = 0;
    virtual Reply<zt_core::RoleResponse> getEmployeeRoles(qint64 storeId) = 0;
    virtual Reply<zt_core::PermissionResponse> getEmployeePermissions(qint64 storeId) = 0;
    // One call answers for one page. The caller moves the PageRequest on and decides when to stop;
    // nothing in the interface follows up with the next page.
    virtual Reply<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, const zt_core::PageRequest& page) = 0;
    virtual Reply<zt_core::StateResponse> getStates(qint64 chainId) = 0;

    virtual Reply<zt_core::PaymentsResponse> getPayments(qint64 storeId) = 0;
    virtual Reply<zt_core::AccountsInformationResponse> getAccounts(qint64 storeId) = 0;
    virtual Reply<zt_core::GlobalTypeInformationResponse> getGlobalTypes(qint64 storeId) = 0;
    // The key is the device's text id, with no store or chain beside it. The answer has the same
    // type as that of mapNetworkDevicePaymentConfiguration, so the code that handles a download
    // can also take the result of a new mapping.
    virtual Reply<zt_core::PaymentConfigResponse> getPaymentDeviceConfig(const QString& deviceId) = 0;
    // Unlike the device's own payment configuration, this is asked for by chain, and the request
    // record narrows it down.
    virtual Reply<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminals(
        qint64 chainId, const zt_core::MappedPaymentTerminalRequest& request) = 0;

    virtual Reply<zt_core::ReceiptSettingsResponse> getReceiptSettings(qint64 chainId) = 0;
    virtual Reply<zt_core::GlobalRemarkResponse> getGlobalRemarks(qint64 chainId) = 0;
    // An empty country posts {}, never an empty "country".
    virtual Reply<zt_core::LanguagesResponse> fetchLanguages(const QString& country) = 0;
    // Callers pass the default request: every dimension open.
    virtual Reply<zt_core::SalesOrderConfigResponse> getSoConfigs(qint64 chainId,
                                                                  const zt_core::GetSoConfigsRequest& request) = 0;
    virtual Reply<zt_core::TableInfoResponse> getAllTableInfo(qint64 chainId, const zt_core::TableInfoRequest& request) = 0;
    // Takes nothing but the store, so the device cannot be chosen by argument; a till that needs
    // its own last order has to look at what the answer holds.
    virtual Reply<zt_core::LastOrderResponse> fetchLastOrder(qint64 storeId) = 0;
    virtual Reply<zt_core::VendorResponse> getVendors(qint64 chainId) = 0;
    virtual Reply<zt_core::WarehouseResponse> getWarehouses(qint64 chainId) = 0;

    // --- orders, KOT, invoices, day and shift --------------------------------
    virtual Reply<zt_core::OrderResponse> createOrder(qint64 storeId, const zt_core::CreateOrder& order) = 0;
    // The order map kept in the sync outbox, sent as it is.
    virtual Reply<zt_core::OrderResponse> createOrderRaw(qint64 storeId, const Json& order) = 0;
    // The answer is a refund record and not the changed order, so a caller that shows the order
    // afterwards has to update or fetch it separately.
    virtual Reply<zt_core::OrderRefundResponse> voidOrder(qint64 storeId, const zt_core::VoidOrderRequest& request) = 0;
    // Takes the void as JSON that is already built. A kept body can be posted without a trip
    // through VoidOrderRequest, where fields unknown to the record could be lost.
    virtual Reply<zt_core::OrderRefundResponse> voidOrderRaw(qint64 storeId, const Json& request) = 0;
    // Reports a count and brings nothing back, so a failure shows up in the BaseResponse alone and
    // is easy to overlook when the result is dropped.
    virtual Reply<Nothing> updatePrintCount(qint64 storeId, const zt_core::UpdatePrintCountRequest& request) = 0;
    virtual Reply<zt_core::VoidKotDetailResponse> voidKotDetail(qint64 storeId,
                                                                const zt_core::VoidKotDetailRequest& request) = 0;
    // Summary, search and detail read orders by chain, whereas createOrder and voidOrder write
    // them by store. A caller that has just written an order needs the other id to read it back.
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
    // Opening, closing and reverting a day share StoreDayRequest, so the method chosen is what
    // sets them apart. Closing answers with the generic record, while the other two give a
    // StoreDayResponse; code that handles all three alike has to allow for that.
    virtual Reply<zt_core::GenericApiResponse> dayClose(qint64 storeId, const zt_core::StoreDayRequest& request) = 0;
    virtual Reply<zt_core::StoreDayResponse> dayRevert(qint64 storeId, const zt_core::StoreDayRequest& request) = 0;
    virtual Reply<zt_core::ShiftInfoResponse> getShiftInfo(qint64 storeId) = 0;
    virtual Reply<zt_core::StoreShiftResponse> openShift(qint64 storeId, const zt_core::StoreShiftRequest& request) = 0;
    // Follows the day calls: the request type is shared with openShift, and closing gives back the
    // generic answer in place of the shift record.
    virtual Reply<zt_core::GenericApiResponse> closeShift(qint64 storeId, const zt_core::StoreShiftRequest& request) = 0;
    // {"deviceID"}.
    virtual Reply<zt_core::LastBatchDetailsResponse> fetchLastBatchDetails(qint64 storeId, const Json& body) = 0;
    // {"batchID", "deviceID", "posDate"}; "nonZeroValues" always goes out as the number 1.
    virtual Reply<zt_core::FetchBatchDetailsResponse> fetchBatchDetails(qint64 storeId, const Json& body) = 0;
    // {"batchID", "posDate", "deviceID", "userName", "amount", "storeID",
    // "transactionType", "tenderDeclarations"}, as the cash declaration builds it.
    virtual Reply<zt_core::GenericApiResponse> postBankTransaction(qint64 chainId, const Json& body) = 0;

    // --- customers, credit, coupons, vouchers, loyalty, tax documents --------
    // The customer search is the one store-keyed call of this family.
    virtual Reply<zt_core::CustomerResponse> searchCustomer(qint64 storeId,
                                                            const zt_core::CustomerSearchRequest& request) = 0;
    // Creating goes by chain although searchCustomer goes by store, so a search-then-create flow
    // needs both ids and must not reuse the first for the second.
    virtual Reply<zt_core::CustomerCreationResponse> createCustomer(qint64 chainId,
                                                                    const zt_core::CustomerCreateRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> updateCustomerPhone(qint64 chainId,
                                                                   const zt_core::UpdateCustomerPhoneRequest& request) = 0;
    // This typed form has no parameter for a key, so code that may have to repeat the payment uses
    // advancePaymentRaw, where the same body and the same key are passed again.
    virtual Reply<zt_core::CreditInvoiceResponse> advancePayment(qint64 chainId,
                                                                 const zt_core::CreditInvoicePayment& request) = 0;
    // The advance payment's body as the outbox keeps it, sent under its
    // "Idempotency-Key" (none when empty), so a repeat gets the first answer.
    virtual Reply<zt_core::CreditInvoiceResponse> advancePaymentRaw(qint64 chainId, const Json& body,
                                                                    const QString& idempotencyKey) = 0;
    // The reply is the credit note's OTPResponse.
    virtual Reply<zt_core::SendCreditNoteOtpResponse> sendCreditNoteOTP(qint64 chainId,
                                                                        const zt_core::CreditNoteOtpRequest& request) = 0;
    // Shares its request and its answer with getUnpaidSalesOrders, so the two histories look alike
    // to the compiler. A caller that merges them should note the source of each entry itself.
    virtual Reply<zt_core::CreditHistoryResponse> getCreditInvoiceHistory(qint64 chainId,
                                                                          const zt_core::CreditHistoryRequest& request) = 0;
    virtual Reply<zt_core::CreditHistoryResponse> getUnpaidSalesOrders(qint64 chainId,
                                                                       const zt_core::CreditHistoryRequest& request) = 0;
    // Together with getSalesOrderCreditSettlement this is the typed counterpart of
    // creditSettlementRaw. A body kept for resending has to be stored with its kind, because the
    // raw call cannot tell invoices from sales orders by itself and relies on its salesOrders
    // flag.
    virtual Reply<zt_core::CreditSettlementResponse> getCreditSettlement(
        qint64 chainId, const zt_core::CreditSettlementRequest& request) = 0;
    // The same request, its orders listed as sales orders.
    virtual Reply<zt_core::CreditSettlementResponse> getSalesOrderCreditSettlement(
        qint64 chainId, const zt_core::CreditSettlementRequest& request) = 0;
    // The settlement body kept in the sync outbox, sent as it is under its
    // "Idempotency-Key" (a blank key sends none): to "salesOrder/
    // salesOrderCreditSettlement" for sales orders, else "creditSettlement".
    virtual Reply<zt_core::CreditSettlementResponse> creditSettlementRaw(qint64 chainId, const Json& body,
                                                                         bool salesOrders,
                                                                         const QString& idempotencyKey) = 0;
    // Checking a coupon also blocks it, so this is not a plain read. When the sale is given up the
    // coupon has to be released through unblockCoupon, which takes the same request; keep it until
    // the sale is settled.
    virtual Reply<zt_core::ValidateCouponResponse> validateCoupon(qint64 chainId,
                                                                  const zt_core::ValidateCouponRequest& request) = 0;
    // Releases what validateCoupon blocked, with the same request.
    virtual Reply<zt_core::ValidateCouponResponse> unblockCoupon(qint64 chainId,
                                                                 const zt_core::ValidateCouponRequest& request) = 0;
    virtual Reply<zt_core::ValidateVoucherResponse> validateVoucher(qint64 chainId,
                                                                    const zt_core::ValidateVoucherRequest& request) = 0;
    // Vouchers differ from coupons here: the release has its own request and answer records, so
    // the one used for validation cannot be passed on.
    virtual Reply<zt_core::UnblockVoucherResponse> unblockVoucher(qint64 chainId,
                                                                  const zt_core::UnblockVoucherRequest& request) = 0;
    // Sends a code and no more; the redemption itself is another operation, and the caller has to
    // keep the state between the two.
    virtual Reply<zt_core::SendOtpLoyaltyVerificationResponse> sendLoyaltyVerification(
        qint64 chainId, const zt_core::SendRedeemOtpRequest& request) = 0;
    // The code request for this loyalty service is separate from nectorRedemption. Both have
    // records of their own, so a code entered by the customer has to be carried into the later
    // request by the caller.
    virtual Reply<zt_core::NectorOtpResponse> sendNectorOtp(qint64 chainId,
                                                            const zt_core::NectorSendOtpRequest& request) = 0;
    // Preview, redemption and reversal, told apart by the request's "action".
    virtual Reply<zt_core::NectorRedemptionResponse> nectorRedemption(qint64 chainId,
                                                                      const zt_core::NectorRedemptionRequest& request) = 0;
    // {"mobile": mobile number} and nothing else.
    virtual Reply<zt_core::NectorSearchCustomerResponse> nectorSearchCustomer(qint64 chainId,
                                                                              const QString& mobileNumber) = 0;
    virtual Reply<zt_core::GstDetailsResponse> getGstDetails(qint64 chainId, const zt_core::GstDetailRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> generateEwayBill(qint64 chainId, const zt_core::EWayBillRequest& request) = 0;

    // --- payment terminals ----------------------------------------------------
    // The terminal families take the chain id of the terminal's configuration
    // ("-1" goes out when it carries none); the cloud terminal takes its
    // configuration's chain id as text, and an empty one sends nothing.
    virtual Reply<zt_core::NetworkDeviceTransactionResponse> initiateNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceTransactionRequest& request) = 0;
    // Gives the state at the moment of asking. Nothing is repeated here, so a caller waiting for
    // the customer to pay calls it again at its own pace and sets its own time limit.
    virtual Reply<zt_core::NetworkDevicePaymentStatusResponse> getNetworkDevicePaymentStatus(
        std::optional<qint64> terminalChainId, const zt_core::NetworkDevicePaymentStatusRequest& request) = 0;
    // Cancel and void are two operations with separate requests and answers, so a caller cannot
    // switch from one to the other by changing the method name alone.
    virtual Reply<zt_core::NetworkDeviceCancelTransactionResponse> cancelNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceCancelTransactionRequest& request) = 0;
    virtual Reply<zt_core::NetworkDeviceVoidTransactionResponse> voidNetworkDeviceTransaction(
        std::optional<qint64> terminalChainId, const zt_core::NetworkDeviceVoidTransactionRequest& request) = 0;
    // Shares its answer type with paytmCancelTransaction, while status and void have their own. A
    // handler written for that type should know which of the two calls it is serving.
    virtual Reply<zt_core::PaytmTransactionResponse> initiatePaytmTransaction(
        std::optional<qint64> terminalChainId, const zt_core::PaytmTransactionRequest& request) = 0;
    // The terminal chain id has to come from the same configuration as the one used to start the
    // payment; with an empty optional the "-1" goes out instead of an error, so a lost
    // configuration is not noticed here.
    virtual Reply<zt_core::PaytmStatusResponse> paytmTransactionStatusCheck(
        std::optional<qint64> terminalChainId, const zt_core::PaytmTransactionStatusRequest& request) = 0;
    virtual Reply<zt_core::PaytmTransactionResponse> paytmCancelTransaction(
        std::optional<qint64> terminalChainId, const zt_core::PaytmCancelTransactionRequest& request) = 0;
    virtual Reply<zt_core::PaytmVoidTransactionResponse> paytmVoidTransaction(
        std::optional<qint64> terminalChainId, const zt_core::PaytmVoidTransactionRequest& request) = 0;
    // All four calls of this family answer with RazorpayPaymentResponse, so one handler can read
    // them. What the answer means depends on the call that was made.
    virtual Reply<zt_core::RazorpayPaymentResponse> initiateRazorpayPayment(
        std::optional<qint64> terminalChainId, const zt_core::RazorpayTransactionRequest& request) = 0;
    // Status, cancel and refund take the same request record. A wrong method name therefore
    // compiles, and picking refundRazorpayPayment where a status was wanted moves money; check the
    // name with care when copying one of these lines.
    virtual Reply<zt_core::RazorpayPaymentResponse> checkRazorpayPaymentStatus(
        std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) = 0;
    virtual Reply<zt_core::RazorpayPaymentResponse> cancelRazorpayTransaction(
        std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) = 0;
    virtual Reply<zt_core::RazorpayPaymentResponse> refundRazorpayPayment(
        std::optional<qint64> terminalChainId, const zt_core::RazorpayStatusRequest& request) = 0;
    // The request is spelled WorldLine and the other records of the family Worldline. To the
    // compiler these are different names, so a misspelling shows up as an unknown or incomplete
    // type.
    virtual Reply<zt_core::WorldlineInitiateResponse> initiateWorldLineTransaction(
        std::optional<qint64> terminalChainId, const zt_core::WorldLineTransactionRequest& request) = 0;
    // Each step of this family has its own request and answer, so mixing up two steps is caught
    // when compiling, unlike in the Razorpay calls above.
    virtual Reply<zt_core::WorldlineStatusResponse> worldlineTransactionStatusCheck(
        std::optional<qint64> terminalChainId, const zt_core::WorldlineTransactionStatusRequest& request) = 0;
    virtual Reply<zt_core::WorldlineCancelResponse> worldlineCancelTransaction(
        std::optional<qint64> terminalChainId, const zt_core::WorldlineCancelTransactionRequest& request) = 0;
    virtual Reply<zt_core::WorldlineVoidResponse> worldlineVoidTransaction(
        std::optional<qint64> terminalChainId, const zt_core::WorldlineVoidTransactionRequest& request) = 0;
    // The chain is text here, and an empty string is the missing case. An optional number
    // converted to text by the caller must not turn into "0" or "-1", since either would count as
    // present and be sent.
    virtual Reply<zt_core::InitiateCloudPaymentResponse> initiateCloudPayment(
        const QString& cloudChainId, const zt_core::InitiateCloudPaymentRequest& request) = 0;
    virtual Reply<zt_core::CheckStatusCloudPaymentResponse> checkStatusCloudPayment(
        const QString& cloudChainId, const zt_core::CheckStatusCloudPaymentRequest& request) = 0;
    virtual Reply<zt_core::CancelCloudPaymentResponse> cancelCloudPayment(
        const QString& cloudChainId, const zt_core::CancelCloudPaymentRequest& request) = 0;
    virtual Reply<zt_core::PaymentConfigResponse> mapNetworkDevicePaymentConfiguration(
        qint64 chainId, const zt_core::MapNetworkDevicePaymentConfigurationRequest& request) = 0;
    // Under "v1/duro", "-1" without a chain; pages by the body's "pageNumber".
    virtual Reply<zt_core::MerchantTransactionResponse> getMerchantTransactionHistory(
        std::optional<qint64> chainId, const zt_core::MerchantTransactionHistoryRequest& request) = 0;

    // --- sales orders, quotations, proforma invoices -------------------------
    virtual Reply<zt_core::SalesOrderListResponse> getSalesOrders(qint64 chainId,
                                                                  const zt_core::GetSalesOrdersRequest& request) = 0;
    virtual Reply<zt_core::SalesOrderDetailResponse> getSalesOrderDetail(
        qint64 chainId, const zt_core::GetSalesOrderDetailRequest& request) = 0;
    // ApiProvider serialises the record and goes on through createSalesOrderRaw, so the
    // idempotency key comes from the order's own fields. Fill in the order number and the device
    // before the call; with no number the order is posted without a key.
    virtual Reply<zt_core::GenericApiResponse> createSalesOrder(qint64 chainId,
                                                                const zt_core::CreateSalesOrderRequest& request) = 0;
    // The sales order's body as it was kept (the outbox's resend of a paid
    // order), posted as it is under the same idempotency key.
    virtual Reply<zt_core::GenericApiResponse> createSalesOrderRaw(qint64 chainId, const Json& body) = 0;
    virtual Reply<zt_core::SalesOrderFulfillmentListResponse> getSalesOrderFulfillments(
        qint64 chainId, const zt_core::GetSalesOrderFulfillmentsRequest& request) = 0;
    // Takes a different record from the list call above, although the names differ by little more
    // than an ending. The list gives the entries, and this call is made for the one that is
    // opened.
    virtual Reply<zt_core::SalesOrderFulfillmentDetailResponse> getSalesOrderFulfillmentDetails(
        qint64 chainId, const zt_core::GetSalesOrderFulfillmentDetailRequest& request) = 0;
    // Fulfilling and invoicing are separate posts with the same generic answer. If the second
    // fails the first stands, so the caller has to be able to go on from there and not start again
    // at the beginning.
    virtual Reply<zt_core::GenericApiResponse> fulfillSalesOrder(qint64 chainId,
                                                                 const zt_core::FulfillSalesOrderRequest& request) = 0;
    // "chain or 0".
    virtual Reply<zt_core::GenericApiResponse> invoiceSalesOrder(std::optional<qint64> chainId,
                                                                 const zt_core::InvoiceSalesOrderRequest& request) = 0;
    // The two return calls take the id of the session's chain record.
    virtual Reply<zt_core::GenericApiResponse> returnSalesOrder(qint64 metaChainId,
                                                                const zt_core::ReturnSalesOrderRequest& request) = 0;
    // Creating a return and processing it are two posts with their own records, and both need the
    // same kind of id. Keep the id of the first call for the second.
    virtual Reply<zt_core::GenericApiResponse> processReturnSalesOrder(
        qint64 metaChainId, const zt_core::ProcessReturnSalesOrderRequest& request) = 0;
    virtual Reply<zt_core::SalesQuotationListResponse> getSalesQuotations(
        qint64 chainId, const zt_core::GetSalesQuotationsRequest& request) = 0;
    virtual Reply<zt_core::SalesQuotationDetailResponse> getSalesQuotationDetail(
        qint64 chainId, const zt_core::GetSalesQuotationDetailRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> createSalesQuotation(qint64 chainId,
                                                                    const zt_core::CreateSalesQuotationRequest& request) = 0;
    // The answer is generic, so the changed quotation does not come back as a typed record;
    // getSalesQuotationDetail reads it again.
    virtual Reply<zt_core::GenericApiResponse> updateSalesQuotation(qint64 chainId,
                                                                    const zt_core::CreateSalesQuotationRequest& request) = 0;
    // Changes the status through a record of its own, so the caller need not rebuild the whole
    // quotation, as updateSalesQuotation requires.
    virtual Reply<zt_core::GenericApiResponse> updateSalesQuotationStatus(
        qint64 chainId, const zt_core::UpdateSalesQuotationStatusRequest& request) = 0;
    virtual Reply<zt_core::PIResponse> getProformaInvoices(qint64 chainId, const zt_core::PIRequest& request) = 0;
    // Creation has an answer type of its own, unlike createSalesOrder and createSalesQuotation,
    // which give back the generic one. A shared handler for new documents has to treat this case
    // apart.
    virtual Reply<zt_core::PICreationResponse> createPI(qint64 chainId,
                                                        const zt_core::CreateProformaInvoiceRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> deletePI(qint64 chainId,
                                                        const zt_core::DeleteProformaInvoiceRequest& request) = 0;
    // The chain id travels in the request's body.
    virtual Reply<zt_core::ViewInvoiceResponse> getProformaOrderInvoice(
        const zt_core::ViewProformaInvoiceRequest& request) = 0;
    // Returns the same record as sendOrderMessage and sendOrderEmail, so one handler can report
    // all three.
    virtual Reply<zt_core::SendOrderMessageResponse> sendProformaOrderEmail(
        qint64 chainId, const zt_core::SendProformaOrderEmailRequest& request) = 0;
    // A check that stands alone: no other operation here calls it or takes its result. The caller
    // runs it before invoicing and acts on the answer itself, and stock can still change between
    // the check and the document.
    virtual Reply<zt_core::StockInventoryInvoiceResponse> checkStockInventoryForInvoice(
        qint64 chainId, const zt_core::StockInventoryInvoiceRequest& request) = 0;

    // --- inventory, stock and expenses ---------------------------------------
    virtual Reply<zt_core::PurchaseOrderDetailResponse> getPurchaseOrders(
        qint64 chainId, const zt_core::PurchaseOrderDetailRequest& request) = 0;
    // Mind the answer types, which run against the names: the list call above gives a
    // PurchaseOrderDetailResponse, and this detail call gives a PurchaseOrderResponse. The
    // requests are crossed in the same way, PurchaseOrderRequest belonging here.
    virtual Reply<zt_core::PurchaseOrderResponse> getPurchaseOrderDetail(qint64 chainId,
                                                                         const zt_core::PurchaseOrderRequest& request) = 0;
    // No key can be passed to this form. To be able to repeat an order after a lost answer, build
    // the body once and use purchaseOrderRaw with a key that is kept along with it.
    virtual Reply<zt_core::CreatePurchaseOrderResponse> createPurchaseOrder(
        qint64 chainId, const zt_core::CreatePurchaseOrderRequest& request) = 0;
    // Has the same request and answer as createPurchaseOrder. In purchaseOrderRaw the choice
    // between the two is the last argument, a bare bool, so a kept body needs that flag stored
    // with it.
    virtual Reply<zt_core::CreatePurchaseOrderResponse> updatePurchaseOrder(
        qint64 chainId, const zt_core::CreatePurchaseOrderRequest& request) = 0;
    // The order's body as first built, to "purchaseOrder" (or, `update`,
    // "updatePurchaseOrder") under its "Idempotency-Key" (none when blank),
    // so a repeat gets the first answer.
    virtual Reply<zt_core::CreatePurchaseOrderResponse> purchaseOrderRaw(qint64 chainId, const Json& body,
                                                                         const QString& idempotencyKey,
                                                                         bool update) = 0;
    // Gives the purchase-order answer and not a record of its own, so a change to
    // PurchaseOrderResponse made for orders affects vendor bills as well.
    virtual Reply<zt_core::PurchaseOrderResponse> getVendorBillDetail(qint64 chainId,
                                                                      const zt_core::VendorBillDetailRequest& request) = 0;
    // Books a movement, while the "Request" record of the same name goes with the detail call
    // below. The typed form takes no key, and this family has no raw variant for stock
    // transactions.
    virtual Reply<zt_core::StockTransactionResponse> stockTransaction(qint64 chainId,
                                                                      const zt_core::StockTransaction& request) = 0;
    virtual Reply<zt_core::AddStockTransferResponse> getStockTransactionDetail(
        qint64 chainId, const zt_core::StockTransactionRequest& request) = 0;
    virtual Reply<zt_core::StockRemarkValidationResponse> stockRemarkValidation(
        qint64 chainId, const zt_core::StockRemarkValidationRequest& request) = 0;
    // Suits a requisition that is sent once. When it may be sent again, keep the built body and
    // its key and go through requestStockRaw.
    virtual Reply<zt_core::StockRequisitionResponse> requestStock(qint64 chainId,
                                                                  const zt_core::StockRequisition& request) = 0;
    // The requisition's body as first built, sent under its "Idempotency-Key"
    // (none when blank): the body has no key of its own, so a retry after a
    // lost answer is known by the header.
    virtual Reply<zt_core::StockRequisitionResponse> requestStockRaw(qint64 chainId, const Json& body,
                                                                     const QString& idempotencyKey) = 0;
    virtual Reply<zt_core::RequisitionResponse> getStockRequisitionDetail(
        qint64 chainId, const zt_core::StockRequisitionRequest& request) = 0;
    // Has no request parameter, so the caller cannot filter or page through it; the chain is the
    // whole question.
    virtual Reply<zt_core::PoStockRequisitionResponse> getPoStockRequisition(qint64 chainId) = 0;
    virtual Reply<zt_core::StockTransactionPdfResponse> getStockRequisitionPdf(
        qint64 chainId, const zt_core::StockRequisitionPdfRequest& request) = 0;
    // Both PDF calls answer with StockTransactionPdfResponse, the requisition one included. The
    // requests differ, so a mix-up of the two documents is caught at compile time on the way in
    // but not on the way out.
    virtual Reply<zt_core::StockTransactionPdfResponse> getStockTransactionPdf(
        qint64 chainId, const zt_core::StockTransactionPdfRequest& request) = 0;
    virtual Reply<zt_core::SourceVendorResponse> getSourceVendors(qint64 chainId,
                                                                  const zt_core::SourceVendorRequest& request) = 0;
    // Chain-keyed like the transfers it concerns. The rule is fetched and not applied:
    // stockTransaction takes no rule, so the caller has to act on it before booking.
    virtual Reply<zt_core::StockTransferRuleResponse> fetchStockTransferRule(
        qint64 chainId, const zt_core::StockTransferRuleRequest& request) = 0;
    // The two raw-map calls: the caller's map is posted as it is, and the
    // decoded answer comes back when it is an object ({} for any other body).
    // They do not wrap failures: an error status or a transport failure throws
    // the HTTP client's exception. Without a chain id nothing is sent and the
    // call throws std::invalid_argument, since an empty id segment would be
    // merged away and reach another endpoint.
    // {"productID"}.
    virtual QCoro::Task<Json> fetchProductGroupForSingleItem(std::optional<qint64> chainId, const Json& body) = 0;
    // {"productID", "userName"} and "batchVariantID" when a batch variant is chosen.
    virtual QCoro::Task<Json> getStoreBatchVariantInventory(std::optional<qint64> chainId, const Json& body) = 0;
    // The categories come without a request, and the expense orders below use separate records, so
    // matching an order to its category is left to the caller.
    virtual Reply<zt_core::ExpenseCategoryResponse> fetchExpenseCategory(qint64 chainId) = 0;
    virtual Reply<zt_core::ExpenseOrderListResponse> fetchExpenseOrders(qint64 chainId,
                                                                        const zt_core::ExpenseListRequest& request) = 0;
    virtual Reply<zt_core::ExpenseOrderDetailResponse> fetchExpenseOrderDetail(
        qint64 chainId, const zt_core::ExpenseOrderDetailRequest& request) = 0;
    virtual Reply<zt_core::GenericApiResponse> createExpenseOrder(qint64 chainId,
                                                                  const zt_core::ExpenseSaveRequest& request) = 0;
    // Creating and updating share ExpenseSaveRequest and the generic answer. Calling
    // createExpenseOrder with an edited expense compiles, so the choice has to follow from whether
    // the expense already exists.
    virtual Reply<zt_core::GenericApiResponse> updateExpenseOrder(qint64 chainId,
                                                                  const zt_core::ExpenseSaveRequest& request) = 0;

    // --- online orders, marketplaces, web store ------------------------------
    virtual Reply<zt_core::OnlineOrdersResponseDTO> fetchOnlineOrders(qint64 chainId,
                                                                      const zt_core::FetchOnlineOrdersRequest& request) = 0;
    // Its answer type ends in Dto, while that of the list above ends in DTO. The two spellings are
    // separate names, and a slip leads to an undeclared type.
    virtual Reply<zt_core::FetchOnlineOrdersDetailResponseDto> fetchOnlineOrderDetail(
        qint64 chainId, const zt_core::FetchOnlineOrderDetailRequest& request) = 0;
    // A web-store order's status.
    virtual Reply<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(
        qint64 chainId, const zt_core::OnlineOrderStatusRequest& request) = 0;
    // An aggregator order's status (the client's hook authorises it).
    virtual Reply<zt_core::UpdateOnlineOrderStatusResponse> updateUrbanPiperOnlineOrderStatus(
        qint64 chainId, const zt_core::OnlineOrderStatusRequest& request) = 0;
    // Carries the configured aggregator value as "Authorization" instead of the
    // bearer token; without one configured it carries none.
    virtual Reply<zt_core::GenericApiResponse> changeUrbanpiperItemStatus(
        qint64 chainId, const zt_core::UrbanpiperItemStatusRequest& request) = 0;
    // Settings and statistics of the web store are two requests with their own records, so one can
    // be refreshed without the other.
    virtual Reply<zt_core::EStoreSettingResponse> getEStoreSetting(qint64 chainId,
                                                                   const zt_core::EStoreSettingRequest& request) = 0;
    virtual Reply<zt_core::EStoreStatsResponse> getEStoreStats(qint64 chainId,
                                                               const zt_core::EStoreStatsRequest& request) = 0;
    // Marketplace pairs: the EasyEcom twin when the store's EasyEcom switch is on.
    virtual Reply<zt_core::UnicommerceReturnListResponse> getReturnTrackerList(
        qint64 chainId, const zt_core::UnicommerceReturnListRequest& request) = 0;
    // Fetches cancellations but shares both records with getReturnTrackerList, a list of returns.
    // The caller has to remember which list it asked for, since the type of the answer does not
    // say.
    virtual Reply<zt_core::UnicommerceReturnListResponse> fetchAllEasyEcomCancellationOrders(
        qint64 chainId, const zt_core::UnicommerceReturnListRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceTrackerResponse> getAwbDetail(qint64 chainId,
                                                                    const zt_core::UnicommerceTrackerRequest& request) = 0;
    // This call, getAwbDetail and the two order trackers below have the same request and answer
    // types. The compiler cannot notice a wrong pick among the four; the store's EasyEcom switch
    // and the kind of number looked up decide.
    virtual Reply<zt_core::UnicommerceTrackerResponse> getEasyEcomAwbDetail(
        qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceTrackerResponse> getOrderTrackerDetails(
        qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceTrackerResponse> getEasyEcomOrderTrackerDetails(
        qint64 chainId, const zt_core::UnicommerceTrackerRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceGenericResponse> markSaleOrderReturned(
        qint64 chainId, const zt_core::UnicommerceMarkReturnRequest& request) = 0;
    // Here the twins do not share a request record, so the EasyEcom switch has to be read before
    // the request is built and not just when the call is made.
    virtual Reply<zt_core::UnicommerceGenericResponse> markEasyEcomReturn(
        qint64 chainId, const zt_core::UnicommerceEasyEcomMarkReturnRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceGeneratePdfResponse> generateInvoicePdf(
        qint64 chainId, const zt_core::UnicommerceGenerateInvoicePdfRequest& request) = 0;
    // Neither the request nor the answer matches that of generateInvoicePdf, so the two branches
    // stay apart until the caller has taken what it needs from its own answer.
    virtual Reply<zt_core::UnicommerceGenerateEasyEcomInvoiceResponse> generateInvoiceEasyEcom(
        qint64 chainId, const zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest& request) = 0;
    // Reads the shipments that setShipmentToManifest later works on. The requests are separate
    // records, so the caller copies over what identifies the chosen shipment.
    virtual Reply<zt_core::UnicommerceManifestResponse> fetchUnicommerceAllShipments(
        qint64 chainId, const zt_core::UnicommerceManifestFetchRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceGenericResponse> setShipmentToManifest(
        qint64 chainId, const zt_core::UnicommerceManifestDispatchRequest& request) = 0;
    // Answers with the generic marketplace record and not with UnicommerceGeneratePdfResponse as
    // generateInvoicePdf does. Code that opens an invoice cannot be reused for a label without a
    // change.
    virtual Reply<zt_core::UnicommerceGenericResponse> generateShippingLabelPdf(
        qint64 chainId, const zt_core::UnicommerceShippingLabelRequest& request) = 0;
    virtual Reply<zt_core::UnicommerceReturnDetailResponse> getReturnTrackerDetail(
        qint64 chainId, const zt_core::UnicommerceReturnDetailRequest& request) = 0;
    // The request record is also the one that allocateCourierForReversePickup takes, so a caller
    // can pass the same object on when it orders the pick-up.
    virtual Reply<zt_core::UnicommerceCancellationOrderResponse> fetchUnicommerceCancellationOrder(
        qint64 chainId, const zt_core::UnicommerceCancellationOrderRequest& request) = 0;
    // The reverse pick-up request is the cancellation's record ("storeID",
    // "proformaInvoiceID").
    virtual Reply<zt_core::UnicommerceGenericResponse> allocateCourierForReversePickup(
        qint64 chainId, const zt_core::UnicommerceCancellationOrderRequest& request) = 0;

    // --- reports ---------------------------------------------------------------
    virtual Reply<zt_core::SalesSummaryResponse> getSalesSummary(qint64 chainId,
                                                                 const zt_core::SalesSummaryRequest& request) = 0;
    // The sales reports by employee, entity and product each have their own pair of records, so a
    // new breakdown needs its own types and does not fit into one of these.
    virtual Reply<zt_core::EmployeeSalesResponse> getEmployeeWiseSales(qint64 chainId,
                                                                       const zt_core::EmployeeSalesRequest& request) = 0;
    virtual Reply<zt_core::EntityWiseSalesResponse> getEntityWiseSales(qint64 chainId,
                                                                       const zt_core::EntitySalesRequest& request) = 0;
    virtual Reply<zt_core::ProductSummaryResponse> getProductWiseSales(qint64 chainId,
                                                                       const zt_core::ProductSalesRequest& request) = 0;
    // The stock level request is the source-vendor record.
    virtual Reply<zt_core::StockLevelResponse> getStockLevel(qint64 chainId, const zt_core::SourceVendorRequest& request) = 0;
    // Uses a record of its own, whereas getStockLevel borrows the one of the source vendors. A
    // field added for stock levels therefore shows up in getSourceVendors too, but not here.
    virtual Reply<zt_core::StockMovementResponse> getStockMovement(qint64 chainId,
                                                                   const zt_core::StockMovementRequest& request) = 0;
    // A POST without any body.
    virtual Reply<zt_core::ManufacturerResponse> getManufacturerData(qint64 chainId) = 0;
    // The answer concerns the mailing and is not the report itself; the figures come from the
    // separate calls above.
    virtual Reply<zt_core::EmailReportResponse> emailReport(qint64 chainId, const zt_core::EmailReportRequest& request) = 0;

    // --- printers --------------------------------------------------------------
    // Keyed by this device's id; the configurations and changes by the chain.
    virtual Reply<zt_core::GetPrinterResponse> getPrinters(const QString& deviceId) = 0;
    // Goes by chain although the printers themselves are fetched by device, so showing a device's
    // printers with their configurations takes two calls with two different keys.
    virtual Reply<zt_core::PrinterConfigurationResponse> getPrinterConfigs(qint64 chainId) = 0;
    virtual Reply<zt_core::PrinterResponse> addPrinter(qint64 chainId, const zt_core::PrinterRequest& request) = 0;
    // Takes the same record as addPrinter and gives the same answer, so whether a printer is new
    // or changed is expressed by the method alone.
    virtual Reply<zt_core::PrinterResponse> updatePrinter(qint64 chainId, const zt_core::PrinterRequest& request) = 0;
    // Deletion has its own request and the generic answer, so the list of printers does not come
    // back with it; getPrinters, keyed by the device and not by this chain id, fetches it again.
    virtual Reply<zt_core::GenericApiResponse> deletePrinter(qint64 chainId,
                                                             const zt_core::DeletePrinterRequest& request) = 0;
};

}  // namespace zt_network
