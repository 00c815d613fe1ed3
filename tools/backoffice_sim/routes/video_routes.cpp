// The video platform's data API as far as the video guides use it: GET
// "youtube/v3/playlistItems" with "part", "maxResults", "playlistId" and
// "key" in the query, answered in the API's own keys. A key other than the
// one the state holds is a 403, an unknown playlist a 404, both in the API's
// error shape. One reply page holds at most "maxResults" (at most 50) items;
// thumbnail addresses that start with "/" point at this server.

#include <algorithm>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

SimReply apiError(int status, const char* reason, const char* message) {
    return jsonReply({{"error",
                       {{"code", status},
                        {"message", message},
                        {"errors", Json::array({{{"message", message}, {"domain", "youtube"}, {"reason", reason}}})}}}},
                     status);
}

void pointAtThisServer(Json& value, const std::string& origin) {
    if (value.is_object()) {
        for (auto& [key, inner] : value.items()) {
            if (key == "url" && inner.is_string() && inner.get<std::string>().rfind('/', 0) == 0) {
                inner = origin + inner.get<std::string>();
            } else {
                pointAtThisServer(inner, origin);
            }
        }
    } else if (value.is_array()) {
        for (auto& inner : value) pointAtThisServer(inner, origin);
    }
}

SimReply playlistItems(const SimRequest& request, const QStringList&, SimState& state) {
    const auto value = [&](const char* key) { return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    if (value("key") != state.videoApiKey) {
        return apiError(403, "forbidden", "The request is missing a valid API key.");
    }
    if (value("part") != u"snippet") return apiError(400, "invalidPart", "The part parameter is invalid.");
    const std::map<QString, Json>& playlists = state.videoPlaylists();
    const auto found = playlists.find(value("playlistId"));
    if (found == playlists.end()) {
        return apiError(404, "playlistNotFound", "The playlist identified with the request's playlistId parameter cannot be found.");
    }
    Json reply = {{"kind", "youtube#playlistItemListResponse"}, {"etag", "etag-list"}};
    if (found->second.is_null()) return jsonReply(reply);
    bool ok = false;
    const int asked = value("maxResults").toInt(&ok);
    const std::size_t page = static_cast<std::size_t>(std::clamp(ok ? asked : 5, 0, 50));
    Json items = Json::array();
    for (std::size_t i = 0; i < found->second.size() && i < page; ++i) items.push_back(found->second[i]);
    const std::string origin = "http://" + request.header("Host").toStdString();
    pointAtThisServer(items, origin);
    if (found->second.size() > page) reply["nextPageToken"] = "CDIQAA";
    reply["items"] = std::move(items);
    reply["pageInfo"] = {{"totalResults", found->second.size()}, {"resultsPerPage", page}};
    return jsonReply(reply);
}

}  // namespace

void registerVideoRoutes(RouteTable& table) {
    table.addOpen("GET", QStringLiteral("youtube/v3/playlistItems"), playlistItems);
}

}  // namespace backoffice_sim
