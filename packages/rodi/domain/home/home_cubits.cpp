/*
 * Supplies the home page with its tiles, quick actions, sales figures and support tiles. The two
 * cubits publish progress as variant states: the tile cubit goes from loading to a list built from
 * the session, and the sales cubit goes from loading to local figures, if there are any, and then
 * to the server's answer. The remaining functions build lists from their arguments or format one
 * value, so they can be used without a cubit.
 */
#include "rodi/domain/home/home_cubits.h"

#include <cmath>

#include <QPointer>
#include <QTimer>

#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"

namespace rodi {

// ---- HomeDataCubit ----

HomeDataCubit::HomeDataCubit(QObject* parent) : Cubit(HomeDataInitial{}, parent) {}

void HomeDataCubit::getHomeData() {
    emitState(HomeDataLoading{});
    // The list is built now, not in the timer, so it reflects the session at the time of the call.
    auto items = sessionHomeIconValues();
    // With this as the timer's context, the callback is dropped if the cubit is destroyed first.
    // The lambda is mutable so that the captured list can be moved out.
    QTimer::singleShot(0, this, [this, items = std::move(items)]() mutable { emitState(HomeDataResult{std::move(items)}); });
}

std::vector<HomeMenuItemsModel> HomeDataCubit::homeIconValues(const QString& deviceType, bool tavoro) {
    if (deviceType == u"DEV_SLAVE_TERMINAL") {
        return {{QStringLiteral("Billing"), QStringLiteral("billing")},
                {QStringLiteral("Business Setup"), QStringLiteral("business_setup")}};
    }
    std::vector<HomeMenuItemsModel> items;
    // Quick Bill leads the list when present, giving ten tiles instead of nine.
    if (!tavoro) items.push_back({QStringLiteral("Quick Bill"), QStringLiteral("quickbill")});
    items.insert(items.end(), {
                                  {QStringLiteral("Billing"), QStringLiteral("billing")},
                                  {QStringLiteral("Transactions"), QStringLiteral("transaction")},
                                  {QStringLiteral("Inventory"), QStringLiteral("inventory")},
                                  {QStringLiteral("Catalog"), QStringLiteral("catalog")},
                                  {QStringLiteral("Customers"), QStringLiteral("customericon")},
                                  {QStringLiteral("Report"), QStringLiteral("report")},
                                  {QStringLiteral("Business Setup"), QStringLiteral("business_setup")},
                                  {QStringLiteral("Setting"), QStringLiteral("setting")},
                                  {QStringLiteral("Help & Support"), QStringLiteral("helpandsupport")},
                              });
    return items;
}

std::vector<HomeMenuItemsModel> HomeDataCubit::sessionHomeIconValues() {
    // A session without a device type passes an empty string, which matches no special case and so
    // gets the full list.
    return homeIconValues(zt_auth::SessionManager::instance().deviceType().value_or(QString()), zt_core::doDoreroRir());
}

std::vector<HomeMenuItemsModel> quickActionItems(const QString& deviceType, bool expenseVisible, bool bankingManagement) {
    if (deviceType == u"DEV_SLAVE_TERMINAL") {
        return {{QStringLiteral("All Orders"), QStringLiteral("all_orders")},
                {QStringLiteral("Printer Settings"), QStringLiteral("printer_settings")}};
    }
    std::vector<HomeMenuItemsModel> items{{QStringLiteral("All Orders"), QStringLiteral("all_orders")},
                                          {QStringLiteral("Proforma Invoice"), QStringLiteral("proforma_invoice")}};
    // One of the two always fills the third place, so the list has five entries, or six with Till
    // Management.
    items.push_back(expenseVisible ? HomeMenuItemsModel{QStringLiteral("Expense Management"), QStringLiteral("expense")}
                                   : HomeMenuItemsModel{QStringLiteral("Discount Settings"), QStringLiteral("discount")});
    // Shares its icon name with Expense Management, so the icon alone does not identify an action.
    if (bankingManagement) items.push_back({QStringLiteral("Till Management"), QStringLiteral("expense")});
    items.push_back({QStringLiteral("Printer Settings"), QStringLiteral("printer_settings")});
    items.push_back({QStringLiteral("Sync Settings"), QStringLiteral("sync")});
    return items;
}

// ---- SalesOverviewAndReportsCubit ----

SalesOverviewAndReportsCubit::SalesOverviewAndReportsCubit(std::shared_ptr<SalesSummaryOverviewAndReportUseCase> useCase,
                                                           QObject* parent)
    : Cubit(SalesOverviewAndReportsInitial{}, parent), useCase_(std::move(useCase)) {}

QCoro::Task<void> SalesOverviewAndReportsCubit::fetchSalesSummary(QString chainId, zt_core::SalesSummaryRequest request) {
    auto send = emitter();
    // A copy of the shared pointer in the coroutine frame keeps the use case alive across both
    // waits, even if the cubit is gone. Nothing after the first wait reads a member.
    const auto useCase = useCase_;
    send(SalesOverviewAndReportsLoading{});
    bool shownLocal = false;
    auto reading = useCase->getLocalSalesSummary(request);
    const auto local = co_await std::move(reading);
    // A failed local read is passed over silently, just like an empty one; the server is asked in
    // either case.
    if (const auto* found = std::get_if<zt_core::Result<SalesSummaryOverViewAndReports>>(&local);
        found && !found->data.empty()) {
        send(SalesOverviewAndReportsResult{found->data});
        shownLocal = true;
    }
    // Text that is not a number converts to chain id 0.
    auto asking = useCase->call(chainId.toLongLong(), request);
    const auto server = co_await std::move(asking);
    if (const auto* answered = std::get_if<zt_core::Result<SalesSummaryOverViewAndReports>>(&server)) {
        // With local figures on screen, an empty answer emits nothing and the states seen are
        // Loading, Result. Without them they are Loading, Empty.
        if (!answered->data.empty()) {
            send(SalesOverviewAndReportsResult{answered->data});
        } else if (!shownLocal) {
            send(SalesOverviewAndReportsEmpty{});
        }
    } else if (!shownLocal) {
        send(SalesSummaryOverviewAndReportsError{std::get<zt_core::Error<SalesSummaryOverViewAndReports>>(server).message});
    }
}

QString formatHomeFigure(const QString& value) {
    bool number = false;
    const double parsed = value.trimmed().toDouble(&number);
    if (!number || !std::isfinite(parsed)) return value;
    // The bound stays below 2^53, about 9.007e15, where a double still holds every whole number
    // exactly and the cast to qint64 fits. A larger value such as "1e16" takes the two-decimal
    // path.
    if (parsed == std::floor(parsed) && std::fabs(parsed) < 9.0e15) {
        return QString::number(static_cast<qint64>(parsed));
    }
    return QString::number(parsed, 'f', 2);
}

// ---- guide tiles ----

std::vector<SupportTileModel> supportTilesFor(bool rodiApp) {
    if (rodiApp) {
        return {{QStringLiteral("User Guide"), QStringLiteral("Step-by-step guide for Sellory"), QStringLiteral("guide")},
                {QStringLiteral("Chat Support"), QStringLiteral("Get quick support from our team"),
                 QStringLiteral("chat_support")},
                {QStringLiteral("Video Guide"), QStringLiteral("Step by step video guide"), QStringLiteral("video_library")}};
    }
    return {{QStringLiteral("User Guide"), QStringLiteral("Step-by-step guide for Tavoro"), QStringLiteral("guide")},
            {QStringLiteral("Video Guide"), QStringLiteral("Step by step video guide"), QStringLiteral("video_library")}};
}

const std::vector<SupportTileModel>& supportTileModel() {
    // The configuration is read on the first call only, so it must be settled before then; later
    // changes do not alter the tiles.
    static const std::vector<SupportTileModel> tiles = supportTilesFor(zt_core::isRodiApp());
    return tiles;
}

}  // namespace rodi
