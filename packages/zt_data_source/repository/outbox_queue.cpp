#include "zt_data_source/repository/outbox_queue.h"

#include <array>

namespace zt_data_source {

bool refusedInsideSuccessForGood(int code, const QString& message) {
    if (code < 200 || code >= 300) return false;
    // The words back offices use for a state that passes on its own.
    static const std::array<QLatin1String, 9> passing{
        QLatin1String("try again"), QLatin1String("retry"),       QLatin1String("temporar"),
        QLatin1String("timed out"), QLatin1String("timeout"),     QLatin1String("busy"),
        QLatin1String("unavailable"), QLatin1String("in progress"), QLatin1String("later")};
    const QString text = message.toLower();
    for (const QLatin1String& word : passing)
        if (text.contains(word)) return false;
    return true;
}

}  // namespace zt_data_source
