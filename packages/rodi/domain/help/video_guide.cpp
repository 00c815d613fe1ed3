#include "rodi/domain/help/video_guide.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"

namespace rodi {

namespace {

using zt_core::Json;
using zt_core::MapParse;

QString textOf(const Json* value) {
    if (!value) return {};
    return QString::fromStdString(zt_core::jsonTextForm(*value));
}

// The object under `key`, an empty one when absent; a value of another kind
// makes the element malformed.
Json objectOrEmpty(const Json& object, const char* key) {
    const Json* value = MapParse::lookup(object, key);
    if (!value) return Json::object();
    if (!value->is_object()) throw zt_core::JsonReadError(std::string(key) + " is not an object");
    return *value;
}

QString charsetOf(const QByteArray& contentType) {
    static const QRegularExpression charset(QStringLiteral("charset=\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("utf-8");
}

}  // namespace

VideoItem VideoItem::fromJson(const Json& element) {
    if (!element.is_object()) throw zt_core::JsonReadError("a playlist item is not an object");
    const Json snippet = objectOrEmpty(element, "snippet");
    const Json* resourceId = MapParse::lookup(snippet, "resourceId");
    const Json thumbnails = objectOrEmpty(snippet, "thumbnails");

    VideoItem item;
    for (const char* size : {"high", "medium", "default"}) {
        if (const Json* entry = MapParse::lookup(thumbnails, size)) {
            item.thumbnailUrl = textOf(MapParse::lookup(*entry, "url"));
            break;
        }
    }
    const Json* id = resourceId && resourceId->is_object() ? MapParse::lookup(*resourceId, "videoId") : nullptr;
    if (!id) id = MapParse::lookup(element, "id");
    if (id && id->is_object()) id = MapParse::lookup(*id, "videoId");
    item.videoId = textOf(id);
    item.title = textOf(MapParse::lookup(snippet, "title"));
    const QDateTime published =
        QDateTime::fromString(textOf(MapParse::lookup(snippet, "publishedAt")), Qt::ISODateWithMs);
    item.publishedAt = published.isValid() ? published : QDateTime::currentDateTime();
    return item;
}

QString VideoPlaylists::titleOf(const QString& id) const {
    const auto it = titles.find(id);
    return it == titles.end() || it->second.isEmpty() ? id : it->second;
}

VideoPlaylists choosePlaylists(const std::optional<QString>& channelId, const QStringList& builtInIds) {
    VideoPlaylists out;
    if (channelId && !channelId->trimmed().isEmpty()) {
        out.ids << *channelId;
        out.titles[*channelId] = QStringLiteral("Tavoro Videos");
        return out;
    }
    const QStringList titles{QStringLiteral("Sellory Videos"), QStringLiteral("More Sellory Guides")};
    for (int i = 0; i < std::min<int>(builtInIds.size(), titles.size()); ++i) {
        out.ids << builtInIds.at(i);
        out.titles[builtInIds.at(i)] = titles.at(i);
    }
    return out;
}

std::vector<VideoItem> VideoGuideCollector::videosOf(const QByteArray& body, const QByteArray& contentType) {
    QStringDecoder decoder(charsetOf(contentType).toLatin1().constData());
    const QString text = decoder.isValid() ? QString(decoder.decode(body)) : QString::fromUtf8(body);
    const Json reply = zt_core::parseJsonTextOrLog(text.toStdString(), QStringLiteral("A playlist reply"),
                                                   QStringLiteral("VideoGuide"));
    std::vector<VideoItem> videos;
    const Json* items = MapParse::lookup(reply, "items");
    if (!items || !items->is_array()) return videos;
    // One reply page: the service never sends more, and a larger list is cut as it would be.
    int taken = 0;
    for (const Json& element : *items) {
        if (taken++ == maxPerPlaylist) break;
        try {
            VideoItem item = VideoItem::fromJson(element);
            if (!item.videoId.isEmpty()) videos.push_back(std::move(item));
        } catch (const std::exception&) {
            // A malformed element is skipped; the others still list.
        }
    }
    std::stable_sort(videos.begin(), videos.end(),
                     [](const VideoItem& a, const VideoItem& b) { return a.publishedAt > b.publishedAt; });
    return videos;
}

void VideoGuideCollector::remember(const QString& text) {
    if (!firstFailure_) firstFailure_ = text;
}

void VideoGuideCollector::addReply(const QString& playlistId, int status, const QByteArray& body,
                                   const QByteArray& contentType) {
    if (status != 200) {
        remember(QStringLiteral("Playlist %1 failed: %2").arg(playlistId).arg(status));
        videos_[playlistId] = {};
        return;
    }
    videos_[playlistId] = videosOf(body, contentType);
}

void VideoGuideCollector::addFailure(const QString& playlistId) {
    remember(networkErrorText);
    videos_[playlistId] = {};
}

VideoGuideResult VideoGuideCollector::finish() const {
    VideoGuideResult result;
    result.videos = videos_;
    for (const auto& [id, list] : videos_) result.total += static_cast<int>(list.size());
    if (firstFailure_ && result.total == 0) result.error = firstFailure_;
    return result;
}

QUrl playlistItemsUrl(const QString& baseUrl, const QString& playlistId, const QString& apiKey) {
    QString base = baseUrl;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    QUrl url(base + QStringLiteral("youtube/v3/playlistItems"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("part"), QStringLiteral("snippet"));
    query.addQueryItem(QStringLiteral("maxResults"), QStringLiteral("50"));
    query.addQueryItem(QStringLiteral("playlistId"), QString::fromLatin1(QUrl::toPercentEncoding(playlistId)));
    query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(apiKey)));
    url.setQuery(query);
    return url;
}

QString maskedAddress(const QUrl& url) {
    QUrl shown = url;
    QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("key"))) {
        query.removeAllQueryItems(QStringLiteral("key"));
        query.addQueryItem(QStringLiteral("key"), QStringLiteral("***"));
        shown.setQuery(query);
    }
    return shown.toString();
}

bool isVideoId(const QString& id) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

std::optional<QUrl> watchAddress(const QString& host, const QString& videoId) {
    if (!isVideoId(videoId)) return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/watch"));
    url.setQuery(QStringLiteral("v=") + videoId);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    return url;
}

}  // namespace rodi
