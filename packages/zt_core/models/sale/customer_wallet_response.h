/*
 * Declares the back office's wallet answer and its rows from macro field lists. Each list names a
 * field once, as reading kind, member and JSON key. The struct expands the list with
 * ZT_FIELD_DECLARE to get its members, and the .cpp hands the same list to ZT_DEFINE_FROM_JSON for
 * the reader, so declaration and reading stay in step. CustomerWalletResponse is the top of the
 * answer and holds lists of the other three records, so those have to be declared before it.
 */
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CUSTOMER_WALLET_FIELDS(F)                        \
    F(Int, walletID, "walletID")                            \
    F(Text, walletGUID, "walletGUID")                       \
    F(Int, accountID, "accountID")                          \
    F(Text, accountName, "accountName")                     \
    F(Int, employeeID, "employeeID")                        \
    F(Int, customerID, "customerID")                        \
    F(Text, userType, "userType")                           \
    F(Real, balance, "balance")                             \
    F(Text, creationTimeLocal, "creationTimeLocal")         \
    F(Text, creationTimeUTC, "creationTimeUTC")             \
    F(Text, timezone, "timezone")                           \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal")       \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC")           \
    F(Text, lastTransactionID, "lastTransactionID")         \
    F(Real, lastTransactionAmount, "lastTransactionAmount") \
    F(Text, lastTransactionType, "lastTransactionType")     \
    F(Text, walletStatus, "walletStatus")                   \
    F(NumberOne, isActive, "isActive")

// A customer's stored-value wallet as the back office reports it (read only).
struct CustomerWallet {
    // A member written by hand beside this expansion would not be known to the reader, which is
    // generated from the list alone.
    ZT_CUSTOMER_WALLET_FIELDS(ZT_FIELD_DECLARE)

    static CustomerWallet fromJson(const Json& map);
};

// All entries are Text, the phone and the identity numbers included, so a phone sent as the text
// "0801" keeps its leading zero. They are labels to show or compare as text, not numbers to
// calculate with.
#define ZT_CUSTOMER_WALLET_INFO_FIELDS(F) \
    F(Text, name, "name")                 \
    F(Text, phone, "phone")               \
    F(Text, email, "email")               \
    F(Text, notes, "notes")               \
    F(Text, panNumber, "panNumber")       \
    F(Text, aadharNumber, "aadharNumber") \
    F(Text, address, "address")           \
    F(Text, gstNumber, "gstNumber")       \
    F(Text, customerType, "customerType") \
    F(Text, userName, "userName")

// The customer a wallet answer is about; `name` is what the screens show.
struct CustomerWalletInfo {
    ZT_CUSTOMER_WALLET_INFO_FIELDS(ZT_FIELD_DECLARE)

    static CustomerWalletInfo fromJson(const Json& map);
};

// Ids are not all of one kind: salesOrderID, orderID, holdTransactionID and stockAttributeIDs are
// Text, while the wallet, product and variant ids are Int. The plain, "linked" and "tagged" batch
// variant ids are three separate keys and must not be swapped. walletMapBalance is read as sent,
// not worked out from the recharged, consumed and refunded amounts. The nested
// ZT_ATTRIBUTE_1_TO_10_FIELDS gets the same F, so its entries are declared and read with the rest.
#define ZT_WALLET_MAPPING_DETAIL_FIELDS(F)                                \
    F(Int, walletMapID, "walletMapID")                                    \
    F(Int, walletID, "walletID")                                          \
    F(Int, walletTypeID, "walletTypeID")                                  \
    F(Int, customerID, "customerID")                                      \
    F(Int, employeeID, "employeeID")                                      \
    F(Text, userType, "userType")                                         \
    F(NumberOne, isParent, "isParent")                                    \
    F(Int, linkedParentMappingID, "linkedParentMappingID")                \
    F(Text, salesOrderID, "salesOrderID")                                 \
    F(Text, orderID, "orderID")                                           \
    F(Text, walletMapType, "walletMapType")                               \
    F(Int, productID, "productID")                                        \
    F(Int, variantID, "variantID")                                        \
    F(Int, batchVariantID, "batchVariantID")                              \
    F(Text, walletMapStatus, "walletMapStatus")                           \
    F(Real, amountRecharged, "amountRecharged")                           \
    F(Real, amountConsumed, "amountConsumed")                             \
    F(Real, amountRefunded, "amountRefunded")                             \
    F(Real, walletMapBalance, "walletMapBalance")                         \
    F(Real, walletRechargeLimit, "walletRechargeLimit")                   \
    F(Real, walletConsumptionLimit, "walletConsumptionLimit")             \
    F(Real, minIssueAmount, "minIssueAmount")                             \
    F(Real, securityAmount, "securityAmount")                             \
    F(Text, stockAttributeIDs, "stockAttributeIDs")                       \
    F(Text, activationTimeLocal, "activationTimeLocal")                   \
    F(Text, activationTimeUTC, "activationTimeUTC")                       \
    F(Text, deactivationTimeLocal, "deactivationTimeLocal")               \
    F(Text, deactivationTimeUTC, "deactivationTimeUTC")                   \
    F(Text, activationUser, "activationUser")                             \
    F(Text, deactivationUser, "deactivationUser")                         \
    F(Text, timezone, "timezone")                                         \
    F(NumberOne, isActive, "isActive")                                    \
    F(Text, tagStatus, "tagStatus")                                       \
    F(Text, holdTransactionID, "holdTransactionID")                       \
    F(Text, taggedEntityType, "taggedEntityType")                         \
    F(Int, taggedBatchVariantID, "taggedBatchVariantID")                  \
    F(Text, batchVariantName, "batchVariantName")                         \
    F(Text, serialNumber, "serialNumber")                                 \
    F(Text, walletTypeName, "walletTypeName")                             \
    F(Text, walletTypeDesc, "walletTypeDesc")                             \
    F(Int, linkedProductID, "linkedProductID")                            \
    F(Int, linkedVariantID, "linkedVariantID")                            \
    F(Int, linkedBatchVariantID, "linkedBatchVariantID")                  \
    F(NumberOne, enableWalletRefund, "enableWalletRefund")                \
    F(Real, walletRefundLimit, "walletRefundLimit")                       \
    F(Text, walletRechargePaymentModes, "walletRechargePaymentModes")     \
    F(Text, walletRefundPaymentModes, "walletRefundPaymentModes")         \
    F(NumberOne, enableMultiTagging, "enableMultiTagging")                \
    F(Int, multiTaggingLimit, "multiTaggingLimit")                        \
    F(Int, walletExpiryDuration, "walletExpiryDuration")                  \
    F(Text, customerType, "customerType")                                 \
    ZT_ATTRIBUTE_1_TO_10_FIELDS(F)                                        \
    F(Text, voucherCode, "voucherCode") /* the eleventh free attribute */ \
    F(Text, attribute12, "attribute12")                                   \
    F(Text, attribute13, "attribute13")                                   \
    F(Text, attribute14, "attribute14")                                   \
    F(Text, attribute15, "attribute15")

// One tagging of a wallet to a customer, order, product or band (read only).
// Flags count only the number 1.
struct WalletMappingDetail {
    // The activation and deactivation times become text members in local and UTC form, with the
    // timezone as a further text, so a caller that wants to compare moments has to parse them
    // first.
    ZT_WALLET_MAPPING_DETAIL_FIELDS(ZT_FIELD_DECLARE)

    static WalletMappingDetail fromJson(const Json& map);
};

// The kind may be a template such as RequiredList<CustomerWallet>, but it must not contain a comma
// outside parentheses, because the preprocessor would split it into two macro arguments. Nothing
// here ties the rows of the lists together: a wallet and a mapping both carry walletID and
// customerID, and matching them is left to the caller.
#define ZT_CUSTOMER_WALLET_RESPONSE_FIELDS(F)                                        \
    F(Flag, status, "status")                                                        \
    F(RequiredList<CustomerWallet>, customerWallet, "customerWallet")                \
    F(RequiredList<WalletMappingDetail>, walletMappingDetail, "walletMappingDetail") \
    F(RequiredList<CustomerWalletInfo>, customerInfo, "customerInfo")                \
    F(StrictOptionalText, message, "message")

// The back office's customer wallet answer. The three lists must be lists of
// objects and "message" a text when present; anything else fails the read.
struct CustomerWalletResponse {
    ZT_CUSTOMER_WALLET_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CustomerWalletResponse fromJson(const Json& map);
};

}  // namespace zt_core
