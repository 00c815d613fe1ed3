#include <map>
#include <set>

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::Answer;
using testing::SimClient;
using testing::SimFixture;

TEST_F(SimFixture, ListensOnLoopbackOnlyAndSaysWhere) {
    ASSERT_NE(office->httpPort(), 0);
    ASSERT_NE(office->wsPort(), 0);
    EXPECT_EQ(office->banner().toStdString(),
              QStringLiteral("backoffice_sim listening on http://127.0.0.1:%1 ws://127.0.0.1:%2")
                  .arg(office->httpPort())
                  .arg(office->wsPort())
                  .toStdString());
    // Another address of this machine must refuse the connection. 127.0.0.2 is
    // one on every machine, and a server on all addresses would take it; the
    // tests reach no address outside 127.0.0.0/8.
    for (const quint16 port : {office->httpPort(), office->wsPort()}) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
        EXPECT_FALSE(socket.waitForConnected(2000)) << port;
    }
}

TEST_F(SimFixture, BearerTokenGuardsEveryRouteButTheSignInOnes) {
    const QString route = QStringLiteral("v1/merchant/11/productCount");
    EXPECT_EQ(client->call("GET", route).status, 401);
    client->setToken("not-a-token");
    EXPECT_EQ(client->call("GET", route).status, 401);

    EXPECT_EQ(client->signIn(QStringLiteral("sellory-demo-client"), QStringLiteral("wrong")).status, 401);
    const Answer token = client->signIn();
    ASSERT_EQ(token.status, 200);
    EXPECT_EQ(token.json()["token_type"], "bearer");
    EXPECT_EQ(client->call("GET", route).status, 200);

    // Sign-in routes answer without a token.
    client->setToken({});
    const Json login{{"username", "admin"}, {"password", "1234"}, {"serialNumber", ""}};
    EXPECT_EQ(client->call("POST", QStringLiteral("v1/merchant/loginApp"), &login).status, 200);
    const Json badLogin{{"username", "Admin"}, {"password", "9999"}, {"serialNumber", ""}};
    EXPECT_EQ(client->call("POST", QStringLiteral("v1/merchant/loginApp"), &badLogin).status, 400);
}

TEST_F(SimFixture, UnknownPathsAndMethods) {
    client->signIn();
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/11/nothingHere")).status, 404);
    EXPECT_EQ(client->call("POST", QStringLiteral("v1/merchant/11/productCount")).status, 405);
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/99/productCount")).status, 404);
    ASSERT_EQ(office->findings().size(), 2u) << office->findingsText().toStdString();
    EXPECT_EQ(office->findings()[0].rule.toStdString(), "path");
    EXPECT_EQ(office->findings()[1].rule.toStdString(), "method");
    office->clearFindings();
}

TEST_F(SimFixture, EmployeesCarryTheBackOfficePasswordDigest) {
    client->signIn();
    const Answer answer = client->call("GET", QStringLiteral("v1/merchant/11/employees"));
    ASSERT_EQ(answer.status, 200);
    const Json list = answer.json()["employeesList"];
    ASSERT_TRUE(list.is_array());
    std::map<std::string, Json> byName;
    for (const Json& e : list) byName[e["userName"].get<std::string>()] = e;
    ASSERT_TRUE(byName.count("Admin"));
    EXPECT_EQ(byName["Admin"]["password"], "181554f4b545768928c489937d47ce9b88db8319");
    EXPECT_EQ(byName["Admin"]["isActive"], 1);
    EXPECT_TRUE(byName.count("Anna"));
    EXPECT_FALSE(byName.count("Ravi"));  // the waiter works in store 12 only
    ASSERT_TRUE(byName.count("Meera"));
    EXPECT_EQ(byName["Meera"]["isActive"], 0);
    for (const Json& e : list) EXPECT_EQ(e["password"].get<std::string>().size(), 40u);
}

// The terminal's day download refuses a day without its opening user, so
// the open day always names one.
TEST_F(SimFixture, TheOpenDayNamesWhoOpenedItAndTheSettingsCarryWhatATestTurnsOn) {
    client->signIn();
    office->state().openDays[11] = "2026-03-01";
    const Json seeded = client->call("GET", QStringLiteral("v1/merchant/11/lastDay")).json()["dayDetails"];
    ASSERT_EQ(seeded.size(), 1u);
    EXPECT_EQ(seeded[0]["openingUser"], "Admin");
    EXPECT_EQ(seeded[0]["posDate"], "2026-03-01");

    const Json closing = testing::dayBody("2026-03-01");
    ASSERT_EQ(client->call("POST", QStringLiteral("v1/merchant/11/day/close"), &closing).status, 200);
    const Json opening = testing::dayBody("2026-03-02", "Anna");
    ASSERT_EQ(client->call("POST", QStringLiteral("v1/merchant/11/day/open"), &opening).status, 200);
    const Json opened = client->call("GET", QStringLiteral("v1/merchant/11/lastDay")).json()["dayDetails"];
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["openingUser"], "Anna");
    EXPECT_EQ(opened[0]["posDate"], "2026-03-02");

    office->state().appSettings = Json{{"enableShiftManagement", 1}};
    const Json app = client->call("GET", QStringLiteral("v1/merchant/3/getAppSettings")).json()["app"];
    EXPECT_EQ(app.dump(), R"({"allowOpenBill":1,"enableCounterManagement":1,"enableShiftManagement":1})");
}

// What a new terminal of the demo stores downloads: the counters a user may
// take, the tenders with their ledgers, and (when the simulator names one)
// each device's receipt printer.
TEST_F(SimFixture, TheDemoStoresServeCountersTendersAndPrinters) {
    client->signIn();
    // (The client names the admin, user 1, unless told otherwise.)
    const auto counterIds = [&](const QByteArray& user) {
        const HeaderList headers{{"userID", user}};
        QStringList ids;
        const Json answer = client->call("GET", QStringLiteral("v1/merchant/3/fetchStoreCounters"), nullptr, headers).json();
        for (const Json& c : answer["data"]) {
            ids << QStringLiteral("%1:%2").arg(QString::fromStdString(c["counterID"].get<std::string>())).arg(c["userID"].get<int>());
        }
        return ids.join(u' ').toStdString();
    };
    // The free counters come under the asking user, of the stores they work in.
    EXPECT_EQ(counterIds("1"), "112:1 113:1 122:1 123:1");
    EXPECT_EQ(counterIds("2"), "111:2 112:2");
    EXPECT_EQ(counterIds("99"), "");

    const Json tenders = client->call("GET", QStringLiteral("v1/merchant/11/payments")).json()["payments"];
    const Json ledgers = client->call("GET", QStringLiteral("v1/merchant/11/accounts")).json()["accountsInformation"];
    ASSERT_EQ(tenders.size(), 6u);
    ASSERT_EQ(ledgers.size(), 6u);
    for (size_t i = 0; i < tenders.size(); ++i) {
        EXPECT_EQ(tenders[i]["accountID"], ledgers[i]["accountID"]);
        EXPECT_EQ(tenders[i]["key"], ledgers[i]["accountType"]);
    }
    EXPECT_EQ(tenders[1]["key"], "PAYMENT_CARD");
    EXPECT_EQ(tenders[3]["key"], "PAYMENT_CREDIT");
    EXPECT_EQ(tenders[4]["key"], "PAYMENT_VOUCHER");
    // The credit note books to the account the till's own tile names.
    EXPECT_EQ(tenders[5]["key"], "PAYMENT_CREDIT_NOTE");
    EXPECT_EQ(ledgers[5]["accountID"], 13);

    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/1101/getPrinters")).json()["data"].dump(), "[]");
}

class DemoRunFixture : public SimFixture {
protected:
    BackOfficeOptions options() override {
        BackOfficeOptions o;
        o.printerAddress = QStringLiteral("127.0.0.1:9100");
        o.kitchenPrinterAddress = QStringLiteral("127.0.0.1:9101");
        o.demoStoreSettings = true;
        return o;
    }
};

// The shop's one terminal prints its receipts at its counter; each restaurant
// terminal has its counter's receipts and the kitchen's tickets apart.
TEST_F(DemoRunFixture, EachDeviceKeepsItsPrintersAndTheStoresRunTheDayAndShift) {
    client->signIn();
    const auto printersOf = [&](const char* device) {
        QStringList seen;
        const Json printers =
            client->call("GET", QStringLiteral("v1/merchant/%1/getPrinters").arg(QLatin1String(device))).json()["data"];
        for (const Json& printer : printers) {
            const Json meta = Json::parse(printer["printerDeviceMeta"].get<std::string>());
            seen << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QString::fromStdString(printer["printerName"].get<std::string>()),
                             QString::fromStdString(printer["connectionType"].get<std::string>()),
                             QString::fromStdString(printer["printerType"].get<std::string>()),
                             QString::fromStdString(meta["printType"].get<std::string>()),
                             QString::fromStdString(meta["address"].get<std::string>()));
        }
        return seen.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(printersOf("1101"), "Counter Wifi Receipt Receipt 127.0.0.1:9100");
    EXPECT_EQ(printersOf("1102"), "Counter Wifi Receipt Receipt 127.0.0.1:9100") << "the shop's second till";
    for (const char* device : {"1201", "1202"}) {
        EXPECT_EQ(printersOf(device),
                  "Counter Wifi Receipt Receipt 127.0.0.1:9100 | Kitchen Wifi Kitchen Kitchen 127.0.0.1:9101")
            << device;
    }
    const Json app = client->call("GET", QStringLiteral("v1/merchant/3/getAppSettings")).json()["app"];
    EXPECT_EQ(app["manageStoreAndBatch"], 1);
    EXPECT_EQ(app["enableCashDeclarationOnBatch"], 1);
    EXPECT_EQ(app["optionalBatchOpen"], 0);
    EXPECT_FALSE(app.contains("isUrbanpiperIntegrationEnabled")) << "the aggregator's integration is a switch of its own";
    // The retail store takes the marketplace's orders, in part when need be;
    // its store record says so too (the terminal keeps the record's value).
    EXPECT_EQ(app["enableStoreUnicommerceIntegration"], 1);
    EXPECT_EQ(app["enablePartialAcceptanceOfEcomOrders"], 1);
    const auto marketplaceOf = [&](int store) {
        const Json record = client->call("GET", QStringLiteral("v1/merchant/%1/getStoreInfo").arg(store)).json();
        return record["storeDetails"][0].value("enableStoreUnicommerceIntegration", Json(0));
    };
    EXPECT_EQ(marketplaceOf(11), 1);
    EXPECT_EQ(marketplaceOf(12), 0) << "the restaurant has none";

    // The booked orders, as a walk from outside reads them.
    const Json order = testing::orderBody("W-1", 11, 100.0, 105.0);
    ASSERT_EQ(client->call("POST", QStringLiteral("v1/merchant/11/order"), &order).status, 200);
    const Json booked = client->call("GET", QStringLiteral("__sim/orders")).json()["orders"];
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0]["orderID"], "W-1");
    EXPECT_EQ(booked[0]["body"]["orderID"], "W-1");
}

TEST_F(SimFixture, SameSeedSameCatalogue) {
    DemoData a(7, 50), b(7, 50), c(8, 50);
    EXPECT_EQ(a.products(0, 50).dump(), b.products(0, 50).dump());
    EXPECT_NE(a.products(0, 50).dump(), c.products(0, 50).dump());
}

// The catalogue's pages as they were written before their texts were kept:
// built from the records on every call.
QByteArray restProductPage(const DemoData& data, qint64 offset, qint64 limit) {
    return QByteArray::fromStdString(Json{{"productList", data.products(offset, limit)},
                                          {"storeLogID", 1}, {"chainLogID", 1}, {"queryExecutionTime", 0.0},
                                          {"arrayConversionTime", 0.0}, {"chainLogIDTime", 0.0},
                                          {"storeLogIDTime", 0.0}, {"totalTime", 0.0}}
                                         .dump());
}

QByteArray restBatchVariantPage(qint64 total, qint64 offset, qint64 limit) {
    Json list = Json::array();
    for (qint64 row = offset; row < std::min(total, offset + limit); ++row) {
        list.push_back(DemoData::batchVariant(row));
    }
    return QByteArray::fromStdString(Json{{"status", true}, {"data", std::move(list)}}.dump());
}

QByteArray restImagePage(const DemoData& data, qint64 offset, qint64 limit) {
    Json list = Json::array();
    for (const Json& product : data.products(offset, limit)) {
        list.push_back({{"productID", product["productID"]},
                        {"imageLocation", "https://images.sellory.example/" + product["productID"].dump() + ".png"}});
    }
    return QByteArray::fromStdString(Json{{"count", data.productCount()}, {"data", std::move(list)}}.dump());
}

// Kept page texts answer byte for byte what building the page gives, the
// first time and again, whatever the paging (a short last page, past the
// end, no paging headers at all).
TEST_F(SimFixture, CataloguePagesAnswerTheSameBytesEveryTime) {
    client->signIn();
    const DemoData data;  // the fixture's seed and size
    const qint64 variants = (data.productCount() + 6) / 7;
    const struct {
        const char* limit;
        const char* offset;
    } pages[] = {{"500", "0"}, {"500", "1500"}, {"500", "1900"}, {"500", "5000"}, {"0", "0"}, {"100", "250"},
                 {nullptr, nullptr}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& p : pages) {
            SCOPED_TRACE(std::string("limit ") + (p.limit ? p.limit : "none") + " offset " +
                         (p.offset ? p.offset : "none") + " round " + std::to_string(round));
            HeaderList headers;
            if (p.limit) headers = {{"limit", p.limit}, {"offset", p.offset}};
            const qint64 limit = p.limit ? QByteArray(p.limit).toLongLong() : data.productCount();
            const qint64 offset = p.offset ? QByteArray(p.offset).toLongLong() : 0;
            const Answer products = client->call("GET", QStringLiteral("v1/merchant/11/productsTest"), nullptr, headers);
            ASSERT_EQ(products.status, 200);
            EXPECT_EQ(products.body, restProductPage(data, offset, limit));
            const Answer batches =
                client->call("GET", QStringLiteral("v1/merchant/3/getProductsBatchVariants"), nullptr, headers);
            ASSERT_EQ(batches.status, 200);
            EXPECT_EQ(batches.body, restBatchVariantPage(variants, offset, p.limit ? limit : variants));
            const Answer images = client->call("GET", QStringLiteral("v1/merchant/3/productImagesUrl"), nullptr, headers);
            ASSERT_EQ(images.status, 200);
            EXPECT_EQ(images.body, restImagePage(data, offset, limit));
        }
    }
    // An unknown store is still refused, kept pages or not.
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/99/productsTest")).status, 404);
}

// The kept texts serve every simulator of the process: a simulator of another
// seed or size, started between two calls of the fixture's, answers its own
// catalogue, and the fixture's pages are still its own afterwards.
TEST_F(SimFixture, SimulatorsOfOtherCataloguesAnswerTheirOwnPages) {
    client->signIn();
    const HeaderList headers = {{"limit", "40"}, {"offset", "10"}};
    const QString path = QStringLiteral("v1/merchant/11/productsTest");
    const QByteArray ours = restProductPage(DemoData(), 10, 40);
    EXPECT_EQ(client->call("GET", path, nullptr, headers).body, ours);
    const struct {
        quint64 seed;
        int products;
    } others[] = {{2, 2000}, {1, 30}};
    for (const auto& other : others) {
        SCOPED_TRACE(std::to_string(other.seed) + " " + std::to_string(other.products));
        BackOfficeOptions options;
        options.seed = other.seed;
        options.products = other.products;
        BackOffice second(options);
        QString error;
        ASSERT_TRUE(second.start(&error)) << error.toStdString();
        SimClient secondClient(second);
        secondClient.signIn();
        const QByteArray theirs = restProductPage(DemoData(other.seed, other.products), 10, 40);
        ASSERT_NE(theirs, ours);
        EXPECT_EQ(secondClient.call("GET", path, nullptr, headers).body, theirs);
        EXPECT_EQ(client->call("GET", path, nullptr, headers).body, ours);
        testing::expectNoFindings(second);
    }
}

// The burger's add-ons as the downloads give them: a patty of three and
// sixteen extras, veg and non-veg, each sold as a product of the add-flow
// catalogue; the meal's three groups name products of it too.
TEST_F(SimFixture, TheBurgersAddOnsAndTheMealAreProductsOfTheAddFlowCatalogue) {
    client->signIn();
    office->state().addFlowCatalogue = true;
    // Each answer is kept whole: its lists are read from it.
    const auto data = [&](const char* tail) { return client->call("GET", QString::fromLatin1(tail)).json(); };
    std::set<qint64> sold;
    const HeaderList all = {{"limit", "500"}, {"offset", QByteArray::number(DemoData().productCount())}};
    const Json products = client->call("GET", QStringLiteral("v1/merchant/11/productsTest"), nullptr, all).json();
    for (const Json& row : products["productList"]) {
        // The catalogue's ids travel as texts.
        sold.insert(QString::fromStdString(row["productID"].get<std::string>()).toLongLong());
    }
    std::map<qint64, int> groupOf;
    const Json links = data("v1/merchant/3/modifierGroupsMap");
    for (const Json& link : links["data"]) {
        groupOf[link["modifierID"].get<qint64>()] = link["modifierGroupID"].get<int>();
    }
    std::map<qint64, qint64> productOf;
    std::map<int, int> vegIn;
    std::map<int, int> nonVegIn;
    const Json modifiers = data("v1/merchant/3/modifiers");
    for (const Json& modifier : modifiers["data"]) {
        const qint64 id = modifier["modifierID"].get<qint64>();
        productOf[id] = modifier["productID"].get<qint64>();
        ++(modifier["isVeg"] == 1 ? vegIn : nonVegIn)[groupOf[id]];
    }
    std::map<int, int> burgerGroups;
    const Json offers = data("v1/merchant/3/productModifiers");
    for (const Json& offer : offers["data"]) {
        if (offer["productID"] != 9005) continue;
        const qint64 modifier = offer["modifierID"].get<qint64>();
        ++burgerGroups[groupOf[modifier]];
        EXPECT_TRUE(sold.count(productOf[modifier])) << modifier;
    }
    EXPECT_EQ(burgerGroups, (std::map<int, int>{{3, 3}, {4, 16}}));
    EXPECT_GT(vegIn[4], 0);
    EXPECT_GT(nonVegIn[4], 0);
    EXPECT_TRUE(sold.count(9005));

    Json meal;
    const Json bundles = data("v1/merchant/3/fetchProductBundlesApp");
    for (const Json& bundle : bundles["data"]) {
        if (bundle.value("bundleProductID", 0) == 9300) meal = bundle;
    }
    ASSERT_TRUE(meal.is_object());
    ASSERT_EQ(meal["bundleGroups"].size(), 3u);
    double required = 0;
    for (const Json& group : meal["bundleGroups"]) {
        required += group["quantity"].get<double>();
        for (const Json& member : group["productList"]) EXPECT_TRUE(sold.count(member["productID"].get<qint64>()));
    }
    EXPECT_EQ(required, meal["totalBundleQuantity"].get<double>());
}

// With the add flows' catalogue on, its products and batch variants follow
// the generated rows, in the counts and across a page boundary; off, none.
TEST_F(SimFixture, TheAddFlowCatalogueFollowsTheGeneratedRows) {
    client->signIn();
    const DemoData data;
    const qint64 generated = data.productCount();
    const qint64 batches = (generated + 6) / 7;
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        office->state().addFlowCatalogue = on;
        const Json stats = client->call("GET", QStringLiteral("v1/merchant/11/productCount")).json();
        EXPECT_EQ(stats["count"], generated + (on ? 40 : 0));
        EXPECT_EQ(stats["batchVariantCount"], batches + (on ? 4 : 0));
        const HeaderList lastPage = {{"limit", "500"}, {"offset", QByteArray::number(generated - 3)}};
        const Json products =
            client->call("GET", QStringLiteral("v1/merchant/11/productsTest"), nullptr, lastPage).json()["productList"];
        ASSERT_EQ(products.size(), on ? 43u : 3u);
        if (on) {
            EXPECT_EQ(products[3]["productName"], "Silk Shirt");
            EXPECT_EQ(products[42]["productName"], "@Home Diffuser") << "added after the others";
            EXPECT_EQ(products[7]["barcode"], "779006");
            EXPECT_EQ(products[8]["barcode"], "779007");
            EXPECT_EQ(products[17]["barcode"], "779104");
        }
        const HeaderList batchPage = {{"limit", "3"}, {"offset", QByteArray::number(batches)}};
        const Json variants =
            client->call("GET", QStringLiteral("v1/merchant/3/getProductsBatchVariants"), nullptr, batchPage).json()["data"];
        ASSERT_EQ(variants.size(), on ? 3u : 0u);
        if (on) {
            EXPECT_EQ(variants[0]["batchVariantID"], 51);
            EXPECT_EQ(variants[0]["attribute7"], "Dark Red");
            EXPECT_EQ(variants[2]["inventory"], "0");
        }
        // The one automatic discount comes with the products it names.
        const Json discounts = client->call("GET", QStringLiteral("v1/merchant/11/discounts")).json();
        const Json& masters = discounts["discountMaster"];
        ASSERT_EQ(masters.size(), on ? 6u : 5u);
        int automatic = 0;
        for (const Json& d : masters) automatic += d.value("isAutoApplied", 0);
        EXPECT_EQ(automatic, on ? 1 : 0);
        if (on) {
            EXPECT_EQ(masters.back()["discountID"], 21);
            EXPECT_EQ(discounts["discountProductMap"].back()["discountProductList"], "9104");
        }
    }
}

class LargeCatalogue : public SimFixture {
protected:
    BackOfficeOptions options() override {
        BackOfficeOptions o;
        o.products = 100000;
        return o;
    }
};

TEST_F(LargeCatalogue, CountAndPagingByHeaders) {
    // A page of 5,000 generated products under a sanitiser on a busy two-core machine can take
    // longer than the client's usual ten seconds; the test is about paging, not speed.
    constexpr int kSlowPageMs = 120000;
    client->signIn();
    const Answer count = client->call("GET", QStringLiteral("v1/merchant/11/productCount"), nullptr, {}, kSlowPageMs);
    ASSERT_EQ(count.status, 200);
    EXPECT_EQ(count.json()["count"], 100000);

    const struct {
        const char* limit;
        const char* offset;
        size_t rows;
        int firstVariant;
    } cases[] = {
        {"5000", "95000", 5000, 95001},
        {"10", "0", 10, 1},
        {"5000", "99998", 2, 99999},
        {"5000", "100000", 0, 0},
        {"5000", "250000", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("offset ") + c.offset);
        const Answer page = client->call("GET", QStringLiteral("v1/merchant/11/productsTest"), nullptr,
                                         {{"limit", c.limit}, {"offset", c.offset}}, kSlowPageMs);
        ASSERT_EQ(page.status, 200);
        const Json rows = page.json()["productList"];
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(rows.front()["variantID"], c.firstVariant);
            if (c.firstVariant == 95001) {
                EXPECT_EQ(rows.back()["variantID"], 100000);
            }
        }
    }
}

// The device a terminal registered is the one the device download finds
// under that terminal's serial number, so the session's device is stored.
TEST_F(SimFixture, ARegisteredDeviceIsFoundUnderTheSerialItRegisteredWith) {
    client->signIn();
    const Json registration{{"userID", "1"}, {"storeID", "11"}, {"serialNumber", "TILL-0042"},
                            {"partnerDeviceRefID", "machine-0042"}};
    const Answer registered = client->call("POST", QStringLiteral("v1/oauth/newClient"), &registration);
    ASSERT_EQ(registered.status, 200);
    const Json devices = client->call("GET", QStringLiteral("v1/merchant/11/devices/TILL-0042")).json()["devices"];
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]["deviceID"], registered.json()["deviceID"]);
    EXPECT_TRUE(client->call("GET", QStringLiteral("v1/merchant/11/devices/SIM-11-1")).json()["devices"].empty());
}

// The device given is the first terminal of the store the registration
// names, so a restaurant terminal is one of the restaurant's devices.
TEST_F(SimFixture, ARegistrationGivesTheFirstTerminalOfTheStoreItNames) {
    client->signIn();
    const struct {
        const char* store;
        int device;
    } cases[] = {{"11", 1101}, {"12", 1201}};
    int n = 0;
    for (const auto& c : cases) {
        const QString serial = QStringLiteral("TILL-%1").arg(++n);
        const Json registration{{"userID", "1"}, {"storeID", c.store}, {"serialNumber", serial.toStdString()},
                                {"partnerDeviceRefID", "machine-" + serial.toStdString()}};
        const Answer registered = client->call("POST", QStringLiteral("v1/oauth/newClient"), &registration);
        ASSERT_EQ(registered.status, 200) << c.store;
        EXPECT_EQ(registered.json()["deviceID"], c.device) << c.store;
        const int store = c.device / 100;
        const Json devices =
            client->call("GET", QStringLiteral("v1/merchant/%1/devices/%2").arg(store).arg(serial)).json()["devices"];
        ASSERT_EQ(devices.size(), 1u) << c.store;
        EXPECT_EQ(devices[0]["deviceID"], c.device);
    }
}

// A second machine signing in to a store is its second till; a machine
// that registered before keeps its own; once every terminal is taken a new
// one is given the first. Each serial finds its device by the device download.
TEST_F(SimFixture, EachMachineThatRegistersIsGivenATerminalOfItsOwn) {
    client->signIn();
    const struct {
        const char* store;
        const char* serial;
        int device;
    } cases[] = {{"11", "TILL-A", 1101}, {"11", "TILL-B", 1102}, {"11", "TILL-A", 1101},
                 {"12", "TILL-C", 1201}, {"12", "TILL-D", 1202}, {"11", "TILL-E", 1101}};
    for (const auto& c : cases) {
        const Json registration{{"userID", "1"}, {"storeID", c.store}, {"serialNumber", c.serial},
                                {"partnerDeviceRefID", std::string("machine-") + c.serial}};
        const Answer registered = client->call("POST", QStringLiteral("v1/oauth/newClient"), &registration);
        ASSERT_EQ(registered.status, 200) << c.serial;
        EXPECT_EQ(registered.json()["deviceID"], c.device) << c.serial;
        const Json devices = client->call("GET", QStringLiteral("v1/merchant/%1/devices/%2")
                                                     .arg(QString::fromLatin1(c.store), QString::fromLatin1(c.serial)))
                                 .json()["devices"];
        ASSERT_EQ(devices.size(), 1u) << c.serial;
        EXPECT_EQ(devices[0]["deviceID"], c.device) << c.serial;
    }
    // The shop's two tills, each with its counter printer.
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/11/devices/")).json()["devices"].size(), 2u);
}

// The settings viewers' data: three pages of tax slabs (some codes without a
// cess rate), configuration rows in two scopes, and the receipt layouts a
// test sets (none by default, so the printed receipts keep their defaults).
TEST_F(SimFixture, TheSlabsConfigurationRowsAndReceiptLayoutsOfTheSettingsViewers) {
    client->signIn();
    const Json slabs = client->call("GET", QStringLiteral("v1/merchant/3/getHSNCodeTaxSlabMapping")).json()["data"];
    ASSERT_EQ(slabs.size(), 360u);
    EXPECT_EQ(slabs[0].dump(), R"({"ID":1,"HSNCode":6109,"fromAmount":0,"toAmount":1000,"taxRate":5,"cessRate":"1"})");
    std::set<int> codes;
    int withoutCess = 0;
    for (const Json& slab : slabs) {
        codes.insert(slab["HSNCode"].get<int>());
        if (!slab.contains("cessRate")) ++withoutCess;
    }
    EXPECT_EQ(codes.size(), 120u);
    EXPECT_EQ(withoutCess, 24 * 3);
    EXPECT_TRUE(codes.count(1201) && codes.count(8512));

    const Json ask = zt_core::Json::parse(R"({"serviceCode":"ALL","eventCode":"ALL","sourceType":"ALL","sourceID":-1,)"
                                          R"("locationType":"ALL","locationID":-1,"classificationType":"ALL","classificationID":-1})");
    const Json configs =
        client->call("POST", QStringLiteral("v1/merchant/3/billingConfig/getBillingConfigs"), &ask).json()["data"];
    ASSERT_EQ(configs["rows"].size(), 4u);
    EXPECT_EQ(configs["total"], 4);
    EXPECT_EQ(configs["rows"][3].dump(),
              R"({"configID":4,"configKey":"SALES_QUOTATION_VALIDITY","serviceCode":"SALES_QUOTATION","eventCode":"VALIDITY",)"
              R"("sourceType":"ALL","sourceID":-1,"locationType":"STORE","locationID":11,"classificationType":"ALL",)"
              R"("classificationID":-1,"priority":2,"inheritanceStrategy":"MERGE",)"
              R"("configJson":{"VALIDITY_POLICY":{"daysToExpire":15}},"isActive":true})");

    const QString receipts = QStringLiteral("v1/merchant/3/getPrintReceiptSettingsInfoApp");
    EXPECT_EQ(client->call("GET", receipts).json().dump(), R"({"status":true,"data":[]})");
    office->state().receiptSettings = Json::array({{{"ID", 5}, {"header", "Hello"}}});
    EXPECT_EQ(client->call("GET", receipts).json()["data"].dump(), R"([{"ID":5,"header":"Hello"}])");
}

// The daily summary adds up what the held orders posted: their lines'
// quantities (what the home shows as products sold), discounts and taxes.
TEST_F(SimFixture, TheDailySummaryCountsTheHeldOrdersLinesAndDiscounts) {
    client->signIn();
    const Json day = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", "11"}, {"userID", nullptr},
                      {"deviceID", nullptr}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/getDSR", &day).json()["data"], Json::array())
        << "a period without orders has no line";

    const auto line = [](int product, double quantity) {
        Json out = testing::orderLine(product, 10.0);
        out["quantity"] = quantity;
        out["quantityOrdered"] = quantity;
        return out;
    };
    Json first = testing::orderBody("7-1", 11, 100.0, 105.0);
    first["discountValue"] = 10.0;
    first["productsList"] = Json::array({line(1, 2), line(2, 1.5)});
    Json second = testing::orderBody("7-2", 11, 50.0, 52.5);
    second["productsList"] = Json::array({line(3, 1)});
    for (Json* order : {&first, &second}) ASSERT_EQ(client->call("POST", "v1/merchant/11/order", order).status, 200);

    const Json row = client->call("POST", "v1/merchant/3/getDSR", &day).json()["data"][0];
    EXPECT_EQ(row["totalItemQuantity"], 4.5);
    EXPECT_EQ(row["unitsPerTransaction"], 2.25);
    EXPECT_EQ(row["discounts"], 10.0);
    EXPECT_EQ(row["taxes"], 7.5);
    EXPECT_EQ(row["totalOrderCount"], 2);
    EXPECT_EQ(row["cash"], 157.5) << "the tenders by their column";
    EXPECT_EQ(row["payWithDuro"], 0.0);

    // The period is local date-times, its end included; the device narrows it.
    struct Case {
        const char* why;
        const char* from;
        const char* to;
        Json device;
        std::size_t lines;
    };
    const Case cases[] = {
        {"the whole day as date-times", "2026-12-16 00:00:00.000", "2026-12-16 23:59:59.000", nullptr, 1},
        {"a period that ends at the orders' second", "2026-12-16 00:00:00.000", "2026-12-16 10:00:00.000", nullptr, 1},
        {"a period that ends before them", "2026-12-16 00:00:00.000", "2026-12-16 09:59:59.000", nullptr, 0},
        {"the day before", "2026-12-15 00:00:00.000", "2026-12-15 23:59:59.000", nullptr, 0},
        {"All is every device", "2026-12-16", "2026-12-16", "All", 1},
        {"the device that took them", "2026-12-16", "2026-12-16", "1201", 1},
        {"another device", "2026-12-16", "2026-12-16", "7", 0},
    };
    for (const Case& c : cases) {
        const Json asked = {{"fromDate", c.from}, {"toDate", c.to}, {"storeID", 11}, {"userID", "Admin"},
                            {"deviceID", c.device}};
        EXPECT_EQ(client->call("POST", "v1/merchant/3/getDSR", &asked).json()["data"].size(), c.lines) << c.why;
    }
}

// The daily summary of one store: each tender from the orders' payments,
// the refunds and voids booked against them, another store's orders left out.
TEST_F(SimFixture, TheDailySummarySplitsTheTendersAndCountsTheVoidsOfOneStore) {
    client->signIn();
    const auto paid = [](const char* type, double amount) {
        Json tender = testing::cashTender(amount);
        tender["paymentType"] = type;
        return tender;
    };
    Json mixed = testing::orderBody("7-1", 11, 100.0, 110.0);
    mixed["paymentList"] = Json::array({paid("PAYMENT_CASH", 60), paid("PAYMENT_CARD", 30), paid("PAYMENT_UPI", 20)});
    Json card = testing::orderBody("7-2", 11, 40.0, 44.0);
    card["paymentList"] = Json::array({paid("PAYMENT_CARD", 44)});
    Json elsewhere = testing::orderBody("7-3", 12, 500.0, 550.0);
    for (Json* order : {&mixed, &card}) ASSERT_EQ(client->call("POST", "v1/merchant/11/order", order).status, 200);
    ASSERT_EQ(client->call("POST", "v1/merchant/12/order", &elsewhere).status, 200);
    office->state().refunds[QStringLiteral("7-1")].push_back({QStringLiteral("R-1"), 25.0, Json::object()});

    const Json day = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", 11}, {"userID", "Admin"},
                      {"deviceID", nullptr}};
    const Json row = client->call("POST", "v1/merchant/3/getDSR", &day).json()["data"][0];
    EXPECT_EQ(row["cash"], 60.0);
    EXPECT_EQ(row["card"], 74.0);
    EXPECT_EQ(row["upi"], 20.0);
    EXPECT_EQ(row["Sales"], 140.0) << "the store's net sales, store 12 left out";
    EXPECT_EQ(row["grossSales"], 154.0);
    EXPECT_EQ(row["totalVoidAmount"], 25.0);
    EXPECT_EQ(row["voidOrderCount"], 1);
    EXPECT_EQ(row["totalSalesTransactions"], 2);

    const Json other = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", 12}, {"userID", "Admin"},
                        {"deviceID", nullptr}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/getDSR", &other).json()["data"][0]["cash"], 550.0);
}

// The e-mailed report keeps every body as posted, refuses an address it cannot
// read, and answers its figures as numbers or numeric texts (as words under
// the switch).
TEST_F(SimFixture, TheMailedReportKeepsItsBodiesAndRefusesAnAddressItCannotRead) {
    client->signIn();
    const QString mail = QStringLiteral("v1/merchant/3/mailRTP");
    const Json sent = {{"storeID", "11"}, {"fromDate", "2026-12-01"}, {"toDate", "2026-12-17"},
                       {"email", "a@b.co;c@d.co"}, {"deviceID", "7"}};
    const Json reply = client->call("POST", mail, &sent).json();
    EXPECT_EQ(reply["status"], true);
    EXPECT_EQ(reply["message"], "Report sent");
    EXPECT_TRUE(reply["data"]["Sales"].is_number());
    EXPECT_TRUE(reply["data"]["Net Sales"].is_string());
    EXPECT_EQ(reply["data"]["Total NC Void"], "0");

    const struct {
        const char* email;
        bool refused;
    } cases[] = {
        {"a@b.co", false},
        {"a@b.co;", true},          // an empty address after the separator
        {"abc", true},
        {"a b@c.co", true},
        {"a@b.co,c@d.co", true},    // "," is no separator of this call
        {"a@@b.co", true},
        {"a@b", true},
        {"a..b@shop.in", true},     // what a form may pass, a mail system refuses
        {".a@shop.in", true},
    };
    for (const auto& c : cases) {
        Json body = sent;
        body["email"] = c.email;
        const Json answer = client->call("POST", mail, &body).json();
        EXPECT_EQ(answer["status"], !c.refused) << c.email;
        if (c.refused) EXPECT_TRUE(answer["message"].get<std::string>().starts_with("Invalid email address")) << c.email;
    }

    office->state().mailedReportFiguresAsWords = true;
    const Json words = client->call("POST", mail, &sent).json();
    EXPECT_EQ(words["status"], true);
    EXPECT_EQ(words["data"]["Sales"], "twelve hundred");

    const std::vector<Json>& kept = office->state().mailedReports;
    ASSERT_EQ(kept.size(), std::size(cases) + 2);
    std::vector<std::string> keys;
    for (const auto& item : kept.front().items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"storeID", "fromDate", "toDate", "email", "deviceID"}));
    EXPECT_EQ(kept[2]["email"], "a@b.co;");
}

}  // namespace
}  // namespace backoffice_sim
