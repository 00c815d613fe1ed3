/*
 * Registers two coroutines with RefundPageServices, one that runs the payment screen for a refund
 * and returns its result with the customer, and one that shows the success screen.
 */
#include "rodi/app/ui/payment/refund_payment_hooks.h"

#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/cart/cart_bloc.h"

namespace rodi {

void installRefundPageHooks() {
    RefundPageServices::installHooks(
        [](QWidget* context, zt_core::PaymentRequest request,
           std::optional<zt_core::SelectedCustomer> customer) -> QCoro::Task<RefundPaymentOutcome> {
            // The payment screen shares the customer holder: the cashier may
            // change the refund's customer there.
            auto holder = std::make_shared<cart::SelectedCustomerCubit>(std::move(customer));
            // The screen receives a bare pointer to the holder. The shared pointer in this
            // coroutine's frame keeps the holder alive until the wait below is over.
            auto paying = PaymentPage::navigate(context, std::move(request), {}, holder.get());
            RefundPaymentOutcome outcome;
            outcome.result = co_await std::move(paying);
            // Read after the payment screen has finished, so a customer changed there is the one
            // returned; reading it earlier would give back the original.
            outcome.customer = holder->state();
            co_return outcome;
        },
        [](QWidget* context, zt_core::RefundOrderSuccessParam param, std::function<void()> printAgain) -> QCoro::Task<void> {
            OrderSuccessPage::Options options;
            options.onPrintReceipt = std::move(printAgain);
            co_await OrderSuccessPage::navigate(context, param, false, options);
        });
}

}  // namespace rodi
