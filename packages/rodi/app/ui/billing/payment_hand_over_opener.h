#pragma once

// The screen side of the payment hand-over, for every page that sells (the
// billing page, the cart pages): the real guards, the payment page and the
// order failure dialog over the given page. A selling page keeps one
// PaymentHandOverOpener and calls navigateToPayment() from its pay action.

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "rodi/domain/billing/page/payment_hand_over.h"

namespace rodi {

struct PaymentPageServices;

class PaymentHandOverScreen : public PaymentHandOverHost {
public:
    // `customer` goes to the payment page, which may attach one.
    PaymentHandOverScreen(QWidget* page, cart::SelectedCustomerCubit* customer);

    // Overrides for the opener: whether its page still stands (default: the
    // page object lives), and how it is closed after a given-up payment of a
    // prefilled cart (default: not closed).
    std::function<bool()> shown;
    std::function<bool()> canClose;
    std::function<void()> close;
    // What the payment page works with; empty: the program's own.
    std::function<PaymentPageServices()> paymentServices;
    // The cart that a refunded, kept or booked sale clears; none: it stays.
    cart::CartBloc* clearsCart = nullptr;
    // The sale's cart: the payment page adds to it the customer it fetches.
    cart::CartBloc* cart = nullptr;

    bool stillShown() const override;
    QCoro::Task<bool> ensureBilling() override;
    QCoro::Task<bool> ensureDayAndShiftOpened() override;
    QCoro::Task<bool> ensureSlotDiscountsValid() override;
    void showError(const QString& message) override;
    QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) override;
    bool canClosePage() const override;
    void closePage() override;
    void showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                          std::function<void()> retry, std::function<void()> sold,
                          std::optional<zt_core::HoldOrder> heldOrder, std::function<void()> heldOrderBack) override;

    QWidget* page() const { return page_; }

private:
    QPointer<QWidget> page_;
    QPointer<cart::SelectedCustomerCubit> customer_;
};

// The screen and the hand-over together, made with the selling page.
class PaymentHandOverOpener {
public:
    PaymentHandOverOpener(QWidget* page, PaymentHandOverHolders holders, std::shared_ptr<const BillingParam> param);

    PaymentHandOverScreen& screen() { return screen_; }
    PaymentHandOver& handOver() { return *handOver_; }
    QCoro::Task<void> navigateToPayment() { return handOver_->navigateToPayment(); }

private:
    PaymentHandOverScreen screen_;
    std::unique_ptr<PaymentHandOver> handOver_;
};

// The failure dialog of a paid sale that could not be saved: "Retry" runs
// `retry`; giving up checks and voids a terminal payment of `order`, and
// `clearCart` runs after a refund and once the sale is kept or found booked,
// `sold` once it is kept or found booked; `heldOrder`, taken off hold by the
// kept sale, goes back on hold when the sale is given up, and then
// `heldOrderBack` runs.
void openOrderCreationFailure(QWidget* context, const QString& message, std::optional<zt_core::CreateOrder> order,
                              std::function<void()> retry, std::function<void()> clearCart = {},
                              std::function<void()> sold = {},
                              std::optional<zt_core::HoldOrder> heldOrder = std::nullopt,
                              std::function<void()> heldOrderBack = {});

}  // namespace rodi
