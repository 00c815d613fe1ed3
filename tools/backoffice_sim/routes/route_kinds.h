#pragma once

#include <functional>

#include "tools/backoffice_sim/core/route_table.h"

namespace backoffice_sim {

// The id kinds of the area routes (customers, payments, sales documents,
// inventory, online orders, reports, printers), each checking the path's id
// before the handler sees the body.
using BodyHandler = std::function<SimReply(const Json& body, SimState&)>;

// The path's id must be the demo chain; any other answers 404.
RouteHandler chainKeyed(BodyHandler handler);
// The demo chain, with the request itself beside its body (its headers).
RouteHandler chainKeyedRequest(std::function<SimReply(const SimRequest& request, const Json& body, SimState&)> handler);
// The demo chain, or "-1": a payment terminal configured without a chain.
RouteHandler terminalKeyed(BodyHandler handler);
// A demo store's id.
RouteHandler storeKeyed(std::function<SimReply(int store, const Json& body, SimState&)> handler);

// A PDF file of the numbered objects ("1 0 obj" is the first, the catalogue),
// its cross-reference table at the byte offsets they are written at.
QByteArray pdfOfObjects(const QList<QByteArray>& objects);

// {"status": true, "message": message}
SimReply statusOk(const char* message);
// A string as it is, a number in its text form, anything else the empty text.
QString valueText(const Json& body, const char* key);
// The number under `key`, 0 when it is absent or not a number (`present`
// tells which).
double numberAt(const Json& body, const char* key, bool* present = nullptr);

// Where the simulator serves the rendered document of a kind ("order", "pi")
// and id: on its own address (the request's "Host"), so a terminal that opens
// the link stays on loopback.
QString simDocumentUrl(const SimRequest& request, const QString& kind, const QString& id);
// GET "__sim/documents/<kind>/<id>": a small HTML invoice naming both.
void registerDocumentRoutes(RouteTable& table);

}  // namespace backoffice_sim
