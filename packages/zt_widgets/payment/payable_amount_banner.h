#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QFrame>
#include <QLabel>

#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/selected_payment.h"
#include "zt_widgets/payment/tender_arithmetic.h"

namespace zt_widgets {

// The pay type the payment page holds; the banner's selector and the tender
// grid follow it.
class ObservablePayType : public QObject {
    Q_OBJECT
public:
    explicit ObservablePayType(PayType value = PayType::full, QObject* parent = nullptr)
        : QObject(parent), value_(value) {}
    PayType value() const { return value_; }
    void setValue(PayType value) {
        if (value == value_) return;
        value_ = value;
        emit changed();
    }

signals:
    void changed();

private:
    PayType value_;
};

// An amount as the payment elements show it: rounded half away from zero to
// two decimals (699.999 is 700).
double roundedToCents(double amount);

struct PayableAmountBannerOptions {
    double remainingAmount = 0;
    double totalAmount = 0;
    bool isRefund = false;
    bool isCreditSettlement = false;
    bool isAddBalance = false;
    ObservablePayType* payType = nullptr;  // the caller's; none hides the selector
    std::vector<zt_core::SelectedPayment> selectedPayments;
    std::function<void(const zt_core::SelectedPayment&)> onRemovePayment;
    std::optional<zt_core::Payment> selectedPayment;
    QString payableAmountLabel;
    QString refundAmountLabel;
    QString payInFullLabel;
    QString splitPaymentLabel;
    // The paid parts and the remaining balance are left out of the banner,
    // for the caller to place below the tenders (paidParts): a part paid then
    // never moves the tender tiles down.
    bool partsBelow = false;
};

// The top of the payment panel: what to pay or refund, the tenders taken
// with a remove button each, the balance left and the full/split selector.
// Tender names are drawn as plain text.
class PayableAmountBanner : public QFrame {
    Q_OBJECT
public:
    explicit PayableAmountBanner(PayableAmountBannerOptions options, QWidget* parent = nullptr);

    // "Refund via Cash" / "Paid Via Cash".
    static QString tenderRowText(bool isRefund, const QString& tenderName);
    // The paid parts and the remaining balance in a box of their own; null
    // before any part is paid.
    static QWidget* paidParts(const PayableAmountBannerOptions& options, QWidget* parent);
    // Whether the selector's options take taps now.
    bool isFullEnabled() const;
    bool isSplitEnabled() const;

private:
    void paintSelector();

    PayableAmountBannerOptions options_;
    QLabel* full_ = nullptr;
    QLabel* split_ = nullptr;
};

}  // namespace zt_widgets
