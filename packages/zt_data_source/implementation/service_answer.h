#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_core/network/base_response.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/safe_api_call.h"

namespace zt_data_source {

// The data of a raw request to one of the other services (the sibling
// product, the card terminal's cloud), read by that client's parsers; a
// failed call throws its ErrorResponse. The client is held until the answer
// is read, so a call in flight keeps it.
template <typename T, typename Client>
QCoro::Task<T> serviceAnswer(std::shared_ptr<Client> client, QCoro::Task<zt_core::HttpResponse> pending) {
    auto call = zt_core::safeApiCall<T>(std::move(pending), *client);
    auto data = zt_core::getData(std::move(call));
    co_return co_await std::move(data);
}

}  // namespace zt_data_source
