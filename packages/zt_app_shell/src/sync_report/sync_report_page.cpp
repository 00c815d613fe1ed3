/*
 * Shows the sync outbox as a live, filterable list of task cards and lets the user sync, retry,
 * copy or delete. Records flow one way: the DAO watch hands them to the model, the model signals
 * that it has arranged its rows, and showState then redraws counters, chips and the visible page.
 * Filter clicks go through the model too, and reopen the watch only when the synced flag has
 * changed. Rows are painted by a delegate except the current one, which holds a real card widget.
 * Retry, delete and sync never edit the model themselves.
 */
#include "zt_app_shell/src/sync_report/sync_report_page.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/sync_report/sync_task_card.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/plain_text_label.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/flow_layout.h"

namespace zt_app_shell {

namespace ip = inspector_painting;
using zt_core::CoreDependencyInjection;

namespace {

const QString kSyncReportTag = QStringLiteral("SyncReportPage");

// The position in this array is also the index into tabs_, both when the chips are built and when
// showState labels them, so the order and the length of four must agree with those loops.
constexpr SyncFilterTab kTabs[] = {SyncFilterTab::all, SyncFilterTab::pending, SyncFilterTab::failed,
                                   SyncFilterTab::synced};

// The text serves twice, as the chip's caption and as the end of its object name
// ("syncTabPending"), so rewording a caption also renames the widget.
QString tabName(SyncFilterTab tab) {
    switch (tab) {
        case SyncFilterTab::all: return QStringLiteral("All");
        case SyncFilterTab::pending: return QStringLiteral("Pending");
        case SyncFilterTab::failed: return QStringLiteral("Failed");
        case SyncFilterTab::synced: return QStringLiteral("Synced");
    }
    // Reached only by a value outside the four enumerators, which gives a null string.
    return {};
}

void snack(QWidget* page, const QString& message, zt_core::AlertType type = zt_core::AlertType::success) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(page, message, options);
}

// Looked up at each use and not held by the page, so building the page needs no registered queue.
std::shared_ptr<zt_data_source::OutboxQueue> outboxQueue() {
    return CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
}

}  // namespace

// The page is created without a parent and handed to the navigator. The gate decides whether
// deleting a task first asks for the developer code.
void SyncReportPage::navigate(QWidget* context, DeleteGate gate) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    options.withCloseControl = true;
    options.routeName = QStringLiteral("/sync-report");
    zt_core::AppNavigator::openAdaptivePush(context, new SyncReportPage(gate), options);
}

// Builds every widget first, then connects the model, then opens the watch. The order matters:
// showState writes to counters, chips and both stacks, and a delivery that comes during watch()
// must already find the connections in place.
SyncReportPage::SyncReportPage(DeleteGate gate, QWidget* parent) : QWidget(parent), gate_(gate) {
    setObjectName(QStringLiteral("syncReportPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#syncReportPage{background:#F3F4F6;}"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("syncReportBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#syncReportBar{background:white;border-bottom:1px solid #E5E7EB;}"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 0, 12, 0);
    barRow->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("Sync Report"), QStringLiteral("font-size:18px;font-weight:600;color:#111827;"), bar, QStringLiteral("syncReportTitle")));
    barRow->addStretch(1);
    syncButton_ = new QPushButton(bar);
    syncButton_->setObjectName(QStringLiteral("syncReportSyncNow"));
    syncButton_->setStyleSheet(QStringLiteral("QPushButton{padding:6px 12px;border:1px solid #2563EB;border-radius:8px;color:#2563EB;"
                                              "background:white;font-weight:600;}"
                                              "QPushButton:focus{background:#EFF6FF;}"
                                              "QPushButton:disabled{color:#6B7280;border-color:#D1D5DB;}"));
    barRow->addWidget(syncButton_);
    outer->addWidget(bar);

    stack_ = new QStackedWidget(this);
    auto* spinner = new QProgressBar(stack_);
    spinner->setObjectName(QStringLiteral("syncReportLoading"));
    // An equal minimum and maximum of 0 makes the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    auto* loading = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    // Index 0 of stack_ is the loading page and index 1 the content. showState selects them by
    // number, so the order of insertion is fixed.
    stack_->addWidget(loading);

    auto* content = new QWidget(stack_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(10);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(8);
    const QString counterNames[3] = {QStringLiteral("Pending"), QStringLiteral("Failed"), QStringLiteral("Synced")};
    const QString counterColours[3] = {QStringLiteral("#B45309"), QStringLiteral("#B91C1C"), QStringLiteral("#15803D")};
    // Counter 0 is pending, 1 failed and 2 synced. showState fills them by the same indices.
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QFrame(content);
        tile->setObjectName(QStringLiteral("syncCounterTile"));
        tile->setStyleSheet(QStringLiteral("#syncCounterTile{background:white;border:1px solid #E5E7EB;border-radius:10px;}"));
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(12, 8, 12, 8);
        tileColumn->setSpacing(0);
        counters_[i] = zt_widgets::plainStyledLabel(QStringLiteral("0"), QStringLiteral("font-size:20px;font-weight:700;color:%1;").arg(counterColours[i]), tile, QStringLiteral("syncCounter") + counterNames[i]);
        tileColumn->addWidget(counters_[i]);
        tileColumn->addWidget(zt_widgets::plainStyledLabel(counterNames[i], QStringLiteral("font-size:12px;color:#6B7280;"), tile, QStringLiteral("syncCounterName") + counterNames[i]));
        strip->addWidget(tile, 1);
    }
    column->addLayout(strip);

    // The chips wrap: with hundreds of tasks their counts no longer fit one
    // line of the 500 px side page, and a squeezed chip cuts its text.
    auto* filterBar = new QWidget(content);
    filterBar->setObjectName(QStringLiteral("syncFilterBar"));
    auto* filters = new zt_widgets::FlowLayout(filterBar, 6);
    filters->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* chip = new QPushButton(filterBar);
        chip->setObjectName(QStringLiteral("syncTab") + tabName(kTabs[i]));
        chip->setCheckable(true);
        // The chips do not exclude one another. A click toggles only the chip itself, and
        // showState then checks the one that matches the model's filter.
        chip->setAutoExclusive(false);
        chip->setStyleSheet(QStringLiteral("QPushButton{padding:4px 10px;border:1px solid #D1D5DB;border-radius:14px;background:white;"
                                           "color:#374151;font-size:12px;}"
                                           "QPushButton:checked{background:#2563EB;color:white;border-color:#2563EB;}"
                                           "QPushButton:focus{border:2px solid #1D4ED8;}"));
        // Copied so that the lambda holds this chip's own tab; the loop variable is gone when the
        // click comes.
        const SyncFilterTab tab = kTabs[i];
        connect(chip, &QPushButton::clicked, this, [this, tab] { chooseTab(tab); });
        tabs_[i] = chip;
        filters->addWidget(chip);
    }
    toggle_ = new QPushButton(QStringLiteral("Synced"), filterBar);
    toggle_->setObjectName(QStringLiteral("syncShowSyncedToggle"));
    toggle_->setCheckable(true);
    toggle_->setToolTip(QStringLiteral("Show synced tasks"));
    toggle_->setStyleSheet(QStringLiteral("QPushButton{padding:4px 10px;border:1px solid #D1D5DB;border-radius:14px;background:white;"
                                          "color:#374151;font-size:12px;}"
                                          "QPushButton:checked{background:#ECFDF5;border-color:#16A34A;color:#15803D;}"
                                          "QPushButton:focus{border:2px solid #1D4ED8;}"));
    connect(toggle_, &QPushButton::clicked, this, [this] { toggleSynced(); });
    filters->addWidget(toggle_);
    column->addWidget(filterBar);

    body_ = new QStackedWidget(content);
    model_ = new SyncTaskListModel(this);
    delegate_ = new SyncTaskDelegate(model_, this);
    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("syncTaskList"));
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without selection the view still has a current index, and that index is what opens the live
    // card.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // Cards are opened only through openPersistentEditor, so a double click or a key press does
    // not start an editor of its own.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are laid out 200 at a time with a return to the event loop in between, so a long outbox
    // does not block the page while it is laid out.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(200);
    list_->setStyleSheet(QStringLiteral("QListView{background:transparent;} QListView:focus{outline:none;}"));
    list_->viewport()->setAutoFillBackground(false);
    // A scroll area receives its mouse events on the viewport and not on the view itself, so the
    // filter has to sit there.
    list_->viewport()->installEventFilter(this);
    // Index 0 of body_ is the list and index 1 the empty message, as showState expects.
    body_->addWidget(list_);
    auto* empty = new QWidget(body_);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyTitle_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("font-size:16px;font-weight:600;color:#111827;"), empty, QStringLiteral("syncEmptyTitle"));
    emptySubtitle_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("font-size:13px;color:#6B7280;"), empty, QStringLiteral("syncEmptySubtitle"));
    emptyColumn->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(emptySubtitle_, 0, Qt::AlignHCenter);
    // Stretches of 1 above and 2 below put the text above the middle: of 300 free pixels, 100 lie
    // over it and 200 under it.
    emptyColumn->addStretch(2);
    body_->addWidget(empty);
    column->addWidget(body_, 1);
    stack_->addWidget(content);
    outer->addWidget(stack_, 1);

    QPointer<SyncReportPage> self(this);
    connect(syncButton_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->syncNow(), kSyncReportTag);
    });
    connect(model_, &SyncTaskListModel::arranged, this, [this] { showState(); });
    // Both ends of the range are included: a change from row 3 to row 5 reports rows 3, 4 and 5 to
    // the delegate.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row) delegate_->rowChanged(row);
    });
    // Connected only after setModel, because setting a model gives the view a new selection model
    // and a connection to the earlier one would be lost.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { openCard(current); });
    connect(delegate_, &SyncTaskDelegate::cardCreated, this, [this](SyncTaskCard* card) { wireCard(card); });

    // Without a registered DAO the pointer stays null, and watch, retryTask and removeTask return
    // without doing anything. syncNow does not depend on it.
    if (CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()) {
        dao_ = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    }
    showSyncButton();
    watch();
    showState();
}

// The model is a child of the page and is deleted by the base destructor, which runs after this
// body.
SyncReportPage::~SyncReportPage() {
    // The live card belongs to the list; the watch stops before the model goes.
    watch_.reset();
}

// The clock reaches the cards by two routes: the viewport update repaints the painted rows, while
// the live card is a widget and has to be refilled by refreshCard.
void SyncReportPage::setClock(std::function<QDateTime()> now) {
    delegate_->setClock(std::move(now));
    list_->viewport()->update();
    refreshCard();
}

const SyncReportFilter& SyncReportPage::filter() const { return model_->filter(); }

// Opens the watch with the filter's current synced flag and puts it in place of the one held
// before. watchingSynced_ remembers that flag, so the filter methods can tell whether the running
// watch still fits.
void SyncReportPage::watch() {
    if (!dao_) return;
    watchingSynced_ = model_->filter().showSynced;
    QPointer<SyncReportPage> self(this);
    watch_ = dao_->watchAllTasks(watchingSynced_, [self](const zt_database::SyncOutboxDao::Records& tasks) {
        if (self) self->model_->setTasks(tasks);
    });
}

// Edits a copy of the filter and gives it back whole, so the model sees one change. The flag is
// compared afterwards because choosing a tab may alter it as well: if the watch runs with false
// and the new filter still says false, it is kept, and if it says true, a new one is opened.
void SyncReportPage::chooseTab(SyncFilterTab tab) {
    SyncReportFilter next = model_->filter();
    next.choose(tab);
    model_->setFilter(next);
    if (next.showSynced != watchingSynced_) watch();
}

// Takes the same path as chooseTab. The button's own checked state is not read; the filter
// decides, and showState sets the button from it.
void SyncReportPage::toggleSynced() {
    SyncReportFilter next = model_->filter();
    next.toggleSynced();
    model_->setFilter(next);
    if (next.showSynced != watchingSynced_) watch();
}

// Redraws everything that depends on the filter, counts or rows, from the model alone, so it can
// be called at any time once the widgets exist.
void SyncReportPage::showState() {
    const SyncReportFilter& filter = model_->filter();
    const SyncTaskCounts& counts = model_->counts();
    counters_[0]->setText(QString::number(counts.pending));
    counters_[1]->setText(QString::number(counts.failed));
    counters_[2]->setText(QString::number(counts.synced));
    for (int i = 0; i < 4; ++i) {
        // The count takes the synced flag as well as the tab, so a label can change when only the
        // toggle does. Three pending tasks read "Pending (3)".
        tabs_[i]->setText(QStringLiteral("%1 (%2)").arg(tabName(kTabs[i])).arg(counts.of(kTabs[i], filter.showSynced)));
        // setChecked does not emit clicked, so this cannot lead back into chooseTab.
        tabs_[i]->setChecked(filter.tab == kTabs[i]);
    }
    toggle_->setChecked(filter.showSynced);
    toggle_->setIcon(QIcon(ip::tintedIcon(filter.showSynced ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                          16, filter.showSynced ? QColor(0x15, 0x80, 0x3D) : ip::kGreyText)));
    toggle_->setToolTip(filter.showSynced ? QStringLiteral("Hide synced tasks") : QStringLiteral("Show synced tasks"));
    // Until the first delivery the spinner stays, so an outbox that has not been read yet is not
    // shown as empty.
    stack_->setCurrentIndex(model_->hasDelivered() ? 1 : 0);
    const bool empty = model_->rowCount() == 0;
    if (empty) {
        // No visible rows can mean an empty outbox or a filter that hides every task, and the text
        // depends on which it is.
        const SyncEmptyTexts texts = syncEmptyTexts(model_->outboxEmpty());
        emptyTitle_->setText(texts.title);
        emptySubtitle_->setText(texts.subtitle);
    }
    body_->setCurrentIndex(empty ? 1 : 0);
    // The rows may just have moved, so the live card is filled and placed again.
    refreshCard();
}

// Draws the button from syncing_ alone, so callers change the flag first and then call this.
void SyncReportPage::showSyncButton() {
    syncButton_->setEnabled(!syncing_);
    syncButton_->setText(syncing_ ? QStringLiteral("Syncing") : QStringLiteral("Sync Now"));
    syncButton_->setIcon(QIcon(ip::tintedIcon(syncing_ ? QStringLiteral("refresh") : QStringLiteral("sync_alt"), 16,
                                              syncing_ ? ip::kGreyText : QColor(0x25, 0x63, 0xEB))));
}

// Keeps at most one live card. If row 2 is open and row 5 becomes current, row 2 is closed before
// row 5 opens. cardIndex_ is persistent and follows its task when rows move; an invalid index
// closes the card and opens none.
void SyncReportPage::openCard(const QModelIndex& index) {
    if (cardIndex_.isValid() && QModelIndex(cardIndex_) != index) list_->closePersistentEditor(cardIndex_);
    cardIndex_ = index;
    if (index.isValid() && !list_->isPersistentEditorOpen(index)) list_->openPersistentEditor(index);
}

// The card's signals carry the task's key, not its row, because rows can shift between showing the
// card and pressing a button. Each handler looks up the row at that moment and gets a negative one
// when the task has gone.
void SyncReportPage::wireCard(SyncTaskCard* card) {
    card_ = card;
    QPointer<SyncReportPage> self(this);
    connect(card, &SyncTaskCard::copyRequested, this, [this](const QString& key) { copyPayload(key); });
    connect(card, &SyncTaskCard::retryRequested, this, [self](const QString& key) {
        if (self) zt_logging::runGuarded(self->retryTask(key), kSyncReportTag);
    });
    connect(card, &SyncTaskCard::deleteRequested, this, [this](const QString& key) { deleteTask(key); });
    connect(card, &SyncTaskCard::errorExpandToggled, this, [this](const QString& key) {
        const int row = model_->rowOf(key);
        // The flag lives in the model, so it has to change before refreshCard reads it back into
        // the card.
        if (row >= 0) model_->setErrorExpanded(row, !model_->errorExpanded(row));
        refreshCard();
    });
    connect(card, &SyncTaskCard::payloadToggled, this, [this](const QString& key) {
        const int row = model_->rowOf(key);
        if (row >= 0) model_->setPayloadShown(row, !model_->payloadShown(row));
        refreshCard();
    });
    // Tab goes from the list into its live card.
    QWidget::setTabOrder(list_, card->copyButton());
}

// Brings the live card in line with its row: contents first, then the geometry from the row's
// present rectangle, since it may have moved or changed height. Does nothing when no card is open
// or its task has left the list.
void SyncReportPage::refreshCard() {
    if (!card_ || !cardIndex_.isValid()) return;
    const QModelIndex at(cardIndex_);
    delegate_->setEditorData(card_, at);
    QStyleOptionViewItem option;
    option.rect = list_->visualRect(at);
    delegate_->updateEditorGeometry(card_, option, at);
}

// If the task has gone, the clipboard is left as it was and no message appears.
void SyncReportPage::copyPayload(const QString& idempotencyKey) {
    const int row = model_->rowOf(idempotencyKey);
    if (row < 0) return;
    QApplication::clipboard()->setText(model_->payloadText(row));
    snack(this, QStringLiteral("Payload copied"));
}

// The key is taken by value because a coroutine outlives the caller's reference once it suspends.
// The page may be destroyed during either await, so past the first one only locals and the guarded
// pointer are used.
QCoro::Task<void> SyncReportPage::retryTask(QString idempotencyKey) {
    QPointer<SyncReportPage> self(this);
    const int row = model_->rowOf(idempotencyKey);
    // Read before the first await, while page and row are still there. If the task is not in the
    // list, the reset still runs and the message ends without a type.
    const QString type = row >= 0 ? model_->task(row).taskType : QString();
    const auto dao = dao_;
    if (!dao) co_return;
    co_await dao->resetRetry(idempotencyKey);
    const auto queue = outboxQueue();
    // The flush comes after the reset has finished, so it works on the task's renewed state. If
    // either step throws, no message is shown.
    co_await queue->flush();
    if (self) snack(self, QStringLiteral("Retry queued: ") + type);
}

// Both routes end in confirmDelete; the gate only decides whether the developer code is asked for
// before it.
void SyncReportPage::deleteTask(const QString& idempotencyKey) {
    if (gate_ == DeleteGate::none) {
        confirmDelete(idempotencyKey);
        return;
    }
    // Opened without a code in front of it: a sale is lost for good only by
    // someone who knows the developer code.
    QPointer<SyncReportPage> self(this);
    zt_core::DeveloperPasswordDialog::show(this, [self, idempotencyKey] {
        if (self) self->confirmDelete(idempotencyKey);
    });
}

// Looks the row up again because the task may have left the list while the code dialog was open.
// In that case no question is asked.
void SyncReportPage::confirmDelete(const QString& idempotencyKey) {
    const int row = model_->rowOf(idempotencyKey);
    if (row < 0) return;
    const QString type = model_->task(row).taskType;
    QPointer<SyncReportPage> self(this);
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Delete task?"),
        QStringLiteral("This will remove the task below from the outbox, and it won't be synced: ") + type +
            QStringLiteral(" (") + idempotencyKey + QStringLiteral(")."),
        [self, idempotencyKey] {
            if (self) zt_logging::runGuarded(self->removeTask(idempotencyKey), kSyncReportTag);
        },
        {QStringLiteral("Cancel"), QStringLiteral("Delete")});
}

// Takes the key by value and checks the page after the await, for the same reasons as retryTask.
// If the deletion throws, the success message is skipped.
QCoro::Task<void> SyncReportPage::removeTask(QString idempotencyKey) {
    QPointer<SyncReportPage> self(this);
    const auto dao = dao_;
    if (!dao) co_return;
    co_await dao->deleteByIdempotencyKey(idempotencyKey);
    if (self) snack(self, QStringLiteral("Task deleted"));
}

// Allows one run at a time. The flag is set before the first await, so a second call made while
// the flush is under way returns at once.
QCoro::Task<void> SyncReportPage::syncNow() {
    if (syncing_) co_return;
    QPointer<SyncReportPage> self(this);
    syncing_ = true;
    showSyncButton();
    try {
        // The lookup is inside the try block, so a failure there frees the button just as a failed
        // flush does.
        const auto queue = outboxQueue();
        co_await queue->flush();
    } catch (...) {
        if (self) {
            self->syncing_ = false;
            self->showSyncButton();
        }
        // Passed on after the button is restored, so that the guarded runner around this coroutine
        // still receives the error.
        throw;
    }
    // From here on members are used directly, which is valid only while the page exists.
    if (!self) co_return;
    snack(this, QStringLiteral("Sync triggered"));
    syncing_ = false;
    showSyncButton();
}

void SyncReportPage::keyPressEvent(QKeyEvent* event) {
    // Outside a dialog a button takes Space only; Enter presses it too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        // Applies to whichever enabled button inside the page has the focus, chips included.
        // Auto-repeat is left out so that holding Enter presses once; anything else goes to the
        // base class.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Turns a press and release on a painted row into a click on the widget card that takes its place,
// and keeps the card width equal to the viewport's.
bool SyncReportPage::eventFilter(QObject* watched, QEvent* event) {
    // A press on a painted card makes it current (its live card opens under
    // the pointer); the release then clicks what it was pressed on.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        pressedIndex_ = index;
        // Stored relative to the row, not the viewport: a press at y 320 on a row starting at 300
        // gives 20, which still fits if the row moves when its card opens. Beside the rows the
        // index is invalid, and the release ignores it.
        pressedAt_ = at - list_->visualRect(index).topLeft();
    } else if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        // Counts only if the pointer is still over the pressed row and that row's card is the live
        // one, so dragging off a card cancels the click.
        if (pressedIndex_.isValid() && index == QModelIndex(pressedIndex_) && card_ && QModelIndex(cardIndex_) == index) {
            const QPoint inCard = pressedAt_;
            QPointer<SyncTaskCard> card = card_;
            pressedIndex_ = QPersistentModelIndex();
            // Queued so that the click runs after the list has finished with this release. The
            // card may be closed before then, hence the guarded pointer.
            QMetaObject::invokeMethod(this, [card, inCard] { if (card) card->clickAt(inCard); }, Qt::QueuedConnection);
        }
    } else if (watched == list_->viewport() && event->type() == QEvent::Resize) {
        const int width = list_->viewport()->width();
        // A change in height alone needs no new layout. When the width changes, the delegate must
        // know it before the rows are laid out, and the live card is placed last, from the new
        // rectangles.
        if (width != delegate_->cardWidth()) {
            delegate_->setCardWidth(width);
            list_->doItemsLayout();
            refreshCard();
        }
    }
    // The events are watched, not consumed: the press must still reach the list, since that is
    // what makes the row current and opens its card.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt_app_shell
