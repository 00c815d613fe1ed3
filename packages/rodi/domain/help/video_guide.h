#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "zt_core/json/json.h"

namespace rodi {

// One video of a guide playlist.
struct VideoItem {
    QString videoId;  // never empty for a listed video
    QString title;
    QString thumbnailUrl;
    QDateTime publishedAt;

    // From one element of a playlist reply's "items"; throws JsonReadError
    // for an element that is not an object or whose "snippet" is no object.
    static VideoItem fromJson(const zt_core::Json& element);
};

// The playlists the page lists, in display order, with their titles.
struct VideoPlaylists {
    QStringList ids;
    std::map<QString, QString> titles;

    // The title shown above a playlist: its own, else the id.
    QString titleOf(const QString& id) const;
};

// The configured channel's one playlist "Tavoro Videos" when there is one,
// else the two built-in ones, "Sellory Videos" and "More Sellory Guides".
VideoPlaylists choosePlaylists(const std::optional<QString>& channelId, const QStringList& builtInIds);

// What loading all playlists gave: each playlist's videos (newest first, at
// most one reply page of 50), their total, and the error text shown when no
// playlist gave a video.
struct VideoGuideResult {
    std::map<QString, std::vector<VideoItem>> videos;
    int total = 0;
    std::optional<QString> error;
};

// Collects the replies one playlist after another; only the first failure's
// text is kept, and it never carries the request's address.
class VideoGuideCollector {
public:
    static constexpr int maxPerPlaylist = 50;
    inline static const QString networkErrorText = QStringLiteral("network error");

    // A reply: 200 gives the playlist's videos, any other status a failure
    // "Playlist <id> failed: <status>".
    void addReply(const QString& playlistId, int status, const QByteArray& body, const QByteArray& contentType);
    // Sending or reading failed (no status).
    void addFailure(const QString& playlistId);
    VideoGuideResult finish() const;

    // The videos of one 200 reply body, decoded with the content type's
    // character set; elements that fail or have no id are skipped.
    static std::vector<VideoItem> videosOf(const QByteArray& body, const QByteArray& contentType);

private:
    void remember(const QString& text);
    std::map<QString, std::vector<VideoItem>> videos_;
    std::optional<QString> firstFailure_;
};

// The data API's playlist request for `playlistId`, under `baseUrl`.
QUrl playlistItemsUrl(const QString& baseUrl, const QString& playlistId, const QString& apiKey);
// The address with the key's value masked, for anything a person may read.
QString maskedAddress(const QUrl& url);

// Whether a text may be a video id: 1 to 64 letters, digits, "_" or "-".
bool isVideoId(const QString& id);
// The watch page of a video on `host` ("https://<host>/watch?v=<id>"); none
// for an id that is no video id.
std::optional<QUrl> watchAddress(const QString& host, const QString& videoId);

}  // namespace rodi
