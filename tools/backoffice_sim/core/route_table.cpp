/*
 * Picks the handler for a request and gives handlers shared helpers for reading input and building
 * replies. Routes are tried in the order they were added, so a specific pattern must be added
 * before a wider one that also matches its paths.
 */
#include "tools/backoffice_sim/core/route_table.h"

#include <QUrlQuery>

#include "zt_core/json/json_parse.h"

namespace backoffice_sim {

void RouteTable::add(QByteArray method, QString pattern, RouteHandler handler) {
    routes_.push_back({std::move(method), std::move(pattern), std::move(handler), false});
}

void RouteTable::addOpen(QByteArray method, QString pattern, RouteHandler handler) {
    routes_.push_back({std::move(method), std::move(pattern), std::move(handler), true});
}

// The pointer refers into routes_, so adding a route later can invalidate it.
const Route* RouteTable::find(const QByteArray& method, const QString& path) const {
    for (const Route& route : routes_) {
        if (route.method == method && pathMatches(route.pattern, path)) return &route;
    }
    return nullptr;
}

// Ignores the method, so it tells a wrong method from an unknown path only after find() has
// returned null.
bool RouteTable::hasPath(const QString& path) const {
    for (const Route& route : routes_) {
        if (pathMatches(route.pattern, path)) return true;
    }
    return false;
}

SimReply jsonReply(const Json& body, int status) {
    return {status, QByteArray::fromStdString(body.dump())};
}

SimReply errorReply(int status, const QString& message) {
    return jsonReply(Json{{"status", status}, {"message", message}}, status);
}

SimReply refusalReply(int status, const QString& message, bool insideSuccess) {
    if (!insideSuccess) return errorReply(status, message);
    return jsonReply(Json{{"status", false}, {"message", message}});
}

Json bodyFields(const SimRequest& request) {
    Json body = zt_core::parseJsonText(request.body.toStdString());
    // JSON is tried first, whatever the Content-Type says. A JSON list is not accepted and falls
    // through to the form check.
    if (body.is_object()) return body;
    Json fields = Json::object();
    if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        const QUrlQuery form(QString::fromUtf8(request.body));
        for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
            // Form values stay text, so "qty=5" gives "5", and a repeated key keeps its last
            // value.
            fields[key.toStdString()] = value.toStdString();
        }
    }
    return fields;
}

QString fieldText(const Json& fields, const char* key) {
    const auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

int storeIdOf(const QStringList& captures, const SimState& state) {
    if (captures.isEmpty()) return 0;
    bool ok = false;
    const int id = captures.first().toInt(&ok);
    return ok && state.data.isStore(id) ? id : 0;
}

Page pageOf(const SimRequest& request, qint64 total) {
    auto read = [&](const QByteArray& name, qint64 fallback) {
        bool ok = false;
        const qint64 value = request.header(name).trimmed().toLongLong(&ok);
        return ok && value >= 0 ? value : fallback;
    };
    // With a total of 40, a limit of "10" and no offset give {10, 0}, and a limit of "-5" gives
    // {40, 0}. A limit above the total is passed on as it is.
    return {read("limit", total), read("offset", 0)};
}

}  // namespace backoffice_sim
