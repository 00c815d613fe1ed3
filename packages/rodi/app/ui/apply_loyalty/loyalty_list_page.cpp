/*
 * Lets a customer's loyalty points be redeemed as a payment. The constructor starts two fetches,
 * programme and balance; their state changes land in onProgramme() and onBalance(), which fill the
 * fields that redeem() later checks. Typed and picked points both run through the text field into
 * setPoints(). redeem() either goes straight to submit() or first sends a one-time password, whose
 * outcome arrives in onOtp() and whose dialog calls submit() once the code is verified. Along the
 * way pushToDisplay() sends the current fields to the customer display, and the destructor ends
 * that display.
 */
#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/otp_dialog.h"

namespace rodi {

namespace {
const QString kLoyaltyTag = QStringLiteral("LoyaltyListPage");

// Snack bars are shown on the navigator holding the page, or on the top-level window when
// Navigator::of() finds none.
QWidget* loyaltyScreenOf(QWidget* page) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    return navigator ? static_cast<QWidget*>(navigator) : page->window();
}
}  // namespace

// The page is created without a parent and handed to adaptivePush(), and the coroutine resumes
// when the push gives its answer. A redemption delivered through onAccept leaves the page open, so
// it does not end this wait.
QCoro::Task<std::optional<zt_payment::LoyaltyPaymentMeta>> LoyaltyListPage::navigate(
    QWidget* context, zt_core::CustomerPhoneAndName customer, bool isFromBillingPage, OnAccept onAccept) {
    auto* page = withBlocProvider(std::move(customer), std::move(onAccept), isFromBillingPage);
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page);
    // Closing the page without redeeming leaves no LoyaltyPaymentMeta in the variant, and the
    // caller then gets nullopt.
    if (answer.canConvert<zt_payment::LoyaltyPaymentMeta>()) co_return answer.value<zt_payment::LoyaltyPaymentMeta>();
    co_return std::nullopt;
}

LoyaltyListPage* LoyaltyListPage::withBlocProvider(zt_core::CustomerPhoneAndName customer, OnAccept onAccept,
                                                   bool isFromBillingPage, QWidget* parent) {
    auto* programme = new LoyaltyPointsCubit;
    auto* balance = new CustomerLoyaltyPointsCubit;
    auto* otp = new SendRedeemLoyaltyOtpCubit;
    auto* page = new LoyaltyListPage(std::move(customer), std::move(onAccept), isFromBillingPage, programme, balance, otp,
                                     parent);
    // The three cubits have to exist before the page, because its constructor connects to them.
    // They are parented afterwards so that they are deleted with it.
    programme->setParent(page);
    balance->setParent(page);
    otp->setParent(page);
    return page;
}

LoyaltyListPage::LoyaltyListPage(zt_core::CustomerPhoneAndName customer, OnAccept onAccept, bool isFromBillingPage,
                                 LoyaltyPointsCubit* programme, CustomerLoyaltyPointsCubit* balance,
                                 SendRedeemLoyaltyOtpCubit* otp, QWidget* parent)
    : QWidget(parent),
      customer_(std::move(customer)),
      onAccept_(std::move(onAccept)),
      isFromBillingPage_(isFromBillingPage),
      programme_(programme),
      balanceCubit_(balance),
      otp_(otp) {
    setObjectName(QStringLiteral("loyaltyListPage"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the page colour set below would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loyaltyListPage { background: #F5F7FA; }"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<LoyaltyListPage> self(this);
    // One error text serves each OTP dialog the page opens, so it belongs to the page and
    // showOtpDialog() clears it before use.
    otpError_ = new zt_widgets::ObservableText(std::nullopt, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Embedded beside the payment page on a large window, the page has no back control.
    const bool withBack = !(parent && zt_core::ContextExt::isLarge(parent) && !isFromBillingPage_);
    outer->addWidget(cart_options::titleBar(texts->redeem_loyalty(), withBack, this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    auto* programmeCard = cart_options::section(QStringLiteral("loyaltyProgrammeSection"), this);
    programmeInfo_ = new QLabel(programmeCard);
    programmeInfo_->setObjectName(QStringLiteral("loyaltyProgrammeInfo"));
    programmeInfo_->setTextFormat(Qt::RichText);
    cart_options::sectionLayout(programmeCard)->addWidget(programmeInfo_);
    body->addWidget(programmeCard);

    auto* customerCardBox = cart_options::section(QStringLiteral("loyaltyCustomerSection"), this);
    customerCard_ = new QLabel(customerCardBox);
    customerCard_->setObjectName(QStringLiteral("loyaltyCustomerCard"));
    customerCard_->setTextFormat(Qt::RichText);
    customerCard_->setWordWrap(true);
    cart_options::sectionLayout(customerCardBox)->addWidget(customerCard_);
    body->addWidget(customerCardBox);

    auto* payable = cart_options::section(QStringLiteral("loyaltyPayableSection"), this);
    auto* payableColumn = cart_options::sectionLayout(payable);
    payableColumn->addWidget(cart_options::heading(texts->payable_amount(), payable));
    payableColumn->addWidget(new QLabel(QStringLiteral("Redeem Point"), payable));
    field_ = new QLineEdit(payable);
    field_->setObjectName(QStringLiteral("loyaltyPointsField"));
    field_->setPlaceholderText(QStringLiteral("Ex: 2000"));
    // This only suggests a keypad to on-screen keyboards. Other characters can still be typed or
    // pasted, so the text goes through pointsFromText().
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    // textChanged, unlike textEdited, also fires for setText(). chooseQuick() depends on that to
    // reach setPoints().
    connect(field_, &QLineEdit::textChanged, this,
            [self](const QString& text) { if (self) self->setPoints(LoyaltyRules::pointsFromText(text)); });
    payableColumn->addWidget(field_);
    quick_ = new QWidget(payable);
    quick_->setObjectName(QStringLiteral("loyaltyQuickChoices"));
    new QHBoxLayout(quick_);
    quick_->layout()->setContentsMargins(0, 0, 0, 0);
    payableColumn->addWidget(quick_);
    body->addWidget(payable);
    body->addStretch(1);
    outer->addLayout(body, 1);

    auto* bottom = new QWidget(this);
    auto* bar = new QVBoxLayout(bottom);
    bar->setContentsMargins(16, 8, 16, 14);
    redeemButton_ = cart_options::mainButton(texts->redeem_now(), QStringLiteral("loyaltyRedeemNow"), bottom);
    connect(redeemButton_, &QPushButton::clicked, this, [self] { if (self) self->redeem(); });
    bar->addWidget(redeemButton_);
    outer->addWidget(bottom);

    // The connections are made before the fetches start, so no state change can be missed.
    connect(programme_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onProgramme(); });
    connect(balanceCubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onBalance(); });
    connect(otp_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onOtp(); });
    // These calls draw the page from the cubits' starting states and need the widgets built above.
    // setPoints(0) disables the redeem button; points_ is already 0, so it sends nothing to the
    // display.
    onProgramme();
    onBalance();
    setPoints(0);
    // A constructor cannot await, so the results of both fetches come back through stateChanged.
    zt_logging::runGuarded(programme_->getLoyaltyPoints(), kLoyaltyTag);
    zt_logging::runGuarded(balanceCubit_->getLoyaltyPointsForCustomer(customer_.phone.value_or(QString())), kLoyaltyTag);
    QTimer::singleShot(0, this, [self] { if (self) self->pushToDisplay(); });
}

// The display leaves its loyalty view here whichever way the page closes: redeemed, backed out of
// or deleted with its parent.
LoyaltyListPage::~LoyaltyListPage() { CustomerDisplayService::instance().exitLoyalty(); }

// Copies what the rest of the page needs out of the programme state. Until a result arrives
// loaded_ stays empty, and submit() does nothing without it. An error changes only the label and
// keeps the fields as they were.
void LoyaltyListPage::onProgramme() {
    const auto& state = programme_->state();
    if (const auto* result = std::get_if<LoyaltyPointsResult>(&state)) {
        loaded_ = result->points;
        otpFlag_ = result->points.sendOtpToRedeemPoints;
        // Used as the value of one point: pushToDisplay() multiplies it by the points chosen.
        redeemAmount_ = LoyaltyRules::redeemAmountOf(result->points);
        rateLabel_ = LoyaltyRules::rateLabel(result->points, zt_auth::SessionManager::instance().currencyCode());
        programmeName_ = LoyaltyRules::kProgrammeName;
        // The label renders rich text, so the values are escaped to keep a "<" in them from being
        // read as markup. The three-argument arg() fills all places in one pass, so a "%2" inside
        // a name is left alone.
        programmeInfo_->setText(QStringLiteral("<b>%1</b><br>%2<br><span style='color:#98A2B3; font-size:11px'>%3</span>")
                                    .arg(programmeName_.toHtmlEscaped(), rateLabel_.toHtmlEscaped(),
                                         result->points.loyaltyMode.toHtmlEscaped()));
        QTimer::singleShot(0, this, [self = QPointer<LoyaltyListPage>(this)] { if (self) self->pushToDisplay(); });
    } else if (std::holds_alternative<LoyaltyPointsError>(state)) {
        programmeInfo_->setText(QStringLiteral("Error"));
    } else {
        programmeInfo_->setText(QStringLiteral("…"));
    }
}

// A result replaces the balance and redraws the choices that depend on it. An error leaves
// balance_ untouched but is still pushed, so that the display stops saying it is loading.
void LoyaltyListPage::onBalance() {
    const auto& state = balanceCubit_->state();
    if (const auto* result = std::get_if<CustomerLoyaltyPointsResult>(&state)) {
        balance_ = result->points.points;
        const QString who = customer_.name.value_or(QString()) + QStringLiteral(" | ") + customer_.phone.value_or(QString());
        customerCard_->setText(QStringLiteral("<b>%1</b><hr style='border-style:dotted'>★ <b>%2</b> Total Points")
                                   .arg(who.toHtmlEscaped(), zt_core::doubleToQString(balance_)));
        renderQuickChoices();
        QTimer::singleShot(0, this, [self = QPointer<LoyaltyListPage>(this)] { if (self) self->pushToDisplay(); });
    } else if (std::holds_alternative<CustomerLoyaltyPointsError>(state)) {
        customerCard_->setText(QStringLiteral("Error"));
        pushToDisplay();
    } else {
        customerCard_->setText(QStringLiteral("…"));
    }
}

// Rebuilds the whole row, since both the choices and the highlighted one can change. It runs on a
// new balance and on each setPoints().
void LoyaltyListPage::renderQuickChoices() {
    while (QLayoutItem* item = quick_->layout()->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A click on a chip leads through chooseQuick() and setPoints() back to here, while
            // that chip is still emitting its signal. Deleting it at once would destroy the
            // sender, so it is hidden now and deleted by the event loop.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller. The trailing stretch has an item but no
        // widget.
        delete item;
    }
    if (!std::holds_alternative<CustomerLoyaltyPointsResult>(balanceCubit_->state())) return;
    QPointer<LoyaltyListPage> self(this);
    int index = 0;
    for (const qint64 choice : LoyaltyRules::quickChoices(balance_)) {
        auto* chip = new QPushButton(QString::number(choice) + QStringLiteral(" pts."), quick_);
        chip->setObjectName(QStringLiteral("loyaltyQuick_%1").arg(index++));
        // Compared with points_ and not with the last click, so typing an amount equal to a choice
        // highlights it too.
        const bool chosen = choice == points_;
        chip->setStyleSheet(chosen ? QStringLiteral("QPushButton { background: #0090F0; color: white; border-radius: 14px;"
                                                    " padding: 6px 14px; border: none; }")
                                   : QStringLiteral("QPushButton { background: white; color: #344054; border-radius: 14px;"
                                                    " padding: 6px 14px; border: 1px solid #D0D5DD; }"));
        connect(chip, &QPushButton::clicked, this, [self, choice] { if (self) self->chooseQuick(choice); });
        quick_->layout()->addWidget(chip);
    }
    static_cast<QHBoxLayout*>(quick_->layout())->addStretch(1);
}

// points_ is stored first because the redraw and the push both read it. If the text parses to 2,
// 20, 200 and 2000 in turn, four snapshots go out; an edit that leaves the number the same sends
// none.
void LoyaltyListPage::setPoints(qint64 points) {
    const bool changed = points != points_;
    points_ = points;
    // Only zero disables the button. Other limits are checked in redeem(), where a message can be
    // shown.
    redeemButton_->setEnabled(points_ != 0);
    renderQuickChoices();
    if (changed) pushToDisplay();
}

// Writes the text and leaves points_ to the textChanged handler, so field and number cannot drift
// apart. Picking the value already shown emits no signal and changes nothing.
void LoyaltyListPage::chooseQuick(qint64 value) {
    field_->setText(QString::number(value));
    field_->setCursorPosition(static_cast<int>(field_->text().size()));
}

void LoyaltyListPage::pushToDisplay() {
    CustomerLoyaltySnapshot snapshot;
    snapshot.availablePoints = balance_;
    snapshot.schemeName = programmeName_;
    snapshot.redeemRateLabel = rateLabel_;
    snapshot.pointsToRedeem = static_cast<double>(points_);
    // With a value of 0.5 per point, 200 points show as 100. Before the programme is in, the
    // factor is 0.
    snapshot.redeemValue = redeemAmount_ * static_cast<double>(points_);
    snapshot.currencyCode = zt_auth::SessionManager::instance().currencyCode();
    // The display's figure is the customer's balance: until it is known the
    // display says it is loading, even once the programme is in (a zero shown
    // meanwhile reads as an empty account).
    // A balance that could not be had is said so, not left loading for ever.
    const bool failed = std::holds_alternative<CustomerLoyaltyPointsError>(balanceCubit_->state());
    snapshot.loading = !failed && !std::holds_alternative<CustomerLoyaltyPointsResult>(balanceCubit_->state());
    if (failed) snapshot.error = QString::fromUtf8(kCfdLoyaltyBalanceFailed);
    CustomerDisplayService::instance().pushLoyalty(snapshot);
}

// The refusal has three outcomes: none lets the redemption go on, a text is shown and stops it,
// and an empty text stops it silently. The OTP dialog's resend also enters here, so the checks run
// again for each new code.
void LoyaltyListPage::redeem() {
    const auto refusal = LoyaltyRules::refusal(points_, balance_, loaded_, isFromBillingPage_);
    if (refusal) {
        if (!refusal->isEmpty()) zt_core::showSnackBar(loyaltyScreenOf(this), *refusal);
        return;
    }
    // Any non-zero flag asks for a one-time password. The method then ends, and the flow continues
    // in onOtp() when the cubit changes state.
    if (otpFlag_ != 0) {
        zt_logging::runGuarded(
            otp_->sendLoyaltyOtp(LoyaltyRules::otpRequest(customer_.phone.value_or(QString()), sessionStoreId(), points_)),
            kLoyaltyTag);
        return;
    }
    submit();
}

// Loading puts up the progress indicator, and both the error and the result take it down again.
void LoyaltyListPage::onOtp() {
    const auto& state = otp_->state();
    if (std::holds_alternative<SendRedeemLoyaltyOtpLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
    } else if (const auto* failed = std::get_if<SendRedeemLoyaltyOtpError>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        zt_core::showSnackBar(loyaltyScreenOf(this), failed->message);
    } else if (const auto* result = std::get_if<SendRedeemLoyaltyOtpResult>(&state)) {
        zt_core::ProgressHelper::hideProgress(this);
        // Stored before the dialog opens, because the dialog's submit handler checks the typed
        // code against it.
        sent_ = result->response;
        showOtpDialog();
        // A missing response, a missing message and an empty message all fall back to the fixed
        // text.
        const QString message = sent_ && sent_->message && !sent_->message->isEmpty() ? *sent_->message
                                                                                      : QStringLiteral("OTP Sent");
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(loyaltyScreenOf(this), message, success);
    }
}

void LoyaltyListPage::showOtpDialog() {
    QPointer<LoyaltyListPage> self(this);
    // Without this, "invalid" from an earlier dialog would greet the next one.
    otpError_->setValue(std::nullopt);
    zt_widgets::OtpDialogOptions options;
    options.numberOfFields = 6;
    options.message = QStringLiteral("Enter OTP received on registered phone and email");
    options.otpErrorMessage = otpError_;
    // The dialog is given no expected code: it hands what was typed here and
    // the password holder answers, in constant time, with its own try limit.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    // The handler is built before the dialog it must close exists, so it holds a shared slot that
    // is filled once open() returns. The slot is a QPointer and reads null after the dialog is
    // deleted.
    options.onSubmitTap = [self, dialog](const QString& code) {
        if (!self) return;
        // A copy of the shared pointer keeps this response alive during the check, even if a
        // resend replaces sent_.
        const auto sent = self->sent_;
        if (!sent || !sent->OTP.verify(code)) {
            self->otpError_->setValue(zt_widgets::textsOf(self)->otp_invalid());
            return;
        }
        // The dialog is popped before submit(), which may pop the page itself.
        if (*dialog) zt_core::AppNavigator::pop(*dialog, true);
        self->submit();
    };
    auto resend = [self](bool) {
        if (self) self->redeem();
    };
    *dialog = zt_widgets::OtpDialog::open(this, QString(), resend, options);
}

// Hands the redemption back in one of two ways. On a large window with a callback the page calls
// it and stays open; otherwise it pops itself with the result, which navigate() unpacks. On a
// small window the callback is not called even if one was given.
void LoyaltyListPage::submit() {
    if (!loaded_) return;
    const auto meta = LoyaltyRules::result(*loaded_, points_, balance_);
    if (zt_core::ContextExt::isLarge(this) && onAccept_) {
        onAccept_(meta);
        return;
    }
    zt_core::AppNavigator::pop(this, QVariant::fromValue(meta));
}

}  // namespace rodi

#include "moc_loyalty_list_page.cpp"
