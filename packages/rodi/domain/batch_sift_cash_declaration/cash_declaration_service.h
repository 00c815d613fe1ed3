#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/store_shift_request.h"

namespace zt_core {
class AppPreference;
}
namespace zt_network {
class ApiService;
}

namespace rodi {

// What a till movement is posted as: "TRN_CASH_IMPREST" or "TRN_CASH_DRAWN".
QString bankingTransactionType(zt_auth::CashDeclarationBankingType type);
// "CashDeclarationBankingType.addMoney".
QString bankingTypeText(zt_auth::CashDeclarationBankingType type);

// The back office's view of the open shift: the sum of all its movements (what
// the drawer should hold), the money put in and taken out, and the opening
// float the caller passed.
struct CashBatchValidationSummary {
    double systemAmount = 0;
    double totalAddMoney = 0;
    double totalWithdrawMoney = 0;
    double openingAmount = 0;
};

// A refusal of the service. Its text starts with "Exception: " like the
// response layer's, which the dialog strips before it shows the message.
class CashDeclarationError : public std::runtime_error {
public:
    explicit CashDeclarationError(const QString& message)
        : std::runtime_error(("Exception: " + message).toStdString()) {}
};

// The store settings of the cash declaration, the back office's figures it is
// compared with, and the posting of a till movement. Nothing is cached: each
// flag is read at each call; nothing is written locally.
class CashDeclarationService {
public:
    CashDeclarationService(std::shared_ptr<zt_core::AppPreference> prefs, std::shared_ptr<zt_network::ApiService> api)
        : prefs_(std::move(prefs)), api_(std::move(api)) {}
    // Over the registered preference store and API client.
    static CashDeclarationService fromLocator();

    bool isBankingManagementEnabled() const;      // "enableBankingManagement"
    bool isTenderDeclarationEnabled() const;      // "enableTenderDeclarationOnBatch"
    bool isTenderDeclarationMandatory() const;    // "mandateTenderDeclarationOnBatch"
    bool isValidationOnBatchOpenEnabled() const;  // "enableValidationOnBatchOpen"
    bool isCashDeclarationEnabledOnBatch() const; // "enableCashDeclarationOnBatch"

    // The close amount of the till's last shift; 0 when the back office
    // knows none. "Device details are unavailable." without a device id.
    QCoro::Task<double> fetchLastBatchCloseAmount();
    // "Open shift details are unavailable." when an id or the date is blank,
    // before any request.
    QCoro::Task<CashBatchValidationSummary> fetchBatchValidation(QString batchId, QString deviceId, QString posDate,
                                                                 double openingAmount);
    // One declaration per denomination counted above 0, in the map's order.
    static std::vector<zt_core::TenderDeclaration> buildTenderDeclarations(const std::map<qint64, qint64>& counts);
    // Refused like fetchBatchValidation when the shift, the date, the device
    // or the user is blank; the reply's status and message are the caller's.
    QCoro::Task<zt_core::GenericApiResponse> submitBankTransaction(
        QString batchId, QString deviceId, QString posDate, std::vector<zt_core::TenderDeclaration> tenders,
        zt_auth::CashDeclarationBankingType type, double amount, QString userName);

private:
    bool flag(const char* key) const;

    std::shared_ptr<zt_core::AppPreference> prefs_;
    std::shared_ptr<zt_network::ApiService> api_;
};

// ---- printing a declaration ----

struct CashDeclarationPrintOutcome {
    bool success = false;
    std::optional<QString> message;
};

// Prints the declaration of a shift's opening (true) or closing for the user
// named. The print helper of the printing package installs itself here; until
// then nothing prints and the outcome is a failure without a message.
using CashDeclarationPrinter = std::function<QCoro::Task<CashDeclarationPrintOutcome>(
    bool opening, zt_auth::CashDeclarationResult result, QString userName)>;
CashDeclarationPrinter& cashDeclarationPrinter();

}  // namespace rodi
