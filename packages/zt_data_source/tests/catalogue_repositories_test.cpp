/*
 * Checks the mappers that turn database rows into models, then the catalogue repositories on top
 * of a test database and a simulated back office. The repository tests mostly store a download,
 * adjusted from the simulator's reply or built by hand, and read it back through the repository or
 * by counting table rows. Two helpers turn a throwing call into an exception pointer and then into
 * its text, so that failures can be compared like ordinary values. The fixture supplies the
 * repositories, the database and the record of requests sent.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "catalogue_repository_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/product_dao.h"

using namespace zt_data_source;
using zt_data_source::testing::CatalogueRepositoryTest;
using zt_testing::await;

namespace {

// Catches whatever the callable throws, of any type, and hands it back as a pointer that keeps the
// exception alive. A null result means the call succeeded.
std::exception_ptr catalogueFailureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Rethrows the stored failure to read its text. No failure gives a null QString, which compares
// equal to an empty one. An exception not derived from std::exception is not caught here and
// leaves the helper.
QString catalogueMessageOf(const std::exception_ptr& failure) {
    try {
        // The check is required: std::rethrow_exception on a null pointer is undefined behaviour.
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Only the id, the level and the store assignment matter to the tests; the other fields are the
// same plausible filling for each charge. Id 7, for instance, is named "Charge 7".
zt_core::ChargeDTO catalogueCharge(qint64 id, const char* level, qint64 assigned) {
    zt_core::ChargeDTO c;
    c.additionalChargeID = id;
    c.accountID = 40;
    c.accountName = QStringLiteral("Charges");
    c.name = QStringLiteral("Charge %1").arg(id);
    c.nameOnBill = c.name;
    c.appliedOnLevel = QString::fromLatin1(level);
    c.chargeType = QStringLiteral("FLAT");
    c.value = 5;
    c.isActive = 1;
    c.isAssignedToStore = assigned;
    return c;
}

zt_core::BundleProductDTO catalogueMember(qint64 productId) {
    zt_core::BundleProductDTO m;
    m.productID = productId;
    m.minimumQuantity = 1;
    m.maximumQuantity = 1;
    return m;
}

}  // namespace

// ---- the row mappers ---------------------------------------------------------

TEST(MasterDataMappers, DefaultsAndTheValuesTakenFromAFieldOfAnotherName) {
    // Needs no database: the rows are filled in memory, and fields left unset show which defaults
    // the mappers choose.
    zt_database::Taxes tax;
    tax.taxID = 4;
    tax.taxName = QStringLiteral("SGST");
    tax.nameOnBill = QStringLiteral("SGST 6%");
    tax.taxPercentage = 6;
    const zt_core::TaxData taxData = TaxExt::taxData(tax);
    EXPECT_EQ(taxData.name, "SGST 6%") << "named by the name on bill, not the tax name";
    EXPECT_EQ(taxData.nameOnBill, "SGST 6%");
    EXPECT_EQ(taxData.accountID, -1);
    EXPECT_EQ(taxData.accountName, "");

    zt_database::MeasurementUnits unit;
    unit.unitID = 9;
    unit.name = QStringLiteral("Gram");
    unit.conversionFactor = 0.001;
    unit.toUnit = 3;
    // The two candidate fields hold different numbers, 3 and 5, so reading the wrong one cannot
    // pass unnoticed.
    unit.baseUnit = QStringLiteral("5");
    EXPECT_EQ(MeasurementUnitExt::toMeasurementUnit(unit).baseUnitId, 3) << "the target unit, not baseUnit";

    zt_database::SubCategories sub;
    sub.subCategoryID = 2;
    sub.subCategoryName = QStringLiteral("Tea");
    EXPECT_EQ(SubCategoryExt::toSubCategory(sub).categoryId, -1);

    zt_database::BatchProductVariants batch;
    batch.batchVariantID = 8;
    batch.productID = 1;
    batch.costPerUnit = 12.5;
    // The row's costPerUnit arrives as the model's costPrice. The name and voucher code were never
    // set: the first becomes an empty text, the second stays absent.
    const zt_core::BatchVariant variant = BatchVariantEnt::toBatchVariant(batch);
    EXPECT_EQ(variant.name, "");
    EXPECT_EQ(variant.costPrice, 12.5);
    EXPECT_FALSE(variant.voucherCode.has_value());

    zt_database::Customers customer;
    customer.customerID = 5;
    // The last name is set on purpose: "Rao" alone must not become the full name.
    customer.firstName = QString();
    customer.lastName = QStringLiteral("Rao");
    customer.countryCode = QStringLiteral("+91");
    const zt_core::SearchCustomerResult found = CustomerExt::toSearchCustomerResult(customer);
    EXPECT_EQ(found.fullName, "") << "no first name, no display name";
    EXPECT_EQ(found.phone, "No phone number");
    EXPECT_EQ(found.countryCode, "+91");

    zt_database::GiftVouchers voucher;
    voucher.giftVoucherID = 3;
    EXPECT_EQ(GiftVoucherExt::toGiftVoucher(voucher).valueType, "");
}

// ---- taxes and charges -------------------------------------------------------

TEST_F(CatalogueRepositoryTest, TaxesComeNamedByTheirNameOnBillAndOnlyAssignedChargesAreStored) {
    auto repository = inject<TaxChargesRepository>();
    zt_core::TaxChargeResponse reply = await(repository->getTaxAndChargesFromNetwork(11));
    // An empty list would let the loop over the taxes below pass without checking anything.
    ASSERT_FALSE(reply.taxList.empty());
    // Three charges tell the two filters apart. Charge 3 has the PRODUCT level but is not assigned
    // to the store, so the full list must be {1, 2} and the PRODUCT list only 2.
    reply.chargeList = {catalogueCharge(1, "ORDER", 1), catalogueCharge(2, "PRODUCT", 1),
                        catalogueCharge(3, "PRODUCT", 0)};
    await(repository->replaceTaxesAndCharges(reply));

    const auto taxes = await(repository->getTaxes());
    ASSERT_EQ(taxes.size(), reply.taxList.size());
    for (const auto& tax : taxes) {
        EXPECT_NE(tax.name, "CGST");  // the simulator's tax names differ from their names on bill
        EXPECT_EQ(tax.name, tax.nameOnBill);
        EXPECT_TRUE(tax.name.endsWith(QLatin1Char('%'))) << tax.name.toStdString();
    }
    // Collected into a set because the order in which the charges come back is not under test.
    QSet<qint64> stored;
    for (const auto& c : await(repository->getCharges())) stored.insert(c.additionalChargeID);
    EXPECT_EQ(stored, (QSet<qint64>{1, 2})) << "the charge not assigned to the store is not stored";
    const auto productLevel = await(repository->getCharges(QStringLiteral("PRODUCT")));
    ASSERT_EQ(productLevel.size(), 1u);
    EXPECT_EQ(productLevel.front().additionalChargeID, 2);
}

TEST_F(CatalogueRepositoryTest, ARefusedTaxDownloadKeepsTheStoredTaxesAndCharges) {
    auto repository = inject<TaxChargesRepository>();
    zt_core::TaxChargeResponse reply = await(repository->getTaxAndChargesFromNetwork(11));
    reply.chargeList = {catalogueCharge(1, "ORDER", 1)};
    await(repository->replaceTaxesAndCharges(reply));
    // Counted after the first download has succeeded, as the number that must still hold after the
    // failed one.
    const qint64 taxes = rowCount("tax_entity");
    // A tax without its name on bill is refused by the table: nothing of the
    // second download stays, the first one is whole.
    zt_core::TaxChargeResponse broken = reply;
    // A different id from the stored charge 1, so that a partly applied second download would show
    // up in the charges read below.
    broken.chargeList = {catalogueCharge(7, "ORDER", 1)};
    // Only the last tax is altered, to a name on bill of 300 characters; the taxes before it are
    // the ones accepted a moment ago.
    broken.taxList.back().nameOnBill = QString(300, QLatin1Char('x'));
    EXPECT_NE(catalogueFailureOf([&] { await(repository->replaceTaxesAndCharges(broken)); }), nullptr);
    EXPECT_EQ(rowCount("tax_entity"), taxes);
    const auto charges = await(repository->getCharges());
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges.front().additionalChargeID, 1);
}

// ---- bundles, gift vouchers, categories ----------------------------------------

TEST_F(CatalogueRepositoryTest, ABundleOfTwoGroupsOfTwoProductsMapsFourRowsAndOneWithoutGroupsItsOwnList) {
    auto repository = inject<BundleRepository>();
    zt_core::BundleDTO grouped;
    grouped.bundleID = 1;
    grouped.bundleProductID = 500;
    grouped.bundleName = QStringLiteral("Breakfast Combo");
    zt_core::BundleGroupDTO first, second;
    first.bundleGroupID = 1;
    first.bundleGroupName = QStringLiteral("Main");
    first.quantity = 1;
    first.productList = {catalogueMember(11), catalogueMember(12)};
    // Copied to take over the quantity of 1; the id, the name and the products are then replaced.
    second = first;
    second.bundleGroupID = 2;
    second.bundleGroupName = QStringLiteral("Drink");
    second.productList = {catalogueMember(21), catalogueMember(22)};
    grouped.bundleGroups = std::vector<zt_core::BundleGroupDTO>{first, second};
    // If this list were read as well as the groups, the count below would be 5 instead of 2 x 2 =
    // 4.
    grouped.productList = {catalogueMember(99)};  // not used when groups came
    zt_core::BundleDTO plain;
    plain.bundleID = 2;
    plain.bundleProductID = 501;
    plain.bundleName = QStringLiteral("Festive Pack");
    plain.productList = {catalogueMember(31), catalogueMember(32), catalogueMember(33)};

    await(repository->replaceBundles({grouped}));
    EXPECT_EQ(rowCount("bundle_product_map_entity"), 4);
    EXPECT_EQ(rowCount("bundle_groups_entity"), 2);
    // The second download holds only the plain bundle. Its 3 rows must stand alone; if the first
    // bundle's rows had stayed, there would be 4 + 3 = 7.
    await(repository->replaceBundles({plain}));
    EXPECT_EQ(rowCount("bundle_product_map_entity"), 3) << "the download replaced the bundles";
    EXPECT_EQ(rowCount("bundles_entity"), 1);
    EXPECT_EQ(catalogueMessageOf(catalogueFailureOf([&] { await(repository->getBundle(77)); })), "Bundle not found: 77");
}

TEST_F(CatalogueRepositoryTest, AMissingGiftVoucherFailsWithItsId) {
    auto repository = inject<GiftVoucherRepository>();
    EXPECT_EQ(catalogueMessageOf(catalogueFailureOf([&] { await(repository->getGiftVoucherById(42)); })),
              "No gift voucher found with id: 42");
}

// The back office holds a validated voucher until it is released: a second
// bill cannot use it meanwhile.
TEST_F(CatalogueRepositoryTest, AValidatedVoucherIsRefusedUntilReleased) {
    auto repository = inject<GiftVoucherRepository>();
    zt_core::ValidateVoucherRequest voucher;
    voucher.storeID = QStringLiteral("11");
    voucher.deviceID = QStringLiteral("7");
    voucher.voucherCode = QStringLiteral("GV-7");
    voucher.orderID = QStringLiteral("O-11-1");
    voucher.amount = 800;
    // Built from the same voucher code, so the release refers to exactly the voucher held below.
    const zt_core::UnblockVoucherRequest release{voucher.voucherCode};

    // This first validation takes the hold that the steps depend on. It stands outside the table
    // because its answer is inspected.
    const auto held = await(repository->validateVoucher(3, voucher));
    EXPECT_TRUE(held.status);
    EXPECT_EQ(held.acceptedAmount(), 500.0) << "the simulator's vouchers are worth 500";
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* failure;  // none: the step succeeds
    };
    // The order matters, since each step relies on the state left by the one before: refused while
    // held, released, then accepted and held again. The lambdas capture by reference, so the table
    // must not outlive the repository and the requests.
    const std::vector<Step> steps = {
        {"validated again while held", [&] { await(repository->validateVoucher(3, voucher)); },
         "Voucher is already in use"},
        {"released", [&] {
             const auto released = await(repository->unblockVoucher(3, release));
             EXPECT_TRUE(released.status);
             EXPECT_EQ(released.message, "Voucher released");
         }, nullptr},
        {"validated after the release", [&] { EXPECT_TRUE(await(repository->validateVoucher(3, voucher)).status); },
         nullptr},
    };
    for (const Step& step : steps) {
        // A step without a failure text expects the empty string, which is what the helpers give
        // for a call that did not throw.
        EXPECT_EQ(catalogueMessageOf(catalogueFailureOf(step.run)),
                  step.failure ? QString::fromLatin1(step.failure) : QString())
            << step.what;
    }
    EXPECT_TRUE(catalogueFailureOf([&] { await(repository->validateVoucher(4, voucher)); })) << "not the chain's";
    const auto releases = office->requests("POST", QStringLiteral("v1/merchant/3/unblockVoucher"));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases.front().body.toStdString(), R"({"voucherCode":"GV-7"})");
    // Three requests: the first validation, the refused one and the one after the release. The
    // refused one counts because it did reach the back office, while the attempt for chain 4 went
    // to another path.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/validateVoucher")).size(), 3u);
}

// The count is of the active categories, as many as the pages return: a
// count of every row left the list's badge short of its total for good.
TEST_F(CatalogueRepositoryTest, CategoriesDownloadIntoBothTablesAndCountTheActiveOnes) {
    auto repository = inject<CategoryRepository>();
    zt_core::CategoryResponse reply = await(repository->getCategoryFromNetwork(11));
    ASSERT_FALSE(reply.categoryList.empty());
    // The simulator's categories lack the two texts the table requires.
    for (auto& category : reply.categoryList) {
        category.categoryType = QStringLiteral("PRODUCT");
        category.description = category.categoryName;
    }
    // One inactive category makes the two possible counts differ: the count and the page read
    // below must both be one less than the download.
    reply.categoryList.front().isActive = 0;
    await(repository->replaceCategories(reply));
    EXPECT_EQ(await(repository->getCategoryCount()), static_cast<int>(reply.categoryList.size()) - 1);
    EXPECT_EQ(await(repository->getCategoriesFromDB({1, 500})).size(), reply.categoryList.size() - 1);
}

TEST_F(CatalogueRepositoryTest, AChannelOrPriceListDownloadWithoutAListKeepsTheStoredRows) {
    auto channels = inject<ChannelRepository>();
    zt_core::ChannelResponse channel;
    channel.channelID = 4;
    channel.channelName = QStringLiteral("Web");
    await(channels->insertChannels({channel}));
    // An empty list writes nothing and reports 0 rows. It must not be treated as a replacement, so
    // the channel stored above is still there.
    EXPECT_EQ(await(channels->insertChannels({})), 0);
    EXPECT_EQ(await(channels->getAllChannels()).size(), 1u);
    EXPECT_EQ(await(inject<PriceListRepository>()->insertPriceListSummary({})), 0);
}

// The product-modifier map download: the old marks cleared, the maps written
// and each mapped product marked once, all in one transaction.
TEST_F(CatalogueRepositoryTest, ModifierMapsMarkTheirProductsAndClearTheMarksOfTheOthers) {
    auto modifiers = inject<ModifierRepository>();
    zt_database::ProductDao products(db);
    for (const char* id : {"1", "2", "3"}) {
        zt_database::Products row;
        row.productID = QString::fromLatin1(id);
        row.productName = QStringLiteral("Product %1").arg(id);
        row.productType = QStringLiteral("OTHER");
        row.isSellableOnPOS = true;
        row.isActive = true;
        row.allowManualStockIn = true;
        row.sellOnStore = 1;
        row.inventoryBehaviourOnSales = QStringLiteral("DECREASE");
        row.defaultBatchVariantID = -1;
        // Product 3 starts out marked but appears in none of the maps below, so its mark has to be
        // cleared.
        row.hasModifier = std::string_view(id) == "3";  // marked by an earlier download
        await(products.insert(row));
    }
    zt_core::ModifierProductMapDto first, second;
    first.modifierID = 1;
    first.productID = 1;
    second = first;
    // Product 1 now has two maps, which must give two map rows but a single marked product.
    second.modifierID = 2;  // the same product twice
    zt_core::ModifierProductMapDto other = first;
    other.productID = 2;
    other.modifierID = 3;
    EXPECT_EQ(await(modifiers->replaceModifierProductMap({first, second, other})) > 0, true);
    // Reads the marks straight from the table, independently of the repository under test. Sorting
    // by id makes the list comparison stable, and the ids are copied out as text before the
    // query's rows are gone.
    const auto marked = await(db->run([](SQLite::Database& d) {
        QStringList ids;
        for (const auto& r : zt_database::selectRows(d, "SELECT product_i_d FROM product_entity WHERE has_modifier = 1 "
                                                        "ORDER BY product_i_d"))
            ids << r.value("product_i_d").toString();
        return ids;
    }));
    // The maps carry numeric product ids while the product rows hold text, so the marking has to
    // match 1 with "1".
    EXPECT_EQ(marked, (QStringList{"1", "2"}));
    // All three maps are stored, although they name only two products.
    EXPECT_EQ(rowCount("modifier_product_map_entity"), 3);
}
