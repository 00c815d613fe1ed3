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
    // The back office's copy of this customer, with its account; a local
    // record has zero figures and no account of its own.
    bool fromBackOffice = false;
    // Why the shown record was not refreshed (the back office answered for
    // nobody of this id, or the refresh failed); none after a refresh.
    std::optional<QString> notice;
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
    // The back office's customer of a phone (with an id, only the record of
    // that id among the answers); none when nobody fits.
    using OnlineSource = std::function<QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>>(
        QString phone, std::optional<qint64> customerId)>;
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
    // With the customer's id the refresh takes only that customer's record:
    // the phone may belong to another customer by now. When it is not among
    // the answers, or the refresh fails, the shown record of that id stays
    // (Result again, with the notice) and nothing is stored over it.
    QCoro::Task<void> getCustomerOnline(QString phone, std::optional<qint64> customerId = std::nullopt);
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
