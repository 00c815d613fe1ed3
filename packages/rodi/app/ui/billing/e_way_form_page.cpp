/*
 * Builds a form whose text inputs, error labels and required flags sit in three maps under one
 * shared name, so a field is registered once and then validated, prefilled and read by that name.
 * The customer is kept apart in a state holder, lent by the opener or owned by the page, and a
 * change of its state rebuilds the customer section. A search pick is first read through
 * getCustomer_, an added customer comes from a hook, and both end in that holder. handleNext()
 * pops the gathered values as the page's result, which the awaiting navigate() unpacks.
 */
#include "rodi/app/ui/billing/e_way_form_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/billing/models/e_way_form_rules.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kEWayTag = QStringLiteral("EWAyFormPage");

// Returns the card and hands its layout back through `body`, which the caller then fills. The
// style rule names the card's object name, so the white background and rounded corners do not
// spread to the widgets inside it.
QWidget* eWaySection(const QString& title, QVBoxLayout*& body, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("formSection"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#formSection { background: white; border-radius: 10px; }"));
    body = new QVBoxLayout(card);
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(6);
    auto* heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #1F2933;"));
    body->addWidget(heading);
    return card;
}

QLabel* eWayLabel(const QString& text, bool required, QWidget* parent) {
    auto* label = new QLabel(required ? text + QStringLiteral(" <span style='color:#D64545'>*</span>") : text, parent);
    // The red asterisk is markup, so the whole label is read as rich text; a caption with
    // characters such as < or & would have to be escaped first.
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(QStringLiteral("font-size: 12px; color: #52606D;"));
    return label;
}

QLabel* eWayError(QWidget* parent) {
    auto* error = new QLabel(parent);
    error->setStyleSheet(QStringLiteral("font-size: 11px; color: #D64545;"));
    // Hidden at the start, so the label takes no room in the section until there is a message.
    error->hide();
    return error;
}

// An empty optional clears and hides the label, so running a check again also removes the message
// of an entry that has since been corrected.
void eWayShowError(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

// The hook's default: opens the add-customer page and turns the saved detail into the form the
// customer holder keeps. `param` is taken by value because the coroutine may still need it after
// the caller's own object is gone.
QCoro::Task<std::optional<zt_core::SelectedCustomer>> eWayAddCustomer(QWidget* context, zt_core::AddCustomerParam param) {
    const std::optional<zt_core::CustomerDetail> saved = co_await AddCustomerPage::navigate(context, std::move(param));
    if (!saved) co_return std::nullopt;
    co_return zt_core::SelectedCustomer::fromCustomerDetail(*saved);
}

}  // namespace

// Returns a reference to a function-local static, so assigning to it replaces the add-customer
// step for every page in the process, including those already open.
std::function<QCoro::Task<std::optional<zt_core::SelectedCustomer>>(QWidget*, zt_core::AddCustomerParam)>&
EWAyFormPage::addCustomerHook() {
    static std::function<QCoro::Task<std::optional<zt_core::SelectedCustomer>>(QWidget*, zt_core::AddCustomerParam)>
        hook = eWayAddCustomer;
    return hook;
}

QCoro::Task<std::optional<EWayBillFormDetails>> EWAyFormPage::navigate(
    QWidget* context, std::optional<zt_core::SelectedCustomer> initialCustomer, cart::SelectedCustomerCubit* openerCustomer) {
    auto* page = new EWAyFormPage(openerCustomer);
    // Set after construction, when stateChanged is already connected, so the customer section
    // built empty by the constructor is rebuilt with this customer. With a lent holder the state
    // is left alone.
    if (!openerCustomer && initialCustomer) page->customer().emitState(std::move(initialCustomer));
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 500;
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    // handleClose() pops without a value, which gives a variant of another type and so an empty
    // answer. The type must match exactly; whatever handleNext() pops has to stay an
    // EWayBillFormDetails.
    if (result.metaType() != QMetaType::fromType<EWayBillFormDetails>()) co_return std::nullopt;
    co_return result.value<EWayBillFormDetails>();
}

void EWAyFormPage::installOrderDetailHook() {
    // No holder is passed on, so a page opened from the order detail works on its own copy of the
    // customer and a change there does not reach the opener.
    OrderDetailWidget::eWayBillFormHook() = [](QWidget* context, std::optional<zt_core::SelectedCustomer> customer) {
        return EWAyFormPage::navigate(context, std::move(customer));
    };
}

EWAyFormPage::EWAyFormPage(cart::SelectedCustomerCubit* customer, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("eWayFormPage"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#eWayFormPage { background: #F5F7FA; }"));
    if (!customer) {
        ownCustomer_ = std::make_unique<cart::SelectedCustomerCubit>();
        customer = ownCustomer_.get();
    }
    // Kept as a QPointer, since a lent holder belongs to the opener and may be destroyed first;
    // the methods that work on the customer test it before use.
    customer_ = customer;
    getCustomer_ = new GetCustomerCubit({}, this);
    connect(getCustomer_, &zt_core::StateNotifier::stateChanged, this, [this] { handleCustomerState(); });
    // Whoever changes the holder, this page or the opener, the section follows through this one
    // connection; code that sets a customer therefore does not call rebuildCustomer() itself.
    connect(customer_.data(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildCustomer(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(QStringLiteral("Generate E-Way Bill"),
                                                           QStringLiteral("E-Way Bill Details"), true, false, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    // Each eWaySection() call points `body` at the new card's layout, so the addField() and
    // addDropdown() calls that follow land in the latest section. Moving a call across a section
    // line moves the field to another card.
    QVBoxLayout* body = nullptr;
    column->addWidget(eWaySection(QStringLiteral("Customer"), body, content));
    body->addWidget(buildCustomerSection());

    column->addWidget(eWaySection(QStringLiteral("Document Details"), body, content));
    addField(body, QStringLiteral("_supplyType"), QStringLiteral("Supply Type (Enter O or I)"),
             QStringLiteral("Enter Supply Type O or I"), true, EWayFormRules::supplyTypePattern().pattern());
    // Captures `body` by reference and so also follows the current section. The box and its error
    // label are returned through the reference parameters into members, because dropdowns are not
    // part of the field maps.
    const auto addDropdown = [&](const QString& label, const QStringList& options, QComboBox*& box, QLabel*& error) {
        body->addWidget(eWayLabel(label, true, content));
        box = new QComboBox(content);
        box->addItems(options);
        body->addWidget(box);
        error = eWayError(content);
        body->addWidget(error);
    };
    addDropdown(QStringLiteral("Sub-Supply Type"), EWayFormRules::subSupplyTypes(), subSupplyType_, subSupplyError_);
    subSupplyType_->setObjectName(QStringLiteral("subSupplyType"));
    addDropdown(QStringLiteral("Document Type"), EWayFormRules::documentTypes(), documentType_, documentTypeError_);
    documentType_->setObjectName(QStringLiteral("documentType"));
    addField(body, QStringLiteral("_documentNumber"), QStringLiteral("Document Number"),
             QStringLiteral("Enter Document Number"), true);

    column->addWidget(eWaySection(QStringLiteral("Transport Details"), body, content));
    addField(body, QStringLiteral("_transportMode"), QStringLiteral("Transport Mode (Road:1, Rail:2, Air:3, Ship:4)"),
             QStringLiteral("Enter Transport Mode"), true, EWayFormRules::transportModePattern().pattern());
    addField(body, QStringLiteral("_distance"), QStringLiteral("Distance (KM)"), QStringLiteral("Enter Distance"), true,
             EWayFormRules::digitsPattern().pattern());
    addField(body, QStringLiteral("_transporterGstn"), QStringLiteral("Transporter GSTN"),
             QStringLiteral("Enter Transporter GSTN"), true);
    addField(body, QStringLiteral("_transportName"), QStringLiteral("Transport Name"), QStringLiteral("Enter Transport Name"),
             true);
    QLineEdit* date = addField(body, QStringLiteral("_transportDocumentDate"), QStringLiteral("Transport Document Date"),
                               QStringLiteral("DD-MM-YYYY"), true);
    // Typing is blocked so that the text and pickedDate_ cannot drift apart; the picker sets both
    // through setTransportDocumentDate().
    date->setReadOnly(true);
    auto* pick = new QPushButton(QStringLiteral("Pick Date"), content);
    pick->setObjectName(QStringLiteral("pickTransportDate"));
    // A slot cannot await, so the coroutine is handed to runGuarded() under the page's tag.
    connect(pick, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(selectTransportDocumentDate(), kEWayTag); });
    body->addWidget(pick);
    addField(body, QStringLiteral("_transportDocumentNumber"), QStringLiteral("Transport Document Number"),
             QStringLiteral("Enter Transport Document Number"), true);
    addField(body, QStringLiteral("_vehicleNumber"), QStringLiteral("Vehicle Number"), QStringLiteral("Vehicle Number"),
             true);

    column->addWidget(eWaySection(QStringLiteral("Shipping Details"), body, content));
    sameAsCustomer_ = new QCheckBox(QStringLiteral("Address same as customer address"), content);
    sameAsCustomer_->setObjectName(QStringLiteral("sameAsCustomer"));
    // Only ticking copies the address. Unticking leaves the shipping fields as they are, and they
    // stay editable in both cases.
    connect(sameAsCustomer_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) prefillShippingAddress();
    });
    body->addWidget(sameAsCustomer_);
    addField(body, QStringLiteral("_shippingAddress1"), QStringLiteral("Shipping Add 1"), QStringLiteral("Shipping Add 1"),
             true);
    addField(body, QStringLiteral("_shippingAddress2"), QStringLiteral("Shipping Add 2"),
             QStringLiteral("Shipping Add 2 (Optional)"), false);
    addField(body, QStringLiteral("_shippingLocation"), QStringLiteral("Shipping Location"),
             QStringLiteral("Shipping Location"), true);
    addField(body, QStringLiteral("_shippingPinCode"), QStringLiteral("Shipping Pin Code"),
             QStringLiteral("Shipping Pin Code"), true, EWayFormRules::pinCodePattern().pattern());
    addField(body, QStringLiteral("_shippingState"), QStringLiteral("Shipping State"), QStringLiteral("Shipping State"),
             true);
    column->addStretch();
    // The content goes in after its layout is set and filled, as QScrollArea requires; the scroll
    // area owns it from here on.
    scroll->setWidget(content);
    // The stretch gives the spare height to the scroll area, so the button row added below stays
    // in view while the form scrolls.
    outer->addWidget(scroll, 1);

    auto* actions = new QWidget(this);
    actions->setAttribute(Qt::WA_StyledBackground);
    actions->setStyleSheet(QStringLiteral("background: white;"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(16, 10, 16, 10);
    auto* close = new QPushButton(QStringLiteral("Close"), actions);
    close->setObjectName(QStringLiteral("closeButton"));
    auto* next = new QPushButton(QStringLiteral("Next"), actions);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setStyleSheet(QStringLiteral("QPushButton { background: #1E5EFF; color: white; border-radius: 6px;"
                                       " padding: 8px 20px; font-weight: 600; }"));
    connect(close, &QPushButton::clicked, this, [this] { handleClose(); });
    connect(next, &QPushButton::clicked, this, [this] { handleNext(); });
    row->addWidget(close);
    row->addStretch();
    row->addWidget(next);
    outer->addWidget(actions);
    // No state change has been signalled yet, so the first customer field is built by a direct
    // call. It needs customerLayout_, which buildCustomerSection() has made above.
    rebuildCustomer();
}

EWAyFormPage::~EWAyFormPage() = default;

// Adds caption, input and hidden error label to the section and registers them. `name` is both the
// object name and the key in the three maps, so it must be unique: a second field of the same name
// would replace the first there, while both stayed on screen.
QLineEdit* EWAyFormPage::addField(QVBoxLayout* section, const QString& name, const QString& label, const QString& hint,
                                  bool required, const QString& pattern) {
    QWidget* parent = section->parentWidget();
    section->addWidget(eWayLabel(label, required, parent));
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    // The validator refuses keystrokes that cannot lead to a match; an empty pattern leaves the
    // input free. It is a child of the input and is deleted with it.
    if (!pattern.isEmpty()) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    section->addWidget(edit);
    QLabel* error = eWayError(parent);
    section->addWidget(error);
    fields_[name] = edit;
    errors_[name] = error;
    required_[name] = required;
    return edit;
}

// Uses find() rather than the index operator, so an unknown name gives null and adds no empty
// entry to the map.
QLineEdit* EWAyFormPage::field(const QString& name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second;
}

QString EWAyFormPage::fieldError(const QString& name) const {
    // The dropdowns' error labels are members outside errors_, so their two names are answered
    // before the map is searched.
    if (name == QLatin1String("subSupplyType")) return subSupplyError_->isVisible() ? subSupplyError_->text() : QString();
    if (name == QLatin1String("documentType"))
        return documentTypeError_->isVisible() ? documentTypeError_->text() : QString();
    const auto found = errors_.find(name);
    return found == errors_.end() || found->second->isHidden() ? QString() : found->second->text();
}

QWidget* EWAyFormPage::buildCustomerSection() {
    customerBox_ = new QWidget(this);
    customerLayout_ = new QVBoxLayout(customerBox_);
    customerLayout_->setContentsMargins(0, 0, 0, 0);
    return customerBox_;
}

// Empties the section and builds a new field from the holder's present state. Before the layout
// exists it does nothing.
void EWAyFormPage::rebuildCustomer() {
    if (!customerLayout_) return;
    while (QLayoutItem* item = customerLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The change may come from a callback of the very field being replaced, such as
            // onClear, so the widget must not be deleted on the spot. It is hidden at once and
            // deleted when control returns to the event loop.
            w->hide();
            w->deleteLater();
        }
        // takeAt() passes ownership of the layout item to the caller; deleting it does not delete
        // the widget.
        delete item;
    }
    // The cart's own field: the card of the chosen customer with its remove
    // and edit actions, else the type-ahead over the device's customers with
    // the add entry.
    QPointer<EWAyFormPage> self(this);
    cart::CustomerSearchField::Options o;
    // A holder that has gone counts as no customer chosen, which gives the search form of the
    // field.
    o.selectedCustomer = customer_ ? customer_->state() : std::nullopt;
    o.onClear = [self] {
        if (self && self->customer_) self->customer_->clear();
    };
    o.onResultSelected = [self](const zt_core::SearchCustomerResult& picked) {
        // From the device only: the search offered what is stored here.
        if (self) zt_logging::runGuarded(self->getCustomer_->getCustomer(picked.customerId, false), kEWayTag);
    };
    o.onAddCustomer = [self](const zt_core::AddCustomerParam& param) {
        if (self) zt_logging::runGuarded(self->onAddCustomer(param), kEWayTag);
    };
    // The member now points at the new field; a pointer taken earlier from customerField() must
    // not be used after a customer change.
    customerField_ = new cart::CustomerSearchField(std::move(o), cart::CustomerSearchServices::fromLocator(), customerBox_);
    customerLayout_->addWidget(customerField_);
}

// Second half of picking a search result: the read started by onResultSelected ends here, either
// with the full customer or with a message. Other states are passed over.
void EWAyFormPage::handleCustomerState() {
    const GetCustomerState& state = getCustomer_->state();
    if (const auto* read = std::get_if<GetCustomerResult>(&state)) {
        // The holder is set first because prefillShippingAddress() reads the address from it; in
        // the other order the previous customer's address would be copied.
        if (customer_) customer_->emitState(zt_core::SelectedCustomer::fromCustomerDetail(read->customer));
        if (sameAsCustomer_->isChecked()) prefillShippingAddress();
    } else if (const auto* failed = std::get_if<GetCustomerError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    }
}

// Runs the add-customer hook and puts its answer in the holder, which redraws the section. A page
// closed without saving leaves the present customer in place.
QCoro::Task<void> EWAyFormPage::onAddCustomer(zt_core::AddCustomerParam param) {
    QPointer<EWAyFormPage> self(this);
    // Derived from the request itself: true when it carries a customer, false when it does not,
    // whatever the caller had set.
    param.flag = param.customer.has_value();
    const std::optional<zt_core::SelectedCustomer> added = co_await addCustomerHook()(this, param);
    // Both the page and a lent holder can disappear during the await. `self` is tested first,
    // because reading customer_ through a deleted page would be invalid.
    if (!self || !added || !self->customer_) co_return;
    self->customer_->emitState(*added);
    if (self->sameAsCustomer_->isChecked()) self->prefillShippingAddress();
}

// Overwrites all five shipping fields, so text typed there is replaced and a missing second
// address line empties its field. Without a customer address nothing is touched, and earlier
// entries remain.
void EWAyFormPage::prefillShippingAddress() {
    const auto address = EWayFormRules::customerShippingAddress(customer_ ? customer_->state() : std::nullopt);
    if (!address) return;
    fields_[QStringLiteral("_shippingAddress1")]->setText(address->addressLine1);
    fields_[QStringLiteral("_shippingAddress2")]->setText(address->addressLine2.value_or(QString()));
    fields_[QStringLiteral("_shippingLocation")]->setText(address->city);
    fields_[QStringLiteral("_shippingPinCode")]->setText(address->pincode);
    fields_[QStringLiteral("_shippingState")]->setText(address->state);
}

// The one place that sets pickedDate_ and its text together. The field shows the formatted text,
// while handleNext() sends the QDate.
void EWAyFormPage::setTransportDocumentDate(QDate date) {
    pickedDate_ = date;
    fields_[QStringLiteral("_transportDocumentDate")]->setText(
        zt_core::DateTimeUtils::formatDate(QDateTime(date, QTime(0, 0)), QStringLiteral("dd-MM-yyyy")));
}

QCoro::Task<void> EWAyFormPage::selectTransportDocumentDate() {
    QPointer<EWAyFormPage> self(this);
    const QDate today = QDate::currentDate();
    // The picker's start day and its limits are derived from the date picked before and from
    // today. An empty answer keeps the earlier date.
    const std::optional<QDate> picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(
        this, true, EWayFormRules::initialDate(pickedDate_, today), EWayFormRules::firstDate(today),
        EWayFormRules::lastDate(today));
    if (self && picked) self->setTransportDocumentDate(*picked);
}

// Goes through all required fields and both dropdowns without stopping at the first failure, so
// that one press of Next shows every missing entry. With only the vehicle number empty, its label
// appears, the other labels are hidden and the result is false.
bool EWAyFormPage::validate() {
    bool valid = true;
    for (const auto& [name, edit] : fields_) {
        if (!required_[name]) continue;
        const zt_core::FormValidator::Message message = zt_core::FormValidator::validateRequired(edit->text());
        eWayShowError(errors_[name], message);
        if (message) valid = false;
    }
    const auto checkDropdown = [&valid](QComboBox* box, QLabel* error) {
        // The entry reading exactly "Select" counts as no choice; any other text passes.
        const bool unset = box->currentText() == QLatin1String("Select");
        eWayShowError(error, unset ? std::optional<QString>(QStringLiteral("Required")) : std::nullopt);
        if (unset) valid = false;
    };
    checkDropdown(subSupplyType_, subSupplyError_);
    checkDropdown(documentType_, documentTypeError_);
    return valid;
}

void EWAyFormPage::handleNext() {
    // A copy is taken, so the customer checked here is the one sent. The customer comes before the
    // fields: without one, the error labels are not refreshed.
    const std::optional<zt_core::SelectedCustomer> current = customer_ ? customer_->state() : std::nullopt;
    if (!current) {
        zt_core::showSnackBar(this, QStringLiteral("Please add customer first"));
        return;
    }
    if (!validate()) return;
    // `name` must be one registered by addField() in the constructor: the index operator would
    // give a null input for any other, and it is used unchecked.
    const auto text = [this](const char* name) { return fields_[QString::fromLatin1(name)]->text().trimmed(); };
    EWayBillFormDetails details;
    details.customer = *current;
    // Upper-cased after trimming, so that o and O are handed over as the same value.
    details.supplyType = text("_supplyType").toUpper();
    details.subSupplyType = subSupplyType_->currentText();
    details.documentType = documentType_->currentText();
    details.documentNumber = text("_documentNumber");
    details.transportMode = text("_transportMode");
    details.distance = text("_distance");
    details.transporterGstn = text("_transporterGstn");
    details.transportName = text("_transportName");
    details.transportDocumentDate = pickedDate_;
    details.transportDocumentNumber = text("_transportDocumentNumber");
    details.vehicleNumber = text("_vehicleNumber");
    details.shippingAddress1 = text("_shippingAddress1");
    details.shippingAddress2 = text("_shippingAddress2");
    details.shippingLocation = text("_shippingLocation");
    details.shippingPinCode = text("_shippingPinCode");
    details.shippingState = text("_shippingState");
    zt_core::AppNavigator::pop(this, QVariant::fromValue(details));
}

void EWAyFormPage::handleClose() { zt_core::AppNavigator::pop(this); }

}  // namespace rodi

#include "moc_e_way_form_page.cpp"
