#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "zt_core/service_locator/di_module.h"

namespace zt_core {
class ServiceLocator;
}

namespace rodi {

// A use case holds no state, so each lookup builds a new one; the fine-dining
// socket service and listener are shared by every screen of one service
// generation, until the locator is reset.
enum class RodiUseCaseLifetime { factory, lazySingleton };

// One row of the application's use-case list: the class, the services its
// factory looks up at each lookup (never at registration), and how it is
// registered.
struct RodiUseCaseRegistration {
    const char* className;
    const char* builtFrom;
    // Null while the class has not been written yet.
    std::function<void(zt_core::ServiceLocator&)> registerInto;
    RodiUseCaseLifetime lifetime = RodiUseCaseLifetime::factory;
};

// The one list of the application's use cases, in the order of provide.
const std::vector<RodiUseCaseRegistration>& rodiUseCaseRegistrations();

// For a caller that reaches a class by its row: throws
// zt_core::ServiceUnavailable naming the class while its row has no
// registration, and std::out_of_range for a name the list does not hold.
void requireRodiUseCase(std::string_view className);
// The same over another list (a list with a row still waiting for its class).
void requireRodiUseCase(std::string_view className, const std::vector<RodiUseCaseRegistration>& rows);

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
