// The master-data downloads: GET "v1/merchant/<store or chain>/<tail>" with no
// body, the paged ones with "limit" and "offset" headers; the few POSTs send
// their request record.

#include "zt_core/locale/languages_response.h"
#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_core/models/catalogue/product_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/order/requests/table_info_request.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_core/models/restaurant/table_info_response.h"
#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

ApiService::Reply<zt_core::ProductStats> ApiProvider::getProductCount(qint64 storeId) {
    return send<zt_core::ProductStats>(kGet, apiPath(PathId::of(storeId), u"productCount"));
}

ApiService::Reply<zt_core::CategoryResponse> ApiProvider::getCategories(qint64 storeId) {
    return send<zt_core::CategoryResponse>(kGet, apiPath(PathId::of(storeId), u"categories"));
}

ApiService::Reply<zt_core::BrandListResponse> ApiProvider::getBrands(qint64 storeId) {
    return send<zt_core::BrandListResponse>(kGet, apiPath(PathId::of(storeId), u"brands"));
}

ApiService::Reply<zt_core::CustomAttributeResponse> ApiProvider::getCustomAttributes(qint64 chainId) {
    return send<zt_core::CustomAttributeResponse>(kGet, apiPath(PathId::of(chainId), u"attributes"));
}

ApiService::Reply<zt_core::DepartmentResponse> ApiProvider::getDepartments(qint64 chainId) {
    return send<zt_core::DepartmentResponse>(kGet, apiPath(PathId::of(chainId), u"fetchDepartmentsApp"));
}

ApiService::Reply<zt_core::MeasurementUnitResponse> ApiProvider::getMeasurementUnit(qint64 chainId) {
    return send<zt_core::MeasurementUnitResponse>(kGet, apiPath(PathId::of(chainId), u"getUnits"));
}

ApiService::Reply<zt_core::TaxChargeResponse> ApiProvider::getTaxAndCharges(qint64 storeId) {
    return send<zt_core::TaxChargeResponse>(kGet, apiPath(PathId::of(storeId), u"chargeList"));
}

ApiService::Reply<std::vector<zt_core::HsnCodeListDTO>> ApiProvider::getHsnCodeList(qint64 chainId) {
    return send<std::vector<zt_core::HsnCodeListDTO>>(kGet, apiPath(PathId::of(chainId), u"getHSNCodeListIndia"));
}

ApiService::Reply<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> ApiProvider::getHsnCodeTaxSlabMapping(qint64 chainId) {
    return send<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>(kGet, apiPath(PathId::of(chainId), u"getHSNCodeTaxSlabMapping"));
}

ApiService::Reply<std::vector<zt_core::ChannelResponse>> ApiProvider::fetchChannels(qint64 chainId) {
    return send<std::vector<zt_core::ChannelResponse>>(kGet, apiPath(PathId::of(chainId), u"fetchChannels"));
}

ApiService::Reply<std::vector<zt_core::PriceListSummaryResponse>> ApiProvider::getPriceListSummary(qint64 chainId) {
    return send<std::vector<zt_core::PriceListSummaryResponse>>(kGet, apiPath(PathId::of(chainId), u"getPriceListSummary"));
}

ApiService::Reply<zt_core::BundleResponse> ApiProvider::getBundles(qint64 chainId) {
    return send<zt_core::BundleResponse>(kGet, apiPath(PathId::of(chainId), u"fetchProductBundlesApp"));
}

ApiService::Reply<zt_core::ModifierResponse> ApiProvider::getModifiers(qint64 chainId) {
    return send<zt_core::ModifierResponse>(kGet, apiPath(PathId::of(chainId), u"modifiers"));
}

ApiService::Reply<zt_core::ModifierGroupResponse> ApiProvider::getModifierGroup(qint64 chainId) {
    return send<zt_core::ModifierGroupResponse>(kGet, apiPath(PathId::of(chainId), u"modifierGroups"));
}

ApiService::Reply<zt_core::ModifierGroupMapResponse> ApiProvider::getModifierGroupMap(qint64 chainId) {
    return send<zt_core::ModifierGroupMapResponse>(kGet, apiPath(PathId::of(chainId), u"modifierGroupsMap"));
}

ApiService::Reply<zt_core::ModifierProductMapResponse> ApiProvider::getModifierProductMap(qint64 chainId) {
    return send<zt_core::ModifierProductMapResponse>(kGet, apiPath(PathId::of(chainId), u"productModifiers"));
}

ApiService::Reply<zt_core::DiscountResponse> ApiProvider::getDiscounts(qint64 storeId) {
    return send<zt_core::DiscountResponse>(kGet, apiPath(PathId::of(storeId), u"discounts"));
}

ApiService::Reply<zt_core::GiftVoucherResponse> ApiProvider::getGiftVouchers(qint64 chainId) {
    return send<zt_core::GiftVoucherResponse>(kGet, apiPath(PathId::of(chainId), u"fetchGiftVoucher"));
}

ApiService::Reply<zt_core::ChainResponse> ApiProvider::getChainInfo(qint64 chainId) {
    return send<zt_core::ChainResponse>(kGet, apiPath(PathId::of(chainId), u"getChainInfo"));
}

ApiService::Reply<zt_core::StoreResponse> ApiProvider::getStores(qint64 chainId) {
    return send<zt_core::StoreResponse>(kGet, apiPath(PathId::of(chainId), u"getStoreListApp"));
}

ApiService::Reply<zt_core::StoreResponse> ApiProvider::getStoreInfo(qint64 storeId) {
    return send<zt_core::StoreResponse>(kGet, apiPath(PathId::of(storeId), u"getStoreInfo"));
}

ApiService::Reply<zt_core::UserResponse> ApiProvider::getEmployees(qint64 storeId) {
    return send<zt_core::UserResponse>(kGet, apiPath(PathId::of(storeId), u"employees"));
}

ApiService::Reply<zt_core::RoleResponse> ApiProvider::getEmployeeRoles(qint64 storeId) {
    return send<zt_core::RoleResponse>(kGet, apiPath(PathId::of(storeId), u"getRoles"));
}

ApiService::Reply<zt_core::PermissionResponse> ApiProvider::getEmployeePermissions(qint64 storeId) {
    return send<zt_core::PermissionResponse>(kGet, apiPath(PathId::of(storeId), u"permissions"));
}

ApiService::Reply<zt_core::StateResponse> ApiProvider::getStates(qint64 chainId) {
    return send<zt_core::StateResponse>(kGet, apiPath(PathId::of(chainId), u"stateList"));
}

ApiService::Reply<zt_core::PaymentsResponse> ApiProvider::getPayments(qint64 storeId) {
    return send<zt_core::PaymentsResponse>(kGet, apiPath(PathId::of(storeId), u"payments"));
}

ApiService::Reply<zt_core::AccountsInformationResponse> ApiProvider::getAccounts(qint64 storeId) {
    return send<zt_core::AccountsInformationResponse>(kGet, apiPath(PathId::of(storeId), u"accounts"));
}

ApiService::Reply<zt_core::GlobalTypeInformationResponse> ApiProvider::getGlobalTypes(qint64 storeId) {
    return send<zt_core::GlobalTypeInformationResponse>(kGet, apiPath(PathId::of(storeId), u"global"));
}

ApiService::Reply<zt_core::ReceiptSettingsResponse> ApiProvider::getReceiptSettings(qint64 chainId) {
    return send<zt_core::ReceiptSettingsResponse>(kGet, apiPath(PathId::of(chainId), u"getPrintReceiptSettingsInfoApp"));
}

ApiService::Reply<zt_core::GlobalRemarkResponse> ApiProvider::getGlobalRemarks(qint64 chainId) {
    return send<zt_core::GlobalRemarkResponse>(kGet, apiPath(PathId::of(chainId), u"getRemarksApp"));
}

ApiService::Reply<zt_core::LastOrderResponse> ApiProvider::fetchLastOrder(qint64 storeId) {
    return send<zt_core::LastOrderResponse>(kGet, apiPath(PathId::of(storeId), u"lastorder"));
}

ApiService::Reply<zt_core::VendorResponse> ApiProvider::getVendors(qint64 chainId) {
    return send<zt_core::VendorResponse>(kGet, apiPath(PathId::of(chainId), u"getVendors"));
}

ApiService::Reply<zt_core::WarehouseResponse> ApiProvider::getWarehouses(qint64 chainId) {
    return send<zt_core::WarehouseResponse>(kGet, apiPath(PathId::of(chainId), u"getWarehouses"));
}

ApiService::Reply<zt_core::ProductResponse> ApiProvider::getProducts(qint64 storeId, const zt_core::ProductRequest& page) {
    return send<zt_core::ProductResponse>(kGet, apiPath(PathId::of(storeId), u"productsTest"), {}, pageHeaders(page));
}

ApiService::Reply<zt_core::ProductImageResponse> ApiProvider::getProductsImage(qint64 chainId, const zt_core::ProductRequest& page) {
    return send<zt_core::ProductImageResponse>(kGet, apiPath(PathId::of(chainId), u"productImagesUrl"), {}, pageHeaders(page));
}

ApiService::Reply<zt_core::BatchVariantResponse> ApiProvider::getBatchVariants(qint64 chainId, const zt_core::ProductRequest& page) {
    return send<zt_core::BatchVariantResponse>(kGet, apiPath(PathId::of(chainId), u"getProductsBatchVariants"), {}, pageHeaders(page));
}

ApiService::Reply<zt_core::CustomerInfoResponse> ApiProvider::getAllCustomers(qint64 chainId, const zt_core::PageRequest& page) {
    return send<zt_core::CustomerInfoResponse>(kGet, apiPath(PathId::of(chainId), u"customerInfoApp"), {}, pageHeaders(page));
}

ApiService::Reply<zt_core::DeviceResponse> ApiProvider::getDeviceInfo(qint64 storeId,
                                                                      const std::optional<QString>& serialNumber) {
    std::optional<PathId> serial;
    if (serialNumber) serial = PathId::of(*serialNumber);
    return send<zt_core::DeviceResponse>(kGet, apiPath(PathId::of(storeId), u"devices", serial));
}

ApiService::Reply<zt_core::CounterListResponse> ApiProvider::getCounterList(std::optional<qint64> chainId,
                                                                            const std::optional<QString>& userId) {
    // The default headers carry the stored user; without a user this call
    // sends no "userID" at all.
    zt_core::HttpRequest request = httpClient().newRequest(kGet, apiPath(PathId::orZero(chainId), u"fetchStoreCounters"));
    if (userId && !userId->isEmpty()) {
        zt_core::setHeader(request.headers, QStringLiteral("userID"), *userId);
    } else {
        zt_core::removeHeader(request.headers, QStringLiteral("userID"));
    }
    return zt_core::safeApiCall<zt_core::CounterListResponse>(httpClient().fetch(std::move(request)), *this);
}

ApiService::Reply<zt_core::PaymentConfigResponse> ApiProvider::getPaymentDeviceConfig(const QString& deviceId) {
    return send<zt_core::PaymentConfigResponse>(kGet, apiPath(PathId::of(deviceId), u"getPaymentDeviceConfig"));
}

ApiService::Reply<zt_core::MappedPaymentTerminalResponse> ApiProvider::getMappedPaymentTerminals(
    qint64 chainId, const zt_core::MappedPaymentTerminalRequest& request) {
    return send<zt_core::MappedPaymentTerminalResponse>(kPost, apiPath(PathId::of(chainId), u"getMappedPaymentTerminals"),
                                                        request.toJson());
}

ApiService::Reply<zt_core::LanguagesResponse> ApiProvider::fetchLanguages(const QString& country) {
    Json body = Json::object();
    if (!country.isEmpty()) body["country"] = country.toStdString();
    return send<zt_core::LanguagesResponse>(kPost, QStringLiteral("v2/merchant/fetchLanguages"), std::move(body));
}

ApiService::Reply<zt_core::TableInfoResponse> ApiProvider::getAllTableInfo(qint64 chainId,
                                                                          const zt_core::TableInfoRequest& request) {
    return send<zt_core::TableInfoResponse>(kPost, apiPath(PathId::of(chainId), u"getTableLayout"), request.toJson());
}

}  // namespace zt_network
