/*
 * Builds the history request body, generates the JSON code of the answer's records and picks the
 * values to show from a PartPayment's alternative keys. The resolved methods only read the record,
 * so they can be called in any order.
 */
#include "zt_core/models/sale/merchant_transaction_records.h"

namespace zt_core {

Json MerchantTransactionHistoryRequest::toJson() const {
    Json out = Json::object();
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"fromDate", &fromDate}, {"toDate", &toDate}, {"terminalId", &terminalId},
        {"transactionId", &transactionId}, {"transactionGroupType", &transactionGroupType}};
    for (const auto& [key, value] : texts) {
        // The outer test asks whether a value is set, not whether it is blank: an empty text that
        // is set is still sent.
        if (*value) out[key] = **value;
    }
    if (paymentMethodTypes) out["paymentMethodTypes"] = *paymentMethodTypes;
    if (moneyTransferTypes) out["moneyTransferTypes"] = *moneyTransferTypes;
    if (pageNumber) out["pageNumber"] = *pageNumber;
    return out;
}

ZT_DEFINE_FROM_JSON(PartPayment, ZT_PART_PAYMENT_FIELDS)
ZT_DEFINE_TO_JSON(PartPayment, ZT_PART_PAYMENT_FIELDS)
namespace {

// The order of the candidates is their priority: "  " followed by " Ann " gives "Ann". The
// pointers must not be null.
std::optional<QString> firstNotBlank(std::initializer_list<const QString*> candidates) {
    for (const QString* candidate : candidates) {
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> PartPayment::resolvedCustomerName() const { return firstNotBlank({&customerName, &depositorName}); }
std::optional<QString> PartPayment::resolvedBank() const { return firstNotBlank({&bankName, &bankAccountNumber}); }
std::optional<QString> PartPayment::resolvedReferenceNumber() const {
    return firstNotBlank({&referenceNumber, &transactionReference});
}
std::optional<QString> PartPayment::resolvedShortCode() const {
    return firstNotBlank({&shortCode, &transactionShortCode, &transactionId});
}

std::optional<QDateTime> PartPayment::resolvedTransactionDate() const {
    // A date of 0 or below counts as missing and falls through to the text. The cast drops any
    // fraction of a millisecond.
    if (transactionDate && *transactionDate > 0) {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*transactionDate)).toLocalTime();
    }
    if (!transactionDateAndTime.isEmpty()) {
        // A text that does not parse gives an invalid date, which is turned into none so that
        // callers never receive an invalid one.
        const QDateTime parsed = QDateTime::fromString(transactionDateAndTime, Qt::ISODateWithMs);
        if (parsed.isValid()) return parsed.toLocalTime();
    }
    return std::nullopt;
}

ZT_DEFINE_FROM_JSON(TransactionHistories, ZT_TRANSACTION_HISTORIES_FIELDS)
ZT_DEFINE_TO_JSON(TransactionHistories, ZT_TRANSACTION_HISTORIES_FIELDS)
ZT_DEFINE_FROM_JSON(TransactionData, ZT_TRANSACTION_DATA_FIELDS)
ZT_DEFINE_TO_JSON(TransactionData, ZT_TRANSACTION_DATA_FIELDS)
ZT_DEFINE_FROM_JSON(MerchantTransactionResponse, ZT_MERCHANT_TRANSACTION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(MerchantTransactionResponse, ZT_MERCHANT_TRANSACTION_RESPONSE_FIELDS)

}  // namespace zt_core
