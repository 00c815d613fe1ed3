/*
 * Lets the user pick one category in a dialog and draws one expense order as a card that can be
 * tapped. The dialog keeps the choice as id text taken from the combo box's item data and hands it
 * back through the navigator's pop, which ends the wait in the static opener. The card copies what
 * it shows into labels when it is built and keeps just the order's id and the tap callback, so a
 * changed order needs a new card. Its text helpers are static, so the list page can write its
 * total in the same form.
 */
#include "rodi/app/ui/expense_management/expense_list_elements.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

QLabel* expensePlainLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Names come from the back office: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

// The list and the selected id are taken by value: they live in the coroutine's frame and do not
// depend on the caller's variables.
QCoro::Task<std::optional<QString>> CategoryFilterDialog::show(QWidget* context,
                                                              std::vector<zt_core::ExpenseCategoryDto> categories,
                                                              QString selected) {
    auto* dialog = new CategoryFilterDialog(categories, selected, context);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, true, 400);
    const QVariant result = co_await std::move(showing);
    // Cancel pops without a value, which arrives as an invalid QVariant. Save pops a text, so
    // choosing all categories gives "-1" and stays distinct from no choice.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toString();
}

CategoryFilterDialog::CategoryFilterDialog(const std::vector<zt_core::ExpenseCategoryDto>& categories,
                                           const QString& selected, QWidget* parent)
    : QWidget(parent), selected_(selected) {
    // The style sheet selects by this name, so the white rounded background stays off the child
    // widgets. A plain QWidget subclass paints such a background only with WA_StyledBackground
    // set.
    setObjectName(QStringLiteral("categoryFilterDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#categoryFilterDialog { background: white; border-radius: 16px; }"));
    setFixedWidth(400);
    const auto texts = zt_widgets::textsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(expensePlainLabel(texts->filter_by_category(), QStringLiteral("categoryFilterTitle"),
                                 QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"), this));

    auto* caption = expensePlainLabel(texts->category(), QStringLiteral("categoryFilterCaption"),
                               QStringLiteral("font-size: 12px; color: #5B6B86;"), this);
    column->addWidget(caption);
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("categoryFilterBox"));
    box_->setMinimumHeight(44);
    box_->setStyleSheet(QStringLiteral(
        "QComboBox { border: 1px solid #C9D3E3; border-radius: 8px; padding: 0 10px; font-size: 14px; color: #161747; "
        "background: white; } QComboBox:focus { border: 2px solid #1E63E9; }"
        " QComboBox::drop-down { border: none; width: 28px; }"
        " QComboBox::down-arrow { image: url(:/packages/zt_widgets/assets/svg/drop_down_arrow.svg); width: 14px; "
        "height: 14px; }"));
    caption->setBuddy(box_);
    box_->addItem(texts->all(), QStringLiteral("-1"));
    for (const auto& category : categories) box_->addItem(category.categoryName, QString::number(category.categoryID));
    // Ids are compared as text, the form in which they were added. With categories 3 and 7, a
    // selected "7" is found at index 2, because "All" holds index 0; a selected "9" gives -1 and
    // falls back to index 0.
    const int at = box_->findData(selected_);
    box_->setCurrentIndex(at < 0 ? 0 : at);
    // An id that is no longer listed stands for all categories.
    if (at < 0) selected_ = QStringLiteral("-1");
    // Connected after the box is filled and set, so the first addItem, which makes "All" current,
    // cannot overwrite the id passed in. An index of -1 has no data and leaves the last choice
    // standing.
    connect(box_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant value = box_->itemData(index);
        if (value.isValid()) selected_ = value.toString();
    });
    column->addWidget(box_);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    // Both button callbacks go through this guarded pointer, so a call that comes after the dialog
    // is destroyed does nothing.
    QPointer<CategoryFilterDialog> self(this);
    zt_widgets::AccentButtonOptions cancelLook;
    cancelLook.height = 50;
    auto* cancel = new zt_widgets::AccentButton(
        texts->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self); }, cancelLook, this);
    cancel->setObjectName(QStringLiteral("categoryFilterCancel"));
    auto* saveButton = new zt_core::PrimaryButton(texts->save(), true, {}, this);
    saveButton->setObjectName(QStringLiteral("categoryFilterSave"));
    connect(saveButton, &QPushButton::clicked, this, [self] { if (self) self->save(); });
    buttons->addWidget(cancel, 1);
    buttons->addWidget(saveButton, 1);
    column->addLayout(buttons);
}

void CategoryFilterDialog::save() { zt_core::AppNavigator::pop(this, selected_); }

// While the drop-down list is open, Enter is not taken as Save. Other keys go on to the base
// class, which lets them reach the parent.
void CategoryFilterDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !box_->view()->isVisible()) {
        event->accept();
        // The repeats of an Enter held on the chip that opened the dialog
        // would save it at once, and the chip behind would open it again:
        // only a fresh press saves.
        if (!event->isAutoRepeat()) save();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The order is read only during construction; no reference to it is kept, so it may go away while
// the tile lives.
ExpenseOrderTile::ExpenseOrderTile(const zt_core::ExpenseOrderSummaryDto& order, std::function<void()> onTap,
                                   QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("expenseOrderTile"));
    setProperty("expenseOrderID", order.expenseOrderID);
    // Focus by Tab and by click is what lets the key handler receive Enter and Space, and lets the
    // list page chain the tiles in its tab order.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#expenseOrderTile { background: white; border-radius: 8px; border: 1px solid #E6EBF3; }"
                                 "#expenseOrderTile:focus { border: 2px solid #1E63E9; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto* left = new QVBoxLayout();
    left->setSpacing(4);
    const QString strong = QStringLiteral("font-size: 14px; font-weight: 600; color: #161747; background: transparent;");
    const QString grey = QStringLiteral("font-size: 12px; color: #737491; background: transparent;");
    auto* name = expensePlainLabel(order.accountName, QStringLiteral("expenseTileName"), strong, this);
    name->setMinimumWidth(0);
    // The ignored width hint keeps a long account name from widening the row: the name gets the
    // space left beside the amount and is cut there.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    left->addWidget(name);
    left->addWidget(expensePlainLabel(whenText(order), QStringLiteral("expenseTileWhen"), grey, this));
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(4);
    auto* amount = expensePlainLabel(amountText(order.expenseAmount), QStringLiteral("expenseTileAmount"), strong, this);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(amount);
    auto* count = expensePlainLabel(QString::number(order.itemCount) + QStringLiteral(" Items"),
                             QStringLiteral("expenseTileItems"), grey, this);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(count);
    row->addLayout(right);
}

// The trim matters when one part is missing: a date "2024-05-01" with an empty time gives
// "2024-05-01" without a trailing blank, and two empty parts give an empty text.
QString ExpenseOrderTile::whenText(const zt_core::ExpenseOrderSummaryDto& order) {
    return (order.orderDate + QLatin1Char(' ') + order.orderTime).trimmed();
}

// The currency code is read from the session at each call, so a text already placed in a label
// keeps the code it was made with. With the code "INR", 1234567.5 becomes "INR 12,34,567.50".
QString ExpenseOrderTile::amountText(double amount) {
    return zt_auth::SessionManager::instance().currencyCode() + QLatin1Char(' ') + zt_core::addCommaToDouble(amount);
}

// A tap counts on release and only inside the tile, so dragging off before letting go cancels it.
// The callback is tested because calling an empty std::function throws.
void ExpenseOrderTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// A key held down taps once; its repeats are passed to the base class instead of opening the order
// again.
void ExpenseOrderTile::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        !event->isAutoRepeat()) {
        event->accept();
        if (onTap_) onTap_();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace rodi
