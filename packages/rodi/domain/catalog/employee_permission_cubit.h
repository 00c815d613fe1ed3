#pragma once

#include <optional>
#include <set>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/staff/permission_response.h"

namespace rodi {

// Each state past the initial one carries the employee it was asked for
// (none: the whole permission list), so a screen shows an answer only for
// the employee it shows.
struct EmployeePermissionInitial {};
struct EmployeePermissionLoading {
    std::optional<qint64> employeeId;
};
struct EmployeePermissionLoaded {
    std::vector<zt_core::Permission> permissions;  // a copy: the holder's list may change after
    std::set<qint64> activePermissionIds;
    std::optional<qint64> employeeId;
};
struct EmployeePermissionError {
    QString message;
    std::optional<qint64> employeeId;
};
using EmployeePermissionState = std::variant<EmployeePermissionInitial, EmployeePermissionLoading,
                                             EmployeePermissionLoaded, EmployeePermissionError>;

// The stored permissions, and for one employee the ids of their active
// permission mappings. A read asked after another supersedes it: the earlier
// answer, whenever it comes, is dropped (choosing one employee and then
// another never shows the second with the first one's permissions).
class EmployeePermissionCubit : public zt_core::Cubit<EmployeePermissionState> {
    Q_OBJECT
public:
    explicit EmployeePermissionCubit(QObject* parent = nullptr) : Cubit(EmployeePermissionInitial{}, parent) {}

    // Loading, then Loaded with every permission in table order and the
    // employee's active ids (the employee id is bound, never spliced into
    // SQL), or Error with the failure's text.
    QCoro::Task<void> fetchEmployeePermission(qint64 employeeId);
    // The same with no mapping read and no active ids.
    QCoro::Task<void> fetchAllPermissions();
    // Loaded with the kept permissions whose display name or description
    // holds the text, case ignored, as typed (blanks filter on blanks); an
    // empty text keeps all. The text holds for the reads that follow.
    void filterEmployeePermission(const QString& text);

    // Enabled for the employee: its own active flag is set (open to all, as
    // the permission check of the sale holds it), or the employee holds it.
    static bool isEnabled(const zt_core::Permission& permission, const std::set<qint64>& activeIds);
    // Those whose display name or description, in small letters, holds
    // `lowered` (already in small letters); a missing one counts as empty.
    static std::vector<zt_core::Permission> matching(const std::vector<zt_core::Permission>& permissions,
                                                     const QString& lowered);

private:
    QCoro::Task<void> read(std::optional<qint64> employeeId);

    std::vector<zt_core::Permission> permissions_;
    std::set<qint64> activeIds_;
    std::optional<qint64> employeeId_;
    QString filter_;  // the last filter text, applied again to each read
    int generation_ = 0;
};

}  // namespace rodi
