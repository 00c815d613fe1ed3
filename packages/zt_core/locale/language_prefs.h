#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "zt_core/preference/app_preference.h"
#include "zt_core/locale/language_option.h"

namespace zt_core {

// The back office's language list and the code the user picked from it.
class LanguagePrefs {
public:
    explicit LanguagePrefs(std::shared_ptr<AppPreference> prefs) : prefs_(std::move(prefs)) {}

    std::optional<QString> getSelectedCode() const;
    void setSelectedCode(const QString& code);
    // What setSelectedCode writes, for a caller that stores it with other keys.
    static std::pair<QString, PrefValue> selectedCodeEntry(const QString& code);
    // The back office sends the old ISO code "in" for Indonesian.
    static QString normalizeCode(const QString& code);

    // Never fails: an unreadable stored list reads as empty.
    std::vector<LanguageOption> getList() const;
    void saveList(const std::vector<LanguageOption>& options);
    void clearList();

private:
    std::shared_ptr<AppPreference> prefs_;
};

}  // namespace zt_core
