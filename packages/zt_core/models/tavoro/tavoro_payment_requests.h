#pragma once

// The request bodies of the sibling product's payment rails. Amounts that go
// out as text are the shortest decimal text that reads back as the same
// value, with ".0" after a whole amount (1500 goes as "1500.0"); the status
// check sends its amount as a JSON number.

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Opens a bank-transfer payment request on the merchant's terminal.
struct TavoroBankTransferInitiateRequest {
    double amount = 0;
    QString terminalId;
    QString storeId;

    Json toJson() const;
};

// The status check of all three rails: the payment request id and the amount.
struct TavoroBankXferCheckPaymentRequest {
    QString paymentRequestId;
    double amount = 0;

    Json toJson() const;
};

// A bank USSD request for the chosen bank. The customer's phone, the position
// and the build version always go out as null.
struct InitiateBankUssdPaymentsRequest {
    double amount = 0;
    QString terminalId;
    QString bankPublicId;

    Json toJson() const;
};

// Asks the payer's Duro account to pay into the store.
struct InitiatePayWithDuroRequest {
    double amount = 0;
    QString accountIdentifier;
    QString storeId;

    Json toJson() const;
};

// Cancels a request of any of the three rails by its external reference.
struct TavoroCancelPaymentRequest {
    QString externalReferenceNumber;

    Json toJson() const;
};

// The banks offered for USSD funding; the business is always "tavoro" and the
// position and build version go out as null.
struct GetUssdPaymentsBanksRequest {
    QString businessName = QStringLiteral("tavoro");

    Json toJson() const;
};

}  // namespace zt_core
