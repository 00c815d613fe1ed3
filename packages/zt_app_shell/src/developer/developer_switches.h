#pragma once

#include <vector>

#include <QString>

namespace zt_core {
class AppPreference;
}

namespace zt_app_shell {

// One developer switch: a bool of the preference store that another part of
// the program reads. `restartNeeded`: the readers take it at start (logging,
// the HTTP clients), so the page asks for a restart. `absentValue`: what a
// key never stored reads ("inspector_peek" counts as on).
struct DeveloperSwitch {
    QString key;
    QString title;
    QString subtitle;
    bool restartNeeded = false;
    bool absentValue = false;
};

// Every switch of the developer page, in the page's order. The three
// sub-switches of the sync debugging begin with two spaces, as they stand
// indented under their main switch.
const std::vector<DeveloperSwitch>& developerSwitches();
// The switch of `key`; throws std::out_of_range for a key that is none.
const DeveloperSwitch& developerSwitch(const QString& key);

// The stored value, the switch's absent value when the key is not stored.
bool developerSwitchValue(const zt_core::AppPreference& preferences, const DeveloperSwitch& toggle);
// The same for the process's preference store; false while none is
// registered (a window that never opened one).
bool developerSwitchValue(const QString& key);

// The snack bar of a switch whose readers start with the program.
inline const QString kRestartMessage = QStringLiteral("Please restart the app for the changes to take effect.");
inline constexpr int kRestartMessageMs = 4000;

}  // namespace zt_app_shell
