/*
 * Offers the reasons by which stock can arrive and turns the chosen one, with its document number,
 * into an opened operation page. Construction shows a waiting card and starts resolve; once the
 * restrictions answer, showReasons builds a Row for each offered key, and from then on ready()
 * holds. select keeps reasonSelection_, the radios and the id boxes in step. Enter leaves through
 * nextRequested to the owner, which decides whether to call handleNext; that starts a fetch in
 * cubit_, whose state changes come back through onState and end in a snack bar or in
 * navigateToInventoryOperation.
 */
#include "rodi/app/ui/inventory/forms/add_stock_reason_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kAddStockReasonTag = QStringLiteral("AddStockReasonPage");
const QString kAddStockIdRequired = QStringLiteral("This field is required");
const QString kAddStockNoSession = QStringLiteral("Session details not found");

}  // namespace

AddStockReasonPage::AddStockReasonPage(AddStockMode mode, add_stock::PermissionAsk ask, AddStockCubit::Sources sources,
                                       QWidget* parent)
    : QWidget(parent), mode_(std::move(mode)), cubit_(std::make_unique<AddStockCubit>(std::move(sources))),
      reasonSelection_(QString::fromLatin1(add_stock::kNewStock)) {
    setObjectName(QStringLiteral("addStockReasonPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("addStockReasonContent"));
    content->setStyleSheet(QStringLiteral("#addStockReasonContent { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);
    QVBoxLayout* body = nullptr;
    QWidget* card = inventory_form::card(body, content);
    list_ = body;
    // showReasons finds the card again as the parent of waiting_, so the indicator has to stay a
    // direct child of it.
    waiting_ = zt_widgets::CommonStates::loading(card);
    waiting_->setObjectName(QStringLiteral("addStockReasonWaiting"));
    list_->addWidget(waiting_);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // Covers the list while a document is fetched.
    loader_ = new QWidget(this);
    loader_->setObjectName(QStringLiteral("addStockLoader"));
    loader_->setAttribute(Qt::WA_StyledBackground);
    loader_->setStyleSheet(QStringLiteral("#addStockLoader { background: rgba(255, 255, 255, 200); }"));
    auto* loaderLayout = new QVBoxLayout(loader_);
    loaderLayout->addWidget(zt_widgets::CommonStates::loading(loader_));
    loader_->hide();

    connect(cubit_.get(), &zt_core::StateNotifier::stateChanged, this, [this] { onState(); });
    keyHandler_ = zt_core::KeyEventHub::instance().addHandler([this](QKeyEvent& event) { return onKey(event); });
    // Started last: showReasons uses list_ and waiting_, which must exist even if the answer comes
    // without a wait.
    zt_logging::runGuarded(resolve(QPointer<AddStockReasonPage>(this), std::move(ask)), kAddStockReasonTag);
}

// The handler captures this, so it must leave the hub before the page is gone.
AddStockReasonPage::~AddStockReasonPage() { zt_core::KeyEventHub::instance().removeHandler(keyHandler_); }

// Returns a reference, so the fallback for an empty selection has to be a static rather than a
// temporary.
const QString& AddStockReasonPage::stockVia() const {
    static const QString none = QString::fromLatin1(add_stock::kNewStock);
    const auto& selected = reasonSelection_.state().selected;
    return selected ? *selected : none;
}

const std::vector<QString>& AddStockReasonPage::offeredKeys() const {
    static const std::vector<QString> none;
    return offered_ ? offered_->keys : none;
}

// Static, with a QPointer instead of this, because the page can be closed while the answer is
// pending; self is therefore tested after the co_await and before any member is touched.
QCoro::Task<void> AddStockReasonPage::resolve(QPointer<AddStockReasonPage> self, add_stock::PermissionAsk ask) {
    auto resolving = add_stock::resolveRestrictions(sessionUserIdNumber(), std::move(ask));
    const add_stock::Restrictions restrictions = co_await std::move(resolving);
    if (!self) co_return;
    self->showReasons(restrictions);
}

// Runs once the restrictions have answered. offered_ is set first because select ignores every key
// until it holds a value. Each offered key needs an entry behind reasonRow, since the result is
// used without a null check.
void AddStockReasonPage::showReasons(const add_stock::Restrictions& restrictions) {
    offered_ = add_stock::offeredReasons(restrictions);
    waiting_->hide();
    QWidget* card = waiting_->parentWidget();
    QWidget* previous = nullptr;
    for (const QString& key : offered_->keys) {
        const add_stock::ReasonRow* reason = add_stock::reasonRow(key);
        Row row;
        row.key = key;
        // All radios share the card as parent, which makes Qt treat them as one exclusive group:
        // checking one unchecks the former.
        row.radio = new QRadioButton(QString::fromUtf8(reason->label), card);
        row.radio->setObjectName(QStringLiteral("addStockReason_%1").arg(key));
        row.radio->setStyleSheet(QStringLiteral("QRadioButton { font-size: 14px; font-weight: 600; color: #1F2933;"
                                                " min-height: 32px; }"));
        row.radio->installEventFilter(this);
        list_->addWidget(row.radio);
        // A reason with an empty id label gets no field: its Row keeps idBox, id and error null,
        // and the other methods test for that.
        if (*reason->idLabel) {
            row.idBox = new QWidget(card);
            auto* box = new QVBoxLayout(row.idBox);
            box->setContentsMargins(28, 0, 0, 4);
            box->setSpacing(4);
            row.id = new QLineEdit(row.idBox);
            row.id->setObjectName(QStringLiteral("addStockId_%1").arg(key));
            row.id->setPlaceholderText(QString::fromUtf8(reason->idLabel));
            row.id->setMinimumHeight(40);
            row.id->installEventFilter(this);
            // The field's name stays above it once a number is typed, where
            // the placeholder that named it is gone.
            auto* caption = new QLabel(QString::fromUtf8(reason->idLabel), row.idBox);
            caption->setObjectName(QStringLiteral("addStockIdLabel_%1").arg(key));
            caption->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: #52606D; }"));
            caption->setBuddy(row.id);
            caption->setVisible(false);
            connect(row.id, &QLineEdit::textChanged, caption,
                    [caption](const QString& text) { caption->setVisible(!text.isEmpty()); });
            box->addWidget(caption);
            box->addWidget(row.id);
            row.error = inventory_form::errorLine(QStringLiteral("addStockIdError_%1").arg(key), row.idBox);
            box->addWidget(row.error);
            row.idBox->hide();
            list_->addWidget(row.idBox);
        }
        // The slot keeps its own copy of the key, as both the loop variable and the local Row end
        // with this pass. It acts on true only; the false comes from the row that the exclusive
        // group has just unchecked.
        const QString chosen = key;
        connect(row.radio, &QRadioButton::toggled, this, [this, chosen](bool on) {
            if (on) select(chosen);
        });
        // Tab goes from a row to its id field, then on to the next row.
        if (previous) QWidget::setTabOrder(previous, row.radio);
        previous = row.id ? static_cast<QWidget*>(row.id) : row.radio;
        if (row.id) QWidget::setTabOrder(row.radio, row.id);
        rows_.push_back(row);
    }
    select(offered_->selected);
    // A page not yet visible takes no focus here; the showEvent of AddStockFormTabPage focuses the
    // selected radio later.
    if (const Row* row = selectedRow(); row && isVisible()) row->radio->setFocus(Qt::OtherFocusReason);
    // Emitted after the selection is settled, so that a listener reads the final stockVia().
    emit readyChanged();
}

// Reached from a click on a radio and from code, so it must cope with a radio that is already
// checked. A key that is not offered, or any key before the restrictions answer, changes nothing.
void AddStockReasonPage::select(const QString& key) {
    if (!offered_ || std::find(offered_->keys.begin(), offered_->keys.end(), key) == offered_->keys.end()) return;
    // Compared before reasonSelection_ takes the new key; afterwards the two would always match.
    // Choosing the same reason again thus keeps the typed number, while going to another reason
    // and back finds the field empty.
    const bool changed = stockVia() != key;
    reasonSelection_.select(key);
    for (Row& row : rows_) {
        const bool selected = row.key == key;
        if (row.radio->isChecked() != selected) {
            // Without the blocker, setChecked(true) would send toggled and enter select a second
            // time.
            const QSignalBlocker quiet(row.radio);
            row.radio->setChecked(selected);
        }
        if (!row.idBox) continue;
        // A new reason starts with an empty id.
        if (changed) {
            row.id->clear();
            inventory_form::showError(row.error, QString());
        }
        row.idBox->setVisible(selected);
    }
    if (changed) emit selectionChanged();
}

// Null when the selected reason has no id field or no row is selected, so callers have to test it.
QLineEdit* AddStockReasonPage::idField() const {
    const Row* row = selectedRow();
    return row ? row->id : nullptr;
}

QRadioButton* AddStockReasonPage::radioOf(const QString& key) const {
    for (const Row& row : rows_) {
        if (row.key == key) return row.radio;
    }
    return nullptr;
}

const AddStockReasonPage::Row* AddStockReasonPage::selectedRow() const {
    for (const Row& row : rows_) {
        if (row.key == stockVia()) return &row;
    }
    return nullptr;
}

// Ignored while a fetch runs or once the operation page was opened, so a repeated Enter neither
// fetches twice nor opens twice.
void AddStockReasonPage::handleNext() {
    if (!ready() || cubit_->loading() || opened_) return;
    const Row* row = selectedRow();
    if (!row) return;
    // Blanks around the number do not count: " 42 " is asked for as "42", and a field of spaces
    // only is refused as empty.
    const QString id = row->id ? row->id->text().trimmed() : QString();
    if (row->id && id.isEmpty()) {
        inventory_form::showError(row->error, kAddStockIdRequired);
        row->id->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (row->error) inventory_form::showError(row->error, QString());
    const std::optional<qint64> user = sessionUserIdNumber();
    std::optional<add_stock::SourceRequest> request;
    if (user) request = add_stock::sourceRequestFor(row->key, id, *user);
    if (!request) {
        if (row->id) {
            // A document is asked for on the user's behalf: nobody signed in asks for none.
            zt_core::showSnackBar(this, kAddStockNoSession);
            return;
        }
        // Without an id field there is nothing to fetch, so the page opens with mode_ and no
        // lines. AddStockFormTabPage does not come this way for new stock; it turns to its second
        // tab instead.
        navigateToInventoryOperation(AddStockOpening{mode_, {}});
        return;
    }
    // The outcome is not awaited here; it arrives as a state change in onState.
    zt_logging::runGuarded(cubit_->load(std::move(*request)), kAddStockReasonTag);
}

void AddStockReasonPage::onState() {
    const AddStockState& state = cubit_->state();
    // Every state change passes here, so the cover goes away on success and on failure alike.
    loader_->setVisible(std::holds_alternative<AddStockLoading>(state));
    if (loader_->isVisible()) {
        loader_->setGeometry(rect());
        loader_->raise();
    }
    if (const auto* failed = std::get_if<AddStockError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
        // The typed number is left in place, so the user can correct it and press Enter again.
        if (QLineEdit* field = idField()) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (std::optional<AddStockOpening> opening = addStockOpening(mode_, state)) {
        navigateToInventoryOperation(std::move(*opening));
    }
}

// opened_ is never reset: one page opens at most one operation page. The navigator is looked up
// before the pop, while this page still belongs to it, with the window as substitute. After the
// pop only locals and the opening, held by value, are used, so the page itself is no longer
// needed.
void AddStockReasonPage::navigateToInventoryOperation(AddStockOpening opening) {
    if (opened_) return;
    opened_ = true;
    // The sheet goes first; the operation page opens from what was beneath it.
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    QWidget* from = navigator ? static_cast<QWidget*>(navigator) : window();
    zt_core::AppNavigator::pop(this);
    InventoryOperationPage::navigate(from, InventoryOperationMode{std::move(opening.mode)}, std::move(opening.lines));
}

bool AddStockReasonPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Enter on a row or its field is this step's Next, not a window's shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Accepting a ShortcutOverride makes Qt send the key on as an ordinary KeyPress, which
            // is the event onKey waits for.
            key->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true to take the key and false to leave it to others. The hub also reports keys meant
// for other widgets, hence the check that the receiver is one of this page's radios or id fields.
bool AddStockReasonPage::onKey(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)) {
        return false;
    }
    // Taken before the window's own Enter, which would press a focused row
    // (a radio is a button) and go no further.
    QObject* receiver = zt_core::KeyEventHub::instance().receiver();
    bool mine = false;
    for (const Row& row : rows_) mine = mine || receiver == row.radio || (row.id && receiver == row.id);
    if (!mine || !isVisible()) return false;
    // A held Enter is swallowed on every repeat but asks for Next only once. The signal is used
    // instead of handleNext because the owner treats new stock differently.
    if (!event.isAutoRepeat()) emit nextRequested();
    return true;
}

void AddStockReasonPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The loader lies in no layout, so its size has to follow the page by hand.
    loader_->setGeometry(rect());
}

}  // namespace rodi
