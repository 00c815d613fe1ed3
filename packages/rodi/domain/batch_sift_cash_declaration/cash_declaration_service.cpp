/*
 * Reads the cash declaration switches from the preferences, asks the API for the last closing
 * amount and for a batch's transactions, and posts cash added to or drawn from the drawer. Each
 * request first checks its identifying texts and then the API pointer, and throws
 * CashDeclarationError before anything is sent. As these are coroutines, the exception reaches the
 * caller when it awaits the task. Store, chain and device ids come from the shared session where
 * they are not passed in.
 */
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/network/base_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_network/data/network/api_service.h"

namespace rodi {

namespace {

const QString kShiftDetailsUnavailable = QStringLiteral("Open shift details are unavailable.");

// Text made only of spaces counts as missing too.
bool cashBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

// fetchBatchValidation recognises these same codes, in lower case and without the prefix, when it
// sums up a batch, so a change here has to be made there as well.
QString bankingTransactionType(zt_auth::CashDeclarationBankingType type) {
    return type == zt_auth::CashDeclarationBankingType::withdrawMoney ? QStringLiteral("TRN_CASH_DRAWN")
                                                                      : QStringLiteral("TRN_CASH_IMPREST");
}

QString bankingTypeText(zt_auth::CashDeclarationBankingType type) {
    return type == zt_auth::CashDeclarationBankingType::withdrawMoney
               ? QStringLiteral("CashDeclarationBankingType.withdrawMoney")
               : QStringLiteral("CashDeclarationBankingType.addMoney");
}

CashDeclarationService CashDeclarationService::fromLocator() {
    using zt_core::CoreDependencyInjection;
    // Either service may be unregistered, in which case its pointer stays null: without
    // preferences every flag reads as off, and without the API the requests throw instead of
    // dereferencing null.
    std::shared_ptr<zt_core::AppPreference> prefs;
    if (CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) prefs = CoreDependencyInjection::inject<zt_core::AppPreference>();
    std::shared_ptr<zt_network::ApiService> api;
    if (CoreDependencyInjection::isRegistered<zt_network::ApiService>()) api = CoreDependencyInjection::inject<zt_network::ApiService>();
    return CashDeclarationService(std::move(prefs), std::move(api));
}

// Missing preferences, a missing entry, 0 and negative numbers all mean off; any positive number
// means on.
bool CashDeclarationService::flag(const char* key) const {
    return prefs_ && prefs_->getInt(QString::fromLatin1(key), 0).value_or(0) > 0;
}

bool CashDeclarationService::isBankingManagementEnabled() const { return flag("enableBankingManagement"); }
bool CashDeclarationService::isTenderDeclarationEnabled() const { return flag("enableTenderDeclarationOnBatch"); }
bool CashDeclarationService::isTenderDeclarationMandatory() const { return flag("mandateTenderDeclarationOnBatch"); }
bool CashDeclarationService::isValidationOnBatchOpenEnabled() const { return flag("enableValidationOnBatchOpen"); }
bool CashDeclarationService::isCashDeclarationEnabledOnBatch() const { return flag("enableCashDeclarationOnBatch"); }

QCoro::Task<double> CashDeclarationService::fetchLastBatchCloseAmount() {
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    const QString device = session.deviceId().value_or(QString()).trimmed();
    // The device id is the only key sent in the body, so without one there is nothing to ask for.
    if (device.isEmpty()) throw CashDeclarationError(QStringLiteral("Device details are unavailable."));
    if (!api_) throw CashDeclarationError(QStringLiteral("Api Unknown error"));
    const zt_core::Json body{{"deviceID", device.toStdString()}};
    auto asking = zt_core::getData(api_->fetchLastBatchDetails(session.storeID().value_or(0), body));
    const zt_core::LastBatchDetailsResponse reply = co_await std::move(asking);
    // An empty reply is not an error: the amount is then 0. Otherwise only the first row counts,
    // and front() is reached only when there is one.
    co_return reply.data.empty() ? 0.0 : reply.data.front().batchCloseTenderAmount;
}

// The texts are taken by value so that they stay valid for the coroutine's whole life. The opening
// amount is passed through to the summary and is not added to systemAmount.
QCoro::Task<CashBatchValidationSummary> CashDeclarationService::fetchBatchValidation(QString batchId, QString deviceId,
                                                                                    QString posDate,
                                                                                    double openingAmount) {
    if (cashBlank(batchId) || cashBlank(deviceId) || cashBlank(posDate)) throw CashDeclarationError(kShiftDetailsUnavailable);
    if (!api_) throw CashDeclarationError(QStringLiteral("Api Unknown error"));
    const zt_core::Json body{{"batchID", batchId.toStdString()},
                             {"deviceID", deviceId.toStdString()},
                             {"posDate", posDate.toStdString()},
                             {"nonZeroValues", 1}};
    const qint64 store = zt_auth::SessionManager::instance().storeID().value_or(0);
    auto asking = zt_core::getData(api_->fetchBatchDetails(store, body));
    const zt_core::FetchBatchDetailsResponse reply = co_await std::move(asking);
    CashBatchValidationSummary summary;
    summary.openingAmount = openingAmount;
    for (const zt_core::FetchBatchTransaction& row : reply.data) {
        // Every row counts towards the system amount, and the two cash types are also totalled
        // separately, with signs as delivered. Rows of 200 for TRN_CASH_IMPREST, 50 for
        // TRN_CASH_DRAWN and 1000 for another type give a system amount of 1250, 200 added and 50
        // withdrawn.
        summary.systemAmount += row.transactionValue;
        QString type = row.transactionTypeID.trimmed().toLower();
        // Cuts the four characters of "trn_", so "TRN_CASH_DRAWN" and "cash_drawn" are treated
        // alike.
        if (type.startsWith(QStringLiteral("trn_"))) type = type.mid(4);
        if (type == QStringLiteral("cash_imprest")) summary.totalAddMoney += row.transactionValue;
        if (type == QStringLiteral("cash_drawn")) summary.totalWithdrawMoney += row.transactionValue;
    }
    co_return summary;
}

// The map holds each denomination once and in ascending order, and the result keeps that order.
// Counts of 0 or less are dropped: 10 counted 0 times, 50 counted 3 times and 100 counted twice
// give two entries, 50 with 3 and 100 with 2. If nothing was counted the list is empty.
std::vector<zt_core::TenderDeclaration> CashDeclarationService::buildTenderDeclarations(
    const std::map<qint64, qint64>& counts) {
    std::vector<zt_core::TenderDeclaration> declared;
    for (const auto& [denomination, count] : counts) {
        if (count > 0) declared.push_back({denomination, count});
    }
    return declared;
}

QCoro::Task<zt_core::GenericApiResponse> CashDeclarationService::submitBankTransaction(
    QString batchId, QString deviceId, QString posDate, std::vector<zt_core::TenderDeclaration> tenders,
    zt_auth::CashDeclarationBankingType type, double amount, QString userName) {
    if (cashBlank(batchId) || cashBlank(posDate) || cashBlank(deviceId) || cashBlank(userName)) {
        throw CashDeclarationError(kShiftDetailsUnavailable);
    }
    if (!api_) throw CashDeclarationError(QStringLiteral("Api Unknown error"));
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    // Starting from an explicit array makes an empty tender list go out as [] instead of null.
    zt_core::Json declared = zt_core::Json::array();
    for (const auto& tender : tenders) declared.push_back(tender.toJson());
    const zt_core::Json body{{"batchID", batchId.toStdString()},
                             {"posDate", posDate.toStdString()},
                             {"deviceID", deviceId.toStdString()},
                             {"userName", userName.toStdString()},
                             {"amount", amount},
                             {"storeID", session.storeID().value_or(0)},
                             {"transactionType", bankingTransactionType(type).toStdString()},
                             {"tenderDeclarations", std::move(declared)}};
    // This call is addressed by the chain id, with the store id in the body, while the two fetches
    // above pass the store id as their first argument. A missing id is sent as 0.
    auto posting = zt_core::getData(api_->postBankTransaction(session.chainID().value_or(0), body));
    co_return co_await std::move(posting);
}

// One printer is shared by all callers: it is built on the first call and lives until the program
// ends, so the reference can be kept.
CashDeclarationPrinter& cashDeclarationPrinter() {
    static CashDeclarationPrinter printer;
    return printer;
}

}  // namespace rodi
