#include "zt_core/network/http_masking.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>
#include <cstring>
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

Json maskBelow(const Json& value, int depth);

// A text value holding a JSON object or list (a table order's
// "customerDetails" is the customer's JSON text) carries the same keys as a
// body: the text of its masked copy, or none for any other text.
std::optional<std::string> maskedJsonInText(std::string_view text, int depth) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || (text[start] != '{' && text[start] != '[')) return std::nullopt;
    if (depth >= kMaxJsonDepth) return kTooDeepValue.toStdString();
    bool tooDeep = false;
    const Json decoded = parseJsonText(text, &tooDeep);
    if (tooDeep) return kTooDeepValue.toStdString();
    if (decoded.is_discarded() || !decoded.is_structured()) return std::nullopt;
    return maskBelow(decoded, depth + 1).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json maskBelow(const Json& value, int depth) {
    if (value.is_string()) {
        if (auto masked = maskedJsonInText(value.get_ref<const std::string&>(), depth)) return *masked;
        return value;
    }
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
bool namesCardData(const QStringList& words) {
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
bool namesIdentity(const QStringList& words) {
    for (const QString& w : words) {
        if (w == u"aadhar" || w == u"aadhaar" || w == u"passport" || w == u"phone" || w == u"mobile" ||
            w == u"gst" || w == u"gstn" || w == u"gstin")
            return true;
    }
    return false;
}

// A customer's name, e-mail, date of birth and address, as words again:
// "firstName", "customerName", "companyContactPersonName", "cardHolderName",
// "customerBusinessName";
// "email", "emailID", "customerEmail"; "DOB", "dateOfBirth", "birthday";
// "address", "addressLine1", "customerAddress", "addressList", "landmark". A
// product's or a store's "name", the "birthdayPoints" of a programme, a
// printer's "ipAddress" and "addressType" or "addressID" stay readable, and so
// do the settings' flags ("showCustomerBillingAddress", "sendOrderEmail").
bool namesPersonalData(const QStringList& words) {
    if (words.isEmpty()) return false;
    const QString& first = words.front();
    for (const char* flag : {"show", "is", "has", "send", "enable", "allow"}) {
        if (first == QLatin1String(flag) && words.size() > 1) return false;
    }
    const QString& last = words.back();
    bool address = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        const QString previous = i > 0 ? words[i - 1] : QString();
        const QString next = i + 1 < words.size() ? words[i + 1] : QString();
        if (w == u"firstname" || w == u"lastname" || w == u"fullname" || w == u"customername") return true;
        if (w == u"name") {
            for (const char* owner : {"first", "middle", "last", "full", "customer", "person", "spouse", "holder"}) {
                if (previous == QLatin1String(owner)) return true;
            }
            // The e-way bill's "customerBusinessName" is the customer's name,
            // a person's as often as a firm's.
            if (previous == u"business" && i >= 2 && words[i - 2] == u"customer") return true;
        }
        if (w == u"email" || w == u"emails" || w == u"emailid") return true;
        if (w == u"dob" || w == u"birthdate" || w == u"dateofbirth") return true;
        if (w == u"birth" && (previous == u"of" || next == u"date")) return true;
        if (w == u"birthday" && i + 1 == words.size()) return true;
        if (w == u"landmark") return true;
        if (w == u"address" || w == u"addresses" || w == u"address1" || w == u"address2") address = true;
    }
    if (!address) return false;
    for (const QString& w : words) {
        for (const char* device : {"ip", "mac", "server"}) {
            if (w == QLatin1String(device)) return false;
        }
    }
    return last != u"type" && last != u"id" && last != u"ids";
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
    if (namesPartnerCredential(lower)) return true;
    const QStringList words = keyWords(name);
    return namesCardData(words) || namesIdentity(words) || namesPersonalData(words);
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
        if (value.is_string()) {
            if (auto masked = maskedJsonInText(value.get_ref<const std::string&>(), depth)) {
                return put(Json(*masked).dump(-1, ' ', false, Json::error_handler_t::replace));
            }
        }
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

// The masked text of a JSON text's start, written token by token as dump()
// writes a value, without decoding the rest: what an answer kept as its bytes
// shows. The value of a secret key is skipped and written as the mask, a list
// or object as deep as kMaxJsonDepth as the marker. Numbers, and texts with
// escapes, are decoded one by one and written as dump() writes them, so the
// start reads as that of the decoded body.
class RawJsonMasker {
public:
    RawJsonMasker(std::string_view text, std::size_t limit, int indent) : in_(text), limit_(limit), indent_(indent) {}

    enum class Result { whole, cut, notJson };

    Result run() {
        if (!value(0)) return malformed_ ? Result::notJson : Result::cut;
        skipSpace();
        return at_ == in_.size() ? Result::whole : Result::notJson;
    }
    const std::string& text() const { return out_; }

private:
    bool value(int depth) {
        skipSpace();
        if (at_ >= in_.size()) return fail();
        const char c = in_[at_];
        if (c == '"') {
            const std::string_view token = stringToken();
            if (malformed_) return false;
            // A text holding JSON is decoded and masked as a body; others are
            // written as they stand.
            const std::size_t inner = token.find_first_not_of(" \t\r\n", 1);
            if (inner != std::string_view::npos && (token[inner] == '{' || token[inner] == '[')) {
                const Json decoded = Json::parse(token.begin(), token.end(), nullptr, false);
                if (decoded.is_string()) {
                    if (auto masked = maskedJsonInText(decoded.get_ref<const std::string&>(), depth)) {
                        return put(Json(*masked).dump(-1, ' ', false, Json::error_handler_t::replace));
                    }
                }
            }
            return putToken(token);
        }
        if (c != '{' && c != '[') {
            const std::size_t start = at_;
            while (at_ < in_.size() && !std::strchr(",]}: \t\r\n", in_[at_])) ++at_;
            if (at_ == start) return fail();
            return putToken(in_.substr(start, at_ - start));
        }
        if (depth >= kMaxJsonDepth) {
            if (!skipValue()) return fail();
            return put(Json(kTooDeepValue).dump());
        }
        const bool object = c == '{';
        const char close = object ? '}' : ']';
        ++at_;
        skipSpace();
        if (at_ < in_.size() && in_[at_] == close) {
            ++at_;
            return put(object ? "{}" : "[]");
        }
        if (!put(object ? "{" : "[")) return false;
        for (;;) {
            if (!newline(depth + 1)) return false;
            if (object) {
                skipSpace();
                if (at_ >= in_.size() || in_[at_] != '"') return fail();
                const std::string_view key = stringToken();
                if (malformed_ || !putToken(key)) return false;
                skipSpace();
                if (at_ >= in_.size() || in_[at_] != ':') return fail();
                ++at_;
                if (!put(indent_ >= 0 ? ": " : ":")) return false;
                if (isSecretName(keyText(key))) {
                    skipSpace();
                    if (!skipValue()) return fail();
                    if (!put(Json(kMaskedValue).dump())) return false;
                } else if (!value(depth + 1)) {
                    return false;
                }
            } else if (!value(depth + 1)) {
                return false;
            }
            skipSpace();
            if (at_ >= in_.size()) return fail();
            if (in_[at_] == ',') {
                ++at_;
                if (!put(",")) return false;
                continue;
            }
            if (in_[at_] != close) return fail();
            ++at_;
            return newline(depth) && put(std::string_view(&close, 1));
        }
    }

    // A text token with its quotes, as it stands; at_ moves past it.
    std::string_view stringToken() {
        const std::size_t start = at_++;
        while (at_ < in_.size() && in_[at_] != '"') at_ += in_[at_] == '\\' ? 2 : 1;
        if (at_ >= in_.size()) {
            fail();
            at_ = in_.size();
            return {};
        }
        ++at_;
        return in_.substr(start, at_ - start);
    }

    // The key a token names; escapes are rare in keys, so only then decoded.
    static std::string keyText(std::string_view token) {
        const std::string_view inner = token.substr(1, token.size() - 2);
        if (inner.find('\\') == std::string_view::npos) return std::string(inner);
        const Json decoded = Json::parse(token.begin(), token.end(), nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : std::string(inner);
    }

    // A text without escapes is written as it stands; anything else as its
    // decoded value is dumped.
    bool putToken(std::string_view token) {
        if (token.front() == '"' && token.find('\\') == std::string_view::npos) return put(token);
        const Json decoded = Json::parse(token.begin(), token.end(), nullptr, false);
        if (decoded.is_discarded()) return fail();
        return put(decoded.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    // Past one value without writing it; false when the text ends inside it.
    bool skipValue() {
        int open = 0;
        do {
            if (at_ >= in_.size()) return false;
            const char c = in_[at_];
            if (c == '"') {
                stringToken();
                if (malformed_) return false;
                continue;
            }
            if (c == '{' || c == '[') {
                ++open;
            } else if (c == '}' || c == ']') {
                if (open == 0) return true;  // the end of the container holding the value
                --open;
            } else if (open == 0 && (c == ',' || c == ':')) {
                return true;
            }
            ++at_;
        } while (open > 0 || (at_ < in_.size() && !std::strchr(",]}: \t\r\n\"{[", in_[at_])));
        return true;
    }

    void skipSpace() {
        while (at_ < in_.size() && (in_[at_] == ' ' || in_[at_] == '\t' || in_[at_] == '\r' || in_[at_] == '\n')) ++at_;
    }
    bool fail() {
        malformed_ = true;
        return false;
    }
    bool put(std::string_view part) {
        out_.append(part.substr(0, limit_ + 1 - std::min(out_.size(), limit_ + 1)));
        return out_.size() <= limit_;
    }
    bool newline(int level) {
        if (indent_ < 0) return true;
        return put("\n") && put(std::string(static_cast<std::size_t>(level * indent_), ' '));
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::size_t limit_;
    int indent_;
    bool malformed_ = false;
    std::string out_;
};

// The cut text of an answer kept as its bytes, or nothing when it is short
// enough, or not JSON enough, to be decoded and shown whole as before.
std::optional<QString> cutRawBody(const HttpResponse& response, int indent) {
    if (!bodyKeptRaw(response) || response.rawBody.size() <= kShownBodyBytes) return std::nullopt;
    const std::string_view text(response.rawBody.constData(), static_cast<std::size_t>(response.rawBody.size()));
    RawJsonMasker masker(text, static_cast<std::size_t>(kShownBodyBytes), indent);
    switch (masker.run()) {
    case RawJsonMasker::Result::cut: return withCutNote(masker.text(), response.rawBody.size());
    case RawJsonMasker::Result::notJson: return withCutNote(text, response.rawBody.size());
    case RawJsonMasker::Result::whole: break;
    }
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

Json loggedResponseBody(const HttpResponse& response) {
    if (auto cut = cutRawBody(response, -1)) return *cut;
    if (bodyKeptRaw(response)) return loggedResponseBody(decodedData(response), response.rawBody.size());
    return loggedResponseBody(response.data, receivedLength(response));
}

std::optional<QString> maskedResponseBodyText(const HttpResponse& response) {
    if (auto cut = cutRawBody(response, 2)) return cut;
    if (bodyKeptRaw(response)) return maskedResponseBodyText(decodedData(response), response.rawBody.size());
    return maskedResponseBodyText(response.data, receivedLength(response));
}

}  // namespace zt_core
