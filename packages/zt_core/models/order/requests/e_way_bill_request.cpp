/*
 * Normalises loosely typed form, customer and store values into an e-way bill whose texts are
 * trimmed and never null, then writes it as JSON. The transport date is the one value that the
 * caller has to convert before make runs.
 */
#include "zt_core/models/order/requests/e_way_bill_request.h"

#include <QDate>
#include <QDateTime>

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

// With the fallback " Pune ", a value of "  " gives "Pune", since blank text counts as missing.
// Without a fallback the result is "".
QString EWayBillRequestItem::stringValue(const QVariant& value, const std::optional<QString>& fallback) {
    if (!value.isNull()) {
        const QString text = value.toString().trimmed();
        if (!text.isEmpty()) return text;
    }
    return fallback ? fallback->trimmed() : QString();
}

// The type held by the variant decides the path: 5 March 2024 as a date gives "05-03-2024", while
// a text is only trimmed and not checked as a date.
QString EWayBillRequestItem::transportDocumentDateValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        // The formatter takes a date-time, so midnight is added. An invalid date gives "" and does
        // not go on to stringValue.
        return date.isValid() ? DateTimeUtils::formatDateToDDMMYYYY(QDateTime(date, QTime(0, 0))) : QString();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? DateTimeUtils::formatDateToDDMMYYYY(moment) : QString();
    }
    return stringValue(value);
}

// Just the five customer address parts have a fallback, and each is chosen separately, so a result
// can mix the form's city with the customer's pincode.
EWayBillRequestItem EWayBillRequestItem::make(const EWayBillValues& v) {
    const EWayBillValues::CustomerAddress& fallback = v.customerAddressFallback;
    EWayBillRequestItem item;
    item.customerAddress1 = stringValue(v.customerAddress1, fallback.addressLine1);
    item.customerAddress2 = stringValue(v.customerAddress2, fallback.addressLine2);
    item.customerBusinessName = stringValue(v.customerBusinessName);
    item.customerCity = stringValue(v.customerCity, fallback.city);
    item.customerGSTN = stringValue(v.customerGSTN);
    item.customerPincode = stringValue(v.customerPincode, fallback.pincode);
    item.customerSatate = stringValue(v.customerState, fallback.state);
    item.distance = stringValue(v.distance);
    item.documentNumber = stringValue(v.documentNumber);
    item.documentType = stringValue(v.documentType);
    // The item list is passed on as it is; trimming applies to the texts alone.
    item.itemList = v.itemList;
    item.sellerAddress1 = stringValue(v.sellerAddress1);
    item.sellerCity = stringValue(v.sellerCity);
    item.sellerGSTN = stringValue(v.sellerGSTN);
    item.sellerName = stringValue(v.sellerName);
    item.sellerPincode = stringValue(v.sellerPincode);
    item.sellerState = stringValue(v.sellerState);
    item.subSupplyType = stringValue(v.subSupplyType);
    // Trimmed first, then lower-cased: " OUTWARD " becomes "outward".
    item.supplyType = stringValue(v.supplyType).toLower();
    // No date formatting happens here. A raw QDate would come out in Qt's ISO form, such as
    // "2024-03-05", which is why transportDocumentDateValue has to run first.
    item.transportDocumentDate = stringValue(v.transportDocumentDate);
    item.transportMode = stringValue(v.transportMode);
    item.transporterDocNo = stringValue(v.transporterDocNo);
    item.transporterGSTN = stringValue(v.transporterGSTN);
    item.transporterName = stringValue(v.transporterName);
    item.userID = v.userID;
    item.vehicleNo = stringValue(v.vehicleNo);
    return item;
}

// The item writes userID as a number, while the request around it writes its own userID as text.
ZT_DEFINE_TO_JSON(EWayBillRequestItem, ZT_E_WAY_BILL_REQUEST_ITEM_FIELDS)
ZT_DEFINE_TO_JSON(EWayBillRequest, ZT_E_WAY_BILL_REQUEST_FIELDS)

}  // namespace zt_core
