/*
 * Shows a payment or void that is still waiting for its answer, with a button to ask again and,
 * for some terminals, one to cancel. The caller's arguments are kept for the dialog's lifetime,
 * and the button handlers read them at click time. Cancel goes to the payment bloc as an event,
 * while Refresh runs the caller's callback and then closes the dialog.
 */
#include "rodi/app/ui/payment/payment_status_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

namespace rodi {

QCoro::Task<void> PaymentStatusDialog::open(QWidget* context, Args args) {
    co_await zt_core::AppNavigator::adaptiveDialog(context, new PaymentStatusDialog(std::move(args)));
}

// The transaction type must name what is being cancelled: with isVoid set the event carries
// "Void", otherwise "Sale".
zt_payment::CancelPaymentEvent PaymentStatusDialog::cancelEvent(const Args& args) {
    zt_payment::CancelPaymentEvent event;
    event.paymentMode = args.payment;
    event.referenceId = args.paymentCheckStatus.referenceId;
    event.provider = args.paymentCheckStatus.provider;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(args.paymentCheckStatus.amount);
    event.paymentType = args.paymentCheckStatus.paymentType;
    event.transactionType = args.isVoid ? QStringLiteral("Void") : QStringLiteral("Sale");
    return event;
}

// The parameter is moved from here, so the body must read args_ and not args.
PaymentStatusDialog::PaymentStatusDialog(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("paymentStatusDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(rail_pages::textLabel(QStringLiteral("Payment Status"), QStringLiteral("paymentStatusTitle"), this,
                                            QStringLiteral("font-size: 18px; font-weight: 700;")));
    auto* message = rail_pages::textLabel(args_.message, QStringLiteral("paymentStatusMessage"), this);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Null when the provider variant holds another alternative, so such providers get Refresh
    // alone, across the full row.
    const auto* terminal = std::get_if<zt_payment::ExternalTerminalProviderType>(&args_.paymentCheckStatus.provider);
    if (terminal && terminal->supportsOperation(zt_payment::ExternalTerminalOperation::cancel)) {
        auto* cancel = rail_pages::outlinedButton(QStringLiteral("Cancel"), QStringLiteral("paymentStatusCancel"), this);
        connect(cancel, &QPushButton::clicked, this, [this] {
            // Only sends the request; this handler leaves the dialog open.
            if (args_.bloc) args_.bloc->add(cancelEvent(args_));
        });
        row->addWidget(cancel, 1);
    }
    auto* refresh = rail_pages::filledButton(QStringLiteral("Refresh"), QStringLiteral("paymentStatusRefresh"), this);
    connect(refresh, &QPushButton::clicked, this, [this] {
        // Copied to the stack because the callback may destroy this dialog, and args_ with it,
        // while still running.
        auto onRefresh = args_.onRefresh;
        QPointer<PaymentStatusDialog> self(this);
        if (onRefresh) onRefresh();
        // The guard is null if the callback already destroyed the dialog, which skips the pop.
        if (self) zt_core::AppNavigator::pop(self);
    });
    row->addWidget(refresh, 1);
    column->addLayout(row);
}

}  // namespace rodi

#include "moc_payment_status_dialog.cpp"
