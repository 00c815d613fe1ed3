/*
 * Keeps a most-recent-first list of e-mail addresses as JSON text in one app preference. Adding
 * reads the stored list back, puts the new addresses in front, drops repeats and writes the whole
 * list again, so nothing is cached between calls. With a null preferences pointer, loading gives
 * an empty list and adding does nothing.
 */
#include "rodi/domain/report/send_dsr/email_history.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/preference/app_preference.h"

namespace rodi {

EmailHistory::EmailHistory(std::shared_ptr<zt_core::AppPreference> preferences)
    : preferences_(std::move(preferences)) {}

QStringList EmailHistory::load() const {
    QStringList out;
    if (!preferences_) return out;
    try {
        const std::optional<QString> stored = preferences_->getString(kPreferenceKey);
        if (!stored || stored->isEmpty()) return out;
        const QByteArray text = stored->toUtf8();
        const zt_core::Json list = zt_core::parseJsonText(std::string_view(text.constData(), size_t(text.size())));
        if (!list.is_array()) return out;
        for (const zt_core::Json& element : list) {
            QString entry;
            if (element.is_string()) {
                entry = QString::fromStdString(element.get<std::string>());
            } else if (!element.is_null()) {
                // An element that is not a string is kept as its JSON text: a stored 12 reads as
                // the entry "12".
                entry = QString::fromStdString(element.dump());
            }
            if (!entry.isEmpty()) out.append(entry);
        }
    } catch (...) {
        // A failure part way gives no entries at all, not those read so far.
        return {};
    }
    return out;
}

void EmailHistory::add(const QStringList& emails) {
    QStringList combined;
    for (const QString& email : emails) {
        const QString trimmed = email.trimmed();
        if (!trimmed.isEmpty()) combined.append(trimmed);
    }
    if (combined.isEmpty() || !preferences_) return;
    combined.append(load());
    QStringList kept;
    // The new addresses stand first, so the first hit wins: adding "Ann" over a stored "ann" keeps
    // "Ann" and moves it to the front.
    for (const QString& entry : combined) {
        if (kept.contains(entry, Qt::CaseInsensitive)) continue;
        kept.append(entry);
        if (kept.size() == kMaxEntries) break;
    }
    try {
        zt_core::Json list = zt_core::Json::array();
        for (const QString& entry : kept) list.push_back(entry.toStdString());
        preferences_->putString(kPreferenceKey, QString::fromStdString(list.dump()));
    } catch (...) {
        // The history is a convenience: losing it never fails a send.
    }
}

}  // namespace rodi
