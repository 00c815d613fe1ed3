#pragma once

#include <functional>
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
struct GetCustomersResult {
    std::vector<zt_core::CustomerInfo> customers;
    int totalCount = 0;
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
    // The next page, when there is one and none is being read.
    void loadMore();
    // A customer just created or edited goes to the head of the list.
    void putCustomerOnTop(const zt_core::CustomerInfo& customer);

    int totalCount() const { return totalCount_; }
    int currentPage() const { return currentPage_; }
    const std::vector<zt_core::CustomerInfo>& customers() const { return customers_; }

private:
    Sources sources_;
    int totalCount_ = 0;
    int currentPage_ = 1;
    std::vector<zt_core::CustomerInfo> customers_;
};

}  // namespace rodi
