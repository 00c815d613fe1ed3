#include "zt_core/network/http_masking.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <string>
#include <string_view>

#include "zt_core/json/json_parse.h"

namespace zt_core {

namespace {

// Stands in for what lies deeper than kMaxJsonDepth: such a value cannot be
// masked and dumped without deep recursion, and shown raw it may hold secrets.
const QString kTooDeepValue = QStringLiteral("[nested too deep to show]");

Json maskedText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith('{') || trimmed.startsWith('[')) {
        bool tooDeep = false;
        Json decoded = parseJsonText(trimmed.toStdString(), &tooDeep);
        if (tooDeep) return kTooDeepValue;
        if (!decoded.is_discarded() && (decoded.is_object() || decoded.is_array())) return maskJson(decoded);
    }
    return text;
}

Json maskBelow(const Json& value, int depth) {
    if (!value.is_structured()) return value;
    if (depth >= kMaxJsonDepth) return kTooDeepValue;
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto& [k, v] : value.items()) out[k] = isSecretName(k) ? Json(kMaskedValue) : maskBelow(v, depth + 1);
        return out;
    }
    Json out = Json::array();
    for (const Json& v : value) out.push_back(maskBelow(v, depth + 1));
    return out;
}

std::optional<QString> jsonText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) {
        QString s = QString::fromStdString(value.get<std::string>());
        if (s.isEmpty()) return std::nullopt;
        return s;
    }
    return QString::fromStdString(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

// The words of a key: camelCase humps, runs of capitals and pieces between
// separators, lower-cased ("cardNumber", "CARD_NO", "userPIN" -> card number,
// card no, user pin).
QStringList keyWords(const QString& name) {
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isLetterOrNumber()) {
            if (!word.isEmpty()) words.push_back(word.toLower());
            word.clear();
            continue;
        }
        const bool hump = c.isUpper() && !word.isEmpty() &&
                          (word.back().isLower() || (i + 1 < name.size() && name[i + 1].isLower()));
        if (hump) {
            words.push_back(word.toLower());
            word.clear();
        }
        word += c;
    }
    if (!word.isEmpty()) words.push_back(word.toLower());
    return words;
}

// Card data and pins are words, not substrings: "shipping" and "mapping" hold
// "pin", and a postal PIN code ("pinCode") is no secret.
bool namesCardData(const QString& name) {
    const QStringList words = keyWords(name);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        const bool next = i + 1 < words.size();
        if (w == u"cvv" || w == u"cvc" || w == u"cvv2" || w == u"mpin" || w == u"upipin" || w == u"pan") return true;
        if (w == u"pin" && !(next && words[i + 1] == u"code")) return true;
        if (w == u"card" && next &&
            (words[i + 1] == u"number" || words[i + 1] == u"no" || words[i + 1] == u"num"))
            return true;
        if (w == u"cardnumber" || w == u"cardno") return true;
    }
    return false;
}

// Customers' identity numbers and phones are words too: "gstNumber",
// "GSTNNumber", "Gstin", "aadharNumber", "passportNumber", "customerPhone",
// "mobile"; as words, so "longstay" is no GST key.
bool namesIdentity(const QString& name) {
    for (const QString& w : keyWords(name)) {
        if (w == u"aadhar" || w == u"aadhaar" || w == u"passport" || w == u"phone" || w == u"mobile" ||
            w == u"gst" || w == u"gstn" || w == u"gstin")
            return true;
    }
    return false;
}

// Partner credentials of the store settings reply whose names hold none of
// the secret words: matched as whole names, since "mid" or "tid" inside other
// keys are no secret.
bool namesPartnerCredential(const QString& lower) {
    for (const char* key : {"thirdpartypaymentappkey", "thirdpartypaymentusername", "khaltiusername",
                            "fonepaymerchantcode", "fonepayusername", "pinelabsapikey", "ezetappaymentdetails", "mid",
                            "tid", "upiid"}) {
        if (lower == QLatin1String(key)) return true;
    }
    return false;
}

}  // namespace

bool isSecretName(const QString& name) {
    const QString lower = name.toLower();
    // The sibling product's bearer travels under a header of its own name.
    if (lower == u"prefs_tavoro_oauth_key") return true;
    // "pwd" and "apikey" name the outside integrations' credentials that the
    // store download carries; "validationcode" is the one-time code that
    // confirms a device.
    for (const char* word : {"authorization", "token", "cookie", "password", "secret", "otp", "merchantid",
                             "aggregatorid", "pwd", "apikey", "validationcode"}) {
        if (lower.contains(QLatin1String(word))) return true;
    }
    return namesPartnerCredential(lower) || namesCardData(name) || namesIdentity(name);
}

bool isSecretName(const std::string& name) { return isSecretName(QString::fromStdString(name)); }

HttpHeaders maskHeaders(const HttpHeaders& headers) {
    HttpHeaders out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers) out.emplace_back(name, isSecretName(name) ? kMaskedValue : value);
    return out;
}

Json maskedHeadersJson(const HttpHeaders& headers) {
    Json out = Json::object();
    for (const auto& [name, value] : maskHeaders(headers)) out[name.toStdString()] = value;
    return out;
}

QString maskedUri(const HttpRequest& request) {
    QUrl url = request.uri();
    if (!url.hasQuery()) return url.toString();
    QUrlQuery query(url);
    QUrlQuery masked;
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) masked.addQueryItem(k, isSecretName(k) ? kMaskedValue : v);
    url.setQuery(masked);
    return url.toString();
}

Json maskJson(const Json& value) { return maskBelow(value, 0); }

Json safeRequestBody(const HttpBody& body) {
    if (const auto* json = std::get_if<Json>(&body)) return maskJson(*json);
    if (const auto* text = std::get_if<QString>(&body)) return maskedText(*text);
    if (const auto* form = std::get_if<MultipartForm>(&body)) {
        Json fields = Json::array();
        for (const auto& [name, value] : form->fields) {
            fields.push_back(Json::array({name, isSecretName(name) ? kMaskedValue : value}));
        }
        return Json{{"fields", fields}, {"files_count", static_cast<qint64>(form->files.size())}};
    }
    return nullptr;
}

Json safeResponseBody(const ResponseData& data) {
    if (const auto* json = std::get_if<Json>(&data)) return maskJson(*json);
    if (const auto* text = std::get_if<QString>(&data)) return maskedText(*text);
    return nullptr;
}

namespace {

// Writes the masked text of a value as dump() would, and stops once the text
// holds more than its limit: the cost is that of the part shown, however large
// the value.
class BoundedMaskedWriter {
public:
    BoundedMaskedWriter(std::size_t limit, int indent) : limit_(limit), indent_(indent) {}

    // False once the text passed the limit.
    bool write(const Json& value, int depth) {
        if (!value.is_structured()) return put(value.dump(-1, ' ', false, Json::error_handler_t::replace));
        if (depth >= kMaxJsonDepth) return put(Json(kTooDeepValue).dump());
        const bool object = value.is_object();
        if (value.empty()) return put(object ? "{}" : "[]");
        if (!put(object ? "{" : "[")) return false;
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first && !put(",")) return false;
            first = false;
            if (!newline(depth + 1)) return false;
            if (object) {
                if (!put(Json(key).dump(-1, ' ', false, Json::error_handler_t::replace))) return false;
                if (!put(indent_ >= 0 ? ": " : ":")) return false;
                if (isSecretName(key)) {
                    if (!put(Json(kMaskedValue).dump())) return false;
                    continue;
                }
            }
            if (!write(item, depth + 1)) return false;
        }
        return newline(depth) && put(object ? "}" : "]");
    }

    bool full() const { return text_.size() > limit_; }
    const std::string& text() const { return text_; }

private:
    bool put(std::string_view part) {
        text_.append(part.substr(0, limit_ + 1 - std::min(text_.size(), limit_ + 1)));
        return !full();
    }
    bool newline(int level) {
        if (indent_ < 0) return true;
        return put("\n") && put(std::string(static_cast<std::size_t>(level * indent_), ' '));
    }

    std::size_t limit_;
    int indent_;
    std::string text_;
};

// The first `limit` bytes of a UTF-8 text, without a character cut in two.
std::string_view wholeCharactersWithin(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Back to the start of the character the cut falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

QString withCutNote(std::string_view text, qsizetype fullLength) {
    const std::string_view shown = wholeCharactersWithin(text, static_cast<std::size_t>(kShownBodyBytes));
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())) + cutBodyNote(fullLength);
}

// The cut text of a JSON value too long to show whole, or nothing when its
// text fits (the caller then shows it as before).
std::optional<QString> cutJsonText(const Json& value, int indent, qsizetype fullLength) {
    if (!value.is_structured()) return std::nullopt;
    BoundedMaskedWriter writer(static_cast<std::size_t>(kShownBodyBytes), indent);
    if (writer.write(value, 0)) return std::nullopt;
    if (fullLength < 0) fullLength = static_cast<qsizetype>(value.dump(-1, ' ', false, Json::error_handler_t::replace).size());
    return withCutNote(writer.text(), fullLength);
}

// The same for a text body: a JSON object or list in it is masked as JSON is.
std::optional<QString> cutBodyText(const QString& text, int indent, qsizetype fullLength) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= kShownBodyBytes) return std::nullopt;
    if (fullLength < 0) fullLength = utf8.size();
    const Json masked = maskedText(text);
    if (masked.is_structured()) return cutJsonText(masked, indent, fullLength);
    if (masked.is_string() && masked.get_ref<const std::string&>() != utf8.toStdString()) {
        // A text that stands for something else (too deep to show).
        return std::nullopt;
    }
    return withCutNote(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), fullLength);
}

std::optional<QString> cutData(const Json* value, const QString* text, int indent, qsizetype fullLength) {
    if (value) return cutJsonText(*value, indent, fullLength);
    if (text) return cutBodyText(*text, indent, fullLength);
    return std::nullopt;
}

}  // namespace

QString cutBodyNote(qsizetype fullLength) {
    return QStringLiteral("\u2026 [cut: %1 bytes in all, the first %2 shown]").arg(fullLength).arg(kShownBodyBytes);
}

std::optional<qsizetype> cutBodyLength(const QString& stored) {
    static const QRegularExpression note(QStringLiteral("\u2026 \\[cut: (\\d+) bytes in all, the first \\d+ shown\\]$"));
    const QRegularExpressionMatch match = note.match(stored);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qsizetype length = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qsizetype>(length) : std::nullopt;
}

Json loggedRequestBody(const HttpBody& body) {
    if (auto cut = cutData(std::get_if<Json>(&body), std::get_if<QString>(&body), -1, -1)) return *cut;
    return safeRequestBody(body);
}

Json loggedResponseBody(const ResponseData& data, qsizetype fullLength) {
    if (auto cut = cutData(std::get_if<Json>(&data), std::get_if<QString>(&data), -1, fullLength)) return *cut;
    return safeResponseBody(data);
}

std::optional<QString> maskedRequestBodyText(const HttpBody& body) {
    if (auto cut = cutData(std::get_if<Json>(&body), std::get_if<QString>(&body), 2, -1)) return cut;
    if (const auto* form = std::get_if<MultipartForm>(&body)) {
        Json fields = Json::object();
        for (const auto& [name, value] : form->fields) {
            fields[name.toStdString()] = isSecretName(name) ? kMaskedValue : value;
        }
        Json out{{"fields", fields}};
        if (!form->files.empty()) {
            Json files = Json::object();
            for (const auto& f : form->files) files[f.field.toStdString()] = f.fileName;
            out["files"] = files;
        }
        return jsonText(out);
    }
    return jsonText(safeRequestBody(body));
}

std::optional<QString> maskedResponseBodyText(const ResponseData& data, qsizetype fullLength) {
    if (auto cut = cutData(std::get_if<Json>(&data), std::get_if<QString>(&data), 2, fullLength)) return cut;
    return jsonText(safeResponseBody(data));
}

}  // namespace zt_core
