/*
 * Builds the form for a stock transfer and turns what was entered into an operation mode. The
 * constructor lays the fields out in two cards; the date and vendor fields open a picker through a
 * coroutine, which stores the answer in a member and shows it as the field's text. Both coroutines
 * share `picking_`, so one picker is open at a time. buildMode() then gathers the members and the
 * typed texts, but only once the destination has passed its check. An invoice date or vendor that
 * was not picked stays an empty optional and is handed on as such.
 */
#include "rodi/app/ui/inventory/forms/stock_transfer_form_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kTransferTag = QStringLiteral("StockTransferFormPage");

// The parent owns the field, so nobody deletes it by hand; the caller still has to add it to a
// layout.
QLineEdit* textField(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(40);
    return field;
}

}  // namespace

StockTransferFormPage::StockTransferFormPage(QWidget* parent)
    : InventoryFormPage(inventory_forms::FormKind::stockTransfer, parent) {
    setObjectName(QStringLiteral("stockTransferFormPage"));
    const auto texts = inventoryTexts(this);
    // The tap handlers hold this guarded pointer and hand it to the coroutines, which can still be
    // waiting for a picker when the page is gone.
    QPointer<StockTransferFormPage> self(this);
    QVBoxLayout* first = nullptr;
    // card() sets `first` to the new card's layout, so the pointer may be used only after this
    // call.
    QWidget* top = inventory_form::card(first, this);
    first->addWidget(inventory_form::caption(texts->source_name(), top));
    first->addWidget(makeStoreField(top));
    destination_ = new InventoryHubSelection(texts->select_destination(), ownStore().id, false, stores(), top);
    first->addWidget(destination_);
    first->addWidget(inventory_form::caption(texts->invoice_number(), top));
    invoiceNumber_ = textField(QStringLiteral("transferInvoiceNumber"), texts->invoice_number(), top);
    first->addWidget(invoiceNumber_);
    first->addWidget(inventory_form::caption(QStringLiteral("Invoice Date"), top));
    invoiceDateField_ = new InventoryChooserField(QStringLiteral("Invoice Date"), QStringLiteral("calendar"), [self] {
        zt_logging::runGuarded(chooseDate(self), kTransferTag);
    }, top);
    invoiceDateField_->setObjectName(QStringLiteral("transferInvoiceDate"));
    first->addWidget(invoiceDateField_);
    column()->addWidget(top);

    auto* other = new QLabel(texts->other_details(), this);
    other->setObjectName(QStringLiteral("transferOtherDetails"));
    other->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #1F2933;"));
    column()->addWidget(other);

    QVBoxLayout* second = nullptr;
    QWidget* bottom = inventory_form::card(second, this);
    second->addWidget(inventory_form::caption(QStringLiteral("Vendor Name"), bottom));
    vendorField_ = new InventoryChooserField(QStringLiteral("Vendor Name"), QStringLiteral("drop_down_arrow"), [self] {
        zt_logging::runGuarded(chooseVendor(self), kTransferTag);
    }, bottom);
    vendorField_->setObjectName(QStringLiteral("transferVendor"));
    second->addWidget(vendorField_);
    second->addWidget(inventory_form::caption(QStringLiteral("Other Charges"), bottom));
    // Free text: nothing after this form reads it.
    otherCharges_ = textField(QStringLiteral("transferOtherCharges"), QStringLiteral("Other Charges"), bottom);
    // A hint to on-screen keyboards, not a check: letters typed on a real keyboard are still
    // accepted.
    otherCharges_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    second->addWidget(otherCharges_);
    second->addWidget(inventory_form::caption(QStringLiteral("Remarks"), bottom));
    second->addWidget(makeRemarkField(QStringLiteral("Remarks"), QStringLiteral("drop_down_arrow"), bottom));
    column()->addWidget(bottom);
    // Takes up the spare height, so that the cards keep to the top on a tall page.
    column()->addStretch(1);
}

void StockTransferFormPage::navigate(QWidget* context) {
    navigateInventoryForm(context, QStringLiteral("/inventory/stock-transfer"));
}

// Static with a guarded pointer instead of a plain member: after the wait the page may have been
// destroyed, and `self` is then null. It is tested before the first use and again right after the
// co_await.
QCoro::Task<void> StockTransferFormPage::chooseDate(QPointer<StockTransferFormPage> self) {
    if (!self || self->picking_) co_return;
    // Set before the picker opens and cleared as soon as it answers, with or without a date. A tap
    // on either chooser in between returns at the top.
    self->picking_ = true;
    const QDate today = QDate::currentDate();
    const auto [first, last] = inventory_forms::invoiceDateRange(today);
    // The picker is given today as its date, even when an invoice date was chosen before.
    auto picking = zt_core::DatePickerDialogUtils::showDatePickerDialog(self, true, today, first, last);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self) co_return;
    self->picking_ = false;
    if (!picked) co_return;
    // The day is kept as local midnight: a pick of 5 March is stored as 5 March 00:00. The member
    // and the field's text are set together, since buildMode() reads only the member.
    self->invoiceDate_ = QDateTime(*picked, QTime(0, 0));
    self->invoiceDateField_->setText(zt_core::DateTimeUtils::displayOrderDate(*self->invoiceDate_));
}

// Follows the same steps as chooseDate() and shares its flag, so the vendor dialog cannot open
// while the date picker is up.
QCoro::Task<void> StockTransferFormPage::chooseVendor(QPointer<StockTransferFormPage> self) {
    if (!self || self->picking_) co_return;
    self->picking_ = true;
    auto picking = VendorSelectionPage::navigateDialog(self);
    const std::optional<zt_core::Vendor> picked = co_await std::move(picking);
    if (!self) co_return;
    self->picking_ = false;
    // Closed without a pick: the vendor stays as it was.
    if (!picked) co_return;
    self->vendor_ = picked;
    self->vendorField_->setText(picked->vendorName);
    // Back to the start, so that a name longer than the field shows its beginning and not its end.
    self->vendorField_->setCursorPosition(0);
}

// Gives no mode in two cases: the destination fails its check, or transferMode() returns something
// other than a TransferStockMode. The inputs are copies of the form's values, so the form keeps
// its own and can build again.
std::optional<InventoryOperationMode> StockTransferFormPage::buildMode() {
    if (!destination_->validate()) return std::nullopt;
    inventory_forms::TransferInputs in;
    in.own = ownStore();
    in.destination = destination_->selectedHub();
    in.invoiceNumber = invoiceNumber_->text();
    in.invoiceDate = invoiceDate_;
    in.vendor = vendor_;
    in.remark = remarkText();
    auto built = inventory_forms::transferMode(std::move(in));
    if (auto* mode = std::get_if<TransferStockMode>(&built)) return InventoryOperationMode{std::move(*mode)};
    return std::nullopt;
}

}  // namespace rodi
