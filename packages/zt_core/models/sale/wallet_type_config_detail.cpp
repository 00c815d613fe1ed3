#include "zt_core/models/sale/wallet_type_config_detail.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

WalletTypeConfigDetail WalletTypeConfigDetail::fromJson(const Json& map) {
    WalletTypeConfigDetail r;
    r.walletTypeID = MapParse::parseInt(map, "walletTypeID");
    r.walletTypeName = MapParse::parseString(map, "walletTypeName");
    r.walletTypeDesc = MapParse::parseString(map, "walletTypeDesc");
    r.enableDynamicWalletRechargeLimit = MapParse::isNumberOne(map, "enableDynamicWalletRechargeLimit");
    r.walletRechargeLimit = MapParse::parseDouble(map, "walletRechargeLimit");
    r.enableDynamicWalletConsumptionLimit = MapParse::isNumberOne(map, "enableDynamicWalletConsumptionLimit");
    r.walletConsumptionLimit = MapParse::parseInt(map, "walletConsumptionLimit");
    r.enableDynamicMinIssueAmount = MapParse::isNumberOne(map, "enableDynamicMinIssueAmount");
    r.minIssueAmount = MapParse::parseDouble(map, "minIssueAmount");
    r.enableDynamicSecurityAmount = MapParse::isNumberOne(map, "enableDynamicSecurityAmount");
    r.securityAmount = MapParse::parseDouble(map, "securityAmount");
    r.linkedProductID = MapParse::parseInt(map, "linkedProductID");
    r.linkedVariantID = MapParse::parseInt(map, "linkedVariantID");
    r.linkedBatchVariantID = MapParse::parseInt(map, "linkedBatchVariantID");
    r.enableWalletRefund = MapParse::isNumberOne(map, "enableWalletRefund");
    r.enableDynamicWalletRefundLimit = MapParse::isNumberOne(map, "enableDynamicWalletRefundLimit");
    r.walletRefundLimit = MapParse::parseInt(map, "walletRefundLimit");
    r.walletRechargePaymentModes = MapParse::parseString(map, "walletRechargePaymentModes");
    r.walletRefundPaymentModes = MapParse::parseString(map, "walletRefundPaymentModes");
    r.enableMultiTagging = MapParse::isNumberOne(map, "enableMultiTagging");
    r.multiTaggingLimit = MapParse::parseInt(map, "multiTaggingLimit");
    r.walletExpiryDuration = MapParse::parseInt(map, "walletExpiryDuration");
    r.walletExpiryMiscellaneousIncomeDate = MapParse::parseString(map, "walletExpiryMiscellaneousIncomeDate");
    r.isActive = MapParse::isNumberOne(map, "isActive");
    r.customerType = MapParse::parseString(map, "customerType");
    return r;
}

}  // namespace zt_core
