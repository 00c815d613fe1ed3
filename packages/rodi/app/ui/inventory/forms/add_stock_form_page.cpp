/*
 * Builds the form that starts a stock entry: the session's own store, a vendor, an invoice date
 * and number, and a remark. Each of the three chooser fields starts a coroutine that opens a
 * picker, waits for it, and then writes the choice both to its selection object and to the field's
 * text. The coroutines share the flag picking_, so one picker is open at a time, and they hold the
 * form by a guarded pointer because it can be destroyed while they wait. handleNext() turns the
 * selections into the mode for the next step.
 */
#include "rodi/app/ui/inventory/forms/add_stock_form_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "rodi/domain/inventory/forms/inventory_form_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/plain_text_label.h"

namespace rodi {

namespace {

const QString kAddStockFormTag = QStringLiteral("AddStockFormPage");

// Read from the session at each call: once for the name shown when the form is built, and again in
// handleNext(). Without a signed-in store the id is -1 and the name empty.
zt_core::InventoryHub addStockOwnStore() {
    const auto& session = zt_auth::SessionManager::instance();
    return inventory_forms::ownStoreHub(session.storeID().value_or(-1), session.storeName().value_or(QString()));
}

// A section caption of the form.
QLabel* addStockHeaderText(const QString& text, const QString& objectName, QWidget* parent) {
    return zt_widgets::plainStyledLabel(text, QStringLiteral("font-size: 14px; font-weight: 600; color: #1F2933;"), parent,
                                        objectName);
}

}  // namespace

AddStockFormPage::AddStockFormPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("addStockFormPage"));
    const auto texts = inventoryTexts(this);
    // The click handlers and their coroutines capture this instead of the bare object, so a form
    // destroyed during a picker is noticed as null.
    QPointer<AddStockFormPage> self(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("addStockFormContent"));
    // Limited to this object's name, so the cards and fields inside do not take on the grey
    // background.
    content->setStyleSheet(QStringLiteral("#addStockFormContent { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    QVBoxLayout* first = nullptr;
    // card() hands back the column of the new card through its first argument, which is why that
    // starts as null and is filled right after.
    QWidget* top = inventory_form::card(first, content);
    first->addWidget(inventory_form::caption(texts->store_name(), top));
    // The store's name comes from the back office's store list: shown, never typed.
    store_ = new QLineEdit(addStockOwnStore().name, top);
    store_->setObjectName(QStringLiteral("addStockStoreName"));
    store_->setReadOnly(true);
    // Can be clicked to select and copy the name, but Tab passes it by.
    store_->setFocusPolicy(Qt::ClickFocus);
    store_->setMinimumHeight(40);
    // Shows a long name from its beginning; after setting a text the cursor stands at the end and
    // the start may be scrolled out of view.
    store_->setCursorPosition(0);
    first->addWidget(store_);
    column->addWidget(top);

    column->addWidget(addStockHeaderText(texts->other_details(), QStringLiteral("addStockOtherDetails"), content));

    QVBoxLayout* second = nullptr;
    QWidget* bottom = inventory_form::card(second, content);
    second->addWidget(inventory_form::caption(QStringLiteral("Vendor Name"), bottom));
    vendorField_ = new InventoryChooserField(QStringLiteral("Vendor Name"), QStringLiteral("drop_down_arrow"), [self] {
        zt_logging::runGuarded(chooseVendor(self), kAddStockFormTag);
    }, bottom);
    vendorField_->setObjectName(QStringLiteral("addStockVendor"));
    second->addWidget(vendorField_);
    second->addWidget(inventory_form::caption(QStringLiteral("Invoice Date"), bottom));
    invoiceDateField_ = new InventoryChooserField(QStringLiteral("Invoice Date"), QStringLiteral("calendar"), [self] {
        zt_logging::runGuarded(pickDate(self), kAddStockFormTag);
    }, bottom);
    invoiceDateField_->setObjectName(QStringLiteral("addStockInvoiceDate"));
    second->addWidget(invoiceDateField_);
    second->addWidget(inventory_form::caption(texts->invoice_number(), bottom));
    invoiceNumber_ = new QLineEdit(bottom);
    invoiceNumber_->setObjectName(QStringLiteral("addStockInvoiceNumber"));
    invoiceNumber_->setPlaceholderText(texts->invoice_number());
    invoiceNumber_->setMinimumHeight(40);
    second->addWidget(invoiceNumber_);
    second->addWidget(inventory_form::caption(QStringLiteral("Remarks"), bottom));
    remarkField_ = new InventoryChooserField(QStringLiteral("Remarks"), QStringLiteral("drop_down_arrow"), [self] {
        zt_logging::runGuarded(chooseRemark(self), kAddStockFormTag);
    }, bottom);
    remarkField_->setObjectName(QStringLiteral("addStockRemark"));
    second->addWidget(remarkField_);
    column->addWidget(bottom);
    column->addStretch(1);
    // The content's layout must already be in place when the scroll area takes the widget over.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Keyboard order follows the fields from top to bottom; the store's name is left out, since it
    // takes focus by click only.
    QWidget::setTabOrder(vendorField_, invoiceDateField_);
    QWidget::setTabOrder(invoiceDateField_, invoiceNumber_);
    QWidget::setTabOrder(invoiceNumber_, remarkField_);
}

// Reads the choices from the selection objects, not from the texts of the chooser fields, which
// are for display only. Just the invoice number comes straight from its editor, as typed. A choice
// not made is passed on as empty, and newStockMode() alone decides whether a mode results.
std::optional<AddStockMode> AddStockFormPage::handleNext() const {
    std::optional<QString> remark;
    if (const auto& chosen = remarkSelection_.state().selected) remark = chosen->remark;
    return add_stock::newStockMode(addStockOwnStore(), invoiceNumber_->text(), vendorSelection_.state().selected,
                                   invoiceDateSelection_.state().selected, std::move(remark));
}

// Static in effect: everything goes through the guarded pointer. A click while any of the three
// pickers is open returns here without opening another.
QCoro::Task<void> AddStockFormPage::pickDate(QPointer<AddStockFormPage> self) {
    if (!self || self->picking_) co_return;
    // Set before the wait, since the event loop keeps running during the dialog and further clicks
    // can arrive.
    self->picking_ = true;
    const QDate today = QDate::currentDate();
    // The range is worked out from today at each opening, so a form left open past midnight offers
    // the new day's range.
    const auto [first, last] = inventory_forms::invoiceDateRange(today);
    auto picking = zt_core::DatePickerDialogUtils::showDatePickerDialog(self, true, today, first, last);
    const std::optional<QDate> picked = co_await std::move(picking);
    // Must come first after the wait: the form may be gone, and even resetting the flag would
    // touch a destroyed object.
    if (!self) co_return;
    // Released before the check for a cancelled dialog; otherwise one cancel would leave all three
    // choosers dead.
    self->picking_ = false;
    if (!picked) co_return;
    // Only a day is picked, so the time is set to 00:00 local time. The same value is stored and
    // shown, which keeps the field and the selection in step.
    const QDateTime at(*picked, QTime(0, 0));
    self->invoiceDateSelection_.select(at);
    self->invoiceDateField_->setText(zt_core::DateTimeUtils::displayOrderDate(at));
}

// Follows the same steps as pickDate(): flag, wait, check the form, release the flag, then take
// the choice.
QCoro::Task<void> AddStockFormPage::chooseVendor(QPointer<AddStockFormPage> self) {
    if (!self || self->picking_) co_return;
    self->picking_ = true;
    auto picking = VendorSelectionPage::navigateDialog(self);
    const std::optional<zt_core::Vendor> picked = co_await std::move(picking);
    if (!self) co_return;
    self->picking_ = false;
    // Closed without a pick: the vendor stays as it was.
    if (!picked) co_return;
    // The whole vendor is kept for handleNext(); the field shows only its name.
    self->vendorSelection_.select(*picked);
    self->vendorField_->setText(picked->vendorName);
    // Brings the beginning of a long name into view.
    self->vendorField_->setCursorPosition(0);
}

QCoro::Task<void> AddStockFormPage::chooseRemark(QPointer<AddStockFormPage> self) {
    if (!self || self->picking_) co_return;
    self->picking_ = true;
    // A fixed key for the sheet, not a text shown to the user, so it is not translated.
    auto picking = RemarkSelectionBottomSheet::navigate(self, QStringLiteral("STOCK_IN"));
    const std::optional<zt_core::GlobalRemark> picked = co_await std::move(picking);
    if (!self) co_return;
    self->picking_ = false;
    // Closing the sheet without a choice keeps the earlier remark, in the selection as well as in
    // the field.
    if (!picked) co_return;
    self->remarkSelection_.select(*picked);
    self->remarkField_->setText(picked->remark);
    self->remarkField_->setCursorPosition(0);
}

}  // namespace rodi
