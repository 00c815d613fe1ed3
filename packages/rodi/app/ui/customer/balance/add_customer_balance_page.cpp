/*
 * Takes a top-up for a customer's account from the typed amount, through an optional one-time code
 * and the payment page, to the crediting of the money. Child holders for PAN, code, balance and
 * customer report through state changes, and the matching handler starts the next step as a
 * guarded coroutine. The payment's result is sorted in handleAfterPayment; a credited or waiting
 * top-up then looks up the customer, whose answer prints the receipt. Coroutines and callbacks may
 * outlast the page, so they hold it through a QPointer and test that after waiting.
 */
#include "rodi/app/ui/customer/balance/add_customer_balance_page.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/customer/customer_balance_status_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/market_utils.h"
#include "zt_core/utils/name_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/otp_dialog.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/numpad/numpad.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kAddBalancePageTag = QStringLiteral("AddCustomerBalancePage");

// Falls back to INR while there is no session data or its currency code is empty. The page uses it
// only for the sample price in the empty amount field.
QString topUpCurrency() {
    const auto& meta = zt_auth::SessionManager::instance().cachedMeta();
    return meta && !meta->chain.currencyCode.isEmpty() ? meta->chain.currencyCode : QStringLiteral("INR");
}

// Copies one payment into a receipt line. An empty source text is skipped, so the matching field
// of the line keeps its default.
zt_core::PaymentModePrintData topUpPrintLine(const zt_core::OrderPayment& p) {
    zt_core::PaymentModePrintData line;
    line.paymentType = p.paymentType;
    line.amount = p.amount;
    // Card data: the type and the last four digits, nothing else.
    if (!p.cardType.isEmpty()) line.cardType = p.cardType;
    if (const QString four = AddBalanceRules::lastFour(p); !four.isEmpty()) line.lastFourDigits = four;
    if (!p.transactionID.isEmpty()) line.transactionId = p.transactionID;
    if (!p.referenceId.isEmpty()) line.referenceId = p.referenceId;
    if (!p.bankRRN.isEmpty()) line.bankReferenceNumber = p.bankRRN;
    return line;
}

}  // namespace

// Binds the page's outside steps to the running app. The page tests pay, showSuccess, printers,
// indiaMarket and sendsOtp before calling them, so leaving one unset turns that step off instead
// of crashing: without sendsOtp, for example, no code is asked for, and without pay no payment
// starts.
AddCustomerBalanceServices AddCustomerBalanceServices::fromLocator() {
    AddCustomerBalanceServices s;
    s.balance = AddBalanceServices::fromLocator();
    s.timers = zt_core::qtTimerFactory();
    s.pay = [](QWidget* context, zt_core::PaymentRequest request, cart::SelectedCustomerCubit* customer) {
        return PaymentPage::navigate(context, std::move(request), {}, customer);
    };
    s.showSuccess = [](QWidget* context, zt_core::StatusScreenModel model, bool dialog) {
        return OrderSuccessPage::navigate(context, std::move(model), dialog);
    };
    s.printers = [] { return BillingCheckoutScreen::printersFromLocator(); };
    s.indiaMarket = [] {
        const auto& meta = zt_auth::SessionManager::instance().cachedMeta();
        return zt_core::MarketUtils::isIndiaMarket(meta ? std::optional<QString>(meta->store.country) : std::nullopt);
    };
    s.sendsOtp = [] { return zt_core::SettingHelper::isSendOtpOnCreditNotePayment(); };
    return s;
}

// The awaited value is what the page was popped with: openSuccess pops it with true after the
// success view has closed, so a caller can tell a credited top-up by that.
QCoro::Task<QVariant> AddCustomerBalancePage::navigate(QWidget* context, zt_core::CustomerInfo customerInfo,
                                                       qint64 customerAccountId, QString panNumber, QString phone,
                                                       AddCustomerBalanceServices services) {
    auto* page = new AddCustomerBalancePage(std::move(customerInfo), customerAccountId, std::move(panNumber),
                                            std::move(phone), std::move(services));
    co_return co_await zt_core::AppNavigator::adaptivePush(context, page, zt_core::AdaptivePushOptions{});
}

AddCustomerBalancePage::AddCustomerBalancePage(zt_core::CustomerInfo customerInfo, qint64 customerAccountId,
                                               QString panNumber, QString phone, AddCustomerBalanceServices services,
                                               QWidget* parent)
    : QWidget(parent),
      customerInfo_(std::move(customerInfo)),
      customerAccountId_(customerAccountId),
      // A stored PAN in lower case or with blanks is that PAN.
      panNumber_(panNumber.trimmed().toUpper()),
      phone_(std::move(phone)),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("addCustomerBalancePage"));
    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addCustomerBalancePage { background: #F5F7FA; }"));
    pan_ = new UpdatePanCubit(services_.timers, this);
    balance_ = new AddBalanceCubit(services_.balance, this);
    otp_ = new CreditNoteSendOtpCubit(this);
    selectedCustomer_ = new cart::SelectedCustomerCubit();
    // This holder is created without a parent, so it is handed to the page here to be deleted with
    // it.
    selectedCustomer_->setParent(this);
    customer_ = new GetCustomerCubit(services_.customers, this);
    // Shared with the code dialog through its options: checkCode writes the message here and the
    // dialog shows it.
    codeError_ = new zt_widgets::ObservableText(std::nullopt, this);
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 12, 0);
    bar->addWidget(new zt_widgets::ActionAppBar(texts->add_customer_balance(), {}, true, this), 1);
    updatePan_ = new QPushButton(texts->update_pan(), this);
    updatePan_->setObjectName(QStringLiteral("updatePanAction"));
    updatePan_->setFlat(true);
    updatePan_->setCursor(Qt::PointingHandCursor);
    updatePan_->setStyleSheet(QStringLiteral("QPushButton { color: #F68E1E; font-weight: 600; padding: 6px 10px; }"));
    updatePan_->hide();
    bar->addWidget(updatePan_, 0, Qt::AlignVCenter);
    column->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addBalanceBody"));
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(16, 12, 16, 16);
    sections->setSpacing(12);

    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("addBalanceAmountCard"));
    card->setStyleSheet(QStringLiteral("#addBalanceAmountCard { background: white; border-radius: 10px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(texts->enter_amount_to_pay(), card);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #475467;"));
    cardColumn->addWidget(title);
    amount_ = new QLineEdit(card);
    amount_->setObjectName(QStringLiteral("addBalanceAmount"));
    // The amount cannot be typed into the field itself; it is entered through the pad, which is
    // given this field to work on.
    amount_->setReadOnly(true);
    amount_->setAlignment(Qt::AlignCenter);
    amount_->setPlaceholderText(zt_core::NumberFormatter::price(1000, topUpCurrency()));
    amount_->setStyleSheet(QStringLiteral("QLineEdit { font-size: 28px; font-weight: 700; border: none;"
                                          " border-bottom: 2px solid #F68E1E; padding: 6px; background: white; }"));
    cardColumn->addWidget(amount_);
    amountError_ = new QLabel(card);
    amountError_->setObjectName(QStringLiteral("addBalanceAmountError"));
    amountError_->setTextFormat(Qt::PlainText);
    amountError_->setWordWrap(true);
    amountError_->setAlignment(Qt::AlignCenter);
    amountError_->setStyleSheet(QStringLiteral("color: #D92D20;"));
    amountError_->hide();
    cardColumn->addWidget(amountError_);
    sections->addWidget(card);

    QPointer<AddCustomerBalancePage> self(this);
    zt_widgets::Numpad::Options keys;
    keys.extraKeys = {QStringLiteral("500"), QStringLiteral("1500"), QStringLiteral("2000"), QStringLiteral("5000")};
    keys.enableKeyboard = true;
    // Submitting on the pad takes the same path as the pay button. payAmountTap therefore has to
    // do its own checks and cannot rely on the button being hidden.
    keys.onSubmit = [self] {
        if (self) self->payAmountTap();
    };
    numpad_ = new zt_widgets::Numpad(zt_widgets::NumpadType::billing, amount_, keys, body);
    numpad_->setObjectName(QStringLiteral("addBalanceNumpad"));
    sections->addWidget(numpad_, 1);

    waiting_ = new QLabel(body);
    waiting_->setObjectName(QStringLiteral("addBalanceWaiting"));
    // This line also shows the back office's reason for a refusal, so any markup in it must appear
    // as plain characters.
    waiting_->setTextFormat(Qt::PlainText);
    waiting_->setWordWrap(true);
    waiting_->setStyleSheet(QStringLiteral("background: #FFF4E8; color: #B54708; border-radius: 8px; padding: 10px;"));
    waiting_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // a line, not the page's rest
    waiting_->hide();
    sections->addWidget(waiting_);

    pay_ = new QPushButton(texts->pay_amount(), body);
    pay_->setObjectName(QStringLiteral("addBalancePay"));
    pay_->setCursor(Qt::PointingHandCursor);
    pay_->setMinimumHeight(48);
    pay_->setStyleSheet(QStringLiteral("QPushButton { background: #F68E1E; color: white; font-weight: 600;"
                                       " border-radius: 8px; }"));
    connect(pay_, &QPushButton::clicked, this, [self] {
        if (self) self->payAmountTap();
    });
    sections->addWidget(pay_);
    busy_ = new QLabel(texts->please_wait(), body);
    busy_->setObjectName(QStringLiteral("addBalanceBusy"));
    busy_->setAlignment(Qt::AlignCenter);
    busy_->setMinimumHeight(48);
    busy_->hide();
    sections->addWidget(busy_);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // textChanged is needed because the field is read-only: its text is changed by code, and
    // textEdited does not report such changes.
    connect(amount_, &QLineEdit::textChanged, this, [self] {
        if (self) self->onAmountChanged();
    });
    connect(updatePan_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->askPan(), kAddBalancePageTag);
    });
    connect(pan_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->onPanState();
    });
    connect(otp_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->onOtpState();
    });
    connect(balance_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->onBalanceState();
    });
    connect(customer_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->onCustomerState();
    });
    // Giving the page the focus gives it to the pad, so the keyboard works without a click first.
    setFocusProxy(numpad_);
}

// A page closed in the middle of a request takes its progress view down with it and wipes a code
// not yet used.
AddCustomerBalancePage::~AddCustomerBalancePage() {
    if (progressShown_) zt_core::ProgressHelper::hideProgress(this);
    if (sentCode_) sentCode_->OTP.clear();
}

QString AddCustomerBalancePage::amountErrorText() const {
    // isHidden is true only when the label itself was hidden. isVisible would also be false while
    // the page is not on screen, and the message would seem to be missing.
    return amountError_->isHidden() ? QString() : amountError_->text();
}

void AddCustomerBalancePage::showAmountError() {
    // What the last step said (no PAN given, no amount) stands over the
    // amount check's PAN message until the amount changes.
    const std::optional<QString> shown = amountErrorValue_ ? amountErrorValue_ : checkMessage_;
    amountError_->setText(shown.value_or(QString()));
    amountError_->setVisible(shown.has_value());
}

void AddCustomerBalancePage::onAmountChanged() {
    // The last step's message belonged to the old amount, so the new amount starts without it and
    // only the PAN check below can speak.
    amountErrorValue_.reset();
    const bool india = services_.indiaMarket && services_.indiaMarket();
    // The validator answers with an error message, so no value means that the stored PAN is well
    // formed.
    const bool validPan = !zt_core::FormValidator::validatePan(panNumber_).has_value();
    if (!validPan && india) {
        const double amount = AddBalanceRules::amountOf(amount_->text());
        // The hint and the update action follow the amount: both appear when it comes to need a
        // PAN and both go when it is lowered again.
        if (AddBalanceRules::needsPan(amount, panNumber_, india)) {
            updatePanOn_ = true;
            checkMessage_ = zt_widgets::textsOf(this)->pan_number_required_amount(kAddBalancePanLimit);
        } else {
            updatePanOn_ = false;
            checkMessage_.reset();
        }
    } else {
        checkMessage_.reset();
    }
    updatePan_->setVisible(updatePanOn_);
    showAmountError();
}

// Sets or clears only the last step's message. The PAN hint in checkMessage_ is not part of this
// check, so a payable amount passes while that hint is still showing. Both sendOtp and
// navigateToPayment call this, as each reads the field anew.
bool AddCustomerBalancePage::validateAmount(double amount) {
    if (AddBalanceRules::isPayable(amount)) {
        amountErrorValue_.reset();
        showAmountError();
        return true;
    }
    amountErrorValue_ = zt_widgets::textsOf(this)->invalid_amount();
    showAmountError();
    return false;
}

void AddCustomerBalancePage::payAmountTap() {
    // A taken payment waits or is being credited: the page takes no other.
    const auto& state = balance_->state();
    // Only a fresh or a failed top-up may start a payment. The states for posting, queued and
    // credited all refuse, also when the request comes from the pad.
    const bool open = std::holds_alternative<AddBalanceInitial>(state) || std::holds_alternative<AddBalanceError>(state);
    if (paying_ || closedWithResult_ || !open) return;
    if (!accountKnown()) return;
    if (services_.sendsOtp && services_.sendsOtp()) {
        // The PAN is put aside because the payment starts only later, in checkCode. After a PAN
        // update onPanState puts the new number here instead.
        codePan_ = panNumber_;
        sendOtp();
        return;
    }
    zt_logging::runGuarded(navigateToPayment(panNumber_), kAddBalancePageTag);
}

// Serves the first code, the dialog's resend and the step after a PAN update. The amount is read
// and checked each time, since the request carries it along with the phone.
void AddCustomerBalancePage::sendOtp() {
    const double amount = AddBalanceRules::amountOf(amount_->text());
    if (!validateAmount(amount)) return;
    // A second request while one is running is ignored, so that repeated taps do not send several
    // codes.
    if (std::holds_alternative<CreditNoteSendOtpLoading>(otp_->state())) return;
    zt_logging::runGuarded(otp_->sendOtpForCreditNote(phone_, amount), kAddBalancePageTag);
}

void AddCustomerBalancePage::onOtpState() {
    const auto& state = otp_->state();
    // The progress view is brought up to date first, so that it is down before the dialog or the
    // error message appears.
    followBusy();
    if (const auto* sent = std::get_if<CreditNoteSendOtpSuccess>(&state)) {
        // The code must be held before the dialog opens, because checkCode compares against this
        // field.
        sentCode_ = sent->response;
        showOtpDialog(sent->response ? sent->response->message : QString());
    } else if (const auto* failed = std::get_if<CreditNoteSendOtpError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    }
}

void AddCustomerBalancePage::showOtpDialog(const QString& message) {
    QPointer<AddCustomerBalancePage> self(this);
    // Removes the error of an earlier dialog, which the new one would otherwise show at once.
    codeError_->setValue(std::nullopt);
    zt_widgets::OtpDialogOptions options;
    options.message = message;
    options.otpErrorMessage = codeError_;
    // No expected code handed over: what is typed comes back here and the
    // held code answers, in constant time and for a few tries only.
    options.onSubmitTap = [self](const QString& code) {
        if (self) self->checkCode(code);
    };
    // A successful resend comes back through onOtpState, which replaces the held code and opens a
    // new dialog.
    auto resend = [self](bool) {
        if (self) self->sendOtp();
    };
    QWidget* dialog = zt_widgets::OtpDialog::open(this, phone_, resend, options);
    codeDialog_ = dialog;
    if (dialog) {
        // The code lives no longer than its dialog.
        connect(dialog, &QObject::destroyed, this, [self, dialog] {
            // After a resend, dialog B may be open when dialog A is destroyed. codeDialog_ then
            // points to B, not A, and the code just sent for B must survive. The captured pointer
            // is only compared, never followed, since its dialog is being destroyed.
            if (!self || (self->codeDialog_ && self->codeDialog_ != dialog)) return;
            if (self->sentCode_) self->sentCode_->OTP.clear();
            self->sentCode_.reset();
        });
    }
}

void AddCustomerBalancePage::checkCode(const QString& code) {
    // An empty entry is passed over without an error and without being checked against the code.
    if (code.trimmed().isEmpty()) return;
    const auto sent = sentCode_;
    // With no code held, because it was used or its dialog has gone, the answer is the same as for
    // a wrong one.
    if (!sent || !sent->OTP.verify(code)) {
        codeError_->setValue(zt_widgets::textsOf(this)->invalidOtp());
        return;
    }
    // The code is given up before the dialog closes and the payment starts, so a second submit of
    // the same code finds nothing to match and cannot start another payment.
    sentCode_.reset();
    if (codeDialog_) zt_core::AppNavigator::pop(codeDialog_, QVariant());
    zt_logging::runGuarded(navigateToPayment(codePan_), kAddBalancePageTag);
}

bool AddCustomerBalancePage::accountKnown() {
    // The top-up is credited to this account: 0 or -1 is no account, and no
    // payment is taken for it.
    if (customerAccountId_ > 0 && customerInfo_.customerID > 0) return true;
    amountErrorValue_ = QString::fromLatin1(kAddBalanceNoAccount);
    showAmountError();
    return false;
}

// Start of the payment, reached directly from the pay tap, after a correct code, or after a PAN
// update. The PAN comes by value because the coroutine outlives the caller's text. The checks are
// made again here since not every path has passed them with the present amount.
QCoro::Task<void> AddCustomerBalancePage::navigateToPayment(QString pan) {
    const double amount = AddBalanceRules::amountOf(amount_->text());
    if (!validateAmount(amount) || paying_ || !services_.pay || !accountKnown()) co_return;
    zt_core::SelectedCustomer customer;
    customer.id = customerInfo_.customerID;
    customer.firstName = customerInfo_.fullName();
    customer.phone = customerInfo_.phone;
    // The customer is put into the holder before the payment page receives that holder further
    // down.
    selectedCustomer_->emitState(customer);
    zt_core::PaymentRequest request;
    request.paymentIds = zt_payment::PaymentModePolicy::forAddCustomerBalance();
    request.transactionType = QStringLiteral("addBalance");
    request.amountDetail = zt_core::AmountDetail::amount(amount);
    // An empty PAN leaves the request's field unset instead of sending an empty text.
    if (!pan.isEmpty()) request.panNumber = pan;
    request.validatePan = true;
    // The log gets the PAN in masked form only; keep the full number out of this line.
    zt_logging::LogEngine::instance().info(
        QStringLiteral("Top-up of %1 for customer %2 goes to the payment page (PAN %3)")
            .arg(amount, 0, 'f', 2)
            .arg(customerInfo_.customerID)
            .arg(pan.isEmpty() ? QStringLiteral("none") : AddBalanceRules::maskedPan(pan)),
        kAddBalancePageTag);
    QPointer<AddCustomerBalancePage> self(this);
    // Set before the first wait, so that a second tap during the preparation or on the payment
    // page is turned away.
    paying_ = true;
    // What the post needs is read before the money is taken: a payment once
    // taken is always credited or kept.
    auto preparing = balance_->prepare();
    const bool ready = co_await std::move(preparing);
    if (!self) co_return;
    // Nothing has been paid yet at this point, so releasing the flag is enough for another try.
    if (!ready) {
        paying_ = false;
        co_return;
    }
    auto paying = services_.pay(this, std::move(request), selectedCustomer_);
    const QVariant result = co_await std::move(paying);
    if (!self) co_return;
    // Must be released before the result is handled: a result asking for a new PAN leads through
    // updatePan and onPanState back to navigateToPayment, which refuses to run while paying_ is
    // set.
    paying_ = false;
    handleAfterPayment(result);
}

// The type inside the result decides. A PAN request goes to the PAN update, a success is credited,
// and anything else, such as an empty value, leaves the page as it was.
void AddCustomerBalancePage::handleAfterPayment(const QVariant& result) {
    if (result.canConvert<PanUpdateRequested>()) {
        updatePan(result.value<PanUpdateRequested>().pan);
    } else if (result.canConvert<zt_payment::ZTPaymentSuccess>()) {
        const auto paid = result.value<zt_payment::ZTPaymentSuccess>();
        // What is credited is the amount the payment reports, not the text in the amount field.
        zt_logging::runGuarded(balance_->addBalance(customerAccountId_, customerInfo_.customerID, paid.payments,
                                                    paid.amount(), paid, phone_),
                               kAddBalancePageTag);
    }
}

// The dialog's answer goes to updatePan even when it holds no value, so that giving no PAN
// produces the "required" message there.
QCoro::Task<void> AddCustomerBalancePage::askPan() {
    QPointer<AddCustomerBalancePage> self(this);
    auto asking = zt_widgets::EnterPanDialog::navigate(this, zt_widgets::textsOf(this)->please_provide_pan_to_proceed());
    const std::optional<QString> pan = co_await std::move(asking);
    if (self) self->updatePan(pan);
}

void AddCustomerBalancePage::updatePan(std::optional<QString> pan) {
    // A missing answer and one of blanks only count the same; neither is sent on to the holder.
    if (!pan || pan->trimmed().isEmpty()) {
        amountErrorValue_ = zt_widgets::textsOf(this)->pan_number_required();
        showAmountError();
        return;
    }
    pan_->updatePan(pan->trimmed());
}

void AddCustomerBalancePage::onPanState() {
    followBusy();
    // The other states only move the progress view; the payment goes on from a successful update
    // alone.
    if (const auto* done = std::get_if<UpdatePanSuccess>(&pan_->state())) {
        // A PAN is now known, so both kinds of message and the update action lose their reason.
        // All of them are cleared before the label is refreshed.
        amountErrorValue_.reset();
        checkMessage_.reset();
        updatePanOn_ = false;
        updatePan_->hide();
        showAmountError();
        // The PAN does not stand for the customer's code: with codes on, the
        // code step follows and the payment goes with this PAN after it.
        if (services_.sendsOtp && services_.sendsOtp()) {
            codePan_ = done->panNumber;
            sendOtp();
            return;
        }
        zt_logging::runGuarded(navigateToPayment(done->panNumber), kAddBalancePageTag);
    }
}

// One progress view serves two holders, so it is worked out from both states each time.
// progressShown_ keeps show and hide in pairs: a running PAN update shows the view once, its
// success hides it, and a code request that follows shows it again. If both were running, the
// code's text would be chosen.
void AddCustomerBalancePage::followBusy() {
    const auto texts = zt_widgets::textsOf(this);
    std::optional<QString> text;
    if (std::holds_alternative<UpdatePanLoading>(pan_->state())) text = texts->updating_pan();
    if (std::holds_alternative<CreditNoteSendOtpLoading>(otp_->state())) text = texts->sending_otp();
    if (text && !progressShown_) {
        zt_core::ProgressHelper::showProgress(this, *text);
        progressShown_ = true;
    } else if (!text && progressShown_) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
    }
}

void AddCustomerBalancePage::onBalanceState() {
    const auto& state = balance_->state();
    const bool posting = std::holds_alternative<AddBalanceLoading>(state);
    const bool queued = std::holds_alternative<AddBalanceQueued>(state);
    // Read before the controls change, because hiding or disabling the focused widget moves the
    // focus away and the answer would be lost.
    QWidget* focused = QApplication::focusWidget();
    const bool typing = focused && (focused == numpad_ || numpad_->isAncestorOf(focused) || focused == busy_ ||
                                    focused == waiting_);
    // The button makes room for the busy label while posting and stays away while a top-up is
    // queued, refused ones included. After a failure it returns along with the pad.
    pay_->setVisible(!posting && !queued);
    busy_->setVisible(posting);
    numpad_->setEnabled(!posting && !queued);
    if (const auto* credited = std::get_if<AddBalanceResult>(&state)) {
        // Marks a new result for onCustomerState. It has to rise before the lookup starts, because
        // the lookup's answer is compared with it.
        ++resultSerial_;
        waiting_->hide();
        zt_logging::runGuarded(openSuccess(credited->amount), kAddBalancePageTag);
        // The lookup is started without waiting for the success view to close, so the receipt does
        // not depend on when the cashier leaves that view.
        zt_logging::runGuarded(customer_->getCustomer(credited->accountUpdate.customerID, false), kAddBalancePageTag);
    } else if (const auto* refused = std::get_if<AddBalanceQueued>(&state); refused && refused->refused) {
        // Refused for good: nothing is on its way and no receipt is due;
        // the money taken goes back.
        waiting_->setText(QStringLiteral("The back office refused the top-up: %1").arg(refused->reason));
        waiting_->show();
        offerGivingBack(*refused);
    } else if (const auto* waiting = std::get_if<AddBalanceQueued>(&state)) {
        // A waiting top-up counts as a result as well and gets its receipt, but no success view;
        // the page stays open with the waiting line.
        ++resultSerial_;
        waiting_->setText(QString::fromLatin1(kAddBalanceWaitingMessage));
        waiting_->show();
        zt_logging::runGuarded(customer_->getCustomer(waiting->customerId, false), kAddBalancePageTag);
    } else if (const auto* failed = std::get_if<AddBalanceError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    }
    // A disabled pad hands its focus on to the bar's back button, and the
    // cashier's next Enter would close the page while the top-up is posted
    // or waits (no success view, no receipt): the status line holds the
    // focus meanwhile, and the pad takes it back after a failure (a credited
    // top-up leaves it to the success view).
    if (typing) {
        if (posting) busy_->setFocus(Qt::OtherFocusReason);
        else if (queued) waiting_->setFocus(Qt::OtherFocusReason);
        else if (std::holds_alternative<AddBalanceError>(state)) numpad_->setFocus(Qt::OtherFocusReason);
    }
}

void AddCustomerBalancePage::offerGivingBack(const AddBalanceQueued& refused) {
    const QString message =
        QStringLiteral("%1\n\nGive the customer the %2 paid back.")
            .arg(refused.reason,
                 zt_core::NumberFormatter::price(refused.amount, zt_auth::SessionManager::instance().currencyCode()));
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Later");
    labels.confirm = QStringLiteral("Money Given Back");
    // Left for later, the stopped task stays in the outbox with its reason.
    QWidget* view = zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Top-Up Refused"), message,
        [outbox = services_.balance.outbox, key = refused.idempotencyKey] {
            zt_logging::runGuarded(AddBalanceCubit::withdrawRefused(outbox, key), kAddBalancePageTag);
        },
        labels);
    // The message contains the back office's reason, which must show as written and not as rich
    // text. The label is found by its object name and is left alone if there is none.
    if (auto* text = view ? view->findChild<QLabel*>(QStringLiteral("confirmMessage")) : nullptr) {
        text->setTextFormat(Qt::PlainText);
    }
}

QCoro::Task<void> AddCustomerBalancePage::openSuccess(double amount) {
    if (!services_.showSuccess) co_return;
    QPointer<AddCustomerBalancePage> self(this);
    // Asked before the wait, while the page is sure to exist.
    const bool dialog = zt_core::ContextExt::isLarge(this);
    auto showing = services_.showSuccess(this, zt_core::CustomerBalanceStatusModel{amount}, dialog);
    co_await std::move(showing);
    // The flag lets the page be popped with a result once only, and payAmountTap reads it to
    // refuse another payment while the page is closing.
    if (!self || self->closedWithResult_) co_return;
    self->closedWithResult_ = true;
    zt_core::AppNavigator::pop(self, true);
}

void AddCustomerBalancePage::onCustomerState() {
    const auto* found = std::get_if<GetCustomerResult>(&customer_->state());
    if (!found) return;
    const auto& state = balance_->state();
    const auto* queued = std::get_if<AddBalanceQueued>(&state);
    // A receipt is due for a credited top-up or one still on its way, not for a refused one.
    const bool result = std::holds_alternative<AddBalanceResult>(state) || (queued && !queued->refused);
    // The lookup may answer more than once: one receipt per result.
    if (!result || printedSerial_ == resultSerial_) return;
    // Noted before printing starts, so an answer arriving while the printer is still at work does
    // not print a second copy.
    printedSerial_ = resultSerial_;
    zt_logging::runGuarded(printReceipt(found->customer), kAddBalancePageTag);
}

QCoro::Task<void> AddCustomerBalancePage::printReceipt(zt_core::CustomerDetail customer) {
    QPointer<AddCustomerBalancePage> self(this);
    // Held in the coroutine for as long as it runs, because the print helper below is built on
    // this object. With no printers the receipt is skipped silently.
    const std::shared_ptr<GetPrinterCubit> printers = services_.printers ? services_.printers() : nullptr;
    if (!printers) co_return;
    zt_core::AdvancePaymentPrintData data;
    const auto& session = zt_auth::SessionManager::instance();
    if (const auto& meta = session.cachedMeta()) {
        data.store = buildStorePrintData(meta->store, meta->chain, session.receiptImagePath());
    }
    data.header.title = zt_widgets::textsOf(this)->advance_payment();
    std::vector<zt_core::OrderPayment> payments;
    // Only a credited top-up has a credit note, so its number and expiry date are printed then; a
    // waiting one brings just its payments.
    if (const auto* credited = std::get_if<AddBalanceResult>(&balance_->state())) {
        data.creditNoteId = QString::number(credited->creditNoteId);
        data.creditNoteExpiryDate = credited->creditNoteExpiryDate.value_or(QString());
        payments = credited->payments;
    } else if (const auto* waiting = std::get_if<AddBalanceQueued>(&balance_->state())) {
        payments = waiting->payments;  // no credit note yet
    }
    data.customer.name = customer.info.fullName();
    data.customer.phone = customer.info.phone;
    data.customer.email = customer.info.email.value_or(QString());
    for (const auto& p : payments) data.payments.push_back(topUpPrintLine(p));
    // Counts the receipts handed to printing, whether or not the printer succeeds.
    ++receipts_;
    PrintHelper helper(*printers);
    auto printing = helper.printAdvancePayment(std::move(data));
    // Everything the receipt needs from the page has been copied by now. Once the wait is over the
    // page may have closed, and a printer error is shown only if it still exists and is visible.
    const GenericPrintResponse outcome = co_await std::move(printing);
    if (self && self->isVisible()) PrinterErrorHelper::showPrinterErrorMessage(self, outcome);
}

}  // namespace rodi

#include "moc_add_customer_balance_page.cpp"
