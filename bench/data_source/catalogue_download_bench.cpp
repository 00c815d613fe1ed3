// The product download as the terminal runs it, end to end: the simulator
// program (started once; on one core its writing of the JSON pages counts too)
// with 100,000 products; the product repository asks the count, fetches 20 pages of
// 5,000, stages each page and swaps the catalogue in at the end. Then the
// reads over those rows:
// - BM_StagedProductDownload: seconds from the count request to the committed
//   catalogue (download_s) and the rows stored.
// - BM_ProductSearchAfterDownload: the billing search per keystroke (limit 50,
//   prefixes of typed texts one after the other: p50/p99/max in ms; the slow
//   ones are logged), the search without a limit for texts of three
//   characters and more (p99) and the limited search right after each of
//   those (after_full_read_max_ms: what freeing a result of up to every row
//   costs the next statement), the exact barcode scan (p99) and its substring
//   fallback; every indexed answer is compared with the plain LIKE scan of
//   the same text (mismatches must be 0).
// - BM_InitialCatalogueSync: the initial sync's catalogue download as the
//   download steps run it (SyncProduct, then SyncBatchVariant: 20 pages of
//   products and 3 of batch variants) into a new database (sync_s), and the
//   same pages taken apart: the HTTP round trips alone (bodies kept, nothing
//   read; on one core the simulator's writing of the pages counts here),
//   the JSON reading of those bodies into the reply records, and the SQL of
//   staging the records and bringing them in. Each part as seconds (http_s,
//   json_s, sql_s) and as its share of their sum (http_share ...). Target:
//   sync_s at most 15 on one core. Each benchmark starts a simulator of its
//   own, which builds its page texts on the first request for them: sync_s
//   includes that building (the simulator runs on the same core under
//   taskset), http_s does not (the pages are built by then).
// - BM_MemoryAfterSync: the resident memory (VmRSS) of this program before
//   the sync, after the initial sync's catalogue download through the real
//   steps and runner (ManualSync over SyncProduct and SyncBatchVariant, as the
//   first sync runs them), and after 10,000 carts of 50 lines repriced with
//   50 automatic discounts (an hour of selling and more). Targets:
//   rss_after_sync_mb at most 150, carts_growth_mb (after the carts less
//   after the sync) at most 10. The simulator is a program of its own, so its
//   memory is not counted.
// Run it on one core: taskset -c 1 build/release/bench/zt_catalogue_download_bench
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "../cart_bench_fixture.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "../network/cold_catalogue_fetch.h"
#include "../network/simulator_program.h"
#include "zt_core/config/developer_defaults.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/network_inspector_start.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/entities/batch_variant_rows.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/database/test_database.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_runners.h"
#include "zt_sync/download/sync_session.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

const int kProducts = zt_bench::benchSize(100000, 1000);
// The carts repriced after the sync: an hour of selling and more; a few in the
// smoke run, whose sanitized build prices a cart a hundred times slower.
const int kCartsAfterSync = zt_bench::benchSize(10000, 50);
// The size that shows a product page's whole length was noted: a measuring
// run's pages are several megabytes, the smoke run's one page far less.
const int kPageBytesAtLeast = zt_bench::benchSize(1 << 20, 64 << 10);

double elapsedSeconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// A fresh database file, the simulator and the three modules. On the "dev"
// road the developer switches are on as that configuration seeds them (every
// request and answer body logged, headers too, the network inspector on and
// storing every call), before the clients are built from them.
struct CatalogueRig {
    QTemporaryDir folder;
    bool application = (benchApplication(), true);  // before the program starts
    SimulatorProgram simulator{kProducts};
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    QByteArray accessToken;
    QString error;
    bool devRoad = false;

    explicit CatalogueRig(bool dev = false) : devRoad(dev) {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        if (devRoad) {
            zt_core::DeveloperDefaults::seed(*preferences, QStringLiteral("dev"));
            await(zt_core::startNetworkInspector(
                *preferences, folder.filePath(QString::fromLatin1(zt_core::SqlNetworkInspectorStorage::kFileName)), {}));
        }
        zt_network::NetworkModuleSettings s;
        s.baseUrl = simulator.base;
        s.preferences = preferences;
        zt_network::NetworkModule network(s);
        // The simulator's demo client (loopback only).
        zt_core::GenerateTokenRequest request;
        request.client_id = QStringLiteral("sellory-demo-client");
        request.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = await(network.buildApiService()->generateToken(request));
        if (!token.succeeded) {
            error = QStringLiteral("no token: ") + token.errorResponse->message;
            return;
        }
        preferences->putString(QStringLiteral("token"), token.data->access_token);
        accessToken = token.data->access_token.toUtf8();
        await(network.provide());
        await(zt_database::DaoUseCaseModule().provide());
        await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
    }
    ~CatalogueRig() {
        if (devRoad) zt_core::NetworkInspector::instance().resetForTesting();
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        if (preferences) zt_core::SharedPrefImpl::close();
    }
    std::shared_ptr<zt_data_source::ProductRepository> repository() {
        return zt_core::CoreDependencyInjection::inject<zt_data_source::ProductRepository>();
    }
};

void BM_StagedProductDownload(benchmark::State& state) {
    CatalogueRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    qint64 stored = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        stored = await(rig.repository()->downloadProducts(11));
        seconds = elapsedSeconds(t);
    }
    state.counters["download_s"] = seconds;
    state.counters["rows"] = static_cast<double>(stored);
}

QStringList searchBenchIds(const std::vector<zt_database::Products>& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.productID;
    std::sort(ids.begin(), ids.end());
    return ids;
}

void BM_ProductSearchAfterDownload(benchmark::State& state) {
    CatalogueRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    await(rig.repository()->downloadProducts(11));
    auto db = zt_database::DbHelper::instance().db();
    zt_database::ProductDao dao(db);
    const auto plainLike = [&db](const QString& text) {
        const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
        return await(db->run([pattern](SQLite::Database& d) {
            QStringList ids;
            for (const auto& r : zt_database::selectRows(
                     d, "SELECT product_i_d FROM product_entity NOT INDEXED WHERE is_active = 1 AND "
                        "is_sellable_on_p_o_s = 1 AND (product_name LIKE ?1 OR category_name LIKE ?1 OR "
                        "barcode LIKE ?1 OR sku LIKE ?1)",
                     {pattern}))
                ids << r.value("product_i_d").toString();
            std::sort(ids.begin(), ids.end());
            return ids;
        }));
    };
    // What a cashier types: names, a SKU, a barcode, a category, a miss.
    const std::vector<QString> typed{QStringLiteral("Masala Chai 73519"), QStringLiteral("SKU-4242"),
                                     QStringLiteral("8900000012345"), QStringLiteral("Beverages"),
                                     QStringLiteral("Ginger"), QStringLiteral("no such thing")};
    std::vector<double> keystrokes, unlimited, afterFullRead, exact, fallback;
    std::vector<QString> keystrokeTexts;
    int mismatches = 0;
    const auto limitedSearch = [&dao](const QString& text) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(await(dao.getProductByQuery(text, zt_database::ProductDaoSource::billing, false, 50)));
        return elapsedSeconds(t);
    };
    for (auto _ : state) {
        // As the cashier types: every prefix, one keystroke after the other.
        for (const QString& text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                keystrokes.push_back(limitedSearch(text.left(n)));
                keystrokeTexts.push_back(text.left(n));
            }
        }
        // The unlimited search, checked against the plain scan. Freeing its
        // result (up to every row of the catalogue) leaves the worker's heap
        // to be tidied by the next statement's first large allocation (glibc
        // merges the freed small blocks then): the limited search right after
        // it shows that cost apart from the keystrokes above.
        for (const QString& text : typed) {
            for (qsizetype n = 3; n <= text.size(); ++n) {
                const QString prefix = text.left(n);
                {
                    QElapsedTimer t;
                    t.start();
                    const auto all = await(dao.getProductByQuery(prefix, zt_database::ProductDaoSource::billing));
                    unlimited.push_back(elapsedSeconds(t));
                    if (searchBenchIds(all) != plainLike(prefix)) ++mismatches;
                }
                afterFullRead.push_back(limitedSearch(prefix));
            }
        }
        for (int i = 0; i < 200; ++i) {
            // The simulator's size variants share their product id, so only the
            // last of them keeps a row: take products that are no size variant.
            int index = (i * 7919) % kProducts;
            while ((index / 3) % 3 == 0) index = (index + 3) % kProducts;
            const QString code = QStringLiteral("890%1").arg(index + 1, 10, 10, QChar(u'0'));
            QElapsedTimer t;
            t.start();
            const auto rows = await(dao.getProductByBarcode(code, zt_database::ProductDaoSource::billing));
            exact.push_back(elapsedSeconds(t));
            if (rows.empty()) state.SkipWithError("an exact barcode found nothing");
        }
        for (int i = 0; i < 20; ++i) {
            const QString code = QStringLiteral("0000%1").arg(1234 + i * 13);
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(await(dao.getProductByBarcode(code, zt_database::ProductDaoSource::billing)));
            fallback.push_back(elapsedSeconds(t));
        }
    }
    // The slow keystrokes in the order typed (every one with
    // ZT_BENCH_KEYSTROKES=1), so that an outlier shows which text it was.
    const bool everyKeystroke = qEnvironmentVariableIsSet("ZT_BENCH_KEYSTROKES");
    const double usual = samplePercentileUs(keystrokes, 0.90) / 1e6;
    for (std::size_t i = 0; i < keystrokes.size(); ++i) {
        if (everyKeystroke || keystrokes[i] > 2 * usual)
            std::fprintf(stderr, "keystroke %zu \"%s\": %.3f ms\n", i + 1, qPrintable(keystrokeTexts[i]),
                         keystrokes[i] * 1000.0);
    }
    const auto ms = [](std::vector<double> v, double p) { return samplePercentileUs(std::move(v), p) / 1000.0; };
    state.counters["keystroke_p50_ms"] = ms(keystrokes, 0.50);
    state.counters["keystroke_p99_ms"] = ms(keystrokes, 0.99);
    state.counters["keystroke_max_ms"] = ms(keystrokes, 1.0);
    state.counters["after_full_read_max_ms"] = ms(afterFullRead, 1.0);
    state.counters["unlimited_p99_ms"] = ms(unlimited, 0.99);
    state.counters["barcode_p99_ms"] = ms(exact, 0.99);
    state.counters["barcode_max_ms"] = ms(exact, 1.0);
    state.counters["fallback_p99_ms"] = ms(fallback, 0.99);
    state.counters["mismatches"] = mismatches;
}

// The demo chain and its retail store, as the signed-in terminal has them.
class BenchSyncSession : public zt_sync::SyncSession {
public:
    std::optional<qint64> chainID() const override { return 3; }
    std::optional<qint64> storeID() const override { return 11; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

// One page as the client asks for it, the body kept as it came.
using zt_bench::rawPage;

void BM_InitialCatalogueSync(benchmark::State& state) {
    CatalogueRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    constexpr qint64 kPage = zt_data_source::ProductRepository::kDownloadPageSize;
    const qint64 kVariants = (kProducts + 6) / 7;  // the simulator's share of batch-tracked products
    auto session = std::make_shared<BenchSyncSession>();
    auto db = zt_database::DbHelper::instance().db();
    const auto rowsOf = [&db](const char* table) {
        const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
        return await(db->run([sql](SQLite::Database& d) { return d.execAndGet(sql).getInt64(); }));
    };
    double syncSeconds = 0, httpSeconds = 0, jsonSeconds = 0, sqlSeconds = 0, treeJsonSeconds = 0;
    qint64 products = 0, variants = 0;
    for (auto _ : state) {
        // The steps, into the new database.
        QElapsedTimer t;
        t.start();
        await(zt_sync::SyncProduct(rig.repository(), session).call());
        await(zt_sync::SyncBatchVariant(rig.repository(), session).call());
        syncSeconds = elapsedSeconds(t);
        products = rowsOf("product_entity");
        variants = rowsOf("batch_product_variant_entity");

        // HTTP alone: the count and every page, bodies kept.
        QNetworkAccessManager http;
        const QString base = rig.simulator.base + QStringLiteral("v1/merchant/");
        std::vector<QByteArray> productBodies, variantBodies;
        t.restart();
        benchmark::DoNotOptimize(rawPage(http, base + QStringLiteral("11/productCount"), rig.accessToken, 0, 0));
        for (qint64 offset = 0; offset < kProducts; offset += kPage)
            productBodies.push_back(rawPage(http, base + QStringLiteral("11/productsTest"), rig.accessToken, kPage, offset));
        for (qint64 offset = 0; offset < kVariants; offset += kPage)
            variantBodies.push_back(
                rawPage(http, base + QStringLiteral("3/getProductsBatchVariants"), rig.accessToken, kPage, offset));
        httpSeconds = elapsedSeconds(t);

        // JSON reading: the bodies into the reply records.
        std::vector<zt_core::ProductResponse> productPages;
        std::vector<zt_core::BatchVariantResponse> variantPages;
        t.restart();
        for (const QByteArray& body : productBodies)
            productPages.push_back(zt_core::pageFromText<zt_core::ProductResponse>(
                std::string_view(body.constData(), static_cast<size_t>(body.size()))));
        for (const QByteArray& body : variantBodies)
            variantPages.push_back(zt_core::pageFromText<zt_core::BatchVariantResponse>(
                std::string_view(body.constData(), static_cast<size_t>(body.size()))));
        jsonSeconds = elapsedSeconds(t);
        // The tree reading of the product pages, the client's before it kept their bytes.
        t.restart();
        for (const QByteArray& body : productBodies)
            benchmark::DoNotOptimize(zt_core::ProductResponse::fromJson(
                zt_core::parseJsonText(std::string_view(body.constData(), static_cast<size_t>(body.size())))));
        treeJsonSeconds = elapsedSeconds(t);

        // SQL: the records staged and brought into emptied tables.
        await(db->run([](SQLite::Database& d) {
            d.exec("DELETE FROM product_entity");
            d.exec("DELETE FROM batch_product_variant_entity");
        }));
        zt_database::ProductDao productDao(db);
        zt_database::BatchVariantDao variantDao(db);
        t.restart();
        zt_database::StagedTable productStage(db, productDao.table());
        await(productStage.open());
        for (auto& page : productPages) {
            await(productStage.stage<zt_core::ProductDTO>(std::move(page.productList), [](const zt_core::ProductDTO& dto) {
                return zt_database::ProductEntityMapper::toEntity(dto).toColumns();
            }));
        }
        await(productStage.swapIn());
        zt_database::StagedTable variantStage(db, variantDao.table());
        await(variantStage.open());
        for (auto& page : variantPages) {
            await(variantStage.stage<zt_core::BatchVariantDTO>(
                std::move(page.data), [](const zt_core::BatchVariantDTO& dto) {
                    return zt_database::BatchVariantMapper::toEntity(dto).toColumns();
                }));
        }
        await(variantStage.mergeIn());
        sqlSeconds = elapsedSeconds(t);
        if (rowsOf("product_entity") != products || rowsOf("batch_product_variant_entity") != variants)
            state.SkipWithError("the parts stored other rows than the steps");
    }
    const double parts = httpSeconds + jsonSeconds + sqlSeconds;
    state.counters["sync_s"] = syncSeconds;
    state.counters["http_s"] = httpSeconds;
    state.counters["json_s"] = jsonSeconds;
    state.counters["tree_json_products_s"] = treeJsonSeconds;
    state.counters["sql_s"] = sqlSeconds;
    state.counters["http_share"] = httpSeconds / parts;
    state.counters["json_share"] = jsonSeconds / parts;
    state.counters["sql_share"] = sqlSeconds / parts;
    state.counters["product_rows"] = static_cast<double>(products);
    state.counters["variant_rows"] = static_cast<double>(variants);
}

// This program's resident memory in MiB, as the kernel counts it.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void BM_MemoryAfterSync(benchmark::State& state) {
    CatalogueRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    auto session = std::make_shared<BenchSyncSession>();
    const cart_bench::CartPricing pricing;
    const std::vector<zt_core::BasicCart> cart = cart_bench::benchCart(50);
    double before = 0, afterSync = 0, afterCarts = 0, syncSeconds = 0;
    QString failure;
    for (auto _ : state) {
        before = residentMiB();
        QElapsedTimer t;
        t.start();
        zt_sync::SyncSteps steps{std::make_shared<zt_sync::SyncProduct>(rig.repository(), session),
                                 std::make_shared<zt_sync::SyncBatchVariant>(rig.repository(), session)};
        QEventLoop loop;
        auto run = zt_sync::ManualSync().call(std::move(steps)).listen(
            [&failure](const zt_sync::SyncEvent& event) {
                if (event.error) failure = *event.error;
            },
            [&loop] { loop.quit(); });
        if (!run.isDone()) loop.exec();
        syncSeconds = elapsedSeconds(t);
        afterSync = residentMiB();
        for (int i = 0; i < kCartsAfterSync; ++i) benchmark::DoNotOptimize(pricing.reprice(cart).amountDetail.total());
        afterCarts = residentMiB();
    }
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    state.counters["sync_s"] = syncSeconds;
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_sync_mb"] = afterSync;
    state.counters["rss_after_carts_mb"] = afterCarts;
    state.counters["carts_growth_mb"] = afterCarts - afterSync;
}

// The initial sync's catalogue steps on the quiet road and on the "dev" one,
// each with a simulator and a database of its own, in the same run: dev_s
// against quiet_s (dev_ratio; target at most 1.5). On the dev road each page
// (about 7 MB of text) is logged and stored by the inspector as its first
// kilobytes and its length: the inspector's largest stored answer body
// (logged_body_kb, at most 4 KB and the note) and the length its note gives
// (noted_body_mb) are counted, and a body stored otherwise fails the run.
void BM_DevRoadSync(benchmark::State& state) {
    double quietSeconds = 0, devSeconds = 0, loggedBytes = 0, notedBytes = 0;
    for (auto _ : state) {
        for (const bool dev : {false, true}) {
            CatalogueRig rig(dev);
            if (!rig.error.isEmpty()) {
                state.SkipWithError(rig.error.toStdString().c_str());
                return;
            }
            auto session = std::make_shared<BenchSyncSession>();
            QElapsedTimer t;
            t.start();
            await(zt_sync::SyncProduct(rig.repository(), session).call());
            await(zt_sync::SyncBatchVariant(rig.repository(), session).call());
            (dev ? devSeconds : quietSeconds) = elapsedSeconds(t);
            if (!dev) continue;
            const auto storage = zt_core::NetworkInspector::instance().storage();
            const std::vector<zt_core::NetworkCall> calls = await(storage->calls(zt_core::NetworkInspector::kDefaultLimit));
            loggedBytes = notedBytes = 0;
            for (const zt_core::NetworkCall& call : calls) {
                if (!call.responseBody) continue;
                const qsizetype size = call.responseBody->toUtf8().size();
                if (size <= loggedBytes) continue;
                loggedBytes = double(size);
                notedBytes = double(zt_core::cutBodyLength(*call.responseBody).value_or(-1));
            }
            if (notedBytes < kPageBytesAtLeast || loggedBytes > zt_core::kShownBodyBytes + 100) {
                state.SkipWithError("a page's body was not stored as its first kilobytes and its length");
            }
        }
        state.SetIterationTime(quietSeconds + devSeconds);
    }
    state.counters["quiet_s"] = quietSeconds;
    state.counters["dev_s"] = devSeconds;
    state.counters["dev_ratio"] = devSeconds / quietSeconds;
    state.counters["logged_body_kb"] = loggedBytes / 1024;
    state.counters["noted_body_mb"] = notedBytes / (1 << 20);
}

}  // namespace

// The first sync's catalogue through the sync runner as the sync page starts
// it (ManualSync over SyncProduct and SyncBatchVariant into a new database;
// no page on the screen, so an easier path than the program's own start and
// its clicks), against the simulator's own cold fetch: a fresh simulator
// program asked by plain GETs for the same count and pages, each body dropped
// as it arrives (the simulator builds a page's text at its first request,
// for both sides alike). Each side starts a simulator of its own. Counters:
// sync_s, cold_fetch_s and first_sync_ratio (goal at most 1.5).
void BM_FirstSyncAgainstColdFetch(benchmark::State& state) {
    constexpr qint64 kPage = zt_data_source::ProductRepository::kDownloadPageSize;
    double syncSeconds = 0, coldSeconds = 0;
    QString failure;
    for (auto _ : state) {
        {
            CatalogueRig rig;
            if (!rig.error.isEmpty()) {
                state.SkipWithError(rig.error.toStdString().c_str());
                return;
            }
            coldSeconds = zt_bench::coldCatalogueFetchSeconds(rig.simulator.base, kProducts, kPage);
        }
        CatalogueRig rig;
        if (!rig.error.isEmpty()) {
            state.SkipWithError(rig.error.toStdString().c_str());
            return;
        }
        auto session = std::make_shared<BenchSyncSession>();
        QElapsedTimer t;
        t.start();
        zt_sync::SyncSteps steps{std::make_shared<zt_sync::SyncProduct>(rig.repository(), session),
                                 std::make_shared<zt_sync::SyncBatchVariant>(rig.repository(), session)};
        QEventLoop loop;
        auto run = zt_sync::ManualSync().call(std::move(steps)).listen(
            [&failure](const zt_sync::SyncEvent& event) {
                if (event.error) failure = *event.error;
            },
            [&loop] { loop.quit(); });
        if (!run.isDone()) loop.exec();
        syncSeconds = elapsedSeconds(t);
    }
    if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    state.counters["sync_s"] = syncSeconds;
    state.counters["cold_fetch_s"] = coldSeconds;
    state.counters["first_sync_ratio"] = coldSeconds > 0 ? syncSeconds / coldSeconds : 0;
}

BENCHMARK(BM_FirstSyncAgainstColdFetch)->Unit(benchmark::kSecond)->Iterations(zt_bench::benchIterations(1));
BENCHMARK(BM_DevRoadSync)->Unit(benchmark::kSecond)->Iterations(zt_bench::benchIterations(1))->UseManualTime();
BENCHMARK(BM_MemoryAfterSync)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(1));
BENCHMARK(BM_InitialCatalogueSync)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(1));
BENCHMARK(BM_StagedProductDownload)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(3));
BENCHMARK(BM_ProductSearchAfterDownload)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(1));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
