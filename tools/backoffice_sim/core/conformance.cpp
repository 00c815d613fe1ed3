#include "tools/backoffice_sim/core/conformance.h"

namespace backoffice_sim {

namespace {

const char* kindName(KeyKind kind) {
    switch (kind) {
        case KeyKind::text: return "text";
        case KeyKind::integer: return "integer";
        case KeyKind::number: return "number";
        case KeyKind::boolean: return "boolean";
        case KeyKind::object: return "object";
        case KeyKind::list: return "list";
        case KeyKind::any: return "any";
    }
    return "any";
}

bool hasKind(const Json& value, const BodyKey& key) {
    if (value.is_null()) return key.nullable || key.kind == KeyKind::any;
    switch (key.kind) {
        case KeyKind::text: return value.is_string();
        case KeyKind::integer: return value.is_number_integer();
        case KeyKind::number: return value.is_number();
        case KeyKind::boolean: return value.is_boolean();
        case KeyKind::object: return value.is_object();
        case KeyKind::list: return value.is_array();
        case KeyKind::any: return true;
    }
    return true;
}

bool isIdText(const QByteArray& value) {
    bool ok = false;
    value.toLongLong(&ok);
    return ok;
}

// The id segment of "v1/merchant/<id>/<tail>", or empty.
QString merchantPathId(const QString& path) {
    static const QString prefix = QStringLiteral("v1/merchant/");
    if (!path.startsWith(prefix)) return {};
    const int end = path.indexOf(u'/', prefix.size());
    return end < 0 ? QString() : path.mid(prefix.size(), end - prefix.size());
}

bool hasHeader(const SimRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace

Json Finding::toJson() const {
    return {{"method", QString::fromLatin1(method)}, {"path", path}, {"rule", rule}, {"detail", detail}};
}

QString Finding::text() const {
    return QStringLiteral("%1 %2: %3: %4").arg(QString::fromLatin1(method), path, rule, detail);
}

void ShapeTable::body(QByteArray method, QString pattern, std::initializer_list<BodyKey> keys) {
    shapes_.push_back({std::move(method), std::move(pattern), keys, true, false});
}

void ShapeTable::openBody(QByteArray method, QString pattern, std::initializer_list<BodyKey> keys) {
    shapes_.push_back({std::move(method), std::move(pattern), keys, false, false});
}

void ShapeTable::keys(QByteArray method, QString pattern, std::initializer_list<const char*> names) {
    std::vector<BodyKey> known;
    for (const char* name : names) known.push_back({name, KeyKind::any, false, true});
    shapes_.push_back({std::move(method), std::move(pattern), std::move(known), true, false});
}

void ShapeTable::none(QByteArray method, QString pattern) {
    shapes_.push_back({std::move(method), std::move(pattern), {}, true, true});
}

const RequestShape* ShapeTable::find(const QByteArray& method, const QString& path) const {
    for (const RequestShape& shape : shapes_) {
        if (shape.method == method && pathMatches(shape.pattern, path)) return &shape;
    }
    return nullptr;
}

bool isBackOfficePath(const QString& path) {
    return !path.startsWith(u"tavoro/") && !path.startsWith(u"terminal/") &&
           !path.startsWith(u"postal/") && !path.startsWith(u"__sim/") &&
           // Download links are plain file addresses, fetched without the API's headers.
           !path.startsWith(u"files/");
}

void checkRequest(const SimRequest& request, const QString& rawPath, bool hasQuery,
                  const DemoData& data, std::vector<Finding>& out) {
    auto find = [&](const QString& rule, const QString& detail) {
        out.push_back({request.method, request.path, rule, detail});
    };
    // The client sends every path as one "/" after the base address and
    // joins doubled ones; a "//" here is a path it built wrongly.
    QString inner = rawPath;
    while (inner.startsWith(u'/')) inner.remove(0, 1);
    if (inner.contains(QStringLiteral("//"))) find(QStringLiteral("path"), QStringLiteral("doubled \"/\" in ") + rawPath);
    if (hasQuery) find(QStringLiteral("query"), QStringLiteral("no back-office path takes a query string"));
    if (request.method == "GET" && !request.body.isEmpty()) {
        find(QStringLiteral("body"), QStringLiteral("a GET sends no body"));
    }

    auto header = [&](const char* name) { return request.header(name); };
    const struct { const char* name; const char* value; } fixed[] = {
        {"apkName", "Sellory"}, {"checkStore", "1"}, {"fingerPrint", "-1"}};
    for (const auto& f : fixed) {
        if (!hasHeader(request, f.name)) {
            find(QStringLiteral("header"), QStringLiteral("%1 missing").arg(QLatin1String(f.name)));
        } else if (header(f.name) != f.value) {
            find(QStringLiteral("header"), QStringLiteral("%1 is \"%2\", not \"%3\"")
                                                .arg(QLatin1String(f.name), QString::fromUtf8(header(f.name)),
                                                     QLatin1String(f.value)));
        }
    }
    // The log upload is the one form post; everything else is JSON.
    if (!request.path.endsWith(u"/createDeviceLogs") && !header("Content-Type").startsWith("application/json")) {
        find(QStringLiteral("header"), QStringLiteral("Content-Type is \"%1\", not \"application/json\"")
                                            .arg(QString::fromUtf8(header("Content-Type"))));
    }
    if (header("deviceID").isEmpty()) find(QStringLiteral("header"), QStringLiteral("deviceID missing or empty"));
    // Sent empty when no counter is chosen, but always sent.
    if (!hasHeader(request, "counterID")) find(QStringLiteral("header"), QStringLiteral("counterID missing"));

    // Sent only when the terminal holds a value, so never empty.
    for (const char* name : {"regionID", "batchID", "storeID", "chainID", "userID", "Authorization",
                             "PREFS_TAVORO_OAUTH_KEY"}) {
        if (hasHeader(request, name) && header(name).trimmed().isEmpty()) {
            find(QStringLiteral("header"), QStringLiteral("%1 sent empty").arg(QLatin1String(name)));
        }
    }
    for (const char* name : {"regionID", "storeID", "chainID", "userID"}) {
        if (!header(name).trimmed().isEmpty() && !isIdText(header(name).trimmed())) {
            find(QStringLiteral("header"), QStringLiteral("%1 \"%2\" is no id")
                                                .arg(QLatin1String(name), QString::fromUtf8(header(name))));
        }
    }

    // Once a member of staff is signed in (the client sends "userID"), a path
    // keyed by the store or the chain is built from the same stored ids the
    // headers carry, so they must be sent. Before that (a store still being
    // chosen) they may not be held yet. The values may differ: an order
    // queued in another store is sent under that store's path.
    if (!hasHeader(request, "userID")) return;
    bool ok = false;
    const int pathId = merchantPathId(request.path).toInt(&ok);
    if (!ok) return;
    const char* expected = data.isStore(pathId) ? "storeID" : pathId == DemoData::kChainId ? "chainID" : nullptr;
    if (expected && !hasHeader(request, expected)) {
        find(QStringLiteral("header"), QStringLiteral("%1 missing on a path of %2 %3 after sign-in")
                                            .arg(QLatin1String(expected),
                                                 QLatin1String(pathId == DemoData::kChainId ? "chain" : "store"))
                                            .arg(pathId));
    }
}

void checkBody(const SimRequest& request, const RequestShape& shape, std::vector<Finding>& out) {
    auto find = [&](const QString& rule, const QString& detail) {
        out.push_back({request.method, request.path, rule, detail});
    };
    if (shape.noBody) {
        if (!request.body.isEmpty()) find(QStringLiteral("body"), QStringLiteral("this route takes no body"));
        return;
    }
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) {
        find(QStringLiteral("body"), QStringLiteral("the body is no JSON object"));
        return;
    }
    for (const BodyKey& key : shape.keys) {
        const auto it = body.find(key.name);
        if (it == body.end()) {
            if (key.required) find(QStringLiteral("missing key"), QString::fromLatin1(key.name));
        } else if (!hasKind(*it, key)) {
            find(QStringLiteral("kind"), QStringLiteral("%1 is %2, not %3")
                                             .arg(QLatin1String(key.name), QLatin1String(it->type_name()),
                                                  QLatin1String(kindName(key.kind))));
        }
    }
    if (!shape.closed) return;
    for (auto it = body.begin(); it != body.end(); ++it) {
        bool known = false;
        for (const BodyKey& key : shape.keys) known = known || it.key() == key.name;
        if (!known) find(QStringLiteral("unknown key"), QString::fromStdString(it.key()));
    }
}

}  // namespace backoffice_sim
