/*
 * Asks for the cash amount when a shift opens or closes, or when money is added to or taken from
 * the till, and builds a CashDeclarationResult from it. navigate() shows the dialog and waits;
 * "Done" runs submit(), which validates, asks for confirmation and awaits buildResult(), where a
 * variance may call for remarks. The result travels back through an optional shared with
 * navigate(), and a failure is shown in the dialog's error line instead. Counts per denomination
 * live in denominations_, and editing one overwrites the amount field. confirming_ and submitting_
 * keep a second submission from starting while one is under way.
 */
#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"

namespace rodi {

namespace {

const QString kCashDialogTag = QStringLiteral("CashDeclarationDialog");

// Fixed notation with a dot and no exponent, whatever the locale. The amount field is filled with
// this text, so it has to pass the field's validator and parse again in submit().
QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

bool amountsEqual(double a, double b) { return twoDecimals(a) == twoDecimals(b); }

QLabel* cashLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Some of these labels carry text from outside, such as exception messages. Plain text keeps
    // markup in them from being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// The style is bound to the object name, so the background and radius do not spread to child
// widgets. The card has no parent yet; it gets one from the dialog or layout it is put in.
QWidget* cashCard(const QString& name, int radius) {
    auto* card = new QWidget();
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }").arg(name).arg(radius));
    return card;
}

// The reason for a variance; none only when the dialog went away.
QCoro::Task<std::optional<QString>> showVarianceRemarksDialog(QWidget* context, double variance, bool closing) {
    // The sign picks the wording and colour, and the amount is shown without it. A closing
    // variance of -50 reads "Closing amount is short by 50.00".
    const bool excess = variance > 0;
    const QString kind = excess ? QStringLiteral("excess") : QStringLiteral("short");
    QWidget* card = cashCard(QStringLiteral("varianceRemarksDialog"), 12);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(cashLabel(excess ? QStringLiteral("Excess Variance") : QStringLiteral("Short Variance"),
                                QStringLiteral("varianceChip"),
                                excess ? QStringLiteral("color: #1B873F; font-weight: 600;")
                                       : QStringLiteral("color: #C62828; font-weight: 600;"),
                                card));
    column->addWidget(cashLabel((closing ? QStringLiteral("Closing amount is ") : QStringLiteral("Opening amount is ")) +
                                    (excess ? QStringLiteral("in excess") : QStringLiteral("short")) +
                                    QStringLiteral(" by ") + twoDecimals(std::abs(variance)),
                                QStringLiteral("varianceHeadline"), QStringLiteral("font-size: 16px; font-weight: 700;"),
                                card));
    column->addWidget(cashLabel(QStringLiteral("Please capture the reason for this variance before continuing."),
                                QStringLiteral("varianceLine"), QStringLiteral("color: #737491;"), card));
    column->addWidget(new zt_widgets::RequiredText(QStringLiteral("Variance remarks"), false, QColor(0xFF737491u), 12, card));
    auto* remarks = new QPlainTextEdit(card);
    remarks->setObjectName(QStringLiteral("varianceRemarks"));
    remarks->setPlaceholderText(QStringLiteral("Enter a clear reason for the ") + kind + QStringLiteral(" amount"));
    // Room for four lines of text in the current font, plus 12 pixels.
    remarks->setFixedHeight(remarks->fontMetrics().lineSpacing() * 4 + 12);
    column->addWidget(remarks);
    QPointer<QWidget> self(card);
    auto* save = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Save"),
        [self, remarks] {
            if (!self) return;
            // Blank or whitespace-only remarks leave the dialog open, so a text popped from here
            // is never empty.
            const QString text = remarks->toPlainText().trimmed();
            if (!text.isEmpty()) zt_core::AppNavigator::pop(self, text);
        },
        {}, card);
    save->setObjectName(QStringLiteral("varianceSave"));
    column->addWidget(save);
    remarks->setFocus(Qt::OtherFocusReason);
    auto showing = zt_core::AppNavigator::showDialog(context, card, false, 420);
    const QVariant answer = co_await std::move(showing);
    // An invalid answer means the dialog closed without "Save". buildResult() turns that into an
    // error, so a variance is not accepted without a reason.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

// True only for "Done"; a tap outside counts as not confirmed.
QCoro::Task<bool> showCashConfirmation(QWidget* context, double declared, bool closing, bool isBankModule,
                                       std::optional<zt_auth::CashDeclarationBankingType> type) {
    QString title = QStringLiteral("Confirm");
    if (isBankModule) {
        // An unset type compares unequal to withdrawMoney and would read as adding money. submit()
        // refuses a till movement without a type before it gets here.
        title = type == zt_auth::CashDeclarationBankingType::withdrawMoney ? QStringLiteral("Confirm to Withdraw Money")
                                                                           : QStringLiteral("Confirm to Add Money");
    }
    const QString closeQuestion = QStringLiteral("Are you sure you want to close batch?");
    QWidget* card = cashCard(QStringLiteral("cashConfirmDialog"), 12);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(cashLabel(title, QStringLiteral("cashConfirmTitle"),
                                QStringLiteral("font-size: 18px; font-weight: 700;"), card));
    column->addWidget(cashLabel(closing ? closeQuestion : QStringLiteral("Please review the declared amount before continuing."),
                                QStringLiteral("cashConfirmLine"), QStringLiteral("color: #737491;"), card));
    QWidget* box = cashCard(QStringLiteral("cashConfirmSummary"), 8);
    // Replaces the white style from cashCard(); the selector must keep the same object name to
    // match.
    box->setStyleSheet(QStringLiteral("#cashConfirmSummary { background: #F3F4F8; border-radius: 8px; }"));
    auto* boxColumn = new QVBoxLayout(box);
    const QString label = closing ? QStringLiteral("Action Summary")
                                  : (isBankModule ? QStringLiteral("Transaction Amount") : QStringLiteral("Declared Amount"));
    boxColumn->addWidget(cashLabel(label, QStringLiteral("cashConfirmLabel"), QStringLiteral("color: #737491;"), box));
    // The "+" binds tighter than "?:", so the suffix belongs to the amount alone: 1500 shows as
    // "1500.00 /-". When closing, the question takes the place of the figure, and the declared
    // amount is not repeated.
    boxColumn->addWidget(cashLabel(closing ? closeQuestion : twoDecimals(declared) + QStringLiteral(" /-"),
                                   QStringLiteral("cashConfirmValue"), QStringLiteral("font-weight: 700;"), box));
    column->addWidget(box);
    auto* row = new QHBoxLayout();
    QPointer<QWidget> self(card);
    auto* cancel = new zt_widgets::PrimaryOutlineButton(
        QStringLiteral("Cancel"), [self] { if (self) zt_core::AppNavigator::pop(self, false); }, {}, card);
    cancel->setObjectName(QStringLiteral("cashConfirmCancel"));
    auto* done = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Done"), [self] { if (self) zt_core::AppNavigator::pop(self, true); }, {}, card);
    done->setObjectName(QStringLiteral("cashConfirmDone"));
    row->addWidget(cancel, 1);
    row->addWidget(done, 1);
    column->addLayout(row);
    // No field to fill: Enter is "Done", Escape is "Cancel".
    zt_widgets::DialogKeys::install(card, [done] { done->click(); }, [cancel] { cancel->click(); });
    auto showing = zt_core::AppNavigator::showDialog(context, card, true, 420);
    const QVariant answer = co_await std::move(showing);
    // "Cancel" answers false and a dismissed dialog gives an invalid variant; both count as not
    // confirmed.
    co_return answer.isValid() && answer.toBool();
}

}  // namespace

// Returns nullopt when the dialog is cancelled or goes away before a result is ready.
QCoro::Task<std::optional<zt_auth::CashDeclarationResult>> CashDeclarationDialog::navigate(
    std::optional<zt_core::StoreShiftRequest> shift, QWidget* context, bool closing, bool isBankModule) {
    // The pop carries only a flag, so the result itself goes through this shared optional. Both
    // sides own it, which keeps it readable after the dialog is gone.
    auto answer = std::make_shared<std::optional<zt_auth::CashDeclarationResult>>();
    auto* dialog = new CashDeclarationDialog(std::move(shift), closing, isBankModule, answer);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, false, 520);
    co_await std::move(showing);
    co_return *answer;
}

CashDeclarationDialog::CashDeclarationDialog(std::optional<zt_core::StoreShiftRequest> shift, bool closing,
                                             bool isBankModule, Answer answer, QWidget* parent)
    : QWidget(parent), shift_(std::move(shift)), closing_(closing), isBankModule_(isBankModule), answer_(std::move(answer)) {
    setObjectName(QStringLiteral("cashDeclarationDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#cashDeclarationDialog { background: white; border-radius: 12px; }"));
    setFixedWidth(520);
    // Read once, since it decides whether the reset button, the total and the count rows are built
    // at all. Code that runs in both layouts, such as refreshTotals(), has to allow for their
    // absence.
    tenderDeclaration_ = CashDeclarationService::fromLocator().isTenderDeclarationEnabled();
    // Each denomination gets an entry at zero, even when no count rows are shown, so totals and
    // the declarations built from the map cover the full list.
    for (const qint64 denomination : kDenominations) denominations_[denomination] = 0;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->addWidget(zt_widgets::widgetIcon(isBankModule_ ? QStringLiteral("wallet_icon") : QStringLiteral("point_of_sale"),
                                             32, 32, zt_widgets::themePrimary(), this));
    auto* titles = new QVBoxLayout();
    QString title = QStringLiteral("Open Shift Cash Declaration");
    if (isBankModule_) {
        title = QStringLiteral("Till Management");
    } else if (closing_) {
        title = QStringLiteral("Close Shift Cash Declaration");
    }
    titles->addWidget(cashLabel(title, QStringLiteral("cashDeclarationTitle"),
                                QStringLiteral("font-size: 18px; font-weight: 700;"), this));
    titles->addWidget(cashLabel(isBankModule_ ? QStringLiteral("Record secure cash movement for this active shift.")
                                              : QStringLiteral("Capture tender details before completing the shift action."),
                                QStringLiteral("cashDeclarationSubtitle"), QStringLiteral("color: #737491;"), this));
    header->addLayout(titles, 1);
    column->addLayout(header);

    // The button callbacks below are plain functions and not connections with this as context, so
    // they need a guarded pointer to notice that the dialog is gone.
    QPointer<CashDeclarationDialog> self(this);
    if (tenderDeclaration_) {
        reset_ = new QPushButton(QStringLiteral("Reset"), this);
        reset_->setObjectName(QStringLiteral("cashDeclarationReset"));
        reset_->setFlat(true);
        connect(reset_, &QPushButton::clicked, this, [this] { resetDenominations(); });
        column->addWidget(reset_, 0, Qt::AlignRight);
    }
    if (isBankModule_) {
        column->addWidget(new zt_widgets::RequiredText(QStringLiteral("Transaction Type"), false, QColor(0xFF737491u), 12, this));
        auto* types = new QHBoxLayout();
        addMoney_ = new QRadioButton(QStringLiteral("Add Money"), this);
        addMoney_->setObjectName(QStringLiteral("cashDeclarationAddMoney"));
        withdrawMoney_ = new QRadioButton(QStringLiteral("Withdraw Money"), this);
        withdrawMoney_->setObjectName(QStringLiteral("cashDeclarationWithdrawMoney"));
        // bankingType_ is the truth and the buttons follow it. Both are set again after each
        // click, because a click has already toggled the button: without this, clicking the chosen
        // type again would uncheck it, and a click during submission would show a type that is not
        // the one being submitted.
        connect(addMoney_, &QRadioButton::clicked, this, [this] {
            if (!submitting_) bankingType_ = zt_auth::CashDeclarationBankingType::addMoney;
            addMoney_->setChecked(bankingType_ == zt_auth::CashDeclarationBankingType::addMoney);
            withdrawMoney_->setChecked(bankingType_ == zt_auth::CashDeclarationBankingType::withdrawMoney);
        });
        connect(withdrawMoney_, &QRadioButton::clicked, this, [this] {
            if (!submitting_) bankingType_ = zt_auth::CashDeclarationBankingType::withdrawMoney;
            addMoney_->setChecked(bankingType_ == zt_auth::CashDeclarationBankingType::addMoney);
            withdrawMoney_->setChecked(bankingType_ == zt_auth::CashDeclarationBankingType::withdrawMoney);
        });
        // Automatic exclusivity would resist having the checked button cleared from code. The two
        // handlers keep the pair exclusive instead.
        addMoney_->setAutoExclusive(false);
        withdrawMoney_->setAutoExclusive(false);
        types->addWidget(addMoney_);
        types->addWidget(withdrawMoney_);
        column->addLayout(types);
    }
    column->addWidget(new zt_widgets::RequiredText(isBankModule_ ? QStringLiteral("Amount") : QStringLiteral("Tender Amount"),
                                                   true, QColor(0xFF737491u), 12, this));
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("cashDeclarationAmount"));
    // Keeps out signs, letters and exponents but allows several dots, so "1.2.3" can be typed and
    // is only refused when submit() parses it.
    amount_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), amount_));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for typing only, so amounts written by the count handlers do not pass here.
    // Typing an amount leaves the counts alone; submit() compares the two.
    connect(amount_, &QLineEdit::textEdited, this, [this] { setError(QString()); });
    column->addWidget(amount_);

    if (tenderDeclaration_) {
        auto* heading = new QHBoxLayout();
        heading->addWidget(cashLabel(QStringLiteral("Denomination Total"), QStringLiteral("denominationHeading"),
                                     QStringLiteral("font-weight: 600;"), this));
        total_ = cashLabel(twoDecimals(0), QStringLiteral("denominationTotal"), QStringLiteral("font-weight: 700;"), this);
        total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        heading->addWidget(total_);
        column->addLayout(heading);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("denominationList"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        for (const qint64 denomination : kDenominations) {
            auto* row = new QHBoxLayout();
            const QString name = QString::number(denomination);
            row->addWidget(cashLabel(twoDecimals(static_cast<double>(denomination)), QStringLiteral("denomination") + name,
                                     QString(), list), 1);
            row->addWidget(new QLabel(QStringLiteral("X"), list));
            auto* quantity = new QLineEdit(list);
            quantity->setObjectName(QStringLiteral("quantity") + name);
            quantity->setPlaceholderText(QStringLiteral("Quantity"));
            // Nine digits keep count × 2000 and the total far inside 64 bits.
            quantity->setMaxLength(9);
            quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), quantity));
            quantity->setInputMethodHints(Qt::ImhDigitsOnly);
            // With textEdited, the clear() calls in clearDenomination() and resetDenominations()
            // do not come back through this handler.
            connect(quantity, &QLineEdit::textEdited, this,
                    [this, denomination](const QString& text) { updateDenominationQuantity(denomination, text); });
            row->addWidget(quantity, 1);
            auto* clear = new QPushButton(QStringLiteral("Clear"), list);
            clear->setObjectName(QStringLiteral("clear") + name);
            clear->setFlat(true);
            connect(clear, &QPushButton::clicked, this, [this, denomination] { clearDenomination(denomination); });
            row->addWidget(clear);
            // Field and button are kept by denomination, so that refreshTotals() can enable them
            // and the clear and reset actions can empty the right field.
            quantityControllers_[denomination] = quantity;
            clearButtons_[denomination] = clear;
            rows->addLayout(row);
        }
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
        // With the counts shown the dialog takes 80 % of the window's height.
        if (parent && parent->window()) setFixedHeight(static_cast<int>(parent->window()->height() * 0.8));
    }

    error_ = cashLabel(QString(), QStringLiteral("cashDeclarationError"),
                       QStringLiteral("background: #FDECEA; color: #C62828; border-radius: 6px; padding: 8px;"), this);
    error_->hide();
    column->addWidget(error_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("cashDeclarationProgress"));
    // An equal minimum and maximum make the bar a busy indicator, which suits a wait of unknown
    // length. The member has a more general type, hence the cast.
    static_cast<QProgressBar*>(progress_)->setRange(0, 0);
    progress_->hide();
    column->addWidget(progress_);
    // Both buttons sit in one widget, so setSubmitting() can swap them for the progress bar in one
    // step.
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new zt_widgets::PrimaryOutlineButton(
        QStringLiteral("Cancel"), [self] { if (self) zt_core::AppNavigator::pop(self); }, {}, buttons_);
    cancel->setObjectName(QStringLiteral("cashDeclarationCancel"));
    auto* done = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Done"), [self] { if (self) zt_logging::runGuarded(self->submit(), kCashDialogTag); }, {}, buttons_);
    done->setObjectName(QStringLiteral("cashDeclarationDone"));
    row->addWidget(cancel, 1);
    row->addWidget(done, 1);
    column->addWidget(buttons_);
    // Enter in the amount or a count is "Done"; Escape is "Cancel", which is
    // gone while the declaration is being built.
    zt_widgets::DialogKeys::install(
        this, [done] { done->click(); },
        [self, cancel] {
            // The flag is tested because the key handler does not go away with the hidden buttons.
            // Enter needs no such test here: submit() itself returns while a submission is
            // running.
            if (self && !self->submitting_) cancel->click();
        });
    // Brings the controls in line with the starting state; with all counts at zero each "Clear"
    // begins disabled.
    refreshTotals();
}

// Sums value times count, so a count of 3 at 2000 adds 6000. These are whole numbers within the
// range a double holds exactly, so the sum has no rounding error.
double CashDeclarationDialog::denominationTotal() const {
    double total = 0;
    for (const auto& [denomination, count] : denominations_) total += static_cast<double>(denomination) * static_cast<double>(count);
    return total;
}

// Tells "nothing counted" from "counted", which lets submit() skip the comparison when counting is
// optional and was not used.
bool CashDeclarationDialog::hasAnyDenomination() const {
    for (const auto& entry : denominations_) {
        if (entry.second > 0) return true;
    }
    return false;
}

// Derives the total and the enabled states from denominations_ and submitting_. It has to be
// called after either changes, since nothing else keeps these widgets in step.
void CashDeclarationDialog::refreshTotals() {
    if (total_) total_->setText(twoDecimals(denominationTotal()));
    for (const auto& [denomination, clear] : clearButtons_) {
        clear->setEnabled(!submitting_ && denominations_[denomination] != 0);
    }
    for (const auto& entry : quantityControllers_) entry.second->setEnabled(!submitting_);
    if (reset_) reset_->setEnabled(!submitting_);
}

// Stores the count and lets the new total replace whatever stood in the amount field: with 450
// typed, a count of 1 at 2000 turns it into "2000.00".
void CashDeclarationDialog::updateDenominationQuantity(qint64 denomination, const QString& text) {
    bool ok = false;
    const qint64 count = text.trimmed().toLongLong(&ok);
    // An emptied field does not parse and counts as zero.
    denominations_[denomination] = ok ? count : 0;
    amount_->setText(twoDecimals(denominationTotal()));
    setError(QString());
    refreshTotals();
}

// Emptying the field from code does not trigger its edit handler, so the count, amount, error and
// totals are updated here by hand. The amount becomes the total of what remains, "0.00" if nothing
// does.
void CashDeclarationDialog::clearDenomination(qint64 denomination) {
    denominations_[denomination] = 0;
    quantityControllers_[denomination]->clear();
    amount_->setText(twoDecimals(denominationTotal()));
    setError(QString());
    refreshTotals();
}

// Unlike clearing single rows, a reset leaves the amount empty and not at "0.00", so submit() will
// ask for an amount again.
void CashDeclarationDialog::resetDenominations() {
    for (auto& entry : denominations_) entry.second = 0;
    for (const auto& entry : quantityControllers_) entry.second->clear();
    amount_->clear();
    setError(QString());
    refreshTotals();
}

// An empty message hides the line, which is how the edit handlers withdraw an old error.
void CashDeclarationDialog::setError(const QString& message) {
    error_->setText(message);
    const bool shown = !message.isEmpty();
    // isVisibleTo() tells whether the label would show with the dialog, and so also answers
    // correctly while the dialog itself is not on screen. When visibility stays the same there is
    // no line gained or lost, and the dialog is not placed again.
    if (error_->isVisibleTo(this) == shown) return;
    error_->setVisible(shown);
    // The dialog stands at the size it opened with: placed again at its size
    // now, the line it gains or loses neither cuts its title and buttons nor
    // leaves a gap.
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

// The flag is set before refreshTotals(), which reads it to lock or unlock the counts.
void CashDeclarationDialog::setSubmitting(bool submitting) {
    submitting_ = submitting;
    buttons_->setVisible(!submitting);
    progress_->setVisible(submitting);
    refreshTotals();
}

// Runs the checks from cheap to costly: the text, the till rules, the counts, the user's
// confirmation, and then the service calls in buildResult(). Each failed check leaves the dialog
// open with its message.
QCoro::Task<void> CashDeclarationDialog::submit() {
    // "Done" and Enter can both arrive again during an await. confirming_ covers the time the
    // confirmation is open, submitting_ the building of the result.
    if (submitting_ || confirming_) co_return;
    QPointer<CashDeclarationDialog> self(this);
    const QString text = amount_->text().trimmed();
    if (text.isEmpty()) {
        setError(QStringLiteral("Please enter tender amount."));
        co_return;
    }
    bool ok = false;
    const double declared = text.toDouble(&ok);
    // Catches what the validator lets through, such as "." or "1.2.3".
    if (!ok || declared < 0 || !std::isfinite(declared)) {
        setError(QStringLiteral("Please enter a valid tender amount."));
        co_return;
    }
    // A till movement of zero means nothing and is refused, while an opening or closing amount of
    // zero is a valid declaration.
    if (isBankModule_ && !(declared > 0)) {
        setError(QStringLiteral("Please enter amount."));
        co_return;
    }
    if (isBankModule_ && !bankingType_) {
        setError(QStringLiteral("Please select transaction type."));
        co_return;
    }
    const double total = denominationTotal();
    const QString sameAmount = QStringLiteral("Please select the same denomination amount.");
    if (CashDeclarationService::fromLocator().isTenderDeclarationMandatory()) {
        // With mandatory counting, a positive amount must match the counts: 500 declared with
        // nothing counted is refused. Zero passes only when nothing is counted.
        if ((declared > 0 && !amountsEqual(declared, total)) || (declared == 0 && total > 0)) {
            setError(sameAmount);
            co_return;
        }
    } else if (hasAnyDenomination() && !amountsEqual(declared, total)) {
        // With optional counting, 500 passes when nothing is counted, but once a single 2000 is
        // counted the amounts have to agree.
        setError(sameAmount);
        co_return;
    }
    confirming_ = true;
    auto confirming = showCashConfirmation(this, declared, closing_, isBankModule_, bankingType_);
    const bool confirmed = co_await std::move(confirming);
    // The dialog may have been deleted during the wait, so members are not touched before this
    // check.
    if (!self) co_return;
    // Cleared before looking at the answer, so that "Done" works again after a "Cancel".
    confirming_ = false;
    if (!confirmed) co_return;
    setError(QString());
    // From here until the end or a failure the buttons are hidden and the counts locked.
    setSubmitting(true);
    try {
        auto building = buildResult(declared);
        zt_auth::CashDeclarationResult result = co_await std::move(building);
        if (!self) co_return;
        *answer_ = std::move(result);
        // The answer is stored before the pop, because the pop ends the wait in navigate(), which
        // then reads it.
        zt_core::AppNavigator::pop(self, true);
        co_return;
    } catch (const std::exception& e) {
        if (!self) co_return;
        QString message = QString::fromUtf8(e.what());
        const QString prefix = QStringLiteral("Exception: ");
        // Removes the first such prefix, wherever it stands: "Exception: No network" is shown as
        // "No network".
        if (const qsizetype at = message.indexOf(prefix); at >= 0) message.remove(at, prefix.size());
        setError(message);
    }
    // Only a failure gets this far, and the dialog becomes usable again with its entries kept for
    // another try.
    if (self) setSubmitting(false);
}

// Builds the result along one of three paths. A till movement needs only amount and type; a
// closing is compared with what the system expects; an opening is compared with the last closing
// only if the service asks for it. Problems are thrown, and submit() shows their text.
QCoro::Task<zt_auth::CashDeclarationResult> CashDeclarationDialog::buildResult(double declared) {
    QPointer<CashDeclarationDialog> self(this);
    CashDeclarationService service = CashDeclarationService::fromLocator();
    zt_auth::CashDeclarationResult result;
    result.declaredAmount = declared;
    // An opening may come without a shift, and then counts as starting from zero.
    result.openingAmount = shift_ ? shift_->batchOpenTenderAmount : 0;
    result.tenderDeclarations = CashDeclarationService::buildTenderDeclarations(denominations_);
    if (isBankModule_) {
        result.bankingType = bankingType_;
        // Adding or withdrawing money has no expected figure, so no variance or remarks apply.
        co_return result;
    }
    const bool banking = service.isBankingManagementEnabled();
    const bool validateOpening = banking && service.isValidationOnBatchOpenEnabled();
    if (closing_) {
        // A closing cannot do without the shift, as both branches below read from it.
        if (!shift_) throw CashDeclarationError(QStringLiteral("Open shift details are unavailable."));
        if (banking) {
            auto fetching = service.fetchBatchValidation(shift_->batchID, shift_->deviceID, shift_->posDate.value_or(QString()),
                                                         result.openingAmount);
            const CashBatchValidationSummary summary = co_await std::move(fetching);
            result.systemAmount = summary.systemAmount;
            // The opening amount sent with the request is replaced by the one in the summary, so
            // the result holds figures from one source.
            result.openingAmount = summary.openingAmount;
            result.totalAddMoney = summary.totalAddMoney;
            result.totalWithdrawMoney = summary.totalWithdrawMoney;
        } else {
            // Without banking management the expected cash is worked out locally: 1000 at opening
            // and 4500 in sales give 5500, and 5450 declared is then a variance of -50.
            result.systemAmount = shift_->batchOpenTenderAmount + shift_->batchSales;
        }
        result.variance = declared - result.systemAmount;
    } else if (validateOpening) {
        auto fetching = service.fetchLastBatchCloseAmount();
        result.systemAmount = co_await std::move(fetching);
        result.variance = declared - result.systemAmount;
    }
    // After the awaits above, only locals have been used. The remarks dialog needs the live page
    // as its context, so this is the point to stop. The text is not seen, since submit() also
    // finds the dialog gone.
    if (!self) throw CashDeclarationError(QStringLiteral("Open shift details are unavailable."));
    // The limit lies just under one hundredth, so a real difference of 0.01 asks for remarks even
    // if it is stored as slightly less, while rounding noise does not.
    if (std::abs(result.variance) > 0.009) {
        auto asking = showVarianceRemarksDialog(this, result.variance, closing_);
        const std::optional<QString> remarks = co_await std::move(asking);
        // Reached when the remarks dialog went away without "Save". The whole submission fails,
        // and the user has to press "Done" and confirm again.
        if (!remarks || remarks->trimmed().isEmpty()) throw CashDeclarationError(QStringLiteral("Please enter variance remarks."));
        result.varianceRemarks = remarks->trimmed();
    }
    co_return result;
}

}  // namespace rodi

#include "moc_cash_declaration_dialog.cpp"
