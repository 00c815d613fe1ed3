#pragma once

// The day's figures of the daily sales window, asked of the back office
// ("getDSR", today's local date, the whole store) at the moments the till
// names (start-up, the home built or refreshed by a sync, a till cash
// transaction, the order success page, the window opened) and handed to the
// tray host. There is no timer.
//
// Refreshes never overlap: one asked for while another runs runs once after
// it (however many were asked for meanwhile), and each carries a tag, so a
// result older than the one applied is dropped.

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

namespace zt_data_source {
class SalesSummaryRepository;
}

namespace rodi {

class DsrDesktopHost;

struct DsrSessionValues {
    std::optional<qint64> storeId;
    std::optional<qint64> chainId;
    std::optional<QString> userName;
    std::optional<QString> storeName;
    QString posDate;
};

struct DsrManagerPorts {
    std::function<DsrSessionValues()> session;
    std::function<std::shared_ptr<zt_data_source::SalesSummaryRepository>()> repository;
    std::function<QDateTime()> clock;
};

class DsrManager {
public:
    // SessionManager, the located repository and DateTimeUtils' clock.
    static DsrManagerPorts programPorts();
    // Over DsrDesktopHost::instance(); refreshes also when the window opens.
    static DsrManager& instance();

    DsrManager(DsrDesktopHost& host, DsrManagerPorts ports);

    // Sets the tray host up once.
    QCoro::Task<void> init();
    // Never throws; every failure is a "DSR: " line and the window keeps its
    // figures.
    QCoro::Task<void> updateDsr();
    // Started, not awaited (the triggers other than start-up).
    void startUpdate();
    // What the screens call at their moments (the home built or refreshed by
    // a sync, a till cash transaction, the order success page): the
    // program's refresh, started; nothing until the program sets it.
    static std::function<void()>& refreshTrigger();
    static void triggerRefresh();

    bool isInitialised() const { return initialised_; }
    bool isRefreshing() const { return running_; }
    // How many requests the refreshes made (the payment retry included).
    int requestsMade() const { return requests_; }

private:
    QCoro::Task<void> refreshOnce(qint64 tag);

    DsrDesktopHost& host_;
    DsrManagerPorts ports_;
    bool initialised_ = false;
    bool running_ = false;
    bool again_ = false;
    qint64 nextTag_ = 0;
    qint64 appliedTag_ = 0;
    int requests_ = 0;
};

}  // namespace rodi
