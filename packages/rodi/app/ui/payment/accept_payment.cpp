/*
 * Builds the sheet on which a cashier confirms one tender, then turns what was entered into an
 * accepted payment model. The constructor picks the input sections by sale or refund and by tender
 * key; they write into shared observable texts, and each change of the amount text recomputes the
 * model, the change line and the button label. accept() gathers those texts with the model, runs
 * the card and amount rules, and either warns and stays open or delivers the result. A page
 * delivers by popping to the coroutine waiting in navigate(); an embedded sheet resets some of its
 * inputs and calls onAccept. Terminal, device and bank lists, like the manager's approval, arrive
 * later, so the code that handles them works from cubit states or checks that its widgets still
 * exist.
 */
#include "rodi/app/ui/payment/accept_payment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/payment/accept_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/socket_engine/delay_timer.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_payment/presentation/cubits/get_banks_cubit.h"
#include "zt_payment/presentation/cubits/payment_lookup_cubits.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/payment/payment_inputs.h"

namespace rodi {

namespace {

// A refund's keystroke limit: a number above the most that may go back
// through this tender is refused and the field keeps its text.
class MaxAmountFormatter : public zt_core::TextInputFormatter {
public:
    explicit MaxAmountFormatter(qint64 maxMinor) : maxMinor_(maxMinor) {}
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override {
        return payment::acceptsRefundText(newValue.text, maxMinor_) ? newValue : oldValue;
    }

private:
    // In hundredths of the currency unit, the scale that accept() divides by 100.0 before it shows
    // a limit.
    qint64 maxMinor_;
};

// Goes through minor units first, so the text is rounded to what the payment rules count in. An
// amount of 12.5 becomes 1250, then "12.5000", and is trimmed to "12.5".
QString amountText(double amount) {
    // At most four decimals and no trailing zeros.
    QString text = QString::number(zt_core::toMinorUnits(amount) / 100.0, 'f', 4);
    // The test for a point protects whole numbers: "100.0000" loses its zeros and then the point,
    // and the loop stops at "100" instead of eating on to "1".
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

QString paymentCurrency() { return zt_auth::SessionManager::instance().currencyCode(); }

}  // namespace

QString tenderDisplayName(const QObject* context, const zt_core::Payment& tender) {
    return DisplayPaymentUtils::displayName(context, tender.key, tender.name);
}

// Waits until the pushed sheet is popped. The coroutine yields a model if accept() popped one, and
// nullopt if the sheet closed without an answer.
QCoro::Task<std::optional<zt_core::AcceptPaymentModel>> AcceptPayment::navigate(QWidget* context,
                                                                                AcceptPaymentConfig config) {
    // Forced whatever the caller set: accept() pops its result only for a page, and without that
    // pop the wait below would get no model. It also means that onAccept is not called on this
    // path.
    config.page = true;
    // The pushed sheet has no context of its own until it is shown.
    if (!config.tenderName) config.tenderName = tenderDisplayName(context, config.tender);
    auto* sheet = new AcceptPayment(std::move(config));
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, sheet);
    if (answer.canConvert<zt_core::AcceptPaymentModel>()) co_return answer.value<zt_core::AcceptPaymentModel>();
    co_return std::nullopt;
}

// The initialisers read config_, not the moved-from parameter. That relies on config_ being
// declared before model_ and the texts in the class, since members are initialised in declaration
// order.
AcceptPayment::AcceptPayment(AcceptPaymentConfig config, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      model_(zt_core::AcceptPaymentModel::ofAmount(config_.amount)),
      amountText_(new zt_widgets::ObservableText(amountText(config_.amount), this)),
      transactionNumber_(new zt_widgets::ObservableText(QString(), this)),
      lastFourDigits_(new zt_widgets::ObservableText(QString(), this)),
      cardType_(new zt_widgets::ObservableText(QStringLiteral("Card Type"), this)) {
    setObjectName(QStringLiteral("acceptPayment"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#acceptPayment { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    title_ = new QLabel((config_.isRefund ? QStringLiteral("Refund via ") : QStringLiteral("Pay via ")) +
                            (config_.tenderName ? *config_.tenderName : tenderDisplayName(this, config_.tender)),
                        this);
    title_->setObjectName(QStringLiteral("acceptTitle"));
    title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    column->addWidget(title_);

    zt_core::InputFormatters limits;
    // A sale gets no keystroke limit, so cash above the due amount can be typed and give change. A
    // refund is capped by the same four inputs that accept() checks again.
    if (config_.isRefund)
        limits.push_back(std::make_shared<MaxAmountFormatter>(payment::maxAllowedMinor(
            config_.tender.key, config_.amount, config_.refundCap, config_.settleableRefundTotal)));
    amount_ = new zt_widgets::PayableAmount(
        config_.isRefund ? QStringLiteral("Refundable Amount") : QStringLiteral("Payable Amount"), config_.readOnly,
        amountText_, limits, this);
    column->addWidget(amount_);
    // Connected after the text got its first value; model_ was built from the same amount, so the
    // two already agree.
    connect(amountText_, &zt_widgets::ObservableText::changed, this, &AcceptPayment::onAmountText);

    // A refund asks for none of the tender's details, so the pointers set in this block stay null
    // there. The methods that use them have to test for null first.
    if (!config_.isRefund) {
        change_ = new QLabel(this);
        change_->setObjectName(QStringLiteral("changeBack"));
        change_->setStyleSheet(QStringLiteral("color: #1E8E3E; font-weight: 600;"));
        change_->hide();
        column->addWidget(change_);
        const QString& key = config_.tender.key;
        if (key == QLatin1String("PAYMENT_CARD")) {
            // Three cases for a card. Without the external pending flow the fields are shown at
            // once. With it, a network app offers them behind the toggle if the store setting is
            // on, or shows the note if it is off. With the flow but in another app, nothing is
            // added.
            if (!config_.supportsExternalPendingFlow) {
                addCardDetails(this, column);
            } else if (zt_core::isNetworkApp() && config_.manualCardPaymentEnabled) {
                // Collapsed; opening it needs a manager's approval.
                manualToggle_ = new QPushButton(QStringLiteral("Manual Card Entry  ▸"), this);
                manualToggle_->setObjectName(QStringLiteral("manualCardEntry"));
                manualToggle_->setFlat(true);
                manualToggle_->setStyleSheet(QStringLiteral("text-align: left; font-weight: 600;"));
                // The returned task is dropped on purpose of the signature: a QCoro coroutine
                // starts at once and runs on without its task object.
                connect(manualToggle_, &QPushButton::clicked, this, [this] { setManualCardEntryOpen(!manualOpen_); });
                column->addWidget(manualToggle_);
                manualBody_ = new QWidget(this);
                manualBody_->setObjectName(QStringLiteral("manualCardBody"));
                auto* body = new QVBoxLayout(manualBody_);
                body->setContentsMargins(0, 0, 0, 0);
                addCardDetails(manualBody_, body);
                manualBody_->setVisible(false);
                column->addWidget(manualBody_);
            } else if (zt_core::isNetworkApp()) {
                auto* note = new QLabel(QStringLiteral("Manual card payments are currently disabled. Please contact "
                                                       "the support team to have this feature enabled."),
                                        this);
                note->setWordWrap(true);
                column->addWidget(note);
            }
        } else if (key == QLatin1String("PAYMENT_SEND_TO_POS") || key == QLatin1String("PAYMENT_SCAN_PAY")) {
            auto useCase = config_.mappedTerminals;
            // A use case given in the config wins over the registered one. With neither,
            // terminals_ stays null and onTerminals() says that no terminals were found.
            if (!useCase && zt_core::CoreDependencyInjection::isRegistered<zt_payment::GetMappedPaymentTerminalsUseCase>())
                useCase = zt_core::CoreDependencyInjection::inject<zt_payment::GetMappedPaymentTerminalsUseCase>();
            auto* area = new QWidget(this);
            area->setObjectName(QStringLiteral("terminalSection"));
            terminalArea_ = new QVBoxLayout(area);
            terminalArea_->setContentsMargins(0, 0, 0, 0);
            column->addWidget(area);
            if (useCase) {
                terminals_ = new zt_payment::GetMappedPaymentTerminalCubit(useCase, this);
                connect(terminals_, &zt_core::StateNotifier::stateChanged, this, &AcceptPayment::onTerminals);
            }
            // Draws the section once before any request, since showEvent() starts the loading
            // later. Until a result or an error arrives this shows the loading note.
            onTerminals();
        } else if (key == QLatin1String("PAYMENT_BANK_XFER") && zt_core::doDoreroRir()) {
            column->addWidget(buildOtherBanks());
        } else if (key == QLatin1String("PAYMENT_WALLET")) {
            wallet_ = new zt_widgets::InputWalletAdditionalDetails(config_.walletTypes, this);
            column->addWidget(wallet_);
        } else if (key == QLatin1String("PAYMENT_CHEQUE")) {
            cheque_ = new zt_widgets::InputChequeAdditionalDetails(this);
            column->addWidget(cheque_);
        }
    }
    column->addStretch(1);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("acceptButton"));
    button_->setMinimumHeight(55);
    button_->setStyleSheet(QStringLiteral("QPushButton { background: #1565C0; color: white; border-radius: 8px; "
                                          "font-size: 16px; font-weight: 600; }"));
    connect(button_, &QPushButton::clicked, this, &AcceptPayment::accept);
    // Enter on the focused button, or in the amount, accepts as a tap does.
    button_->setAutoDefault(true);
    connect(amount_->field(), &QLineEdit::returnPressed, this, [this] {
        if (button_->isEnabled()) accept();
    });
    if (!config_.isRefund) {
        if (const auto shortcut = rodiShortcutManager().byId(QStringLiteral("accept_payment"))) {
            // The key that presses Accept, on a chip inside the button before its label.
            auto* chip = new QLabel(zt_core::PlatformShortcutLabel::format(*shortcut), button_);
            chip->setObjectName(QStringLiteral("acceptShortcutChip"));
            chip->setStyleSheet(QStringLiteral("color: #1565C0; background: white; border-radius: 6px; padding: 2px 6px; "
                                               "font-size: 11px; font-weight: 600;"));
            auto* inner = new QHBoxLayout(button_);
            inner->setContentsMargins(12, 0, 12, 0);
            inner->addWidget(chip, 0, Qt::AlignLeft | Qt::AlignVCenter);
            inner->addStretch(1);
            // The label is centred in what the chip leaves, else a narrow
            // sheet draws the chip over "Accept".
            chip->ensurePolished();
            // The chip had to be polished first so that its own padding and font count in the size
            // hint. The space kept is the left margin, the chip and a gap: a chip 40 pixels wide
            // gives 12 + 40 + 8 = 60 pixels.
            button_->setStyleSheet(button_->styleSheet() +
                                   QStringLiteral("QPushButton { padding-left: %1px; }").arg(12 + chip->sizeHint().width() + 8));
        }
    }
    column->addWidget(button_);
    // Sets the first label by hand, because onAmountText() runs on a change of the text and none
    // has happened yet.
    refreshButton();
    // Pushed, the sheet answers the key itself; embedded, the payment view
    // beside it holds the keys and hands "accept_payment" on.
    if (config_.page)
        new zt_core::AppShortcutsScope(&rodiShortcutManager(), [this](const QString& id) {
            if (id == QLatin1String("accept_payment")) accept();
        }, this);
}

void AcceptPayment::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The amount takes the keys at once, its text selected so that typing
    // replaces the offered amount; a fixed amount leaves Accept focused.
    if (!focusGiven_) {
        // Set before the timer fires, so that showing the sheet again neither moves the focus nor
        // selects the text a second time.
        focusGiven_ = true;
        QPointer<AcceptPayment> self(this);
        // A zero timer runs once control is back in the event loop, after the show has been
        // handled. The sheet may be hidden or gone by then, hence the checks at the top.
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->isVisible()) return;
            QWidget* focused = QApplication::focusWidget();
            // If something inside the sheet already has the focus, it keeps it.
            if (focused && self->isAncestorOf(focused)) return;
            QLineEdit* field = self->amount_->field();
            if (field->isReadOnly()) {
                self->button_->setFocus(Qt::OtherFocusReason);
                return;
            }
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
        });
    }
    // The terminals are asked for when their section first shows.
    if (!started_ && terminals_) {
        // Asked once per sheet; a later hide and show keeps the list already there. For tenders
        // without a terminal section terminals_ is null and nothing is asked.
        started_ = true;
        terminals_->getMappedPaymentTerminals();
    }
}

// Adds the card fields to the given layout, directly or once the device list has come. The fields
// write to the shared transaction number, last four digits and card type texts, which is where
// accept() reads them, so the caller needs no handle on the widget.
void AcceptPayment::addCardDetails(QWidget* holder, QVBoxLayout* into) {
    if (!zt_core::doDoreroRir()) {
        into->addWidget(new zt_widgets::InputCardTransactionDetails(transactionNumber_, lastFourDigits_, config_.cardTypes,
                                                                    cardType_, std::nullopt, holder));
        return;
    }
    // The sibling product names the POS device in place of the last four
    // digits, from a fixed list that comes a moment later.
    posDevices_ = new zt_payment::GetPosDevicesCubit(
        config_.listDelay ? config_.listDelay : std::make_shared<zt_core::QtDelayTimer>(), this);
    // The list comes later, when the holder or its layout may already be destroyed. Guarded
    // pointers turn to null in that case and the slot returns.
    QPointer<QWidget> target(holder);
    QPointer<QVBoxLayout> layout(into);
    connect(posDevices_, &zt_core::StateNotifier::stateChanged, this, [this, target, layout] {
        // The signal is sent for other states too, so the fields wait for the success state.
        const auto* ready = std::get_if<zt_payment::GetPosDevicesSuccess>(&posDevices_->state());
        if (!ready || !target || !layout) return;
        std::vector<QString> devices(ready->devices.begin(), ready->devices.end());
        layout->addWidget(new zt_widgets::InputCardTransactionDetails(transactionNumber_, lastFourDigits_,
                                                                      config_.cardTypes, cardType_, devices, target));
    });
    // Called after the connection is made, so that an answer cannot come before there is a
    // listener.
    posDevices_->getPosDevices();
}

// Opening shows the fields first and then waits for the manager's answer; a refusal folds them
// again. While the question is open the approval flag is still false, and accept() passes that
// flag to the card rules. Sheets without the manual section return at once.
QCoro::Task<void> AcceptPayment::setManualCardEntryOpen(bool open) {
    if (!manualBody_) co_return;
    if (!open) {
        manualOpen_ = false;
        // Closing withdraws an earlier approval, so opening the section again asks the manager
        // again.
        manualApproved_ = false;
        manualBody_->setVisible(false);
        manualToggle_->setText(QStringLiteral("Manual Card Entry  ▸"));
        co_return;
    }
    manualOpen_ = true;
    manualBody_->setVisible(true);
    manualToggle_->setText(QStringLiteral("Manual Card Entry  ▾"));
    QPointer<AcceptPayment> self(this);
    bool approved = false;
    // Without an approval callback the answer stays false, and the section closes again straight
    // away.
    if (config_.approveManualCard) {
        auto asking = config_.approveManualCard(this);
        approved = co_await std::move(asking);
    }
    // The sheet can be destroyed during the wait, so no member may be touched before this check.
    if (!self) co_return;
    if (approved) {
        manualApproved_ = true;
        co_return;
    }
    // A refusal takes the closing branch above, which resets the flags, the fields' visibility and
    // the arrow together.
    co_await setManualCardEntryOpen(false);
}

// Redraws the whole terminal section from the cubit's state: a note for missing, failed, loading
// or empty, otherwise a title and a combo box. It runs once from the constructor and then on each
// state change, so it must clear what the last run left.
void AcceptPayment::onTerminals() {
    if (!terminalArea_) return;
    while (QLayoutItem* item = terminalArea_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Taken out of the layout, the widget is still a visible child until the deferred
            // deletion runs, so it is hidden now. The layout item itself belongs to the caller
            // after takeAt() and is deleted here.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    auto note = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, terminalArea_->parentWidget());
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        terminalArea_->addWidget(label);
    };
    if (!terminals_) return note(QStringLiteral("No Payment Terminals Found"), "terminalNote");
    const auto& state = terminals_->state();
    if (const auto* failed = std::get_if<zt_payment::GetMappedPaymentTerminalError>(&state))
        return note(failed->message, "terminalNote");
    const auto* listed = std::get_if<zt_payment::GetMappedPaymentTerminalResult>(&state);
    // A state that is neither an error nor a result counts as loading, including the one before
    // the request.
    if (!listed) return note(QStringLiteral("Loading…"), "terminalSpinner");
    if (listed->terminals.empty()) return note(QStringLiteral("No Payment Terminals Found"), "terminalNote");
    note(QStringLiteral("Select Payment Terminal"), "terminalTitle");
    auto* box = new QComboBox(terminalArea_->parentWidget());
    box->setObjectName(QStringLiteral("terminalBox"));
    box->setPlaceholderText(QStringLiteral("Select terminal"));
    // The serial number travels as item data; a terminal without one carries an empty string.
    for (const auto& terminal : listed->terminals)
        box->addItem(terminal.deviceName, terminal.deviceSerialNumber.value_or(QString()));
    // The first terminal is the default while nothing is chosen, so accept() has a serial even if
    // the cashier never opens the box. An earlier choice is not overwritten when the section is
    // redrawn.
    if (!terminalSerial_) terminalSerial_ = box->itemData(0).toString();
    box->setCurrentIndex(std::max(0, box->findData(*terminalSerial_)));
    connect(box, &QComboBox::currentIndexChanged, this, [this, box](int index) {
        if (index >= 0) terminalSerial_ = box->itemData(index).toString();
    });
    terminalArea_->addWidget(box);
}

// Builds the bank section folded, without asking for the banks yet; setUseOtherBanks() does that
// on first opening. It has no texts of its own: the bank goes into lastFourDigits_ and the invoice
// number into transactionNumber_, which accept() reads anyway.
QWidget* AcceptPayment::buildOtherBanks() {
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("otherBanksSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    useOtherBanks_ = new QCheckBox(QStringLiteral("Use Other Banks"), section);
    useOtherBanks_->setObjectName(QStringLiteral("useOtherBanks"));
    column->addWidget(useOtherBanks_);
    otherBanks_ = new QWidget(section);
    auto* fields = new QVBoxLayout(otherBanks_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Select Bank"), otherBanks_));
    auto* box = new QComboBox(otherBanks_);
    box->setObjectName(QStringLiteral("otherBankBox"));
    box->setPlaceholderText(QStringLiteral("Select bank"));
    fields->addWidget(box);
    fields->addWidget(new QLabel(QStringLiteral("Transaction Invoice Number"), otherBanks_));
    auto* invoice = new QLineEdit(otherBanks_);
    invoice->setObjectName(QStringLiteral("otherBankInvoice"));
    invoice->setPlaceholderText(QStringLiteral("Enter invoice/transaction number"));
    fields->addWidget(invoice);
    otherBanks_->setVisible(false);
    column->addWidget(otherBanks_);
    banks_ = new zt_payment::GetBanksCubit(config_.listDelay ? config_.listDelay : std::make_shared<zt_core::QtDelayTimer>(),
                                           this);
    connect(banks_, &zt_core::StateNotifier::stateChanged, this, [this, box] {
        if (const auto* ready = std::get_if<zt_payment::GetBanksSuccess>(&banks_->state())) {
            box->clear();
            box->addItems(ready->banks);
            // Leaves no bank preselected, so the placeholder shows and the cashier has to make a
            // choice.
            box->setCurrentIndex(-1);
        }
    });
    connect(box, &QComboBox::currentTextChanged, this, [this](const QString& bank) { lastFourDigits_->setValue(bank); });
    connect(invoice, &QLineEdit::textChanged, this, [this](const QString& text) { transactionNumber_->setValue(text); });
    // The way back, so that setTransactionNumber() and the clearing in accept() reach the field
    // too. Typing also comes through here, and the comparison ends that loop: calling setText()
    // with the same text would throw the cursor to the end.
    connect(transactionNumber_, &zt_widgets::ObservableText::changed, invoice, [this, invoice] {
        const QString text = transactionNumber_->value().value_or(QString());
        if (invoice->text() != text) invoice->setText(text);
    });
    connect(useOtherBanks_, &QCheckBox::toggled, this, &AcceptPayment::setUseOtherBanks);
    return section;
}

void AcceptPayment::setUseOtherBanks(bool on) {
    if (!useOtherBanks_) return;
    // Changing the box emits toggled, which calls this method again with the same value. That
    // inner call finds the box already right, so the nesting stops after one level.
    if (useOtherBanks_->isChecked() != on) useOtherBanks_->setChecked(on);
    otherBanks_->setVisible(on);
    // This is the call that starts the bank list for which buildOtherBanks() listens. It is made
    // while the cubit is still in its initial state, so folding and reopening does not load the
    // list again.
    if (on && std::holds_alternative<zt_payment::GetBanksInitial>(banks_->state())) banks_->getPosDevices();
}

QWidget* AcceptPayment::amountField() const { return amount_->field(); }

// isHidden() reports an explicit hide, so the line can be read even before the sheet itself is on
// screen, where isVisible() would be false.
QString AcceptPayment::changeLine() const { return change_ && !change_->isHidden() ? change_->text() : QString(); }

QString AcceptPayment::title() const { return title_->text(); }

QString AcceptPayment::buttonText() const { return button_->text(); }

void AcceptPayment::setTransactionNumber(const QString& text) { transactionNumber_->setValue(text); }

void AcceptPayment::setLastFourDigits(const QString& text) { lastFourDigits_->setValue(text); }

void AcceptPayment::onAmountText() {
    // An unset text counts as empty. The rules get the previous model along with the original
    // amount, so the due amount is not lost while the cashier edits.
    model_ = payment::editedModel(model_, amountText_->value().value_or(QString()), config_.amount, config_.isRefund);
    if (change_) {
        // The test is on the tender's name, unlike the sections, which go by its key. A change of
        // 0 or less hides the line.
        const bool show = config_.tender.name == QLatin1String("Cash") && model_.changeBack() > 0;
        change_->setText(QStringLiteral("Change back ") + zt_core::NumberFormatter::price(model_.changeBack(), paymentCurrency()));
        change_->setVisible(show);
    }
    refreshButton();
}

// Shows the model's amount, not the typed text, so the button names what accept() would send.
void AcceptPayment::refreshButton() {
    button_->setText((config_.isRefund ? QStringLiteral("Refund") : QStringLiteral("Accept")) + QLatin1Char(' ') +
                     zt_core::NumberFormatter::price(model_.amount(), paymentCurrency()));
}

void AcceptPayment::warn(const QString& message) {
    lastMessage_ = message;
    zt_core::showSnackBar(this, message);
}

// Checks in order: card details, the bank choice, then the amount. Each refusal warns and returns
// before anything is popped or cleared, so the cashier can correct the entry and try again.
void AcceptPayment::accept() {
    payment::CardDetailsInput card;
    card.isRefund = config_.isRefund;
    card.verifyingFlavour = zt_core::isNetworkApp() || zt_core::doDoreroRir();
    card.siblingFlavour = zt_core::doDoreroRir();
    card.supportsExternalPendingFlow = config_.supportsExternalPendingFlow;
    card.manualCardApproved = manualApproved_;
    card.transactionNumber = transactionNumber_->value().value_or(QString());
    card.lastFourDigits = lastFourDigits_->value().value_or(QString());
    card.cardType = cardType_->value().value_or(QString());
    if (const auto refusal = payment::cardDetailsRefusal(config_.tender.key, card)) {
        warn(*refusal);
        return;
    }
    // With other banks in use, lastFourDigits_ holds the chosen bank, so an empty text means that
    // none was picked.
    if (!config_.isRefund && useOtherBanks_ && useOtherBanks_->isChecked() && card.lastFourDigits.isEmpty()) {
        warn(QStringLiteral("Select Bank"));
        return;
    }
    zt_core::AcceptPaymentModel::Changes details;
    details.transactionNumber = card.transactionNumber;
    details.lastFourDigit = card.lastFourDigits;
    details.cardType = card.cardType;
    details.originalPayable = config_.amount;
    details.changeBack = model_.changeBack();
    // The cheque and wallet widgets exist just for their own tender in a sale; otherwise the
    // pointers are null and the details stay unset.
    if (cheque_) {
        details.chequeNumber = cheque_->chequeNumber();
        details.bankName = cheque_->bankName();
        details.chequeDate = cheque_->chequeDate();
    }
    if (wallet_) details.walletType = wallet_->selectedWalletType();
    details.deviceSerialNumber = terminalSerial_;
    // A copy, so model_ stays as it was if the amount is refused below.
    const zt_core::AcceptPaymentModel final = model_.copyWith(model_.amount(), details);
    const qint64 maxMinor =
        payment::maxAllowedMinor(config_.tender.key, config_.amount, config_.refundCap, config_.settleableRefundTotal);
    // Returns either a refusal text or the accepted model. The limit is passed in minor units.
    const auto taken = payment::acceptAmount(final, config_.tender, config_.amount, maxMinor);
    if (const auto* message = std::get_if<QString>(&taken)) {
        // This refusal ends where the limit belongs, so the figure is added here: a maxMinor of
        // 12550 is shown as the price of 125.5. The prefix has to match the wording in the accept
        // rules, or the figure is left out.
        if (message->startsWith(QLatin1String("Amount should be less")))
            warn(*message + zt_core::NumberFormatter::price(maxMinor / 100.0, paymentCurrency()));
        else
            warn(*message);
        return;
    }
    const zt_core::AcceptPaymentModel accepted = std::get<zt_core::AcceptPaymentModel>(taken);
    lastMessage_.clear();
    if (config_.page) {
        // The popped value becomes the answer that navigate() is waiting for. The resets below are
        // for a sheet that stays in place.
        zt_core::AppNavigator::pop(this, QVariant::fromValue(accepted));
        return;
    }
    if (useOtherBanks_) setUseOtherBanks(false);
    transactionNumber_->setValue(QString());
    lastFourDigits_->setValue(QString());
    // Emptying the amount also passes through onAmountText(), which updates the model, the change
    // line and the button. In other apps the typed amount stays.
    if (zt_core::isRodiApp()) amountText_->setValue(QString());
    // Runs last, when the texts above are already reset; the accepted model is a local copy that
    // the clearing does not touch.
    if (config_.onAccept) config_.onAccept(accepted);
}

}  // namespace rodi

#include "moc_accept_payment.cpp"
