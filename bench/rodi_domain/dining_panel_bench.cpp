// Two reads of the fine-dining billing screen, over a database file:
// - BM_TableOrderReRead: what the table order holder reads again after every
//   change of a followed order (its tickets, its lines, the table's status)
//   for an order of 30 KOTs and 300 lines, through DedoDodiOrderUseCase.
//   Goal: a re-read within 15 ms.
// - BM_CustomerPanelSuggestion: the customer panel's suggestions for each
//   keystroke of a few typed texts over 100,000 local customers
//   (SearchCustomerUseCase.offline). Goal: p99 within 10 ms.
// p50, p99 and max over the samples. Run on one core:
//   taskset -c 1 build/release/bench/rodi_domain_bench --benchmark_filter='TableOrderReRead|CustomerPanel'

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_data_source/implementation/customer_repository_impl.h"
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

// With 10 lines on each of 30 tickets the order has 300 lines. The check before the timed loop is
// computed from these two constants, so they can be changed together with it, within the limit
// noted at the re-read.
constexpr int kOrderKots = 30;
constexpr int kLinesPerKot = 10;
// The customer count should stay a multiple of the page size, because the number of pages is an
// integer division and a remainder would not be inserted. The first arguments give 100000 / 5000 =
// 20 pages, the second ones 500 / 250 = 2.
const int kLocalCustomers = zt_bench::benchSize(100000, 500);
const int kCustomerPage = zt_bench::benchSize(5000, 250);

// Samples are kept in seconds because that is what the percentile helper takes.
double diningSeconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// The scale and the counter names hang on the same flag, so unit and label can't drift apart. A
// sample of 0.0123 s comes out as 12.3 under p50_ms, or as 12300 under p50_us.
void reportSamples(benchmark::State& state, const std::vector<double>& samples, bool inMs) {
    const double scale = inMs ? 1000.0 : 1.0;
    state.counters[inMs ? "p50_ms" : "p50_us"] = samplePercentileUs(samples, 0.50) / scale;
    state.counters[inMs ? "p99_ms" : "p99_us"] = samplePercentileUs(samples, 0.99) / scale;
    state.counters[inMs ? "max_ms" : "max_us"] = samplePercentileUs(samples, 1.0) / scale;
}

// Stores one table with one order and its tickets and lines, then times the same three reads over
// and over. The timed loop writes nothing, so all samples see the same data.
void BM_TableOrderReRead(benchmark::State& state) {
    benchApplication();
    QTemporaryDir folder;
    zt_testing::useTestDatabase(folder.path(), QStringLiteral("table_order"));
    zt_database::DbHelper::instance().init();
    auto db = zt_database::DbHelper::instance().db();
    auto tableDao = std::make_shared<zt_database::TableDao>(db);
    auto orderDao = std::make_shared<zt_database::OrderDao>(db);
    auto itemDao = std::make_shared<zt_database::OrderItemDao>(db);
    auto kotDao = std::make_shared<zt_database::KotDao>(db);
    // The parts are given by position. Those passed as null are not there for the repository to
    // use, so only calls that work from the DAOs can be benchmarked through it.
    auto orders = std::make_shared<zt_data_source::DedoDodiOrderRepositoryImpl>(zt_data_source::DedoDodiOrderParts{
        nullptr, nullptr, tableDao, orderDao, itemDao, kotDao, std::make_shared<zt_database::VoidKotItemDao>(db),
        nullptr});
    {
        zt_database::Tables row{};
        // This id has to agree with the table id of the order and of the tickets below, and with
        // the text "4" that the status read asks for.
        row.tableID = 4;
        row.name = QStringLiteral("T4");
        row.currentTableStatus = QStringLiteral("ORDER_RUNNING");
        row.seatCountMax = 4;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        await(tableDao->insert(row));
        zt_core::OrderDTO order;
        // The reads below look this id up as a literal of their own, so both must change together.
        order.orderID = QStringLiteral("TO-BENCH-1");
        order.tableID = 4;
        order.orderType = QStringLiteral("DINE_IN");
        order.orderStatus = QStringLiteral("ORDER_RUNNING");
        order.customerDetails = QStringLiteral("{}");
        order.billingUserName = QStringLiteral("Ravi");
        order.creationTimeLocal = QStringLiteral("2026-12-16 12:00:00");
        await(orderDao->insertDto(order));
        // Tickets are numbered 1 to 30 and the lines start again at 1 on each, with the same ten
        // products 1001 to 1010. The ticket number and kotSubId together therefore identify a line
        // within the order.
        for (qint64 kot = 1; kot <= kOrderKots; ++kot) {
            await(kotDao->insertDto(zt_core::KotDTO::newTicket(kot, order.orderID, 4, std::nullopt,
                                                               "2026-12-16 12:00:00", "2026-12-16 12:00:00", true)));
            for (qint64 line = 1; line <= kLinesPerKot; ++line) {
                zt_core::OrderItemDTO item;
                item.orderID = order.orderID;
                item.kotNumber = kot;
                item.kotSubId = line;
                item.productID = 1000 + line;
                item.productName = QStringLiteral("Dish %1").arg(line);
                item.qty = 2;
                item.price = 12;
                item.soldIn = 1;
                item.soldInValue = QStringLiteral("PCS");
                item.itemStatus = QStringLiteral("PREPARING");
                // Each insert is waited for before the next begins. That is slow for 300 lines,
                // but it all happens before the timed loop.
                await(itemDao->insertDto(item));
            }
        }
    }
    rodi::DedoDodiOrderUseCase useCase(orders);
    // Runs the three reads one after another, so a sample is the sum of their times. The return
    // value packs both counts into one number, 30 tickets and 300 lines giving 30 * 1000 + 300 =
    // 30300. This stays unambiguous while the order has fewer than 1000 lines.
    const auto reRead = [&useCase]() -> std::size_t {
        const auto kots = await(useCase.getKotsByOrderId(QStringLiteral("TO-BENCH-1")));
        const auto items = await(useCase.getItemsByOrderId(QStringLiteral("TO-BENCH-1")));
        // The status does not enter the returned number; DoNotOptimize marks its result as used.
        benchmark::DoNotOptimize(await(useCase.getTableStatusByTableId(QStringLiteral("4"))));
        // get_if gives null when the answer holds another alternative than the result, so a failed
        // read of tickets or lines turns into 0 instead of an exception.
        const auto* k = std::get_if<zt_core::Result<std::vector<zt_core::KotDTO>>>(&kots);
        const auto* i = std::get_if<zt_core::Result<std::vector<zt_core::CartItem>>>(&items);
        return k && i ? k->data.size() * 1000 + i->data.size() : 0;
    };
    // Without this check a failed or partial seeding would go unnoticed, and the loop would report
    // good times for reading too few rows.
    if (reRead() != std::size_t(kOrderKots * 1000 + kOrderKots * kLinesPerKot)) {  // warmed up too
        state.SkipWithError("the order was not stored");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(reRead());
        samples.push_back(diningSeconds(timer));
    }
    // The counters are set before the cleanup, which lies outside the loop and so enters no
    // sample.
    reportSamples(state, samples, true);
    orders.reset();
    db.reset();
    await(zt_database::DbHelper::instance().clearDatabase());
}
BENCHMARK(BM_TableOrderReRead)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

// Fills the customer table page by page, then plays three typed texts character by character, with
// one sample for each search and not for each iteration.
void BM_CustomerPanelSuggestion(benchmark::State& state) {
    benchApplication();
    QTemporaryDir folder;
    zt_testing::useTestDatabase(folder.path(), QStringLiteral("customers"));
    zt_database::DbHelper::instance().init();
    auto db = zt_database::DbHelper::instance().db();
    auto customerDao = std::make_shared<zt_database::CustomerDao>(db);
    // The first dependency is null, so this repository can serve just the calls that get by with
    // the two local DAOs, as the inserts and offline searches here do.
    auto customers = std::make_shared<zt_data_source::CustomerRepositoryImpl>(
        nullptr, customerDao, std::make_shared<zt_database::CustomerAddressDao>(db));
    const char* const first[] = {"Asha", "Ravi", "Meena", "Arjun", "Priya", "Kiran", "Sunil", "Divya"};
    const char* const last[] = {"Rao", "Kumar", "Sharma", "Iyer", "Patel", "Singh", "Nair", "Das"};
    // Inserting by pages keeps no more than one page of rows in this function at a time, and the
    // rows are moved on instead of copied.
    for (int page = 0; page < kLocalCustomers / kCustomerPage; ++page) {
        std::vector<zt_core::CustomerDTO> rows;
        rows.reserve(kCustomerPage);
        for (int i = 0; i < kCustomerPage; ++i) {
            // Ids start at 1 and go on across pages: the first row of the second page is 1 * 5000
            // + 0 + 1 = 5001.
            const int id = page * kCustomerPage + i + 1;
            zt_core::CustomerDTO c;
            c.custID = id;
            // The first name changes with each id and the last name after every eighth, so the 64
            // combinations repeat. Id 20 gives first[4] and last[2], "Priya Sharma", one of the
            // typed texts. Among 100,000 customers a full name occurs about 1,560 times, so a name
            // search has many rows to choose from.
            c.firstName = QStringLiteral("%1 %2").arg(QLatin1String(first[id % 8]), QLatin1String(last[(id / 8) % 8]));
            // Id 1 gets 9000007919. The largest product, 100000 * 7919 = 791,900,000, is below the
            // modulus, so the numbers are distinct at these sizes, and they keep ten digits. The
            // LL suffixes matter because the sum does not fit in 32 bits.
            c.phone = QString::number(9000000000LL + (id * 7919LL) % 999999999LL);
            c.phoneCode = QStringLiteral("91");
            rows.push_back(std::move(c));
        }
        await(customers->insertCustomers(std::move(rows)));
    }
    rodi::SearchCustomerUseCase search(customers);
    // The panel searches from 4 phone characters and 2 name letters.
    const QStringList typed = {QStringLiteral("9000123456"), QStringLiteral("Priya Sharma"), QStringLiteral("Zubin")};
    // Searching once before the loop keeps first-use costs out of the first keystroke.
    benchmark::DoNotOptimize(await(search.offline(QStringLiteral("Priya"))));  // warmed up
    std::vector<double> keystrokes;
    for (auto _ : state) {
        // The texts cover different outcomes: "Zubin" occurs in no stored name, while the phone
        // text is the start of a stored number up to 900012 (id 16 has 9000126704) and of none
        // from 9000123 on.
        for (const QString& text : typed) {
            // The first character decides between phone and name, so a typed text must not be
            // empty.
            const qsizetype from = text.front().isDigit() ? 4 : 2;
            // The upper bound is inclusive so that the complete text is searched too. The three
            // texts give 7, 11 and 4 searches, 22 samples in each iteration.
            for (qsizetype n = from; n <= text.size(); ++n) {
                QElapsedTimer t;
                t.start();
                benchmark::DoNotOptimize(
                    await(search.offline(text.left(n), rodi::SearchCustomerUseCase::kSuggestionLimit)));
                keystrokes.push_back(diningSeconds(t));
            }
        }
    }
    // These counters are in microseconds, so the 10 ms goal reads as 10000 in p99_us. The
    // library's own time is for a whole iteration of 22 searches and can't be held against that
    // goal.
    reportSamples(state, keystrokes, false);
    customers.reset();
    db.reset();
    await(zt_database::DbHelper::instance().clearDatabase());
}
BENCHMARK(BM_CustomerPanelSuggestion)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(3));

}  // namespace
