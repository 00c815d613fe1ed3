// The billing page's catalogue and add path through the application's domain
// tier, over a real SQLite file of 100,000 products in ten categories, priced
// for a channel whose price list maps every product:
// - a category tap to its priced first page of 50 (BillingProductCubit over
//   GetProductsUseCase, the product repository and the pricing engine), and
//   each next page of the grid (loadMore) alike; goal p99 within 16 ms (the
//   same without a channel shows what the pricing adds);
// - the grid's quantity labels of a 100-line cart state; goal within 1 ms;
// - a tap on a piece product to its line in the repriced 100-line cart (the
//   add decision, the stock limit, the line, the cart event and the priced
//   view); goal within 16 ms;
// - the variant picker's filter per keystroke over 5,000 variants, and the
//   billing search's suggestions per keystroke (products limited to 50);
//   goals p99 within 10 ms.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"
#include "zt_data_source/implementation/product_repository_impl.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace rodi;
using zt_testing::await;

// The smoke run's catalogue still fills three pages of 50 in each of the ten
// categories (the first page and two next pages).
const int kPageProducts = zt_bench::benchSize(100000, 4000);
// catalogueProduct spreads ids by remainder, so the category ids are 1 to 10 and each holds a
// tenth of the catalogue: 10,000 products in the full run, 400 in the smoke run.
constexpr int kCategories = 10;
constexpr int kPageCartLines = 100;
// The 50 products a tap or a scan adds: inside the catalogue and above every
// product of the 100-line cart (ids 1 + 37 * i, up to 3,664), so each one adds
// a line of its own that the iteration then removes again.
const int kFirstTapped = zt_bench::benchSize(90001, 3801);
const int kVariants = zt_bench::benchSize(5000, 100);

// SetIterationTime expects seconds, so the timer's nanoseconds are converted here once for the
// whole group of benchmarks.
double billingSeconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Builds the product from JSON, so that it passes through the same fromJson parsing as any other
// ProductDTO. Several fields are relied on further down: the own price is 100 to 149, which lets a
// list price below 100 be recognised; the barcode is "8900" followed by the id, which the scan
// benchmark rebuilds; "Piece" leads a tap straight to the cart; the inventory of 500 leaves room
// for one more piece; and the tax ids 1 and 2 are the ones BillingSide stores.
zt_core::ProductDTO catalogueProduct(int id) {
    const std::string n = std::to_string(id);
    return zt_core::ProductDTO::fromJson(zt_core::Json::parse(
        R"({"productID":)" + n + R"(,"variantID":)" + n + R"(,"productName":"Item )" + n + R"(","price":")" +
        std::to_string(100 + id % 50) + R"(","MRP":"200","soldIn":"1","soldInValue":"Piece","inventory":"500",)" +
        R"("barcode":"8900)" + n + R"(",)" +
        R"("enableLowStockAlert":1,"isActive":1,"isSellableOnPOS":1,"sellOnStore":1,"taxIDs":"1,2","categoryID":)" +
        std::to_string(1 + id % kCategories) + R"(,"subCategoryID":0})"));
}

// The database and domain objects a billing benchmark works on. Each benchmark that needs them
// builds its own side, which fills the whole catalogue before the timed loop starts. docs is
// declared first and so destroyed last, after the shared pointers below it have been released.
struct BillingSide {
    QTemporaryDir docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<GetProductsUseCase> products;
    std::shared_ptr<FindByBarcodeUseCase> barcodes;
    std::shared_ptr<zt_data_source::TaxChargesRepositoryImpl> taxes;

    BillingSide() {
        benchApplication();
        // The order matters: the test directory is set first, init runs next, and db() is read
        // after that.
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("billing"));
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        // The use cases read the store settings; a run of the other benchmarks may have registered them.
        if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
            zt_core::SharedPrefImpl::initSync(docs.filePath(QStringLiteral("prefs.json")));
            zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(
                std::make_shared<zt_core::SharedPrefImpl>());
        }
        auto rows = std::make_shared<zt_database::ProductDao>(db);
        std::vector<zt_core::ProductDTO> dtos;
        dtos.reserve(kPageProducts);
        for (int id = 1; id <= kPageProducts; ++id) dtos.push_back(catalogueProduct(id));
        await(rows->insertFromNetwork(std::move(dtos)));

        auto summaries = std::make_shared<zt_database::PriceListSummaryDao>(db);
        // The id 7 ties three places together: this summary, the priceListID of the price rows
        // below and the priceListId that categoryTap puts into its session. Change one and the
        // priced pages lose their list.
        await(summaries->insertDto(zt_core::PriceListSummaryResponse::fromJson(zt_core::Json::parse(
            R"({"ID":7,"listName":"Online","itemCount":100000,"priceRule":"CUSTOM","marginType":"ABSOLUTE","marginValue":0})"))));
        auto prices = std::make_shared<zt_database::CustomPriceDetailDao>(db);
        std::vector<zt_core::CustomPriceDetailResponse> details;
        details.reserve(kPageProducts);
        for (int i = 0; i < kPageProducts; ++i) {
            zt_core::CustomPriceDetailResponse r;
            r.id = i + 1;
            r.priceListID = 7;
            r.productID = i + 1;
            r.variantID = 0;
            // List prices run from 80 to 119 and differ from the products' own: product 1 costs
            // 101 in the catalogue and 80 in the list, product 41 costs 141 and again 80.
            r.price = 80 + i % 40;
            details.push_back(std::move(r));
        }
        await(prices->insertFromNetwork(std::move(details)));
        auto engine = std::make_shared<zt_core::PricingEngine>(
            std::make_shared<zt_data_source::PricingDataProviderImpl>(summaries, prices));
        // The lambda captures the engine's shared pointer by value, so the engine lives as long as
        // the repository that asks for it.
        auto repository = std::make_shared<zt_data_source::ProductRepositoryImpl>(
            nullptr, rows, std::make_shared<zt_database::ProductImageDao>(db),
            std::make_shared<zt_database::BatchVariantDao>(db), std::make_shared<zt_database::CustomAttributeDao>(db),
            [engine] { return engine; });
        products = std::make_shared<GetProductsUseCase>(repository);
        barcodes = std::make_shared<FindByBarcodeUseCase>(repository);

        taxes = std::make_shared<zt_data_source::TaxChargesRepositoryImpl>(
            nullptr, std::make_shared<zt_database::TaxDao>(db), std::make_shared<zt_database::ChargeDao>(db));
        // These are the two ids that the catalogue products and the cart lines name; together they
        // make 5 percent. Without them the priced view would have no tax to look up for those
        // lines.
        await(taxes->replaceTaxesAndCharges(zt_core::TaxChargeResponse::fromJson(zt_core::Json::parse(R"({"taxList":[
            {"taxID":1,"taxName":"CGST","nameOnBill":"CGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":2,"taxName":"SGST","nameOnBill":"SGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1}],
            "chargeList":[]})"))));
    }
    // The body of a destructor runs before the members are destroyed, so the clearing is awaited
    // while the database handle and its directory still exist. The next benchmark then fills its
    // own side from the start.
    ~BillingSide() { await(zt_database::DbHelper::instance().clearDatabase()); }
    // The preferences stay registered for the process: another benchmark's side may hold them.

    BillingProductCubit::Source source() const {
        // The use case is captured by value as a shared pointer, so the source stays valid on its
        // own. The parameter is taken by value and moved on, which spares a second copy.
        return [use = products](zt_data_source::LoadProductParam param) { return use->call(std::move(param)); };
    }
    // The plain variant of the price calculation: taxes come from the stored list, no HSN source
    // is set and the HSN rule is switched off, so the tap and scan timings contain no slab
    // look-up.
    cart::CalculateCartSources pricing() const {
        cart::CalculateCartSources s;
        s.taxes = std::make_shared<GetTaxesUseCase>(taxes);
        s.settings = zt_core::CartPricingSettings{};
        s.mandateHsn = false;
        return s;
    }
};

// Describes the request for page 1 of a category. The default page size has to stay 50, because
// the benchmark checks for 50, 100 and 150 products.
zt_data_source::LoadProductParam categoryTap(qint64 categoryId, bool priced) {
    zt_data_source::LoadProductParam param;
    param.categoryId = categoryId;
    param.pageRequest = zt_core::PageRequest{1, zt_data_source::LoadProductParam::kDefaultPageSize};
    param.source = zt_data_source::ProductDaoSource::billing;
    // Leaving here keeps pricingSession unset, which is what makes the run without a channel
    // differ from the priced one; category, page and source are the same in both.
    if (!priced) return param;
    zt_core::PricingSessionContext session;
    session.channelId = 3;
    session.priceListId = QStringLiteral("7");
    param.pricingSession = session;
    return param;
}

zt_core::CartItem cartLine(int i) {
    zt_core::CartItem c;
    c.productId = 1 + i * 37;
    c.name = QStringLiteral("Item %1").arg(c.productId);
    c.qty = 1 + i % 3;
    c.price = 100 + i % 50;
    c.soldIn = 1;
    c.soldInValue = QStringLiteral("Piece");
    c.taxIds = {QStringLiteral("1"), QStringLiteral("2")};
    return c;
}

// state.range(0): 1 priced for the channel's list, 0 without a channel.
void BM_CategoryTapToPricedPages(benchmark::State& state) {
    const bool priced = state.range(0) != 0;
    BillingSide side;
    BillingProductCubit grid(side.source());
    std::vector<double> firstPages;
    std::vector<double> nextPages;
    qint64 category = 0;
    for (auto _ : state) {
        // Cycles through 1 to 10: the start value 0 gives 1, and 10 gives 1 again. Two taps in a
        // row therefore load different categories.
        category = 1 + (category % kCategories);
        QElapsedTimer t;
        t.start();
        await(grid.getProducts(categoryTap(category, priced)));
        const double first = billingSeconds(t);
        const auto* shown = std::get_if<BillingProductResult>(&grid.state());
        // The products' own prices start at 100, so a first price below 100 proves that the list
        // was applied. Without this check a run that silently skipped the pricing would look fast
        // instead of failing.
        if (!shown || grid.products()->size() != 50 || (priced && grid.products()->front().price >= 100)) {
            state.SkipWithError("the first page is not 50 products priced by the list");
            break;
        }
        firstPages.push_back(first);
        double iteration = first;
        // The grid keeps what it has loaded and appends, so the wanted sizes are totals: 50 after
        // the tap, then 100 and 150.
        for (std::size_t want : {100u, 150u}) {
            bool done = false;
            // The slot below refers to this timer, to done and to elapsed by reference, so all
            // three must be declared before the connection is made and outlive it.
            QElapsedTimer more;
            double elapsed = 0;
            // Timed where the page arrives: the wait below looks only every 5 ms.
            const auto watching = QObject::connect(&grid, &zt_core::StateNotifier::stateChanged, [&] {
                // A change to another state, such as one that holds no result yet, leaves done
                // false and the clock running.
                done = std::holds_alternative<BillingProductResult>(grid.state());
                if (done) elapsed = billingSeconds(more);
            });
            // The clock starts after the connection is made and just before the request, so the
            // arrival cannot be missed and connecting is not counted.
            more.start();
            grid.loadMore();
            zt_testing::spinUntil([&done] { return done; }, 5000);
            // Must happen before the end of this round, since the slot writes to locals that go
            // out of scope here.
            QObject::disconnect(watching);
            // Also catches a wait that ran out: if no page arrived within the limit, the list
            // still has its old size.
            if (grid.products()->size() != want) {
                state.SkipWithError("a next page did not append 50 products");
                break;
            }
            nextPages.push_back(elapsed);
            iteration += elapsed;
        }
        // One iteration reports the sum of three loads and leaves out the checks and the idle time
        // of the wait. A first page of 4 ms and two next pages of 3 ms each give 10 ms; the
        // counters below keep the two kinds apart.
        state.SetIterationTime(iteration);
    }
    // The helper's result is in microseconds, so dividing by 1000 gives the milliseconds named in
    // the counter.
    state.counters["first_p50_ms"] = samplePercentileUs(firstPages, 0.5) / 1000;
    state.counters["first_p99_ms"] = samplePercentileUs(firstPages, 0.99) / 1000;
    state.counters["next_p50_ms"] = samplePercentileUs(nextPages, 0.5) / 1000;
    state.counters["next_p99_ms"] = samplePercentileUs(nextPages, 0.99) / 1000;
}
BENCHMARK(BM_CategoryTapToPricedPages)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

void BM_QuantityLabelsOfAHundredLineCart(benchmark::State& state) {
    // Labels are computed from the cart state alone, so this benchmark needs the application
    // object but no BillingSide and no database.
    benchApplication();
    cart::CartBloc bloc;
    cart::InitializeCart init;
    for (int i = 0; i < kPageCartLines; ++i) {
        zt_core::CartItem line = cartLine(i);
        if (i % 10 == 0) {  // weighed lines with a fraction and a unit
            // Ten of the 100 lines are weighed, with quantities 1.25, 11.25 and so on up to 91.25,
            // so the labels cover fractions as well as whole numbers.
            line.qty = 1.25 + i;
            line.soldInValue = QStringLiteral("Kg");
        }
        init.items.push_back(cart::lineOf(line));
    }
    bloc.add(init);
    // The pointer refers to state held by the bloc. It stays usable in the loop because no further
    // event is added after this.
    const cart::CartItemState* cartState = bloc.itemState();
    if (!cartState) {
        state.SkipWithError("the cart holds no lines");
        return;
    }
    for (auto _ : state) {
        const std::map<qint64, QString> labels = BillingCatalogueSelection::quantityLabels(*cartState);
        benchmark::DoNotOptimize(labels.size());
    }
}
BENCHMARK(BM_QuantityLabelsOfAHundredLineCart)->Unit(benchmark::kMicrosecond);

void BM_PieceTapToItsLineInARepricedCart(benchmark::State& state) {
    BillingSide side;
    cart::CartBloc bloc;
    cart::CalculateCartCubit view(side.pricing());
    ProductInteractionCubit decision(BillingMode::sale, side.products);
    cart::InitializeCart init;
    for (int i = 0; i < kPageCartLines; ++i) init.items.push_back(cart::lineOf(cartLine(i)));
    bloc.add(init);
    // Pricing once before the loop keeps the first read of the taxes out of the first timed tap.
    await(cart::priceCartState(&view, bloc.state(), std::nullopt));  // the tax map is in
    std::vector<zt_core::Product> tapped;
    for (int i = 0; i < 50; ++i) {
        // The products are read in advance, because a tap starts from a product the grid already
        // holds. std::get throws if the answer is not a found product, so a wrong id range ends
        // the run here and not inside the timed part.
        const auto answer = await(side.products->productById(kFirstTapped + i));
        tapped.push_back(std::get<zt_core::Result<zt_core::Product>>(answer).data);
    }
    std::vector<double> taps;
    int n = 0;
    for (auto _ : state) {
        const zt_core::Product& product = tapped[n++ % tapped.size()];
        QElapsedTimer t;
        t.start();
        decision.handleProductTap(AddProductRequest{product}, std::nullopt);
        // The state is read directly after the tap, without waiting. Another state here, for
        // example one that asks for a choice first, would mean that the benchmark measures a
        // different path, so it stops.
        const auto* add = std::get_if<ProductAddToCart>(&decision.state());
        if (!add) {
            state.SkipWithError("a piece product did not go straight to the cart");
            break;
        }
        std::vector<zt_core::CartItem> lines;
        // The stock check takes plain cart items, so the 100 lines are copied on each tap. The
        // copy lies between start and stop of the clock and is part of the reported time.
        for (const auto& line : bloc.getCartItems()) lines.push_back(*line);
        if (!InventoryLimits::productQtyAllowed(BillingMode::sale, lines, nullptr, add->request.product, 1,
                                                std::nullopt)) {
            state.SkipWithError("the stock limit refused the tap");
            break;
        }
        const zt_core::CartItem line = add_flow::buildCartLine(add->request.product, add_flow::LineChoice{});
        bloc.add(cart::AddItemEvent(cart::lineOf(line), 1));
        await(cart::priceCartState(&view, bloc.state(), std::nullopt));
        const double elapsed = billingSeconds(t);
        taps.push_back(elapsed);
        state.SetIterationTime(elapsed);
        // The cart had 100 lines at indexes 0 to 99, so the new one sits at index 100. Removing it
        // after the clock has stopped gives the next tap a cart of 100 lines again instead of one
        // that keeps growing.
        bloc.add(cart::RemoveItemEvent(kPageCartLines));
    }
    if (bloc.getCartItems().size() != kPageCartLines) state.SkipWithError("the tapped line did not leave again");
    state.counters["p50_ms"] = samplePercentileUs(taps, 0.5) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(taps, 0.99) / 1000;
}
BENCHMARK(BM_PieceTapToItsLineInARepricedCart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

// A wedge scan of a piece product's plain code to its line in the repriced
// 100-line cart: the parse, the look-up, the add decision, the stock limit,
// the line, the cart event and the priced view. Goal: within 16 ms.
void BM_ScanToItsLineInARepricedCart(benchmark::State& state) {
    BillingSide side;
    cart::CartBloc bloc;
    cart::CalculateCartCubit view(side.pricing());
    ProductInteractionCubit decision(BillingMode::sale, side.products);
    cart::InitializeCart init;
    for (int i = 0; i < kPageCartLines; ++i) init.items.push_back(cart::lineOf(cartLine(i)));
    bloc.add(init);
    // As with the tap, one untimed pricing comes first so that the taxes are already read.
    await(cart::priceCartState(&view, bloc.state(), std::nullopt));
    std::vector<double> scans;
    int n = 0;
    for (auto _ : state) {
        // The remainder is taken before the addition, so the ids run from kFirstTapped through the
        // 49 after it and then repeat. In the full run the first code is "890090001", which is the
        // barcode catalogueProduct gave to product 90001; the two formats must stay equal.
        const QString code = QStringLiteral("8900%1").arg(kFirstTapped + n++ % 50);
        QElapsedTimer t;
        t.start();
        const zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(code);
        const BarcodeSearchResult found =
            await(side.barcodes->call(payload.code, zt_data_source::ProductDaoSource::billing, std::nullopt));
        const auto* hit = std::get_if<BarcodeProductResult>(&found);
        // A null pointer means the search ended in another kind of result. Exactly one product is
        // required, because several would lead to a choice and not to a line.
        if (!hit || hit->products.size() != 1) {
            state.SkipWithError("the code did not find its one product");
            break;
        }
        decision.handleProductTap(AddProductRequest{hit->products.front()}, std::nullopt);
        const auto* add = std::get_if<ProductAddToCart>(&decision.state());
        if (!add) {
            state.SkipWithError("a piece product did not go straight to the cart");
            break;
        }
        std::vector<zt_core::CartItem> lines;
        for (const auto& line : bloc.getCartItems()) lines.push_back(*line);
        if (!InventoryLimits::productQtyAllowed(BillingMode::sale, lines, nullptr, add->request.product, 1,
                                                std::nullopt)) {
            state.SkipWithError("the stock limit refused the scan");
            break;
        }
        // The empty braces are a default line choice: the product is added as it is, with quantity
        // 1.
        bloc.add(cart::AddItemEvent(cart::lineOf(add_flow::buildCartLine(add->request.product, {})), 1));
        await(cart::priceCartState(&view, bloc.state(), std::nullopt));
        const double elapsed = billingSeconds(t);
        scans.push_back(elapsed);
        state.SetIterationTime(elapsed);
        // Index 100 is the scanned line; taking it out untimed restores the cart for the next
        // scan.
        bloc.add(cart::RemoveItemEvent(kPageCartLines));
    }
    state.counters["p50_ms"] = samplePercentileUs(scans, 0.5) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(scans, 0.99) / 1000;
}
BENCHMARK(BM_ScanToItsLineInARepricedCart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

// The search field's suggestions per keystroke: the kept category,
// sub-category and brand lists matched in memory, then at most 50 products
// from the database file (priced for no channel), as BillingSearch asks.
void BM_BillingSearchPerKeystroke(benchmark::State& state) {
    BillingSide side;
    BillingProductCubit grid(side.source());
    std::vector<QString> kept;
    for (int i = 0; i < 200; ++i) kept.push_back(QStringLiteral("Group %1").arg(i));
    const QString typed = QStringLiteral("item 4711");
    std::vector<double> keys;
    int n = 0;
    for (auto _ : state) {
        // Types the text one character further each time: "i", "it", up to the full nine
        // characters, then "i" again. The planned 180 iterations are 20 rounds, so short and long
        // inputs weigh the same in the percentiles.
        const QString text = typed.left(1 + n++ % typed.size());
        QElapsedTimer t;
        t.start();
        const QString lowered = text.trimmed().toLower();
        int listed = 0;
        // No kept name contains an "i", so nothing matches and each name is searched to its end.
        for (const QString& name : kept) listed += name.toLower().contains(lowered) ? 1 : 0;
        const std::vector<zt_core::Product> found =
            await(grid.search(text, zt_data_source::ProductDaoSource::billing, std::nullopt, 50));
        const double elapsed = billingSeconds(t);
        benchmark::DoNotOptimize(listed + static_cast<int>(found.size()));
        // Checks the limit and nothing else. An empty answer is accepted, since the smoke
        // catalogue ends at 4,000 and has no item 4711.
        if (found.size() > 50) {
            state.SkipWithError("the search ignored its limit");
            break;
        }
        keys.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["p50_ms"] = samplePercentileUs(keys, 0.5) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(keys, 0.99) / 1000;
}
BENCHMARK(BM_BillingSearchPerKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(180));

void BM_VariantFilterPerKeystroke(benchmark::State& state) {
    std::vector<zt_core::BatchVariant> variants;
    variants.reserve(kVariants);
    for (int i = 0; i < kVariants; ++i) {
        zt_core::BatchVariant v;
        v.id = i + 1;
        v.productId = 9001;
        // Every seventh variant, starting with the first, is Navy and the others are Red, so
        // typing the colour narrows the list to about a seventh. Variant 49 becomes "Shirt Navy /
        // 49".
        v.name =
            QStringLiteral("Shirt %1 / %2").arg(i % 7 == 0 ? QStringLiteral("Navy") : QStringLiteral("Red")).arg(i);
        // The number is padded to six digits, so the barcodes have equal length: 49 gives
        // "89010000049".
        v.barcode = QStringLiteral("89010%1").arg(i, 6, 10, QLatin1Char('0'));
        v.serialNumber = QStringLiteral("SS-%1").arg(i);
        v.productName = QStringLiteral("Silk Shirt");
        v.attribute1 = QStringLiteral("Size %1").arg(i % 5);
        v.attribute2 = QStringLiteral("Cotton");
        variants.push_back(std::move(v));
    }
    // What a cashier types, one keystroke at a time.
    const QString typed = QStringLiteral("navy 49");
    std::vector<double> keys;
    int n = 0;
    for (auto _ : state) {
        // Seven prefixes from "n" to "navy 49", then again from the start; 700 iterations make 100
        // full rounds.
        const QString text = typed.left(1 + n++ % typed.size());
        QElapsedTimer t;
        t.start();
        // The result is a list of its own, so building it is part of the time, and a short prefix
        // with many hits costs more than a long one.
        const std::vector<zt_core::BatchVariant> shown = add_flow::filterBatchVariants(variants, text);
        const double elapsed = billingSeconds(t);
        benchmark::DoNotOptimize(shown.size());
        keys.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    state.counters["p50_ms"] = samplePercentileUs(keys, 0.5) / 1000;
    state.counters["p99_ms"] = samplePercentileUs(keys, 0.99) / 1000;
}
BENCHMARK(BM_VariantFilterPerKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(700));

}  // namespace
