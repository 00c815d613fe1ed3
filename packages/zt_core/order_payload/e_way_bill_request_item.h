/*
 * Holds one e-way bill of a sale as a plain record, next to a macro that lists its fields. A list
 * entry gives a member's kind, its name and its JSON key, so code that passes its own macro as F
 * can handle all the fields without naming them again. CreateOrder carries these records in its
 * body under "ewayBills".
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The list and the struct below must be changed together: an entry naming no member breaks code
// that expands to that member, while a member without an entry is silently skipped by such code.
// No commas stand between entries, so F can expand to whole statements.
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
    F(Raw, itemList, "itemList")                            \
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

// One e-way bill (goods transport document) carried with a sale.
struct EWayBillRequestItem {
    // The text fields are not optional, so one that was never filled is empty, not unset.
    QString customerAddress1;
    QString customerAddress2;
    QString customerBusinessName;
    QString customerCity;
    QString customerGSTN;
    QString customerPincode;
    // The JSON key is spelled the same way, so correcting the key would change the body;
    // sellerState has the usual spelling.
    QString customerSatate;  // the back office's spelling
    // Kept as text, like transportDocumentDate, so this type checks neither a number nor a date
    // format.
    QString distance;
    QString documentNumber;
    QString documentType;
    // Listed as Raw since it is JSON already; it starts as an empty array, so an untouched bill
    // holds [] and not null.
    Json itemList = Json::array();
    QString sellerAddress1;
    QString sellerAddress2;
    QString sellerCity;
    QString sellerGSTN;
    QString sellerName;
    QString sellerPincode;
    QString sellerState;
    QString subSupplyDesc;
    QString subSupplyType;
    QString supplyType;
    QString transportDocumentDate;
    QString transportMode;
    QString transporterDocNo;
    QString transporterGSTN;
    QString transporterName;
    // Stays -1 until a user is set, the same default as the ids in MerchantLoggedInfo.
    qint64 userID = -1;
    QString vehicleNo;

    Json toJson() const;
};

}  // namespace zt_core
