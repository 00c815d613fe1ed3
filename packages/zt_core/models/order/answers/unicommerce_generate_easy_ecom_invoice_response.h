#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// The answer of the marketplace invoice call: serverResponse is the raw text
// the marketplace returned, which carries the invoice PDF link.
struct UnicommerceGenerateEasyEcomInvoiceResponse {
    QString serverResponse;

    static UnicommerceGenerateEasyEcomInvoiceResponse fromJson(const Json& json);

    // The value of the first "easyecom_invoice":"..." entry of the text, or
    // none when there is no such entry (or it opens the text), it is empty or
    // it is not closed.
    std::optional<QString> invoicePdfUrl() const;
};

}  // namespace zt_core
