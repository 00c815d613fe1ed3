#pragma once

#include <memory>

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/billing/quick_bill/quick_bill_rules.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

namespace cart {
class CartPage;
}
class PaymentPage;
class BillingSalePorts;

// A one-screen sale of custom items with a cart, pricing and order of its
// own: three columns on a large window, three pages otherwise; the saved
// sale turns the screen into its success screen.
class QuickBillPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<void> navigate(QWidget* context);
    explicit QuickBillPage(bool large, QWidget* parent = nullptr);
    ~QuickBillPage() override;

    BillingStateHolders& holders() { return holders_; }
    const QuickBillPager& pager() const { return pager_; }
    // An item the custom item form handed over.
    void addCustomItem(const zt_core::Product& product, const zt_core::MeasurementUnit& unit);
    void goBack();
    // Leaves the quick bill for the page it was opened from.
    void leavePage();
    // "View Cart" moves on; "Pay Now" opens the payment page and, paid,
    // creates the order.
    QCoro::Task<void> goForward();
    QCoro::Task<void> payOnPaymentPage();
    // The payment's completion: online, the order of the cart.
    QCoro::Task<void> completePayment(zt_payment::ZTPaymentSuccess payment);
    // The embedded cart's discount: the discount list over the cart's lines,
    // its answer applied to the cart.
    QCoro::Task<void> applyDiscount();
    // The saved sale's receipt, only on the success screen's "Print Receipt".
    QCoro::Task<void> printReceipt();

    // The embedded cart page while the cart has lines (always on a small
    // window), and the embedded payment page while it can be paid.
    cart::CartPage* cartPage() const { return cartPage_; }
    PaymentPage* paymentPage() const { return payment_; }

private:
    void onCartChanged();
    void onOrderChanged();
    void showPage(int page);
    bool hasLines() const;
    void refreshCartColumn();
    void refreshPaymentColumn();

    bool large_;
    BillingStateHolders holders_;
    std::unique_ptr<BillingSalePorts> salePorts_;  // over holders_, so after them
    QuickBillPager pager_;
    QVBoxLayout* root_ = nullptr;
    QWidget* editing_ = nullptr;
    QWidget* success_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QStackedWidget* cartColumn_ = nullptr;
    cart::CartPage* cartPage_ = nullptr;
    QWidget* paymentPanel_ = nullptr;
    QVBoxLayout* paymentLayout_ = nullptr;
    QLabel* noPayment_ = nullptr;
    QLabel* saving_ = nullptr;
    PaymentPage* payment_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

}  // namespace rodi
