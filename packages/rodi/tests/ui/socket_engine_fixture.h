#pragma once

// Fine-dining terminals for the socket engine's tests: a fine-dining adapter
// on the simulator's "/fine-dining" channel that sends without the one
// second's wait, and a listener that keeps the frames it reads.

#include <chrono>
#include <memory>

#include <QStringList>

#include "socket_operations_fixture.h"
#include "zt_core/json/json.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/table_dao.h"
#include "zt_testing/test_support.h"

namespace rodi_testing {

class InstantDelay : public zt_core::DelayTimer {
public:
    QCoro::Task<void> wait(std::chrono::milliseconds) override { co_return; }
};

inline std::shared_ptr<zt_core::DedoDodiSocketAdapter> instantDiningAdapter(backoffice_sim::BackOffice& office) {
    return fineDiningAdapter(office, std::nullopt, std::make_shared<InstantDelay>());
}

// A dining table row as the layout download stores it.
inline void storeDiningTable(qint64 id, const QString& name, qint64 seats, const QString& status = "OPEN") {
    zt_database::Tables row{};
    row.tableID = id;
    row.name = name;
    row.currentTableStatus = status;
    row.seatCountMax = seats;
    row.timezone = QStringLiteral("Asia/Kolkata");
    row.mergedTableNames = QString();
    row.mergeParentTableID = -1;
    row.splitParentTableID = -1;
    row.isActive = true;
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::TableDao>()->insert(row));
}

// One terminal of store 12 (chain 3) on the channel.
inline zt_core::SocketConnectionParams diningTerminal(const QString& deviceId, const QString& store = "12",
                                                      const QString& chain = "3") {
    zt_core::SocketConnectionParams params;
    params.query = {{"storeID", store}, {"chainID", chain}, {"deviceID", deviceId},
                    {"timezone", "Asia/Kolkata"}, {"deviceType", "POS"}};
    return params;
}

inline zt_core::Json frameJson(const QString& raw) { return zt_core::Json::parse(raw.toStdString(), nullptr, false); }

}  // namespace rodi_testing
