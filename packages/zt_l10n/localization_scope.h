#pragma once

#include <memory>

#include <QLocale>
#include <QObject>

#include "zt_l10n/app_localizations.h"

namespace zt_core {
class LocaleCubit;
}

namespace zt_l10n {

// Holds the catalogue of the current language for the objects below it: a
// scope is a child of the object it serves (the main window), and
// AppLocalizations::of(widget) finds the nearest one among the widget and its
// parents. The window listens to localeChanged to rebuild its texts and to take
// over the reading direction; a catalogue replaced by a change stays valid for
// whoever still holds it.
class LocalizationScope : public QObject {
    Q_OBJECT
public:
    // Starts in English.
    explicit LocalizationScope(QObject* parent = nullptr);

    std::shared_ptr<const AppLocalizations> localizations() const { return localizations_; }
    Qt::LayoutDirection layoutDirection() const { return localizations_->layoutDirection(); }

    // Loads the catalogue of the locale's language and emits localeChanged. An
    // unsupported language is refused (false) and the current catalogue kept;
    // the same language again keeps the catalogue and emits nothing.
    bool setLocale(const QLocale& locale);

    // Takes the cubit's locale now and after each of its changes.
    void follow(const zt_core::LocaleCubit& cubit);

signals:
    void localeChanged();

private:
    std::shared_ptr<const AppLocalizations> localizations_;
};

}  // namespace zt_l10n
