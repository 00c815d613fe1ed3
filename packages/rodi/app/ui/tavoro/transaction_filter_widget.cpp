/*
 * Lets the user edit a transaction filter on a page of its own and hands the result back to the
 * awaiting caller. The page works on its own copy, choice_: taps, checks and picked dates change
 * that copy, and redraw then rebuilds the date texts, chips and option boxes from it, so the
 * controls never hold state of their own. Apply pops the page with the current data, while the
 * back button pops it without a value. The caller's filter therefore stays as it was until Apply.
 */
#include "rodi/app/ui/tavoro/transaction_filter_widget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

using namespace rail_pages;

namespace {

// A date field: its date or the placeholder above a line; a tap picks.
class FilterDateField : public TapFrame {
public:
    // The name is the base for the object names: filterStartDate gives filterStartDateTitle and
    // filterStartDateValue. The value label starts empty and is public so that the page's redraw
    // can fill it.
    FilterDateField(const QString& title, const QString& name, std::function<void()> onTap, QWidget* parent)
        : TapFrame(std::move(onTap), parent) {
        setObjectName(name);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(textLabel(title, name + QStringLiteral("Title"), this, QStringLiteral("color: #6B7280;")));
        value = textLabel(QString(), name + QStringLiteral("Value"), this, QStringLiteral("font-size: 15px;"));
        column->addWidget(value);
        column->addWidget(dashedLine(this));
    }
    QLabel* value = nullptr;
};

// 5 March 2024 gives "05/03/24"; an unset date gives the placeholder in the same pattern.
QString shownDate(const std::optional<QDate>& date) {
    return date ? date->toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("DD/MM/YY");
}

}  // namespace

// Suspends until the page is popped, then turns the untyped answer of the navigator back into
// filter data.
QCoro::Task<std::optional<tavoro::TransactionFilterData>> TransactionFilterWidget::navigate(
    QWidget* context, std::optional<tavoro::TransactionFilterData> filter) {
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, new TransactionFilterWidget(filter));
    // A pop without a value arrives as an invalid QVariant and becomes nullopt. That differs from
    // a cleared filter that was applied, which still comes back as a value, so callers can tell
    // "left alone" from "cleared".
    if (!answer.canConvert<tavoro::TransactionFilterData>() || !answer.isValid()) co_return std::nullopt;
    co_return answer.value<tavoro::TransactionFilterData>();
}

TransactionFilterWidget::TransactionFilterWidget(std::optional<tavoro::TransactionFilterData> filter, QWidget* parent)
    : QWidget(parent), choice_(std::move(filter)) {
    setObjectName(QStringLiteral("transactionFilterWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#transactionFilterWidget { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(14);
    column->addLayout(backHeader(QStringLiteral("Transaction Filters"), QStringLiteral("filterBack"),
                                 QStringLiteral("filterTitle"), this, [this] { zt_core::AppNavigator::pop(this); }));
    auto* dates = new QHBoxLayout;
    // The field callbacks hold a QPointer, so a tap delivered after the page is gone does nothing.
    QPointer<TransactionFilterWidget> self(this);
    auto* startField = new FilterDateField(QStringLiteral("Start Date"), QStringLiteral("filterStartDate"), [self] {
        if (self) self->pickDate(true);
    }, this);
    auto* endField = new FilterDateField(QStringLiteral("End Date"), QStringLiteral("filterEndDate"), [self] {
        if (self) self->pickDate(false);
    }, this);
    // The page keeps just the two value labels; redraw writes to them, so they have to be set
    // before it first runs.
    start_ = startField->value;
    end_ = endField->value;
    dates->addWidget(startField, 1);
    dates->addSpacing(16);
    dates->addWidget(endField, 1);
    column->addLayout(dates);
    column->addWidget(textLabel(QStringLiteral("Select Category"), QStringLiteral("filterCategoryHeading"), this,
                                QStringLiteral("font-weight: 600;")));
    auto* chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    // The chips stay on one row of fixed height; when they don't fit the width, the area scrolls
    // sideways.
    chipScroll->setFixedHeight(48);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* chipHolder = new QWidget;
    chips_ = new QHBoxLayout(chipHolder);
    chips_->setContentsMargins(0, 0, 0, 0);
    chipScroll->setWidget(chipHolder);
    column->addWidget(chipScroll);
    options_ = new QVBoxLayout;
    column->addLayout(options_);
    column->addStretch(1);
    auto* footer = new QHBoxLayout;
    auto* clear = outlinedButton(QStringLiteral("Clear All"), QStringLiteral("filterClearAll"), this);
    connect(clear, &QPushButton::clicked, this, &TransactionFilterWidget::clearAll);
    auto* applyButton = filledButton(QStringLiteral("Apply"), QStringLiteral("filterApply"), this);
    // Recolours the shared button style by text replacement, which depends on that style
    // containing #2A6AB4; without a match the button keeps its usual colour.
    applyButton->setStyleSheet(applyButton->styleSheet().replace(QStringLiteral("#2A6AB4"), QStringLiteral("#161747")));
    connect(applyButton, &QPushButton::clicked, this, &TransactionFilterWidget::apply);
    footer->addWidget(clear, 1);
    footer->addWidget(applyButton, 1);
    column->addLayout(footer);
    // Comes last because redraw uses the date labels and both layouts created above. It also shows
    // the filter that was passed in.
    redraw();
}

// Rebuilds the chips and options from scratch instead of updating them, since a change of category
// brings a different set of options. Code that changes choice_ has to call this afterwards to be
// seen.
void TransactionFilterWidget::redraw() {
    start_->setText(shownDate(choice_.data().startDate));
    end_->setText(shownDate(choice_.data().endDate));
    cart_options::clearLayout(chips_);
    cart_options::clearLayout(options_);
    const bool anyChecked = !choice_.data().selectedOptions.empty();
    QPointer<TransactionFilterWidget> self(this);
    for (const QString& category : tavoro::filterCategories()) {
        auto* chip = new QPushButton(category, chips_->parentWidget());
        chip->setObjectName(QStringLiteral("filterChip"));
        chip->setProperty("category", category);
        // Being selected wins over the grey look: with an option checked, the selected chip stays
        // blue and the others turn grey. Grey chips remain clickable, and selectCategory decides
        // whether the tap is accepted.
        const bool selected = category == choice_.data().selectedCategory;
        QString style = selected ? QStringLiteral("background: #2A6AB4; color: white; border: none;")
                        : anyChecked ? QStringLiteral("background: #EEF0F3; color: #A0A6AF; border: none;")
                                     : QStringLiteral("background: white; color: #6B7280; border: 1px solid #CBD2D9;");
        chip->setStyleSheet(QStringLiteral("QPushButton { %1 border-radius: 16px; padding: 6px 14px; }").arg(style));
        connect(chip, &QPushButton::clicked, this, [self, category] {
            if (self) self->tapCategory(category);
        });
        chips_->addWidget(chip);
    }
    chips_->addStretch(1);
    for (const auto& option : choice_.currentCategoryItems()) {
        auto* box = new QCheckBox(option.label, this);
        box->setObjectName(QStringLiteral("filterOption"));
        box->setChecked(choice_.isChecked(option));
        // The handler outlives this loop, so it keeps its own copy of the label instead of a
        // reference to the option.
        const QString label = option.label;
        // The clicked signal comes from the user's action and not from setChecked, so restoring
        // the box state above cannot feed back into the choice.
        connect(box, &QCheckBox::clicked, this, [self, label](bool checked) {
            if (self) self->setOptionChecked(label, checked);
        });
        options_->addWidget(box);
    }
}

// selectCategory returns a message when it refuses the change. The message is shown as an error
// and the page is left as drawn.
void TransactionFilterWidget::tapCategory(const QString& category) {
    if (const auto refusal = choice_.selectCategory(category)) {
        zt_core::showSnackBar(this, *refusal, {zt_core::AlertType::error, 2000});
        return;
    }
    redraw();
}

// The option is looked up again by its label among the current category's items; a label not found
// there changes nothing. The redraw also updates the chips, whose colours depend on whether
// something is checked.
void TransactionFilterWidget::setOptionChecked(const QString& label, bool checked) {
    for (const auto& option : choice_.currentCategoryItems())
        if (option.label == label) choice_.setChecked(option, checked);
    redraw();
}

void TransactionFilterWidget::setDates(std::optional<QDate> start, std::optional<QDate> end) {
    choice_.setStartDate(start);
    choice_.setEndDate(end);
    redraw();
}

// One picker serves both fields: true edits the start date, false the end date. It opens on the
// date already chosen, or on today, and offers 1 January 2020 up to today.
QCoro::Task<void> TransactionFilterWidget::pickDate(bool start) {
    QPointer<TransactionFilterWidget> self(this);
    const auto current = start ? choice_.data().startDate : choice_.data().endDate;
    const QDate today = QDate::currentDate();
    const auto picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(
        this, true, current.value_or(today), QDate(2020, 1, 1), today);
    // The page may have been destroyed while the picker was open, so self is tested before members
    // are touched. A dismissed picker leaves the old date in place.
    if (!self || !picked) co_return;
    if (start) choice_.setStartDate(*picked);
    else choice_.setEndDate(*picked);
    redraw();
}

void TransactionFilterWidget::apply() { zt_core::AppNavigator::pop(this, QVariant::fromValue(choice_.data())); }

// Resets the page's copy and stays open; the caller learns of it through Apply.
void TransactionFilterWidget::clearAll() {
    choice_.clearAll();
    redraw();
}

}  // namespace rodi

#include "moc_transaction_filter_widget.cpp"
