/*
 * Checks that reads and calls of the till's use cases agree with the SQLite rows and HTTP requests
 * behind them. The read tests first fill tables through sync steps or direct inserts, then run
 * tables of lambdas whose sizes are compared with SQL counts over the same database. The calls
 * that go out are judged by the requests that the simulated back office recorded, so its log is
 * cleared before such a call is counted. Resource answers are unpacked by two helpers that turn an
 * Error into a test failure, while the tests about missing records inspect the Error itself. The
 * last test drives the master logout, whose remote part has to succeed before the local wipe is
 * run.
 */
#include <functional>

#include <SQLiteCpp/Database.h>

#include "rodi/app/utils/helpers/master_logout_helper.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "use_cases_fixture.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/database/app_database.h"
#include "zt_l10n/app_localizations.h"
#include "zt_database/database/db_helper.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_widgets/common/widget_support.h"

using namespace rodi;

namespace {

// The size of a listed answer; a failure is the test's failure.
template <typename T>
qint64 listedSize(const zt_core::Resource<std::vector<T>>& answer) {
    // The Error alternative is tested first because std::get on the wrong alternative would throw
    // and hide the repository's own message.
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<T>>>(&answer)) {
        ADD_FAILURE() << failed->message.toStdString();
        // A count query cannot give -1, so a failed read also misses its comparison: -1 equals no
        // stored count and is not greater than 0.
        return -1;
    }
    // The size is cast to a signed 64-bit number so that it compares with the SQL counts without a
    // signed/unsigned mismatch.
    return static_cast<qint64>(std::get<zt_core::Result<std::vector<T>>>(answer).data.size());
}

// A local read beside the rows it should answer: a query giving their count,
// or none where any rows at all will do.
struct ListedRead {
    // Shown through SCOPED_TRACE, so a failing comparison in the shared loop says which read it
    // belongs to.
    const char* name;
    // Run by expectStored and not while the table is built, so the read happens after the
    // downloads have filled the database.
    std::function<qint64()> listed;
    // SQL giving one number, or nullptr where the test has no exact count to offer and at least
    // one row is enough.
    const char* stored;
};

// The reference points into the argument. With a temporary from await it lives until the end of
// the full expression, so read a member at once, as in answered(...).id, and do not keep the
// reference in a variable.
template <typename T>
const T& answered(const zt_core::Resource<T>& answer) {
    if (const auto* failed = std::get_if<zt_core::Error<T>>(&answer)) {
        ADD_FAILURE() << failed->message.toStdString();
        // Static, because a reference to a local would dangle after the return. The failure is not
        // fatal, so the test goes on with this default-constructed value.
        static const T none{};
        return none;
    }
    return std::get<zt_core::Result<T>>(answer).data;
}

}  // namespace

// The master-data, delivery and e-way bill use cases over the real
// repositories: the catalogue downloaded from the simulator on loopback into
// a real SQLite file, the back-office calls checked by what it recorded.
class MasterDataUseCasesTest : public UseCaseTest {
protected:
    // Two ledger accounts and two remarks, as their downloads store them.
    template <std::size_t N>
    static void expectStored(const ListedRead (&rows)[N]) {
        // N is deduced from the array, so a row added to a table is run without a count to
        // maintain. A read that lists 2 rows beside a query giving 2 passes; a failed read gives
        // -1 and misses both kinds of check.
        for (const ListedRead& row : rows) {
            SCOPED_TRACE(row.name);
            const qint64 listed = row.listed();
            if (row.stored) {
                EXPECT_EQ(listed, count(row.stored));
            } else {
                EXPECT_GT(listed, 0);
            }
        }
    }
    static void storeAccountsAndRemarks() {
        std::vector<zt_core::AccountsInformationDTO> accounts;
        // The two accounts serve two different look-ups later on: account 9 is found by its name,
        // account 3 by its type CASH. Each text goes through the same fromJson as network data, so
        // field names matter here.
        for (const char* text : {R"({"accountID":9,"accountTypeValueID":4,"accountName":"RuntimeDiscount","accountType":"DISCOUNT"})",
                                 R"({"accountID":3,"accountTypeValueID":1,"accountName":"Cash","accountType":"CASH"})"}) {
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(zt_core::Json::parse(text)));
        }
        zt_testing::await(use<zt_data_source::PaymentAndAccountRepository>()->insertAccountsFromNetwork(accounts));
        std::vector<zt_core::GlobalRemarkDTO> remarks;
        // One remark for each type value, so a read for VOID must answer exactly 1 of the 2 stored
        // remarks. An answer of 2 would mean that the type was ignored.
        for (const char* text :
             {R"({"ID":1,"remark":"Less spicy","refundSecurity":0,"remarkType":"Order","remarkTypeVal":"ORDER","isActive":1})",
              R"({"ID":2,"remark":"Wrong item","refundSecurity":0,"remarkType":"Void","remarkTypeVal":"VOID","isActive":1})"}) {
            remarks.push_back(zt_core::GlobalRemarkDTO::fromJson(zt_core::Json::parse(text)));
        }
        zt_testing::await(use<zt_data_source::CoreRepository>()->insertGlobalRemarks(remarks));
    }
};

// The ids used below are looked up in the downloaded tables and not written into the test, so the
// downloads have to be finished before the queries run.
TEST_F(MasterDataUseCasesTest, TheLocalReadsAnswerWhatTheDownloadStored) {
    download<zt_sync::SyncTaxesAndCharges>();
    download<zt_sync::SyncCategory>();
    download<zt_sync::SyncProduct>();
    download<zt_sync::SyncBrand>();
    download<zt_sync::SyncDiscount>();
    download<zt_sync::SyncChannel>();
    download<zt_sync::SyncStores>();
    download<zt_sync::SyncChain>();
    download<zt_sync::SyncHSNTaxSlab>();
    storeAccountsAndRemarks();
    // An empty table would make a count comparison pass as 0 against 0 and would leave no ids to
    // ask for, so products and categories are required before anything is compared.
    ASSERT_GT(count("SELECT count(*) FROM product_entity"), 0);
    ASSERT_GT(count("SELECT count(*) FROM category_entity"), 0);
    // Here count serves as a reader of one number: the query selects an id, and the returned value
    // is that id and not a quantity.
    const qint64 category = count("SELECT category_i_d FROM category_entity ORDER BY category_i_d LIMIT 1");
    // The brand is taken from a product and not from the brand table, so at least one product is
    // known to carry it and the read by brand has something to answer.
    const qint64 brand = count("SELECT brand_i_d FROM product_entity WHERE brand_i_d > 0 LIMIT 1");
    // Two different ids, the lowest and the next one by OFFSET 1. The row that asks for both
    // expects exactly 2 details back.
    const std::vector<qint64> twoProducts{count("SELECT product_i_d FROM product_entity ORDER BY product_i_d LIMIT 1"),
                                          count("SELECT product_i_d FROM product_entity ORDER BY product_i_d LIMIT 1 OFFSET 1")};

    // Paged reads are capped in their SQL as well: for a page of 2, min(2, count(*)) gives 2 with
    // five active categories and 1 with a single one. The filters differ on purpose between rows:
    // getCategoryCount is held against all categories, the page against active ones. HSN codes are
    // counted DISTINCT because the read is expected to answer a code once even if several mappings
    // share it.
    const ListedRead rows[] = {
        {"GetChargesUseCase", [] { return listedSize(zt_testing::await(use<GetChargesUseCase>()->call())); },
         "SELECT count(*) FROM charge_entity WHERE is_active = 1"},
        {"GetCategoriesUseCase.getCategoryCount",
         [] { return qint64(zt_testing::await(use<GetCategoriesUseCase>()->getCategoryCount())); },
         "SELECT count(*) FROM category_entity"},
        {"GetCategoriesUseCase.getCategories (page of 2)",
         [] { return listedSize(zt_testing::await(use<GetCategoriesUseCase>()->getCategories({1, 2}))); },
         "SELECT min(2, count(*)) FROM category_entity WHERE is_active = 1"},
        {"GetSubCategoriesUseCase.all",
         [] { return listedSize(zt_testing::await(use<GetSubCategoriesUseCase>()->all())); },
         "SELECT count(*) FROM sub_category_entity"},
        {"GetProductsUseCase.getProductCount",
         [] { return qint64(zt_testing::await(use<GetProductsUseCase>()->getProductCount())); },
         "SELECT count(*) FROM product_entity"},
        {"GetProductsUseCase.productsByCategoryId",
         [category] { return listedSize(zt_testing::await(use<GetProductsUseCase>()->productsByCategoryId(category))); },
         nullptr},
        {"GetProductsUseCase.productDetailByIds (two)",
         [twoProducts] { return listedSize(zt_testing::await(use<GetProductsUseCase>()->productDetailByIds(twoProducts))); },
         "SELECT 2"},
        {"GetProductsByBrandUseCase",
         [brand] { return listedSize(zt_testing::await(use<GetProductsByBrandUseCase>()->call(brand))); }, nullptr},
        {"GetHsnMappingsUseCase (page of 3)",
         [] { return qint64(zt_testing::await(use<GetHsnMappingsUseCase>()->call({1, 3}, QString())).size()); },
         "SELECT min(3, count(DISTINCT hsn_code)) FROM hsn_code_tax_slab_mapping"},
        {"GetProductsUseCase.getAllCustomAttributes",
         [] { return listedSize(zt_testing::await(use<GetProductsUseCase>()->getAllCustomAttributes())); },
         "SELECT count(*) FROM custom_attribute_entity"},
        {"GetBrandsUseCase", [] { return qint64(zt_testing::await(use<GetBrandsUseCase>()->call()).size()); },
         "SELECT count(*) FROM brand_entity"},
        {"GetBrandsUseCase.getBrandsCount",
         [] { return qint64(zt_testing::await(use<GetBrandsUseCase>()->getBrandsCount())); },
         "SELECT count(*) FROM brand_entity"},
        {"GetChannelsUseCase", [] { return qint64(zt_testing::await(use<GetChannelsUseCase>()->call()).size()); },
         "SELECT count(*) FROM channel_entity"},
        {"GetDiscountUseCase.getDiscountList",
         [] { return listedSize(zt_testing::await(use<GetDiscountUseCase>()->getDiscountList())); },
         "SELECT count(*) FROM discount_entity"},
        {"GetStoresUseCase", [] { return listedSize(zt_testing::await(use<GetStoresUseCase>()->call())); },
         "SELECT count(*) FROM store_entity"},
        {"GlobalRemarkUseCase (VOID)",
         [] { return qint64(zt_testing::await(use<GlobalRemarkUseCase>()->call(QStringLiteral("VOID"))).size()); },
         "SELECT 1"},
    };
    expectStored(rows);

    // The refund builders' ledger look-ups: the runtime discount by its
    // fixed name, any other account by its type.
    EXPECT_EQ(answered(zt_testing::await(use<GetAccountTypeUseCase>()->getAccountsByName())).id, 9);
    EXPECT_EQ(answered(zt_testing::await(use<GetAccountTypeUseCase>()->getAccountByType(QStringLiteral("CASH")))).name,
              "Cash");
    // The id for getTaxesByIds comes from this table, so it must hold a row; a list of one
    // existing id must then answer exactly one tax.
    const qint64 taxes = count("SELECT count(*) FROM tax_entity");
    ASSERT_GT(taxes, 0);
    const qint64 tax = count("SELECT tax_i_d FROM tax_entity LIMIT 1");
    EXPECT_EQ(listedSize(zt_testing::await(use<GetAccountTypeUseCase>()->getTaxesByIds({tax}))), 1);
    // Reads by id are checked by the id in the answer, since a size could not tell the right
    // record from another one.
    EXPECT_EQ(answered(zt_testing::await(use<GetChainUseCase>()->getChainById(3))).chainId, 3);
    EXPECT_EQ(answered(zt_testing::await(use<GetStoresUseCase>()->getStoreById(11))).storeId, 11);
}

// Wallet and card types share one table and are told apart by global_type_i_d, 32 for wallets and
// 8 for cards. A read that mixed them up would list the other type's rows and miss its count
// wherever the two counts differ.
TEST_F(MasterDataUseCasesTest, ThePaymentLookupsReadWhatThePaymentDownloadStored) {
    download<zt_sync::SyncPaymentInformation>();
    download<zt_sync::SyncGlobalTypeInformation>();
    download<zt_sync::SyncPaymentConfig>();
    download<zt_sync::SyncMappedPaymentTerminals>();
    // The empty argument to getPayments sets no restriction on the mode. That row has no query, so
    // it asks just for more than zero rows; the other rows must match their counts.
    const ListedRead rows[] = {
        {"GetPaymentTypes.getPayments (every mode)",
         [] { return listedSize(zt_testing::await(use<zt_payment::GetPaymentTypes>()->getPayments({}))); }, nullptr},
        {"GetPaymentConfigsUseCase",
         [] { return listedSize(zt_testing::await(use<zt_payment::GetPaymentConfigsUseCase>()->getPaymentConfigs())); },
         "SELECT count(*) FROM payment_config_entity WHERE is_active = 1"},
        {"GetWalletTypeUseCase",
         [] { return listedSize(zt_testing::await(use<zt_payment::GetWalletTypeUseCase>()->getWalletTypes())); },
         "SELECT count(*) FROM global_type_values_entity WHERE global_type_i_d = 32"},
        {"GetCardTypesUseCase",
         [] { return listedSize(zt_testing::await(use<zt_payment::GetCardTypesUseCase>()->getCardTypes())); },
         "SELECT count(*) FROM global_type_values_entity WHERE global_type_i_d = 8"},
        {"GetMappedPaymentTerminalsUseCase",
         [] {
             return listedSize(
                 zt_testing::await(use<zt_payment::GetMappedPaymentTerminalsUseCase>()->getMappedPaymentTerminals()));
         },
         "SELECT count(*) FROM mapped_payment_terminal_entity"},
    };
    expectStored(rows);
}

TEST_F(MasterDataUseCasesTest, AMissingRecordIsAnErrorAndAPlainReadThrowsItsFailure) {
    // Every Resource read reports a failed look-up as an Error with code -1.
    const struct {
        // The lambdas reduce answers of different types to one pair, whether it is a Result and
        // its error code, so that a single loop can judge them all.
        const char* name;
        std::function<std::pair<bool, int>()> run;
    } rows[] = {
        {"GetBundle", [] {
             // The code is read only when the answer is no Result, because std::get<1> would throw
             // on one. An unexpected success gives {true, 0} and so fails both expectations, the
             // flag and the code -1.
             const auto a = zt_testing::await(use<GetBundle>()->call(424242));
             return std::pair{zt_core::isResult(a), zt_core::isResult(a) ? 0 : std::get<1>(a).code};
         }},
        {"GetChainUseCase", [] {
             const auto a = zt_testing::await(use<GetChainUseCase>()->getChainById(424242));
             return std::pair{zt_core::isResult(a), zt_core::isResult(a) ? 0 : std::get<1>(a).code};
         }},
        {"GetStoresUseCase.getStoreById", [] {
             const auto a = zt_testing::await(use<GetStoresUseCase>()->getStoreById(424242));
             return std::pair{zt_core::isResult(a), zt_core::isResult(a) ? 0 : std::get<1>(a).code};
         }},
        {"GetAccountTypeUseCase.getAccountsByName (none stored)", [] {
             // This look-up takes no id that could be missing. It fails because this test does not
             // call storeAccountsAndRemarks, so adding that call here would break the row.
             const auto a = zt_testing::await(use<GetAccountTypeUseCase>()->getAccountsByName());
             return std::pair{zt_core::isResult(a), zt_core::isResult(a) ? 0 : std::get<1>(a).code};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [ok, code] = row.run();
        EXPECT_FALSE(ok);
        EXPECT_EQ(code, -1);
    }
    const auto bundle = zt_testing::await(use<GetBundle>()->call(424242));
    // The message repeats the id asked for, so both the wording and the number are fixed by this
    // check.
    EXPECT_EQ(std::get<1>(bundle).message, "Bundle not found: 424242");

    // A plain read hands its repository's failure to the caller.
    sql("INSERT INTO global_remark_entity (ID, remarkTypeVal, remark) VALUES (5, 'BROKEN', NULL)");
    // The row with a NULL remark is written by SQL directly, and its own type BROKEN makes the
    // read pick it up. This use case answers a bare list with no Error alternative, so a failure
    // can reach the caller only as an exception out of await.
    EXPECT_THROW(zt_testing::await(use<GlobalRemarkUseCase>()->call(QStringLiteral("BROKEN"))), std::exception);

    // A discount that does not exist is no failure: it answers none.
    const auto detail = zt_testing::await(use<GetDiscountUseCase>()->getDiscountDetail(424242));
    // Fatal on purpose: the next line unpacks the Result and would throw on an Error. Success with
    // an empty optional is what separates "no such discount" from a failed read.
    ASSERT_TRUE(zt_core::isResult(detail));
    EXPECT_FALSE(std::get<0>(detail).data.has_value());
}

// The requests are sent with default contents; what is checked is the address. The 3 in the paths
// is the chain's id, the same one that getChainById is asked for above.
TEST_F(MasterDataUseCasesTest, DeliveryAndTheEWayBillAddressTheChain) {
    const struct {
        const char* name;
        std::function<bool()> run;
        const char* path;
    } rows[] = {
        {"SendInvoiceDetails.sendInvoiceSmsWhatsapp",
         [] {
             zt_core::SendOrderMessageRequest request;
             return zt_core::isResult(zt_testing::await(use<SendInvoiceDetails>()->sendInvoiceSmsWhatsapp(request)));
         },
         "v1/merchant/3/sendOrderMessage"},
        {"SendInvoiceDetails.sendInvoiceSmsEmail",
         [] {
             zt_core::SendOrderEmailRequest request;
             return zt_core::isResult(zt_testing::await(use<SendInvoiceDetails>()->sendInvoiceSmsEmail(request)));
         },
         "v1/merchant/3/sendReceipt"},
        {"SendInvoiceDetails.sendProformaInvoiceEmail",
         [] {
             zt_core::SendProformaOrderEmailRequest request;
             return zt_core::isResult(zt_testing::await(use<SendInvoiceDetails>()->sendProformaInvoiceEmail(request)));
         },
         "v1/merchant/3/sendPI"},
        {"GenerateEWayBillUseCase",
         [] {
             zt_core::EWayBillRequest request;
             return zt_core::isResult(zt_testing::await(use<GenerateEWayBillUseCase>()->call(request)));
         },
         "v1/merchant/3/generateEwayBillByOrderID"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is emptied for every row, since the counts below are totals and would otherwise
        // include the calls of the rows before.
        office->clearRequests();
        EXPECT_TRUE(row.run());
        // The two counts together leave no room for extras: one POST went to the expected path,
        // and one request was made in all, so a repeated or an additional call fails the row.
        EXPECT_EQ(office->requests("POST", QString::fromLatin1(row.path)).size(), 1u);
        EXPECT_EQ(office->requests().size(), 1u);
    }

}

TEST_F(MasterDataUseCasesTest, TheRevertDayRightIsTheExactKeyOfTheEmployeesGrants) {
    downloadStaff();
    std::vector<zt_core::PermissionDTO> permissions;
    // Two permissions whose names differ only in case, under the separate ids 7 and 8, so that a
    // comparison ignoring case would wrongly find the right for employee 2.
    for (const auto& [id, name] : {std::pair{7, "MANAGE_REVERT_DAY"}, std::pair{8, "manage_revert_day"}}) {
        zt_core::PermissionDTO p;
        p.permissionID = id;
        p.permissionName = QString::fromLatin1(name);
        p.permissionForOrg = QStringLiteral("store");
        p.displayName = p.permissionName;
        // With the permission's own flag off, the answer has to come from the mapping rows
        // inserted below.
        p.isActive = 0;
        permissions.push_back(p);
    }
    const auto users = use<zt_data_source::UserRepository>();
    zt_testing::await(users->insertPermissions(permissions));
    // Admin (1) holds the key, Anna (2) only its lower-case namesake.
    sql("INSERT INTO users_permissions_mapping_entity (user_i_d, permission_i_d, is_active) "
        "VALUES (1, 7, 1), (2, 8, 1)");
    // Employee 1 maps to 7 and has the exact key, so true. Employee 2 maps to 8, whose name is
    // lower case, so false. Employee 99 has no mapping at all and must still get a Result holding
    // false, not an Error.
    const struct {
        qint64 employee;
        bool held;
    } cases[] = {{1, true}, {2, false}, {99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        const auto answer = zt_testing::await(use<zt_auth::GetEmployeeByPermissionUseCase>()->hasPermission(c.employee));
        ASSERT_TRUE(zt_core::isResult(answer));
        EXPECT_EQ(std::get<0>(answer).data, c.held);
    }
}

TEST_F(MasterDataUseCasesTest, ARefusedQuantityShowsTheCataloguesText) {
    showSignInRoot();
    QWidget* page = new QWidget(scope);
    page->show();
    zt_core::Product product;
    // The stock is 5 and the quantity asked for is 6, the smallest whole quantity that goes over
    // it.
    product.id = 5;
    product.inventory = 5;
    product.enableLowStockAlert = true;
    EXPECT_FALSE(BillingInventoryLimitHelper::ensureProductQty(page, std::nullopt, {}, nullptr, product, 6, std::nullopt));
    EXPECT_TRUE(snackBars().contains("Quantity exceeds available inventory.")) << snackBars().join("|").toStdString();
    settle();
    scope->grab().save(screenshotPath("quantity_exceeds.png"));
    // The literal compared with the snack bar is checked against the localised text as well, so
    // the two cannot drift apart unnoticed.
    EXPECT_EQ(zt_widgets::textsOf(page)->quantity_exceeds(), "Quantity exceeds available inventory.");
}

// The steps build on each other: no holder, then a holder without a device id, then the full set
// of ids. The first two must be refused by the return value alone.
TEST_F(MasterDataUseCasesTest, TheMasterLogoutStartsOnlyWithTheSessionsIdsAndThenWipes) {
    showSignInRoot();
    QWidget* page = new QWidget(scope);
    EXPECT_FALSE(MasterLogoutHelper::handleMasterLogout(page));  // the page holds no logout holder
    // The holder is a child of the page, and the look-up is then made from another child of that
    // page, so it has to be found by going up through the parents.
    auto* holder = new zt_auth::LogoutCubit(page);
    EXPECT_EQ(MasterLogoutHelper::logoutHolderOf(new QWidget(page)), holder);

    // With the device id empty the logout must stop before the network, hence the cleared log and
    // the check that it stays empty.
    zt_auth::SessionManager::instance().setDeviceId(QString());
    office->clearRequests();
    EXPECT_FALSE(MasterLogoutHelper::handleMasterLogout(page));
    EXPECT_TRUE(office->requests().empty());

    zt_auth::SessionManager::instance().setDeviceId(QStringLiteral("7"));
    ASSERT_TRUE(MasterLogoutHelper::handleMasterLogout(page));
    // A true return means only that the logout has started. The outcome arrives later through the
    // event loop as the holder's state, so it must be waited for before the wipe.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::LogoutSuccess>(holder->state()); }));
    EXPECT_FALSE(office->requests().empty());

    // The wipe is a second step that acts on the success reached above. The store id disappearing
    // from the session is taken as the sign that it ran.
    EXPECT_TRUE(zt_testing::await(MasterLogoutHelper::handleMasterLogoutState(page)));
    EXPECT_FALSE(zt_auth::SessionManager::instance().storeID().has_value());
}
