#include "zt_core/models/restaurant/kot_detail.h"

namespace zt_core {

KotDetail KotDetail::firstPrint(qint64 kotNumber, QString orderID, QString printTimeLocal, QString printTimeUTC) {
    KotDetail kot;
    kot.kotNumber = kotNumber;
    kot.operation = printOperation();
    kot.orderID = std::move(orderID);
    kot.printCount = 1;
    kot.printTimeLocal = std::move(printTimeLocal);
    kot.printTimeUTC = std::move(printTimeUTC);
    kot.timezone = billingTimezone();
    return kot;
}

Json KotDetail::toJson() const {
    Json out = Json::object();
    out["kotNumber"] = kotNumber;
    out["operation"] = operation;
    out["orderID"] = orderID;
    out["printCount"] = printCount;
    out["printRemarks"] = printRemarks;
    out["printTimeLocal"] = printTimeLocal;
    out["printTimeUTC"] = printTimeUTC;
    out["timezone"] = timezone;
    return out;
}

}  // namespace zt_core
