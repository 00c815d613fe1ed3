#pragma once

// One running order beside the grid (or in its side page): who, when and
// how much, its lines and payment in two tabs, and the buttons that move it
// on: add items or charge it on the billing screen, save and print a dine-in
// bill, mark a paid take-away's tickets delivered, complete a quick-service
// order. Every button is off while an action of the pane runs, so a second
// tap cannot bill or tell the other terminals twice.

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/ongoing_order_dto.h"

class QPushButton;
class QBoxLayout;
class QTabWidget;

namespace rodi {

class BillingParam;
class DedoDodiSocketOperationsBloc;
class GetPrinterCubit;
class OngoingOrdersCubit;
class PrintHelper;

struct OngoingPaneHolders {
    QPointer<OngoingOrdersCubit> orders;
    QPointer<DedoDodiSocketOperationsBloc> socket;  // none: nothing is told to the other terminals
    QPointer<GetPrinterCubit> printers;             // none: the pane reads the stored printers itself
    QPointer<QWidget> page;                         // the running-orders page: messages after the pane went
};

class OngoingOrderDetailPane : public QWidget {
    Q_OBJECT
public:
    OngoingOrderDetailPane(zt_core::OngoingOrderDTO order, OngoingPaneHolders holders, QWidget* parent = nullptr);
    ~OngoingOrderDetailPane() override;

    const zt_core::OngoingOrderDTO& order() const { return order_; }
    // The same order read again (or another): the view is rebuilt, the
    // tab shown and a running action stay.
    void setOrder(zt_core::OngoingOrderDTO order);
    bool busy() const { return busy_ > 0; }

    // Where the billing screen opens; tests replace it.
    using BillingOpener =
        std::function<void(QWidget* context, std::shared_ptr<const BillingParam>, DedoDodiSocketOperationsBloc*)>;
    static BillingOpener& billingOpener();
    // The print job over the printers; tests give it a session of their own.
    using PrintHelperFactory = std::function<std::unique_ptr<PrintHelper>(GetPrinterCubit&)>;
    static PrintHelperFactory& printHelperFactory();

private:
    class Busy;
    void rebuild();
    QWidget* buildButtons();
    void refreshEnabled();
    void openBilling();
    QCoro::Task<void> openBillingPage();
    QCoro::Task<void> handleBillAction(bool shouldPrint);
    QCoro::Task<void> printBill(bool shouldPrint);
    QCoro::Task<void> printDedoDodiBill(std::vector<zt_core::CartItem> lines, zt_core::OrderDTO order);
    void askKotDelivered();
    QCoro::Task<void> kotDelivered();
    QCoro::Task<void> updateAllItemsStatus();
    void askMarkComplete();
    QCoro::Task<void> markQsrComplete(QPointer<OngoingOrdersCubit> orders,
                                      QPointer<DedoDodiSocketOperationsBloc> socket);
    QCoro::Task<void> closeOrder(QPointer<OngoingOrdersCubit> orders, QString orderId);
    QWidget* messageContext() const;

    zt_core::OngoingOrderDTO order_;
    OngoingPaneHolders holders_;
    std::shared_ptr<GetPrinterCubit> ownPrinters_;
    int busy_ = 0;
    int shownTab_ = 0;
    QPointer<QTabWidget> tabs_;
    QPointer<QWidget> buttons_;
    QPointer<QWidget> body_;
};

}  // namespace rodi
