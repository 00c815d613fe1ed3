/*
 * Builds the white cards of the customer form and keeps each one's typing filters, error messages
 * and stored values together. Each data card is loaded through its setter, then checked by a
 * validate method that writes messages under the fields, and finally read out as a plain data
 * struct. Country-specific phone checks run only in the save-time methods; their result is kept in
 * a member so that later validate() calls still show it until the number or country changes. The
 * company card also follows the state of a tax number lookup passed in from outside.
 */
#include "rodi/app/ui/customer/add/customer_form_sections.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/customers/get_gst_details_cubit.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/config/app_config.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/utils/validation/validator_helper.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/textfields/form_elements.h"

namespace rodi {

namespace {

const QString kCustomerSectionsTag = QStringLiteral("AddCustomerPage");

// Turns a plain widget into a card and returns its column layout for the caller to fill. The
// object name doubles as the style sheet's id selector, so the white background and radius apply
// to the card and not to the widgets inside. A QWidget subclass paints a style sheet background
// only with WA_StyledBackground set.
QVBoxLayout* customerSectionCard(QWidget* card, const QString& name) {
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 10px; }").arg(name));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    return column;
}

void customerFieldFilter(QLineEdit* edit, zt_core::InputFormatters formatters) {
    auto* validator = new zt_core::InputFormattersValidator(std::move(formatters), edit);
    // The text already in the field becomes the filter's starting point, so that the next edit is
    // measured against it and not against an empty field.
    validator->reset(edit->text());
    edit->setValidator(validator);
}

// Sets a filtered field's text without the filter measuring it against the
// text before (a prefill may be longer than one edit allows).
void customerFieldSet(QLineEdit* edit, const QString& text) {
    // validator() returns a const pointer, but the filter's remembered text has to move with the
    // field. A field without this kind of filter skips the step and just takes the text.
    if (auto* validator = qobject_cast<zt_core::InputFormattersValidator*>(const_cast<QValidator*>(edit->validator()))) {
        validator->reset(text);
    }
    // setText() emits textChanged but never textEdited. Handlers for typing, such as the
    // suggestions and the tax number lookup, therefore stay quiet when the program fills a field.
    edit->setText(text);
}

// The strict variant leaves the pattern to FormValidator. The loose one takes letters, digits,
// spaces and hyphens, up to 20 characters, in upper case, for markets where no fixed format is
// demanded.
zt_core::InputFormatters customerPanFilter(bool strict) {
    if (strict) return zt_core::FormValidator::panInputFormatters();
    return {std::make_shared<zt_core::AllowInputFormatter>(QRegularExpression(QStringLiteral("[A-Za-z0-9 \\-]"))),
            std::make_shared<zt_core::LengthLimitingInputFormatter>(20),
            std::make_shared<zt_core::UpperCaseTextFormatter>()};
}

zt_core::InputFormatters customerMaxLength(int length) {
    return {std::make_shared<zt_core::LengthLimitingInputFormatter>(length)};
}

// Cuts the phone to the new country's longest number, caret at the end.
void customerCutPhone(QLineEdit* phone, const CountryPickerValue& country) {
    // The new country's filter goes in before the text is cut, because customerFieldSet() resets
    // whichever filter the field has at that moment. With a limit of 10, a 12-digit number keeps
    // its first 10 digits; a number within the limit is left alone, caret included.
    const int max = zt_core::ValidatorHelper::phoneMaxLengthForCountry(country.isoCode);
    customerFieldFilter(phone, zt_core::ValidatorHelper::mobileInputFormattersForCountry(country.isoCode));
    if (phone->text().size() > max) {
        customerFieldSet(phone, phone->text().left(max));
        phone->setCursorPosition(static_cast<int>(phone->text().size()));
    }
}

}  // namespace

// ---- CustomerFormField ----

CustomerFormField::CustomerFormField(const QString& name, const QString& label, bool required, QWidget* parent)
    : QWidget(parent) {
    // Three object names come from one: "customerPhone" names the line edit, "customerPhoneField"
    // this wrapper and "customerPhoneError" the message label. PhoneSuggestions builds its own
    // name from the line edit's.
    setObjectName(name + QStringLiteral("Field"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new zt_widgets::RequiredText(label, required, QColor(0xFF737491u), 12, this));
    // This row must stay the second item of the column, at index 1. setLeading() and CompanyForm's
    // progress mark find it by that position, not by a member.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name);
    edit_->setMinimumHeight(34);
    row->addWidget(edit_, 1);
    column->addLayout(row);
    error_ = new QLabel(this);
    error_->setObjectName(name + QStringLiteral("Error"));
    error_->setStyleSheet(QStringLiteral("font-size: 11px; color: #D64545;"));
    error_->setWordWrap(true);
    // A hidden label takes no room in the layout, so fields without an error stay close together.
    error_->hide();
    column->addWidget(error_);
}

void CustomerFormField::setLeading(QWidget* leading) {
    auto* row = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout());
    row->insertWidget(0, leading);
    // Tab reaches the picker before the field, as they are drawn.
    QWidget::setTabOrder(leading, edit_);
}

// Shows the message, or clears and hides the label when there is none. The result is true when the
// field is fine, which lets callers chain it as "showError(...) && ok".
bool CustomerFormField::showError(const std::optional<QString>& message) {
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    return !message.has_value();
}

QString CustomerFormField::text() const { return edit_->text(); }

void CustomerFormField::setText(const QString& text) { customerFieldSet(edit_, text); }

// ---- PhoneSuggestions ----

PhoneSuggestions::PhoneSuggestions(QLineEdit* phone, Choose choose, QWidget* parent)
    : QListWidget(parent), phone_(phone), choose_(std::move(choose)) {
    setObjectName(phone->objectName() + QStringLiteral("Suggestions"));
    setMaximumHeight(120);
    hide();
    // Listening to textEdited means that only typing searches; a chosen suggestion or a prefill,
    // set by setText(), does not open the list again. Five characters hide the list, the sixth
    // starts the first search.
    connect(phone, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() < 6) {
            hide();
            return;
        }
        zt_logging::runGuarded(lookUp(text), kCustomerSectionsTag);
    });
    // The visible text joins name and phone with a line break, so the two values are read back
    // from the item's data roles and not parsed out of the text.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        hide();
        if (choose_) choose_(item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString());
    });
}

// Runs one offline search and fills the list from it. The text is taken by value, as the coroutine
// still needs it after the search has been waited for.
QCoro::Task<void> PhoneSuggestions::lookUp(QString text) {
    auto search = zt_core::CoreDependencyInjection::inject<SearchCustomerUseCase>();
    if (!search) co_return;
    QPointer<PhoneSuggestions> self(this);
    const std::vector<zt_core::SearchCustomerResult> found =
        co_await search->offline(text, SearchCustomerUseCase::kSuggestionLimit);
    // The list may be gone when the search returns, so self is tested before any member is
    // touched. The text is then compared with the field: an answer for "987654" is dropped once
    // the field reads "9876543", which has a search of its own, so a slow answer cannot replace a
    // newer one.
    if (!self || !phone_ || phone_->text() != text) co_return;
    clear();
    for (const auto& customer : found) {
        auto* item = new QListWidgetItem(customer.fullName + QStringLiteral("\n") + customer.phone, this);
        item->setData(Qt::UserRole, customer.fullName);
        item->setData(Qt::UserRole + 1, customer.phone);
    }
    // A search without a hit hides the list instead of showing an empty box.
    setVisible(!found.empty());
}

// ---- CustomerTypeSelection ----

CustomerTypeSelection::CustomerTypeSelection(zt_core::CustomerType selected,
                                             std::function<void(zt_core::CustomerType)> onChanged, QWidget* parent)
    : QWidget(parent), selected_(selected) {
    QVBoxLayout* column = customerSectionCard(this, QStringLiteral("customerTypeSelection"));
    auto* caption = new QLabel(QStringLiteral("Customer Type"), this);
    caption->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (const auto& [type, text, name] :
         {std::tuple{zt_core::CustomerType::individual, "Individual", "individualType"},
          std::tuple{zt_core::CustomerType::company, "Company", "companyType"}}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setChecked(type == selected);
        group->addButton(button);
        buttons_.emplace_back(type, button);
        const zt_core::CustomerType chosen = type;
        // clicked comes from the user's click and not from setChecked(), so setSelected() cannot
        // call back into onChanged.
        connect(button, &QRadioButton::clicked, this, [this, onChanged, chosen] {
            // selected_ is not updated here. The owner is told of the choice and has to answer
            // with setSelected(); until then a further click on the new type is reported again.
            // Clicking the type that is already selected reports nothing.
            if (chosen != selected_ && onChanged) onChanged(chosen);
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
}

// Qt ignores setChecked(false) on the checked button of an exclusive group; it goes off when the
// other button is checked. The loop therefore ends in the right state whichever button comes
// first.
void CustomerTypeSelection::setSelected(zt_core::CustomerType selected) {
    selected_ = selected;
    for (const auto& [type, button] : buttons_) button->setChecked(type == selected);
}

// ---- CustomerForm ----

CustomerForm::CustomerForm(std::function<bool()> displayEnabled, QWidget* parent)
    : QWidget(parent), displayEnabled_(std::move(displayEnabled)) {
    QVBoxLayout* column = customerSectionCard(this, QStringLiteral("customerForm"));
    // Set before the phone field is built, because both the field's filter and the picker start
    // from this country.
    selectedPhone_ = CountryCodePicker::defaultValueForCurrentStore();
    name_ = new CustomerFormField(QStringLiteral("fullName"), QStringLiteral("Full Name"), true, this);
    customerFieldFilter(name_->lineEdit(), zt_core::FormValidator::nameInputFormatters());
    phone_ = new CustomerFormField(QStringLiteral("customerPhone"), QStringLiteral("Phone No."), true, this);
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    customerFieldFilter(phone_->lineEdit(), zt_core::ValidatorHelper::mobileInputFormattersForCountry(selectedPhone_.isoCode));
    picker_ = new CountryCodePicker(selectedPhone_, [this](const CountryPickerValue& v) { updateSelectedPhone(v); }, this);
    phone_->setLeading(picker_);
    email_ = new CustomerFormField(QStringLiteral("customerEmail"), QStringLiteral("Email ID"), false, this);
    customerFieldFilter(email_->lineEdit(), zt_core::FormValidator::emailInputFormatters());
    column->addWidget(name_);
    column->addWidget(phone_);
    // The country and the e-mail stay as they are when a suggestion is chosen.
    column->addWidget(new PhoneSuggestions(phone_->lineEdit(), [this](const QString& name, const QString& phone) {
        name_->setText(name);
        phone_->setText(phone);
    }, this));
    column->addWidget(email_);
    // textChanged also covers text set by the program, so whatever replaces the number drops the
    // save-time message that belonged to the old one.
    connect(phone_->lineEdit(), &QLineEdit::textChanged, this, [this] { savePhoneError_.reset(); });

    column->addWidget(new QLabel(QStringLiteral("Gender"), this));
    auto* genders = new QHBoxLayout;
    male_ = new QRadioButton(QStringLiteral("Male"), this);
    male_->setObjectName(QStringLiteral("genderMale"));
    female_ = new QRadioButton(QStringLiteral("Female"), this);
    female_->setObjectName(QStringLiteral("genderFemale"));
    // A new customer starts as male; getAllData() reports that if neither button is touched.
    male_->setChecked(true);
    genders->addWidget(male_);
    genders->addWidget(female_);
    genders->addStretch(1);
    column->addLayout(genders);

    consentTile_ = new QWidget(this);
    consentTile_->setObjectName(QStringLiteral("consentTile"));
    consentTile_->setAttribute(Qt::WA_StyledBackground);
    auto* tile = new QVBoxLayout(consentTile_);
    auto* titleRow = new QHBoxLayout;
    consent_ = new QCheckBox(QStringLiteral("Marketing communications consent"), consentTile_);
    consent_->setObjectName(QStringLiteral("consentCheckBox"));
    connect(consent_, &QCheckBox::toggled, this, [this](bool value) { toggleConsent(value); });
    consentBadge_ = new QLabel(consentTile_);
    consentBadge_->setObjectName(QStringLiteral("consentBadge"));
    titleRow->addWidget(consent_);
    titleRow->addWidget(consentBadge_);
    titleRow->addStretch(1);
    tile->addLayout(titleRow);
    consentLine_ = new QLabel(consentTile_);
    consentLine_->setObjectName(QStringLiteral("consentLine"));
    consentLine_->setWordWrap(true);
    consentLine_->setStyleSheet(QStringLiteral("font-size: 11px; color: #52606D;"));
    tile->addWidget(consentLine_);
    column->addWidget(consentTile_);
    // Called only once the tile, its badge and its line all exist, since it styles or fills each
    // of them.
    refreshConsentTile();

    // Gathers fast changes into one push: every change restarts the 120 ms. Keys at 0, 50 and 100
    // ms give a single push at about 220 ms, with the last text.
    pushTimer_ = new QTimer(this);
    pushTimer_->setSingleShot(true);
    pushTimer_->setInterval(120);
    connect(pushTimer_, &QTimer::timeout, this, &CustomerForm::pushToCfd);
    connect(name_->lineEdit(), &QLineEdit::textChanged, this, &CustomerForm::schedulePushToCfd);
    connect(phone_->lineEdit(), &QLineEdit::textChanged, this, &CustomerForm::schedulePushToCfd);
    // The customer sees the empty form as soon as it is on screen.
    QTimer::singleShot(0, this, &CustomerForm::pushToCfd);
}

// The line edits are child widgets and outlive this body, so they are disconnected before the
// members that their handlers touch are destroyed. The timer is stopped first, so that no pending
// push can put the form back on the customer's display after exitCustomerForm().
CustomerForm::~CustomerForm() {
    pushTimer_->stop();
    disconnect(name_->lineEdit(), nullptr, this, nullptr);
    disconnect(phone_->lineEdit(), nullptr, this, nullptr);
    CustomerDisplayService::instance().exitCustomerForm();
}

void CustomerForm::schedulePushToCfd() { pushTimer_->start(); }

void CustomerForm::pushToCfd() {
    // toggleConsent() comes here directly, possibly with a push still pending. Stopping the timer
    // keeps the same draft from being sent a second time.
    pushTimer_->stop();
    // A page being left is hidden before it goes: no late push.
    if (!isVisible()) return;
    CustomerDisplayService::instance().pushCustomerForm(
        CustomerFormDraft{name_->text(), phone_->text(), selectedPhone_.dialCode, consentGiven_});
}

// Draws the tile in one of three states: display on without consent gives a red tile and
// "REQUIRED", display on with consent gives "CONFIRMED", and display off hides the badge and shows
// the general text. Whether the display is on is asked anew at each call, which happens when the
// form is built and when the box is toggled. Only the look changes here: validate() does not test
// the consent, and getAllData() hands it to the caller.
void CustomerForm::refreshConsentTile() {
    const bool displayOn = displayEnabled_ && displayEnabled_();
    const bool required = displayOn && !consentGiven_;
    consentTile_->setStyleSheet(required ? QStringLiteral("#consentTile { background: #FDECEC; border: 1px solid #D64545; "
                                                          "border-radius: 8px; }")
                                         : QStringLiteral("#consentTile { border: 1px solid #E4E7EB; border-radius: 8px; }"));
    consentBadge_->setVisible(displayOn);
    consentBadge_->setText(required ? QStringLiteral("REQUIRED") : QStringLiteral("CONFIRMED"));
    consentBadge_->setStyleSheet(required ? QStringLiteral("background: #D64545; color: white; padding: 1px 6px;")
                                          : QStringLiteral("background: #2F9E44; color: white; padding: 1px 6px;"));
    consentLine_->setText(displayOn ? QStringLiteral("Customer must confirm consent on the customer-facing display before "
                                                     "you can save. Read aloud and tick once they agree.")
                                    : QStringLiteral("Customer agrees to receive offers, updates and loyalty messages."));
}

void CustomerForm::toggleConsent(bool value) {
    // The flag is stored first, as both the tile and the pushed draft read it.
    consentGiven_ = value;
    refreshConsentTile();
    // The customer sees the tick at once, not after the typing pause.
    pushToCfd();
}

void CustomerForm::updateSelectedPhone(const CountryPickerValue& value) {
    // A save-time message was judged by the previous country's rules, so it goes together with
    // that country.
    selectedPhone_ = value;
    savePhoneError_.reset();
    // Unlike the company's, the individual's typed number is not shortened.
    auto* validator = new zt_core::InputFormattersValidator(
        zt_core::ValidatorHelper::mobileInputFormattersForCountry(value.isoCode), phone_->lineEdit());
    // The new filter starts from the number as it stands. A number that is now too long stays in
    // the field and is judged by validatePhoneOnSave().
    validator->reset(phone_->lineEdit()->text());
    phone_->lineEdit()->setValidator(validator);
    // The draft contains the dial code, and changing the country does not change the text, so the
    // push has to be asked for here.
    schedulePushToCfd();
}

// Fills the card from a short customer record. The gender stays untouched, and a record without a
// phone code keeps the country that was already selected.
void CustomerForm::setCustomer(const zt_core::SelectedCustomer& customer) {
    name_->setText(customer.firstName);
    phone_->setText(zt_core::ValidatorHelper::canonicalizeStoredPhone(customer.phone));
    email_->setText(customer.email.value_or(QString()));
    // The phone is kept exactly as stored, while the field shows its canonical form. getAllData()
    // gives both to isPhoneNumberChanged() to tell a real change of number.
    loadedPhone_ = customer.phone;
    if (customer.phoneCode && !customer.phoneCode->isEmpty()) {
        selectedPhone_ = CountryCodePicker::defaultValueForPhoneCode(customer.phoneCode);
        picker_->setValue(selectedPhone_);
    }
    // setText() emits no textChanged when the text stays the same, so the message is cleared
    // explicitly as well.
    savePhoneError_.reset();
    schedulePushToCfd();
}

void CustomerForm::setCustomerDetail(const QString& email, const QString& fullName, const QString& gender,
                                     const QString& phone, const std::optional<QString>& phoneCode) {
    name_->setText(fullName);
    phone_->setText(zt_core::ValidatorHelper::canonicalizeStoredPhone(phone));
    email_->setText(email);
    loadedPhone_ = phone;
    // Unlike setCustomer(), this takes the country from the record even when the phone code is
    // missing, leaving the fallback to the picker's default.
    selectedPhone_ = CountryCodePicker::defaultValueForPhoneCode(phoneCode);
    picker_->setValue(selectedPhone_);
    savePhoneError_.reset();
    // Cleared first, so that a value kept from an earlier customer cannot reach the one being
    // loaded now.
    keptGender_.reset();
    if (gender == u"MALE" || gender == u"FEMALE") {
        (gender == u"FEMALE" ? female_ : male_)->setChecked(true);
    } else if (!gender.isEmpty()) {
        // Neither button stands for it: both go off, so that saving without a
        // choice keeps what the back office holds instead of making it "MALE".
        keptGender_ = gender;
        // Qt refuses to uncheck the checked button while it is exclusive, so exclusivity is lifted
        // for the change and then restored. Given "OTHER", both buttons end up off and
        // getAllData() passes "OTHER" on as keptGender; once the user picks a button, the kept
        // value is no longer sent.
        for (QRadioButton* button : {male_, female_}) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    schedulePushToCfd();
}

// Places one free text in the phone or the name field, as AddCustomerRules decides, or nowhere.
// loadedPhone_ is not set, so a phone put in this way does not count as the stored one.
void CustomerForm::setLabel(const std::optional<QString>& label) {
    if (!label) return;
    switch (AddCustomerRules::labelTarget(*label)) {
        case AddCustomerRules::LabelTarget::phone: phone_->setText(*label); break;
        case AddCustomerRules::LabelTarget::name: name_->setText(*label); break;
        case AddCustomerRules::LabelTarget::dropped: break;
    }
}

// The basic check comes first; the save-time message appears only when that passes. It still fits
// the number on screen, because each change of text or country clears it.
std::optional<QString> CustomerForm::validatePhone() const {
    if (auto basic = zt_core::ValidatorHelper::validateBasicPhoneInput(phone_->text())) return basic;
    return savePhoneError_;
}

bool CustomerForm::validate() {
    // showError() stands before "&& ok" in the lines below so that it runs for every field. The
    // other way round, the first failure would leave the later fields with their old messages.
    bool ok = name_->showError(zt_core::FormValidator::validateName(name_->text()));
    ok = phone_->showError(validatePhone()) && ok;
    ok = email_->showError(zt_core::FormValidator::validateEmail(email_->text(), true)) && ok;
    return ok;
}

// Runs the check against the selected country's rules and keeps its message for validate(). The
// result covers the whole card, so a bad name or e-mail makes it false too.
bool CustomerForm::validatePhoneOnSave() {
    savePhoneError_ = zt_core::ValidatorHelper::validatePhoneForCountryOnSave(selectedPhone_.isoCode, phone_->text());
    return validate();
}

// Hands over the texts as they are in the fields, without trimming.
IndividualSectionData CustomerForm::getAllData() const {
    IndividualSectionData data;
    data.consent = consentGiven_;
    data.email = email_->text();
    data.fullName = name_->text();
    // With both buttons off this still says male. keptGender, set in the next line, is what tells
    // the caller that no choice was made.
    data.gender = female_->isChecked() ? zt_core::Gender::female : zt_core::Gender::male;
    if (!male_->isChecked() && !female_->isChecked()) data.keptGender = keptGender_;
    data.phoneChanged = zt_core::ValidatorHelper::isPhoneNumberChanged(loadedPhone_, phone_->text());
    data.loadedPhone = loadedPhone_;
    data.phone = phone_->text();
    data.phoneCode = selectedPhone_.dialCode;
    return data;
}

// ---- CompanyForm ----

CompanyForm::CompanyForm(Options options, GetGstDetailsCubit* lookup, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), lookup_(lookup) {
    QVBoxLayout* column = customerSectionCard(this, QStringLiteral("companyForm"));
    selectedPhone_ = CountryCodePicker::defaultValueForCurrentStore();
    tax_ = new CustomerFormField(QStringLiteral("taxNumber"), AddCustomerRules::normalizedTaxLabel(options_.taxLabel),
                                 true, this);
    customerFieldFilter(tax_->lineEdit(), zt_core::FormValidator::gstInputFormatters());
    // The mark sits in the tax number's own row, to the right of the edit, and is shown only while
    // a lookup is loading.
    taxProgress_ = new QLabel(QStringLiteral("…"), tax_);
    taxProgress_->setObjectName(QStringLiteral("taxNumberProgress"));
    taxProgress_->hide();
    qobject_cast<QHBoxLayout*>(tax_->layout()->itemAt(1)->layout())->addWidget(taxProgress_);
    name_ = new CustomerFormField(QStringLiteral("companyName"), QStringLiteral("Company Name"), true, this);
    customerFieldFilter(name_->lineEdit(), zt_core::FormValidator::companyNameInputFormatters());
    phone_ = new CustomerFormField(QStringLiteral("companyPhone"), QStringLiteral("Phone No."), true, this);
    customerFieldFilter(phone_->lineEdit(), zt_core::ValidatorHelper::mobileInputFormattersForCountry(selectedPhone_.isoCode));
    picker_ = new CountryCodePicker(selectedPhone_, [this](const CountryPickerValue& v) { updateSelectedPhone(v); }, this);
    phone_->setLeading(picker_);
    // A blank label falls back to "PAN Number"; any other label is used as given, spaces included.
    const QString panLabel = options_.panLabel.trimmed().isEmpty() ? QStringLiteral("PAN Number") : options_.panLabel;
    pan_ = new CustomerFormField(QStringLiteral("companyPan"), panLabel, false, this);
    customerFieldFilter(pan_->lineEdit(), customerPanFilter(options_.strictPanFormat));
    column->addWidget(tax_);
    column->addWidget(name_);
    column->addWidget(phone_);
    column->addWidget(new PhoneSuggestions(phone_->lineEdit(), [this](const QString& name, const QString& phone) {
        name_->setText(name);
        phone_->setText(phone);
        // Setting the phone from a suggestion emits no textEdited, so the edit handler is called
        // by hand to drop a message about the number before.
        onPhoneEdited();
    }, this));
    column->addWidget(pan_);
    connect(tax_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& v) { onTaxNumberEdited(v); });
    connect(phone_->lineEdit(), &QLineEdit::textEdited, this, [this] { onPhoneEdited(); });
    // The lookup belongs to the caller and may be null; the card then works without it, and
    // requestLookup() does nothing.
    if (lookup_) connect(lookup_, &zt_core::StateNotifier::stateChanged, this, [this] { onLookupState(); });
}

// Asked on each use and never stored, so a changed setting counts at once. A missing function
// means off.
bool CompanyForm::settingOn() const { return options_.gstValidationOn && options_.gstValidationOn(); }

// A format error hides the lookup's message, since what the lookup said matters only for a
// well-formed number.
std::optional<QString> CompanyForm::taxNumberMessage() const {
    if (auto format = AddCustomerRules::validateTaxNumberFormat(tax_->text(), options_.taxLabel,
                                                                options_.strictGstFormat, settingOn())) {
        return format;
    }
    return lookupMessage_;
}

// Not const, because it records in phoneErrorShown_ whether a message is on display;
// onPhoneEdited() uses that to decide whether typing should validate again. The save-time message
// is shown only while the trimmed text equals the one it was made for.
std::optional<QString> CompanyForm::validatePhone() {
    const QString text = phone_->text().trimmed();
    if (auto basic = zt_core::ValidatorHelper::validateBasicPhoneInput(text)) {
        phoneErrorShown_ = true;
        return basic;
    }
    if (savePhoneError_ && savePhoneErrorFor_ == text) {
        phoneErrorShown_ = true;
        return savePhoneError_;
    }
    phoneErrorShown_ = false;
    return std::nullopt;
}

bool CompanyForm::validate() {
    bool ok = tax_->showError(taxNumberMessage());
    ok = name_->showError(zt_core::FormValidator::validateName(name_->text())) && ok;
    ok = phone_->showError(validatePhone()) && ok;
    std::optional<QString> pan;
    // The PAN is checked only where the strict format applies, trimmed and in upper case.
    // Elsewhere no error is set and the field passes whatever it holds.
    if (options_.strictPanFormat) pan = zt_core::FormValidator::validatePan(pan_->text().trimmed().toUpper(), true);
    ok = pan_->showError(pan) && ok;
    return ok;
}

// Any edit drops the last lookup message. The confirmation survives if the number is the same
// after trimming and upper-casing, for instance when only a space was added.
void CompanyForm::onTaxNumberEdited(const QString& value) {
    const QString text = value.trimmed().toUpper();
    if (lookupMessage_ || confirmed_) {
        lookupMessage_.reset();
        if (confirmed_ && *confirmed_ != text) confirmed_.reset();
    }
    if (AddCustomerRules::shouldAutoValidateTaxNumber(text, options_.strictGstFormat, settingOn())) {
        requestLookup(text);
    } else if (lastRequested_ && *lastRequested_ != text) {
        // Forgets the last request once the number differs and is not ready for a lookup. Deleting
        // the last character and typing it again therefore asks anew, where requestLookup() would
        // otherwise take it for a repeat.
        lastRequested_.reset();
    }
}

// Starts a lookup unless the setting is off, the text is empty, there is no lookup, or this very
// number was the last one asked for. lastRequested_ is set before the call, so a second request
// for the same number is stopped even while the first is still running.
void CompanyForm::requestLookup(const QString& value) {
    const QString text = value.trimmed().toUpper();
    if (!settingOn() || text.isEmpty() || lastRequested_ == text || !lookup_) return;
    lastRequested_ = text;
    zt_logging::runGuarded(lookup_->getGstDetails(zt_core::GstDetailRequest{text}), kCustomerSectionsTag);
}

// Follows each state of the lookup. A loading state only locks the field and shows the mark; an
// error or a negative response refuses the number, and a positive response confirms it and fills
// the card.
void CompanyForm::onLookupState() {
    if (!lookup_) return;
    // Held as a local value so that the pointers taken from it below stay valid through validate()
    // and the snack bar.
    const GetGstDetailsState state = lookup_->state();
    const bool loading = std::holds_alternative<GetGstDetailsLoading>(state);
    // The number cannot be typed over while its answer is on the way. The confirmation below
    // relies on this, because it takes the number from the field and not from the response.
    tax_->lineEdit()->setReadOnly(loading);
    taxProgress_->setVisible(loading);
    // Both ways of failing end here. The field shows the message as AddCustomerRules words it, the
    // snack bar shows the server's own text, and validate() brings the first one on screen.
    const auto refuse = [this](const QString& message) {
        confirmed_.reset();
        lookupMessage_ = AddCustomerRules::lookupMessageFromServer(options_.taxLabel, message);
        validate();
        zt_core::showSnackBar(this, message);
    };
    if (const auto* error = std::get_if<GetGstDetailsError>(&state)) {
        refuse(error->message);
    } else if (const auto* result = std::get_if<GetGstDetailsResult>(&state)) {
        // The call can succeed and still carry a negative status, which is treated like an error.
        if (!result->response.status) {
            refuse(result->response.message);
            return;
        }
        confirmed_ = tax_->text().trimmed().toUpper();
        lookupMessage_.reset();
        // The registered trade name replaces whatever was typed; a positive response without data
        // empties the name.
        name_->setText(result->response.data ? result->response.data->TradeName : QString());
        // An Indian GST number contains its holder's PAN, so in the strict format the PAN is taken
        // from the number itself and needs no typing.
        if (options_.strictGstFormat) pan_->setText(AddCustomerRules::extractPanFromGst(tax_->text()));
        savePhoneError_.reset();
        savePhoneErrorFor_.reset();
        phoneErrorShown_ = true;
        validate();
    }
}

// Validates during typing only when a message is shown or held. Someone typing the number for the
// first time is thus not met with errors at each key.
void CompanyForm::onPhoneEdited() {
    if (savePhoneError_ || phoneErrorShown_) {
        savePhoneError_.reset();
        savePhoneErrorFor_.reset();
        validate();
    }
}

// Cuts the number for the new country and drops the message judged by the old one. Setting
// phoneErrorShown_ makes the next typed character validate the card against the new choice.
void CompanyForm::updateSelectedPhone(const CountryPickerValue& value) {
    customerCutPhone(phone_->lineEdit(), value);
    selectedPhone_ = value;
    savePhoneError_.reset();
    savePhoneErrorFor_.reset();
    phoneErrorShown_ = true;
}

void CompanyForm::setCompany(const QString& name, const QString& gstNumber, const QString& panNumber,
                             const QString& phone, const QString& phoneCode) {
    name_->setText(name);
    phone_->setText(zt_core::ValidatorHelper::canonicalizeStoredPhone(phone));
    // Set by the program, so onTaxNumberEdited() does not run and loading a company starts no
    // lookup.
    tax_->setText(gstNumber);
    pan_->setText(panNumber);
    loadedPhone_ = phone;
    selectedPhone_ = CountryCodePicker::defaultValueForPhoneCode(phoneCode);
    picker_->setValue(selectedPhone_);
    savePhoneError_.reset();
    savePhoneErrorFor_.reset();
    phoneErrorShown_ = false;
    lookupMessage_.reset();
    // A loaded number counts as confirmed and is not looked up again.
    lastRequested_ = gstNumber.trimmed().toUpper();
    confirmed_ = lastRequested_;
}

// Decides at save time whether the tax number may pass. A wrong format, a setting that is off, or
// a number already confirmed goes straight to validate(), which shows the format error if there is
// one. In the remaining case the number is well formed but unconfirmed, so a message is set to
// hold the save back and a lookup is requested.
bool CompanyForm::validateGstOnSave() {
    const QString text = tax_->text().trimmed().toUpper();
    if (AddCustomerRules::validateTaxNumberFormat(text, options_.taxLabel, options_.strictGstFormat, settingOn()) ||
        !settingOn() || confirmed_ == text) {
        lookupMessage_.reset();
        return validate();
    }
    // The state is read before requestLookup() below can change it, so the message tells how the
    // last lookup ended. Without a lookup it counts as initial and leads to the plain request for
    // a valid number.
    const GetGstDetailsState state = lookup_ ? lookup_->state() : GetGstDetailsState{GetGstDetailsInitial{}};
    if (const auto* error = std::get_if<GetGstDetailsError>(&state); error && !error->message.isEmpty()) {
        lookupMessage_ = AddCustomerRules::invalidTaxNumberMessage(options_.taxLabel);
    } else if (const auto* result = std::get_if<GetGstDetailsResult>(&state);
               result && !result->response.message.isEmpty()) {
        lookupMessage_ = result->response.message;
    } else if (std::holds_alternative<GetGstDetailsLoading>(state)) {
        lookupMessage_ = AddCustomerRules::taxValidationInProgressMessage(options_.taxLabel);
    } else {
        lookupMessage_ = AddCustomerRules::enterValidTaxNumberMessage(options_.taxLabel);
    }
    // Sends nothing if this number was the last one asked for. A number already refused keeps its
    // message here and is not asked about again until it is edited.
    requestLookup(text);
    return validate();
}

bool CompanyForm::validatePhoneOnSave() {
    const QString text = phone_->text().trimmed();
    savePhoneError_ = zt_core::ValidatorHelper::validatePhoneForCountryOnSave(selectedPhone_.isoCode, text);
    // The message is stored with the trimmed text it judges, the same form validatePhone()
    // compares. A message made for "12345" is not shown once the field holds "123456".
    savePhoneErrorFor_ = savePhoneError_ ? std::optional<QString>(text) : std::nullopt;
    return validate();
}

// Number first, dial code second: ContactPersonDetail reads its company phone in this order.
std::pair<QString, QString> CompanyForm::getPhoneData() const { return {phone_->text(), selectedPhone_.dialCode}; }

CompanySectionData CompanyForm::getAllData() const {
    CompanySectionData data;
    data.companyName = name_->text();
    // The number goes out as it stands in the field; whether it was confirmed is not part of the
    // data, so validateGstOnSave() has to be asked beforehand.
    data.taxNumber = tax_->text();
    data.phoneChanged = zt_core::ValidatorHelper::isPhoneNumberChanged(loadedPhone_, phone_->text());
    data.loadedPhone = loadedPhone_;
    data.companyIdNumber = pan_->text();
    data.phone = phone_->text();
    data.phoneCode = selectedPhone_.dialCode;
    return data;
}

// ---- ContactPersonDetail ----

ContactPersonDetail::ContactPersonDetail(CompanyPhoneSource companyPhone, QWidget* parent)
    : QWidget(parent), companyPhone_(std::move(companyPhone)) {
    QVBoxLayout* column = customerSectionCard(this, QStringLiteral("contactPersonDetail"));
    // The starting country comes from the locale here, while the customer's and the company's
    // cards take it from the store.
    selectedPhone_ = CountryCodePicker::defaultValueForCurrentLocale();
    // The labels carry no mark, yet name and phone are required.
    name_ = new CustomerFormField(QStringLiteral("contactName"), QStringLiteral("Contact Person Name"), false, this);
    customerFieldFilter(name_->lineEdit(), zt_core::FormValidator::nameInputFormatters());
    phone_ = new CustomerFormField(QStringLiteral("contactPhone"), QStringLiteral("Phone No."), false, this);
    customerFieldFilter(phone_->lineEdit(), zt_core::ValidatorHelper::mobileInputFormattersForCountry(selectedPhone_.isoCode));
    picker_ = new CountryCodePicker(selectedPhone_, [this](const CountryPickerValue& v) { updateSelectedPhone(v); }, this);
    phone_->setLeading(picker_);
    sameAs_ = new QCheckBox(QStringLiteral("Same as Company Phone"), this);
    sameAs_->setObjectName(QStringLiteral("sameAsCompanyPhone"));
    email_ = new CustomerFormField(QStringLiteral("contactEmail"), QStringLiteral("Email"), false, this);
    customerFieldFilter(email_->lineEdit(), zt_core::FormValidator::emailInputFormatters());
    column->addWidget(name_);
    column->addWidget(phone_);
    column->addWidget(sameAs_);
    column->addWidget(email_);
    // clicked leaves out setChecked(), so the ticks set by setData() or removed by the handlers
    // below copy nothing. The copy is made once, at the click: later changes to the company phone
    // are not followed, and unticking leaves the number in place.
    connect(sameAs_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked || !companyPhone_) return;
        if (const auto company = companyPhone_()) {
            phone_->setText(company->first);
            selectedPhone_ = CountryCodePicker::defaultValueForPhoneCode(company->second);
            picker_->setValue(selectedPhone_);
            // The copied number arrives without textEdited, so the handler that would clear this
            // message does not run.
            savePhoneError_.reset();
        }
    });
    connect(phone_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        savePhoneError_.reset();
        // The tick claims that both numbers agree, so it goes as soon as typing makes them differ.
        if (sameAs_->isChecked() && !isSameAsCompanyPhone()) sameAs_->setChecked(false);
    });
}

// Compares number and dial code, both trimmed; the same digits under another dial code are a
// different phone. An empty contact phone is never the same, so two empty fields do not tick the
// box.
bool ContactPersonDetail::isSameAsCompanyPhone() const {
    const auto company = companyPhone_ ? companyPhone_() : std::nullopt;
    const QString phone = phone_->text().trimmed();
    if (!company || phone.isEmpty()) return false;
    return phone == company->first.trimmed() && selectedPhone_.dialCode.trimmed() == company->second.trimmed();
}

void ContactPersonDetail::updateSelectedPhone(const CountryPickerValue& value) {
    customerCutPhone(phone_->lineEdit(), value);
    selectedPhone_ = value;
    savePhoneError_.reset();
    // Comes after selectedPhone_ is set, because the comparison reads it. It is needed here since
    // neither a new country nor a cut number passes through the typing handler.
    if (sameAs_->isChecked() && !isSameAsCompanyPhone()) sameAs_->setChecked(false);
}

void ContactPersonDetail::setData(const QString& email, const std::optional<QString>& name,
                                  const std::optional<QString>& phone, const std::optional<QString>& phoneCode) {
    name_->setText(name.value_or(QString()));
    phone_->setText(phone.value_or(QString()));
    email_->setText(email);
    selectedPhone_ = phoneCode && !phoneCode->isEmpty() ? CountryCodePicker::defaultValueForPhoneCode(phoneCode)
                                                        : CountryCodePicker::defaultValueForCurrentLocale();
    picker_->setValue(selectedPhone_);
    // The company phone is asked for at this moment, so the company card has to be filled before
    // this one for the tick to come out right. The number and country above must be in place as
    // well.
    sameAs_->setChecked(isSameAsCompanyPhone());
    savePhoneError_.reset();
}

bool ContactPersonDetail::validate() {
    bool ok = name_->showError(zt_core::FormValidator::validateName(name_->text()));
    std::optional<QString> phone = zt_core::ValidatorHelper::validateBasicPhoneInput(phone_->text());
    // The save-time message gives way to the basic check, as on the other cards, so an empty or
    // malformed number is reported first.
    if (!phone) phone = savePhoneError_;
    ok = phone_->showError(phone) && ok;
    ok = email_->showError(zt_core::FormValidator::validateEmail(email_->text(), true)) && ok;
    return ok;
}

bool ContactPersonDetail::validatePhoneOnSave() {
    savePhoneError_ = zt_core::ValidatorHelper::validatePhoneForCountryOnSave(selectedPhone_.isoCode, phone_->text());
    return validate();
}

ContactPersonData ContactPersonDetail::getAllData() const {
    ContactPersonData data;
    data.email = email_->text().trimmed();
    data.name = name_->text().trimmed();
    data.phone = phone_->text().trimmed();
    // Without a phone no dial code is sent; otherwise the preselected country would look like
    // something the user had entered.
    if (!data.phone.isEmpty()) data.phoneCode = selectedPhone_.dialCode;
    return data;
}

// ---- OptionalCustomerForm ----

OptionalCustomerForm::OptionalCustomerForm(const QString& panLabel, bool strictPanFormat, QWidget* parent)
    : QWidget(parent), strictPan_(strictPanFormat) {
    QVBoxLayout* column = customerSectionCard(this, QStringLiteral("optionalCustomerForm"));
    notes_ = new CustomerFormField(QStringLiteral("customerNotes"), QStringLiteral("Notes"), false, this);
    customerFieldFilter(notes_->lineEdit(), customerMaxLength(60));
    pan_ = new CustomerFormField(QStringLiteral("customerPan"), panLabel, false, this);
    customerFieldFilter(pan_->lineEdit(), customerPanFilter(strictPanFormat));
    aadhaar_ = new CustomerFormField(QStringLiteral("customerAadhaar"), QStringLiteral("Aadhaar Card No"), false, this);
    // An Aadhaar number has 12 digits, hence the limit.
    customerFieldFilter(aadhaar_->lineEdit(), zt_core::FormValidator::mobileInputFormatters(12));
    dob_ = new CustomerFormField(QStringLiteral("customerDob"), QStringLiteral("Date of Birth"), false, this);
    anniversary_ = new CustomerFormField(QStringLiteral("customerAnniversary"), QStringLiteral("Anniversary"), false, this);
    for (CustomerFormField* field : {notes_, pan_, aadhaar_, dob_, anniversary_}) column->addWidget(field);
    // The sibling product asks for neither number; what was loaded still goes back.
    hideIdentity_ = zt_core::doDoreroRir();
    pan_->setVisible(!hideIdentity_);
    aadhaar_->setVisible(!hideIdentity_);
    for (const auto& [field, birth] : {std::pair{dob_, true}, std::pair{anniversary_, false}}) {
        // Dates cannot be typed: they come from the dialog or from loaded data. The event filter
        // opens the dialog on a click, and the property tells it which of the two fields was hit.
        field->lineEdit()->setReadOnly(true);
        field->lineEdit()->installEventFilter(this);
        field->lineEdit()->setProperty("customerDateIsBirth", birth);
    }
}

bool OptionalCustomerForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            const QDate today = QDate::currentDate();
            const bool birth = edit->property("customerDateIsBirth").toBool();
            // The birthday starts from a date worked out by initialBirthDate(), the anniversary
            // from today. A date already in the field does not move the starting point.
            zt_logging::runGuarded(pickDate(edit, birth ? initialBirthDate(today) : today), kCustomerSectionsTag);
        }
    }
    // The release is not swallowed, so the line edit still finishes its own handling of the click.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> OptionalCustomerForm::pickDate(QLineEdit* field, QDate initial) {
    // The field may be destroyed while the dialog is open. After the wait only this guard is used
    // and no member of the form.
    QPointer<QLineEdit> guard(field);
    const std::optional<QDate> picked = co_await zt_core::DatePickerDialogUtils::showDatePickerDialog(
        this, true, initial, earliestDate(), QDate::currentDate());
    // Closing the dialog without a choice leaves the date that was there.
    if (!guard || !picked) co_return;
    guard->setText(picked->toString(QStringLiteral("yyyy-MM-dd")));
}

// Puts the values in as text; the dates are not parsed or reformatted. The two identity fields are
// filled even when hidden, which is how getAllData() can return them unchanged.
void OptionalCustomerForm::setData(const QString& aadhaar, const std::optional<QString>& anniversary,
                                   const std::optional<QString>& dateOfBirth, const std::optional<QString>& notes,
                                   const QString& panNumber) {
    notes_->setText(notes.value_or(QString()));
    pan_->setText(panNumber);
    aadhaar_->setText(aadhaar);
    dob_->setText(dateOfBirth.value_or(QString()));
    anniversary_->setText(anniversary.value_or(QString()));
}

bool OptionalCustomerForm::validate() {
    // Hidden fields are not checked: the user could neither see the message nor correct the value,
    // and saving would be stuck.
    if (hideIdentity_) return true;
    std::optional<QString> pan;
    if (strictPan_) pan = zt_core::FormValidator::validatePan(pan_->text().trimmed().toUpper(), true);
    bool ok = pan_->showError(pan);
    ok = aadhaar_->showError(zt_core::FormValidator::validateAadhar(aadhaar_->text())) && ok;
    return ok;
}

OptionalDetailsData OptionalCustomerForm::getAllData() const {
    // The order has to match the members of OptionalDetailsData. All five values are strings, so
    // the compiler would not notice two of them swapped.
    return {aadhaar_->text().trimmed(), anniversary_->text().trimmed(), dob_->text().trimmed(),
            notes_->text().trimmed(), pan_->text().trimmed()};
}

}  // namespace rodi

#include "moc_customer_form_sections.cpp"
