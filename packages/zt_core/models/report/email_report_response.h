#pragma once

// The reply of the e-mailed sales report, with its figures; the sending sheet
// only tells success from failure.

#include "zt_core/json/record_fields.h"
#include "zt_core/models/order/answers/net_sales_order.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_EMAIL_REPORT_DATA_FIELDS(F)             \
    F(RealOrNull, sales, "Sales")                  \
    F(RealOrNull, discounts, "Discounts")          \
    F(RealOrNull, netSales, "Net Sales")           \
    F(RealOrNull, cgst, "CGST")                    \
    F(RealOrNull, sgst, "SGST")                    \
    F(RealOrNull, igst, "IGST")                    \
    F(RealOrNull, rounding, "Rounding")            \
    F(RealOrNull, grossSales, "Gross Sales")       \
    F(RealOrNull, finalSales, "Final Sales")       \
    F(RealOrNull, totalVoid, "Total Void")         \
    F(RealOrNull, ncAmount, "NC Amount")           \
    F(RealOrNull, finalNcAmount, "Final NC Amount") \
    F(Text, totalNcVoid, "Total NC Void")

// The sales totals of the mailed report: numbers or numeric texts, none when
// missing; written back as held.
struct EmailReportData {
    ZT_EMAIL_REPORT_DATA_FIELDS(ZT_FIELD_DECLARE)

    static EmailReportData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_EMAIL_REPORT_RESPONSE_FIELDS(F)                          \
    F(Flag, status, "status")                                       \
    F(Text, message, "message")                                     \
    F(OptionalRecord<EmailReportData>, data, "data")                \
    F(OptionalTextList, keys, "keys")                               \
    F(Text, storeName, "storeName")                                 \
    F(OptionalList<NetSalesOrder>, getNetSalesOrder, "getNetSalesOrder") \
    F(Text, date, "date")                                           \
    F(Int, mailStatus, "mailStatus")                                \
    F(Text, mailMessage, "mailMessage")

// "data", "keys" and "getNetSalesOrder" of the wrong kind fail the read.
struct EmailReportResponse {
    ZT_EMAIL_REPORT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static EmailReportResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
