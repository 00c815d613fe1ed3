#pragma once

#include <QObject>
#include <QString>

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

signals:
    void stateChanged();

private:
    LocaleState state_;
};

}  // namespace zt_core
