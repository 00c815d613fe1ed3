/*
 * Turns a whole count into a plural category in two layers. cldrCategory knows the language's rule
 * and nothing of the message; choosePluralForm tries exact counts first, then asks cldrCategory
 * and fits its answer to the forms the message has.
 */
#include "zt_l10n/plural_rules.h"

namespace zt_l10n {

namespace {
bool zeroAndOneAreOne(QStringView language) {
    for (const char* code : {"bn", "gu", "hi", "kn", "pa"})
        if (language == QLatin1String(code)) return true;
    return false;
}
}  // namespace

PluralCategory cldrCategory(QStringView language, qint64 count) {
    // The magnitude as unsigned, so that the lowest qint64 has one too.
    const quint64 n = count < 0 ? 0 - static_cast<quint64>(count) : static_cast<quint64>(count);
    if (language == QLatin1String("ar")) {
        // Only the numbers 1 and 2 themselves are one and two: 102 leaves 2 and ends as other,
        // while 103 leaves 3 and is few, and 111 leaves 11 and is many.
        const quint64 lastTwo = n % 100;
        if (n == 0) return PluralCategory::zero;
        if (n == 1) return PluralCategory::one;
        if (n == 2) return PluralCategory::two;
        if (lastTwo >= 3 && lastTwo <= 10) return PluralCategory::few;
        if (lastTwo >= 11) return PluralCategory::many;
        return PluralCategory::other;
    }
    if (zeroAndOneAreOne(language)) return n <= 1 ? PluralCategory::one : PluralCategory::other;
    return n == 1 ? PluralCategory::one : PluralCategory::other;
}

PluralCategory choosePluralForm(QStringView language, qint64 count, PluralForms forms) {
    // These tests use the signed count, so -2 passes them by and gets a two form only through the
    // Arabic rule.
    if (count == 0 && forms.has(PluralCategory::zero)) return PluralCategory::zero;
    if (count == 1 && forms.has(PluralCategory::one)) return PluralCategory::one;
    if (count == 2 && forms.has(PluralCategory::two)) return PluralCategory::two;
    const PluralCategory category = cldrCategory(language, count);
    if (forms.has(category)) return category;
    if (category == PluralCategory::two && forms.has(PluralCategory::few)) return PluralCategory::few;
    return PluralCategory::other;
}

}  // namespace zt_l10n
