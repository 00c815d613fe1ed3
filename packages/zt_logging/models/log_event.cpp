/*
 * Renders a log event in three forms: a compact line, a multi-line block for reading, and a JSON
 * object. All of them take their time from logTimestampText, and the two text forms share
 * logValueText for context values. The block form branches on the tag: the three API tags get a
 * request and response layout whose bodies go through logPrettyJson, other tags a plain message
 * layout. Rendering leaves the event unchanged.
 */
#include "zt_logging/models/log_event.h"

#include <algorithm>
#include <array>

namespace zt_logging {

namespace {

QString utf8(const std::string& s) { return QString::fromStdString(s); }

// Eighty box-drawing characters, built on first use and shared from then on.
const QString& rule() {
    static const QString line(80, QChar(0x2500));
    return line;
}

// "yyyy-MM-dd HH:mm:ss" and its time part.
QString shortStamp(const QDateTime& ts) { return logTimestampText(ts).replace(QLatin1Char('T'), QLatin1Char(' ')).left(19); }

bool isApiTag(const QString& tag) {
    return tag == QLatin1String("API_REQUEST") || tag == QLatin1String("API_RESPONSE") ||
           tag == QLatin1String("API_ERROR");
}

void appendLine(QString& out, const QString& line) {
    out += line;
    out += QLatin1Char('\n');
}

// Null means the key is missing or the context is not an object; a key that holds JSON null still
// gives a pointer. The pointer leads into the context, so it must not outlive it or a change to
// it.
const LogContext* entry(const LogContext& context, const char* key) {
    if (!context.is_object()) return nullptr;
    auto it = context.find(key);
    return it == context.end() ? nullptr : &*it;
}

}  // namespace

// Times in another zone are converted to local time first. The text carries no offset, so it
// cannot be mapped back to UTC without knowing the device's zone.
QString logTimestampText(const QDateTime& timestamp) {
    const QDateTime local = timestamp.timeSpec() == Qt::LocalTime ? timestamp : timestamp.toLocalTime();
    return local.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           local.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

// Writes a value for people, not for parsing: strings have no quotes or escapes, and containers
// recurse. {"a": 1, "b": ["x", null]} becomes {a: 1, b: [x, null]}.
QString logValueText(const LogContext& value) {
    switch (value.type()) {
        case LogContext::value_t::null: return QStringLiteral("null");
        case LogContext::value_t::string: return utf8(value.get_ref<const std::string&>());
        case LogContext::value_t::object: {
            QStringList parts;
            for (const auto& [k, v] : value.items()) parts << utf8(k) + QStringLiteral(": ") + logValueText(v);
            return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
        case LogContext::value_t::array: {
            QStringList parts;
            for (const auto& v : value) parts << logValueText(v);
            return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        default:
            // Numbers and booleans end up here. The replace handler keeps dump from throwing on
            // invalid UTF-8.
            return utf8(value.dump(-1, ' ', false, LogContext::error_handler_t::replace));
    }
}

namespace {

// As deep as the program reads any outside text (kMaxJsonDepth of zt_core,
// which this package is below). A logged text that nests deeper is written
// as it came: laid out, each level would be a line of its own, and its
// reading and writing would recurse once a level.
constexpr int kLaidOutDepth = 256;

// Walks a text as JSON without building anything, and stops at the first
// level past kLaidOutDepth. The SAX reading is a loop, so the walk costs no
// stack however deep the text.
class DepthProbe final : public nlohmann::json_sax<LogContext> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Counts first and compares after: the 256th nested level gives 256 <= 256 and goes on, the
    // 257th returns false, which ends the parse. Objects and arrays share the one counter.
    bool start_object(std::size_t) override { return ++depth_ <= kLaidOutDepth; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override { return ++depth_ <= kLaidOutDepth; }
    bool end_array() override { return --depth_ >= 0; }
    // Returning false makes sax_parse report failure, so malformed text and text nested too deep
    // look the same to laysOut.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int depth_ = 0;
};

// Whether a text is JSON that nests no deeper than kLaidOutDepth.
bool laysOut(const std::string& text) {
    DepthProbe probe;
    return LogContext::sax_parse(text, &probe);
}

}  // namespace

// A string is treated as possible JSON text: "{\"a\":1}" is laid out over three lines, while
// "hello" fails the probe and is returned as it is. Values of other types are laid out directly.
QString logPrettyJson(const LogContext* value) {
    if (value == nullptr || value->is_null()) return QStringLiteral("null");
    try {
        if (value->is_string()) {
            const std::string& text = value->get_ref<const std::string&>();
            // Must come before the parse below, which would build the whole tree first.
            if (!laysOut(text)) return logValueText(*value);
            const auto parsed = LogContext::parse(text);
            // Indents by one space a level. Unlike logValueText, this dump throws on invalid
            // UTF-8, and the catch below then falls back to the plain form.
            return utf8(parsed.dump(1));
        }
        return utf8(value->dump(1));
    } catch (const std::exception&) {
        return logValueText(*value);
    }
}

QString LogEvent::toLine() const {
    QString out = logTimestampText(timestamp);
    out += QStringLiteral(" [") + logLevelLabel(level) + QLatin1Char(']');
    if (!tag.isEmpty()) out += QStringLiteral(" [") + tag + QLatin1Char(']');
    out += QLatin1Char(' ') + message;
    // An empty context is left out entirely, so a line without context or error ends with the
    // message.
    if (context.is_object() && !context.empty()) out += QStringLiteral(" | context=") + logValueText(context);
    if (error) out += QStringLiteral(" | error=") + *error;
    if (stackTrace) out += QLatin1Char('\n') + *stackTrace;
    return out;
}

QString LogEvent::toPrettyLine() const {
    const QString d = shortStamp(timestamp);
    // Skips the ten characters of the date and the space, so the 19-character stamp leaves the
    // eight of "HH:mm:ss".
    const QString t = d.mid(11);
    QString out;
    if (isApiTag(tag)) {
        appendLine(out, t + QStringLiteral(": ") + d + QStringLiteral(" : ") + rule());
        const LogContext* path = entry(context, "path");
        // A path in the context takes the place of the message, which this layout then does not
        // show.
        appendLine(out, QStringLiteral("   Heading: ") + (path ? logValueText(*path) : message));
        if (tag == QLatin1String("API_REQUEST")) appendLine(out, QStringLiteral("   Request:"));
        else if (tag == QLatin1String("API_RESPONSE")) appendLine(out, QStringLiteral("   Response:"));
        else appendLine(out, QStringLiteral("   Error Response:"));
        if (const LogContext* headers = entry(context, "headers")) {
            // Of a header object, at most the one fixed line below appears in this layout; its
            // other entries are dropped.
            if (headers->is_object()) {
                // Only whether the call carried credentials is worth a line; the
                // value itself never goes into a file, even if a caller forgot to mask it.
                if (headers->contains("Authorization") || headers->contains("authorization")) {
                    appendLine(out, QStringLiteral("Headers: Authorization: ***"));
                }
            } else {
                appendLine(out, QStringLiteral("Headers: ") + logValueText(*headers));
            }
        }
        // Keys kept out of the general list below. The path, the headers and the four body keys
        // are handled in places of their own; method, uri and request_id are not shown in this
        // layout.
        static const std::array<const char*, 9> apiKeys = {"method", "path",     "uri",           "headers",
                                                           "body",   "response", "request_body",  "response_body",
                                                           "request_id"};
        if (context.is_object()) {
            for (const auto& [k, v] : context.items()) {
                // Compares a std::string with each C string, so the match is by text and
                // case-sensitive.
                if (std::find(apiKeys.begin(), apiKeys.end(), k) != apiKeys.end()) continue;
                appendLine(out, utf8(k) + QStringLiteral(": ") + logValueText(v));
            }
        }
        // The array fixes the order of the blocks, whatever the order in the context.
        const std::array<std::pair<const char*, const char*>, 4> blocks = {{{"body", "Body:"},
                                                                             {"request_body", "Request Body:"},
                                                                             {"response", "   Response:"},
                                                                             {"response_body", "   Response Body:"}}};
        for (const auto& [key, heading] : blocks) {
            // A key that is present with a null value still gets its block, with "null" under the
            // heading.
            if (const LogContext* v = entry(context, key)) {
                appendLine(out, QString());
                appendLine(out, QLatin1String(heading));
                appendLine(out, logPrettyJson(v));
            }
        }
        if (error) {
            appendLine(out, QString());
            appendLine(out, QStringLiteral("Exception: ") + *error);
        }
        if (stackTrace) {
            appendLine(out, QString());
            appendLine(out, QStringLiteral("StackTrace:"));
            appendLine(out, *stackTrace);
        }
        // Drops the newline that appendLine leaves at the end, so whoever writes the block adds
        // its own separator.
        return out.trimmed();
    }
    // The message stands in this heading and again under "Log Message:", so the first line alone
    // tells what happened.
    appendLine(out, t + QStringLiteral(": ") + d + QLatin1Char(' ') +
                        (tag.isEmpty() ? message : tag + QStringLiteral(": ") + message) + QLatin1Char(' ') + rule());
    appendLine(out, QStringLiteral("   Timestamp: ") + d);
    appendLine(out, QStringLiteral("   Log Message:"));
    appendLine(out, message);
    if (context.is_object()) {
        // No key is filtered here, unlike in the API layout.
        for (const auto& [k, v] : context.items()) appendLine(out, utf8(k) + QStringLiteral(": ") + logValueText(v));
    }
    if (error) {
        appendLine(out, QString());
        appendLine(out, QStringLiteral("Error: ") + *error);
    }
    if (stackTrace) {
        appendLine(out, QString());
        appendLine(out, QStringLiteral("Stacktrace:"));
        appendLine(out, *stackTrace);
    }
    return out.trimmed();
}

LogContext LogEvent::toJson() const {
    LogContext json = LogContext::object();
    json["timestamp"] = logTimestampText(timestamp).toStdString();
    json["level"] = logLevelName(level).toStdString();
    json["tag"] = tag.toStdString();
    json["message"] = message.toStdString();
    // A missing error or stack trace is written as JSON null, so the object has the same seven
    // keys for every event.
    json["error"] = error ? LogContext(error->toStdString()) : LogContext();
    json["stackTrace"] = stackTrace ? LogContext(stackTrace->toStdString()) : LogContext();
    json["context"] = context;
    return json;
}

}  // namespace zt_logging
