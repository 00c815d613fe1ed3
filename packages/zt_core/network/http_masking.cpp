#include "zt_core/network/http_masking.h"

#include <QUrlQuery>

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

std::optional<QString> maskedRequestBodyText(const HttpBody& body) {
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

std::optional<QString> maskedResponseBodyText(const ResponseData& data) { return jsonText(safeResponseBody(data)); }

}  // namespace zt_core
