/*
 * Checks how catalogue replies for custom attributes, manufacturers and global types are read and
 * written, and how industry codes become typed values. A reply without its main list fails with
 * JsonReadError, while single fields are converted where possible. Main industry codes are matched
 * exactly and throw when unknown, whereas unknown sub type codes fall back to undefined. Several
 * tests compare dumped JSON text, so key order and value types are part of what they hold fixed.
 */
#include <gtest/gtest.h>

#include "catalogue_samples.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/catalogue/manufacturer_response.h"

using namespace zt_core;
using namespace catalogue_test;

// An attribute's flags may arrive as numbers or text and are written back as JSON booleans.
TEST(CatalogueCustomAttribute, FlagsAreWrittenAsFlagsAndIdFirst) {
    // The input mixes forms on purpose and puts attributeID before ID, so the order written must
    // come from the model and not from the reply.
    const Json in = {{"attributeID", 11}, {"ID", 2},          {"name", "Expiry"},     {"linkedTo", "BATCH"},
                     {"isMandatory", 1},  {"isUnique", "0"},  {"isActive", "true"},   {"printOnBill", 1},
                     {"maxLength", "20"}, {"minLength", 1.0}, {"allowedSymbols", "-"}};
    const CustomAttributeDto attribute = CustomAttributeDto::fromJson(in);
    EXPECT_TRUE(attribute.isMandatory);
    EXPECT_FALSE(attribute.isUnique);
    EXPECT_TRUE(attribute.isActive);
    EXPECT_EQ(attribute.maxLength, 20);
    // The decimal 1.0 is not taken as a whole number and gives -1, although the text "20" was read
    // as 20.
    EXPECT_EQ(attribute.minLength, -1);

    const Json out = attribute.toJson();
    const std::vector<std::string> expected = {"ID",
                                               "attributeID",
                                               "name",
                                               "category",
                                               "type",
                                               "options",
                                               "unit",
                                               "description",
                                               "linkedTo",
                                               "isMandatory",
                                               "isUnique",
                                               "isActive",
                                               "isSystem",
                                               "timezone",
                                               "creationTimeLocal",
                                               "creationTimeUTC",
                                               "printOnBill",
                                               "maxLength",
                                               "minLength",
                                               "showBarcodeScanOption",
                                               "maxStringLength",
                                               "allowedAlphabets",
                                               "allowedNumbers",
                                               "allowedSymbols",
                                               "allowPreviousSelection",
                                               "attributeValue"};
    // Keys that were not in the input are written as well, so the full list is compared and not
    // just the fields that were sent.
    EXPECT_EQ(keysOf(out), expected);
    EXPECT_EQ(out["isMandatory"], true);
    EXPECT_EQ(out["printOnBill"], true);
    EXPECT_EQ(out["maxLength"], 20);
    // The -1 from the failed read is written as a number, not as null, so it stays distinct from a
    // length that was never set.
    EXPECT_EQ(out["minLength"], -1);
    EXPECT_TRUE(out["attributeValue"].is_null());
    // Reading the written form and writing it again must change nothing: true stays true and -1
    // stays -1.
    EXPECT_EQ(CustomAttributeDto::fromJson(out).toJson().dump(), out.dump());
}

// An object filled field by field does not pass through fromJson, so its untouched lengths are
// unset and come out as null. Its untouched flags come out as false rather than null.
TEST(CatalogueCustomAttribute, BuiltFromARowWritesFalseAndNull) {
    CustomAttributeDto row;
    row.attributeID = 5;
    row.name = "Size";
    row.linkedTo = "VARIANT";
    const Json out = row.toJson();
    for (const char* flag : {"isMandatory", "isUnique", "isActive", "isSystem", "printOnBill", "showBarcodeScanOption",
                             "allowPreviousSelection"}) {
        EXPECT_EQ(out[flag], false) << flag;
    }
    for (const char* unset : {"maxLength", "minLength", "maxStringLength", "allowedAlphabets", "attributeValue"}) {
        EXPECT_TRUE(out[unset].is_null()) << unset;
    }
    // The text form spells out a missing attributeValue as null.
    EXPECT_EQ(row.toString(), "(attributeID: 5, name: Size, linkedTo: VARIANT, attributeValue: null)");
}

// An attribute with nothing but its id is accepted, but the list around it is strict: a missing
// data key or an entry that is not an object fails the reply.
TEST(CatalogueCustomAttribute, ReplyNeedsItsList) {
    const Json reply = {{"status", true}, {"data", Json::array({Json{{"attributeID", 1}}})}};
    const CustomAttributeResponse response = CustomAttributeResponse::fromJson(reply);
    EXPECT_TRUE(response.status);
    ASSERT_EQ(response.data.size(), 1u);
    EXPECT_THROW(CustomAttributeResponse::fromJson(without(reply, "data")), JsonReadError);
    EXPECT_THROW(CustomAttributeResponse::fromJson(with(reply, "data", Json::array({true}))), JsonReadError);
}

TEST(CatalogueManufacturer, ReadsTheList) {
    // The id sent as the text "3" is read as a number, and a missing status reads as false without
    // failing the reply.
    const ManufacturerResponse response = ManufacturerResponse::fromJson(
        Json{{"data", Json::array({Json{{"manufacturerID", "3"}, {"isActive", 1}, {"manufacturerName", "Acme"}}})}});
    ASSERT_EQ(response.data.size(), 1u);
    EXPECT_EQ(response.data[0].manufacturerID, 3);
    EXPECT_EQ(response.data[0].manufacturerName, "Acme");
    EXPECT_FALSE(response.status);
    // A true status does not make up for the missing list.
    EXPECT_THROW(ManufacturerResponse::fromJson(Json{{"status", true}}), JsonReadError);
}

// Reading and writing must give back the same text, so the sample uses the key order and value
// types the model writes, such as isTypeActive as 1 and not true.
TEST(CatalogueGlobalType, RoundTripAndRequiredValues) {
    const Json type = {{"typeID", 2},
                       {"type", "Colour"},
                       {"isTypeActive", 1},
                       {"typeValues", Json::array({kGlobalTypeValueKeys, kGlobalTypeValueKeys})}};
    const Json reply = {{"globalTypeInformation", Json::array({type})}};
    const GlobalTypeInformationResponse response = GlobalTypeInformationResponse::fromJson(reply);
    ASSERT_EQ(response.globalTypeInformation.size(), 1u);
    EXPECT_EQ(response.globalTypeInformation[0].typeValues.size(), 2u);
    EXPECT_EQ(response.toJson().dump(), reply.dump());

    // A type without its values is refused instead of being read with an empty list.
    EXPECT_THROW(GlobalTypeInformationDTO::fromJson(without(type, "typeValues")), JsonReadError);
    EXPECT_THROW(GlobalTypeInformationResponse::fromJson(Json::object()), JsonReadError);
}

// Codes must match to the letter: lower case, mixed case, a leading space and the shortened "SPA"
// all throw. The code for spa is "SPA_AND_SALON", so neither the enum name nor its text form can
// stand in for it.
TEST(CatalogueIndustry, TypeCodesAreExact) {
    const struct {
        const char* code;
        // An empty optional marks a code that must throw; the text beside it is then not looked
        // at.
        std::optional<IndustryType> type;
        const char* text;
    } cases[] = {
        {"FOOD", IndustryType::food, "IndustryType.food"},
        {"SPA_AND_SALON", IndustryType::spa, "IndustryType.spa"},
        {"ELECTRONIC", IndustryType::electronic, "IndustryType.electronic"},
        {"GROCERY", IndustryType::grocery, "IndustryType.grocery"},
        {"RETAIL", IndustryType::retail, "IndustryType.retail"},
        {"OTHER", IndustryType::other, "IndustryType.other"},
        {"retail", std::nullopt, ""},
        {"Retail", std::nullopt, ""},
        {"SPA", std::nullopt, ""},
        {" RETAIL", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        if (c.type) {
            EXPECT_EQ(industryTypeFromType(c.code), *c.type) << c.code;
            // The type has to lead back to the same code, so the two lookups must be changed
            // together when a type is added.
            EXPECT_EQ(industryTypeCode(*c.type), c.code);
            EXPECT_EQ(toString(*c.type), c.text);
        } else {
            EXPECT_THROW(industryTypeFromType(c.code), UnknownIndustryTypeError) << c.code;
        }
    }
}

// Sub types match case too, so "QSR" is known and "qsr" is not, but a miss gives undefined instead
// of an error. Callers cannot tell an unknown code from an empty one or from "UNDEFINED" by the
// result.
TEST(CatalogueIndustry, SubTypesFallBackToUndefined) {
    const struct {
        const char* code;
        IndustrySubType subType;
    } cases[] = {
        {"ZEZA_ROVU", IndustrySubType::dedododi},  {"QSR", IndustrySubType::qsr},
        {"qsr", IndustrySubType::undefined},       {"", IndustrySubType::undefined},
        {"UNDEFINED", IndustrySubType::undefined},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(industrySubTypeFromType(c.code), c.subType) << c.code;
    }
    EXPECT_EQ(toString(IndustrySubType::qsr), "IndustrySubType.qsr");
    EXPECT_EQ(toString(IndustrySubType::dedododi), "IndustrySubType.dedododi");
    EXPECT_EQ(toString(IndustrySubType::undefined), "IndustrySubType.undefined");
}

// The factory joins both rules: the main type must be known, while any unknown sub type becomes
// undefined.
TEST(CatalogueIndustry, FactoryNeedsAKnownType) {
    EXPECT_EQ(IndustryFactory::getIndustry("FOOD", "ZEZA_ROVU"),
              (Industry{IndustryType::food, IndustrySubType::dedododi}));
    EXPECT_EQ(IndustryFactory::getIndustry("RETAIL", "anything"),
              (Industry{IndustryType::retail, IndustrySubType::undefined}));
    // The default is the same pair that "RETAIL" with an unknown sub type gives.
    EXPECT_EQ(Industry::defaultIndustry(), (Industry{IndustryType::retail, IndustrySubType::undefined}));
    // The known sub type "QSR" does not help, because the lower case main type fails the exact
    // match.
    EXPECT_THROW(IndustryFactory::getIndustry("food", "QSR"), UnknownIndustryTypeError);
}
