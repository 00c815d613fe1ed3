// The cart of a selling screen through the application's domain tier, over a
// real SQLite file: one AddItemEvent on a 100-line cart to its priced state
// (50 automatic discounts, "mandateHSNTaxes" on, a discounted line whose slab
// moves, so two passes), and a channel switch of a 100-line cart against a
// price list of 100,000 rows. Goals: each within 16 ms. Anchors of the same
// run: the engines alone on the same input lines (one snapshot and
// calculation, twice), and the list's one statement through SQLiteCpp alone.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"
#include "zt_data_source/implementation/product_repository_impl.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace rodi::cart;
using zt_testing::await;

constexpr int kLines = 100;
constexpr int kDiscounts = 50;
// The price list maps products 1 up to its rows; the cart's products are
// 5000 to 5099, so the smoke run's list still holds them.
const int kListRows = zt_bench::benchSize(100000, 5100);

// Gives seconds, the unit that SetIterationTime takes; the counters multiply by 1000 for
// milliseconds.
double pricingSeconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

zt_core::CartItem pricedLine(int i) {
    zt_core::CartItem c;
    c.productId = 5000 + i;
    c.name = QStringLiteral("Item %1").arg(i);
    c.qty = 1 + i % 3;
    c.price = 100 + 10 * (i % 50);
    c.taxIds = {QStringLiteral("3"), QStringLiteral("4")};
    if (i % 4 == 0) c.hsnCode = QStringLiteral("6109");
    return c;
}

// Product discounts on products the cart does not hold but one: they are
// resolved every time and one of them applies, moving its line's slab.
std::vector<zt_core::DiscountPtr> automaticDiscounts() {
    std::vector<zt_core::DiscountPtr> out;
    for (int i = 0; i < kDiscounts; ++i) {
        auto d = std::make_shared<zt_core::ProductDiscount>();
        d->id = QString::number(i + 1);
        d->name = QStringLiteral("Auto %1").arg(i + 1);
        d->applyMode = zt_core::DiscountApplyMode::automatic;
        d->value = {zt_core::DiscountValueType::amount, 60, std::nullopt, false};
        d->scope.baseEntity = zt_core::EntityType::product;
        d->scope.baseIds = {QString::number(i == 0 ? 5000 + 40 : 90000 + i)};
        out.push_back(d);
    }
    return out;
}

// The stored data behind the benchmarks of this group: taxes, slab rows and one price list in a
// database file. It is expensive to fill and therefore shared through pricingSide(). docs comes
// first so that it is destroyed last, after the handles to the file inside it.
struct PricingSide {
    QTemporaryDir docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
    std::shared_ptr<zt_data_source::TaxChargesRepositoryImpl> taxes;
    std::shared_ptr<zt_data_source::HsnRepositoryImpl> slabs;
    std::shared_ptr<zt_database::CustomPriceDetailDao> prices;

    PricingSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("cart"));
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        zt_core::SharedPrefImpl::initSync(docs.filePath(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        // sources() sets no mandateHsn of its own, so the rule is switched on here, and before the
        // preferences are registered for others to read.
        prefs->putInt(QStringLiteral("mandateHSNTaxes"), 1);
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
        taxes = std::make_shared<zt_data_source::TaxChargesRepositoryImpl>(
            nullptr, std::make_shared<zt_database::TaxDao>(db), std::make_shared<zt_database::ChargeDao>(db));
        // The four taxes form two pairs: 1 and 2 make 5 percent, 3 and 4 make 12 percent. These
        // are the two rates of the slab rows below, so a line can move from one pair to the other.
        // The cart lines start with the second pair.
        zt_core::TaxChargeResponse taxList = zt_core::TaxChargeResponse::fromJson(zt_core::Json::parse(R"({"taxList":[
            {"taxID":1,"taxName":"CGST","nameOnBill":"CGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":2,"taxName":"SGST","nameOnBill":"SGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":3,"taxName":"CGST","nameOnBill":"CGST 6%","taxPercentage":6,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":4,"taxName":"SGST","nameOnBill":"SGST 6%","taxPercentage":6,"type":"GST","isActive":1,"isAssignedToStore":1}],
            "chargeList":[]})"));
        await(taxes->replaceTaxesAndCharges(std::move(taxList)));
        slabs = std::make_shared<zt_data_source::HsnRepositoryImpl>(nullptr, std::make_shared<zt_database::HsnCodeListDao>(db),
                                                                     std::make_shared<zt_database::HsnCodeTaxSlabMappingDao>(db));
        std::vector<zt_core::HsnCodeTaxSlabMappingDTO> rows;
        for (const auto& [from, to, rate] : {std::tuple{0, 500, 5}, std::tuple{501, 1000000, 12}}) {
            zt_core::HsnCodeTaxSlabMappingDTO s;
            s.hsnCode = 6109;
            s.fromAmount = from;
            s.toAmount = to;
            s.taxRate = rate;
            rows.push_back(s);
        }
        await(slabs->replaceHsnCodeTaxSlabMapping(std::move(rows)));
        prices = std::make_shared<zt_database::CustomPriceDetailDao>(db);
        std::vector<zt_core::CustomPriceDetailResponse> details;
        details.reserve(kListRows);
        for (int i = 0; i < kListRows; ++i) {
            zt_core::CustomPriceDetailResponse r;
            r.id = i + 1;
            r.priceListID = 7;
            r.productID = 1 + i;  // the cart's products 5000.. are in it
            r.variantID = 0;
            // List prices run from 80 to 119. Product 5000 is row index 4999, and 4999 % 40 is 39,
            // so its list price is 119 against 100 in the cart. The check at the end of the
            // channel switch depends on these two being different.
            r.price = 80 + i % 40;
            details.push_back(std::move(r));
        }
        await(prices->insertFromNetwork(std::move(details)));
    }
    ~PricingSide() {
        // Both steps are in the destructor's body, so the preferences are closed and the database
        // is cleared while the directory that holds their files still exists.
        zt_core::SharedPrefImpl::close();
        await(zt_database::DbHelper::instance().clearDatabase());
    }
    CalculateCartSources sources() const {
        CalculateCartSources s;
        s.taxes = std::make_shared<rodi::GetTaxesUseCase>(taxes);
        // Together with the taxes this gives the price calculation its slab rows, so the timings
        // here include the HSN rule.
        s.hsn = slabs;
        s.settings = zt_core::CartPricingSettings{};
        return s;
    }
};

// The static local is built on the first call and then reused, so the 100,000 rows are written
// once per process and before any timed loop. What one benchmark adds to the database is still
// there for the next one, so a benchmark must not rely on finding just the rows written by the
// constructor.
PricingSide& pricingSide() {
    static PricingSide s;
    return s;
}

void BM_AddItemToPricedState(benchmark::State& state) {
    PricingSide& s = pricingSide();
    CartBloc bloc;
    CalculateCartCubit view(s.sources());
    // Set before the first pricing, so that the untimed warm-up runs through the same discounts as
    // the timed adds.
    view.allDiscounts = automaticDiscounts();
    InitializeCart init;
    for (int i = 0; i < kLines; ++i) init.items.push_back(lineOf(pricedLine(i)));
    bloc.add(init);
    await(priceCartState(&view, bloc.state(), std::nullopt));  // the tax map and slab rows are in
    std::vector<double> added;
    int n = 0;
    for (auto _ : state) {
        zt_core::CartItem extra = pricedLine(n % kLines);
        // The product is already in the cart, and the raised price is what keeps the new line
        // apart from it. At n = 0 product 5000 is added at 1100 beside its line at 100; at n = 40
        // product 5040 comes at 1540 beside its line at 500. Since n grows on each round, no two
        // added prices share the same offset.
        extra.price += 1000 + n++;  // a new line each time
        QElapsedTimer t;
        t.start();
        bloc.add(AddItemEvent(lineOf(extra), 1));
        await(priceCartState(&view, bloc.state(), std::nullopt));
        const double elapsed = pricingSeconds(t);
        added.push_back(elapsed);
        state.SetIterationTime(elapsed);
        // The added line is at index 100, behind the original 100. It is removed after the clock
        // has stopped, so each round starts from the same cart size.
        bloc.add(RemoveItemEvent(kLines));
    }
    if (view.lastAppliedDiscounts.empty()) state.SkipWithError("no discount applied");
    state.counters["p50_ms"] = 1000 * added[added.size() / 2];
}
BENCHMARK(BM_AddItemToPricedState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

// The anchor: the engines alone, twice, on the input lines built once.
void BM_AddItemAnchorEnginesAlone(benchmark::State& state) {
    PricingSide& s = pricingSide();
    zt_core::TaxMap taxMap;
    // The map is keyed by tax id, as the lines name their taxes.
    for (const auto& t : await(s.taxes->getTaxes())) taxMap.insert(t.id, t);
    std::vector<zt_core::CartItem> cart;
    // The bound is inclusive: 101 lines, the size the cart has right after an add. The extra one
    // is product 5100 at 100.
    for (int i = 0; i <= kLines; ++i) cart.push_back(pricedLine(i));
    zt_core::BasicCartBuilder::Options options;
    // The options are filled by hand because no cubit is involved here. The slab rows are read
    // once, before the loop, so the anchor contains no database access.
    options.mandateHsn = true;
    options.slabs = await(s.slabs->getHsnCodeTaxSlabMappingFromDB());
    const std::vector<zt_core::BasicCart> input = zt_core::BasicCartBuilder(taxMap, options).build(cart);
    const zt_core::AdvanceCartCalculation calc(zt_core::CartPricingSettings{});
    const zt_core::DiscountResolutionLayer resolution;
    const auto discounts = automaticDiscounts();
    for (auto _ : state) {
        // Two rounds stand for the two passes of the real path. The input does not change between
        // them, so both do the same work: snapshot, resolving, the automatic filter and the
        // calculation.
        for (int pass = 0; pass < 2; ++pass) {
            const auto snapshot = calc.getSnapshot(input, taxMap, false);
            const auto eligible = zt_core::DiscountResolutionLayer::filterAutoApply(resolution.resolve(snapshot, discounts));
            benchmark::DoNotOptimize(calc.calculateCart2(snapshot, taxMap, {}, eligible, true));
        }
    }
}
BENCHMARK(BM_AddItemAnchorEnginesAlone)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(100));

void BM_ChannelSwitch(benchmark::State& state) {
    PricingSide& s = pricingSide();
    auto provider = std::make_shared<zt_data_source::PricingDataProviderImpl>(
        std::make_shared<zt_database::PriceListSummaryDao>(s.db), s.prices);
    // Unlike the other carts of this group, this one is given a price provider, since the switch
    // has to read list prices.
    CartBloc bloc(provider);
    InitializeCart init;
    for (int i = 0; i < kLines; ++i) init.items.push_back(lineOf(pricedLine(i)));
    bloc.add(init);
    zt_database::Channel withList;
    withList.priceListID = 7;
    // All cart products, 5000 to 5099, are in the list, in the smoke run too, so this setting
    // meets no unmapped line and the switch is measured as pure repricing.
    withList.allowSellingUnmappedProducts = 0;
    std::vector<double> switches;
    for (auto _ : state) {
        bool done = false;
        QElapsedTimer t;
        double elapsed = 0;
        // Timed where the state arrives: the wait below looks only every 5 ms.
        const auto watching = QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, [&] {
            // The first change stops the clock; a later one within the same wait leaves the value
            // alone.
            if (!done) elapsed = pricingSeconds(t);
            done = true;
        });
        // Started after the connection is made, so that connecting is not counted and the slot
        // finds a running timer.
        t.start();
        bloc.add(ValidateCartAgainstChannelEvent{{}, withList});
        zt_testing::spinUntil([&done] { return done; }, 5000);
        // The slot holds references to locals of this round, so it has to be cut off before they
        // go out of scope.
        QObject::disconnect(watching);
        switches.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    if (bloc.itemState()->cartItems()[0]->price == pricedLine(0).price) state.SkipWithError("the list did not price the cart");
    state.counters["p50_ms"] = 1000 * switches[switches.size() / 2];
}
BENCHMARK(BM_ChannelSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(50));

// The anchor: the same statement with the same ids, SQLiteCpp alone on the file.
void BM_ChannelSwitchAnchorStatementAlone(benchmark::State& state) {
    PricingSide& s = pricingSide();
    QStringList marks;
    for (int i = 0; i < kLines; ++i) marks << QStringLiteral("?");
    // One placeholder for the list and one for each of the 100 ids. The text is built once;
    // preparing it happens in each iteration and is part of the time.
    const std::string sql = "SELECT * FROM custom_price_detail_entity WHERE price_list_i_d = ? AND product_i_d IN (" +
                            marks.join(QStringLiteral(", ")).toStdString() + ")";
    for (auto _ : state) {
        // sql is captured by reference, which holds because await does not return before the work
        // is done.
        const int rows = await(s.db->run([&sql](SQLite::Database& db) {
            SQLite::Statement q(db, sql);
            q.bind(1, 7);
            // SQLite counts parameters from 1 and the first is the list id, so id i goes to i + 2:
            // the last one, i = 99, to parameter 101.
            for (int i = 0; i < kLines; ++i) q.bind(i + 2, static_cast<int64_t>(pricedLine(i).productId));
            // Stepping to the end makes SQLite produce each row, while no column is turned into an
            // object. That leaves the cost of the statement itself to compare with.
            int n = 0;
            while (q.executeStep()) ++n;
            return n;
        }));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ChannelSwitchAnchorStatementAlone)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(50));

// The scan-mode page's scan: a plain code read exactly among 100,000
// products of the same file (FindByBarcodeUseCase), its line added to the
// 100-line cart with the automatic discounts and two order charges, the cart
// priced, and the 100 row texts of the scan-mode table built. No UI tier.
// Goal: each scan within 16 ms (p99 reported).
void BM_ScanModeScanToRowTexts(benchmark::State& state) {
    PricingSide& s = pricingSide();
    const int kCatalogue = zt_bench::benchSize(100000, 500);
    // Static, so the catalogue is written once even if the function is called again, for instance
    // for repetitions. The rows go into the shared database file.
    static const std::shared_ptr<rodi::FindByBarcodeUseCase> find = [&s, kCatalogue] {
        auto products = std::make_shared<zt_database::ProductDao>(s.db);
        std::vector<zt_core::ProductDTO> rows;
        rows.reserve(kCatalogue);
        for (int id = 1; id <= kCatalogue; ++id) {
            const std::string n = std::to_string(id);
            rows.push_back(zt_core::ProductDTO::fromJson(zt_core::Json::parse(
                R"({"productID":)" + n + R"(,"productName":"Shelf item )" + n + R"(","price":"120","MRP":"150",)" +
                R"("measurementUnitID":"1","soldIn":"1","soldInValue":"Piece","barcode":"8901)" + n +
                R"(","taxIDs":"3,4","inventory":"500","isActive":1,"isSellableOnPOS":1,"sellOnStore":1,"categoryID":1,"subCategoryID":1})")));
        }
        await(products->insertFromNetwork(std::move(rows)));
        auto repository = std::make_shared<zt_data_source::ProductRepositoryImpl>(
            nullptr, products, std::make_shared<zt_database::ProductImageDao>(s.db),
            std::make_shared<zt_database::BatchVariantDao>(s.db), std::make_shared<zt_database::CustomAttributeDao>(s.db),
            zt_data_source::PricingEngineSource{});
        // The repository was given an empty pricing source, so the scanned product keeps its own
        // price of 120.
        return std::make_shared<rodi::FindByBarcodeUseCase>(repository);
    }();
    CartBloc bloc;
    CalculateCartCubit view(s.sources());
    view.allDiscounts = automaticDiscounts();
    InitializeCart init;
    for (int i = 0; i < kLines; ++i) init.items.push_back(lineOf(pricedLine(i)));
    bloc.add(init);
    std::vector<zt_core::ApplyCharge> charges;
    // One fixed charge of 20 and one of 2.5 percent, both on the whole order, so the calculation
    // has to handle the two kinds.
    for (const auto& [id, value, type] : {std::tuple{"C1", 20.0, zt_core::AdjustmentType::absolute},
                                         std::tuple{"C2", 2.5, zt_core::AdjustmentType::percentage}}) {
        zt_core::ApplyCharge c;
        c.id = QString::fromLatin1(id);
        c.name = QStringLiteral("Service %1").arg(c.id);
        c.value = value;
        c.type = type;
        c.scope = zt_core::AdjustmentScope::order;
        charges.push_back(c);
    }
    ApplyChargeEvent charging;
    charging.charges = charges;
    // Applied before the untimed pricing, which therefore already covers lines, discounts and
    // charges.
    bloc.add(charging);
    await(priceCartState(&view, bloc.state(), std::nullopt));
    std::vector<double> scans;
    int n = 0;
    std::size_t rowTexts = 0;
    for (auto _ : state) {
        // Jumps through the catalogue instead of walking along it: n = 0 gives product 1, n = 1
        // product 7920, n = 13 product 2948. 7919 shares no factor with 100,000 or 500, so no
        // product repeats until the whole catalogue has been visited, and 200 scans in the full
        // run read 200 different ones.
        const QString code = QStringLiteral("8901%1").arg(1 + (n++ * 7919) % kCatalogue);
        QElapsedTimer t;
        t.start();
        const zt_core::ParsedBarcodePayload payload = zt_core::BarcodePayloadParser::parse(code);
        const rodi::BarcodeSearchResult found =
            await(find->call(payload.code, zt_database::ProductDaoSource::billing, std::nullopt));
        const auto* hit = std::get_if<rodi::BarcodeProductResult>(&found);
        if (!hit || hit->products.size() != 1) {
            state.SkipWithError("the code did not find its one product");
            break;
        }
        // A reference into found, which stays alive until the end of the round.
        const zt_core::Product& p = hit->products.front();
        zt_core::CartItem line;
        line.productId = p.id;
        line.name = p.name;
        line.price = p.price;
        line.qty = 1;
        // A product without tax ids becomes a line with an empty list.
        line.taxIds = p.taxIds.value_or(QStringList{});
        bloc.add(AddItemEvent(lineOf(line), 1));
        await(priceCartState(&view, bloc.state(), std::nullopt));
        const auto* cart = bloc.itemState();
        const auto shown = cart->cartItems();
        // Needs the awaited pricing above, because the amounts per line are taken from the view's
        // state. The clock stops after this, so the texts count towards the goal.
        const auto texts = rodi::buildScanModeLineDisplays(shown, view.state().lineAmountDetails, QStringLiteral("INR"));
        const double elapsed = pricingSeconds(t);
        rowTexts = texts.size();
        benchmark::DoNotOptimize(texts.data());
        scans.push_back(elapsed);
        state.SetIterationTime(elapsed);
        bloc.add(RemoveItemEvent(kLines));
    }
    // Holds the count of the last completed scan: 100 lines and the scanned one. It stays 0 if the
    // first scan already failed.
    if (rowTexts != kLines + 1) state.SkipWithError("the row texts do not cover the cart");
    // The positions below are ranks, so the samples have to be in ascending order first.
    std::sort(scans.begin(), scans.end());
    if (!scans.empty()) {
        state.counters["p50_ms"] = 1000 * scans[scans.size() / 2];
        // With 200 samples this is index 198, the second slowest. The minimum keeps the index
        // inside the list, and the check above covers a run without samples.
        state.counters["p99_ms"] = 1000 * scans[std::min(scans.size() - 1, scans.size() * 99 / 100)];
    }
}
BENCHMARK(BM_ScanModeScanToRowTexts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

}  // namespace
