#include "zt_app_shell/src/api_tester/api_tester_history_store.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/preference/app_preference.h"

namespace zt_app_shell {

namespace {
const QString kApiTesterHistoryKey = QStringLiteral("api_tester_history");
}

PrefApiTesterHistoryStore::PrefApiTesterHistoryStore(std::shared_ptr<zt_core::AppPreference> preferences)
    : preferences_(std::move(preferences)) {}

std::vector<ApiTesterHistoryEntry> PrefApiTesterHistoryStore::load() const {
    if (!preferences_) return {};
    const QString text = preferences_->getString(kApiTesterHistoryKey).value_or(QString());
    if (text.isEmpty()) return {};
    const zt_core::Json list = zt_core::parseJsonText(text.toStdString());
    if (list.is_discarded() || !list.is_array()) return {};
    std::vector<ApiTesterHistoryEntry> entries;
    try {
        for (const zt_core::Json& item : list) entries.push_back(ApiTesterHistoryEntry::fromJson(item));
    } catch (const std::exception&) {
        return {};
    }
    return entries;
}

void PrefApiTesterHistoryStore::save(const std::vector<ApiTesterHistoryEntry>& entries) {
    if (!preferences_) return;
    zt_core::Json list = zt_core::Json::array();
    for (const ApiTesterHistoryEntry& entry : entries) list.push_back(entry.toJson());
    preferences_->putString(kApiTesterHistoryKey, QString::fromStdString(list.dump()));
}

}  // namespace zt_app_shell
