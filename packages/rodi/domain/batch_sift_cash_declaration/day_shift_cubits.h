#pragma once

// The state holders of the business day and of the staff confirmation that
// every day and shift action asks for. The shift holder itself is
// zt_auth::OpenShiftCubit, which the sign-in road already shares. None holds a
// widget; each looks its use case up at every call, so a test puts its own
// under the same type.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/user/user_info.h"

namespace zt_core {
class Timer;
class TimerFactory;
}  // namespace zt_core

namespace rodi {

// The timers the holders below wait on (the one-second fallbacks); Qt's
// unless a test put its manual ones here. Empty restores Qt's.
std::shared_ptr<zt_core::TimerFactory>& dayShiftTimers();

// An integer store flag, missing read as 0.
qint64 dayShiftFlag(const char* key);

// The id of a day opened at `openingTimeLocal` on `deviceId`: the shift id's
// digest, so both come from one rule.
QString dayIdOf(const QString& openingTimeLocal, const QString& deviceId);

// ---- whether a day is open ----

struct DayInfoInitial {};
struct DayInfoLoading {};
struct DayOpenState {
    QString posDate;  // proposed for the next day
    bool askToDisplayOpenDayDialog = true;
};
struct DayCloseState {
    QString posDate;
    zt_core::DaysInfoDto day;
};
struct DayInfoError {
    QString message;
};
using DayInfoState = std::variant<DayInfoInitial, DayInfoLoading, DayOpenState, DayCloseState, DayInfoError>;

class DayInfoCubit : public zt_core::Cubit<DayInfoState> {
    Q_OBJECT
public:
    explicit DayInfoCubit(QObject* parent = nullptr) : Cubit(DayInfoInitial{}, parent) {}

    // DayCloseState for the open day; otherwise DayOpenState with the date the
    // next day should have. A failed open-day read counts as "none open", so
    // a broken row still lets a day be proposed; only a failed read of the
    // last closed day is a DayInfoError.
    QCoro::Task<void> getDayInfo(bool askToDisplayOpenDayDialog = true);
    void reset() { emitState(DayInfoInitial{}); }

    // The day after the last closed one as "yyyy-MM-dd", unless that is
    // already past (or nothing was closed, or the date is unreadable): then
    // the current date-time text, "yyyy-MM-dd HH:mm:ss".
    static QString calculateDefaultPosDate(const std::optional<QString>& lastClosedPosDate);
};

// ---- sending a day open, close or revert ----

struct OpenDayInitial {};
struct OpenDayLoading {};
struct OpenDayResult {
    zt_core::StoreDayRequest request;
    zt_core::StoreDayResponse response;
};
struct OpenDayError {
    QString message;
};
struct OpenDayInsertResult {
    QString posDate;
};
struct OpenDayInsertError {
    QString message;
};
struct CloseDayResult {
    zt_core::StoreDayRequest request;
    zt_core::GenericApiResponse response;
};
struct CloseDayError {
    QString message;
};
struct CloseDayUpdateResult {};
struct CloseDayUpdateError {
    QString message;
};
struct RevertDayResult {
    zt_core::StoreDayRequest request;
    std::optional<QString> invalidDayId;
};
struct RevertDayError {
    QString message;
};
struct RevertDayInsertResult {
    QString posDate;
};
struct RevertDayInsertError {
    QString message;
};
using OpenDayState =
    std::variant<OpenDayInitial, OpenDayLoading, OpenDayResult, OpenDayError, OpenDayInsertResult, OpenDayInsertError,
                 CloseDayResult, CloseDayError, CloseDayUpdateResult, CloseDayUpdateError, RevertDayResult,
                 RevertDayError, RevertDayInsertResult, RevertDayInsertError>;

// Each operation emits OpenDayLoading, then one state. The calls carry fixed
// messages ("Failed to open day", "Failed to close day", "Failed to revert
// day"); the local writes pass their error's message on.
class OpenDayCubit : public zt_core::Cubit<OpenDayState> {
    Q_OBJECT
public:
    explicit OpenDayCubit(QObject* parent = nullptr) : Cubit(OpenDayInitial{}, parent) {}

    QCoro::Task<void> makeDayOpen(zt_core::StoreDayRequest request);
    QCoro::Task<void> makeDayClose(zt_core::StoreDayRequest request);
    QCoro::Task<void> makeDayRevert(zt_core::StoreDayRequest request, std::optional<QString> invalidDayId = {});
    QCoro::Task<void> saveOpenDayInfoToLocalDb(zt_core::StoreDayRequest request);
    QCoro::Task<void> saveCloseDayInfoToLocalDb(zt_core::StoreDayRequest request);
    QCoro::Task<void> saveRevertDayInfoToLocalDb(zt_core::StoreDayRequest request, std::optional<QString> invalidDayId);
    void setInitialState() { emitState(OpenDayInitial{}); }
};

// ---- whether the day dialog may offer to revert ----

struct RevertOptionInitial {};
struct RevertOptionLoading {};
struct RevertOptionResult {
    bool offered = false;
};
struct RevertOptionError {};
using GetRevertOptionState = std::variant<RevertOptionInitial, RevertOptionLoading, RevertOptionResult, RevertOptionError>;

class GetRevertOptionCubit : public zt_core::Cubit<GetRevertOptionState> {
    Q_OBJECT
public:
    explicit GetRevertOptionCubit(QObject* parent = nullptr) : Cubit(RevertOptionInitial{}, parent) {}
    // The day rule of the local day table ("Open Day" before an open, any
    // other text before a close), narrowed, when an employee is given, to one
    // holding "MANAGE_REVERT_DAY"; a failed permission read offers nothing.
    QCoro::Task<void> getRevertOption(std::optional<zt_core::UserInfo> employee, QString operation, QString posDate);
};

// The day dialog's chosen operation: "Open", "Close" or "Revert"; every call
// emits, also with the same value.
struct DayRadioSelectionState {
    QString value;
};
class DayRadioSelectionCubit : public zt_core::Cubit<DayRadioSelectionState> {
    Q_OBJECT
public:
    explicit DayRadioSelectionCubit(QString first, QObject* parent = nullptr)
        : Cubit(DayRadioSelectionState{std::move(first)}, parent) {}
    void setRadioSelection(const QString& value) { emitState(DayRadioSelectionState{value}); }
};

// ---- which of the day and batch flags the store sets ----

struct ManageStoreBatchSettingInitial {};
struct ManageStoreBatchSettingEnabled {};
struct ManageStoreBatchSettingDisabled {};
struct BatchOpenSettingEnabled {};          // a batch must be opened to sell
struct BatchOpenSettingEnabledDisabled {};  // opening a batch is optional
using GetManageStoreBatchState =
    std::variant<ManageStoreBatchSettingInitial, ManageStoreBatchSettingEnabled, ManageStoreBatchSettingDisabled,
                 BatchOpenSettingEnabled, BatchOpenSettingEnabledDisabled>;

class GetManageStoreBatchSettingCubit : public zt_core::Cubit<GetManageStoreBatchState> {
    Q_OBJECT
public:
    explicit GetManageStoreBatchSettingCubit(QObject* parent = nullptr);
    ~GetManageStoreBatchSettingCubit() override;
    // "optionalBatchOpen" exactly 0 makes a batch mandatory.
    void checkIsBatchOpenSettingEnabled();
    // "manageStoreAndBatch", read now and answered one second later.
    void checkIsManageStoreBatchSettingEnabled();

private:
    std::unique_ptr<zt_core::Timer> wait_;
};

// ---- the staff member who confirms ----

struct EmployeeValidationInitial {};
struct EmployeeValidationLoading {};
struct EmployeeLocalValidationResult {};
struct EmployeeValidationResult {
    zt_core::UserInfo employee;
};
struct EmployeeValidationError {
    QString message;
};
using EmployeeValidationState = std::variant<EmployeeValidationInitial, EmployeeValidationLoading,
                                             EmployeeLocalValidationResult, EmployeeValidationResult,
                                             EmployeeValidationError>;

// The two stages of a confirmation: the dialog's own input, then the
// password against the local employee table. An error shows for one second
// and falls back to the initial state (when an error is still shown then,
// also a newer one). The password is digested by the repository and never
// kept, logged or put into a state.
class EmployeeValidationCubit : public zt_core::Cubit<EmployeeValidationState> {
    Q_OBJECT
public:
    explicit EmployeeValidationCubit(QObject* parent = nullptr);
    ~EmployeeValidationCubit() override;

    // Password and remarks come trimmed; the operation is "Open", "Close" or
    // "Revert": an employee, a password, and for a revert a remark and the
    // revert being offered.
    void localDayValidate(const std::optional<zt_core::UserInfo>& employee, bool revertAvailable,
                          const QString& password, const QString& remarks, const QString& operation);
    void localShiftValidation(const QString& password);
    QCoro::Task<void> validateSelectedUserPassword(QString password, QString userName);

private:
    void emitTemporaryError(const QString& message);

    std::unique_ptr<zt_core::Timer> fallback_;
};

// ---- staff lists for the pickers ----

struct GetEmployeeInitial {};
struct GetEmployeeLoading {};
struct GetEmployeeResult {
    std::vector<zt_core::UserInfo> employees;
};
struct GetEmployeeError {
    QString message;
};
using GetEmployeeState = std::variant<GetEmployeeInitial, GetEmployeeLoading, GetEmployeeResult, GetEmployeeError>;

class GetEmployeeCubit : public zt_core::Cubit<GetEmployeeState> {
    Q_OBJECT
public:
    explicit GetEmployeeCubit(QObject* parent = nullptr) : Cubit(GetEmployeeInitial{}, parent) {}
    // The active holders of the code; with `allowed` false every member (of
    // the full list, in its order) who does not hold it.
    QCoro::Task<void> getEmployeeListByPermission(QString code, bool allowed = true);
    QCoro::Task<void> getAllEmployeeList();
    // The active admins and managers.
    QCoro::Task<void> getEmployeeListByRoles();
};

}  // namespace rodi
