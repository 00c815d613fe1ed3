/*
 * Picks the entry to start from the argument list: the main window unless the first argument is
 * "multi_window", else a window described by the JSON in the third. Unreadable JSON does not stop
 * the start: it is reported through debugPrint, if given, and ends in a customer display without a
 * channel.
 */
#include "rodi/domain/startup/entry_dispatch.h"

#include <stdexcept>

#include "zt_core/json/json_parse.h"

namespace rodi {

namespace {

std::optional<QString> windowChannelOf(const zt_core::Json& decoded) {
    const auto channel = decoded.find("channel");
    if (channel == decoded.end() || !channel->is_string()) return std::nullopt;
    const QString path = QString::fromStdString(channel->get<std::string>());
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// The window's own entry for a readable argument object. Throws for what
// cannot be read.
EntryChoice entryForWindowArguments(const QString& text) {
    zt_core::Json decoded = zt_core::parseJsonText(text.toStdString());
    if (decoded.is_discarded()) throw std::invalid_argument("the window arguments are not JSON");
    if (!decoded.is_object()) throw std::invalid_argument("the window arguments are not a JSON object");
    // Removed before the object is passed on, because ApiTesterEntry receives all that is left of
    // it.
    decoded.erase("state");
    decoded.erase("seed");
    const std::optional<QString> channel = windowChannelOf(decoded);
    const auto role = decoded.find("role");
    // A missing, unknown or non-string role falls through to the customer display:
    // {"role":"dsr","channel":"a"} gives DailySalesEntry with "a", {"channel":"a"} gives
    // CustomerDisplayEntry with "a".
    if (role != decoded.end() && *role == "dsr") return DailySalesEntry{channel};
    if (role != decoded.end() && *role == "api_tester") return ApiTesterEntry{decoded, channel};
    return CustomerDisplayEntry{channel};
}

}  // namespace

EntryChoice chooseEntry(const QStringList& arguments, const std::function<void(const QString&)>& debugPrint) {
    if (arguments.isEmpty() || arguments.first() != QLatin1String("multi_window")) return MainWindowEntry{};
    if (arguments.size() > 2) {
        try {
            return entryForWindowArguments(arguments.at(2));
        } catch (const std::exception& e) {
            if (debugPrint) {
                debugPrint(QStringLiteral("DSR: Failed to parse multi_window arguments: ") + QString::fromUtf8(e.what()));
            }
        }
    }
    return CustomerDisplayEntry{};
}

}  // namespace rodi
