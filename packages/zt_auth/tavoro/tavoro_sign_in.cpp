/*
 * Signs a merchant in with a Tavoro account and checks a staff member through the same token
 * request. The merchant's path runs over events: a granted token is stored and answered with
 * MerchantDataRequired, GetMerchantData then fills the session, and its handler adds the
 * CheckLoginStatus event that can end in TavoroAuthSuccess. An unregistered device leaves this
 * path for the one-time password events. Repository calls are wrapped as a Resource, which
 * handlers read as a Result or an Error. Both sign-ins write their tokens to the same shared
 * secret store, so the later one replaces the earlier pair.
 */
#include "zt_auth/tavoro/tavoro_sign_in.h"

#include "zt_auth/session/session_manager.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/config/app_config.h"
#include "zt_core/network/error_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/tavoro_repositories.h"

namespace zt_auth {

namespace {

using zt_core::Json;

const QString kTavoroTag = QStringLiteral("TavoroAuthBloc");

// Keeps the repository alive for as long as its call runs.
template <typename Record, typename Request>
QCoro::Task<Record> tavoroRecordCall(std::shared_ptr<zt_data_source::TavoroAuthRepo> repo,
                                     QCoro::Task<Record> (zt_data_source::TavoroAuthRepo::*operation)(Request),
                                     Request body) {
    // The member pointer picks the repository call, so one helper serves the four Tavoro use
    // cases. `repo` is a by-value parameter and so lives in the coroutine frame until the awaited
    // call has ended.
    auto call = ((*repo).*operation)(std::move(body));
    co_return co_await std::move(call);
}

std::shared_ptr<SessionSecretStore> tavoroSecrets() { return SessionSecretStore::shared(); }

std::shared_ptr<zt_core::AppPreference> tavoroPrefs() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// The grant both sign-ins ask for: the typed name and password from this device.
TavoroTokenRequest tavoroPasswordGrant(const QString& userName, const QString& password, const QString& deviceId) {
    return TavoroTokenRequest::passwordGrant(userName, password, deviceId);
}

// Both sign-ins keep the granted pair the same way.
void storeTavoroTokens(const TavoroTokenResponse& token) {
    // Both keys are written together, so a refresh token from an earlier sign-in does not stay
    // beside a newer access token.
    const auto secrets = tavoroSecrets();
    secrets->put(QString::fromLatin1(SessionSecretStore::tavoroTokenKey), token.token);
    secrets->put(QString::fromLatin1(SessionSecretStore::refreshTokenKey), token.refreshToken);
}

// Gives a pointer into `answer`, or null when the call did not succeed. The pointer is valid only
// as long as `answer` is, so callers keep the answer in a named local.
template <typename T>
const T* tavoroResult(const zt_core::Resource<T>& answer) {
    if (const auto* ok = std::get_if<zt_core::Result<T>>(&answer)) return &ok->data;
    return nullptr;
}

// Call this only after tavoroResult gave null: std::get throws std::bad_variant_access when the
// answer holds something other than an Error. The reference points into `answer` too.
template <typename T>
const zt_core::Error<T>& tavoroError(const zt_core::Resource<T>& answer) {
    return std::get<zt_core::Error<T>>(answer);
}

// The registration is checked before the lookup, so a missing AppConfig gives an empty address and
// the failure message can still be built. A config without a support address gives the same.
QString tavoroSupportEmail() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return QString();
    return zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->supportEmail.value_or(QString());
}

template <typename T>
std::shared_ptr<T> tavoroLookUp() {
    return zt_core::CoreDependencyInjection::inject<T>();
}

}  // namespace

// ---- use cases ----

QCoro::Task<zt_core::Resource<TavoroTokenResponse>> TavoroTokenAuthUseCaseImpl::getTavoroToken(TavoroTokenRequest request) {
    // The repository's answer or failure comes back as a Resource, which lets the handlers branch
    // on a value.
    return zt_core::blockResource<TavoroTokenResponse>(tavoroRecordCall<TavoroTokenResponse, TavoroTokenRequest>(
        repo_, &zt_data_source::TavoroAuthRepo::getTavoroToken, std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::GetTavoroMerchantData>> GetMerchantDataUseCase::getMerchantData(
    TavoroMerchantDataRequest request) {
    return zt_core::blockResource<zt_core::GetTavoroMerchantData>(
        tavoroRecordCall<zt_core::GetTavoroMerchantData, TavoroMerchantDataRequest>(
            repo_, &zt_data_source::TavoroAuthRepo::getMerchantData, request));
}

QCoro::Task<zt_core::Resource<zt_core::RegisterDeviceForAuthResponse>> RegisterDeviceUseCase::call(
    zt_core::RegisterDeviceForAuthAuthRequest request) {
    return zt_core::blockResource<zt_core::RegisterDeviceForAuthResponse>(
        tavoroRecordCall<zt_core::RegisterDeviceForAuthResponse, zt_core::RegisterDeviceForAuthAuthRequest>(
            repo_, &zt_data_source::TavoroAuthRepo::registerDevice, std::move(request)));
}

QCoro::Task<zt_core::Resource<TavoroDeviceValidationResponse>> ValidateDeviceUseCase::call(
    zt_core::DeviceValidationConfirmRequest request) {
    return zt_core::blockResource<TavoroDeviceValidationResponse>(tavoroRecordCall<TavoroDeviceValidationResponse, zt_core::DeviceValidationConfirmRequest>(
        repo_, &zt_data_source::TavoroAuthRepo::validateDevice, std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::AuthenticatedData>> CheckLoginStatusUseCase::getThirdPartyUserOnboardingStatus(
    zt_core::CheckThirdPartyUserOnboardingStatusRequest request) {
    // This one goes to AuthRepository directly, without tavoroRecordCall, which is typed for
    // TavoroAuthRepo.
    return zt_core::blockResource<zt_core::AuthenticatedData>(
        auth_->checkThirdPartyUserOnboardingStatus(std::move(request)));
}

QCoro::Task<void> TavoroAuthUseCaseModule::provide() {
    // The factories below refer to the locator itself, not to this module, so the module may be
    // gone when they run but the locator may not. Each repository is looked up when its use case
    // is asked for, so it can be registered after this method has run.
    zt_core::ServiceLocator& l = locator_;
    l.registerFactory<TavoroTokenAuthUseCase>(
        [&l] { return std::make_shared<TavoroTokenAuthUseCaseImpl>(l.get<zt_data_source::TavoroAuthRepo>()); });
    l.registerFactory<RegisterDeviceUseCase>(
        [&l] { return std::make_shared<RegisterDeviceUseCase>(l.get<zt_data_source::TavoroAuthRepo>()); });
    l.registerFactory<ValidateDeviceUseCase>(
        [&l] { return std::make_shared<ValidateDeviceUseCase>(l.get<zt_data_source::TavoroAuthRepo>()); });
    l.registerFactory<GetMerchantDataUseCase>(
        [&l] { return std::make_shared<GetMerchantDataUseCase>(l.get<zt_data_source::TavoroAuthRepo>()); });
    l.registerFactory<CheckLoginStatusUseCase>(
        [&l] { return std::make_shared<CheckLoginStatusUseCase>(l.get<zt_data_source::AuthRepository>()); });
    // Nothing is awaited here; the co_return is what makes the method a coroutine and gives it its
    // Task.
    co_return;
}

// ---- the merchant's sign-in ----

TavoroAuthBloc::TavoroAuthBloc(std::shared_ptr<TavoroTokenAuthUseCase> tokens, std::optional<zt_core::DeviceInfo> device,
                               QObject* parent)
    : Bloc(TavoroAuthInitial{}, parent),
      tokens_(std::move(tokens)),
      merchantData_(tavoroLookUp<GetMerchantDataUseCase>()),
      registerDevice_(tavoroLookUp<RegisterDeviceUseCase>()),
      validateDevice_(tavoroLookUp<ValidateDeviceUseCase>()),
      checkLogin_(tavoroLookUp<CheckLoginStatusUseCase>()),
      device_(std::make_shared<std::optional<zt_core::DeviceInfo>>(std::move(device))) {
    // From here each event type is tied to its handler. The event and the emitter are moved into
    // the handler's own parameters, so they stay valid while it is suspended. The use cases looked
    // up above must be registered before the bloc is built.
    onAsync<DuroTokenRequested>([this](DuroTokenRequested e, zt_core::StateEmitter<TavoroAuthState> out) {
        return onToken(std::move(e), std::move(out));
    });
    onAsync<GetMerchantData>([this](GetMerchantData e, zt_core::StateEmitter<TavoroAuthState> out) {
        return onMerchantData(std::move(e), std::move(out));
    });
    onAsync<CheckLoginStatus>([this](CheckLoginStatus e, zt_core::StateEmitter<TavoroAuthState> out) {
        return onCheckLogin(std::move(e), std::move(out));
    });
    onAsync<SendOtpToRegisterDeviceEvent>(
        [this](SendOtpToRegisterDeviceEvent e, zt_core::StateEmitter<TavoroAuthState> out) {
            return onSendOtp(std::move(e), std::move(out));
        });
    onAsync<OtpSubmitted>([this](OtpSubmitted e, zt_core::StateEmitter<TavoroAuthState> out) {
        return onOtp(std::move(e), std::move(out));
    });
    // A device handed in by the caller is used as it is, and no reading is started.
    if (!*device_) {
        auto slot = device_;
        // The slot is passed as an argument, not captured: the closure is a temporary that is gone
        // after this statement, while its coroutine may still be waiting. Parameters are kept in
        // the coroutine frame, so the shared slot also survives a bloc destroyed before the
        // reading ends.
        zt_logging::runGuarded(
            [](std::shared_ptr<std::optional<zt_core::DeviceInfo>> into) -> QCoro::Task<void> {
                auto reading = zt_core::DeviceHelper::findDeviceInfo();
                zt_core::DeviceInfo info = co_await std::move(reading);
                // deviceInfo() may have filled the slot during the wait; its value is then kept.
                if (!*into) *into = std::move(info);
            }(slot),
            kTavoroTag);
    }
}

// Gives the device details from the slot when they are there, and otherwise reads them and fills
// it. It does not join a reading begun by the constructor but starts its own, so two readings can
// run at once.
QCoro::Task<zt_core::DeviceInfo> TavoroAuthBloc::deviceInfo() {
    // The local copy of the pointer keeps the slot alive over the wait, so the write after it does
    // not go through `this`.
    auto slot = device_;
    if (*slot) co_return zt_core::DeviceInfo(**slot);
    auto reading = zt_core::DeviceHelper::findDeviceInfo();
    zt_core::DeviceInfo info = co_await std::move(reading);
    *slot = info;
    co_return info;
}

// Asks for a token with the typed name and password and ends in one of three states:
// MerchantDataRequired, OtpFlowRequired or TavoroAuthFailure. The merchant data is not fetched
// here; that takes a GetMerchantData event.
QCoro::Task<void> TavoroAuthBloc::onToken(DuroTokenRequested event, zt_core::StateEmitter<TavoroAuthState> out) {
    out(TavoroAuthLoading{});
    try {
        auto asking = tokens_->getTavoroToken(tavoroPasswordGrant(event.userName, event.password, event.deviceId));
        const auto answer = co_await std::move(asking);
        if (const auto* token = tavoroResult(answer)) {
            // An answer can succeed as a call and still carry no token. It then counts as a
            // refusal with the answer's own message, and the stored pair stays untouched.
            if (token->token.isEmpty()) {
                out(TavoroAuthFailure{token->message});
                co_return;
            }
            // Stored before the state goes out, so whoever reacts to MerchantDataRequired finds
            // the new tokens in place.
            storeTavoroTokens(*token);
            out(MerchantDataRequired{});
            co_return;
        }
        const auto& failed = tavoroError(answer);
        zt_core::DevLog::write(QStringLiteral("ResponseCode-") + QString::number(failed.code), kTavoroTag);
        // Code 1025 is the one error that is not shown as a failure: it opens the one-time
        // password flow, marked as SMS. No password is requested at this point;
        // SendOtpToRegisterDeviceEvent does that.
        if (failed.code == kTavoroDeviceNotRegisteredCode) {
            zt_core::DevLog::write(QStringLiteral("Otp triggered"), kTavoroTag);
            out(OtpFlowRequired{true});
        } else {
            out(TavoroAuthFailure{failed.message});
        }
    } catch (const std::exception& e) {
        // Catches what is thrown outside the Resource, for example while the tokens are stored, so
        // that the Loading state is followed by a failure.
        out(TavoroAuthFailure{QStringLiteral("Error Response") + QString::fromUtf8(e.what())});
    }
}

// Fetches the merchant, refuses in several steps, then fills the session and hands over to
// onCheckLogin. All refusals come before the first write, so a refused merchant leaves session and
// preferences as they were.
QCoro::Task<void> TavoroAuthBloc::onMerchantData(GetMerchantData event, zt_core::StateEmitter<TavoroAuthState> out) {
    auto asking = merchantData_->getMerchantData(event.request);
    const auto answer = co_await std::move(asking);
    if (!out.isAlive()) co_return;  // the page went; nothing is stored for it
    const auto* reply = tavoroResult(answer);
    if (!reply) {
        out(TavoroAuthFailure{tavoroError(answer).message});
        co_return;
    }
    // The call itself went well, but a responseCode of -1 marks the reply as a refusal with its
    // own message.
    if (reply->responseCode == -1) {
        out(TavoroAuthFailure{reply->message});
        co_return;
    }
    // The KYC check comes before anything is stored.
    if (reply->merchantData && reply->merchantData->accountKYC == QLatin1String("KYC0")) {
        // Only the exact text KYC0 stops the sign-in here; another value, such as KYC1, goes on.
        out(KycIncomplete{QStringLiteral("KYC Required")});
        co_return;
    }
    // A reply without merchant data passes both checks above, so it is caught here before the
    // optional is dereferenced.
    if (!reply->merchantData) {
        out(TavoroAuthFailure{QStringLiteral("We are unable to process your request. Please try again or contact ") +
                              tavoroSupportEmail() + QStringLiteral(" if the issue persists.")});
        co_return;
    }
    // A reference into `answer`, which stays in the coroutine frame, so it is still valid after
    // the wait for the device below.
    const zt_core::MerchantData& merchant = *reply->merchantData;
    // The first account counts and further ones are ignored. With no list or an empty one the
    // number is an empty string, and the sign-in goes on.
    const QString account =
        merchant.accounts && !merchant.accounts->empty() ? merchant.accounts->front().accountNumber : QString();
    SessionManager& session = SessionManager::instance();
    const auto prefs = tavoroPrefs();
    session.setTavoroUsername(merchant.userName);
    prefs->putString(QStringLiteral("tavoro_user_id"), merchant.userId);
    session.setTavoroFirstName(merchant.firstName);
    session.setTavoroLastName(merchant.lastName);
    prefs->putString(QStringLiteral("tavoro_email"), merchant.email);
    session.setTavoroTerminalID(merchant.terminalId);
    session.setTavoroAccountNumber(account);
    // Sent before the device details are awaited, so the page gets the merchant's data without
    // waiting for that reading.
    out(TavoroMerchantData{merchant.userName, merchant.firstName, merchant.lastName, merchant.terminalId, account});

    auto reading = deviceInfo();
    const zt_core::DeviceInfo device = co_await std::move(reading);
    // The page may have gone during this second wait. The session values are already written by
    // then, but no onboarding check is started.
    if (!out.isAlive()) co_return;
    // The next stage is queued as an event of its own, so onCheckLogin runs as a separate handler
    // with its own emitter.
    add(CheckLoginStatus{
        zt_core::CheckThirdPartyUserOnboardingStatusRequest::forMerchant(device.deviceSerialNumber, device.manufacturer,
                                                                         merchant)});
}

QCoro::Task<void> TavoroAuthBloc::onCheckLogin(CheckLoginStatus event, zt_core::StateEmitter<TavoroAuthState> out) {
    // Copied first because the request is moved away in the next statement, while the name is
    // needed for the session at the end.
    const QString userName = event.request.userName;
    auto asking = checkLogin_->getThirdPartyUserOnboardingStatus(std::move(event.request));
    const auto answer = co_await std::move(asking);
    const auto* data = tavoroResult(answer);
    if (!data) {
        out(TavoroAuthFailure{tavoroError(answer).message});
        co_return;
    }
    // Written only after a successful check and before TavoroAuthSuccess, so a listener to that
    // state can already read the session. The numeric user id is kept as text, for example 42 as
    // "42".
    SessionManager& session = SessionManager::instance();
    session.setChainID(data->chainID);
    session.setUserId(QString::number(data->userID));
    session.setIndustry(data->industry);
    session.setUserName(userName);
    out(TavoroAuthSuccess{*data});
}

// Asks for a one-time password to be sent for this device, and shows the code entry when the reply
// is not a refusal.
QCoro::Task<void> TavoroAuthBloc::onSendOtp(SendOtpToRegisterDeviceEvent event,
                                            zt_core::StateEmitter<TavoroAuthState> out) {
    out(TavoroAuthLoading{});
    zt_core::RegisterDeviceForAuthAuthRequest request;
    request.deviceId = event.deviceId;
    request.principal = event.principal;
    request.validationType = event.validationType;
    // The request is copied, not moved, because isSms() is read from it after the answer has come.
    auto asking = registerDevice_->call(request);
    const auto answer = co_await std::move(asking);
    const auto* reply = tavoroResult(answer);
    if (!reply) {
        out(TavoroAuthFailure{tavoroError(answer).message});
    } else if (reply->responseCode == -1) {
        out(TavoroAuthFailure{reply->message});
    } else {
        out(OtpFlowRequired{request.isSms()});
    }
}

// Confirms the typed code for the device. Success stores no tokens and starts no sign-in by
// itself; a token has to be requested again through DuroTokenRequested.
QCoro::Task<void> TavoroAuthBloc::onOtp(OtpSubmitted event, zt_core::StateEmitter<TavoroAuthState> out) {
    out(TavoroAuthLoading{});
    zt_core::DeviceValidationConfirmRequest request;
    request.principal = event.principal;
    request.deviceId = event.deviceId;
    request.validationCode = event.code;
    auto asking = validateDevice_->call(std::move(request));
    const auto answer = co_await std::move(asking);
    const auto* reply = tavoroResult(answer);
    if (!reply) {
        out(TavoroAuthFailure{tavoroError(answer).message});
    } else if (reply->responseCode == 0) {
        // Only 0 confirms the device. This is stricter than onSendOtp, where just -1 refuses: a
        // code of 5 would go on there but fails here.
        out(OtpVerifiedSuccessfully{});
    } else {
        out(TavoroAuthFailure{reply->message});
    }
}

// ---- the staff member's verification ----

QCoro::Task<void> TavoroVerifyUserCubit::verifyUser(QString userName, QString password, QString deviceId) {
    // The emitter and the use case are taken into locals before the wait, so nothing after it
    // reads a member of the cubit.
    auto out = emitter();
    out(VerifyUserLoading{});
    auto tokens = tokens_;
    auto asking = tokens->getTavoroToken(tavoroPasswordGrant(userName, password, deviceId));
    const auto answer = co_await std::move(asking);
    if (const auto* token = tavoroResult(answer)) {
        // As in the merchant's sign-in, an empty token is a refusal and leaves the stored pair
        // alone.
        if (token->token.isEmpty()) {
            out(VerifyUserError{token->message});
            co_return;
        }
        storeTavoroTokens(*token);
        out(VerifyUserSuccess{});
        co_return;
    }
    const auto& failed = tavoroError(answer);
    // The same code 1025 opens no one-time password flow here. The staff member is told that the
    // master has to log out, since registering the device belongs to the merchant's sign-in.
    if (failed.code == kTavoroDeviceNotRegisteredCode) {
        out(VerifyUserError{QStringLiteral("The device is not registered to user, please master logout to register device")});
    } else {
        out(VerifyUserError{failed.message});
    }
}

std::optional<zt_core::UserInfo> tavoroStaffMember(const std::vector<zt_core::UserInfo>& employees,
                                                   const QString& typedUserName) {
    // Both sides are trimmed and compared whole, without regard to case: " Anna " matches an
    // employee "anna", while "Ann" does not.
    const QString typed = typedUserName.trimmed();
    std::optional<zt_core::UserInfo> found;
    for (const zt_core::UserInfo& employee : employees) {
        if (employee.userName.trimmed().compare(typed, Qt::CaseInsensitive) != 0) continue;
        // The search goes on after the first match just to find a second one. With "Anna" and
        // "ANNA" in the list, typing "anna" gives no employee.
        if (found) return std::nullopt;  // two employees of one name: neither is chosen
        found = employee;
    }
    return found;
}

}  // namespace zt_auth

#include "moc_tavoro_sign_in.cpp"
