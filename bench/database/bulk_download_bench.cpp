// The product download's write and read path against what SQLite and a fast
// JSON parser manage on the same machine in the same run:
// - BM_BulkWrite: 100,000 product rows through BaseDao::insertFromNetwork
//   against one prepared INSERT of the same columns, schema and pragmas, bound
//   per row in one transaction (the anchor). The anchor's values are made
//   into SQLite's own forms before timing, so it times SQLite alone; the
//   application's side times its row mapping too.
// - BM_StagedWrite: the same rows as the catalogue download writes them, 20
//   pages staged into a staging copy and swapped in, against the anchor.
// - BM_DownloadEndToEnd: 20 pages of 5,000 products of downloaded JSON text
//   to committed rows, as the download takes them (parse, record read, empty
//   the table with the first page in one transaction, write each page),
//   against the anchor: a fast parse of the same text plus the raw insert.
// - BM_ProductReads: the per-keystroke search, the exact barcode scan and its
//   substring fallback over the same 100,000 rows.
// Counters are seconds per pass (dao_s, anchor_s), their ratio, the read and
// write parts of the download (read_s, write_s, read_share) and the worker
// jobs per pass. Run it on one core (taskset -c 2) for the one-core figure.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef ZT_BENCH_HAVE_SIMDJSON
#include <simdjson.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench_smoke.h"
#include "product_samples.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/staged_table.h"
#include "bench_application.h"
#include "bench_samples.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/schema_migration.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_database/daos/product_page_rows.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_core::ProductDTO;
using zt_testing::await;

const int kPageSize = zt_bench::benchSize(5000, 200);
const int kPages = zt_bench::benchSize(20, 2);

// ---- downloaded text ------------------------------------------------------

// The 20 pages of the download, as the reply bodies arrive.
const std::vector<QByteArray>& pages() {
    static const std::vector<QByteArray> texts = [] {
        std::vector<QByteArray> out;
        for (int page = 0; page < kPages; ++page) {
            const std::string body = zt_bench::sampleProductPage(page * kPageSize + 1, (page + 1) * kPageSize);
            out.push_back(QByteArray::fromStdString(body));
        }
        return out;
    }();
    return texts;
}

// The page as the download reads it: straight from its text into records.
std::vector<ProductDTO> readPage(const QByteArray& body) {
    return zt_core::pageFromText<zt_core::ProductResponse>(std::string_view(body.constData(), size_t(body.size())))
        .productList;
}

// The reading before it: the whole text built into a Json and read back.
std::vector<ProductDTO> readPageThroughTree(const QByteArray& body) {
    const zt_core::Json json = zt_core::parseJsonText(std::string_view(body.constData(), size_t(body.size())));
    return zt_core::ProductResponse::fromJson(json).productList;
}

const std::vector<ProductDTO>& allProducts() {
    static const std::vector<ProductDTO> all = [] {
        std::vector<ProductDTO> out;
        for (const QByteArray& page : pages()) {
            auto list = readPage(page);
            out.insert(out.end(), list.begin(), list.end());
        }
        return out;
    }();
    return all;
}

// The download's row of a product, as the product accessor writes it; the
// anchor binds the same values.
std::vector<SqlValue> productRow(const ProductDTO& d) {
    return ProductEntityMapper::toEntity(d).values();
}

// ---- the anchor: raw SQLite -------------------------------------------------

// One column value of a row as the anchor binds it: already in SQLite's own
// form (an integer, a real, UTF-8 text), made before timing, so the anchor
// times SQLite's prepared insert and nothing of the project's row mapping.
struct RawValue {
    enum class Kind { integer, real, text } kind = Kind::integer;
    long long integer = 0;
    double real = 0;
    std::string text;
};

// A row's values that are not null, in column order, and which columns they are.
struct RawRow {
    std::vector<int> columns;
    std::vector<RawValue> values;
};

RawRow rawRow(const ProductDTO& dto) {
    RawRow row;
    const std::vector<SqlValue> values = productRow(dto);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SqlValue& v = values[i];
        if (v.isNull()) continue;
        RawValue raw;
        switch (v.typeId()) {
            case QMetaType::Bool: raw.integer = v.toBool() ? 1 : 0; break;
            case QMetaType::Int:
            case QMetaType::LongLong: raw.integer = v.toLongLong(); break;
            case QMetaType::Double:
                raw.kind = RawValue::Kind::real;
                raw.real = v.toDouble();
                break;
            default:
                raw.kind = RawValue::Kind::text;
                raw.text = v.toString().toStdString();
        }
        row.columns.push_back(int(i));
        row.values.push_back(std::move(raw));
    }
    return row;
}

// Every product's row, made once, before any timing.
const std::vector<RawRow>& allRawRows() {
    static const std::vector<RawRow> all = [] {
        std::vector<RawRow> out;
        out.reserve(allProducts().size());
        for (const ProductDTO& p : allProducts()) out.push_back(rawRow(p));
        return out;
    }();
    return all;
}

// A file with the application's schema (tables and indices, as a new file
// gets them) and journal mode, written by one prepared INSERT bound per row.
class RawProductTable {
public:
    explicit RawProductTable(const QString& path) : file_(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
        file_.exec("PRAGMA journal_mode=WAL;");
        zt_database::SchemaMigration::create(file_);
        db_ = file_.getHandle();
    }
    ~RawProductTable() {
        if (statement_) sqlite3_finalize(statement_);
    }

    void clear() { sqlite3_exec(db_, "DELETE FROM product_entity", nullptr, nullptr, nullptr); }
    void begin() { sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
    void commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

    // One prepared INSERT, bound and stepped; the values are not copied.
    void insert(const RawRow& row) {
        if (!statement_) prepare(row);
        // One statement serves rows of one shape only.
        if (row.columns != columns_) throw std::runtime_error("an anchor row of another shape");
        int index = 1;
        for (const RawValue& v : row.values) {
            switch (v.kind) {
                case RawValue::Kind::integer: sqlite3_bind_int64(statement_, index, v.integer); break;
                case RawValue::Kind::real: sqlite3_bind_double(statement_, index, v.real); break;
                case RawValue::Kind::text:
                    sqlite3_bind_text(statement_, index, v.text.data(), int(v.text.size()), SQLITE_STATIC);
                    break;
            }
            ++index;
        }
        if (sqlite3_step(statement_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement_);
    }

    long long count() {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM product_entity", -1, &s, nullptr);
        sqlite3_step(s);
        const long long n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    }

private:
    void prepare(const RawRow& row) {
        columns_ = row.columns;
        const auto& table = declarationOf<ProductEntityTable>();
        QStringList names, marks;
        for (int column : row.columns) {
            names << table.columns()[std::size_t(column)].sqlName();
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO product_entity (") + names.join(',') +
                            QStringLiteral(") VALUES (") + marks.join(',') + QLatin1Char(')');
        sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement_, nullptr);
    }

    SQLite::Database file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<int> columns_;
};

// The anchor's parse: the whole text parsed and every product's values
// visited, as a fast reader would before binding them.
double anchorParse(const QByteArray& body, bool freshParser = false) {
#ifdef ZT_BENCH_HAVE_SIMDJSON
    static simdjson::ondemand::parser kept;
    std::optional<simdjson::ondemand::parser> fresh;
    if (freshParser) fresh.emplace();
    simdjson::ondemand::parser& parser = freshParser ? *fresh : kept;
    simdjson::padded_string padded(body.constData(), size_t(body.size()));
    auto doc = parser.iterate(padded);
    double touched = 0;
    for (auto product : doc["productList"].get_array()) {
        for (auto field : product.get_object()) {
            auto value = field.value();
            if (value.type() == simdjson::ondemand::json_type::string) {
                touched += double(std::string_view(value.get_string()).size());
            } else {
                touched += double(value.get_int64());
            }
        }
    }
    return touched;
#else
    (void)freshParser;  // nlohmann keeps no parser
    const nlohmann::json json = nlohmann::json::parse(body.constData(), body.constData() + body.size());
    double touched = 0;
    for (const auto& product : json["productList"]) {
        for (const auto& value : product) {
            touched += value.is_string() ? double(value.get_ref<const std::string&>().size()) : 1.0;
        }
    }
    return touched;
#endif
}

// ---- the application's side -------------------------------------------------

struct AppSide {
    QTemporaryDir docs;
    std::shared_ptr<AppDatabase> db;
    std::unique_ptr<ProductDao> dao;
    std::unique_ptr<RawProductTable> raw;

    AppSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        dao = std::make_unique<ProductDao>(db);
        await(dao->getCount(db->productEntity()));  // the file and schema exist before timing
        raw = std::make_unique<RawProductTable>(docs.path() + QStringLiteral("/anchor.sqlite"));
    }
    ~AppSide() { await(DbHelper::instance().clearDatabase()); }

    void emptyBoth() {
        await(dao->clearTable());
        raw->clear();
    }
};

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

void BM_BulkWrite(benchmark::State& state) {
    const auto& products = allProducts();
    const auto& rawRows = allRawRows();
    AppSide side;
    double dao = 0, anchor = 0, jobs = 0;
    for (auto _ : state) {
        side.emptyBoth();
        // The download hands its page over (moved): the copy is made before timing.
        std::vector<ProductDTO> page = products;
        const long jobsBefore = side.db->connection().jobsRun();
        QElapsedTimer t;
        t.start();
        await(side.dao->insertFromNetwork(std::move(page)));
        const double daoSeconds = seconds(t);
        jobs += double(side.db->connection().jobsRun() - jobsBefore);

        t.restart();
        side.raw->begin();
        for (const RawRow& row : rawRows) side.raw->insert(row);
        side.raw->commit();
        const double anchorSeconds = seconds(t);

        dao += daoSeconds;
        anchor += anchorSeconds;
        state.SetIterationTime(daoSeconds);
    }
    const double n = double(state.iterations());
    state.counters["rows"] = double(products.size());
    state.counters["dao_s"] = dao / n;
    state.counters["anchor_s"] = anchor / n;
    state.counters["write_ratio"] = dao / anchor;
    state.counters["us_per_row"] = dao / n / double(products.size()) * 1e6;
    state.counters["worker_jobs"] = jobs / n;
}

// The download as the catalogue step writes it: the 20 pages of read
// records staged into a fresh staging copy (a transaction per page), then
// swapped in (the table emptied and the staged rows copied over in one
// transaction), against the anchor filling the table with the same rows.
// Counters: stage_s, swap_s, their sum staged_s, anchor_s and the ratio.
void BM_StagedWrite(benchmark::State& state) {
    const auto& products = allProducts();
    const auto& rawRows = allRawRows();
    AppSide side;
    double stage = 0, swap = 0, anchor = 0;
    const std::function<Products(const ProductDTO&)> map = &ProductEntityMapper::toEntity;
    for (auto _ : state) {
        side.emptyBoth();
        std::vector<std::vector<ProductDTO>> pageLists;
        for (int page = 0; page < kPages; ++page) {
            const auto first = products.begin() + std::ptrdiff_t(page) * kPageSize;
            pageLists.emplace_back(first, first + kPageSize);
        }
        StagedTable staged(side.db, side.dao->table());
        await(staged.open());
        QElapsedTimer t;
        t.start();
        for (auto& list : pageLists) await(staged.stageRows<Products, ProductDTO>(std::move(list), map));
        const double stageSeconds = seconds(t);
        t.restart();
        await(staged.swapIn());
        const double swapSeconds = seconds(t);

        t.restart();
        for (int page = 0; page < kPages; ++page) {
            side.raw->begin();
            if (page == 0) side.raw->clear();
            for (int i = 0; i < kPageSize; ++i) side.raw->insert(rawRows[std::size_t(page * kPageSize + i)]);
            side.raw->commit();
        }
        anchor += seconds(t);
        stage += stageSeconds;
        swap += swapSeconds;
        state.SetIterationTime(stageSeconds + swapSeconds);
    }
    const double n = double(state.iterations());
    state.counters["stage_s"] = stage / n;
    state.counters["swap_s"] = swap / n;
    state.counters["staged_s"] = (stage + swap) / n;
    state.counters["anchor_s"] = anchor / n;
    state.counters["staged_ratio"] = (stage + swap) / anchor;
}

// The catalogue step's 20 pages from text to the swapped-in table, two ways
// in turn on the same database: read into records and staged through the
// mapper (the download's path), and read straight into bound values
// (ProductPageRows) and staged as they are. Counters: each path's read,
// stage and swap seconds, and rows_path_ratio (rows / records, whole path).
void BM_StagedPageRowsDownload(benchmark::State& state) {
    const auto& texts = pages();
    AppSide side;
    std::optional<zt_core::KeptTextParsers> keep;
    keep.emplace();
    const std::function<Products(const ProductDTO&)> map = &ProductEntityMapper::toEntity;
    double recordsRead = 0, recordsWrite = 0, rowsRead = 0, rowsWrite = 0;
    for (auto _ : state) {
        for (int way = 0; way < 2; ++way) {
            side.emptyBoth();
            StagedTable staged(side.db, side.dao->table());
            await(staged.open());
            QElapsedTimer t;
            for (const QByteArray& body : texts) {
                t.start();
                if (way == 0) {
                    std::vector<ProductDTO> list = readPage(body);
                    recordsRead += seconds(t);
                    t.restart();
                    await(staged.stageRows<Products, ProductDTO>(std::move(list), map));
                    recordsWrite += seconds(t);
                } else {
                    auto rows = zt_database::ProductPageRows::read(body);
                    rowsRead += seconds(t);
                    t.restart();
                    await(staged.stageSources<zt_database::ProductPageRows>(
                        rows, [rows](std::size_t i) { return QString::number(rows->productId(i)); }, {}));
                    rowsWrite += seconds(t);
                }
            }
            t.start();
            await(staged.swapIn());
            (way == 0 ? recordsWrite : rowsWrite) += seconds(t);
        }
        state.SetIterationTime(rowsRead + rowsWrite);
    }
    const double n = double(state.iterations());
    state.counters["records_read_s"] = recordsRead / n;
    state.counters["records_write_s"] = recordsWrite / n;
    state.counters["rows_read_s"] = rowsRead / n;
    state.counters["rows_write_s"] = rowsWrite / n;
    state.counters["rows_path_ratio"] = (rowsRead + rowsWrite) / (recordsRead + recordsWrite);
}

void BM_DownloadEndToEnd(benchmark::State& state) {
    const auto& texts = pages();
    const auto& rawRows = allRawRows();
    AppSide side;
    double read = 0, write = 0, anchorRead = 0, anchorWrite = 0, treeRead = 0;
    for (auto _ : state) {
        side.emptyBoth();
        double passRead = 0, passWrite = 0;
        for (int page = 0; page < kPages; ++page) {
            QElapsedTimer t;
            t.start();
            std::vector<ProductDTO> list = readPage(texts[std::size_t(page)]);
            passRead += seconds(t);
            t.restart();
            if (page == 0) {
                // The first page empties the table and refills it in one transaction.
                ProductDao* dao = side.dao.get();
                auto work = [dao, list = std::move(list)]() mutable -> QCoro::Task<void> {
                    auto clear = dao->clearTable();
                    co_await std::move(clear);
                    auto save = dao->insertFromNetwork(std::move(list));
                    co_await std::move(save);
                };
                await(side.db->transaction<void>(std::move(work)));
            } else {
                await(side.dao->insertFromNetwork(std::move(list)));
            }
            passWrite += seconds(t);
        }
        read += passRead;
        write += passWrite;
        state.SetIterationTime(passRead + passWrite);

        double passAnchorRead = 0;
        QElapsedTimer t;
        for (const QByteArray& body : texts) {
            t.start();
            benchmark::DoNotOptimize(anchorParse(body));
            passAnchorRead += seconds(t);
        }
        t.restart();
        for (int page = 0; page < kPages; ++page) {
            side.raw->begin();
            if (page == 0) side.raw->clear();
            for (int i = 0; i < kPageSize; ++i) side.raw->insert(rawRows[std::size_t(page * kPageSize + i)]);
            side.raw->commit();
        }
        anchorWrite += seconds(t);
        anchorRead += passAnchorRead;
        for (const QByteArray& body : texts) {
            t.restart();
            benchmark::DoNotOptimize(readPageThroughTree(body));
            treeRead += seconds(t);
        }
    }
    const double n = double(state.iterations());
    state.counters["dao_s"] = (read + write) / n;
    state.counters["read_s"] = read / n;
    state.counters["write_s"] = write / n;
    state.counters["read_share"] = read / (read + write);
    state.counters["anchor_s"] = (anchorRead + anchorWrite) / n;
    state.counters["anchor_read_s"] = anchorRead / n;
    state.counters["anchor_write_s"] = anchorWrite / n;
    state.counters["e2e_ratio"] = (read + write) / (anchorRead + anchorWrite);
    // The page read against the simdjson walk, and the tree reading it replaced.
    state.counters["read_ratio"] = read / anchorRead;
    state.counters["tree_read_s"] = treeRead / n;
}


// The billing page's reads over the 100,000 downloaded products: the search
// as a cashier types (each prefix of a few texts, limit 50, as the screen asks
// it), a scanned barcode that a product has (the exact path) and a code that
// none has exactly (the substring fallback, which reads the whole table).
// Counters: p50/p99/max per keystroke, the worst text, and the mean and p99
// of the two scan paths, in microseconds, each call awaited as a screen does.
void BM_ProductReads(benchmark::State& state) {
    AppSide side;
    side.emptyBoth();
    await(side.dao->insertFromNetwork(allProducts()));
    await(side.dao->prepareSearch());  // as the download does when it ends
    const std::vector<QString> typed{QStringLiteral("Product 73519 classic"), QStringLiteral("SKU-4242"),
                                     QStringLiteral("cotton"),                QStringLiteral("Brand 7"),
                                     QStringLiteral("8901234599999"),         QStringLiteral("no such thing")};
    std::vector<double> keystrokes, exact, fallback;
    double slowest = 0;
    QString slowestText;
    for (auto _ : state) {
        for (const QString& text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                const QString prefix = text.left(n);
                QElapsedTimer t;
                t.start();
                benchmark::DoNotOptimize(await(side.dao->getProductByQuery(prefix, ProductDaoSource::billing, false, 50)));
                keystrokes.push_back(seconds(t));
                if (keystrokes.back() > slowest) {
                    slowest = keystrokes.back();
                    slowestText = prefix;
                }
            }
        }
        for (int i = 0; i < 200; ++i) {
            const QString code = QStringLiteral("89012345") + QString::number(1 + (i * 7919) % (kPages * kPageSize));
            QElapsedTimer t;
            t.start();
            const auto rows = await(side.dao->getProductByBarcode(code, ProductDaoSource::billing));
            exact.push_back(seconds(t));
            if (rows.size() != 1) state.SkipWithError("an exact barcode did not find its one product");
        }
        for (int i = 0; i < 20; ++i) {
            const QString code = QStringLiteral("2345") + QString::number(10 + i);
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(await(side.dao->getProductByBarcode(code, ProductDaoSource::billing)));
            fallback.push_back(seconds(t));
        }
        double pass = 0;
        for (const auto* samples : {&keystrokes, &exact, &fallback}) {
            for (double x : *samples) pass += x;
        }
        state.SetIterationTime(pass);
    }
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / double(v.size()) * 1e6;
    };
    state.counters["keystrokes"] = double(keystrokes.size());
    state.counters["search_p50_us"] = samplePercentileUs(keystrokes, 0.5);
    state.counters["search_p99_us"] = samplePercentileUs(keystrokes, 0.99);
    state.counters["search_max_us"] = slowest * 1e6;
    state.counters["exact_mean_us"] = mean(exact);
    state.counters["exact_p99_us"] = samplePercentileUs(exact, 0.99);
    state.counters["fallback_mean_us"] = mean(fallback);
    state.counters["fallback_p99_us"] = samplePercentileUs(fallback, 0.99);
    state.SetLabel(("slowest keystroke: \"" + slowestText + "\"").toStdString());
}

}  // namespace

// ZT_BENCH_KEEP_HEAP=1: the heap keeps every block it frees, so no reading
// pays the page faults of fresh buffers (on this virtual machine they cost
// from 2 to 20 µs each, with the load): the ratios of the work alone. Not the
// program's policy, so not the figure of the goal.
static void keepHeapWhenAsked() {
    if (qEnvironmentVariableIntValue("ZT_BENCH_KEEP_HEAP") != 1) return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
}

// The 20 pages read alone, three ways in turn, page by page: straight into
// records (the download's reading), the simdjson on-demand walk of the anchor,
// and through a Json tree (the reading before). Counters: seconds of each for
// the 20 pages, read_ratio (straight / walk, target at most 1.5) and
// tree_ratio (tree / walk). The walk keeps one parser for every page, as the
// straight read does while a KeptTextParsers lives (a download holds one);
// walk_fresh_s is the walk with a parser of its own per page, and
// fresh_read_ratio straight against it. rows_s is the read straight into
// the staged write's bound values (ProductPageRows), the read the sync is
// to take up (it does not use it yet); rows_read_ratio and
// fresh_rows_read_ratio set it against the two walks.
void BM_ProductPageRead(benchmark::State& state) {
    // The program's allocator policy, as every other benchmark here has it:
    // without it each page's parser buffers were mapped and faulted in afresh.
    benchApplication();
    keepHeapWhenAsked();
    // As the download holds one over its pages (ZT_BENCH_FRESH_PARSERS=1: without).
    std::optional<zt_core::KeptTextParsers> keep;
    if (qEnvironmentVariableIntValue("ZT_BENCH_FRESH_PARSERS") != 1) keep.emplace();
    const auto& texts = pages();
    double straight = 0, walk = 0, tree = 0, walkFresh = 0;
    // The same on this thread's processor clock (page faults included): all
    // four readings run here, and on a shared machine the wall clock also
    // counts the other programs' turns.
    double straightCpu = 0, walkCpu = 0, treeCpu = 0, walkFreshCpu = 0;
    // The same pages read straight into the staged write's bound values.
    double rows = 0, rowsCpu = 0;
    const auto cpuNow = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
    };
    for (auto _ : state) {
        QElapsedTimer t;
        for (const QByteArray& body : texts) {
            double c = cpuNow();
            const auto lap = [&](double& wall, double& cpu) {
                wall += seconds(t);
                const double now = cpuNow();
                cpu += now - c;
                c = now;
                t.restart();
            };
            t.start();
            benchmark::DoNotOptimize(readPage(body));
            lap(straight, straightCpu);
            benchmark::DoNotOptimize(anchorParse(body));
            lap(walk, walkCpu);
            benchmark::DoNotOptimize(readPageThroughTree(body));
            lap(tree, treeCpu);
            benchmark::DoNotOptimize(anchorParse(body, /*freshParser=*/true));
            lap(walkFresh, walkFreshCpu);
            benchmark::DoNotOptimize(zt_database::ProductPageRows::read(body));
            lap(rows, rowsCpu);
        }
        state.SetIterationTime(straight);
    }
    const double n = double(state.iterations());
    state.counters["straight_cpu_s"] = straightCpu / n;
    state.counters["walk_cpu_s"] = walkCpu / n;
    state.counters["cpu_read_ratio"] = straightCpu / walkCpu;
    state.counters["cpu_tree_ratio"] = treeCpu / walkCpu;
    state.counters["cpu_fresh_read_ratio"] = straightCpu / walkFreshCpu;
    state.counters["straight_s"] = straight / n;
    state.counters["walk_s"] = walk / n;
    state.counters["tree_s"] = tree / n;
    state.counters["read_ratio"] = straight / walk;
    state.counters["tree_ratio"] = tree / walk;
    state.counters["walk_fresh_s"] = walkFresh / n;
    state.counters["fresh_read_ratio"] = straight / walkFresh;
    state.counters["rows_s"] = rows / n;
    state.counters["rows_cpu_s"] = rowsCpu / n;
    state.counters["rows_read_ratio"] = rows / walk;
    state.counters["fresh_rows_read_ratio"] = rows / walkFresh;
    state.counters["cpu_fresh_rows_read_ratio"] = rowsCpu / walkFreshCpu;
}

// The read into bound values alone, for a profiler.
void BM_ProductPageRowsOnly(benchmark::State& state) {
    benchApplication();
    keepHeapWhenAsked();
    std::optional<zt_core::KeptTextParsers> keep;
    if (qEnvironmentVariableIntValue("ZT_BENCH_FRESH_PARSERS") != 1) keep.emplace();
    const auto& texts = pages();
    for (auto _ : state) {
        for (const QByteArray& body : texts) benchmark::DoNotOptimize(zt_database::ProductPageRows::read(body));
    }
}

// The straight page read alone, for a profiler: the other readings of
// BM_ProductPageRead share its samples otherwise.
void BM_ProductPageReadStraightOnly(benchmark::State& state) {
    benchApplication();
    keepHeapWhenAsked();
    std::optional<zt_core::KeptTextParsers> keep;
    if (qEnvironmentVariableIntValue("ZT_BENCH_FRESH_PARSERS") != 1) keep.emplace();
    const auto& texts = pages();
    for (auto _ : state) {
        for (const QByteArray& body : texts) benchmark::DoNotOptimize(readPage(body));
    }
}

BENCHMARK(BM_ProductPageRead)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ProductPageReadStraightOnly)->Iterations(zt_bench::benchIterations(5))->Unit(benchmark::kSecond);
BENCHMARK(BM_ProductPageRowsOnly)->Iterations(zt_bench::benchIterations(5))->Unit(benchmark::kSecond);
BENCHMARK(BM_ProductReads)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkWrite)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StagedWrite)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StagedPageRowsDownload)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DownloadEndToEnd)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
