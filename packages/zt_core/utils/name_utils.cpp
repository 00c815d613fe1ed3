/*
 * Joins the parts of a name or an address into one line of text, and cuts a full name back into
 * its parts. The functions keep no state and do not call each other.
 */
#include "zt_core/utils/name_utils.h"

#include <QRegularExpression>

namespace zt_core {

QString buildFullName(const QString& firstName, const QString& middleName, const QString& lastName) {
    if (firstName.isEmpty()) return {};
    QString out = firstName;
    if (!middleName.isEmpty()) out += " " + middleName;
    if (!lastName.isEmpty()) out += " " + lastName;
    return out;
}

SplitName splitFullName(const QString& fullName) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = fullName.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return {};
    SplitName out{words.first(), std::nullopt, std::nullopt};
    if (words.size() >= 2) out.lastName = words.last();
    // With four words, "A B C D", mid(1, 2) takes "B C"; with two words middleName stays unset.
    if (words.size() >= 3) out.middleName = words.mid(1, words.size() - 2).join(' ');
    return out;
}

QString buildAddress(const QString& addressLine1, const QString& addressLine2, const QString& city,
                     const QString& state, const QString& country, const QString& pinCode) {
    QString out = addressLine1;
    if (!addressLine2.isEmpty()) out += ", " + addressLine2;
    // Only the second address line drops out when empty; the other parts keep their commas.
    return out + ", " + city + ", " + state + ", " + country + ", " + pinCode;
}

}  // namespace zt_core
