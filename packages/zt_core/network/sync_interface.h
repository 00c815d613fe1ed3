#pragma once

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "zt_core/network/caught_failure.h"
#include "zt_core/network/error_response.h"
#include "zt_core/models/catalogue/page_request.h"

namespace zt_core {

// One page of a paged download: the records of this page and the number the
// server holds for the whole download.
template <typename T>
struct PageInfo {
    int total = 0;
    T items;
};

inline constexpr int kSyncPageSize = 5000;

namespace detail {
QString failureText(std::exception_ptr failure);

template <typename Saved>
QCoro::Task<void> clearThenSave(std::function<QCoro::Task<void>(Saved)> clear,
                                std::function<QCoro::Task<void>(Saved)> save, Saved data) {
    co_await clear(data);
    co_await save(std::move(data));
}
}

// Runs its work as one database transaction (a savepoint inside another) and
// fails as the work failed, after undoing it. The database package makes one
// over its connection (zt_database::syncTransaction).
using SyncTransaction = std::function<QCoro::Task<void>(std::function<QCoro::Task<void>()>)>;

// Download, transform and save one master-data table. An ErrorResponse of code
// 200 or 201 (the server said "status": false: it had nothing to give) ends
// the sync normally without saving; any other failure fails the returned task.
// A table emptied before the save is emptied and saved in one transaction, so
// a save that fails keeps the rows the last sync stored; clearing without a
// transaction is refused before anything is fetched.
template <typename Fetched, typename Saved>
QCoro::Task<void> syncInterface(std::function<QCoro::Task<Fetched>()> fetch,
                                std::function<Saved(const Fetched&)> transform,
                                std::function<QCoro::Task<void>(Saved)> save,
                                std::function<QCoro::Task<void>(Saved)> clearBeforeSave = {},
                                SyncTransaction inTransaction = {}) {
    if (clearBeforeSave && !inTransaction)
        throw std::logic_error("syncInterface: clearBeforeSave needs a transaction to run in");
    try {
        Fetched fetched = co_await fetch();
        Saved data = transform(fetched);
        if (clearBeforeSave) {
            std::function<QCoro::Task<void>()> work = [&clearBeforeSave, &save, &data]() {
                return detail::clearThenSave<Saved>(clearBeforeSave, save, std::move(data));
            };
            auto replace = inTransaction(std::move(work));
            co_await std::move(replace);
        } else {
            co_await save(std::move(data));
        }
    } catch (const ErrorResponse& e) {
        if (e.errorCode == 200 || e.errorCode == 201) co_return;
        throw;
    } catch (...) {
        reportCaughtFailure(detail::failureText(std::current_exception()), QString::fromUtf8("SyncInterface"));
        throw;
    }
}

// The paged form: pages of kSyncPageSize, one at a time; the page count comes
// from the first page's total. `progress` hears (page, page count) before each
// page after the first, and (1, page count) or (1, 1) after the first. Pages
// saved before a failure stay saved.
template <typename PageData, typename Saved>
QCoro::Task<void> syncInterfacePaginate(std::function<QCoro::Task<PageInfo<PageData>>(PageRequest)> fetchPage,
                                        std::function<Saved(const PageData&)> transform,
                                        std::function<QCoro::Task<void>(Saved)> save,
                                        std::function<void(int page, int pageCount)> progress = {}) {
    try {
        PageInfo<PageData> first = co_await fetchPage(PageRequest{1, kSyncPageSize});
        Saved firstData = transform(first.items);
        co_await save(std::move(firstData));
        const int pageCount = static_cast<int>(std::ceil(static_cast<double>(first.total) / kSyncPageSize));
        if (pageCount < 1) {
            if (progress) progress(1, 1);
            co_return;
        }
        if (progress) progress(1, pageCount);
        for (int page = 2; page <= pageCount; ++page) {
            if (progress) progress(page, pageCount);
            PageInfo<PageData> next = co_await fetchPage(PageRequest{page, kSyncPageSize});
            Saved data = transform(next.items);
            co_await save(std::move(data));
        }
    } catch (...) {
        reportCaughtFailure(detail::failureText(std::current_exception()), QString::fromUtf8("SyncInterface Paginate"));
        throw;
    }
}

}  // namespace zt_core
