/*
 * Decides whether a tapped table may join the selection, and runs the confirmed table operations.
 * A tap goes through selectionRefusal and yields one state, the accepted table or the refusal
 * text. A confirmed operation goes to its own coroutine, which reports loading, awaits the use
 * case and finishes with a single error or success. The success states carry what the other
 * terminals need; nothing here sends it. The coroutines work on their own copies of the event and
 * the service pointers, so they share no changing state with the holder.
 */
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"

#include <algorithm>

#include <QStringList>

#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

using OperationsState = TableOperationsState;
using OperationsOut = zt_core::StateEmitter<OperationsState>;
using zt_core::TableStatus;

template <typename T>
std::shared_ptr<T> orLocatedOperationPart(std::shared_ptr<T> given) {
    return given ? std::move(given) : zt_core::CoreDependencyInjection::inject<T>();
}

// Points into `result`, so the text must be read while that object lives. Null means no error; the
// callers then take the value with std::get, which throws should the resource hold something else.
template <typename T>
const QString* operationErrorOf(const zt_core::Resource<T>& result) {
    if (const auto* error = std::get_if<zt_core::Error<T>>(&result)) return &error->message;
    return nullptr;
}

// Tables match by id alone, so a picked copy whose status or name has since changed still counts
// as the same table.
bool selectionHolds(const std::vector<TablesData>& tables, const TablesData& table) {
    return std::any_of(tables.begin(), tables.end(), [&](const TablesData& t) { return t.tableId == table.tableId; });
}

// The use cases and the sync service are held by the coroutines themselves:
// the page may close the holder while an operation is still running.
QCoro::Task<void> runEmptyTables(std::shared_ptr<EmptyTablesUseCase> empty,
                                 std::shared_ptr<DedoDodiSocketSyncService> sync, EmptyTablesEvent event,
                                 OperationsOut out) {
    out(TableOperationsLoading{});
    auto emptying = empty->emptyTables(event.tables);
    const auto result = co_await std::move(emptying);
    if (const QString* message = operationErrorOf(result)) {
        out(TableOperationsError{*message});
        co_return;
    }
    EmptyTablesSuccess success;
    success.message = QStringLiteral("Table emptied successfully.");
    success.voidKotSyncData = std::get<zt_core::Result<std::vector<VoidKotSyncData>>>(result).data;
    QStringList ids;
    for (const TablesData& table : event.tables) {
        success.tableIds.push_back(table.tableId);
        ids << QString::number(table.tableId);
        // Uses the status the event brought in, from before the emptying, and stays true once set:
        // one table with a printed bill among several running ones is enough.
        success.hasBillPrintedTable = success.hasBillPrintedTable || table.status == TableStatus::billPrinted;
    }
    // The tables' queued events would tell the other terminals of an order
    // that no longer exists.
    auto clearing = sync->clearPendingEventsForTables(ids);
    // Awaited before the success goes out, so events that a listener queues in answer to that
    // state are not swept away by this clearing.
    co_await std::move(clearing);
    out(std::move(success));
}

QCoro::Task<void> runTransferTables(std::shared_ptr<TransferTablesUseCase> transfer, TransferTablesEvent event,
                                    OperationsOut out) {
    const QString comment = event.comment.trimmed();
    // A comment of spaces alone trims to empty and is refused before loading is reported and
    // before the use case is called, so nothing has been moved.
    if (comment.isEmpty()) {
        out(TableOperationsError{QStringLiteral("Comment is required to transfer table.")});
        co_return;
    }
    out(TableOperationsLoading{});
    auto moving = transfer->call(event.fromTableId, event.toTableId);
    const auto result = co_await std::move(moving);
    if (const QString* message = operationErrorOf(result)) {
        out(TableOperationsError{*message});
        co_return;
    }
    // A call that worked can still answer false; it brings no message of its own, hence the fixed
    // text.
    if (!std::get<zt_core::Result<bool>>(result).data) {
        out(TableOperationsError{QStringLiteral("Error transferring table. Please try again.")});
        co_return;
    }
    out(TransferTablesSuccess{QStringLiteral("Table transferred successfully."),
                              TransferTableSyncData{event.fromTableId, event.toTableId, comment}});
}

QCoro::Task<void> runSplitTables(std::shared_ptr<SplitTablesUseCase> split, SplitTablesEvent event, OperationsOut out) {
    out(TableOperationsLoading{});
    auto splitting = split->call(event.capacity, event.tableName, event.table);
    const auto result = co_await std::move(splitting);
    if (const QString* message = operationErrorOf(result)) {
        out(TableOperationsError{*message});
        co_return;
    }
    const qint64 newId = std::get<zt_core::Result<qint64>>(result).data;
    // A successful answer of -1 means no new table, so it must be caught before the id reaches the
    // sync data.
    if (newId == -1) {
        out(TableOperationsError{QStringLiteral("Error splitting table. Please try again.")});
        co_return;
    }
    SplitTablesSyncData data;
    data.tableID = event.table.tableId;
    // Splitting table 5 into a part named "5A" for 2, stored as id 31, gives tableID 5 and the
    // single entry {"5A", 2, 31}.
    data.splitTables.push_back(SplitTableItem{event.tableName, event.capacity, newId});
    out(SplitTablesSuccess{QStringLiteral("Table split successfully"), std::move(data)});
}

QCoro::Task<void> runMergeTables(std::shared_ptr<MergeTablesUseCase> merge, MergeTablesEvent event, OperationsOut out) {
    out(TableOperationsLoading{});
    auto merging = merge->call(event.tables);
    const auto result = co_await std::move(merging);
    if (const QString* message = operationErrorOf(result)) {
        out(TableOperationsError{*message});
        co_return;
    }
    const zt_core::MergeTableData& stored = std::get<zt_core::Result<zt_core::MergeTableData>>(result).data;
    std::vector<qint64> children;
    // mergedIdsOf throws on a piece that is not a number. Caught here, it becomes an error state;
    // let through, it would leave loading as the last state the screen saw.
    try {
        children = TableOperationsBloc::mergedIdsOf(stored.mergedTableIds);
    } catch (const std::exception& e) {
        out(TableOperationsError{QString::fromUtf8(e.what())});
        co_return;
    }
    out(MergeTablesSuccess{QStringLiteral("Tables merged successfully."), stored.mergeParentTableID,
                           std::move(children)});
}

}  // namespace

TableOperationsBloc::TableOperationsBloc(std::shared_ptr<MergeTablesUseCase> merge,
                                         std::shared_ptr<SplitTablesUseCase> split,
                                         std::shared_ptr<TransferTablesUseCase> transfer,
                                         std::shared_ptr<EmptyTablesUseCase> empty,
                                         std::shared_ptr<DedoDodiSocketSyncService> sync, QObject* parent)
    : Bloc(TableOperationsInitial{}, parent),
      merge_(orLocatedOperationPart(std::move(merge))),
      split_(orLocatedOperationPart(std::move(split))),
      transfer_(orLocatedOperationPart(std::move(transfer))),
      empty_(orLocatedOperationPart(std::move(empty))),
      sync_(orLocatedOperationPart(std::move(sync))) {
    // Comes after the members are set, because the handlers copy the service pointers at this
    // moment; a member set later would not reach them.
    registerHandlers();
}

TableOperationsBloc::~TableOperationsBloc() = default;

QString TableOperationsBloc::selectionRefusal(const TablesData& table, TableOperations operation,
                                              const std::vector<TablesData>& selected) {
    // Comes before the rules so that a picked table can be dropped from the selection even if its
    // status no longer fits the operation.
    if (selectionHolds(selected, table)) return {};
    switch (operation) {
        case TableOperations::merge:
            if (table.status != TableStatus::empty) return QStringLiteral("Only empty tables can be merged");
            if (table.isMerged) return table.name + QStringLiteral(" is already merged");
            if (table.isSplitTable) return QStringLiteral("Cannot merge split table.");
            return {};
        case TableOperations::split:
            if (!selected.empty()) return QStringLiteral("Only one table can be split at a time");
            if (table.status != TableStatus::empty)
                return QStringLiteral("Operation not allowed when order is running");
            if (table.isSplitTable) return QStringLiteral("Table is already split");
            if (table.isMerged) return QStringLiteral("Table is already merged");
            return {};
        case TableOperations::transfer:
            // The first pick is the source, the second the target. With nothing picked, running
            // table 4 is accepted; then empty table 7 is accepted; a third table finds two picked
            // and is refused, whatever its status.
            if (selected.empty()) {
                if (table.status != TableStatus::orderRunning) {
                    return QStringLiteral("Select an order running table to transfer from");
                }
                return {};
            }
            if (selected.size() != 1) return QStringLiteral("You can only select two tables for transfer");
            if (table.status != TableStatus::empty) return QStringLiteral("Select an empty table to transfer to");
            return {};
        case TableOperations::empty:
            if (!selected.empty()) return QStringLiteral("Only one table can be emptied at a time");
            if (table.status == TableStatus::empty) return QStringLiteral("Table is already empty");
            return {};
    }
    return {};
}

std::vector<qint64> TableOperationsBloc::mergedIdsOf(const QString& text) {
    std::vector<qint64> ids;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString id = piece.trimmed();
        // "7, 9,,12" gives 7, 9 and 12, while "7,x" throws and the 7 already read is lost with it.
        if (id.isEmpty()) continue;
        bool ok = false;
        const qint64 value = id.toLongLong(&ok);
        if (!ok) throw std::runtime_error(("The merged table id \"" + id + "\" is not a number").toStdString());
        ids.push_back(value);
    }
    return ids;
}

void TableOperationsBloc::registerHandlers() {
    // The only handler that uses the holder itself; it answers without awaiting, so `this` is not
    // carried past the call. The selection is not altered here.
    on<ValidateTableSelectionEvent>([this](const ValidateTableSelectionEvent& event) {
        const QString refusal = selectionRefusal(event.table, event.operation, event.selectedTables);
        if (refusal.isEmpty()) {
            emitState(TableSelectionValidated{event.table});
        } else {
            emitState(TableOperationsError{refusal});
        }
    });
    // The lambda is no coroutine: it hands copies of the pointers and the event to one as by-value
    // parameters, so the running operation depends on neither the lambda nor the holder. The three
    // below do the same.
    onAsync<EmptyTablesEvent>([empty = empty_, sync = sync_](EmptyTablesEvent event, OperationsOut out) {
        return runEmptyTables(empty, sync, std::move(event), std::move(out));
    });
    onAsync<TransferTablesEvent>([transfer = transfer_](TransferTablesEvent event, OperationsOut out) {
        return runTransferTables(transfer, std::move(event), std::move(out));
    });
    onAsync<SplitTablesEvent>([split = split_](SplitTablesEvent event, OperationsOut out) {
        return runSplitTables(split, std::move(event), std::move(out));
    });
    onAsync<MergeTablesEvent>([merge = merge_](MergeTablesEvent event, OperationsOut out) {
        return runMergeTables(merge, std::move(event), std::move(out));
    });
}

}  // namespace rodi

#include "moc_table_operations_bloc.cpp"
