#pragma once

#include <functional>
#include <vector>

#include <QStringList>

#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/core/sim_types.h"

namespace backoffice_sim {

// A route's handler: the request, the segments its pattern's "*" matched, and
// the state. It answers at once; delays and drops are the fault layer's.
using RouteHandler =
    std::function<SimReply(const SimRequest&, const QStringList& captures, SimState&)>;

struct Route {
    QByteArray method;
    QString pattern;
    RouteHandler handler;
    bool open = false;  // no bearer token needed (the whole-path sign-in routes)
};

// The routes by endpoint area; each area adds its own (routes/*.cpp), and a
// later area extends the table the same way. First match wins.
class RouteTable {
public:
    void add(QByteArray method, QString pattern, RouteHandler handler);
    void addOpen(QByteArray method, QString pattern, RouteHandler handler);
    const Route* find(const QByteArray& method, const QString& path) const;
    // True when some route has this path under another method (answers 405).
    bool hasPath(const QString& path) const;
    const std::vector<Route>& routes() const { return routes_; }

private:
    std::vector<Route> routes_;
};

// Replies the routes share.
SimReply jsonReply(const Json& body, int status = 200);
SimReply errorReply(int status, const QString& message);
// A refusal of a booking: the status and message, or, from a service that
// refuses inside a success, 200 with "status" false and the message.
SimReply refusalReply(int status, const QString& message, bool insideSuccess);

// The body as JSON, or as a form when a client posts it the OAuth way
// ("application/x-www-form-urlencoded"); an unreadable body gives an empty
// object.
Json bodyFields(const SimRequest& request);
// A text field of such a body; empty when absent or not a text.
QString fieldText(const Json& fields, const char* key);

// The store id of a "v1/merchant/<id>/..." path when it names a demo store;
// 0 otherwise.
int storeIdOf(const QStringList& captures, const SimState& state);

// The "limit" and "offset" headers of a paged download; limit defaults to
// everything, offset to 0; negative or unreadable values count as absent.
struct Page {
    qint64 limit;
    qint64 offset;
};
Page pageOf(const SimRequest& request, qint64 total);

}  // namespace backoffice_sim
