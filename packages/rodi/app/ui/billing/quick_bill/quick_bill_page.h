#pragma once

#include <memory>

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/billing/quick_bill/quick_bill_rules.h"

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

class ScanModeCartTable;

// A one-screen sale of custom items with a cart, pricing and order of its
// own: three columns on a large window, three pages otherwise; the saved
// sale turns the screen into its success screen.
class QuickBillPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<void> navigate(QWidget* context);
    explicit QuickBillPage(bool large, QWidget* parent = nullptr);

    BillingStateHolders& holders() { return holders_; }
    const QuickBillPager& pager() const { return pager_; }
    // An item the custom item form handed over.
    void addCustomItem(const zt_core::Product& product, const zt_core::MeasurementUnit& unit);
    void goBack();
    // "View Cart" moves on; "Pay Now" pays.
    QCoro::Task<void> goForward();
    // The payment panel's "Pay": the payment page, then the order.
    QCoro::Task<void> pay();
    QCoro::Task<void> completePayment(zt_payment::ZTPaymentSuccess payment);
    QCoro::Task<void> printReceipt();

private:
    void onCartChanged();
    void onOrderChanged();
    void showPage(int page);
    void rebuildCart();

    bool large_;
    BillingStateHolders holders_;
    QuickBillPager pager_;
    QVBoxLayout* root_ = nullptr;
    QWidget* editing_ = nullptr;
    QWidget* success_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    ScanModeCartTable* cart_ = nullptr;
    QWidget* paymentPanel_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

}  // namespace rodi
