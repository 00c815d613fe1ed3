/*
 * Maps a unit name to its print label through a fixed table, or capitalises names the table lacks.
 */
#include "zt_core/utils/unit_utils.h"

#include <QHash>

namespace zt_core {

QString UnitUtils::getUnitShortNameForPrint(const QString& unitName) {
    static const QHash<QString, QString> labels{
        {"kilogram", "Kg"}, {"kg", "Kg"},        {"gram", "Gm"},   {"gm", "Gm"},         {"milligram", "mg"},
        {"litre", "L"},     {"litres", "L"},     {"l", "L"},       {"metre", "m"},       {"centimetre", "cm"},
        {"cm", "cm"},       {"millimetre", "mm"}, {"mm", "mm"},    {"piece", "P"},       {"dozen", "dz"},
        {"dz", "dz"},
    };
    // The keys are lower case, so " KG " finds "kg" and prints "Kg".
    const auto it = labels.constFind(unitName.trimmed().toLower());
    // The fallback takes the original text, so surrounding blanks stay there.
    return it != labels.constEnd() ? *it : toFirstCase(unitName);
}

QString UnitUtils::toFirstCase(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

}  // namespace zt_core
