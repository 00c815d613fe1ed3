#include <gtest/gtest.h>

#include "catalogue_samples.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"

using namespace zt_core;
using namespace catalogue_test;

namespace {

Json department() {
    return Json{{"departmentID", 3},
                {"departmentName", "Bakery"},
                {"departmentDescription", "Breads"},
                {"sortOrder", 1},
                {"departmentType", "FOOD"},
                {"imageLocation", "d/3.png"},
                {"departmentPaymentConfig", "CASH,CARD"},
                {"categoryDepartment", Json::array({kCategoryDepartmentKeys})},
                {"subCategoryDepartment", Json::array({Json{{"subCategoryID", 5}}, 6, "as sent"})},
                {"productDepartrment", Json::array({kProductDepartmentKeys, kProductDepartmentKeys})},
                {"departmentUserConfig", Json::array({kDepartmentUserConfigKeys})},
                {"departmentSalesOrderConfig", Json::array({kDepartmentSalesOrderConfigKeys})}};
}

}  // namespace

TEST(CatalogueBrandAndCategory, EmptyNamesGetAPlaceholderButAbsentOnesStayEmpty) {
    const struct {
        Json name;
        const char* brand;
        const char* category;
    } cases[] = {
        {"", "-", "Unknown"},
        {nullptr, "", ""},
        {"Amul", "Amul", "Amul"},
        {12, "12", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrandDTO::fromJson(Json{{"brandName", c.name}}).brandName, c.brand) << c.name.dump();
        EXPECT_EQ(CategoryDto::fromJson(Json{{"categoryName", c.name}}).categoryName, c.category) << c.name.dump();
    }
    EXPECT_EQ(BrandDTO::fromJson(Json::object()).brandName, "");
    EXPECT_EQ(CategoryDto::fromJson(Json::object()).categoryName, "");
}

TEST(CatalogueBrandAndCategory, RoundTrips) {
    EXPECT_EQ(BrandDTO::fromJson(kBrandKeys).toJson().dump(), kBrandKeys.dump());
    EXPECT_EQ(CategoryDto::fromJson(kCategoryKeys).toJson().dump(), kCategoryKeys.dump());
    EXPECT_EQ(SubCategoryDto::fromJson(kSubCategoryKeys).toJson().dump(), kSubCategoryKeys.dump());

    const Json brands = {{"brandList", Json::array({kBrandKeys, kBrandKeys})}};
    EXPECT_EQ(BrandListResponse::fromJson(brands).toJson().dump(), brands.dump());
}

TEST(CatalogueBrandAndCategory, ReplyListsAreRequired) {
    const Json both = {{"categoryList", Json::array({kCategoryKeys})},
                       {"subCategoryList", Json::array({kSubCategoryKeys, kSubCategoryKeys})}};
    const CategoryResponse response = CategoryResponse::fromJson(both);
    EXPECT_EQ(response.categoryList.size(), 1u);
    EXPECT_EQ(response.subCategoryList.size(), 2u);

    EXPECT_THROW(CategoryResponse::fromJson(without(both, "subCategoryList")), JsonReadError);
    EXPECT_THROW(CategoryResponse::fromJson(without(both, "categoryList")), JsonReadError);
    EXPECT_THROW(CategoryResponse::fromJson(with(both, "subCategoryList", nullptr)), JsonReadError);
    EXPECT_THROW(BrandListResponse::fromJson(Json::object()), JsonReadError);
    EXPECT_THROW(BrandListResponse::fromJson(Json{{"brandList", Json::array({nullptr})}}), JsonReadError);
}

TEST(CatalogueDepartment, RoundTripKeepsAttachmentsAndTheirOrder) {
    const Json in = department();
    const DepartmentDTO dto = DepartmentDTO::fromJson(in);
    EXPECT_EQ(dto.productDepartrment.size(), 2u);
    EXPECT_EQ(dto.subCategoryDepartment.size(), 3u);
    EXPECT_EQ(dto.toJson().dump(), in.dump());
}

TEST(CatalogueDepartment, SubCategoryListIsOptionalButMustBeAList) {
    const Json fromNull = DepartmentDTO::fromJson(with(department(), "subCategoryDepartment", nullptr)).toJson();
    EXPECT_EQ(fromNull["subCategoryDepartment"], Json::array());
    const Json out = DepartmentDTO::fromJson(without(department(), "subCategoryDepartment")).toJson();
    EXPECT_EQ(out["subCategoryDepartment"], Json::array());
    EXPECT_EQ(keysOf(out), keysOf(department()));  // still written in its place

    for (const Json& bad : {Json("5,6"), Json::object(), Json(5)}) {
        EXPECT_THROW(DepartmentDTO::fromJson(with(department(), "subCategoryDepartment", bad)), JsonReadError)
            << bad.dump();
    }
}

TEST(CatalogueDepartment, TheOtherAttachmentsAreRequired) {
    for (const char* key :
         {"categoryDepartment", "productDepartrment", "departmentUserConfig", "departmentSalesOrderConfig"}) {
        EXPECT_THROW(DepartmentDTO::fromJson(without(department(), key)), JsonReadError) << key;
        EXPECT_THROW(DepartmentDTO::fromJson(with(department(), key, Json::array({1}))), JsonReadError) << key;
    }
    // The misspelt key is the one the back office sends; the right spelling is not read.
    Json renamed = without(department(), "productDepartrment");
    renamed["productDepartment"] = Json::array();
    EXPECT_THROW(DepartmentDTO::fromJson(renamed), JsonReadError);
}

TEST(CatalogueDepartment, ReplyDataMustBeAList) {
    const Json reply = {{"data", Json::array({department(), department()})}};
    EXPECT_EQ(DepartmentResponse::fromJson(reply).data.size(), 2u);
    for (const Json& bad : {Json(nullptr), Json::object(), Json("[]"), Json::array({"x"})}) {
        EXPECT_THROW(DepartmentResponse::fromJson(Json{{"data", bad}}), JsonReadError) << bad.dump();
    }
    EXPECT_THROW(DepartmentResponse::fromJson(Json::object()), JsonReadError);
}

TEST(CatalogueMeasurementUnitDto, RoundTripAndRequiredList) {
    const MeasurementUnitDto unit = MeasurementUnitDto::fromJson(kMeasurementUnitDtoKeys);
    EXPECT_EQ(unit.toJson().dump(), kMeasurementUnitDtoKeys.dump());

    const MeasurementUnitResponse response =
        MeasurementUnitResponse::fromJson(Json{{"data", Json::array({kMeasurementUnitDtoKeys})}});
    ASSERT_EQ(response.data.size(), 1u);
    EXPECT_EQ(response.data[0].name, unit.name);
    for (const Json& bad : {Json(nullptr), Json::object(), Json::array({Json::array()})}) {
        EXPECT_THROW(MeasurementUnitResponse::fromJson(Json{{"data", bad}}), JsonReadError) << bad.dump();
    }
    EXPECT_THROW(MeasurementUnitResponse::fromJson(Json::object()), JsonReadError);
}
