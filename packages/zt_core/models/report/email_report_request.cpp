/*
 * Writes the report request as a JSON body and as a readable text.
 */
#include "zt_core/models/report/email_report_request.h"

namespace zt_core {

Json EmailReportRequest::toJson() const {
    Json out = Json::object();
    out["storeID"] = storeID;
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    out["email"] = email;
    // Leaving the key out is how all devices are asked for, so no null or empty text is written.
    if (deviceID && !deviceID->isEmpty()) out["deviceID"] = *deviceID;
    return out;
}

QString EmailReportRequest::toString() const {
    // Shows an unset device id as null but an empty one as nothing.
    return QStringLiteral("EmailReportRequest(storeID: ") + storeID + QStringLiteral(", fromDate: ") + fromDate +
           QStringLiteral(", toDate: ") + toDate + QStringLiteral(", deviceID: ") +
           deviceID.value_or(QStringLiteral("null")) + QStringLiteral(", email: ") + email + QLatin1Char(')');
}

}  // namespace zt_core
