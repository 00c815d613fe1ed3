#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// What the e-way bill form, the customer and the signed-in store give an
// e-way bill. Values may be texts, numbers or nothing (a null QVariant); the
// transport document date goes through transportDocumentDateValue first.
struct EWayBillValues {
    // The form's shipping address; each part falls back to the customer's.
    QVariant customerAddress1;
    QVariant customerAddress2;
    QVariant customerCity;
    QVariant customerPincode;
    QVariant customerState;
    struct CustomerAddress {
        std::optional<QString> addressLine1;
        std::optional<QString> addressLine2;
        std::optional<QString> city;
        std::optional<QString> pincode;
        std::optional<QString> state;
    } customerAddressFallback;
    QVariant customerBusinessName;
    QVariant customerGSTN;
    QVariant distance;
    QVariant documentNumber;
    QVariant documentType;
    Json itemList = Json::array();
    QVariant sellerAddress1;
    QVariant sellerCity;
    QVariant sellerGSTN;
    QVariant sellerName;
    QVariant sellerPincode;
    QVariant sellerState;
    QVariant subSupplyType;
    QVariant supplyType;  // the form holds it upper-cased; it is sent lower-cased
    QVariant transportDocumentDate;
    QVariant transportMode;
    QVariant transporterDocNo;
    QVariant transporterGSTN;
    QVariant transporterName;
    qint64 userID = -1;
    QVariant vehicleNo;
};

#define ZT_E_WAY_BILL_REQUEST_ITEM_FIELDS(F)                \
    F(Text, customerAddress1, "customerAddress1")           \
    F(Text, customerAddress2, "customerAddress2")           \
    F(Text, customerBusinessName, "customerBusinessName")   \
    F(Text, customerCity, "customerCity")                   \
    F(Text, customerGSTN, "customerGSTN")                   \
    F(Text, customerPincode, "customerPincode")             \
    F(Text, customerSatate, "customerSatate")               \
    F(Text, distance, "distance")                           \
    F(Text, documentNumber, "documentNumber")               \
    F(Text, documentType, "documentType")                   \
    F(RawListOrEmpty, itemList, "itemList")                 \
    F(Text, sellerAddress1, "sellerAddress1")               \
    F(Text, sellerAddress2, "sellerAddress2")               \
    F(Text, sellerCity, "sellerCity")                       \
    F(Text, sellerGSTN, "sellerGSTN")                       \
    F(Text, sellerName, "sellerName")                       \
    F(Text, sellerPincode, "sellerPincode")                 \
    F(Text, sellerState, "sellerState")                     \
    F(Text, subSupplyDesc, "subSupplyDesc")                 \
    F(Text, subSupplyType, "subSupplyType")                 \
    F(Text, supplyType, "supplyType")                       \
    F(Text, transportDocumentDate, "transportDocumentDate") \
    F(Text, transportMode, "transportMode")                 \
    F(Text, transporterDocNo, "transporterDocNo")           \
    F(Text, transporterGSTN, "transporterGSTN")             \
    F(Text, transporterName, "transporterName")             \
    F(Int, userID, "userID")                                \
    F(Text, vehicleNo, "vehicleNo")

// One e-way bill (the transport document of goods in transit), sent with a
// new sale or for an existing order. Every text is trimmed and never null;
// "customerSatate" is the back office's spelling.
struct EWayBillRequestItem {
    ZT_E_WAY_BILL_REQUEST_ITEM_FIELDS(ZT_FIELD_DECLARE)

    // Every text through stringValue (the customer's address as the fallback
    // of the shipping address), the supply type lower-cased, the seller's
    // second line and the sub-supply description empty.
    static EWayBillRequestItem make(const EWayBillValues& values);

    // The value's text trimmed; when that is empty (or there is no value) the
    // fallback trimmed; else "".
    static QString stringValue(const QVariant& value, const std::optional<QString>& fallback = std::nullopt);
    // A date (or date-time) as "dd-MM-yyyy"; any other value as stringValue.
    static QString transportDocumentDateValue(const QVariant& value);

    // All 28 keys.
    Json toJson() const;
};

#define ZT_E_WAY_BILL_REQUEST_FIELDS(F) \
    F(Text, orderID, "orderID")         \
    F(Text, userID, "userID")           \
    F(RecordOrEmpty<EWayBillRequestItem>, ewayBill, "ewayBill")

// The body of "generateEwayBillByOrderID": the e-way bill of an existing order.
struct EWayBillRequest {
    ZT_E_WAY_BILL_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

}  // namespace zt_core
