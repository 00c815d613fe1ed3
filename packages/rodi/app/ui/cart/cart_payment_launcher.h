#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_page_rules.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/payment_keys.h"

namespace zt_payment {
class GetPaymentTypes;
}

namespace rodi::cart {

// Turns a payment mode into the payment page's preset, for the one-tap row
// of both cart pages.
class CartPaymentLauncher {
public:
    // Without a lookup: the registered payment types.
    explicit CartPaymentLauncher(std::shared_ptr<zt_payment::GetPaymentTypes> paymentTypes = nullptr);

    // The store's first payment type of the mode and the tender for the
    // whole amount; none when the mode is not set up (the reason shown) or
    // the context went away.
    QCoro::Task<std::optional<QuickPaymentPayload>> quickPay(zt_core::AmountDetail amountDetail, QWidget* context,
                                                             std::optional<zt_core::SelectedCustomer> selectedCustomer,
                                                             zt_core::PaymentKeys mode);

private:
    std::shared_ptr<zt_payment::GetPaymentTypes> paymentTypes_;
};

// Held while a payment is on its way from a cart page (its tender looked up,
// its checks run, its page open, the sale saved): a second tap of a chip, a
// double click or a pay key held down in that time would sell the cart again.
// The flag is the page's own member; a page gone before the payment ends is
// not touched.
class PaymentUnderWay {
public:
    PaymentUnderWay(QObject* page, bool& underWay) : page_(page), underWay_(&underWay) { underWay = true; }
    ~PaymentUnderWay() {
        if (page_) *underWay_ = false;
    }
    PaymentUnderWay(const PaymentUnderWay&) = delete;
    PaymentUnderWay& operator=(const PaymentUnderWay&) = delete;

private:
    QPointer<QObject> page_;
    bool* underWay_;
};

// The shortcut label of a quick-pay mode ("Ctrl + Shift + 1"), none without
// an active shortcut or for another mode.
std::optional<QString> quickPayShortcutLabel(zt_core::PaymentKeys mode);

// Cash, Card, UPI and More in equal shares, each with its shortcut badge.
class QuickPaymentRow : public QWidget {
    Q_OBJECT
public:
    QuickPaymentRow(std::function<void(zt_core::PaymentKeys)> onQuickPay, std::function<void()> onMore,
                    QWidget* parent = nullptr);
};

}  // namespace rodi::cart
