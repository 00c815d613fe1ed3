#pragma once

#include <memory>

#include <QString>
#include <QStringList>

namespace zt_core {
class AppPreference;
}

namespace rodi {

// The addresses the sales report was sent to, kept under the preference
// "pref_dsr_email_history" as the JSON text of an array of strings: most
// recent first, at most 50, no two equal ignoring case, none empty.
class EmailHistory {
public:
    static inline const QString kPreferenceKey = QStringLiteral("pref_dsr_email_history");
    static constexpr int kMaxEntries = 50;

    explicit EmailHistory(std::shared_ptr<zt_core::AppPreference> preferences);

    // The remembered addresses; a missing, empty or unreadable preference, or
    // one that is not a JSON array, reads as none. A null element reads as ""
    // and empty ones are dropped.
    QStringList load() const;
    // The given addresses (trimmed, empty ones dropped) in front of the stored
    // ones, in the given order; of entries equal ignoring case the newest
    // written form stays; the first 50 are stored. Nothing is stored when no
    // address is left, and a failure to store is ignored.
    void add(const QStringList& emails);

private:
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

}  // namespace rodi
