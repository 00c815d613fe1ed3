#include "zt_auth/sign_in/sign_in_registrations.h"

#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/store_repositories.h"

namespace zt_auth {

namespace {

// Registered as `As`, built as `Impl` over the repository of the locator.
template <typename As, typename Impl, typename Repository>
SignInRegistration signInFactory() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<As>([&locator] { return std::make_shared<Impl>(locator.get<Repository>()); });
    };
}

}  // namespace

SignInRegistration loginUseCaseRegistration() {
    return signInFactory<LoginUseCase, LoginUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration generateClientUseCaseRegistration() {
    return signInFactory<GenerateClientUseCase, GenerateClientUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration generateAccessTokenUseCaseRegistration() {
    return signInFactory<GenerateAccessTokenUseCase, AuthGenerateAccessTokenUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration merchantInfoUseCaseRegistration() {
    return signInFactory<MerchantInfoUseCase, CoreMerchantInfoUseCase, zt_data_source::CoreRepository>();
}
SignInRegistration forgotPasswordUseCaseRegistration() {
    return signInFactory<ForgotPasswordUseCase, ForgotPasswordUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration demoRequestUseCaseRegistration() {
    return signInFactory<DemoRequestUseCase, DemoRequestUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration resetLoginPasswordUseCaseRegistration() {
    return signInFactory<ResetLoginPasswordUseCase, ResetLoginPasswordUseCase, zt_data_source::AuthRepository>();
}
}  // namespace zt_auth
