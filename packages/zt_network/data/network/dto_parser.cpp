/*
 * Fills one table that pairs REST result types with the functions that build them from an answer,
 * and gives that same table to whoever asks. buildDtoParserTable registers types in three forms:
 * records read from a parsed answer object, pages that can also be read from raw text, and lists
 * whose elements are read one at a time. DTOParser::table builds the table on its first call and
 * afterwards only returns the shared pointer; PostalApiProvider, for one, passes it on from
 * parserTable. A type can be asked for only if it has an entry, so a new answer record needs its
 * include here and a line in the builder.
 */
#include "zt_network/data/network/dto_parser.h"

#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/get_products_by_product_id_response.h"
#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_search_response.h"
#include "zt_core/models/order/answers/order_summary_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/answers/void_kot_detail_response.h"
#include "zt_core/models/sale/customer_wallet_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_core/models/session/merchant_logged_info.h"
// The sales documents, online orders, reservations and stock reports.
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_core/models/reservation/active_slots_response.h"
#include "zt_core/models/reservation/reservation_booking_response.h"
#include "zt_core/models/reservation/store_reservation_response.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/sales_order/sales_order_config_response.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_list_response.h"
#include "zt_core/models/sales_order/sales_order_list_response.h"
#include "zt_core/models/sales_order/sales_order_list_response_dto.h"
#include "zt_core/models/sales_order/sales_order_response.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"
#include "zt_core/locale/languages_response.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_core/models/restaurant/table_info_response.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/settings/app_update_records.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/models/store/store_response.h"
// The customer, sales-document, inventory, online-order, report and printer
// replies of the second endpoint families.
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/inventory/purchase_order_detail_response.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_core/models/report/email_report_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/models/sale/pine_labs_records.h"
#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_core/models/store/estore_records.h"
// Answers whose records were written before they were listed: the postal
// directory, customer creation, vendor invoices, band configuration, the
// payment fee breakdown and the dashboard.
#include "zt_core/models/customer/add_customer_response.h"
#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/models/inventory/vendor_invoice_response.h"
#include "zt_core/models/report/dashboard_responses.h"
#include "zt_core/models/sale/fee_breakdown_response.h"
#include "zt_core/models/store/band_configuration_response.h"
// The sibling product's token, payment-rail and account answers.
#include "zt_core/models/tavoro/tavoro_account_responses.h"
#include "zt_core/models/tavoro/tavoro_device_validation_response.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/models/tavoro/tavoro_token_response.h"
#include "zt_network/data/model/nothing.h"

namespace zt_network {

using namespace zt_core;

namespace {

// The template argument is both the type the entry stands for and the place its reader comes from,
// so an entry cannot pair one type with another type's fromJson. T must have a static fromJson
// that accepts a Json; a type without one stops the build at its addRecord line instead of failing
// when an answer arrives.
template <typename T>
void addRecord(ParserTable& table) {
    // The lambda captures nothing, so the stored reader refers to no local of the builder and
    // stays usable for as long as the table lives. Writing the call out also lets T::fromJson have
    // overloads or default arguments, which passing its bare address would not allow.
    table.add<T>([](const Json& json) { return T::fromJson(json); });
}

// The download pages, megabytes each, are read straight from their text.
template <typename T>
void addPage(ParserTable& table) {
    // A page type supplies two readers, one for a parsed Json and one for the text itself, and
    // needs both static functions to compile. The string_view does not own its characters, so
    // fromPageText has to copy whatever the record keeps. Which reader runs is not decided here,
    // so a change to the fields of a page record belongs in both, or the same answer would give
    // different records depending on the path taken.
    table.addPage<T>([](const Json& json) { return T::fromJson(json); },
                     [](std::string_view text, Json* top) { return T::fromPageText(text, top); });
}

// Called from one place, the static in DTOParser::table. The table can be changed only while this
// function runs: the return type adds const, so those who hold the result can look entries up but
// cannot add any.
std::shared_ptr<const ParserTable> buildDtoParserTable() {
    auto table = std::make_shared<ParserTable>();
    // Records built from the whole answer object, in the order of their areas.
    addRecord<GlobalTypeInformationResponse>(*table);
    // Each of these statements registers one type and reads nothing back from the table, so the
    // grouping by area only helps people find an entry. A new record goes into the group of its
    // area, with the helper that fits the shape of its answer.
    addRecord<DepartmentResponse>(*table);
    addRecord<GetProductsByProductIdResponse>(*table);
    addRecord<CategoryResponse>(*table);
    // A name containing List does not make a list entry. This type is a single record whose
    // fromJson receives the whole answer object and finds any array inside it by itself; the same
    // holds for SalesOrderListResponse, CounterListResponse and the other records of that naming.
    // Only the addList calls at the end produce a list of elements.
    addRecord<BrandListResponse>(*table);
    addRecord<ProductStats>(*table);
    // One of three page types, with CustomerInfoResponse and BatchVariantResponse. Changing this
    // to addRecord would still compile, because the page form needs fromJson as well, but it would
    // drop the text reader, and the whole download would have to become a Json tree before the
    // first product is read.
    addPage<ProductResponse>(*table);
    addRecord<ProductImageResponse>(*table);
    addRecord<TaxChargeResponse>(*table);
    addRecord<MeasurementUnitResponse>(*table);
    addRecord<ManufacturerResponse>(*table);
    addRecord<DiscountResponse>(*table);
    addRecord<ModifierResponse>(*table);
    addRecord<ModifierGroupResponse>(*table);
    addRecord<ModifierGroupMapResponse>(*table);
    addRecord<ModifierProductMapResponse>(*table);
    addRecord<CustomAttributeResponse>(*table);
    addRecord<GiftVoucherResponse>(*table);
    addRecord<GlobalRemarkResponse>(*table);
    addRecord<PaymentConfigResponse>(*table);
    addRecord<PaymentsResponse>(*table);
    // This page type and the CustomerResponse registered further down are separate types with
    // separate readers. A field added to one is not picked up by the other, even where both
    // answers carry it.
    addPage<CustomerInfoResponse>(*table);
    addRecord<CustomerWalletResponse>(*table);
    addRecord<CreditHistoryResponse>(*table);
    addRecord<CreditSettlementResponse>(*table);
    addRecord<CreditInvoiceResponse>(*table);
    addRecord<SendCreditNoteOtpResponse>(*table);
    addRecord<ValidateVoucherResponse>(*table);
    addRecord<UnblockVoucherResponse>(*table);
    addRecord<ValidateCouponResponse>(*table);
    addRecord<SendOtpLoyaltyVerificationResponse>(*table);
    addRecord<OrderResponse>(*table);
    addRecord<OrderSummaryResponse>(*table);
    // The order replies are registered type by type, with no fallback between them. A call that
    // asks for OrderDetailResponse is served by this entry alone, so removing it would leave that
    // call without a result although OrderResponse and OrderSummaryResponse are still listed.
    addRecord<OrderDetailResponse>(*table);
    addRecord<OrderSearchResponse>(*table);
    addRecord<OrderRefundResponse>(*table);
    addRecord<LastOrderResponse>(*table);
    addRecord<ViewInvoiceResponse>(*table);
    addRecord<SendOrderMessageResponse>(*table);
    addRecord<VoidKotDetailResponse>(*table);
    addRecord<UnicommerceGenerateEasyEcomInvoiceResponse>(*table);
    // Sales orders, quotations, proformas, online orders, the sales-order
    // configuration download and reservations.
    addRecord<SalesOrderListResponse>(*table);
    addRecord<SalesOrderDetailResponse>(*table);
    addRecord<SalesOrderFulfillmentListResponse>(*table);
    addRecord<SalesOrderFulfillmentDetailResponse>(*table);
    addRecord<SalesOrderResponse>(*table);
    // SalesOrderListResponse and SalesOrderListResponseDto are two C++ types, each with its own
    // fromJson, so both lines are needed and neither is a duplicate. The suffix has no influence
    // on how an answer is read; that depends on which helper registers the type.
    addRecord<SalesOrderListResponseDto>(*table);
    addRecord<SalesOrderConfigResponse>(*table);
    addRecord<SalesQuotationListResponse>(*table);
    addRecord<SalesQuotationDetailResponse>(*table);
    addRecord<PIResponse>(*table);
    addRecord<PICreationResponse>(*table);
    addRecord<OnlineOrdersResponseDTO>(*table);
    addRecord<FetchOnlineOrdersDetailResponseDto>(*table);
    addRecord<UpdateOnlineOrderStatusResponse>(*table);
    addRecord<StoreReservationResponse>(*table);
    addRecord<ActiveSlotsResponse>(*table);
    addRecord<ReservationBookingResponse>(*table);
    // The two stock reports.
    addRecord<StockLevelResponse>(*table);
    // Both stock reports are read as ordinary records, so their answers are parsed completely
    // before fromJson runs. Moving one to addPage would first need a fromPageText on its type.
    addRecord<StockMovementResponse>(*table);
    // The sign-in, device, app, master-data, day and shift replies of the
    // back-office endpoints.
    addRecord<AccessTokenInfo>(*table);
    addRecord<AuthClientResponse>(*table);
    addRecord<LoginResponse>(*table);
    addRecord<DemoRequestResponse>(*table);
    addRecord<SendOtpForForgotPasswordResponse>(*table);
    addRecord<VerifyOtpForForgotPasswordResponse>(*table);
    addRecord<UpdateLoginPasswordResponse>(*table);
    addRecord<CheckLoginStatusResponse>(*table);
    addRecord<ResetDeviceResponse>(*table);
    addRecord<CheckBuildUpdateResponse>(*table);
    addRecord<DownloadBuildUpdateResponse>(*table);
    addRecord<AppSettingResponse>(*table);
    // The last of the three page types, and the only one in this group. Its neighbours are master
    // data too but use the record form, so keep the helper when lines are moved or copied here.
    addPage<BatchVariantResponse>(*table);
    addRecord<BundleResponse>(*table);
    addRecord<ChainResponse>(*table);
    addRecord<StoreResponse>(*table);
    addRecord<DeviceResponse>(*table);
    addRecord<CounterListResponse>(*table);
    addRecord<UserResponse>(*table);
    addRecord<RoleResponse>(*table);
    addRecord<PermissionResponse>(*table);
    addRecord<StateResponse>(*table);
    addRecord<AccountsInformationResponse>(*table);
    addRecord<MappedPaymentTerminalResponse>(*table);
    addRecord<ReceiptSettingsResponse>(*table);
    addRecord<LanguagesResponse>(*table);
    addRecord<TableInfoResponse>(*table);
    addRecord<VendorResponse>(*table);
    addRecord<WarehouseResponse>(*table);
    addRecord<DaysInfoResponse>(*table);
    addRecord<StoreDayResponse>(*table);
    // One entry serves every call that asks for this type, whatever area the call belongs to, so
    // it is listed once, between the day and shift replies, and not again in the other groups.
    addRecord<GenericApiResponse>(*table);
    addRecord<ShiftInfoResponse>(*table);
    addRecord<StoreShiftResponse>(*table);
    addRecord<LastBatchDetailsResponse>(*table);
    addRecord<FetchBatchDetailsResponse>(*table);
    // Customers, loyalty, sales documents, inventory and expenses, the web
    // store and marketplaces, reports and printers.
    addRecord<CustomerResponse>(*table);
    // Creating a customer has two result types in this table, this one and AddCustomerResponse
    // near the end. They are not interchangeable: the type a call names decides which fromJson
    // reads its answer.
    addRecord<CustomerCreationResponse>(*table);
    addRecord<NectorOtpResponse>(*table);
    addRecord<NectorRedemptionResponse>(*table);
    addRecord<NectorSearchCustomerResponse>(*table);
    addRecord<GstDetailsResponse>(*table);
    addRecord<StockInventoryInvoiceResponse>(*table);
    addRecord<PurchaseOrderDetailResponse>(*table);
    addRecord<PurchaseOrderResponse>(*table);
    addRecord<CreatePurchaseOrderResponse>(*table);
    addRecord<StockTransactionResponse>(*table);
    addRecord<AddStockTransferResponse>(*table);
    addRecord<StockRemarkValidationResponse>(*table);
    addRecord<StockRequisitionResponse>(*table);
    addRecord<RequisitionResponse>(*table);
    // StockRequisitionResponse, RequisitionResponse and PoStockRequisitionResponse are three
    // separate entries. Check which of them a call asks for before changing a reader, since an
    // edit to one leaves the other two as they were.
    addRecord<PoStockRequisitionResponse>(*table);
    addRecord<StockTransactionPdfResponse>(*table);
    addRecord<SourceVendorResponse>(*table);
    addRecord<StockTransferRuleResponse>(*table);
    addRecord<ExpenseCategoryResponse>(*table);
    addRecord<ExpenseOrderListResponse>(*table);
    addRecord<ExpenseOrderDetailResponse>(*table);
    addRecord<EStoreSettingResponse>(*table);
    addRecord<EStoreStatsResponse>(*table);
    addRecord<UnicommerceReturnListResponse>(*table);
    addRecord<UnicommerceTrackerResponse>(*table);
    // This type has its own entry beside GenericApiResponse. The two share no reader here, so a
    // change to how one is read does not reach the other.
    addRecord<UnicommerceGenericResponse>(*table);
    addRecord<UnicommerceGeneratePdfResponse>(*table);
    addRecord<UnicommerceManifestResponse>(*table);
    addRecord<UnicommerceReturnDetailResponse>(*table);
    addRecord<UnicommerceCancellationOrderResponse>(*table);
    addRecord<SalesSummaryResponse>(*table);
    addRecord<EmployeeSalesResponse>(*table);
    addRecord<EntityWiseSalesResponse>(*table);
    addRecord<ProductSummaryResponse>(*table);
    addRecord<EmailReportResponse>(*table);
    addRecord<GetPrinterResponse>(*table);
    addRecord<PrinterConfigurationResponse>(*table);
    addRecord<PrinterResponse>(*table);
    // The payment terminals and the wallet's history.
    addRecord<NetworkDeviceTransactionResponse>(*table);
    // There is no reader per payment provider. Each reply type is listed by itself, so when a
    // provider gains another kind of reply, that type needs its own line even though its siblings
    // are already here.
    addRecord<NetworkDevicePaymentStatusResponse>(*table);
    addRecord<NetworkDeviceCancelTransactionResponse>(*table);
    addRecord<NetworkDeviceVoidTransactionResponse>(*table);
    addRecord<PaytmTransactionResponse>(*table);
    addRecord<PaytmStatusResponse>(*table);
    addRecord<PaytmVoidTransactionResponse>(*table);
    addRecord<PineLabsCardPaymentInitiationResponse>(*table);
    addRecord<PineLabsCardPaymentStatusResponse>(*table);
    addRecord<RazorpayPaymentResponse>(*table);
    addRecord<WorldlineInitiateResponse>(*table);
    addRecord<WorldlineStatusResponse>(*table);
    addRecord<WorldlineCancelResponse>(*table);
    addRecord<WorldlineVoidResponse>(*table);
    addRecord<InitiateCloudPaymentResponse>(*table);
    addRecord<CheckStatusCloudPaymentResponse>(*table);
    addRecord<CancelCloudPaymentResponse>(*table);
    addRecord<MerchantTransactionResponse>(*table);
    addRecord<FeeBreakdownResponse>(*table);
    // The sibling product's merchant data and device registration.
    addRecord<GetTavoroMerchantData>(*table);
    addRecord<RegisterDeviceForAuthResponse>(*table);
    // Its token grant, device validation, payment rails and account.
    addRecord<TavoroTokenResponse>(*table);
    // Listed apart from RegisterDeviceForAuthResponse and DeviceResponse, which are also about
    // devices: the entries are found by type, not by subject.
    addRecord<TavoroDeviceValidationResponse>(*table);
    addRecord<TavoroBankTransferInitiateResponse>(*table);
    addRecord<TavoroBankXferCheckPaymentResponse>(*table);
    addRecord<TavoroCancelPaymentResponse>(*table);
    addRecord<GetUssdPaymentsBanksResponse>(*table);
    addRecord<InitiateBankUssdPaymentsResponse>(*table);
    addRecord<GetAccountBalanceResponse>(*table);
    addRecord<ExportTransactionHistoryResponse>(*table);
    // The postal directory, customer creation, vendor invoices, the band
    // configuration and the dashboard.
    addRecord<PostalAddressResponse>(*table);
    // PostalAddressResponse, registered just above as a record, appears again among the lists with
    // a different reader. The record form goes through fromJson and the list form through
    // fromDirectoryAnswer, so a change to that type has to be checked against both entry points.
    addRecord<AddCustomerResponse>(*table);
    addRecord<VendorInvoiceResponse>(*table);
    addRecord<BandConfigurationResponse>(*table);
    addRecord<DashboardHomeStatsResponse>(*table);
    addRecord<KpiSummaryResponse>(*table);
    addRecord<PaymentBreakupResponse>(*table);
    addRecord<TopSellersResponse>(*table);
    // Registered as a record, so its fromJson is given the whole answer object, not one hour's
    // element of an array. To get a list of such elements, the type would need an addList entry.
    addRecord<SalesByHourDto>(*table);
    addRecord<OperationsSummaryResponse>(*table);
    // Lists: the merchant session check answers an array (under "custom_key_list");
    // the downloads answer an object whose "data" is absent when there is nothing.
    table->addList<MerchantLoggedInfo>([](const Json& j) { return MerchantLoggedInfo::fromJson(j); });
    // The postal directory answers an array of one reply.
    table->addList<PostalAddressResponse>([](const Json& j) { return PostalAddressResponse::fromDirectoryAnswer(j); });
    // The lambda is called for one element at a time, not for the answer object. With "data"
    // holding two elements the result is a list of two channels; with "data" absent, readsEmpty
    // makes the result a list of none instead of a failure. MerchantLoggedInfo and
    // PostalAddressResponse above pass neither a key nor this policy, so they take the defaults of
    // addList.
    table->addList<ChannelResponse>([](const Json& j) { return ChannelResponse::fromJson(j); }, "data",
                                    MissingList::readsEmpty);
    // Uses the same key and the same policy as the channels. An empty result therefore does not
    // tell a caller whether the server sent an empty array or left "data" out.
    table->addList<PriceListSummaryResponse>([](const Json& j) { return PriceListSummaryResponse::fromJson(j); },
                                             "data", MissingList::readsEmpty);
    // HsnCodeListDTO is the type of one element here, despite the List in its name: the result is
    // a list of HsnCodeListDTO, and fromJson sees a single entry of the "data" array.
    table->addList<HsnCodeListDTO>([](const Json& j) { return HsnCodeListDTO::fromJson(j); }, "data",
                                   MissingList::readsEmpty);
    // ChannelResponse, PriceListSummaryResponse, HsnCodeListDTO and this type are registered as
    // lists only. Asking for a single one of them finds no entry, unless an addRecord line is
    // added as well.
    table->addList<HsnCodeTaxSlabMappingDTO>([](const Json& j) { return HsnCodeTaxSlabMappingDTO::fromJson(j); },
                                             "data", MissingList::readsEmpty);
    // Calls whose answer body does not matter still have to name a result type, and an unlisted
    // type counts as an error. This entry is what lets such a call succeed.
    addRecord<Nothing>(*table);
    return table;
}

}  // namespace

// Returns a copy of the shared pointer, not of the table, so a call after the first costs little
// and a client may keep the pointer as long as it likes.
std::shared_ptr<const ParserTable> DTOParser::table() {
    // A function-local static is initialised when control first reaches it. Threads that arrive
    // together wait until one of them has finished the build, so none sees a half-filled table.
    // Because nothing is built at program start, the result does not depend on the order in which
    // other static objects are set up. If the builder throws, the next call tries again.
    static const std::shared_ptr<const ParserTable> shared = buildDtoParserTable();
    return shared;
}

}  // namespace zt_network
