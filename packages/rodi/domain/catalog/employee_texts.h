#pragma once

#include <QString>

namespace zt_core {
struct UserDetail;
}

// What the staff screens show of an employee, headless so the rules are
// tested as a table.
namespace rodi::employee_texts {

// "Asha [asha01]" (both trimmed); the first name alone without a user name;
// "[asha01]" without a first name; empty without either.
QString tileTitle(const zt_core::UserDetail& employee);
// The first and last name with a blank between, trimmed ("Asha").
QString tileSubtitle(const zt_core::UserDetail& employee);
// The first and last name joined by a blank, a missing part left out.
QString fullName(const zt_core::UserDetail& employee);
// The value, or "-" when it is missing.
QString valueOrDash(const QString& value);

}  // namespace rodi::employee_texts
