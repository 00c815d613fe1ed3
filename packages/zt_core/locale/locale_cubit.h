#pragma once

#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// A locale made of a language code only.
struct LocaleState {
    QString locale;
};

// Holds the interface locale the screens are built with.
class LocaleCubit : public QObject {
    Q_OBJECT
public:
    // Starts from LocaleUtil::instance(), which must be initialised.
    explicit LocaleCubit(QObject* parent = nullptr);

    const LocaleState& state() const { return state_; }
    // An unsupported code becomes "en"; the result is saved and emitted.
    void change(const QString& code);
    // The same, with `alongside` stored in the one write of the locale.
    void change(const QString& code, std::vector<std::pair<QString, PrefValue>> alongside);

signals:
    void stateChanged();

private:
    LocaleState state_;
};

}  // namespace zt_core
