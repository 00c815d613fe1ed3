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

// The data of a pending result, or the thrown ErrorResponse.
template <typename T>
QCoro::Task<T> getData(QCoro::Task<BaseResponse<T>> pending) {
    BaseResponse<T> response = co_await std::move(pending);
    if (response.succeeded) {
        if (!response.data) throw NetworkError("The call succeeded without data");
        co_return std::move(*response.data);
    }
    if (!response.errorResponse) {
        reportCaughtFailure(QString::fromUtf8("Api Unknown error"), QString::fromUtf8("BaseResponseExt"));
        throw NetworkError("Api Unknown error");
    }
    reportCaughtFailure(response.errorResponse->message, QString::fromUtf8("BaseResponseExt"));
    throw *response.errorResponse;
}

}  // namespace zt_core
