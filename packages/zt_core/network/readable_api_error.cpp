#include "zt_core/network/readable_api_error.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {

std::optional<QString> nonBlankText(const Json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    QString text = QString::fromStdString(value->get<std::string>()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QString fromObject(const Json& object, const QString& fallback) {
    // A message nested under "error" levels: the deepest one wins.
    std::optional<QString> candidate;
    const Json* level = &object;
    for (int depth = 0; depth < 10; ++depth) {
        if (depth > 0) {
            const Json* data = MapParse::lookup(*level, "data");
            if (data && data->is_object()) {
                if (auto text = nonBlankText(MapParse::lookup(*data, "message"))) candidate = text;
            }
        }
        const Json* next = MapParse::lookup(*level, "error");
        if (!next || !next->is_object()) break;
        level = next;
    }
    if (candidate) return *candidate;

    for (const char* key : {"message", "errorMessage", "error_message", "responseMessage", "displayMessage", "msg",
                            "detail", "data"}) {
        if (auto text = nonBlankText(MapParse::lookup(object, key))) return *text;
    }

    const Json* inner = MapParse::lookup(object, "error");
    if (!inner) inner = MapParse::lookup(object, "errors");
    if (!inner) {
        const Json* data = MapParse::lookup(object, "data");
        if (data && data->is_object()) inner = MapParse::lookup(*data, "message");
    }
    if (inner && inner != &object) {
        QString result = readableApiError(*inner, fallback);
        if (result != fallback) return result;
    }
    return fallback;
}

}  // namespace

QString readableApiError(const QString& body, const QString& fallback) {
    const QString text = body.trimmed();
    if (text.isEmpty()) return fallback;
    const QString lower = text.toLower();
    if (lower.startsWith(QStringLiteral("<!doctype")) || lower.startsWith(QStringLiteral("<html"))) return fallback;
    if ((text.startsWith('{') && text.endsWith('}')) || (text.startsWith('[') && text.endsWith(']'))) {
        const std::string utf8 = text.toStdString();
        Json decoded = parseJsonText(utf8);
        if (decoded.is_discarded()) return fallback;
        return readableApiError(decoded, fallback);
    }
    return text;
}

QString readableApiError(const Json& body, const QString& fallback) {
    if (body.is_null()) return fallback;
    if (body.is_string()) return readableApiError(QString::fromStdString(body.get<std::string>()), fallback);
    if (body.is_object()) return fromObject(body, fallback);
    if (body.is_array()) {
        for (const Json& element : body) {
            QString result = readableApiError(element, fallback);
            if (result != fallback) return result;
        }
        return fallback;
    }
    return fallback;
}

QString readableApiError(const ResponseData& body, const QString& fallback) {
    if (const auto* json = std::get_if<Json>(&body)) return readableApiError(*json, fallback);
    if (const auto* text = std::get_if<QString>(&body)) return readableApiError(*text, fallback);
    return fallback;
}

}  // namespace zt_core
