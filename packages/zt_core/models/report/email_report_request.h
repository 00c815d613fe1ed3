#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// The e-mailed sales report: email holds the recipients joined with ";";
// deviceID is this device's id, or none for all devices, and an empty one is
// not written either.
struct EmailReportRequest {
    QString storeID;
    QString fromDate;
    QString toDate;
    std::optional<QString> deviceID;
    QString email;

    Json toJson() const;
    QString toString() const;
};

}  // namespace zt_core
