#pragma once

// The two shapes most repository operations take: one back-office call whose
// data is unwrapped, and one accessor call. Each runs as a coroutine of its
// own that holds the client or accessor and the arguments by value, so an
// operation in flight stays valid when the repository that started it is gone.

#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_core/network/base_response.h"

namespace zt_data_source {

// The call's data; a failed call throws its ErrorResponse ("Api Unknown
// error" without one).
template <typename Owner, typename Client, typename T, typename... Params, typename... Args>
QCoro::Task<T> serverData(std::shared_ptr<Client> client, QCoro::Task<zt_core::BaseResponse<T>> (Owner::*operation)(Params...),
                          Args... args) {
    auto call = ((*client).*operation)(args...);
    zt_core::BaseResponse<T> response = co_await std::move(call);
    co_return zt_core::takeData(std::move(response));
}

// The call's data through a mapper (a report's rows, a web-store reply's first
// item); what the mapper throws fails the operation.
template <typename Result, typename Owner, typename Client, typename T, typename Mapper, typename... Params,
          typename... Args>
QCoro::Task<Result> mappedServerData(std::shared_ptr<Client> client,
                                     QCoro::Task<zt_core::BaseResponse<T>> (Owner::*operation)(Params...), Mapper mapper,
                                     Args... args) {
    auto call = ((*client).*operation)(args...);
    zt_core::BaseResponse<T> response = co_await std::move(call);
    const T data = zt_core::takeData(std::move(response));
    co_return mapper(data);
}

template <typename Owner, typename Dao, typename R, typename... Params, typename... Args>
QCoro::Task<R> accessorResult(std::shared_ptr<Dao> dao, QCoro::Task<R> (Owner::*operation)(Params...), Args... args) {
    auto work = ((*dao).*operation)(std::move(args)...);
    co_return co_await std::move(work);
}

}  // namespace zt_data_source
