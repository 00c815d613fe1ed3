// Download links: "files/<name>" answers the file a test put under that name
// in SimState::downloads, with its status, content type and content
// disposition as given; an unknown name is a 404. The body is sent as it is
// (no JSON envelope), as a file server would. "files/user-manual.pdf", when
// no test put one, is a small user guide of two pages: the dev environment's
// guide address.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// A PDF of one page per text, in Helvetica.
QByteArray guidePdf(const QList<QByteArray>& pages) {
    QList<QByteArray> objects;
    QByteArray kids;
    const int firstPage = 4;
    for (int i = 0; i < pages.size(); ++i) kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    for (int i = 0; i < pages.size(); ++i) {
        QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + pages[i] + ") Tj ET";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                   "/Contents " + QByteArray::number(firstPage + 2 * i + 1) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    }
    return pdfOfObjects(objects);
}

SimReply userGuide() {
    static const QByteArray pdf =
        guidePdf({"User Guide: open the day, open the shift, sell", "User Guide: payments, refunds and reports"});
    return SimReply{200, pdf, {{"Content-Type", "application/pdf"}}};
}

SimReply serveFile(const SimRequest&, const QStringList& captures, SimState& state) {
    const auto found = captures.isEmpty() ? state.downloads.end() : state.downloads.find(captures.front());
    if (found == state.downloads.end()) {
        if (!captures.isEmpty() && captures.front() == QLatin1String("user-manual.pdf")) return userGuide();
        return errorReply(404, QStringLiteral("No such file"));
    }
    const SimState::DownloadFile& file = found->second;
    SimReply reply{file.status, file.body, {}};
    if (!file.contentType.isEmpty()) reply.headers.append({"Content-Type", file.contentType});
    if (!file.contentDisposition.isEmpty()) reply.headers.append({"Content-Disposition", file.contentDisposition});
    return reply;
}

}  // namespace

void registerDownloadRoutes(RouteTable& table) {
    table.addOpen("GET", QStringLiteral("files/*"), serveFile);
}

}  // namespace backoffice_sim
