/*
 * Turns an unsuccessful response into an exception, reporting it through reportCaughtFailure
 * before the throw; a success without data throws a NetworkError unreported.
 */
#include "zt_core/network/base_response.h"

namespace zt_core::detail {

void throwFailedResponse(const std::optional<ErrorResponse>& error) {
    if (!error) {
        reportCaughtFailure(QString::fromUtf8("Api Unknown error"), QString::fromUtf8("BaseResponseExt"));
        throw NetworkError("Api Unknown error");
    }
    reportCaughtFailure(error->message, QString::fromUtf8("BaseResponseExt"));
    throw *error;
}

void throwSucceededWithoutData() { throw NetworkError("The call succeeded without data"); }

}  // namespace zt_core::detail
