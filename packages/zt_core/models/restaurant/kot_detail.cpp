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

ZT_DEFINE_TO_JSON(KotDetail, ZT_KOT_DETAIL_FIELDS)

}  // namespace zt_core
