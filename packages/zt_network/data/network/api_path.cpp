#include "zt_network/data/network/api_path.h"

#include <QUrl>

namespace zt_network {

PathId PathId::of(qint64 id) { return PathId(QString::number(id), true); }

PathId PathId::of(const QString& id) {
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(id));
    return PathId(encoded, !encoded.isEmpty() && encoded != u"." && encoded != u"..");
}

PathId PathId::orZero(std::optional<qint64> id) { return of(id.value_or(0)); }

PathId PathId::orMinusOne(std::optional<qint64> id) { return of(id.value_or(-1)); }

QString apiPath(const PathId& id, QStringView tail, QStringView prefix) {
    if (!id.usable()) return {};
    return prefix.toString() + u'/' + id.segment() + u'/' + tail.toString();
}

QString apiPath(const PathId& id, QStringView tail, const std::optional<PathId>& last, QStringView prefix) {
    if (!id.usable() || (last && !last->usable())) return {};
    return apiPath(id, tail, prefix) + u'/' + (last ? last->segment() : QString());
}

}  // namespace zt_network
