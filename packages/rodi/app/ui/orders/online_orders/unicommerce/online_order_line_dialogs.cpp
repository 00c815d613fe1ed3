/*
 * Implements two dialogs that work on an order line by line: one accepts part of the quantities,
 * the other gives a reason for rejecting each line. A common frame supplies the title, the
 * scrolling rows, the action button, the keys and the reason sheet; each dialog fills the rows and
 * has its own submit. A row's index, kept in the "lineRow" property and captured by its buttons,
 * ties the widgets to vectors that run in the same order as the lines, so rows are not removed or
 * reordered while the dialog is open. The result leaves through the caller's callback, after the
 * dialog has been popped.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/online_order_line_dialogs.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kLineDialogsTag = QStringLiteral("OnlineOrderLineDialogs");
// Used twice: as the widest the box may grow and as the width given to openDialog. The height
// below also limits the rows in fitRows.
constexpr int kLineDialogWidth = 520;
constexpr int kLineDialogMaxHeight = 700;

QWidget* lineDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #EAECF0;"));
    return line;
}

QLabel* lineText(const QString& text, const char* name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Names and codes come from the marketplace: plain text only.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    // The rows cannot scroll sideways, so a long name has to wrap or it would be cut off.
    label->setWordWrap(true);
    return label;
}

// Rounds for display only, halves away from zero: 2.4 gives "2" and 2.5 gives "3". The stored
// quantity stays as it is.
QString wholeNumber(double value) { return QString::number(static_cast<qint64>(std::llround(value))); }

// The name, the barcode and the MRP of a line: the top of both dialogs' rows.
void addLineHead(QVBoxLayout* column, const OnlineOrderItemUi& line, const zt_l10n::AppLocalizations& texts,
                 QWidget* parent) {
    column->addWidget(lineText(line.productName, "lineDialogName", QStringLiteral("font-weight: 700;"), parent));
    const QString grey = QStringLiteral("color: #667085; font-size: 12px;");
    // Trimming serves the test alone: a barcode of blanks gets no label, any other is shown
    // untrimmed.
    if (!line.barcode.trimmed().isEmpty()) {
        column->addWidget(lineText(texts.barcode_colon() + line.barcode, "lineDialogBarcode", grey, parent));
    }
    // A price of zero or less is treated as not given, so no "0" price appears.
    if (line.mrp > 0) {
        column->addWidget(lineText(texts.mrp() + QStringLiteral(" : ") + zt_core::NumberFormatter::getCurrencyFormat(line.mrp),
                                   "lineDialogMrp", grey, parent));
    }
}

QPushButton* stepperButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #D0D5DD; border-radius: 6px; background: white;"
                                         " font-weight: 700; } QPushButton:focus { border: 2px solid #016A5E; }"));
    return button;
}

}  // namespace

// ---- ReasonChip ----

ReasonChip::ReasonChip(const QString& text, std::function<void()> onTap, QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("reasonChip"));
    // A reason is the store's own text, shown as typed.
    setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setCursor(Qt::PointingHandCursor);
    // Keeps the chip as wide as its text; it may shrink but does not stretch across the row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QPushButton#reasonChip { background: #FEF2F2; color: #DC2626; border: 1px solid #F87171;"
                                 " border-radius: 12px; padding: 4px 12px; font-weight: 600; }"
                                 " QPushButton#reasonChip:focus { border: 2px solid #DC2626; }"));
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a chip made without a handler simply does
        // nothing when tapped.
        if (onTap) onTap();
    });
}

// ---- the frame ----

OnlineOrderLinesDialog::OnlineOrderLinesDialog(const QString& title, std::vector<zt_core::GlobalRemark> reasons,
                                               QWidget* parent)
    : QWidget(parent), reasons_(std::move(reasons)) {
    // Needed for the background below to be painted, as this is a subclass of QWidget.
    setAttribute(Qt::WA_StyledBackground);
    // Style sheets write the "::" of a namespace as "--". A type selector also matches subclasses,
    // so this one rule covers both dialogs, whatever object name they set.
    setStyleSheet(QStringLiteral("rodi--OnlineOrderLinesDialog { background: white; border-radius: 12px; }"));
    setMaximumSize(kLineDialogWidth, kLineDialogMaxHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("lineDialogTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    header->addWidget(heading, 1);
    auto* close = new QPushButton(QString(QChar(0x00D7)), this);
    close->setObjectName(QStringLiteral("lineDialogClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; font-size: 20px; color: #475467; }"
                                        " QPushButton:focus { border: 1px solid #475467; border-radius: 6px; }"));
    connect(close, &QPushButton::clicked, this, &OnlineOrderLinesDialog::cancel);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(lineDivider(this));
    auto* scroll = new QScrollArea(this);
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("lineDialogRows"));
    // The list takes the width of the viewport, which is what makes its labels wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("lineDialogList"));
    list->setAttribute(Qt::WA_StyledBackground);
    list->setStyleSheet(QStringLiteral("QWidget#lineDialogList { background: white; }"));
    scroll->viewport()->setStyleSheet(QStringLiteral("background: white;"));
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(8);
    scroll->setWidget(list);
    // Only the rows take spare height; the title and the action button keep theirs.
    column->addWidget(scroll, 1);
    column->addWidget(lineDivider(this));
    action_ = new QPushButton(this);
    action_->setObjectName(QStringLiteral("lineDialogAction"));
    action_->setMinimumHeight(40);
    action_->setCursor(Qt::PointingHandCursor);
    action_->setStyleSheet(QStringLiteral("QPushButton { background: #016A5E; color: white; border: none; border-radius: 8px;"
                                          " font-weight: 700; } QPushButton:focus { border: 2px solid #0B3B35; }"));
    // submit belongs to the concrete dialog and is reached when the button is clicked. The frame's
    // constructor sets no text on the button; each dialog does that in its own constructor.
    connect(action_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(action_);
}

// Leaves without calling the callback, so choices made in the rows are dropped. The close button
// and Escape both end here.
void OnlineOrderLinesDialog::cancel() { zt_core::AppNavigator::pop(this); }

// Gives the scroll area a minimum height equal to the rows' height or to the room left, whichever
// is smaller. With 900 of rows in a window 600 high, the room is the smaller of 700 - 150 = 550
// and 600 - 150 = 450, so 450 is set and the rows scroll. Rows of 200 get just 200.
void OnlineOrderLinesDialog::fitRows() {
    // Title, dividers, button and margins take about this much of the height.
    constexpr int kChrome = 150;
    QWidget* list = scroll_->widget();
    // Each row's own layout still holds its measure from before a chip came or went.
    for (QLayout* layout : list->findChildren<QLayout*>()) layout->invalidate();
    list->adjustSize();
    // Within the dialog's height and the window's: on a short window the
    // rows scroll and the Save button stays on the screen.
    zt_core::Navigator* navigator = isVisible() ? zt_core::Navigator::of(this) : nullptr;
    // Before the dialog is visible there is no navigator to ask, so only the dialog's own limit of
    // 550 applies; the call from showEvent brings in the window's height.
    int room = kLineDialogMaxHeight - kChrome;
    // A navigator without a height yet would give a negative room, so it is left out.
    if (navigator && navigator->height() > 0) room = std::min(room, navigator->height() - kChrome);
    // In a window 100 high the room would be -50; it is raised to 0, as a widget's minimum height
    // must not be negative.
    scroll_->setMinimumHeight(std::min(list->sizeHint().height(), std::max(room, 0)));
    // Shown, the box takes the new height at once (a row's reason chip came or went).
    if (navigator) {
        // The panel's layout keeps this box's old measure until told.
        updateGeometry();
        // Comes after updateGeometry, so that the refit works with the new size.
        navigator->refit(this);
    }
}

void OnlineOrderLinesDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Measured again once shown: only polished do the rows have their style
    // sheets' fonts and button sizes, so the first measure came out short and
    // cut the last row under a scroll bar.
    fitRows();
}

// Climbs from the focused widget towards the dialog and takes the first "lineRow" it meets, so a
// button, a chip or anything else inside a row leads to that row. Gives -1 when none is found, for
// instance with the focus on the close button or on the dialog itself.
int OnlineOrderLinesDialog::focusedRow() const {
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const QVariant row = w->property("lineRow");
        if (row.isValid()) return row.toInt();
    }
    return -1;
}

// Receives the keys that the focused child has not used. Those handled here are accepted so that
// Qt does not pass them on to the parent widget.
void OnlineOrderLinesDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Minus: {
            const int row = focusedRow();
            // Without a focused row, plus and minus change nothing, yet the key still counts as
            // handled.
            if (row >= 0) step(row, event->key() == Qt::Key_Plus ? 1 : -1);
            event->accept();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: submit(); event->accept(); return;
        case Qt::Key_Escape: cancel(); event->accept(); return;
        default: QWidget::keyPressEvent(event);
    }
}

// Returns as soon as the sheet is pushed; chosen runs later, and only if a reason was picked and
// the dialog still exists. With no reasons, or outside a navigator, no sheet opens and chosen is
// never called.
void OnlineOrderLinesDialog::pickReason(std::function<void(const QString&)> chosen) {
    if (reasons_.empty()) return;
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("reasonPickerSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#reasonPickerSheet { background: white; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
        if (i > 0) column->addWidget(lineDivider(sheet));
        // A button reads a single "&" as the mark of a shortcut letter, so it is doubled: "Size &
        // fit" is set as "Size && fit" and appears with one "&".
        auto* option = new QPushButton(QString(reasons_[i].remark).replace(QLatin1Char('&'), QStringLiteral("&&")), sheet);
        option->setObjectName(QStringLiteral("reasonOption_%1").arg(i));
        option->setMinimumHeight(44);
        option->setCursor(Qt::PointingHandCursor);
        option->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 0 8px; }"
                                             " QPushButton:focus { background: #F2F4F7; }"));
        // The sheet answers with the index and not the text; the reason is looked up again once
        // the answer arrives.
        QObject::connect(option, &QPushButton::clicked, sheet,
                         [sheet, i] { zt_core::AppNavigator::pop(sheet, QVariant::fromValue(static_cast<int>(i))); });
        column->addWidget(option);
    }
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    zt_core::Route* route = navigator->pushOverlay(sheet, options);
    QPointer<OnlineOrderLinesDialog> self(this);
    // Everything the coroutine needs is passed as a parameter and copied into its frame. Captures
    // would live in the lambda object, which is gone when pickReason returns while the coroutine
    // still waits.
    auto waiting = [](QPointer<OnlineOrderLinesDialog> self, zt_core::Route* route,
                      std::function<void(const QString&)> chosen) -> QCoro::Task<void> {
        auto answering = zt_core::Navigator::result(route);
        const QVariant answer = co_await std::move(answering);
        // The callers' callbacks hold a bare pointer to the dialog, so this check has to come
        // before chosen is called. An invalid answer means no option was picked, and the old
        // reason stays.
        if (!self || !answer.isValid()) co_return;
        const int index = answer.toInt();
        // Keeps the lookup below within the list of reasons.
        if (index < 0 || index >= static_cast<int>(self->reasons_.size())) co_return;
        chosen(self->reasons_[static_cast<std::size_t>(index)].remark);
    };
    zt_logging::runGuarded(waiting(self, route, std::move(chosen)), kLineDialogsTag);
}

// ---- PartialAcceptDialog ----

void PartialAcceptDialog::show(QWidget* context, std::map<qint64, double> stock, std::vector<OnlineOrderItemUi> lines,
                               OnSave onSave, std::vector<zt_core::GlobalRemark> reasons) {
    if (!context) return;
    auto* dialog = new PartialAcceptDialog(std::move(stock), std::move(lines), std::move(onSave), std::move(reasons));
    zt_core::AppNavigator::openDialog(context, dialog, false, kLineDialogWidth);
    // Gives the dialog itself the focus, so its keys work before anything is clicked. This relies
    // on the focus policy set in the constructor.
    dialog->setFocus();
}

// In this class rows_ is the vector of lines being edited and hides the frame's layout of the same
// name, which is reached through rowsLayout().
PartialAcceptDialog::PartialAcceptDialog(std::map<qint64, double> stock, std::vector<OnlineOrderItemUi> lines,
                                         OnSave onSave, std::vector<zt_core::GlobalRemark> reasons, QWidget* parent)
    : OnlineOrderLinesDialog(QStringLiteral("Accept Partial Order"), std::move(reasons), parent),
      stock_(std::move(stock)),
      rows_(partialAcceptRows(lines)),
      onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("partialAcceptDialog"));
    setFocusPolicy(Qt::StrongFocus);
    const auto texts = zt_widgets::textsOf(this);
    actionButton()->setText(texts->save());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The handlers capture this index by value. It stays right for the dialog's whole life
        // because rows_ never grows or shrinks after construction.
        const int index = static_cast<int>(i);
        if (i > 0) rowsLayout()->addWidget(lineDivider(this));
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("partialAcceptRow_%1").arg(i));
        row->setProperty("lineRow", index);
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(4);
        const OnlineOrderItemUi& line = rows_[i].line;
        addLineHead(column, line, *texts, row);
        // A product missing from the stock map gets no inventory label, while a known stock of 0
        // is shown as 0.
        if (const auto known = stock_.find(line.productId); known != stock_.end()) {
            column->addWidget(lineText(texts->inventory_colon(wholeNumber(known->second)), "lineDialogInventory",
                                       QStringLiteral("color: #667085; font-size: 12px;"), row));
        }
        auto* stepper = new QHBoxLayout;
        stepper->setSpacing(8);
        auto* minusButton = stepperButton(QStringLiteral("-"), "partialAcceptMinus", row);
        // Starts empty; refreshRow writes the quantity at the end of the loop.
        auto* quantity = lineText(QString(), "partialAcceptQuantity", QStringLiteral("font-weight: 700; min-width: 28px;"), row);
        quantity->setAlignment(Qt::AlignCenter);
        auto* plusButton = stepperButton(QStringLiteral("+"), "partialAcceptPlus", row);
        auto* deleteButton = stepperButton(QString(QChar(0x00D7)), "partialAcceptDelete", row);
        deleteButton->setAccessibleName(QStringLiteral("Reject the whole line"));
        // Added to the existing sheet and not set in its place, so the border and the focus mark
        // stay.
        deleteButton->setStyleSheet(deleteButton->styleSheet() + QStringLiteral(" QPushButton { color: #DC2626; }"));
        for (QPushButton* b : {minusButton, plusButton, deleteButton}) b->setProperty("lineRow", index);
        connect(minusButton, &QPushButton::clicked, this, [this, index] { minus(index); });
        connect(plusButton, &QPushButton::clicked, this, [this, index] { plus(index); });
        connect(deleteButton, &QPushButton::clicked, this, [this, index] { removeLine(index); });
        stepper->addWidget(minusButton);
        stepper->addWidget(quantity);
        stepper->addWidget(plusButton);
        stepper->addStretch(1);
        stepper->addWidget(deleteButton);
        column->addLayout(stepper);
        auto* chip = new ReasonChip(QString(), [this, index] {
            // Holding this is fine here because pickReason checks that the dialog still exists
            // before it calls back.
            pickReason([this, index](const QString& reason) {
                rows_[static_cast<std::size_t>(index)].reason = reason;
                refreshRow(index);
            });
        }, row);
        chip->setProperty("lineRow", index);
        column->addWidget(chip, 0, Qt::AlignLeft);
        // Both lists must have this row's widgets before refreshRow is called below, since it
        // looks them up by index.
        quantities_.push_back(quantity);
        chips_.push_back(chip);
        rowsLayout()->addWidget(row);
        refreshRow(index);
    }
    // Takes up spare height below the last row, so that a few rows stay together at the top.
    rowsLayout()->addStretch(1);
    fitRows();
}

// Moves the accepted quantity by one; only the sign of by counts. With 3 ordered and 2 accepted,
// plus gives 3 and a further plus changes nothing; minus likewise does nothing at 0. A row out of
// range is ignored.
void PartialAcceptDialog::step(int row, int by) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    PartialAcceptRow& r = rows_[static_cast<std::size_t>(row)];
    if (by < 0 && r.accepted > 0) r.accepted -= 1;
    if (by > 0 && r.accepted < r.ordered) r.accepted += 1;
    refreshRow(row);
}

// The row is not taken out, only set to 0: the indexes of the other rows stay valid, and plus can
// bring the line back.
void PartialAcceptDialog::removeLine(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<std::size_t>(row)].accepted = 0;
    refreshRow(row);
}

// Brings one row's widgets in line with its data. The index is not checked here, so callers have
// to pass a valid one.
void PartialAcceptDialog::refreshRow(int row) {
    const PartialAcceptRow& r = rows_[static_cast<std::size_t>(row)];
    quantities_[static_cast<std::size_t>(row)]->setText(wholeNumber(r.accepted));
    ReasonChip* chip = chips_[static_cast<std::size_t>(row)];
    // Only a line accepted below its ordered quantity needs a reason: 2 of 3 shows the chip, 3 of
    // 3 hides it.
    const bool shortLine = r.accepted < r.ordered;
    // The default is only displayed and not written to the row, so a line the user never touched
    // can still be told from one with a chosen reason. submit passes the default along separately.
    const QString reason = r.reason ? *r.reason : defaultReason();
    QString shown = reason.isEmpty() ? zt_widgets::textsOf(this)->select_reason() : reason;
    chip->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Hiding the chip does not erase a chosen reason; it appears again if the quantity is lowered
    // once more.
    chip->setVisible(shortLine);
    // A chip that appears or goes changes the row's height, so the box is measured again.
    fitRows();
}

// Both refusals show a message and leave the dialog open with the quantities as they are. An order
// with nothing accepted is refused first, before the stock is looked at.
void PartialAcceptDialog::submit() {
    if (partialAcceptsNothing(rows_)) {
        zt_core::showSnackBar(this, QString::fromLatin1(kOnlineOrderAcceptNothing));
        return;
    }
    if (partialAcceptStockRefusal(rows_, stock_)) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->inventory_insufficient_reject());
        return;
    }
    // Stays unset when the list of reasons is empty, which keeps "no default exists" apart from a
    // default text.
    std::optional<QString> fallback;
    if (!reasons().empty()) fallback = defaultReason();
    std::vector<OnlineOrderItemUi> updated = partialAcceptUpdatedLines(rows_, fallback);
    // The callback is copied and the lines are worked out before the pop, because the dialog may
    // be destroyed by it; nothing after the pop touches a member. Calling back last also lets the
    // caller open something new once this dialog has been popped.
    OnSave onSave = onSave_;
    zt_core::AppNavigator::pop(this);
    if (onSave) onSave(std::move(updated));
}

// ---- RejectReasonDialog ----

void RejectReasonDialog::show(QWidget* context, std::vector<OnlineOrderItemUi> lines, OnSubmit onSubmit,
                              std::vector<zt_core::GlobalRemark> reasons) {
    if (!context) return;
    auto* dialog = new RejectReasonDialog(std::move(lines), std::move(onSubmit), std::move(reasons));
    zt_core::AppNavigator::openDialog(context, dialog, false, kLineDialogWidth);
    dialog->setFocus();
}

// Unlike the partial dialog, each row always shows its chip and has no stepper, as the whole
// quantity is rejected.
RejectReasonDialog::RejectReasonDialog(std::vector<OnlineOrderItemUi> lines, OnSubmit onSubmit,
                                       std::vector<zt_core::GlobalRemark> reasons, QWidget* parent)
    : OnlineOrderLinesDialog(QStringLiteral("Reject Order"), std::move(reasons), parent),
      lines_(std::move(lines)),
      onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("rejectReasonDialog"));
    setFocusPolicy(Qt::StrongFocus);
    const auto texts = zt_widgets::textsOf(this);
    actionButton()->setText(QStringLiteral("Submit"));
    // One entry per line, made before the loop because each chip reads its first text from here.
    // Lines the user leaves alone keep the default.
    reasonsChosen_.assign(lines_.size(), defaultReason());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int index = static_cast<int>(i);
        if (i > 0) rowsLayout()->addWidget(lineDivider(this));
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("rejectReasonRow_%1").arg(i));
        row->setProperty("lineRow", index);
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(4);
        addLineHead(column, lines_[i], *texts, row);
        column->addWidget(lineText(texts->qty_colon(QString::number(lines_[i].quantityOrdered)), "lineDialogQuantity",
                                   QStringLiteral("color: #344054;"), row));
        // An empty default shows the prompt instead; the stored reason remains empty.
        const QString shown = !reasonsChosen_[i].isEmpty() ? reasonsChosen_[i] : texts->select_reason();
        ReasonChip* chip = nullptr;
        chip = new ReasonChip(shown, [this, index] {
            pickReason([this, index](const QString& reason) {
                reasonsChosen_[static_cast<std::size_t>(index)] = reason;
                // Only the text changes and the chip stays in place, so the rows are not measured
                // again. The stored reason above keeps its single "&"; doubling is for the button
                // alone.
                chips_[static_cast<std::size_t>(index)]->setText(QString(reason).replace(QLatin1Char('&'), QStringLiteral("&&")));
            });
        }, row);
        chip->setProperty("lineRow", index);
        column->addWidget(chip, 0, Qt::AlignLeft);
        chips_.push_back(chip);
        rowsLayout()->addWidget(row);
    }
    rowsLayout()->addStretch(1);
    fitRows();
}

// With no reasons to choose from, the order cannot be rejected here: a message appears and the
// dialog stays open.
void RejectReasonDialog::submit() {
    if (reasons().empty()) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->no_rejection_reasons());
        return;
    }
    // reasonsChosen_ and lines_ run in the same order, so entry i is the reason for line i. The
    // default goes along as a third argument.
    zt_core::Json entries = rejectItemTrackerEntries(lines_, reasonsChosen_, defaultReason());
    // Copied before the pop for the same cause as in the partial dialog: members may be gone
    // afterwards.
    OnSubmit onSubmit = onSubmit_;
    zt_core::AppNavigator::pop(this);
    if (onSubmit) onSubmit(std::move(entries));
}

}  // namespace rodi

#include "moc_online_order_line_dialogs.cpp"
