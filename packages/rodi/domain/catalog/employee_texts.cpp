/*
 * Builds the display texts of an employee from the name fields, with a rule for each missing part.
 */
#include "rodi/domain/catalog/employee_texts.h"

#include <QStringList>

#include "zt_core/models/store/user_detail.h"

namespace rodi::employee_texts {

QString tileTitle(const zt_core::UserDetail& employee) {
    // Trimming comes before the tests, so a name of blanks counts as missing.
    const QString first = employee.firstName.trimmed();
    const QString user = employee.userName.trimmed();
    if (!first.isEmpty() && !user.isEmpty()) return first + QStringLiteral(" [") + user + QLatin1Char(']');
    if (!first.isEmpty()) return first;
    if (!user.isEmpty()) return QLatin1Char('[') + user + QLatin1Char(']');
    return QString();
}

QString tileSubtitle(const zt_core::UserDetail& employee) {
    // The trim also drops the joining blank when one name is empty: "" and "Rao" give "Rao".
    return (employee.firstName + QLatin1Char(' ') + employee.lastName).trimmed();
}

QString fullName(const zt_core::UserDetail& employee) {
    QStringList parts;
    // Tested untrimmed: a name of blanks stays a part here.
    if (!employee.firstName.isEmpty()) parts << employee.firstName;
    if (!employee.lastName.isEmpty()) parts << employee.lastName;
    return parts.join(QLatin1Char(' '));
}

QString valueOrDash(const QString& value) { return value.isEmpty() ? QStringLiteral("-") : value; }

}  // namespace rodi::employee_texts
