/*
 * Checks how chosen bundles are compared and hashed, and how bundle data is read from JSON at
 * three places: a chosen group, the text held on an order line, and the downloaded catalogue. The
 * helpers build cart lines with fixed values, so a case can change one field and show whether that
 * field counts towards equality. The reading tests separate input that falls back to a default
 * from input that throws JsonReadError. That difference varies from key to key, so a change to one
 * reader should be checked against its own cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/order/answers/order_item_detail_dto.h"
#include "zt_core/models/sale/bundle_detail_dto.h"
#include "zt_core/models/sale/cart_item.h"

using namespace zt_core;

namespace {

// Takes the text and the id separately, so a case can change the text while the id stays the same.
MeasurementUnit unit(const QString& text, qint64 id) {
    MeasurementUnit u;
    u.displayText = text;
    u.unitId = id;
    return u;
}

// The name is derived from the product id, so child(11, 1, 50) is called "Child 11". Modifiers,
// actual price and batch variant stay at their defaults, which lets a case set one of them and
// differ from the base.
CartItem child(qint64 productId, double qty, double price) {
    CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Child %1").arg(productId);
    c.qty = qty;
    c.price = price;
    c.taxIds = QStringList{"1"};
    c.unit = unit("Kg", 4);
    return c;
}

// Group name and id are fixed, so two groups from this helper differ just by the lines passed in.
SelectedBundleGroup group(std::vector<CartItem> lines) { return SelectedBundleGroup{"Mains", 3, std::move(lines)}; }

// Hands the model's own hashCode to std::unordered_set. The set also needs operator==, and equal
// bundles must give equal hashes or duplicates would land in different buckets.
struct BundleHash {
    std::size_t operator()(const SelectedBundle& b) const { return b.hashCode(); }
};

std::string dumped(const Json& j) { return j.dump(); }

}  // namespace

// The child-line signature decides when two chosen groups, and so two bundle
// lines, are the same: what, how much, at what price, in which unit.
TEST(BundleChildLineSignature, DecidesWhenTwoChosenGroupsAreTheSame) {
    const SelectedBundleGroup base = group({child(11, 1, 50), child(12, 2, 30)});
    // A case makes one kind of change to a copy of the base group and says whether the copy must
    // still equal it.
    struct Case {
        const char* name;
        // Works in place on the copy made for its case, so the cases do not affect one another.
        std::function<void(SelectedBundleGroup&)> change;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"lines swapped", [](SelectedBundleGroup& g) { std::swap(g.cartItem[0], g.cartItem[1]); }, false},
        {"name only", [](SelectedBundleGroup& g) { g.cartItem[0].name = "Renamed"; }, true},
        {"tax ids only", [](SelectedBundleGroup& g) { g.cartItem[1].taxIds = QStringList{"7", "8"}; }, true},
        {"charge ids and image", [](SelectedBundleGroup& g) {
             g.cartItem[0].chargeIds = QStringList{"2"};
             g.cartItem[0].image = "x.png";
         }, true},
        {"group name only", [](SelectedBundleGroup& g) { g.groupName = "Other"; }, true},
        {"quantity only", [](SelectedBundleGroup& g) { g.cartItem[1].qty = 3; }, false},
        {"unit text only (same unit id)", [](SelectedBundleGroup& g) { g.cartItem[0].unit = unit("Gram", 4); }, false},
        {"unit dropped", [](SelectedBundleGroup& g) { g.cartItem[0].unit.reset(); }, false},
        {"price", [](SelectedBundleGroup& g) { g.cartItem[0].price = 51; }, false},
        {"actual price", [](SelectedBundleGroup& g) { g.cartItem[0].actualPrice = 50; }, false},
        {"batch variant", [](SelectedBundleGroup& g) { g.cartItem[0].batchVariantId = 9; }, false},
        {"empty modifier list against none", [](SelectedBundleGroup& g) {
             // The base line has no modifiers set at all, and an engaged but empty list counts as
             // different from that. Turning one into the other while loading or saving would split
             // lines that should match.
             g.cartItem[0].modifiers = std::vector<SelectedModifier>{};
         }, false},
        {"group id", [](SelectedBundleGroup& g) { g.groupId = 4; }, false},
        {"one line fewer", [](SelectedBundleGroup& g) { g.cartItem.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        SelectedBundleGroup other = base;
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.name;
        // Equality has to be symmetric, so the comparison is repeated with the sides exchanged.
        EXPECT_EQ(other == base, c.equal) << c.name << " (reversed)";
        // Hashes are compared just for equal groups, since unequal ones may collide without
        // breaking the contract.
        if (c.equal) {
            EXPECT_EQ(base.hashCode(), other.hashCode()) << c.name;
        }
    }
    const SelectedBundleGroup& self = base;
    EXPECT_TRUE(base == self);
}

// Two modifiers with the same group id 1 and product id 3 match although their own ids are 2 and
// 20. Changing the product id to 4 makes them differ. The hash must leave out the modifier id as
// well, or equal groups would hash apart.
TEST(BundleChildLineSignature, ModifiersCompareByTheChoiceAndHashAlike) {
    SelectedModifier a;
    a.group.groupId = 1;
    a.modifier.id = 2;
    a.product.id = 3;
    SelectedModifier sameChoice = a;
    sameChoice.modifier.id = 20;  // another record of the same choice
    SelectedBundleGroup left = group({child(11, 1, 50)});
    SelectedBundleGroup right = left;
    left.cartItem[0].modifiers = std::vector<SelectedModifier>{a};
    right.cartItem[0].modifiers = std::vector<SelectedModifier>{sameChoice};
    EXPECT_TRUE(left == right);
    EXPECT_EQ(left.hashCode(), right.hashCode());
    right.cartItem[0].modifiers->front().product.id = 4;
    EXPECT_FALSE(left == right);
}

// Renaming a child, clearing tax ids and setting the bundle's amountDetail leave a bundle equal to
// the first. Raising the second child's quantity from 2 to 4 does not. Three inserts therefore
// leave two entries.
TEST(BundleChildLineSignature, EqualBundlesMeetOnceInAHashedSet) {
    SelectedBundle first;
    first.info.bundleId = 70;
    first.groups = {group({child(11, 1, 50), child(12, 2, 30)})};
    SelectedBundle renamed = first;
    renamed.groups[0].cartItem[0].name = "Another name";
    renamed.groups[0].cartItem[1].taxIds = QStringList{};
    renamed.amountDetail = AmountDetail::amount(5);
    SelectedBundle moreOfOne = first;
    moreOfOne.groups[0].cartItem[1].qty = 4;

    std::unordered_set<SelectedBundle, BundleHash> lines{first, renamed, moreOfOne};
    EXPECT_EQ(lines.size(), 2u);
    // The set may hold first rather than renamed, yet looking up renamed still finds it, because
    // lookup goes by hash and equality.
    EXPECT_EQ(lines.count(renamed), 1u);
}

TEST(BundleSelectedGroupRead, GroupIdIsANumberCutToAWhole) {
    EXPECT_EQ(SelectedBundleGroup::fromJson(Json{{"groupId", 3.9}}).groupId, 3);
    // The cut goes towards zero: -2.5 gives -2, where rounding down would give -3.
    EXPECT_EQ(SelectedBundleGroup::fromJson(Json{{"groupId", -2.5}}).groupId, -2);
    EXPECT_EQ(SelectedBundleGroup::fromJson(Json{{"groupId", nullptr}}).groupId, 0);
    EXPECT_EQ(SelectedBundleGroup::fromJson(Json::object()).groupId, 0);
    // Null and a missing key give 0, but numeric text and booleans are refused rather than
    // converted.
    EXPECT_THROW(SelectedBundleGroup::fromJson(Json{{"groupId", "3"}}), JsonReadError);
    EXPECT_THROW(SelectedBundleGroup::fromJson(Json{{"groupId", true}}), JsonReadError);
}

TEST(BundleSelectedGroupRead, CartItemsSkipWhatIsNotAnObject) {
    // A line written by the model itself serves as the good entry, so reading it back also
    // exercises CartItem's own JSON form.
    const Json lineJson = child(11, 1, 50).toJson();
    // The list holds the number 5 and one line object; the number is dropped without an error and
    // one line remains.
    const SelectedBundleGroup g =
        SelectedBundleGroup::fromJson(Json{{"groupName", "Sides"}, {"groupId", 2}, {"cartItem", Json::array({5, lineJson})}});
    ASSERT_EQ(g.cartItem.size(), 1u);
    EXPECT_EQ(g.cartItem[0].productId, 11);
    EXPECT_TRUE(SelectedBundleGroup::fromJson(Json{{"cartItem", nullptr}}).cartItem.empty());
    // Tolerance covers null and stray entries inside a list. A value that is neither null nor a
    // list fails the read.
    EXPECT_THROW(SelectedBundleGroup::fromJson(Json{{"cartItem", "x"}}), JsonReadError);

    // Written back and read again it is the same group, as stored text.
    EXPECT_EQ(dumped(SelectedBundleGroup::fromJson(g.toJson()).toJson()), dumped(g.toJson()));
    // The first 40 characters are enough to fix the order groupName, groupId, cartItem without
    // spelling out the whole line.
    EXPECT_EQ(dumped(g.toJson()).substr(0, 40), R"({"groupName":"Sides","groupId":2,"cartIt)");
}

// Bundle details sit on the order line as text and are parsed on request. Absent, blank or
// malformed text and a bare number give an empty list instead of an error, a lone object counts as
// a list of one, and entries that are not objects are skipped.
TEST(BundleOrderLineDetails, ReadFromTheLinesText) {
    struct Case {
        const char* name;
        std::optional<QString> text;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"absent", std::nullopt, 0},
        {"blanks only", QStringLiteral("   \t "), 0},
        {"not JSON", QStringLiteral("bundle: 5"), 0},
        {"a number", QStringLiteral("5"), 0},
        {"one object", QStringLiteral(R"({"bundleProductID": 7})"), 1},
        {"a number and an object", QStringLiteral(R"([1, {"bundleProductID": 5}])"), 1},
    };
    for (const Case& c : cases) {
        OrderItemDetailDto line;
        line.bundleDetails = c.text;
        EXPECT_EQ(line.parsedBundleDetails().size(), c.count) << c.name;
    }
    OrderItemDetailDto line;
    line.bundleDetails = QStringLiteral(R"([1, {"bundleProductID": 5}])");
    // The number 1 before the object is skipped, so the object becomes entry 0.
    const BundleDetailDto detail = line.parsedBundleDetails().at(0);
    EXPECT_EQ(detail.bundleProductID, 5);
    EXPECT_EQ(detail.bundleQuantity, 0);
    EXPECT_EQ(detail.bundleAppliedQuantity, 0);
    EXPECT_EQ(detail.bundlePrice, 0);
    // Values missing from the text are written out as zeros, the price as a decimal 0.0 and the
    // quantities as whole numbers.
    EXPECT_EQ(dumped(detail.toJson()),
              R"({"bundleProductID":5,"bundlePrice":0.0,"bundleQuantity":0,"bundleAppliedQuantity":0})");
}

// A missing key is accepted, with an empty list or an unset optional as the result. For three of
// the lists a key that is present with null, or with an entry that is not an object, throws.
TEST(BundleDownloadRead, ListsAreReadOnlyWhenTheirKeyIsThere) {
    const BundleDTO plain = BundleDTO::fromJson(Json{{"bundleID", 4}, {"bundleName", "Combo"}});
    EXPECT_EQ(plain.bundleID, 4);
    EXPECT_TRUE(plain.productList.empty());
    EXPECT_TRUE(plain.physicalAttributes.empty());
    EXPECT_FALSE(plain.bundleGroups.has_value());
    EXPECT_FALSE(plain.storePrices.has_value());
    EXPECT_EQ(plain.sortOrder, -1);

    for (const char* key : {"bundleGroups", "productList", "physicalAttributes"}) {
        EXPECT_THROW(BundleDTO::fromJson(Json{{key, nullptr}}), JsonReadError) << key;
        EXPECT_THROW(BundleDTO::fromJson(Json{{key, Json::array({1})}}), JsonReadError) << key;
    }
    // Prices per store are the exception: null here means the same as a missing key.
    EXPECT_FALSE(BundleDTO::fromJson(Json{{"storePrices", nullptr}}).storePrices.has_value());
    EXPECT_EQ(BundleDTO::fromJson(Json{{"storePrices", Json::array({Json{{"price", 5}}})}}).storePrices->size(), 1u);
}

TEST(BundleDownloadRead, AGroupWithoutProductsFailsNamingTheKey) {
    // The try block is used instead of EXPECT_THROW because the message itself is checked, and it
    // has to name the key. FAIL covers the case where nothing is thrown.
    try {
        BundleGroupDTO::fromJson(Json{{"bundleGroupID", 1}});
        FAIL() << "read a group without products";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Expected List<BundleProductDTO> Data is null from key : productList");
    }
    // A single bundle object under data is not taken as a list of one, and a reply without data
    // fails even when its status is true.
    EXPECT_THROW(BundleResponse::fromJson(Json{{"data", Json{{"bundleID", 1}}}}), JsonReadError);
    EXPECT_THROW(BundleResponse::fromJson(Json{{"status", true}}), JsonReadError);
}

TEST(BundleDownloadRead, ChildProductsComeFromTheGroupsWhenThereAreGroups) {
    // The flag comes as a number and the quantity as text, which the checks at the end read back
    // as 1 and 1.0.
    auto productOf = [](qint64 id, qint64 groupId) {
        return Json{{"productID", id}, {"bundleGroupID", groupId}, {"setAsDefault", 1}, {"minimumQuantity", "1"}};
    };
    const Json reply{{"status", true},
                     {"data", Json::array({Json{{"bundleID", 9},
                                                {"productList", Json::array({productOf(1, -1)})},
                                                {"bundleGroups",
                                                 Json::array({Json{{"bundleGroupID", 5},
                                                                   {"productList", Json::array({productOf(2, 5),
                                                                                                productOf(3, 5)})}},
                                                              Json{{"bundleGroupID", 6},
                                                                   {"productList", Json::array({productOf(4, 6)})}}})}},
                                           Json{{"bundleID", 10}, {"productList", Json::array({productOf(7, -1)})}}})}};
    const BundleResponse r = BundleResponse::fromJson(reply);
    ASSERT_EQ(r.data.size(), 2u);
    std::vector<qint64> ids;
    // Products 2 and 3 come from group 5 and product 4 from group 6, in group order. Product 1, in
    // the bundle's own list, is left out because the bundle has groups.
    for (const BundleProductDTO& p : r.data[0].childProducts()) ids.push_back(p.productID);
    EXPECT_EQ(ids, (std::vector<qint64>{2, 3, 4}));
    // The second bundle has no groups, so its own product list is used.
    ASSERT_EQ(r.data[1].childProducts().size(), 1u);
    EXPECT_EQ(r.data[1].childProducts()[0].productID, 7);
    EXPECT_EQ(r.data[1].childProducts()[0].minimumQuantity, 1.0);
    EXPECT_EQ(r.data[1].childProducts()[0].setAsDefault, 1);
}
