// The download pages read straight from their text must give exactly what
// the tree reading gives (fromJson over parseJsonText), as dumped text, over
// the texts where the two could part; where the tree reading fails, the
// straight one gives none, so the caller reports the tree's own error.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/inventory/batch_variant_response.h"

using namespace zt_core;

namespace {

// What the tree reading gives: the dumped record, or the error it fails with.
template <typename Page, typename Dump>
std::string treeRead(const std::string& text, Dump dump) {
    // Only JsonReadError becomes text. Any other exception leaves the helper and fails the test,
    // so a reader that starts throwing something else is noticed.
    try {
        return dump(Page::fromJson(parseJsonText(text)));
    } catch (const JsonReadError& e) {
        return std::string("error: ") + e.what();
    }
}

// straight means that fromPageText returns a page; tree means that it returns nothing and the
// caller must fall back to the parsed tree.
enum class Path { straight, tree };

struct PageCase {
    // More than a label: a name ending in "fails" switches on further checks in expectSameReads,
    // so renaming a case can add or drop them.
    const char* name;
    std::string text;
    Path path;  // the path the straight reader is expected to take
};

// Page has to be named by the caller, while Dump is deduced. The function returns void because the
// ASSERT macros return from it; a failed one therefore also ends the run over the remaining cases
// in the table.
template <typename Page, typename Dump>
void expectSameReads(const std::vector<PageCase>& cases, Dump dump) {
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the straight attempt so that the failure messages below can show what the
        // tree made of the same text.
        const std::string tree = treeRead<Page>(c.text, dump);
        if (c.path == Path::straight) {
            // A case marked straight must be well-formed text to begin with. Without this, a
            // typing slip in the table would look like a fault in the reader.
            ASSERT_FALSE(parseJsonText(c.text).is_discarded());
        }
        const std::optional<Page> straight = Page::fromPageText(c.text);
        if (c.path == Path::straight) {
            ASSERT_TRUE(straight.has_value()) << "left to the tree reading; the tree gives " << tree;
            // Both sides go through the same dump function, so a field that the dump leaves out is
            // not compared at all.
            EXPECT_EQ(dump(*straight), tree);
        } else {
            EXPECT_FALSE(straight.has_value()) << "the tree gives " << tree;
            // A case named for a failure fails in the reading of the records, not of the text.
            if (std::string_view(c.name).ends_with("fails")) {
                // These cases must be sound JSON whose records are wrong. The text has to parse,
                // and the tree's result has to begin with the "error: " prefix that treeRead adds;
                // rfind with position 0 tests just the start of the string.
                EXPECT_FALSE(parseJsonText(c.text).is_discarded());
                EXPECT_EQ(tree.rfind("error: ", 0), 0u) << tree;
            }
        }
    }
}

std::string dumpProducts(const ProductResponse& page) { return page.toJson().dump(); }
std::string dumpBatchVariants(const BatchVariantResponse& page) { return page.toJson().dump(); }

// The fields are spelled out by hand here, so one added to CustomerMainDto goes uncompared until
// it is listed too. Addresses go through their own toJson instead.
std::string dumpCustomers(const CustomerInfoResponse& page) {
    Json out = {{"custCount", page.custCount}, {"dataCount", page.dataCount}};
    Json list = Json::array();
    for (const CustomerMainDto& c : page.customers) {
        Json addresses = Json::array();
        for (const Address& a : c.addresses) addresses.push_back(a.toJson());
        list.push_back({
            {"custID", c.custID}, {"countryCodeForCompanyPerson", c.countryCodeForCompanyPerson},
            {"phoneCode", c.phoneCode}, {"countryCode", c.countryCode}, {"customerAccountID", c.customerAccountID},
            {"customerAccountName", c.customerAccountName}, {"customerType", c.customerType},
            {"firstName", c.firstName}, {"middleName", c.middleName}, {"lastName", c.lastName}, {"email", c.email},
            {"phone", c.phone}, {"addressLine1", c.addressLine1}, {"addressLine2", c.addressLine2}, {"city", c.city},
            {"state", c.state}, {"country", c.country}, {"pincode", c.pincode}, {"gender", c.gender},
            {"notes", c.notes}, {"landmark", c.landmark}, {"DOB", c.DOB}, {"anniversary", c.anniversary},
            {"gstNumber", c.gstNumber}, {"companyContactPersonName", c.companyContactPersonName},
            {"companyContactPersonPhone", c.companyContactPersonPhone}, {"orderCount", c.orderCount},
            {"purchase", c.purchase}, {"discount", c.discount}, {"revenuePerOrder", c.revenuePerOrder},
            {"discountPerOrder", c.discountPerOrder}, {"balance", c.balance}, {"priceListID", c.priceListID},
            {"passportNumber", c.passportNumber}, {"customerGroupID", c.customerGroupID},
            {"panNumber", c.panNumber}, {"aadharNumber", c.aadharNumber}, {"address", c.address},
            {"customerGroupName", c.customerGroupName}, {"createdOnLocal", c.createdOnLocal},
            {"createdOnUTC", c.createdOnUTC}, {"addresses", addresses},
        });
    }
    out["customers"] = list;
    // A null QString and an empty one dump alike; keep them apart.
    std::string nulls;
    // Adds one letter per customer, in page order, after the JSON: n for a null first name and v
    // for any other. Two pages whose JSON is identical still differ if one holds a null where the
    // other holds an empty name.
    for (const CustomerMainDto& c : page.customers) nulls += c.firstName.isNull() ? 'n' : 'v';
    return out.dump() + nulls;
}

// A product page of one product: the member texts given, then the timings.
std::string productPage(const std::string& members, const std::string& tail = "") {
    // The given members follow three fixed ones, so passing productName again makes a duplicate
    // key on purpose, and the later one counts. The comma is added only when there are members,
    // since a trailing comma would not be JSON. The tail goes after totalTime and has to bring its
    // own leading comma; that is how a case replaces totalTime or productList with a later
    // duplicate.
    return R"({"productList":[{"variantID":101,"productID":7,"productName":"Masala Chai")" +
           (members.empty() ? "" : "," + members) + R"(}],"storeLogID":77,"chainLogID":78,"queryExecutionTime":0.2,"arrayConversionTime":0.1,)"
           R"("chainLogIDTime":0,"storeLogIDTime":0,"totalTime":0.35)" +
           tail + "}";
}

}  // namespace

// The odd kinds in record fields (text for a number, a flag, a list, a null) stay on the straight
// path, but the timings are strict: "0.35" as text, or one left out, fails. Anyone loosening or
// tightening one reader has to do the same to the other, or the dumps part.
TEST(PageTextRead, ProductPagesReadStraightAsTheTreeReadsThem) {
    // Whole numbers are read straight up to 18446744073709551615, the largest unsigned 64-bit
    // value; the thirty-digit one goes to the tree. A negative zero does so as well, even inside
    // an unknown member, but "-0" within a text does not. The white space case uses ordinary
    // literals because it needs real tabs and newlines between tokens, which a raw literal would
    // keep as backslash sequences.
    expectSameReads<ProductResponse>(
        {
            {"every kind as sent", productPage(R"("price":120.5,"MRP":"150.0","barcode":"8901","isActive":1,"sku":"")"),
             Path::straight},
            {"missing keys", R"({"productList":[{}],"storeLogID":1,"chainLogID":2,"queryExecutionTime":0,)"
                             R"("arrayConversionTime":0,"chainLogIDTime":0,"storeLogIDTime":0,"totalTime":0})",
             Path::straight},
            {"an empty page", R"({"productList":[],"queryExecutionTime":1,"arrayConversionTime":1,)"
                              R"("chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})",
             Path::straight},
            {"nulls", productPage(R"("price":null,"brandID":null,"barcode":null,"sortOrder":null)"), Path::straight},
            {"numbers as text", productPage(R"("brandID":"12","sizeID":" 7 ","styleID":"12.5","sortOrder":"x")"),
             Path::straight},
            {"texts as numbers and flags", productPage(R"("price":120,"MRP":1.5e2,"inventory":-3,"tags":true)"),
             Path::straight},
            {"reals and flags in whole-number fields", productPage(R"("brandID":12.0,"sizeID":1e3,"isActive":true)"),
             Path::straight},
            {"big numbers", productPage(R"("brandID":9223372036854775807,"sizeID":9223372036854775808,)"
                                        R"("styleID":18446744073709551615,"price":18446744073709551615,)"
                                        R"("MRP":-9223372036854775808,"inventory":1e308)"),
             Path::straight},
            {"unicode escapes", productPage(R"("productName":"Caf\u00e9 \ud83d\ude00","barcode":"\u0000x","tags":"\"q\"")"),
             Path::straight},
            {"duplicate keys", productPage(R"("price":1,"barcode":"first","price":null,"barcode":"last")"),
             Path::straight},
            {"a duplicate list, the last kept", productPage("", R"(,"productList":[{"variantID":5}])"), Path::straight},
            {"keys in another order and unknown ones",
             R"({"totalTime":1,"extra":{"a":[1,2]},"storeLogIDTime":1,"chainLogIDTime":1,"arrayConversionTime":1,)"
             R"("queryExecutionTime":1,"productList":[{"barcode":"b","zzz":1,"variantID":3,"productID":"4"}]})",
             Path::straight},
            {"lists and objects in scalar fields", productPage(R"("price":[1,2.50,"x"],"brandID":{"a":1},"tags":{})"),
             Path::straight},
            {"timings as text fail", productPage("", R"(,"totalTime":"0.35")"), Path::tree},
            {"a missing timing fails",
             R"({"productList":[],"queryExecutionTime":1,"arrayConversionTime":1,"chainLogIDTime":1,"storeLogIDTime":1})",
             Path::tree},
            {"a list element that is not an object fails", productPage("", R"(,"productList":[{},3])"), Path::tree},
            {"no list fails", R"({"productList":null,"queryExecutionTime":1,"arrayConversionTime":1,)"
                              R"("chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})",
             Path::tree},
            {"negative zero", productPage(R"("brandID":-0)"), Path::tree},
            {"negative zero real", productPage(R"("price":-0.0)"), Path::tree},
            {"a number past the 64-bit range", productPage(R"("brandID":123456789012345678901234567890)"), Path::tree},
            {"not JSON", productPage(R"("price":tru)"), Path::tree},
            {"a list at the top", R"([{"variantID":1}])", Path::tree},
            {"a lone surrogate", productPage(R"("productName":"\ud800")"), Path::tree},
            {"texts beside white space and escapes",
             productPage("\"barcode\" :\t\"8901\" ,\n\"sku\":\"a\\\"b\",\"tags\":\"x\\\\\",\"colourName\":\"\\t\\/\" ,"
                         "\"sizeName\":\"12345678901234567\\n\""),
             Path::straight},
            {"a minus zero inside a text", productPage(R"("barcode":"-0","sku":"SKU -0","tags":"-0.0")"), Path::straight},
            {"a raw control character in a text", productPage("\"tags\":\"a\tb\""), Path::tree},
            {"a negative zero where no record looks", productPage(R"("zzz":[1,-0])"), Path::tree},
            {"records repeating their texts",
             R"({"productList":[)"
             R"({"productID":1,"productName":"Chai","barcode":"8901234567890","sku":"","tags":"Caf\u00e9","price":"10.5"},)"
             R"({"productID":2,"productName":"Chai","barcode":"8901234567891","sku":"","tags":"Caf\u00e9","price":10.5},)"
             R"({"productID":3,"productName":"Chai","barcode":"8901234567891","tags":null,"price":"10.5","sku":"S"},)"
             R"({"productID":4,"productName":"Chaa","barcode":"8901234567891","tags":"Café","price":"10.5"},)"
             R"({"productID":5,"barcode":"8901234567891","productName":"Chai","productName":"Chai","tags":"Café"}],)"
             R"("queryExecutionTime":1,"arrayConversionTime":1,"chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})",
             Path::straight},
            {"a first record much shorter than the rest",
             R"({"productList":[{},{"productID":2,"productName":"Masala Chai","longDescription":"Strong tea, milk and spices"},)"
             R"({"productID":3,"productName":"Ginger Chai","longDescription":"Strong tea, milk and ginger"},{"productID":4}],)"
             R"("queryExecutionTime":1,"arrayConversionTime":1,"chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})",
             Path::straight},
        },
        dumpProducts);
}

// The records of a page share a text their field had in the record before:
// what each record holds is still its own reading (equal texts, a null one
// apart from an empty one).
TEST(PageTextRead, RecordsSharingATextHoldTheirOwnValues) {
    // Each record changes something against the one before: the second empties the barcode, the
    // third drops it and sends a null sku, and the fourth has a name that differs from "Chai" only
    // in its last letter. A reader that reused the previous text on too loose a match would show
    // up in one of them.
    const std::string text =
        R"({"productList":[{"productName":"Chai","barcode":"8901","sku":"x"},{"productName":"Chai","barcode":"","sku":"x"},)"
        R"({"productName":"Chai","sku":null},{"productName":"Chaî","barcode":"8901","sku":"x"}],)"
        R"("queryExecutionTime":1,"arrayConversionTime":1,"chainLogIDTime":1,"storeLogIDTime":1,"totalTime":1})";
    const std::optional<ProductResponse> straight = ProductResponse::fromPageText(text);
    ASSERT_TRUE(straight.has_value());
    const ProductResponse tree = ProductResponse::fromJson(parseJsonText(text));
    // Asserted, not just expected, because the loop indexes both lists by the tree's size.
    ASSERT_EQ(straight->productList.size(), tree.productList.size());
    for (std::size_t i = 0; i < tree.productList.size(); ++i) {
        SCOPED_TRACE(i);
        const ProductDTO& a = straight->productList[i];
        const ProductDTO& b = tree.productList[i];
        // Pairs of pointers let one loop cover three fields while still looking at the records'
        // own strings.
        for (const auto& [x, y] : {std::pair{&a.productName, &b.productName}, std::pair{&a.barcode, &b.barcode},
                                   std::pair{&a.sku, &b.sku}}) {
            EXPECT_EQ(*x, *y);
            // Needed beside the equality check because a null QString compares equal to an empty
            // one.
            EXPECT_EQ(x->isNull(), y->isNull());
        }
    }
    // A record changed after the read changes only itself.
    ProductResponse page = *straight;
    // The middle one of three records holding "Chai" is changed, so a write that reached shared
    // storage would show in a neighbour on either side. QString detaches on writing, and the
    // reader's sharing must leave that working.
    page.productList[1].productName.append(QStringLiteral(" masala"));
    EXPECT_EQ(page.productList[0].productName, QStringLiteral("Chai"));
    EXPECT_EQ(page.productList[2].productName, QStringLiteral("Chai"));
}

TEST(PageTextRead, NullAndEmptyTextsStayApartInTheStraightRead) {
    const std::string text = productPage(R"("barcode":"","sku":null,"tags":"t")");
    const std::optional<ProductResponse> straight = ProductResponse::fromPageText(text);
    ASSERT_TRUE(straight.has_value());
    const ProductResponse tree = ProductResponse::fromJson(parseJsonText(text));
    const ProductDTO& a = straight->productList.at(0);
    const ProductDTO& b = tree.productList.at(0);
    // Three ways of having no text are covered: an empty string, a null and a key that is absent.
    // The tree's answer is the measure each time, so no particular null state is fixed here.
    EXPECT_EQ(a.barcode.isNull(), b.barcode.isNull());
    EXPECT_EQ(a.sku.isNull(), b.sku.isNull());
    EXPECT_EQ(a.colourName.isNull(), b.colourName.isNull());  // absent
    EXPECT_EQ(a.tags, QStringLiteral("t"));
}

TEST(PageTextRead, BatchVariantPagesReadStraightAsTheTreeReadsThem) {
    // The comma before the members is fixed, so at least one member has to be passed or the page
    // is not valid JSON.
    const auto page = [](const std::string& members) {
        return R"({"status":true,"data":[{"batchVariantID":9,"variantID":3,"barcode":"B-1",)" + members + "}]}";
    };
    // The status does not decide the path: a number, false or no status at all is still read
    // straight, records included. The data list does, since leaving it out or sending an object is
    // an error in both readings.
    expectSameReads<BatchVariantResponse>(
        {
            {"as sent", page(R"("inventory":"4.5","MRP":"10.0","costPerUnit":2.25,"enableReturn":1)"), Path::straight},
            {"reals as text", page(R"("costPerUnit":"2.5","returnPeriod":"30")"), Path::straight},
            {"non-finite reals", page(R"("costPerUnit":"NaN","inventory":1e308)"), Path::straight},
            {"nulls and duplicates", page(R"("costPerUnit":null,"barcode":null,"barcode":"B-2")"), Path::straight},
            {"status as a number", R"({"status":1,"data":[]})", Path::straight},
            {"no status", R"({"data":[{}]})", Path::straight},
            {"status false", R"({"status":false,"data":[{}]})", Path::straight},
            {"records repeating their texts",
             R"({"status":true,"data":[{"batchVariantID":1,"barcode":"B-1","MRP":"10.0","costPerUnit":"2.5"},)"
             R"({"batchVariantID":2,"barcode":"B-1","MRP":"10.0","costPerUnit":2.5},{"batchVariantID":3,"barcode":"B-2","MRP":""}]})",
             Path::straight},
            {"no data fails", R"({"status":true})", Path::tree},
            {"data as an object fails", R"({"status":true,"data":{}})", Path::tree},
        },
        dumpBatchVariants);
}

TEST(PageTextRead, CustomerPagesReadStraightAsTheTreeReadsThem) {
    // custCount is sent as text and dataCount as a number, so every case built from this page also
    // covers both forms of a count. As above, the members may not be empty.
    const auto page = [](const std::string& members) {
        return R"({"data":[{"custID":5,"firstName":"Asha","phone":"98450",)" + members +
               R"(}],"custCount":"120","dataCount":1})";
    };
    // The address takes three accepted forms: one line of text, a list of rows, or no key at all.
    // A null is not the same as a missing key here and fails, as does a number or a row that is
    // not an object. When the key comes twice, the rows sent last must replace the text read
    // first.
    expectSameReads<CustomerInfoResponse>(
        {
            {"a one-line address", page(R"("address":"12 Hill Rd","purchase":"12.50","balance":-3)"), Path::straight},
            {"address rows", page(R"("address":[{"ID":1,"addressType":"BILLING","city":"Pune"},{"ID":"2"}])"),
             Path::straight},
            {"no address", page(R"("customerGroupName":null,"orderCount":"7")"), Path::straight},
            {"an empty address list", page(R"("address":[])"), Path::straight},
            {"duplicate address, the rows last", page(R"("address":"text","address":[{"ID":3}])"), Path::straight},
            {"reals in every form", page(R"("purchase":1e2,"discount":"x","revenuePerOrder":true,"discountPerOrder":[1])"),
             Path::straight},
            {"counts as text and reals", R"({"data":[],"custCount":"12.5","dataCount":3.0})", Path::straight},
            {"customers repeating their texts",
             R"({"data":[{"custID":1,"firstName":"Asha","city":"Pune","address":[{"ID":1,"city":"Pune"}]},)"
             R"({"custID":2,"firstName":"Asha","city":"Pune","address":"Pune"},{"custID":3,"firstName":"","city":"Pune"}],)"
             R"("custCount":3,"dataCount":3})",
             Path::straight},
            {"a null address fails", page(R"("address":null)"), Path::tree},
            {"an address that is a number fails", page(R"("address":12)"), Path::tree},
            {"an address row that is not an object fails", page(R"("address":[{"ID":1},"x"])"), Path::tree},
            {"no data fails", R"({"custCount":1})", Path::tree},
        },
        dumpCustomers);
}

// The straight reading goes through the text forward only and reads what it
// needs, so a fault where no record looks (an unknown member, past the end),
// or a nesting too deep, must still leave the page to the tree reading.
TEST(PageTextRead, FaultsWhereNoRecordLooksLeaveThePageToTheTree) {
    // Gives balanced brackets around nothing: nested(3) is "[[[]]]".
    const auto nested = [](int levels) { return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']'); };
    // The page object, the product list and the product already make three levels, so 253 more
    // reach 256, which is still read, and 254 go past it. The accepted case nests twice in a row,
    // once under an unknown key and once under tags, so the depth has to come back down after each
    // value. The truncated page is cut at 60 characters, just after the key "productName" and
    // before its colon.
    expectSameReads<ProductResponse>(
        {
            {"a fault in an unknown member", productPage(R"("zzz":[1,tru])"), Path::tree},
            {"a bad number in an unknown member", productPage(R"("zzz":{"a":01})"), Path::tree},
            {"a bad escape in an unknown key", productPage(R"("zz\q":1)"), Path::tree},
            {"a fault in an unknown top member", productPage("", R"(,"extra":{"a":[1,]})"), Path::tree},
            {"a missing comma between records", productPage("", R"(,"productList":[{"variantID":1} {}])"), Path::tree},
            {"a text after the page", productPage("") + " {}", Path::tree},
            {"a second page after the page", productPage("") + productPage(""), Path::tree},
            {"an escaped key", productPage(R"("bar\u0063ode":"8901","sk\u0075":"S")"), Path::straight},
            {"as deep as the tree reads", productPage(R"("zzz":)" + nested(253) + R"(,"tags":)" + nested(253)),
             Path::straight},
            {"deeper than the tree reads", productPage(R"("zzz":)" + nested(254)), Path::tree},
            {"a truncated page", productPage("").substr(0, 60), Path::tree},
        },
        dumpProducts);
}

namespace {

// A record whose table reads one key into two fields.
#define ZT_KEY_READ_TWICE_FIELDS(F) F(Int, count, "a") F(Text, label, "b") F(Text, countText, "a")
// The field list is expanded three times, to declare the members and to define each of the two
// readers, so both readers work from the same table. Key "a" feeds a number and a text, which
// means that finding it once must not use it up.
struct KeyReadTwice {
    ZT_KEY_READ_TWICE_FIELDS(ZT_FIELD_DECLARE)
    static KeyReadTwice fromJson(const Json& json);
    static KeyReadTwice fromTextValue(const JsonTextValue& object);
};
ZT_DEFINE_FROM_JSON(KeyReadTwice, ZT_KEY_READ_TWICE_FIELDS)
ZT_DEFINE_FROM_TEXT_VALUE(KeyReadTwice, ZT_KEY_READ_TWICE_FIELDS)

}  // namespace

TEST(PageTextRead, AKeyTwoFieldsReadFillsBothWhereverItStands) {
    // The key stands first, then last, then twice. In the third text the list under the first "a"
    // has to be stepped over whole, and both fields must follow the later "7", as they do in the
    // tree.
    for (const std::string text : {R"({"a":5,"b":"x"})", R"({"b":"x","a":5})", R"({"b":"x","a":[1,{"c":2}],"a":"7"})"}) {
        SCOPED_TRACE(text);
        const KeyReadTwice tree = KeyReadTwice::fromJson(parseJsonText(text));
        std::optional<KeyReadTwice> straight;
        // The record is built inside the callback but kept outside it for the comparison. The
        // return value tells whether the text was read through, and the has_value check after it
        // shows that the callback ran.
        ASSERT_TRUE(readJsonText(text, [&](const JsonTextValue& root) { straight = KeyReadTwice::fromTextValue(root); }));
        ASSERT_TRUE(straight.has_value());
        EXPECT_EQ(straight->count, tree.count);
        EXPECT_EQ(straight->label, tree.label);
        EXPECT_EQ(straight->countText, tree.countText);
    }
}

// The member walk tries the key a record reads next first: a key that only
// starts or nearly starts like it, or is that key written with escapes, is
// still read as the tree reads it. After "productName" the product's table
// reads "categoryID".
TEST(PageTextRead, KeysCloseToTheNextOneReadAsTheTreeReadsThem) {
    expectSameReads<ProductResponse>(
        {
            {"one letter short of the next key", productPage(R"("categoryI":5,"categoryID":6)"), Path::straight},
            {"one letter past the next key", productPage(R"("categoryIDs":5,"categoryID":6)"), Path::straight},
            {"the next key written with an escape", productPage(R"("category\u0049D":7)"), Path::straight},
            {"the next key and an escaped letter", productPage(R"("categoryID\u0073":5)"), Path::straight},
            {"the next key and an escaped quote", productPage(R"("categoryID\"":5,"categoryID":9)"), Path::straight},
            {"the next key in other letters' case", productPage(R"("CategoryID":5)"), Path::straight},
            {"the next key twice", productPage(R"("categoryID":1,"categoryID":2)"), Path::straight},
            {"a short unknown key where the next is due", productPage(R"("c":1,"categoryID":3)"), Path::straight},
            {"the last key of the table, then the first",
             productPage(R"("disableSalesOnStockExpiry":1,"variantID":202)"), Path::straight},
            {"the next key, its value broken", productPage(R"("categoryID":1x)"), Path::tree},
        },
        dumpProducts);
}
