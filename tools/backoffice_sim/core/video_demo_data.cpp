// The guide playlists the video route serves: two of the makers' playlists,
// the channel's own, and the odd shapes a client has to live with.

#include "tools/backoffice_sim/core/demo_data.h"

namespace backoffice_sim {

namespace {

// The sizes share one file address and differ by the "?s=" suffix, except "high", which keeps the
// bare url. With onlyDefault the "medium" and "high" keys are absent, not null.
Json thumbnails(const std::string& url, bool onlyDefault) {
    if (onlyDefault) return {{"default", {{"url", url}, {"width", 120}, {"height", 90}}}};
    return {{"default", {{"url", url + "?s=default"}, {"width", 120}, {"height", 90}}},
            {"medium", {{"url", url + "?s=medium"}, {"width", 320}, {"height", 180}}},
            {"high", {{"url", url}, {"width", 480}, {"height", 360}}}};
}

// The etag and id are derived from videoId alone, so two items with the same videoId carry the
// same ones whatever their playlist. The position is 0 throughout, so only the place in the array
// gives the order.
Json item(const std::string& playlist, const std::string& videoId, const std::string& title,
          const std::string& publishedAt, const std::string& thumbnail, bool onlyDefault = false) {
    return {{"kind", "youtube#playlistItem"},
            {"etag", "etag-" + videoId},
            {"id", "UExpdGVt" + videoId},
            {"snippet",
             {{"publishedAt", publishedAt},
              {"channelId", "UCsellory"},
              {"title", title},
              {"description", ""},
              {"thumbnails", thumbnails(thumbnail, onlyDefault)},
              {"channelTitle", "Sellory"},
              {"playlistId", playlist},
              {"position", 0},
              {"resourceId", {{"kind", "youtube#video"}, {"videoId", videoId}}}}}};
}

}  // namespace

// Builds a fresh map on each call, keyed by the id a playlist is asked for under; a value is an
// array of items or null.
std::map<QString, Json> DemoData::videoPlaylists() {
    std::map<QString, Json> out;
    const std::string first = "PLsellory-guides-1";
    out[QString::fromStdString(first)] = Json::array({
        item(first, "bill101aaaa", "Your first bill: add items, take cash and print", "2026-03-02T10:00:00Z",
             "/files/video-thumb-1.png"),
        item(first, "refund202bb", "Refund an order and return items to stock", "2026-05-14T09:30:00Z",
             "/files/video-thumb-2.png"),
        item(first, "shift303ccc", "Open the day and a cash shift, then close them", "2025-11-20T08:15:00Z",
             "/files/video-thumb-3.png"),
    });
    const std::string second = "PLsellory-guides-2";
    // The second item here pairs a long title with onlyDefault, the one entry that has no
    // thumbnail beyond 120x90.
    out[QString::fromStdString(second)] = Json::array({
        item(second, "print404ddd", "Add a receipt printer on the network", "2026-01-08T12:00:00Z",
             "/files/video-thumb-4.png"),
        item(second, "table505eee", "Tables, kitchen tickets and the running bill in a restaurant with many floors "
                                    "and rooms, and how the waiters' app keeps them in step",
             "2026-02-11T12:00:00Z", "/files/video-thumb-5.png", true),
    });
    const std::string channel = "sellorypos";
    // Copies the first playlist, so its items still name that playlist's id and not this key. It
    // has to come after the first assignment: operator[] on a missing key would insert null and
    // copy that.
    out[QString::fromStdString(channel)] = out[QString::fromStdString(first)];
    // A channel playlist the data API gives no items for.
    out[QStringLiteral("PLsellory-empty")] = nullptr;
    // More than one reply page: the route answers the first 50.
    Json many = Json::array();
    // Numbers run from 100 to 159, which keeps them three digits wide. Minutes run from 10 to 59
    // and then start over: "Tip 100" and "Tip 150" both get 10:10, so publishedAt is neither
    // unique nor rising through the list.
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(100 + i);
        many.push_back(item("PLsellory-long", "long" + n, "Tip " + n, "2026-04-01T10:" + std::to_string(10 + i % 50) + ":00Z",
                            "/files/video-thumb-1.png"));
    }
    out[QStringLiteral("PLsellory-long")] = many;
    return out;
}

}  // namespace backoffice_sim
