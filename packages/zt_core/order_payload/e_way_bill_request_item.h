#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One e-way bill (goods transport document) carried with a sale.
struct EWayBillRequestItem {
    QString customerAddress1;
    QString customerAddress2;
    QString customerBusinessName;
    QString customerCity;
    QString customerGSTN;
    QString customerPincode;
    QString customerSatate;  // the back office's spelling
    QString distance;
    QString documentNumber;
    QString documentType;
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
    qint64 userID = -1;
    QString vehicleNo;

    Json toJson() const;
};

}  // namespace zt_core
