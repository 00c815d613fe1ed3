#pragma once

// The screen on which a cashier refunds a saved order in whole or in part:
// items and quantities are chosen, the amount is split over the tenders the
// order was paid with and paid back on the payment screen, and the refund is
// then booked through OrderRefundCubit (stored in the outbox first).
//
// Keys: Space picks or drops the focused item, + and - change its count,
// arrows move between items, Enter refunds.

#include <functional>
#include <map>
#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/status_screen_model.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/network/resource.h"
#include "zt_core/models/sale/payment_request.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {
class GetEnableKotGettingCubit;
class GetPrinterCubit;

// Said when the sale, read again before its payment screen, has refunds
// booked since its detail was read (another terminal refunded it).
inline constexpr const char* kRefundChangedElsewhereMessage =
    "This order was refunded on another terminal meanwhile. Open it again to see what is left to refund.";

// What the payment screen gave back: its result (a ZTPaymentSuccess when the
// money went back) and the customer chosen there.
struct RefundPaymentOutcome {
    QVariant result;
    std::optional<zt_core::SelectedCustomer> customer;
};

struct RefundPageServices {
    using Pay = std::function<QCoro::Task<RefundPaymentOutcome>(QWidget*, zt_core::PaymentRequest,
                                                                std::optional<zt_core::SelectedCustomer>)>;
    using ShowSuccess =
        std::function<QCoro::Task<void>(QWidget*, zt_core::RefundOrderSuccessParam, std::function<void()> printAgain)>;

    OrderRefundServices refund = OrderRefundServices::fromLocator();
    // The integer store settings, on when greater than 0.
    std::function<bool(const char* key)> storeFlag;
    // The payment screen in refund mode and the success screen. They belong
    // to the sale's pages, which plug them in at start-up (installHooks).
    Pay pay;
    ShowSuccess showSuccess;
    // The signed-in store, for the tenders the payment screen may offer.
    std::function<qint64()> sessionStoreId;
    GetPrinterCubit* printers = nullptr;  // none: nothing is printed
    // The sale as the back office has it now, read again just before the
    // money goes back; none: not read again.
    std::function<QCoro::Task<zt_core::Resource<zt_core::OrderDetail>>(zt_core::OrderDetailRequest)> detail;

    static RefundPageServices fromLocator();
    // The sale's payment and success screens, as the program plugs them in.
    static void installHooks(Pay pay, ShowSuccess showSuccess);
};

class RefundItemCard;

class RefundItemSelectionPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::OrderDetail detail,
                                          std::map<qint64, double> preselectByProductId = {},
                                          bool unicommerceReverse = false, GetEnableKotGettingCubit* kot = nullptr,
                                          RefundPageServices services = RefundPageServices::fromLocator());

    RefundItemSelectionPage(zt_core::OrderDetail detail, std::map<qint64, double> preselect, bool unicommerceReverse,
                            GetEnableKotGettingCubit* kot, RefundPageServices services, QWidget* parent = nullptr);

    OrderRefundCubit* cubit() const { return cubit_; }
    const zt_core::OrderDetail& detail() const { return detail_; }
    bool returnAll() const { return returnAll_; }
    QPushButton* refundButton() const { return refundButton_; }
    // The tender shares of a refund of `amount`.
    std::vector<zt_core::PaymentSplit> paymentSplits(double amount) const;
    // The request the payment screen gets for these shares.
    zt_core::PaymentRequest paymentRequest(const std::vector<zt_core::PaymentSplit>& splits, double amount) const;

    QCoro::Task<void> handleRefundPressed();
    // Whole numbers without decimals, padded to two digits ("02").
    static QString formatMaxQty(double quantity);
    static QString formatQty(double quantity);
    // The whole-number and decimal quantity checks of the dialogs: the
    // message, or none when `text` is a valid quantity up to `max`.
    static std::optional<QString> integerQuantityError(const QString& text, double max);
    static std::optional<QString> decimalQuantityError(const QString& text, double max);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void rebuildCards();
    void toggleReturnAll(bool ticked);
    void toggleItem(qint64 id);
    void updateReturnAll();
    void selectVisible();
    void onState();
    QCoro::Task<void> onSuccess(OrderRefundState state);
    // The void slip (and the kitchen's, once, with the first print); a failed
    // print reported offers its reprint when `reportErrors`.
    QCoro::Task<void> printVoid(zt_core::VoidOrderRequest request, QString invoiceNumber, bool reportErrors,
                                bool withKitchen = true);
    friend class RefundItemCard;
    QCoro::Task<void> editQuantity(qint64 id, bool whole);

    zt_core::OrderDetail detail_;
    std::map<qint64, double> preselect_;
    QPointer<GetEnableKotGettingCubit> kot_;
    RefundPageServices services_;
    OrderRefundCubit* cubit_ = nullptr;
    std::optional<zt_core::SelectedCustomer> customer_;
    bool partialCancellationDisabled_ = false;
    bool partialProductRefundDisabled_ = false;
    bool returnAll_ = false;
    bool successHandled_ = false;
    bool queuedHandled_ = false;
    bool paying_ = false;
    QCheckBox* returnAllBox_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* listHost_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* refundButton_ = nullptr;
    // The refund of the chosen counts cannot be built: said instead of paying.
    QLabel* unreadable_ = nullptr;
    QWidget* dimmer_ = nullptr;
    std::vector<RefundItemCard*> cards_;
    std::vector<qint64> cardIds_;
};

}  // namespace rodi
