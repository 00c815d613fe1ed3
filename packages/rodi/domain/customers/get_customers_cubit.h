#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/customer/customer_info.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct GetCustomersInitial {};
struct GetCustomersLoading {};
// The rows of a state are the first `count` of a list the holder only ever
// appends to while it is shown; a fresh first page or a customer put on top
// starts another list. So each state shares the list instead of copying it,
// and a page appended at 40,000 rows costs what it costs at 20.
struct GetCustomersResult {
    std::shared_ptr<const std::vector<zt_core::CustomerInfo>> list;
    std::size_t count = 0;
    int totalCount = 0;

    std::span<const zt_core::CustomerInfo> customers() const {
        return list ? std::span<const zt_core::CustomerInfo>(list->data(), count) : std::span<const zt_core::CustomerInfo>();
    }
};
// The next page is read; the customers shown so far travel with it.
struct GetCustomersLoadingMore : GetCustomersResult {};
struct GetCustomersError {
    QString message;
};
using GetCustomersState =
    std::variant<GetCustomersInitial, GetCustomersLoading, GetCustomersResult, GetCustomersLoadingMore, GetCustomersError>;

// The customers stored on the device, 20 to a page, newest id first, with
// the local count. Nothing here writes customer data.
class GetCustomersCubit : public zt_core::Cubit<GetCustomersState> {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    struct Sources {
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomerInfo>>>(zt_core::PageRequest)> page;
        std::function<QCoro::Task<int>()> count;
    };
    // Empty sources read through the program's customer use case.
    explicit GetCustomersCubit(Sources sources = {}, QObject* parent = nullptr);

    // Page 1 starts the list afresh.
    QCoro::Task<void> getCustomers(int page);
    // The next page, when there is one and none is being read. A page after
    // the first reads below the last id read from the table.
    void loadMore();
    // A customer just created or edited goes to the head of the list. One
    // that is stored further down than the pages read is left out of its own
    // page when that is read, so no customer shows twice.
    void putCustomerOnTop(const zt_core::CustomerInfo& customer);

    int totalCount() const { return totalCount_; }
    int currentPage() const { return currentPage_; }
    const std::vector<zt_core::CustomerInfo>& customers() const { return *customers_; }

private:
    GetCustomersResult shown() const { return {customers_, customers_->size(), totalCount_}; }

    Sources sources_;
    int totalCount_ = 0;
    int currentPage_ = 1;
    // The stored count of the last refresh, the rows read from the table
    // since and the id of the last of them: the list's head may hold a
    // customer out of id order, so the next page's key is the last row read,
    // not the last row shown.
    int storedCount_ = 0;
    int readRows_ = 0;
    std::optional<qint64> lastReadId_;
    bool tableLeft_ = false;
    // Put on top since the refresh; their rows read later are not shown again.
    std::vector<qint64> onTop_;
    // Appended to in place; replaced, never changed above its end, while a state shares it.
    std::shared_ptr<std::vector<zt_core::CustomerInfo>> customers_ = std::make_shared<std::vector<zt_core::CustomerInfo>>();
};

}  // namespace rodi
