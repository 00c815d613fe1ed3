// The reads that price and build a sale line from the discount, modifier and
// bundle tables:
// - BM_ActiveDiscountAggregation: 500 active discounts with 3 product lists
//   and 4 slots each, aggregated as the discount engine takes them (the
//   joined read and the conversion to the engine's aggregates).
// - BM_AddOnsOfAProduct: the add-ons of one product (6 modifiers in 3 groups)
//   among 100,000 catalogue products and 5,000 offers.
// - BM_BundleConfiguration: a bundle of 3 groups of 10 members.
// Counters: mean and p99 in microseconds. Run it on one core (taskset -c 1)
// when the machine is quiet.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "bench_smoke.h"
#include "bench_application.h"
#include "bench_samples.h"
#include "zt_core/json/json.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/modifier_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_core::Json;
using zt_testing::await;

// One benchmark's own database, held for the length of its function. The helper behind it is a
// process-wide instance, so two of these must not be alive at once. docs is declared before db, so
// the folder is removed only after this handle is released.
struct ExtrasDatabase {
    QTemporaryDir docs;
    std::shared_ptr<AppDatabase> db;

    ExtrasDatabase() {
        benchApplication();
        // The order matters: the helper is pointed at the temporary folder, then initialised, and
        // only then asked for the handle that the DAOs share.
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
        DbHelper::instance().init();
        db = DbHelper::instance().db();
    }
    // A destructor's body runs before its members are destroyed, so the awaited clearing ends
    // while the folder still exists.
    ~ExtrasDatabase() { await(DbHelper::instance().clearDatabase()); }
};

// Nanoseconds become seconds, the unit SetIterationTime takes.
double extrasSeconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Takes samples in seconds and needs at least one, because the mean divides by their number.
// Samples of 0.001 and 0.003 give a mean_us of 2000.
void extrasCounters(benchmark::State& state, const std::vector<double>& samples) {
    double sum = 0;
    for (double x : samples) sum += x;
    state.counters["mean_us"] = sum / double(samples.size()) * 1e6;
    state.counters["p99_us"] = samplePercentileUs(samples, 0.99);
}

// `count` catalogue products with ids 1..count, written as the download does.
void extrasProducts(AppDatabase& db, int count) {
    std::vector<zt_core::ProductDTO> products;
    products.reserve(std::size_t(count));
    for (int id = 1; id <= count; ++id) {
        zt_core::ProductDTO p = zt_core::ProductDTO::fromJson(Json::object());
        p.productID = id;
        p.productName = QStringLiteral("Product %1").arg(id);
        // Prices run from 10.50 to 99.50 and repeat every 90 products: id 1 gives 11.50, id 89
        // gives 99.50 and id 90 gives 10.50.
        p.price = QStringLiteral("%1.50").arg(10 + id % 90);
        p.isActive = 1;
        products.push_back(std::move(p));
    }
    // The empty deleter makes this pointer a non-owning view of the caller's database, which must
    // outlive the DAO. The insert is awaited below, so the write has finished before the view goes
    // away.
    ProductDao dao(std::shared_ptr<AppDatabase>(&db, [](AppDatabase*) {}));
    await(dao.insertFromNetwork(std::move(products)));
}

void BM_ActiveDiscountAggregation(benchmark::State& state) {
    ExtrasDatabase side;
    std::vector<zt_core::DiscountDTO> discounts;
    std::vector<zt_core::DiscountProductMap> lists;
    std::vector<zt_core::DiscountSlot> slotList;
    for (int d = 1; d <= 500; ++d) {
        // The date range is wide so that the discounts count as running whatever day the benchmark
        // is run. Values go from 5 to 24 percent.
        discounts.push_back(zt_core::DiscountDTO::fromJson(
            Json{{"discountID", d}, {"accountID", 8}, {"accountName", "Discounts"}, {"discountName", "Discount"},
                 {"discountType", "PERCENTAGE"}, {"discountValue", 5 + d % 20}, {"discountLevel", "PRODUCT"},
                 {"isAutoApplied", 1}, {"isActive", 1}, {"startDateUTC", "2020-01-01 00:00:00"},
                 {"endDateUTC", "2099-12-31 23:59:59"}}));
        for (int l = 0; l < 3; ++l) {
            // Ten ids are set aside for each discount, so list ids never collide: discount 1 has
            // 10 to 12, discount 2 has 20 to 22.
            lists.push_back(zt_core::DiscountProductMap::fromJson(
                Json{{"discountProductListID", d * 10 + l}, {"discountID", d}, {"discountProductList", "12,15,18,21"},
                     {"discountProductNum", 4}, {"isActive", 1}, {"baseEntityType", "PRODUCT"}}));
        }
        for (int s = 0; s < 4; ++s) {
            // Four slots on days 1 to 4, with ids spaced like those of the lists. The UTC and
            // local hours agree: 04:30 plus India's 5:30 is 10:00.
            slotList.push_back(zt_core::DiscountSlot::fromJson(
                Json{{"slotID", d * 10 + s}, {"discountID", d}, {"dayOfWeek", 1 + s}, {"slotStartUTC", "04:30"},
                     {"slotStartLocal", "10:00"}, {"slotEndUTC", "08:30"}, {"slotEndLocal", "14:00"},
                     {"timezone", "Asia/Kolkata"}, {"isActive", 1}}));
        }
    }
    DiscountDao dao(side.db);
    await(dao.replaceFromNetwork(std::move(discounts), std::move(lists), std::move(slotList)));
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The clock covers both the awaited read and the conversion of its rows; the checks
        // further down are outside it.
        const auto aggregates = DiscountAggregateRow::toAggregates(await(dao.fetchActiveDiscountAggregates()));
        const double took = extrasSeconds(t);
        samples.push_back(took);
        state.SetIterationTime(took);
        // The count is tested first, so front() is never reached on an empty result.
        if (aggregates.size() != 500 || aggregates.front().slotRows.size() != 4 ||
            aggregates.front().productMaps.size() != 3) {
            state.SkipWithError("the aggregates are not 500 discounts of 3 lists and 4 slots");
        }
    }
    extrasCounters(state, samples);
}

void BM_AddOnsOfAProduct(benchmark::State& state) {
    ExtrasDatabase side;
    const int catalogue = zt_bench::benchSize(100000, 1000);
    // The last tenth of the catalogue holds the modifiers' own products. With 1,000 products the
    // base is 900 and the modifiers are 901 to 1,000, so a smaller catalogue would not have room
    // for all 100.
    const int modifierBase = catalogue * 9 / 10;
    extrasProducts(*side.db, catalogue);
    // Modifiers are products 90,001..90,100 (of 100,000), in 10 groups of 10;
    // each of the first 1,000 products is offered 5 of them.
    std::vector<zt_core::ModifierDTO> modifiers;
    std::vector<zt_core::ModifierGroupDTO> groups;
    std::vector<zt_core::ModifierGroupMapDto> links;
    std::vector<zt_core::ModifierProductMapDto> offers;
    for (int m = 1; m <= 100; ++m) {
        modifiers.push_back(zt_core::ModifierDTO::fromJson(
            Json{{"modifierID", m}, {"productID", modifierBase + m}, {"modifierName", "Add-on"}, {"isVeg", 1}, {"isActive", 1}}));
        // Integer division puts modifiers 1 to 10 in group 1, 11 to 20 in group 2, and 91 to 100
        // in group 10.
        links.push_back(zt_core::ModifierGroupMapDto::fromJson(Json{{"modifierGroupID", 1 + (m - 1) / 10}, {"modifierID", m}}));
    }
    for (int g = 1; g <= 10; ++g) {
        groups.push_back(zt_core::ModifierGroupDTO::fromJson(
            Json{{"modifierGroupID", g}, {"modifierGroupName", "Group"}, {"minSelectable", 0}, {"maxSelectable", 2}}));
    }
    for (int p = 1; p <= 1000; ++p) {
        for (int k = 0; k < 5; ++k) {
            // The step of 13 keeps a product's five modifiers distinct and each in a different
            // group. Product 1 gets 8, 21, 34, 47 and 60, from groups 1, 3, 4, 5 and 6.
            offers.push_back(zt_core::ModifierProductMapDto::fromJson(
                Json{{"modifierID", 1 + (p * 7 + k * 13) % 100}, {"productID", p}, {"modifierPrice", 15}}));
        }
    }
    await(ModifierDao(side.db).replaceAllFromNetwork(std::move(modifiers)));
    await(ModifierGroupDao(side.db).replaceAllFromNetwork(std::move(groups)));
    await(ModifierGroupMapDao(side.db).replaceAllFromNetwork(std::move(links)));
    ModifierProductMapDao dao(side.db);
    await(dao.replaceAllFromNetwork(std::move(offers)));
    std::vector<double> samples;
    int product = 0;
    for (auto _ : state) {
        // Walks 1 to 1,000 and then returns to 1, staying within the products that have offers;
        // past them the emptiness check would fail.
        product = product % 1000 + 1;
        QElapsedTimer t;
        t.start();
        const auto addons = await(dao.getAddonsOnProduct(product));
        const double took = extrasSeconds(t);
        samples.push_back(took);
        state.SetIterationTime(took);
        if (addons.empty()) state.SkipWithError("a product with offers has no add-ons");
    }
    extrasCounters(state, samples);
}

void BM_BundleConfiguration(benchmark::State& state) {
    ExtrasDatabase side;
    extrasProducts(*side.db, 1000);
    Json groupList = Json::array();
    for (int g = 1; g <= 3; ++g) {
        Json members = Json::array();
        for (int m = 0; m < 10; ++m) {
            // Members are products 100 to 109, 200 to 209 and 300 to 309, all among the 1,000
            // inserted and clear of the bundle's own product, 999.
            members.push_back(Json{{"productID", g * 100 + m}, {"bundleGroupID", g}, {"minimumQuantity", 0},
                                   {"maximumQuantity", 2}, {"price", 0}});
        }
        groupList.push_back(Json{{"bundleGroupID", g}, {"bundleGroupName", "Group"}, {"quantity", 1}, {"productList", members}});
    }
    // The total quantity of 3 is the sum of the three groups' quantity of 1.
    const zt_core::BundleDTO bundle = zt_core::BundleDTO::fromJson(
        Json{{"bundleID", 1}, {"bundleProductID", 999}, {"bundleName", "Meal"}, {"totalBundleQuantity", 3},
             {"bundleGroups", groupList}});
    BundleDao dao(side.db);
    await(dao.replaceFromNetwork({bundle}));
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The lookup goes by the bundle's product id, 999, not by its bundle id, 1.
        const auto config = await(dao.getBundleConfigByProduct(999));
        const double took = extrasSeconds(t);
        samples.push_back(took);
        state.SetIterationTime(took);
        // Each test guards the next: the result exists, then it has three groups, and only then is
        // the last group indexed.
        if (!config || config->groups.size() != 3 || config->groups[2].products.size() != 10) {
            state.SkipWithError("the bundle is not 3 groups of 10");
        }
    }
    extrasCounters(state, samples);
}

}  // namespace

// Manual time makes the reported figure the one given to SetIterationTime, leaving out the checks
// and sample keeping. The unit here changes only that figure; the counters stay in microseconds.
BENCHMARK(BM_ActiveDiscountAggregation)->Iterations(zt_bench::benchIterations(200))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOnsOfAProduct)->Iterations(zt_bench::benchIterations(1000))->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BundleConfiguration)->Iterations(zt_bench::benchIterations(1000))->UseManualTime()->Unit(benchmark::kMicrosecond);
