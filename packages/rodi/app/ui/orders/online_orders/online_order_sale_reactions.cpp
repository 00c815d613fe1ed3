#include "rodi/app/ui/orders/online_orders/online_order_sale_reactions.h"

#include <QWidget>

#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {
const QString kOnlineSaleTag = QStringLiteral("OnlineOrderSale");
}  // namespace

OnlineOrderSaleReactions::OnlineOrderSaleReactions(QWidget* page, CreateOrderCubit* createOrder,
                                                   GetCustomerCubit* customer, bool withPrintCallback)
    : QObject(page), page_(page), createOrder_(createOrder), customer_(customer), withPrintCallback_(withPrintCallback) {
    connect(createOrder_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrderSaleReactions::onOrderState);
    connect(customer_, &zt_core::StateNotifier::stateChanged, this, &OnlineOrderSaleReactions::onCustomerState);
}

OnlineOrderSaleReactions::~OnlineOrderSaleReactions() {
    if (progressShown_) zt_core::ProgressHelper::hideProgress();
}

// The page is still open: a closed page's widget is gone (the success page
// on top only covers it).
bool OnlineOrderSaleReactions::pageShown() const { return !page_.isNull(); }

void OnlineOrderSaleReactions::onOrderState() {
    const CreateOrderState& state = createOrder_->state();
    const bool saving = std::holds_alternative<CreateOrderLoading>(state);
    if (saving && !progressShown_ && pageShown()) {
        zt_core::ProgressHelper::showProgress(page_, zt_widgets::textsOf(page_)->creating_order());
        progressShown_ = true;
    } else if (!saving && progressShown_) {
        zt_core::ProgressHelper::hideProgress(page_);
        progressShown_ = false;
    }
    // A kept sale sent again by Retry and refused for good, the order billed
    // on another till: this till's sale is withdrawn with its local rows and
    // its task, or its history would list a sale the back office never
    // booked and every start would post it again. Done whether or not the
    // page is still there.
    if (!saving && retried_) {
        const RetriedSale retried = std::move(*retried_);
        retried_.reset();
        const auto* failed = std::get_if<CreateOrderError>(&state);
        if (failed && !failed->order && failed->message.startsWith(QLatin1String(kOnlineOrderAlreadyBilled))) {
            zt_logging::runGuarded(withdrawRefusedSale(retried.orderId, retried.heldOrder), kOnlineSaleTag);
        }
    }
    if (!pageShown()) return;
    if (const auto* saved = std::get_if<CreateOrderResult>(&state)) {
        OrderSuccessPage::Options options;
        options.isOnlineOrder = true;
        if (withPrintCallback_) {
            QPointer<OnlineOrderSaleReactions> self(this);
            const CreateOrderResult result = *saved;
            options.onPrintReceipt = [self, result] {
                if (!self) return;
                std::optional<zt_core::CustomerDetail> customer;
                if (const auto* loaded = std::get_if<GetCustomerResult>(&self->customer_->state())) customer = loaded->customer;
                zt_logging::runGuarded(self->printReceipt(result, customer), kOnlineSaleTag);
            };
        }
        // The modes by their display names: a payment matched to no mode of
        // the store has no name of its own, and its key names it.
        std::vector<zt_core::OrderPayment> named = saved->payments;
        for (zt_core::OrderPayment& payment : named) {
            payment.paymentName = DisplayPaymentUtils::displayName(
                page_, payment.paymentType,
                payment.paymentName.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(payment.paymentName));
        }
        const zt_core::StatusScreenModel model = zt_core::OrderStatusModel::fromSummary(saved->orderSummary, named);
        zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model, false, options), kOnlineSaleTag);
        const auto& customers = saved->order.customers;
        if (customers && !customers->empty()) {
            zt_logging::runGuarded(customer_->getCustomer(customers->front().customer.customerID), kOnlineSaleTag);
        } else {
            zt_logging::runGuarded(printReceipt(*saved, std::nullopt), kOnlineSaleTag);
        }
    } else if (const auto* ready = std::get_if<CreateOrderReadyToPrintWithCustomer>(&state)) {
        zt_logging::runGuarded(printReceipt(ready->result, ready->customer), kOnlineSaleTag);
    } else if (const auto* failed = std::get_if<CreateOrderError>(&state)) {
        if (!failed->order) {
            zt_core::showSnackBar(page_, failed->message);
            return;
        }
        // The sale waits in the outbox, held: the billing screen's give-up
        // rule decides it, so the order is never both queued and billable.
        enum class Ending { undecided, retried, kept };
        auto ending = std::make_shared<Ending>(Ending::undecided);
        const zt_core::CreateOrder order = *failed->order;
        const std::optional<zt_core::HoldOrder> heldOrder = failed->heldOrder;
        QPointer<CreateOrderCubit> cubit(createOrder_);
        QPointer<OnlineOrderSaleReactions> self(this);
        OrderCreationErrorServices services = OrderCreationErrorDialog::servicesHook()();
        // The order was paid at the aggregator or the web store, never on a
        // terminal of this till: a give-up has no payment here to ask about.
        services.paymentConfigs = []() -> QCoro::Task<std::vector<zt_core::PaymentConfigurations>> { co_return {}; };
        OrderCreationErrorDialog* dialog = OrderCreationErrorDialog::open(
            page_, failed->message, order,
            [self, cubit, order, heldOrder, ending] {
                *ending = Ending::retried;
                if (self) self->retried_ = RetriedSale{order.orderID, heldOrder};
                if (cubit) cubit->createOrderNow(order);
            },
            {}, std::move(services));
        dialog->flow().sold = [ending] {
            if (*ending == Ending::undecided) *ending = Ending::kept;
        };
        const QString proformaInvoiceId = order.piNumber.value_or(QString());
        // The flow keeps an undecided sale as it goes (its `sold` runs first).
        connect(&dialog->flow(), &QObject::destroyed, this, [self, ending, proformaInvoiceId] {
            if (self && *ending != Ending::retried) emit self->failureSettled(proformaInvoiceId, *ending == Ending::kept);
        });
    }
}

QCoro::Task<void> OnlineOrderSaleReactions::withdrawRefusedSale(QString orderId,
                                                               std::optional<zt_core::HoldOrder> heldOrder) {
    const OrderCreationErrorServices services = OrderCreationErrorDialog::servicesHook()();
    if (!services.cleanup) co_return;
    auto withdrawing = services.cleanup(orderId, std::move(heldOrder));
    if (!co_await std::move(withdrawing)) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[OnlineOrderSale] The sale %1 refused as billed elsewhere stays kept").arg(orderId),
            kOnlineSaleTag);
    }
}

void OnlineOrderSaleReactions::onCustomerState() {
    if (!pageShown()) return;
    if (const auto* loaded = std::get_if<GetCustomerResult>(&customer_->state())) {
        if (const auto* saved = std::get_if<CreateOrderResult>(&createOrder_->state())) {
            createOrder_->createOrderReadyToPrintWithCustomer(*saved, loaded->customer);
        }
    } else if (const auto* failed = std::get_if<GetCustomerError>(&customer_->state())) {
        zt_core::showSnackBar(page_, failed->message);
    }
}

QCoro::Task<void> OnlineOrderSaleReactions::printReceipt(CreateOrderResult result,
                                                         std::optional<zt_core::CustomerDetail> customer) {
    QPointer<OnlineOrderSaleReactions> self(this);
    if (!printers_) printers_ = BillingCheckoutScreen::printersFromLocator();
    if (!printers_ || !pageShown()) co_return;
    auto printing = BillingCheckout::printSaleReceipt(printers_, std::move(result), std::move(customer));
    const GenericPrintResponse response = co_await std::move(printing);
    if (self && self->pageShown()) PrinterErrorHelper::showPrinterErrorMessage(self->page_, response);
}

}  // namespace rodi

#include "moc_online_order_sale_reactions.cpp"
