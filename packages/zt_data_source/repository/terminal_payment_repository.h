/*
 * Declares the abstract interfaces through which a caller drives five kinds of payment terminal,
 * each step being an asynchronous task with its own request struct. A payment starts with an
 * initiate or upload call, is followed through the status call, and may be ended by whichever of
 * cancel, void or refund its terminal kind offers. The interfaces hand out no session or handle
 * between these calls, so what ties a later step to its sale has to travel in the request.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/models/sale/pine_labs_records.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/models/sale/world_line_transaction_request.h"
#include "zt_core/models/sale/worldline_records.h"

namespace zt_data_source {

// The network payment terminals: one back-office call per step of a payment.
// Polling, time-outs and the meaning of the answers are the adapters'; every
// operation throws the call's error.
class NetworkDevicePaymentRepository {
public:
    // Lets an owner delete an implementation through a pointer to this interface; without a
    // virtual destructor that would be undefined behaviour.
    virtual ~NetworkDevicePaymentRepository() = default;

    // The request is taken by value because a coroutine keeps its parameters in its own frame: a
    // reference could dangle once the caller's object is gone while the call is suspended. An
    // empty terminalChainId is distinct from 0, so pass std::nullopt when there is no id.
    virtual QCoro::Task<zt_core::NetworkDeviceTransactionResponse> initiateNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::NetworkDevicePaymentStatusResponse> getNetworkDevicePaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::NetworkDevicePaymentStatusRequest request) = 0;
    virtual QCoro::Task<zt_core::NetworkDeviceCancelTransactionResponse> cancelNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceCancelTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::NetworkDeviceVoidTransactionResponse> voidNetworkDeviceTransaction(
            std::optional<qint64> terminalChainId, zt_core::NetworkDeviceVoidTransactionRequest request) = 0;
    // Unlike the payment steps above, this one takes a plain chainId, so the caller must have a
    // chain before it can map a configuration.
    virtual QCoro::Task<zt_core::PaymentConfigResponse> mapNetworkDevicePaymentConfiguration(
            qint64 chainId, zt_core::MapNetworkDevicePaymentConfigurationRequest request) = 0;
};

// The Worldline terminals, likewise.
class WorldLineRepository {
public:
    virtual ~WorldLineRepository() = default;

    virtual QCoro::Task<zt_core::WorldlineInitiateResponse> initiateTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldLineTransactionRequest request) = 0;
    // A failure is rethrown where the returned task is awaited, so a task that is dropped without
    // being awaited loses its error.
    virtual QCoro::Task<zt_core::WorldlineStatusResponse> getWorldLinePaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::WorldlineTransactionStatusRequest request) = 0;
    virtual QCoro::Task<zt_core::WorldlineCancelResponse> cancelTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldlineCancelTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::WorldlineVoidResponse> voidTransaction(
            std::optional<qint64> terminalChainId, zt_core::WorldlineVoidTransactionRequest request) = 0;
};

// The Razorpay terminals, likewise.
class RazorpayRepository {
public:
    virtual ~RazorpayRepository() = default;

    virtual QCoro::Task<zt_core::RazorpayPaymentResponse> initiatePayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::RazorpayPaymentResponse> checkPaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) = 0;
    // Status, cancel and refund share one request type and one response type. Only the method
    // called tells them apart, and the compiler will not catch a mix-up.
    virtual QCoro::Task<zt_core::RazorpayPaymentResponse> cancelPayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) = 0;
    virtual QCoro::Task<zt_core::RazorpayPaymentResponse> refundPayment(
            std::optional<qint64> terminalChainId, zt_core::RazorpayStatusRequest request) = 0;
};

// The Paytm terminals, likewise.
class PaytmRepository {
public:
    virtual ~PaytmRepository() = default;

    virtual QCoro::Task<zt_core::PaytmTransactionResponse> initiateTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::PaytmStatusResponse> getPaymentStatus(
            std::optional<qint64> terminalChainId, zt_core::PaytmTransactionStatusRequest request) = 0;
    // Answers with the same type as initiateTransaction, while a void has its own response type.
    virtual QCoro::Task<zt_core::PaytmTransactionResponse> cancelTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmCancelTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::PaytmVoidTransactionResponse> voidTransaction(
            std::optional<qint64> terminalChainId, zt_core::PaytmVoidTransactionRequest request) = 0;
};

// The Pine Labs cloud terminals, over their own client: a sale and a void are
// both an upload of a billed transaction; there is no cancel. Both throw the
// call's error; the result codes inside an answer are the adapter's to read.
class PineLabsRepository {
public:
    virtual ~PineLabsRepository() = default;

    // There is no chain id parameter here, and whether the upload is a sale or a void depends on
    // the request alone.
    virtual QCoro::Task<zt_core::PineLabsCardPaymentInitiationResponse> uploadTransaction(
            zt_core::PineLabsTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::PineLabsCardPaymentStatusResponse> checkTransactionStatus(
            zt_core::PineLabsStatusRequest request) = 0;
};

}  // namespace zt_data_source
