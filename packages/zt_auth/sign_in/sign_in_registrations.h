#pragma once

#include <functional>

namespace zt_core {
class ServiceLocator;
}

namespace zt_auth {

// The sign-in module's registrations of the merchant sign-in use cases, each
// a factory whose repository is looked up at creation.
using SignInRegistration = std::function<void(zt_core::ServiceLocator&)>;
SignInRegistration loginUseCaseRegistration();
SignInRegistration generateClientUseCaseRegistration();
SignInRegistration generateAccessTokenUseCaseRegistration();
SignInRegistration merchantInfoUseCaseRegistration();
SignInRegistration forgotPasswordUseCaseRegistration();
SignInRegistration demoRequestUseCaseRegistration();
SignInRegistration resetLoginPasswordUseCaseRegistration();

}  // namespace zt_auth
