#pragma once

#include <functional>
#include <memory>

#include "zt_core/service_locator/service_locator.h"

namespace zt_auth {

// The registration of a use case over its one repository: a factory under
// `Interface` that builds `Impl` with the repository the locator holds at
// creation.
template <typename Interface, typename Impl, typename Repository>
std::function<void(zt_core::ServiceLocator&)> overRepository() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<Interface>([&locator]() -> std::shared_ptr<Interface> {
            return std::make_shared<Impl>(locator.get<Repository>());
        });
    };
}

}  // namespace zt_auth
