#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/user_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/employee_rows.h"

namespace zt_database {

// More than one row where the lookup allows one (two staff members matching
// one sign-in, two flagged signed in); nothing is chosen.
class AmbiguousEmployeeError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The store's staff with their password verifiers, for signing in and
// authorising day and shift actions without a connection.
class EmployeeDao : public BaseDao<Employees, zt_core::UserDTO, EmployeeEntityTable> {
public:
    using Rows = std::vector<Employees>;
    using BaseDao::BaseDao;

    EmployeeEntityTable& table() override { return attachedDatabase().employeeEntity(); }

    QCoro::Task<Rows> getAll();
    QCoro::Task<std::optional<Employees>> getUser(qint64 userId);
    // The active member of that user name (any letter case) whose stored
    // verifier equals the digest, compared in constant time; none when no
    // one matches, AmbiguousEmployeeError when two do. A member without a
    // verifier never matches. Neither value is logged.
    QCoro::Task<std::optional<Employees>> verifyUser(QString passwordDigest, QString userName);
    // AmbiguousEmployeeError when two rows are flagged signed in.
    QCoro::Task<std::optional<Employees>> getLoggedInUser();
    // Signing in (status 1) clears every other member's flag in the same
    // transaction, so one row at most is signed in. Returns the rows changed
    // for that user.
    QCoro::Task<int> setLoggedInStatus(qint64 loginStatus, qint64 userId);
    QCoro::Task<qint64> insert(Employees row);
    // A downloaded member under its id, signed out (loginStatus 0).
    QCoro::Task<qint64> insertDto(zt_core::UserDTO dto) override;

    static Employees toRow(const zt_core::UserDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::UserDTO& dto) override;
};

}  // namespace zt_database
