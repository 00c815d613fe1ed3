/*
 * Builds the panel that sets up a merge, split, transfer or empty operation on the picked tables,
 * along with the confirm rules and small widgets it uses. The selection drives the content: a
 * state change rebuilds the shown widgets and then refreshes the confirm button, while typing
 * refreshes the button alone. The four text inputs outlive these rebuilds because
 * TableOperationInputs keeps them and lends them to the current content, so they must be parked
 * before old content goes away. Confirming calls the operation's callback with the picks and texts
 * it takes; the operation itself is carried out by whoever set the callbacks.
 */
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/table_operation_side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/numpad/numpad.h"

namespace rodi {

namespace {

const QString kSheetCancelStyle = QStringLiteral(
    "QPushButton { color: #D92D20; background: #FEECEB; border: none; border-radius: 8px; padding: 10px;"
    " font-size: 14px; }");
// The disabled rule is what shows the user that the confirm rule is not met yet, since
// refreshActions only toggles the enabled state.
const QString kSheetConfirmStyle = QStringLiteral(
    "QPushButton { color: white; background: #1E5BB6; border: none; border-radius: 8px; padding: 10px;"
    " font-size: 14px; } QPushButton:disabled { background: #C5CAD6; }");

// Reads the whole text as a base-10 number after trimming: " 12 " gives 12 and "-3" gives -3,
// while "", "4.5" and a number too large for 64 bits give none. Callers that need a positive
// number must check the sign themselves.
std::optional<qint64> wholeNumberOf(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QLabel* sheetCaption(const QString& text, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default, so plain text is forced to show any markup in the
    // caption as typed.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    return label;
}

// Moves an existing input into a new captioned box. The box becomes the input's parent and would
// delete it with itself, so an input that must survive has to be parked before the box is
// destroyed. The box has no parent yet; the layout it is added to gives it one.
QWidget* sheetLabelledInput(const QString& label, QLineEdit* input, const QString& hint = QString()) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(sheetCaption(label));
    if (!hint.isEmpty()) input->setPlaceholderText(hint);
    input->setParent(box);
    // Changing the parent hides a widget, so an input coming from its hidden home has to be shown
    // again explicitly.
    input->show();
    column->addWidget(input);
    return box;
}

}  // namespace

// Looser than isSplitReady on purpose of range: only the upper bound is checked here. For a table
// of 6 seats "5" and "0" pass, while "6" and an empty text do not; the zero is held back later by
// the confirm rule.
bool isSplitCapacityAllowed(const QString& text, qint64 tableSeats) {
    const auto seats = wholeNumberOf(text);
    return seats && *seats < tableSeats;
}

QString splitCapacityLimitMessage(qint64 tableSeats) {
    return QStringLiteral("Capacity should be less than selected table capacity (%1).").arg(tableSeats);
}

// Judges against the first picked table and ignores further picks. With a capacity of 4 the seats
// may be 1, 2 or 3; with a capacity of 1 no number fits, so such a table can never be ready to
// split.
bool isSplitReady(const std::vector<TablesData>& selected, const QString& name, std::optional<qint64> seats) {
    if (selected.empty() || name.trimmed().isEmpty() || !seats) return false;
    // A new table of no seats is no table: the seats must be above 0.
    return *seats > 0 && *seats < selected.front().capacity;
}

// Looks just at the arguments the operation uses, so a reason left over from elsewhere cannot
// affect a merge. A transfer needs exactly two tables, not at least two, because one is the source
// and the other the target. Texts made of spaces count as blank.
bool isOperationConfirmEnabled(TableOperations operation, const std::vector<TablesData>& selected,
                               const QString& name, std::optional<qint64> seats, const QString& reason,
                               const QString& comment) {
    switch (operation) {
        case TableOperations::merge:
            return selected.size() >= 2;
        case TableOperations::split:
            return isSplitReady(selected, name, seats);
        case TableOperations::transfer:
            return selected.size() == 2 && !comment.trimmed().isEmpty();
        case TableOperations::empty:
            return !selected.empty() && !reason.trimmed().isEmpty();
    }
    // Reached when the value is none of the listed operations; the answer is then to keep confirm
    // off.
    return false;
}

// Returns a copy, so the caller's list stays as it was even if the selection changes while it is
// in use. Order matters to callers: a transfer takes index 0 as the source and index 1 as the
// target. The state's selectedItems is dereferenced unchecked and must be set.
std::vector<TablesData> selectedTablesOf(const TableSelectionCubit& selection) {
    const auto& list = *selection.state().selectedItems;
    return std::vector<TablesData>(list.begin(), list.end());
}

// ---- small elements ----

SelectedTile::SelectedTile(const TablesData& table, std::optional<QString> label, std::function<void()> onRemove,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("selectedTile_%1").arg(table.tableId));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (label) column->addWidget(sheetCaption(*label, this));
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("selectedTileCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card, so the border and background do not spread to the labels and
    // the button inside it.
    card->setStyleSheet(
        QStringLiteral("#selectedTileCard { background: white; border-radius: 10px; border: 1px solid #E3E6EE; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 8, 8);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(table.name, card);
    name->setObjectName(QStringLiteral("selectedTileName"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"));
    texts->addWidget(name);
    auto* seats = new QLabel(QStringLiteral("Capacity ") + QString::number(table.capacity), card);
    seats->setObjectName(QStringLiteral("selectedTileCapacity"));
    seats->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491;"));
    texts->addWidget(seats);
    row->addLayout(texts, 1);
    remove_ = new QPushButton(QStringLiteral("✕"), card);
    remove_->setObjectName(QStringLiteral("selectedTileRemove"));
    remove_->setFixedSize(28, 28);
    remove_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: #D92D20; border: none; border-radius: 14px; }"));
    // The callback is copied into the connection and may be empty, in which case the click does
    // nothing. Running it can lead to this very tile being taken off the sheet, so nothing here
    // touches the tile afterwards.
    connect(remove_, &QPushButton::clicked, this, [onRemove] {
        if (onRemove) onRemove();
    });
    row->addWidget(remove_);
    column->addWidget(card);
}

SelectedTableChip::SelectedTableChip(const TablesData& table, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("selectedTableChip_%1").arg(table.tableId));
    // A QWidget subclass does not paint its style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    // The selector is made from the object name, so the name has to be set before this line.
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; border: 1px solid #E3E6EE; }")
                      .arg(objectName()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 6, 4);
    auto* text = new QLabel(QStringLiteral("Table No. ") + table.name, this);
    text->setObjectName(QStringLiteral("selectedTableChipText"));
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(QStringLiteral("color: #161747; font-size: 13px;"));
    row->addWidget(text);
    remove_ = new QPushButton(QStringLiteral("✕"), this);
    remove_->setObjectName(QStringLiteral("selectedTableChipRemove"));
    remove_->setFlat(true);
    remove_->setFixedSize(20, 20);
    remove_->setStyleSheet(QStringLiteral("QPushButton { color: #D92D20; border: none; font-size: 11px; }"));
    connect(remove_, &QPushButton::clicked, this, [onRemove] {
        if (onRemove) onRemove();
    });
    row->addWidget(remove_);
}

NoTablesSelectedWidget::NoTablesSelectedWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noTablesSelected"));
    auto* column = new QVBoxLayout(this);
    // This stretch and the one at the end share the spare height, which keeps the picture and text
    // in the vertical middle.
    column->addStretch();
    auto* picture = new QLabel(this);
    const QString path =
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/add_row_below.svg"), QStringLiteral("zt_widgets"));
    picture->setPixmap(QPixmap::fromImage(zt_core::SvgIcon::render(path, QSize(72, 72), std::nullopt)));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto* text = new QLabel(QStringLiteral("No tables selected"), this);
    text->setObjectName(QStringLiteral("noTablesSelectedText"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 15px; color: #737491;"));
    column->addWidget(text);
    column->addStretch();
}

// ---- the inputs ----

TableOperationInputs::TableOperationInputs(QObject* parent)
    : QObject(parent),
      home_(std::make_unique<QWidget>()),
      name_(new QLineEdit(home_.get())),
      seats_(new QLineEdit(home_.get())),
      reason_(new QLineEdit(home_.get())),
      comment_(new QLineEdit(home_.get())) {
    name_->setObjectName(QStringLiteral("newTableNameInput"));
    seats_->setObjectName(QStringLiteral("splitCapacityInput"));
    seats_->setReadOnly(true);  // the pad writes it
    reason_->setObjectName(QStringLiteral("emptyReasonInput"));
    comment_->setObjectName(QStringLiteral("transferCommentInput"));
    // The stored value is written before valuesChanged goes out, so a listener that reads
    // nameValue already gets the new text. The other three inputs keep the same order. textChanged
    // also fires for text set by code, not just for typing.
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) {
        nameValue_ = t;
        emit valuesChanged();
    });
    connect(seats_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Text that is not a whole number clears the value instead of keeping the last good one,
        // which turns a split's confirm off.
        seatsValue_ = wholeNumberOf(t);
        emit valuesChanged();
    });
    connect(reason_, &QLineEdit::textChanged, this, [this](const QString& t) {
        reasonValue_ = t;
        emit valuesChanged();
    });
    connect(comment_, &QLineEdit::textChanged, this, [this](const QString& t) {
        commentValue_ = t;
        emit valuesChanged();
    });
}

TableOperationInputs::~TableOperationInputs() = default;

// Takes the inputs back from whatever content holds them. A line edit keeps its text through a
// change of parent, and those already at home are skipped, so calling this repeatedly is harmless.
void TableOperationInputs::park() {
    for (QLineEdit* edit : {name_, seats_, reason_, comment_}) {
        if (edit->parentWidget() != home_.get()) edit->setParent(home_.get());
    }
}

// ---- the sheet ----

TableOperationSideSheet::TableOperationSideSheet(TableOperations operation, TableSelectionCubit* selection,
                                                 TableOperationCallbacks callbacks, QWidget* parent)
    : QWidget(parent),
      operation_(operation),
      selection_(selection),
      callbacks_(std::move(callbacks)),
      inputs_(std::make_unique<TableOperationInputs>()) {
    setObjectName(QStringLiteral("tableOperationSideSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tableOperationSideSheet { background: #F7F9FC; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    title_ = new QLabel(titleOf(operation), this);
    title_->setObjectName(QStringLiteral("tableOperationTitle"));
    title_->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #161747;"));
    column->addWidget(title_);
    contentSlot_ = new QVBoxLayout;
    // The stretch gives the content all the spare height and so keeps the action buttons at the
    // bottom edge.
    column->addLayout(contentSlot_, 1);
    auto* actions = new QHBoxLayout;
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("tableOperationCancel"));
    cancel_->setStyleSheet(kSheetCancelStyle);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (callbacks_.onCancel) callbacks_.onCancel();
    });
    confirm_ = new QPushButton(confirmTextOf(operation), this);
    confirm_->setObjectName(QStringLiteral("tableOperationConfirm"));
    confirm_->setStyleSheet(kSheetConfirmStyle);
    connect(confirm_, &QPushButton::clicked, this, [this] { handleButtonOperation(); });
    actions->addWidget(cancel_, 1);
    actions->addWidget(confirm_, 1);
    column->addLayout(actions);

    // The selection is not owned and must be valid here. Content is rebuilt first, then the button
    // is judged on the same new state; confirm_ already exists by this point, as refreshActions
    // needs it.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        buildContent();
        refreshActions();
    });
    // Typing must not rebuild the content: that would move the input being edited to another
    // parent and interrupt the user.
    connect(inputs_.get(), &TableOperationInputs::valuesChanged, this, [this] { refreshActions(); });
    // No signal has fired yet, so the first content and button state are made by hand from the
    // current selection.
    buildContent();
    refreshActions();
}

// Members are destroyed before the QWidget base deletes its children. Parking first means the
// inputs are deleted with their own home rather than later with the content.
TableOperationSideSheet::~TableOperationSideSheet() {
    inputs_->park();
}

QString TableOperationSideSheet::titleOf(TableOperations operation) {
    switch (operation) {
        case TableOperations::merge:
            return QStringLiteral("Selected tables");
        case TableOperations::split:
            return QStringLiteral("Selected table");
        case TableOperations::transfer:
            return QStringLiteral("Transfer table");
        case TableOperations::empty:
            return QStringLiteral("Empty Table");
    }
    return {};
}

QString TableOperationSideSheet::confirmTextOf(TableOperations operation) {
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

// Goes through the selection and leaves the widgets alone; the state change does the redraw. In a
// transfer of A to B, removing A leaves B at index 0, so B becomes the source and a new target has
// to be picked.
void TableOperationSideSheet::clearSelection(const TablesData& table) {
    selection_->remove(table);
}

// Uses the values stored by the inputs, which follow the texts even while the inputs are parked.
bool TableOperationSideSheet::isConfirmEnabled() const {
    return isOperationConfirmEnabled(operation_, selectedTablesOf(*selection_), inputs_->nameValue(),
                                     inputs_->seatsValue(), inputs_->reasonValue(), inputs_->commentValue());
}

void TableOperationSideSheet::refreshActions() {
    confirm_->setEnabled(isConfirmEnabled());
}

void TableOperationSideSheet::handleButtonOperation() {
    // Copied before any callback runs, since a callback may change the selection.
    const std::vector<TablesData> selected = selectedTablesOf(*selection_);
    switch (operation_) {
        case TableOperations::merge:
            if (callbacks_.onMerge) callbacks_.onMerge();
            break;
        case TableOperations::split:
            // The name goes out as typed, without trimming. Seats that cannot be read are passed
            // as 0, though the confirm button is off in that state.
            if (callbacks_.onSplit)
                callbacks_.onSplit(inputs_->tableName()->text(), wholeNumberOf(inputs_->splitNumbers()->text()).value_or(0));
            break;
        case TableOperations::transfer:
            // The count is checked again because this method is public and can be called without
            // the button; with fewer than two tables the indexing below would run past the end.
            if (selected.size() == 2 && callbacks_.onTransfer)
                callbacks_.onTransfer(selected[0], selected[1], inputs_->commentValue());
            break;
        case TableOperations::empty:
            if (callbacks_.onEmpty) callbacks_.onEmpty(selected, inputs_->reasonValue());
            break;
    }
}

// Puts the name and capacity inputs on a card with a pad that writes the capacity. The card is
// returned without a parent, and the caller's layout adopts it.
QWidget* TableOperationSideSheet::buildSplitCard(const TablesData& table) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("splitCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#splitCard { background: white; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(sheetLabelledInput(QStringLiteral("New table name"), inputs_->tableName()));
    column->addWidget(sheetLabelledInput(QStringLiteral("Capacity"), inputs_->splitNumbers()));
    zt_widgets::Numpad::Options options;
    // Copied out of the table because the callbacks below outlive this call, and the reference
    // points into a list local to buildContent.
    const qint64 seats = table.capacity;
    // The guarded pointer turns null when the sheet is destroyed, so a late callback from the pad
    // shows no message instead of using a dead widget.
    QPointer<QWidget> self = this;
    // For a table of 4 seats "3" is accepted and "4" is refused, with a message naming 4 as the
    // limit.
    options.validator = [seats](const QString& text) { return isSplitCapacityAllowed(text, seats); };
    options.onInvalid = [self, seats](const QString&) {
        if (self) zt_core::showSnackBar(self, splitCapacityLimitMessage(seats));
    };
    auto* pad = new zt_widgets::Numpad(zt_widgets::NumpadType::numpad, inputs_->splitNumbers(), options, card);
    pad->setObjectName(QStringLiteral("splitNumpad"));
    column->addWidget(pad);
    return card;
}

// Replaces the whole content from the current selection. It runs in the constructor and on every
// state change, and it relies on the inputs to carry typed texts from one content to the next.
void TableOperationSideSheet::buildContent() {
    // Must come before the old content is dropped: inputs still inside it would be deleted along
    // with it, leaving dangling pointers in inputs_.
    inputs_->park();
    if (content_) {
        // Off the sheet at once: a close button inside it may still be running.
        contentSlot_->removeWidget(content_);
        content_->hide();
        content_->setParent(nullptr);
        // Deletion waits for the event loop, because the call may come from a tile's button:
        // click, clearSelection, state change, then here. Deleting at once would destroy the
        // button while its signal is still being handled.
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("tableOperationContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    contentSlot_->addWidget(content_);
    const std::vector<TablesData> selected = selectedTablesOf(*selection_);
    // The cases below index the first table freely, so an empty selection has to leave here. The
    // inputs stay parked with their texts, which return when a table is picked again.
    if (selected.empty()) {
        column->addWidget(new NoTablesSelectedWidget(content_), 1);
        return;
    }
    // Makes a remove callback that holds its own copy of the table, since the local list is gone
    // by the time the button is clicked.
    const auto removing = [this](const TablesData& table) { return [this, table] { clearSelection(table); }; };
    switch (operation_) {
        case TableOperations::merge: {
            auto* scroll = new QScrollArea(content_);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            auto* list = new QWidget;
            auto* rows = new QVBoxLayout(list);
            for (const TablesData& table : selected) rows->addWidget(new SelectedTile(table, std::nullopt, removing(table)));
            rows->addStretch();
            // Set after the list has its layout, as QScrollArea requires for its widget to show
            // properly; the scroll area then owns the list.
            scroll->setWidget(list);
            column->addWidget(scroll, 1);
            break;
        }
        case TableOperations::split:
            // Just the first pick is shown, the same one the confirm rule measures the seats
            // against. If it is removed while others are picked, the next one takes its place.
            column->addWidget(new SelectedTile(selected.front(), std::nullopt, removing(selected.front()), content_));
            column->addWidget(buildSplitCard(selected.front()));
            column->addStretch();
            break;
        case TableOperations::transfer:
            column->addWidget(
                new SelectedTile(selected[0], QStringLiteral("Selected table"), removing(selected[0]), content_));
            // With one pick a placeholder stands where the target will be and the comment input
            // stays parked. A comment typed earlier is kept, but confirm remains off until there
            // are two tables again.
            if (selected.size() < 2) {
                column->addWidget(sheetCaption(QStringLiteral("Transfer to"), content_));
                auto* target = new QLabel(QStringLiteral("Select a table to transfer to"), content_);
                target->setObjectName(QStringLiteral("emptyTransferTarget"));
                target->setAlignment(Qt::AlignCenter);
                target->setMinimumHeight(64);
                target->setStyleSheet(
                    QStringLiteral("border: 1px dashed #A0A3BD; border-radius: 10px; color: #737491;"));
                column->addWidget(target);
            } else {
                column->addWidget(
                    new SelectedTile(selected[1], QStringLiteral("Target table"), removing(selected[1]), content_));
                column->addWidget(sheetLabelledInput(QStringLiteral("Comment"), inputs_->transferComment(),
                                                QStringLiteral("Write Here")));
            }
            column->addStretch();
            break;
        case TableOperations::empty:
            column->addWidget(sheetCaption(QStringLiteral("Selected table"), content_));
            // One reason serves all the tables listed, matching onEmpty, which takes the whole
            // list and a single text.
            for (const TablesData& table : selected)
                column->addWidget(new SelectedTile(table, std::nullopt, removing(table), content_));
            column->addWidget(
                sheetLabelledInput(QStringLiteral("Reason"), inputs_->reason(), QStringLiteral("Write Here")));
            column->addStretch();
            break;
    }
}

}  // namespace rodi

#include "moc_table_operation_side_sheet.cpp"
