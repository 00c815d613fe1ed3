#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "zt_core/network/caught_failure.h"
#include "zt_core/network/resource.h"

namespace rodi {

// A stream of Resource values: each value a Result; the first failure one
// Error, after which the stream stays silent.
template <typename T>
using ResourceStreamData = std::function<void(const zt_core::Resource<T>&)>;

// The value and failure listeners that feed `onData` that way; both share
// the one "ended" mark, so nothing passes after the first Error.
template <typename T>
std::pair<std::function<void(const T&)>, std::function<void(std::exception_ptr)>> resourceStream(
    ResourceStreamData<T> onData) {
    auto ended = std::make_shared<bool>(false);
    auto data = [onData, ended](const T& value) {
        if (!*ended) onData(zt_core::Resource<T>(zt_core::Result<T>{value}));
    };
    auto error = [onData, ended](std::exception_ptr failure) {
        if (*ended) return;
        *ended = true;
        const zt_core::detail::CaughtFailure caught = zt_core::detail::classifyFailure(failure);
        onData(zt_core::Resource<T>(zt_core::Error<T>{caught.message, caught.code}));
    };
    return {data, error};
}

}  // namespace rodi
