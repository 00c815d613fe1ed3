#pragma once

#include <functional>
#include <vector>

#include "zt_core/service_locator/di_module.h"

namespace zt_core {
class ServiceLocator;
}

namespace rodi {

// One row of the application's use-case list: the class, the services its
// factory looks up at each lookup (never at registration), and how it is
// registered. Every row is a factory: a use case holds no state, so each
// lookup builds a new one.
struct RodiUseCaseRegistration {
    const char* className;
    const char* builtFrom;
    // Null while the class has not been written yet.
    std::function<void(zt_core::ServiceLocator&)> registerInto;
};

// The one list of the application's use cases, in the order of provide.
const std::vector<RodiUseCaseRegistration>& rodiUseCaseRegistrations();

// Registers every row that has a class; provided after the repository and
// table-accessor modules.
class RodiUseCaseModule : public zt_core::DIModule {
public:
    explicit RodiUseCaseModule(zt_core::ServiceLocator& locator) : locator_(locator) {}
    QCoro::Task<void> provide() override;

private:
    zt_core::ServiceLocator& locator_;
};

}  // namespace rodi
