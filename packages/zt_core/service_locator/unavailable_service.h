#pragma once

#include <stdexcept>
#include <string>

#include "zt_core/service_locator/service_locator.h"

namespace zt_core {

// A lookup of a service whose class exists but cannot be built yet, because
// something it is built from does not exist in this build.
class ServiceUnavailable : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Registers T as a factory whose every lookup throws ServiceUnavailable
// naming T and what is missing, so the gap shows where it is hit instead of
// as an object that does nothing.
template <typename T>
void registerUnavailableInto(ServiceLocator& locator, const std::string& missing) {
    locator.registerFactory<T>([missing]() -> std::shared_ptr<T> {
        throw ServiceUnavailable(TypeName<T>::get() + " cannot be built yet: " + missing + " is not built");
    });
}

}  // namespace zt_core
