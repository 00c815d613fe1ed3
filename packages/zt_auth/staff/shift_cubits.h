#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/store_shift_request.h"

namespace zt_auth {

// ---- the shift-management setting ----

struct GetStoreBatchSettingInitial {};
struct ShiftManagementSettingEnabled {};
struct ShiftManagementSettingDisabled {};
using GetShiftManagementSettingState =
    std::variant<GetStoreBatchSettingInitial, ShiftManagementSettingEnabled, ShiftManagementSettingDisabled>;

// Whether the store runs with shift management ("enableShiftManagement" at
// least 1), answered after a wait of one second; the value is read before the
// wait.
class GetShiftManagementSettingCubit : public zt_core::Cubit<GetShiftManagementSettingState> {
    Q_OBJECT
public:
    using Wait = std::function<QCoro::Task<void>()>;
    // Empty: the process-wide wait (one second unless a test replaced it).
    explicit GetShiftManagementSettingCubit(Wait wait = {}, QObject* parent = nullptr);

    QCoro::Task<void> checkIsShiftManagementEnabled();

    // The wait every holder made without its own uses; empty restores the second.
    static void setDefaultWait(Wait wait);

private:
    Wait wait_;
};

// ---- the open shift at sign-in ----

struct GetShiftInfoInitial {};
struct GetShiftInfoLoading {};
struct CheckShiftStatusResult {
    bool isShiftOpen = false;
    std::optional<zt_core::StoreShiftRequest> shift;
};
struct CheckShiftStatusError {
    QString message;
};
struct ShiftOpenResult {
    zt_core::StoreShiftRequest request;
    zt_core::StoreShiftResponse response;
};
struct ShiftOpenError {
    QString message;
};
struct SaveShiftResult {
    QString batchId;
};
struct SaveShiftError {
    QString message;
};
using GetShiftInfoState = std::variant<GetShiftInfoInitial, GetShiftInfoLoading, CheckShiftStatusResult,
                                       CheckShiftStatusError, ShiftOpenResult, ShiftOpenError, SaveShiftResult,
                                       SaveShiftError>;

// Finds the open shift and opens a new one on the back office and in the
// local table; the shift use case is looked up at each call.
class GetShiftInfoCubit : public zt_core::Cubit<GetShiftInfoState> {
    Q_OBJECT
public:
    explicit GetShiftInfoCubit(QObject* parent = nullptr) : Cubit(GetShiftInfoInitial{}, parent) {}

    QCoro::Task<void> checkIsShiftAlreadyOpen();
    QCoro::Task<void> makeShiftOpen(zt_core::StoreShiftRequest request);
    QCoro::Task<void> saveOpenShiftInfoToLocalDb(zt_core::StoreShiftRequest request);
};

// ---- the open shift: the app-wide holder and each shift dialog's own ----

struct OpenShiftInitial {};
struct OpenShiftLoading {};
struct OpenShiftInfo {
    std::optional<zt_core::StoreShiftRequest> shift;
};
struct ShiftCurrentState {
    bool isShiftOpen = false;
    bool askToDisplayOpenShiftDialog = false;
};
struct ShiftCurrentErrorState {};
struct OpenShiftResult {
    zt_core::StoreShiftRequest request;
    zt_core::StoreShiftResponse response;
};
struct OpenShiftError {
    QString message;
};
struct CloseShiftResult {
    zt_core::StoreShiftRequest request;
    zt_core::GenericApiResponse response;
};
struct CloseShiftError {
    QString message;
};
struct OpenShiftInsertResult {
    QString batchID;
};
struct OpenShiftInsertError {
    QString message;
};
struct CloseShiftUpdateResult {};
struct CloseShiftUpdateError {
    QString message;
};
using OpenShiftState =
    std::variant<OpenShiftInitial, OpenShiftLoading, OpenShiftInfo, ShiftCurrentState, ShiftCurrentErrorState,
                 OpenShiftResult, OpenShiftError, CloseShiftResult, CloseShiftError, OpenShiftInsertResult,
                 OpenShiftInsertError, CloseShiftUpdateResult, CloseShiftUpdateError>;

// Every operation emits OpenShiftLoading first. The server call and the local
// write are separate operations: the caller records only a reply it accepts.
class OpenShiftCubit : public zt_core::Cubit<OpenShiftState> {
    Q_OBJECT
public:
    explicit OpenShiftCubit(QObject* parent = nullptr) : Cubit(OpenShiftInitial{}, parent) {}

    // The open shift or none; a failed read emits nothing more, so the holder
    // stays loading and readers fall back to the session.
    QCoro::Task<void> getOpenShiftInfo();
    // ShiftCurrentState with whether a row is active and the flag carried
    // unchanged; ShiftCurrentErrorState when the table could not be read.
    QCoro::Task<void> checkIsShiftAlreadyOpen(bool askToDisplayOpenShiftDialog);
    // OpenShiftResult with any reply, whatever its status; OpenShiftError
    // "Failed to open shift" when the call failed (its own text is dropped).
    QCoro::Task<void> makeShiftOpen(zt_core::StoreShiftRequest request);
    // CloseShiftResult with the answer, or CloseShiftError "Failed to close
    // shift" when the call failed.
    QCoro::Task<void> makeShiftClose(zt_core::StoreShiftRequest request);
    // OpenShiftInsertResult with the request's own batch id.
    QCoro::Task<void> saveOpenShiftInfoToLocalDb(zt_core::StoreShiftRequest request);
    // Marks the closed shift closed in the local table.
    QCoro::Task<void> saveCloseShiftInfoToLocalDb(zt_core::StoreShiftRequest request);
    void reset() { emitState(OpenShiftInitial{}); }
    // The open shift the holder knows of, when it is in OpenShiftInfo with an
    // active one.
    std::optional<zt_core::StoreShiftRequest> activeShift() const;
};

// ---- the requests ----

// The batch id of a new shift: the MD5 (lower-case hex) of the text
// "[b1, b2, ...]" listing the decimal UTF-8 bytes of the start date-time
// followed by the device id. The shift dialogs of the business day derive it
// the same way, so both give one id for one start and device.
QString shiftBatchId(const QString& startDateLocal, const QString& deviceId);

// A new shift of `userName` opening now: active, every amount 0, the business
// date today's.
zt_core::StoreShiftRequest newShiftRequest(const QString& userName, const QString& startDateLocal,
                                           const QString& deviceId, const QString& timezone,
                                           const QString& businessDate);

// The till movement a declaration in till management carries.
enum class CashDeclarationBankingType { addMoney, withdrawMoney };

// What the cash-declaration dialog answers when a shift is opened or closed,
// or a till movement is entered: the shift requests take the first four, the
// declaration's print the others.
struct CashDeclarationResult {
    double declaredAmount = 0;
    double variance = 0;  // declared minus expected; 0 when nothing is compared
    QString varianceRemarks;  // "" when no reason was asked
    std::vector<zt_core::TenderDeclaration> tenderDeclarations;
    double systemAmount = 0;  // what the shift should hold
    double openingAmount = 0;  // the shift's opening float
    double totalAddMoney = 0;  // the batch validation's totals, 0 when that validation is off
    double totalWithdrawMoney = 0;
    std::optional<CashDeclarationBankingType> bankingType;  // till management only
};

// The close of `openShift` at logout: its batch, start, zone, opening amount,
// sales and business date kept; the session's user name, else the shift's;
// closed at `closeDateLocal` from `deviceId`; the declaration's amount,
// variance, remark and tenders, or 0, 0, empty and none without one. The
// request stays active (1): the back office closes it by the close date.
zt_core::StoreShiftRequest logoutCloseShiftRequest(const zt_core::StoreShiftRequest& openShift,
                                                   const std::optional<QString>& sessionUserName,
                                                   const QString& deviceId, const QString& closeDateLocal,
                                                   const std::optional<CashDeclarationResult>& declaration);

// Whether a shift is closed with a cash declaration ("enableCashDeclarationOnBatch"
// at least 1; absent is 0).
bool isCashDeclarationOnBatchEnabled();

// ---- the decision of the staff login once the open shift is known ----

struct ShiftCheckOutcome {
    enum class Kind {
        continueShift,  // the same user (or a shift without one): go on under it
        refuse,         // another user's shift is open
        openNew,        // no shift: ask to open one
    } kind = Kind::openNew;
    QString owner;  // the open shift's user name, trimmed (refuse)
};
// Both names are trimmed and compared without case; a shift without a user
// name is continued by anyone.
ShiftCheckOutcome decideShiftAtSignIn(const std::optional<zt_core::StoreShiftRequest>& openShift,
                                      const QString& typedUserName);

}  // namespace zt_auth
