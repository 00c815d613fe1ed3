/*
 * Lets the user pick, add or reword a remark in a sheet and hands the outcome to the coroutine
 * that opened it. navigate() builds the sheet with its cubit and waits for the dialog; close() is
 * the way an answer gets back to it, as a QVariant that is invalid when nothing was chosen. The
 * first loaded result is copied into remarks_, and from then on the list is drawn from that copy
 * together with selected_, editing_ and rowTexts_. User actions change those fields first and then
 * call renderList() or renderHeader(), which rebuild what is shown. A saved addition or rewording
 * closes the sheet at once with that remark as the answer.
 */
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Marks what is active: the chosen row's border, radio and text, the pencil, and the border of an
// open editor.
const char* kRemarkPrimary = "#0090F0";

// The sheet's answers in the house's own buttons: what it does filled, the
// way back outlined.
zt_widgets::ZtTextButton* remarkAction(const QString& text, const char* name, zt_widgets::ButtonStyleZt style,
                                       std::function<void()> onTap, QWidget* parent) {
    zt_widgets::ButtonOptions options;
    options.radius = 8;
    options.fontSize = 14;
    options.verticalPadding = 10;
    auto* b = zt_widgets::makeZtButton(text, style, std::move(onTap), options, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a QDialog an auto-default button can be pressed by Enter typed into a field. Here
    // Enter in a field has its own handler, so the buttons stay out of it.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The coroutine is suspended for as long as the dialog is open. It returns a remark only if the
// dialog's answer converts to one, so every other way of closing gives nullopt.
QCoro::Task<std::optional<zt_core::GlobalRemark>> RemarkSelectionBottomSheet::navigate(QWidget* context,
                                                                                        QString remarkType) {
    auto* cubit = new GlobalRemarksCubit;
    auto* sheet = new RemarkSelectionBottomSheet(std::move(remarkType), cubit);
    // The sheet takes the cubit as its child, so both go together. The constructor only stores the
    // pointer and takes no ownership itself.
    cubit->setParent(sheet);
    QWidget* window = context ? context->window() : nullptr;
    // Without a context the sizes are worked out as for a 1280 by 800 window.
    const int windowWidth = window ? window->width() : 1280;
    const int windowHeight = window ? window->height() : 800;
    const bool large = zt_core::ContextExt::isLargeWidth(windowWidth);
    // A window that is not large gets 92 percent of its width less 32: 400 px wide gives 368 - 32
    // = 336.
    const int width = large ? 640 : static_cast<int>(windowWidth * 0.92) - 32;
    const int maxHeight = static_cast<int>(windowHeight * (large ? 0.65 : 0.70));
    sheet->setMaximumHeight(maxHeight);
    // The minimum may not exceed the maximum. A large window 800 high allows 520 and asks for at
    // least 420; where the maximum is only 280, the minimum drops to 280 too and the height is
    // fixed.
    sheet->setMinimumHeight(std::min(maxHeight, 420));
    const QVariant answer = co_await zt_core::AppNavigator::showDialog(context, sheet, true, width);
    // An invalid QVariant, which close() sends when there is no remark, does not convert and falls
    // through to nullopt.
    if (answer.canConvert<zt_core::GlobalRemark>()) co_return answer.value<zt_core::GlobalRemark>();
    co_return std::nullopt;
}

// canManage_ is settled here once from the type. It decides whether toggle_, addBox_ and addField_
// are created at all, so code touching them must check it first or meet null pointers.
RemarkSelectionBottomSheet::RemarkSelectionBottomSheet(QString remarkType, GlobalRemarksCubit* cubit, QWidget* parent)
    : QWidget(parent), type_(std::move(remarkType)), cubit_(cubit), canManage_(RemarkRules::canManageRemarks(type_)) {
    setObjectName(QStringLiteral("remarkSelectionSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#remarkSelectionSheet { background: white; border-radius: 16px; }"));
    const auto texts = zt_widgets::textsOf(this);
    // The callbacks hold this guarded pointer instead of a bare this, so one that runs after the
    // sheet is gone does nothing.
    QPointer<RemarkSelectionBottomSheet> self(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* close = zt_widgets::crossButton([self] { if (self) self->close(std::nullopt); }, this);
    close->setObjectName(QStringLiteral("remarkClose"));
    header->addWidget(close);
    auto* title = new QLabel(texts->select_remark(), this);
    title->setObjectName(QStringLiteral("remarkTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700; color: #1D1D1F;"));
    header->addWidget(title, 1);
    if (canManage_) {
        toggle_ = remarkAction(QStringLiteral("+ ") + texts->add(), "remarkAddToggle", zt_widgets::ButtonStyleZt::outline,
                               [self] {
                                   if (!self) return;
                                   // One button both opens and closes the add box; adding_ says
                                   // which, and renderHeader() keeps the label in step with it.
                                   self->adding_ ? self->cancelAdd() : self->startAdd();
                               },
                               this);
        header->addWidget(toggle_);
    }
    column->addLayout(header);

    if (canManage_) {
        addBox_ = new QWidget(this);
        addBox_->setObjectName(QStringLiteral("remarkAddBox"));
        addBox_->setAttribute(Qt::WA_StyledBackground);
        addBox_->setStyleSheet(QStringLiteral("#remarkAddBox { border: 1px solid #D0D5DD; border-radius: 10px; }"));
        auto* box = new QVBoxLayout(addBox_);
        addField_ = new QLineEdit(addBox_);
        addField_->setObjectName(QStringLiteral("remarkAddField"));
        addField_->setPlaceholderText(QStringLiteral("Enter custom remark..."));
        connect(addField_, &QLineEdit::returnPressed, this, [self] { if (self) self->saveAdd(); });
        box->addWidget(addField_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = remarkAction(texts->cancel(), "remarkAddCancel", zt_widgets::ButtonStyleZt::outline,
                                    [self] { if (self) self->cancelAdd(); }, addBox_);
        auto* save = remarkAction(texts->save(), "remarkAddSave", zt_widgets::ButtonStyleZt::filled,
                                  [self] { if (self) self->saveAdd(); }, addBox_);
        buttons->addWidget(cancel);
        buttons->addWidget(save);
        box->addLayout(buttons);
        column->addWidget(addBox_);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("remarkListScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    listArea_ = new QWidget(scroll);
    listLayout_ = new QVBoxLayout(listArea_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(6);
    scroll->setWidget(listArea_);
    // The list takes all the height left over, so header, add box and footer stay in place while
    // only the rows scroll.
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    auto* cancel = remarkAction(texts->cancel(), "remarkCancel", zt_widgets::ButtonStyleZt::outline,
                                [self] { if (self) self->close(std::nullopt); }, this);
    // With no row chosen selected_ is empty, and Confirm then gives the caller the same answer as
    // Cancel.
    auto* confirm = remarkAction(texts->confirm(), "remarkConfirm", zt_widgets::ButtonStyleZt::filled,
                                 [self] { if (self) self->close(self->selected_); }, this);
    footer->addWidget(cancel, 1);
    footer->addWidget(confirm, 1);
    column->addLayout(footer);

    // Connected before the load is started below, so no state change of that load is missed.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onState(); });
    // adding_ is still false here, so this is also what hides the add box at the start.
    renderHeader();
    renderList();
    zt_logging::runGuarded(cubit_->getGlobalRemarks(type_), QStringLiteral("RemarkSelection"));
}

// Takes an argument and so hides QWidget::close() inside this class. The dialog is left through
// the navigator, because that is what resumes navigate() with the answer.
void RemarkSelectionBottomSheet::close(const std::optional<zt_core::GlobalRemark>& remark) {
    zt_core::AppNavigator::pop(this, remark ? QVariant::fromValue(*remark) : QVariant());
}

void RemarkSelectionBottomSheet::onState() {
    // Only the first result is taken over. A later one would otherwise replace remarks_ under the
    // row numbers kept in editing_ and rowTexts_.
    if (const auto* result = std::get_if<GlobalRemarksResult>(&cubit_->state()); result && !filled_) {
        remarks_ = result->remarks;
        filled_ = true;
    }
    // Runs for every state, since loading and error are drawn by renderList() as well.
    renderList();
}

void RemarkSelectionBottomSheet::renderHeader() {
    if (!canManage_) return;
    const auto texts = zt_widgets::textsOf(this);
    const QString label = adding_ ? QStringLiteral("✕ ") + texts->cancel() : QStringLiteral("+ ") + texts->add();
    // The label is changed inside the existing button, so the toggle is not rebuilt while its own
    // click is being handled. The accessible name is set separately to match.
    if (QLabel* shown = toggle_->content() ? toggle_->content()->label() : nullptr) shown->setText(label);
    toggle_->setAccessibleName(label);
    addBox_->setVisible(adding_);
}

// Throws away all rows and builds them anew from the current fields. Anything that must outlive a
// rebuild, such as half-typed text, has to be kept in a member.
void RemarkSelectionBottomSheet::renderList() {
    // takeAt() hands over the layout item, which must be deleted here; the widget belongs to
    // listArea_ and is not deleted with it.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // The rebuild is often started by a click or key on one of these very rows, so the
            // widget has to live until that event has returned. Hiding it first takes it off the
            // screen meanwhile.
            w->deleteLater();
        }
        delete item;
    }
    const auto& state = cubit_->state();
    if (std::holds_alternative<GlobalRemarksResult>(state)) {
        // Reads remarks_ rather than the list inside the state, because local changes are made
        // only to remarks_.
        if (remarks_.empty()) {
            auto* empty = new QWidget(listArea_);
            empty->setObjectName(QStringLiteral("remarkEmpty"));
            auto* centred = new QVBoxLayout(empty);
            auto* icon = new QLabel(QStringLiteral("✎"), empty);
            icon->setAlignment(Qt::AlignCenter);
            icon->setStyleSheet(QStringLiteral("font-size: 32px; color: #98A2B3;"));
            centred->addStretch(1);
            centred->addWidget(icon);
            centred->addWidget(zt_widgets::CommonStates::empty(zt_widgets::textsOf(this)->no_remark_found(), empty));
            centred->addStretch(1);
            listLayout_->addWidget(empty, 1);
        } else {
            for (int row = 0; row < static_cast<int>(remarks_.size()); ++row) {
                // An empty editing_ equals no row, so without an open editor every row is drawn as
                // a tile.
                listLayout_->addWidget(editing_ == row ? editorOf(row) : rowOf(row));
            }
            // Takes up the spare height, so a short list keeps its rows at the top. It is a layout
            // item without a widget, which the loops over the layout have to expect.
            listLayout_->addStretch(1);
        }
    } else if (const auto* failed = std::get_if<GlobalRemarksError>(&state)) {
        auto* error = zt_widgets::CommonStates::error(failed->message, listArea_);
        error->setObjectName(QStringLiteral("remarkError"));
        listLayout_->addWidget(error);
    } else {
        listLayout_->addWidget(zt_widgets::CommonStates::loading(listArea_));
    }
}

// Builds one pressable row. The number in its object name is how eventFilter() and select() find
// out which remark it stands for, so the name must keep this form.
QWidget* RemarkSelectionBottomSheet::rowOf(int row) {
    const zt_core::GlobalRemark& remark = remarks_[static_cast<std::size_t>(row)];
    // Compared by id, since selected_ is a copy and not a pointer into remarks_.
    const bool chosen = selected_ && selected_->id == remark.id;
    auto* tile = new QPushButton(listArea_);
    tile->setObjectName(QStringLiteral("remarkRow_%1").arg(row));
    tile->setCheckable(true);
    tile->setChecked(chosen);
    tile->setCursor(Qt::PointingHandCursor);
    // Scoped to the row itself: the pencil inside it keeps its own look.
    tile->setStyleSheet(chosen ? QStringLiteral("QPushButton#%2 { text-align: left; padding: 10px; border: 1px solid %1;"
                                                " border-radius: 8px; background: #E6F4FE; }")
                                     .arg(QLatin1String(kRemarkPrimary), tile->objectName())
                               : QStringLiteral("QPushButton#%1 { text-align: left; padding: 10px; border: 1px solid #EAECF0;"
                                                " border-radius: 8px; background: white; }")
                                     .arg(tile->objectName()));
    auto* line = new QHBoxLayout(tile);
    // Room for the 32 px pencil inside the row's 44 px.
    line->setContentsMargins(10, 6, 6, 6);
    // A drawn radio, not a glyph: the row is what takes the press and the keys.
    auto* mark = new QRadioButton(tile);
    mark->setObjectName(QStringLiteral("remarkMark"));
    mark->setChecked(chosen);
    mark->setFocusPolicy(Qt::NoFocus);
    // Presses pass through to the row, so the radio cannot be switched on its own.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both forms of the indicator measure 18 px across, 14 + 2 * 2 unchecked and 8 + 2 * 5
    // checked, so the text does not shift when a row is chosen. The radius of 9 is half of that
    // and makes it round.
    mark->setStyleSheet(QStringLiteral("QRadioButton { background: transparent; }"
                                       " QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px;"
                                       " border: 2px solid #98A2B3; background: white; }"
                                       " QRadioButton::indicator:checked { border: 5px solid %1; width: 8px; height: 8px; }")
                            .arg(QLatin1String(kRemarkPrimary)));
    line->addWidget(mark);
    auto* text = new QLabel(remark.remark, tile);
    // Remarks are free text; without this QLabel would render text that looks like markup as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("remarkText"));
    text->setStyleSheet(chosen ? QStringLiteral("color: %1; font-weight: 700;").arg(QLatin1String(kRemarkPrimary))
                               : QStringLiteral("color: #1D1D1F;"));
    line->addWidget(text, 1);
    QPointer<RemarkSelectionBottomSheet> self(this);
    if (canManage_) {
        // The house's pencil icon button (its focus edge included), not a text glyph.
        zt_widgets::ZtIconButton::Look pencil;
        pencil.size = 32;
        pencil.radius = 8;
        pencil.iconName = QStringLiteral("ic_customer_edit");
        pencil.iconColor = QColor(QLatin1String(kRemarkPrimary));
        pencil.iconInset = QMargins(6, 6, 6, 6);
        auto* edit = new zt_widgets::ZtIconButton(pencil, [self, row] { if (self) self->startEdit(row); }, tile);
        edit->setObjectName(QStringLiteral("remarkEdit"));
        edit->setToolTip(QStringLiteral("Edit"));
        edit->setCursor(Qt::PointingHandCursor);
        line->addWidget(edit);
    }
    tile->setMinimumHeight(44);
    // Filters on an object run before its own handling, which is how eventFilter() gets the arrow
    // keys ahead of the button.
    tile->installEventFilter(this);
    // A press on the row already chosen takes it, as Confirm would.
    connect(tile, &QPushButton::clicked, this, [self, row, chosen] {
        if (!self) return;
        // chosen was fixed when the row was built. It stays right because selected_ changes only
        // in select(), which rebuilds the rows.
        if (chosen) {
            self->close(self->selected_);
        } else {
            self->select(row);
        }
    });
    return tile;
}

// Stands in the list in place of the row being reworded. It relies on startEdit() having put the
// starting text into rowTexts_.
QWidget* RemarkSelectionBottomSheet::editorOf(int row) {
    const auto texts = zt_widgets::textsOf(this);
    auto* box = new QWidget(listArea_);
    box->setObjectName(QStringLiteral("remarkEditBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#remarkEditBox { border: 1px solid %1; border-radius: 10px; }").arg(QLatin1String(kRemarkPrimary)));
    auto* column = new QVBoxLayout(box);
    auto* field = new QLineEdit(rowTexts_[row], box);
    field->setObjectName(QStringLiteral("remarkEditField"));
    QPointer<RemarkSelectionBottomSheet> self(this);
    // Each keystroke is stored, so a rebuild of the list, for example after another row is chosen,
    // brings back the typed text instead of the old remark.
    connect(field, &QLineEdit::textEdited, this, [self, row](const QString& text) { if (self) self->rowTexts_[row] = text; });
    connect(field, &QLineEdit::returnPressed, this, [self, row] { if (self) self->saveEdit(row); });
    column->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = remarkAction(texts->cancel(), "remarkEditCancel", zt_widgets::ButtonStyleZt::outline,
                                [self] { if (self) self->cancelEdit(); }, box);
    auto* save = remarkAction(texts->save(), "remarkEditSave", zt_widgets::ButtonStyleZt::filled,
                              [self, row] { if (self) self->saveEdit(row); }, box);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    // Waits one turn of the event loop, until the box has been put into the layout. With field as
    // the timer's context, nothing runs if the editor is deleted before that.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return box;
}

// The rows by keys alone: Up and Down choose the row above or below and keep
// the keys on it; Enter then presses it, and a press on the chosen row takes
// it. Each row's button hears the arrows first, so the scroll area around
// the list never takes them.
bool RemarkSelectionBottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const QString name = watched->objectName();
    if (!name.startsWith(QLatin1String("remarkRow_"))) return QWidget::eventFilter(watched, event);
    // The prefix is 10 characters long, so "remarkRow_12" gives row 12.
    const int row = name.mid(10).toInt();
    const int count = static_cast<int>(remarks_.size());
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Down:
        // At the last row nothing is chosen, yet the key still counts as handled and does not
        // scroll the list. Up does the same at row 0.
        if (row + 1 < count) select(row + 1, true);
        return true;
    case Qt::Key_Up:
        if (row > 0) select(row - 1, true);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void RemarkSelectionBottomSheet::select(int row, bool keysOnRow) {
    if (row < 0 || row >= static_cast<int>(remarks_.size())) return;
    // A copy, so the choice does not depend on the vector's storage.
    selected_ = remarks_[static_cast<std::size_t>(row)];
    // The rows are made again: the keys follow the chosen one. A key that
    // reached a row says by itself that the keys are on the list, whatever
    // the window's focus read meanwhile; otherwise the window's own focus,
    // also while another window is the active one.
    const bool keysOnList = keysOnRow || listArea_->isAncestorOf(window()->focusWidget());
    // The focus had to be read before this call, because the old rows are hidden by it and lose
    // the keys.
    renderList();
    if (!keysOnList) return;
    // Searches the layout and not the children of listArea_: the old rows are still children until
    // their deferred deletion and carry the same names.
    for (int i = 0; i < listLayout_->count(); ++i) {
        QWidget* tile = listLayout_->itemAt(i)->widget();
        if (!tile || tile->objectName() != QStringLiteral("remarkRow_%1").arg(row)) continue;
        tile->show();  // a row just laid out shows only later, and a hidden one takes no focus
        tile->setFocus(Qt::TabFocusReason);
    }
}

void RemarkSelectionBottomSheet::startAdd() {
    if (!canManage_) return;
    adding_ = true;
    addField_->clear();
    // Shows the add box before its field is given the keys. An open row editor is left as it is.
    renderHeader();
    addField_->setFocus();
}

void RemarkSelectionBottomSheet::cancelAdd() {
    if (!canManage_) return;
    adding_ = false;
    addField_->clear();
    renderHeader();
}

void RemarkSelectionBottomSheet::saveAdd() {
    if (!canManage_) return;
    const auto remark = RemarkRules::added(addField_->text(), type_);
    // Text the rules do not accept leaves the box open with what was typed.
    if (!remark) return;
    // This moves every remark down by one, while editing_ and rowTexts_ keep their row numbers.
    // The list is not drawn again here; the sheet closes right after.
    remarks_.insert(remarks_.begin(), *remark);
    adding_ = false;
    addField_->clear();
    close(remark);
}

// Opens the editor for one row. As editing_ holds a single row, an editor open elsewhere turns
// back into a plain row, and the text always starts from the current remark.
void RemarkSelectionBottomSheet::startEdit(int row) {
    if (!canManage_ || row < 0 || row >= static_cast<int>(remarks_.size())) return;
    editing_ = row;
    rowTexts_[row] = remarks_[static_cast<std::size_t>(row)].remark;
    renderList();
}

void RemarkSelectionBottomSheet::saveEdit(int row) {
    const auto found = rowTexts_.find(row);
    // A row whose rewording was never started has no entry, and that covers negative numbers and
    // types that cannot be managed, since startEdit() turns both away.
    if (found == rowTexts_.end() || row >= static_cast<int>(remarks_.size())) {
        cancelEdit();
        return;
    }
    const auto remark = RemarkRules::reworded(remarks_[static_cast<std::size_t>(row)], found->second);
    // Unlike saveAdd(), a rewording the rules do not accept ends the edit and leaves the remark
    // unchanged.
    if (!remark) {
        cancelEdit();
        return;
    }
    remarks_[static_cast<std::size_t>(row)] = *remark;
    rowTexts_.erase(row);
    editing_.reset();
    // The reworded remark itself is the answer, whichever row was chosen before.
    close(remark);
}

void RemarkSelectionBottomSheet::cancelEdit() {
    // Has to come before the reset, since editing_ holds the key to erase.
    if (editing_) rowTexts_.erase(*editing_);
    editing_.reset();
    renderList();
}

}  // namespace rodi

#include "moc_remark_selection_bottom_sheet.cpp"
