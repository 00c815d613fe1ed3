/*
 * Collects the header of a purchase order, new or existing, and hands it with the order's lines to
 * the inventory operation page. The constructor builds the fields, fills them from the given order
 * and then starts loading the hubs. Vendor and dates come from pickers that run as coroutines and
 * share the picking_ flag, so one is open at a time and Next does nothing meanwhile. handleNext()
 * gathers and checks the input, shows a refusal at its field or keeps the built mode and opens the
 * next page.
 */
#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"

#include <QKeyEvent>

#include "rodi/app/ui/inventory/inventory_page_front.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/textfields/multi_email_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kPurchaseOrderFormTag = QStringLiteral("CreatePurchaseOrderFormPage");

QLineEdit* poTextField(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(40);
    return field;
}

// Notes and terms run over several lines; Tab still moves on to the next field.
QPlainTextEdit* poTextArea(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(objectName);
    area->setPlaceholderText(placeholder);
    area->setTabChangesFocus(true);
    area->setFixedHeight(72);
    return area;
}

// The field is a chooser: the tap handler opens a picker, and the picker's coroutine writes the
// text back.
InventoryChooserField* poChooser(const QString& objectName, const QString& placeholder, const QString& icon,
                                 std::function<void()> onTap, QWidget* parent) {
    auto* field = new InventoryChooserField(placeholder, icon, std::move(onTap), parent);
    field->setObjectName(objectName);
    return field;
}

// Returns nothing to the page: the hubs are loaded into the same cubit that the destination field
// was given.
QCoro::Task<void> loadHubs(GetStoresCubit* stores) {
    auto loading = stores->getInventoryHub(false, {});
    co_await std::move(loading);
}

}  // namespace

CreatePurchaseOrderFormPage::CreatePurchaseOrderFormPage(std::optional<CreatePurchaseOrderMode> order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)), stores_(std::make_unique<GetStoresCubit>()) {
    setObjectName(QStringLiteral("createPurchaseOrderFormPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#createPurchaseOrderFormPage { background: #F5F7FA; }"));
    // The picker handlers pass on this guarded pointer instead of the bare page, because a
    // coroutine can resume after the page has been destroyed; the pointer is null by then.
    QPointer<CreatePurchaseOrderFormPage> self(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(QStringLiteral("Add Details"),
                                                           QStringLiteral("Purchase Order"), true, true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("createPurchaseOrderFormContent"));
    content->setStyleSheet(QStringLiteral("#createPurchaseOrderFormContent { background: #F5F7FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    QVBoxLayout* body = nullptr;
    // card() also sets body, the layout inside the card that takes the fields below.
    QWidget* card = inventory_form::card(body, content);
    // The own store may receive its own order.
    destination_ = new InventoryHubSelection(QStringLiteral("Delivery Hub"), std::nullopt, true, stores_.get(), card);
    body->addWidget(destination_);
    body->addWidget(inventory_form::caption(QStringLiteral("Vendor Name"), card));
    vendorField_ = poChooser(QStringLiteral("purchaseOrderVendor"), QStringLiteral("Vendor Name"),
                             QStringLiteral("drop_down_arrow"), [self] {
                                 zt_logging::runGuarded(chooseVendor(self), kPurchaseOrderFormTag);
                             }, card);
    body->addWidget(vendorField_);
    vendorError_ = inventory_form::errorLine(QStringLiteral("purchaseOrderVendorError"), card);
    body->addWidget(vendorError_);
    body->addWidget(inventory_form::caption(QStringLiteral("Invoice Date"), card));
    invoiceDateField_ = poChooser(QStringLiteral("purchaseOrderInvoiceDate"), QStringLiteral("Invoice Date"),
                                  QStringLiteral("calendar"), [self] {
                                      zt_logging::runGuarded(chooseDate(self, false), kPurchaseOrderFormTag);
                                  }, card);
    body->addWidget(invoiceDateField_);
    body->addWidget(inventory_form::caption(QStringLiteral("Expected Delivery Date"), card));
    deliveryDateField_ = poChooser(QStringLiteral("purchaseOrderDeliveryDate"), QStringLiteral("Expected Delivery Date"),
                                   QStringLiteral("calendar"), [self] {
                                       zt_logging::runGuarded(chooseDate(self, true), kPurchaseOrderFormTag);
                                   }, card);
    body->addWidget(deliveryDateField_);
    body->addWidget(inventory_form::caption(QStringLiteral("Shipment Mode"), card));
    shipmentMode_ = poTextField(QStringLiteral("purchaseOrderShipmentMode"), QStringLiteral("Shipment Mode"), card);
    body->addWidget(shipmentMode_);
    body->addWidget(inventory_form::caption(QStringLiteral("Invoice Number"), card));
    invoiceNumber_ = poTextField(QStringLiteral("purchaseOrderInvoiceNumber"), QStringLiteral("Invoice Number"), card);
    body->addWidget(invoiceNumber_);
    // The chips' joined text; never shown, read at Next.
    emailsText_ = new QLineEdit(this);
    emailsText_->hide();
    // The chip field works on the hidden line. A prefill writes its addresses to that line, while
    // Next reads them from the chip field.
    emails_ = new zt_widgets::MultiEmailTextField(emailsText_, QStringLiteral("Email"),
                                                  QStringLiteral("Press Enter after each e-mail"), card);
    emails_->setObjectName(QStringLiteral("purchaseOrderEmails"));
    body->addWidget(emails_);
    body->addWidget(inventory_form::caption(QStringLiteral("Notes"), card));
    notes_ = poTextArea(QStringLiteral("purchaseOrderNotes"), QStringLiteral("Notes"), card);
    body->addWidget(notes_);
    body->addWidget(inventory_form::caption(QStringLiteral("Terms and Conditions"), card));
    terms_ = poTextArea(QStringLiteral("purchaseOrderTerms"), QStringLiteral("Terms and Conditions"), card);
    body->addWidget(terms_);
    message_ = inventory_form::errorLine(QStringLiteral("purchaseOrderFormMessage"), card);
    body->addWidget(message_);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // Capturing the bare page is enough here: the handler runs at once on a tap, and the button
    // row is a child of the page.
    auto* actions = new SideSheetActionButtons(std::nullopt, std::nullopt, [this] { handleNext(); }, this);
    actions->nextButton()->setObjectName(QStringLiteral("purchaseOrderFormNext"));
    outer->addWidget(actions);

    // This must follow the building of the fields, since applyPrefill() writes straight into them.
    // Without an order they stay blank.
    if (order_) applyPrefill(prefillOf(*order_));
    // Loading only starts here; the constructor does not wait for it, so the page can appear
    // before the hubs have arrived.
    zt_logging::runGuarded(loadHubs(stores_.get()), kPurchaseOrderFormTag);
}

CreatePurchaseOrderFormPage::~CreatePurchaseOrderFormPage() = default;

void CreatePurchaseOrderFormPage::keyPressEvent(QKeyEvent* event) {
    // A true result means that the key has been dealt with, so the base class must not see it
    // again.
    if (popInventoryPageOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

// Fills the fields and also the values behind them. Vendor and dates are kept in members, because
// the choosers hold only display text and handleNext() never reads that text back.
void CreatePurchaseOrderFormPage::applyPrefill(const PurchaseOrderPrefill& prefill) {
    if (prefill.destination) {
        destination_->selectHub(*prefill.destination);
        // The prefilled vendor counts as picked for this hub, so choosing another hub later drops
        // it at Next. Without a destination vendorHub_ stays empty, and the vendor is then
        // accepted for whichever hub is chosen.
        vendorHub_ = prefill.destination;
    }
    vendor_ = prefill.vendor;
    if (!prefill.vendorName.isEmpty()) vendorField_->setText(prefill.vendorName);
    invoiceDate_ = prefill.invoiceDate;
    invoiceDateField_->setText(prefill.invoiceDateText);
    deliveryDate_ = prefill.expectedDeliveryDate;
    deliveryDateField_->setText(prefill.expectedDeliveryDateText);
    shipmentMode_->setText(prefill.shipmentMode);
    invoiceNumber_->setText(prefill.invoiceNumber);
    terms_->setPlainText(prefill.termsAndConditions);
    notes_->setPlainText(prefill.notes);
    // The list is joined into the one text that the hidden line carries; an empty list leaves the
    // line alone.
    if (!prefill.emails.isEmpty()) emailsText_->setText(joinRecipients(prefill.emails));
    // A problem with the order's stored addresses shows as soon as the form opens, and stays until
    // Next clears the message.
    if (prefill.emailError) inventory_form::showError(message_, *prefill.emailError);
}

// Without an order the form starts a new one; with one it opens filled in, and that order is
// passed on again when Next builds the mode.
void CreatePurchaseOrderFormPage::navigate(QWidget* context, std::optional<CreatePurchaseOrderMode> order) {
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    // The form is long: a sheet only where the list beside it still has room.
    options.sidePanelBreakpoint = zt_core::ContextExt::isLargeWidth;
    options.routeName = QStringLiteral("/inventory/purchase-order");
    zt_core::AppNavigator::openAdaptivePush(context, new CreatePurchaseOrderFormPage(std::move(order)), options);
}

void CreatePurchaseOrderFormPage::handleNext() {
    // Only the form in front answers: a second tap once the operation page is
    // over it opens nothing more.
    if (const zt_core::Navigator* navigator = zt_core::Navigator::of(this)) {
        // The check stops the tap only if another route is known to be on top. With no navigator
        // or no top route the form carries on.
        const zt_core::Route* top = navigator->topRoute();
        if (top && top->content() != this) return;
    }
    // An open picker may still change the vendor or a date, so the order is not built until it has
    // closed.
    if (picking_) return;
    // Both messages of the last attempt are cleared first, so what shows afterwards belongs to
    // this one.
    inventory_form::showError(message_, QString());
    inventory_form::showError(vendorError_, QString());
    PurchaseOrderFormInput input;
    input.destination = destination_->selectedHub();
    // A vendor picked for another hub is not this hub's vendor.
    const bool vendorOfHub = !vendorHub_ || !input.destination || vendorHub_->id == input.destination->id;
    // With a vendor picked for hub 3 and hub 5 now selected, input.vendor stays empty and
    // buildPurchaseOrderMode() decides what that means. vendor_ itself is kept, so going back to
    // hub 3 makes it count again.
    if (vendorOfHub) input.vendor = vendor_;
    input.invoiceDate = invoiceDate_;
    input.expectedDeliveryDate = deliveryDate_;
    input.shipmentMode = shipmentMode_->text().trimmed();
    input.invoiceNumber = invoiceNumber_->text().trimmed();
    // The e-mail field's own check comes first; its message ends the attempt before the addresses
    // are joined.
    if (const auto typed = emails_->validate()) {
        inventory_form::showError(message_, *typed);
        return;
    }
    // The addresses are checked in their joined form, and only the accepted text goes into the
    // order.
    const RecipientCheck recipients = checkRecipients(joinRecipients(emails_->emails()));
    if (recipients.message) {
        inventory_form::showError(message_, *recipients.message);
        return;
    }
    input.emails = recipients.accepted;
    input.notes = notes_->toPlainText().trimmed();
    input.termsAndConditions = terms_->toPlainText().trimmed();
    // The result is either a refusal or a finished mode. order_ goes in each time, so pressing
    // Next again after coming back builds from the order the form was opened with plus the present
    // fields.
    auto built = buildPurchaseOrderMode(input, order_);
    if (const auto* refusal = std::get_if<PurchaseOrderFormRefusal>(&built)) {
        // A missing or wrong destination is reported by the hub field itself through validate().
        // Every other refusal shows its message under the vendor.
        if (refusal->atDestination) {
            destination_->validate();
        } else {
            inventory_form::showError(vendorError_, refusal->message);
        }
        return;
    }
    builtMode_ = std::get<CreatePurchaseOrderMode>(built);
    // This is a copy, so the mode keeps its own lines while the page gets a cart to change. A mode
    // without lines opens an empty cart.
    std::vector<zt_core::CartItem> lines = builtMode_->cartItems.value_or(std::vector<zt_core::CartItem>{});
    InventoryOperationPage::navigate(this, *builtMode_, std::move(lines));
}

QCoro::Task<void> CreatePurchaseOrderFormPage::chooseVendor(QPointer<CreatePurchaseOrderFormPage> self) {
    if (!self || self->picking_) co_return;
    // The hub is copied before the wait. The vendor is later recorded against the hub whose list
    // was shown, whatever the field holds by then.
    const std::optional<zt_core::InventoryHub> hub = self->destination_->selectedHub();
    // Vendors are listed per hub, so there is nothing to ask for without one. This return comes
    // before picking_ is set and leaves the form usable.
    if (!hub) {
        inventory_form::showError(self->vendorError_, kSelectStoreFirst);
        co_return;
    }
    inventory_form::showError(self->vendorError_, QString());
    // Set before the wait, so a second tap while the picker is open returns at the top.
    self->picking_ = true;
    auto picking = VendorSelectionPage::navigateDialog(self, zt_core::SourceVendorRequest::forHub(*hub));
    const std::optional<zt_core::Vendor> picked = co_await std::move(picking);
    // The page may have been closed during the wait; no member may be touched before this test.
    if (!self) co_return;
    self->picking_ = false;
    // Closing the picker without a choice keeps the earlier vendor and its hub.
    if (!picked) co_return;
    self->vendor_ = *picked;
    self->vendorHub_ = hub;
    self->vendorField_->setText(picked->vendorName);
    // Puts the cursor at the start, so a name longer than the field shows its beginning and not
    // its end.
    self->vendorField_->setCursorPosition(0);
}

// Serves both date fields: delivery selects which stored date and which chooser receive the
// result. It shares picking_ with the vendor picker, so the two cannot be open together.
QCoro::Task<void> CreatePurchaseOrderFormPage::chooseDate(QPointer<CreatePurchaseOrderFormPage> self, bool delivery) {
    if (!self || self->picking_) co_return;
    self->picking_ = true;
    // Today is read once, so the bounds and the picker agree even if midnight passes in between.
    const QDate today = QDate::currentDate();
    const PurchaseOrderDateBounds bounds = purchaseOrderDateBounds(today);
    auto picking = zt_core::DatePickerDialogUtils::showDatePickerDialog(self, true, today, bounds.first, bounds.last);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self) co_return;
    // Cleared before the test for a choice, so that dismissing the picker does not leave the form
    // locked.
    self->picking_ = false;
    if (!picked) co_return;
    // The picker gives a bare date, but the order holds a date with a time: 5 March becomes 5
    // March 00:00 local time. The stored value and the shown text both come from it.
    const QDateTime at(*picked, QTime(0, 0));
    (delivery ? self->deliveryDate_ : self->invoiceDate_) = at;
    (delivery ? self->deliveryDateField_ : self->invoiceDateField_)
        ->setText(zt_core::DateTimeUtils::displayOrderDate(at));
}

}  // namespace rodi
