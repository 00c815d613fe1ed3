// Download links: "files/<name>" answers the file a test put under that name
// in SimState::downloads, with its status, content type and content
// disposition as given; an unknown name is a 404. The body is sent as it is
// (no JSON envelope), as a file server would. "files/user-manual.pdf", when
// no test put one, is a small user guide of two pages: the dev environment's
// guide address.

#include <QtEndian>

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

// PNG chunks carry the CRC-32 of their type and data (ISO 3309).
quint32 pngCrc(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), length.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc(body), crc.data());
    return length + body + crc;
}

// A picture of one colour, written as PNG by hand: the simulator links no
// image library, and a real file lets the client's decoder do its work.
QByteArray solidPng(int width, int height, quint8 r, quint8 g, quint8 b) {
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
    qToBigEndian<quint32>(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append('\0');  // no filter
        for (int x = 0; x < width; ++x) rows.append(static_cast<char>(r)).append(static_cast<char>(g)).append(static_cast<char>(b));
    }
    // qCompress is a zlib stream behind a 4-byte length of its own.
    const QByteArray deflated = qCompress(rows).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) +
           pngChunk("IEND", QByteArray());
}

// A product's picture: a small PNG of its own colour for any id, a 404 for
// a name that is not "<digits>.png".
SimReply productImage(const SimRequest&, const QStringList& captures, SimState&) {
    const QString name = captures.isEmpty() ? QString() : captures.front();
    bool isId = false;
    const qint64 id = name.endsWith(QLatin1String(".png")) ? name.chopped(4).toLongLong(&isId) : 0;
    if (!isId) return errorReply(404, QStringLiteral("No such image"));
    const auto shade = [id](int salt) { return static_cast<quint8>(80 + (id * salt) % 160); };
    return SimReply{200, solidPng(64, 48, shade(37), shade(53), shade(71)), {{"Content-Type", "image/png"}}};
}

}  // namespace

void registerDownloadRoutes(RouteTable& table) {
    table.addOpen("GET", QStringLiteral("files/*"), serveFile);
    table.addOpen("GET", QStringLiteral("images/*"), productImage);
}

}  // namespace backoffice_sim
