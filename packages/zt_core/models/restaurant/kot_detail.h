#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_KOT_DETAIL_FIELDS(F)               \
    F(Int, kotNumber, "kotNumber")            \
    F(Text, operation, "operation")           \
    F(Text, orderID, "orderID")               \
    F(Int, printCount, "printCount")          \
    F(Text, printRemarks, "printRemarks")     \
    F(Text, printTimeLocal, "printTimeLocal") \
    F(Text, printTimeUTC, "printTimeUTC")     \
    F(Text, timezone, "timezone")

// The print record of one kitchen order ticket inside a fine-dining order request.
struct KotDetail {
    qint64 kotNumber = -1;
    QString operation;
    QString orderID;  // empty while the order has no id yet
    qint64 printCount = 0;
    QString printRemarks;
    QString printTimeLocal;
    QString printTimeUTC;
    QString timezone;

    static QString printOperation() { return QStringLiteral("OPRN_KOT_PRINT"); }
    static QString billingTimezone() { return QStringLiteral("Asia/Kolkata"); }

    // A ticket printed for the first time from the billing screen: printed
    // once, no remarks, in the billing screen's time zone.
    static KotDetail firstPrint(qint64 kotNumber, QString orderID, QString printTimeLocal, QString printTimeUTC);

    Json toJson() const;
};

}  // namespace zt_core
