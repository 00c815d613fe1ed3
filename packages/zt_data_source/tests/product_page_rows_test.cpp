// A product page written to a real database file two ways: read into
// records and mapped to rows (the download's path), and read straight into
// the values the staged write binds (ProductPageRows). Each stored row must
// be the same, column for column and kind for kind; a page the straight
// reading cannot take as the records would is left to them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue_repository_fixture.h"
#include "tools/backoffice_sim/tests/sim_client.h"
#include "zt_core/json/record_text_read.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_database/daos/product_page_rows.h"

namespace {

using zt_core::Json;
using zt_testing::await;

// The page's other members, as the back office sends them after the list.
const char kPageTail[] =
    R"(],"storeLogID":4,"chainLogID":5,"queryExecutionTime":0.1,"arrayConversionTime":0.2,"chainLogIDTime":0.3,)"
    R"("storeLogIDTime":0.4,"totalTime":1.0})";

// Takes the records as raw JSON text, separated by commas and without the list's brackets. An
// empty string therefore gives a valid page with an empty list, and a case can hold text that a
// JSON library would never write.
QByteArray pageOf(const std::string& records) {
    return QByteArray::fromStdString(std::string(R"({"productList":[)") + records + kPageTail);
}

// Holds both ways of writing a page and the comparison between them. Both write the same
// product_entity table, one after the other, so each result is read out before the next write
// begins.
class ProductPageRowsTest : public zt_data_source::testing::CatalogueRepositoryTest {
protected:
    ProductPageRowsTest() : CatalogueRepositoryTest(300) {}

    // The simulator's own answer for the first `limit` products.
    QByteArray simulatorPage(int limit) {
        backoffice_sim::testing::SimClient client(*office);
        client.setToken("tok-catalogue");
        const auto answer = client.call("GET", QStringLiteral("v1/merchant/11/productsTest"), nullptr,
                                        {{"limit", QByteArray::number(limit)}, {"offset", "0"}});
        EXPECT_EQ(answer.status, 200);
        return answer.body;
    }

    struct Written {
        std::vector<std::string> rows;  // every column quoted as SQLite holds it
        // The ids of the refused records, as named by the callback given to the staging call.
        QStringList refused;
    };

    // Every stored row of the table, ordered by key, each column as
    // quote() shows it (a text '1', an integer 1 and a real 1.0 differ).
    std::vector<std::string> storedRows() {
        return await(db->run([](SQLite::Database& d) {
            QStringList quoted;
            // The columns come from the table's own schema, so a column added later is compared
            // without a change here.
            for (const auto& column : zt_database::selectRows(d, "PRAGMA main.table_info(product_entity)")) {
                const QString name = column.value("name").toString();
                // Each column becomes an SQL expression such as 'price=' || quote("price"), and
                // the pieces are joined into one text per row. A plain || with a NULL would turn
                // the whole row NULL; quote() gives the word NULL instead.
                quoted << QStringLiteral("'%1=' || quote(%2)").arg(name, zt_database::quoteIdentifier(name));
            }
            std::vector<std::string> out;
            // The order by key is what lets two results be compared index by index.
            for (const auto& row : zt_database::selectRows(
                     d, QStringLiteral("SELECT %1 AS r FROM product_entity ORDER BY product_i_d")
                            .arg(quoted.join(QStringLiteral(" || ' | ' || "))))) {
                out.push_back(row.value("r").toString().toStdString());
            }
            return out;
        }));
    }

    // Each write opens a staging table of its own. Rows are staged first and reach product_entity
    // with swapIn(), so storedRows() must be called after that.
    std::shared_ptr<zt_database::StagedTable> openStaging() {
        auto staging = std::make_shared<zt_database::StagedTable>(
            db, zt_database::declarationOf<zt_database::ProductEntityTable>());
        await(staging->open());
        return staging;
    }

    // The download's path: records, then the mapper's rows.
    Written writtenThroughRecords(const QByteArray& text) {
        auto page = zt_core::pageFromText<zt_core::ProductResponse>(std::string_view(text.constData(), text.size()));
        auto staging = openStaging();
        // Shared with the staging call, which adds to it while it runs; it is read only once the
        // awaits are over.
        auto refused = std::make_shared<QStringList>();
        // The first callback maps a record to its row and the second names a record that is
        // refused. Having a name for it is what lets the write go on without that record; without
        // one the whole write fails, as a later test shows.
        await(staging->stageRows<zt_database::Products, zt_core::ProductDTO>(
            std::move(page.productList),
            [](const zt_core::ProductDTO& dto) { return zt_database::ProductEntityMapper::toEntity(dto); },
            [](const zt_core::ProductDTO& dto) { return QString::number(dto.productID); }, refused));
        await(staging->swapIn());
        return {storedRows(), *refused};
    }

    // The straight path; none when the page is left to the records.
    std::optional<Written> writtenStraight(const QByteArray& text) {
        auto rows = zt_database::ProductPageRows::read(text);
        // A null result means the reader declined the whole page. It becomes nullopt so that it
        // cannot be confused with a page that was taken and held no rows.
        if (!rows) return std::nullopt;
        return stagedStraight(rows);
    }

    // Separate from the reading so that a test can alter the caller's buffer between read() and
    // the write. The naming callback holds its own reference to the rows, which keeps them alive
    // as long as it may be called.
    Written stagedStraight(std::shared_ptr<const zt_database::ProductPageRows> rows) {
        auto staging = openStaging();
        auto refused = std::make_shared<QStringList>();
        await(staging->stageSources<zt_database::ProductPageRows>(
            rows, [rows](std::size_t i) { return QString::number(rows->productId(i)); }, refused));
        await(staging->swapIn());
        return Written{storedRows(), *refused};
    }

    // The straight write comes second, so afterwards the table holds its rows, which the simulator
    // test reads again. A fatal check here leaves only this helper; the calling test goes on.
    void expectSameRows(const QByteArray& text) {
        const Written before = writtenThroughRecords(text);
        const std::optional<Written> straight = writtenStraight(text);
        ASSERT_TRUE(straight) << "the page was left to the records";
        ASSERT_EQ(straight->rows.size(), before.rows.size());
        for (std::size_t i = 0; i < before.rows.size(); ++i) EXPECT_EQ(straight->rows[i], before.rows[i]) << "row " << i;
        // Compared as well as the rows, since two paths could store the same rows and still report
        // different records as refused.
        EXPECT_EQ(straight->refused, before.refused);
    }
};

TEST_F(ProductPageRowsTest, TheSimulatorsPageIsStoredAsTheRecordsStoreIt) {
    const QByteArray page = simulatorPage(300);
    expectSameRows(page);
    // Variants of one product share its key: one row each product.
    std::set<qint64> products;
    // Parsed with the plain JSON library, independently of both readers, to work out what the
    // table should hold.
    const Json list = Json::parse(page.toStdString())["productList"];
    ASSERT_EQ(list.size(), 300u);
    for (const Json& record : list) products.insert(record["productID"].get<qint64>());
    const auto rows = storedRows();
    // Two variants with one productID count once in the set and must leave one row, so 300 records
    // may give fewer than 300 rows.
    EXPECT_EQ(rows.size(), products.size());
    // A product's row holds its last variant's values.
    const std::string lastName = list.back()["productName"].get<std::string>();
    // The rows are joined into one text and searched for the name in the form storedRows() gives
    // it, an equals sign and then the quoted value. The page's last record cannot have been
    // overwritten by a later one, so its name must be there.
    std::string all;
    for (const std::string& row : rows) all += row + '\n';
    EXPECT_NE(all.find("='" + lastName + "'"), std::string::npos) << rows.front();
}

// One record with every key, as the simulator writes its first product.
Json fullRecord(const QByteArray& simulatorPage) {
    // Takes the first record, so the page must have at least one.
    return Json::parse(simulatorPage.toStdString())["productList"][0];
}

struct PageCase {
    const char* name;
    // Records as raw text; {full} is replaced by the simulator's full record
    // with id 901, its other fields as sent.
    std::string records;
};

// Each case is stored through both paths and the results compared. No expected values are written
// down: the records' path is the reference, even for odd input such as a number given as text.
TEST_F(ProductPageRowsTest, HandMadePagesAreStoredAsTheRecordsStoreThem) {
    Json full = fullRecord(simulatorPage(1));
    full["productID"] = 901;
    full["variantID"] = 901;
    const std::string fullText = full.dump();
    // A case appends further keys and its own closing brace. A key already in the full record is
    // then written twice and the last value counts, so adding a productName replaces the
    // simulator's name and leaves the other fields as sent.
    const std::string head = fullText.substr(0, fullText.size() - 1);  // without its closing brace
    // The name's bound is 256 UTF-16 units: a character past the basic plane
    // is two of them, a two-byte one is one.
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    // The name goes into the JSON untouched, so a caller can pass escapes as well as characters.
    // 128 emoji make 256 units and fit, 129 make 258 and do not; 256 two-byte letters fit although
    // they take 512 bytes.
    const auto named = [](int id, const std::string& name) {
        return R"({"productID":)" + std::to_string(id) + R"(,"variantID":1,"productName":")" + name + R"("})";
    };
    // Cases that put two or more records in a page check what passes between them: a repeated id,
    // or a refusal beside a good record. At the bound, 254 letters and an emoji are 256 units and
    // 255 letters and an emoji are 257, so a limit counted in bytes or code points would differ
    // from the records' path.
    const PageCase cases[] = {
        {"escapes in texts",
         head + R"(,"productName":"Tea \"Masala\"\n\\ \u00e9\t\/","sku":"\u0041\u0042","tags":"a\u0000b"})"},
        {"non-ASCII texts of every width",
         head + R"(,"productName":"Chai चाय ☕ 😀 é","brandName":"𝄞𝄞","categoryName":"ÅÄÖ"})"},
        {"a text starting with a byte-order mark", head + ",\"productName\":\"\xEF\xBB\xBFMarked\"}"},
        {"nulls for texts and numbers",
         head + R"(,"barcode":null,"categoryID":null,"MRP":null,"inventory":null,"isActive":null,"weightUnit":null})"},
        {"numbers given as texts and texts as numbers",
         head + R"(,"categoryID":"12","brandID":"7x","isActive":"1","MRP":125.5,"price":99,"inventory":"12.5",)"
                R"("costPrice":"1e2","onlinePrice":"abc","lowStockAlertQuantity":3,"sortOrder":4.0})"},
        {"whole inventory and a negative one", head + R"(,"inventory":"7"},)" + head +
                                                   R"(,"productID":902,"variantID":902,"inventory":"-3"})"},
        {"flags other than one", head + R"(,"isActive":2,"priceIncludesTaxes":0,"isSellableOnPOS":-1,"isGoldItem":true})"},
        {"texts given as lists, objects and flags",
         head + R"(,"tags":["a",1],"shortDescription":{"k":[1,{"x":null}]},"colorCode":true,"sku":false})"},
        {"unknown keys and keys in another order",
         R"({"zzUnknown":{"a":[1,2,{"b":"c"}]},"productName":"Reordered","defaultBatchVariantID":5,"variantID":903,)"
         R"("price":"10","productID":903,"categoryID":2,"MRP":"12","alsoUnknown":[[]],"isActive":1})"},
        {"a key written twice keeps its last value",
         R"({"productID":904,"productName":"First","variantID":904,"productName":"Second","isActive":1,"isActive":0})"},
        {"a record cut short", R"({"productID":905,"productName":"Only a name"})"},
        {"a record refused for its empty name, beside a whole one",
         head + R"(,"productName":""},{"productID":906,"variantID":906,"productName":"Kept"})"},
        {"a record twice in the page ends as one row",
         R"({"productID":907,"productName":"Once","variantID":1},{"productID":907,"productName":"Twice","variantID":2})"},
        {"big and negative numbers",
         head + R"(,"categoryID":9223372036854775807,"brandID":-9223372036854775808,"sortOrder":-1,"MRP":"-0.5"})"},
        {"names at and over the bound, counted in UTF-16 units",
         named(908, repeated("😀", 128)) + "," + named(909, repeated("😀", 129)) + "," + named(910, repeated("é", 256)) +
             "," + named(911, repeated("a", 257)) + "," + named(912, repeated("\\u00e9", 257))},
        {"an empty page", ""},
        {"keys with an escape in their names",
         head + R"(,"product\u004eame":"Escaped key","is\u0041ctive":0,"\u0062arcode":"B-1"})"},
        {"a key written twice with values of other kinds",
         R"({"productID":913,"variantID":913,"productName":{"a":1},"productName":"Last","categoryID":"5",)"
         R"("categoryID":null,"MRP":"1","MRP":[1],"tags":"first","tags":7,"isActive":1,"isActive":"1"})"},
        {"flags as texts, reals and literals",
         R"({"productID":914,"productName":"F","isActive":"true","priceIncludesTaxes":"1","isSellableOnPOS":1.0,)"
         R"("isGoldItem":true,"allowManualStockIn":"1.0","enableProductGroup":" 1","isInventoryManaged":false,)"
         R"("allowVariablePricing":1e0,"disableSalesOnStockExpiry":"01"})"},
        {"whole numbers as reals, exponents, texts and past the signed range",
         R"({"productID":915,"productName":"N","categoryID":1.0,"brandID":1.5,"sizeID":1e2,"colourID":"1.0",)"
         R"("styleID":" 7","sortOrder":9223372036854775808,"manufacturerID":18446744073709551615,)"
         R"("defaultBatchVariantID":-1.0,"weightUnit":"00012","batchID":-9223372036854775808,"incomeHeadID":2.5e1})"},
        {"numbers in text and real columns as numbers, texts and extremes",
         R"({"productID":916,"productName":"R","MRP":1e308,"costPrice":"1e400","onlinePrice":"-0","inventory":7,)"
         R"("lowStockAlertQuantity":2.50,"price":0.1,"weight":-5e-324,"maxItemSellableQuantity":9007199254740993})"},
        {"names at the bound with a four-byte character or an escaped pair at its end",
         named(917, repeated("a", 254) + "😀") + "," + named(918, repeated("a", 255) + "😀") + "," +
             named(919, repeated("\\ud83d\\ude00", 128)) + "," + named(920, repeated("\\ud83d\\ude00", 128) + "a")},
        {"marks and noncharacters inside texts, an escaped mark first",
         head + ",\"productName\":\"a\xEF\xBB\xBF" "b\",\"brandName\":\"\xEF\xBB\xBF\xEF\xBB\xBFx\"," +
             "\"sku\":\"\xEF\xBF\xBE\",\"tags\":\"\xEF\xBF\xBF\"," +
             R"("categoryName":"\ufeffEscaped mark","colorCode":"\ufeff"})"},
        {"NUL escapes alone, first and last", head + R"(,"tags":"\u0000","sku":"\u0000x","colorCode":"x\u0000"})"},
        {"very long texts, plain and escaped",
         head + R"(,"longDescription":")" + repeated("Masala chai ", 100000) + R"(","shortDescription":")" +
             repeated("line\\n", 50000) + R"("})"},
    };
    for (const PageCase& c : cases) {
        // Names the case in any failure, which would otherwise point to the shared helper for all
        // of them.
        SCOPED_TRACE(c.name);
        expectSameRows(pageOf(c.records));
    }
}

// What only the records' reading can tell, or would refuse: the straight
// reading leaves the whole page to it.
TEST_F(ProductPageRowsTest, PagesTheStraightReadingCannotTakeAreLeftToTheRecords) {
    // 300 lists inside one another, all properly closed, so the depth is the only thing unusual
    // about the page.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Every page here must be declined as a whole, even where a good record comes before the bad
    // one, as with the bare 7. The cut page keeps 30 bytes: 16 up to the list's opening bracket
    // and 14 of the first record, so it ends right after the productID's 1.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"nesting over the depth limit", pageOf(R"({"productID":1,"productName":"A","tags":)" + deep + "}")},
        {"a minus zero", pageOf(R"({"productID":1,"productName":"A","MRP":-0})")},
        {"a record that is no object", pageOf(R"({"productID":1,"productName":"A"},7)")},
        {"no list of records", R"({"productList":{},"storeLogID":1})"},
        {"a timing missing", R"({"productList":[{"productID":1}],"storeLogID":1})"},
        {"text after the page", pageOf(R"({"productID":1,"productName":"A"})") + " {}"},
        {"a page cut short", pageOf(R"({"productID":1,"productName":"A"})").left(30)},
        {"a list as the page", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declining is a null pointer, not an exception, so a caller can fall back to the records.
        EXPECT_EQ(zt_database::ProductPageRows::read(c.text), nullptr);
    }
}

// Texts a back office can send that the straight readings may take or
// leave: the rows take exactly the pages the records' straight reading
// takes, and store them as it does.
TEST_F(ProductPageRowsTest, EdgeTextsAreTakenWhereTheRecordsTakeThem) {
    // Left without its closing brace, which each case adds together with whatever it puts around
    // the page.
    const QByteArray record = R"({"productID":1,"variantID":1,"productName":"A")";
    // One expected answer serves both readers, since they have to agree. The pairs mark the
    // limits: white space may stand before or after the page but a NUL may not follow it, and
    // 18446744073709551616 is one more than 64 unsigned bits can hold.
    const struct {
        const char* name;
        QByteArray text;
        bool taken;
    } cases[] = {
        {"a lone high surrogate", pageOf(R"({"productID":1,"productName":"\ud800"})"), false},
        {"a lone low surrogate", pageOf(R"({"productID":1,"productName":"\udc00x"})"), false},
        {"a number past a double's range", pageOf(R"({"productID":1,"productName":"A","MRP":1e400})"), false},
        {"a whole number past 64 bits", pageOf(R"({"productID":18446744073709551616,"productName":"A"})"), false},
        {"a real minus zero", pageOf(R"({"productID":1,"productName":"A","sortOrder":-0.0})"), false},
        {"a leading zero", pageOf(R"({"productID":00012,"productName":"A"})"), false},
        {"an unescaped control character", pageOf("{\"productID\":1,\"productName\":\"a\x01\"}"), false},
        {"bytes that are not UTF-8", pageOf("{\"productID\":1,\"productName\":\"\xC3(\"}"), false},
        {"a NUL after the page", pageOf(record.toStdString() + "}") + QByteArray(1, '\0'), false},
        {"a page ending in a cut number", QByteArray(R"({"productList":[],"storeLogID":12)"), false},
        {"a page ending in a cut literal", QByteArray(R"({"productList":[],"storeLogID":tru)"), false},
        {"a line break and spaces after the page", pageOf(record.toStdString() + "}") + " \r\n\t ", true},
        {"spaces before the page", "  \n" + pageOf(record.toStdString() + "}"), true},
        {"a byte-order mark before the page", "\xEF\xBB\xBF" + pageOf(record.toStdString() + "}"), false},
        {"no records", pageOf(""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with an explicit length, so the NUL after the page is part of the text and does
        // not end it.
        const std::string_view text(c.text.constData(), std::size_t(c.text.size()));
        EXPECT_EQ(bool(zt_core::ProductResponse::fromPageText(text)), c.taken);
        EXPECT_EQ(bool(zt_database::ProductPageRows::read(c.text)), c.taken);
        // Only pages that are taken can be compared, because expectSameRows fails on one that was
        // declined.
        if (c.taken) expectSameRows(c.text);
    }
}

// The rows' texts are views of the page: whatever the caller's buffer was
// (shared, borrowed, without room after it, starting inside its block) and
// whatever becomes of it, the stored rows are the records'.
TEST_F(ProductPageRowsTest, TheRowsOutliveTheCallersBuffer) {
    const QByteArray page = pageOf(R"({"productID":1,"variantID":1,"productName":"Chai चाय","sku":"S-1","tags":"t"},)"
                                   R"({"productID":2,"variantID":2,"productName":"Tea","barcode":"8901"})");
    // The reference is stored once, before any buffer is touched; each block below must produce
    // these same two rows.
    const Written expected = writtenThroughRecords(page);
    ASSERT_EQ(expected.rows.size(), 2u);
    // As long as the page, so writing it over a buffer covers every byte a view might still point
    // to.
    const std::string scribble(std::size_t(page.size()), 'x');

    {
        SCOPED_TRACE("borrowed bytes written over after the read");
        std::string bytes = page.toStdString();
        // fromRawData copies nothing: the QByteArray points straight into the string, which is
        // overwritten two lines on. Views kept into the caller's bytes would be stored as rows of
        // x.
        auto rows = zt_database::ProductPageRows::read(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
        ASSERT_TRUE(rows);
        bytes.assign(scribble);
        bytes.shrink_to_fit();
        // The rows are bound only now, after the overwrite, so a text still read from the old
        // buffer would show up here.
        EXPECT_EQ(stagedStraight(rows).rows, expected.rows);
    }
    {
        SCOPED_TRACE("a buffer of its own without room after it, dropped after the read");
        // Built from pointer and length, this is a real copy that does not share page's block;
        // squeeze() then gives back spare capacity. Code that needs room after the text cannot
        // count on finding it.
        QByteArray own(page.constData(), page.size());
        own.squeeze();
        auto rows = zt_database::ProductPageRows::read(std::move(own));
        ASSERT_TRUE(rows);
        EXPECT_EQ(stagedStraight(rows).rows, expected.rows);
    }
    {
        SCOPED_TRACE("a buffer whose text starts inside its block");
        // The 70 spaces are removed again, so the text equals page, but its first byte may now lie
        // further into the allocated block. A reader that took the start of the block for the
        // start of the text would go wrong.
        QByteArray offset = QByteArray(70, ' ') + page;
        offset.remove(0, 70);
        auto rows = zt_database::ProductPageRows::read(std::move(offset));
        ASSERT_TRUE(rows);
        EXPECT_EQ(stagedStraight(rows).rows, expected.rows);
    }
    {
        SCOPED_TRACE("a shared buffer changed after the read");
        // Here the two QByteArrays share one block until replace() writes, at which point shared
        // detaches and changes a copy of its own.
        QByteArray shared = page;
        auto rows = zt_database::ProductPageRows::read(shared);
        ASSERT_TRUE(rows);
        shared.replace(0, shared.size(), QByteArray::fromStdString(scribble));
        EXPECT_EQ(stagedStraight(rows).rows, expected.rows);
    }
}

// Without a way to name a refused record, a refusal fails the page's write
// with the table's own reason, on both paths.
TEST_F(ProductPageRowsTest, WithoutNamesARefusedRecordFailsTheWriteAsTheRecordsDo) {
    // The empty name is what gets the record refused; everything else about the page is in order,
    // so both readers take it.
    const QByteArray text = pageOf(R"({"productID":1,"variantID":1,"productName":""})");
    // Runs a write and turns its outcome into text: the table's reason, another exception's
    // message with a prefix, or the word written. The two paths can then be compared as plain
    // strings.
    const auto failure = [](auto stage) -> std::string {
        try {
            stage();
        } catch (const zt_database::InvalidDataException& e) {
            return e.what();
        } catch (const std::exception& e) {
            return std::string("not the table's refusal: ") + e.what();
        }
        return "written";
    };
    const std::string records = failure([&] {
        auto page = zt_core::pageFromText<zt_core::ProductResponse>(std::string_view(text.constData(), text.size()));
        // The naming callback and the list of refused records are left out, which turns the
        // refusal into a failure of the write. The temporary staging table lives to the end of the
        // statement, so it outlasts the await.
        await(openStaging()->stageRows<zt_database::Products, zt_core::ProductDTO>(
            std::move(page.productList),
            [](const zt_core::ProductDTO& dto) { return zt_database::ProductEntityMapper::toEntity(dto); }));
    });
    // The empty braces stand for no naming callback and no list of refused records, matching the
    // call above. A fatal check inside the lambda leaves only the lambda.
    const std::string straight = failure([&] {
        auto rows = zt_database::ProductPageRows::read(text);
        ASSERT_TRUE(rows);
        await(openStaging()->stageSources<zt_database::ProductPageRows>(rows, {}, {}));
    });
    // Without this check, two writes that both succeeded would compare equal and the test would
    // pass without any refusal.
    EXPECT_NE(records, "written");
    EXPECT_EQ(straight, records);
}

TEST_F(ProductPageRowsTest, TheRowsKeepThePageAndItsOtherMembers) {
    QByteArray text = simulatorPage(3);
    Json top;
    // The optional second argument receives the page's top-level object as JSON, beside the rows.
    auto rows = zt_database::ProductPageRows::read(text, &top);
    ASSERT_TRUE(rows);
    text.fill('x');  // the caller's copy changed: the rows hold their own
    EXPECT_EQ(rows->size(), 3u);
    // The simulator is asked for the same page again, because text has been overwritten; the
    // comparison relies on it giving the same members both times.
    const auto records = zt_core::pageFromText<zt_core::ProductResponse>(simulatorPage(3).toStdString());
    EXPECT_EQ(rows->page().storeLogID, records.storeLogID);
    EXPECT_EQ(rows->page().totalTime, records.totalTime);
    // Index 2 is the last of the three records, so this also shows that the rows keep the page's
    // order.
    EXPECT_EQ(rows->productId(2), records.productList[2].productID);
    EXPECT_TRUE(top.contains("productList"));
}

}  // namespace
