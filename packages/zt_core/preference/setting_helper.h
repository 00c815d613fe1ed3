/*
 * Offers the store settings as static functions that hold no state and go to the preference store,
 * which must be registered before the first call. The flag list is expanded three times, into the
 * declarations here and into the definitions and the key list in the source, so one new entry is
 * enough for a new flag. Modules have no reader of their own and are asked for by key. The
 * defaults differ: a flag that was never stored is off, a module that was never stored is on, a
 * counter is 0.
 */
#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The store-setting flags that the settings download keeps as integers, each
// read as on when greater than 0. The list is the one place a flag's reader
// and its key meet: X(reader, "key").
#define ZT_STORE_FLAGS(X)                                                                    \
    X(isCaptainAppEnabled, "enableCaptainApp")                                               \
    X(isUrbanpiperIntegrationEnabled, "isUrbanpiperIntegrationEnabled")                      \
    X(isNectorEnabled, "enableNectorIntegration")                                            \
    X(isMandatorySyncOnDayOpen, "enableMandatorySyncOnDayOpen")                              \
    X(isShowZeroQuantityProducts, "showZeroQuantityProducts")                                \
    X(isKotPrintEnabled, "enableKotPrint")                                                   \
    X(isCounterManagementEnabled, "enableCounterManagement")                                 \
    X(isEnableBundleGrouping, "enableBundleGrouping")                                        \
    X(isAddQuantityOnTap, "addQuantityOnTap")                                                \
    X(isCalculateQuantity, "calculateQuantity")                                              \
    X(isKDSEnabled, "enableKDS")                                                             \
    X(isEnableUniqueInvoice, "enable_uniqe_invoice_no")                                      \
    X(mandateHSNTaxes, "mandateHSNTaxes")                                                    \
    X(isApplyDiscountOnMrp, "applyDiscountOnMrp")                                            \
    X(enableAllocationOfItemGroupsForEcomOrders, "enableAllocationOfItemGroupsForEcomOrders") \
    X(isDisablePartialProductRefund, "disablePartialProductRefund")                          \
    X(isDisablePartialOrderCancellation, "disablePartialOrderCancellation")                  \
    X(isEnableRecordPaymentPI, "enableRecordPaymentPI")                                      \
    X(isEnableProformaInvoice, "enableProformaInvoice")                                      \
    X(isEnableExpenseManagement, "enableExpenseManagement")                                  \
    X(isSaveVariablePricing, "saveVariablePricing")                                          \
    X(isUpdatePrintCount, "updatePrintCount")                                                \
    X(isDisableRoundingOfFinalAmount, "disableRoundingOfFinalAmount")                        \
    X(isMandateCustomerInfoInOrder, "mandateCustomerInfoInOrder")                            \
    X(isEnableGSTValidation, "enableGSTValidation")                                          \
    X(isEnableOneClickOrdering, "enableOneClickOrdering")                                    \
    X(isEnableChannelManagementEnabled, "enableChannelManagement")                           \
    X(isAllowOpenItem, "allowOpenItem")                                                      \
    X(isEwayBillForStockEnabled, "enableEwaybillForStock")                                   \
    X(isTableOrderUserRestrictionEnabled, "tableOrderUserRestriction")                       \
    X(isDisableItemGroupCreationInInvoicing, "disableItemGroupCreationInInvoicing")          \
    X(isEnablePriceListEnabled, "enablePriceList")                                           \
    X(isSendOtpOnCreditNotePayment, "sendOtpOnCreditNotePayment")                            \
    X(isSendOtpOnCreditNoteRedemption, "sendOTPOnCreditNoteRedemption")                      \
    X(isAddCustomerOnline, "addCustomerOnline")                                              \
    X(isManualCardPaymentEnabled, "enableManualCardPayment")                                 \
    X(isShowBillingUserOnPayment, "showBillingUserOnPayment")                                \
    X(isEnablePreviousDateVoidThroughCreditNote, "enablePreviousDateVoidThroughCreditNote")  \
    X(isEnableCrossStoreCreditNoteRedemption, "enableCrossStoreCreditNoteRedemption")        \
    X(isEnableCashRefundSettlement, "enableCashRefundSettlement")                            \
    X(isDisableAutomaticPrint, "disableAutomaticPrint")                                      \
    X(isShiftManagementEnabled, "enableShiftManagement")                                     \
    X(isGenerateInvoiceNumberFromServer, "generateInvoiceNumberFromServer")

// The keys of the module flags; a module the back office never sent stays on.
#define ZT_MODULE_KEYS(X)                                                                    \
    X(catalogueModule) X(inventoryModule) X(purchaseModule) X(billingModule) X(reportModule) \
    X(promotionModule) X(crmModule) X(loyaltyModule) X(ecomModule) X(employeeModule)         \
    X(accountingModule) X(salesmanModule) X(integrationModule) X(settingsModule)            \
    X(quickBillModule) X(parkingModule)

// Named readers of the store settings. Every call reads the preference store
// registered in the service locator, so a new settings download is seen at the
// next call.
struct SettingHelper {
// The key is unused in a declaration, but the parameter has to be there because every list entry
// passes two arguments.
#define ZT_DECLARE_FLAG(name, key) static bool name();
    // X(isKotPrintEnabled, "enableKotPrint") becomes a declaration of isKotPrintEnabled(). A
    // reader name listed twice does not compile, whereas a key listed twice would just give two
    // readers of one setting.
    ZT_STORE_FLAGS(ZT_DECLARE_FLAG)
#undef ZT_DECLARE_FLAG

    static bool isEnableVariablePricing();
    // Takes one of the keys from moduleKeys(). A stored value of 0 or less turns the module off,
    // and a missing one leaves it on.
    static bool isModuleEnabled(const QString& moduleKey);
    // Hands back the stored integer itself and not a truth value, with 0 when there is none, so
    // the caller decides what each number means.
    static qint64 getEnableVoucherValidationAtStore();

    // This and the next three readers give 0 when nothing is stored. Their keys also appear in the
    // counter list of SharedPrefImpl, which keeps those values in a second file, so a key renamed
    // in one place must be renamed in the other.
    static qint64 getLastOrderNumber();
    // Stored under "lastNCOrderID": an integer, although the key speaks of an id.
    static qint64 getLastNCOrderNumber();
    static qint64 getLastInvoiceNumber();
    // Stored under "lastRefundOrderID", again as an integer.
    static qint64 getLastRefundNumber();
    // A text, unlike the order number above, and "-" until one is stored. A caller must test for
    // the dash before using the result as an id.
    static QString getLastOrderID();
    // Also "-" until one is stored. This struct has no setter for it.
    static QString getLastInvoiceId();
    // An empty id changes nothing.
    static void setLastOrderID(const QString& orderId);
    // Empty when no date was stored, so a caller must handle an empty text before parsing it.
    static QString getLastMandatorySyncDate();
    // Stores the text as given, with no check of its format. An empty text is stored too and then
    // reads the same as a date never set, unlike setLastOrderID, which ignores one.
    static void setLastMandatorySyncDate(const QString& date);

    // In the order of ZT_MODULE_KEYS, as a new list on each call.
    static QStringList moduleKeys();
    // The key behind a flag reader's name, for the settings pages and tests.
    static QStringList storeFlagKeys();
};

}  // namespace zt_core
