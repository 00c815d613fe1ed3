/*
 * Shows the states of an OrderCreationErrorFlow as a card and passes taps and keys back to it; the
 * decisions about the sale stay in the flow. Whenever the flow reports a change, rebuild()
 * replaces the whole card, wires the buttons of the new state and picks the one that Enter
 * presses. Coroutine steps of the flow run in a guarded zone, plain ones are called directly.
 * Closing goes through close(), called by the flow, which marks the flow closed before the dialog
 * is popped.
 */
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kErrorDialogTag = QStringLiteral("OrderCreationErrorDialog");

QPushButton* errorDialogButton(const QString& text, bool primary, QWidget* parent) {
    // A single & in a button's text marks a shortcut letter in Qt, so "Cancel & Refund" would lose
    // its sign; doubled, it is drawn as one. The object name below keeps the text undoubled.
    auto* button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(text);
    button->setMinimumHeight(40);
    // Enter presses the focused button as Space does.
    button->setAutoDefault(true);
    button->setStyleSheet(primary ? QStringLiteral("QPushButton { background: #1E5EFF; color: white; border: none;"
                                                   " border-radius: 6px; padding: 6px 16px; font-weight: 600; }")
                                  : QStringLiteral("QPushButton { background: white; color: #1F2933; border: 1px solid"
                                                   " #CBD2D9; border-radius: 6px; padding: 6px 16px; }"));
    return button;
}

// The icon carries the meaning; a spinner glyph while work runs.
QLabel* errorDialogIcon(DialogState state, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("dialogIcon"));
    icon->setAlignment(Qt::AlignCenter);
    QString glyph;
    QString colour;
    // There is no default branch: a state added to the enum needs a case here, or its icon stays
    // an empty label.
    switch (state) {
        case DialogState::initial:
        case DialogState::refundFailed:
            glyph = QStringLiteral("\u2716");
            colour = QStringLiteral("#D64545");
            break;
        case DialogState::refundOption:
        case DialogState::unverified:
        case DialogState::bookingUnknown:
            glyph = QStringLiteral("\u26A0");
            colour = QStringLiteral("#F0B429");
            break;
        case DialogState::refundSuccess:
        case DialogState::booked:
            glyph = QStringLiteral("\u2714");
            colour = QStringLiteral("#27AB83");
            break;
        case DialogState::checkingPayment:
        case DialogState::refunding:
            glyph = QStringLiteral("\u25CC");
            colour = QStringLiteral("#1E5EFF");
            // The working states rename the label, so a lookup for "dialogIcon" finds nothing
            // while a payment is checked or refunded. The glyph itself does not turn.
            icon->setObjectName(QStringLiteral("dialogSpinner"));
            break;
    }
    icon->setText(glyph);
    icon->setStyleSheet(QStringLiteral("font-size: 40px; color: %1;").arg(colour));
    return icon;
}

}  // namespace

std::function<OrderCreationErrorServices()>& OrderCreationErrorDialog::servicesHook() {
    // Built at the first call and kept for the life of the program. The reference lets a caller
    // assign another factory; what is stored is the factory, so services are made anew at each
    // call of it.
    static std::function<OrderCreationErrorServices()> hook = [] { return OrderCreationErrorServices::fromLocator(); };
    return hook;
}

OrderCreationErrorDialog::OrderCreationErrorDialog(QString errorMessage, std::optional<zt_core::CreateOrder> order,
                                                   std::function<void()> retry, OrderCreationErrorServices services,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orderCreationErrorDialog"));
    setMaximumWidth(420);
    setFocusPolicy(Qt::StrongFocus);
    // The flow is a child of the dialog and lives as long as it does, which is why the button
    // handlers below may hold it as a plain pointer.
    flow_ = new OrderCreationErrorFlow(std::move(errorMessage), std::move(order), std::move(retry), std::move(services),
                                       this);
    // This is the private close() below, not QWidget::close(): it hides the base method, which is
    // not virtual, so a close through a QWidget pointer would skip markClosed().
    flow_->closeDialog = [this] { close(); };
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(flow_, &OrderCreationErrorFlow::changed, this, [this] { rebuild(); });
    // The signal reports later changes only, so the first card is drawn by hand.
    rebuild();
}

OrderCreationErrorDialog* OrderCreationErrorDialog::open(QWidget* context, QString errorMessage,
                                                         std::optional<zt_core::CreateOrder> order,
                                                         std::function<void()> retry, std::function<void()> clearCart,
                                                         OrderCreationErrorServices services) {
    auto* dialog = new OrderCreationErrorDialog(std::move(errorMessage), std::move(order), std::move(retry),
                                                std::move(services));
    // Both callbacks are set before the dialog is opened, so no tap can reach the flow without
    // them.
    dialog->flow().clearCart = std::move(clearCart);
    // Said on the page behind: the dialog closes with the given-up sale.
    dialog->flow().vouchersKept = [where = QPointer<QWidget>(context)](const QString& text) {
        // The page behind may be gone by the time the flow speaks; the message is then dropped.
        if (!where) return;
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::error;
        zt_core::showSnackBar(where, text, options);
    };
    zt_core::AppNavigator::openDialog(context, dialog, false, 420);
    // The constructor already asked for focus, but before the dialog was on screen, so it is asked
    // for again here. Without a default button the dialog itself takes the keys.
    if (dialog->defaultButton_) {
        dialog->defaultButton_->setFocus();
    } else {
        dialog->setFocus();
    }
    return dialog;
}

void OrderCreationErrorDialog::close() {
    // Marked before the pop: from here on requestBack() answers false, so a second Escape cannot
    // send the flow back twice.
    flow_->markClosed();
    zt_core::AppNavigator::pop(this);
}

bool OrderCreationErrorDialog::requestBack() {
    // False means nothing was done, either because the state forbids leaving or because the dialog
    // is already closed.
    if (!flow_->canGoBack() || flow_->isClosed()) return false;
    flow_->goBack();
    return true;
}

void OrderCreationErrorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        requestBack();
        // Accepted even when the flow refuses to go back, so that Escape does not travel on to a
        // parent widget.
        event->accept();
        return;
    }
    // A focused button takes Enter itself, being auto-default; this branch serves a focus
    // elsewhere in the dialog. While work runs there is no default button and the key goes to the
    // base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ && !event->isAutoRepeat()) {
        event->accept();
        // The click may redraw or close the dialog, so nothing of it is touched afterwards.
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderCreationErrorDialog::rebuild() {
    // A rebuild can start inside the click of a button on this very card. Deleting the card at
    // once would destroy the sender in the middle of its signal, so it is hidden now and deleted
    // from the event loop.
    if (card_) {
        layout_->removeWidget(card_);
        card_->hide();
        card_->deleteLater();
    }
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("errorCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#errorCard { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    const DialogState state = flow_->state();
    // The old button lives until the deferred delete runs, so the QPointer has not cleared itself
    // yet. Without this reset, Enter could press the previous state's choice while work runs.
    defaultButton_ = nullptr;
    column->addWidget(errorDialogIcon(state, card_));
    auto* title = new QLabel(flow_->title(), card_);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: #1F2933;"));
    column->addWidget(title);
    auto* body = new QLabel(flow_->body(), card_);
    body->setObjectName(QStringLiteral("dialogBody"));
    // The body carries the back office's and the terminal's own words.
    body->setTextFormat(Qt::PlainText);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size: 14px; color: #52606D;"));
    column->addWidget(body);

    QPointer<OrderCreationErrorDialog> self(this);
    OrderCreationErrorFlow* flow = flow_;
    // A QCoro task starts when the flow's method is called, so its first steps have already run
    // when it arrives here. The check covers a dialog that is gone by then; otherwise the guarded
    // zone takes the task over.
    const auto run = [self](QCoro::Task<void> task) {
        if (self) zt_logging::runGuarded(std::move(task), kErrorDialogTag);
    };
    switch (state) {
        case DialogState::initial: {
            auto* row = new QHBoxLayout;
            auto* cancel = errorDialogButton(QStringLiteral("Cancel"), false, card_);
            auto* retry = errorDialogButton(QStringLiteral("Retry"), true, card_);
            connect(cancel, &QPushButton::clicked, this, [run, flow] { run(flow->handleCancelTap()); });
            connect(retry, &QPushButton::clicked, this, [flow] { flow->tapRetry(); });
            defaultButton_ = retry;
            row->addWidget(cancel);
            row->addWidget(retry);
            column->addLayout(row);
            break;
        }
        // Both states offer the same two ways out and differ in the first label alone; a retry
        // calls performRefund() again, just as the first attempt did.
        case DialogState::refundOption:
        case DialogState::refundFailed: {
            auto* refund = errorDialogButton(
                state == DialogState::refundOption ? QStringLiteral("Cancel & Refund") : QStringLiteral("Retry Refund"),
                true, card_);
            auto* keep = errorDialogButton(QStringLiteral("Cancel (No Refund)"), false, card_);
            connect(refund, &QPushButton::clicked, this, [run, flow] { run(flow->performRefund()); });
            connect(keep, &QPushButton::clicked, this, [run, flow] { run(flow->performCancelWithoutRefund()); });
            defaultButton_ = refund;
            column->addWidget(refund);
            column->addWidget(keep);
            break;
        }
        case DialogState::bookingUnknown: {
            auto* again = errorDialogButton(QStringLiteral("Check Again"), true, card_);
            auto* keep = errorDialogButton(QStringLiteral("Keep Sale"), false, card_);
            // Checking again is the same step as the first Cancel: handleCancelTap() looks at the
            // payment anew and the flow moves to whatever state follows.
            connect(again, &QPushButton::clicked, this, [run, flow] { run(flow->handleCancelTap()); });
            connect(keep, &QPushButton::clicked, this, [flow] { flow->tapKeep(); });
            defaultButton_ = again;
            column->addWidget(again);
            column->addWidget(keep);
            break;
        }
        case DialogState::booked: {
            auto* refund = errorDialogButton(QStringLiteral("Refund Sale"), true, card_);
            auto* close = errorDialogButton(QStringLiteral("Close"), false, card_);
            connect(refund, &QPushButton::clicked, this, [run, flow] { run(flow->performBookedRefund()); });
            connect(close, &QPushButton::clicked, this, [flow] { flow->tapClose(); });
            // The sale is booked: Enter closes, a refund is asked for by name.
            defaultButton_ = close;
            column->addWidget(refund);
            column->addWidget(close);
            break;
        }
        case DialogState::refundSuccess:
        case DialogState::unverified: {
            auto* close = errorDialogButton(QStringLiteral("Close"), true, card_);
            connect(close, &QPushButton::clicked, this, [flow] { flow->tapClose(); });
            defaultButton_ = close;
            column->addWidget(close);
            break;
        }
        // No buttons while work runs: defaultButton_ stays null, so Enter has nothing to press and
        // the focus goes to the dialog.
        case DialogState::checkingPayment:
        case DialogState::refunding:
            break;
    }
    layout_->addWidget(card_);
    card_->show();
    // The state's first choice is the default: focused, so Enter or Space
    // takes it; while work runs the dialog itself keeps the keys.
    if (defaultButton_) {
        defaultButton_->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    // The card's height follows its state's texts.
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

}  // namespace rodi

#include "moc_order_creation_error_dialog.cpp"
