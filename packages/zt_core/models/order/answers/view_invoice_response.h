#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Where the back office rendered an order's invoice (or a proforma invoice).
struct ViewInvoiceResponse {
    QString url;

    static ViewInvoiceResponse fromJson(const Json& json);
};

}  // namespace zt_core
