// Cost per row of today's bulk write path (BaseDao::insertFromNetwork: one
// transaction, one worker job per record) over 5,000 downloaded rows, with
// the number of worker round trips it takes per batch.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <optional>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"

namespace {

using namespace zt_database;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "zt_database_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

template <typename T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::optional<T>* out, QEventLoop* loop) {
    out->emplace(co_await std::move(task));
    loop->quit();
}

QCoro::Task<void> driveVoid(QCoro::Task<void> task, bool* done, QEventLoop* loop) {
    co_await std::move(task);
    *done = true;
    loop->quit();
}

void waitVoid(QCoro::Task<void>&& task) {
    QEventLoop loop;
    bool done = false;
    auto driver = driveVoid(std::move(task), &done, &loop);
    if (!done) loop.exec();
}

template <typename T>
T wait(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::optional<T> out;
    auto driver = drive<T>(std::move(task), &out, &loop);
    if (!out) loop.exec();
    return std::move(*out);
}

struct Category {
    qint64 id;
    QString name;
};

class CategoryWriter : public BaseDao<std::vector<SqlValue>, Category, CategoryEntityTable> {
public:
    using BaseDao::BaseDao;
    CategoryEntityTable& table() override { return attachedDatabase().categoryEntity(); }
    QCoro::Task<qint64> insertDto(Category dto) override {
        AppDatabase* db = &attachedDatabase();
        auto write = db->run([db, dto](SQLite::Database& d) {
            const auto& t = db->categoryEntity();
            std::vector<SqlValue> values{dto.id, dto.name, QString(), QStringLiteral("T"), SqlValue(), true, 0};
            return upsertColumns(d, t, t.rowColumns(values), t.rowText(values));
        });
        co_return co_await std::move(write);
    }
};

void BM_InsertFromNetwork(benchmark::State& state) {
    application();
    const int rows = static_cast<int>(state.range(0));
    QTemporaryDir docs;
    waitVoid(zt_core::CoreDependencyInjection::reset());
    zt_core::CoreDependencyInjection::registerSingleton<DatabaseEnvironment>(
        std::make_shared<FixedDatabaseEnvironment>("Sellory", "bench", docs.path(), docs.filePath("tmp")));
    DbHelper::instance().init();
    auto db = DbHelper::instance().db();
    CategoryWriter writer(db);
    wait(writer.getCount(db->categoryEntity()));  // the file and schema exist before timing

    std::vector<Category> batch;
    batch.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) batch.push_back({i + 1, QStringLiteral("Category %1").arg(i + 1)});

    // Every job on the worker starts at least one statement here (the record
    // jobs one each, BEGIN and COMMIT one each), so statements started are
    // the worker round trips.
    auto statements = std::make_shared<std::atomic<long>>(0);
    db->connection().setStatementObserver([statements](const QString&) { statements->fetch_add(1); });
    long batches = 0;
    for (auto _ : state) {
        wait(writer.insertFromNetwork(batch));
        ++batches;
    }
    db->connection().setStatementObserver({});
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows_per_batch"] = rows;
    state.counters["round_trips_per_batch"] =
        batches ? static_cast<double>(statements->load()) / static_cast<double>(batches) : 0.0;
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.iterations() * rows),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    waitVoid(DbHelper::instance().clearDatabase());
}

}  // namespace

BENCHMARK(BM_InsertFromNetwork)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
