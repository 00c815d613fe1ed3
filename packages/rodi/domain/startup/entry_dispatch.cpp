#include "rodi/domain/startup/entry_dispatch.h"

#include <stdexcept>

#include "zt_core/json/json_parse.h"

namespace rodi {

namespace {

// The window's own entry for a readable argument object; none for a role
// that means the customer display. Throws for what cannot be read.
std::optional<EntryChoice> entryForWindowArguments(const QString& text) {
    const zt_core::Json decoded = zt_core::parseJsonText(text.toStdString());
    if (decoded.is_discarded()) throw std::invalid_argument("the window arguments are not JSON");
    if (!decoded.is_object()) throw std::invalid_argument("the window arguments are not a JSON object");
    const auto role = decoded.find("role");
    if (role == decoded.end() || !role->is_string()) return std::nullopt;
    if (*role == "dsr") {
        const auto state = decoded.find("state");
        if (state == decoded.end()) return EntryChoice(DailySalesEntry{});
        if (!state->is_object()) throw std::invalid_argument("\"state\" is not a JSON object");
        return EntryChoice(DailySalesEntry{*state});
    }
    if (*role == "api_tester") return EntryChoice(ApiTesterEntry{decoded});
    return std::nullopt;
}

}  // namespace

EntryChoice chooseEntry(const QStringList& arguments, const std::function<void(const QString&)>& debugPrint) {
    if (arguments.isEmpty() || arguments.first() != QLatin1String("multi_window")) return MainWindowEntry{};
    if (arguments.size() > 2) {
        try {
            if (auto entry = entryForWindowArguments(arguments.at(2))) return *entry;
        } catch (const std::exception& e) {
            if (debugPrint) {
                debugPrint(QStringLiteral("DSR: Failed to parse multi_window arguments: ") + QString::fromUtf8(e.what()));
            }
        }
    }
    return CustomerDisplayEntry{};
}

}  // namespace rodi
