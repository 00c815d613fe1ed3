#pragma once

// The small bodies that look up an existing stock transaction or requisition
// and ask for its printable document, and the document's reply.

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_STOCK_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, transactionID, "transactionID")    \
    F(Int, userID, "userID")

// The body of "getTransactionDetailsApp": the number as typed, trimmed.
struct StockTransactionRequest {
    ZT_STOCK_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static StockTransactionRequest typed(const QString& transactionID, qint64 userID) {
        return {transactionID.trimmed(), userID};
    }
    Json toJson() const;
};

#define ZT_STOCK_REQUISITION_REQUEST_FIELDS(F) \
    F(Text, requisitionID, "requisitionID")    \
    F(Int, userID, "userID")

// The body of "getRequisitionInfo": the number as typed (trimmed) or as the
// picked list entry gives it.
struct StockRequisitionRequest {
    ZT_STOCK_REQUISITION_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static StockRequisitionRequest typed(const QString& requisitionID, qint64 userID) {
        return {requisitionID.trimmed(), userID};
    }
    Json toJson() const;
};

#define ZT_STOCK_TRANSACTION_PDF_REQUEST_FIELDS(F) F(Text, transactionID, "transactionID")

// The body of "stockTransactionFile".
struct StockTransactionPdfRequest {
    ZT_STOCK_TRANSACTION_PDF_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_STOCK_REQUISITION_PDF_REQUEST_FIELDS(F) \
    F(Text, requisitionID, "requisitionID")        \
    F(Text, userID, "userID")

// The body of "stockRequisitionFile"; the user id goes as text.
struct StockRequisitionPdfRequest {
    ZT_STOCK_REQUISITION_PDF_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_STOCK_TRANSACTION_PDF_RESPONSE_FIELDS(F) F(Text, url, "url")

// The reply of both document calls: the document's address, "" without one.
struct StockTransactionPdfResponse {
    ZT_STOCK_TRANSACTION_PDF_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockTransactionPdfResponse fromJson(const Json& json);
};

}  // namespace zt_core
