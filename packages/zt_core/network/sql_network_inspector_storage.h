#pragma once

#include <memory>

#include "zt_core/network/network_inspector_storage.h"

namespace zt_core {

// The inspector's own SQLite file ("network_inspector.sqlite"), apart from the
// main database, with its one table `network_call_entity`. Every statement
// runs on one worker thread of its own, one at a time, so the UI thread never
// waits on the disk. Times are kept in milliseconds since the epoch: whole
// seconds made an 87 ms call read back as lasting 0 ms.
class SqlNetworkInspectorStorage : public NetworkInspectorStorage {
public:
    static constexpr const char* kFileName = "network_inspector.sqlite";

    // Opens (creating the file and its missing folders when needed); throws
    // when it cannot.
    static QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> open(QString filePath);
    // Where an older version kept the file: the application data folder,
    // outside the app's and environment's data folder.
    static QString legacyFilePath();
    // Deletes the file an older version left there (with its journal files);
    // true when one went.
    static bool removeLegacyFile();

    ~SqlNetworkInspectorStorage() override;

    QCoro::Task<void> save(NetworkCall call) override;
    QCoro::Task<void> prune(int keep) override;
    QCoro::Task<int> count() override;
    QCoro::Task<std::vector<NetworkCall>> query(int limit, std::optional<QString> search) override;
    QCoro::Task<void> clear() override;
    // Closes the file after the statements already asked for; every later
    // one fails. The folder holding it may then be deleted.
    QCoro::Task<void> close();
    const QString& filePath() const { return filePath_; }

    struct Worker;

private:
    SqlNetworkInspectorStorage(std::shared_ptr<Worker> worker, QString filePath);
    static QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> whenOpened(QCoro::Task<int> opening,
                                                                               std::shared_ptr<Worker> worker,
                                                                               QString filePath);
    std::shared_ptr<Worker> worker_;
    QString filePath_;
};

}  // namespace zt_core
