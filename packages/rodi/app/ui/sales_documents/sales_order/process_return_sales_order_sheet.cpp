/*
 * Builds the sheet's widgets once from the holder's first state and then redraws them from
 * onState(), which runs after a box is clicked, when the payment step starts or ends, and whenever
 * the holder emits. A press sets running_ and starts runPaymentStep(), a coroutine that either
 * posts straight away or goes through the payment page first. The outcome does not come back along
 * that coroutine: it arrives as a state change, is told by tellOutcome() and closes the sheet
 * through finish(). The flags running_, progressShown_ and closed_ tie these paths together, and
 * code that resumes after an await checks a QPointer before it touches the sheet.
 */
#include "rodi/app/ui/sales_documents/sales_order/process_return_sales_order_sheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

using sales_elements::plainTextLabel;

const QString kProcessReturnSheetTag = QStringLiteral("ProcessReturnSalesOrderSheet");
const QString kProgressText = QStringLiteral("Processing return...");
const QString kSuccessFallback = QStringLiteral("Return processed successfully");
const QString kFailureFallback = QStringLiteral("Failed to process return");

}  // namespace

QCoro::Task<QVariant> ProcessReturnSalesOrderSheet::open(QWidget* context, Args args,
                                                         ProcessReturnSalesOrderCubit::Services services) {
    // The sheet is made without a parent and handed to adaptivePush; the task completes with the
    // value that the later pop() passes on.
    auto* sheet = new ProcessReturnSalesOrderSheet(std::move(args), std::move(services));
    auto showing = zt_core::AppNavigator::adaptivePush(context, sheet);
    co_return co_await std::move(showing);
}

ProcessReturnSalesOrderSheet::ProcessReturnSalesOrderSheet(Args args, ProcessReturnSalesOrderCubit::Services services,
                                                           QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("processReturnSalesOrderSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#processReturnSalesOrderSheet { background: #F8FAFC; }"));
    // The holder gets its own look at the return, while args_ stays whole: runPaymentStep() still
    // reads the summary, payments and order returns from it, and finish() the callback.
    holder_ = new ProcessReturnSalesOrderCubit(std::move(services), args_.salesReturn, this);
    // The payment page finds the sale's customer holder above it; a return's
    // refund starts with none.
    customer_ = std::make_unique<cart::SelectedCustomerCubit>();
    const auto texts = zt_widgets::textsOf(this);
    const ProcessReturnSalesOrderState& state = holder_->state();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto* header = new QHBoxLayout();
    title_ = plainTextLabel(QStringLiteral("Return Order"), sales_elements::kInk, 700, 18, this);
    title_->setObjectName(QStringLiteral("processReturnTitle"));
    header->addWidget(title_, 1);
    zt_widgets::ZtIconButton::Look closeLook;
    closeLook.size = 36;
    closeLook.iconName = QStringLiteral("close_small");
    closeLook.iconColor = sales_elements::kInk;
    closeLook.iconInset = QMargins(8, 8, 8, 8);
    QPointer<ProcessReturnSalesOrderSheet> self(this);
    // The button's handler takes a QPointer and asks running_ at the moment of the click, so a
    // click during a payment or post leaves the sheet open.
    close_ = new zt_widgets::ZtIconButton(closeLook, [self] {
        if (self && !self->running_) zt_core::AppNavigator::pop(self);
    }, this);
    close_->setObjectName(QStringLiteral("processReturnClose"));
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setToolTip(texts->close());
    header->addWidget(close_);
    column->addLayout(header);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("processReturnSummary"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("QFrame#processReturnSummary { background: white; border: 1px solid #E4E7EC;"
                                       " border-radius: 12px; }"));
    auto* summary = new QVBoxLayout(card);
    summary->setContentsMargins(16, 12, 16, 12);
    summary->setSpacing(4);
    // The id comes from the back office: plain text.
    refundId_ = plainTextLabel(state.salesReturn.refundOrderID.value_or(QString()), sales_elements::kInk, 700, 15, card);
    refundId_->setObjectName(QStringLiteral("processReturnRefundId"));
    summary->addWidget(refundId_);
    amount_ = plainTextLabel(zt_core::NumberFormatter::price(state.refundAmount(),
                                                             zt_auth::SessionManager::instance().currencyCode()),
                             sales_elements::kMuted, 600, 14, card);
    amount_->setObjectName(QStringLiteral("processReturnRefundAmount"));
    summary->addWidget(amount_);
    column->addWidget(card);

    // The Tab chain is linked pair by pair: close, then each box that can be changed, then the
    // submit button. previous holds the last widget linked.
    QWidget* previous = close_;
    zt_widgets::ensureWidgetAssets();  // the boxes' tick
    for (zt_core::ProcessReturnSalesOrderAction action : state.actions) {
        const bool required = state.isRequired(action);
        // The asterisk marks a required action, so a label "Restock" would read "Restock *" when
        // it is required.
        auto* box = new QCheckBox(processReturnActionLabel(action) + (required ? QStringLiteral(" *") : QString()), this);
        box->setObjectName(QStringLiteral("processReturnAction_") + zt_core::enumKey(action));
        box->setMinimumHeight(36);
        box->setFocusPolicy(Qt::StrongFocus);
        // The box drawn as the house draws its radios: a grey ring, the
        // secondary orange with its tick when chosen (paler when locked);
        // the keyboard's focus darkens the ring, never a filled frame
        // behind the label.
        box->setStyleSheet(QStringLiteral("QCheckBox { color: #161747; font-size: 14px; font-weight: 500; spacing: 10px; outline: none; }"
                                          " QCheckBox:disabled { color: #475467; }"
                                          " QCheckBox:focus { text-decoration: underline; }"
                                          " QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid #737491;"
                                          " border-radius: 4px; background: white; }"
                                          " QCheckBox::indicator:checked { border-color: #F68E1E;"
                                          " image: url(:/packages/zt_widgets/assets/svg/check.svg); }"
                                          " QCheckBox::indicator:checked:disabled { border-color: #FAC68E; }"
                                          " QCheckBox::indicator:focus { border-color: #161747; }"));
        box->setChecked(state.isSelected(action));
        // A required action is ticked and cannot be changed.
        box->setEnabled(!required);
        // clicked comes from the user, not from setChecked(), so the redraw in onState() cannot
        // toggle the action again. Redrawing right after the toggle makes the tick show what the
        // holder has selected, not what the click alone did to the box.
        connect(box, &QCheckBox::clicked, this, [this, action] {
            holder_->toggleAction(action);
            onState();
        });
        column->addWidget(box);
        boxes_.push_back(box);
        // A locked box is disabled and takes no focus, so it is left out of the chain and previous
        // stays on the widget before it.
        if (!required) {
            QWidget::setTabOrder(previous, box);
            previous = box;
        }
    }
    column->addStretch(1);

    submit_ = new QPushButton(state.submitButtonText(), this);
    submit_->setObjectName(QStringLiteral("processReturnSubmit"));
    submit_->setMinimumHeight(48);
    submit_->setCursor(Qt::PointingHandCursor);
    submit_->setFocusPolicy(Qt::StrongFocus);
    // Red on light red while it can be pressed, with a red edge so that it
    // reads as a live button beside the grey of its disabled look.
    submit_->setStyleSheet(QStringLiteral("QPushButton { background: #FEE4E2; color: #D92D20; border: 1px solid #D92D20;"
                                          " border-radius: 10px; font-size: 15px; font-weight: 700; min-height: 48px; }"
                                          " QPushButton:focus { outline: none; border: 2px solid #161747; }"
                                          " QPushButton:disabled { background: #EAECF0; color: #98A2B3; border: none; }"));
    connect(submit_, &QPushButton::clicked, this, [this] { press(); });
    column->addWidget(submit_);
    QWidget::setTabOrder(previous, submit_);

    // The redraw comes first: onState() takes the progress down before tellOutcome() shows a
    // message over the sheet or closes it.
    connect(holder_, &zt_core::StateNotifier::stateChanged, this, [this] {
        onState();
        tellOutcome();
    });
    // The first redraw has to wait until here, as onState() uses submit_ and close_ without a null
    // check.
    onState();
}

ProcessReturnSalesOrderSheet::~ProcessReturnSalesOrderSheet() {
    // If the sheet is destroyed while a post still runs, no later state change reaches onState()
    // to hide the progress, so it is hidden here.
    if (progressShown_) zt_core::ProgressHelper::hideProgress(this);
}

void ProcessReturnSalesOrderSheet::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the sheet unless it is paying or posting.
    if (event->key() == Qt::Key_Escape) {
        // The key is consumed in both cases. Passing it to QWidget::keyPressEvent() would ignore
        // the event and let it travel on to the parent.
        if (!running_) zt_core::AppNavigator::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProcessReturnSalesOrderSheet::press() {
    // A second press while the payment page is up or the post runs, or Enter
    // held down, does nothing.
    if (running_ || closed_ || !holder_->state().canSubmit()) return;
    // The flag is set before the coroutine is called because a QCoro task runs at once up to its
    // first suspension. With a blank refund id it reaches done() inside that call; setting the
    // flag afterwards would leave running_ true and the sheet locked.
    running_ = true;
    onState();
    zt_logging::runGuarded(runPaymentStep(), kProcessReturnSheetTag);
}

QCoro::Task<void> ProcessReturnSalesOrderSheet::runPaymentStep() {
    QPointer<ProcessReturnSalesOrderSheet> self(this);
    // Each way out that finds the sheet alive ends in done(), which unlocks it again. After a
    // successful post the sheet may already be gone, hence the check on self.
    const auto done = [self] {
        if (!self) return;
        self->running_ = false;
        self->onState();
    };
    // A missing id and one made of spaces count the same: the user gets a message, and nothing is
    // paid or posted.
    if (holder_->state().salesReturn.refundOrderID.value_or(QString()).trimmed().isEmpty()) {
        zt_core::showSnackBar(this, QString::fromLatin1(kProcessReturnNoDetailsMessage));
        done();
        co_return;
    }
    // With no money to give back, the post goes out with an empty list of payments and the payment
    // page is not opened.
    if (holder_->state().canSkipPayment()) {
        auto submitting = holder_->submit({});
        co_await std::move(submitting);
        done();
        co_return;
    }
    auto preparing = holder_->preparePayment(args_.summary, args_.payments, args_.orderReturns);
    // The plan is kept in the coroutine's own frame, so its request stays valid while the payment
    // page is awaited. An empty plan ends the step before any payment.
    const std::optional<ProcessReturnPaymentPlan> plan = co_await std::move(preparing);
    if (!self) co_return;
    if (!plan) {
        done();
        co_return;
    }
    ++paymentPagesOpened_;
    // The customer holder is lent as a plain pointer; the sheet keeps owning it through customer_.
    auto paying = PaymentPage::navigate(this, plan->request, {}, customer_.get());
    const QVariant result = co_await std::move(paying);
    // The result holds the tenders' transaction and reference ids: never logged.
    if (!self) co_return;
    // Leaving the page without a successful payment gives a result of another type. Nothing is
    // posted then, and the sheet can be submitted again.
    if (!result.canConvert<zt_payment::ZTPaymentSuccess>()) {
        done();
        co_return;
    }
    auto submitting = holder_->submit(result.value<zt_payment::ZTPaymentSuccess>().payments);
    co_await std::move(submitting);
    done();
}

// closed_ makes this a one-time step: a second call neither runs the callback again nor pops
// whatever is on top by then. The callback runs before the sheet is popped, and an empty one is
// skipped, since calling an empty std::function throws.
void ProcessReturnSalesOrderSheet::finish(bool ok) {
    if (closed_) return;
    closed_ = true;
    if (args_.onProcessed) args_.onProcessed();
    zt_core::AppNavigator::pop(this, ok);
}

void ProcessReturnSalesOrderSheet::onState() {
    const ProcessReturnSalesOrderState& state = holder_->state();
    // Boxes and actions are paired by position, as boxes_ was filled in the order of
    // state.actions. A change to that order after construction would put ticks on the wrong
    // labels.
    for (std::size_t i = 0; i < boxes_.size() && i < state.actions.size(); ++i) {
        boxes_[i]->setChecked(state.isSelected(state.actions[i]));
    }
    submit_->setText(state.submitButtonText());
    // closed_ counts here too: done() clears running_ after a successful post, and the button must
    // not come alive again on a sheet that is closing.
    submit_->setEnabled(state.canSubmit() && !running_ && !closed_);
    close_->setEnabled(!running_);
    // A click beside the sheet or Escape on its barrier leaves it alone while
    // it pays or posts: the outcome and the callback are the sheet's to see.
    setProperty("barrierLocked", running_ || state.status == ProcessReturnSubmitStatus::submitting);

    if (state.status == ProcessReturnSubmitStatus::submitting) {
        // The flag pairs one showProgress() with one hideProgress(), however many states are
        // emitted while the post runs.
        if (!progressShown_) {
            progressShown_ = true;
            zt_core::ProgressHelper::showProgress(this, kProgressText);
        }
        return;
    }
    if (progressShown_) {
        progressShown_ = false;
        zt_core::ProgressHelper::hideProgress(this);
    }
}

void ProcessReturnSalesOrderSheet::tellOutcome() {
    // Told once per emitted outcome; an action toggled after a failure keeps
    // the status and clears the message, and tells nothing again.
    const ProcessReturnSalesOrderState& state = holder_->state();
    if (closed_) return;
    const QString message = state.message.value_or(QString());
    // Success is told even without a message, through the fallback text. A failure needs a message
    // to be told: absent means silence, present but empty means the fallback.
    if (state.status == ProcessReturnSubmitStatus::success) {
        zt_core::SnackBarOptions options;
        // A payment that was kept is shown as information and not as a plain success.
        options.alertType = state.paymentKept ? zt_core::AlertType::info : zt_core::AlertType::success;
        zt_core::showSnackBar(this, message.isEmpty() ? kSuccessFallback : message, options);
        finish(true);
    } else if (state.status == ProcessReturnSubmitStatus::failure && state.message) {
        zt_core::showSnackBar(this, message.isEmpty() ? kFailureFallback : message);
        // Paid and kept: the refund is the outbox's now, never paid again here.
        if (state.paymentKept) finish(true);
    }
}

}  // namespace rodi

#include "moc_process_return_sales_order_sheet.cpp"
