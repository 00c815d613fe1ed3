// The batch-variant download and the scan of a batch code over its rows:
// - BM_BatchVariantDownload: 20 pages of 5,000 batch variants of JSON text
//   to committed rows, as the download takes them (parse, record read, one
//   INSERT OR REPLACE batch per page in one transaction). Counters: seconds
//   per pass and its read and write parts.
// - BM_BatchCodeLookup: over those 100,000 rows, a scanned code that a batch
//   has (the exact path) and one that none has exactly (the substring
//   fallback, a read of the whole table); mean and p99 in microseconds.
// Run it on one core (taskset -c 2) for the one-core figures.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "bench_application.h"
#include "bench_samples.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

const int kBatchPageSize = zt_bench::benchSize(5000, 200);
const int kBatchPages = zt_bench::benchSize(20, 2);

// One batch variant as the back office sends it (about 0.9 kB).
void addBatchVariant(std::string& out, int id) {
    const std::string n = std::to_string(id);
    out += "{\"batchVariantID\":" + n + ",\"productID\":" + std::to_string(1 + id / 4) +
           ",\"variantID\":" + std::to_string(id % 9) + ",\"batchVariantName\":\"Batch " + n +
           "\",\"productName\":\"Product " + std::to_string(1 + id / 4) +
           " classic cotton shirt\",\"variantName\":\"Blue / M\",\"barcode\":\"77001" + n +
           "\",\"serialNumber\":\"SN-" + n +
           "\",\"remarks\":\"Received in good condition\",\"manufacturingDate\":"
           "\"2026-03-01\",\"expiryDate\":\"2028-03-01\",\"voucherCode\":\"\",\"inventory\":\"" +
           std::to_string(id % 300) + ".00\",\"inventoryCost\":\"80.25\",\"MRP\":\"150.00\",\"sellingPrice\":\"" +
           std::to_string(100 + id % 50) +
           ".50\",\"costPerUnit\":80.25,\"attribute1\":\"Cotton\",\"attribute2\":"
           "\"Regular\",\"attribute4\":\"Summer\",\"attribute6\":\"\",\"attribute7\":\"\",\"attribute9\":\"\","
           "\"attribute10\":\"\",\"attribute11\":\"\",\"attribute12\":\"\",\"attribute13\":\"\",\"attribute14\":\"\","
           "\"attribute15\":\"\",\"attribute16\":\"\",\"attribute18\":\"\",\"prodBatchImageLocation\":"
           "\"https://images.invalid/batches/" +
           n +
           ".jpg\",\"enableReturn\":1,\"returnPeriod\":15,"
           "\"returnPeriodStartReference\":\"INVOICE_DATE\",\"enableExchange\":1,\"exchangePeriod\":7,"
           "\"exchangeConfiguration\":\"{}\",\"linkedProductID\":-1,\"linkedVariantID\":-1,\"linkedBatchVariantID\":-1,"
           "\"fullfillmentActiveDays\":\"MON,TUE,WED,THU,FRI\"}";
}

const std::vector<std::string>& batchPages() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kBatchPages; ++page) {
            std::string body = "[";
            body.reserve(kBatchPageSize * 1000);
            for (int i = 0; i < kBatchPageSize; ++i) {
                if (i) body += ',';
                addBatchVariant(body, page * kBatchPageSize + i + 1);
            }
            body += ']';
            out.push_back(std::move(body));
        }
        return out;
    }();
    return texts;
}

std::vector<zt_core::BatchVariantDTO> readBatchPage(const std::string& body) {
    const zt_core::Json json = zt_core::parseJsonText(body);
    std::vector<zt_core::BatchVariantDTO> out;
    out.reserve(json.size());
    for (const auto& item : json) out.push_back(zt_core::BatchVariantDTO::fromJson(item));
    return out;
}

double batchSeconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

struct BatchSide {
    QTemporaryDir docs;
    std::shared_ptr<AppDatabase> db;
    std::unique_ptr<BatchVariantDao> dao;

    BatchSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        dao = std::make_unique<BatchVariantDao>(db);
        await(dao->getCount(db->batchProductVariantEntity()));  // the file and schema exist before timing
    }
    ~BatchSide() { await(DbHelper::instance().clearDatabase()); }

    // The whole download; returns {read seconds, write seconds}.
    std::pair<double, double> download() {
        double read = 0, write = 0;
        for (const std::string& body : batchPages()) {
            QElapsedTimer t;
            t.start();
            auto list = readBatchPage(body);
            read += batchSeconds(t);
            t.restart();
            await(dao->insertPage(std::move(list)));
            write += batchSeconds(t);
        }
        return {read, write};
    }
};

// The same pages as the back office answers them (the list under "data")
// read straight from their text into records, as the download reads them.
double straightBatchRead() {
    static const std::vector<std::string> answers = [] {
        std::vector<std::string> out;
        for (const std::string& body : batchPages()) out.push_back("{\"status\":true,\"data\":" + body + "}");
        return out;
    }();
    double seconds = 0;
    for (const std::string& answer : answers) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(zt_core::pageFromText<zt_core::BatchVariantResponse>(answer).data);
        seconds += batchSeconds(t);
    }
    return seconds;
}

void BM_BatchVariantDownload(benchmark::State& state) {
    batchPages();
    BatchSide side;
    double read = 0, write = 0, straight = 0;
    for (auto _ : state) {
        await(side.dao->clearTable());
        const auto [r, w] = side.download();
        read += r;
        write += w;
        state.SetIterationTime(r + w);
        straight += straightBatchRead();
    }
    const double n = double(state.iterations());
    state.counters["rows"] = double(kBatchPages * kBatchPageSize);
    state.counters["total_s"] = (read + write) / n;
    state.counters["read_s"] = read / n;
    state.counters["write_s"] = write / n;
    state.counters["straight_read_s"] = straight / n;
}

void BM_BatchCodeLookup(benchmark::State& state) {
    BatchSide side;
    side.download();
    std::vector<double> exact, fallback;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            const QString code = QStringLiteral("77001") + QString::number(1 + (i * 7919) % (kBatchPages * kBatchPageSize));
            QElapsedTimer t;
            t.start();
            const auto rows = await(side.dao->getBatchVariantsByBarcode(code));
            exact.push_back(batchSeconds(t));
            if (rows.size() != 1) state.SkipWithError("an exact code did not find its one batch");
        }
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(
                await(side.dao->getBatchVariantsByBarcode(QStringLiteral("0012") + QString::number(i))));
            fallback.push_back(batchSeconds(t));
        }
        double pass = 0;
        for (double x : exact) pass += x;
        for (double x : fallback) pass += x;
        state.SetIterationTime(pass);
    }
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / double(v.size()) * 1e6;
    };
    state.counters["exact_mean_us"] = mean(exact);
    state.counters["exact_p99_us"] = samplePercentileUs(exact, 0.99);
    state.counters["fallback_mean_us"] = mean(fallback);
    state.counters["fallback_p99_us"] = samplePercentileUs(fallback, 0.99);
}

}  // namespace

BENCHMARK(BM_BatchVariantDownload)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_BatchCodeLookup)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kMillisecond);
