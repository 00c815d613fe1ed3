// A marketplace order's tracking record, its invoice PDFs and its shipping
// label, by PI number:
//   "OPI-5"      the whole record: package code "SP-1201", Unicommerce invoice
//                code "INV-1201", EasyEcom invoice id "EE-88120", the PDF keys
//                empty until generated;
//   "OPI-M<n>"   (a marketplace order that arrived) its record: package code
//                "SP-M<n>", invoice code "INV-M<n>";
//   "MKT-AWB-2"  no tracker entry; the AWB detail answers a record without a
//                package code or invoice code;
//   anything else  neither answers a record.
// A test may put its own record for a PI number under
// documents["marketplaceTracker"] as {"PINumber", "record"}. Generating the
// label of "SP-1201" fills "shippingLabelPdfLocation" with "files/AWB123.PDF",
// a real one-page 4 x 6 in PDF; the invoices are PDFs under "files/" too.

#include <QUrl>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

const QString kMktTrackerRecords = QStringLiteral("marketplaceTracker");
const QString kMktShippingLabels = QStringLiteral("marketplaceShippingLabels");
constexpr const char* kMktLabelFile = "AWB123.PDF";

// A PDF with one page of `width` x `height` points and a few lines of text,
// its cross-reference table at the byte offsets it is written at.
QByteArray mktLabelPdf(const QByteArray& title, int width, int height) {
    QByteArray text = "BT /F1 18 Tf 24 " + QByteArray::number(height - 48) + " Td (" + title + ") Tj ET\n"
                      "BT /F1 12 Tf 24 " + QByteArray::number(height - 80) + " Td (Demo Retail, Sellory) Tj ET\n"
                      "24 " + QByteArray::number(height / 2) + " " + QByteArray::number(width - 48) + " 60 re S\n";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + " " + QByteArray::number(height) +
            "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    return pdfOfObjects(objects);
}

QString mktFileUrl(const SimRequest& request, const QString& name) {
    return QStringLiteral("http://%1/files/%2")
        .arg(QString::fromLatin1(request.header("Host")), QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

void mktServePdf(SimState& state, const QString& name, const QByteArray& title) {
    state.downloads[name] = SimState::DownloadFile{200, "application/pdf", {}, mktLabelPdf(title, 288, 432)};
}

bool mktLabelGenerated(const SimState& state, const QString& pi) {
    const auto found = state.documents.find(kMktShippingLabels);
    if (found == state.documents.end()) return false;
    for (const Json& label : found->second) {
        if (valueText(label, "PINumber") == pi) return true;
    }
    return false;
}

std::optional<Json> mktTestRecord(const SimState& state, const QString& pi) {
    const auto found = state.documents.find(kMktTrackerRecords);
    if (found == state.documents.end()) return std::nullopt;
    for (const Json& entry : found->second) {
        if (valueText(entry, "PINumber") == pi) return entry.value("record", Json::object());
    }
    return std::nullopt;
}

Json mktWholeRecord(const SimRequest& request, const SimState& state) {
    return {{"chainID", 3},
            {"storeID", 11},
            {"saleOrderCode", "UC-SO-1201"},
            {"channel", "AMAZON_IN"},
            {"shippingPackageCode", "SP-1201"},
            {"shippingProvider", "Delhivery"},
            {"trackingNumber", ""},
            {"trackingStatus", nullptr},
            {"InvoiceCode", "INV-1201"},
            {"invoiceID", "EE-88120"},
            {"invoiceLocation", ""},
            {"invoiceLabelLocation", ""},
            {"shippingLabelPdfLocation",
             mktLabelGenerated(state, QStringLiteral("OPI-5")) ? mktFileUrl(request, QString::fromLatin1(kMktLabelFile)).toStdString()
                                                             : std::string()}};
}

SimReply mktTrackerDetails(const SimRequest& request, const Json& body, SimState& state) {
    const QString pi = valueText(body, "PINumber");
    Json data = Json::array();
    if (auto own = mktTestRecord(state, pi)) {
        data.push_back(*own);
    } else if (pi == u"OPI-5") {
        data.push_back(mktWholeRecord(request, state));
    } else if (simIsArrivedMarketplaceOrder(state, pi)) {
        const QString code = pi.mid(4);  // "M<n>"
        data.push_back({{"chainID", 3},
                        {"storeID", 11},
                        {"saleOrderCode", QStringLiteral("UC-SO-") + pi},
                        {"channel", "AMAZON_IN"},
                        {"shippingPackageCode", QStringLiteral("SP-") + code},
                        {"shippingProvider", "Delhivery"},
                        {"trackingNumber", ""},
                        {"trackingStatus", nullptr},
                        {"InvoiceCode", QStringLiteral("INV-") + code},
                        {"invoiceID", ""},
                        {"invoiceLocation", ""},
                        {"invoiceLabelLocation", ""},
                        {"shippingLabelPdfLocation", ""}});
    }
    return jsonReply({{"status", true}, {"data", data}});
}

SimReply mktAwbDetails(const SimRequest&, const Json& body, SimState&) {
    Json data = Json::array();
    if (valueText(body, "PINumber") == u"MKT-AWB-2") {
        data.push_back({{"chainID", 3},
                        {"storeID", 11},
                        {"awbNumber", "AWB-5521"},
                        {"shippingProvider", "Blue Dart"},
                        {"shippingPackageCode", ""},
                        {"InvoiceCode", ""},
                        {"invoiceLocation", ""},
                        {"shippingLabelPdfLocation", ""}});
    }
    return jsonReply({{"status", true}, {"data", data}});
}

SimReply mktInvoicePdf(const SimRequest& request, const Json& body, SimState& state) {
    // Any code has its invoice: the link names it.
    const QString code = valueText(body, "invoiceCodes");
    const QString name = (code.isEmpty() ? QStringLiteral("invoice") : code) + QStringLiteral(".pdf");
    mktServePdf(state, name, "TAX INVOICE " + code.toLatin1());
    return jsonReply({{"status", true}, {"remote", mktFileUrl(request, name).toStdString()}});
}

// EasyEcom's own answer travels as text inside "serverResponse".
SimReply mktEasyEcomInvoice(const SimRequest& request, const Json& body, SimState& state) {
    const QString id = valueText(body, "invoiceID");
    Json answer = {{"code", 404}, {"message", "Invoice not found"}};
    if (id == u"EE-88120") {
        const QString name = id + QStringLiteral(".pdf");
        mktServePdf(state, name, "INVOICE " + id.toLatin1());
        answer = {{"code", 200},
                  {"message", "Successful"},
                  {"data", {{"invoiceId", id.toStdString()}, {"easyecom_invoice", mktFileUrl(request, name).toStdString()}}}};
    }
    return jsonReply({{"status", true}, {"serverResponse", answer.dump()}});
}

SimReply mktShippingLabel(const SimRequest&, const Json& body, SimState& state) {
    // Any package is labelled; only OPI-5's own shows its label afterwards.
    if (valueText(body, "shippingPackageCodes") == u"SP-1201") {
        state.documents[kMktShippingLabels].push_back(body);
        mktServePdf(state, QString::fromLatin1(kMktLabelFile), "SHIPPING LABEL AWB123");
    }
    return statusOk("Done");
}

}  // namespace

void registerMarketplaceLabelRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    for (const char* tail : {"getOrderTrackerDetails", "getEasyEcomOrderTrackerDetailsApp"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyedRequest(mktTrackerDetails));
    }
    for (const char* tail : {"getAwbDetail", "getEasyEcomAwbDetailApp"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyedRequest(mktAwbDetails));
    }
    table.add("POST", m + "generateInvoicePdf", chainKeyedRequest(mktInvoicePdf));
    table.add("POST", m + "generateInvoiceEasyEcomApp", chainKeyedRequest(mktEasyEcomInvoice));
    table.add("POST", m + "generateShippingLabelPdf", chainKeyedRequest(mktShippingLabel));
}

}  // namespace backoffice_sim
