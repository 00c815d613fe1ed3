// The cashier's scan: a weighed-item code looked up among 100,000 products
// of a real SQLite file (FindByBarcodeUseCase, an exact hit), its grams
// resolved into the product's units (BarcodeQuantityResolver, with the unit
// read from the local table) and the quantity checked against a 100-line
// cart (the stock limit). Goals: the whole scan within 3 ms, the free stock
// of a product within 20 µs.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"
#include "zt_data_source/implementation/product_repository_impl.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

const int kProducts = zt_bench::benchSize(100000, 500);
constexpr int kCartLines = 100;

// Only the id changes between products: id 42 gets the barcode "DG890142". BM_WeighedScan builds
// its codes from the same prefix and id, so the two must change together. Unit 2 is the Kilogram
// stored by ScanSide.
zt_core::ProductDTO product(int id) {
    const std::string n = std::to_string(id);
    return zt_core::ProductDTO::fromJson(zt_core::Json::parse(
        R"({"productID":)" + n + R"(,"productName":"Loose item )" + n + R"(","price":"400","MRP":"450",)" +
        R"("measurementUnitID":"2","soldIn":"2","soldInValue":"Kilogram","barcode":"DG8901)" + n +
        R"(","inventory":"500","enableLowStockAlert":1,"isActive":1,"isSellableOnPOS":1,"sellOnStore":1,"categoryID":1,"subCategoryID":1})"));
}

// The folder is declared first, so it is destroyed last, after the members that hold the database
// have let go of it.
struct ScanSide {
    QTemporaryDir docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<rodi::FindByBarcodeUseCase> find;
    std::shared_ptr<rodi::BarcodeQuantityResolver> resolver;

    // The order matters: the test path is set before init, and db is fetched after it. Each insert
    // is awaited, so the products and units are stored before the first scan looks for them.
    ScanSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("scan"));
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        auto products = std::make_shared<zt_database::ProductDao>(db);
        std::vector<zt_core::ProductDTO> rows;
        rows.reserve(kProducts);
        for (int id = 1; id <= kProducts; ++id) rows.push_back(product(id));
        await(products->insertFromNetwork(std::move(rows)));
        auto units = std::make_shared<zt_database::MeasurementUnitDao>(db);
        // Gram converts to unit 2 with a factor of 0.001, so 1250 grams come to 1.25 Kilogram, the
        // unit the products are sold in.
        std::vector<zt_core::MeasurementUnitDto> unitRows;
        for (const char* json : {R"({"unitID":2,"name":"Kilogram","conversionFactor":1,"toUnit":2,"isActive":1})",
                                 R"({"unitID":9,"name":"Gram","conversionFactor":0.001,"toUnit":2,"isActive":1})"}) {
            unitRows.push_back(zt_core::MeasurementUnitDto::fromJson(zt_core::Json::parse(json)));
        }
        await(units->insertFromNetwork(std::move(unitRows)));
        auto repository = std::make_shared<zt_data_source::ProductRepositoryImpl>(
            nullptr, products, std::make_shared<zt_database::ProductImageDao>(db),
            std::make_shared<zt_database::BatchVariantDao>(db), std::make_shared<zt_database::CustomAttributeDao>(db),
            zt_data_source::PricingEngineSource{});
        find = std::make_shared<rodi::FindByBarcodeUseCase>(repository);
        resolver = std::make_shared<rodi::BarcodeQuantityResolver>(std::make_shared<rodi::GetMeasurementUnit>(
            std::make_shared<zt_data_source::MeasurementUnitRepositoryImpl>(nullptr, units)));
    }
    ~ScanSide() { await(zt_database::DbHelper::instance().clearDatabase()); }
};

std::vector<zt_core::CartItem> hundredLineCart(qint64 scannedId) {
    std::vector<zt_core::CartItem> cart;
    for (int i = 0; i < kCartLines; ++i) {
        zt_core::CartItem line;
        line.productId = i % 10 == 0 ? scannedId : 1000 + i;
        line.qty = 0.25 * (1 + i % 4);
        cart.push_back(std::move(line));
    }
    return cart;
}

// Seconds, because SetIterationTime expects them.
double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

void BM_WeighedScan(benchmark::State& state) {
    ScanSide side;
    std::vector<double> scans;
    int i = 0;
    for (auto _ : state) {
        // The step of 7919 shares no factor with 100,000, so the ids jump about the table without
        // repeating: 1, 7920, 15839. The product fits an int up to i = 271,181, far above the
        // passes asked for here.
        const int id = 1 + (i++ * 7919) % kProducts;
        // The weight is padded to five digits after the id, so id 7920 gives "DG8901792001250".
        // The cart is also made before the timer starts and stays out of the scan's time.
        const QString code = QStringLiteral("DG8901%1%2").arg(id).arg(1250, 5, 10, QLatin1Char('0'));
        const std::vector<zt_core::CartItem> cart = hundredLineCart(id);
        QElapsedTimer t;
        t.start();
        const zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(code);
        const rodi::BarcodeSearchResult found =
            await(side.find->call(payload.code, zt_database::ProductDaoSource::billing, std::nullopt));
        const auto* hit = std::get_if<rodi::BarcodeProductResult>(&found);
        // get_if gives null when the search ended in another kind of result. Without this check a
        // miss would be timed as a fast scan.
        if (!hit || hit->products.size() != 1) {
            state.SkipWithError("the weighed code did not find its one product");
            break;
        }
        // A reference into found, which must stay alive until the stock check is done.
        const zt_core::Product& p = hit->products.front();
        const rodi::ResolvedBarcodeQuantity qty = await(side.resolver->resolve(payload, p, p.price));
        const bool allowed = rodi::InventoryLimits::productQtyAllowed(rodi::BillingMode::sale, cart, nullptr, p,
                                                                      qty.quantity, qty.measurementUnit);
        // Read once, so the samples and the time reported for the pass are the same number.
        const double elapsed = seconds(t);
        benchmark::DoNotOptimize(allowed);
        scans.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["scan_p50_us"] = samplePercentileUs(scans, 0.5);
    state.counters["scan_p99_us"] = samplePercentileUs(scans, 0.99);
}
BENCHMARK(BM_WeighedScan)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(zt_bench::benchIterations(300));

// Needs no database. The cart is built for id 42, the same as the product's, so ten of its lines
// count against the stock of 500.
void BM_ProductAvailableQty(benchmark::State& state) {
    zt_core::Product p;
    p.id = 42;
    p.inventory = 500;
    p.enableLowStockAlert = true;
    const std::vector<zt_core::CartItem> cart = hundredLineCart(42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rodi::InventoryLimits::productAvailableQty(cart, nullptr, p));
    }
}
BENCHMARK(BM_ProductAvailableQty)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main for the whole bench program, so only one of its sources may have it. The BENCHMARK
// lines register themselves before main runs.
BENCHMARK_MAIN();
