/*
 * Reads the stored customers page by page into one growing list and publishes it together with the
 * total count. getCustomers(1) counts the table and resets the paging fields; later pages, asked
 * for through loadMore, continue below the last id read. putCustomerOnTop rebuilds the list with
 * one customer at its head and notes the id in onTop_, by which later pages leave that row out.
 */
#include "rodi/domain/customers/get_customers_cubit.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomerInfo>>> storedCustomerPage(zt_core::PageRequest page) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCustomersUseCase>();
    co_return co_await useCase->call(page);
}

QCoro::Task<int> storedCustomerCount() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCustomersUseCase>();
    co_return co_await useCase->getCount();
}

}  // namespace

GetCustomersCubit::GetCustomersCubit(Sources sources, QObject* parent)
    : Cubit(GetCustomersInitial{}, parent), sources_(std::move(sources)) {
    if (!sources_.page) sources_.page = storedCustomerPage;
    if (!sources_.count) sources_.count = storedCustomerCount;
}

QCoro::Task<void> GetCustomersCubit::getCustomers(int page) {
    QPointer<GetCustomersCubit> self(this);
    if (page == 1) {
        // With tableLeft_ false, loadMore does nothing until the first page has been read and the
        // paging fields are set again.
        tableLeft_ = false;
        emitState(GetCustomersLoading{});
        // A failed count is the list's error, not a list loading for ever.
        int count = 0;
        std::optional<QString> failure;
        try {
            auto counting = sources_.count();
            count = co_await std::move(counting);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("Could not count the stored customers");
        }
        if (!self) co_return;
        if (failure) {
            emitState(GetCustomersError{*failure});
            co_return;
        }
        totalCount_ = count;
        storedCount_ = count;
        readRows_ = 0;
        lastReadId_.reset();
        onTop_.clear();
        customers_ = std::make_shared<std::vector<zt_core::CustomerInfo>>();
    } else {
        emitState(GetCustomersLoadingMore{shown()});
    }
    currentPage_ = page;
    zt_core::PageRequest request;
    request.page = page;
    request.limit = kPageSize;
    if (page > 1) request.lastKey = lastReadId_;
    auto reading = sources_.page(request);
    const auto answer = co_await std::move(reading);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::CustomerInfo>>>(&answer)) {
        emitState(GetCustomersError{error->message});
        co_return;
    }
    const auto& rows = std::get<zt_core::Result<std::vector<zt_core::CustomerInfo>>>(answer).data;
    // Taken from the rows as read, before those in onTop_ are left out. Otherwise a page made up
    // of such rows would leave the key in place and be read again.
    if (!rows.empty()) lastReadId_ = rows.back().customerID;
    // Rows left out below count too, because readRows_ is compared with the stored count. With 45
    // stored, two pages give 40 and more remain; the third brings 5, fewer than 20, and ends the
    // paging.
    readRows_ += static_cast<int>(rows.size());
    // A short page is the table's end, whatever the count said.
    tableLeft_ = static_cast<int>(rows.size()) >= kPageSize && readRows_ < storedCount_;
    for (const auto& row : rows) {
        if (std::find(onTop_.begin(), onTop_.end(), row.customerID) == onTop_.end()) customers_->push_back(row);
    }
    emitState(shown());
}

void GetCustomersCubit::loadMore() {
    if (!tableLeft_ || currentPage_ <= 0) return;
    if (std::holds_alternative<GetCustomersLoadingMore>(state())) return;
    zt_logging::runGuarded(getCustomers(currentPage_ + 1));
}

void GetCustomersCubit::putCustomerOnTop(const zt_core::CustomerInfo& customer) {
    // The rows above the end change: a list of its own, so no state shown
    // before sees its rows move.
    auto moved = std::make_shared<std::vector<zt_core::CustomerInfo>>();
    moved->reserve(customers_->size() + 1);
    moved->push_back(customer);
    bool found = false;
    for (const auto& row : *customers_) {
        if (row.customerID == customer.customerID) found = true;
        else moved->push_back(row);
    }
    // Not among the rows read: one stored below the last id read is counted
    // already and shows up in a later page; any other is new.
    const bool storedFurtherDown = lastReadId_ && customer.customerID < *lastReadId_ && tableLeft_;
    // With 81 as the last id read and more rows left, an edited customer 50 is already in the
    // count, while an unlisted 120 raises it by one. storedCount_ stays as counted, since it
    // measures the table being read and not the list shown.
    if (!found && !storedFurtherDown) ++totalCount_;
    if (std::find(onTop_.begin(), onTop_.end(), customer.customerID) == onTop_.end()) onTop_.push_back(customer.customerID);
    customers_ = std::move(moved);
    emitState(shown());
}

}  // namespace rodi

#include "moc_get_customers_cubit.cpp"
