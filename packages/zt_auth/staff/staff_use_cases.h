#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/models/store/user_detail.h"

namespace zt_data_source {
class AuthRepository;
class ChainRepository;
class CoreRepository;
class StoreRepository;
class ShiftInfoRepository;
class UserRepository;
}  // namespace zt_data_source

namespace zt_auth {

// The staff side of signing in and out: the credential check, the signed-in
// flag, the employee list, the shifts and the device release. Each is a
// factory of the sign-in module over its repository; the operations are
// virtual so that a test can put a stand-in under the same type.

// Asks the back office to release this device before a master logout wipes
// the terminal.
class ResetDeviceUseCase {
public:
    explicit ResetDeviceUseCase(std::shared_ptr<zt_data_source::AuthRepository> auth) : auth_(std::move(auth)) {}
    virtual ~ResetDeviceUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::ResetDeviceResponse>> call(QString storeId, QString deviceId);

private:
    std::shared_ptr<zt_data_source::AuthRepository> auth_;
};

// The offline staff sign-in against the local employee table.
class EmployeeLoginUseCase {
public:
    explicit EmployeeLoginUseCase(std::shared_ptr<zt_data_source::UserRepository> users) : users_(std::move(users)) {}
    virtual ~EmployeeLoginUseCase() = default;
    // The typed password is trimmed and digested, never kept; the user name
    // is matched in any letter case. Error "Incorrect username or password."
    // (code -1) when nobody matches, "Failed to logged In" (400) when the
    // signed-in flag could not be written.
    virtual QCoro::Task<zt_core::Resource<zt_core::UserInfo>> call(QString password, QString userName);

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

// Signs a staff member out of this terminal's employee table.
class EmployeeLogoutUseCase {
public:
    explicit EmployeeLogoutUseCase(std::shared_ptr<zt_data_source::UserRepository> users) : users_(std::move(users)) {}
    virtual ~EmployeeLogoutUseCase() = default;
    // True when the flag of that employee was set to 0 on at least one row;
    // false when no row changed or the write failed.
    virtual QCoro::Task<bool> call(qint64 userId);

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

// The local employees, for the staff login's suggestions and the pickers.
// Failures are not wrapped: a database failure fails the call.
class GetUsersUseCase {
public:
    explicit GetUsersUseCase(std::shared_ptr<zt_data_source::UserRepository> users) : users_(std::move(users)) {}
    virtual ~GetUsersUseCase() = default;
    virtual QCoro::Task<std::vector<zt_core::UserInfo>> call();
    virtual QCoro::Task<std::vector<zt_core::UserDetail>> getAllEmployeesDetail();

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

class GetLoggedInUserUseCaseImpl : public GetLoggedInUserUseCase {
public:
    explicit GetLoggedInUserUseCaseImpl(std::shared_ptr<zt_data_source::UserRepository> users)
        : users_(std::move(users)) {}
    QCoro::Task<zt_core::Resource<zt_core::UserInfo>> call() override;

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

// The shift operations over the shift repository; the store of the back-office
// calls is the session's.
class ShiftInfoUseCase : public ShiftUseCase {
public:
    explicit ShiftInfoUseCase(std::shared_ptr<zt_data_source::ShiftInfoRepository> shifts)
        : shifts_(std::move(shifts)) {}
    QCoro::Task<zt_core::Resource<std::optional<zt_core::StoreShiftRequest>>> getOpenShiftInfo() override;
    QCoro::Task<zt_core::Resource<zt_core::StoreShiftResponse>> openShift(zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> closeShift(zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::Resource<qint64>> setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::Resource<bool>> setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) override;
    QCoro::Task<zt_core::Resource<bool>> checkIsShiftAlreadyOpen() override;

private:
    std::shared_ptr<zt_data_source::ShiftInfoRepository> shifts_;
};

// The wipe of a master logout with device reset, over the core repository.
class DeleteLocalDatabaseImpl : public DeleteLocalDatabase {
public:
    explicit DeleteLocalDatabaseImpl(std::shared_ptr<zt_data_source::CoreRepository> core) : core_(std::move(core)) {}
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> deleteLocalDatabase() override;

private:
    std::shared_ptr<zt_data_source::CoreRepository> core_;
};

class DeleteCounterUseCaseImpl : public DeleteCounterUseCase {
public:
    explicit DeleteCounterUseCaseImpl(std::shared_ptr<zt_data_source::CoreRepository> core) : core_(std::move(core)) {}
    QCoro::Task<int> call() override;

private:
    std::shared_ptr<zt_data_source::CoreRepository> core_;
};

// The session's chain, store, registered device and user from the local
// database, for the ids the session holds; the store carries the receipt
// logo's path when the session has one.
class GetSessionMetaImpl : public GetSessionMeta {
public:
    GetSessionMetaImpl(std::shared_ptr<zt_data_source::ChainRepository> chains,
                       std::shared_ptr<zt_data_source::StoreRepository> stores,
                       std::shared_ptr<zt_data_source::UserRepository> users,
                       std::shared_ptr<zt_data_source::CoreRepository> core)
        : chains_(std::move(chains)), stores_(std::move(stores)), users_(std::move(users)), core_(std::move(core)) {}
    QCoro::Task<zt_core::Resource<zt_core::SessionMeta>> call() override;

private:
    QCoro::Task<zt_core::SessionMeta> load();

    std::shared_ptr<zt_data_source::ChainRepository> chains_;
    std::shared_ptr<zt_data_source::StoreRepository> stores_;
    std::shared_ptr<zt_data_source::UserRepository> users_;
    std::shared_ptr<zt_data_source::CoreRepository> core_;
};

}  // namespace zt_auth
