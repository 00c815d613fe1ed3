#pragma once

// The rules of the add/edit customer page that need no widget: what each form
// section hands over on save (in its fixed order), the checks of the tax
// number, the addresses a request carries, the requests themselves and the
// address filled from a GST registration. The page and its sections only
// collect texts and show messages.

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/customer/state_data.h"

namespace rodi {

// An address section's values: line 1, line 2, city, country, id, pin code,
// state. Texts as typed (untrimmed).
struct AddressSectionData {
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString country;
    std::optional<qint64> addressId;
    QString pincode;
    QString state;

    bool operator==(const AddressSectionData&) const = default;
};

// The individual section: consent, e-mail, full name, gender, phone changed,
// loaded phone, phone, phone code.
struct IndividualSectionData {
    bool consent = false;
    QString email;
    QString fullName;
    zt_core::Gender gender = zt_core::Gender::male;
    // The edited customer's stored gender when it is neither "MALE" nor
    // "FEMALE" and no radio button was chosen: it is saved as it came, in
    // place of `gender`.
    std::optional<QString> keptGender;
    bool phoneChanged = false;
    std::optional<QString> loadedPhone;
    QString phone;
    QString phoneCode;
};

// The company section: name, tax number, phone changed, loaded phone, ID
// number (PAN or Emirates ID), phone, phone code.
struct CompanySectionData {
    QString companyName;
    QString taxNumber;
    bool phoneChanged = false;
    std::optional<QString> loadedPhone;
    QString companyIdNumber;
    QString phone;
    QString phoneCode;
};

// The contact person, trimmed; no dial code when the phone is empty.
struct ContactPersonData {
    QString email;
    QString name;
    QString phone;
    std::optional<QString> phoneCode;
};

// The optional details, trimmed: Aadhaar, anniversary, birth date, notes, PAN.
struct OptionalDetailsData {
    QString aadhaarNumber;
    QString anniversary;
    QString dateOfBirth;
    QString notes;
    QString panNumber;
};

// The two entries an edited customer's stored addresses give the address
// sections. An entry taken from the other type carries no id, so that saving
// adds it as a new address instead of changing the other one.
struct AddressPick {
    std::optional<AddressSectionData> billing;
    std::optional<AddressSectionData> shipping;
    bool sameAsBilling = false;
};

struct AddCustomerRules {
    // ---- addresses ----
    static AddressSectionData sectionDataOf(const zt_core::CustomerAddress& address, bool withId);
    static AddressPick pickAddresses(const std::vector<zt_core::CustomerAddress>& addresses);
    // Exact, untrimmed; an absent line 2 is empty (the prefill's test).
    static bool isSameAddress(const AddressSectionData& a, const AddressSectionData& b);
    static bool isAddressEmpty(const AddressSectionData& address);
    // Trimmed (the save's test).
    static bool isSameAddressData(const AddressSectionData& a, const AddressSectionData& b);
    // Billing first; a shipping address equal to a non-empty billing one is
    // left out for a new customer or when it has no id; none when neither
    // enters.
    static std::optional<std::vector<zt_core::AddressRequest>> buildAddresses(
        const std::optional<AddressSectionData>& billing, const std::optional<AddressSectionData>& shipping,
        const QString& phone, bool isNewCustomer);

    // ---- requests ----
    static zt_core::CustomerCreateRequest individualRequest(const IndividualSectionData& customer,
                                                            const std::optional<OptionalDetailsData>& optional,
                                                            std::optional<std::vector<zt_core::AddressRequest>> addresses);
    static zt_core::CustomerCreateRequest companyRequest(const CompanySectionData& company,
                                                         const std::optional<ContactPersonData>& contact,
                                                         std::optional<std::vector<zt_core::AddressRequest>> addresses);
    // Edit mode only: a changed phone with a loaded one.
    static std::optional<zt_core::UpdateCustomerPhoneRequest> phoneChangeRequest(bool editing, bool phoneChanged,
                                                                                const std::optional<QString>& loadedPhone,
                                                                                const QString& phone);

    // ---- the tax number ----
    // Blank gives "Tax Number".
    static QString normalizedTaxLabel(const QString& label);
    // "Invalid <label>".
    static QString invalidTaxNumberMessage(const QString& label);
    // "Enter a valid <label in lower case>".
    static QString enterValidTaxNumberMessage(const QString& label);
    // "<label> validation is in progress".
    static QString taxValidationInProgressMessage(const QString& label);
    // A server message as shown under the field: empty gives the "Enter a
    // valid" text, one that says "invalid" the "Invalid" text, any other as is.
    static QString lookupMessageFromServer(const QString& label, const QString& message);
    // The format check on the trimmed, upper-cased text.
    static std::optional<QString> validateTaxNumberFormat(const QString& text, const QString& label, bool strictGst,
                                                          bool gstValidationOn);
    // A lookup starts by itself only for a well-formed GSTIN in a GST market.
    static bool shouldAutoValidateTaxNumber(const QString& text, bool strictGst, bool gstValidationOn);
    // Characters 3 to 12 of the GSTIN; empty for a shorter text.
    static QString extractPanFromGst(const QString& gstNumber);
    // The "Fetching GST details" progress text.
    static QString fetchingTaxDetailsText(const QString& taxLabel);

    // ---- the registration's address ----
    // Trimmed parts, the empty ones left out, joined with ", ".
    static QString joinAddressParts(const std::vector<QString>& parts);
    // The billing address a confirmed registration gives (no id); none when
    // the answer is negative or carries no data.
    static std::optional<AddressSectionData> addressFromGst(const zt_core::GstDetailsResponse& answer,
                                                            const QString& countryName);

    // ---- the individual section ----
    enum class LabelTarget { phone, name, dropped };
    // Where a search text given to a new customer goes.
    static LabelTarget labelTarget(const QString& label);

    // ---- the state list ----
    // The state name the text resolves to: exactly one state with that short
    // code or name, case ignored; none otherwise.
    static std::optional<QString> resolveStateValue(const QString& text, const std::vector<zt_core::StateData>& states);
    // The index of the state whose name or short code equals the text, case
    // ignored; none without a match.
    static std::optional<std::size_t> preselectedState(const QString& text,
                                                       const std::vector<zt_core::StateData>& states);

    // ---- address field checks ----
    static std::optional<QString> validateAddressLine1(const AddressSectionData& address);
    static std::optional<QString> validatePincode(const AddressSectionData& address);
    static std::optional<QString> validateCity(const AddressSectionData& address);
    static std::optional<QString> validateCountry(const AddressSectionData& address);
};

}  // namespace rodi
