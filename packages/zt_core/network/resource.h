#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

#include <qcoro/qcoroasyncgenerator.h>
#include <qcoro/qcorotask.h>

#include "zt_core/json/type_name.h"
#include "zt_core/network/caught_failure.h"
#include "zt_core/network/error_response.h"

namespace zt_core {

// What repositories and use cases hand the screens instead of throwing.
template <typename T>
struct Result {
    T data;
};
template <typename T>
struct Error {
    QString message;
    int code = -1;  // the ErrorResponse's code, -1 for every other failure
    bool answerLost = false;  // the ErrorResponse's answerLost
};
template <typename T>
using Resource = std::variant<Result<T>, Error<T>>;

template <typename T>
bool isResult(const Resource<T>& r) {
    return std::holds_alternative<Result<T>>(r);
}

// A conversion from the source value to the result; nothing keeps the value.
template <typename S, typename T>
using ResourceMap = std::type_identity_t<std::function<std::optional<T>(const S&)>>;

namespace detail {

// What a caught failure is, for the repository wrapper.
struct CaughtFailure {
    enum class Kind { errorResponse, exception, programmingError } kind;
    QString message;
    int code = -1;
    QString typeName;
};
CaughtFailure classifyFailure(std::exception_ptr failure);
// "Exception: " is how a failure's text announces itself; the message drops it.
QString withoutExceptionPrefix(const QString& text);
QCoro::Task<void> logResourceFailure(CaughtFailure failure, std::string sourceType, std::string resultType);
// blockResource's failure path, out of line so that each of its instantiations
// stays small: the failure classified, then reported (a programming error) or
// logged under "blockResource" with both type names.
QCoro::Task<CaughtFailure> reportResourceFailure(std::exception_ptr failure, std::string sourceType,
                                                 std::string resultType);

// Taken by value: a reply that holds a one-time password cannot be copied,
// so an unmapped value moves into the result.
template <typename S, typename T>
T convertResourceValue(S value, const ResourceMap<S, T>& map) {
    if (map) {
        if (std::optional<T> mapped = map(value)) return std::move(*mapped);
    }
    if constexpr (std::is_convertible_v<S&&, T>) {
        return T(std::move(value));
    } else {
        throw std::logic_error("The value of type " + TypeName<S>::get() + " is not a " + TypeName<T>::get() +
                               " and no conversion gave one");
    }
}

}  // namespace detail

// Awaits one call and never throws: the value (converted by `map` when given)
// becomes Result; an ErrorResponse becomes Error with its code, any other
// failure Error with code -1. ErrorResponses and exceptions are logged under
// "blockResource".
template <typename T, typename S>
QCoro::Task<Resource<T>> blockResource(QCoro::Task<S> pending, ResourceMap<S, T> map = {}) {
    std::exception_ptr failure;
    try {
        S value = co_await std::move(pending);
        co_return Resource<T>(Result<T>{detail::convertResourceValue<S, T>(std::move(value), map)});
    } catch (...) {
        failure = std::current_exception();
    }
    auto report = detail::reportResourceFailure(failure, TypeName<S>::get(), TypeName<T>::get());
    const detail::CaughtFailure caught = co_await std::move(report);
    co_return Resource<T>(Error<T>{caught.message, caught.code});
}

// Every event of the source as Result; a failure of the source gives one
// Error and ends the stream. Dropping the stream drops the source.
template <typename T, typename S>
QCoro::AsyncGenerator<Resource<T>> streamResource(QCoro::AsyncGenerator<S> source, ResourceMap<S, T> map = {}) {
    std::optional<Error<T>> failed;
    try {
        // Events are named before they are yielded: GCC 12 destroys
        // temporaries of a co_yield or co_await expression twice.
        auto it = co_await source.begin();
        while (it != source.end()) {
            Resource<T> event = Result<T>{detail::convertResourceValue<S, T>(*it, map)};
            co_yield event;
            co_await ++it;
        }
    } catch (const ErrorResponse& e) {
        failed = Error<T>{e.message, e.errorCode};
    } catch (...) {
        detail::CaughtFailure caught = detail::classifyFailure(std::current_exception());
        reportCaughtFailure(caught.message, QString::fromUtf8("Socket Resource Extension"));
        failed = Error<T>{caught.message, -1};
    }
    if (failed) {
        Resource<T> event = *failed;
        co_yield event;
    }
}

}  // namespace zt_core
