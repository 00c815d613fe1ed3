/*
 * A short form of phone, name and optional e-mail that ends by handing a customer to the submit
 * callback. Typing in phone or name searches the stored customers; a chosen suggestion fills the
 * fields and is remembered as the current customer. Submitting validates, then settles on the
 * current customer, a stored one with the same phone or a newly created one, in that order. Two
 * pairs of members change together: the current customer with its GST flag, and the country error
 * with the phone it was raised for. A coroutine that touches the panel after a wait first checks
 * that it still exists.
 */
#include "rodi/app/ui/customer/zeza_rovu/customer_summary_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/utils/validation/validator_helper.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi {

namespace {

// A service passed in wins; a null one is replaced by the one registered with the injector.
template <typename T>
std::shared_ptr<T> panelService(std::shared_ptr<T> given) {
    return given ? std::move(given) : zt_core::CoreDependencyInjection::inject<T>();
}

// For comparing only: " 0412" and "412" both become "412". Zeros further in and inner spaces stay,
// and a phone of zeros alone becomes empty.
QString withoutLeadingZeros(const QString& phone) {
    QString out = phone.trimmed();
    while (out.startsWith(u'0')) out.remove(0, 1);
    return out;
}

// Without a message the label is hidden as well as emptied, so it takes no room in the form.
void showError(zt_widgets::ErrorText* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

// The variant must hold a SearchCustomerResult, as suggestionsFor() puts in; with another type
// value() gives a default-made one and the row comes out blank. The row has no parent yet, the
// caller has to place it.
QWidget* suggestionRow(const QVariant& value) {
    const auto result = value.value<zt_core::SearchCustomerResult>();
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(0);
    auto* title = new QLabel(result.fullName, row);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600; color: #1D1D1F;"));
    auto* subtitle = new QLabel(result.phone.isEmpty() ? QStringLiteral("No phone number") : result.phone, row);
    subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491;"));
    column->addWidget(title);
    column->addWidget(subtitle);
    return row;
}

}  // namespace

// The basic check comes first. The country's refusal is repeated only while the trimmed text is
// still the refused number: after "0412" was refused, "04123" passes here and is judged anew on
// the next submit.
std::optional<QString> customerPanelPhoneError(const QString& phone, const std::optional<QString>& rejectedPhone,
                                               const std::optional<QString>& countryError) {
    if (auto basic = zt_core::ValidatorHelper::validateBasicPhoneInput(phone)) return basic;
    if (rejectedPhone && countryError && phone.trimmed() == *rejectedPhone) return countryError;
    return std::nullopt;
}

// Length is counted without outer spaces, so " A " is too short and " Al " passes.
std::optional<QString> customerPanelNameError(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Name is required");
    if (name.trimmed().size() < 2) return QStringLiteral("Name must be at least 2 characters long");
    return std::nullopt;
}

std::optional<QString> customerPanelEmailError(const QString& email) {
    return zt_core::FormValidator::validateEmail(email, /*optional=*/true);
}

// Needs all three: the company type, company details and a number that is not blank. An individual
// with a GST number gives false.
bool isCompanyWithGst(const zt_core::CustomerDetail& detail) {
    return detail.info.customerType == zt_core::CustomerType::company && detail.companyInfo &&
           !detail.companyInfo->gstNumber.trimmed().isEmpty();
}

CustomerSummaryWidget::CustomerSummaryWidget(std::optional<zt_core::SelectedCustomer> customer, Submit onSubmit,
                                             Services services, QWidget* parent)
    : QWidget(parent), onSubmit_(std::move(onSubmit)), services_(std::move(services)) {
    // Null services are filled in before a field can use them. `editCustomer` has no such default
    // and may stay empty, which disables the button for the full form.
    services_.search = panelService(services_.search);
    services_.get = panelService(services_.get);
    services_.create = panelService(services_.create);
    setObjectName(QStringLiteral("customerSummaryWidget"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<CustomerSummaryWidget> self(this);
    country_ = CountryCodePicker::defaultValueForCurrentStore();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("customerSummaryCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#customerSummaryCard { background: white; border: 1px solid #E4E7EC;"
                                       " border-radius: 12px; }"));
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(6);

    // 1. Phone, behind the dial-code picker.
    form->addWidget(new zt_widgets::RequiredText(texts->phone_no(), true, QColor(0xFF737491u), 12, card));
    auto* phoneRow = new QHBoxLayout;
    // An error raised under the old country's rules says nothing about the new one, so it is
    // dropped after the switch.
    picker_ = new CountryCodePicker(country_, [self](const CountryPickerValue& value) {
        if (!self) return;
        self->setCountry(value);
        self->clearCountryError();
    }, card);
    phoneRow->addWidget(picker_);
    zt_widgets::SearchFieldOptions phone;
    phone.plainLook = true;
    phone.hint = texts->phone_no();
    zt_widgets::TypeAheadParam phoneAhead;
    // `self` is used only before the wait: a capture lives in the lambda object, not in the
    // coroutine's frame, so it must not be read after resuming.
    phoneAhead.suggestionsCallback = [self](QString text) -> QCoro::Task<QVariantList> {
        if (!self) co_return QVariantList{};
        co_return co_await self->phoneSuggestions(std::move(text));
    };
    phoneAhead.onSelected = [self](const QVariant& value) {
        if (self) zt_logging::runGuarded(self->chooseSuggestion(value.value<zt_core::SearchCustomerResult>()),
                                         QStringLiteral("Customer"));
    };
    phoneAhead.itemBuilder = suggestionRow;
    phone.typeAhead = phoneAhead;
    // Editing the number takes back the country's refusal; without one there is nothing to do, and
    // typing raises no error by itself.
    phone.onChanged = [self](const QString&) {
        if (self && self->countryError_) self->clearCountryError();
    };
    phone_ = new zt_widgets::SearchField(phone, card);
    phone_->setObjectName(QStringLiteral("customerPhoneField"));
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phoneRow->addWidget(phone_, 1);
    form->addLayout(phoneRow);
    phoneError_ = new zt_widgets::ErrorText(QString(), card);
    phoneError_->setObjectName(QStringLiteral("customerPhoneError"));
    form->addWidget(phoneError_);

    // 2. Full name.
    form->addWidget(new zt_widgets::RequiredText(texts->full_name(), true, QColor(0xFF737491u), 12, card));
    zt_widgets::SearchFieldOptions name;
    name.plainLook = true;
    name.hint = texts->full_name();
    name.formatters = zt_core::FormValidator::nameInputFormatters(40);
    zt_widgets::TypeAheadParam nameAhead;
    nameAhead.suggestionsCallback = [self](QString text) -> QCoro::Task<QVariantList> {
        if (!self) co_return QVariantList{};
        co_return co_await self->nameSuggestions(std::move(text));
    };
    // A suggestion does the same whichever field it was picked from: it fills the whole form.
    nameAhead.onSelected = phoneAhead.onSelected;
    nameAhead.itemBuilder = suggestionRow;
    name.typeAhead = nameAhead;
    name_ = new zt_widgets::SearchField(name, card);
    name_->setObjectName(QStringLiteral("customerNameField"));
    form->addWidget(name_);
    nameError_ = new zt_widgets::ErrorText(QString(), card);
    nameError_->setObjectName(QStringLiteral("customerNameError"));
    form->addWidget(nameError_);

    // 3. Email, optional.
    form->addWidget(new zt_widgets::RequiredText(texts->email_id(), false, QColor(0xFF737491u), 12, card));
    email_ = new QLineEdit(card);
    email_->setObjectName(QStringLiteral("customerEmailField"));
    email_->setPlaceholderText(texts->email_id());
    email_->setValidator(new zt_core::InputFormattersValidator(zt_core::FormValidator::emailInputFormatters(), email_));
    form->addWidget(email_);
    emailError_ = new zt_widgets::ErrorText(QString(), card);
    emailError_->setObjectName(QStringLiteral("customerEmailError"));
    form->addWidget(emailError_);

    // 4. The full form.
    more_ = new QPushButton(QStringLiteral("+ ") + texts->add_more_details(), card);
    more_->setObjectName(QStringLiteral("customerMoreDetails"));
    more_->setFlat(true);
    more_->setStyleSheet(QStringLiteral("QPushButton { color: #0090F0; text-align: left; font-weight: 600; }"));
    more_->setEnabled(static_cast<bool>(services_.editCustomer));
    connect(more_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->openMoreDetails(), QStringLiteral("Customer"));
    });
    form->addWidget(more_);
    column->addWidget(card);

    // 5. Below the card.
    add_ = new QPushButton(texts->add_customer(), this);
    add_->setObjectName(QStringLiteral("customerAddButton"));
    add_->setStyleSheet(QStringLiteral("QPushButton { background: #0090F0; color: white; border-radius: 8px;"
                                       " padding: 10px; font-weight: 600; }"));
    connect(add_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->submit(), QStringLiteral("Customer"));
    });
    column->addWidget(add_);
    column->addStretch(1);

    for (auto* label : {phoneError_, nameError_, emailError_}) {
        label->setWordWrap(true);
        label->setVisible(false);
    }
    // Called only now because it needs both the picker and the phone field; it gives the field its
    // first validator.
    setCountry(country_);
    given_ = customer;
    // The starting customer's e-mail is not written to the field; setCustomer() and a chosen
    // suggestion do write it.
    if (customer) fillFrom(*customer, /*withEmail=*/false);
}

QLineEdit* CustomerSummaryWidget::phoneEdit() const { return phone_->lineEdit(); }
QLineEdit* CustomerSummaryWidget::nameEdit() const { return name_->lineEdit(); }
QLabel* CustomerSummaryWidget::phoneError() const { return phoneError_; }
QLabel* CustomerSummaryWidget::nameError() const { return nameError_; }
QLabel* CustomerSummaryWidget::emailError() const { return emailError_; }

// Keeps the stored country, the picker and the typing rules of the phone field in step. submit()
// later checks the phone against this country's isoCode and sends its dialCode with a new
// customer.
void CustomerSummaryWidget::setCountry(const CountryPickerValue& value) {
    country_ = value;
    picker_->setValue(value);
    // Digits only, up to the country's longest mobile number.
    phone_->lineEdit()->setValidator(new zt_core::InputFormattersValidator(
        zt_core::ValidatorHelper::mobileInputFormattersForCountry(value.isoCode), phone_->lineEdit()));
}

// The error and its phone are dropped together, then the label is worked out again, which leaves
// at most the basic phone error. That happens only if the label already shows, so a form not yet
// submitted does not turn red while it is being typed in.
void CustomerSummaryWidget::clearCountryError() {
    countryError_.reset();
    rejectedPhone_.reset();
    if (phoneError_->isVisible()) {
        showError(phoneError_, customerPanelPhoneError(phoneEdit()->text(), rejectedPhone_, countryError_));
    }
}

// Makes `customer` the current one, which submit() recognises by its phone, and fills the fields
// from it. The GST flag rests on the number alone here; chooseSuggestion() replaces it with the
// stricter answer from the full record. A missing or blank dial code leaves the country as it was.
void CustomerSummaryWidget::fillFrom(const zt_core::SelectedCustomer& customer, bool withEmail) {
    current_ = customer;
    companyWithGst_ = customer.gstNumber && !customer.gstNumber->trimmed().isEmpty();
    name_->lineEdit()->setText(customer.firstName);
    phone_->lineEdit()->setText(zt_core::ValidatorHelper::canonicalizeStoredPhone(customer.phone));
    if (withEmail) email_->setText(customer.email.value_or(QString()));
    if (customer.phoneCode && !customer.phoneCode->trimmed().isEmpty()) {
        setCountry(CountryCodePicker::defaultValueForPhoneCode(*customer.phoneCode));
    }
}

void CustomerSummaryWidget::setCustomer(std::optional<zt_core::SelectedCustomer> customer) {
    // Compared with what was last given, not with the current customer: being handed the same
    // value again must not wipe a suggestion chosen or text typed since.
    if (customer == given_) return;
    given_ = customer;
    // No customer empties the fields and forgets the current one, but the chosen country stays.
    if (!customer) {
        current_.reset();
        companyWithGst_ = false;
        phone_->lineEdit()->clear();
        name_->lineEdit()->clear();
        email_->clear();
    } else {
        fillFrom(*customer, /*withEmail=*/true);
    }
    clearCountryError();
}

QCoro::Task<QVariantList> CustomerSummaryWidget::suggestionsFor(QString text) {
    QPointer<CustomerSummaryWidget> self(this);
    // The local shared_ptr keeps the service alive for the whole search, even if the panel and its
    // own pointer go meanwhile; the answer is then an empty list.
    const auto search = services_.search;
    auto reading = search->offline(text, SearchCustomerUseCase::kSuggestionLimit);
    const std::vector<zt_core::SearchCustomerResult> found = co_await std::move(reading);
    QVariantList out;
    if (!self) co_return out;
    for (const auto& result : found) out << QVariant::fromValue(result);
    co_return out;
}

QCoro::Task<QVariantList> CustomerSummaryWidget::phoneSuggestions(QString text) {
    // Counted as typed, spaces included: "041" finds nothing yet, "0412" starts a search.
    if (text.size() < 4) co_return QVariantList{};
    co_return co_await suggestionsFor(std::move(text));
}

QCoro::Task<QVariantList> CustomerSummaryWidget::nameSuggestions(QString text) {
    // Outer spaces do not count here: " A " does not search, "Al" does.
    if (text.trimmed().size() < 2) co_return QVariantList{};
    co_return co_await suggestionsFor(std::move(text));
}

// Turns a search hit into a full customer and says whether it is a company with GST. Service and
// country are copied before the wait and no member is read after it, so it can finish without the
// panel; callers check for themselves whether the panel is still there.
QCoro::Task<std::pair<zt_core::SelectedCustomer, bool>> CustomerSummaryWidget::customerOf(
    zt_core::SearchCustomerResult result) {
    const auto get = services_.get;
    const CountryPickerValue country = country_;
    auto reading = get->call(result.customerId);
    const zt_core::Resource<zt_core::CustomerDetail> record = co_await std::move(reading);
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::CustomerDetail>>(&record)) {
        co_return std::pair{zt_core::SelectedCustomer::fromCustomerDetail(ok->data), isCompanyWithGst(ok->data)};
    }
    // The record is gone locally: the search result stands in for it.
    zt_core::SelectedCustomer fallback;
    fallback.id = result.customerId;
    fallback.firstName = result.fullName;
    fallback.phone = result.phone;
    // The hit's own code goes first; without one the dial code that was picked when the lookup
    // began is used. The flag is false, as no company details are at hand.
    fallback.phoneCode = result.countryCode && !result.countryCode->isEmpty() ? *result.countryCode : country.dialCode;
    co_return std::pair{fallback, false};
}

// Focus and suggestion boxes are put away before the lookup, so no list hangs open while it runs.
// The panel may be gone when the record arrives, hence the check before the fields are filled.
QCoro::Task<void> CustomerSummaryWidget::chooseSuggestion(zt_core::SearchCustomerResult suggestion) {
    QPointer<CustomerSummaryWidget> self(this);
    phone_->lineEdit()->clearFocus();
    name_->lineEdit()->clearFocus();
    if (phone_->suggestionBox()) phone_->suggestionBox()->hide();
    if (name_->suggestionBox()) name_->suggestionBox()->hide();
    auto resolving = customerOf(std::move(suggestion));
    const auto [customer, gst] = co_await std::move(resolving);
    if (!self) co_return;
    fillFrom(customer, /*withEmail=*/true);
    // Must follow fillFrom(), which sets the flag from the number alone; this answer also asks for
    // the company type.
    companyWithGst_ = gst;
    clearCountryError();
}

// All three checks run before one is shown, so every wrong field is marked at once instead of one
// for each try.
bool CustomerSummaryWidget::validateForm() {
    const auto phone = customerPanelPhoneError(phoneEdit()->text(), rejectedPhone_, countryError_);
    const auto name = customerPanelNameError(nameEdit()->text());
    const auto email = customerPanelEmailError(email_->text());
    showError(phoneError_, phone);
    showError(nameError_, name);
    showError(emailError_, email);
    return !phone && !name && !email;
}

void CustomerSummaryWidget::submitDetail(const zt_core::CustomerDetail& detail) {
    if (onSubmit_) onSubmit_(zt_core::SelectedCustomer::fromCustomerDetail(detail), isCompanyWithGst(detail));
}

// The local search comes before the create call so that a phone already stored yields its customer
// instead of a second record. The callback is run on each path that settles on a customer; a
// failed check or a failed create leaves without it.
QCoro::Task<void> CustomerSummaryWidget::submit() {
    QPointer<CustomerSummaryWidget> self(this);
    // This also stops a second press with the number the country just refused, as the refusal is
    // still stored.
    if (!validateForm()) co_return;
    const QString phone = phoneEdit()->text().trimmed();
    // Sets the error anew or empties it. When it is set, the phone is stored trimmed, as
    // customerPanelPhoneError() compares it, and the second validateForm() puts the message under
    // the field.
    countryError_ = zt_core::ValidatorHelper::validatePhoneForCountryOnSave(country_.isoCode, phone);
    if (countryError_) {
        rejectedPhone_ = phone;
        validateForm();
        co_return;
    }
    const QString name = nameEdit()->text().trimmed();
    // The chosen customer, typed again (a leading zero more or less): no
    // call, and edits of name or email are not applied.
    if (current_ && current_->id > 0 && withoutLeadingZeros(current_->phone) == withoutLeadingZeros(phone)) {
        if (onSubmit_) onSubmit_(*current_, companyWithGst_);
        co_return;
    }
    const auto search = services_.search;
    auto searching = search->offline(phone);
    const std::vector<zt_core::SearchCustomerResult> found = co_await std::move(searching);
    if (!self) co_return;
    std::optional<zt_core::SearchCustomerResult> known;
    // A hit counts only if its whole phone matches, leading zeros aside; a number that merely
    // contains the typed one is passed over. The first match wins.
    for (const auto& result : found) {
        if (withoutLeadingZeros(result.phone) == withoutLeadingZeros(phone)) {
            known = result;
            break;
        }
    }
    if (!known) {
        const QString email = email_->text().trimmed();
        // The panel asks for neither type nor gender, so both are fixed here; the six empty values
        // are details it has no fields for.
        auto request = zt_core::CustomerCreateRequest::createCustomer(
            zt_core::CustomerType::individual, email, name, zt_core::Gender::male, phone, country_.dialCode,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        const auto create = services_.create;
        auto creating = create->call(std::move(request));
        const zt_core::Resource<zt_core::CustomerDetail> created = co_await std::move(creating);
        // Both outcomes below use the panel, the error as the snack bar's context, so this check
        // stands before them. After a failure the fields keep their text and the user can press
        // again.
        if (!self) co_return;
        if (const auto* ok = std::get_if<zt_core::Result<zt_core::CustomerDetail>>(&created)) {
            submitDetail(ok->data);
        } else {
            zt_core::showSnackBar(this, std::get<zt_core::Error<zt_core::CustomerDetail>>(created).message);
        }
        co_return;
    }
    // The stored record is handed on as it is; a name or e-mail typed beside a known phone is not
    // applied to it.
    auto resolving = customerOf(*known);
    const auto [customer, gst] = co_await std::move(resolving);
    if (!self) co_return;
    if (onSubmit_) onSubmit_(customer, gst);
}

// The full form gets the current customer, if there is one, not the text typed in the fields. What
// it saves goes straight to the submit callback, without this panel's checks; closing it without
// saving changes nothing here.
QCoro::Task<void> CustomerSummaryWidget::openMoreDetails() {
    if (!services_.editCustomer) co_return;
    QPointer<CustomerSummaryWidget> self(this);
    auto editing = services_.editCustomer(current_);
    const std::optional<zt_core::CustomerDetail> saved = co_await std::move(editing);
    if (!self || !saved) co_return;
    submitDetail(*saved);
}

}  // namespace rodi

#include "moc_customer_summary_widget.cpp"
