#include "zt_auth/sign_in/sign_in_registrations.h"

#include "zt_auth/domain/over_repository.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/store_repositories.h"

namespace zt_auth {

SignInRegistration loginUseCaseRegistration() {
    return overRepository<LoginUseCase, LoginUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration generateClientUseCaseRegistration() {
    return overRepository<GenerateClientUseCase, GenerateClientUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration generateAccessTokenUseCaseRegistration() {
    return overRepository<GenerateAccessTokenUseCase, AuthGenerateAccessTokenUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration merchantInfoUseCaseRegistration() {
    return overRepository<MerchantInfoUseCase, CoreMerchantInfoUseCase, zt_data_source::CoreRepository>();
}
SignInRegistration forgotPasswordUseCaseRegistration() {
    return overRepository<ForgotPasswordUseCase, ForgotPasswordUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration demoRequestUseCaseRegistration() {
    return overRepository<DemoRequestUseCase, DemoRequestUseCase, zt_data_source::AuthRepository>();
}
SignInRegistration resetLoginPasswordUseCaseRegistration() {
    return overRepository<ResetLoginPasswordUseCase, ResetLoginPasswordUseCase, zt_data_source::AuthRepository>();
}
}  // namespace zt_auth
