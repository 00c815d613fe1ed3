/*
 * Builds the websocket address from a configuration and picks the scheme for an environment. Both
 * are pure functions of their arguments and share no state.
 */
#include "zt_websocket/service/web_socket_configs.h"

#include <QRegularExpression>

namespace zt_websocket {

QUrl composeWebSocketUri(const DefaultWebSocketConfigs& configs, const QueryParameters& query) {
    QString host = configs.host.trimmed();
    std::optional<int> port = configs.port;
    static const QRegularExpression hostAndPort(QStringLiteral("^([^:\\[\\]]+):([0-9]{1,5})$"));
    if (const auto match = hostAndPort.match(host); match.hasMatch()) {
        host = match.captured(1);
        // A configured port wins, yet the suffix is still cut from the host.
        if (!port) port = match.captured(2).toInt();
    }
    QUrl url;
    url.setScheme(configs.scheme.trimmed());
    url.setHost(host);
    if (port) url.setPort(*port);
    QString path = configs.path;
    if (!path.isEmpty() && !path.startsWith(u'/')) path.prepend(u'/');
    url.setPath(path);
    if (!query.isEmpty()) {
        QByteArray encoded;
        for (auto it = query.cbegin(); it != query.cend(); ++it) {
            if (!encoded.isEmpty()) encoded += '&';
            // Encoding before joining keeps a value such as "a&b" in one piece, as a%26b.
            encoded += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

QString secureSocketScheme(const QString& scheme, const QString& environment) {
    if (environment.compare(QLatin1String("dev"), Qt::CaseInsensitive) == 0) return scheme;
    if (scheme.trimmed().compare(QLatin1String("ws"), Qt::CaseInsensitive) == 0) return QStringLiteral("wss");
    return scheme;
}

}  // namespace zt_websocket
