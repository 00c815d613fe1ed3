#pragma once

#include <optional>

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "zt_core/network/network_call.h"

namespace zt_app_shell {

// How a recorded call reads on every screen of the inspector: its state with
// colours and label, a colour per method, and the formats of sizes,
// durations and times of day. Headless: no widget.
struct CallState {
    enum class Kind { success, failure, pending };
    Kind kind;
    QColor background;
    QColor text;
    QString label;
};

class NetworkInspectorStyle {
public:
    // First rule that applies: no status and no error is pending ("•••");
    // an error or a status above 399 is a failure (its status, "ERR"
    // without one); anything else, 1xx and 3xx included, a success.
    static CallState status(const zt_core::NetworkCall& call);
    // "GET" blue, "POST" green, "PUT" amber, "PATCH" violet, "DELETE" red,
    // any other grey; compared in upper case.
    static QColor methodColor(const QString& method);
    // 09:05:03.007, from the time as held.
    static QString timeOfDay(const QDateTime& time);
    // By UTF-16 code units: "—" for none or empty, "1023 B", "1.0 KB",
    // "1024.0 KB" for 1,048,575, "1.0 MB" from 1,048,576.
    static QString size(const std::optional<QString>& text);
    // Whole milliseconds: "999 ms" for 999.9, "1.00 s" from 1000, "—" for none.
    static QString duration(std::optional<double> milliseconds);
    static QString duration(const zt_core::NetworkCall& call);
};

// The list's filter. Unlike the state, Success is 200 to 299 only, and a
// call with an error and a 2xx status is both a success and a failure.
enum class CallFilter { all, success, failed, pending };

QString callFilterLabel(CallFilter filter);
bool callFilterMatches(CallFilter filter, const zt_core::NetworkCall& call);
// The dot before a chip's label; none for All.
std::optional<QColor> callFilterColor(CallFilter filter);
inline constexpr CallFilter kCallFilters[] = {CallFilter::all, CallFilter::success, CallFilter::failed,
                                              CallFilter::pending};

// The whole call as text for "Copy" and "Share": method and address,
// status, duration, then the request's and the answer's headers and bodies
// under "--- ... ---" lines, "(none)" for an absent body, and the error
// section only when there is one. Headers and bodies are the recorded,
// masked forms.
QString callFullText(const zt_core::NetworkCall& call);

// A header map's entries as "name: value", one per name in the order first
// sent; with `valuesAsLists` (an answer's, name to its values) the value is
// "[a, b]", else a name sent twice keeps its last value.
QStringList headerEntries(const zt_core::HttpHeaders& headers, bool valuesAsLists);

// The peek's status label: the status, "ERR" for an error without one,
// "···" for neither; and its dot.
QString peekLabel(const zt_core::NetworkCall& call);
QColor peekDotColor(const zt_core::NetworkCall& call);

}  // namespace zt_app_shell
