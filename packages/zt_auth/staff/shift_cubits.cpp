/*
 * Runs the shift operations of sign-in and of the open shift as coroutines that report through
 * emitted states, and builds the requests they send. An operation on the shift use case takes its
 * emitter, emits a loading state, awaits a Resource and turns it into a result or error state. The
 * free functions at the end hold no state of their own: they derive the batch id, fill the open
 * and close requests and decide whether a typed user may go on under the open shift. A caller
 * passes the same request to the server call and then to the local save, so both carry one batch
 * id.
 */
#include "zt_auth/staff/shift_cubits.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/hash_generator.h"

namespace zt_auth {

namespace {

// The timer lives in the coroutine frame, so it survives the suspension. It is started before the
// await because awaiting an inactive timer does not suspend. A coarse timer could be off by about
// 5%, here 50 ms.
QCoro::Task<void> shiftSettingOneSecond() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(1000);
    co_await timer;
}

// Built on first use and returned by reference, so setDefaultWait assigns straight into it. It
// starts empty, which the constructor reads as the one-second wait.
GetShiftManagementSettingCubit::Wait& shiftSettingDefaultWait() {
    static GetShiftManagementSettingCubit::Wait wait;
    return wait;
}

// An unregistered preference service, an absent key and an empty answer all give 0, so a setting
// tested with ">= 1" is off in each case.
qint64 shiftIntPreference(const char* key) {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return 0;
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    return prefs->getInt(QString::fromLatin1(key), 0).value_or(0);
}

// The pointer leads into `answer` and is valid only as long as that Resource, so callers keep it
// in a local. For optional data, an empty optional still gives a non-null pointer: "no shift" is a
// result, not a failure.
template <typename T>
const T* shiftResultOf(const zt_core::Resource<T>& answer) {
    if (const auto* ok = std::get_if<zt_core::Result<T>>(&answer)) return &ok->data;
    return nullptr;
}

template <typename T>
QString shiftErrorOf(const zt_core::Resource<T>& answer) {
    const auto* failed = std::get_if<zt_core::Error<T>>(&answer);
    return failed ? failed->message : QString();
}

// Call sites use the returned pointer as a temporary that is gone before the await, so a task must
// not count on them to keep the use case alive. The lookup sits inside their try blocks, where an
// exception from it is handled like a failed call.
std::shared_ptr<ShiftUseCase> shiftUseCase() { return zt_core::CoreDependencyInjection::inject<ShiftUseCase>(); }

}  // namespace

// ---- the setting ----

GetShiftManagementSettingCubit::GetShiftManagementSettingCubit(Wait wait, QObject* parent)
    : Cubit(GetStoreBatchSettingInitial{}, parent), wait_(std::move(wait)) {
    // The constructor's own wait wins, then the process-wide one, then one second. The choice is
    // made once, so wait_ is never empty when it is called.
    if (!wait_) wait_ = shiftSettingDefaultWait() ? shiftSettingDefaultWait() : Wait(&shiftSettingOneSecond);
}

// Reaches only holders constructed afterwards; existing ones keep the wait they copied.
void GetShiftManagementSettingCubit::setDefaultWait(Wait wait) { shiftSettingDefaultWait() = std::move(wait); }

QCoro::Task<void> GetShiftManagementSettingCubit::checkIsShiftManagementEnabled() {
    auto emitNext = emitter();
    const bool enabled = shiftIntPreference("enableShiftManagement") >= 1;
    auto waiting = wait_();
    // After this suspension only locals are used, so a setting changed during the wait does not
    // alter this answer. An exception from the wait goes to the awaiter and no state is emitted.
    co_await std::move(waiting);
    if (enabled) {
        emitNext(ShiftManagementSettingEnabled{});
    } else {
        emitNext(ShiftManagementSettingDisabled{});
    }
}

// ---- the open shift at sign-in ----

QCoro::Task<void> GetShiftInfoCubit::checkIsShiftAlreadyOpen() {
    auto emitNext = emitter();
    emitNext(GetShiftInfoLoading{});
    try {
        auto asking = shiftUseCase()->getOpenShiftInfo();
        const auto answer = co_await std::move(asking);
        if (const auto* shift = shiftResultOf(answer)) {
            // Presence alone decides: an empty optional gives {false, none}, a stored shift {true,
            // shift}. Its isActive is not looked at here, unlike in activeShift.
            emitNext(CheckShiftStatusResult{shift->has_value(), *shift});
        } else {
            emitNext(CheckShiftStatusError{shiftErrorOf(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(CheckShiftStatusError{QString::fromUtf8(e.what())});
    }
}

QCoro::Task<void> GetShiftInfoCubit::makeShiftOpen(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(GetShiftInfoLoading{});
    try {
        auto asking = shiftUseCase()->openShift(request);
        const auto answer = co_await std::move(asking);
        if (const auto* response = shiftResultOf(answer)) {
            emitNext(ShiftOpenResult{request, *response});
            // Without this return the error state below would follow the success. An Error answer
            // and an exception both fall through to that one fixed message.
            co_return;
        }
    } catch (const std::exception&) {
    }
    emitNext(ShiftOpenError{QStringLiteral("Failed to open shift")});
}

QCoro::Task<void> GetShiftInfoCubit::saveOpenShiftInfoToLocalDb(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(GetShiftInfoLoading{});
    try {
        auto writing = shiftUseCase()->setShiftOpenInLocalDb(request);
        const auto answer = co_await std::move(writing);
        if (shiftResultOf(answer)) {
            // The id comes from the request; the number the local write answers with is not used.
            emitNext(SaveShiftResult{request.batchID});
        } else {
            emitNext(SaveShiftError{shiftErrorOf(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(SaveShiftError{QString::fromUtf8(e.what())});
    }
}

// ---- the app-wide open shift ----

QCoro::Task<void> OpenShiftCubit::getOpenShiftInfo() {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        auto asking = shiftUseCase()->getOpenShiftInfo();
        const auto answer = co_await std::move(asking);
        // An empty optional is still emitted and ends the loading state; only an Error or an
        // exception leaves it.
        if (const auto* shift = shiftResultOf(answer)) emitNext(OpenShiftInfo{*shift});
    } catch (const std::exception&) {
        // Nothing further: the holder stays loading, as a failed read leaves it.
    }
}

QCoro::Task<void> OpenShiftCubit::checkIsShiftAlreadyOpen(bool askToDisplayOpenShiftDialog) {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        auto asking = shiftUseCase()->checkIsShiftAlreadyOpen();
        const auto answer = co_await std::move(asking);
        // Tests the pointer, not the bool: `false` is a valid answer and must not end in the error
        // state.
        if (const auto* open = shiftResultOf(answer)) {
            emitNext(ShiftCurrentState{*open, askToDisplayOpenShiftDialog});
            co_return;
        }
    } catch (const std::exception&) {
    }
    emitNext(ShiftCurrentErrorState{});
}

QCoro::Task<void> OpenShiftCubit::makeShiftOpen(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        auto asking = shiftUseCase()->openShift(request);
        const auto answer = co_await std::move(asking);
        if (const auto* response = shiftResultOf(answer)) {
            emitNext(OpenShiftResult{request, *response});
            co_return;
        }
    } catch (const std::exception&) {
    }
    emitNext(OpenShiftError{QStringLiteral("Failed to open shift")});
}

QCoro::Task<void> OpenShiftCubit::makeShiftClose(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        auto asking = shiftUseCase()->closeShift(request);
        const auto answer = co_await std::move(asking);
        // Any reply counts as a result here, so the caller has to read the response before
        // recording the close locally.
        if (const auto* response = shiftResultOf(answer)) {
            emitNext(CloseShiftResult{request, *response});
            co_return;
        }
    } catch (const std::exception&) {
    }
    emitNext(CloseShiftError{QStringLiteral("Failed to close shift")});
}

QCoro::Task<void> OpenShiftCubit::saveOpenShiftInfoToLocalDb(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        auto writing = shiftUseCase()->setShiftOpenInLocalDb(request);
        const auto answer = co_await std::move(writing);
        if (shiftResultOf(answer)) {
            emitNext(OpenShiftInsertResult{request.batchID});
        } else {
            emitNext(OpenShiftInsertError{shiftErrorOf(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(OpenShiftInsertError{QString::fromUtf8(e.what())});
    }
}

QCoro::Task<void> OpenShiftCubit::saveCloseShiftInfoToLocalDb(zt_core::StoreShiftRequest request) {
    auto emitNext = emitter();
    emitNext(OpenShiftLoading{});
    try {
        // The request can be moved because no later state needs it; the opening counterpart passes
        // a copy, as it reads batchID afterwards.
        auto writing = shiftUseCase()->setShiftCloseInLocalDb(std::move(request));
        const auto answer = co_await std::move(writing);
        if (shiftResultOf(answer)) {
            emitNext(CloseShiftUpdateResult{});
        } else {
            emitNext(CloseShiftUpdateError{shiftErrorOf(answer)});
        }
    } catch (const std::exception& e) {
        emitNext(CloseShiftUpdateError{QString::fromUtf8(e.what())});
    }
}

std::optional<zt_core::StoreShiftRequest> OpenShiftCubit::activeShift() const {
    // Depends on the current state alone, so any later operation hides the shift: after
    // makeShiftClose the state is CloseShiftResult or CloseShiftError, and this gives none until
    // getOpenShiftInfo succeeds again.
    const auto* info = std::get_if<OpenShiftInfo>(&state());
    if (!info || !info->shift || info->shift->isActive != 1) return std::nullopt;
    return info->shift;
}

// ---- the requests ----

QString shiftBatchId(const QString& startDateLocal, const QString& deviceId) {
    const QByteArray bytes = (startDateLocal + deviceId).toUtf8();
    QStringList values;
    values.reserve(bytes.size());
    // Plain char may be signed: the byte 0xC3 would then be listed as -61 instead of 195 and
    // change the id. With start "A1" and device "b" the hashed text is "[65, 49, 98]"; the comma
    // and space are part of it.
    for (const char byte : bytes) values << QString::number(static_cast<unsigned char>(byte));
    return zt_core::HashGenerator::generateMD5(QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

zt_core::StoreShiftRequest newShiftRequest(const QString& userName, const QString& startDateLocal,
                                           const QString& deviceId, const QString& timezone,
                                           const QString& businessDate) {
    zt_core::StoreShiftRequest request;
    // Derived from the same start and device stored below, so the id can be recomputed from the
    // request. The user name plays no part in it.
    request.batchID = shiftBatchId(startDateLocal, deviceId);
    request.userName = userName;
    request.startDateLocal = startDateLocal;
    request.timezone = timezone;
    request.isActive = 1;
    request.deviceID = deviceId;
    request.posDate = businessDate;
    return request;
}

zt_core::StoreShiftRequest logoutCloseShiftRequest(const zt_core::StoreShiftRequest& openShift,
                                                   const std::optional<QString>& sessionUserName,
                                                   const QString& deviceId, const QString& closeDateLocal,
                                                   const std::optional<CashDeclarationResult>& declaration) {
    zt_core::StoreShiftRequest request;
    request.batchID = openShift.batchID;
    request.startDateLocal = openShift.startDateLocal;
    request.timezone = openShift.timezone;
    request.batchOpenTenderAmount = openShift.batchOpenTenderAmount;
    request.batchSales = openShift.batchSales;
    request.posDate = openShift.posDate;
    // A missing and an empty session name both fall back to the shift's user.
    request.userName = sessionUserName && !sessionUserName->isEmpty() ? *sessionUserName : openShift.userName;
    request.closeDateLocal = closeDateLocal;
    request.isActive = 1;
    request.deviceID = deviceId;
    // Only these four fields are taken from the declaration; the opening amount above stays the
    // shift's own. Without a declaration just the remark is assigned, and the amounts and tenders
    // keep the request's defaults.
    if (declaration) {
        request.batchCloseTenderAmount = declaration->declaredAmount;
        request.batchVariance = declaration->variance;
        request.batchVarianceRemarks = declaration->varianceRemarks;
        request.tenderDeclarations = declaration->tenderDeclarations;
    } else {
        request.batchVarianceRemarks = QString();
    }
    return request;
}

bool isCashDeclarationOnBatchEnabled() { return shiftIntPreference("enableCashDeclarationOnBatch") >= 1; }

ShiftCheckOutcome decideShiftAtSignIn(const std::optional<zt_core::StoreShiftRequest>& openShift,
                                      const QString& typedUserName) {
    if (!openShift) return {ShiftCheckOutcome::Kind::openNew, {}};
    const QString owner = openShift->userName.trimmed();
    // " Cashier1 " and "cashier1" match and continue; "Cashier1" against "Cashier2" is refused
    // with the owner's name. A name of spaces trims to empty and counts as no owner.
    if (!owner.isEmpty() && owner.compare(typedUserName.trimmed(), Qt::CaseInsensitive) != 0) {
        return {ShiftCheckOutcome::Kind::refuse, owner};
    }
    return {ShiftCheckOutcome::Kind::continueShift, owner};
}

}  // namespace zt_auth

#include "moc_shift_cubits.cpp"
