/*
 * Moves store settings, devices, counters and remarks between the web service, the local database
 * and the preference store. Server reads name an ApiService method and pass its arguments to
 * serverData, or start the call and await it through getData; local reads and writes go through
 * the DAOs. Settings and module switches are turned into JSON and copied into preferences key by
 * key. Fetching and storing are separate steps: a caller takes the reply of getCounterList, for
 * instance, and hands it to saveCounterList or replaceCounterList.
 */
#include "zt_data_source/implementation/core_repository_impl.h"

#include <stdexcept>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/settings/app_update_records.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/network/base_response.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/daos/counter_dao.h"
#include "zt_database/daos/device_dao.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;
using zt_core::Json;

namespace {

// One store setting: the preference it is kept under, the reply key it comes
// from, and what is written when the reply has no value for it.
struct StoreSettingRow {
    // May differ from replyKey: mandateHSNTaxes is filled from mandateHSNCodeOnItems, so readers
    // of the preference must use this name and not the server's.
    const char* preferenceKey;
    const char* replyKey;
    // True stores the value as text, and as an empty string when the reply has none; false stores
    // an integer.
    bool isText;
    // Written for an integer row whose reply value is missing or no integer. Text rows ignore it,
    // and so do the two required rows, which throw instead.
    qint64 fallback;
};

// Rows 0 and 1 are required and written before the others.
constexpr StoreSettingRow kStoreSettings[] = {
    {"allowOpenBill", "allowOpenBill", false, 0},
    {"enableCounterManagement", "enableCounterManagement", false, 0},
    {"manageStoreAndBatch", "manageStoreAndBatch", false, 0},
    {"enableMandatorySyncOnDayOpen", "enableMandatorySyncOnDayOpen", false, 0},
    {"customOrderPrefix", "customOrderPrefix", true, 0},
    {"enableRecordPaymentPI", "recordPIPayment", false, 0},
    {"sendOtpOnCreditNotePayment", "sendOtpOnCreditNotePayment", false, 0},
    {"allowOpenItem", "allowOpenItem", false, 0},
    {"enableGSTValidation", "enableGSTValidation", false, 0},
    {"showBillingUserOnPayment", "showBillingUserOnPayment", false, 0},
    {"enableProformaInvoice", "enableProformaInvoice", false, 0},
    {"calculateQuantity", "calculateQuantity", false, 0},
    {"addQuantityOnTap", "addQuantityOnTap", false, 0},
    {"saveVariablePricing", "saveVariablePricing", false, 0},
    // Variable pricing stays on unless the back office turns it off.
    {"enableVariablePricing", "allowVariablePricing", false, 1},
    {"enableStockAlert", "enableStockAlert", false, 0},
    {"customRefundOrderPrefix", "customRefundOrderPrefix", true, 0},
    {"showZeroQuantityProducts", "showZeroQuantityProducts", false, 0},
    {"mandateCustomerInfoInOrder", "mandateCustomerInfoInOrder", false, 0},
    {"disableAutomaticPrint", "disableAutomaticPrint", false, 0},
    {"updatePrintCount", "updatePrintCount", false, 0},
    {"disablePartialOrderCancellation", "disablePartialOrderCancellation", false, 0},
    {"sendOTPOnCreditNoteRedemption", "sendOTPOnCreditNoteRedemption", false, 0},
    {"optionalBatchOpen", "optionalBatchOpen", false, 0},
    {"enableShiftManagement", "enableShiftManagement", false, 0},
    {"enableKotPrint", "enableKotPrint", false, 0},
    // One reply value drives both voucher switches.
    {"enableVoucherValidationAtStore", "enableVoucherValidation", false, 0},
    {"enableVoucherValidation", "enableVoucherValidation", false, 0},
    {"disablePartialProductRefund", "disablePartialProductRefund", false, 0},
    {"enableOneClickOrdering", "enableOneClickOrdering", false, 0},
    {"disableRoundingOfFinalAmount", "disableRoundingOfFinalAmount", false, 0},
    {"disableItemGroupCreationInInvoicing", "disableItemGroupCreationInInvoicing", false, 0},
    {"enableModifier", "enableModifier", false, 0},
    {"enableKDS", "enableKDS", false, 0},
    {"enableManualCardPayment", "enableManualCardPayment", false, 0},
    {"tableOrderUserRestriction", "tableOrderUserRestriction", false, 0},
    {"enableEwaybillForStock", "enableEwaybillForStock", false, 0},
    {"enableCaptainApp", "enableCaptainApp", false, 0},
    {"addCustomerOnline", "addCustomerOnline", false, 0},
    {"enableCashRefundSettlement", "enableCashRefundSettlement", false, 0},
    // The credit-note refund switch follows the back office's credit limit.
    {"enableCreditNoteRefund", "enableCreditLimit", false, 0},
    {"enableNectorIntegration", "enableNectorIntegration", false, 0},
    {"enableCrossStoreCreditNoteRedemption", "enableCrossStoreCreditNoteRedemption", false, 0},
    {"enablePreviousDateVoidThroughCreditNote", "enablePreviousDateVoidThroughCreditNote", false, 0},
    {"enableOnlineBillingOnly", "enableOnlineBillingOnly", false, 0},
    {"enablePriceList", "enablePriceList", false, 0},
    {"enableChannelManagement", "enableChannelManagement", false, 0},
    {"enableExpenseManagement", "enableExpenseManagement", false, 0},
    {"enablePartialAcceptanceOfEcomOrders", "enablePartialAcceptanceOfEcomOrders", false, 0},
    {"enableStoreUnicommerceIntegration", "enableStoreUnicommerceIntegration", false, 0},
    {"enableStoreEasyEcomIntegration", "enableStoreEasyEcomIntegration", false, 0},
    {"isUrbanpiperIntegrationEnabled", "isUrbanpiperIntegrationEnabled", false, 0},
    {"enableAllocationOfItemGroupsForEcomOrders", "enableAllocationOfItemGroupsForEcomOrders", false, 0},
    {"enableCashDeclaration", "enableCashDeclaration", false, 0},
    {"enableCashDeclarationOnBatch", "enableCashDeclarationOnBatch", false, 0},
    {"enableBankingManagement", "enableBankingManagement", false, 0},
    {"enableTenderDeclarationOnBatch", "enableTenderDeclarationOnBatch", false, 0},
    {"mandateTenderDeclarationOnBatch", "mandateTenderDeclarationOnBatch", false, 0},
    {"enableValidationOnBatchOpen", "enableValidationOnBatchOpen", false, 0},
    {"enableValidationOnBatchClose", "enableValidationOnBatchClose", false, 0},
    {"mandateHSNTaxes", "mandateHSNCodeOnItems", false, 0},
    {"applyDiscountOnMrp", "applyDiscountOnMrp", false, 0},
    // The key is spelt as the readers of the whole system know it.
    {"enable_uniqe_invoice_no", "enableUniqueInvoice", false, 0},
    {"generateInvoiceNumberFromServer", "generateInvoiceNumberFromServer", false, 0},
    {"enableSalesOrder", "enableSalesOrder", false, 0},
};

// Each name is both the reply key and the preference key, so changing one here changes what is
// read and where it is stored.
constexpr const char* kModuleKeys[] = {
    "catalogueModule", "inventoryModule", "purchaseModule", "billingModule", "reportModule",  "promotionModule",
    "crmModule",       "loyaltyModule",   "ecomModule",     "employeeModule", "accountingModule", "salesmanModule",
    "integrationModule", "settingsModule", "quickBillModule", "parkingModule",
};

// Gives nothing for a missing key and for a null, text, fraction or JSON boolean: 1 gives 1, but
// true or "1" gives nothing. The callers decide what nothing means: saveSetting throws or takes
// the fallback, saveModuleList keeps the old preference.
std::optional<qint64> coreSettingInteger(const Json& reply, const char* key) {
    const auto it = reply.find(key);
    if (it == reply.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<qint64>();
}

// Gives a value for every row and does not report a missing one. Without allowVariablePricing in
// the reply, enableVariablePricing becomes 1, while a missing enableKDS becomes 0.
zt_core::PrefValue coreSettingValue(const Json& reply, const StoreSettingRow& row) {
    if (row.isText) {
        const auto it = reply.find(row.replyKey);
        // The type is checked before get, which would throw on a number or a null; such a value is
        // stored as empty text.
        return it != reply.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    }
    return coreSettingInteger(reply, row.replyKey).value_or(row.fallback);
}

// Empty when the text does not parse as an integer. getAppSettings and getCounterList pass that
// empty value on to the server call rather than failing here.
std::optional<qint64> coreChainId(const QString& chainId) { return zt_core::parseIntegerText(chainId.toStdString()); }

// The strict form, used by getGlobalRemarks. It throws inside that coroutine, so the caller meets
// the error when it awaits the task.
qint64 coreRequiredChainId(const QString& chainId) {
    const std::optional<qint64> id = coreChainId(chainId);
    if (!id) throw std::invalid_argument("The chain id is not a number: " + chainId.toStdString());
    return *id;
}

// A coroutine of its own, so that an exception raised while the wipe is being started is also kept
// in the task and comes out at the co_await in clearCompleteLocalDatabase.
QCoro::Task<void> coreDeleteAllRows() {
    auto wipe = zt_database::DbHelper::instance().deleteAllRows();
    co_await std::move(wipe);
}

}  // namespace

CoreRepositoryImpl::CoreRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                       std::shared_ptr<zt_database::DeviceDao> devices,
                                       std::shared_ptr<zt_database::CounterDao> counters,
                                       std::shared_ptr<zt_database::GlobalRemarkDao> remarks,
                                       PreferenceSource preferences)
    : api_(std::move(api)),
      devices_(std::move(devices)),
      counters_(std::move(counters)),
      remarks_(std::move(remarks)),
      preferences_(std::move(preferences)) {}

// Not a coroutine itself: it returns the task that serverData builds. The reply is not stored;
// saveSetting and saveModuleList do that.
QCoro::Task<zt_core::AppSettingResponse> CoreRepositoryImpl::getAppSettings(QString chainId) {
    return serverData(api_, &zt_network::ApiService::getAppSettings, coreChainId(chainId));
}

// Works in two stages: the required rows are checked and written one at a time, then the rest go
// in one batch. A required value that is missing ends the save before the batch, so the optional
// settings keep their earlier values.
QCoro::Task<void> CoreRepositoryImpl::saveSetting(zt_core::AppSettingDto settings) {
    const std::shared_ptr<zt_core::AppPreference> prefs = preferences_();
    // As JSON the settings can be looked up by the names in the table, so a new setting needs a
    // new row there and a field of the same name in the DTO's JSON, but no new code here.
    const Json reply = settings.toJson();
    for (std::size_t i = 0; i < 2; ++i) {
        const StoreSettingRow& row = kStoreSettings[i];
        // Zero is a valid value and is stored; only a missing or non-integer value throws, with
        // the reply key in the message.
        const std::optional<qint64> value = coreSettingInteger(reply, row.replyKey);
        if (!value) throw std::runtime_error(std::string("The store settings have no ") + row.replyKey);
        prefs->putInt(QString::fromLatin1(row.preferenceKey), *value);
    }
    // The other rows go to the store as one batch: one write of its file.
    std::vector<std::pair<QString, zt_core::PrefValue>> entries;
    // The 2 is the number of required rows. It has to agree with the end of the loop above and the
    // start of the loop below, or a row would be skipped or written twice.
    entries.reserve(std::size(kStoreSettings) - 2);
    for (std::size_t i = 2; i < std::size(kStoreSettings); ++i) {
        // A row is added even when the reply lacks it, so the fallback or an empty text overwrites
        // what was stored. Module switches are treated the other way round in saveModuleList.
        entries.emplace_back(QString::fromLatin1(kStoreSettings[i].preferenceKey),
                             coreSettingValue(reply, kStoreSettings[i]));
    }
    prefs->putMany(entries);
    // The only coroutine keyword in this body. It makes the function a coroutine, so the
    // exceptions above travel in the returned task instead of leaving the call directly.
    co_return;
}

// Updates only what the reply states. If it holds just billingModule with 0, that one preference
// becomes 0 and the others stay as they were.
QCoro::Task<void> CoreRepositoryImpl::saveModuleList(std::optional<zt_core::store_settings::ModuleList> modules) {
    // No list at all is not an error: it returns before the preference store is asked for.
    if (!modules) co_return;
    const std::shared_ptr<zt_core::AppPreference> prefs = preferences_();
    const Json reply = modules->toJson();
    std::vector<std::pair<QString, zt_core::PrefValue>> entries;
    for (const char* key : kModuleKeys) {
        // A module the reply leaves out keeps what it had.
        if (const std::optional<qint64> value = coreSettingInteger(reply, key)) {
            entries.emplace_back(QString::fromLatin1(key), *value);
        }
    }
    // Still called when no key had an integer, then with an empty batch.
    prefs->putMany(entries);
}

// Sends the client's id and secret and returns the server's answer; nothing is stored here.
QCoro::Task<std::vector<zt_core::MerchantLoggedInfo>> CoreRepositoryImpl::getMerchantInfo(zt_core::ClientInfo client) {
    return serverData(api_, &zt_network::ApiService::merchantLoginInfo, client.client_id, client.client_secret);
}

// Looks only in the local device table and does not ask the server. An unknown device is an
// exception and not an empty result, so a caller that merely tests for registration has to catch
// it.
QCoro::Task<zt_core::RegisteredDevice> CoreRepositoryImpl::getRegisterDevice(QString deviceId) {
    auto read = devices_->getDevice(deviceId);
    const auto row = co_await std::move(read);
    if (!row) throw std::runtime_error("Device not found with device id : " + deviceId.toStdString());
    co_return zt_core::RegisteredDevice{row->deviceID};
}

QCoro::Task<zt_core::DeviceResponse> CoreRepositoryImpl::getDevices(qint64 storeId, QString serialNumber) {
    // An empty serial number means no filter was given, and it is passed as an absent value
    // instead of as empty text.
    const std::optional<QString> serial = serialNumber.isEmpty() ? std::nullopt : std::optional<QString>(serialNumber);
    auto pending = api_->getDeviceInfo(storeId, serial);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> CoreRepositoryImpl::insertDevice(zt_core::DeviceDTO device) {
    // Must come before the insert, which takes the device by move. The id is kept as text, so 42
    // is stored as "42", and it stays stored even if the insert then fails.
    preferences_()->putString(QStringLiteral("device_no"), QString::number(device.deviceID));
    auto write = devices_->insertDto(std::move(device));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::CounterListResponse> CoreRepositoryImpl::getCounterList(QString chainId,
                                                                             std::optional<QString> userId) {
    return serverData(api_, &zt_network::ApiService::getCounterList, coreChainId(chainId), std::move(userId));
}

// A reply without a list writes nothing and leaves the table alone. replaceCounterList treats the
// same reply as an empty list.
QCoro::Task<void> CoreRepositoryImpl::saveCounterList(zt_core::CounterListResponse counters) {
    if (!counters.data) co_return;
    // The list can be moved out because counters is this coroutine's own copy.
    auto write = counters_->insertFromNetwork(std::move(*counters.data));
    co_await std::move(write);
}

QCoro::Task<int> CoreRepositoryImpl::deleteCounters() {
    auto wipe = counters_->deleteTable();
    co_return co_await std::move(wipe);
}

// The stored counters are replaced through a single DAO call instead of deleteCounters followed by
// saveCounterList. A reply without a list is passed on as an empty one, so the replacement still
// runs.
QCoro::Task<qint64> CoreRepositoryImpl::replaceCounterList(zt_core::CounterListResponse counters) {
    return accessorResult(counters_, &zt_database::CounterDao::replaceAllFromNetwork,
                          counters.data.value_or(std::vector<zt_core::CounterData>{}));
}

// accessorResult plays the part for a DAO that serverData plays for the web service: it takes the
// object, the method to call and its arguments.
QCoro::Task<qint64> CoreRepositoryImpl::insertGlobalRemarks(std::vector<zt_core::GlobalRemarkDTO> remarks) {
    return accessorResult(remarks_, &zt_database::GlobalRemarkDao::insertFromNetwork, std::move(remarks));
}

// Needs a numeric chain id and throws invalid_argument before any request is made when it gets
// something else.
QCoro::Task<zt_core::GlobalRemarkResponse> CoreRepositoryImpl::getGlobalRemarks(QString chainId) {
    auto pending = api_->getGlobalRemarks(coreRequiredChainId(chainId));
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

// Reads the stored remarks of one type, in the order the DAO returns them. No match gives an empty
// list.
QCoro::Task<std::vector<zt_core::GlobalRemark>> CoreRepositoryImpl::getGlobalRemarkByType(QString remarkTypeValue) {
    auto read = remarks_->getByType(remarkTypeValue);
    const auto rows = co_await std::move(read);
    std::vector<zt_core::GlobalRemark> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        // Both columns can be null in the table but are plain values in GlobalRemark. One row with
        // a null fails the whole read, naming its id, and no partial list is returned; empty text
        // is accepted.
        if (!row.remark || !row.remarkTypeVal) {
            throw std::runtime_error("The stored remark " + std::to_string(row.id) + " has no text or no type");
        }
        out.push_back({row.id, *row.remark, *row.remarkTypeVal});
    }
    co_return out;
}

QCoro::Task<zt_core::CheckBuildUpdateResponse> CoreRepositoryImpl::checkBuildUpdate(
    zt_core::CheckBuildUpdateRequest request) {
    return serverData(api_, &zt_network::ApiService::checkBuildUpdate, std::move(request));
}

// Returns the server's reply to the download request; no build is saved to disk here.
QCoro::Task<zt_core::DownloadBuildUpdateResponse> CoreRepositoryImpl::downloadBuildUpdate(
    zt_core::DownloadBuildUpdateRequest request) {
    return serverData(api_, &zt_network::ApiService::downloadBuildUpdate, std::move(request));
}

// Failures reach the caller in two ways: a database that is not open throws, while a wipe that
// fails comes back as a result with status false. A caller therefore has to check status even when
// nothing was thrown.
QCoro::Task<zt_core::GenericApiResponse> CoreRepositoryImpl::clearCompleteLocalDatabase() {
    // No database open is the caller's fault and is thrown as it is.
    (void)zt_database::DbHelper::instance().db();
    zt_core::GenericApiResponse result;
    // Both starting the wipe and awaiting it lie inside the try, so an error from either ends up
    // in the message.
    try {
        auto wipe = coreDeleteAllRows();
        co_await std::move(wipe);
        result.status = true;
        result.message = QStringLiteral("Success");
    } catch (const std::exception& e) {
        result.status = false;
        result.message = QStringLiteral("Failed to clear local database: ") + QString::fromUtf8(e.what());
    }
    co_return result;
}

}  // namespace zt_data_source
