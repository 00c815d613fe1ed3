/*
 * Generates the readers of the online-order detail reply and adds the few derived values shown
 * from it. Those methods work on the texts as read and store nothing, so each call computes its
 * result afresh.
 */
#include "zt_core/models/online_order/online_order_detail_response.h"

#include <QStringList>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PIModifierDto, ZT_PI_MODIFIER_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(OnlinePIDetailDto, ZT_ONLINE_PI_DETAIL_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(OnlinePiSummaryDto, ZT_ONLINE_PI_SUMMARY_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(OnlineOrderCustomerInfoDto, ZT_ONLINE_ORDER_CUSTOMER_INFO_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(OrderDeliveryTrackerDto, ZT_ORDER_DELIVERY_TRACKER_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(PIPaymentDto, ZT_PI_PAYMENT_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(InvoiceDto, ZT_INVOICE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(FetchOnlineOrdersDetailResponseDto, ZT_FETCH_ONLINE_ORDERS_DETAIL_RESPONSE_DTO_FIELDS)

QDateTime OnlinePiSummaryDto::creationTime() const {
    // Works on a copy, so the stored text stays as sent. The first blank becomes the ISO
    // separator: " 2024-05-01 10:20:30 " gives "2024-05-01T10:20:30".
    QString text = PICreationTimeLocal.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) text[blank] = QLatin1Char('T');
    if (const std::optional<QDateTime> parsed = DatePattern::parseIso(text)) return *parsed;
    // An empty or unreadable time falls back to the current time, so two calls may then differ.
    return DateTimeUtils::now();
}

QString OnlineOrderCustomerInfoDto::displayName() const {
    QStringList parts;
    for (const QString& part : {firstName, middleName, lastName}) {
        // Blank parts are skipped to avoid double spaces: "Ann", " ", "Lee " gives "Ann Lee". With
        // no usable part the result is empty.
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

QString OnlineOrderCustomerInfoDto::displayPhone() const {
    // The word may stand anywhere in the text, but its case must match. The fallback phone is
    // returned as it is, even when empty.
    if (customerPhone.isEmpty() || customerPhone.contains(QLatin1String("Unavailable"))) return phone;
    return customerPhone;
}

const InvoiceDto& FetchOnlineOrdersDetailResponseDto::firstInvoice() const {
    // Callers must be ready for this exception. The returned reference points into this response
    // and is valid only while its invoice list lives unchanged.
    if (invoice.empty()) throw JsonReadError("Invoice data is missing");
    return invoice.front();
}

}  // namespace zt_core
