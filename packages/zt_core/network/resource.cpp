#include "zt_core/network/resource.h"

#include "zt_core/json/json.h"

#include <any>
#include <typeinfo>
#include <variant>

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace detail {

namespace {

// Failures that mean the code is wrong rather than that something outside
// failed: a broken precondition, a bad cast, reading an empty optional, JSON
// read as the wrong kind.
bool isProgrammingError(const std::exception& e) {
    return dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_cast*>(&e) ||
           dynamic_cast<const std::bad_optional_access*>(&e) || dynamic_cast<const std::bad_variant_access*>(&e) ||
           dynamic_cast<const nlohmann::json::type_error*>(&e) ||
           dynamic_cast<const nlohmann::json::invalid_iterator*>(&e) ||
           dynamic_cast<const nlohmann::json::out_of_range*>(&e);
}

}  // namespace

QString withoutExceptionPrefix(const QString& text) {
    QString out = text;
    const qsizetype at = out.indexOf(QStringLiteral("Exception: "));
    if (at >= 0) out.remove(at, 11);
    return out;
}

CaughtFailure classifyFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ErrorResponse& e) {
        return {CaughtFailure::Kind::errorResponse, e.message, e.errorCode, QStringLiteral("ErrorResponse")};
    } catch (const std::exception& e) {
        const QString type = QString::fromStdString(unqualifiedTypeName(typeid(e)));
        const QString text = QString::fromUtf8(e.what());
        if (isProgrammingError(e)) return {CaughtFailure::Kind::programmingError, text, -1, type};
        return {CaughtFailure::Kind::exception, withoutExceptionPrefix(text), -1, type};
    } catch (...) {
        return {CaughtFailure::Kind::programmingError, QStringLiteral("Unknown failure"), -1, QStringLiteral("unknown")};
    }
}

QCoro::Task<void> logResourceFailure(CaughtFailure failure, std::string sourceType, std::string resultType) {
    zt_logging::LogContext context = zt_logging::LogContext::object();
    QString message;
    if (failure.kind == CaughtFailure::Kind::errorResponse) {
        message = QStringLiteral("blockResource captured an ErrorResponse");
        context["error_code"] = failure.code;
        context["error_message"] = failure.message;
    } else {
        message = QStringLiteral("blockResource captured an Exception");
        context["error_message"] = failure.message;
        context["exception_type"] = failure.typeName;
    }
    context["source_type"] = sourceType;
    context["result_type"] = resultType;
    QString tag = QStringLiteral("blockResource");
    std::optional<QString> error = failure.message;
    co_await zt_logging::LogEngine::instance().log(zt_logging::LogLevel::error, std::move(message), std::move(tag),
                                                   std::move(context), std::move(error));
}

QCoro::Task<CaughtFailure> reportResourceFailure(std::exception_ptr failure, std::string sourceType,
                                                 std::string resultType) {
    CaughtFailure caught = classifyFailure(failure);
    if (caught.kind == CaughtFailure::Kind::programmingError) {
        reportCaughtFailure(caught.message, QString::fromUtf8("Resource Extension"));
    } else {
        auto logged = logResourceFailure(caught, std::move(sourceType), std::move(resultType));
        co_await std::move(logged);
    }
    co_return caught;
}

}  // namespace detail

}  // namespace zt_core

#include "zt_core/network/sync_interface.h"

namespace zt_core::detail {

QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ErrorResponse& e) {
        return e.message;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

}  // namespace zt_core::detail
