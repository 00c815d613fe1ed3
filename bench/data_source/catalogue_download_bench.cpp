// The product download as the terminal runs it, end to end: the simulator
// program (started once; on one core its writing of the JSON pages counts too)
// with 100,000 products; the product repository asks the count, fetches 20 pages of
// 5,000, stages each page and swaps the catalogue in at the end. Then the
// reads over those rows:
// - BM_StagedProductDownload: seconds from the count request to the committed
//   catalogue (download_s) and the rows stored.
// - BM_ProductSearchAfterDownload: the billing search per keystroke (limit 50,
//   prefixes of typed texts: p50/p99/max in ms), the search without a limit for
//   texts of three characters and more (p99), the exact barcode scan (p99) and
//   its substring fallback; every indexed answer is compared with the plain
//   LIKE scan of the same text (mismatches must be 0).
// Run it on one core: taskset -c 1 build/release/bench/zt_data_source_bench
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "../network/simulator_program.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

constexpr int kProducts = 100000;

double elapsedSeconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// A fresh database file, the simulator and the three modules.
struct CatalogueRig {
    QTemporaryDir folder;
    bool application = (benchApplication(), true);  // before the program starts
    SimulatorProgram simulator{kProducts};
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    QString error;

    CatalogueRig() {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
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
        await(network.provide());
        await(zt_database::DaoUseCaseModule().provide());
        await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
    }
    ~CatalogueRig() {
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
    std::vector<double> keystrokes, unlimited, exact, fallback;
    int mismatches = 0;
    for (auto _ : state) {
        for (const QString& text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                const QString prefix = text.left(n);
                QElapsedTimer t;
                t.start();
                benchmark::DoNotOptimize(await(dao.getProductByQuery(prefix, zt_database::ProductDaoSource::billing, false, 50)));
                keystrokes.push_back(elapsedSeconds(t));
                if (n < 3) continue;
                t.restart();
                const auto all = await(dao.getProductByQuery(prefix, zt_database::ProductDaoSource::billing));
                unlimited.push_back(elapsedSeconds(t));
                if (searchBenchIds(all) != plainLike(prefix)) ++mismatches;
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
    const auto ms = [](std::vector<double> v, double p) { return samplePercentileUs(std::move(v), p) / 1000.0; };
    state.counters["keystroke_p50_ms"] = ms(keystrokes, 0.50);
    state.counters["keystroke_p99_ms"] = ms(keystrokes, 0.99);
    state.counters["keystroke_max_ms"] = ms(keystrokes, 1.0);
    state.counters["unlimited_p99_ms"] = ms(unlimited, 0.99);
    state.counters["barcode_p99_ms"] = ms(exact, 0.99);
    state.counters["barcode_max_ms"] = ms(exact, 1.0);
    state.counters["fallback_p99_ms"] = ms(fallback, 0.99);
    state.counters["mismatches"] = mismatches;
}

}  // namespace

BENCHMARK(BM_StagedProductDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProductSearchAfterDownload)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
