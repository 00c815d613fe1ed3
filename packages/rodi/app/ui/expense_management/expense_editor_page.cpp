/*
 * Builds the page on which an expense is created or changed and carries it through to the save.
 * The working copy is draft_: the item dialogs change it, and render() then redraws the page from
 * it, while the remark lives only in its text field. save() checks both and hands them to saver_,
 * whose state changes come back through onSaveState() and, on success, end in succeeded(). The
 * flag busy_ is shared by the coroutines, so that one dialog is open at a time and nothing is
 * edited, saved or left meanwhile.
 */
#include "rodi/app/ui/expense_management/expense_editor_page.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/enter_push_button.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/expense_management/add_expense_item_dialog.h"
#include "rodi/domain/expense_management/save_expense_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

const QString kEditorTag = QStringLiteral("ExpenseEditorPage");
const QString kExpenseLineStrong = QStringLiteral("font-size: 15px; font-weight: 600; color: #161747; background: transparent;");
const QString kExpenseEditorGrey = QStringLiteral("font-size: 12px; color: #5B6B86; background: transparent;");
// An expense sent before that got no answer: it may be booked already, and
// Save settles which without booking it twice.
const QString kHeldNotice = QStringLiteral(
    "This expense was sent earlier without an answer. Save sends it again under the same number; it is recorded once.");

// Reads the currency code from the session on each call, so a label keeps the code it was built
// with until it is set again.
QString expenseMoney(double amount) {
    return zt_auth::SessionManager::instance().currencyCode() + QLatin1Char(' ') + zt_core::addCommaToDouble(amount);
}

EnterPushButton* expenseLinkButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new EnterPushButton(text, parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/add_circle.svg")));
    // Inside a dialog an auto-default button can be pressed by Enter from another field; this one
    // reacts only when it has the focus itself.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #F0F9FF; border: none; border-radius: 8px; padding: 0 14px; font-size: 14px; "
        "font-weight: 600; color: #1E63E9; text-align: left; } QPushButton:focus { border: 2px solid #1E63E9; }"));
    return button;
}

// One line: a tap, Enter or Space opens it; its delete icon asks first.
class ExpenseLineRow : public QFrame {
public:
    // The row takes what it shows from the item once, here, so a changed item needs a new row;
    // render() builds them afresh. onOpen_ is kept as a member because both the mouse handler and
    // the key activation use it, while onDelete goes straight to the icon.
    ExpenseLineRow(const ExpenseDraftItem& item, std::function<void()> onOpen, std::function<void()> onDelete,
                   QWidget* parent)
        : QFrame(parent), onOpen_(std::move(onOpen)) {
        setObjectName(QStringLiteral("expenseEditorLine"));
        setProperty("lineNumber", item.number);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#expenseEditorLine { background: white; border: 1px solid #E6EBF3; border-radius: 8px; }"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 10, 8, 10);
        auto* text = new QVBoxLayout();
        text->setSpacing(2);
        QLabel* name = plainStyledLabel(item.name, kExpenseLineStrong, this, QStringLiteral("expenseEditorLineName"));
        // The label's own width is ignored and it takes what the row has left. With the usual
        // policy a long name would set the row's minimum width and push the delete icon out of
        // view.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->addWidget(name);
        text->addWidget(plainStyledLabel(expenseMoney(item.amount), QStringLiteral("font-size: 13px; color: #5B6B86; background: transparent;"),
                                         this, QStringLiteral("expenseEditorLineAmount")));
        row->addLayout(text, 1);
        auto* remove = new zt_widgets::SvgIconButton(QStringLiteral("delete"), 36, std::move(onDelete), this);
        remove->setObjectName(QStringLiteral("expenseEditorLineDelete"));
        remove->setFocusPolicy(Qt::StrongFocus);
        remove->setToolTip(zt_widgets::textsOf(parent)->delete_());
        row->addWidget(remove);
        zt_widgets::KeyActivationOptions keys;
        keys.arrows = false;
        zt_widgets::KeyActivation::enable(this, onOpen_, keys);
    }

protected:
    // Acts on release and only inside the row, so a press that is dragged off it can still be
    // taken back. The callback runs before the base handler, which means the row must outlive it;
    // render() therefore removes rows with deleteLater().
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onOpen_) onOpen_();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onOpen_;
};

}  // namespace

// Resolves to true once the expense was saved or voided, as succeeded() is the one place that
// closes the page with a value. Leaving, a failed load or an expense without lines close it
// without one, and whatever is not a bool becomes nullopt here.
QCoro::Task<std::optional<bool>> ExpenseEditorPage::navigate(QWidget* context,
                                                             std::vector<zt_core::ExpenseCategoryDto> categories,
                                                             std::optional<qint64> expenseOrderId) {
    auto* page = new ExpenseEditorPage(std::move(categories), expenseOrderId);
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = kSideSheetWidth;
    options.routeName = QStringLiteral("expenseEditor");
    auto opening = zt_core::AppNavigator::adaptivePush(context, page, options);
    const QVariant result = co_await std::move(opening);
    if (result.typeId() != QMetaType::Bool) co_return std::nullopt;
    co_return result.toBool();
}

// Builds all three pages of the stack (progress, empty, items) up front and leaves it to render()
// to choose one. Nothing is read from the backend here; that waits for showEvent(). The order at
// the end matters: the saver is connected and a held expense taken up before the first render().
ExpenseEditorPage::ExpenseEditorPage(std::vector<zt_core::ExpenseCategoryDto> categories,
                                     std::optional<qint64> expenseOrderId, SaveExpenseOrderCubit* saver, QWidget* parent)
    : QWidget(parent),
      categories_(std::move(categories)),
      orderId_(expenseOrderId),
      saver_(saver ? saver : new SaveExpenseOrderCubit()) {
    // The page becomes the owner of the saver, also of one passed in: it is deleted with the page,
    // so the caller must not delete it or share it with another page.
    saver_->setParent(this);
    setObjectName(QStringLiteral("expenseEditorPage"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the colour set below would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#expenseEditorPage { background: #F4F7FC; }"));
    // Leaving asks first and is refused while a save is out: a tap beside
    // the sheet must not close it behind the page's back.
    setProperty("barrierLocked", true);
    const auto texts = zt_widgets::textsOf(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("expenseEditorBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#expenseEditorBar { background: white; border-bottom: 1px solid #E6EBF3; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 8);
    zt_widgets::ZtIconButton::Look backLook;
    backLook.size = 40;
    backLook.iconName = QStringLiteral("back_arrow");
    // The arrow and Escape both go through leave(), so neither can skip its question or close the
    // page during a save.
    auto* back = new zt_widgets::ZtIconButton(backLook, [this] { zt_logging::runGuarded(leave(), kEditorTag); }, bar);
    back->setObjectName(QStringLiteral("expenseEditorBack"));
    back->setFocusPolicy(Qt::StrongFocus);
    back->setToolTip(texts->back());
    barRow->addWidget(back);
    title_ = plainStyledLabel(orderId_ ? texts->edit_expense() : texts->new_expense(),
                              QStringLiteral("font-size: 18px; font-weight: 600; color: #161747;"), bar,
                              QStringLiteral("expenseEditorTitle"));
    barRow->addWidget(title_, 1);
    column->addWidget(bar);

    heldNotice_ = plainStyledLabel(kHeldNotice, QStringLiteral("font-size: 13px; color: #9A5B00; background: #FFF4E0; padding: 10px 16px;"),
                                   this, QStringLiteral("expenseEditorHeldNotice"));
    heldNotice_->setWordWrap(true);
    // Stays hidden unless takeUpHeld() finds an expense to resume.
    heldNotice_->hide();
    column->addWidget(heldNotice_);

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("expenseEditorBody"));
    progress_ = makeProgressPage(QStringLiteral("expenseEditorProgress"));
    body_->addWidget(progress_);

    empty_ = new QWidget(body_);
    empty_->setObjectName(QStringLiteral("expenseEditorEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(24, 24, 24, 24);
    emptyColumn->setSpacing(10);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty_);
    icon->setPixmap(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/ic_fd_receipt.svg")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    QLabel* heading = plainStyledLabel(texts->no_items_yet(), QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"),
                                       empty_, QStringLiteral("expenseEditorEmptyHeading"));
    heading->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(heading);
    QLabel* hint = plainStyledLabel(texts->start_adding_first_line_item(), QStringLiteral("font-size: 13px; color: #737491;"), empty_,
                                    QStringLiteral("expenseEditorEmptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    emptyColumn->addWidget(hint);
    zt_core::PrimaryButtonOptions addLook;
    addLook.width = 200;
    auto* addItem = new zt_core::PrimaryButton(texts->add_item(), true, addLook, empty_);
    addItem->setObjectName(QStringLiteral("expenseEditorAddItem"));
    connect(addItem, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(editItem(std::nullopt), kEditorTag); });
    emptyColumn->addWidget(addItem, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(2);
    // An existing expense emptied of its lines may still be saved: that voids it.
    emptySave_ = new zt_core::PrimaryButton(texts->save(), true, {}, empty_);
    emptySave_->setObjectName(QStringLiteral("expenseEditorEmptySave"));
    connect(emptySave_, &QPushButton::clicked, this, [this] { save(); });
    emptyColumn->addWidget(emptySave_);
    body_->addWidget(empty_);

    items_ = new QWidget(body_);
    items_->setObjectName(QStringLiteral("expenseEditorItems"));
    auto* itemsColumn = new QVBoxLayout(items_);
    itemsColumn->setContentsMargins(0, 0, 0, 0);
    itemsColumn->setSpacing(0);
    auto* scroll = new QScrollArea(items_);
    scroll->setObjectName(QStringLiteral("expenseEditorScroll"));
    // Lets the content follow the width of the viewport. The line names, which ignore their own
    // width, rely on this to shrink with the sheet instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("expenseEditorContent"));
    content->setStyleSheet(QStringLiteral("#expenseEditorContent { background: #F4F7FC; }"));
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(16, 14, 16, 14);
    contentColumn->setSpacing(10);

    auto* header = new QFrame(content);
    header->setObjectName(QStringLiteral("expenseEditorHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#expenseEditorHeader { background: white; border: 1px solid #E6EBF3; border-radius: 8px; }"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(14, 10, 14, 10);
    headerColumn->setSpacing(4);
    auto* headerTop = new QHBoxLayout();
    auto* folder = new QLabel(header);
    folder->setPixmap(QIcon(QStringLiteral(":/assets/svg/expense_folder.svg")).pixmap(16, 16));
    headerTop->addWidget(folder);
    headerTop->addWidget(plainStyledLabel(texts->category(), kExpenseEditorGrey, header, QStringLiteral("expenseEditorCategoryCaption")));
    headerTop->addStretch(1);
    // Expense 57 shows as "#57". A new expense has no number to show, so the label is hidden
    // below; the id that save() makes for it is not displayed.
    orderNumber_ = plainStyledLabel(orderId_ ? QStringLiteral("#") + QString::number(*orderId_) : QString(), kExpenseEditorGrey, header,
                                    QStringLiteral("expenseEditorOrderNumber"));
    orderNumber_->setVisible(orderId_.has_value());
    headerTop->addWidget(orderNumber_);
    headerColumn->addLayout(headerTop);
    categoryName_ = plainStyledLabel(QString(), QStringLiteral("font-size: 16px; font-weight: 700; color: #161747; background: transparent;"),
                                     header, QStringLiteral("expenseEditorCategoryName"));
    headerColumn->addWidget(categoryName_);
    limit_ = plainStyledLabel(QString(), QStringLiteral("font-size: 12px; color: #1E63E9; background: transparent;"), header,
                              QStringLiteral("expenseEditorLimit"));
    headerColumn->addWidget(limit_);
    contentColumn->addWidget(header);

    // This container is for the line rows alone: render() empties its layout completely each time,
    // so any other widget put in it would be deleted with them.
    lines_ = new QWidget(content);
    lines_->setObjectName(QStringLiteral("expenseEditorLines"));
    linesColumn_ = new QVBoxLayout(lines_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(8);
    contentColumn->addWidget(lines_);
    newItem_ = expenseLinkButton(texts->new_item(), QStringLiteral("expenseEditorNewItem"), content);
    connect(newItem_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(editItem(std::nullopt), kEditorTag); });
    contentColumn->addWidget(newItem_, 0, Qt::AlignLeft);

    auto* remarkCaption = plainStyledLabel(texts->remarks(), kExpenseEditorGrey, content, QStringLiteral("expenseEditorRemarkCaption"));
    contentColumn->addWidget(remarkCaption);
    remark_ = new QPlainTextEdit(content);
    remark_->setObjectName(QStringLiteral("expenseEditorRemark"));
    // Otherwise Tab would type a tab character into the remark and the keyboard could not move on
    // to Save.
    remark_->setTabChangesFocus(true);
    remark_->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: white; border: 1px solid #C9D3E3; border-radius: 8px; padding: 6px; font-size: 14px; "
        "color: #161747; } QPlainTextEdit:focus { border: 2px solid #1E63E9; }"));
    // Two lines show; more scroll.
    remark_->setFixedHeight(QFontMetrics(remark_->font()).lineSpacing() * 2 + 28);
    remarkCaption->setBuddy(remark_);
    contentColumn->addWidget(remark_);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    itemsColumn->addWidget(scroll, 1);

    // The foot is outside the scroll area, so the total and Save stay in view however many lines
    // there are.
    auto* foot = new QWidget(items_);
    foot->setObjectName(QStringLiteral("expenseEditorFoot"));
    foot->setAttribute(Qt::WA_StyledBackground);
    foot->setStyleSheet(QStringLiteral("#expenseEditorFoot { background: white; border-top: 1px solid #E6EBF3; }"));
    auto* footColumn = new QVBoxLayout(foot);
    footColumn->setContentsMargins(16, 10, 16, 12);
    footColumn->setSpacing(10);
    auto* totalRow = new QHBoxLayout();
    totalRow->addWidget(plainStyledLabel(texts->total(), QStringLiteral("font-size: 15px; color: #5B6B86;"), foot,
                                         QStringLiteral("expenseEditorTotalCaption")));
    totalRow->addStretch(1);
    total_ = plainStyledLabel(QString(), QStringLiteral("font-size: 17px; font-weight: 700; color: #161747;"), foot,
                              QStringLiteral("expenseEditorTotal"));
    totalRow->addWidget(total_);
    footColumn->addLayout(totalRow);
    save_ = new zt_core::PrimaryButton(texts->save(), true, {}, foot);
    save_->setObjectName(QStringLiteral("expenseEditorSave"));
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    footColumn->addWidget(save_);
    itemsColumn->addWidget(foot);
    body_->addWidget(items_);
    column->addWidget(body_, 1);

    // The chain for a page without rows. render() later inserts the rows between the arrow and New
    // Item, and the part from New Item to Save stays as set here.
    setTabOrder(back, newItem_);
    setTabOrder(newItem_, remark_);
    setTabOrder(remark_, save_);
    connect(saver_, &zt_core::StateNotifier::stateChanged, this, &ExpenseEditorPage::onSaveState);
    // Must come before render(), which draws the resumed draft, and before the page is first
    // shown, since showEvent() looks at resumedHeld_ to decide whether to load.
    takeUpHeld();
    render();
}

// Looks for a request that was sent and not answered, by id for an existing expense and without
// one for a new expense. If there is one, the draft and the remark are rebuilt from that request,
// so the page opens with what the user last tried to save.
void ExpenseEditorPage::takeUpHeld() {
    const std::optional<HeldExpenseOrder> held = orderId_ ? saver_->heldUpdate(*orderId_) : saver_->heldNewExpense();
    if (!held) return;
    resumedHeld_ = true;
    draft_ = expenseDraftFromRequest(held->request, categories_);
    if (orderId_ && !draft_.category) {
        // A void that got no answer: the lines are gone, the expense's id stays.
        draft_.category = matchExpenseCategory(categories_, QString(), QString());
    }
    // Keeps the id the request was sent under. save() makes an id only when newId_ is empty, so
    // the resend carries the old number; a fresh one would make it a second expense.
    if (!orderId_) newId_ = held->request.expenseOrderID;
    remark_->setPlainText(held->request.orderRemarks);
    heldNotice_->show();
}

// Loading starts with the first show because load() may close the page, which needs it to be
// pushed already. started_ keeps later show events from loading again and overwriting edits. A
// resumed expense is not loaded at all: the stored version would replace the changes that were
// never answered.
void ExpenseEditorPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (orderId_ && !resumedHeld_) zt_logging::runGuarded(load(), kEditorTag);
}

// Escape is accepted even when it auto-repeats, so a held key neither starts leave() again and
// again nor travels on to a parent widget.
void ExpenseEditorPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!event->isAutoRepeat()) zt_logging::runGuarded(leave(), kEditorTag);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Fills the draft from the stored expense. loading_ is set before the wait, so that render() shows
// the progress page and leave() closes without a question, and it must be cleared before the last
// render(), which would otherwise stay on the progress page.
QCoro::Task<void> ExpenseEditorPage::load() {
    loading_ = true;
    render();
    // The page can be closed and deleted while a coroutine waits. After each co_await this pointer
    // is tested before any member is touched; the other coroutines here do the same.
    QPointer<ExpenseEditorPage> self(this);
    // Held in a local so that the callable lives as long as the coroutine and is still there while
    // its task is awaited.
    const auto detail = SaveExpenseOrderServices::fromLocator().detail;
    auto reading = detail(*orderId_);
    const auto answer = co_await std::move(reading);
    if (!self) co_return;
    loading_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::ExpenseOrderDetailResponse>>(&answer)) {
        zt_core::showSnackBar(this, failed->message);
        zt_core::AppNavigator::pop(this);
        co_return;
    }
    const auto& found = std::get<zt_core::Result<zt_core::ExpenseOrderDetailResponse>>(answer).data;
    // Without lines there is nothing to edit and no line to take the category from, so the page
    // says so and closes.
    if (found.lines.empty()) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->this_expense_has_no_items());
        zt_core::AppNavigator::pop(this);
        co_return;
    }
    // An expense has one category for all its lines, so the first line's account decides it and
    // the accounts of the others are not looked at.
    const auto& first = found.lines.front();
    draft_.category = matchExpenseCategory(categories_, first.accountID, first.accountName);
    draft_.items.clear();
    for (const auto& line : found.lines) {
        // The stored sub id becomes the draft's line number. Rows, editItem() and deleteItem()
        // find a line by this number, not by its position, which shifts when a line is removed.
        draft_.items.push_back({static_cast<int>(line.expenseOrderSubID), line.expenseName, line.expenseAmount});
    }
    remark_->setPlainText(found.remarks);
    render();
}

// Redraws the page from draft_ and loading_ and must be called after either changes. It leaves the
// remark field alone, so typed text survives adding or removing a line, and it does not touch the
// enabled state of the Save buttons, which belongs to onSaveState().
void ExpenseEditorPage::render() {
    const auto texts = zt_widgets::textsOf(this);
    if (loading_) {
        body_->setCurrentWidget(progress_);
        return;
    }
    // takeAt() hands over the layout item but not the widget, so both are disposed of separately.
    // deleteLater() allows for a row whose own event handler is still running; since it is carried
    // out later, the row is hidden at once so that old and new rows are not seen together.
    while (QLayoutItem* item = linesColumn_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    total_->setText(expenseMoney(draft_.subTotal()));
    if (draft_.isEmpty()) {
        // Only an existing expense can be saved without lines (voided).
        emptySave_->setVisible(orderId_.has_value());
        body_->setCurrentWidget(empty_);
        return;
    }
    categoryName_->setText(draft_.category ? draft_.category->categoryName : QString());
    // A draft without a category counts as limit 0, and the label shows only for a limit above 0:
    // with 500 the text names that amount, with 0 the label is hidden.
    const double limit = draft_.category ? draft_.category->maxAmountAllowed : 0;
    limit_->setVisible(limit > 0);
    if (limit > 0) limit_->setText(texts->max_allowed_per_order(expenseMoney(limit)));
    // Tab: the back arrow, each line and its delete icon, New Item, the remark, Save.
    QWidget* before = findChild<QWidget*>(QStringLiteral("expenseEditorBack"));
    QPointer<ExpenseEditorPage> self(this);
    for (const ExpenseDraftItem& item : draft_.items) {
        // The callbacks outlive this loop, and the reference to the item does not survive changes
        // to the list. They keep the number instead and look the line up when they run.
        const int number = item.number;
        auto* row = new ExpenseLineRow(
            item, [self, number] { if (self) zt_logging::runGuarded(self->editItem(number), kEditorTag); },
            [self, number] { if (self) zt_logging::runGuarded(self->deleteItem(number), kEditorTag); }, lines_);
        linesColumn_->addWidget(row);
        // Found by the object name given in the row's constructor; the two names must stay the
        // same, or the tab order below gets a null widget.
        auto* remove = row->findChild<QWidget*>(QStringLiteral("expenseEditorLineDelete"));
        // Each pass links the previous stop to the row and the row to its icon. With two lines
        // this gives arrow, row 1, delete 1, row 2, delete 2, and the call after the loop joins
        // delete 2 to New Item.
        setTabOrder(before, row);
        setTabOrder(row, remove);
        before = remove;
    }
    setTabOrder(before, newItem_);
    body_->setCurrentWidget(items_);
}

// Adds a line when number is empty and otherwise edits the line with that number. It does nothing
// while another dialog is open or a save is out, so the draft cannot change under a request. busy_
// is released as soon as the dialog has answered, also when it was cancelled.
QCoro::Task<void> ExpenseEditorPage::editItem(std::optional<int> number) {
    if (busy_ || saver_->isSaving()) co_return;
    busy_ = true;
    QPointer<ExpenseEditorPage> self(this);
    std::optional<double> amount;
    std::optional<QString> name;
    if (number) {
        for (const auto& item : draft_.items) {
            if (item.number == *number) {
                amount = item.amount;
                name = item.name;
                break;
            }
        }
    }
    auto asking = AddExpenseItemDialog::show(this, categories_, number, amount, name, draft_.category);
    const std::optional<AddExpenseItemResult> result = co_await std::move(asking);
    if (!self) co_return;
    busy_ = false;
    if (!result) co_return;
    // Only the first line brings a category. Once the draft has one it is kept, whatever the
    // dialog returns with later lines.
    if (!draft_.category) draft_.category = result->category;
    if (result->number) {
        draft_.updateItem(*result->number, result->name, result->amount);
    } else {
        draft_.addItem(result->name, result->amount);
    }
    render();
}

// Removes a line from the draft after a confirmation. Nothing is sent here; the removal takes
// effect with the next save.
QCoro::Task<void> ExpenseEditorPage::deleteItem(int number) {
    if (busy_ || saver_->isSaving()) co_return;
    busy_ = true;
    QPointer<ExpenseEditorPage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    QString name;
    for (const auto& item : draft_.items) {
        if (item.number == number) name = item.name;
    }
    // With one line left the question warns about voiding, because an expense saved without lines
    // is voided; with two or more it names the line to be removed.
    const QString message = draft_.items.size() == 1 ? texts->only_item_void_warning() : texts->remove_item_from_expense(name);
    // The flag is shared with the dialog's callback, so it stays valid even if this coroutine ends
    // first. It starts as false, and closing the dialog in any way other than its confirm button
    // leaves the line in place.
    auto confirmed = std::make_shared<bool>(false);
    auto asking = zt_widgets::ConfirmDialog::show(this, texts->delete_item_q(), message, [confirmed] { *confirmed = true; },
                                                  {texts->cancel(), texts->delete_()});
    co_await std::move(asking);
    if (!self) co_return;
    busy_ = false;
    if (!*confirmed) co_return;
    draft_.removeItem(number);
    render();
}

QCoro::Task<void> ExpenseEditorPage::leave() {
    // A save that is out must see its answer on this page.
    if (busy_ || saver_->isSaving()) co_return;
    // Nothing would be lost, so no question is asked. If a load is still running, it finds its
    // page gone when the answer arrives and stops there. A draft that has lines is asked about
    // whether or not it was changed.
    if (loading_ || draft_.isEmpty()) {
        zt_core::AppNavigator::pop(this);
        co_return;
    }
    busy_ = true;
    QPointer<ExpenseEditorPage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    auto confirmed = std::make_shared<bool>(false);
    auto asking = zt_widgets::ConfirmDialog::show(this, texts->discard_changes_q(), texts->resume_or_discard(),
                                                  [confirmed] { *confirmed = true; },
                                                  {texts->resume_editing(), texts->discard()});
    co_await std::move(asking);
    if (!self) co_return;
    busy_ = false;
    if (!*confirmed) co_return;
    // Given up: a kept expense this page offered is not offered again.
    if (resumedHeld_) saver_->forgetHeld(orderId_ ? *orderId_ : newId_.value_or(-1));
    zt_core::AppNavigator::pop(this);
}

// Refused input ends in a message and sends nothing. Otherwise the draft goes to saver_ and this
// method returns at once; the outcome arrives in onSaveState().
void ExpenseEditorPage::save() {
    if (busy_ || saver_->isSaving()) return;
    const auto texts = zt_widgets::textsOf(this);
    const QString remark = remark_->toPlainText();
    if (const auto refusal = checkExpenseSave(draft_, remark)) {
        // A missing category is reported as a missing item, since the category is chosen with the
        // first line. The overLimit case reads the draft's category without testing it, so
        // checkExpenseSave() may return that refusal only for a draft that has one.
        switch (*refusal) {
            case ExpenseSaveRefusal::noCategory:
                zt_core::showSnackBar(this, texts->please_add_at_least_one_item());
                break;
            case ExpenseSaveRefusal::noRemark:
                zt_core::showSnackBar(this, texts->remarks_are_required());
                break;
            case ExpenseSaveRefusal::overLimit:
                zt_core::showSnackBar(this, texts->max_expense_amount_exceeded(
                                                zt_core::addCommaToDouble(draft_.category->maxAmountAllowed)));
                break;
        }
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // One id per new expense, kept for every retry of it.
    if (!orderId_ && !newId_) newId_ = now.toMSecsSinceEpoch();
    // An existing expense goes out under its own id, a new one under the time of its first save in
    // milliseconds. First saved at 1700000000000 and retried a minute later, it is sent as
    // 1700000000000 again, not as 1700000060000.
    const qint64 id = orderId_ ? *orderId_ : *newId_;
    zt_logging::runGuarded(saver_->submit(orderId_.has_value(), draft_, remark, id, now), kEditorTag);
}

// Runs on every state change of the saver. After a failure the draft, the remark and newId_ are
// left as they are, so pressing Save again repeats the same expense.
void ExpenseEditorPage::onSaveState() {
    const SaveExpenseOrderState& state = saver_->state();
    // Both buttons are switched because the save may have been started from the items page or from
    // the empty one.
    save_->setEnabled(!saver_->isSaving());
    emptySave_->setEnabled(!saver_->isSaving());
    if (const auto* failed = std::get_if<SaveExpenseOrderFailure>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    } else if (const auto* done = std::get_if<SaveExpenseOrderSuccess>(&state)) {
        zt_logging::runGuarded(succeeded(done->message, done->voided), kEditorTag);
    }
}

// Tells the user the outcome and then closes the page. The message is taken by value because the
// saver's state it came from need not last while the alert is open. busy_ is set and not released:
// from here on the page can only close, and a second save or an edit is refused.
QCoro::Task<void> ExpenseEditorPage::succeeded(QString message, bool voided) {
    busy_ = true;
    QPointer<ExpenseEditorPage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    zt_core::AlertDialogOptions options;
    options.showNegativeButton = false;
    // A void shows the message from the answer and falls back to a fixed text when that is empty;
    // an ordinary save shows the fixed text and ignores the message.
    options.message = voided ? (message.isEmpty() ? texts->expense_has_been_voided() : message)
                             : texts->expense_submitted_successfully();
    QWidget* view = zt_core::openAlertDialog(this, texts->ok(), voided ? texts->expense_voided() : texts->success(), options);
    // Its one action takes the focus, so Enter alone closes it.
    if (QPointer<QPushButton> ok = view->findChild<QPushButton*>(QStringLiteral("alertPositiveButton"))) {
        ok->setFocus();
        // Sets the focus once more on the next turn of the event loop, in case opening the alert
        // moves it after the call above.
        QTimer::singleShot(0, ok, [ok] { if (ok) ok->setFocus(); });
    }
    zt_core::Navigator* nav = zt_core::Navigator::of(this);
    // Waits until the alert is gone. Its result is not looked at: the expense is already saved, so
    // the page closes with true however the alert was dismissed.
    co_await zt_core::Navigator::result(nav ? nav->routeOf(view) : nullptr);
    if (!self) co_return;
    zt_core::AppNavigator::pop(this, true);
}

}  // namespace rodi
