#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/dining_models.h"
#include "zt_core/models/restaurant/merge_table_data.h"
#include "zt_core/models/restaurant/void_kot_sync_data.h"
#include "zt_core/network/resource.h"

namespace zt_core {
class CartItem;
class IDGenerator;
struct OrderDTO;
struct VoidKotItemDTO;
}  // namespace zt_core
namespace zt_data_source {
class DedoDodiOrderRepository;
class TableRepository;
}  // namespace zt_data_source

namespace rodi {

// The floor's table operations on the local tables; each answers what the
// other terminals must be told, which the caller sends.

// Empties the tables one after the other. A running order is voided whole:
// the void is posted to the back office first and applied locally after, so
// a refused post leaves that table untouched (and stops the walk; tables
// already emptied stay so). The table is then reset. The answer is one sync
// record per ticket of every voided order, in table order.
class EmptyTablesUseCase {
public:
    EmptyTablesUseCase(std::shared_ptr<zt_data_source::DedoDodiOrderRepository> r,
                       std::shared_ptr<zt_core::IDGenerator> ids)
        : orders_(std::move(r)), ids_(std::move(ids)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::VoidKotSyncData>>> emptyTables(std::vector<TablesData> tables);

    // The whole lines as voids of the order (a line off any ticket is ticket
    // 0, sub-id 1).
    static std::vector<zt_core::VoidKotItemDTO> voidLines(const std::vector<zt_core::CartItem>& lines,
                                                         const QString& orderId, const QString& orderRefId);
    // One record per ticket number, first seen first; a bundle line gives
    // one item per child position.
    static std::vector<zt_core::VoidKotSyncData> syncRecords(const std::vector<zt_core::VoidKotItemDTO>& voids,
                                                            const QString& orderId, const QString& orderRefId,
                                                            qint64 tableId);

private:
    std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders_;
    std::shared_ptr<zt_core::IDGenerator> ids_;
};

// Moves a running order to another table; true when every row moved.
class TransferTablesUseCase {
public:
    explicit TransferTablesUseCase(std::shared_ptr<zt_data_source::TableRepository> r) : tables_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> call(qint64 sourceTableId, qint64 destinationTableId);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
};

// Merges the selected tables into the first: seats added up, the others'
// ids and every name (the parent's first) appended to the parent's lists.
class MergeTablesUseCase {
public:
    explicit MergeTablesUseCase(std::shared_ptr<zt_data_source::TableRepository> r) : tables_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::MergeTableData>> call(std::vector<TablesData> tables);

    static zt_core::MergeTableData mergeData(const std::vector<TablesData>& tables);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
};

// Splits a new table off a parent. The new id is drawn from 10000 to 100000;
// an id the table accessor already holds is drawn again, so a split never
// lands on a stored table. -1 when the accessor refused the split.
class SplitTablesUseCase {
public:
    using Draw = std::function<qint64()>;

    explicit SplitTablesUseCase(std::shared_ptr<zt_data_source::TableRepository> r, Draw draw = {});
    QCoro::Task<zt_core::Resource<qint64>> call(qint64 seats, QString name, TablesData parent);

private:
    std::shared_ptr<zt_data_source::TableRepository> tables_;
    Draw draw_;
};

}  // namespace rodi
