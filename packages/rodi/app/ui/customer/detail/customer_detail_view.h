#pragma once

// Everything known of one customer, in three sections: basic information,
// account detail (the balance with its top-up entry and the figures) and the
// order history. On large windows three chips switch the section shown; on
// others three expandable cards stand one below the other. The view first
// shows the local record (zero figures, no orders) and is built again when
// the back office's copy arrives.

#include <functional>
#include <memory>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/customers/get_customer_cubit.h"
#include "zt_core/models/customer/customer_detail.h"

class QLabel;

namespace zt_database {
class WatchQuery;
struct SyncOutboxRecord;
}  // namespace zt_database

namespace rodi {

class GetCustomerCubit;

// The section shown on large windows, kept across rebuilds of the view
// (0 basic information, 1 account detail, 2 order history).
struct CustomerDetailTab {
    int index = 0;
};

// "Customer Balance" above the balance, with the "Add Balance" button, and
// below them the customer's top-ups that were paid and still wait in the
// outbox (with the last refusal's text), followed live.
class CustomerBalanceCard : public QWidget {
    Q_OBJECT
public:
    CustomerBalanceCard(double balance, std::function<void()> onAddBalance, QWidget* parent = nullptr,
                        qint64 customerId = 0);
    ~CustomerBalanceCard() override;
    QString balanceText() const { return balanceText_; }
    // Empty while nothing waits.
    QString waitingText() const;
    // "Add Balance" off, with the reason under the balance: a top-up is
    // credited to the back office's account of the customer, and none is
    // known yet (or the back office has none).
    void holdTopUps(const QString& reason);
    // Empty while "Add Balance" is on.
    QString heldText() const;

private:
    void showWaiting(const std::vector<zt_database::SyncOutboxRecord>& unsynced);

    QString balanceText_;
    qint64 customerId_ = 0;
    QWidget* addButton_ = nullptr;
    QLabel* held_ = nullptr;
    QLabel* waiting_ = nullptr;
    std::unique_ptr<zt_database::WatchQuery> watch_;
};

class CustomerDetailBody : public QWidget {
    Q_OBJECT
public:
    // `lookup` is told to refresh the customer after a balance top-up; it may
    // be null. A record the back office did not refresh says why above it.
    CustomerDetailBody(const GetCustomerResult& shown, std::shared_ptr<CustomerDetailTab> selectedTab,
                       std::function<void()> onEdit, GetCustomerCubit* lookup, QWidget* parent = nullptr);

    // The label and value of each basic-information tile, in order.
    std::vector<std::pair<QString, QString>> basicInfoRows() const;

    // The addresses of the record without repeats (trimmed, case kept), in its order.
    static std::vector<zt_core::CustomerAddress> displayAddresses(const std::vector<zt_core::CustomerAddress>& addresses);
    // "-" for an absent, empty or "0000-00-00" date.
    static QString displayDate(const std::optional<QString>& date);

private:
    QWidget* basicInfo(const zt_core::CustomerDetail& customer, bool mobile);
    QWidget* accountDetail(const GetCustomerResult& shown);
    QWidget* orderHistory(const zt_core::CustomerDetail& customer);
    QCoro::Task<void> addBalance(zt_core::CustomerDetail customer);

    std::shared_ptr<CustomerDetailTab> selectedTab_;
    GetCustomerCubit* lookup_ = nullptr;
    std::vector<std::pair<QString, QString>> basicRows_;
};

// The customer detail as a page of its own (windows too narrow for the pane
// beside the customers list): "Customer Detail" over the body; the record is
// read locally, then refreshed from the back office.
class CustomerDetailPage : public QWidget {
    Q_OBJECT
public:
    static void navigate(QWidget* context, qint64 customerId);

    explicit CustomerDetailPage(qint64 customerId, QWidget* parent = nullptr);
    GetCustomerCubit& lookup() const { return *lookup_; }

private:
    void render();
    QCoro::Task<void> handleEdit();

    GetCustomerCubit* lookup_ = nullptr;
    QWidget* body_ = nullptr;
    std::shared_ptr<CustomerDetailTab> selectedTab_ = std::make_shared<CustomerDetailTab>();
};

}  // namespace rodi
