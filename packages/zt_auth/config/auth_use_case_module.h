#pragma once

#include <functional>
#include <vector>

#include "zt_core/service_locator/di_module.h"

namespace zt_core {
class ServiceLocator;
}

namespace zt_auth {

// One row of the sign-in module's list: the class it registers, how, and the
// services the class is built from (looked up at creation, never at
// registration).
struct AuthUseCaseRegistration {
    enum class Kind { factory, lazySingleton };
    const char* className;
    Kind kind;
    const char* builtFrom;
    // Registers the class into the locator; null while the class has not been
    // written yet. A class whose services are not built yet registers a
    // factory that fails with a message naming what is missing.
    std::function<void(zt_core::ServiceLocator&)> registerInto;
};

// The one list of the 69 sign-in, session, shift, logout and master-data
// download registrations, in the order of provide.
const std::vector<AuthUseCaseRegistration>& authUseCaseRegistrations();

// The sign-in package's module: registers every row of the list that has a
// class into the locator it was given.
class AuthUseCaseModule : public zt_core::DIModule {
public:
    explicit AuthUseCaseModule(zt_core::ServiceLocator& locator) : locator_(locator) {}
    QCoro::Task<void> provide() override;

private:
    zt_core::ServiceLocator& locator_;
};

}  // namespace zt_auth
