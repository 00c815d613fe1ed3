#pragma once

// The floor screen's table operations: while tables are picked for a merge,
// split, transfer or empty, each tap is checked against the operation's rules
// (accepted to be toggled, or refused with the reason); a confirmed operation
// runs through its use case and ends in a success that carries what the other
// terminals must be told, or an error with its message. States have no value
// equality: the same refusal twice reaches the screen twice. Events are
// handled as they come; an operation's use case runs beside later taps.

#include <memory>
#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/models/dining_models.h"
#include "rodi/domain/zeza_rovu/models/dedo_dodi_sync_data.h"
#include "zt_core/cubits/state_holder.h"

namespace rodi {

class DedoDodiSocketSyncService;
class EmptyTablesUseCase;
class MergeTablesUseCase;
class SplitTablesUseCase;
class TransferTablesUseCase;

struct ValidateTableSelectionEvent {
    TablesData table;  // the tapped table
    TableOperations operation = TableOperations::merge;
    std::vector<TablesData> selectedTables;  // in the order picked
};
struct EmptyTablesEvent {
    std::vector<TablesData> tables;
};
struct TransferTablesEvent {
    qint64 fromTableId = -1;
    qint64 toTableId = -1;
    QString comment;  // as typed
};
struct SplitTablesEvent {
    TablesData table;
    QString tableName;
    qint64 capacity = 0;
};
struct MergeTablesEvent {
    std::vector<TablesData> tables;  // the first becomes the parent
};
using TableOperationsEvent = std::variant<ValidateTableSelectionEvent, EmptyTablesEvent, TransferTablesEvent,
                                          SplitTablesEvent, MergeTablesEvent>;

struct TableOperationsInitial {};
struct TableOperationsLoading {};
struct TableOperationsError {
    QString message;
};
// The tap is accepted: the table is to be toggled in the selection.
struct TableSelectionValidated {
    TablesData table;
};
struct EmptyTablesSuccess {
    QString message;
    std::vector<VoidKotSyncData> voidKotSyncData;
    std::vector<qint64> tableIds;
    bool hasBillPrintedTable = false;  // then no per-ticket void is sent
};
struct TransferTablesSuccess {
    QString message;
    TransferTableSyncData syncData;
};
struct SplitTablesSuccess {
    QString message;
    SplitTablesSyncData syncData;
};
struct MergeTablesSuccess {
    QString message;
    qint64 parentTableId = -1;
    std::vector<qint64> mergedTableIds;  // every child of the parent, earlier merges' too
};
using TableOperationsState =
    std::variant<TableOperationsInitial, TableOperationsLoading, TableOperationsError, TableSelectionValidated,
                 EmptyTablesSuccess, TransferTablesSuccess, SplitTablesSuccess, MergeTablesSuccess>;

class TableOperationsBloc : public zt_core::Bloc<TableOperationsEvent, TableOperationsState> {
    Q_OBJECT
public:
    // The five services, in this order; those not given are the locator's.
    explicit TableOperationsBloc(std::shared_ptr<MergeTablesUseCase> merge = nullptr,
                                 std::shared_ptr<SplitTablesUseCase> split = nullptr,
                                 std::shared_ptr<TransferTablesUseCase> transfer = nullptr,
                                 std::shared_ptr<EmptyTablesUseCase> empty = nullptr,
                                 std::shared_ptr<DedoDodiSocketSyncService> sync = nullptr, QObject* parent = nullptr);
    ~TableOperationsBloc() override;

    // The rule the tap breaks under the operation, or empty when it is
    // accepted; a table already selected is always accepted (it deselects).
    static QString selectionRefusal(const TablesData& table, TableOperations operation,
                                    const std::vector<TablesData>& selected);
    // The merged id text read as ids: pieces trimmed, blanks dropped.
    static std::vector<qint64> mergedIdsOf(const QString& text);

private:
    void registerHandlers();

    std::shared_ptr<MergeTablesUseCase> merge_;
    std::shared_ptr<SplitTablesUseCase> split_;
    std::shared_ptr<TransferTablesUseCase> transfer_;
    std::shared_ptr<EmptyTablesUseCase> empty_;
    std::shared_ptr<DedoDodiSocketSyncService> sync_;
};

}  // namespace rodi
