#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/store_shift_request.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/models/tavoro/tavoro_account_requests.h"
#include "zt_core/models/tavoro/tavoro_token_response.h"
#include "zt_core/models/user/user_info.h"
#include "zt_core/network/resource.h"

namespace zt_auth {

// The sign-in use cases the session, the start-up decision and the token
// renewal call. Each is looked up in the service locator at the call; the
// operations are virtual so that the repositories' implementations (and the
// tests' stand-ins) plug in under the same type.

// A new back-office access token by the client-credentials grant.
class GenerateAccessTokenUseCase {
public:
    virtual ~GenerateAccessTokenUseCase() = default;
    // Result with the token text, or Error with the back office's message.
    virtual QCoro::Task<zt_core::Resource<QString>> call(QString clientId, QString clientSecret) = 0;
};

// Whether the back office still accepts the client credentials.
class MerchantInfoUseCase {
public:
    virtual ~MerchantInfoUseCase() = default;
    // The first entry of the back office's answer; Error for an error answer,
    // a transport failure or an empty list.
    virtual QCoro::Task<zt_core::Resource<zt_core::MerchantLoggedInfo>> call(zt_core::ClientInfo clientInfo) = 0;
};

// The employee of the local database whose login status is 1.
class GetLoggedInUserUseCase {
public:
    virtual ~GetLoggedInUserUseCase() = default;
    // Error ("User not found") when nobody is signed in.
    virtual QCoro::Task<zt_core::Resource<zt_core::UserInfo>> call() = 0;
};

// The shift operations sign-in needs.
class ShiftUseCase {
public:
    virtual ~ShiftUseCase() = default;
    // The active shift of the local shift table (newest by start date, then
    // by id), none when there is none.
    virtual QCoro::Task<zt_core::Resource<std::optional<zt_core::StoreShiftRequest>>> getOpenShiftInfo() = 0;
    // Opens (or closes) the shift on the back office for the session's store.
    virtual QCoro::Task<zt_core::Resource<zt_core::StoreShiftResponse>> openShift(zt_core::StoreShiftRequest request) = 0;
    virtual QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> closeShift(zt_core::StoreShiftRequest request) = 0;
    // Writes the opened shift into the local table (insert, or update of the
    // row with the same batch id), and marks a closed one closed.
    virtual QCoro::Task<zt_core::Resource<qint64>> setShiftOpenInLocalDb(zt_core::StoreShiftRequest request) = 0;
    virtual QCoro::Task<zt_core::Resource<bool>> setShiftCloseInLocalDb(zt_core::StoreShiftRequest request) = 0;
    // Whether any row of the local shift table is active.
    virtual QCoro::Task<zt_core::Resource<bool>> checkIsShiftAlreadyOpen() = 0;
};

// Deletes every counter row of the local database.
class DeleteCounterUseCase {
public:
    virtual ~DeleteCounterUseCase() = default;
    // The number of rows deleted.
    virtual QCoro::Task<int> call() = 0;
};

// Deletes every row of every local table in one transaction.
class DeleteLocalDatabase {
public:
    virtual ~DeleteLocalDatabase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> deleteLocalDatabase() = 0;
};

// The chain, store, registered device and user records of the session.
class GetSessionMeta {
public:
    virtual ~GetSessionMeta() = default;
    // Error with the failure text and code -1 when an id or a record is missing.
    virtual QCoro::Task<zt_core::Resource<zt_core::SessionMeta>> call() = 0;
};

// The sibling product's token request: a password grant at sign-in, a
// refresh grant at renewal (a wire record: fields without a value are left out).
using TavoroTokenRequest = zt_core::TavoroTokenRequest;
// The grant's answer is a wire record, listed by the response parser.
using TavoroTokenResponse = zt_core::TavoroTokenResponse;
// Registered only by an app that signs in with the sibling product's account.
class TavoroTokenAuthUseCase {
public:
    virtual ~TavoroTokenAuthUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<TavoroTokenResponse>> getTavoroToken(TavoroTokenRequest request) = 0;
};

}  // namespace zt_auth
