/*
 * Wraps body handlers into route handlers that check the id captured from the path first, so a
 * wrong id gets a 404 and the wrapped handler never runs. Small helpers beside them read loosely
 * typed JSON fields and build replies. The rest produces documents: links under __sim/documents,
 * the open route that renders them as HTML, and a PDF assembled from raw objects.
 */
#include "tools/backoffice_sim/routes/route_kinds.h"

#include <QUrl>

namespace backoffice_sim {

namespace {

// Compares as text, so "07" does not match "7". An empty capture list matches nothing and ends in
// the callers' 404.
bool capturedIdIs(const QStringList& captures, const QString& id) { return !captures.isEmpty() && captures.first() == id; }

}  // namespace

RouteHandler chainKeyed(BodyHandler handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (!capturedIdIs(captures, QString::number(DemoData::kChainId))) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

RouteHandler chainKeyedRequest(std::function<SimReply(const SimRequest&, const Json&, SimState&)> handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (!capturedIdIs(captures, QString::number(DemoData::kChainId))) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(request, bodyFields(request), state);
    };
}

RouteHandler terminalKeyed(BodyHandler handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (!capturedIdIs(captures, QString::number(DemoData::kChainId)) && !capturedIdIs(captures, QStringLiteral("-1"))) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

RouteHandler storeKeyed(std::function<SimReply(int store, const Json& body, SimState&)> handler) {
    return [handler = std::move(handler)](const SimRequest& request, const QStringList& captures, SimState& state) {
        // A store id of 0 means no store matched, so it can't be used for a real one.
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return handler(store, bodyFields(request), state);
    };
}

SimReply statusOk(const char* message) { return jsonReply({{"status", true}, {"message", message}}); }

QString valueText(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // The JSON text of the number is kept, so 5 gives "5" and 2.5 gives "2.5". Booleans, null,
    // arrays and objects fall through to the empty text.
    if (it->is_number()) return QString::fromStdString(it->dump());
    return {};
}

double numberAt(const Json& body, const char* key, bool* present) {
    const auto it = body.find(key);
    const bool ok = it != body.end() && it->is_number();
    // Written on both paths, so a caller can tell a real 0 from a missing field.
    if (present) *present = ok;
    return ok ? it->get<double>() : 0.0;
}

QString simDocumentUrl(const SimRequest& request, const QString& kind, const QString& id) {
    const QString host = QString::fromLatin1(request.header("Host"));
    // Encoding turns a slash in the id into %2F, keeping the id one path segment. All three values
    // go into a single arg call because chained calls could take the encoded id's percent signs
    // for place markers.
    return QStringLiteral("http://%1/__sim/documents/%2/%3")
        .arg(host, kind, QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

void registerDocumentRoutes(RouteTable& table) {
    table.addOpen("GET", QStringLiteral("__sim/documents/*/*"),
                  [](const SimRequest&, const QStringList& captures, SimState&) {
                      const QString kind = captures.value(0).toHtmlEscaped();
                      // Decode first, then escape: in the other order, an encoded %3C would turn
                      // into a raw "<" in the page.
                      const QString id = QUrl::fromPercentEncoding(captures.value(1).toUtf8()).toHtmlEscaped();
                      // Every kind except "pi", unknown ones included, is titled as a tax invoice.
                      const QString title = kind == QLatin1String("pi") ? QStringLiteral("Proforma Invoice")
                                                                       : QStringLiteral("Tax Invoice");
                      SimReply reply;
                      reply.body = QStringLiteral("<html><body><h1>%1</h1><p>Document %2</p>"
                                                  "<p>Demo Retail, 1 MG Road</p></body></html>")
                                       .arg(title, id)
                                       .toUtf8();
                      reply.headers.append({QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")});
                      return reply;
                  });
}

QByteArray pdfOfObjects(const QList<QByteArray>& objects) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Recorded before the object is appended, so it points at its "N 0 obj" line. The first is
        // 9, the length of the header line; after a 20-byte first object the second is 9 + 8 + 20
        // + 8 = 45.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects because entry 0 is the head of the free list.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Entries must be exactly 20 bytes, so the zero padding and the space before the newline both
    // matter.
    for (qsizetype at : offsets) pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace backoffice_sim
