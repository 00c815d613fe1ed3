/*
 * Shows a sheet on which the user sets the period and device scope of the sales summary.
 * SalesSummaryFilter copies the caller's cubits into working ones of its own; the period and scope
 * cards write choices to these copies and redraw on their stateChanged signal, so the cubit and
 * not the widget holds the choice. Saving checks the period, writes the copies back to the
 * caller's cubits and pops the sheet with the period and scope. Cancel or Escape pops it with no
 * value and leaves the caller's cubits alone. navigate opens the sheet and turns these endings
 * into a value or nullopt.
 */
#include "rodi/app/ui/report/sales_summary/sales_summary_filter.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

using zt_core::DateFilter;
using zt_core::ViewDataFor;

namespace {

const QString kFilterTag = QStringLiteral("SalesSummaryFilter");

// The style rule names this one frame. A bare QFrame rule would also reach the labels inside, as
// QLabel derives from QFrame. The name serves as both object name and selector, so it has to be a
// plain identifier.
QFrame* filterWhiteCard(const QString& name, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 12px; }").arg(name));
    return card;
}

QLabel* filterCardLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #1F2937;"));
    return label;
}

// Hours and minutes: a picked time carries no seconds.
QString filterTimeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm")); }

}  // namespace

// ---- the period card ----

SelectDateCard::SelectDateCard(SelectDateCubit* dates, QWidget* parent) : QWidget(parent), dates_(dates) {
    setObjectName(QStringLiteral("selectDateCard"));
    const auto texts = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* card = filterWhiteCard(QStringLiteral("selectDateFrame"), this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(filterCardLabel(texts->selectDate(), card));

    // The order matters: the buttons go into types_ in this order with the custom one last, and
    // typeButton and refresh use the DateFilter value as the index. So today has to be 0, thisWeek
    // 1, thisMonth 2, thisYear 3 and customDate 4; a new period needs the same place here and in
    // the enum.
    const struct {
        DateFilter type;
        QString caption;
        const char* name;
    } quick[] = {{DateFilter::today, texts->today(), "dateTypeToday"},
                 {DateFilter::thisWeek, texts->thisWeek(), "dateTypeThisWeek"},
                 {DateFilter::thisMonth, texts->thisMonth(), "dateTypeThisMonth"},
                 {DateFilter::thisYear, texts->thisYear(), "dateTypeThisYear"}};
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    int index = 0;
    for (const auto& q : quick) {
        auto* button = new zt_core::SingleSelectedOutlinedButton(q.caption, false, QIcon(), card);
        button->setObjectName(QString::fromLatin1(q.name));
        button->setMinimumHeight(40);
        const DateFilter type = q.type;
        connect(button, &QPushButton::clicked, this, [this, type] {
            if (dates_) dates_->selectDateType(type);
        });
        // Two columns are filled row by row: index 2, this month, lands in row 1, column 0.
        grid->addWidget(button, index / 2, index % 2);
        grid->setColumnStretch(index % 2, 1);
        types_.push_back(button);
        ++index;
    }
    column->addLayout(grid);
    auto* custom = new zt_core::SingleSelectedOutlinedButton(texts->customDateRange(), false,
                                                             QIcon(QStringLiteral(":/assets/svg/date_range.svg")), card);
    custom->setObjectName(QStringLiteral("dateTypeCustom"));
    custom->setMinimumHeight(40);
    connect(custom, &QPushButton::clicked, this, [this] {
        if (dates_) dates_->selectDateType(DateFilter::customDate);
    });
    types_.push_back(custom);
    column->addWidget(custom);
    column->addWidget(customDateRange());

    // refresh touches the type buttons and the custom fields, so it is connected and first run
    // only after customDateRange has made them. Without a cubit it returns at once and the card
    // stays as built.
    if (dates_) connect(dates_, &zt_core::StateNotifier::stateChanged, this, &SelectDateCard::refresh);
    refresh();
}

// Builds the rows for a custom period and returns them for the constructor to place. custom_ is
// set first because customField makes it the parent of each field; refresh shows the rows only
// while the custom type is chosen.
QWidget* SelectDateCard::customDateRange() {
    const auto texts = zt_widgets::textsOf(this);
    custom_ = new QWidget(this);
    custom_->setObjectName(QStringLiteral("customDateRows"));
    auto* rows = new QVBoxLayout(custom_);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setSpacing(10);
    const auto row = [&](QPushButton* date, QPushButton* time) {
        auto* line = new QHBoxLayout;
        line->addWidget(date, 1);
        line->addSpacing(16);
        line->addWidget(time);
        rows->addLayout(line);
    };
    startDate_ = customField(texts->startDate(), QStringLiteral("customStartDate"));
    startTime_ = customField(texts->time(), QStringLiteral("customStartTime"));
    endDate_ = customField(texts->endDate(), QStringLiteral("customEndDate"));
    endTime_ = customField(texts->time(), QStringLiteral("customEndTime"));
    row(startDate_, startTime_);
    row(endDate_, endTime_);
    // A slot cannot wait for a coroutine, so each picker task is handed to runGuarded along with
    // the tag. The flag tells start (true) from end (false).
    connect(startDate_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickDate(true), kFilterTag); });
    connect(endDate_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickDate(false), kFilterTag); });
    connect(startTime_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickTime(true), kFilterTag); });
    connect(endTime_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickTime(false), kFilterTag); });
    invalid_ = new QLabel(texts->invalidDateTimeRange(), custom_);
    invalid_->setObjectName(QStringLiteral("customRangeInvalid"));
    invalid_->setTextFormat(Qt::PlainText);
    invalid_->setWordWrap(true);
    invalid_->setStyleSheet(QStringLiteral("color: #D32F2F; font-weight: 700;"));
    rows->addWidget(invalid_);
    return custom_;
}

// A label over its value in bold, underlined: the whole field is one button.
QPushButton* SelectDateCard::customField(const QString& label, const QString& name) {
    auto* field = new QPushButton(custom_);
    field->setObjectName(name);
    field->setCursor(Qt::PointingHandCursor);
    field->setFlat(true);
    field->setMinimumHeight(52);
    field->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; border: none; border-bottom: 1px solid #9CA3AF; padding: 2px 0; }"
        "QPushButton:focus { border-bottom: 2px solid #1565C0; }"));
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 2, 0, 4);
    column->setSpacing(2);
    auto* caption = new QLabel(label, field);
    caption->setTextFormat(Qt::PlainText);
    caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px;"));
    auto* value = new QLabel(field);
    // refresh finds the value label by this name within the field, so the name has to stay the
    // same in both places.
    value->setObjectName(QStringLiteral("fieldValue"));
    value->setTextFormat(Qt::PlainText);
    value->setStyleSheet(QStringLiteral("color: #111827; font-size: 14px; font-weight: 700;"));
    // Clicks on the two labels pass through to the button, so the whole field reacts.
    for (QLabel* l : {caption, value}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(caption);
    column->addWidget(value);
    field->setMinimumWidth(90);
    return field;
}

// This relies on types_ following the enum order; at() throws std::out_of_range for a value past
// the last button.
zt_core::SingleSelectedOutlinedButton* SelectDateCard::typeButton(DateFilter type) const {
    return types_.at(static_cast<size_t>(type));
}

QCoro::Task<void> SelectDateCard::pickDate(bool start) {
    // The flag is shared with pickTime, so a second click on any of the four fields does nothing
    // while a dialog is open.
    if (picking_) co_return;
    picking_ = true;
    QPointer<SelectDateCard> self(this);
    const std::optional<QDate> picked = co_await zt_core::datePickerDialog(this);
    // The card may be destroyed while the dialog is open. After the wait, self has to be tested
    // before any member is touched, picking_ included.
    if (!self) co_return;
    // Cleared before the result is looked at, so a cancelled dialog also frees the fields for the
    // next click.
    picking_ = false;
    if (!picked || !dates_) co_return;
    // The dialog yields a date alone, so midnight fills the time part; the time of day is picked
    // through pickTime.
    const QDateTime date(*picked, QTime(0, 0));
    if (start) {
        dates_->updateStartDate(date);
    } else {
        dates_->updateEndDate(date);
    }
}

// Takes the same course as pickDate for the time of day: one dialog at a time, self tested after
// the wait, and the flag cleared before an empty pick ends it.
QCoro::Task<void> SelectDateCard::pickTime(bool start) {
    if (picking_) co_return;
    picking_ = true;
    QPointer<SelectDateCard> self(this);
    const std::optional<QTime> picked = co_await zt_core::timePickerDialog(this);
    if (!self) co_return;
    picking_ = false;
    if (!picked || !dates_) co_return;
    if (start) {
        dates_->updateStartTime(*picked);
    } else {
        dates_->updateEndTime(*picked);
    }
}

void SelectDateCard::refresh() {
    if (!dates_) return;
    const SelectDateState& s = dates_->state();
    // Only the button at the type's index is marked: for thisMonth that is i = 2.
    for (size_t i = 0; i < types_.size(); ++i) types_[i]->setSelected(static_cast<size_t>(s.selectedType) == i);
    const bool custom = s.selectedType == DateFilter::customDate;
    custom_->setVisible(custom);
    const auto setValue = [](QPushButton* field, const QString& text) {
        field->findChild<QLabel*>(QStringLiteral("fieldValue"))->setText(text);
        // The button has no text of its own, as its labels are child widgets, so the value is set
        // as the name that assistive tools read.
        field->setAccessibleName(text);
    };
    // The fields are filled even while hidden, so they are current as soon as custom is chosen.
    setValue(startDate_, zt_core::DateTimeUtils::formatDateToDDMMYYYY(s.customStartDate));
    setValue(endDate_, zt_core::DateTimeUtils::formatDateToDDMMYYYY(s.customEndDate));
    setValue(startTime_, filterTimeText(s.customStartTime));
    setValue(endTime_, filterTimeText(s.customEndTime));
    SelectDateState asCustom = s;
    asCustom.selectedType = DateFilter::customDate;
    // The warning shows a bad range early but blocks nothing; onApply runs the same check and
    // refuses to save.
    invalid_->setVisible(custom && !filterPeriodValid(filterPeriod(asCustom)));
}

// ---- the device-scope card ----

ViewDataForCard::ViewDataForCard(ViewDataForCubit* scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("viewDataForCard"));
    const auto texts = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* card = filterWhiteCard(QStringLiteral("viewDataForFrame"), this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(filterCardLabel(texts->viewDataFor(), card));
    auto* row = new QHBoxLayout;
    thisDevice_ = new QRadioButton(texts->thisDevice(), card);
    thisDevice_->setObjectName(QStringLiteral("scopeThisDevice"));
    allDevices_ = new QRadioButton(texts->allDevices(), card);
    allDevices_->setObjectName(QStringLiteral("scopeAllDevices"));
    // The group makes the choice exclusive: checking one button unchecks the other, so toggled
    // fires on both.
    auto* group = new QButtonGroup(this);
    group->addButton(thisDevice_);
    group->addButton(allDevices_);
    row->addWidget(thisDevice_);
    row->addSpacing(24);
    row->addWidget(allDevices_);
    row->addStretch(1);
    column->addLayout(row);
    // The `on` test drops the signal of the button that loses the choice. The comparison with the
    // state stops an echo: refresh checks a button, which fires toggled, but the cubit already
    // holds that scope.
    connect(thisDevice_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && scope_ && scope_->state() != ViewDataFor::thisDevice) scope_->set(ViewDataFor::thisDevice);
    });
    connect(allDevices_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && scope_ && scope_->state() != ViewDataFor::allDevices) scope_->set(ViewDataFor::allDevices);
    });
    if (scope_) connect(scope_, &zt_core::StateNotifier::stateChanged, this, &ViewDataForCard::refresh);
    refresh();
}

QRadioButton* ViewDataForCard::choice(ViewDataFor scope) const {
    return scope == ViewDataFor::thisDevice ? thisDevice_ : allDevices_;
}

void ViewDataForCard::refresh() {
    if (!scope_) return;
    choice(scope_->state())->setChecked(true);
}

// ---- the user card ----

UserSelectionCard::UserSelectionCard(std::optional<QString> userName, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("userSelectionCard"));
    const auto texts = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame* card = filterWhiteCard(QStringLiteral("userSelectionFrame"), this);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto* line = new QFrame(card);
    line->setObjectName(QStringLiteral("userSelectionLine"));
    line->setStyleSheet(QStringLiteral("QFrame#userSelectionLine { border: none; border-bottom: 1px solid #9CA3AF; }"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 6);
    // An absent name and a name of blanks alone both show the prompt text. Trimming serves the
    // test only: " cashier " would be shown with its spaces.
    const bool named = userName && !userName->trimmed().isEmpty();
    name_ = new QLabel(named ? *userName : texts->selectUser(), line);
    name_->setObjectName(QStringLiteral("userSelectionName"));
    name_->setTextFormat(Qt::PlainText);
    name_->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #111827;"));
    auto* arrow = new QLabel(QStringLiteral("\u25BE"), line);
    arrow->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 16px;"));
    row->addWidget(name_, 1);
    row->addWidget(arrow);
    column->addWidget(line);
}

// ---- the sheet ----

SalesSummaryFilter::SalesSummaryFilter(SelectDateCubit* dates, SelectedUserCubit* user, ViewDataForCubit* scope,
                                       QWidget* parent)
    : QWidget(parent), dates_(dates), user_(user), scope_(scope) {
    setObjectName(QStringLiteral("salesSummaryFilter"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#salesSummaryFilter { background: #F5F7FA; }"));
    const auto texts = zt_widgets::textsOf(this);
    userName_ = zt_auth::SessionManager::instance().userName();
    // The working copies are children of the sheet and go away with it. Each of the caller's
    // cubits may be null: then the user stays as a new cubit has it, the scope starts at
    // thisDevice, and the dates get nullopt, which leaves their start state to SelectDateCubit.
    tempUser_ = new SelectedUserCubit(this);
    if (user_) tempUser_->set(user_->state());
    tempView_ = new ViewDataForCubit(scope_ ? scope_->state() : ViewDataFor::thisDevice, this);
    tempDate_ = new SelectDateCubit(dates_ ? std::optional<SelectDateState>(dates_->state()) : std::nullopt, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(texts->filter(), {}, true, this);
    bar->setObjectName(QStringLiteral("salesSummaryFilterBar"));
    column->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("salesSummaryFilterBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("salesSummaryFilterCards"));
    body->setStyleSheet(QStringLiteral("#salesSummaryFilterCards { background: #F5F7FA; }"));
    auto* cards = new QVBoxLayout(body);
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(12);
    // The scope and date cards get the working copies, which therefore have to exist by now;
    // nothing chosen there reaches the caller before onApply.
    userCard_ = new UserSelectionCard(userName_, body);
    scopeCard_ = new ViewDataForCard(tempView_, body);
    dateCard_ = new SelectDateCard(tempDate_, body);
    cards->addWidget(userCard_);
    cards->addWidget(scopeCard_);
    cards->addWidget(dateCard_);
    cards->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    column->addWidget(bottomButtons());
}

QWidget* SalesSummaryFilter::bottomButtons() {
    const auto texts = zt_widgets::textsOf(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("salesSummaryFilterButtons"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#salesSummaryFilterButtons { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    cancel_ = new QPushButton(texts->cancel(), bar);
    cancel_->setObjectName(QStringLiteral("salesSummaryFilterCancel"));
    cancel_->setMinimumHeight(44);
    cancel_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FDECEC; color: #D32F2F; border: none; border-radius: 8px; font-weight: 600; }"
        "QPushButton:focus { border: 2px solid #D32F2F; }"));
    save_ = new QPushButton(texts->save(), bar);
    save_->setObjectName(QStringLiteral("salesSummaryFilterSave"));
    save_->setMinimumHeight(44);
    save_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #1565C0; color: white; border: none; border-radius: 8px; font-weight: 600; }"
        "QPushButton:focus { border: 2px solid #0D47A1; }"));
    row->addWidget(cancel_, 1);
    row->addWidget(save_, 1);
    connect(cancel_, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    connect(save_, &QPushButton::clicked, this, &SalesSummaryFilter::onApply);
    return bar;
}

void SalesSummaryFilter::onApply() {
    // The three states are read before anything is written, so the test, the caller's cubits and
    // the popped value use the same data even if a listener reacts to one of the writes.
    const std::optional<QString> user = tempUser_->state();
    const ViewDataFor scope = tempView_->state();
    const SelectDateState dates = tempDate_->state();
    const ReportDateRange period = filterPeriod(dates);
    // The test comes before the first write: a bad period leaves the caller's cubits as they were
    // and the sheet open for another try.
    if (!filterPeriodValid(period)) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->invalidDateTimeRange());
        return;
    }
    // The sheet shows the signed-in user and offers no other, so the owner's
    // user is the one it started with.
    if (user_) user_->set(user);
    if (scope_) scope_->set(scope);
    if (dates_) dates_->set(dates);
    // The result carries the computed start and end, while the dates cubit gets the whole
    // selection with its type, such as thisWeek. navigate recognises a saved filter by the type
    // inside this QVariant.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(SalesSummaryFilterData{period.start, period.end, scope}));
}

// Keys reach the sheet only when the focused child leaves them unhandled. Enter then saves, with
// the same period test as the save button, and Escape leaves without a value.
void SalesSummaryFilter::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape: zt_core::AppNavigator::pop(this); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: onApply(); return;
        default: QWidget::keyPressEvent(event);
    }
}

void SalesSummaryFilter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The focus starts on the first choice, so Tab walks the sheet at once.
    QPointer<SalesSummaryFilter> self(this);
    // The focus is set from the event loop, after this show event has returned. The scope is read
    // at that moment, so the focus lands on the radio button that is checked.
    QTimer::singleShot(0, this, [self] {
        if (self && self->scopeCard_) self->scopeCard_->choice(self->tempView_->state())->setFocus(Qt::OtherFocusReason);
    });
}

QCoro::Task<std::optional<SalesSummaryFilterData>> SalesSummaryFilter::navigate(QWidget* context, SelectDateCubit* dates,
                                                                                 SelectedUserCubit* user,
                                                                                 ViewDataForCubit* scope) {
    auto* sheet = new SalesSummaryFilter(dates, user, scope);
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, sheet, zt_core::AdaptivePushOptions{});
    // A sheet popped without a value gives a QVariant of another type, so this test tells a saved
    // filter from a cancelled one.
    if (result.metaType() != QMetaType::fromType<SalesSummaryFilterData>()) co_return std::nullopt;
    co_return result.value<SalesSummaryFilterData>();
}

}  // namespace rodi

#include "moc_sales_summary_filter.cpp"
