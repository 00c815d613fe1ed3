#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// The interface language: the stored choice, else the operating system's,
// kept to the supported languages with English as the last resort.
class LocaleUtil {
public:
    // The operating system's language code ("hi" of "hi_IN"); injectable so
    // that a test can play a machine set to another language.
    using SystemLanguage = std::function<QString()>;

    static void init(std::shared_ptr<AppPreference> prefs, QStringList supportedLocales,
                     SystemLanguage systemLanguage = {});
    // Throws std::logic_error before init.
    static LocaleUtil& instance();
    static bool isInitialised();

    QString languageCode() const;
    // Stores the code under "language"; `alongside` goes into the same write,
    // so a restart finds all of it or none.
    void saveLocale(const QString& code, std::vector<std::pair<QString, PrefValue>> alongside = {});
    bool isSupported(const QString& code) const { return supported_.contains(code); }
    const QStringList& supportedLocales() const { return supported_; }

    // The locale of number and currency formatting.
    static QString getDefaultLocale() { return QStringLiteral("en_IN"); }

    // The twelve interface languages the application hands to init.
    static QStringList defaultSupportedLocales();

private:
    LocaleUtil(std::shared_ptr<AppPreference> prefs, QStringList supported, SystemLanguage systemLanguage);

    std::shared_ptr<AppPreference> prefs_;
    QStringList supported_;
    SystemLanguage systemLanguage_;
};

}  // namespace zt_core
