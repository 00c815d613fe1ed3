#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/report/report_rules.h"
#include "zt_core/print/core/print_records.h"

namespace rodi {

// Prints the summary's rows under `range` on every printer `printers` finds.
// The store's heading comes from the session's loaded meta: without it
// nothing is printed and the answer is a session error.
QCoro::Task<GenericPrintResponse> printSalesSummaryRows(GetPrinterCubit& printers,
                                                        std::vector<zt_core::SalesSummaryData> sales,
                                                        std::vector<zt_core::PaymentSummaryData> payments,
                                                        ReportDateRange range, PrintHelperOptions options = {});

}  // namespace rodi
