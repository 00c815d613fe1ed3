#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/user/user_info.h"
#include "zt_core/network/resource.h"

namespace zt_core {
struct OngoingOrderDTO;
}
namespace zt_database {
class EmployeeDao;
}
namespace zt_data_source {
class DedoDodiOrderRepository;
class UserRepository;
}  // namespace zt_data_source

namespace zt_auth {

// The staff rights a guarded action asks about, over the downloaded
// permission tables. Keys are plain texts; whether a key restricts its
// holder (the "DISABLE_" kind) is the caller's reading, not these classes'.

class VerifyEmployeePermissionUseCase {
public:
    explicit VerifyEmployeePermissionUseCase(std::shared_ptr<zt_data_source::UserRepository> users)
        : users_(std::move(users)) {}
    virtual ~VerifyEmployeePermissionUseCase() = default;
    // Whether the employee counts as holding the key: never without an
    // employee (no right is granted on nobody's behalf); a key missing from the permission table, or one whose own
    // active flag is set, counts as held by everyone; otherwise the employee's
    // active grants decide. A failed read is an Error (code -1).
    virtual QCoro::Task<zt_core::Resource<bool>> call(std::optional<qint64> employeeId, QString key);
    // Whether the employee's own grants name the key: how a restricting
    // ("DISABLE_") key is read where the table's definition must not matter,
    // so that a key given to nobody, or missing, restricts nobody. A failed
    // read is an Error (code -1).
    virtual QCoro::Task<zt_core::Resource<bool>> grantedTo(qint64 employeeId, QString key);

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

class GetEmployeeByPermissionUseCase {
public:
    GetEmployeeByPermissionUseCase(std::shared_ptr<zt_data_source::UserRepository> users,
                                   std::shared_ptr<zt_database::EmployeeDao> employees)
        : users_(std::move(users)), employees_(std::move(employees)) {}
    virtual ~GetEmployeeByPermissionUseCase() = default;
    // The active employees: a member the back office no longer lists stays
    // in the table inactive and can never sign in, so never authorises.
    virtual QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> getAllEmployee();
    // The active employees holding the key by an active grant.
    virtual QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> getEmployeeByPermission(QString key);
    // The employee of that name whose stored digest matches the password
    // (trimmed by the caller); Error "Incorrect username or password." (-1).
    virtual QCoro::Task<zt_core::Resource<zt_core::UserInfo>> validateSelectedUserPassword(QString password,
                                                                                          QString userName);
    // Whether the employee holds "MANAGE_REVERT_DAY" (the day-revert option),
    // the name compared exactly. A failed read is an Error (code -1).
    virtual QCoro::Task<zt_core::Resource<bool>> hasPermission(qint64 employeeId);

    static inline const QString kRevertDayPermission = QStringLiteral("MANAGE_REVERT_DAY");

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
    std::shared_ptr<zt_database::EmployeeDao> employees_;
};

// The employees who may authorise a guarded action for another: the holders
// of the key, or, for a key read inverted, everyone who does not hold it.
std::vector<zt_core::UserInfo> authorisingEmployees(const std::vector<zt_core::UserInfo>& all,
                                                    const std::vector<zt_core::UserInfo>& holders, bool inverted);

// The fine-dining orders still running on this till, read from the local
// tables. A failed read is written to the console and thrown on.
class GetOngoingOrdersUseCase {
public:
    explicit GetOngoingOrdersUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders)
        : orders_(std::move(orders)) {}
    virtual ~GetOngoingOrdersUseCase() = default;
    virtual QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> execute();

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
};

}  // namespace zt_auth
