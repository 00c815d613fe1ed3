#pragma once

// The process-return sheet: the refund of an approved return, a checkbox per
// follow-up action (the required ones ticked and locked), and a button that
// takes the refund through the payment page when the actions call for money
// back, then posts through its state holder (ProcessReturnSalesOrderCubit).
// Success, or a paid refund kept in the outbox, runs the caller's callback
// and closes the sheet with true; a failure before any payment leaves it
// open as it was. It opens as a side sheet from 600 points wide, as a page
// below, and cannot be closed while it pays or posts.

#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/process_return_sales_order_cubit.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace rodi {

namespace cart {
class SelectedCustomerCubit;
}

class ProcessReturnSalesOrderSheet : public QWidget {
    Q_OBJECT
public:
    struct Args {
        zt_core::SalesOrderSummary summary;
        // The payments recorded on the sales order.
        std::vector<zt_core::SalesOrderPayment> payments;
        zt_core::SalesOrderReturn salesReturn;
        // Every return of the order: those already processed were paid back.
        std::vector<zt_core::SalesOrderReturn> orderReturns;
        std::function<void()> onProcessed;
    };
    // Opens the sheet over `context`; completes with true once processed (or
    // paid and waiting to be sent), with an invalid value when left otherwise.
    static QCoro::Task<QVariant> open(QWidget* context, Args args,
                                      ProcessReturnSalesOrderCubit::Services services =
                                          ProcessReturnSalesOrderCubit::Services::fromLocator());

    ProcessReturnSalesOrderSheet(Args args, ProcessReturnSalesOrderCubit::Services services, QWidget* parent = nullptr);
    ~ProcessReturnSalesOrderSheet() override;

    ProcessReturnSalesOrderCubit& holder() const { return *holder_; }
    QLabel* title() const { return title_; }
    QLabel* refundOrderIdText() const { return refundId_; }
    QLabel* refundAmountText() const { return amount_; }
    // One per offered action, in the offered order.
    const std::vector<QCheckBox*>& actionBoxes() const { return boxes_; }
    QPushButton* submitButton() const { return submit_; }
    // How many times the payment page was opened by this sheet.
    int paymentPagesOpened() const { return paymentPagesOpened_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Redraws the boxes and the button and follows the progress.
    void onState();
    void tellOutcome();
    void press();
    QCoro::Task<void> runPaymentStep();
    void finish(bool ok);

    Args args_;
    ProcessReturnSalesOrderCubit* holder_ = nullptr;
    std::unique_ptr<cart::SelectedCustomerCubit> customer_;
    QLabel* title_ = nullptr;
    QPushButton* close_ = nullptr;
    QLabel* refundId_ = nullptr;
    QLabel* amount_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    QPushButton* submit_ = nullptr;
    // From the press until the post ended (the payment page included).
    bool running_ = false;
    bool progressShown_ = false;
    bool closed_ = false;
    int paymentPagesOpened_ = 0;
};

}  // namespace rodi
