#include "zt_core/network/http_request.h"

#include <QRegularExpression>
#include <QStringList>

namespace zt_core {

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name) {
    for (const auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    }
    return std::nullopt;
}

void setHeader(HttpHeaders& headers, const QString& name, const QString& value) {
    for (auto& [n, v] : headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

void removeHeader(HttpHeaders& headers, const QString& name) {
    std::erase_if(headers, [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

namespace {

// Form-style query text: every key and value percent-encoded, so that a value
// holding "&", "=", "+" or "#" stays one value.
QString encodedQuery(const QueryParameters& parameters) {
    QStringList pairs;
    for (const auto& [k, v] : parameters) {
        pairs.push_back(QString::fromLatin1(QUrl::toPercentEncoding(k)) + u'=' +
                        QString::fromLatin1(QUrl::toPercentEncoding(v)));
    }
    return pairs.join(u'&');
}

// RFC 3986's removal of "." and ".." segments ("a/./b/../c" is "a/c"); a ".."
// never climbs above the root. Written out because QUrl's own normalisation
// leaves an empty segment behind ("a//c").
QString withoutDotSegments(const QString& path) {
    const QStringList segments = path.split(u'/');
    const bool absolute = path.startsWith(u'/');
    QStringList out;
    bool trailingSlash = false;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments[i];
        const bool last = i + 1 == segments.size();
        if (segment == u"." || segment == u"..") {
            if (segment == u".." && out.size() > (absolute ? 1 : 0)) out.removeLast();
            trailingSlash = last;
            continue;
        }
        out.push_back(segment);
        trailingSlash = false;
    }
    QString joined = out.join(u'/');
    if (absolute && !joined.startsWith(u'/')) joined.prepend(u'/');
    if (trailingSlash && !joined.endsWith(u'/')) joined += u'/';
    return joined;
}

// The same for the path part of a whole address, query and fragment untouched.
QString addressWithoutDotSegments(const QString& text) {
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme < 0) return text;
    const qsizetype pathStart = text.indexOf(u'/', scheme + 3);
    if (pathStart < 0) return text;
    qsizetype pathEnd = text.size();
    for (QChar stop : {u'?', u'#'}) {
        const qsizetype at = text.indexOf(stop, pathStart);
        if (at >= 0 && at < pathEnd) pathEnd = at;
    }
    return text.left(pathStart) + withoutDotSegments(text.mid(pathStart, pathEnd - pathStart)) + text.mid(pathEnd);
}

}  // namespace

QUrl HttpRequest::uri() const {
    static const QRegularExpression absolute(QStringLiteral("^https?:"), QRegularExpression::CaseInsensitiveOption);
    // The base is followed directly by the path; a path that is itself an
    // address stands alone.
    QString text = absolute.match(path).hasMatch() ? path : baseUrl + path;
    // "host/" + "/path" and "V1//Upload" must not leave an empty segment. An
    // address that holds a second ":/" (one carried inside the path or query)
    // is left as written, since collapsing would break the inner one.
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0 && text.count(QStringLiteral(":/")) == 1) {
        QString rest = text.mid(scheme + 3);
        while (rest.contains(QStringLiteral("//"))) rest.replace(QStringLiteral("//"), QStringLiteral("/"));
        text = text.left(scheme + 3) + rest;
    }
    if (!queryParameters.empty()) {
        const qsizetype fragment = text.indexOf(u'#');
        const QString tail = fragment >= 0 ? text.mid(fragment) : QString();
        if (fragment >= 0) text.truncate(fragment);
        if (!text.contains(u'?')) {
            text += u'?';
        } else if (!text.endsWith(u'?') && !text.endsWith(u'&')) {
            text += u'&';
        }
        text += encodedQuery(queryParameters) + tail;
    }
    // "a/./b/../c" is sent as "a/c".
    return QUrl(addressWithoutDotSegments(text));
}

}  // namespace zt_core
