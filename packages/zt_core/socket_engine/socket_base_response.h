/*
 * Carries the outcome of a socket operation as a value, so that callers test succeeded instead of
 * catching exceptions. The factory functions keep the flag and the optional parts in step.
 */
#pragma once

#include <optional>
#include <utility>

#include <QString>

namespace zt_core {

struct SocketErrorResponse {
    QString message;
};

// The result of a socket operation: success with optional data, or a failure
// with a message.
template <typename T>
struct SocketBaseResponse {
    // A default-constructed response is thus a failure with an empty message.
    bool succeeded = false;
    std::optional<T> data;
    std::optional<SocketErrorResponse> errorResponse;

    // Success does not imply data: called without a value it leaves data empty, so check before
    // dereferencing.
    static SocketBaseResponse success(std::optional<T> value = std::nullopt) {
        return {true, std::move(value), std::nullopt};
    }
    static SocketBaseResponse fromError(QString message) {
        return {false, std::nullopt, SocketErrorResponse{std::move(message)}};
    }
    QString errorMessage() const { return errorResponse ? errorResponse->message : QString(); }
};

// Needed because std::optional<void> is not allowed; this form has no data field.
template <>
struct SocketBaseResponse<void> {
    bool succeeded = false;
    std::optional<SocketErrorResponse> errorResponse;

    static SocketBaseResponse success() { return {true, std::nullopt}; }
    static SocketBaseResponse fromError(QString message) { return {false, SocketErrorResponse{std::move(message)}}; }
    QString errorMessage() const { return errorResponse ? errorResponse->message : QString(); }
};

using SocketResult = SocketBaseResponse<void>;

}  // namespace zt_core
