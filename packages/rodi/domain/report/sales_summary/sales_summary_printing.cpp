/*
 * Joins the summary's rows with the store heading from the cached session and waits while the
 * print helper prints them.
 */
#include "rodi/domain/report/sales_summary/sales_summary_printing.h"

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/report/sales_summary/sales_summary_rules.h"
#include "zt_auth/session/session_manager.h"

namespace rodi {

QCoro::Task<GenericPrintResponse> printSalesSummaryRows(GetPrinterCubit& printers,
                                                        std::vector<zt_core::SalesSummaryData> sales,
                                                        std::vector<zt_core::PaymentSummaryData> payments,
                                                        ReportDateRange range, PrintHelperOptions options) {
    auto& session = zt_auth::SessionManager::instance();
    // A reference into the session's cache, so it is read only before the await, during which the
    // session may change.
    const std::optional<zt_core::SessionMeta>& meta = session.cachedMeta();
    if (!meta) co_return GenericPrintResponse{false, tillprint::ErrorType::sessionError, std::nullopt, false};
    zt_core::SalesPaymentSummaryPrintData data =
        summaryPrintData(std::move(sales), std::move(payments), range,
                         buildStorePrintData(meta->store, meta->chain, session.receiptImagePath()));
    // The helper lives in the coroutine until printing ends; `printers` is only a reference, which
    // the caller must keep alive until the task is done.
    PrintHelper helper(printers, std::move(options));
    auto printing = helper.printSalesSummary(std::move(data));
    co_return co_await std::move(printing);
}

}  // namespace rodi
