#include "tools/backoffice_sim/routes/route_kinds.h"

namespace backoffice_sim {

namespace {

bool capturedIdIs(const QStringList& captures, const QString& id) { return !captures.isEmpty() && captures.first() == id; }

}  // namespace

RouteHandler chainKeyed(BodyHandler handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (!capturedIdIs(captures, QString::number(DemoData::kChainId))) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

RouteHandler terminalKeyed(BodyHandler handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (!capturedIdIs(captures, QString::number(DemoData::kChainId)) && !capturedIdIs(captures, QStringLiteral("-1"))) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

RouteHandler storeKeyed(std::function<SimReply(int store, const Json& body, SimState&)> handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return handler(store, bodyFields(request), state);
    };
}

SimReply statusOk(const char* message) { return jsonReply({{"status", true}, {"message", message}}); }

QString valueText(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number()) return QString::fromStdString(it->dump());
    return {};
}

}  // namespace backoffice_sim
