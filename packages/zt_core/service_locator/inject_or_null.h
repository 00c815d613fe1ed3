#pragma once

#include <memory>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_core {

// The registered instance of T, or none where T is not registered: a page
// or cubit built without that service (in a test, or before its module is
// provided) goes on without it.
template <typename T>
std::shared_ptr<T> injectOrNull() {
    return CoreDependencyInjection::isRegistered<T>() ? CoreDependencyInjection::inject<T>() : nullptr;
}

}  // namespace zt_core
