#pragma once

// One sales order as the back office holds it, with every follow-up on it:
// settle its credit, fulfil it (or a delivery plan), generate its invoice
// (printed once), return from the chosen source or process an approved
// return. Each action checks the order and the store's sales configuration
// first; after each change the detail loads again and tells `onChanged`.
// The view is the body; SalesOrderDetailPage adds the app bar.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/sales_order_detail_cubits.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

class QPushButton;
class QVBoxLayout;

namespace zt_database {
class WatchQuery;
}

namespace rodi {

class SalesOrderDetailView : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString salesOrderID;
        std::optional<QString> externalSalesOrderId;
        std::function<void()> onChanged;
        std::function<void(const zt_core::SalesOrderDetailResponse&)> onLoaded;
    };
    explicit SalesOrderDetailView(Args args, QWidget* parent = nullptr);
    ~SalesOrderDetailView() override;

    // Another order in the same place: loaded on the same state holders.
    void setOrder(const QString& salesOrderID, const std::optional<QString>& externalSalesOrderId);

    SalesOrderDetailCubit& detail() const { return *detail_; }
    InvoiceSalesOrderCubit& invoice() const { return *invoice_; }
    // The buttons of the action bar; none while not shown.
    QPushButton* button(const char* objectName) const;

    // The source choice: a bottom sheet of one card per source; none when
    // it is closed any other way than by a card.
    static QCoro::Task<std::optional<ReturnSource>> chooseReturnSource(QWidget* context, std::vector<ReturnSource> sources);

    // Reads the order again and tells the list (after a change made here).
    void reload();
    // Reads the order again, the list left as it is; nothing while an
    // action of the page runs.
    void readAgain();

    // After an invoice: reads the whole order and prints it once on the
    // till's receipt printers, telling `context` when printing failed;
    // nothing when the order cannot be read or `context` is gone.
    static QCoro::Task<void> printInvoicedOrder(QPointer<QWidget> context, QString salesOrderID,
                                                std::optional<QString> externalSalesOrderId);

private:
    void render();
    QWidget* buildBody(const SalesOrderDetailSuccess& loaded, QWidget* parent);
    QWidget* buildActionBar(const zt_core::SalesOrderDetailResponse& response, bool planSwitch, QWidget* parent);
    void warn(const QString& text);
    void returnActiveWarning();
    void onInvoiceState();
    void onInvoicesInFlight();

    QCoro::Task<void> settle();
    QCoro::Task<void> fulfil();
    QCoro::Task<void> fulfilPlan(zt_core::SalesOrderDeliveryPlan plan);
    QCoro::Task<void> generateInvoice();
    QCoro::Task<void> returnOrder();
    QCoro::Task<void> printAfterInvoice();

    Args args_;
    SalesOrderDetailCubit* detail_ = nullptr;
    InvoiceSalesOrderCubit* invoice_ = nullptr;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> shown_;
    // Refunds of this till the outbox still keeps, marked on the returns.
    std::unique_ptr<zt_database::WatchQuery> keptRefundsWatch_;
    std::map<QString, KeptRefund> keptRefunds_;
    // An action's sheet, dialog or check is open: a second tap opens none.
    bool busy_ = false;
    bool progressShown_ = false;
    // This view's own invoice request is out (its answer reloads the order).
    bool ownInvoice_ = false;
    // The order whose invoice another screen has out: when it comes back
    // the order is loaded again, as it may be invoiced now.
    std::optional<QString> othersInvoice_;
};

// The page form: a white app bar with the order id and a print button over
// the view. `navigate` pushes it.
class SalesOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    SalesOrderDetailPage(QString salesOrderID, std::optional<QString> externalSalesOrderId,
                         std::function<void()> onChanged, QWidget* parent = nullptr);
    static QCoro::Task<QVariant> navigate(QWidget* context, QString salesOrderID,
                                          std::optional<QString> externalSalesOrderId = std::nullopt,
                                          std::function<void()> onChanged = {});
    SalesOrderDetailView* view() const { return view_; }

private:
    QCoro::Task<void> print();

    QString salesOrderID_;
    std::optional<QString> externalSalesOrderId_;
    SalesOrderDetailView* view_ = nullptr;
    std::optional<zt_core::SalesOrderDetailResponse> lastLoaded_;
    bool printing_ = false;
};

}  // namespace rodi
