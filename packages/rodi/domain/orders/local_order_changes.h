#pragma once

#include <functional>
#include <memory>

#include <QMetaObject>
#include <QString>

namespace zt_database {
class AppDatabase;
class SyncOutboxDao;
class WatchQuery;
}  // namespace zt_database

namespace rodi {

// Tells the order screens that the till's own orders changed: after every
// commit that touched the order table (the table's change notice, not a
// re-read of its rows) and every time the unsynced outbox tasks (of one type
// when given) change. The outbox watch's first read, made when the watch
// starts, is not a change and is not reported. Destroying it unsubscribes.
class LocalOrderChanges {
public:
    static constexpr const char* kOrderTable = "order_entity";

    LocalOrderChanges(std::shared_ptr<zt_database::AppDatabase> database,
                      std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString outboxTaskType,
                      std::function<void()> onChange);
    ~LocalOrderChanges();
    LocalOrderChanges(const LocalOrderChanges&) = delete;
    LocalOrderChanges& operator=(const LocalOrderChanges&) = delete;

    // Over the current database and its outbox; throws without a database.
    static std::unique_ptr<LocalOrderChanges> forCurrentDatabase(QString outboxTaskType, std::function<void()> onChange);

private:
    std::shared_ptr<zt_database::AppDatabase> database_;
    std::shared_ptr<bool> outboxSeen_ = std::make_shared<bool>(false);
    std::unique_ptr<zt_database::WatchQuery> outbox_;
    QMetaObject::Connection orderTable_;
};

// Builds the watch of a state holder; the default is forCurrentDatabase.
using LocalOrderChangesFactory =
    std::function<std::unique_ptr<LocalOrderChanges>(QString outboxTaskType, std::function<void()> onChange)>;

}  // namespace rodi
