// "Refund ALL" on a saved order of 200 lines, each with 3 taxes, 2 discounts
// and a charge, through the refund state holder: every line chosen with its
// whole quantity (selectAll, which builds the selection's refund lines), then
// the request built from those counts (buildRequest, as the refund's post
// builds it). The masters (taxes, discounts, charges, the sales and rounding
// accounts) are read from a real SQLite file by the catalogue use cases the
// program registers, through their repositories and accessors. Goal: p99
// within 100 ms, from the tap to the selection's lines and the request.
//
// Each build asks for each master at most once, however many lines name it:
// master_reads counts the masters asked in one "Refund ALL" (two builds: the
// selection's and the request's), most_reads_of_one_master the most reads of
// any one master in it, which must stay at one per build.
// Run on one core:
//   TMPDIR=/dev/shm taskset -c 1 build/release-bench/bench/rodi_domain_bench --benchmark_filter=RefundAll

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "../database/bench_samples.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/order/stored/refund_item.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"
#include "zt_data_source/implementation/discount_repository_impl.h"
#include "zt_data_source/implementation/payment_repository_impl.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/payment_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace {

using zt_testing::await;

const int kRefundLines = zt_bench::benchSize(200, 20);
// Each line: 3 taxes, 2 discounts, 1 charge.
constexpr int kRefundLineEntries = 1 + 3 + 2 + 1;  // sales, taxes, discounts, charge

// How often each master was read, by kind and id.
struct RefundMasterReads {
    std::map<QString, int> byMaster;
    int total = 0;
    void note(const QString& key) {
        ++byMaster[key];
        ++total;
    }
    int most() const {
        int m = 0;
        for (const auto& [key, n] : byMaster) m = std::max(m, n);
        return m;
    }
    void reset() {
        byMaster.clear();
        total = 0;
    }
};

// The program's own sources, each read counted before it goes to the file.
rodi::RefundMasterSources countedRefundSources(std::shared_ptr<RefundMasterReads> reads) {
    rodi::RefundMasterSources real = rodi::RefundMasterSources::fromLocator();
    rodi::RefundMasterSources s;
    s.chargeById = [reads, read = real.chargeById](qint64 id) {
        reads->note(QStringLiteral("charge %1").arg(id));
        return read(id);
    };
    s.taxesByIds = [reads, read = real.taxesByIds](std::vector<qint64> ids) {
        for (qint64 id : ids) reads->note(QStringLiteral("tax %1").arg(id));
        return read(std::move(ids));
    };
    s.discountById = [reads, read = real.discountById](qint64 id) {
        reads->note(QStringLiteral("discount %1").arg(id));
        return read(id);
    };
    s.runtimeDiscountAccount = [reads, read = real.runtimeDiscountAccount]() {
        reads->note(QStringLiteral("runtime discount account"));
        return read();
    };
    s.accountByType = [reads, read = real.accountByType](QString type) {
        reads->note(QStringLiteral("account ") + type);
        return read(std::move(type));
    };
    return s;
}

// The masters as their downloads store them, and the use cases over them
// registered as the program registers them.
struct RefundSide {
    QTemporaryDir docs;
    std::shared_ptr<zt_database::AppDatabase> db;

    RefundSide() {
        benchApplication();
        zt_testing::useTestDatabase(docs.path(), QStringLiteral("refund"));
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        auto taxes = std::make_shared<zt_data_source::TaxChargesRepositoryImpl>(
            nullptr, std::make_shared<zt_database::TaxDao>(db), std::make_shared<zt_database::ChargeDao>(db));
        await(taxes->replaceTaxesAndCharges(zt_core::TaxChargeResponse::fromJson(zt_core::Json::parse(R"({"taxList":[
            {"taxID":1,"taxName":"CGST","nameOnBill":"CGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":2,"taxName":"SGST","nameOnBill":"SGST 2.5%","taxPercentage":2.5,"type":"GST","isActive":1,"isAssignedToStore":1},
            {"taxID":3,"taxName":"CESS","nameOnBill":"Cess 1%","taxPercentage":1,"type":"CESS","isActive":1,"isAssignedToStore":1}],
            "chargeList":[
            {"additionalChargeID":1,"accountID":41,"accountName":"Packing charges","appliedOnLevel":"PRODUCT",
             "name":"Packing","nameOnBill":"Packing","chargeType":"FLAT","value":10,"isActive":1,"isAssignedToStore":1}]})"))));
        auto discountDao = std::make_shared<zt_database::DiscountDao>(db);
        auto discounts = std::make_shared<zt_data_source::DiscountRepositoryImpl>(
            nullptr, discountDao, std::make_shared<zt_database::DiscountProductMapDao>(db),
            std::make_shared<zt_database::DiscountSlotDao>(db));
        zt_core::DiscountResponse discountList;
        for (int d = 1; d <= 2; ++d) {
            discountList.discountMaster.push_back(zt_core::DiscountDTO::fromJson(zt_core::Json{
                {"discountID", d}, {"accountID", 60 + d}, {"accountName", d == 1 ? "Item discounts" : "Flat discounts"},
                {"discountName", d == 1 ? "Ten off" : "Five flat"}, {"discountType", d == 1 ? "PERCENTAGE" : "FLAT"},
                {"discountValue", d == 1 ? 10 : 5}, {"discountLevel", "PRODUCT"}, {"isAutoApplied", 1}, {"isActive", 1},
                {"startDateUTC", "2020-01-01 00:00:00"}, {"endDateUTC", "2099-12-31 23:59:59"}}));
        }
        await(discounts->replaceDiscounts(std::move(discountList)));
        zt_data_source::PaymentAndAccountDaos accountDaos;
        accountDaos.accounts = std::make_shared<zt_database::AccountInformationDao>(db);
        auto accounts = std::make_shared<zt_data_source::PaymentAndAccountRepositoryImpl>(nullptr, accountDaos);
        std::vector<zt_core::AccountsInformationDTO> accountRows;
        for (const char* text : {R"({"accountID":10,"accountTypeValueID":1,"accountName":"Sales","accountType":"ACC_SALES"})",
                                 R"({"accountID":11,"accountTypeValueID":2,"accountName":"Rounding","accountType":"ACC_ROUNDING_OFF"})"}) {
            accountRows.push_back(zt_core::AccountsInformationDTO::fromJson(zt_core::Json::parse(text)));
        }
        await(accounts->insertAccountsFromNetwork(std::move(accountRows)));
        zt_core::CoreDependencyInjection::registerSingleton<rodi::GetAccountTypeUseCase>(
            std::make_shared<rodi::GetAccountTypeUseCase>(taxes, accounts));
        zt_core::CoreDependencyInjection::registerSingleton<rodi::GetDiscountUseCase>(
            std::make_shared<rodi::GetDiscountUseCase>(discounts));
    }
    ~RefundSide() {
        db.reset();
        await(zt_database::DbHelper::instance().clearDatabase());
    }
};

// A paid order of `lines` lines of 2 units, each with the same three taxes,
// two discounts and one charge, as the order detail reads it.
zt_core::OrderDetail refundOrderOf(int lines) {
    zt_core::OrderDetail order;
    order.summary.orderID = QStringLiteral("7-900");
    order.summary.storeID = 11;
    order.summary.invoiceNumber = QStringLiteral("S11-000900");
    order.summary.isOrderRounded = 1;
    zt_core::GroupedOrderDetailItem group;
    double gross = 0;
    for (int i = 0; i < lines; ++i) {
        zt_core::OrderDetailItem l;
        l.orderSubID = QString::number(i + 1);
        l.productID = 5000 + i;
        l.productName = QStringLiteral("Item %1").arg(i + 1);
        l.quantityOrdered = 2;
        l.productActualPrice = 100 + i % 50;
        l.productBasePrice = l.productActualPrice;
        l.itemSales = 2 * l.productActualPrice;
        const double tenOff = l.itemSales * 0.10;
        l.discountIDs = QStringLiteral("1,2");
        l.discountNames = QStringLiteral("Ten off,Five flat");
        l.discountType = QStringLiteral("PERCENTAGE,FLAT");
        l.discountValues = QStringLiteral("10,5");
        l.discountPrices = QStringLiteral("%1,5").arg(tenOff);
        l.discountTotalValue = tenOff + 5;
        l.additionalChargeIDs = QStringLiteral("1");
        l.additionalChargeNames = QStringLiteral("Packing");
        l.additionalChargeValues = QStringLiteral("10");
        l.additionalChargePrices = QStringLiteral("10");
        l.taxableValue = l.itemSales - l.discountTotalValue + 10;
        const double half = l.taxableValue * 0.025;
        const double cess = l.taxableValue * 0.01;
        l.taxIDs = QStringLiteral("1,2,3");
        l.taxNames = QStringLiteral("CGST,SGST,CESS");
        l.taxPercentages = QStringLiteral("2.5%,2.5%,1%");
        l.taxValues = QStringLiteral("%1,%1,%2").arg(half).arg(cess);
        l.totalTaxValue = 2 * half + cess;
        l.productValue = l.taxableValue + l.totalTaxValue;
        l.soldInValue = QStringLiteral("Piece");
        gross += l.productValue;
        group.items.push_back(std::move(l));
    }
    order.items = {group};
    order.summary.grossBill = rodi::roundWhole(gross);
    order.summary.rounding = order.summary.grossBill - gross;
    zt_core::OrderPaymentDetail cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = order.summary.grossBill;
    order.payments = {cash};
    return order;
}

// Runs the event loop until done() holds, woken by the holder's states; a
// guard of a minute ends a build that never lands.
bool refundStateHolds(rodi::OrderRefundCubit& cubit, const std::function<bool()>& done) {
    if (done()) return true;
    QEventLoop loop;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(zt_testing::kPatientGuardMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

bool refundRequestComplete(const zt_core::VoidOrderRequest& request, std::size_t lines) {
    if (request.status != QLatin1String(zt_core::OrderRefundItem::kCancelled)) return false;
    if (request.refundsList.size() != lines || request.roundingUpdate.size() != 2) return false;
    return std::all_of(request.refundsList.begin(), request.refundsList.end(), [](const zt_core::OrderRefundItem& l) {
        return l.accountList.size() == std::size_t(kRefundLineEntries);
    });
}

void BM_RefundAllOfTwoHundredLines(benchmark::State& state) {
    RefundSide side;
    auto reads = std::make_shared<RefundMasterReads>();
    rodi::OrderRefundServices services;
    services.masters = countedRefundSources(reads);
    const zt_core::OrderDetail order = refundOrderOf(kRefundLines);
    rodi::OrderRefundCubit cubit(zt_core::buildRefundItems(order.items), order, std::nullopt, services);
    const auto lines = static_cast<std::size_t>(kRefundLines);
    zt_core::OrderPayment cashBack;
    cashBack.paymentType = QStringLiteral("PAYMENT_CASH");
    cashBack.paymentName = QStringLiteral("Cash");
    cashBack.amount = order.summary.grossBill;

    std::vector<double> samples;
    std::vector<double> lineSamples;
    std::vector<double> requestSamples;
    int readsOfAll = 0;
    int mostOfOne = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The clear's own build (of the whole order left) lands before the
        // reads are counted: its totals are told at once, its build after.
        int told = 0;
        const QMetaObject::Connection telling =
            QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&told] { ++told; });
        cubit.clearAllRefunds();
        const bool cleared = refundStateHolds(cubit, [&] { return told >= 2 && cubit.state().refundItems.empty(); });
        QObject::disconnect(telling);
        reads->reset();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        // The tap: every line chosen, the selection's lines built into the state.
        cubit.selectAll(cubit.visibleItems());
        const bool shown = refundStateHolds(cubit, [&] { return cubit.state().refundItems.size() == lines; });
        const qint64 linesNs = timer.nsecsElapsed();
        // The refund of those counts: its own build of the lines, the lines
        // left (none) and the order's level.
        const zt_core::VoidOrderRequest request = await(cubit.buildRequest(order, {cashBack}, std::nullopt, {}));
        const qint64 allNs = timer.nsecsElapsed();
        samples.push_back(double(allNs) / 1e9);
        lineSamples.push_back(double(linesNs) / 1e9);
        requestSamples.push_back(double(allNs - linesNs) / 1e9);
        if (!cleared || !shown || !refundRequestComplete(request, lines)) {
            state.SkipWithError("the refund lines or the request were not built in full");
            return;
        }
        readsOfAll = reads->total;
        mostOfOne = std::max(mostOfOne, reads->most());
    }
    // Two builds, the selection's and the request's: one read of each master each.
    if (mostOfOne > 2) {
        state.SkipWithError("a master was read more than once in one build");
        return;
    }
    const auto ms = [](const std::vector<double>& s, double share) { return samplePercentileUs(s, share) / 1000.0; };
    state.counters["p50_ms"] = ms(samples, 0.50);
    state.counters["p99_ms"] = ms(samples, 0.99);
    state.counters["max_ms"] = ms(samples, 1.0);
    state.counters["lines_p99_ms"] = ms(lineSamples, 0.99);
    state.counters["request_p99_ms"] = ms(requestSamples, 0.99);
    state.counters["master_reads"] = readsOfAll;
    state.counters["most_reads_of_one_master"] = mostOfOne;
}
BENCHMARK(BM_RefundAllOfTwoHundredLines)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(200));

}  // namespace
