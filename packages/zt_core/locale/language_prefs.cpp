/*
 * Keeps the picked language code and the offered languages as two text preferences. Codes pass
 * through normalizeCode on both write and read, so a value stored under the old code still comes
 * back as the new one. The list is stored as one JSON array text, and getList drops entries it
 * cannot read.
 */
#include "zt_core/locale/language_prefs.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {
const QString kSelectedCode = QStringLiteral("pref_selected_language_code");
const QString kList = QStringLiteral("pref_language_list");
}  // namespace

std::optional<QString> LanguagePrefs::getSelectedCode() const {
    const auto stored = prefs_->getString(kSelectedCode);
    // An empty stored text counts as no choice, just like an absent key.
    if (!stored || stored->isEmpty()) return std::nullopt;
    return normalizeCode(*stored);
}

void LanguagePrefs::setSelectedCode(const QString& code) { prefs_->putString(kSelectedCode, normalizeCode(code)); }

std::pair<QString, PrefValue> LanguagePrefs::selectedCodeEntry(const QString& code) {
    return {kSelectedCode, PrefValue(normalizeCode(code))};
}

QString LanguagePrefs::normalizeCode(const QString& code) {
    // Only the comparison ignores case: "IN" and "in" both give "id", while "EN" comes back
    // unchanged as "EN".
    return code.toLower() == QStringLiteral("in") ? QStringLiteral("id") : code;
}

std::vector<LanguageOption> LanguagePrefs::getList() const {
    std::optional<QString> text;
    try {
        text = prefs_->getString(kList);
    } catch (const PreferenceTypeError&) {
        return {};
    }
    if (!text || text->isEmpty()) return {};
    const QByteArray bytes = text->toUtf8();
    // The view points into bytes, so the array needs a name that keeps it alive during the parse.
    const Json json = parseJsonText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (json.is_discarded() || !json.is_array()) return {};
    std::vector<LanguageOption> out;
    for (const Json& element : json) {
        if (!element.is_object()) continue;
        try {
            out.push_back(LanguageOption::fromJson(element));
        } catch (const JsonReadError&) {
            // An entry whose names are not texts is skipped like a non-object.
        }
    }
    return out;
}

void LanguagePrefs::saveList(const std::vector<LanguageOption>& options) {
    Json list = Json::array();
    for (const auto& option : options) list.push_back(option.toJson());
    prefs_->putString(kList, QString::fromStdString(list.dump()));
}

void LanguagePrefs::clearList() { prefs_->removeKey(kList); }

}  // namespace zt_core
