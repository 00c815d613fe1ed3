// The add/edit customer page's rules without a widget: which addresses a
// request carries, the address pick of an edited customer, the tax-number
// checks and messages, the address a GST registration gives, where a search
// text goes, and the state list's resolution.

#include <stdexcept>

#include <gtest/gtest.h>

#include "rodi/domain/customers/add_customer_rules.h"
#include "rodi/domain/customers/create_customer_cubit.h"
#include "rodi/domain/customers/get_postal_address_cubit.h"
#include "rodi/domain/customers/get_state_cubit.h"
#include "zt_core/json/json.h"
#include "zt_testing/test_support.h"

using rodi::AddCustomerRules;
using rodi::AddressSectionData;

namespace {

AddressSectionData addrRulesAddress(const char* line1, const char* city = "Bengaluru", const char* pin = "560001",
                                    std::optional<qint64> id = std::nullopt) {
    AddressSectionData a;
    a.addressLine1 = QString::fromUtf8(line1);
    a.city = QString::fromUtf8(city);
    a.pincode = QString::fromUtf8(pin);
    a.state = QStringLiteral("Karnataka");
    a.country = QStringLiteral("India");
    a.addressId = id;
    return a;
}

zt_core::CustomerAddress addrRulesStored(qint64 id, zt_core::AddressType type, const char* line1) {
    zt_core::CustomerAddress a;
    a.ID = id;
    a.addressType = type;
    a.addressLine1 = QString::fromUtf8(line1);
    a.city = QStringLiteral("Bengaluru");
    a.state = QStringLiteral("Karnataka");
    a.country = QStringLiteral("India");
    a.pincode = QStringLiteral("560001");
    return a;
}

}  // namespace

TEST(AddCustomerRulesTest, TheAddressListOfARequest) {
    const AddressSectionData billing = addrRulesAddress("12 MG Road");
    // The copy is taken before the blanks are added, so nothing but the padding differs.
    // buildAddresses must see through it, while pickAddresses below treats a trailing blank as a
    // difference.
    AddressSectionData sameWithSpaces = billing;
    sameWithSpaces.addressLine1 = QStringLiteral(" 12 MG Road ");
    AddressSectionData storedShipping = billing;
    // The text stays equal to the billing address. The id 41 is the sole difference, so it alone
    // explains why this address is sent and its twin without an id is not.
    storedShipping.addressId = 41;
    const AddressSectionData other = addrRulesAddress("7 Church Street");
    const AddressSectionData empty;
    struct Case {
        const char* why;
        // Each case fills both optionals. An "empty" address here is a present value with blank
        // fields, not std::nullopt, so the rule has to look at the content.
        std::optional<AddressSectionData> billing, shipping;
        bool isNew;
        std::vector<QString> types;  // empty: no list at all
    };
    const std::vector<Case> cases = {
        {"a new customer's equal shipping address is left out", billing, sameWithSpaces, true, {"BILLING"}},
        {"an edited customer's stored shipping address goes too", billing, storedShipping, false, {"BILLING", "SHIPPING"}},
        {"an edited customer's equal shipping address without id is left out", billing, billing, false, {"BILLING"}},
        {"two different addresses both go, billing first", billing, other, true, {"BILLING", "SHIPPING"}},
        {"both empty: no list", empty, empty, true, {}},
        {"an empty billing address leaves the shipping one", empty, other, true, {"SHIPPING"}},
    };
    for (const Case& c : cases) {
        const auto list = AddCustomerRules::buildAddresses(c.billing, c.shipping, QStringLiteral("9800000001"), c.isNew);
        // This stays empty both for a missing list and for a list without entries. The separate
        // has_value() check tells the two apart and demands std::nullopt when nothing is sent.
        std::vector<QString> types;
        if (list) {
            for (const auto& a : *list) types.push_back(a.addressType);
        }
        EXPECT_EQ(types, c.types) << c.why;
        EXPECT_EQ(list.has_value(), !c.types.empty()) << c.why;
    }
    const auto both = AddCustomerRules::buildAddresses(billing, storedShipping, QStringLiteral("9800000001"), false);
    // The entries are read by index below, so a missing list has to end the test here. Billing is
    // entry 0 and shipping entry 1.
    ASSERT_TRUE(both);
    // The stored id travels with the entry, and the phone passed to the call is written into the
    // entry as well.
    EXPECT_EQ((*both)[1].id, std::optional<qint64>(41));
    EXPECT_EQ((*both)[0].phone, std::optional<QString>(QStringLiteral("9800000001")));
}

TEST(AddCustomerRulesTest, TheAddressPickOfAnEditedCustomer) {
    using T = zt_core::AddressType;
    // Only a billing address: it fills both sections, the shipping one without id, and the flag is ticked.
    auto pick = AddCustomerRules::pickAddresses({addrRulesStored(5, T::billing, "12 MG Road")});
    // Both sections are dereferenced next, so a missing one must stop the test instead of being
    // read.
    ASSERT_TRUE(pick.billing && pick.shipping);
    EXPECT_EQ(pick.billing->addressId, std::optional<qint64>(5));
    // If id 5 were copied along with the text, both sections would refer to the same stored
    // address.
    EXPECT_EQ(pick.shipping->addressId, std::nullopt);
    EXPECT_TRUE(pick.sameAsBilling);
    // Both types, different: each keeps its id, the flag is off.
    pick = AddCustomerRules::pickAddresses(
        {addrRulesStored(6, T::shipping, "7 Church Street"), addrRulesStored(5, T::billing, "12 MG Road")});
    // The shipping address comes first in the input, so these ids show that the pick goes by
    // addressType and not by position.
    EXPECT_EQ(pick.billing->addressId, std::optional<qint64>(5));
    EXPECT_EQ(pick.shipping->addressId, std::optional<qint64>(6));
    EXPECT_FALSE(pick.sameAsBilling);
    // Untrimmed comparison: a trailing space makes them differ.
    pick = AddCustomerRules::pickAddresses(
        {addrRulesStored(6, T::shipping, "12 MG Road "), addrRulesStored(5, T::billing, "12 MG Road")});
    EXPECT_FALSE(pick.sameAsBilling);
    // A customer without stored addresses is valid input: the call returns normally and leaves
    // billing unset.
    EXPECT_FALSE(AddCustomerRules::pickAddresses({}).billing.has_value());
}

TEST(AddCustomerRulesTest, TaxNumberChecksAndMessages) {
    const QString gst = QStringLiteral("GST Number");
    const QString vat = QStringLiteral("VAT Number");
    struct Case {
        const char* text;
        // This is a reference to one of the two labels above, which must live as long as the table
        // does.
        const QString& label;
        // With strict, a text must have the full GST form: 14 characters fail and 15 pass. Without
        // it, "100" is enough. With settingOn false, an empty text is accepted under either label.
        bool strict, settingOn;
        std::optional<QString> message;
    };
    const std::vector<Case> cases = {
        {"", gst, true, true, QStringLiteral("GST number is required")},
        {"29ABCDE1234F1Z", gst, true, true, QStringLiteral("Enter a valid GST number")},
        {" 29abcde1234f1z5 ", gst, true, true, std::nullopt},  // trimmed and upper-cased first
        {"", gst, true, false, std::nullopt},
        {"", vat, false, true, QStringLiteral("VAT Number is required")},
        {"100", vat, false, true, std::nullopt},
        {"", vat, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddCustomerRules::validateTaxNumberFormat(QString::fromUtf8(c.text), c.label, c.strict, c.settingOn),
                  c.message)
            << c.text;
    }
    // The automatic check needs a complete number and both flags. The three calls after this one
    // each take away one of these conditions: the first flag, the second flag, then the last
    // character of the number.
    EXPECT_TRUE(AddCustomerRules::shouldAutoValidateTaxNumber(QStringLiteral("29ABCDE1234F1Z5"), true, true));
    EXPECT_FALSE(AddCustomerRules::shouldAutoValidateTaxNumber(QStringLiteral("29ABCDE1234F1Z5"), false, true));
    EXPECT_FALSE(AddCustomerRules::shouldAutoValidateTaxNumber(QStringLiteral("29ABCDE1234F1Z5"), true, false));
    EXPECT_FALSE(AddCustomerRules::shouldAutoValidateTaxNumber(QStringLiteral("29ABCDE1234F1Z"), true, true));

    // Without a server text the message is built from the label in lower case. A server text
    // containing "INVALID" is replaced by "Invalid" plus the label, and other text, such as
    // "Provider down", is passed on unchanged.
    EXPECT_EQ(AddCustomerRules::lookupMessageFromServer(vat, QString()), "Enter a valid vat number");
    EXPECT_EQ(AddCustomerRules::lookupMessageFromServer(gst, QStringLiteral("GSTIN is INVALID")), "Invalid GST Number");
    EXPECT_EQ(AddCustomerRules::lookupMessageFromServer(gst, QStringLiteral("Provider down")), "Provider down");
    // An empty label falls back to "Tax Number", so the message never starts with a blank.
    EXPECT_EQ(AddCustomerRules::taxValidationInProgressMessage(QString()), "Tax Number validation is in progress");
    EXPECT_EQ(AddCustomerRules::fetchingTaxDetailsText(vat), "Fetching VAT details");
    // The result is the ten characters after the first two, in upper case: 29|abcde1234f|1z5 gives
    // ABCDE1234F. A text of 11 characters is too short and gives an empty string, not a partial
    // result.
    EXPECT_EQ(AddCustomerRules::extractPanFromGst(QStringLiteral("29abcde1234f1z5")), "ABCDE1234F");
    EXPECT_EQ(AddCustomerRules::extractPanFromGst(QStringLiteral("29ABCDE1234")), "");
}

TEST(AddCustomerRulesTest, TheBillingAddressOfARegistration) {
    // The data is wrapped in the response envelope and read through fromJson, so these checks
    // cover the parsing together with the rule. It is taken by value, which leaves the caller's
    // object usable for the next variation.
    const auto answer = [](zt_core::Json data, bool status = true) {
        return zt_core::GstDetailsResponse::fromJson({{"status", status}, {"message", "ok"}, {"data", std::move(data)}});
    };
    // The values mix padded strings with plain numbers. Floor 3 and pin 560001 are JSON integers
    // and still have to arrive as the texts "3" and "560001".
    zt_core::Json full = {{"AddrBno", " 12 "}, {"AddrFlno", 3},         {"AddrBnm", "Demo Towers"}, {"AddrSt", "MG Road"},
                          {"AddrLoc", " Bengaluru "}, {"AddrPncd", 560001}, {"state", " Karnataka "}};
    auto address = AddCustomerRules::addressFromGst(answer(full), QStringLiteral("India"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->addressLine1, "12, 3, Demo Towers");
    EXPECT_EQ(address->addressLine2, "MG Road");
    EXPECT_EQ(address->city, "Bengaluru");
    EXPECT_EQ(address->state, "Karnataka");
    EXPECT_EQ(address->pincode, "560001");
    EXPECT_EQ(address->country, "India");
    EXPECT_EQ(address->addressId, std::nullopt);  // saved as a new address
    // A floor of 0, or none at all, leaves only number and name.
    for (const zt_core::Json& floor : {zt_core::Json(0), zt_core::Json(nullptr)}) {
        // Each pass changes a fresh copy, so the other fields keep their values and the floor is
        // the one thing that varies.
        zt_core::Json noFloor = full;
        noFloor["AddrFlno"] = floor;
        EXPECT_EQ(AddCustomerRules::addressFromGst(answer(noFloor), QStringLiteral("India"))->addressLine1,
                  "12, Demo Towers");
    }
    // A registration without a pin code leaves the pin code empty.
    for (const zt_core::Json& pin : {zt_core::Json(nullptr), zt_core::Json("none"), zt_core::Json(0)}) {
        // Null, a text that is no number, and 0 all count as no pin code. Without this rule the
        // page would show "none" or "0" as a pin.
        zt_core::Json noPin = full;
        noPin["AddrPncd"] = pin;
        EXPECT_EQ(AddCustomerRules::addressFromGst(answer(noPin), QStringLiteral("India"))->pincode, "") << pin.dump();
    }
    zt_core::Json withoutPin = full;
    // An absent key is a different case from a key holding null, because the lookup itself finds
    // nothing.
    withoutPin.erase("AddrPncd");
    EXPECT_EQ(AddCustomerRules::addressFromGst(answer(withoutPin), QStringLiteral("India"))->pincode, "");
    // Status true without data fills nothing; nor does a negative answer.
    EXPECT_FALSE(AddCustomerRules::addressFromGst(
        zt_core::GstDetailsResponse::fromJson({{"status", true}, {"message", "ok"}}), QStringLiteral("India")));
    // The data is complete here, so the refusal comes from the status alone.
    EXPECT_FALSE(AddCustomerRules::addressFromGst(answer(full, false), QStringLiteral("India")));
}

TEST(AddCustomerRulesTest, WhereASearchTextGoes) {
    using L = AddCustomerRules::LabelTarget;
    // Ten digits are taken as a phone number and a text of letters as a name. Five digits fit
    // neither and are dropped, so they do not end up in the name field.
    EXPECT_EQ(AddCustomerRules::labelTarget(QStringLiteral("9876543210")), L::phone);
    EXPECT_EQ(AddCustomerRules::labelTarget(QStringLiteral("Asha")), L::name);
    EXPECT_EQ(AddCustomerRules::labelTarget(QStringLiteral("12345")), L::dropped);
}

TEST(AddCustomerRulesTest, TheStateListResolvesTheStateText) {
    const std::vector<zt_core::StateData> states = {{1, QStringLiteral("Karnataka"), QStringLiteral("KA")},
                                                    {2, QStringLiteral("Kerala"), QStringLiteral("KL")}};
    // The text is trimmed and compared without regard to case, with the short code as well as with
    // the name. The answer is the name as the list spells it, so " ka " becomes "Karnataka".
    EXPECT_EQ(AddCustomerRules::resolveStateValue(QStringLiteral(" ka "), states), std::optional<QString>("Karnataka"));
    EXPECT_EQ(AddCustomerRules::resolveStateValue(QStringLiteral("KERALA"), states), std::optional<QString>("Kerala"));
    EXPECT_EQ(AddCustomerRules::resolveStateValue(QStringLiteral("Goa"), states), std::nullopt);
    // The answer is a zero-based position in the given list, so it holds only for that same list.
    // "kl" matches the second entry, which is 1.
    EXPECT_EQ(AddCustomerRules::preselectedState(QStringLiteral("kl"), states), std::optional<std::size_t>(1));
}

TEST(AddCustomerRulesTest, AddressFieldsBecomeRequiredTogether) {
    AddressSectionData onlyCity;
    onlyCity.city = QStringLiteral("Pune");
    EXPECT_EQ(AddCustomerRules::validatePincode(onlyCity), std::optional<QString>("Pincode is required"));
    EXPECT_EQ(AddCustomerRules::validateAddressLine1(onlyCity), std::nullopt);  // neither state nor country
    AddressSectionData onlyState;
    onlyState.state = QStringLiteral("Goa");
    EXPECT_EQ(AddCustomerRules::validateCountry(onlyState), std::optional<QString>("Country Name is required"));
    EXPECT_EQ(AddCustomerRules::validateAddressLine1(onlyState), std::optional<QString>("Address is required"));
    // The pin has six digits but starts with 0, so a check of the length alone would let it pass.
    AddressSectionData zeroPin = addrRulesAddress("1 Main", "Pune", "012345");
    EXPECT_EQ(AddCustomerRules::validatePincode(zeroPin), std::optional<QString>("Enter a valid 6-digit pincode"));
    const AddressSectionData empty;
    // The four checks are held as function pointers in one list, which works as long as they share
    // one signature. An address with nothing filled in must pass them all.
    for (const auto& check : {AddCustomerRules::validateAddressLine1, AddCustomerRules::validatePincode,
                              AddCustomerRules::validateCity, AddCustomerRules::validateCountry}) {
        EXPECT_EQ(check(empty), std::nullopt);
    }
}

TEST(AddCustomerRulesTest, PhoneChangeOnlyWhenEditingAChangedLoadedPhone) {
    // Each of the first three calls takes away one condition while the two numbers still differ,
    // so an equal phone cannot be the reason for the refusal.
    EXPECT_FALSE(AddCustomerRules::phoneChangeRequest(false, true, QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(AddCustomerRules::phoneChangeRequest(true, false, QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(AddCustomerRules::phoneChangeRequest(true, true, std::nullopt, QStringLiteral("2")));
    const auto change = AddCustomerRules::phoneChangeRequest(true, true, QStringLiteral("9800000001"),
                                                             QStringLiteral("9811111111"));
    ASSERT_TRUE(change);
    // Both values are checked so that a swap of the old and the new number would show.
    EXPECT_EQ(change->oldPhone, "9800000001");
    EXPECT_EQ(change->phone, "9811111111");
}

// ---- the page's state holders ----

namespace {

// Records the index of the state's alternative at each change while run is executed. run has to
// finish its work before it returns, as the awaiting callers do, because the slot writes into the
// local vector.
template <typename Holder>
std::vector<std::size_t> addCustomerStatesOf(Holder& holder, std::function<void()> run) {
    std::vector<std::size_t> seen;
    // The state is read inside the slot, so the holder must set its new state before it emits the
    // signal.
    QObject::connect(&holder, &zt_core::StateNotifier::stateChanged, &holder,
                     [&seen, &holder] { seen.push_back(holder.state().index()); });
    run();
    return seen;
}

}  // namespace

TEST(AddCustomerHoldersTest, TheSaveSendsThePhoneChangeFirstAndStopsWhenItFails) {
    struct Case {
        const char* why;
        bool withPhone, phoneFails, createFails;
        std::vector<QString> calls;
        std::size_t last;  // index in CreateCustomerState
    };
    // In the last column 2 is the end of a successful save and 3 the end of a failed one,
    // whichever of the two calls failed.
    const std::vector<Case> cases = {
        {"create only", false, false, false, {"create"}, 2},
        {"phone change, then create", true, false, false, {"phone", "create"}, 2},
        {"a failed phone change sends no create", true, true, false, {"phone"}, 3},
        {"a failed create", false, false, true, {"create"}, 3},
    };
    for (const Case& c : cases) {
        std::vector<QString> calls;
        // Both fakes note their name before they answer, so the vector shows the order of the
        // calls and whether create was reached at all. They refer to calls and c, which outlive
        // the awaited save.
        rodi::CreateCustomerCubit holder(
            [&](zt_core::UpdateCustomerPhoneRequest) -> QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> {
                calls.push_back(QStringLiteral("phone"));
                if (c.phoneFails) co_return zt_core::Error<zt_core::GenericApiResponse>{QStringLiteral("No"), 500};
                co_return zt_core::Result<zt_core::GenericApiResponse>{{}};
            },
            [&](zt_core::CustomerCreateRequest) -> QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> {
                calls.push_back(QStringLiteral("create"));
                if (c.createFails) co_return zt_core::Error<zt_core::CustomerDetail>{QStringLiteral("Failed to save customer"), 400};
                co_return zt_core::Result<zt_core::CustomerDetail>{{}};
            });
        // A missing request means the phone did not change, and saveCustomer then goes straight to
        // create.
        std::optional<zt_core::UpdateCustomerPhoneRequest> phone;
        if (c.withPhone) phone = zt_core::UpdateCustomerPhoneRequest{QStringLiteral("1"), QStringLiteral("2")};
        // Awaiting the task here makes sure that the recorder has seen every change before the
        // vector is compared.
        const auto seen = addCustomerStatesOf(holder, [&] { zt_testing::await(holder.saveCustomer(phone, {})); });
        EXPECT_EQ(calls, c.calls) << c.why;
        // Two changes are expected even when both calls run: a successful phone change emits no
        // state of its own between Loading and the final one.
        ASSERT_EQ(seen.size(), 2u) << c.why;
        EXPECT_EQ(seen[0], 1u) << c.why << ": Loading first";
        EXPECT_EQ(seen[1], c.last) << c.why;
    }
}

TEST(AddCustomerHoldersTest, TheStateListAndThePostOffices) {
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. Without
    // it the exception would leave the plain call instead of arising inside the task.
    rodi::GetStateCubit failing([](std::optional<QString>) -> QCoro::Task<std::vector<zt_core::StateData>> {
        throw std::runtime_error("no table");
        co_return std::vector<zt_core::StateData>{};
    });
    zt_testing::await(failing.getStates());
    EXPECT_TRUE(std::holds_alternative<rodi::GetStateError>(failing.state()));
    // The variable starts with a value, so finding std::nullopt later proves that the loader ran
    // and was given no country.
    std::optional<QString> asked = QStringLiteral("unset");
    rodi::GetStateCubit listing([&asked](std::optional<QString> country) -> QCoro::Task<std::vector<zt_core::StateData>> {
        asked = country;
        co_return std::vector<zt_core::StateData>{};
    });
    zt_testing::await(listing.getStates());
    EXPECT_EQ(asked, std::nullopt) << "without a country: every state";
    // An empty list is still a result. The error state is reached through a failing loader, as
    // above.
    ASSERT_TRUE(std::holds_alternative<rodi::GetStateResult>(listing.state()));

    rodi::GetPostalAddressCubit postal(
        [](QString pin) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::PostalAddress>>> {
            if (pin == u"999999") co_return zt_core::Error<std::vector<zt_core::PostalAddress>>{QStringLiteral("No records found"), 400};
            zt_core::PostalAddress office;
            office.District = QStringLiteral("Bengaluru");
            co_return zt_core::Result<std::vector<zt_core::PostalAddress>>{{office}};
        });
    EXPECT_EQ(zt_testing::await(postal.getInstantPostalAddress(QStringLiteral("560001"))).size(), 1u);
    // A failed lookup reaches the caller as an empty list, so it looks the same as a pin code
    // without post offices.
    EXPECT_TRUE(zt_testing::await(postal.getInstantPostalAddress(QStringLiteral("999999"))).empty());
    // The state does not change to a result or an error here, so a caller has to take the offices
    // from the returned list.
    EXPECT_TRUE(std::holds_alternative<rodi::GetPostalAddressLoading>(postal.state())) << "it stays Loading";
}
