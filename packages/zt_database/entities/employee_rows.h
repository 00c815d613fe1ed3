#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_EMPLOYEE_FIELDS(X)                     \
    X(std::optional<qint64>, id)                  \
    X(QString, userName)                          \
    X(std::optional<QString>, userType)           \
    X(std::optional<QString>, password)           \
    X(std::optional<QString>, dob)                \
    X(std::optional<qint64>, roleID)              \
    X(std::optional<QString>, storesIDs)          \
    X(std::optional<qint64>, chainID)             \
    X(std::optional<QString>, firstName)          \
    X(std::optional<QString>, middleName)         \
    X(std::optional<QString>, gender)             \
    X(std::optional<QString>, lastName)           \
    X(std::optional<QString>, phone)              \
    X(std::optional<QString>, phoneCode)          \
    X(std::optional<QString>, email)              \
    X(std::optional<QString>, storeList)          \
    X(std::optional<QString>, wareList)           \
    X(std::optional<QString>, lastLogin)          \
    X(qint64, loginStatus)                        \
    X(qint64, isActive)                           \
    X(std::optional<QByteArray>, fingerprint)     \
    X(std::optional<qint64>, fingerSync)          \
    X(std::optional<QString>, userSettings)       \
    X(std::optional<QString>, photoLocation)

// One staff member. `password` is the back office's password verifier (a
// digest, never a typed password): the row, its text and JSON forms are
// never logged, and the support snapshot empties the column.
struct Employees {
    ZT_ROW_CLASS_BODY(Employees, EmployeeEntityTable, ZT_EMPLOYEE_FIELDS)
};
using EmployeeEntityCompanion = Companion<EmployeeEntityTable>;

}  // namespace zt_database
