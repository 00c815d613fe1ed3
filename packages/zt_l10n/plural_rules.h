#pragma once

#include <initializer_list>

#include <QStringView>
#include <QtGlobal>

namespace zt_l10n {

enum class PluralCategory { zero, one, two, few, many, other };

// The CLDR cardinal category of a whole count in a language ("ar", "hi", ...):
// Arabic has all six, bn/gu/hi/kn/pa put 0 and 1 in one, every other language
// only 1. The sign is ignored, as CLDR's operand n is the absolute value.
PluralCategory cldrCategory(QStringView language, qint64 count);

// The forms a plural message has; other is always among them.
class PluralForms {
public:
    constexpr PluralForms(std::initializer_list<PluralCategory> forms) {
        for (PluralCategory category : forms) bits_ |= bit(category);
    }
    constexpr bool has(PluralCategory category) const {
        return category == PluralCategory::other || (bits_ & bit(category)) != 0;
    }

private:
    static constexpr unsigned bit(PluralCategory category) { return 1u << static_cast<unsigned>(category); }
    unsigned bits_ = 0;
};

// The form a plural message shows for `count`, among the forms it has. Exact counts come first: 0 takes zero, 1 takes
// one, 2 takes two when the message has them; then the language's category,
// where a missing two falls back to few and any missing form to other. So in
// Hindi a message without a zero form shows its one form at 0.
PluralCategory choosePluralForm(QStringView language, qint64 count, PluralForms forms);

}  // namespace zt_l10n
