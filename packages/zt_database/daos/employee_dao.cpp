/*
 * Reads and writes the staff rows used for signing in. Each statement is a lambda handed to the
 * attached database's run and awaited by the caller. Ready rows and downloaded records meet in one
 * upsert helper, the latter after mapping by toRow. Lookups that expect one member pass their rows
 * through a shared check that throws on a second. The sign-in flag changes in a transaction, since
 * it may touch several rows.
 */
#include "zt_database/daos/employee_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_core/utils/constant_time.h"

namespace zt_database {

namespace {

qint64 upsertEmployeeRow(SQLite::Database& db, const Employees& row) {
    // A refused write names the member, never the verifier.
    return upsertColumns(db, declarationOf<EmployeeEntityTable>(), row.toColumns(), [&row] {
        return QStringLiteral("Employees(id: %1, userName: %2)")
            .arg(row.id ? QString::number(*row.id) : QStringLiteral("null"), row.userName);
    });
}

// The rows are read in full before this check, so a duplicate is noticed rather than hidden: 0
// rows give nullopt, 1 row is moved out, 2 or more throw with `what` as the message.
std::optional<Employees> atMostOne(std::vector<Employees> rows, const char* what) {
    if (rows.size() > 1) throw AmbiguousEmployeeError(what);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// With members 3 and 7, signing in 7 while 3 is flagged first sets 3 to 0, then 7 to 1, and
// returns 1. Another status skips the clearing and changes that user alone. The count comes from
// the second update only, so an unknown id returns 0.
int signInOnly(SQLite::Database& db, qint64 loginStatus, qint64 userId) {
    if (loginStatus == 1) {
        execute(db,
                QStringLiteral("UPDATE \"employee_entity\" SET \"login_status\" = 0 WHERE \"login_status\" <> 0 AND "
                               "\"id\" IS NOT ?"),
                {userId});
    }
    return execute(db, QStringLiteral("UPDATE \"employee_entity\" SET \"login_status\" = ? WHERE \"id\" = ?"),
                   {loginStatus, userId});
}

// A named coroutine with by-value parameters: they live in its own frame, so they stay valid
// across the await even after the lambda that called it is gone.
QCoro::Task<int> signInJob(AppDatabase* database, qint64 loginStatus, qint64 userId) {
    auto step = database->run(
        [loginStatus, userId](SQLite::Database& db) { return signInOnly(db, loginStatus, userId); });
    co_return co_await std::move(step);
}

}  // namespace

Employees EmployeeDao::toRow(const zt_core::UserDTO& dto) {
    Employees row;
    row.id = dto.ID;
    row.userName = dto.userName;
    row.userType = dto.userType;
    row.password = dto.password;
    row.firstName = dto.firstName;
    row.middleName = dto.middleName;
    row.lastName = dto.lastName;
    row.phone = dto.phone;
    row.email = dto.email;
    row.gender = dto.gender;
    row.storeList = dto.storeList;
    row.wareList = dto.wareList;
    row.phoneCode = QString::number(dto.phoneCode);
    row.roleID = dto.roleID;
    row.isActive = dto.isActive;
    row.photoLocation = dto.photolocation;
    // The upsert writes this column too, so downloading a member who is signed in clears the flag.
    row.loginStatus = 0;
    return row;
}

QCoro::Task<EmployeeDao::Rows> EmployeeDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Employees>(db, QStringLiteral("SELECT * FROM \"employee_entity\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Employees>> EmployeeDao::getUser(qint64 userId) {
    auto statement = attachedDatabase().run([userId](SQLite::Database& db) {
        return atMostOne(readAll<Employees>(db, QStringLiteral("SELECT * FROM \"employee_entity\" WHERE \"id\" = ?"),
                                            {userId}),
                         "More than one employee has that id.");
    });
    co_return co_await std::move(statement);
}

// SQL narrows by name and active flag only; the verifier is compared here, because a comparison
// inside the query would not be constant time. NOCASE folds ASCII letters only. "Anna" and "ANNA"
// may both be read: with different verifiers the digest picks one, with equal ones atMostOne
// throws.
QCoro::Task<std::optional<Employees>> EmployeeDao::verifyUser(QString passwordDigest, QString userName) {
    auto statement = attachedDatabase().run([passwordDigest, userName](SQLite::Database& db) {
        const QByteArray typed = passwordDigest.toUtf8();
        std::vector<Employees> matches;
        for (Employees& row : readAll<Employees>(db,
                                                 QStringLiteral("SELECT * FROM \"employee_entity\" WHERE \"user_name\" "
                                                                "= ? COLLATE NOCASE AND \"is_active\" = 1"),
                                                 {userName})) {
            // Without this test an empty digest would equal an empty stored verifier and sign the
            // member in.
            if (!row.password || row.password->isEmpty()) continue;
            if (zt_core::constantTimeEquals(row.password->toUtf8(), typed)) matches.push_back(std::move(row));
        }
        return atMostOne(std::move(matches), "More than one employee matches that sign-in.");
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Employees>> EmployeeDao::getLoggedInUser() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return atMostOne(
            readAll<Employees>(db, QStringLiteral("SELECT * FROM \"employee_entity\" WHERE \"login_status\" = 1")),
            "More than one employee is signed in.");
    });
    co_return co_await std::move(statement);
}

QCoro::Task<int> EmployeeDao::setLoggedInStatus(qint64 loginStatus, qint64 userId) {
    AppDatabase* database = &attachedDatabase();
    // Both updates of signInOnly belong to one transaction, so a failure of the second also undoes
    // the clearing of the other members.
    auto work = database->transaction<int>(
        [database, loginStatus, userId]() { return signInJob(database, loginStatus, userId); });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> EmployeeDao::insert(Employees row) {
    table();
    auto statement = attachedDatabase().run([row = std::move(row)](SQLite::Database& db) { return upsertEmployeeRow(db, row); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> EmployeeDao::insertDto(zt_core::UserDTO dto) {
    return insertOnWorker(std::move(dto));
}

// Shares the helper with insert, so the error text of a refused download leaves out the verifier
// as well.
qint64 EmployeeDao::writeOnWorker(SQLite::Database& db, const zt_core::UserDTO& dto) {
    return upsertEmployeeRow(db, toRow(dto));
}

}  // namespace zt_database
