#pragma once

#include <optional>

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
// "gstin", "phone", "mobile"; or a customer's name ("firstName",
// "customerName", "customerBusinessName", a person's or card holder's
// "name"), e-mail, date of birth
// ("DOB", "dateOfBirth", "birthday") or address ("address", "addressLine1",
// "customerAddress", "landmark"; not a device's "ipAddress", an "addressType"
// or "addressID", nor a settings flag such as "showStoreAddress"); or it is
// one of the partner credentials of the store settings reply ("MID", "TID",
// "upiID", the payment apps' keys, user names and merchant codes), or the
// sibling product's token header "PREFS_TAVORO_OAUTH_KEY".
bool isSecretName(const QString& name);
bool isSecretName(const std::string& name);

// A copy with every secret header's value replaced, names and order kept.
HttpHeaders maskHeaders(const HttpHeaders& headers);
Json maskedHeadersJson(const HttpHeaders& headers);

// The request address with the values of secret query parameters masked.
QString maskedUri(const HttpRequest& request);

// A copy of a JSON value with the value of every secret key replaced, at any
// depth, inside a text that holds a JSON object or list too (that text is
// then the masked copy's text); lists and objects below kMaxJsonDepth levels
// are replaced by a marker text, so the copy can be dumped without deep
// recursion.
Json maskJson(const Json& value);

// The safe form of a request body for logs: null for none; JSON masked; a text
// as it is, or masked when it is a JSON object or array; a multipart form as
// {"fields": [[name, value], ...], "files_count": n}, never the file contents.
Json safeRequestBody(const HttpBody& body);
// The same for an answer body.
Json safeResponseBody(const ResponseData& data);

// The console log and the network inspector show a body up to this many bytes
// of its text: a catalogue page is megabytes, and shown whole on every call it
// cost more than the download itself.
inline constexpr qsizetype kShownBodyBytes = 4096;

// What stands after the first kShownBodyBytes of a longer body: the body's
// full length in bytes.
QString cutBodyNote(qsizetype fullLength);
// The full length a stored body's cut note gives, or none when the text does
// not end with a cut note (the body was kept whole).
std::optional<qsizetype> cutBodyLength(const QString& stored);

// The form of a body for a log entry: the safe form above when its text fits
// in kShownBodyBytes, otherwise the first kShownBodyBytes of that text (whole
// characters) and the cut note as one text. Only the part shown is masked and
// written out. `fullLength` is the body's length as it travelled, when known
// (an answer's raw bytes); otherwise the length of its text is counted.
Json loggedRequestBody(const HttpBody& body);
// An answer's length as it travelled; -1 for one no transfer brought (a hook's).
inline qsizetype receivedLength(const HttpResponse& response) {
    return response.rawBody.isEmpty() ? -1 : response.rawBody.size();
}
Json loggedResponseBody(const ResponseData& data, qsizetype fullLength = -1);

// The masked text form of a body for the inspector and the console: JSON
// indented by two spaces, cut as above.
std::optional<QString> maskedRequestBodyText(const HttpBody& body);
std::optional<QString> maskedResponseBodyText(const ResponseData& data, qsizetype fullLength = -1);

// The same for an answer as it came: one whose body was kept as its bytes
// (HttpRequest::keepRawBody) and is longer than kShownBodyBytes shows the
// masked start of its text, read from the text alone, and the cut note; the
// rest of it is never decoded. A shorter one, or one that is not JSON, shows
// as its decoded body would.
Json loggedResponseBody(const HttpResponse& response);
std::optional<QString> maskedResponseBodyText(const HttpResponse& response);

}  // namespace zt_core
