#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/print_helper/print_helper.h"
#include "zt_core/models/store/stock_level_item.h"

namespace rodi {

// Prints the rows shown, every page, on every printer `printers` finds, under
// the session's store heading; the cost and the total only with `withCost`.
// Without a session's store data nothing prints: a session error. Rows of
// another store carry `otherStore`, its name, under the title.
QCoro::Task<GenericPrintResponse> printStockLevelRows(GetPrinterCubit& printers,
                                                      std::vector<zt_core::StockLevelItem> rows, bool withCost,
                                                      PrintHelperOptions options = {}, QString otherStore = {});

}  // namespace rodi
