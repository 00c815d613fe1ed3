#pragma once

#include <optional>

#include <QString>

namespace zt_core {

struct SplitName {
    QString firstName;
    std::optional<QString> lastName;
    std::optional<QString> middleName;
};

// First name, then the middle and last names that are not empty, joined by
// single spaces; empty when the first name is empty.
QString buildFullName(const QString& firstName, const QString& middleName, const QString& lastName);
// One word: first name; two: first and last; more: the words between are the
// middle name, joined by single spaces.
SplitName splitFullName(const QString& fullName);
QString buildAddress(const QString& addressLine1, const QString& addressLine2, const QString& city,
                     const QString& state, const QString& country, const QString& pinCode);

}  // namespace zt_core
