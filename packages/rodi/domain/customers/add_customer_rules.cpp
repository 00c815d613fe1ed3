/*
 * Turns what the customer form holds into requests to the back office, and turns stored addresses
 * and tax lookup answers back into form sections. The functions keep no state between calls: each
 * works from its arguments and returns a new value. When a customer is opened, the stored
 * addresses become two sections. On saving, the sections become address requests, which then go
 * into the individual or the company request. The rest covers the tax number, its messages and
 * lookup answer, the state list and the per-field checks, where an empty optional means there is
 * nothing to complain about.
 */
#include "rodi/domain/customers/add_customer_rules.h"

#include <QRegularExpression>

#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/utils/validation/validator_helper.h"

namespace rodi {

namespace {

// Blanks alone count as not filled, so a field holding "  " is treated like an untouched one by
// the address checks below.
bool addCustomerFilled(const QString& text) { return !text.trimmed().isEmpty(); }

// The phone is the caller's, not the section's: billing and shipping requests of one customer
// carry the same number. An unset addressId is passed on unset.
zt_core::AddressRequest addCustomerAddressRequest(const AddressSectionData& data, const QString& phone,
                                                  zt_core::AddressType type) {
    zt_core::AddressRequest request;
    request.id = data.addressId;
    request.addressLine1 = data.addressLine1;
    request.addressLine2 = data.addressLine2;
    request.city = data.city;
    request.state = data.state;
    request.country = data.country;
    request.pincode = data.pincode;
    request.phone = phone;
    request.addressType = zt_core::addressTypeKey(type);
    return request;
}

}  // namespace

// Without withId the text is copied but not the ID. That matters when one stored address fills the
// other section: two sections must not claim the same record.
AddressSectionData AddCustomerRules::sectionDataOf(const zt_core::CustomerAddress& address, bool withId) {
    AddressSectionData data;
    data.addressLine1 = address.addressLine1;
    data.addressLine2 = address.addressLine2.value_or(QString());
    data.city = address.city;
    data.country = address.country;
    data.pincode = address.pincode;
    data.state = address.state;
    if (withId) data.addressId = address.ID;
    return data;
}

// The first address of each type wins. A missing type borrows the text of the first address in the
// list, without its ID. With a single shipping address of ID 7, shipping gets ID 7, billing gets
// the same text with no ID, and sameAsBilling is true. With no addresses both sections stay unset.
AddressPick AddCustomerRules::pickAddresses(const std::vector<zt_core::CustomerAddress>& addresses) {
    AddressPick pick;
    if (addresses.empty()) return pick;
    const auto firstOf = [&](zt_core::AddressType type) -> const zt_core::CustomerAddress* {
        for (const auto& a : addresses) {
            if (a.addressType == type) return &a;
        }
        return nullptr;
    };
    const zt_core::CustomerAddress* shipping = firstOf(zt_core::AddressType::shipping);
    const zt_core::CustomerAddress* billing = firstOf(zt_core::AddressType::billing);
    pick.shipping = sectionDataOf(shipping ? *shipping : addresses.front(), shipping != nullptr);
    pick.billing = sectionDataOf(billing ? *billing : addresses.front(), billing != nullptr);
    // Both sections were filled just above, so they can be dereferenced here. IDs take no part in
    // the comparison.
    pick.sameAsBilling = isSameAddress(*pick.billing, *pick.shipping);
    return pick;
}

// Exact text comparison, blanks and case included. isSameAddressData is the looser one, which
// ignores blanks at the ends.
bool AddCustomerRules::isSameAddress(const AddressSectionData& a, const AddressSectionData& b) {
    return a.addressLine1 == b.addressLine1 && a.addressLine2 == b.addressLine2 && a.city == b.city &&
           a.state == b.state && a.country == b.country && a.pincode == b.pincode;
}

// The addressId does not count: a section with an ID but six blank fields is empty, and
// buildAddresses makes no request for it.
bool AddCustomerRules::isAddressEmpty(const AddressSectionData& address) {
    return !addCustomerFilled(address.addressLine1) && !addCustomerFilled(address.addressLine2) &&
           !addCustomerFilled(address.pincode) && !addCustomerFilled(address.city) &&
           !addCustomerFilled(address.state) && !addCustomerFilled(address.country);
}

bool AddCustomerRules::isSameAddressData(const AddressSectionData& a, const AddressSectionData& b) {
    return a.addressLine1.trimmed() == b.addressLine1.trimmed() && a.addressLine2.trimmed() == b.addressLine2.trimmed() &&
           a.city.trimmed() == b.city.trimmed() && a.state.trimmed() == b.state.trimmed() &&
           a.country.trimmed() == b.country.trimmed() && a.pincode.trimmed() == b.pincode.trimmed();
}

// Billing comes before shipping in the result. When neither section has text the result is
// nullopt, not an empty list.
std::optional<std::vector<zt_core::AddressRequest>> AddCustomerRules::buildAddresses(
    const std::optional<AddressSectionData>& billing, const std::optional<AddressSectionData>& shipping,
    const QString& phone, bool isNewCustomer) {
    std::vector<zt_core::AddressRequest> out;
    const bool billingEnters = billing && !isAddressEmpty(*billing);
    if (billingEnters) out.push_back(addCustomerAddressRequest(*billing, phone, zt_core::AddressType::billing));
    if (shipping && !isAddressEmpty(*shipping)) {
        // Equal text alone does not drop the shipping address. For a new customer it does, and one
        // billing request goes out. For an existing customer it does so only if shipping has no
        // ID: a stored shipping address with ID 7 is still sent, even when it reads the same as
        // billing.
        const bool duplicate = billingEnters && isSameAddressData(*billing, *shipping) &&
                               (isNewCustomer || !shipping->addressId.has_value());
        if (!duplicate) out.push_back(addCustomerAddressRequest(*shipping, phone, zt_core::AddressType::shipping));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Without the optional section its five values stay unset, rather than being sent as empty text.
zt_core::CustomerCreateRequest AddCustomerRules::individualRequest(
    const IndividualSectionData& customer, const std::optional<OptionalDetailsData>& optional,
    std::optional<std::vector<zt_core::AddressRequest>> addresses) {
    std::optional<QString> aadhaar, anniversary, dob, notes, pan;
    if (optional) {
        aadhaar = optional->aadhaarNumber;
        anniversary = optional->anniversary;
        dob = optional->dateOfBirth;
        notes = optional->notes;
        pan = optional->panNumber;
    }
    std::optional<zt_core::Gender> gender;
    // A kept gender travels in its own field, set after the request is created; the ordinary
    // gender is then left unset, so the request does not carry both.
    if (!customer.keptGender) gender = customer.gender;
    // The arguments are positional, and the anniversary, birth date, notes and PAN share one type:
    // swapping two of them would still compile.
    auto request = zt_core::CustomerCreateRequest::createCustomer(
        zt_core::CustomerType::individual, customer.email, customer.fullName, gender, customer.phone,
        customer.phoneCode, aadhaar, std::move(addresses), anniversary, dob, notes, pan);
    request.keptGender = customer.keptGender;
    request.registerCustomerOnEasyRewardz = false;
    return request;
}

// The request's email is the contact person's, so it is unset without a contact. The company's own
// phone and code are passed apart from the contact's.
zt_core::CustomerCreateRequest AddCustomerRules::companyRequest(
    const CompanySectionData& company, const std::optional<ContactPersonData>& contact,
    std::optional<std::vector<zt_core::AddressRequest>> addresses) {
    std::optional<QString> name, phone, code, email;
    if (contact) {
        name = contact->name;
        phone = contact->phone;
        code = contact->phoneCode;
        email = contact->email;
    }
    auto request = zt_core::CustomerCreateRequest::createCompany(
        std::move(addresses), name, phone, code, zt_core::CustomerType::company, email, company.companyName,
        company.taxNumber, company.companyIdNumber, company.phone, company.phoneCode);
    request.registerCustomerOnEasyRewardz = false;
    return request;
}

// Needs all three: an edit, a changed phone and a loaded phone to change from. The request pairs
// the loaded number first with the new one second.
std::optional<zt_core::UpdateCustomerPhoneRequest> AddCustomerRules::phoneChangeRequest(
    bool editing, bool phoneChanged, const std::optional<QString>& loadedPhone, const QString& phone) {
    if (!editing || !phoneChanged || !loadedPhone) return std::nullopt;
    return zt_core::UpdateCustomerPhoneRequest{*loadedPhone, phone};
}

// Only a blank label is replaced; any other comes back as given, untrimmed.
QString AddCustomerRules::normalizedTaxLabel(const QString& label) {
    return label.trimmed().isEmpty() ? QStringLiteral("Tax Number") : label;
}

QString AddCustomerRules::invalidTaxNumberMessage(const QString& label) {
    return QStringLiteral("Invalid ") + normalizedTaxLabel(label);
}

// The label is lowercased to sit inside the sentence: a blank label gives "Enter a valid tax
// number".
QString AddCustomerRules::enterValidTaxNumberMessage(const QString& label) {
    return QStringLiteral("Enter a valid ") + normalizedTaxLabel(label).toLower();
}

QString AddCustomerRules::taxValidationInProgressMessage(const QString& label) {
    return normalizedTaxLabel(label) + QStringLiteral(" validation is in progress");
}

// The order matters: an empty message gets the prompt, one containing "invalid" in any case is
// replaced by the local wording, and the rest is shown as the server sent it. With the label "Tax
// ID", "Number is INVALID" becomes "Invalid Tax ID".
QString AddCustomerRules::lookupMessageFromServer(const QString& label, const QString& message) {
    if (message.isEmpty()) return enterValidTaxNumberMessage(label);
    if (message.toLower().contains(QStringLiteral("invalid"))) return invalidTaxNumberMessage(label);
    return message;
}

// In strict mode the GST validator decides, and with validation off nothing is checked. Outside
// strict mode only presence is required, so any non-blank text passes.
std::optional<QString> AddCustomerRules::validateTaxNumberFormat(const QString& text, const QString& label,
                                                                 bool strictGst, bool gstValidationOn) {
    const QString value = text.trimmed().toUpper();
    if (strictGst) {
        if (!gstValidationOn) return std::nullopt;
        return zt_core::FormValidator::validateGst(value, false);
    }
    if (gstValidationOn && value.isEmpty()) return normalizedTaxLabel(label) + QStringLiteral(" is required");
    return std::nullopt;
}

// The validator returns an error text or nothing, so the negation means the number is well formed.
// The separate emptiness test keeps a blank field from starting a lookup, whatever the validator
// says of it.
bool AddCustomerRules::shouldAutoValidateTaxNumber(const QString& text, bool strictGst, bool gstValidationOn) {
    const QString value = text.trimmed().toUpper();
    return gstValidationOn && !value.isEmpty() && strictGst && !zt_core::FormValidator::validateGst(value, false);
}

// Takes characters 3 to 12: "27ABCDE1234F1Z5" gives "ABCDE1234F". Twelve is the shortest length
// that holds them all. Only the length is checked, not the form of the result.
QString AddCustomerRules::extractPanFromGst(const QString& gstNumber) {
    const QString value = gstNumber.trimmed().toUpper();
    if (value.size() < 12) return QString();
    return value.mid(2, 10);
}

// Uses the label's first word only: "GST Number" gives "Fetching GST details".
QString AddCustomerRules::fetchingTaxDetailsText(const QString& taxLabel) {
    const QString first = taxLabel.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    return QStringLiteral("Fetching ") + first + QStringLiteral(" details");
}

// Blank parts are skipped so that no stray separators appear: "12", "" and " Rose House " give
// "12, Rose House".
QString AddCustomerRules::joinAddressParts(const std::vector<QString>& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) kept << trimmed;
    }
    return kept.join(QStringLiteral(", "));
}

// Gives nullopt unless the answer reports success and also carries data. The country is the
// caller's, as the lookup's own fields are not used for it.
std::optional<AddressSectionData> AddCustomerRules::addressFromGst(const zt_core::GstDetailsResponse& answer,
                                                                   const QString& countryName) {
    if (!answer.status || !answer.data) return std::nullopt;
    const zt_core::GstData& gst = *answer.data;
    // -1 is the reader's mark of a floor number that was missing or unreadable.
    const QString floor = gst.AddrFlno != 0 && gst.AddrFlno != -1 ? QString::number(gst.AddrFlno) : QString();
    AddressSectionData address;
    address.addressLine1 = joinAddressParts({gst.AddrBno, floor, gst.AddrBnm});
    address.addressLine2 = joinAddressParts({gst.AddrSt});
    address.city = gst.AddrLoc.trimmed();
    address.country = countryName;
    // -1 is the reader's mark of a missing pin code: the field stays empty.
    address.pincode = gst.AddrPncd > 0 ? QString::number(gst.AddrPncd) : QString();
    address.state = gst.state.trimmed();
    return address;
}

// The phone test must come first: a phone number made of digits also parses as an integer and
// would otherwise be dropped. Digits that fail the phone test are dropped rather than taken as a
// name.
AddCustomerRules::LabelTarget AddCustomerRules::labelTarget(const QString& label) {
    if (!zt_core::ValidatorHelper::validatePhoneNumber(label)) return LabelTarget::phone;
    bool isNumber = false;
    label.trimmed().toLongLong(&isNumber);
    return isNumber ? LabelTarget::dropped : LabelTarget::name;
}

// Accepts a short code or a name in any case and returns the list's own spelling: "ka" gives
// "Karnataka" if that entry's code is "KA".
std::optional<QString> AddCustomerRules::resolveStateValue(const QString& text,
                                                           const std::vector<zt_core::StateData>& states) {
    const QString value = text.trimmed();
    if (value.isEmpty()) return std::nullopt;
    const zt_core::StateData* match = nullptr;
    int matches = 0;
    for (const auto& state : states) {
        if (state.shortCode.compare(value, Qt::CaseInsensitive) == 0 ||
            state.stateName.compare(value, Qt::CaseInsensitive) == 0) {
            match = &state;
            ++matches;
        }
    }
    // Two entries that fit the text leave it unresolved instead of picking one by list order. An
    // entry matching by both code and name is counted once.
    if (matches != 1) return std::nullopt;
    return match->stateName;
}

// Unlike resolveStateValue, this takes the first match even if more follow, and compares the text
// untrimmed. The result is an index into the list passed in, so it holds only for that list and
// order.
std::optional<std::size_t> AddCustomerRules::preselectedState(const QString& text,
                                                              const std::vector<zt_core::StateData>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].stateName.compare(text, Qt::CaseInsensitive) == 0 ||
            states[i].shortCode.compare(text, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

// The first line is checked only once a state or country is filled; text in the city or pin code
// alone does not trigger it.
std::optional<QString> AddCustomerRules::validateAddressLine1(const AddressSectionData& address) {
    if (!addCustomerFilled(address.state) && !addCustomerFilled(address.country)) return std::nullopt;
    return zt_core::FormValidator::validateAddress(address.addressLine1, false);
}

// A wholly blank address is allowed, so the pin code is checked only when at least one of the six
// fields has text.
std::optional<QString> AddCustomerRules::validatePincode(const AddressSectionData& address) {
    if (isAddressEmpty(address)) return std::nullopt;
    return zt_core::FormValidator::validatePincode(address.pincode);
}

std::optional<QString> AddCustomerRules::validateCity(const AddressSectionData& address) {
    if (isAddressEmpty(address)) return std::nullopt;
    return zt_core::FormValidator::validateCityName(address.city, false);
}

// A filled state is what makes the country matter; with a city but no state, the country is not
// checked.
std::optional<QString> AddCustomerRules::validateCountry(const AddressSectionData& address) {
    if (isAddressEmpty(address) || !addCustomerFilled(address.state)) return std::nullopt;
    return zt_core::FormValidator::validateCountryName(address.country);
}

}  // namespace rodi
