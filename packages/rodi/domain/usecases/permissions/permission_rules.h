#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/user/user_info.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class UserRepository;
}

namespace rodi {

// One action guarded by a staff permission: the key the gate is asked
// with, how it is read, and the text of the authorisation dialog.
struct GuardedAction {
    const char* action;
    const char* key;
    bool inverted;            // a "DISABLE_"-kind key: free for whoever lacks it
    bool enforceWhenMissing;  // a direct key the employee lacks stops the action
    const char* message;
    const char* noEmployeeMessage = nullptr;
};

// Every guarded action of the program, one row each.
const std::vector<GuardedAction>& guardedActions();
// The row of that action name; null when there is none.
const GuardedAction* guardedAction(const QString& action);

// What the gate does once the check has answered.
enum class PermissionGateStep { pass, askAnother };

// With someone signed in: an allowed action passes, a direct key without
// enforcement passes, anything else asks another employee. With nobody
// signed in no one's right is on hand, so an enforced direct key and an
// inverted key ask; only an unenforced direct key passes (as it does for
// anyone lacking it).
PermissionGateStep permissionGateStep(bool signedIn, bool held, bool inverted, bool enforceWhenMissing);

// Whether someone may authorise: for an inverted key anyone who does not
// hold it, for a direct key any holder.
bool hasEligibleEmployee(const std::vector<zt_core::UserInfo>& all, const std::vector<zt_core::UserInfo>& holders,
                         bool inverted);

// The active employees whose role is "Admin" or "Manager" (role names
// compared trimmed and in lower case).
class GetEmployeesByRoleUseCase {
public:
    explicit GetEmployeesByRoleUseCase(std::shared_ptr<zt_data_source::UserRepository> r) : users_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::UserInfo>>> call();

private:
    std::shared_ptr<zt_data_source::UserRepository> users_;
};

// Registered for the screens that look it up; it keeps nothing and offers
// no operation.
class GetPermissionsByEmployeeUseCase {};

}  // namespace rodi
