/*
 * Shows expense orders with a search, a date range chip, a category chip and a total, and opens
 * the editor for a new or a tapped order. Two state holders drive it: a change in the orders
 * rebuilds the body, while a change in the categories only relabels the chips. The actions that
 * open a dialog or the editor are coroutines sharing one busy flag, so a second one is dropped
 * while the first is open. After each wait they check that the page still exists before touching
 * it, and that it is shown before loading orders again.
 */
#include "rodi/app/ui/expense_management/expense_list_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/common/enter_push_button.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/expense_management/expense_editor_page.h"
#include "rodi/app/ui/expense_management/expense_list_elements.h"
#include "rodi/domain/expense_management/expense_management_gate.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kExpenseListTag = QStringLiteral("ExpenseListPage");
// Limit in pixels for the text alone; the chip's icon and padding come on top.
constexpr int kChipLabelWidth = 140;

// Labels start empty and are filled by render. Plain text matters most for the error label, whose
// message comes from the orders' state and must not be read as markup.
QLabel* expenseText(const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

QPushButton* expenseChip(const QString& name, const QString& icon, QWidget* parent) {
    auto* button = new EnterPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/") + icon + QStringLiteral(".svg")));
    button->setCursor(Qt::PointingHandCursor);
    // Inside a QDialog an auto-default button can be pressed by an Enter typed elsewhere;
    // switching it off prevents that.
    button->setAutoDefault(false);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; border: 1px solid #C9D3E3; border-radius: 18px; padding: 0 14px; "
        "font-size: 13px; color: #161747; text-align: left; }"
        "QPushButton:focus { border: 2px solid #1E63E9; }"));
    return button;
}

// One line, cut with an ellipsis beyond the chip's label width; the whole
// text stays readable as the tip.
void setExpenseChipLabel(QPushButton* button, const QString& text) {
    // The button's own text may be cut, so the uncut label is kept in a property for code that
    // needs to read it.
    button->setProperty("fullLabel", text);
    button->setToolTip(text);
    button->setText(QFontMetrics(button->font()).elidedText(text, Qt::ElideRight, kChipLabelWidth));
}

// Leaving the editor without a save gives no value, which becomes false here, so the caller has
// one question to ask: whether to reload.
QCoro::Task<bool> openExpenseEditor(QWidget* context, std::vector<zt_core::ExpenseCategoryDto> categories,
                                    std::optional<qint64> id) {
    auto opening = ExpenseEditorPage::navigate(context, std::move(categories), id);
    const std::optional<bool> saved = co_await std::move(opening);
    co_return saved.value_or(false);
}

}  // namespace

// Permission is asked unless the caller says the gate was already passed. The page is created only
// after a yes, because its constructor starts both loads.
QCoro::Task<void> ExpenseListPage::navigate(QWidget* context, bool gatePassed) {
    QPointer<QWidget> caller(context);
    if (!caller) co_return;
    bool allowed = gatePassed;
    if (!allowed) {
        auto asking = ExpenseManagementGate::hasEmployeePermission();
        allowed = co_await std::move(asking);
    }
    // The calling widget may be destroyed while the permission is being asked, so it is checked
    // again before it is used for the message or the push.
    if (!caller) co_return;
    if (!allowed) {
        zt_core::showSnackBar(caller, zt_widgets::textsOf(caller)->no_permission());
        co_return;
    }
    auto pushing = zt_core::AppNavigator::push(caller, new ExpenseListPage());
    co_await std::move(pushing);
}

// Holders passed in are adopted just like the ones made here: both become children of the page and
// are destroyed with it, so a caller must not delete them or share them with a longer-lived owner.
ExpenseListPage::ExpenseListPage(GetExpenseOrdersCubit* orders, GetExpenseCategoriesCubit* categories, QWidget* parent)
    : QWidget(parent),
      orders_(orders ? orders : new GetExpenseOrdersCubit()),
      categories_(categories ? categories : new GetExpenseCategoriesCubit()),
      editor_(&openExpenseEditor) {
    orders_->setParent(this);
    categories_->setParent(this);
    setObjectName(QStringLiteral("expenseListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#expenseListPage { background: #F4F7FC; }"));
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(texts->expense_list_info(), {}, true, this);
    newButton_ = new EnterPushButton(texts->new_label(), bar);
    newButton_->setObjectName(QStringLiteral("expenseListNew"));
    newButton_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/add_circle.svg")));
    newButton_->setAutoDefault(false);
    newButton_->setCursor(Qt::PointingHandCursor);
    newButton_->setMinimumHeight(40);
    newButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #F0F9FF; border: none; border-radius: 8px; padding: 0 14px; font-size: 14px; "
        "font-weight: 600; color: #1E63E9; } QPushButton:focus { border: 2px solid #1E63E9; }"));
    bar->layout()->addWidget(newButton_);
    column->addWidget(bar);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(10);
    auto* strip = new QHBoxLayout();
    strip->setSpacing(8);
    strip->addStretch(1);
    dateChip_ = expenseChip(QStringLiteral("expenseDateChip"), QStringLiteral("calendar"), this);
    categoryChip_ = expenseChip(QStringLiteral("expenseCategoryChip"), QStringLiteral("filter"), this);
    strip->addWidget(dateChip_);
    strip->addWidget(categoryChip_);
    body->addLayout(strip);

    zt_widgets::SearchFieldOptions field;
    field.hint = texts->search_expense_hint();
    field.showClear = true;
    QPointer<ExpenseListPage> self(this);
    // The search field keeps this callback, so it checks the page before use. Filtering is left to
    // the orders holder; the page draws whatever the resulting state lists as filtered.
    field.onChanged = [self](const QString& text) {
        if (self) self->orders_->search(text);
    };
    search_ = new zt_widgets::SearchField(field, this);
    search_->setObjectName(QStringLiteral("expenseSearch"));
    body->addWidget(search_);

    // The stack shows one of four children at a time: progress, error, the empty notice or the
    // scrolled rows. Which one is decided in render alone.
    area_ = new QStackedWidget(this);
    area_->setObjectName(QStringLiteral("expenseListArea"));
    progress_ = makeProgressPage(QStringLiteral("expenseListProgress"));
    area_->addWidget(progress_);
    error_ = expenseText(QStringLiteral("expenseListError"), QStringLiteral("font-size: 14px; color: #DC2626;"), area_);
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    area_->addWidget(error_);

    empty_ = new QWidget(area_);
    empty_->setObjectName(QStringLiteral("expenseListEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty_);
    icon->setObjectName(QStringLiteral("expenseListEmptyIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/ic_fd_receipt.svg")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    emptyHeading_ = expenseText(QStringLiteral("expenseListEmptyHeading"),
                              QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"), empty_);
    emptyHeading_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyHeading_);
    emptyHint_ = expenseText(QStringLiteral("expenseListEmptyHint"), QStringLiteral("font-size: 13px; color: #737491;"), empty_);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setWordWrap(true);
    emptyColumn->addWidget(emptyHint_);
    emptyColumn->addStretch(2);
    area_->addWidget(empty_);

    scroll_ = new QScrollArea(area_);
    scroll_->setObjectName(QStringLiteral("expenseListScroll"));
    // The rows widget follows the width of the viewport, so long names are cut in their tiles
    // instead of causing sideways scrolling.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    rows_ = new QWidget(scroll_);
    rows_->setObjectName(QStringLiteral("expenseListRows"));
    rows_->setStyleSheet(QStringLiteral("#expenseListRows { background: transparent; }"));
    rowsColumn_ = new QVBoxLayout(rows_);
    rowsColumn_->setContentsMargins(0, 0, 0, 0);
    rowsColumn_->setSpacing(8);
    scroll_->setWidget(rows_);
    area_->addWidget(scroll_);
    body->addWidget(area_, 1);
    column->addLayout(body, 1);

    // The total bar sits below the stack, not in it, so switching the stack does not hide it;
    // render has to hide and show it itself.
    totalBar_ = new QWidget(this);
    totalBar_->setObjectName(QStringLiteral("expenseTotalBar"));
    totalBar_->setAttribute(Qt::WA_StyledBackground);
    totalBar_->setStyleSheet(QStringLiteral("#expenseTotalBar { background: white; border-top: 1px solid #E6EBF3; }"));
    auto* totalRow = new QHBoxLayout(totalBar_);
    totalRow->setContentsMargins(16, 12, 16, 12);
    totalCount_ = expenseText(QStringLiteral("expenseTotalCount"), QStringLiteral("font-size: 14px; color: #5B6B86;"), totalBar_);
    totalAmount_ = expenseText(QStringLiteral("expenseTotalAmount"),
                             QStringLiteral("font-size: 16px; font-weight: 700; color: #161747;"), totalBar_);
    totalRow->addWidget(totalCount_);
    totalRow->addStretch(1);
    totalRow->addWidget(totalAmount_);
    column->addWidget(totalBar_);

    // A clicked signal cannot wait for a coroutine, so each action is handed to runGuarded under
    // the page's tag.
    connect(newButton_, &QPushButton::clicked, this, [this] {
        zt_logging::runGuarded(openEditor(std::nullopt), kExpenseListTag);
    });
    connect(dateChip_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(chooseDateRange(), kExpenseListTag); });
    connect(categoryChip_, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(chooseCategory(), kExpenseListTag); });
    // Orders changes go to the full render, which replaces every row. Categories changes touch
    // only the chip labels, so the rows, and the focus on one of them, survive when the names
    // arrive.
    connect(orders_, &zt_core::StateNotifier::stateChanged, this, &ExpenseListPage::render);
    connect(categories_, &zt_core::StateNotifier::stateChanged, this, &ExpenseListPage::renderChips);

    // Tab runs from New over the two chips to the search; render continues the chain from the
    // search to the rows.
    setTabOrder(newButton_, dateChip_);
    setTabOrder(dateChip_, categoryChip_);
    setTabOrder(categoryChip_, search_->lineEdit());
    // Drawn once from the state already held, after all widgets exist, since render uses nearly
    // all of them. Then both loads are started, neither waiting for the other.
    render();
    zt_logging::runGuarded(orders_->load(), kExpenseListTag);
    zt_logging::runGuarded(categories_->load(), kExpenseListTag);
}

void ExpenseListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The search is where a keyboard user starts; Tab goes on to the rows.
    if (!search_->lineEdit()->hasFocus()) search_->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// False also when the page itself is not hidden but a parent is. The coroutines ask this after a
// wait, so that nothing opens or reloads for a page the user no longer sees.
bool ExpenseListPage::shown() const { return isVisible(); }

// The labels draw on both holders: the date range and the category id come from the orders, the
// category's name from the categories. So this runs on a change of either one.
void ExpenseListPage::renderChips() {
    const auto texts = zt_widgets::textsOf(this);
    setExpenseChipLabel(dateChip_, expenseDateRangeLabel(orders_->dateRange(), QDate::currentDate(), texts->today()));
    setExpenseChipLabel(categoryChip_, expenseCategoryLabel(orders_->categoryId(), categories_->categories(),
                                                     texts->all_categories(), texts->category()));
}

// Rebuilds everything from the current state and keeps nothing from the previous drawing, so it
// may be called at any time after construction.
void ExpenseListPage::render() {
    renderChips();
    const auto texts = zt_widgets::textsOf(this);
    // takeAt gives up ownership of the layout item, so it is deleted here, while its widget is
    // deleted separately. deleteLater lets a tile whose own handler is still running finish first.
    // The stretch at the end has no widget, so just its item goes.
    while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
        // Hidden at once: a row waiting for its deletion must not show beside the new ones.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Hidden before the state is looked at, so the early returns for error, progress and empty
    // leave no old total on screen.
    totalBar_->hide();
    const GetExpenseOrdersState& state = orders_->state();
    if (const auto* failed = std::get_if<GetExpenseOrdersError>(&state)) {
        error_->setText(failed->message);
        area_->setCurrentWidget(error_);
        return;
    }
    const auto* result = std::get_if<GetExpenseOrdersResult>(&state);
    // Any state that is neither an error nor a result is drawn as loading.
    if (!result) {
        area_->setCurrentWidget(progress_);
        return;
    }
    if (result->filtered.empty()) {
        // Tells an empty list from one filtered to nothing: 0 orders show the notice to add a
        // first expense, while 12 orders with none passing the filter show the notice about no
        // matches.
        const bool none = result->orders.empty();
        emptyHeading_->setText(none ? texts->no_expenses_recorded() : texts->no_matches());
        emptyHint_->setText(none ? texts->tap_new_to_add_first_expense() : texts->try_adjusting_filters());
        area_->setCurrentWidget(empty_);
        return;
    }
    QWidget* previous = search_->lineEdit();
    for (const auto& order : result->filtered) {
        // The tile's callback captures the id alone, not the order, because the state that holds
        // the order can be replaced while the tile is still on screen.
        const qint64 id = order.expenseOrderID;
        auto* tile = new ExpenseOrderTile(order, [this, id] {
            zt_logging::runGuarded(openEditor(id), kExpenseListTag);
        }, rows_);
        rowsColumn_->addWidget(tile);
        // Each tile is linked behind the one before it, starting at the search. For rows A and B,
        // Tab goes search, A, B, in the order they are seen.
        setTabOrder(previous, tile);
        previous = tile;
    }
    // Takes up the spare height, so a few rows stay at the top at their own size.
    rowsColumn_->addStretch(1);
    area_->setCurrentWidget(scroll_);
    // The count is that of the rows shown, not of all loaded orders: 3 matches out of 12 count as
    // 3.
    totalCount_->setText(texts->total_items_count(QString::number(result->filtered.size())));
    totalAmount_->setText(ExpenseOrderTile::amountText(result->totalAmount()));
    totalBar_->show();
}

// Without an id the editor starts a new expense; with one it opens that order. The busy flag is
// set before the first wait, so a second click in the meantime returns at once and is not queued.
QCoro::Task<void> ExpenseListPage::openEditor(std::optional<qint64> expenseOrderId) {
    if (busy_) co_return;
    busy_ = true;
    QPointer<ExpenseListPage> self(this);
    // The editor is given the category list when it opens, so an empty list is loaded first. If it
    // is still empty afterwards, the editor opens with an empty list.
    if (categories_->categories().empty()) {
        auto loading = categories_->load(true);
        co_await std::move(loading);
    }
    if (!self || !self->shown()) {
        // A page that is alive but hidden must release the flag here; otherwise New, the rows and
        // both chips would stay dead when it is shown again.
        if (self) self->busy_ = false;
        co_return;
    }
    // The copy lives in the coroutine's frame, so the callable outlasts the page if that is
    // destroyed while the editor is open.
    const EditorOpener editor = editor_;
    auto opening = editor(this, categories_->categories(), expenseOrderId);
    const bool saved = co_await std::move(opening);
    if (!self) co_return;
    // Released before the reload, so the user can open something else while the orders are
    // loading.
    self->busy_ = false;
    if (saved && self->shown()) {
        auto reloading = self->orders_->load();
        co_await std::move(reloading);
    }
}

// Follows the same steps as openEditor. Should the categories still be empty after the load, the
// dialog offers "All" alone.
QCoro::Task<void> ExpenseListPage::chooseCategory() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<ExpenseListPage> self(this);
    if (categories_->categories().empty()) {
        auto loading = categories_->load(true);
        co_await std::move(loading);
    }
    if (!self || !self->shown()) {
        if (self) self->busy_ = false;
        co_return;
    }
    auto asking = CategoryFilterDialog::show(this, categories_->categories(), orders_->categoryId());
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self) co_return;
    self->busy_ = false;
    // Cancel gives no value and leaves the list as it is. A saved choice loads again even when the
    // id is the same one as before.
    if (chosen && self->shown()) {
        auto reloading = self->orders_->load(*chosen);
        co_await std::move(reloading);
    }
}

// Nothing has to be loaded first, so the picker opens without a wait in between, starting from the
// range now in use.
QCoro::Task<void> ExpenseListPage::chooseDateRange() {
    if (busy_) co_return;
    busy_ = true;
    QPointer<ExpenseListPage> self(this);
    const ExpenseDateRange held = orders_->dateRange();
    auto asking = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, zt_core::DateTimeRange{held.start, held.end});
    const std::optional<zt_core::DateTimeRange> chosen = co_await std::move(asking);
    if (!self) co_return;
    self->busy_ = false;
    if (chosen && self->shown()) {
        // Only the range is passed, with no category given; a cancelled picker never gets here.
        auto reloading = self->orders_->load(std::nullopt, ExpenseDateRange{chosen->start, chosen->end});
        co_await std::move(reloading);
    }
}

}  // namespace rodi
