#include "tools/backoffice_sim/core/conformance.h"

#include <algorithm>
#include <functional>

#include <QSet>
#include <QStringList>
#include <QUrlQuery>

#include "zt_core/json/json_parse.h"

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
        case KeyKind::file: return "file";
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
        case KeyKind::file: return false;  // only a form's part carries a file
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

using FindFn = std::function<void(const QString&, const QString&)>;

// The client sends every path as one "/" after the base address and joins
// doubled ones; a "//" here is a path it built wrongly. No path of any of the
// services takes a query string, and a GET sends no body.
void checkPathShape(const SimRequest& request, const QString& rawPath, bool hasQuery, const QString& queryDetail,
                    const FindFn& find) {
    QString inner = rawPath;
    while (inner.startsWith(u'/')) inner.remove(0, 1);
    if (inner.contains(QStringLiteral("//"))) find(QStringLiteral("path"), QStringLiteral("doubled \"/\" in ") + rawPath);
    if (hasQuery) find(QStringLiteral("query"), queryDetail);
    if (request.method == "GET" && !request.body.isEmpty()) {
        find(QStringLiteral("body"), QStringLiteral("a GET sends no body"));
    }
}

struct FixedHeader {
    const char* name;
    const char* value;
};

void checkFixedHeaders(const SimRequest& request, std::initializer_list<FixedHeader> fixed, const FindFn& find) {
    for (const FixedHeader& f : fixed) {
        if (!hasHeader(request, f.name)) {
            find(QStringLiteral("header"), QStringLiteral("%1 missing").arg(QLatin1String(f.name)));
        } else if (request.header(f.name) != f.value) {
            find(QStringLiteral("header"), QStringLiteral("%1 is \"%2\", not \"%3\"")
                                                .arg(QLatin1String(f.name), QString::fromUtf8(request.header(f.name)),
                                                     QLatin1String(f.value)));
        }
    }
}

void checkJsonContent(const SimRequest& request, const FindFn& find) {
    if (!request.header("Content-Type").startsWith("application/json")) {
        find(QStringLiteral("header"), QStringLiteral("Content-Type is \"%1\", not \"application/json\"")
                                            .arg(QString::fromUtf8(request.header("Content-Type"))));
    }
}

// A bearer where one is sent at all.
void checkBearerIfSent(const SimRequest& request, const FindFn& find) {
    if (hasHeader(request, "Authorization") && !request.header("Authorization").startsWith("Bearer ")) {
        find(QStringLiteral("header"), QStringLiteral("Authorization is no bearer"));
    }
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

void ShapeTable::whole(QByteArray method, QString pattern, std::initializer_list<const char*> names) {
    std::vector<BodyKey> known;
    for (const char* name : names) known.push_back({name, KeyKind::any, true, true});
    shapes_.push_back({std::move(method), std::move(pattern), std::move(known), true, false});
}

void ShapeTable::none(QByteArray method, QString pattern) {
    shapes_.push_back({std::move(method), std::move(pattern), {}, true, true});
}

void ShapeTable::form(QByteArray method, QString pattern, std::initializer_list<BodyKey> fields) {
    shapes_.push_back({std::move(method), std::move(pattern), fields, true, false, true});
}

const RequestShape* ShapeTable::find(const QByteArray& method, const QString& path) const {
    for (const RequestShape& shape : shapes_) {
        if (shape.method == method && pathMatches(shape.pattern, path)) return &shape;
    }
    return nullptr;
}

bool isBackOfficePath(const QString& path) {
    return !path.startsWith(u"tavoro/") && !path.startsWith(u"terminal/") &&
           !path.startsWith(u"postal/") && !path.startsWith(u"__sim/") && !path.startsWith(u"youtube/") &&
           // Download links and product pictures are plain file addresses, fetched without the API's headers.
           !path.startsWith(u"files/") && !path.startsWith(u"images/");
}

void checkRequest(const SimRequest& request, const QString& rawPath, bool hasQuery,
                  const DemoData& data, std::vector<Finding>& out) {
    auto find = [&](const QString& rule, const QString& detail) {
        out.push_back({request.method, request.path, rule, detail});
    };
    checkPathShape(request, rawPath, hasQuery, QStringLiteral("no back-office path takes a query string"), find);

    auto header = [&](const char* name) { return request.header(name); };
    checkFixedHeaders(request, {{"apkName", "Sellory"}, {"checkStore", "1"}, {"fingerPrint", "-1"}}, find);
    // The log upload is the one form post; everything else is JSON.
    if (!request.path.endsWith(u"/createDeviceLogs")) checkJsonContent(request, find);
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

void checkServiceRequest(const SimRequest& request, const QString& rawPath, bool hasQuery,
                         std::vector<Finding>& out) {
    auto find = [&](const QString& rule, const QString& detail) {
        out.push_back({request.method, request.path, rule, detail});
    };
    auto header = [&](const char* name) { return request.header(name); };
    // The clients join a path's leading "/" (and the card cloud's "V1//")
    // with the base address, so none of these services sees a doubled one.
    // The video platform's data API alone is asked through its query.
    const bool videoApi = request.path.startsWith(u"youtube/");
    checkPathShape(request, rawPath, hasQuery && !videoApi, QStringLiteral("this service takes no query string"), find);

    if (request.path.startsWith(u"tavoro/")) {
        checkFixedHeaders(request, {{"Expires", "0"}, {"appVersion", "2.0.4"}, {"brand", "TAVORO_POS"}}, find);
        if (header("deviceId").trimmed().isEmpty()) find(QStringLiteral("header"), QStringLiteral("deviceId missing or empty"));
        if (request.path == u"tavoro/token") {
            if (hasHeader(request, "Authorization")) {
                find(QStringLiteral("header"), QStringLiteral("the token grant carries no Authorization"));
            }
            if (!header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
                find(QStringLiteral("header"), QStringLiteral("the token grant is form-encoded, not \"%1\"")
                                                    .arg(QString::fromUtf8(header("Content-Type"))));
            }
            // Entries without a value are left out, except a renewal's user id
            // and refresh token, which go as "" when the till knows none; the
            // grant names what it needs.
            const QUrlQuery form(QString::fromUtf8(request.body));
            const bool renewal =
                form.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded) == u"refresh_token";
            static const QStringList known = {QStringLiteral("grant_type"), QStringLiteral("username"),
                                              QStringLiteral("password"), QStringLiteral("deviceId"),
                                              QStringLiteral("user_id"), QStringLiteral("refresh_token")};
            QSet<QString> present;
            for (const auto& [key, value] : form.queryItems(QUrl::FullyDecoded)) {
                present.insert(key);
                if (!known.contains(key)) find(QStringLiteral("unknown key"), key);
                const bool mayBeEmpty = renewal && (key == u"user_id" || key == u"refresh_token");
                if (value.isEmpty() && !mayBeEmpty) {
                    find(QStringLiteral("body"), QStringLiteral("%1 sent without a value").arg(key));
                }
            }
            const QString grant = form.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded);
            QStringList needed = {QStringLiteral("grant_type"), QStringLiteral("deviceId")};
            if (grant == u"password") needed << QStringLiteral("username") << QStringLiteral("password");
            if (grant == u"refresh_token") needed << QStringLiteral("user_id") << QStringLiteral("refresh_token");
            for (const QString& key : needed) {
                if (!present.contains(key)) find(QStringLiteral("missing key"), key);
            }
            return;
        }
        checkJsonContent(request, find);
        // Before a sibling token is stored the client may send none; the
        // service answers that with 401, which starts the client's refresh.
        checkBearerIfSent(request, find);
        return;
    }

    // A download link or a product picture is a plain file address: no API headers to check.
    if (request.path.startsWith(u"files/") || request.path.startsWith(u"images/")) return;

    // The card cloud and the postal lookup get no default headers at all.
    for (const char* name : {"apkName", "checkStore", "fingerPrint", "deviceID", "counterID", "regionID", "batchID",
                             "storeID", "chainID", "userID", "PREFS_TAVORO_OAUTH_KEY"}) {
        if (hasHeader(request, name)) {
            find(QStringLiteral("header"), QStringLiteral("%1 is a back-office header").arg(QLatin1String(name)));
        }
    }
    if (videoApi) {
        // Sent by a plain client: no added headers, the key in the query.
        if (hasHeader(request, "Authorization")) {
            find(QStringLiteral("header"), QStringLiteral("the video data API carries no Authorization"));
        }
        for (const char* key : {"part", "maxResults", "playlistId", "key"}) {
            if (!request.query.hasQueryItem(QLatin1String(key))) {
                find(QStringLiteral("query"), QStringLiteral("%1 missing").arg(QLatin1String(key)));
            }
        }
        return;
    }
    if (request.path.startsWith(u"postal/")) {
        if (hasHeader(request, "Authorization")) {
            find(QStringLiteral("header"), QStringLiteral("the postal lookup carries no Authorization"));
        }
        return;
    }
    // The card cloud: JSON, and a bearer only on the one re-send after a 401.
    checkJsonContent(request, find);
    checkBearerIfSent(request, find);
}

namespace {

// One object against its keys; `where` names it in the findings ("" for the
// body itself, "refundsList[2]." for an entry of a list).
void checkObjectKeys(const Json& object, const std::vector<BodyKey>& keys, bool closed, const QString& where,
                     const FindFn& find) {
    for (const BodyKey& key : keys) {
        const QString name = where + QLatin1String(key.name);
        const auto it = object.find(key.name);
        if (it == object.end()) {
            if (key.required) find(QStringLiteral("missing key"), name);
            continue;
        }
        if (!hasKind(*it, key)) {
            find(QStringLiteral("kind"), QStringLiteral("%1 is %2, not %3")
                                             .arg(name, QLatin1String(it->type_name()), QLatin1String(kindName(key.kind))));
            continue;
        }
        if (!key.entry || !it->is_array()) continue;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& item = (*it)[i];
            const QString at = QStringLiteral("%1[%2]").arg(name).arg(i);
            if (!item.is_object()) {
                find(QStringLiteral("kind"), QStringLiteral("%1 is %2, not object").arg(at, QLatin1String(item.type_name())));
            } else {
                checkObjectKeys(item, *key.entry, true, at + u'.', find);
            }
        }
    }
    if (!closed) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const BodyKey& key : keys) known = known || it.key() == key.name;
        if (!known) find(QStringLiteral("unknown key"), where + QString::fromStdString(it.key()));
    }
}

// A multipart form against its fields: each part names its field in its
// "Content-Disposition"; a file part also names its file.
void checkFormFields(const SimRequest& request, const std::vector<BodyKey>& fields, const FindFn& find) {
    const QByteArray type = request.header("Content-Type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0) {
        find(QStringLiteral("header"), QStringLiteral("Content-Type is \"%1\", not a multipart form")
                                            .arg(QString::fromUtf8(type)));
        return;
    }
    QByteArray boundary = type.mid(at + 9);
    if (const int end = boundary.indexOf(';'); end >= 0) boundary.truncate(end);
    boundary = boundary.trimmed();
    if (boundary.size() > 1 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    QList<QPair<QByteArray, bool>> parts;  // field name, carries a file
    qsizetype from = request.body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        if (request.body.mid(from, 2) == "--") break;  // the closing delimiter
        const qsizetype next = request.body.indexOf(delimiter, from);
        const QByteArray part = request.body.mid(from, next < 0 ? -1 : next - from);
        const QByteArray head = part.left(part.indexOf("\r\n\r\n"));
        const qsizetype nameAt = head.indexOf("name=\"");
        if (nameAt >= 0 && head.toLower().contains("content-disposition: form-data")) {
            const qsizetype nameEnd = head.indexOf('"', nameAt + 6);
            parts.append({head.mid(nameAt + 6, nameEnd - nameAt - 6), head.contains("filename=")});
        } else {
            find(QStringLiteral("body"), QStringLiteral("a form part names no field"));
        }
        from = next;
    }
    for (const BodyKey& field : fields) {
        const auto it = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == field.name; });
        if (it == parts.end()) {
            if (field.required) find(QStringLiteral("missing key"), QLatin1String(field.name));
        } else if (it->second != (field.kind == KeyKind::file)) {
            find(QStringLiteral("kind"), QStringLiteral("%1 is %2, not %3")
                                             .arg(QLatin1String(field.name), QLatin1String(it->second ? "file" : "text"),
                                                  QLatin1String(kindName(field.kind))));
        }
    }
    for (const auto& part : parts) {
        const bool known =
            std::any_of(fields.begin(), fields.end(), [&](const BodyKey& f) { return part.first == f.name; });
        if (!known) find(QStringLiteral("unknown key"), QString::fromUtf8(part.first));
    }
}

}  // namespace

void checkBody(const SimRequest& request, const RequestShape& shape, std::vector<Finding>& out) {
    auto find = [&](const QString& rule, const QString& detail) {
        out.push_back({request.method, request.path, rule, detail});
    };
    if (shape.noBody) {
        if (!request.body.isEmpty()) find(QStringLiteral("body"), QStringLiteral("this route takes no body"));
        return;
    }
    if (shape.multipart) {
        checkFormFields(request, shape.keys, find);
        return;
    }
    const Json body = zt_core::parseJsonText(request.body.toStdString());
    if (!body.is_object()) {
        find(QStringLiteral("body"), QStringLiteral("the body is no JSON object"));
        return;
    }
    checkObjectKeys(body, shape.keys, shape.closed, QString(), find);
}

}  // namespace backoffice_sim
