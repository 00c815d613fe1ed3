/*
 * Builds a stock level slip from the given rows and the session's store data, then awaits the
 * print helper and returns its response.
 */
#include "rodi/domain/report/stock_level/stock_level_printing.h"

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/report/stock_level/stock_level_cubit.h"
#include "zt_auth/session/session_manager.h"

namespace rodi {

QCoro::Task<GenericPrintResponse> printStockLevelRows(GetPrinterCubit& printers,
                                                      std::vector<zt_core::StockLevelItem> rows, bool withCost,
                                                      PrintHelperOptions options, QString otherStore) {
    auto& session = zt_auth::SessionManager::instance();
    const std::optional<zt_core::SessionMeta>& meta = session.cachedMeta();
    if (!meta) co_return GenericPrintResponse{false, tillprint::ErrorType::sessionError, std::nullopt, false};
    // These pointers refer into `rows`, which the coroutine holds by value, so they stay valid
    // while the slip data is built.
    std::vector<const zt_core::StockLevelItem*> shown;
    shown.reserve(rows.size());
    for (const auto& row : rows) shown.push_back(&row);
    zt_core::StockLevelData data =
            stockLevelPrintData(shown, withCost, buildStorePrintData(meta->store, meta->chain, session.receiptImagePath()));
    data.header.tableName = std::move(otherStore);
    PrintHelper helper(printers, std::move(options));
    // `helper` is a local of this coroutine, so awaiting here rather than returning the task keeps
    // it alive until printing ends.
    auto printing = helper.printStockLevel(std::move(data));
    co_return co_await std::move(printing);
}

}  // namespace rodi
