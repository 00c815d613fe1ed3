#pragma once

#include <optional>
#include <variant>

#include <QString>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_payment {

struct PaymentInitial {};
struct PaymentLoading {};
struct PaymentError {
    QString message;
    // The call went out and its answer was lost: the terminal may have
    // started the payment (see ErrorResponse::answerLost).
    bool answerLost = false;
};
// The payment request expired (outcome code 415 or -11).
struct PaymentExpired {
    QString message;
};
struct PaymentCancelled {
    QString message;
    // The terminal ended it unpaid (a decline, or a cancel it did not
    // confirm): the screen says so as a failure.
    bool declined = false;
};
// Started: the screen polls with the reference id. The last six fields are
// filled by the sibling product's rails only.
struct PaymentCheckStatus {
    QString message;
    QString referenceId;
    double amount = 0;
    PaymentProviderType provider;
    PaymentType paymentType = PaymentType::card;
    QString requestId;
    QString expiry;
    QString paymentRequestId;
    QString paymentText;  // the account to pay into, or the USSD string
    std::optional<double> fee;
    std::optional<double> tax;
};
// The tender is paid, or the refund line recorded.
struct PaymentSuccess {
    zt_core::OrderPayment orderPayment;
    zt_core::AcceptPaymentModel acceptModel;
    zt_core::Payment paymentMode;
};
// An interrupted terminal payment found or being verified.
struct PendingPaymentFoundState {
    zt_database::PendingPaymentEntityData record;
    bool isLoading = false;
    std::optional<bool> isSuccess;  // absent while unknown
    QString message;
};

using PaymentState = std::variant<PaymentInitial, PaymentLoading, PaymentError, PaymentExpired, PaymentCancelled,
                                  PaymentCheckStatus, PaymentSuccess, PendingPaymentFoundState>;

}  // namespace zt_payment
