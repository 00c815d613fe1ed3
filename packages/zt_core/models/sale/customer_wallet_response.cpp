#include "zt_core/models/sale/customer_wallet_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CustomerWallet CustomerWallet::fromJson(const Json& map) {
    CustomerWallet r;
    r.walletID = MapParse::parseInt(map, "walletID");
    r.walletGUID = MapParse::parseString(map, "walletGUID");
    r.accountID = MapParse::parseInt(map, "accountID");
    r.accountName = MapParse::parseString(map, "accountName");
    r.employeeID = MapParse::parseInt(map, "employeeID");
    r.customerID = MapParse::parseInt(map, "customerID");
    r.userType = MapParse::parseString(map, "userType");
    r.balance = MapParse::parseDouble(map, "balance");
    r.creationTimeLocal = MapParse::parseString(map, "creationTimeLocal");
    r.creationTimeUTC = MapParse::parseString(map, "creationTimeUTC");
    r.timezone = MapParse::parseString(map, "timezone");
    r.lastUpdatedAtLocal = MapParse::parseString(map, "lastUpdatedAtLocal");
    r.lastUpdatedAtUTC = MapParse::parseString(map, "lastUpdatedAtUTC");
    r.lastTransactionID = MapParse::parseString(map, "lastTransactionID");
    r.lastTransactionAmount = MapParse::parseDouble(map, "lastTransactionAmount");
    r.lastTransactionType = MapParse::parseString(map, "lastTransactionType");
    r.walletStatus = MapParse::parseString(map, "walletStatus");
    r.isActive = MapParse::isNumberOne(map, "isActive");
    return r;
}

CustomerWalletInfo CustomerWalletInfo::fromJson(const Json& map) {
    CustomerWalletInfo r;
    r.name = MapParse::parseString(map, "name");
    r.phone = MapParse::parseString(map, "phone");
    r.email = MapParse::parseString(map, "email");
    r.notes = MapParse::parseString(map, "notes");
    r.panNumber = MapParse::parseString(map, "panNumber");
    r.aadharNumber = MapParse::parseString(map, "aadharNumber");
    r.address = MapParse::parseString(map, "address");
    r.gstNumber = MapParse::parseString(map, "gstNumber");
    r.customerType = MapParse::parseString(map, "customerType");
    r.userName = MapParse::parseString(map, "userName");
    return r;
}

WalletMappingDetail WalletMappingDetail::fromJson(const Json& map) {
    WalletMappingDetail r;
    r.walletMapID = MapParse::parseInt(map, "walletMapID");
    r.walletID = MapParse::parseInt(map, "walletID");
    r.walletTypeID = MapParse::parseInt(map, "walletTypeID");
    r.customerID = MapParse::parseInt(map, "customerID");
    r.employeeID = MapParse::parseInt(map, "employeeID");
    r.userType = MapParse::parseString(map, "userType");
    r.isParent = MapParse::isNumberOne(map, "isParent");
    r.linkedParentMappingID = MapParse::parseInt(map, "linkedParentMappingID");
    r.salesOrderID = MapParse::parseString(map, "salesOrderID");
    r.orderID = MapParse::parseString(map, "orderID");
    r.walletMapType = MapParse::parseString(map, "walletMapType");
    r.productID = MapParse::parseInt(map, "productID");
    r.variantID = MapParse::parseInt(map, "variantID");
    r.batchVariantID = MapParse::parseInt(map, "batchVariantID");
    r.walletMapStatus = MapParse::parseString(map, "walletMapStatus");
    r.amountRecharged = MapParse::parseDouble(map, "amountRecharged");
    r.amountConsumed = MapParse::parseDouble(map, "amountConsumed");
    r.amountRefunded = MapParse::parseDouble(map, "amountRefunded");
    r.walletMapBalance = MapParse::parseDouble(map, "walletMapBalance");
    r.walletRechargeLimit = MapParse::parseDouble(map, "walletRechargeLimit");
    r.walletConsumptionLimit = MapParse::parseDouble(map, "walletConsumptionLimit");
    r.minIssueAmount = MapParse::parseDouble(map, "minIssueAmount");
    r.securityAmount = MapParse::parseDouble(map, "securityAmount");
    r.stockAttributeIDs = MapParse::parseString(map, "stockAttributeIDs");
    r.activationTimeLocal = MapParse::parseString(map, "activationTimeLocal");
    r.activationTimeUTC = MapParse::parseString(map, "activationTimeUTC");
    r.deactivationTimeLocal = MapParse::parseString(map, "deactivationTimeLocal");
    r.deactivationTimeUTC = MapParse::parseString(map, "deactivationTimeUTC");
    r.activationUser = MapParse::parseString(map, "activationUser");
    r.deactivationUser = MapParse::parseString(map, "deactivationUser");
    r.timezone = MapParse::parseString(map, "timezone");
    r.isActive = MapParse::isNumberOne(map, "isActive");
    r.tagStatus = MapParse::parseString(map, "tagStatus");
    r.holdTransactionID = MapParse::parseString(map, "holdTransactionID");
    r.taggedEntityType = MapParse::parseString(map, "taggedEntityType");
    r.taggedBatchVariantID = MapParse::parseInt(map, "taggedBatchVariantID");
    r.batchVariantName = MapParse::parseString(map, "batchVariantName");
    r.serialNumber = MapParse::parseString(map, "serialNumber");
    r.walletTypeName = MapParse::parseString(map, "walletTypeName");
    r.walletTypeDesc = MapParse::parseString(map, "walletTypeDesc");
    r.linkedProductID = MapParse::parseInt(map, "linkedProductID");
    r.linkedVariantID = MapParse::parseInt(map, "linkedVariantID");
    r.linkedBatchVariantID = MapParse::parseInt(map, "linkedBatchVariantID");
    r.enableWalletRefund = MapParse::isNumberOne(map, "enableWalletRefund");
    r.walletRefundLimit = MapParse::parseDouble(map, "walletRefundLimit");
    r.walletRechargePaymentModes = MapParse::parseString(map, "walletRechargePaymentModes");
    r.walletRefundPaymentModes = MapParse::parseString(map, "walletRefundPaymentModes");
    r.enableMultiTagging = MapParse::isNumberOne(map, "enableMultiTagging");
    r.multiTaggingLimit = MapParse::parseInt(map, "multiTaggingLimit");
    r.walletExpiryDuration = MapParse::parseInt(map, "walletExpiryDuration");
    r.customerType = MapParse::parseString(map, "customerType");
    r.attribute1 = MapParse::parseString(map, "attribute1");
    r.attribute2 = MapParse::parseString(map, "attribute2");
    r.attribute3 = MapParse::parseString(map, "attribute3");
    r.attribute4 = MapParse::parseString(map, "attribute4");
    r.attribute5 = MapParse::parseString(map, "attribute5");
    r.attribute6 = MapParse::parseString(map, "attribute6");
    r.attribute7 = MapParse::parseString(map, "attribute7");
    r.attribute8 = MapParse::parseString(map, "attribute8");
    r.attribute9 = MapParse::parseString(map, "attribute9");
    r.attribute10 = MapParse::parseString(map, "attribute10");
    r.voucherCode = MapParse::parseString(map, "voucherCode");
    r.attribute12 = MapParse::parseString(map, "attribute12");
    r.attribute13 = MapParse::parseString(map, "attribute13");
    r.attribute14 = MapParse::parseString(map, "attribute14");
    r.attribute15 = MapParse::parseString(map, "attribute15");
    return r;
}

CustomerWalletResponse CustomerWalletResponse::fromJson(const Json& map) {
    CustomerWalletResponse r;
    r.status = MapParse::parseBool(map, "status");
    r.customerWallet = MapParse::requiredList(map, "customerWallet", CustomerWallet::fromJson);
    r.walletMappingDetail = MapParse::requiredList(map, "walletMappingDetail", WalletMappingDetail::fromJson);
    r.customerInfo = MapParse::requiredList(map, "customerInfo", CustomerWalletInfo::fromJson);
    r.message = MapParse::optionalString(map, "message");
    return r;
}

}  // namespace zt_core
