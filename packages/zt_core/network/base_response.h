#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/network/caught_failure.h"
#include "zt_core/network/error_response.h"
#include "zt_core/network/network_error.h"

namespace zt_core {

// The result of one call: the parsed value, or the error.
template <typename T>
struct BaseResponse {
    bool succeeded = false;
    std::optional<T> data;
    std::optional<ErrorResponse> errorResponse;

    static BaseResponse success(T value) {
        BaseResponse r;
        r.succeeded = true;
        r.data.emplace(std::move(value));
        return r;
    }
    static BaseResponse error(ErrorResponse e) {
        BaseResponse r;
        r.errorResponse.emplace(std::move(e));
        return r;
    }
    static BaseResponse fromError(const QString& message, int errorCode = -1) {
        return error(ErrorResponse(message, errorCode));
    }
};

namespace detail {
// What a response that is not a success throws: its ErrorResponse, reported,
// or "Api Unknown error" without one. Out of line: the unwrapping below is
// instantiated for every reply type.
[[noreturn]] void throwFailedResponse(const std::optional<ErrorResponse>& error);
[[noreturn]] void throwSucceededWithoutData();
}  // namespace detail

// The data of a response, or the thrown ErrorResponse.
template <typename T>
T takeData(BaseResponse<T>&& response) {
    if (!response.succeeded) detail::throwFailedResponse(response.errorResponse);
    if (!response.data) detail::throwSucceededWithoutData();
    return std::move(*response.data);
}

// The data of a pending result, or the thrown ErrorResponse.
template <typename T>
QCoro::Task<T> getData(QCoro::Task<BaseResponse<T>> pending) {
    BaseResponse<T> response = co_await std::move(pending);
    co_return takeData(std::move(response));
}

}  // namespace zt_core
