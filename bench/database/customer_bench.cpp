// The customer download and the type-ahead customer search:
// - BM_CustomerDownload: 10 pages of 5,000 customers of JSON text, each with
//   one address, to committed rows as the download takes them (parse, record
//   read, each page staged, the staging pair merged in after the last one,
//   the search's texts read). Counters: seconds per pass, its read and write
//   parts, and the merge's share of the write.
// - BM_CustomerSearch: over those 50,000 customers, the search a cashier's
//   typing makes (each prefix of a few texts, suggestions of 20); p50, p99
//   and max in microseconds.
// Run it on one core (taskset -c 1) when the machine is quiet.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "bench_smoke.h"
#include "bench_application.h"
#include "bench_samples.h"
#include "customer_samples.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using namespace zt_database;
using zt_testing::await;

const int kCustomerPageSize = zt_bench::benchSize(5000, 200);
const int kCustomerPages = zt_bench::benchSize(10, 2);

const std::vector<std::string>& customerPages() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int page = 0; page < kCustomerPages; ++page) {
            out.push_back(zt_bench::sampleCustomerPage(page * kCustomerPageSize + 1, (page + 1) * kCustomerPageSize));
        }
        return out;
    }();
    return texts;
}

double customerSeconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

struct CustomerSide {
    QTemporaryDir docs;
    std::shared_ptr<AppDatabase> db;
    std::unique_ptr<CustomerDao> dao;

    CustomerSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("bench"));
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        dao = std::make_unique<CustomerDao>(db);
        await(dao->getCustomerCount());  // the file and schema exist before timing
    }
    ~CustomerSide() { await(DbHelper::instance().clearDatabase()); }

    // The whole download, as the repository's does it; returns {read
    // seconds, write seconds}, the merge's seconds in `merge`.
    std::pair<double, double> download(double* merge = nullptr) {
        double read = 0, write = 0;
        QElapsedTimer opening;
        opening.start();
        await(dao->openStagedDownload());
        write += customerSeconds(opening);
        for (const std::string& body : customerPages()) {
            QElapsedTimer t;
            t.start();
            const zt_core::Json json = zt_core::parseJsonText(body);
            std::vector<zt_core::CustomerDTO> page;
            page.reserve(json.size());
            for (const auto& item : json) page.push_back(zt_core::CustomerDTO::fromJson(item));
            read += customerSeconds(t);
            t.restart();
            await(dao->stageDownloadedPage(std::move(page)));
            write += customerSeconds(t);
        }
        // As the repository's download ends (counted as writing).
        QElapsedTimer t;
        t.start();
        await(dao->mergeStagedDownload());
        if (merge) *merge += customerSeconds(t);
        await(dao->prepareSearch());
        write += customerSeconds(t);
        return {read, write};
    }
};

// The same pages as the back office answers them (the list under "data",
// the counts beside it) read straight from their text into records, as the
// download reads them.
double straightCustomerRead() {
    static const std::vector<std::string> answers = [] {
        std::vector<std::string> out;
        for (const std::string& body : customerPages()) {
            out.push_back("{\"data\":" + body + ",\"custCount\":" + std::to_string(kCustomerPages * kCustomerPageSize) +
                          ",\"dataCount\":" + std::to_string(kCustomerPageSize) + "}");
        }
        return out;
    }();
    double seconds = 0;
    for (const std::string& answer : answers) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(zt_core::pageFromText<zt_core::CustomerInfoResponse>(answer).customers);
        seconds += customerSeconds(t);
    }
    return seconds;
}

void BM_CustomerDownload(benchmark::State& state) {
    customerPages();
    CustomerSide side;
    double read = 0, write = 0, merge = 0, straight = 0;
    for (auto _ : state) {
        const auto [r, w] = side.download(&merge);
        read += r;
        write += w;
        state.SetIterationTime(r + w);
        straight += straightCustomerRead();
    }
    if (await(side.dao->getCustomerCount()) != kCustomerPages * kCustomerPageSize) {
        state.SkipWithError("not every customer was stored");
    }
    const double n = double(state.iterations());
    state.counters["customers"] = double(kCustomerPages * kCustomerPageSize);
    state.counters["total_s"] = (read + write) / n;
    state.counters["read_s"] = read / n;
    state.counters["write_s"] = write / n;
    state.counters["merge_s"] = merge / n;
    state.counters["straight_read_s"] = straight / n;
}

void BM_CustomerSearch(benchmark::State& state) {
    customerPages();
    CustomerSide side;
    side.download();
    // Names, a phone prefix and texts no customer has (a whole-table read).
    const QStringList typed = {QStringLiteral("Meena123"), QStringLiteral("Sharma"), QStringLiteral("98765"),
                               QStringLiteral("Zubin"), QStringLiteral("qqq")};
    std::vector<double> keystrokes;
    for (auto _ : state) {
        double pass = 0;
        for (const QString& text : typed) {
            for (qsizetype n = 1; n <= text.size(); ++n) {
                QElapsedTimer t;
                t.start();
                benchmark::DoNotOptimize(await(side.dao->searchCustomer(text.left(n), 20)));
                const double took = customerSeconds(t);
                keystrokes.push_back(took);
                pass += took;
            }
        }
        state.SetIterationTime(pass);
    }
    state.counters["p50_us"] = samplePercentileUs(keystrokes, 0.5);
    state.counters["p99_us"] = samplePercentileUs(keystrokes, 0.99);
    state.counters["max_us"] = samplePercentileUs(keystrokes, 1.0);
}

}  // namespace

BENCHMARK(BM_CustomerDownload)->Iterations(zt_bench::benchIterations(1))->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CustomerSearch)->Iterations(zt_bench::benchIterations(5))->UseManualTime()->Unit(benchmark::kMillisecond);
