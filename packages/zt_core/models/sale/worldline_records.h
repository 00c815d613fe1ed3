/*
 * Defines the request bodies sent for Worldline terminal operations and the answers that come
 * back. Each message is a field list expanded inside a struct, so one row supplies the member and
 * its JSON key. Requests can only be written, while answers can be both read and written. An
 * answer is an envelope whose "request" holds an echo and whose "response" holds the terminal's
 * data, each as a nested optional record. The nested structs come first because the envelope lists
 * name them. The same key often has a different kind from one message to another, so kinds should
 * not be unified without checking each message.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The messages of the Worldline terminals beside the sale request
// (world_line_transaction_request.h), relayed by the back office. The answers
// are read leniently: a missing key takes its default, a present one must have
// its type or be null where null is allowed, else the answer cannot be read.
// Kinds: OptionalRawText is "text or null", WholeNumberOrNull "integer or
// null", Raw "any value, kept", NullableText "any value, kept as its text".

#define ZT_WORLDLINE_TRANSACTION_STATUS_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                             \
    F(Int, deviceID, "deviceID")                           \
    F(Text, orderID, "orderID")                            \
    F(IntOr<0>, urn, "urn")

// Asks for the state of a sale. The urn falls back to 0 here, and is a number, whereas the cancel
// body below carries it as text.
struct WorldlineTransactionStatusRequest {
    // The expansion declares the members, so they appear nowhere else by name; adding, renaming or
    // retyping one means editing its row in the list above.
    ZT_WORLDLINE_TRANSACTION_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// "orderId" is spelled so here, unlike the other bodies; "type" is "Void" or "Sale".
#define ZT_WORLDLINE_CANCEL_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, orderId, "orderId")                            \
    F(Int, storeID, "storeID")                             \
    F(Int, deviceID, "deviceID")                           \
    F(Text, urn, "urn")                                    \
    F(Text, amount, "amount")                              \
    F(Text, type, "type")

// The urn and amount are both text here, although the answers read the same keys as whole numbers.
// A caller copying a urn from an answer has to convert it, for example 57 to "57".
struct WorldlineCancelTransactionRequest {
    ZT_WORLDLINE_CANCEL_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// Unlike the cancel body, this one has no urn or type. It carries two order ids, orderID and
// refundOrderID, together with the invoice number. Both ids are plain text, so the compiler will
// not notice if they are exchanged.
#define ZT_WORLDLINE_VOID_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, orderID, "orderID")                          \
    F(Text, refundOrderID, "refundOrderID")              \
    F(Int, storeID, "storeID")                           \
    F(Int, deviceID, "deviceID")                         \
    F(Text, amount, "amount")                            \
    F(Text, invoiceNumber, "invoiceNumber")

// Only toJson is declared, as for the other request bodies; the void echo that comes back is a
// separate type, WorldlineVoidRequestData, with its own keys.
struct WorldlineVoidTransactionRequest {
    ZT_WORLDLINE_VOID_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// --- answers: the objects under "response" --------------------------------------

// The twelve keys of the initiation, cancel and void answers; the three differ
// only in how "invoiceNumber" and "tokenisedValue" are read.
#define ZT_WORLDLINE_TXN_FIELDS(F, Loose)                       \
    F(WholeNumberOrNull, response_code, "response_code")         \
    F(OptionalRawText, response_message, "response_message")     \
    F(WholeNumberOrNull, urn, "urn")                             \
    F(OptionalRawText, tid, "tid")                               \
    F(WholeNumberOrNull, amount, "amount")                       \
    F(Loose, invoiceNumber, "invoiceNumber")                     \
    F(OptionalRawText, rrn, "rrn")                               \
    F(OptionalRawText, type, "type")                             \
    F(WholeNumberOrNull, cb_amt, "cb_amt")                       \
    F(OptionalRawText, app_code, "app_code")                     \
    F(Loose, tokenisedValue, "tokenisedValue")                   \
    F(WholeNumberOrNull, actionId, "actionId")

// Binds the Loose argument so that the list takes a single parameter, the form in which the
// structs expand it. Here invoiceNumber and tokenisedValue must be text or null, so an initiation
// answer with the number 123 as its invoiceNumber cannot be read.
#define ZT_WORLDLINE_TRANSACTION_RESPONSE_FIELDS(F) ZT_WORLDLINE_TXN_FIELDS(F, OptionalRawText)
// With Raw, an invoiceNumber of 123 or "123" is accepted and kept as it came. Code using these two
// values must therefore check their type first.
#define ZT_WORLDLINE_ANY_TXN_FIELDS(F) ZT_WORLDLINE_TXN_FIELDS(F, Raw)

// The "response" object of WorldlineInitiateResponse. The whole-number fields may be null, so a
// null response_code has to be handled apart from a code of 0.
struct WorldlineTransactionResponse {
    ZT_WORLDLINE_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

// Shares its field list with WorldlineVoidResponseData but is a distinct type, so a cancel answer
// cannot be passed by mistake where a void answer is expected. A row changed in the shared list
// changes both.
struct WorldlineCancelResponseData {
    ZT_WORLDLINE_ANY_TXN_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineCancelResponseData fromJson(const Json& json);
    Json toJson() const;
};

// The "response" object of WorldlineVoidResponse. If its keys ever diverge from those of the
// cancel answer, it needs a list of its own first.
struct WorldlineVoidResponseData {
    ZT_WORLDLINE_ANY_TXN_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineVoidResponseData fromJson(const Json& json);
    Json toJson() const;
};

// The two amounts, loan_amt and tran_amt, are text or null like the rest, unlike the whole-number
// amount of the surrounding status data. A bare number such as 500 does not fit this kind.
#define ZT_WORLDLINE_ADD_INFO_FIELDS(F)         \
    F(OptionalRawText, intru_type, "intru_type") \
    F(OptionalRawText, Acq_bank, "Acq_bank")     \
    F(OptionalRawText, Iss_bank, "Iss_bank")     \
    F(OptionalRawText, Tenure, "Tenure")         \
    F(OptionalRawText, loan_amt, "loan_amt")     \
    F(OptionalRawText, tran_amt, "tran_amt")

// Nested under "add_info" in WorldlineStatusData, where it is itself optional, so a reader must
// check that the record is present before looking at its fields.
struct WorldlineAddInfo {
    ZT_WORLDLINE_ADD_INFO_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineAddInfo fromJson(const Json& json);
    Json toJson() const;
};

// The kinds and spellings differ from the transaction list above. The key is "invoicenumber", all
// in lower case, and rrn, app_code and cb_amt are Raw here but typed there. JSON keys are
// case-sensitive, so changing the spelling to match the other messages would stop the value from
// being found.
#define ZT_WORLDLINE_STATUS_DATA_FIELDS(F)                                         \
    F(OptionalRawText, tid, "tid")                                                  \
    F(WholeNumberOrNull, amount, "amount")                                          \
    F(WholeNumberOrNull, billing_number, "billing_number")                          \
    F(WholeNumberOrNull, response_code, "response_code")                            \
    F(OptionalRawText, response_message, "response_message")                        \
    F(OptionalRawText, additional_attribute1, "additional_attribute1")              \
    F(OptionalRawText, additional_attribute2, "additional_attribute2")              \
    F(OptionalRawText, additional_attribute3, "additional_attribute3")              \
    F(Raw, rrn, "rrn")                                                              \
    F(OptionalRawText, card_scheme, "card_scheme")                                  \
    F(OptionalRawText, txn_date, "txn_date")                                        \
    F(OptionalRawText, txn_time, "txn_time")                                        \
    F(OptionalRawText, mid, "mid")                                                  \
    F(OptionalRawText, masked_card_number, "masked_card_number")                    \
    F(OptionalRawText, txn_type, "txn_type")                                        \
    F(OptionalRawText, status, "status")                                            \
    F(WholeNumberOrNull, urn, "urn")                                                \
    F(WholeNumberOrNull, fetch_count, "fetch_count")                                \
    F(WholeNumberOrNull, batchNumber, "batchNumber")                                \
    F(Raw, app_code, "app_code")                                                    \
    F(OptionalRawText, type, "type")                                                \
    F(Raw, invoicenumber, "invoicenumber")                                          \
    F(Raw, cb_amt, "cb_amt")                                                        \
    F(OptionalRawText, tokenised_value_of_card_number, "tokenised_value_of_card_number") \
    F(Raw, tvr, "tvr")                                                              \
    F(Raw, tsi, "tsi")                                                              \
    F(Raw, tc, "tc")                                                                \
    F(OptionalRawText, chip, "chip")                                                \
    F(OptionalRawText, card_holder_name, "card_holder_name")                        \
    F(OptionalRawText, aid, "aid")                                                  \
    F(OptionalRawText, capture_method, "capture_method")                            \
    F(WholeNumberOrNull, actionId, "actionId")                                      \
    F(OptionalRawText, TP_TXN_ID, "TP_TXN_ID")                                      \
    F(OptionalRawText, upi_txn_id, "upi_txn_id")                                    \
    F(Raw, request_urn, "request_urn")                                              \
    F(OptionalRecord<WorldlineAddInfo>, add_info, "add_info")

// The "response" object of WorldlineStatusResponse. Its status is text or null, while the
// envelope's own status is a flag; the two sit at different levels and are not interchangeable. It
// also has both urn, a whole number or null, and request_urn, which is kept as any value.
struct WorldlineStatusData {
    ZT_WORLDLINE_STATUS_DATA_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineStatusData fromJson(const Json& json);
    Json toJson() const;
};

// --- answers: the request echoes under "request" ----------------------------------

#define ZT_WORLDLINE_REQUEST_DATA_FIELDS(F)                         \
    F(OptionalRawText, tid, "tid")                                   \
    F(WholeNumberOrNull, amount, "amount")                           \
    F(OptionalRawText, organization_code, "organization_code")       \
    F(OptionalRawText, additional_attribute1, "additional_attribute1") \
    F(OptionalRawText, additional_attribute2, "additional_attribute2") \
    F(OptionalRawText, additional_attribute3, "additional_attribute3") \
    F(OptionalRawText, invoiceNumber, "invoiceNumber")               \
    F(OptionalRawText, rrn, "rrn")                                   \
    F(OptionalRawText, type, "type")                                 \
    F(OptionalRawText, cb_amt, "cb_amt")                             \
    F(OptionalRawText, app_code, "app_code")                         \
    F(OptionalRawText, tokenisedValue, "tokenisedValue")             \
    F(WholeNumberOrNull, actionId, "actionId")                       \
    F(WholeNumberOrNull, request_urn, "request_urn")

// The echo inside an initiation answer, not the body that is sent: the sale request is
// WorldLineTransactionRequest, which has different keys. There the amount is text, here it is a
// whole number or null.
struct WorldlineRequestData {
    ZT_WORLDLINE_REQUEST_DATA_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineRequestData fromJson(const Json& json);
    Json toJson() const;
};

// Adds urn to the keys of the initiation echo and reads three of them more loosely. With
// NullableText, invoiceNumber, cb_amt and request_urn may arrive as any value and are kept as
// text, so a request_urn of 57 becomes "57", where the initiation echo keeps the number 57.
#define ZT_WORLDLINE_CANCEL_REQUEST_DATA_FIELDS(F)                   \
    F(OptionalRawText, tid, "tid")                                    \
    F(WholeNumberOrNull, amount, "amount")                            \
    F(OptionalRawText, organization_code, "organization_code")        \
    F(OptionalRawText, additional_attribute1, "additional_attribute1") \
    F(OptionalRawText, additional_attribute2, "additional_attribute2") \
    F(OptionalRawText, additional_attribute3, "additional_attribute3") \
    F(OptionalRawText, rrn, "rrn")                                    \
    F(NullableText, invoiceNumber, "invoiceNumber")                   \
    F(OptionalRawText, type, "type")                                  \
    F(OptionalRawText, app_code, "app_code")                          \
    F(NullableText, cb_amt, "cb_amt")                                 \
    F(OptionalRawText, tokenisedValue, "tokenisedValue")              \
    F(WholeNumberOrNull, actionId, "actionId")                        \
    F(WholeNumberOrNull, urn, "urn")                                  \
    F(NullableText, request_urn, "request_urn")

// The "request" object of WorldlineCancelResponse. Since request_urn is text here and urn is a
// whole number, comparing the two needs a conversion.
struct WorldlineCancelRequestData {
    ZT_WORLDLINE_CANCEL_REQUEST_DATA_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineCancelRequestData fromJson(const Json& json);
    Json toJson() const;
};

// Has the same keys as the initiation echo, but invoiceNumber, cb_amt and tokenisedValue are Raw.
// They keep the JSON type they arrived with, whereas the cancel echo turns the first two into
// text.
#define ZT_WORLDLINE_VOID_REQUEST_DATA_FIELDS(F)                     \
    F(OptionalRawText, tid, "tid")                                    \
    F(WholeNumberOrNull, amount, "amount")                            \
    F(OptionalRawText, organization_code, "organization_code")        \
    F(OptionalRawText, additional_attribute1, "additional_attribute1") \
    F(OptionalRawText, additional_attribute2, "additional_attribute2") \
    F(OptionalRawText, additional_attribute3, "additional_attribute3") \
    F(Raw, invoiceNumber, "invoiceNumber")                            \
    F(OptionalRawText, rrn, "rrn")                                    \
    F(OptionalRawText, type, "type")                                  \
    F(Raw, cb_amt, "cb_amt")                                          \
    F(Raw, tokenisedValue, "tokenisedValue")                          \
    F(OptionalRawText, app_code, "app_code")                          \
    F(WholeNumberOrNull, actionId, "actionId")                        \
    F(WholeNumberOrNull, request_urn, "request_urn")

// The "request" object of WorldlineVoidResponse. It stays separate from WorldlineRequestData
// because a value that is legal here, such as a numeric cb_amt, would make the initiation echo
// unreadable.
struct WorldlineVoidRequestData {
    ZT_WORLDLINE_VOID_REQUEST_DATA_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineVoidRequestData fromJson(const Json& json);
    Json toJson() const;
};

// The smallest echo, with just three keys. As in the cancel echo, urn is numeric and request_urn
// is kept as text.
#define ZT_WORLDLINE_STATUS_REQUEST_FIELDS(F) \
    F(WholeNumberOrNull, urn, "urn")           \
    F(OptionalRawText, tid, "tid")             \
    F(NullableText, request_urn, "request_urn")

// An echo found in a status answer, despite its name; the body that is sent is
// WorldlineTransactionStatusRequest.
struct WorldlineStatusRequest {
    ZT_WORLDLINE_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineStatusRequest fromJson(const Json& json);
    Json toJson() const;
};

// --- the four envelopes -----------------------------------------------------------

#define ZT_WORLDLINE_INITIATE_RESPONSE_FIELDS(F)                        \
    F(RawFlag, status, "status")                                         \
    F(RawText, message, "message")                                       \
    F(OptionalRecord<WorldlineRequestData>, request, "request")          \
    F(OptionalRawText, encryptedRequest, "encryptedRequest")             \
    F(OptionalRawText, apiUrl, "apiUrl")                                 \
    F(WholeNumberOrNull, httpCode, "httpCode")                           \
    F(OptionalRecord<WorldlineTransactionResponse>, response, "response") \
    F(OptionalRawText, rawResponse, "rawResponse")

// Both nested records are optional, so a caller has to test response before using it, even when
// the envelope itself was read. The httpCode belongs to the envelope and is separate from the
// response_code inside response.
struct WorldlineInitiateResponse {
    ZT_WORLDLINE_INITIATE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineInitiateResponse fromJson(const Json& json);
    Json toJson() const;
};

// Like the cancel envelope, and unlike the initiation and void ones, it has no encryptedRequest.
#define ZT_WORLDLINE_STATUS_RESPONSE_FIELDS(F)                 \
    F(RawFlag, status, "status")                                \
    F(RawText, message, "message")                              \
    F(OptionalRecord<WorldlineStatusRequest>, request, "request") \
    F(OptionalRawText, apiUrl, "apiUrl")                        \
    F(WholeNumberOrNull, httpCode, "httpCode")                  \
    F(OptionalRecord<WorldlineStatusData>, response, "response") \
    F(OptionalRawText, rawResponse, "rawResponse")

// Pairs the short three-key echo with the longest answer record, so the details of a payment are
// found under response and not under request.
struct WorldlineStatusResponse {
    ZT_WORLDLINE_STATUS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineStatusResponse fromJson(const Json& json);
    Json toJson() const;
};

// The only envelope with updatedRows, which may be null; a null must not be taken for a count of
// 0.
#define ZT_WORLDLINE_CANCEL_RESPONSE_FIELDS(F)                            \
    F(RawFlag, status, "status")                                           \
    F(RawText, message, "message")                                         \
    F(OptionalRecord<WorldlineCancelRequestData>, request, "request")      \
    F(OptionalRawText, apiUrl, "apiUrl")                                   \
    F(WholeNumberOrNull, httpCode, "httpCode")                             \
    F(OptionalRecord<WorldlineCancelResponseData>, response, "response")   \
    F(OptionalRawText, rawResponse, "rawResponse")                         \
    F(WholeNumberOrNull, updatedRows, "updatedRows")

// Its request and response use the cancel-specific types, whose looser kinds accept values that
// the initiation types would refuse.
struct WorldlineCancelResponse {
    ZT_WORLDLINE_CANCEL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineCancelResponse fromJson(const Json& json);
    Json toJson() const;
};

// Has the same keys as the initiation envelope, encryptedRequest included; only the types of the
// nested request and response differ.
#define ZT_WORLDLINE_VOID_RESPONSE_FIELDS(F)                           \
    F(RawFlag, status, "status")                                        \
    F(RawText, message, "message")                                      \
    F(OptionalRecord<WorldlineVoidRequestData>, request, "request")     \
    F(OptionalRawText, encryptedRequest, "encryptedRequest")            \
    F(OptionalRawText, apiUrl, "apiUrl")                                \
    F(WholeNumberOrNull, httpCode, "httpCode")                          \
    F(OptionalRecord<WorldlineVoidResponseData>, response, "response")  \
    F(OptionalRawText, rawResponse, "rawResponse")

// Although its response type has the same fields as the cancel one, the two envelopes are
// unrelated types, so shared handling needs a template or separate overloads.
struct WorldlineVoidResponse {
    ZT_WORLDLINE_VOID_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static WorldlineVoidResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
