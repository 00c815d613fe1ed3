/*
 * Describes a wallet type's configuration twice: as a field list that pairs each JSON key with a
 * member and a kind, and as a struct that declares those members with their defaults. The reader,
 * fromJson, is generated from the list, so the list decides what is read and the struct decides
 * what is stored. The two have to be kept in step by hand.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the kind, the member and the JSON key. A row whose member is not in the struct
// does not compile, but a member without a row compiles and is never filled by the generated
// reader. The kind must also suit the member's type: Int goes with qint64, Real with double,
// NumberOne with bool.
#define ZT_WALLET_TYPE_CONFIG_DETAIL_FIELDS(F)                                               \
    F(Int, walletTypeID, "walletTypeID")                                                     \
    F(Text, walletTypeName, "walletTypeName")                                                \
    F(Text, walletTypeDesc, "walletTypeDesc")                                                \
    F(NumberOne, enableDynamicWalletRechargeLimit, "enableDynamicWalletRechargeLimit")       \
    F(Real, walletRechargeLimit, "walletRechargeLimit")                                      \
    F(NumberOne, enableDynamicWalletConsumptionLimit, "enableDynamicWalletConsumptionLimit") \
    F(Int, walletConsumptionLimit, "walletConsumptionLimit")                                 \
    F(NumberOne, enableDynamicMinIssueAmount, "enableDynamicMinIssueAmount")                 \
    F(Real, minIssueAmount, "minIssueAmount")                                                \
    F(NumberOne, enableDynamicSecurityAmount, "enableDynamicSecurityAmount")                 \
    F(Real, securityAmount, "securityAmount")                                                \
    F(Int, linkedProductID, "linkedProductID")                                               \
    F(Int, linkedVariantID, "linkedVariantID")                                               \
    F(Int, linkedBatchVariantID, "linkedBatchVariantID")                                     \
    F(NumberOne, enableWalletRefund, "enableWalletRefund")                                   \
    F(NumberOne, enableDynamicWalletRefundLimit, "enableDynamicWalletRefundLimit")           \
    F(Int, walletRefundLimit, "walletRefundLimit")                                           \
    F(Text, walletRechargePaymentModes, "walletRechargePaymentModes")                        \
    F(Text, walletRefundPaymentModes, "walletRefundPaymentModes")                            \
    F(NumberOne, enableMultiTagging, "enableMultiTagging")                                   \
    F(Int, multiTaggingLimit, "multiTaggingLimit")                                           \
    F(Int, walletExpiryDuration, "walletExpiryDuration")                                     \
    F(Text, walletExpiryMiscellaneousIncomeDate, "walletExpiryMiscellaneousIncomeDate")      \
    F(NumberOne, isActive, "isActive")                                                       \
    F(Text, customerType, "customerType")

// The configuration of a wallet type, inside the band configuration answer.
// Unlike a mapping, it holds the consumption and refund limits as integers.
struct WalletTypeConfigDetail {
    qint64 walletTypeID = -1;
    QString walletTypeName;
    QString walletTypeDesc;
    bool enableDynamicWalletRechargeLimit = false;
    double walletRechargeLimit = 0;
    bool enableDynamicWalletConsumptionLimit = false;
    // Being an Int field, it starts at -1, while the Real walletRechargeLimit starts at 0. Code
    // that tests for an unset limit cannot use one value for both.
    qint64 walletConsumptionLimit = -1;
    bool enableDynamicMinIssueAmount = false;
    double minIssueAmount = 0;
    bool enableDynamicSecurityAmount = false;
    double securityAmount = 0;
    qint64 linkedProductID = -1;
    qint64 linkedVariantID = -1;
    qint64 linkedBatchVariantID = -1;
    bool enableWalletRefund = false;
    bool enableDynamicWalletRefundLimit = false;
    // Follows the integer convention of walletConsumptionLimit, including the -1 default; in
    // WalletMappingDetail the limit of the same name is a double starting at 0.
    qint64 walletRefundLimit = -1;
    QString walletRechargePaymentModes;
    QString walletRefundPaymentModes;
    bool enableMultiTagging = false;
    qint64 multiTaggingLimit = -1;
    qint64 walletExpiryDuration = -1;
    QString walletExpiryMiscellaneousIncomeDate;
    bool isActive = false;
    QString customerType;

    static WalletTypeConfigDetail fromJson(const Json& map);
};

}  // namespace zt_core
