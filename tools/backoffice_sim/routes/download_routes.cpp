// Download links: "files/<name>" answers the file a test put under that name
// in SimState::downloads, with its status, content type and content
// disposition as given; an unknown name is a 404. The body is sent as it is
// (no JSON envelope), as a file server would.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

SimReply serveFile(const SimRequest&, const QStringList& captures, SimState& state) {
    const auto found = captures.isEmpty() ? state.downloads.end() : state.downloads.find(captures.front());
    if (found == state.downloads.end()) return errorReply(404, QStringLiteral("No such file"));
    const SimState::DownloadFile& file = found->second;
    SimReply reply{file.status, file.body, {}};
    if (!file.contentType.isEmpty()) reply.headers.append({"Content-Type", file.contentType});
    if (!file.contentDisposition.isEmpty()) reply.headers.append({"Content-Disposition", file.contentDisposition});
    return reply;
}

}  // namespace

void registerDownloadRoutes(RouteTable& table) { table.addOpen("GET", QStringLiteral("files/*"), serveFile); }

}  // namespace backoffice_sim
