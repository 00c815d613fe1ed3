#include "zt_core/models/sale/order_payment.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

OrderPayment OrderPayment::create(const Account& account, const Payment& payment, const Transaction& transaction,
                                  double amount) {
    OrderPayment p;
    p.accountName = account.name;
    p.accountType = account.type;
    p.accountId = account.id;
    p.paymentType = payment.key;
    p.paymentName = payment.name;
    p.amount = amount;
    p.referenceId = transaction.referenceId;
    p.uniqueReferenceID = transaction.uniqueReferenceID;
    p.manualEntry = transaction.manualEntry;
    p.cardType = transaction.cardType;
    p.creditNoteID = transaction.creditNoteID;
    p.transactionID = transaction.transactionNumber;
    p.lastFourDigits = transaction.lastDigits;
    p.bankRRN = transaction.bankRRN;
    if (payment.key == QLatin1String("PAYMENT_LOYALTY")) p.loyaltyName = transaction.loyaltyName;
    p.paymentSubID = 0;
    p.pinVerified = false;
    p.signatureRequired = false;
    return p;
}

OrderPayment OrderPayment::fromJson(const Json& map) {
    OrderPayment p;
    p.accountName = MapParse::parseString(map, "accountName");
    p.accountType = MapParse::parseString(map, "accountType");
    p.amount = MapParse::parseDouble(map, "amount");
    p.accountId = MapParse::parseInt(map, "accountId");
    p.referenceId = MapParse::parseString(map, "referenceId");
    p.uniqueReferenceID = MapParse::parseString(map, "uniqueReferenceID");
    p.manualEntry = MapParse::parseBool(map, "manualEntry");
    p.cardType = MapParse::parseString(map, "cardType");
    p.tenderAmount = MapParse::optionalNumberAsDouble(map, "tenderAmount");
    p.changeAmount = MapParse::optionalNumberAsDouble(map, "changeAmount");
    p.tenderAmountCurrency = MapParse::optionalText(map, "tenderAmountCurrency");
    p.changeAmountCurrency = MapParse::optionalText(map, "changeAmountCurrency");
    p.shortAmount = MapParse::optionalNumberAsDouble(map, "shortAmount");
    p.creditNoteID = MapParse::parseIntOrNull(map, "creditNoteID");
    p.loyaltyName = MapParse::optionalText(map, "loyaltyName");
    p.transactionID = MapParse::parseString(map, "transactionID");
    p.acquiringBankCode = MapParse::optionalText(map, "acquiringBankCode");
    p.approvalCode = MapParse::optionalText(map, "approvalCode");
    p.lastFourDigits = MapParse::parseString(map, "lastFourDigits");
    p.paymentType = MapParse::parseString(map, "paymentType");
    p.paymentName = MapParse::parseString(map, "paymentName");
    p.paymentSubID = MapParse::parseInt(map, "paymentSubID", 0);
    p.cardHolderName = MapParse::optionalText(map, "cardHolderName");
    p.expDate = MapParse::optionalText(map, "expDate");
    p.partyName = MapParse::optionalText(map, "partyName");
    p.batchNo = MapParse::optionalText(map, "batchNo");
    p.roc = MapParse::optionalText(map, "roc");
    p.pinVerified = MapParse::parseBool(map, "pinVerified");
    p.signatureRequired = MapParse::parseBool(map, "signatureRequired");
    p.bankRRN = MapParse::parseString(map, "bankRRN");
    p.posDate = MapParse::optionalText(map, "posDate");
    p.paymentTerminal = MapParse::optionalText(map, "paymentTerminal");
    return p;
}

Json OrderPayment::toJson() const {
    Json j = Json::object();
    j["accountName"] = accountName;
    j["accountType"] = accountType;
    j["amount"] = amount;
    j["accountId"] = accountId;
    j["referenceId"] = referenceId;
    j["uniqueReferenceID"] = uniqueReferenceID;
    j["manualEntry"] = manualEntry;
    j["cardType"] = cardType;
    j["tenderAmount"] = tenderAmount;
    j["changeAmount"] = changeAmount;
    j["tenderAmountCurrency"] = tenderAmountCurrency;
    j["changeAmountCurrency"] = changeAmountCurrency;
    j["shortAmount"] = shortAmount;
    j["creditNoteID"] = creditNoteID;
    j["loyaltyName"] = loyaltyName;
    j["transactionID"] = transactionID;
    j["acquiringBankCode"] = acquiringBankCode;
    j["approvalCode"] = approvalCode;
    j["lastFourDigits"] = lastFourDigits;
    j["paymentType"] = paymentType;
    j["paymentName"] = paymentName;
    j["paymentSubID"] = paymentSubID;
    j["cardHolderName"] = cardHolderName;
    j["expDate"] = expDate;
    j["partyName"] = partyName;
    j["batchNo"] = batchNo;
    j["roc"] = roc;
    j["pinVerified"] = pinVerified;
    j["signatureRequired"] = signatureRequired;
    j["bankRRN"] = bankRRN;
    j["posDate"] = posDate;
    j["paymentTerminal"] = paymentTerminal;
    return j;
}

}  // namespace zt_core
