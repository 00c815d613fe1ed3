/*
 * Builds customer records in two shapes: CustomerDto, as the search returns it, and
 * CustomerMainDto, as the list download carries it. Tables of fields, expanded by macros, supply
 * the reading and writing code, so a key is not repeated by hand for each direction. A downloaded
 * row comes in through the Json tree (fromJson) or straight from its text (fromTextValue); both
 * expand the same table, and the text path throws JsonTextFallback for address values it leaves to
 * the tree. fromSearchRecord turns the search shape into the list shape. In both shapes allAddress
 * falls back on one shared helper when there are no address rows.
 */
#include "zt_core/models/customer/customer_dto.h"

#include "zt_core/models/customer/customer_info_response.h"

#include "zt_core/json/record_text_read.h"

namespace zt_core {

// The tables of these three types also declare their members in the header, so a row added there
// reaches the struct, the reader and the writer together.
ZT_DEFINE_FROM_JSON(CreditNote, ZT_CREDIT_NOTE_FIELDS)
ZT_DEFINE_TO_JSON(CreditNote, ZT_CREDIT_NOTE_FIELDS)

ZT_DEFINE_FROM_JSON(CustomerDto, ZT_CUSTOMER_DTO_FIELDS)
ZT_DEFINE_TO_JSON(CustomerDto, ZT_CUSTOMER_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(CustomerResponse, ZT_CUSTOMER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CustomerResponse, ZT_CUSTOMER_RESPONSE_FIELDS)

namespace {

// The one billing address a customer without address rows is given, from the
// record's own fields; the caller sets what the two shapes fill differently.
template <typename Record>
Address ownBillingAddress(const Record& c, qint64 customerId) {
    // Works for both shapes because they name these fields alike; renaming one of them in either
    // struct breaks the template. Members of Address not set here keep their defaults.
    Address a;
    a.ID = 0;
    a.customerID = customerId;
    a.addressType = QStringLiteral("BILLING");
    a.addressLine1 = c.addressLine1;
    a.addressLine2 = c.addressLine2;
    a.city = c.city;
    a.state = c.state;
    a.country = c.country;
    a.pincode = c.pincode;
    a.landmark = c.landmark;
    a.isPrimaryAddress = 1;
    a.isActive = 1;
    // The first name alone: middle and last name do not go into the address.
    a.name = c.firstName;
    a.email = c.email;
    a.phone = c.phone;
    a.gstNumber = c.gstNumber;
    return a;
}

}  // namespace

std::vector<Address> CustomerDto::allAddress() const {
    if (!address.empty()) return address;
    Address own = ownBillingAddress(*this, customerID);
    // This shape has no countryCode member, so the country text fills both country and countryCode
    // of the address.
    own.countryCode = country;
    return {own};
}

// The customer's fields as the list download sends them; "address" is read
// twice, as its text form here and as rows after.
#define ZT_CUSTOMER_MAIN_FIELDS(F)                                      \
    F(Int, custID, "custID")                                            \
    F(Text, countryCodeForCompanyPerson, "countryCodeForCompanyPerson") \
    F(Text, phoneCode, "phoneCode")                                     \
    F(Text, countryCode, "countryCode")                                 \
    F(Int, customerAccountID, "customerAccountID")                      \
    F(Text, customerAccountName, "customerAccountName")                 \
    F(Text, customerType, "customerType")                               \
    F(Text, firstName, "firstName")                                     \
    F(Text, middleName, "middleName")                                   \
    F(Text, lastName, "lastName")                                       \
    F(Text, email, "email")                                             \
    F(Text, phone, "phone")                                             \
    F(Text, addressLine1, "addressLine1")                               \
    F(Text, addressLine2, "addressLine2")                               \
    F(Text, city, "city")                                               \
    F(Text, state, "state")                                             \
    F(Text, country, "country")                                         \
    F(Text, pincode, "pincode")                                         \
    F(Text, gender, "gender")                                           \
    F(Text, notes, "notes")                                             \
    F(Text, landmark, "landmark")                                       \
    F(Text, DOB, "DOB")                                                 \
    F(Text, anniversary, "anniversary")                                 \
    F(Text, gstNumber, "gstNumber")                                     \
    F(Text, companyContactPersonName, "companyContactPersonName")       \
    F(Text, companyContactPersonPhone, "companyContactPersonPhone")     \
    F(Int, orderCount, "orderCount")                                    \
    F(Real, purchase, "purchase")                                       \
    F(Real, discount, "discount")                                       \
    F(Real, revenuePerOrder, "revenuePerOrder")                         \
    F(Real, discountPerOrder, "discountPerOrder")                       \
    F(Real, balance, "balance")                                         \
    F(Int, priceListID, "priceListID")                                  \
    F(Text, passportNumber, "passportNumber")                           \
    F(Int, customerGroupID, "customerGroupID")                          \
    F(Text, panNumber, "panNumber")                                     \
    F(Text, aadharNumber, "aadharNumber")                               \
    F(Text, address, "address")                                         \
    F(OptionalText, customerGroupName, "customerGroupName")             \
    F(Text, createdOnLocal, "createdOnLocal")                           \
    F(Text, createdOnUTC, "createdOnUTC")                              

namespace {

// The address rows of a customer whose "address" is not a text: a list of
// address objects; null or any other value fails as the tree reading does.
void readAddressRows(CustomerMainDto& c, const Json& map) {
    // The pointer is tested before is_string below, so a lookup without a result is not
    // dereferenced.
    const Json* value = MapParse::lookup(map, "address");
    // A missing key leaves addresses empty, and so does a text; allAddress then builds the one
    // address from the fields. A key that is there with null passes this test on purpose and
    // reaches requiredList, which refuses it.
    if (MapParse::hasKey(map, "address") && !(value && value->is_string())) {
        c.addresses = MapParse::requiredList(map, "address", Address::fromJson);
    }
}

}  // namespace

// Members of this type are declared by hand in its header, unlike those of CustomerDto: a new
// field needs both the member there and a row in ZT_CUSTOMER_MAIN_FIELDS.
CustomerMainDto CustomerMainDto::fromJson(const Json& map) {
    CustomerMainDto c;
    // The two aliases give the expanded field rows the names they work with; fromTextValue calls
    // its result record for the same reason.
    CustomerMainDto& record = c;
    const Json& json = map;
    ZT_CUSTOMER_MAIN_FIELDS(ZT_FIELD_READ)
    // The same key again, as rows: a text there is the one-line address only.
    readAddressRows(c, map);
    return c;
}

CustomerMainDto CustomerMainDto::fromTextValue(const JsonTextValue& object) {
    // The keys in table order. Being static, the array keeps one address for the whole run, which
    // the RecentTexts call below passes as its first argument.
    static constexpr std::array keys{ZT_CUSTOMER_MAIN_FIELDS(ZT_FIELD_TEXT_KEY)};
    static const auto places = field::firstPlaces(keys);
    std::array<JsonTextValue, keys.size()> values;
    // The braces start each flag as false, so a key the object does not have can be told from one
    // with a value; the values array has no such mark.
    std::array<bool, keys.size()> found{};
    field::collectTextMembers(object, keys, values, found);
    field::RecentTexts::Recent* const recent = field::RecentTexts::of(&keys, keys.size());
    CustomerMainDto record;
    // Starts at the first key. The table expands here in the same order as in keys, which keeps a
    // field and its slot together.
    std::size_t slot = 0;
    ZT_CUSTOMER_MAIN_FIELDS(ZT_FIELD_TEXT_READ)
    static constexpr std::size_t addressAt = [] {
        // Found at compile time, so rows may be added or moved in the table without touching this
        // code. Whole keys are compared: "addressLine1" at place 12 does not match, "address" at
        // place 37 does.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == "address") return i;
        }
        return keys.size();
    }();
    // Dropping "address" from the table would give keys.size() and stop the build here, instead of
    // indexing past the arrays below.
    static_assert(addressAt < keys.size());
    // The counterpart of readAddressRows: a missing key or a text adds no rows, and an empty list
    // leaves addresses empty as well.
    if (found[addressAt] && values[addressAt].kind() != JsonTextValue::Kind::string) {
        const JsonTextValue& rows = values[addressAt];
        // null, or anything but a list of objects, fails: left to the tree reading.
        if (rows.kind() != JsonTextValue::Kind::list) throw JsonTextFallback{};
        rows.forEachElement([&](const JsonTextValue& row) {
            // One bad element gives up the whole record, including rows already added, so no
            // half-filled address list gets out.
            if (row.kind() != JsonTextValue::Kind::object) throw JsonTextFallback{};
            record.addresses.push_back(Address::fromTextValue(row));
        });
    }
    return record;
}

// The target's customerGroupName is not set here and stays without a value, as CustomerDto has
// only the group's id.
CustomerMainDto CustomerMainDto::fromSearchRecord(const CustomerDto& s) {
    CustomerMainDto c;
    c.custID = s.customerID;
    c.countryCodeForCompanyPerson = s.countryCodeForCompanyPerson;
    c.phoneCode = s.phoneCode;
    // The search shape has no country code, so the country text stands in, as it does in
    // CustomerDto::allAddress.
    c.countryCode = s.country;
    c.customerAccountID = s.accountID;
    // With customerAccountName "" and accountName "North" the result is "North".
    // CustomerDto::toJson leaves customerAccountName out, so a record that went through its own
    // JSON form has just accountName to offer.
    c.customerAccountName = s.customerAccountName.isEmpty() ? s.accountName : s.customerAccountName;
    c.customerType = s.customerType;
    c.firstName = s.firstName;
    c.middleName = s.middleName;
    c.lastName = s.lastName;
    c.email = s.email;
    c.phone = s.phone;
    c.addressLine1 = s.addressLine1;
    c.addressLine2 = s.addressLine2;
    c.city = s.city;
    c.state = s.state;
    c.country = s.country;
    c.pincode = s.pincode;
    c.gender = s.gender;
    c.notes = s.notes;
    c.landmark = s.landmark;
    c.DOB = s.DOB;
    c.anniversary = s.anniversary;
    c.gstNumber = s.gstNumber;
    c.companyContactPersonName = s.companyContactPersonName;
    c.companyContactPersonPhone = s.companyContactPersonPhone;
    c.orderCount = s.orderCount;
    c.purchase = s.purchase;
    c.discount = s.discount;
    c.revenuePerOrder = s.revenuePerOrder;
    c.discountPerOrder = s.discountPerOrder;
    c.balance = s.balance;
    c.priceListID = s.priceListID;
    c.passportNumber = s.passportNumber;
    c.customerGroupID = s.customerGroupID;
    c.panNumber = s.panNumber;
    c.aadharNumber = s.aadharNumber;
    // The names cross over: address is a list in the search shape but one text here, so the first
    // line fills the text and the list goes to addresses below.
    c.address = s.addressLine1;
    c.createdOnLocal = s.createdOnLocal;
    c.createdOnUTC = s.createdOnUTC;
    c.addresses = s.address;
    return c;
}

std::vector<Address> CustomerMainDto::allAddress() const {
    if (!addresses.empty()) return addresses;
    Address own = ownBillingAddress(*this, custID);
    // Beyond what the search shape fills, the one-line text becomes the location. For a record
    // from fromSearchRecord that is the first address line again.
    own.location = address;
    own.countryCode = countryCode;
    return {own};
}

}  // namespace zt_core
