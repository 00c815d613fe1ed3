#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"

namespace zt_database {
class OrderDao;
class OrderItemDao;
class TableDao;
}  // namespace zt_database

namespace zt_data_source {

// One subscriber's ongoing-orders stream. Every change of a source triggers
// a refresh; a refresh never runs twice at once, and the triggers that
// arrive while one runs make exactly one more run after it, however many
// they are (a ticket print writes several tables; the list is rebuilt once).
// A failed refresh goes to the error callback and the stream stays open.
// Destroying the watch ends its sources first; a refresh in flight then
// delivers nothing.
class OngoingOrdersWatch : public QObject {
public:
    using Refresh = std::function<QCoro::Task<std::vector<zt_core::OngoingOrderDTO>>()>;

    OngoingOrdersWatch(Refresh refresh, StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                       StreamError onError);
    ~OngoingOrdersWatch() override;

    // A watch over the order, line and table tables (each change of one is a
    // trigger, told by the connection's change notice; no table is read for
    // it) that refreshes at once.
    static std::unique_ptr<OngoingOrdersWatch> overTables(zt_database::OrderDao& orders,
                                                          zt_database::OrderItemDao& lines,
                                                          zt_database::TableDao& tables, Refresh refresh,
                                                          StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                                                          StreamError onError);

    // A change stream the watch owns until it is destroyed.
    void addSource(std::unique_ptr<QObject> source);
    // A change: a refresh now, or one more after the one running.
    void trigger();
    // The refreshes started so far, and whether one runs now.
    int refreshCount() const { return refreshCount_; }
    bool refreshing() const { return running_; }

private:
    static QCoro::Task<void> runRefreshes(QPointer<OngoingOrdersWatch> self);

    Refresh refresh_;
    StreamData<std::vector<zt_core::OngoingOrderDTO>> onData_;
    StreamError onError_;
    std::vector<std::unique_ptr<QObject>> sources_;
    bool running_ = false;
    bool again_ = false;
    int refreshCount_ = 0;
};

}  // namespace zt_data_source
