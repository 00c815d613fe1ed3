#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"
#include "rodi/domain/orders/credit_settlement/unpaid_orders_list_cubit.h"
#include "zt_core/cubits/selection_cubits.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace zt_core {
class PrimaryButton;
}
namespace zt_database {
class SyncOutboxDao;
class WatchQuery;
}  // namespace zt_database
namespace zt_widgets {
class SearchField;
}

namespace rodi {

// One unpaid order: the box, the id (tapping it opens the order), the date
// and time, the amount due and the payment status. An order whose
// settlement waits in the outbox says so and cannot be ticked.
class UnpaidOrderListWidget : public QFrame {
    Q_OBJECT
public:
    UnpaidOrderListWidget(const UnpaidOrder& order, bool selected, bool waiting, std::function<void()> onIdTap,
                          std::function<void()> onToggle, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return check_; }
    QPushButton* idButton() const { return id_; }
    bool isWaiting() const { return waiting_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onToggle_;
    QCheckBox* check_ = nullptr;
    QPushButton* id_ = nullptr;
    bool waiting_ = false;
};

struct OnCreditPageOptions {
    // Whether the sales-order kind is offered (the sales gate by default).
    std::function<bool()> salesOrdersAllowed;
    // The settlement run (CreditSettlementLauncher::start by default).
    std::function<QCoro::Task<bool>(QWidget*, CreditSettlementContext)> settle;
    // Opens an order by id: a sales order on the transactions page, an order
    // on its detail page, by default.
    std::function<void(QWidget*, QString orderId, bool isSalesOrder)> openOrder;
    // The outbox whose waiting settlements the list marks (the located one
    // by default; none: nothing is marked).
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    UnpaidOrdersListCubit::Fetch fetch;  // the registered use case by default
};

// Where the cashier settles a customer's credit: the unpaid orders (or sales
// orders) of a phone number, ticked and settled through the launcher.
class OnCreditPage : public QWidget {
    Q_OBJECT
public:
    static QWidget* withBlocProvider(OnCreditPageOptions options = {});
    // A side sheet on medium and wider windows, a page otherwise.
    static QCoro::Task<void> navigate(QWidget* context);

    explicit OnCreditPage(OnCreditPageOptions options, QWidget* parent = nullptr);
    ~OnCreditPage() override;

    UnpaidOrdersListCubit* cubit() const { return cubit_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    zt_core::PrimaryButton* settleButton() const { return settle_; }
    QString settleLabel() const { return label_; }
    OrderFilter filter() const { return filter_; }
    bool shownIsSalesOrder() const { return shownSalesOrder_; }
    QWidget* filterSwitch() const { return tabs_; }
    std::vector<UnpaidOrderListWidget*> cards() const;
    const std::set<QString>& waitingOrderIds() const { return waiting_; }

    void handleSearchCustomer();
    void setFilter(OrderFilter filter);
    void toggle(int row);

private:
    void onState();
    void rebuildList();
    void updateButton();
    void relabel();
    qint64 selectedDueHundredths() const;
    QCoro::Task<void> showPayDialog();

    OnCreditPageOptions options_;
    UnpaidOrdersListCubit* cubit_ = nullptr;
    zt_core::MultipleSelectionCubit<int> selection_;
    std::vector<UnpaidOrder> orders_;
    std::set<QString> waiting_;
    std::unique_ptr<zt_database::WatchQuery> waitingWatch_;
    // The settlements refused for good, each with its reason and the offer
    // of giving its money back.
    QVBoxLayout* refusedBox_ = nullptr;
    std::unique_ptr<zt_database::WatchQuery> refusedWatch_;
    void showRefused(const std::vector<CreditSettlementPosting::Refused>& refused);
    QString label_;
    OrderFilter filter_ = OrderFilter::order;
    bool shownSalesOrder_ = false;
    std::optional<qint64> customerId_;
    std::optional<qint64> customerAccountId_;
    std::optional<QString> customerName_;
    QString mobile_;
    bool settling_ = false;

    QWidget* tabs_ = nullptr;
    QPushButton* orderTab_ = nullptr;
    QPushButton* salesOrderTab_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* listHost_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QProgressBar* loading_ = nullptr;
    QLabel* error_ = nullptr;
    zt_core::PrimaryButton* settle_ = nullptr;
};

}  // namespace rodi
