/*
 * Looks up request headers and matches slash-separated paths against patterns. Both header methods
 * go through headerIn, and both path functions through matchSegments, so a match and its captures
 * follow the same rules.
 */
#include "tools/backoffice_sim/core/sim_types.h"

#include <optional>

#include <QStringList>

namespace backoffice_sim {

namespace {

QByteArray headerIn(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        // The first of several headers with one name wins.
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

// Empty optional when the path does not match.
std::optional<QStringList> matchSegments(const QString& pattern, const QString& path) {
    const QStringList want = pattern.split(u'/');
    const QStringList have = path.split(u'/');
    QStringList captures;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i] == u"**" && i == want.size() - 1) return captures;
        if (i >= have.size()) return std::nullopt;
        if (want[i] == u"*") {
            if (have[i].isEmpty()) return std::nullopt;
            captures << have[i];
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    if (have.size() != want.size()) return std::nullopt;
    return captures;
}

}  // namespace

QByteArray SimRequest::header(const QByteArray& name) const { return headerIn(headers, name); }

QByteArray RecordedRequest::header(const QByteArray& name) const { return headerIn(headers, name); }

bool pathMatches(const QString& pattern, const QString& path) {
    return matchSegments(pattern, path).has_value();
}

QStringList pathCaptures(const QString& pattern, const QString& path) {
    return matchSegments(pattern, path).value_or(QStringList{});
}

}  // namespace backoffice_sim
