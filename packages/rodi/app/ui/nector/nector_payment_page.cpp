/*
 * Leads a Nector redemption from the customer search to the accepted payment, in a wallet or a
 * loyalty mode fixed at construction. The search cubit decides what the body shows, the preview
 * cubit supplies the promotions, and the redeem cubit steps through sending a code, performing and
 * the result. Both modes put their figure into redeemAmount_, which together with the redeem state
 * enables Confirm. Confirm only asks for a code; the sent state opens the dialog, and the code
 * entered there starts the redemption.
 */
#include "rodi/app/ui/nector/nector_payment_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/otp_dialog.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
const QString kNectorTag = QStringLiteral("NectorPaymentPage");


// Read from the session at each call, so nothing here holds on to an older currency.
QString currencyCode() { return zt_auth::SessionManager::instance().currencyCode(); }

QLabel* centred(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The value label must already have its parent, because the caption is created under the same one.
// The returned row belongs to nobody until the caller adds it to a layout.
QHBoxLayout* captionValue(const QString& caption, QLabel* value) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, value->parentWidget()), 1);
    value->setStyleSheet(QStringLiteral("font-weight: 700;"));
    row->addWidget(value);
    return row;
}
}  // namespace

// A page opened this way is marked as pushed, which makes it close itself at the end of a
// redemption; an embedded page stays.
void NectorPaymentPage::navigate(QWidget* context, bool isLoyalty, OnAccept onAccept, zt_core::PaymentRequest request,
                                 QString referenceOrderId, double amount) {
    auto* page = withBlocProvider(isLoyalty, std::move(onAccept), std::move(request), true, std::move(referenceOrderId),
                                  amount, 0);
    zt_core::AppNavigator::openAdaptivePush(context, page);
}

NectorPaymentPage* NectorPaymentPage::withBlocProvider(bool isLoyalty, OnAccept onAccept,
                                                       zt_core::PaymentRequest request, bool isPushed,
                                                       QString referenceOrderId, double amount, int refreshSeed,
                                                       QWidget* parent) {
    // The page's constructor needs the cubits, so they are created before it without a parent and
    // adopted right after; from then on they are deleted with the page.
    auto* search = new NectorSearchCustomerCubit;
    auto* preview = new NectorLoyaltyPreviewCubit;
    auto* redeem = new NectorRedeemCubit;
    // The request is copied here, not moved, because its phone is read again for the search below.
    auto* page = new NectorPaymentPage(isLoyalty, std::move(onAccept), request, isPushed, std::move(referenceOrderId),
                                       amount, refreshSeed, search, preview, redeem, parent);
    search->setParent(page);
    preview->setParent(page);
    redeem->setParent(page);
    // The constructor starts the preview but not this search, so code that builds a page directly
    // has to start the search itself, or the page stays on its loading indicator.
    zt_logging::runGuarded(search->searchCustomer(request.customerPhone.value_or(QString())), kNectorTag);
    return page;
}

NectorPaymentPage::NectorPaymentPage(bool isLoyalty, OnAccept onAccept, zt_core::PaymentRequest request, bool isPushed,
                                     QString referenceOrderId, double amount, int refreshSeed,
                                     NectorSearchCustomerCubit* search, NectorLoyaltyPreviewCubit* preview,
                                     NectorRedeemCubit* redeem, QWidget* parent)
    : QWidget(parent),
      isLoyalty_(isLoyalty),
      onAccept_(std::move(onAccept)),
      request_(std::move(request)),
      isPushed_(isPushed),
      referenceOrderId_(std::move(referenceOrderId)),
      amount_(amount),
      refreshSeed_(refreshSeed),
      search_(search),
      preview_(preview),
      redeem_(redeem) {
    // A page of the other mode is another page with its own state.
    setObjectName(isLoyalty_ ? QStringLiteral("nector_loyalty") : QStringLiteral("nector_wallet"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector is the page's own object name, which differs by mode, so the background does
    // not spread to the child widgets.
    setStyleSheet(QStringLiteral("#%1 { background: #F5F7FA; }").arg(objectName()));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<NectorPaymentPage> self(this);
    // Owned by the page and not by the dialog, so the redeem states can write to both whether or
    // not a dialog is open.
    codeError_ = new zt_widgets::ObservableText(std::nullopt, this);
    submitting_ = new zt_widgets::ObservableFlag(false, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(cart_options::titleBar(isLoyalty_ ? texts->nector_loyality() : texts->nector(), isPushed_, this));
    body_ = cart_options::addScrollingBody(outer, this);
    auto* bottom = new QWidget(this);
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(16, 8, 16, 14);
    confirm_ = cart_options::mainButton(texts->confirm(), QStringLiteral("nectorConfirm"), bottom);
    connect(confirm_, &QPushButton::clicked, this, [self] { if (self) self->confirm(); });
    bottomColumn->addWidget(confirm_);
    outer->addWidget(bottom);

    // Connected only after the body, the button and the two observables exist, since the handlers
    // use them without a test.
    connect(search_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onSearch(); });
    connect(preview_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onPreview(); });
    connect(redeem_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onRedeem(); });
    if (isLoyalty_) zt_logging::runGuarded(preview_->fetchPreview(phone(), referenceOrderId_, amount_), kNectorTag);
    render();
    // With no amount set this leaves Confirm disabled until a search or a preview brings one.
    followConfirm();
}

QString NectorPaymentPage::phone() const { return request_.customerPhone.value_or(QString()); }

void NectorPaymentPage::fetch() {
    zt_logging::runGuarded(search_->searchCustomer(phone()), kNectorTag);
    if (isLoyalty_) zt_logging::runGuarded(preview_->fetchPreview(phone(), referenceOrderId_, amount_), kNectorTag);
}

// The seed is the signal to load again; a new amount alone is stored without a request. After seed
// 3, a call with seed 3 only updates amount_, while seed 4 repeats the search and, for loyalty,
// the preview. The amount is stored first so that the repeated preview asks with the new one.
void NectorPaymentPage::rebuild(double amount, int refreshSeed) {
    amount_ = amount;
    if (refreshSeed == refreshSeed_) return;
    refreshSeed_ = refreshSeed;
    fetch();
}

void NectorPaymentPage::onSearch() {
    // Has to come first: it creates the amount field that is filled below.
    render();
    const auto* loaded = std::get_if<NectorSearchCustomerLoaded>(&search_->state());
    // In loyalty mode the figure comes from the chosen promotion, so the wallet balance must not
    // overwrite it.
    if (!loaded || !loaded->balances.isFound || isLoyalty_) return;
    // The wallet offers as much as it can pay: with 80 in it and 120 due the amount is 80, with
    // 200 in it the amount is 120.
    const double amount = std::min(loaded->balances.walletBalance, amount_);
    setRedeemAmount(amount);
    if (amountField_) {
        // Filling the field also fires its textChanged handler, which sets the amount once more
        // from the field's text.
        amountField_->setText(
            zt_core::NumberFormatter::removeLastFromDouble(zt_core::NumberFormatter::roundDouble(amount)));
    }
}

void NectorPaymentPage::onPreview() {
    if (const auto* loaded = std::get_if<NectorLoyaltyPreviewLoaded>(&preview_->state())) {
        // A new preview may hold fewer promotions, so the old index is dropped for the first one.
        // This happens before render(), which reads the index for the ticks and the redeemable
        // coins.
        selectedPromotion_ = 0;
        setRedeemAmount(NectorRules::promotionValue(loaded->preview, 0));
    }
    render();
}

// Draws the whole body again from the search state. The preview counts only once the customer is
// found, so a search error or an unregistered customer hides anything the preview has brought.
void NectorPaymentPage::render() {
    const auto texts = zt_widgets::textsOf(this);
    cart_options::clearLayout(body_);
    // The widgets behind these two have just been cleared, so the pointers go to null at once;
    // only the branches that draw them again set them, and other methods test them before use.
    amountField_ = nullptr;
    redeemableCoins_ = nullptr;
    const auto& state = search_->state();
    if (const auto* failed = std::get_if<NectorSearchCustomerError>(&state)) {
        body_->addWidget(centred(failed->message, QStringLiteral("nectorSearchError"), this));
    } else if (const auto* loaded = std::get_if<NectorSearchCustomerLoaded>(&state)) {
        if (!loaded->balances.isFound) {
            body_->addWidget(centred(texts->nector_customer_not_registered(), QStringLiteral("nectorNotRegistered"), this));
        } else if (!isLoyalty_) {
            renderBalanceCard(loaded->balances);
            auto* box = cart_options::section(QStringLiteral("nectorAmountBox"), this);
            auto* column = cart_options::sectionLayout(box);
            column->addWidget(cart_options::heading(texts->amount(), box));
            amountField_ = new QLineEdit(box);
            amountField_->setObjectName(QStringLiteral("nectorAmountField"));
            amountField_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            const double maximum = std::min(loaded->balances.walletBalance, amount_);
            // The cap is copied into the rule, because the loaded state it was worked out from can
            // be replaced while the field is still in use.
            cart_options::bindInputRules(amountField_, [maximum] {
                return zt_core::InputFormatters{
                    std::make_shared<zt_core::AllowInputFormatter>(zt_core::FormValidator::validAmountRegExp()),
                    std::make_shared<MaxAmountInputFormatter>(maximum)};
            });
            QPointer<NectorPaymentPage> self(this);
            // The field's own text: a refused edit is put back while its signals still go out.
            QLineEdit* field = amountField_;
            // Text that gives no finite number counts as 0, which disables Confirm.
            connect(amountField_, &QLineEdit::textChanged, this, [self, field] {
                if (self) self->setRedeemAmount(zt_core::parseFiniteRealText(field->text().trimmed().toStdString()).value_or(0));
            });
            column->addWidget(amountField_);
            body_->addWidget(box);
        } else {
            renderLoyalty();
        }
    } else {
        body_->addWidget(zt_widgets::CommonStates::loading(this));
    }
    body_->addStretch(1);
}

// Used by both modes, with a different last part. The label of the redeemable coins is kept in a
// member so that selectPromotion() can change it without drawing the page again.
void NectorPaymentPage::renderBalanceCard(const zt_core::NectorBalances& balances) {
    const auto texts = zt_widgets::textsOf(this);
    auto* card = cart_options::section(QStringLiteral("nectorBalanceCard"), this);
    auto* column = cart_options::sectionLayout(card);
    // The name that came with the balances wins; the one from the payment request stands in when
    // it is missing or empty.
    const QString name = balances.name && !balances.name->isEmpty()
                             ? *balances.name
                             : request_.customerName.value_or(QString());
    // The label is rich text, so both values are escaped, or an angle bracket in a name would be
    // read as markup. One arg() call with both values also keeps a "%2" inside a name from being
    // replaced by the phone.
    auto* who = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(name.toHtmlEscaped(), phone().toHtmlEscaped()), card);
    who->setObjectName(QStringLiteral("nectorCustomer"));
    who->setTextFormat(Qt::RichText);
    column->addWidget(who);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
    column->addWidget(divider);
    if (!isLoyalty_) {
        auto* balance = new QLabel(zt_core::NumberFormatter::price(balances.walletBalance, currencyCode()), card);
        balance->setObjectName(QStringLiteral("nectorWalletBalance"));
        column->addLayout(captionValue(texts->available_balance(), balance));
    } else {
        auto* coins = new QLabel(NectorRules::coins(balances.coinBalance), card);
        coins->setObjectName(QStringLiteral("nectorTotalCoins"));
        column->addLayout(captionValue(QStringLiteral("Total Coins"), coins));
        redeemableCoins_ = new QLabel(card);
        redeemableCoins_->setObjectName(QStringLiteral("nectorRedeemableCoins"));
        column->addLayout(captionValue(QStringLiteral("Redeemable Coins"), redeemableCoins_));
        if (const auto* loaded = std::get_if<NectorLoyaltyPreviewLoaded>(&preview_->state())) {
            redeemableCoins_->setText(NectorRules::coins(NectorRules::promotionValue(loaded->preview, selectedPromotion_)));
        }
    }
    body_->addWidget(card);
}

// Draws by the preview's state: an error and an unavailable redemption each end with a message,
// and whatever is not yet loaded shows the loading indicator.
void NectorPaymentPage::renderLoyalty() {
    const auto texts = zt_widgets::textsOf(this);
    const auto& state = preview_->state();
    if (const auto* failed = std::get_if<NectorLoyaltyPreviewError>(&state)) {
        body_->addWidget(centred(failed->message, QStringLiteral("nectorPreviewError"), this));
        return;
    }
    if (std::holds_alternative<NectorLoyaltyPreviewUnavailable>(state)) {
        body_->addWidget(centred(texts->nector_no_redemption_available(), QStringLiteral("nectorUnavailable"), this));
        return;
    }
    const auto* loaded = std::get_if<NectorLoyaltyPreviewLoaded>(&state);
    if (!loaded) {
        body_->addWidget(zt_widgets::CommonStates::loading(this));
        return;
    }
    // std::get throws on any other state, so this relies on render() calling here only when the
    // search is loaded.
    renderBalanceCard(std::get<NectorSearchCustomerLoaded>(search_->state()).balances);
    const zt_core::NectorLoyaltyPreview& preview = loaded->preview;
    QPointer<NectorPaymentPage> self(this);
    if (!preview.promotions.empty()) {
        auto* section = cart_options::section(QStringLiteral("nectorPromotions"), this);
        auto* column = cart_options::sectionLayout(section);
        column->addWidget(cart_options::heading(texts->nector_redeemable(), section));
        for (std::size_t i = 0; i < preview.promotions.size(); ++i) {
            const auto& promotion = preview.promotions[i];
            QString text = promotion.title;
            if (!promotion.description.isEmpty()) text += QLatin1Char('\n') + promotion.description;
            auto* tile = new QCheckBox(text, section);
            // The index is part of the name, "nectorPromotion_0" for the first, and
            // selectPromotion() finds the tiles by it.
            tile->setObjectName(QStringLiteral("nectorPromotion_%1").arg(i));
            tile->setChecked(static_cast<int>(i) == selectedPromotion_);
            // Uses clicked and not toggled: setChecked() does not emit it, so selectPromotion()
            // can set the tiles without calling itself again.
            connect(tile, &QCheckBox::clicked, this, [self, i] { if (self) self->selectPromotion(static_cast<int>(i)); });
            column->addWidget(tile);
        }
        body_->addWidget(section);
    }
    if (!preview.offers.isEmpty()) {
        auto* section = cart_options::section(QStringLiteral("nectorOffers"), this);
        auto* column = cart_options::sectionLayout(section);
        column->addWidget(cart_options::heading(texts->nector_offers(), section));
        const QString symbol = zt_core::NumberFormatter::currencySymbol(currencyCode());
        for (const QString& offer : preview.offers) {
            auto* line = new QLabel(QStringLiteral("• ") + NectorRules::offerText(offer, symbol), section);
            line->setWordWrap(true);
            column->addWidget(line);
        }
        body_->addWidget(section);
    }
    auto* payableBox = cart_options::section(QStringLiteral("nectorPayableBox"), this);
    auto* payableColumn = cart_options::sectionLayout(payableBox);
    payableColumn->addWidget(cart_options::heading(texts->payable_amount(), payableBox));
    auto* payable = new QLineEdit(zt_core::NumberFormatter::price(amount_, currencyCode()), payableBox);
    payable->setObjectName(QStringLiteral("nectorPayable"));
    // For reading only: the customer picks a promotion here and does not type an amount.
    payable->setReadOnly(true);
    payableColumn->addWidget(payable);
    body_->addWidget(payableBox);
}

// Makes the checkboxes behave as a single choice and brings the amount and the coin label in line
// with it.
void NectorPaymentPage::selectPromotion(int index) {
    const auto* loaded = std::get_if<NectorLoyaltyPreviewLoaded>(&preview_->state());
    if (!loaded) return;
    // A lone promotion stays chosen.
    if (loaded->preview.promotions.size() > 1) {
        selectedPromotion_ = index;
        setRedeemAmount(NectorRules::promotionValue(loaded->preview, index));
    }
    // The click has already flipped its tile, so all are set again from the stored index: the
    // others lose their tick, and a chosen tile that was clicked off gets it back. Every checkbox
    // below the page is visited and unticked unless its name matches, which matters when adding
    // one for another purpose.
    for (QCheckBox* tile : findChildren<QCheckBox*>()) {
        tile->setChecked(tile->objectName() == QStringLiteral("nectorPromotion_%1").arg(selectedPromotion_));
    }
    if (redeemableCoins_) {
        redeemableCoins_->setText(NectorRules::coins(NectorRules::promotionValue(loaded->preview, selectedPromotion_)));
    }
}

// Changes of the amount go through here so that Confirm is checked again each time.
void NectorPaymentPage::setRedeemAmount(std::optional<double> amount) {
    redeemAmount_ = amount;
    followConfirm();
}

void NectorPaymentPage::followConfirm() {
    const auto& state = redeem_->state();
    const bool busy =
        std::holds_alternative<NectorRedeemOtpSending>(state) || std::holds_alternative<NectorRedeemPerforming>(state);
    // A sent code does not count as busy, so that the dialog's resend can pass through confirm()
    // once more.
    confirm_->setEnabled(redeemAmount_.value_or(0) > 0 && !busy);
}

void NectorPaymentPage::confirm() {
    // A disabled button sends no clicks, but the resend of the code dialog calls this method
    // directly and has to meet the same conditions.
    if (!confirm_->isEnabled()) return;
    zt_logging::runGuarded(redeem_->sendOtp(phone(), referenceOrderId_, redeemAmount_.value_or(0)), kNectorTag);
}

void NectorPaymentPage::submitCode(const QString& code) {
    const QString trimmed = code.trimmed();
    // An incomplete code is dropped without a message and the dialog stays as it is.
    if (!NectorRules::isCompleteCode(trimmed)) return;
    // Loyalty performs with the whole amount due, while its code was requested for the promotion's
    // value; the wallet uses the entered amount for both.
    const double amount = isLoyalty_ ? amount_ : redeemAmount_.value_or(0);
    zt_logging::runGuarded(redeem_->perform(isLoyalty_, phone(), trimmed, referenceOrderId_, amount), kNectorTag);
}

void NectorPaymentPage::openCodeDialog() {
    QPointer<NectorPaymentPage> self(this);
    // The observables outlive a dialog, so an error or a running submit left by the last one is
    // cleared before the new one shows them.
    codeError_->setValue(std::nullopt);
    submitting_->setValue(false);
    // Set before the dialog is opened, so another sent state cannot open a second one on top.
    dialogOpen_ = true;
    zt_widgets::OtpDialogOptions options;
    options.numberOfFields = 6;
    options.autoSubmitOnComplete = false;
    options.otpErrorMessage = codeError_;
    options.isSubmitting = submitting_;
    options.onSubmitTap = [self](const QString& code) { if (self) self->submitCode(code); };
    auto resend = [self](bool) {
        if (!self) return;
        // This dialog closes now; the next sent code opens a new one.
        self->dialogOpen_ = false;
        self->confirm();
    };
    QWidget* dialog = zt_widgets::OtpDialog::open(this, phone(), resend, options);
    dialog_ = dialog;
    // After a resend the next dialog can be open before the old one is destroyed, so the old one
    // clears the flag only when no newer dialog has taken its place. The captured pointer is
    // compared and never followed.
    connect(dialog, &QObject::destroyed, this, [self, dialog] {
        if (self && (self->dialog_.isNull() || self->dialog_ == dialog)) self->dialogOpen_ = false;
    });
}

// Clears the flag at once without waiting for the dialog's destruction; with no dialog open it
// only resets the two members.
void NectorPaymentPage::closeDialog() {
    if (dialog_) zt_core::AppNavigator::pop(dialog_);
    dialog_ = nullptr;
    dialogOpen_ = false;
}

void NectorPaymentPage::onRedeem() {
    // Runs for every redeem state, since sending and performing lock the button and the others
    // release it.
    followConfirm();
    const auto texts = zt_widgets::textsOf(this);
    const auto& state = redeem_->state();
    if (std::holds_alternative<NectorRedeemOtpSent>(state)) {
        if (!dialogOpen_) openCodeDialog();
    } else if (std::holds_alternative<NectorRedeemPerforming>(state)) {
        submitting_->setValue(true);
    } else if (const auto* done = std::get_if<NectorRedeemSuccess>(&state)) {
        submitting_->setValue(false);
        // The dialog lies over the page, so it has to go before the page itself is popped.
        closeDialog();
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(cart_options::screenOf(this), texts->redeem_successful(), success);
        // Copied out of the cubit's state, because the callback may lead to a new state or to the
        // end of the page, and the pointer into the old state would then be invalid. For the same
        // reason the page is tested again before it pops itself.
        const zt_core::NectorRedemptionRequest performed = done->request;
        QPointer<NectorPaymentPage> self(this);
        if (onAccept_) onAccept_(performed, redeemAmount_.value_or(0));
        if (self && isPushed_) zt_core::AppNavigator::pop(this);
    } else if (std::holds_alternative<NectorRedeemNoWalletInfo>(state)) {
        submitting_->setValue(false);
        closeDialog();
        zt_core::showSnackBar(cart_options::screenOf(this), texts->nector_no_redemption_available());
        // The page closes without calling onAccept_, so the opener receives no redemption.
        if (isPushed_) zt_core::AppNavigator::pop(this);
    } else if (const auto* failed = std::get_if<NectorRedeemError>(&state)) {
        // Frees the dialog for another try and leaves it open, with the message shown inside
        // through codeError_; with no dialog open the snack bar carries the message.
        submitting_->setValue(false);
        codeError_->setValue(failed->message);
        if (!dialogOpen_) zt_core::showSnackBar(cart_options::screenOf(this), failed->message);
    }
}

}  // namespace rodi

#include "moc_nector_payment_page.cpp"
