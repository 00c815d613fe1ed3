#pragma once

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_core/models/sale/nector_results.h"

namespace zt_data_source {

// The one-time password a customer quotes before loyalty points are redeemed.
class LoyaltyRepository {
public:
    virtual ~LoyaltyRepository() = default;

    virtual QCoro::Task<zt_core::SendOtpLoyaltyVerificationResponse> sendRedeemLoyaltyOtp(
        qint64 chainId, zt_core::SendRedeemOtpRequest request) = 0;
};

// The Nector loyalty platform. Preview, redemption and reversal are one call
// told apart by the request's action. An answer without a customer item is
// no error: the preview is unavailable, the redemption's flag false, the
// search the not-found balances. Failed calls throw their error.
class NectorRepository {
public:
    virtual ~NectorRepository() = default;

    virtual QCoro::Task<zt_core::NectorOtpResponse> sendOtp(qint64 chainId, zt_core::NectorSendOtpRequest request) = 0;
    virtual QCoro::Task<zt_core::NectorBalances> searchCustomer(qint64 chainId, QString mobileNumber) = 0;
    // Available only with a customer item, a first promotion and a points
    // balance; the promotions with a title or description and the offers
    // with a description are listed.
    virtual QCoro::Task<zt_core::NectorLoyaltyPreview> fetchLoyaltyPreview(qint64 chainId,
                                                                           zt_core::NectorRedemptionRequest request) = 0;
    virtual QCoro::Task<zt_core::NectorRedemptionResult> performRedemption(qint64 chainId,
                                                                           zt_core::NectorRedemptionRequest request) = 0;
    virtual QCoro::Task<zt_core::NectorRedemptionResponse> revertRedemption(qint64 chainId,
                                                                            zt_core::NectorRedemptionRequest request) = 0;
};

}  // namespace zt_data_source
