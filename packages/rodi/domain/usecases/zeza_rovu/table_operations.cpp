/*
 * Runs the floor's table operations: emptying, moving, merging and splitting tables. Emptying is a
 * walk over the order repository that reads each table's running order, voids its lines, resets
 * the table and gathers the sync records it answers. The other three build a small request from
 * the screen's tables and hand it to the table repository, the split after first drawing an id
 * that no stored table holds. Each answer comes back as a Resource, and nothing here tells the
 * other terminals.
 */
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"

#include <algorithm>
#include <stdexcept>

#include <QRandomGenerator>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/order/requests/transfer_tables_data.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/restaurant/split_table_data.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/table_repository.h"

namespace rodi {

namespace {

// Enough draws that a floor of stored ids cannot make the split fail by
// chance, few enough that a broken accessor cannot hang the screen.
constexpr int kSplitIdDraws = 1000;

// Empty parts are dropped so that a parent without earlier merges gives no leading comma: {"",
// "7,9"} becomes "7,9" and {"4", "7,9"} becomes "4,7,9".
QString tableOperationsJoin(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts) {
        if (!p.isEmpty()) kept << p;
    }
    return kept.join(QLatin1Char(','));
}

// Parameters are taken by value, so the coroutine keeps its own copies while suspended and needs
// neither the use case object nor the caller's list. A failure that is thrown leaves the loop at
// once, and the records gathered from earlier tables are lost with it.
QCoro::Task<std::vector<zt_core::VoidKotSyncData>> emptyTablesWalk(
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders, std::shared_ptr<zt_core::IDGenerator> ids,
    std::vector<TablesData> tables) {
    std::vector<zt_core::VoidKotSyncData> out;
    for (const TablesData& table : tables) {
        auto readOrder = orders->getActiveOrderByTableId(table.tableId);
        const std::optional<zt_core::OrderDTO> order = co_await std::move(readOrder);
        if (order) {
            auto readLines = orders->getItemsByOrderId(order->orderID);
            const std::vector<zt_core::CartItem> lines = co_await std::move(readLines);
            QString refId = order->orderRefID.value_or(QString());
            // The void and the sync records must carry the same reference id, so a missing one is
            // made once here and used for both. The generator is needed only in this case, and its
            // absence is found before anything of this table is voided or reset.
            if (refId.isEmpty()) {
                if (!ids) throw std::runtime_error("No order id generator");
                refId = ids->generateOrderID(true);
            }
            std::vector<zt_core::VoidKotItemDTO> voids = EmptyTablesUseCase::voidLines(lines, order->orderID, refId);
            // An order without lines has nothing to post; its table is still reset below and adds
            // no sync record.
            if (!voids.empty()) {
                auto voiding = orders->voidKotItems(voids, std::nullopt, true);
                co_await std::move(voiding);
            }
            for (auto& record : EmptyTablesUseCase::syncRecords(voids, order->orderID, refId, table.tableId)) {
                out.push_back(std::move(record));
            }
        }
        // Reached for tables without a running order too. It comes last because it deletes the
        // table's orders and items, which the steps above read and void.
        auto reset = orders->resetTable(table.tableId);
        co_await std::move(reset);
    }
    co_return out;
}

}  // namespace

// Each line's own full quantity is passed as the quantity to void, so no part of a line remains.
// The result keeps the order of the lines, which later decides the order of the sync records.
std::vector<zt_core::VoidKotItemDTO> EmptyTablesUseCase::voidLines(const std::vector<zt_core::CartItem>& lines,
                                                                  const QString& orderId, const QString& orderRefId) {
    std::vector<zt_core::VoidKotItemDTO> out;
    for (const zt_core::CartItem& line : lines) out.push_back(zt_core::VoidKotItemDTO::fromCartLine(line, line.qty, orderId, orderRefId));
    return out;
}

// Groups by ticket number: voids of tickets 5, 6, 5 give two records, the first for 5 with two
// products and the second for 6 with one.
std::vector<zt_core::VoidKotSyncData> EmptyTablesUseCase::syncRecords(const std::vector<zt_core::VoidKotItemDTO>& voids,
                                                                     const QString& orderId, const QString& orderRefId,
                                                                     qint64 tableId) {
    std::vector<zt_core::VoidKotSyncData> out;
    for (const zt_core::VoidKotItemDTO& v : voids) {
        auto record = std::find_if(out.begin(), out.end(),
                                   [&v](const zt_core::VoidKotSyncData& r) { return r.kotNumber == v.kotID; });
        if (record == out.end()) {
            out.push_back(zt_core::VoidKotSyncData{v.kotID, orderId, orderRefId, tableId, {}});
            // Adding to the vector may move its storage and invalidate the old iterator, so it is
            // taken afresh from the end.
            record = out.end() - 1;
        }
        // A bundle with child positions 2 and 3 and quantity 1 gives two products, each with
        // quantity 1 and the bundle's product id. An absent or empty list falls back to the line's
        // own sub-id.
        if (v.bundleKotSubIds && !v.bundleKotSubIds->empty()) {
            for (qint64 sub : *v.bundleKotSubIds) record->productsList.push_back({sub, v.qty, std::nullopt, v.productId});
        } else {
            record->productsList.push_back({v.kotSubId, v.qty, std::nullopt, v.productId});
        }
    }
    return out;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::VoidKotSyncData>>> EmptyTablesUseCase::emptyTables(
    std::vector<TablesData> tables) {
    return zt_core::blockResource<std::vector<zt_core::VoidKotSyncData>>(emptyTablesWalk(orders_, ids_, std::move(tables)));
}

QCoro::Task<zt_core::Resource<bool>> TransferTablesUseCase::call(qint64 sourceTableId, qint64 destinationTableId) {
    // The request is captured by value, so the repository call does not depend on this function's
    // locals.
    const zt_core::TransferTablesData data{sourceTableId, destinationTableId};
    return resourceOf<bool>(tables_, [data](zt_data_source::TableRepository& r) { return r.transferTables(data); });
}

// The parent's id is left out of the id list, but its name is in the name list. For a never merged
// table 4 "T4" with 4 seats and a table 7 "T7" with 2, the result is parent 4, 6 seats, ids "7"
// and names "T4,T7". An empty selection gives the default data.
zt_core::MergeTableData MergeTablesUseCase::mergeData(const std::vector<TablesData>& tables) {
    zt_core::MergeTableData data;
    if (tables.empty()) return data;
    const TablesData& parent = tables.front();
    QStringList newIds;
    QStringList newNames;
    qint64 seats = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        seats += tables[i].capacity;
        if (i > 0) newIds << QString::number(tables[i].tableId);
        newNames << tables[i].name;
    }
    data.mergeParentTableID = parent.tableId;
    data.seatCountMax = seats;
    data.mergedTableIds = tableOperationsJoin({parent.mergedTableIds, newIds.join(QLatin1Char(','))});
    data.mergedTableNames = tableOperationsJoin({parent.mergedTableNames, newNames.join(QLatin1Char(','))});
    return data;
}

QCoro::Task<zt_core::Resource<zt_core::MergeTableData>> MergeTablesUseCase::call(std::vector<TablesData> tables) {
    // The repository takes the seats and names from the stored rows and checks
    // there that the tables are still free: the screen's picture may be old.
    const qint64 parentId = tables.empty() ? -1 : tables.front().tableId;
    // Starts at 1 because the first table is the parent; a single selected table gives no
    // children, and an empty selection goes out with parent -1.
    std::vector<qint64> children;
    for (std::size_t i = 1; i < tables.size(); ++i) children.push_back(tables[i].tableId);
    return resourceOf<zt_core::MergeTableData>(tables_, [parentId, children](zt_data_source::TableRepository& r) {
        return r.mergeFreeTables(parentId, children);
    });
}

SplitTablesUseCase::SplitTablesUseCase(std::shared_ptr<zt_data_source::TableRepository> r, Draw draw)
    : tables_(std::move(r)), draw_(std::move(draw)) {
    // The upper bound of bounded() is exclusive, so 100001 lets 100000 be drawn. A draw passed to
    // the constructor replaces this one.
    if (!draw_) draw_ = [] { return qint64(QRandomGenerator::global()->bounded(10000, 100001)); };
}

QCoro::Task<zt_core::Resource<qint64>> SplitTablesUseCase::call(qint64 seats, QString name, TablesData parent) {
    if (name.isEmpty()) {
        // The name is refused before the repository is touched. The lambda captures nothing, so
        // its coroutine does not depend on the temporary closure.
        return []() -> QCoro::Task<zt_core::Resource<qint64>> {
            co_return zt_core::Resource<qint64>(zt_core::Error<qint64>{QStringLiteral("Table name cannot be empty"), -1});
        }();
    }
    // Copied to a local because [=] would capture this, not the member, and tie the work to the
    // life of the use case.
    const Draw draw = draw_;
    return resourceOf<qint64>(tables_, [=](zt_data_source::TableRepository& r) -> QCoro::Task<qint64> {
        qint64 id = -1;
        // A negative id means none found yet. If 12345 is held and 20001 is free, the loop ends
        // after two lookups with 20001; a negative draw never ends it.
        for (int i = 0; i < kSplitIdDraws && id < 0; ++i) {
            const qint64 candidate = draw();
            auto lookup = r.getTableByTableId(candidate);
            const std::optional<zt_database::Tables> held = co_await std::move(lookup);
            if (!held) id = candidate;
        }
        if (id < 0) throw std::runtime_error("No free table id for the split");
        zt_core::SplitTableData data;
        data.parentTableID = parent.tableId;
        // Parent text "10500" and new id 20001 give "10500,20001"; blank text gives "20001"
        // without a leading comma.
        data.splitTableIDs = parent.splitTableIds.trimmed().isEmpty()
                                 ? QString::number(id)
                                 : parent.splitTableIds + QLatin1Char(',') + QString::number(id);
        data.splitTableName = name;
        data.splitTableID = id;
        data.seatCount = seats;
        // What stays with the parent: 2 seats split off a table of 6 leave 4.
        data.remainingSeatCount = parent.capacity - seats;
        auto split = r.splitFreeTable(data);
        co_return co_await std::move(split);
    });
}

}  // namespace rodi
