/*
 * Runs one table operation as a full mobile page: pick tables, fill in what the operation needs,
 * confirm. A tap in the grid is sent to the operations bloc, and a change of the selection cubit
 * rebuilds the body through buildBody(), since the selection decides what the page shows. A change
 * of the table list refreshes the grid alone, and typing refreshes the buttons alone. The input
 * fields belong to inputs_ and are lent to the current body, so park() runs before a body goes.
 * Confirming closes the page first and then calls the matching callback.
 */
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/mobile_table_operation_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/numpad/numpad.h"

namespace rodi {

namespace {

const QString kPageCancelStyle = QStringLiteral(
    "QPushButton { color: #D92D20; background: #FEECEB; border: none; border-radius: 8px; padding: 10px;"
    " font-size: 14px; }");
// The disabled look matters here, as refreshActions() switches the confirm button on and off while
// the user works.
const QString kPageConfirmStyle = QStringLiteral(
    "QPushButton { color: white; background: #1E5BB6; border: none; border-radius: 8px; padding: 10px;"
    " font-size: 14px; } QPushButton:disabled { background: #C5CAD6; }");

// Lends the input to a new box, which becomes its Qt parent. Qt deletes children with their
// parent, so the field must be parked before the body holding the box is deleted. Without a hint
// the field's placeholder stays as it was.
QWidget* pageLabelled(const QString& label, QLineEdit* input, const QString& hint = QString()) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    column->addWidget(caption);
    if (!hint.isEmpty()) input->setPlaceholderText(hint);
    input->setParent(box);
    // setParent() hides a widget, so the field has to be shown again.
    input->show();
    column->addWidget(input);
    return box;
}

}  // namespace

// The returned value carries no result, because closePage() pops an empty one; the outcome reaches
// the owner through the callbacks.
QCoro::Task<QVariant> MobileTableOperationPage::navigate(QWidget* context, GetTablesCubit* tables,
                                                         TableSelectionCubit* selection,
                                                         TableOperationsBloc* operations,
                                                         TableOperationCallbacks callbacks, TableOperations operation) {
    auto* page = new MobileTableOperationPage(operation, tables, selection, operations, std::move(callbacks));
    co_return co_await zt_core::AppNavigator::push(context, page);
}

// The cubits and the bloc are kept as plain pointers and used without a null check, so they must
// be valid and outlive the page.
MobileTableOperationPage::MobileTableOperationPage(TableOperations operation, GetTablesCubit* tables,
                                                   TableSelectionCubit* selection, TableOperationsBloc* operations,
                                                   TableOperationCallbacks callbacks, QWidget* parent)
    : QWidget(parent),
      operation_(operation),
      tables_(tables),
      selection_(selection),
      operations_(operations),
      callbacks_(std::move(callbacks)),
      inputs_(std::make_unique<TableOperationInputs>()) {
    setObjectName(QStringLiteral("mobileTableOperationPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mobileTableOperationPage { background: #F7F9FC; }"));
    // A selection left from before does not carry into this page.
    selection_->clear();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mobileOperationAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#mobileOperationAppBar { background: white; border-bottom: 1px solid #E3E6EE; }"));
    auto* barRow = new QHBoxLayout(bar);
    // Split and empty show a cross, merge and transfer an arrow; the button closes the page either
    // way.
    const bool closeMark = operation == TableOperations::split || operation == TableOperations::empty;
    leading_ = new QPushButton(closeMark ? QStringLiteral("✕") : QStringLiteral("←"), bar);
    leading_->setObjectName(QStringLiteral("mobileOperationLeading"));
    leading_->setFlat(true);
    connect(leading_, &QPushButton::clicked, this, [this] { closePage(); });
    barRow->addWidget(leading_);
    auto* title = new QLabel(titleOf(operation), bar);
    title->setObjectName(QStringLiteral("mobileOperationTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #161747;"));
    barRow->addWidget(title, 1);
    // Merge alone has this second confirm button. It sits in the top bar, so it outlives rebuilds
    // of the body, and it runs the same handleConfirm() as the button below.
    if (operation == TableOperations::merge) {
        next_ = new QPushButton(QStringLiteral("Next"), bar);
        next_->setObjectName(QStringLiteral("mobileOperationNext"));
        next_->setFlat(true);
        next_->setStyleSheet(QStringLiteral("QPushButton { color: #1E5BB6; font-weight: 600; }"
                                            " QPushButton:disabled { color: #A0A3BD; }"));
        connect(next_, &QPushButton::clicked, this, [this] { handleConfirm(); });
        barRow->addWidget(next_);
    }
    column->addWidget(bar);
    // Holds the one body widget, which buildBody() swaps while the top bar stays.
    bodySlot_ = new QVBoxLayout;
    column->addLayout(bodySlot_, 1);

    // Connected after the clear() above, so that clearing does not rebuild a page still under
    // construction. The rebuild makes a new confirm button, hence refreshActions() has to follow
    // it.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        buildBody();
        refreshActions();
    });
    connect(tables_, &zt_core::StateNotifier::stateChanged, this, [this] { renderGrid(); });
    // Typing must not rebuild the body, or the field would be moved to a new parent while in use.
    connect(inputs_.get(), &TableOperationInputs::valuesChanged, this, [this] { refreshActions(); });
    buildBody();
    refreshActions();
}

// The fields may still sit in the body. park() runs while both exist: after this the members are
// destroyed, and then QWidget deletes the children.
MobileTableOperationPage::~MobileTableOperationPage() {
    inputs_->park();
}

QString MobileTableOperationPage::titleOf(TableOperations operation) {
    switch (operation) {
        case TableOperations::merge:
            return QStringLiteral("Merge Table");
        case TableOperations::split:
            return QStringLiteral("Split Table");
        case TableOperations::transfer:
            return QStringLiteral("Transfer Table");
        case TableOperations::empty:
            return QStringLiteral("Empty Table");
    }
    return {};
}

// Worked out afresh from the selection and the fields on each call, so there is no stored flag to
// keep in step.
bool MobileTableOperationPage::isConfirmEnabled() const {
    return isOperationConfirmEnabled(operation_, selectedTablesOf(*selection_), inputs_->nameValue(),
                                     inputs_->seatsValue(), inputs_->reasonValue(), inputs_->commentValue());
}

// Either button can be missing: next_ outside merge, and confirm_ while split or empty still shows
// the grid.
void MobileTableOperationPage::refreshActions() {
    const bool enabled = isConfirmEnabled();
    if (next_) next_->setEnabled(enabled);
    if (confirm_) confirm_->setEnabled(enabled);
}

// The flag lets the page be popped once; a second tap, or a confirm after a cancel, does nothing.
void MobileTableOperationPage::closePage() {
    if (closed_) return;
    closed_ = true;
    zt_core::AppNavigator::pop(this, QVariant());
}

// Copies all it needs into locals before closing, because the page may be gone once it is popped.
// Nothing after closePage() may touch a member, which is why even the callbacks and the operation
// are copied.
void MobileTableOperationPage::handleConfirm() {
    if (closed_) return;
    const std::vector<TablesData> selected = selectedTablesOf(*selection_);
    const QString name = inputs_->tableName()->text();
    // Text that is not a whole number becomes 0, while " 4 " becomes 4.
    const qint64 seats = inputs_->splitNumbers()->text().trimmed().toLongLong();
    const QString comment = inputs_->transferComment()->text();
    const QString reason = inputs_->reason()->text();
    const TableOperationCallbacks callbacks = callbacks_;
    const TableOperations operation = operation_;
    // Closing first means that the callback runs with this page already popped.
    closePage();
    switch (operation) {
        case TableOperations::merge:
            // Gets no tables; the selection is left untouched here and stays in the cubit.
            if (callbacks.onMerge) callbacks.onMerge();
            break;
        case TableOperations::split:
            if (callbacks.onSplit) callbacks.onSplit(name, seats);
            break;
        case TableOperations::transfer:
            // Needs exactly two tables, passed in the order selectedTablesOf() gives them; with
            // another count nothing is called.
            if (selected.size() == 2 && callbacks.onTransfer) callbacks.onTransfer(selected[0], selected[1], comment);
            break;
        case TableOperations::empty:
            if (callbacks.onEmpty) callbacks.onEmpty(selected, reason);
            break;
    }
}

// Tile sizes follow the page's width. The grid lays itself out again on its own resize, but with
// the metrics it already has, so new ones are set here. There is no grid once split or empty shows
// the chosen tables.
void MobileTableOperationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (grid_) grid_->setMetrics(operationPageGridMetrics(width()));
}

// Returned without a parent; the layout it is added to gives it one.
QWidget* MobileTableOperationPage::stepHeader(const QString& text) {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("stepHeader"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("#stepHeader { background: white; }"));
    auto* row = new QHBoxLayout(strip);
    auto* badge = new QLabel(QStringLiteral("A"), strip);
    badge->setFixedSize(22, 22);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 11, half of the 22 pixel side, makes the badge round.
    badge->setStyleSheet(QStringLiteral("background: #1E5BB6; color: white; border-radius: 11px; font-size: 11px;"));
    row->addWidget(badge);
    auto* label = new QLabel(text, strip);
    label->setObjectName(QStringLiteral("stepHeaderText"));
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #161747;"));
    row->addWidget(label, 1);
    return strip;
}

QWidget* MobileTableOperationPage::selectedChipsSection(const std::vector<TablesData>& selected) {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("selectedChipsSection"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("#selectedChipsSection { background: white; }"));
    auto* column = new QVBoxLayout(strip);
    auto* caption = new QLabel(QStringLiteral("Selected Tables"), strip);
    caption->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    column->addWidget(caption);
    auto* scroll = new QScrollArea(strip);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The strip has a fixed height of 44, so many chips scroll sideways instead of making it
    // taller.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(44);
    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    for (const TablesData& table : selected) {
        // The handler copies the cubit pointer and the table, as the vector is gone by the time of
        // a tap. Removing a table changes the selection, which rebuilds the body and drops this
        // very chip while its handler runs.
        TableSelectionCubit* selection = selection_;
        row->addWidget(new SelectedTableChip(table, [selection, table] { selection->remove(table); }));
    }
    // Takes the spare width, so that a few chips stay at their own size on the left.
    row->addStretch();
    scroll->setWidget(chips);
    column->addWidget(scroll);
    return strip;
}

// Also sets cancel_ and confirm_, so a body may hold one such row at most. The new confirm button
// starts enabled until refreshActions() judges it.
QWidget* MobileTableOperationPage::actionRow(const QString& label) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("mobileOperationActions"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#mobileOperationActions { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), bar);
    cancel_->setObjectName(QStringLiteral("mobileOperationCancel"));
    cancel_->setStyleSheet(kPageCancelStyle);
    connect(cancel_, &QPushButton::clicked, this, [this] { closePage(); });
    confirm_ = new QPushButton(label, bar);
    confirm_->setObjectName(QStringLiteral("mobileOperationConfirm"));
    confirm_->setStyleSheet(kPageConfirmStyle);
    connect(confirm_, &QPushButton::clicked, this, [this] { handleConfirm(); });
    row->addWidget(cancel_, 1);
    row->addWidget(confirm_, 1);
    return bar;
}

// Brings the current table list and selection marks into the grid that is shown. It also runs on
// changes of the list while no grid exists, hence the early return.
void MobileTableOperationPage::renderGrid() {
    if (!grid_) return;
    const auto* list = std::get_if<GetTablesSuccess>(&tables_->state());
    // The label is found by name among the children of the grid's parent, so it must stay in the
    // same holder as the grid.
    auto* message = grid_->parentWidget() ? grid_->parentWidget()->findChild<QLabel*>(QStringLiteral("gridMessage"))
                                          : nullptr;
    if (message) {
        QString text;
        if (std::holds_alternative<GetTablesInitial>(tables_->state()) ||
            std::holds_alternative<GetTablesLoading>(tables_->state()))
            text = QStringLiteral("Loading…");
        // An error shows its own message. After a success the text stays empty and the label is
        // hidden.
        if (const auto* error = std::get_if<GetTablesError>(&tables_->state())) text = error->message;
        message->setText(text);
        message->setVisible(!text.isEmpty());
    }
    // A reference into the cubit's state is enough, because setTables() uses the predicate during
    // the call and does not keep it.
    const auto& picked = *selection_->state().selectedItems;
    // Without a loaded list the grid gets an empty one, which removes its cards while the message
    // shows.
    grid_->setTables(list ? list->tables : std::vector<TablesData>{},
                     [&picked](const TablesData& t) { return picked.contains(t); });
}

// Throws the old body away and builds the one that fits the operation and the current selection.
// The order matters: park the fields, detach the old body, forget the pointers into it, then
// build.
void MobileTableOperationPage::buildBody() {
    inputs_->park();
    if (body_) {
        // Off the page at once: a tap inside it may still be running.
        bodySlot_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        // Deleted from the event loop, since a chip or tile inside the old body may have started
        // this rebuild.
        body_->deleteLater();
    }
    // These three pointed into the old body. Not every branch below sets them again, and the null
    // checks elsewhere rely on that.
    grid_ = nullptr;
    confirm_ = nullptr;
    cancel_ = nullptr;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    bodySlot_->addWidget(body_);
    const std::vector<TablesData> selected = selectedTablesOf(*selection_);

    // Captures locals by reference, so it may be called only within this method.
    const auto addGrid = [&] {
        auto* scroll = new QScrollArea(body_);
        scroll->setObjectName(QStringLiteral("operationGridScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The second selector reaches the holder inside the viewport, so the page's own background
        // shows through behind the cards.
        scroll->setStyleSheet(
            QStringLiteral("#operationGridScroll, #operationGridScroll > QWidget > QWidget { background: transparent; }"));
        auto* holder = new QWidget;
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        auto* message = new QLabel(holder);
        message->setObjectName(QStringLiteral("gridMessage"));
        message->setAlignment(Qt::AlignCenter);
        holderColumn->addWidget(message);
        grid_ = new TableFlowGrid(holder);
        // The page may not have its final width yet; resizeEvent() then sets the metrics again.
        grid_->setMetrics(operationPageGridMetrics(width()));
        holderColumn->addWidget(grid_);
        holderColumn->addStretch();
        scroll->setWidget(holder);
        column->addWidget(scroll, 1);
        // A tap does not change the selection here. It asks the bloc, with the selection read at
        // the time of the tap, and the page redraws once the cubit changes.
        connect(grid_, &TableFlowGrid::tapped, this, [this](const TablesData& table) {
            operations_->add(ValidateTableSelectionEvent{table, operation_, selectedTablesOf(*selection_)});
        });
        // Fills the new grid at once, as otherwise it would stay empty until the next change of
        // the list.
        renderGrid();
    };

    switch (operation_) {
        case TableOperations::merge:
            column->addWidget(stepHeader(QStringLiteral("Select tables to merge")));
            addGrid();
            if (!selected.empty()) column->addWidget(selectedChipsSection(selected));
            column->addWidget(actionRow(QStringLiteral("Merge Table")));
            break;
        case TableOperations::split:
            // Split works in two steps: the grid until a table is chosen, then the form for it.
            // Removing the chosen table leads back to the grid.
            if (selected.empty()) {
                column->addWidget(stepHeader(QStringLiteral("Select table to split")));
                addGrid();
                break;
            } else {
                auto* caption = new QLabel(QStringLiteral("Selected Table"), body_);
                column->addWidget(caption);
                // Copied, because the handler below outlives the local vector.
                const TablesData table = selected.front();
                TableSelectionCubit* selection = selection_;
                column->addWidget(new SelectedTile(table, std::nullopt, [selection, table] { selection->remove(table); },
                                                   body_));
                auto* card = new QWidget(body_);
                card->setObjectName(QStringLiteral("splitCard"));
                card->setAttribute(Qt::WA_StyledBackground);
                card->setStyleSheet(QStringLiteral("#splitCard { background: white; border-radius: 10px; }"));
                auto* cardColumn = new QVBoxLayout(card);
                cardColumn->addWidget(pageLabelled(QStringLiteral("New table name"), inputs_->tableName()));
                cardColumn->addWidget(pageLabelled(QStringLiteral("Capacity"), inputs_->splitNumbers()));
                zt_widgets::Numpad::Options options;
                const qint64 seats = table.capacity;
                // The numpad's callback holds a guarded pointer, which turns null when the page is
                // destroyed, so a late call does nothing.
                QPointer<QWidget> self = this;
                // The limit is the chosen table's capacity as it was when this body was built.
                options.validator = [seats](const QString& text) { return isSplitCapacityAllowed(text, seats); };
                options.onInvalid = [self, seats](const QString&) {
                    if (self) zt_core::showSnackBar(self, splitCapacityLimitMessage(seats));
                };
                auto* pad =
                    new zt_widgets::Numpad(zt_widgets::NumpadType::numpad, inputs_->splitNumbers(), options, card);
                pad->setObjectName(QStringLiteral("splitNumpad"));
                cardColumn->addWidget(pad);
                column->addWidget(card);
                column->addStretch();
                column->addWidget(actionRow(QStringLiteral("Split Table")));
            }
            break;
        case TableOperations::transfer:
            column->addWidget(stepHeader(QStringLiteral("Select tables to transfer")));
            addGrid();
            if (!selected.empty()) column->addWidget(selectedChipsSection(selected));
            // The comment field appears with exactly two tables, the same count handleConfirm()
            // asks for: with one chosen there are chips but no field.
            if (selected.size() == 2)
                column->addWidget(pageLabelled(QStringLiteral("Comment"), inputs_->transferComment(), QStringLiteral("Write here")));
            column->addWidget(actionRow(QStringLiteral("Transfer Table")));
            break;
        case TableOperations::empty:
            if (selected.empty()) {
                column->addWidget(stepHeader(QStringLiteral("Select table to empty")));
                addGrid();
            } else {
                // As with split, the grid gives way to a form once something is chosen. Each table
                // has its own tile, and removing the last one brings the grid back.
                column->addWidget(new QLabel(QStringLiteral("Are you sure you want to empty this table?"), body_));
                TableSelectionCubit* selection = selection_;
                for (const TablesData& table : selected)
                    column->addWidget(new SelectedTile(table, std::nullopt,
                                                       [selection, table] { selection->remove(table); }, body_));
                column->addWidget(pageLabelled(QStringLiteral("Reason"), inputs_->reason(), QStringLiteral("Write here")));
                column->addStretch();
                column->addWidget(actionRow(QStringLiteral("Empty Table")));
            }
            break;
    }
}

}  // namespace rodi

#include "moc_mobile_table_operation_page.cpp"
