/*
 * Works out the interface language and stores the user's choice, through one shared object that
 * init creates. languageCode caches nothing: each call reads the preference again and asks the
 * system only when no text is stored.
 */
#include "zt_core/locale/locale_util.h"

#include <stdexcept>

#include <QLocale>

#include "zt_core/utils/dev_log.h"

namespace zt_core {

namespace {
const QString kLanguage = QStringLiteral("language");

std::unique_ptr<LocaleUtil>& holder() {
    static std::unique_ptr<LocaleUtil> instance;
    return instance;
}

QString osLanguage() {
    const QString name = QLocale::system().name();  // "hi_IN", "C"
    // "hi_IN" gives "hi". "C" names no language and gives an empty text, which languageCode turns
    // into "en".
    return name == QStringLiteral("C") ? QString() : name.section('_', 0, 0);
}
}  // namespace

LocaleUtil::LocaleUtil(std::shared_ptr<AppPreference> prefs, QStringList supported, SystemLanguage systemLanguage)
    : prefs_(std::move(prefs)), supported_(std::move(supported)), systemLanguage_(std::move(systemLanguage)) {
    if (!systemLanguage_) systemLanguage_ = osLanguage;
}

void LocaleUtil::init(std::shared_ptr<AppPreference> prefs, QStringList supportedLocales,
                      SystemLanguage systemLanguage) {
    // A second init destroys the earlier object, so a reference from instance() must not be kept
    // across it.
    holder().reset(new LocaleUtil(std::move(prefs), std::move(supportedLocales), std::move(systemLanguage)));
}

LocaleUtil& LocaleUtil::instance() {
    if (!holder()) throw std::logic_error("LocaleUtil.instance used before LocaleUtil.init");
    return *holder();
}

bool LocaleUtil::isInitialised() { return holder() != nullptr; }

QString LocaleUtil::languageCode() const {
    std::optional<QString> stored;
    try {
        stored = prefs_->getString(kLanguage);
    } catch (const PreferenceTypeError&) {
        // A stored value of another type counts as no choice, so the system language is asked
        // next.
        stored.reset();
    }
    QString code = stored ? *stored : systemLanguage_();
    // A stored code that is empty or unsupported goes straight to "en"; the system language is not
    // tried.
    if (code.isEmpty() || !isSupported(code)) code = QStringLiteral("en");
    DevLog::write(code, QStringLiteral("SELECTED LOCALE"));
    return code;
}

void LocaleUtil::saveLocale(const QString& code, std::vector<std::pair<QString, PrefValue>> alongside) {
    DevLog::write(code, QStringLiteral("LOCALE SAVED"));
    alongside.emplace_back(kLanguage, code);
    prefs_->putMany(alongside);
}

QStringList LocaleUtil::defaultSupportedLocales() {
    return {"ar", "bn", "en", "gu", "hi", "kn", "ml", "mr", "or", "pa", "ta", "te"};
}

}  // namespace zt_core
