#pragma once

#include <memory>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/reports/sales_summary_overview.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/report/sales_summary_report.h"

namespace rodi {

// A home tile or quick action: a fixed English title key, shown only through
// the message catalogue, and the name of its icon.
struct HomeMenuItemsModel {
    QString title;
    QString icon;

    bool operator==(const HomeMenuItemsModel&) const = default;
};

// ---- the tile list ----

struct HomeDataInitial {};
struct HomeDataLoading {};
struct HomeDataResult {
    std::vector<HomeMenuItemsModel> items;
};
using HomeDataState = std::variant<HomeDataInitial, HomeDataLoading, HomeDataResult>;

class HomeDataCubit : public zt_core::Cubit<HomeDataState> {
public:
    explicit HomeDataCubit(QObject* parent = nullptr);

    // Loading at once, the list on the next turn of the event loop, so a
    // listener always sees the loading state first.
    void getHomeData();

    // A secondary terminal ("DEV_SLAVE_TERMINAL") bills and reaches the
    // business setup only; the Tavoro configuration has no quick bill.
    static std::vector<HomeMenuItemsModel> homeIconValues(const QString& deviceType, bool tavoro);
    // The tiles of this session and configuration.
    static std::vector<HomeMenuItemsModel> sessionHomeIconValues();
};

// The quick actions: a secondary terminal has orders and printers only;
// elsewhere expense management stands where it is allowed, discount settings
// otherwise, and the till only with banking management on.
std::vector<HomeMenuItemsModel> quickActionItems(const QString& deviceType, bool expenseVisible, bool bankingManagement);

// ---- today's figures ----

struct SalesOverviewAndReportsInitial {};
struct SalesOverviewAndReportsLoading {};
struct SalesOverviewAndReportsResult {
    SalesSummaryOverViewAndReports figures;
};
struct SalesOverviewAndReportsEmpty {};
struct SalesSummaryOverviewAndReportsError {
    QString message;
};
using SalesOverviewAndReportsState =
    std::variant<SalesOverviewAndReportsInitial, SalesOverviewAndReportsLoading, SalesOverviewAndReportsResult,
                 SalesOverviewAndReportsEmpty, SalesSummaryOverviewAndReportsError>;

class SalesOverviewAndReportsCubit : public zt_core::Cubit<SalesOverviewAndReportsState> {
public:
    explicit SalesOverviewAndReportsCubit(std::shared_ptr<SalesSummaryOverviewAndReportUseCase> useCase,
                                          QObject* parent = nullptr);

    // The local figures first when there are any, then the server's in their
    // place. An empty or failed server answer is shown only when nothing
    // local was: the local figures are never replaced by an error.
    QCoro::Task<void> fetchSalesSummary(QString chainId, zt_core::SalesSummaryRequest request);

private:
    std::shared_ptr<SalesSummaryOverviewAndReportUseCase> useCase_;
};

// A figure's value text: a whole number without decimals (1250.0 as 1250),
// any other number with two (99.5 as 99.50), anything else unchanged.
QString formatHomeFigure(const QString& value);

// ---- the guide tiles ----

struct SupportTileModel {
    QString title;
    QString subtitle;
    QString icon;
};

// Made once: the main configuration offers chat support beside the guides.
const std::vector<SupportTileModel>& supportTileModel();
std::vector<SupportTileModel> supportTilesFor(bool rodiApp);

}  // namespace rodi
