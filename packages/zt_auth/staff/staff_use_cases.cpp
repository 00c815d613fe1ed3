/*
 * Carries out the staff, shift and session operations over the repositories. Most calls pass a
 * repository task to blockResource, which gives the caller a Resource instead of an exception; the
 * employee lists, the counter deletion and the sign-out answer with plain values. Operations of
 * several steps live in coroutines that throw at the first failed step, and the wrapper turns that
 * into an Error. The shift helpers and the session loader take their ids from the shared
 * SessionManager, so a session must be filled before they are called.
 */
#include "zt_auth/staff/staff_use_cases.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/user_repository.h"

namespace zt_auth {

namespace {

// The back-office shift calls go to the session's store; without one nothing
// is sent.
qint64 staffSessionStore() {
    const std::optional<qint64> store = SessionManager::instance().storeID();
    if (!store) throw std::runtime_error("The session has no store.");
    return *store;
}

QCoro::Task<zt_core::StoreShiftResponse> staffOpenShiftCall(std::shared_ptr<zt_data_source::ShiftInfoRepository> shifts,
                                                             zt_core::StoreShiftRequest request) {
    // Read inside the coroutine, so a missing store becomes a failure of the task, which
    // blockResource can wrap, and does not escape from ShiftInfoUseCase::openShift itself. The
    // repository is held by value, so it lives as long as the task.
    const qint64 store = staffSessionStore();
    auto call = shifts->openShift(store, std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<zt_core::GenericApiResponse> staffCloseShiftCall(std::shared_ptr<zt_data_source::ShiftInfoRepository> shifts,
                                                              zt_core::StoreShiftRequest request) {
    const qint64 store = staffSessionStore();
    auto call = shifts->closeShift(store, std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<bool> staffCloseShiftLocally(std::shared_ptr<zt_data_source::ShiftInfoRepository> shifts,
                                         zt_core::StoreShiftRequest request) {
    auto write = shifts->setShiftCloseInLocalDb(std::move(request));
    co_await std::move(write);
    // Tells only that the write ended without an exception; it does not say that a row was
    // changed.
    co_return true;
}

QCoro::Task<zt_core::UserInfo> staffSignIn(std::shared_ptr<zt_data_source::UserRepository> users, QString password,
                                           QString userName) {
    // The repository digests the typed text; the trim is the sign-in's rule.
    auto verify = users->verifyUser(password.trimmed(), userName.trimmed());
    // Must come before the flag is written: a failed check throws here, so nobody is marked as
    // signed in. A typed " 1234 " is checked as "1234".
    const zt_core::UserInfo user = co_await std::move(verify);
    auto mark = users->setLoginStatus(user.userId, 1);
    const int changed = co_await std::move(mark);
    // With no row changed the sign-in fails even though the credentials matched, so a returned
    // user always has the flag written.
    if (changed < 1) throw zt_core::ErrorResponse(QStringLiteral("Failed to logged In"), 400);
    co_return user;
}

// Holds the repository itself: the caller may drop the use case at once.
QCoro::Task<bool> staffSignOut(std::shared_ptr<zt_data_source::UserRepository> users, qint64 userId) {
    try {
        auto write = users->setLoginStatus(userId, 0);
        const int changed = co_await std::move(write);
        co_return changed > 0;
    } catch (const std::exception&) {
        // A failed write looks the same to the caller as an id that matched no row.
        co_return false;
    }
}

}  // namespace

QCoro::Task<zt_core::Resource<zt_core::ResetDeviceResponse>> ResetDeviceUseCase::call(QString storeId,
                                                                                     QString deviceId) {
    return zt_core::blockResource<zt_core::ResetDeviceResponse>(auth_->resetDevice(std::move(storeId), std::move(deviceId)));
}

QCoro::Task<zt_core::Resource<zt_core::UserInfo>> EmployeeLoginUseCase::call(QString password, QString userName) {
    // This method is no coroutine: it copies users_ into the helper's frame and returns, so the
    // sign-in steps do not need this object afterwards.
    return zt_core::blockResource<zt_core::UserInfo>(staffSignIn(users_, std::move(password), std::move(userName)));
}

// Needs no Resource, since the helper already turns a failed write into false.
QCoro::Task<bool> EmployeeLogoutUseCase::call(qint64 userId) { return staffSignOut(users_, userId); }

QCoro::Task<std::vector<zt_core::UserInfo>> GetUsersUseCase::call() { return users_->getEmployees(); }

QCoro::Task<std::vector<zt_core::UserDetail>> GetUsersUseCase::getAllEmployeesDetail() {
    return users_->getAllEmployeesDetail();
}

QCoro::Task<zt_core::Resource<zt_core::UserInfo>> GetLoggedInUserUseCaseImpl::call() {
    return zt_core::blockResource<zt_core::UserInfo>(users_->getLoggedInUser());
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::StoreShiftRequest>>> ShiftInfoUseCase::getOpenShiftInfo() {
    return zt_core::blockResource<std::optional<zt_core::StoreShiftRequest>>(shifts_->getOpenShiftInfo());
}

QCoro::Task<zt_core::Resource<zt_core::StoreShiftResponse>> ShiftInfoUseCase::openShift(zt_core::StoreShiftRequest request) {
    return zt_core::blockResource<zt_core::StoreShiftResponse>(staffOpenShiftCall(shifts_, std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> ShiftInfoUseCase::closeShift(
    zt_core::StoreShiftRequest request) {
    return zt_core::blockResource<zt_core::GenericApiResponse>(staffCloseShiftCall(shifts_, std::move(request)));
}

QCoro::Task<zt_core::Resource<qint64>> ShiftInfoUseCase::setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) {
    return zt_core::blockResource<qint64>(shifts_->setShiftOpenInLocalDb(std::move(request)));
}

QCoro::Task<zt_core::Resource<bool>> ShiftInfoUseCase::setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) {
    // Goes through the helper to get a bool to wrap; the opening write above passes on the
    // repository's own number.
    return zt_core::blockResource<bool>(staffCloseShiftLocally(shifts_, std::move(request)));
}

QCoro::Task<zt_core::Resource<bool>> ShiftInfoUseCase::checkIsShiftAlreadyOpen() {
    return zt_core::blockResource<bool>(shifts_->checkIsShiftAlreadyOpen());
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> DeleteLocalDatabaseImpl::deleteLocalDatabase() {
    return zt_core::blockResource<zt_core::GenericApiResponse>(core_->clearCompleteLocalDatabase());
}

// Not wrapped, unlike the database wipe: a failure reaches the awaiter as an exception.
QCoro::Task<int> DeleteCounterUseCaseImpl::call() { return core_->deleteCounters(); }

QCoro::Task<zt_core::SessionMeta> GetSessionMetaImpl::load() {
    const SessionManager& session = SessionManager::instance();
    // All session values, the receipt path included, are copied before the first await, so a
    // sign-out or a new session during the reads cannot mix ids of two sessions.
    const std::optional<qint64> chainId = session.chainID();
    const std::optional<qint64> storeId = session.storeID();
    const std::optional<QString> deviceId = session.deviceId();
    const std::optional<QString> userId = session.userId();
    if (!chainId) throw std::runtime_error("The session has no chain id");
    if (!storeId) throw std::runtime_error("The session has no store id");
    if (!deviceId) throw std::runtime_error("The session has no device id");
    if (!userId) throw std::runtime_error("The session has no user id");
    bool numeric = false;
    const qint64 user = userId->toLongLong(&numeric);
    // toLongLong gives 0 for text such as "12a" or an empty id; without the flag the load would go
    // on and look up user 0.
    if (!numeric) throw std::runtime_error("The session's user id " + userId->toStdString() + " is not a number");
    const QString receiptImagePath = session.receiptImagePath();

    zt_core::SessionMeta meta;
    // The records are read one after another, and an exception from any read ends the load, so a
    // partly filled meta is never returned.
    auto chain = chains_->getChain(*chainId);
    meta.chain = co_await std::move(chain);
    auto store = stores_->getStore(*storeId);
    meta.store = co_await std::move(store);
    auto device = core_->getRegisterDevice(*deviceId);
    meta.device = co_await std::move(device);
    auto signedIn = users_->getUserInfo(user);
    meta.user = co_await std::move(signedIn);
    // Has to follow the store's read, which would otherwise overwrite the path. With an empty path
    // the store stays as it was read.
    if (!receiptImagePath.isEmpty()) meta.store = meta.store.copyWith(receiptImagePath);
    co_return meta;
}

// A missing id or record is an Error with code -1, never a throw.
QCoro::Task<zt_core::Resource<zt_core::SessionMeta>> GetSessionMetaImpl::call() {
    // load() reads the repository members between its awaits, so this object has to live until the
    // task is done.
    auto loading = zt_core::blockResource<zt_core::SessionMeta>(load());
    zt_core::Resource<zt_core::SessionMeta> answer = co_await std::move(loading);
    // Replaces whatever code the failure carried and keeps its message, so callers can tell the
    // causes apart by the text alone.
    if (auto* error = std::get_if<zt_core::Error<zt_core::SessionMeta>>(&answer)) error->code = -1;
    co_return answer;
}

}  // namespace zt_auth
