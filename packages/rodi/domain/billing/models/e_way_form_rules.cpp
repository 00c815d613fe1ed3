/*
 * Supplies the fixed choices, input patterns and defaults of the e-way bill form as static
 * functions without state, so they can be used without a widget.
 */
#include "rodi/domain/billing/models/e_way_form_rules.h"

namespace rodi {

QStringList EWayFormRules::subSupplyTypes() {
    return {QStringLiteral("Select"),           QStringLiteral("Supply"),        QStringLiteral("Import"),
            QStringLiteral("Export"),           QStringLiteral("Job Work"),      QStringLiteral("For Own Use"),
            QStringLiteral("Job work Returns"), QStringLiteral("Sales Return"),  QStringLiteral("SKD/CKD/Lots"),
            QStringLiteral("Line Sales"),       QStringLiteral("Recipient Not Known"),
            QStringLiteral("Exhibition or Fairs"), QStringLiteral("Others")};
}

QStringList EWayFormRules::documentTypes() {
    return {QStringLiteral("Select"), QStringLiteral("INV"), QStringLiteral("BIL"),
            QStringLiteral("BOE"),    QStringLiteral("CHL"), QStringLiteral("OTH")};
}

// These patterns also match the empty text, so a field can be cleared while typing. Here "o"
// passes, "oi" does not.
QRegularExpression EWayFormRules::supplyTypePattern() { return QRegularExpression(QStringLiteral("^[oOiI]?$")); }
QRegularExpression EWayFormRules::transportModePattern() { return QRegularExpression(QStringLiteral("^[1-4]?$")); }
QRegularExpression EWayFormRules::digitsPattern() { return QRegularExpression(QStringLiteral("^[0-9]*$")); }
// Shorter texts pass because they occur on the way to six digits; a match does not mean the code
// is complete.
QRegularExpression EWayFormRules::pinCodePattern() { return QRegularExpression(QStringLiteral("^[0-9]{0,6}$")); }

std::optional<zt_core::CustomerAddress> EWayFormRules::customerShippingAddress(
    const std::optional<zt_core::SelectedCustomer>& customer) {
    // This check also makes the front() below valid.
    if (!customer || customer->address.empty()) return std::nullopt;
    for (const zt_core::CustomerAddress& address : customer->address) {
        if (address.isAddressValid()) return address;
    }
    return customer->address.front();
}

// Without a picked date today is used, which lies inside the range. A date picked two years ahead
// becomes the last date, one year ahead.
QDate EWayFormRules::initialDate(std::optional<QDate> picked, QDate today) {
    const QDate initial = picked.value_or(today);
    if (initial < firstDate(today)) return firstDate(today);
    if (initial > lastDate(today)) return lastDate(today);
    return initial;
}

}  // namespace rodi
