// The product download through the back-office client: 100,000 products
// fetched from the simulator program in 20 pages of 5,000 ("limit" and
// "offset" headers) and each page read as ProductResponse, which is what the
// download step does before it stores a page. The simulator runs as its own
// process, started once; it inherits the benchmark's core, so on one core
// (taskset -c 1) the figure includes its writing of the pages. Counters:
// seconds of the last pass (pass_s) and of the first (first_pass_s, where the
// simulator still builds its pages' texts), the processor seconds of the last
// pass in the simulator (serving_cpu_s) and in this process (client_cpu_s:
// receiving, the parse and the read as records), and products read per pass.
// The processor seconds hold on a busy machine, where the wall ones do not.
// Argument 1 is the client as it is (the pages kept as their bytes and read
// straight into records); 0 the same client with every answer decoded into a
// Json first, as it did before, for the comparison in one run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <memory>

#include <unistd.h>

#include "bench_smoke.h"
#include "../database/bench_application.h"
#include "simulator_program.h"
#include "zt_core/models/catalogue/product_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/test_support.h"

namespace {

const int kProducts = zt_bench::benchSize(100000, 1000);
const int kPageSize = zt_bench::benchSize(5000, 500);
constexpr qint64 kStore = 11;

// The simulator program on a free loopback port, and a client signed in to it.
struct DownloadRig {
    QTemporaryDir folder;
    bool application = (benchApplication(), true);  // before the program starts
    SimulatorProgram simulator{kProducts};
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::unique_ptr<zt_network::NetworkModule> module;
    QString error;

    DownloadRig() {
        if (!simulator.error.isEmpty()) {
            error = simulator.error;
            return;
        }
        const QString base = simulator.base;
        zt_core::SharedPrefImpl::initSync(folder.filePath(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        zt_network::NetworkModuleSettings settings;
        settings.baseUrl = base;
        settings.preferences = preferences;
        module = std::make_unique<zt_network::NetworkModule>(settings);

        // The simulator's demo client (loopback only).
        zt_core::GenerateTokenRequest request;
        request.client_id = QStringLiteral("sellory-demo-client");
        request.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = zt_testing::await(module->buildApiService()->generateToken(request));
        if (!token.succeeded) {
            error = QStringLiteral("no token: ") + token.errorResponse->message;
            return;
        }
        preferences->putString(QStringLiteral("token"), token.data->access_token);
        preferences->putInt(QStringLiteral("store_id"), kStore);
    }
    ~DownloadRig() {
        module.reset();
        if (preferences) zt_core::SharedPrefImpl::close();
    }
};

// Processor seconds of this process so far.
double productDownloadClientCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds of another process so far (user and system time of
// /proc/<pid>/stat); zero where that cannot be read.
double productDownloadProcessCpu(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return 0;
    const double ticks = static_cast<double>(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Takes the bytes flag off every request: each answer is decoded as before.
class DecodeEveryAnswer : public zt_core::HttpInterceptor {
public:
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        request.keepRawBody = false;
        co_return std::move(request);
    }
};

void BM_ProductDownload(benchmark::State& state) {
    DownloadRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    std::shared_ptr<zt_network::ApiService> api = rig.module->buildApiService();
    if (state.range(0) == 0) {
        auto provider = std::dynamic_pointer_cast<zt_network::ApiProvider>(api);
        if (!provider) {
            state.SkipWithError("the service is not the back-office client");
            return;
        }
        provider->httpClient().addInterceptor(std::make_shared<DecodeEveryAnswer>());
    }
    const qint64 simulatorPid = rig.simulator.program.processId();
    qint64 read = 0;
    double seconds = 0;
    double firstSeconds = -1;
    double servingCpu = 0;
    double clientCpu = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const double servingStart = productDownloadProcessCpu(simulatorPid);
        const double clientStart = productDownloadClientCpu();
        read = 0;
        for (int page = 1; page <= kProducts / kPageSize; ++page) {
            zt_core::ProductRequest request;
            request.page = page;
            request.limit = kPageSize;
            auto reply = zt_testing::await(api->getProducts(kStore, request));
            if (!reply.succeeded) {
                state.SkipWithError(reply.errorResponse->message.toStdString().c_str());
                return;
            }
            read += static_cast<qint64>(reply.data->productList.size());
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (firstSeconds < 0) firstSeconds = seconds;
        servingCpu = productDownloadProcessCpu(simulatorPid) - servingStart;
        clientCpu = productDownloadClientCpu() - clientStart;
        benchmark::DoNotOptimize(read);
    }
    if (read != kProducts) state.SkipWithError("not every product came");
    state.counters["pass_s"] = seconds;
    state.counters["first_pass_s"] = firstSeconds;
    state.counters["serving_cpu_s"] = servingCpu;
    state.counters["client_cpu_s"] = clientCpu;
    state.counters["products"] = static_cast<double>(read);
}

// A POST whose body is `kb` kilobytes (one text field) to a path the
// simulator knows no answer for (it answers 404 at once), from the request to
// its answer, against the simulator's own time of the same answers
// (sim_p50_ms, sim_p99_ms: whole milliseconds, from its log). A body written
// in pieces that waits on the peer's delayed acknowledgement shows as some
// 40 ms between the two.
void BM_RequestBodyRoundTrip(benchmark::State& state) {
    DownloadRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    std::shared_ptr<zt_network::ApiService> api = rig.module->buildApiService();
    zt_core::Json body;
    body["note"] = std::string(std::size_t(state.range(0)) * 1024, 'x');
    rig.simulator.answerMs(QString());  // what signing in asked
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        try {
            zt_testing::await(api->client().post(QStringLiteral("v1/bench/requestBody"), body));
        } catch (const std::exception&) {
            // The 404 is the answer awaited.
        }
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(double(v.size()) * q))];
    };
    state.counters["p50_ms"] = at(ms, 0.5);
    state.counters["p99_ms"] = at(ms, 0.99);
    std::vector<double> own = rig.simulator.answerMs(QStringLiteral("requestBody"));
    state.counters["sim_answers"] = static_cast<double>(own.size());
    if (own.empty()) return;
    std::sort(own.begin(), own.end());
    state.counters["sim_p50_ms"] = at(own, 0.5);
    state.counters["sim_p99_ms"] = at(own, 0.99);
}

}  // namespace

BENCHMARK(BM_RequestBodyRoundTrip)
    ->Arg(1)
    ->Arg(15)
    ->Arg(17)
    ->Arg(20)
    ->Arg(64)
    ->Arg(100)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(zt_bench::benchIterations(50));
BENCHMARK(BM_ProductDownload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(zt_bench::benchIterations(3));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
