#pragma once

#include <stdexcept>

#include <QLocale>

namespace zt_l10n {

// A lookup for a language the catalogue does not have. It cannot happen in use:
// the locale state only ever holds a supported code, and the scope asks the
// delegate's isSupported first.
class UnsupportedLocaleError : public std::invalid_argument {
public:
    explicit UnsupportedLocaleError(const QLocale& locale);
};

}  // namespace zt_l10n
