#include "rodi/domain/daily_sales/dsr_manager.h"

#include <algorithm>
#include <cmath>

#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "rodi/domain/daily_sales/dsr_console.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

qint64 truncatedCount(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return 0;
    return static_cast<qint64>(std::trunc(value));
}

}  // namespace

DsrManagerPorts DsrManager::programPorts() {
    return {[] {
                auto& session = zt_auth::SessionManager::instance();
                return DsrSessionValues{session.storeID(), session.chainID(), session.userName(), session.storeName(),
                                        session.posDate()};
            },
            [] { return zt_core::CoreDependencyInjection::inject<zt_data_source::SalesSummaryRepository>(); },
            [] { return zt_core::DateTimeUtils::now(); }};
}

DsrManager& DsrManager::instance() {
    static DsrManager* manager = [] {
        auto* made = new DsrManager(DsrDesktopHost::instance(), programPorts());
        DsrDesktopHost::instance().refreshOnOpen = [made] { return made->updateDsr(); };
        return made;
    }();
    return *manager;
}

DsrManager::DsrManager(DsrDesktopHost& host, DsrManagerPorts ports) : host_(host), ports_(std::move(ports)) {}

QCoro::Task<void> DsrManager::init() {
    if (initialised_) co_return;
    auto starting = host_.init();
    co_await std::move(starting);
    initialised_ = true;
    dsrPrint(QStringLiteral("DsrManager initialized"));
}

std::function<void()>& DsrManager::refreshTrigger() {
    static std::function<void()> trigger;
    return trigger;
}

void DsrManager::triggerRefresh() {
    if (const auto& trigger = refreshTrigger()) trigger();
}

void DsrManager::startUpdate() { zt_logging::runGuarded(updateDsr(), QStringLiteral("DSR")); }

QCoro::Task<void> DsrManager::updateDsr() {
    // One at a time: what is asked for meanwhile runs once after it, with
    // the session as it is then.
    if (running_) {
        again_ = true;
        co_return;
    }
    running_ = true;
    do {
        again_ = false;
        try {
            auto refreshing = refreshOnce(++nextTag_);
            co_await std::move(refreshing);
        } catch (...) {
            dsrPrint(QStringLiteral("Error performing DSR updates: ") + dsrFailure());
        }
    } while (again_);
    running_ = false;
}

QCoro::Task<void> DsrManager::refreshOnce(qint64 tag) {
    auto visibility = host_.updateVisibility();
    co_await std::move(visibility);

    const DsrSessionValues session = ports_.session ? ports_.session() : DsrSessionValues{};
    if (!session.storeId || !session.chainId || !session.userName) {
        dsrPrint(QStringLiteral("Session not fully initialized. Skipping update."));
        co_return;
    }
    try {
        zt_core::SalesSummaryRequest request;
        // Today's calendar date, not the POS date: the window shows today.
        const QDateTime now = ports_.clock ? ports_.clock() : QDateTime::currentDateTime();
        request.fromDate = request.toDate = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        request.storeID = *session.storeId;
        request.userID = *session.userName;
        request.deviceID = std::nullopt;  // the whole store
        const std::shared_ptr<zt_data_source::SalesSummaryRepository> repository = ports_.repository();
        const qint64 chainId = *session.chainId;

        zt_core::SalesSummary summary;
        bool firstFailed = false;
        try {
            ++requests_;
            auto asking = repository->getSalesSummary(chainId, request);
            summary = co_await std::move(asking);
        } catch (...) {
            dsrPrint(QStringLiteral("First attempt to fetch the sales summary failed, retrying: ") + dsrFailure());
            firstFailed = true;
        }
        if (firstFailed) {
            // Once more; a second failure ends the refresh.
            ++requests_;
            auto askingAgain = repository->getSalesSummary(chainId, request);
            summary = co_await std::move(askingAgain);
        }
        if (summary.data.empty()) {
            dsrPrint(QStringLiteral("Received empty sales summary data."));
            // No sale yet today. Today's figures already shown stay; a window
            // with none yet, or with another day's (past midnight), shows the
            // day's zeros with the store, the POS date and the time they were
            // read, not the placeholder's blanks nor yesterday's sales.
            const QString day = now.date().toString(QStringLiteral("yyyy-MM-dd"));
            if (host_.lastState() && host_.lastState()->lastUpdated.startsWith(day)) co_return;
        }
        const zt_core::SalesSummaryItem row = summary.data.empty() ? zt_core::SalesSummaryItem{} : summary.data.front();
        double cash = row.cash, card = row.card, upi = row.upi;
        // A summary whose tenders are not split yet: asked once more, and
        // only its tenders are taken, when it has any.
        if (cash == 0 && card == 0 && upi == 0 && row.sales > 0) {
            try {
                ++requests_;
                auto askingTenders = repository->getSalesSummary(chainId, request);
                const zt_core::SalesSummary again = co_await std::move(askingTenders);
                if (!again.data.empty()) {
                    const zt_core::SalesSummaryItem& second = again.data.front();
                    if (second.cash > 0 || second.card > 0 || second.upi > 0) {
                        cash = second.cash;
                        card = second.card;
                        upi = second.upi;
                    }
                }
            } catch (...) {
                // The first answer's tenders stay.
            }
        }
        DsrWidgetState state;
        state.storeName = session.storeName && !session.storeName->isEmpty() ? *session.storeName
                                                                              : QStringLiteral("Sellory Store");
        state.posDate = session.posDate;
        const QDateTime updated = ports_.clock ? ports_.clock() : QDateTime::currentDateTime();
        state.lastUpdated = updated.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        state.netSales = row.netSales;
        state.grossSales = row.grossSales;
        state.totalTax = row.totalTax;
        state.totalDiscount = row.totalDiscount;
        state.totalRefund = row.totalVoidAmount;
        state.transactionCount = truncatedCount(row.totalSalesTransactions);
        state.cashSales = cash;
        state.cardSales = card;
        state.upiSales = upi;
        state.otherSales = std::max(0.0, state.netSales - (cash + card + upi));
        // Signed out, or another store signed in, while the back office
        // answered: the figures are not this till's any more.
        const DsrSessionValues after = ports_.session ? ports_.session() : DsrSessionValues{};
        if (after.storeId != session.storeId || after.chainId != session.chainId) {
            dsrPrint(QStringLiteral("The session changed during the update. Its figures are dropped."));
            again_ = true;
            co_return;
        }
        // Midnight passed while the back office answered: the figures are
        // the day before's, so today's are asked for instead.
        if (updated.date() != now.date()) {
            dsrPrint(QStringLiteral("The day changed during the update. Its figures are dropped."));
            again_ = true;
            co_return;
        }
        // An older refresh that finishes after a newer one would put back
        // older figures.
        if (tag < appliedTag_) co_return;
        appliedTag_ = tag;
        auto handing = host_.updateState(state);
        co_await std::move(handing);
        dsrPrint(QStringLiteral("Widget state successfully refreshed (Net Sales: ₹") +
                 zt_core::doubleToQString(state.netSales) + QStringLiteral(")"));
    } catch (...) {
        dsrPrint(QStringLiteral("Error performing DSR updates: ") + dsrFailure());
    }
}

}  // namespace rodi
