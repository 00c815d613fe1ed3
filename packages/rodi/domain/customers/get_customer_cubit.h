#pragma once

#include <functional>
#include <optional>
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

// One customer's record: read from the local database, and refreshed from
// the back office by phone (which also stores the back office's copy).
class GetCustomerCubit : public zt_core::Cubit<GetCustomerState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>>(qint64)>;
    // The back office's customer of a phone; none when nobody has it.
    using OnlineSource =
        std::function<QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>>(QString phone)>;
    // Empty sources read through the program's customer use case.
    explicit GetCustomerCubit(Source source = {}, QObject* parent = nullptr);
    GetCustomerCubit(Source source, OnlineSource online, QObject* parent = nullptr);

    // Loading, then Result or Error with the message. With `online` the
    // refresh by the record's phone is started before the local Result is
    // emitted and delivers after it. The screens that read a customer only
    // locally keep calling it without the flag.
    QCoro::Task<void> getCustomer(qint64 customerId, bool online = false);
    // The back office's customer of the phone: Result when found, Error with
    // the message on a failure, nothing when nobody has it; no Loading.
    QCoro::Task<void> getCustomerOnline(QString phone);
    // A record the caller already has, shown at once and then refreshed.
    void showCustomer(const zt_core::CustomerDetail& customer);

private:
    Source source_;
    OnlineSource online_;
    // Raised by every lookup: a reply of an older one never replaces the
    // customer a newer one asked for.
    quint64 generation_ = 0;
};

}  // namespace rodi
