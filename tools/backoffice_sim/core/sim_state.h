#pragma once

#include <map>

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

    // Posted orders by their own id: the body as stored and the answer given.
    struct StoredOrder {
        Json body;
        QByteArray answer;
    };
    std::map<QString, StoredOrder> orders;
    std::map<int, int> lastInvoiceNumber;  // store id -> last number given

    bool tokenValid(const QString& token) const {
        const auto it = tokens.find(token);
        return it != tokens.end() && it->second > QDateTime::currentDateTimeUtc();
    }
};

}  // namespace backoffice_sim
