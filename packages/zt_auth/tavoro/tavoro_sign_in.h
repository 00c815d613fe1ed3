#pragma once

#include <memory>
#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/tavoro/tavoro_account_requests.h"
#include "zt_core/models/tavoro/tavoro_device_validation_response.h"
#include "zt_core/service_locator/di_module.h"
#include "zt_core/services/device_info.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_data_source {
class AuthRepository;
class TavoroAuthRepo;
}  // namespace zt_data_source

namespace zt_auth {

// ---- use cases: one sibling-product or back-office call each, as a Resource ----

class TavoroTokenAuthUseCaseImpl : public TavoroTokenAuthUseCase {
public:
    explicit TavoroTokenAuthUseCaseImpl(std::shared_ptr<zt_data_source::TavoroAuthRepo> repo) : repo_(std::move(repo)) {}
    QCoro::Task<zt_core::Resource<TavoroTokenResponse>> getTavoroToken(TavoroTokenRequest request) override;

private:
    std::shared_ptr<zt_data_source::TavoroAuthRepo> repo_;
};

// The merchant's position is not asked for: sign-in sends 0 for each.
using TavoroMerchantDataRequest = zt_core::TavoroMerchantDataRequest;

class GetMerchantDataUseCase {
public:
    explicit GetMerchantDataUseCase(std::shared_ptr<zt_data_source::TavoroAuthRepo> repo) : repo_(std::move(repo)) {}
    virtual ~GetMerchantDataUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::GetTavoroMerchantData>> getMerchantData(TavoroMerchantDataRequest request);

private:
    std::shared_ptr<zt_data_source::TavoroAuthRepo> repo_;
};

class RegisterDeviceUseCase {
public:
    explicit RegisterDeviceUseCase(std::shared_ptr<zt_data_source::TavoroAuthRepo> repo) : repo_(std::move(repo)) {}
    virtual ~RegisterDeviceUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::RegisterDeviceForAuthResponse>> call(
        zt_core::RegisterDeviceForAuthAuthRequest request);

private:
    std::shared_ptr<zt_data_source::TavoroAuthRepo> repo_;
};

using TavoroDeviceValidationResponse = zt_core::TavoroDeviceValidationResponse;

class ValidateDeviceUseCase {
public:
    explicit ValidateDeviceUseCase(std::shared_ptr<zt_data_source::TavoroAuthRepo> repo) : repo_(std::move(repo)) {}
    virtual ~ValidateDeviceUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<TavoroDeviceValidationResponse>> call(
        zt_core::DeviceValidationConfirmRequest request);

private:
    std::shared_ptr<zt_data_source::TavoroAuthRepo> repo_;
};

class CheckLoginStatusUseCase {
public:
    explicit CheckLoginStatusUseCase(std::shared_ptr<zt_data_source::AuthRepository> auth) : auth_(std::move(auth)) {}
    virtual ~CheckLoginStatusUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::AuthenticatedData>> getThirdPartyUserOnboardingStatus(
        zt_core::CheckThirdPartyUserOnboardingStatusRequest request);

private:
    std::shared_ptr<zt_data_source::AuthRepository> auth_;
};

// Registers the five use cases as factories, in this order: token, device
// registration, device validation, merchant data (over TavoroAuthRepo) and the
// onboarding check (over AuthRepository).
class TavoroAuthUseCaseModule : public zt_core::DIModule {
public:
    explicit TavoroAuthUseCaseModule(zt_core::ServiceLocator& locator) : locator_(locator) {}
    QCoro::Task<void> provide() override;

private:
    zt_core::ServiceLocator& locator_;
};

// ---- the merchant's sign-in with the sibling product's account ----

struct DuroTokenRequested {
    QString userName;
    QString password;
    QString deviceId;
    QString grantType = QStringLiteral("password");
};
struct GetMerchantData {
    TavoroMerchantDataRequest request;
};
struct CheckLoginStatus {
    zt_core::CheckThirdPartyUserOnboardingStatusRequest request;
};
struct SendOtpToRegisterDeviceEvent {
    QString deviceId;
    QString principal;
    QString validationType;  // "SMS" or "EMAIL"
};
struct OtpSubmitted {
    QString principal;
    QString code;
    QString deviceId;
};
using TavoroAuthEvent =
    std::variant<DuroTokenRequested, GetMerchantData, CheckLoginStatus, SendOtpToRegisterDeviceEvent, OtpSubmitted>;

struct TavoroAuthInitial {};
struct TavoroAuthLoading {};
struct MerchantDataRequired {};
struct TavoroMerchantData {
    QString userName;
    QString firstName;
    QString lastName;
    QString terminalId;
    QString accountNumber;
};
struct KycIncomplete {
    QString message;
};
struct OtpFlowRequired {
    bool isSms = true;
};
struct OtpVerifiedSuccessfully {};
struct TavoroAuthSuccess {
    zt_core::AuthenticatedData data;
};
struct TavoroAuthFailure {
    QString message;
};
using TavoroAuthState = std::variant<TavoroAuthInitial, TavoroAuthLoading, MerchantDataRequired, TavoroMerchantData,
                                     KycIncomplete, OtpFlowRequired, OtpVerifiedSuccessfully, TavoroAuthSuccess,
                                     TavoroAuthFailure>;

// The code of a token answer for a device the sibling product does not know
// for this user: the device is registered by a one-time password first.
inline constexpr int kTavoroDeviceNotRegisteredCode = 1025;

// The merchant login page drives it: token, merchant data, the back office's
// onboarding check; a device not yet registered goes through the one-time
// password first. The tokens go to the session's secret file, never the
// preference file.
class TavoroAuthBloc : public zt_core::Bloc<TavoroAuthEvent, TavoroAuthState> {
    Q_OBJECT
public:
    // The other four use cases are looked up now. Without `device` the
    // device's details are read now, unawaited; the onboarding check waits for
    // them when they have not come yet.
    explicit TavoroAuthBloc(std::shared_ptr<TavoroTokenAuthUseCase> tokens,
                            std::optional<zt_core::DeviceInfo> device = std::nullopt, QObject* parent = nullptr);

private:
    QCoro::Task<void> onToken(DuroTokenRequested event, zt_core::StateEmitter<TavoroAuthState> out);
    QCoro::Task<void> onMerchantData(GetMerchantData event, zt_core::StateEmitter<TavoroAuthState> out);
    QCoro::Task<void> onCheckLogin(CheckLoginStatus event, zt_core::StateEmitter<TavoroAuthState> out);
    QCoro::Task<void> onSendOtp(SendOtpToRegisterDeviceEvent event, zt_core::StateEmitter<TavoroAuthState> out);
    QCoro::Task<void> onOtp(OtpSubmitted event, zt_core::StateEmitter<TavoroAuthState> out);
    QCoro::Task<zt_core::DeviceInfo> deviceInfo();

    std::shared_ptr<TavoroTokenAuthUseCase> tokens_;
    std::shared_ptr<GetMerchantDataUseCase> merchantData_;
    std::shared_ptr<RegisterDeviceUseCase> registerDevice_;
    std::shared_ptr<ValidateDeviceUseCase> validateDevice_;
    std::shared_ptr<CheckLoginStatusUseCase> checkLogin_;
    std::shared_ptr<std::optional<zt_core::DeviceInfo>> device_;
};

// ---- the staff member's verification in the sibling product's app ----

struct VerifyUserInitial {};
struct VerifyUserLoading {};
struct VerifyUserSuccess {};
struct VerifyUserError {
    QString message;
};
using TavoroVerifyUserState = std::variant<VerifyUserInitial, VerifyUserLoading, VerifyUserSuccess, VerifyUserError>;

class TavoroVerifyUserCubit : public zt_core::Cubit<TavoroVerifyUserState> {
    Q_OBJECT
public:
    explicit TavoroVerifyUserCubit(std::shared_ptr<TavoroTokenAuthUseCase> tokens, QObject* parent = nullptr)
        : Cubit(VerifyUserInitial{}, parent), tokens_(std::move(tokens)) {}

    // A granted token replaces the stored pair with the staff member's.
    QCoro::Task<void> verifyUser(QString userName, QString password, QString deviceId);

private:
    std::shared_ptr<TavoroTokenAuthUseCase> tokens_;
};

// The local employee the sibling product's staff sign-in stands for: the one
// whose user name equals the typed one (trimmed, any letter case). None when
// no employee or more than one has that name: a name contained in another
// must not sign in as that other employee.
std::optional<zt_core::UserInfo> tavoroStaffMember(const std::vector<zt_core::UserInfo>& employees,
                                                   const QString& typedUserName);

}  // namespace zt_auth
