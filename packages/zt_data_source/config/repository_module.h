#pragma once

#include <functional>
#include <vector>

#include "zt_core/service_locator/di_module.h"

namespace zt_core {
class ServiceLocator;
}

namespace zt_data_source {

// One row of the repository list: the type looked up, its lifetime and the
// services its implementation is built from. Each factory looks its own
// dependencies up at lookup time, so the order of the rows carries no
// dependency between them.
struct RepositoryRegistration {
    enum class Kind { factory, lazySingleton };
    const char* className;
    Kind kind;
    const char* builtFrom;
    // Registers the type into the locator; null while its implementation has
    // not been written yet.
    std::function<void(zt_core::ServiceLocator&)> registerInto;
};

// The one list of the 85 repository, scale-session, pricing and diagnostic
// registrations, in the order of provide.
const std::vector<RepositoryRegistration>& repositoryRegistrations();

// Registers every row of the list that has an implementation. It looks
// nothing up: a missing dependency surfaces at the lookup that needs it.
class RepositoryModule : public zt_core::DIModule {
public:
    explicit RepositoryModule(zt_core::ServiceLocator& locator) : locator_(locator) {}
    QCoro::Task<void> provide() override;

private:
    zt_core::ServiceLocator& locator_;
};

}  // namespace zt_data_source
