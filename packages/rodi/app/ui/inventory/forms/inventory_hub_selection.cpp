/*
 * Shows the hub choice of a stock form as one field and lets the user change it in a sheet. The
 * hub list comes from the shared GetStoresCubit: onStores() copies it into hubs_ and decides
 * whether the field, the load error or nothing is visible. A tap runs openSheet(), whose rows call
 * selectStoreId(); that either records a refusal in error_ or stores the hub and closes the sheet.
 * The sheet pointers are set only while a sheet is open, so error_ holds the message between
 * sheets.
 */
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/domain/inventory/forms/inventory_form_rules.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kHubSelectionTag = QStringLiteral("InventoryHubSelection");

}  // namespace

InventoryHubSelection::InventoryHubSelection(QString label, std::optional<qint64> ownStoreId, bool allowOwnStore,
                                             GetStoresCubit* stores, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), ownStoreId_(ownStoreId), allowOwnStore_(allowOwnStore),
      stores_(stores) {
    setObjectName(QStringLiteral("inventoryHubSelection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The load error sits outside fieldBox_, so it can show while the whole box is hidden.
    loadError_ = inventory_form::errorLine(QStringLiteral("inventoryHubLoadError"), this);
    column->addWidget(loadError_);
    fieldBox_ = new QWidget(this);
    auto* box = new QVBoxLayout(fieldBox_);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(inventory_form::caption(label_, fieldBox_));
    QPointer<InventoryHubSelection> self(this);
    field_ = new InventoryChooserField(label_, QStringLiteral("drop_down_arrow"), [self] {
        zt_logging::runGuarded(openSheet(self), kHubSelectionTag);
    }, fieldBox_);
    field_->setObjectName(QStringLiteral("inventoryHubField"));
    box->addWidget(field_);
    fieldError_ = inventory_form::errorLine(QStringLiteral("inventoryHubFieldError"), fieldBox_);
    box->addWidget(fieldError_);
    column->addWidget(fieldBox_);
    fieldBox_->hide();
    // With a null cubit nothing is connected, onStores() returns at once and the field stays
    // hidden.
    if (stores_) connect(stores_.data(), &zt_core::StateNotifier::stateChanged, this, [this] { onStores(); });
    connect(&fulfilmentStore_, &zt_core::StateNotifier::stateChanged, this, [this] { refreshField(); });
    // Reads the state the cubit already has; a change made before the connection above would
    // otherwise go unseen.
    onStores();
}

void InventoryHubSelection::onStores() {
    if (!stores_) return;
    const GetStoresState& state = stores_->state();
    if (const auto* failed = std::get_if<GetStoresError>(&state)) {
        fieldBox_->hide();
        inventory_form::showError(loadError_, failed->message);
        return;
    }
    loadError_->hide();
    if (const auto* loaded = std::get_if<GetInventoryHubResult>(&state)) {
        // The sheet and the field work from this copy. It stays in place during a later load or
        // failure, when the box is merely hidden.
        hubs_ = loaded->hubs;
        fieldBox_->show();
        refreshField();
        return;
    }
    // Any other state, such as loading, shows neither field nor error.
    fieldBox_->hide();
}

// Runs after a new list and after a new choice, as the shown name depends on both. With no hub to
// show the text is empty, which lets the placeholder appear.
void InventoryHubSelection::refreshField() {
    const auto shown = inventory_forms::shownHub(hubs_, selectedHub());
    field_->setText(shown ? shown->name : QString());
    field_->setCursorPosition(0);
    inventory_form::showError(fieldError_, error_);
}

// error_ is the lasting copy, from which refreshField() and a newly opened sheet take their
// message. An empty message clears the lines.
void InventoryHubSelection::setError(const QString& message) {
    error_ = message;
    inventory_form::showError(fieldError_, error_);
    if (sheetError_) inventory_form::showError(sheetError_, error_);
}

void InventoryHubSelection::selectHub(const zt_core::InventoryHub& hub) { fulfilmentStore_.select(hub); }

bool InventoryHubSelection::validate() {
    if (selectedHub()) return true;
    setError(QStringLiteral("Destination is not selected"));
    return false;
}

// With own store 7 and allowOwnStore_ false, a tap on hub 7 sets the refusal and returns before
// select(), so an earlier choice of hub 9 stands. A tap on hub 9 clears the message, stores the
// hub and closes the sheet.
void InventoryHubSelection::selectStoreId(const zt_core::InventoryHub& hub) {
    if (const auto refused = inventory_forms::hubRefusal(hub, ownStoreId_, allowOwnStore_)) {
        setError(*refused);
        return;
    }
    // Cleared before select(), because the state change runs refreshField(), which shows whatever
    // error_ holds.
    setError(QString());
    fulfilmentStore_.select(hub);
    // The pop ends the wait in openSheet(), which then resets the sheet pointers. Called with no
    // sheet open, this only stores the hub.
    if (sheet_) zt_core::AppNavigator::pop(sheet_);
}

QCoro::Task<void> InventoryHubSelection::openSheet(QPointer<InventoryHubSelection> self) {
    // sheet_ doubles as the open flag: a second tap while the sheet is up does nothing.
    if (!self || self->sheet_) co_return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("inventoryHubSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#inventoryHubSheet { background: white; border-radius: 12px; }"
                                        "#inventoryHubSheetBand { background: #F0F4F8; border-top-left-radius: 12px;"
                                        " border-top-right-radius: 12px; }"
                                        "#inventoryHubSheetTitle { font-size: 15px;"
                                        " font-weight: 600; padding: 14px 16px; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(6);
    // The title band holds the sheet's close control, as the other sheets
    // do; Escape closes it as well (the dialog's own).
    auto* band = new QWidget(sheet);
    band->setObjectName(QStringLiteral("inventoryHubSheetBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(0, 0, 8, 0);
    bandRow->setSpacing(0);
    auto* title = new QLabel(self->label_, band);
    title->setObjectName(QStringLiteral("inventoryHubSheetTitle"));
    // Without this QLabel would guess the format and could render a label that looks like markup.
    title->setTextFormat(Qt::PlainText);
    bandRow->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("\u2715"), band);
    close->setObjectName(QStringLiteral("inventoryHubSheetClose"));
    close->setFlat(true);
    // Keeps the keyboard focus in the list when the cross is clicked.
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(32, 32);
    close->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, sheet, [sheet] { zt_core::AppNavigator::pop(sheet); });
    bandRow->addWidget(close, 0, Qt::AlignVCenter);
    column->addWidget(band);
    auto* error = inventory_form::errorLine(QStringLiteral("inventoryHubSheetError"), sheet);
    error->setContentsMargins(16, 0, 16, 0);
    // A refusal or a failed validate() from before is shown again in the new sheet.
    inventory_form::showError(error, self->error_);
    column->addWidget(error);
    auto* list = new QListWidget(sheet);
    list->setObjectName(QStringLiteral("inventoryHubList"));
    list->setFrameShape(QFrame::NoFrame);
    list->setTextElideMode(Qt::ElideRight);
    list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 8px 16px; border-bottom: 1px solid #E4E7EB; }"
                                       "QListWidget::item:selected { background: #E0F2FE; color: #1F2933; }"));
    // Back-office names are shown as they are: a list item draws plain text.
    for (const zt_core::InventoryHub& hub : self->hubs_) {
        // Items are added in the order of hubs_, so a row number is also the index of its hub;
        // sorting the list would break the handlers below.
        auto* item = new QListWidgetItem(hub.name + QLatin1Char('\n') + hub.type, list);
        item->setToolTip(hub.name);
    }
    // Gives Enter a row to act on as soon as the sheet opens.
    if (list->count() > 0) list->setCurrentRow(0);
    column->addWidget(list, 1);
    QPointer<InventoryHubSelection> owner = self;
    // Activation brings in the keyboard, and itemClicked below a single mouse click. Both check
    // that the selector still exists and that the row lies within hubs_.
    QObject::connect(list, &QListWidget::itemActivated, sheet, [owner, list](QListWidgetItem* item) {
        const int row = list->row(item);
        if (owner && row >= 0 && row < static_cast<int>(owner->hubs_.size())) owner->selectStoreId(owner->hubs_[row]);
    });
    QObject::connect(list, &QListWidget::itemClicked, sheet, [owner, list](QListWidgetItem* item) {
        const int row = list->row(item);
        if (owner && row >= 0 && row < static_cast<int>(owner->hubs_.size())) owner->selectStoreId(owner->hubs_[row]);
    });
    // Set before the wait, so that setError() and selectStoreId() can reach the open sheet.
    self->sheet_ = sheet;
    self->sheetError_ = error;
    self->sheetList_ = list;
    QWidget* window = self->window();
    // Leaves 32 pixels of the window free up to a cap of 560: a window 500 wide gives 468, one
    // 1200 wide gives 560.
    const int width = window ? std::min(560, window->width() - 32) : 480;
    sheet->setMinimumHeight(320);
    list->setFocus(Qt::OtherFocusReason);
    auto showing = zt_core::AppNavigator::showDialog(self, sheet, true, width);
    co_await std::move(showing);
    // The form may have gone away with the sheet open; its members are then left alone.
    if (!self) co_return;
    // Cleared by hand because the closed sheet may not be deleted yet, and a sheet_ still set
    // would block the next opening.
    self->sheet_.clear();
    self->sheetList_.clear();
    self->sheetError_.clear();
    if (self->field_) self->field_->setFocus(Qt::OtherFocusReason);
}

}  // namespace rodi
