/*
 * Holds one wallet mapping as a flat record that is filled from a JSON map through fromJson and
 * has no writer. The members are declared by hand with their own defaults, so a
 * default-constructed record has -1 for its ids, 0 for its amounts and false for its flags.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One tagging of a wallet to a customer, order, product or band (read only).
// Flags count only the number 1.
struct WalletMappingDetail {
    qint64 walletMapID = -1;
    qint64 walletID = -1;
    qint64 walletTypeID = -1;
    qint64 customerID = -1;
    qint64 employeeID = -1;
    QString userType;
    bool isParent = false;
    // Starts at -1 like the other ids, so an unset link differs from an id of 0.
    qint64 linkedParentMappingID = -1;
    QString salesOrderID;
    QString orderID;
    QString walletMapType;
    qint64 productID = -1;
    qint64 variantID = -1;
    qint64 batchVariantID = -1;
    QString walletMapStatus;
    double amountRecharged = 0;
    double amountConsumed = 0;
    double amountRefunded = 0;
    double walletMapBalance = 0;
    double walletRechargeLimit = 0;
    // A double here, so code comparing it with the integer limit in WalletTypeConfigDetail mixes
    // two number types.
    double walletConsumptionLimit = 0;
    double minIssueAmount = 0;
    double securityAmount = 0;
    QString stockAttributeIDs;
    // The times are held as text, in separate local and UTC members; comparing or sorting them as
    // times needs parsing first.
    QString activationTimeLocal;
    QString activationTimeUTC;
    QString deactivationTimeLocal;
    QString deactivationTimeUTC;
    QString activationUser;
    QString deactivationUser;
    QString timezone;
    bool isActive = false;
    QString tagStatus;
    QString holdTransactionID;
    QString taggedEntityType;
    qint64 taggedBatchVariantID = -1;
    QString batchVariantName;
    QString serialNumber;
    QString walletTypeName;
    QString walletTypeDesc;
    qint64 linkedProductID = -1;
    qint64 linkedVariantID = -1;
    qint64 linkedBatchVariantID = -1;
    bool enableWalletRefund = false;
    double walletRefundLimit = 0;
    QString walletRechargePaymentModes;
    QString walletRefundPaymentModes;
    bool enableMultiTagging = false;
    // The default is -1, not 0 as for the amount limits above.
    qint64 multiTaggingLimit = -1;
    qint64 walletExpiryDuration = -1;
    QString customerType;
    QString attribute1;
    QString attribute2;
    QString attribute3;
    QString attribute4;
    QString attribute5;
    QString attribute6;
    QString attribute7;
    QString attribute8;
    QString attribute9;
    QString attribute10;
    QString voucherCode;  // the eleventh free attribute
    QString attribute12;
    QString attribute13;
    QString attribute14;
    QString attribute15;

    static WalletMappingDetail fromJson(const Json& map);
};

}  // namespace zt_core
