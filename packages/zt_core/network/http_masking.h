#pragma once

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/network/http_request.h"
#include "zt_core/network/http_response.h"

namespace zt_core {

// What stands in for a secret in every log entry, console line and stored
// inspector call.
inline const QString kMaskedValue = QStringLiteral("***");

// A header or body key that names a secret: its lower-case form contains
// "authorization", "token", "cookie", "password", "secret", "otp",
// "merchantid" or "aggregatorid" (the payment aggregator's credential ids),
// "pwd", "apikey" or "validationcode" (a device's one-time code), or
// one of its words names card data or a pin: "pin" (not "pin code"), "mpin",
// "upiPin", "cvv", "cvc", "pan", "card number" / "card no"; or a customer's
// identity number or phone: "aadhar"/"aadhaar", "passport", "gst"/"gstn"/
// "gstin", "phone", "mobile"; or it is one of the partner credentials of the
// store settings reply ("MID", "TID", "upiID", the payment apps' keys, user
// names and merchant codes), or the sibling product's token header
// "PREFS_TAVORO_OAUTH_KEY".
bool isSecretName(const QString& name);
bool isSecretName(const std::string& name);

// A copy with every secret header's value replaced, names and order kept.
HttpHeaders maskHeaders(const HttpHeaders& headers);
Json maskedHeadersJson(const HttpHeaders& headers);

// The request address with the values of secret query parameters masked.
QString maskedUri(const HttpRequest& request);

// A copy of a JSON value with the value of every secret key replaced, at any
// depth; lists and objects below kMaxJsonDepth levels are replaced by a marker
// text, so the copy can be dumped without deep recursion.
Json maskJson(const Json& value);

// The safe form of a request body for logs: null for none; JSON masked; a text
// as it is, or masked when it is a JSON object or array; a multipart form as
// {"fields": [[name, value], ...], "files_count": n}, never the file contents.
Json safeRequestBody(const HttpBody& body);
// The same for an answer body.
Json safeResponseBody(const ResponseData& data);
// The masked text form of a body for the inspector and the console: JSON
// indented by two spaces.
std::optional<QString> maskedRequestBodyText(const HttpBody& body);
std::optional<QString> maskedResponseBodyText(const ResponseData& data);

}  // namespace zt_core
