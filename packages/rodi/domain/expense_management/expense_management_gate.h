#pragma once

// Whether a user meets expense management at all: the store's setting, the
// kind of terminal, and the signed-in staff member's own restriction.

#include <functional>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/network/resource.h"

namespace rodi {

struct ExpenseManagementGate {
    static inline const QString kPermissionKey = QStringLiteral("DISABLE_EXPENSE_MANAGEMENT");

    // The setting "enableExpenseManagement" above 0 and an allowed device;
    // the device is asked only when the setting is on.
    static bool isVisible();
    // Every device but one whose type is exactly "DEV_SLAVE_TERMINAL".
    static bool isDeviceAllowed();

    // Whether the employee's own grants hold the key. Injected by tests; by
    // default read from the local staff tables.
    using OwnGrant = std::function<QCoro::Task<zt_core::Resource<bool>>(qint64 employeeId, QString key)>;
    // True with nobody signed in (the home is not reached without a sign-in).
    // Otherwise false only when the signed-in employee was given the
    // restricting key: a key given to nobody, or missing from the table,
    // restricts nobody. A look-up that fails, or a user id that is not a
    // number, answers false, and the next call asks again.
    static QCoro::Task<bool> hasEmployeePermission(OwnGrant ownGrant = {});
};

}  // namespace rodi
