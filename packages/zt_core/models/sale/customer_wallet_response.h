#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A customer's stored-value wallet as the back office reports it (read only).
struct CustomerWallet {
    qint64 walletID = -1;
    QString walletGUID;
    qint64 accountID = -1;
    QString accountName;
    qint64 employeeID = -1;
    qint64 customerID = -1;
    QString userType;
    double balance = 0;
    QString creationTimeLocal;
    QString creationTimeUTC;
    QString timezone;
    QString lastUpdatedAtLocal;
    QString lastUpdatedAtUTC;
    QString lastTransactionID;
    double lastTransactionAmount = 0;
    QString lastTransactionType;
    QString walletStatus;
    bool isActive = false;  // only the number 1 counts

    static CustomerWallet fromJson(const Json& map);
};

// The customer a wallet answer is about; `name` is what the screens show.
struct CustomerWalletInfo {
    QString name;
    QString phone;
    QString email;
    QString notes;
    QString panNumber;
    QString aadharNumber;
    QString address;
    QString gstNumber;
    QString customerType;
    QString userName;

    static CustomerWalletInfo fromJson(const Json& map);
};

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
    double walletConsumptionLimit = 0;
    double minIssueAmount = 0;
    double securityAmount = 0;
    QString stockAttributeIDs;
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

// The back office's customer wallet answer. The three lists must be lists of
// objects and "message" a text when present; anything else fails the read.
struct CustomerWalletResponse {
    bool status = false;
    std::vector<CustomerWallet> customerWallet;
    std::vector<WalletMappingDetail> walletMappingDetail;
    std::vector<CustomerWalletInfo> customerInfo;
    std::optional<QString> message;

    static CustomerWalletResponse fromJson(const Json& map);
};

}  // namespace zt_core
