#pragma once

// Marks a free table occupied when its billing screen gets its first new
// cart line, at most once per billing screen. The screen shows an error's
// message and, on success, tells the other terminals (the reserve-table
// event). Nothing here frees a table. States carry no equality.

#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/restaurant/dining_enums.h"

namespace rodi {

class OccupyTableUseCase;

struct OccupyTableInitial {};
struct OccupyTableLoading {};
struct OccupyTableSuccess {};
struct OccupyTableError {
    QString message;
};
using OccupyTableState = std::variant<OccupyTableInitial, OccupyTableLoading, OccupyTableSuccess, OccupyTableError>;

class OccupyTableCubit : public zt_core::Cubit<OccupyTableState> {
    Q_OBJECT
public:
    // The use case is the locator's unless given.
    explicit OccupyTableCubit(std::shared_ptr<OccupyTableUseCase> useCase = nullptr, QObject* parent = nullptr);

    // Called on every filled cart with the status the table had when the
    // screen opened. Once settled, nothing. With no new line, nothing. A
    // table that was not empty only settles the matter. An empty one: Loading,
    // then "OCCUPIED" stored and Success (settled), or Error with the
    // message, unsettled, so the next cart change tries again. A call while
    // the write is out does nothing: each Success tells the store's other
    // terminals the table is reserved, and one table is reserved once.
    QCoro::Task<void> occupyIfNeeded(zt_core::TableStatus status, bool hasItems, qint64 tableId);
    bool settled() const { return settled_; }

private:
    std::shared_ptr<OccupyTableUseCase> useCase_;
    bool settled_ = false;
    bool writing_ = false;
};

}  // namespace rodi
