#pragma once

#include <memory>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

// The use case a state holder was given, else the locator's, asked at the
// call so a holder made before the registration still finds it.
template <typename T>
std::shared_ptr<T> givenOrLocated(const std::shared_ptr<T>& given) {
    return given ? given : zt_core::CoreDependencyInjection::inject<T>();
}

}  // namespace rodi
