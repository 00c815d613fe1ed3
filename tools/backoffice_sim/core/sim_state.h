#pragma once

#include <map>
#include <optional>
#include <set>

#include <QDateTime>
#include <QString>

#include "tools/backoffice_sim/core/demo_data.h"

namespace backoffice_sim {

// Everything the routes read and write: the demo data and what clients
// posted. In memory only; a new simulator starts from the seed again.
struct SimState {
    explicit SimState(DemoData demo) : data(std::move(demo)) {}

    DemoData data;
    int tokenTtlSeconds = 3600;
    // The value that "/onlineOrderStatusUpdate" paths accept instead of a
    // bearer token; empty accepts none. Comes from the command line or a test.
    QByteArray aggregatorAuthorization;

    std::map<QString, QDateTime> tokens;  // access token -> expiry (UTC)

    // The sibling product's sessions. A refresh token works once: a grant
    // spends it and hands out a new one, so the same token sent twice is
    // refused. A token in `tavoroEndedTokens` is answered 401 with
    // "responseCode" 1009 (the session was ended on the server).
    std::set<QString> tavoroTokens;
    std::set<QString> tavoroRefreshTokens;
    std::set<QString> tavoroEndedTokens;

    // Posted orders by their own id: the body as stored and the answer given.
    struct StoredOrder {
        Json body;
        QByteArray answer;
    };
    std::map<QString, StoredOrder> orders;
    std::map<int, int> lastInvoiceNumber;  // store id -> last number given
    std::map<int, QString> lastOrderKey;   // store id -> key of its last stored order

    // What day and shift opening left open, by store: the open day's business
    // date, and the open shift's body as posted. Closing removes them.
    std::map<int, QString> openDays;
    std::map<int, Json> openShifts;

    // What the onboarding check ("v1/thirdparty/checkLogin") answers instead
    // of the demo merchant, when a test sets it (a new user, missing rights).
    std::optional<Json> checkLoginAnswer;

    bool tokenValid(const QString& token) const {
        const auto it = tokens.find(token);
        return it != tokens.end() && it->second > QDateTime::currentDateTimeUtc();
    }
};

}  // namespace backoffice_sim
