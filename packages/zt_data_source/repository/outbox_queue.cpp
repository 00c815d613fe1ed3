#include "zt_data_source/repository/outbox_queue.h"

#include <array>

namespace zt_data_source {

bool refusedInsideSuccessForGood(int code, const QString& message) {
    if (code < 200 || code >= 300) return false;
    // The words back offices use for a state that passes on its own, or
    // once the store acts (a rate limit, a fault of its own, a day or shift
    // not open yet): a paid task stopped for one of them would never be
    // booked.
    static const std::array<QLatin1String, 17> passing{
        QLatin1String("try again"),    QLatin1String("retry"),       QLatin1String("temporar"),
        QLatin1String("timed out"),    QLatin1String("timeout"),     QLatin1String("busy"),
        QLatin1String("unavailable"),  QLatin1String("in progress"), QLatin1String("later"),
        QLatin1String("too many"),     QLatin1String("rate limit"),  QLatin1String("went wrong"),
        QLatin1String("server error"), QLatin1String("internal error"), QLatin1String("not open"),
        QLatin1String("not started"),  QLatin1String("day first")};
    const QString text = message.toLower();
    for (const QLatin1String& word : passing)
        if (text.contains(word)) return false;
    return true;
}

}  // namespace zt_data_source
