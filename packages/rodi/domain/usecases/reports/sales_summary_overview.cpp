/*
 * Turns a sales summary into a short list of overview tiles. The two fetching methods differ in
 * the repository method they ask, one by path id and one for local data, and both pass the summary
 * through tiles(). The tiles therefore have the same keys, order and fallback values whichever way
 * the summary came.
 */
#include "rodi/domain/usecases/reports/sales_summary_overview.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/sales_summary_repository.h"

namespace rodi {

using zt_data_source::SalesSummaryRepository;

SalesSummaryOverViewAndReports SalesSummaryOverviewAndReportUseCase::tiles(const zt_core::SalesSummary& summary) {
    // Later items are ignored and not added up: with sales of 100 and 50 the tile shows the 100.
    // The pointer leads into the summary and is used only during this call.
    const zt_core::SalesSummaryItem* first = summary.data.empty() ? nullptr : &summary.data.front();
    // Takes a pointer to a member so that the test for a missing item stands in one place. A field
    // passed to it must be a double.
    auto value = [first](double zt_core::SalesSummaryItem::*field) {
        return first ? zt_core::doubleToQString(first->*field) : QStringLiteral("0");
    };
    // The flag marks money values: it is false for the quantity sold and true for the other tiles.
    // The list order is the order the caller receives.
    return {
        {QStringLiteral("products_sold"), QStringLiteral("Products Sold"), false,
         value(&zt_core::SalesSummaryItem::totalItemQuantity)},
        {QStringLiteral("sales"), QStringLiteral("Sales"), true, value(&zt_core::SalesSummaryItem::sales)},
        {QStringLiteral("discount_sales_report_overview"), QStringLiteral("Discount"), true,
         value(&zt_core::SalesSummaryItem::totalDiscount)},
        {QStringLiteral("tax_collected"), QStringLiteral("Tax Collected"), true, value(&zt_core::SalesSummaryItem::totalTax)},
    };
}

QCoro::Task<zt_core::Resource<SalesSummaryOverViewAndReports>> SalesSummaryOverviewAndReportUseCase::call(
    qint64 pathId, zt_core::SalesSummaryRequest request) {
    // heldCall supplies the repository's answer and the second lambda converts it. That lambda
    // returns an optional to fit blockResource but gives a value even for an empty summary, where
    // each tile reads "0".
    return zt_core::blockResource<SalesSummaryOverViewAndReports>(
        heldCall(summaries_, [pathId, request = std::move(request)](SalesSummaryRepository& r) {
            return r.getSalesSummary(pathId, request);
        }),
        [](const zt_core::SalesSummary& s) -> std::optional<SalesSummaryOverViewAndReports> { return tiles(s); });
}

QCoro::Task<zt_core::Resource<SalesSummaryOverViewAndReports>>
SalesSummaryOverviewAndReportUseCase::getLocalSalesSummary(zt_core::SalesSummaryRequest request) {
    // Same conversion as in call(), but the local query takes no path id.
    return zt_core::blockResource<SalesSummaryOverViewAndReports>(
        heldCall(summaries_,
                 [request = std::move(request)](SalesSummaryRepository& r) { return r.getSalesSummaryFromLocal(request); }),
        [](const zt_core::SalesSummary& s) -> std::optional<SalesSummaryOverViewAndReports> { return tiles(s); });
}

}  // namespace rodi
