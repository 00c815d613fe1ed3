#include "zt_data_source/implementation/ongoing_orders_watch.h"

#include <set>

#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/database/database_connection.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_data_source {

namespace {
const QString kOngoingWatchTag = QStringLiteral("DedoDodiOrderRepository");
}

OngoingOrdersWatch::OngoingOrdersWatch(Refresh refresh, StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                                       StreamError onError)
    : refresh_(std::move(refresh)), onData_(std::move(onData)), onError_(std::move(onError)) {}

OngoingOrdersWatch::~OngoingOrdersWatch() {
    // One after another, before the callbacks they would call go.
    while (!sources_.empty()) sources_.pop_back();
}

std::unique_ptr<OngoingOrdersWatch> OngoingOrdersWatch::overTables(
    zt_database::OrderDao& orders, zt_database::OrderItemDao& lines, zt_database::TableDao& tables, Refresh refresh,
    StreamData<std::vector<zt_core::OngoingOrderDTO>> onData, StreamError onError) {
    auto watch = std::make_unique<OngoingOrdersWatch>(std::move(refresh), std::move(onData), std::move(onError));
    QPointer<OngoingOrdersWatch> target(watch.get());
    // The tables' change notices alone: a till keeps every order it sold, and
    // a watch that read the order and line tables on each change (and at its
    // start) would read all of them to learn that something changed.
    const QSet<QString> watched{orders.table().actualTableName(), lines.table().actualTableName(),
                                tables.table().actualTableName()};
    std::set<zt_database::DatabaseConnection*> connections{&orders.attachedDatabase().connection(),
                                                           &lines.attachedDatabase().connection(),
                                                           &tables.attachedDatabase().connection()};
    for (zt_database::DatabaseConnection* connection : connections) {
        auto notices = std::make_unique<QObject>();
        QObject::connect(connection, &zt_database::DatabaseConnection::tablesUpdated, notices.get(),
                         [target, watched](const QSet<QString>& changed) {
                             if (target && changed.intersects(watched)) target->trigger();
                         });
        watch->addSource(std::move(notices));
    }
    watch->trigger();
    return watch;
}

void OngoingOrdersWatch::addSource(std::unique_ptr<QObject> source) { sources_.push_back(std::move(source)); }

void OngoingOrdersWatch::trigger() {
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    zt_logging::runGuarded(runRefreshes(QPointer<OngoingOrdersWatch>(this)), kOngoingWatchTag);
}

QCoro::Task<void> OngoingOrdersWatch::runRefreshes(QPointer<OngoingOrdersWatch> self) {
    do {
        self->again_ = false;
        ++self->refreshCount_;
        std::vector<zt_core::OngoingOrderDTO> orders;
        std::exception_ptr failure;
        try {
            auto round = self->refresh_();
            orders = co_await std::move(round);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        // Copies: a subscriber may end the watch from inside its callback.
        if (failure) {
            if (StreamError onError = self->onError_) {
                zt_logging::runGuarded([&] { onError(failure); }, kOngoingWatchTag);
            } else {
                zt_logging::LogEngine::instance().error(QStringLiteral("[DedoDodiOrderRepository] ongoing orders refresh failed"),
                                                        kOngoingWatchTag, zt_logging::LogContext::object(),
                                                        zt_logging::describeException(failure));
            }
        } else {
            StreamData<std::vector<zt_core::OngoingOrderDTO>> onData = self->onData_;
            zt_logging::runGuarded([&] { onData(orders); }, kOngoingWatchTag);
        }
        if (!self) co_return;
    } while (self->again_);
    self->running_ = false;
}

}  // namespace zt_data_source
