/*
 * Holds one postal address for editing and wraps it in a card that opens and closes. A typed PIN
 * that passes its check starts a lookup whose post offices fill a list; choosing one writes city
 * and country and asks the state holder for that country's states. The holder answers through
 * onStates, which switches between a free-text field and a drop-down. In both modes state_ holds
 * the state text: the drop-down copies its selection into it, and reading and saving go through
 * it.
 */
#include "rodi/app/ui/customer/add/shipping_address_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/add/customer_form_sections.h"
#include "rodi/domain/customers/get_postal_address_cubit.h"
#include "rodi/domain/customers/get_state_cubit.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kAddressFormTag = QStringLiteral("ShippingAddressForm");

// The line edit owns the validator, so both live equally long. The validator gets the field's
// present text before it is installed.
void addressFieldFilter(CustomerFormField* field, zt_core::InputFormatters formatters) {
    auto* validator = new zt_core::InputFormattersValidator(std::move(formatters), field->lineEdit());
    validator->reset(field->text());
    field->lineEdit()->setValidator(validator);
}

// Limits the length only; the characters stay free, as address lines need.
zt_core::InputFormatters addressMaxLength(int length) {
    return {std::make_shared<zt_core::LengthLimitingInputFormatter>(length)};
}

}  // namespace

ShippingAddressForm::ShippingAddressForm(const QString& name, GetStateCubit* states, GetPostalAddressCubit* postal,
                                         QWidget* parent)
    : QWidget(parent), states_(states), postal_(postal) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    line1_ = new CustomerFormField(QStringLiteral("addressLine1"), QStringLiteral("Address Line 1"), false, this);
    addressFieldFilter(line1_, addressMaxLength(100));
    line2_ = new CustomerFormField(QStringLiteral("addressLine2"), QStringLiteral("Address Line 2"), false, this);
    addressFieldFilter(line2_, addressMaxLength(100));
    pincode_ = new CustomerFormField(QStringLiteral("pincode"), QStringLiteral("Zip Postal Code"), false, this);
    addressFieldFilter(pincode_, zt_core::FormValidator::mobileInputFormatters(6));
    city_ = new CustomerFormField(QStringLiteral("city"), QStringLiteral("City"), false, this);
    addressFieldFilter(city_, zt_core::FormValidator::nameInputFormatters(20));
    state_ = new CustomerFormField(QStringLiteral("state"), QStringLiteral("State"), false, this);
    addressFieldFilter(state_, zt_core::FormValidator::nameInputFormatters(30));
    country_ = new CustomerFormField(QStringLiteral("country"), QStringLiteral("Country"), false, this);
    addressFieldFilter(country_, zt_core::FormValidator::nameInputFormatters(20));

    column->addWidget(line1_);
    column->addWidget(line2_);
    auto* row = new QHBoxLayout;
    row->addWidget(pincode_, 1);
    row->addWidget(city_, 1);
    column->addLayout(row);
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("pincodeSuggestions"));
    suggestions_->setMaximumHeight(120);
    suggestions_->hide();
    column->addWidget(suggestions_);

    // The state: a drop-down while a state list is at hand, else free text.
    stateStack_ = new QStackedWidget(this);
    // Page 0 is the free text and page 1 the drop-down; onStates and setStateText rely on these
    // numbers, so the two pages must be added in this order.
    stateStack_->addWidget(state_);
    auto* boxPage = new QWidget(stateStack_);
    auto* boxColumn = new QVBoxLayout(boxPage);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(2);
    boxColumn->addWidget(new QLabel(QStringLiteral("State"), boxPage));
    stateBox_ = new QComboBox(boxPage);
    stateBox_->setObjectName(QStringLiteral("stateDropDown"));
    boxColumn->addWidget(stateBox_);
    stateStack_->addWidget(boxPage);
    stateStack_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(stateStack_);
    column->addWidget(country_);

    // textEdited fires for typing but not for setText, so filling the form through setAddress
    // starts no PIN lookup.
    connect(pincode_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        suggestions_->hide();
        // A returned value is the error message, so only a PIN that passes goes on to the lookup.
        if (zt_core::FormValidator::validatePincode(text)) return;
        zt_logging::runGuarded(lookUpPincode(text), kAddressFormTag);
    });
    connect(suggestions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // List rows and offices_ are filled in the same order by lookUpPincode, so the row number
        // is the index of the office.
        const int index = suggestions_->row(item);
        if (index >= 0 && index < static_cast<int>(offices_.size())) choosePostOffice(offices_[static_cast<std::size_t>(index)]);
    });
    // This signal also fires when code changes the selection, hence the mute flag. Without the
    // mute, index -1 (nothing selected) empties the state text.
    connect(stateBox_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (quietStateBox_) return;
        state_->setText(index >= 0 ? stateBox_->itemText(index) : QString());
    });
    if (states_) connect(states_, &zt_core::StateNotifier::stateChanged, this, [this] { onStates(); });
    // The connection reports later changes only. The holder is shared and may already have a list,
    // so its present state is taken over once by hand.
    onStates();
}

// The PIN is taken by value because the coroutine still needs it after the wait, when the caller's
// text may be gone.
QCoro::Task<void> ShippingAddressForm::lookUpPincode(QString pin) {
    if (!postal_) co_return;
    QPointer<ShippingAddressForm> self(this);
    std::vector<zt_core::PostalAddress> found = co_await postal_->getInstantPostalAddress(pin);
    // A late answer is dropped when the form is gone or the PIN has changed: if 560001 was asked
    // for and the field now holds 560002, the offices of 560001 must not appear.
    if (!self || pincode_->text() != pin) co_return;
    offices_ = std::move(found);
    suggestions_->clear();
    for (const auto& office : offices_) {
        auto* item = new QListWidgetItem(office.Name + QStringLiteral("\n") + office.District, suggestions_);
        item->setData(Qt::UserRole, office.Name);
    }
    suggestions_->setVisible(!offices_.empty());
}

// The state is not written here. The office is kept in chosenOffice_, and onStates takes its state
// once the country's list has arrived.
void ShippingAddressForm::choosePostOffice(const zt_core::PostalAddress& office) {
    chosenOffice_ = office;
    suggestions_->hide();
    city_->setText(office.District);
    country_->setText(office.Country);
    if (states_) zt_logging::runGuarded(states_->getStates(office.Country), kAddressFormTag);
}

QString ShippingAddressForm::stateText() const { return state_->text(); }

void ShippingAddressForm::setStateText(const QString& text) {
    state_->setText(text);
    if (stateStack_->currentIndex() == 1) {
        const auto index = AddCustomerRules::preselectedState(text, stateList_);
        // Selecting -1 for a text not found in the list would otherwise run the drop-down's
        // handler and wipe the text just stored in state_.
        quietStateBox_ = true;
        stateBox_->setCurrentIndex(index ? static_cast<int>(*index) : -1);
        quietStateBox_ = false;
    }
}

void ShippingAddressForm::onStates() {
    const GetStateState state = states_ ? states_->state() : GetStateState{GetStateInitial{}};
    const auto* result = std::get_if<GetStateResult>(&state);
    // Anything but a non-empty list, a missing holder included, brings back the free-text field.
    // The text in state_ is left as it is.
    if (!result || result->states.empty()) {
        stateList_.clear();
        stateStack_->setCurrentIndex(0);
        return;
    }
    stateList_ = result->states;
    // Both clear and the first addItem move the current index. Unmuted, they would overwrite
    // state_ with an empty text or with the first state of the list.
    quietStateBox_ = true;
    stateBox_->clear();
    for (const auto& s : stateList_) stateBox_->addItem(s.stateName);
    quietStateBox_ = false;
    // The page must be switched before setStateText below, which moves the drop-down only while
    // page 1 is current.
    stateStack_->setCurrentIndex(1);
    // A state already entered wins over the one of the chosen office, which counts only while the
    // field is blank. If the candidate cannot be resolved against the list, the field's own text
    // is kept: a blank field with an unresolved office state stays blank.
    QString text = stateText().trimmed().isEmpty() && chosenOffice_ ? chosenOffice_->State : stateText();
    if (const auto resolved = AddCustomerRules::resolveStateValue(text, stateList_)) text = *resolved;
    else text = stateText();
    setStateText(text);
}

void ShippingAddressForm::setAddress(const AddressSectionData& address) {
    // The id is not shown anywhere in the form; it is kept so that getAllData hands it back with
    // the edited address.
    addressId_ = address.addressId;
    line1_->setText(address.addressLine1);
    line2_->setText(address.addressLine2);
    city_->setText(address.city);
    country_->setText(address.country);
    pincode_->setText(address.pincode);
    // The state is set before the list is asked for, so that onStates finds this text and can
    // match it when the list arrives.
    setStateText(address.state);
    if (!address.country.trimmed().isEmpty() && states_) {
        zt_logging::runGuarded(states_->getStates(address.country), kAddressFormTag);
    }
}

// Returns the texts untrimmed, and the state from state_ whichever of the two controls is showing.
AddressSectionData ShippingAddressForm::getAllData() const {
    AddressSectionData data;
    data.addressLine1 = line1_->text();
    data.addressLine2 = line2_->text();
    data.city = city_->text();
    data.country = country_->text();
    data.addressId = addressId_;
    data.pincode = pincode_->text();
    data.state = stateText();
    return data;
}

bool ShippingAddressForm::validate() {
    const AddressSectionData data = getAllData();
    bool ok = line1_->showError(AddCustomerRules::validateAddressLine1(data));
    ok = pincode_->showError(AddCustomerRules::validatePincode(data)) && ok;
    ok = city_->showError(AddCustomerRules::validateCity(data)) && ok;
    ok = country_->showError(AddCustomerRules::validateCountry(data)) && ok;
    return ok;
}

void ShippingAddressForm::setFormEnabled(bool enabled) {
    setEnabled(enabled);
    // While the form is disabled, mouse events pass through it to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// ---- the card ----

ShippingAddressExpansionFrom::ShippingAddressExpansionFrom(const QString& name, const QString& title,
                                                           bool initiallyExpanded, GetStateCubit* states,
                                                           GetPostalAddressCubit* postal, QWidget* parent)
    : QWidget(parent), title_(title) {
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name so that the white, rounded background does not spread
    // to the child widgets.
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 10px; }").arg(name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    header_ = new QPushButton(this);
    header_->setObjectName(name + QStringLiteral("Header"));
    header_->setFlat(true);
    header_->setStyleSheet(QStringLiteral("text-align: left; font-weight: 600; padding: 6px 0;"));
    column->addWidget(header_);
    form_ = new ShippingAddressForm(name + QStringLiteral("Form"), states, postal, this);
    form_->hide();
    column->addWidget(form_);
    connect(header_, &QPushButton::clicked, this, [this] {
        if (!enabled_) return;
        expanded_ ? collapse() : expand();
    });
    refreshHeader();
    if (initiallyExpanded) {
        QPointer<ShippingAddressExpansionFrom> self(this);
        // Opening waits for the next turn of the event loop, after the constructor has finished.
        // The guarded pointer covers a card deleted before then.
        QTimer::singleShot(0, this, [self] {
            if (self) self->expand();
        });
    }
}

// Reads expanded_, so expand and collapse set the flag before calling it.
void ShippingAddressExpansionFrom::refreshHeader() {
    // The add sign while closed, the minus sign while open.
    header_->setText(title_ + (expanded_ ? QStringLiteral("   \u2296") : QStringLiteral("   \u2295")));
}

void ShippingAddressExpansionFrom::expand() {
    expanded_ = true;
    form_->show();
    refreshHeader();
}

void ShippingAddressExpansionFrom::collapse() {
    expanded_ = false;
    form_->hide();
    refreshHeader();
}

void ShippingAddressExpansionFrom::setCardEnabled(bool enabled) {
    // Only the change from enabled to disabled closes the card; enabling it again leaves it
    // closed.
    if (enabled_ && !enabled) collapse();
    enabled_ = enabled;
    header_->setEnabled(enabled);
    form_->setFormEnabled(enabled);
}

}  // namespace rodi

#include "moc_shipping_address_form.cpp"
