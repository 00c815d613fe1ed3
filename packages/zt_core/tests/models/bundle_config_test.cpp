/*
 * Pins the JSON written by a bundle product's settings, by a group and by a whole bundle, and
 * shows when a bundle counts as having groups. One member is built into a group and the group into
 * a bundle, so the later checks rest on the values set first.
 */
#include <gtest/gtest.h>

#include "zt_core/models/catalogue/bundle_config.h"

using namespace zt_core;

// The configuration's JSON forms are output only; their key order is what
// the bundle page and its logs rely on.
TEST(BundleConfigTest, JsonFormsKeepTheirKeyOrder) {
    BundleProduct member;
    member.config = BundleProductConfig{.bundleId = 1, .productId = 100, .setAsDefault = true, .bundleGroupId = -1,
                                        .minQty = 0, .maxQty = 2, .price = 0};
    member.product.id = 100;
    member.product.name = QStringLiteral("Fries");
    EXPECT_EQ(member.config.toJson().dump(),
              R"({"bundleId":1,"productId":100,"setAsDefault":true,"bundleGroupId":-1,"minQty":0.0,"maxQty":2.0,"price":0.0})");
    const BundleGroup group = BundleGroup::none(1, 10, {member}, 3);
    const Json json = group.toJson();
    // The expected order is not alphabetical, so a Json type that sorted its keys would fail here.
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"groupId", "groupName", "productId", "bundleId", "products", "qty"}));
    EXPECT_EQ(json["groupName"].get<std::string>(), "Bundle");
    EXPECT_EQ(json["products"][0]["product"].dump(), member.product.toJson().dump());
    Bundle bundle{10, {}, {group}};
    EXPECT_FALSE(bundle.hasGroup()) << "only the implicit group";
    // A second entry turns hasGroup true, even though it is a copy of the same implicit group.
    bundle.groups.push_back(group);
    EXPECT_TRUE(bundle.hasGroup());
    EXPECT_EQ(bundle.toJson().begin().key(), "bundle");
}
