#pragma once

#include <functional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct GetCustomerInitial {};
struct GetCustomerLoading {};
struct GetCustomerResult {
    zt_core::CustomerDetail customer;
};
struct GetCustomerError {
    QString message;
};
using GetCustomerState = std::variant<GetCustomerInitial, GetCustomerLoading, GetCustomerResult, GetCustomerError>;

// One customer's record, read from the local database. The customers
// screens extend it with the refresh from the back office by phone.
class GetCustomerCubit : public zt_core::Cubit<GetCustomerState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>>(qint64)>;
    explicit GetCustomerCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then Result or Error with the message.
    QCoro::Task<void> getCustomer(qint64 customerId);

private:
    Source source_;
};

}  // namespace rodi
