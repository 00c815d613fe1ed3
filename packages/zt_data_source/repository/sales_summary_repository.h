#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/report/sales_summary_report.h"

namespace zt_data_source {

// The daily sales report of a date range: from the back office (kept as the
// last answer for that very request), or without a network from that kept
// answer or the local order tables.
class SalesSummaryRepository {
public:
    virtual ~SalesSummaryRepository() = default;

    // The back office's summary, kept with the request it answers; a failed
    // call throws its error and the kept summary stays.
    virtual QCoro::Task<zt_core::SalesSummary> getSalesSummary(qint64 chainId, zt_core::SalesSummaryRequest request) = 0;

    // Never calls the server. The kept server summary is served only for a
    // request equal to the one it answered (dates, store, user, device);
    // otherwise the summary is computed from the local orders.
    virtual QCoro::Task<zt_core::SalesSummary> getSalesSummaryFromLocal(zt_core::SalesSummaryRequest request) = 0;
};

}  // namespace zt_data_source
