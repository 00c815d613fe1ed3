#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_CHAIN_FIELDS(X)                              \
    X(qint64, chainID)                                  \
    X(std::optional<QString>, chainGUID)                \
    X(std::optional<QString>, companyName)              \
    X(std::optional<QString>, shortCode)                \
    X(std::optional<QString>, currencyCode)             \
    X(QString, currency)                                \
    X(std::optional<QString>, currencyOnBill)           \
    X(std::optional<QString>, regAddLine1)              \
    X(std::optional<QString>, regAddLine2)              \
    X(std::optional<QString>, regAddCity)               \
    X(std::optional<QString>, regAddState)              \
    X(std::optional<QString>, regAddCountry)            \
    X(std::optional<qint64>, regAddPincode)             \
    X(std::optional<QString>, brandName)                \
    X(std::optional<QString>, brandPhone)               \
    X(std::optional<QString>, brandEmail)               \
    X(std::optional<QString>, tinNumber)                \
    X(std::optional<QString>, cinNumber)                \
    X(std::optional<QString>, serviceTaxNumber)         \
    X(std::optional<QString>, gstNumber)                \
    X(std::optional<QString>, managerName)              \
    X(std::optional<QString>, managerPhone)             \
    X(std::optional<QString>, startDateLocal)           \
    X(std::optional<QString>, endDateLocal)             \
    X(std::optional<QString>, timezone)                 \
    X(std::optional<QString>, receiptHeader)            \
    X(std::optional<QString>, receiptFooter)            \
    X(QString, industry)                                \
    X(std::optional<QString>, qrInfo)                   \
    X(std::optional<QString>, pineLabsApiKey)           \
    X(std::optional<QString>, industrySubType)          \
    X(std::optional<QString>, pineLabsSecurityToken)    \
    X(std::optional<QString>, pineLabsMerchantID)       \
    X(std::optional<QString>, pineLabsPostCode)         \
    X(std::optional<QString>, thirdPartyPaymentAppKey)  \
    X(std::optional<QString>, thirdPartyPaymentUsername) \
    X(std::optional<qint64>, brandFSSAINo)              \
    X(QString, shortAmountLimit)

// The business account (chain). A row read through ChainDao holds the clear
// payment credentials; the text and JSON forms mask them (sealed columns).
struct Chains {
    ZT_ROW_CLASS_BODY(Chains, ChainEntityTable, ZT_CHAIN_FIELDS)
};

}  // namespace zt_database
