/*
 * Asks for the category, name and amount of one expense line and returns them to the awaiting
 * caller. show() builds the dialog, waits for it to close and turns the popped value into an
 * optional result. The chosen category lives in selected_, which the combo box writes and both
 * showLimit() and confirm() read. confirm() pops with a result only when all three inputs pass,
 * while Cancel pops without one.
 */
#include "rodi/app/ui/expense_management/add_expense_item_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "rodi/app/ui/common/plain_label.h"
#include "rodi/domain/expense_management/expense_draft.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kExpenseItemFieldStyle = QStringLiteral(
    "QLineEdit, QComboBox { border: 1px solid #C9D3E3; border-radius: 8px; padding: 0 10px; font-size: 14px; "
    "color: #161747; background: white; min-height: 42px; }"
    " QLineEdit:focus, QComboBox:focus { border: 2px solid #1E63E9; }"
    " QComboBox:disabled { background: #F1F4F9; color: #5B6B86; }"
    " QComboBox::drop-down { border: none; width: 28px; }"
    " QComboBox::down-arrow { image: url(:/packages/zt_widgets/assets/svg/drop_down_arrow.svg); width: 14px; "
    "height: 14px; }");
const QString kExpenseItemCaptionStyle = QStringLiteral("font-size: 12px; color: #5B6B86;");
const QString kExpenseItemErrorStyle = QStringLiteral("font-size: 12px; color: #DC2626;");

// Starts hidden, so the layout gives it no room until there is a message to show.
QLabel* expenseItemFieldError(const QString& name, QWidget* parent) {
    QLabel* label = plainStyledLabel(QString(), kExpenseItemErrorStyle, parent, name);
    label->hide();
    return label;
}

// An empty text clears the message and hides the label, so one call serves both a failed and a
// passed check.
void setExpenseItemError(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

}  // namespace

// A given number makes this an edit and comes back unchanged in the result. A given category is
// preselected and locked. The result is nullopt when the dialog closes without a confirmed line.
QCoro::Task<std::optional<AddExpenseItemResult>> AddExpenseItemDialog::show(
    QWidget* context, std::vector<zt_core::ExpenseCategoryDto> categories, std::optional<int> number,
    std::optional<double> amount, std::optional<QString> name, std::optional<zt_core::ExpenseCategoryDto> category) {
    auto* dialog = new AddExpenseItemDialog(std::move(categories), number, amount, std::move(name), std::move(category),
                                            context);
    zt_core::AdaptiveDialogOptions options;
    // A click beside the dialog does not close it, so a slip does not lose what was typed.
    options.barrierDismissible = false;
    // A third of a wide window, never narrower than the 420 its fields need:
    // at 800 a third would cut the fields and Add off at the dialog's edge.
    const int windowWidth = zt_core::ContextExt::screenWidth(zt_core::Navigator::of(context));
    // With a kWidth of 420, a window of 800 gives 0.525, one of 1600 gives 0.2625 and is raised to
    // 0.32 (512 px), and one narrower than 420 is capped at its full width. A width of 0 skips the
    // division and takes 0.32.
    options.dialogWidthRatio =
        windowWidth > 0 ? std::clamp(static_cast<double>(kWidth) / windowWidth, 0.32, 1.0) : 0.32;
    options.isScrollControlled = true;
    auto showing = zt_core::AppNavigator::adaptiveDialog(context, dialog, options);
    const QVariant result = co_await std::move(showing);
    // Cancel pops no value, which leaves a QVariant that cannot convert to the result type.
    if (!result.canConvert<AddExpenseItemResult>()) co_return std::nullopt;
    co_return result.value<AddExpenseItemResult>();
}

AddExpenseItemDialog::AddExpenseItemDialog(std::vector<zt_core::ExpenseCategoryDto> categories,
                                           std::optional<int> number, std::optional<double> amount,
                                           std::optional<QString> name,
                                           std::optional<zt_core::ExpenseCategoryDto> category, QWidget* parent)
    : QWidget(parent), categories_(std::move(categories)), number_(number), selected_(std::move(category)) {
    setObjectName(QStringLiteral("addExpenseItemDialog"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // sets.
    setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the white rounded background to the dialog itself, while the
    // appended field rules reach the line edits and the combo box inside it.
    setStyleSheet(QStringLiteral("#addExpenseItemDialog { background: white; border-radius: 16px; }") + kExpenseItemFieldStyle);
    setMinimumWidth(320);
    const auto texts = zt_widgets::textsOf(parent);
    const bool editing = number_.has_value();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    column->addWidget(plainStyledLabel(editing ? texts->edit_expense_item() : texts->add_expense_item(),
                                       QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"), this,
                                       QStringLiteral("expenseItemTitle")));
    column->addSpacing(6);

    auto* categoryCaption = plainStyledLabel(texts->category(), kExpenseItemCaptionStyle, this, QStringLiteral("expenseItemCategoryCaption"));
    column->addWidget(categoryCaption);
    categoryBox_ = new QComboBox(this);
    categoryBox_->setObjectName(QStringLiteral("expenseItemCategory"));
    categoryBox_->setPlaceholderText(texts->category());
    // Each entry carries its category id as data, so later lookups do not depend on its position
    // or its text.
    for (const auto& entry : categories_) categoryBox_->addItem(entry.categoryName, QVariant::fromValue(entry.categoryID));
    // The index is set before the signal is connected, because the handler calls showLimit() and
    // limit_ does not exist yet. With no category given, -1 leaves the placeholder showing.
    categoryBox_->setCurrentIndex(selected_ ? categoryBox_->findData(QVariant::fromValue(selected_->categoryID)) : -1);
    // The expense's category holds for all its lines.
    categoryBox_->setEnabled(!selected_.has_value());
    categoryCaption->setBuddy(categoryBox_);
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no entry is current; selected_ then keeps its value.
        if (index < 0) return;
        const qint64 id = categoryBox_->itemData(index).toLongLong();
        for (const auto& entry : categories_) {
            if (entry.categoryID == id) {
                // The whole entry is copied, not just the id, since showLimit() needs its limit
                // and confirm() returns it.
                selected_ = entry;
                break;
            }
        }
        showLimit();
    });
    column->addWidget(categoryBox_);
    categoryError_ = expenseItemFieldError(QStringLiteral("expenseItemCategoryError"), this);
    column->addWidget(categoryError_);
    limit_ = plainStyledLabel(QString(), QStringLiteral("font-size: 12px; color: #1E63E9;"), this,
                              QStringLiteral("expenseItemLimit"));
    column->addWidget(limit_);
    // A preselected category raised no signal, so its limit has to be shown by hand here.
    showLimit();

    auto* nameCaption = plainStyledLabel(texts->name(), kExpenseItemCaptionStyle, this, QStringLiteral("expenseItemNameCaption"));
    column->addWidget(nameCaption);
    name_ = new QLineEdit(name.value_or(QString()), this);
    name_->setObjectName(QStringLiteral("expenseItemName"));
    nameCaption->setBuddy(name_);
    column->addWidget(name_);
    nameError_ = expenseItemFieldError(QStringLiteral("expenseItemNameError"), this);
    column->addWidget(nameError_);

    auto* amountCaption = plainStyledLabel(texts->amount(), kExpenseItemCaptionStyle, this, QStringLiteral("expenseItemAmountCaption"));
    column->addWidget(amountCaption);
    amount_ = new QLineEdit(amount ? zt_core::doubleToQString(*amount) : QString(), this);
    amount_->setObjectName(QStringLiteral("expenseItemAmount"));
    // Digits and one point, no sign: what the numeric keyboard offers.
    amount_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), amount_));
    // The hint only steers on-screen keyboards; the validator is what restricts typing. Its
    // pattern also matches an empty field and a lone ".", so confirm() still has to read the text
    // as a number.
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amountCaption->setBuddy(amount_);
    column->addWidget(amount_);
    amountError_ = expenseItemFieldError(QStringLiteral("expenseItemAmountError"), this);
    column->addWidget(amountError_);
    column->addSpacing(10);
    // As a full-height bottom sheet the fields stay together at the top.
    column->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    // The button and key callbacks hold this guarded pointer, which turns null when the dialog is
    // destroyed, so a late call does nothing.
    QPointer<AddExpenseItemDialog> self(this);
    zt_widgets::AccentButtonOptions cancelLook;
    cancelLook.height = 45;
    cancelLook.fontSize = 13;
    auto* cancel = new zt_widgets::AccentButton(
        texts->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self); }, cancelLook, this);
    cancel->setObjectName(QStringLiteral("expenseItemCancel"));
    auto* confirmButton = new zt_core::PrimaryButton(editing ? texts->update() : texts->add(), true, {}, this);
    confirmButton->setObjectName(QStringLiteral("expenseItemConfirm"));
    connect(confirmButton, &QPushButton::clicked, this, [self] { if (self) self->confirm(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(confirmButton, 1);
    column->addLayout(buttons);

    // Each call puts the second widget right after the first, so the calls must follow the chain
    // in order. When the category is locked, Tab passes over the disabled box.
    setTabOrder(categoryBox_, name_);
    setTabOrder(name_, amount_);
    setTabOrder(amount_, cancel);
    setTabOrder(cancel, confirmButton);
    // The keys run the same two actions as the buttons, so a line confirmed from the keyboard goes
    // through the same checks.
    zt_widgets::DialogKeys::install(this, [self] { if (self) self->confirm(); },
                                    [self] { if (self) zt_core::AppNavigator::pop(self); });
}

// Runs once while the dialog is built and again on each new choice. A limit of 0 or less counts as
// no limit and hides the line, as does having no category.
void AddExpenseItemDialog::showLimit() {
    const bool limited = selected_ && selected_->maxAmountAllowed > 0;
    if (limited) {
        // The currency code, a space and the amount with separators go into the translated
        // sentence as one piece.
        limit_->setText(zt_widgets::textsOf(this)->max_allowed_amount(
            zt_auth::SessionManager::instance().currencyCode() + QLatin1Char(' ') +
            zt_core::addCommaToDouble(selected_->maxAmountAllowed)));
    }
    limit_->setVisible(limited);
}

// Closes the dialog with a result, or leaves it open with a message under each field that failed.
void AddExpenseItemDialog::confirm() {
    const auto texts = zt_widgets::textsOf(this);
    // Empty when the text is not an amount the reader accepts; the same value then decides the
    // message, the check and the result.
    const std::optional<double> amount = readExpenseItemAmount(amount_->text());
    // All three messages are set on every attempt, so the user sees every problem at once and
    // messages for corrected fields disappear.
    setExpenseItemError(categoryError_, selected_ ? QString() : texts->please_select_a_category());
    setExpenseItemError(nameError_, name_->text().trimmed().isEmpty() ? texts->required_field() : QString());
    setExpenseItemError(amountError_, amount ? QString() : texts->enter_a_valid_amount());
    if (!selected_ || name_->text().trimmed().isEmpty() || !amount) {
        // Messages that appear or vanish change the height the dialog needs, so the navigator is
        // asked to fit it again.
        if (auto* nav = zt_core::Navigator::of(this)) nav->refit(this);
        return;
    }
    // The name is stored trimmed, just as it was checked: " Taxi " comes back as "Taxi". The
    // values are matched by position, so their order must follow the result type; number_ is empty
    // for a new line.
    AddExpenseItemResult result{*selected_, name_->text().trimmed(), *amount, number_};
    // The QVariant must hold exactly the type show() asks for, or the confirmed line would be
    // taken for a cancel.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(result));
}

}  // namespace rodi
