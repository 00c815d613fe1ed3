#pragma once

// The store's settings for this till, the modules enabled for the merchant and
// the named printers, terminals and loyalty programmes, as the settings
// download receives them.
//
// AppSettingDto carries partner credentials (payment app keys and user names,
// merchant and terminal ids, the UPI id). They live only in memory while the
// reply is handled: never pass toJson() of these records to a logger, and
// never store them. The HTTP logging and the inspector mask their keys.

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_COMMON_PRINT_NAME_SETTING_FIELDS(F) \
    F(IntOrNull, ID, "ID")                     \
    F(OptionalRawText, printName, "printName")

// One entry of the printer, terminal and loyalty name lists.
struct CommonPrintNameSetting {
    ZT_COMMON_PRINT_NAME_SETTING_FIELDS(ZT_FIELD_DECLARE)

    static CommonPrintNameSetting fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_MODULE_LIST_FIELDS(F)                                         \
    F(IntOrNull, catalogueModule, "catalogueModule")                     \
    F(IntOrNull, inventoryModule, "inventoryModule")                     \
    F(IntOrNull, purchaseModule, "purchaseModule")                       \
    F(IntOrNull, billingModule, "billingModule")                         \
    F(IntOrNull, reportModule, "reportModule")                           \
    F(IntOrNull, promotionModule, "promotionModule")                     \
    F(IntOrNull, crmModule, "crmModule")                                 \
    F(IntOrNull, loyaltyModule, "loyaltyModule")                         \
    F(IntOrNull, ecomModule, "ecomModule")                               \
    F(IntOrNull, employeeModule, "employeeModule")                       \
    F(IntOrNull, accountingModule, "accountingModule")                   \
    F(IntOrNull, salesmanModule, "salesmanModule")                       \
    F(IntOrNull, integrationModule, "integrationModule")                 \
    F(IntOrNull, settingsModule, "settingsModule")                       \
    F(IntOrNull, pinelabsAcceptPaymentModule, "pinelabsAcceptPaymentModule") \
    F(IntOrNull, quickBillModule, "quickBillModule")                     \
    F(IntOrNull, pinelabsSettleBatchModule, "pinelabsSettleBatchModule") \
    F(IntOrNull, parkingModule, "parkingModule")

// The service locator's list of dependency modules is zt_core::ModuleList
// too; this one lives in its own namespace so both can be used together.
namespace store_settings {

// The modules of the merchant: a value above 0 enables one.
struct ModuleList {
    ZT_MODULE_LIST_FIELDS(ZT_FIELD_DECLARE)

    static ModuleList fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace store_settings

// Switches and limits stay absent when the key is absent or not a number; a
// switch is on above 0. enableKDS reads 0 and stockApprovalTransactionTypes and
// storeGUID read -1 when absent.
#define ZT_APP_SETTING_DTO_FIELDS(F) \
    F(IntOrNull, storeID, "storeID") \
    F(IntOrNull, enableSourceTax, "enableSourceTax") \
    F(IntOrNull, allowVariablePricing, "allowVariablePricing") \
    F(IntOrNull, allowOpenItem, "allowOpenItem") \
    F(IntOrNull, allowOpenBill, "allowOpenBill") \
    F(IntOrNull, isInventoryManaged, "isInventoryManaged") \
    F(IntOrNull, disableRoundingOfFinalAmount, "disableRoundingOfFinalAmount") \
    F(IntOrNull, enableProformaInvoice, "enableProformaInvoice") \
    F(IntOrNull, showBillingUserOnPayment, "showBillingUserOnPayment") \
    F(IntOrNull, showStockLevelOnAppForStaff, "showStockLevelOnAppForStaff") \
    F(IntOrNull, enableNoChargeForStaff, "enableNoChargeForStaff") \
    F(IntOrNull, enableStockAlert, "enableStockAlert") \
    F(Text, customOrderPrefix, "customOrderPrefix") \
    F(IntOrNull, enableVoucherValidation, "enableVoucherValidation") \
    F(IntOrNull, loyalty, "loyalty") \
    F(IntOrNull, showDeliveryStatusInPI, "showDeliveryStatusInPI") \
    F(IntOrNull, showZeroQuantityProducts, "showZeroQuantityProducts") \
    F(IntOrNull, enableKotPrint, "enableKotPrint") \
    F(IntOrNull, manageStoreAndBatch, "manageStoreAndBatch") \
    F(IntOrNull, enableUniqueBarcode, "enableUniqueBarcode") \
    F(IntOrNull, enablePOValidationForStockIn, "enablePOValidationForStockIn") \
    F(IntOrNull, enableInventoryModule, "enableInventoryModule") \
    F(IntOrNull, enableUniqueInvoice, "enableUniqueInvoice") \
    F(IntOrNull, disableAutomaticPrint, "disableAutomaticPrint") \
    F(IntOrNull, disableBillingInClosureHours, "disableBillingInClosureHours") \
    F(IntOrNull, shortAmountLimit, "shortAmountLimit") \
    F(IntOrNull, enableAttendance, "enableAttendance") \
    F(IntOrNull, enableStockAudit, "enableStockAudit") \
    F(IntOrNull, isBrandEMI, "isBrandEMI") \
    F(IntOrNull, customerQrCapture, "customerQrCapture") \
    F(IntOrNull, enablePreviousDateVoidThroughCreditNote, "enablePreviousDateVoidThroughCreditNote") \
    F(IntOrNull, enableEcomLocalityOrdering, "enableEcomLocalityOrdering") \
    F(IntOrNull, disablePOSIDCheck, "disablePOSIDCheck") \
    F(IntOrNull, enableMysquareIntegration, "enableMysquareIntegration") \
    F(IntOrNull, disablePartialOrderCancellation, "disablePartialOrderCancellation") \
    F(Text, thirdPartyPaymentAppKey, "thirdPartyPaymentAppKey") \
    F(Text, thirdPartyPaymentUsername, "thirdPartyPaymentUsername") \
    F(Text, IRDRegistrationType, "IRDRegistrationType") \
    F(IntOrNull, enableCurrencyConversion, "enableCurrencyConversion") \
    F(IntOrNull, enableMultiCurrencyDeclaration, "enableMultiCurrencyDeclaration") \
    F(IntOrNull, addCustomerOnline, "addCustomerOnline") \
    F(IntOrNull, enableEasyRewardz, "enableEasyRewardz") \
    F(IntOrNull, enableStockLedger, "enableStockLedger") \
    F(IntOrNull, enableApprovalForStockLevelUpdate, "enableApprovalForStockLevelUpdate") \
    F(Int, stockApprovalTransactionTypes, "stockApprovalTransactionTypes") \
    F(IntOrNull, enableTokenGeneration, "enableTokenGeneration") \
    F(IntOrNull, disableAutomaticStockTransfer, "disableAutomaticStockTransfer") \
    F(IntOrNull, allowEditingOfEcomOrders, "allowEditingOfEcomOrders") \
    F(IntOrNull, enableAllocationOfItemGroupsForEcomOrders, "enableAllocationOfItemGroupsForEcomOrders") \
    F(IntOrNull, autoApplyDiscountsOnPayment, "autoApplyDiscountsOnPayment") \
    F(Text, customRefundOrderPrefix, "customRefundOrderPrefix") \
    F(IntOrNull, enableCartViewOnTablet, "enableCartViewOnTablet") \
    F(IntOrNull, salesRefundPeriod, "salesRefundPeriod") \
    F(IntOrNull, enableValidationOnBatchOpen, "enableValidationOnBatchOpen") \
    F(IntOrNull, enableValidationOnBatchClose, "enableValidationOnBatchClose") \
    F(IntOrNull, enableZTWalletManagement, "enableZTWalletManagement") \
    F(IntOrNull, disableSubCategoryOnBilling, "disableSubCategoryOnBilling") \
    F(IntOrNull, showImageOnApp, "showImageOnApp") \
    F(IntOrNull, disableDefaultPrinter, "disableDefaultPrinter") \
    F(IntOrNull, showProductsOnHomePage, "showProductsOnHomePage") \
    F(IntOrNull, paymentTerminal, "paymentTerminal") \
    F(IntOrNull, printer, "printer") \
    F(IntOrNull, askQuantityOnProductClick, "askQuantityOnProductClick") \
    F(IntOrNull, isUrbanpiperIntegrationEnabled, "isUrbanpiperIntegrationEnabled") \
    F(IntOrNull, mandateCustomerInfoInOrder, "mandateCustomerInfoInOrder") \
    F(IntOrNull, allowOnlineOrderingForStore, "allowOnlineOrderingForStore") \
    F(IntOrNull, allowOnlineReservationForStore, "allowOnlineReservationForStore") \
    F(IntOrNull, enableCashDeclaration, "enableCashDeclaration") \
    F(IntOrNull, enableAccounting, "enableAccounting") \
    F(Text, MID, "MID") \
    F(Text, TID, "TID") \
    F(IntOrNull, enableOneClickOrdering, "enableOneClickOrdering") \
    F(IntOrNull, enableCashDeclarationOnBatch, "enableCashDeclarationOnBatch") \
    F(IntOrNull, enableMultipleBarcodeScanning, "enableMultipleBarcodeScanning") \
    F(IntOrNull, enableNotificationSound, "enableNotificationSound") \
    F(IntOrNull, enableMobiquestIntegration, "enableMobiquestIntegration") \
    F(IntOrNull, enableOnlineBillingOnly, "enableOnlineBillingOnly") \
    F(IntOrNull, applyDiscountOnMrp, "applyDiscountOnMrp") \
    F(IntOrNull, enableCounterManagement, "enableCounterManagement") \
    F(IntOrNull, maxLineItemPerOrder, "maxLineItemPerOrder") \
    F(IntOrNull, enableRRAIntegration, "enableRRAIntegration") \
    F(IntOrNull, enableDMS, "enableDMS") \
    F(IntOrNull, hideStockLevel, "hideStockLevel") \
    F(IntOrNull, updatePrintCount, "updatePrintCount") \
    F(IntOrNull, calculateQuantity, "calculateQuantity") \
    F(IntOrNull, addQuantityOnTap, "addQuantityOnTap") \
    F(IntOrNull, enableManualCardPayment, "enableManualCardPayment") \
    F(IntOrNull, enableAutomaticDayClose, "enableAutomaticDayClose") \
    F(Text, autoDayCloseTime, "autoDayCloseTime") \
    F(IntOrNull, enableMandatorySyncOnDayOpen, "enableMandatorySyncOnDayOpen") \
    F(IntOrNull, optionalBatchOpen, "optionalBatchOpen") \
    F(IntOrNull, enableEcomReservation, "enableEcomReservation") \
    F(IntOrNull, syncInventoryAcrossDevices, "syncInventoryAcrossDevices") \
    F(IntOrNull, enableIEMSIntegration, "enableIEMSIntegration") \
    F(IntOrNull, enableShopifyIntegration, "enableShopifyIntegration") \
    F(IntOrNull, enableNectorIntegration, "enableNectorIntegration") \
    F(IntOrNull, showBillingUserOnProduct, "showBillingUserOnProduct") \
    F(Text, brandFSSAINo, "brandFSSAINo") \
    F(Text, outletFSSAINo, "outletFSSAINo") \
    F(IntOrNull, enableDigiWeighingScaleBarcode, "enableDigiWeighingScaleBarcode") \
    F(IntOrNull, enableCashRefundSettlement, "enableCashRefundSettlement") \
    F(IntOrNull, enableCreditNoteRefund, "enableCreditNoteRefund") \
    F(IntOrNull, disableRemovalOfAutoAppliedDiscounts, "disableRemovalOfAutoAppliedDiscounts") \
    F(IntOrNull, enableDirectBillingOfModifiers, "enableDirectBillingOfModifiers") \
    F(IntOrNull, enableGSTValidation, "enableGSTValidation") \
    F(IntOrNull, minimumEwayBillAmount, "minimumEwayBillAmount") \
    F(IntOrNull, enableIRN, "enableIRN") \
    F(IntOrNull, allowOnlineOrdering, "allowOnlineOrdering") \
    F(IntOrNull, removeTaxesOnBill, "removeTaxesOnBill") \
    F(Text, khaltiUsername, "khaltiUsername") \
    F(Text, khaltiPassword, "khaltiPassword") \
    F(Text, khaltiSignSecret, "khaltiSignSecret") \
    F(Text, fonePayMerchantCode, "fonePayMerchantCode") \
    F(Text, fonePayUsername, "fonePayUsername") \
    F(Text, fonePayPassword, "fonePayPassword") \
    F(Text, fonePaySecretKey, "fonePaySecretKey") \
    F(IntOrNull, enterVoucherCodeOnRuntimeDiscount, "enterVoucherCodeOnRuntimeDiscount") \
    F(IntOrNull, verifyCustomerOnOrder, "verifyCustomerOnOrder") \
    F(IntOrNull, enableExpenseManagement, "enableExpenseManagement") \
    F(IntOrNull, enableDLFIntegration, "enableDLFIntegration") \
    F(IntOrNull, sendOtpOnCreditNotePayment, "sendOtpOnCreditNotePayment") \
    F(IntOrNull, enableLenskartIntegration, "enableLenskartIntegration") \
    F(Text, merchantStorePOSCode, "merchantStorePOSCode") \
    F(IntOrNull, enableMunicipalIntegration, "enableMunicipalIntegration") \
    F(Text, municipalType, "municipalType") \
    F(IntOrNull, captureGeoLocationOnOrder, "captureGeoLocationOnOrder") \
    F(IntOrNull, enableInventoryBehaviourOnSale, "enableInventoryBehaviourOnSale") \
    F(Text, upiID, "upiID") \
    F(IntOrNull, skipCartDetails, "skipCartDetails") \
    F(IntOrNull, dynamicPricingOnProductGroup, "dynamicPricingOnProductGroup") \
    F(IntOrNull, saveVariablePricing, "saveVariablePricing") \
    F(IntOrNull, setDefaultRemarkOnOrder, "setDefaultRemarkOnOrder") \
    F(IntOrNull, mandateRemarkOnOrder, "mandateRemarkOnOrder") \
    F(IntOrNull, enableManualUPIDetailCapture, "enableManualUPIDetailCapture") \
    F(IntOrNull, clearLocalStorageIn, "clearLocalStorageIn") \
    F(Text, pineLabsApiKey, "pineLabsApiKey") \
    F(Text, pineLabsMerchantID, "pineLabsMerchantID") \
    F(Int, storeGUID, "storeGUID") \
    F(IntOrNull, allowReplicationOfOrders, "allowReplicationOfOrders") \
    F(IntOrNull, orderReplicationMaxLimit, "orderReplicationMaxLimit") \
    F(IntOrNull, hideCustomerInfo, "hideCustomerInfo") \
    F(IntOrNull, maxOrderValue, "maxOrderValue") \
    F(IntOrNull, sessionAutoLogoutTime, "sessionAutoLogoutTime") \
    F(IntOrNull, enableCreationOfPromotionalProducts, "enableCreationOfPromotionalProducts") \
    F(IntOrNull, enableShiftManagement, "enableShiftManagement") \
    F(IntOrNull, disableProductOrderComboDiscount, "disableProductOrderComboDiscount") \
    F(IntOrNull, enableComboSuggestionOnScan, "enableComboSuggestionOnScan") \
    F(IntOrNull, recordPIPayment, "recordPIPayment") \
    F(IntOrNull, enableBulkCategoryBilling, "enableBulkCategoryBilling") \
    F(IntOrNull, enableRMSIntegration, "enableRMSIntegration") \
    F(Text, storeTaxNumber, "storeTaxNumber") \
    F(IntOrNull, sendOTPOnCreditNoteRedemption, "sendOTPOnCreditNoteRedemption") \
    F(IntOrNull, enableUnicommerceIntegration, "enableUnicommerceIntegration") \
    F(IntOrNull, enableStoreUnicommerceIntegration, "enableStoreUnicommerceIntegration") \
    F(IntOrNull, disableUnicommerceOrderCancellation, "disableUnicommerceOrderCancellation") \
    F(IntOrNull, enablePartialAcceptanceOfEcomOrders, "enablePartialAcceptanceOfEcomOrders") \
    F(IntOrNull, enableEasyEcomIntegration, "enableEasyEcomIntegration") \
    F(IntOrNull, enableStoreEasyEcomIntegration, "enableStoreEasyEcomIntegration") \
    F(IntOrNull, enableCrossStoreCreditNoteRedemption, "enableCrossStoreCreditNoteRedemption") \
    F(IntOrNull, enablePartialRedemptionOfCreditNote, "enablePartialRedemptionOfCreditNote") \
    F(IntOrNull, enableGiftVoucher, "enableGiftVoucher") \
    F(IntOrNull, enablePriceList, "enablePriceList") \
    F(IntOrNull, enableAdvancedPriceList, "enableAdvancedPriceList") \
    F(IntOrNull, enableSaleViaPriceList, "enableSaleViaPriceList") \
    F(IntOrNull, restrictSameTimeBooking, "restrictSameTimeBooking") \
    F(IntOrNull, enableChannelManagement, "enableChannelManagement") \
    F(IntOrNull, enableOrderReturnWithoutInvoice, "enableOrderReturnWithoutInvoice") \
    F(Text, deviceSettlementTime, "deviceSettlementTime") \
    F(IntOrNull, enableDeviceSettlement, "enableDeviceSettlement") \
    F(Text, easyActivityCode, "easyActivityCode") \
    F(Text, autoAcceptChannels, "autoAcceptChannels") \
    F(IntOrNull, sendOtpOnMembershipRedemption, "sendOtpOnMembershipRedemption") \
    F(IntOrNull, enableCreditLimit, "enableCreditLimit") \
    F(IntOrNull, customerCreditLimit, "customerCreditLimit") \
    F(IntOrNull, disablePartialProductRefund, "disablePartialProductRefund") \
    F(IntOrNull, allowSelectionOfProductBatchesInOnlineOrder, "allowSelectionOfProductBatchesInOnlineOrder") \
    F(Text, productBatchesSelectionAttribute, "productBatchesSelectionAttribute") \
    F(Text, productBatchesSelectionMode, "productBatchesSelectionMode") \
    F(IntOrNull, productBatchBarcodeScanCharacterLimit, "productBatchBarcodeScanCharacterLimit") \
    F(IntOrNull, enableModifier, "enableModifier") \
    F(IntOrNull, disablePineLabsBarcodeScanner, "disablePineLabsBarcodeScanner") \
    F(IntOrNull, completeSyncOnCalendarChange, "completeSyncOnCalendarChange") \
    F(IntOrNull, enableCreditNoteViaAddMoney, "enableCreditNoteViaAddMoney") \
    F(IntOrNull, enableEwaybillForStock, "enableEwaybillForStock") \
    F(IntOrNull, enableIRNForStock, "enableIRNForStock") \
    F(IntOrNull, displayPostiveStockItemsOnly, "displayPostiveStockItemsOnly") \
    F(IntOrNull, disableItemGroupCreationInInvoicing, "disableItemGroupCreationInInvoicing") \
    F(IntOrNull, mandateHSNCodeOnItems, "mandateHSNCodeOnItems") \
    F(IntOrNull, disableKotReprint, "disableKotReprint") \
    F(Text, merchantIntegrationModule, "merchantIntegrationModule") \
    F(IntOrNull, creditLimit, "creditLimit") \
    F(IntOrNull, trackCatalogUpdates, "trackCatalogUpdates") \
    F(Text, ezetapPaymentDetails, "ezetapPaymentDetails") \
    F(IntOrNull, minmumIRNBillAmount, "minmumIRNBillAmount") \
    F(IntOrNull, minimumIRNBillAmount, "minimumIRNBillAmount") \
    F(IntOrNull, roundingNumber, "roundingNumber") \
    F(IntOrNull, enableCaptainApp, "enableCaptainApp") \
    F(IntOrNull, sendOtpOnAddCustomer, "sendOtpOnAddCustomer") \
    F(IntOrNull, enableBankingManagement, "enableBankingManagement") \
    F(IntOrNull, enableTenderDeclarationOnBatch, "enableTenderDeclarationOnBatch") \
    F(IntOrNull, mandateTenderDeclarationOnBatch, "mandateTenderDeclarationOnBatch") \
    F(IntOrNull, enableTenderDeclarationOnInvoice, "enableTenderDeclarationOnInvoice") \
    F(IntOrNull, mandateTenderDeclarationOnInvoice, "mandateTenderDeclarationOnInvoice") \
    F(Text, mandateInvoiceOperations, "mandateInvoiceOperations") \
    F(IntOrNull, onlineCatalogSync, "onlineCatalogSync") \
    F(IntOrNull, onlineInventorySync, "onlineInventorySync") \
    F(IntOrNull, displayMultiCurrencyOnReceipt, "displayMultiCurrencyOnReceipt") \
    F(IntOrNull, generateInvoiceNumberFromServer, "generateInvoiceNumberFromServer") \
    F(IntOrNull, checkStockFulfillmentOnBilling, "checkStockFulfillmentOnBilling") \
    F(Text, refundCustomStoreOrderPrefix, "refundCustomStoreOrderPrefix") \
    F(Text, NCCustomStoreOrderPrefix, "NCCustomStoreOrderPrefix") \
    F(Text, NCRefundCustomStoreOrderPrefix, "NCRefundCustomStoreOrderPrefix") \
    F(Text, RWICustomStoreOrderPrefix, "RWICustomStoreOrderPrefix") \
    F(Text, disableAppOptions, "disableAppOptions") \
    F(IntOrNull, enablePartyMaster, "enablePartyMaster") \
    F(IntOr<0>, enableKDS, "enableKDS") \
    F(IntOrNull, enableSalesOrder, "enableSalesOrder") \
    F(IntOrNull, tableOrderUserRestriction, "tableOrderUserRestriction")

struct AppSettingDto {
    ZT_APP_SETTING_DTO_FIELDS(ZT_FIELD_DECLARE)

    static AppSettingDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_APP_SETTING_RESPONSE_FIELDS(F)                                                   \
    F(OmittedWhenAbsent<field::OptionalRecord<store_settings::ModuleList>>, moduleList, "moduleList")              \
    F(RequiredRecord<AppSettingDto>, app, "app")                                            \
    F(OmittedWhenAbsent<field::OptionalList<CommonPrintNameSetting>>, printers, "printers")        \
    F(OmittedWhenAbsent<field::OptionalList<CommonPrintNameSetting>>, paymentTerminals, "paymentTerminals") \
    F(OmittedWhenAbsent<field::OptionalList<CommonPrintNameSetting>>, loyalties, "loyalties")

// The settings reply. "app" must be an object; the others may be left out, and
// what was left out is not written back.
struct AppSettingResponse {
    ZT_APP_SETTING_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static AppSettingResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
