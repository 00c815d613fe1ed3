#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class SalesSummaryRepository;
}

namespace rodi {

// One overview tile of the sales summary.
struct SalesSummaryOverViewAndReportsData {
    QString key;
    QString title;
    bool isAmount = false;
    QString value;
};
using SalesSummaryOverViewAndReports = std::vector<SalesSummaryOverViewAndReportsData>;

// The sales summary as its four overview tiles: products sold, sales,
// discount and tax collected, from the first summary item ("0" each
// without one).
class SalesSummaryOverviewAndReportUseCase {
public:
    explicit SalesSummaryOverviewAndReportUseCase(std::shared_ptr<zt_data_source::SalesSummaryRepository> r)
        : summaries_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<SalesSummaryOverViewAndReports>> call(qint64 pathId, zt_core::SalesSummaryRequest request);
    QCoro::Task<zt_core::Resource<SalesSummaryOverViewAndReports>> getLocalSalesSummary(zt_core::SalesSummaryRequest request);

    static SalesSummaryOverViewAndReports tiles(const zt_core::SalesSummary& summary);

private:
    std::shared_ptr<zt_data_source::SalesSummaryRepository> summaries_;
};

}  // namespace rodi
