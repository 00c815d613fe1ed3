#pragma once

#include <memory>

#include "zt_core/network/network_inspector_storage.h"

namespace zt_core {

// The inspector's own SQLite file ("network_inspector.sqlite"), apart from the
// main database. Every statement runs on one worker thread of its own, one at
// a time, so the UI thread never waits on the disk.
class SqlNetworkInspectorStorage : public NetworkInspectorStorage {
public:
    static constexpr const char* kFileName = "network_inspector.sqlite";

    // Opens (creating when needed) the file; throws when it cannot.
    static QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> open(QString filePath);
    // The file in the application data folder.
    static QString defaultFilePath();

    ~SqlNetworkInspectorStorage() override;

    QCoro::Task<void> save(NetworkCall call) override;
    QCoro::Task<void> prune(int keep) override;
    QCoro::Task<int> count() override;
    QCoro::Task<std::vector<NetworkCall>> calls(int limit) override;
    QCoro::Task<void> clear() override;

    struct Worker;

private:
    explicit SqlNetworkInspectorStorage(std::shared_ptr<Worker> worker);
    static QCoro::Task<std::shared_ptr<SqlNetworkInspectorStorage>> whenOpened(QCoro::Task<int> opening,
                                                                               std::shared_ptr<Worker> worker);
    std::shared_ptr<Worker> worker_;
};

}  // namespace zt_core
