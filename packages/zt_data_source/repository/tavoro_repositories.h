#pragma once

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/fee_breakdown_response.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/tavoro/tavoro_account_requests.h"
#include "zt_core/models/tavoro/tavoro_account_responses.h"
#include "zt_core/models/tavoro/tavoro_device_validation_response.h"
#include "zt_core/models/tavoro/tavoro_payment_requests.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/models/tavoro/tavoro_token_response.h"

namespace zt_data_source {

// The sibling product's operations. Each sends one request record (as its
// JSON form) and returns the answer read as its record, or throws
// the call's ErrorResponse (an answer of another shape is unreadable, 555);
// none keeps anything.
class TavoroAuthRepo {
public:
    using Json = zt_core::Json;
    virtual ~TavoroAuthRepo() = default;
    virtual QCoro::Task<zt_core::TavoroTokenResponse> getTavoroToken(zt_core::TavoroTokenRequest request) = 0;
    virtual QCoro::Task<zt_core::GetTavoroMerchantData> getMerchantData(zt_core::TavoroMerchantDataRequest request) = 0;
    virtual QCoro::Task<zt_core::RegisterDeviceForAuthResponse> registerDevice(zt_core::RegisterDeviceForAuthAuthRequest request) = 0;
    virtual QCoro::Task<zt_core::TavoroDeviceValidationResponse> validateDevice(zt_core::DeviceValidationConfirmRequest request) = 0;
};

class TavoroPaymentRepository {
public:
    using Json = zt_core::Json;
    virtual ~TavoroPaymentRepository() = default;
    virtual QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> initiateBankTransferPayment(zt_core::TavoroBankTransferInitiateRequest request) = 0;
    virtual QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkBankTransferPayment(zt_core::TavoroBankXferCheckPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::GetUssdPaymentsBanksResponse> getUssdPaymentsBanks(zt_core::GetUssdPaymentsBanksRequest request) = 0;
    virtual QCoro::Task<zt_core::InitiateBankUssdPaymentsResponse> initiateUssdPayment(zt_core::InitiateBankUssdPaymentsRequest request) = 0;
    virtual QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkUssdBankPayment(zt_core::TavoroBankXferCheckPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::TavoroBankTransferInitiateResponse> initiatePayWithDuro(zt_core::InitiatePayWithDuroRequest request) = 0;
    virtual QCoro::Task<zt_core::TavoroBankXferCheckPaymentResponse> checkPayWithDuroPayment(zt_core::TavoroBankXferCheckPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::FeeBreakdownResponse> getFeeBreakdown() = 0;
    virtual QCoro::Task<zt_core::TavoroCancelPaymentResponse> cancelPayment(zt_core::TavoroCancelPaymentRequest request) = 0;
};

class ExportTransactionHistoryRepository {
public:
    using Json = zt_core::Json;
    virtual ~ExportTransactionHistoryRepository() = default;
    // The history list's request record, sent to the sibling product.
    virtual QCoro::Task<zt_core::ExportTransactionHistoryResponse> exportTransactionHistory(zt_core::MerchantTransactionHistoryRequest request) = 0;
};

class AccountBalanceRepository {
public:
    using Json = zt_core::Json;
    virtual ~AccountBalanceRepository() = default;
    virtual QCoro::Task<zt_core::GetAccountBalanceResponse> getAccountBalance() = 0;
};

// The sibling product's cloud (send-to-POS) terminal, relayed by the back
// office under the cloud chain's id: start, ask, cancel while pending. One
// request each; the answer as it was parsed, or the call's ErrorResponse.
class TavoroCloudPaymentRepository {
public:
    virtual ~TavoroCloudPaymentRepository() = default;
    virtual QCoro::Task<zt_core::InitiateCloudPaymentResponse> initiateCloudPayment(
            QString cloudChainId, zt_core::InitiateCloudPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::CheckStatusCloudPaymentResponse> checkStatusCloudPayment(
            QString cloudChainId, zt_core::CheckStatusCloudPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::CancelCloudPaymentResponse> cancelCloudPayment(
            QString cloudChainId, zt_core::CancelCloudPaymentRequest request) = 0;
};

// One page of the wallet's transaction history, from the back office; the
// page is the request's "pageNumber". A chain id of -1 stands for a session
// without one.
class MerchantTransactionRepository {
public:
    virtual ~MerchantTransactionRepository() = default;
    virtual QCoro::Task<zt_core::MerchantTransactionResponse> getMerchantTransactionHistory(
            qint64 chainId, zt_core::MerchantTransactionHistoryRequest request) = 0;
};

}  // namespace zt_data_source
