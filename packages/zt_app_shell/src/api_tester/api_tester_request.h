#pragma once

// The API tester's request rules, without a screen: the headers every client
// of the till sends, the endpoint's placeholders, the body, the cURL text,
// the history and the one origin it may call.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/http_request.h"

namespace zt_app_shell {

// The body field's first text: "{", a line, two blanks, a line, "}". Left
// as it is, it is no body.
inline const QString kApiTesterBodyTemplate = QStringLiteral("{\n  \n}");
inline const QString kApiTesterFirstEndpoint = QStringLiteral("/v1/merchant/{storeId}/categories");
// At most this many requests stay in the history.
inline constexpr int kApiTesterHistoryLimit = 30;
// What a refused address reads, followed by the allowed origin.
inline const QString kOnlyBackOfficeText = QStringLiteral("Only the configured back office can be called: ");

// What the page's fields hold.
struct ApiTesterForm {
    QString baseUrl;
    QString storeId;
    QString chainId;
    QString token;
    QString method = QStringLiteral("GET");
    QString endpoint = kApiTesterFirstEndpoint;
    QString body = kApiTesterBodyTemplate;
};

// The till's own default headers, in its order, from the seed's device and
// the fields: "apkName" is always "Sellory"; "batchID", "storeID",
// "chainID", "userID" only with a value; "Authorization" is "Bearer " and
// the trimmed token, left out for an empty one; "apkVersion" "35.3" when
// the seed has none.
zt_core::HttpHeaders apiTesterHeaders(const ApiTesterSeed& seed, const ApiTesterForm& form);
// The trimmed endpoint with a leading "/", "{storeId}"/"{storeID}" and
// "{chainId}"/"{chainID}" replaced by the fields as typed when they are not
// empty (an empty field leaves its placeholder): "v1/merchant/{storeId}/x"
// with 42 is "/v1/merchant/42/x"; "" is "/".
QString apiTesterPath(const ApiTesterForm& form);
// POST and PUT only: the trimmed field, none when empty or the template;
// JSON when it decodes ({"a":1}), else the text (a=1).
zt_core::HttpBody apiTesterBody(const ApiTesterForm& form);
// The request as sent: the "Base URL" field trimmed (a trailing "/" kept),
// the path, headers and body above, 15 s to connect and to receive.
zt_core::HttpRequest apiTesterRequest(const ApiTesterSeed& seed, const ApiTesterForm& form);

// Text between single quotes, each quote inside as '\'' : it's -> 'it'\''s'.
QString shellQuote(const QString& text);
// "curl --location --request GET '<url>' \" and one "  --header '...' \" line
// per header, then "  --data '<body>'" when a body is sent; the last line
// ends without the backslash. The URL loses the base's trailing "/"; the
// token shows as "Bearer ***".
QString apiTesterCurl(const ApiTesterSeed& seed, const ApiTesterForm& form);

// "scheme://host:port" of an address, the port the scheme's own when not
// written; empty for one without scheme or host.
QString originOf(const QUrl& url);
// Why the request may not go out: its "Base URL" field on another origin
// than the seed's base URL, an endpoint that holds a scheme or starts with
// "//", or a joined address elsewhere. None when it may. The text is
// kOnlyBackOfficeText and the allowed origin.
std::optional<QString> apiTesterRefusal(const ApiTesterSeed& seed, const ApiTesterForm& form);
std::optional<QString> addressRefusal(const QString& allowedOrigin, const QUrl& address);

// The entry a request leaves: method, trimmed endpoint (placeholders kept),
// the trimmed body for POST and PUT ("" else), the status. Secrets are
// masked as the inspector masks them: the values of secret keys of a JSON
// body and of secret query parameters are "***".
ApiTesterHistoryEntry apiTesterHistoryEntry(const ApiTesterForm& form, std::optional<int> statusCode,
                                            const QDateTime& now);
// The history with the entry first, an older one of the same method,
// endpoint and body dropped, cut to kApiTesterHistoryLimit; unchanged for
// an entry without endpoint.
std::vector<ApiTesterHistoryEntry> withRecorded(std::vector<ApiTesterHistoryEntry> history,
                                                ApiTesterHistoryEntry entry);

// How one request ended, as the page shows it.
struct ApiTesterResult {
    bool success = false;
    QString statusText;     // "Status: 200 OK", "Error Status: 500 ...", "Client Error"
    QString responseText;   // masked, indented by two spaces
    QString elapsedText;    // "12 ms"
    std::optional<int> statusCode;
    bool sent = false;      // false: refused before anything went out
};
// Sends the request on `client` (its own options are not used) and reads
// the answer; the answer is masked and indented on a pool thread, since
// one of megabytes would hold the screen still. Never throws.
QCoro::Task<ApiTesterResult> sendApiTesterRequest(zt_core::HttpClient client, zt_core::HttpRequest request);

}  // namespace zt_app_shell
