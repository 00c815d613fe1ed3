#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "staff_test_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/entities/sql_types.h"
#include "zt_sync/config/sync_module.h"
#include "zt_sync/download/sync_runners.h"

using zt_core::Json;
using zt_testing::await;

namespace {

// Always online: the outbox behind the order repository never waits.
class FirstSyncOnline : public zt_core::ConnectivitySource {
public:
    zt_core::ConnectivityKinds current() const override { return {zt_core::ConnectivityKind::wifi}; }
};

// What one run of the first sync heard.
struct FirstSyncRun {
    std::vector<QString> errors;
    QString lastMessage;
};

// A terminal of the demo retail store just registered: the staff fixture's
// simulator, database file, session and sign-in module, with the outbox, the
// point-of-sale app's configuration and the terminal's serial number.
class InitialSyncEndToEndTest : public StaffSignInTest {
protected:
    void SetUp() override {
        StaffSignInTest::SetUp();
        zt_sync::SyncModuleSettings sync;
        sync.connectivity = [] { return std::make_shared<FirstSyncOnline>(); };
        await(zt_sync::SyncModule(sync).provide());
        zt_core::AppConfig config;
        config.appInfo.appName = QStringLiteral("rodi");
        config.appInfo.flavor = QStringLiteral("rodi");
        locator().registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
        session().setUserId(QStringLiteral("2"));
        session().setSerialNumber(QStringLiteral("SIM-11-1"));
        // The terminal the serial number names has one printer.
        office->state().printersByDevice[QStringLiteral("1101")] = {
            Json{{"printerID", 5}, {"deviceID", 1101}, {"storeID", 11}, {"printerName", "Front desk"}, {"isActive", 1}}};
    }

    FirstSyncRun runFirstSync() {
        FirstSyncRun run;
        bool done = false;
        auto sync = locator().get<zt_sync::InitialSync>();
        zt_sync::SyncSubscription subscription = sync->call().listen(
            [&run](const zt_sync::SyncEvent& event) {
                if (event.error) run.errors.push_back(*event.error);
                if (event.information) run.lastMessage = event.information->message;
            },
            [&done] { done = true; });
        EXPECT_TRUE(zt_testing::spinUntil([&done] { return done; }, 60000));
        return run;
    }

    std::map<std::string, int> rowCounts(const std::vector<std::string>& tables) {
        return await(db->run([tables](SQLite::Database& d) {
            std::map<std::string, int> counts;
            for (const std::string& t : tables) counts[t] = d.execAndGet("SELECT COUNT(*) FROM \"" + t + "\"").getInt();
            return counts;
        }));
    }
};

}  // namespace

TEST_F(InitialSyncEndToEndTest, TheFirstSyncFillsTheTablesOfItsPlanAndASecondRunKeepsTheRowCounts) {
    // Every table the retail plan of the point-of-sale app writes (the steps
    // gated by store settings the demo store leaves off are not in it), with
    // the ones the demo data gives nothing for.
    const std::vector<std::string> filled{
        "employee_entity", "users_permissions_mapping_entity", "permission_entity", "role_entity", "counter_entity",
        "chain_entity", "store_entity", "device_entity", "category_entity", "brand_entity", "printers",
        "printer_configuration_entity", "product_entity", "batch_product_variant_entity", "customer_entity",
        "bundles_entity", "global_type_payment_account_i_d_mapping_entity", "account_information_entity",
        "tax_entity", "charge_entity",
        "state_entity", "global_remark_entity", "discount_entity",
        "mapped_payment_terminal_entity", "payment_config_entity", "sub_category_entity",
        // the add flows' units, gift voucher and custom attributes
        "measurement_unit_entity", "gift_voucher_entity", "custom_attribute_entity"};
    const std::vector<std::string> leftEmpty{
        "global_type_entity",           // the demo store has no global types
        "receipt_entity",               // nor receipt layouts
        "warehouses_entity",            // nor warehouses
        "vendor_entity",                // nor vendors
        "days_info_entity",             // no business day opened yet
        "shift_info_entity",            // nor shift
    };
    std::vector<std::string> all = filled;
    all.insert(all.end(), leftEmpty.begin(), leftEmpty.end());

    const FirstSyncRun first = runFirstSync();
    EXPECT_TRUE(first.errors.empty()) << first.errors.front().toStdString();
    EXPECT_EQ(first.lastMessage, QStringLiteral("Sync complete!"));
    const std::map<std::string, int> counts = rowCounts(all);
    for (const std::string& table : filled) EXPECT_GT(counts.at(table), 0) << table;
    for (const std::string& table : leftEmpty) EXPECT_EQ(counts.at(table), 0) << table;
    // Ten demo products (size variants that share a product id keep one
    // row), the gift card its voucher brings and the products of the three
    // combos that name one (9100, 9200, 9300); the other two combos name none.
    EXPECT_EQ(counts.at("product_entity"), 13);
    // What went into the preferences and the session.
    EXPECT_EQ(preferences->getInt(QStringLiteral("enableCounterManagement")), 1);
    EXPECT_EQ(session().deviceId(), QStringLiteral("1101"));
    EXPECT_FALSE(zt_core::LanguagePrefs(preferences).getList().empty());
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastInvoiceNumber")), 0);

    const FirstSyncRun second = runFirstSync();
    EXPECT_TRUE(second.errors.empty()) << second.errors.front().toStdString();
    const std::map<std::string, int> again = rowCounts(all);
    for (const std::string& table : all) EXPECT_EQ(again.at(table), counts.at(table)) << table;
}

// A store that sells through channels and price lists: the first sync stores
// the chain's channels, its price lists with their custom prices and the
// card terminal of the store; a customer it stored brings the credit notes of
// their account when the till looks them up.
TEST_F(InitialSyncEndToEndTest, TheFirstSyncStoresChannelsPriceListsAndTheCardTerminalForBilling) {
    office->state().appSettings = Json{{"enableChannelManagement", 1}, {"enablePriceList", 1}};
    const FirstSyncRun run = runFirstSync();
    EXPECT_TRUE(run.errors.empty()) << run.errors.front().toStdString();
    EXPECT_EQ(run.lastMessage, QStringLiteral("Sync complete!"));
    const auto select = [this](const char* sql) {
        const QString text = QString::fromLatin1(sql);
        return await(db->run([text](SQLite::Database& d) { return zt_database::selectRows(d, text); }));
    };
    // The rows in column order, one line each, "|" between the values.
    const auto text = [this](const char* sql) {
        const std::string query = sql;
        return await(db->run([query](SQLite::Database& d) {
            SQLite::Statement statement(d, query);
            std::string lines;
            while (statement.executeStep()) {
                if (!lines.empty()) lines += '\n';
                for (int c = 0; c < statement.getColumnCount(); ++c) {
                    if (c > 0) lines += '|';
                    lines += statement.getColumn(c).getString();
                }
            }
            return lines;
        }));
    };
    EXPECT_EQ(text("SELECT channel_i_d, channel_name, price_list_i_d, payment_modes, apply_charges_for_channel_orders,"
                   " apply_chargesfor_channel_orders FROM channel_entity ORDER BY channel_i_d"),
              "1|Walk-in|0|PAYMENT_CASH,PAYMENT_CARD|0|0\n"
              "2|Online Store|1|PAYMENT_CARD,PAYMENT_UPI|1|1\n"
              "3|Wholesale|2|PAYMENT_CASH,PAYMENT_CREDIT|0|0");
    // The trade list has no margin; the record reads the missing number as 0.
    EXPECT_EQ(text("SELECT id, list_name, item_count, price_rule, margin_type, margin_value"
                   " FROM price_list_summary_entity ORDER BY id"),
              "1|Online|3|MARK_UP|PERCENTAGE|10.0\n2|Wholesale|3|CUSTOM|ABSOLUTE|0.0");
    // Each list prices the first three catalogue rows; the trade list at 90%.
    const auto prices = select("SELECT price_list_i_d, variant_i_d, price FROM custom_price_detail_entity"
                               " ORDER BY price_list_i_d, variant_i_d");
    ASSERT_EQ(prices.size(), 6u);
    for (int row = 0; row < 3; ++row) {
        const Json product = office->state().data.product(row);
        const double price = std::stod(product["price"].get<std::string>());
        EXPECT_EQ(prices[row]["variant_i_d"].toLongLong(), row + 1);
        EXPECT_DOUBLE_EQ(prices[row]["price"].toDouble(), price);
        EXPECT_EQ(prices[row + 3]["price_list_i_d"].toLongLong(), 2);
        EXPECT_DOUBLE_EQ(prices[row + 3]["price"].toDouble(), std::round(price * 90.0) / 100.0);
    }
    EXPECT_EQ(text("SELECT id, store_i_d, payment_mode, payment_aggregator, aggregator_i_d, aggregator_i_d2,"
                   " aggregator_i_d4, aggregator_provider, is_active FROM payment_config_entity"),
              "1|11|PAYMENT_CARD|PINELABS-CLOUD|29610|1221258|SIM-EDC-IMEI-0001|PINELABS|1");
    // The terminal's security token is sealed at rest and read back clear.
    EXPECT_EQ(text("SELECT substr(aggregator_i_d3, 1, 5) FROM payment_config_entity"), "enc1:");
    const auto terminals = await(locator().get<zt_data_source::PaymentAndAccountRepository>()->getAllPaymentConfigsFromDb());
    ASSERT_EQ(terminals.size(), 1u);
    EXPECT_EQ(terminals.front().aggregatorID3, office->state().data.pineLabsSecurityToken());

    // Customer 1 holds two credit notes, customer 2 none.
    const auto phones = select("SELECT customer_i_d, phone FROM customer_entity WHERE customer_i_d IN (1, 2)"
                               " ORDER BY customer_i_d");
    ASSERT_EQ(phones.size(), 2u);
    auto customers = locator().get<zt_data_source::CustomerRepository>();
    const auto lookUp = [&](const QVariant& phone) {
        zt_core::CustomerSearchRequest request;
        request.mobile = phone.toString();
        const zt_core::CustomerResponse found = await(customers->searchCustomer(kStore, request));
        EXPECT_EQ(found.customers.size(), 1u);
        return found.customers.empty() ? zt_core::CustomerDto{} : found.customers.front();
    };
    const zt_core::CustomerDto holder = lookUp(phones[0]["phone"]);
    ASSERT_EQ(holder.creditNoteList.size(), 2u);
    double balance = 0;
    for (const zt_core::CreditNote& note : holder.creditNoteList) {
        EXPECT_EQ(note.customerID, 1);
        EXPECT_GT(note.amount, 0);
        EXPECT_GT(note.creditNoteBalance, 0);
        EXPECT_LE(note.creditNoteBalance, note.amount);
        balance += note.creditNoteBalance.value_or(0);
    }
    EXPECT_LT(holder.creditNoteList[1].creditNoteBalance, holder.creditNoteList[1].amount) << "part redeemed";
    EXPECT_DOUBLE_EQ(holder.balance, balance);
    EXPECT_TRUE(lookUp(phones[1]["phone"]).creditNoteList.empty());
}
