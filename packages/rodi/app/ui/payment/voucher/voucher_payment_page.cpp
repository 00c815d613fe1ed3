/*
 * Takes a voucher code, settles how much it pays and delivers code and amount as a payment meta.
 * Submitting either accepts the code at once for the full amount due or sends it to the validate
 * cubit, whose answer returns through onValidate. Releasing goes through the unblock cubit and
 * onUnblock in the same way. The applied flag and the accepted amount are shared by these paths
 * and drive the button and the payable label. The end is accept, which calls the callback if there
 * is one and otherwise closes the page with the meta as its result.
 */
#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {
const QString kVoucherTag = QStringLiteral("VoucherPaymentPage");
}

// Opens the page without an onAccept callback, so accept() pops it with the meta, and that value
// is what the await yields here.
QCoro::Task<std::optional<zt_payment::VoucherPaymentMeta>> VoucherPaymentPage::navigate(QWidget* context,
                                                                                       zt_core::PaymentRequest request,
                                                                                       double amount) {
    auto* page = withBlocProvider(std::move(request), amount);
    zt_core::AdaptivePushOptions options;
    options.withCloseControl = true;
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    // Closing without acceptance carries no meta, so the conversion test fails and the caller gets
    // nullopt.
    if (answer.canConvert<zt_payment::VoucherPaymentMeta>()) co_return answer.value<zt_payment::VoucherPaymentMeta>();
    co_return std::nullopt;
}

// The page's constructor needs both cubits, so they are created first without a parent. They are
// given to the page right after and are then deleted with it.
VoucherPaymentPage* VoucherPaymentPage::withBlocProvider(zt_core::PaymentRequest request, double amount,
                                                         OnAccept onAccept, QWidget* parent) {
    auto* validate = new ValidateVoucherCubit;
    auto* unblock = new UnblockVoucherCubit;
    auto* page = new VoucherPaymentPage(std::move(request), amount, std::move(onAccept), validate, unblock, parent);
    validate->setParent(page);
    unblock->setParent(page);
    return page;
}

VoucherPaymentPage::VoucherPaymentPage(zt_core::PaymentRequest request, double payingAmount, OnAccept onAccept,
                                       ValidateVoucherCubit* validate, UnblockVoucherCubit* unblock, QWidget* parent)
    : QWidget(parent),
      request_(std::move(request)),
      payingAmount_(payingAmount),
      onAccept_(std::move(onAccept)),
      validate_(validate),
      unblock_(unblock),
      acceptAmount_(payingAmount) {
    setObjectName(QStringLiteral("voucherPaymentPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#voucherPaymentPage { background: #F5F7FA; }"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<VoucherPaymentPage> self(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 14);
    outer->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Pay via ") + texts->voucher() + QLatin1Char(' '), this);
    title->setObjectName(QStringLiteral("voucherTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    outer->addWidget(title);

    auto* card = cart_options::section(QStringLiteral("voucherPayableCard"), this);
    auto* payableRow = new QHBoxLayout;
    payableRow->addWidget(new QLabel(texts->payable_amount(), card), 1);
    payable_ = new QLabel(card);
    payable_->setObjectName(QStringLiteral("voucherPayable"));
    payable_->setStyleSheet(QStringLiteral("font-weight: 700;"));
    payableRow->addWidget(payable_);
    cart_options::sectionLayout(card)->addLayout(payableRow);
    outer->addWidget(card);

    auto* box = cart_options::section(QStringLiteral("voucherCodeBox"), this);
    auto* boxColumn = cart_options::sectionLayout(box);
    boxColumn->addWidget(cart_options::heading(texts->voucher_number(), box));
    auto* fieldRow = new QHBoxLayout;
    field_ = new QLineEdit(box);
    field_->setObjectName(QStringLiteral("voucherCodeField"));
    fieldRow->addWidget(field_, 1);
    clear_ = new QToolButton(box);
    clear_->setObjectName(QStringLiteral("voucherClear"));
    clear_->setText(QStringLiteral("✕"));
    clear_->setAutoRaise(true);
    // The field starts empty and sends no textChanged for that, so the button has to be hidden by
    // hand here.
    clear_->setVisible(false);
    fieldRow->addWidget(clear_);
    boxColumn->addLayout(fieldRow);
    outer->addWidget(box);
    outer->addStretch(1);

    button_ = cart_options::mainButton(texts->applyVoucher(), QStringLiteral("voucherAction"), this);
    outer->addWidget(button_, 0, Qt::AlignHCenter);
    button_->setMinimumWidth(260);

    // Also runs when the code itself clears the field, so the button disappears after a failed
    // check or a release without further calls.
    connect(field_, &QLineEdit::textChanged, this, [self](const QString& text) {
        if (self) self->clear_->setVisible(!text.isEmpty());
    });
    connect(field_, &QLineEdit::returnPressed, this, [self] { if (self) self->submit(); });
    // Does not empty the field directly: the code is still needed for the release request, and
    // onUnblock clears it once the answer is in.
    connect(clear_, &QToolButton::clicked, this, [self] { if (self) self->release(); });
    // One button with two roles, chosen at the moment of the click from applied_, so nothing has
    // to be reconnected when the state changes.
    connect(button_, &QPushButton::clicked, this, [self] {
        if (!self) return;
        if (self->applied_) {
            self->accept();
        } else {
            self->submit();
        }
    });
    connect(validate_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onValidate(); });
    connect(unblock_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onUnblock(); });
    // Comes last because it writes to payable_ and, through setApplied, to button_, so both must
    // exist.
    setAcceptAmount(payingAmount_);
    setApplied(false);
}

// The cubits are children of the page and are deleted only in the base class destructor, so their
// states can still be read here. The null tests cover a cubit that was deleted earlier.
VoucherPaymentPage::~VoucherPaymentPage() {
    // A progress dialog still up for this page's request goes with it.
    if (validate_ && std::holds_alternative<ValidateVoucherLoading>(validate_->state())) {
        zt_core::ProgressHelper::hideProgress();
    }
    if (unblock_ && std::holds_alternative<UnblockVoucherLoading>(unblock_->state())) {
        zt_core::ProgressHelper::hideProgress();
    }
}

// Keeps flag and button text in step, so applied_ should be changed only through here. The accept
// label contains acceptAmount_, which therefore has to be current before the call.
void VoucherPaymentPage::setApplied(bool applied) {
    applied_ = applied;
    const auto texts = zt_widgets::textsOf(this);
    button_->setText(applied_ ? VoucherRules::acceptLabel(texts->accept(), acceptAmount_.value_or(0))
                              : texts->applyVoucher());
}

// A missing amount is shown as 0. The repeated setApplied leaves the flag as it is and only renews
// the button text, which may contain the old amount.
void VoucherPaymentPage::setAcceptAmount(std::optional<double> amount) {
    acceptAmount_ = amount;
    payable_->setText(zt_core::NumberFormatter::price(acceptAmount_.value_or(0),
                                                      zt_auth::SessionManager::instance().currencyCode()));
    setApplied(applied_);
}

void VoucherPaymentPage::submit() {
    if (field_->text().isEmpty()) {
        zt_core::showSnackBar(cart_options::screenOf(this), zt_widgets::textsOf(this)->please_enter_valid_voucher());
        return;
    }
    // A setting below 1 skips the check: with 0 the code is accepted here, with 1 it goes to the
    // validate cubit.
    if (zt_core::SettingHelper::getEnableVoucherValidationAtStore() < 1) {
        // The store takes vouchers unchecked, for all that is due.
        setAcceptAmount(payingAmount_);
        setApplied(true);
        QPointer<VoucherPaymentPage> self(this);
        // Deferred to the next turn of the event loop, so the click or key handler that called
        // submit has returned before accept can close the page. The timer is tied to the page and
        // does not fire once it is gone.
        QTimer::singleShot(0, this, [self] { if (self) self->accept(); });
        return;
    }
    // Sends payingAmount_, the amount due, and not acceptAmount_, so an earlier smaller answer
    // does not reduce a new request. A missing phone number goes out as an empty string. The
    // result arrives in onValidate.
    zt_logging::runGuarded(
        validate_->validateVoucher(request_.customerPhone.value_or(QString()), field_->text().trimmed(), payingAmount_),
        kVoucherTag);
}

// Reads the code from the field at this moment, so the field must not be cleared before
// acceptance. With a callback the page is left open; without one the pop hands the meta to the
// waiting navigate.
void VoucherPaymentPage::accept() {
    zt_payment::VoucherPaymentMeta meta;
    meta.amount = acceptAmount_.value_or(0);
    meta.voucherCode = field_->text().trimmed();
    if (onAccept_) {
        onAccept_(meta);
        return;
    }
    zt_core::AppNavigator::pop(this, QVariant::fromValue(meta));
}

// Only sends the request; applied_ and the field change when onUnblock gets the answer. The clear
// button depends on the text alone, so this also runs for a code that was never applied.
void VoucherPaymentPage::release() {
    zt_core::UnblockVoucherRequest request;
    request.voucherCode = field_->text().trimmed();
    zt_logging::runGuarded(unblock_->unblockVoucher(std::move(request)), kVoucherTag);
}

// Follows the validate cubit: progress while it waits, then either acceptance or a message with an
// empty field for the next try.
void VoucherPaymentPage::onValidate() {
    const auto& state = validate_->state();
    if (std::holds_alternative<ValidateVoucherInitial>(state) || std::holds_alternative<ValidateVoucherLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
    } else if (const auto* ok = std::get_if<ValidateVoucherSuccess>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(cart_options::screenOf(this), zt_widgets::textsOf(this)->voucher_applied(), success);
        // The order matters: accept reads acceptAmount_ and may close the page, so it comes last.
        // If 500 is due and the answer accepts 300, the payable label, the button and meta.amount
        // all take 300.
        setAcceptAmount(ok->response.acceptedAmount());
        setApplied(true);
        accept();
    } else if (const auto* failed = std::get_if<ValidateVoucherError>(&state)) {
        // Emptying the field also hides the clear button through textChanged.
        field_->clear();
        zt_core::ProgressHelper::hideProgress(this);
        zt_core::showSnackBar(cart_options::screenOf(this), failed->message);
    }
}

// Follows the unblock cubit. Both outcomes empty the field and end the progress display, but only
// a success takes back the applied state.
void VoucherPaymentPage::onUnblock() {
    const auto& state = unblock_->state();
    const auto texts = zt_widgets::textsOf(this);
    if (std::holds_alternative<UnblockVoucherInitial>(state) || std::holds_alternative<UnblockVoucherLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, texts->releasingVoucher());
    } else if (std::holds_alternative<UnblockVoucherSuccess>(state)) {
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(cart_options::screenOf(this), texts->voucher_released(), success);
        field_->clear();
        // From here the button submits a code again and no longer accepts.
        setApplied(false);
        zt_core::ProgressHelper::hideProgress(this);
    } else if (const auto* failed = std::get_if<UnblockVoucherError>(&state)) {
        field_->clear();
        zt_core::showSnackBar(cart_options::screenOf(this), failed->message);
        zt_core::ProgressHelper::hideProgress(this);
    }
}

}  // namespace rodi

#include "moc_voucher_payment_page.cpp"
