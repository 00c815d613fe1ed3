/*
 * Keeps the marketplace's answer as raw text and later searches that text, without parsing it, for
 * the invoice link.
 */
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

UnicommerceGenerateEasyEcomInvoiceResponse UnicommerceGenerateEasyEcomInvoiceResponse::fromJson(const Json& json) {
    // An absent text becomes "", in which invoicePdfUrl finds no link.
    return {MapParse::optionalText(json, "serverResponse").value_or(QString())};
}

std::optional<QString> UnicommerceGenerateEasyEcomInvoiceResponse::invoicePdfUrl() const {
    static const QString kPattern = QStringLiteral("\"easyecom_invoice\":\"");
    if (!serverResponse.contains(QStringLiteral("easyecom_invoice"))) return std::nullopt;
    const qsizetype at = serverResponse.indexOf(kPattern);
    if (at < 1) return std::nullopt;
    // For {"easyecom_invoice":"u.pdf"} the 20-character pattern is found at 1, so start is 21, end
    // is 26 and the result is u.pdf.
    const qsizetype start = at + kPattern.size();
    const qsizetype end = serverResponse.indexOf(QLatin1Char('"'), start);
    // One test covers two cases: end is -1 without a closing quote and equals start for an empty
    // value.
    if (end <= start) return std::nullopt;
    return serverResponse.mid(start, end - start);
}

}  // namespace zt_core
