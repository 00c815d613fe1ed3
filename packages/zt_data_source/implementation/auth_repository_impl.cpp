/*
 * Carries sign-in, token, device-reset, password-recovery and demo requests to the server through
 * the shared ApiService and hands back the answers. Each method starts one call, passes the
 * pending task through getData and awaits the payload; no result is kept between calls. The login
 * and the third-party onboarding check turn their answers into an AuthenticatedData, and the
 * device reset checks its store id before it calls. Nothing is caught here, so a failure reaches
 * whoever awaits the returned task.
 */
#include "zt_data_source/implementation/auth_repository_impl.h"

#include <stdexcept>

#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/network/base_response.h"
#include "zt_core/utils/number_text.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;

// The request is taken by value, as the other methods take their arguments, so that it lives in
// the coroutine frame while the call is under way; a reference could dangle once the caller has
// moved on.
QCoro::Task<zt_core::AuthenticatedData> AuthRepositoryImpl::login(zt_core::LoginRequest request) {
    auto pending = api_->login(request);
    auto data = getData(std::move(pending));
    const zt_core::LoginResponse answer = co_await std::move(data);
    co_return zt_core::AuthenticatedData::fromLogin(answer);
}

QCoro::Task<zt_core::AuthClientResponse> AuthRepositoryImpl::generateClient(zt_core::AuthClientRequest request) {
    auto pending = api_->generateClient(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::AccessTokenInfo> AuthRepositoryImpl::generateToken(zt_core::GenerateTokenRequest request) {
    auto pending = api_->generateToken(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::ResetDeviceResponse> AuthRepositoryImpl::resetDevice(QString storeId, QString deviceId) {
    const std::optional<qint64> store = zt_core::parseIntegerText(storeId.toStdString());
    // Thrown before the API is touched: "42" goes on as 42, while a text that does not parse sends
    // nothing. Inside a coroutine the exception is held in the task and surfaces where that is
    // awaited.
    if (!store) throw std::invalid_argument("The store id is not a number: " + storeId.toStdString());
    auto pending = api_->resetDevice(*store, deviceId);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::SendOtpForForgotPasswordResponse> AuthRepositoryImpl::sendOtpForForgotPassword(
    zt_core::SendOtpForForgotPasswordRequest request) {
    auto pending = api_->sendOtpForForgotPassword(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::VerifyOtpForForgotPasswordResponse> AuthRepositoryImpl::verifyOtpForForgotPassword(
    zt_core::VerifyOtpForForgotPasswordRequest request) {
    auto pending = api_->verifyOtpForForgotPassword(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::UpdateLoginPasswordResponse> AuthRepositoryImpl::updateLoginPassword(
    zt_core::UpdateLoginPasswordRequest request) {
    auto pending = api_->updateLoginPassword(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::DemoRequestResponse> AuthRepositoryImpl::submitDemoRequest(zt_core::DemoRequest request) {
    auto pending = api_->submitDemoRequest(request);
    auto data = getData(std::move(pending));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::AuthenticatedData> AuthRepositoryImpl::checkThirdPartyUserOnboardingStatus(
    zt_core::CheckThirdPartyUserOnboardingStatusRequest request) {
    auto pending = api_->checkThirdPartyUserOnboardingStatus(request);
    auto data = getData(std::move(pending));
    const zt_core::CheckLoginStatusResponse answer = co_await std::move(data);
    // A new user yields no session but an exception, so callers have to handle this outcome as a
    // failure; with any value other than 1 the session below is built.
    if (answer.isNewUser == 1) throw std::runtime_error("User Not Signed Up");
    // Filled by hand, as this answer has another type than the one fromLogin takes; fields not
    // assigned here keep their defaults.
    zt_core::AuthenticatedData out;
    out.userID = answer.userID;
    out.chainID = answer.chainID;
    out.industry = zt_core::IndustryFactory::getIndustry(answer.industry, answer.industrySubType);
    out.stores = zt_core::AuthenticatedData::storeItemsOf(answer.storeList);
    // The rights are the server's: an answer without them grants none (the
    // -1 of an absent "isAdmin" or "roleID" is no administrator and no role).
    out.isAdmin = answer.isAdmin > 0;
    out.roleID = answer.roleID;
    co_return out;
}

}  // namespace zt_data_source
