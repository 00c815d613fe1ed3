// A second restaurant terminal in a process of its own, for the tests and
// the demonstrations that need two: the application's libraries over its
// own database file, preferences and session in the folder it is given,
// against the back-office simulator on loopback. It signs nothing in: the
// caller gives it a live token of the simulator. It downloads the store's
// table layout, joins the store's fine-dining socket through the app-wide
// socket holder, and then takes one command a line on standard input and
// answers each with one line of JSON on standard output:
//
//   tables                      {"tables":[{"tableID":4,"name":"T4","status":"OCCUPIED","seats":4,"mergedInto":-1,"splitOf":-1},...]}
//                               (as the floor reads it)
//   kots                        {"kots":[{"orderID":"TO..","kotNumber":1,"tableID":4,"printStatus":"PENDING","lines":2,"qty":3,"products":[7,9]},...]}
//   orders                      {"orders":[{"orderID":"TO..","tableID":4,"status":"ORDER_RUNNING","totalAmount":300,"lines":3,"linesAmount":300},...]}
//   occupy <table>              {"ok":true}         the table's first cart line, told to the others
//   kot <table> <product> <qty> {"ok":true,"orderID":"TO..","kotNumber":1}   a ticket sent to the kitchen
//   void <table> <product> <qty> <reason...>
//                               {"ok":true,"printed":true}   sent lines of the table's order voided as the
//                               billing screen voids them: the other terminals told, a VOID KOT printed
//   online-open <id>            {"ok":true,"status":"ACKNOWLEDGED"}   the online order's detail read and kept,
//                               as its page shows it
//   online-bill <id>            {"ok":true,"billed":false,"messages":[...]}   the kept order billed as its page's
//                               bill action does (the order fetched again first; a sale refused or stopped says why)
//   status                      {"connected":true}
//   quit                        {"ok":true} and the program ends
//
// Its first line is {"ready":true,"device":"1202"} once the socket is
// connected ({"ready":false,"error":...} and exit code 1 when it cannot be).
//
// Arguments: --base-url http://127.0.0.1:<port>/ --ws-port <port>
// --data-dir <folder> [--store 12] [--chain 3] [--device 1202]
// [--kitchen-printer 127.0.x.y[:port]] (tickets then print on that loopback
// printer, port 9100 when none is given) [--no-layout] (it joins the socket without
// downloading the layout first, as a terminal of a chain the simulator does
// not hold must); the token in the environment variable
// DINING_TERMINAL_TOKEN (never on the command line).

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <variant>

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "rodi/app/ui/orders/online_orders/online_order_bill_run.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/json/json.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_core/utils/date_time_utils.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/database/database_environment.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_table_data.h"
#include "zt_websocket/adapters/default_socket_adapter_factory.h"

namespace {

using zt_core::CoreDependencyInjection;
using zt_core::Json;

// The command line as main() reads it. main() overwrites all of these fields, so a default changed
// here must be changed in the parser's options too, or it has no effect.
struct DriverOptions {
    QString baseUrl;
    int wsPort = 0;
    QString dataDir;
    qint64 store = 12;
    qint64 chain = 3;
    QString device = QStringLiteral("1202");
    QString kitchenPrinter;  // a loopback network printer's "host[:port]" (9100 when none)
    bool downloadLayout = true;
};

// Sends one answer to the caller. The flush is needed because standard output into a pipe is
// buffered in blocks: without it the line would stay in this process while the caller waits for
// it.
void answer(const Json& line) {
    std::fputs((line.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Places the database in the folder given on the command line, which keeps two terminals on one
// machine apart as long as their folders differ. start() creates the tmp folder below it before
// the environment is used.
class DriverDatabaseEnvironment : public zt_database::AppConfigDatabaseEnvironment {
public:
    explicit DriverDatabaseEnvironment(QString folder) : folder_(std::move(folder)) {}
    QString documentsFolder() const override { return folder_; }
    QString temporaryFolder() const override { return folder_ + QStringLiteral("/tmp"); }

private:
    QString folder_;
};

// What the billing screen of this terminal would show, written down: no
// window here; only the print's answer is read.
class DriverBillingHost : public rodi::BillingPageHost {
public:
    // Empty until a print has been answered; voidLine() polls it to learn when the ticket has been
    // through the printer.
    std::optional<rodi::GenericPrintResponse> printed;
    // Texts the screen would have flashed up. voidLine() joins them into its error when the void
    // was not stored.
    QStringList messages;

    // The page counts as shown for as long as the host exists, so work that asks after an await
    // carries on to its end.
    bool stillShown() const override { return true; }
    bool isLargeWindow() const override { return true; }
    void showSnackBar(const QString& message, SnackKind = SnackKind::error) override { messages << message; }
    void showProgress(const QString&) override {}
    void hideProgress() override {}
    void closePage() override {}
    // The three checks before billing pass at once: there is nobody here to pick a counter or open
    // a shift, and a dialog would leave the command without an answer.
    QCoro::Task<void> ensureMandatorySync() override { co_return; }
    QCoro::Task<bool> ensureCounterSelectedAndResync() override { co_return true; }
    QCoro::Task<bool> ensureDayAndShiftOpened() override { co_return true; }
    void clearSearchText() override {}
    void scrollCategoryIntoView(int) override {}
    // Despite its name this also receives successful prints, which is why voidLine() looks at the
    // response's success flag. The callback passed along is dropped, so nothing is printed a
    // second time from here.
    void showPrinterError(const rodi::GenericPrintResponse& response, std::function<void()> = {}) override {
        printed = response;
    }
};

// Suspends the calling coroutine while the event loop keeps running. The polling loops below rely
// on this: the sockets, timers and database answers they wait for are handled during the pause.
QCoro::Task<void> pauseFor(int ms) {
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(ms);
    co_await pause;
}

// One terminal with its session, socket and kept online orders. start() has to finish with true
// before run() is called, because the commands use the socket and the services that start() sets
// up. Those services sit in process-wide singletons, so a process can hold one terminal and a
// second one needs a process of its own.
class DiningTerminal {
public:
    explicit DiningTerminal(DriverOptions options) : options_(std::move(options)) {}

    // Brings the application up from the bottom: shell and preferences, network, repositories,
    // socket adapter, use cases, session, downloads and last the socket. Each stage takes services
    // registered by an earlier one, so the stages cannot be swapped freely. The result says
    // whether the socket connected; other failures may come out as exceptions, which startUp()
    // turns into an answer.
    QCoro::Task<bool> start() {
        // mkpath creates the parent folders as well, so this one call makes both the data folder
        // and its tmp folder.
        QDir().mkpath(options_.dataDir + QStringLiteral("/tmp"));
        auto& manager = zt_app_shell::AppManager::instance();
        zt_app_shell::ShellEnvironment env;
        env.preferencesFile = options_.dataDir + QStringLiteral("/preferences.json");
        env.secretsFile = options_.dataDir + QStringLiteral("/session_secrets.json");
        // The lambdas capture this copy and not the terminal itself, so they stay valid however
        // long the shell keeps them.
        const QString folder = options_.dataDir;
        env.databaseEnvironment = [folder] { return std::make_shared<DriverDatabaseEnvironment>(folder); };
        env.logFiles.documentsFolder = [folder] { return folder; };
        env.backOfficeUrl = options_.baseUrl;
        zt_core::DevicePlatform device;
        // The name contains the device id, so two terminals started with different ids also report
        // different machines.
        const QString machine = QStringLiteral("dining-terminal-") + options_.device;
        device.appName = [] { return QStringLiteral("Sellory POS"); };
        device.appVersion = [] { return QStringLiteral("1.0.0"); };
        device.computerName = [machine] { return machine; };
        device.productName = [] { return QStringLiteral("Linux"); };
        device.deviceId = [machine] { return machine; };
        env.devicePlatform = device;
        env.tokenClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // The environment must be in place before initialize(), which is what makes use of the
        // files, folders and clock chosen above.
        manager.setEnvironment(env);
        auto initializing = manager.initialize(zt_core::LocaleUtil::defaultSupportedLocales(), {});
        co_await std::move(initializing);

        // Filled in after initialize() because the device information comes from the manager and
        // the preferences come from the locator.
        zt_network::NetworkModuleSettings network;
        network.baseUrl = options_.baseUrl;
        network.deviceInfo = manager.deviceInfo();
        network.preferences = CoreDependencyInjection::inject<zt_core::AppPreference>();
        network.secrets = zt_auth::SessionSecretStore::shared();
        auto networking = zt_network::NetworkModule(network).provide();
        co_await std::move(networking);
        auto repositories = zt_data_source::RepositoryModule(CoreDependencyInjection::locator()).provide();
        co_await std::move(repositories);
        // Its back office is the simulator on loopback, which it reaches on
        // any machine (the tests' own network may be loopback alone): online,
        // as the test's till is, not what the machine's interfaces say.
        CoreDependencyInjection::registerSingleton<zt_core::NetworkGuard>(
            std::make_shared<zt_core::NetworkGuard>(std::make_shared<zt_core::InterfaceWatcherSource>(
                [] { return zt_core::ConnectivityKinds{zt_core::ConnectivityKind::ethernet}; }, 60000)));
        // Registered before the use cases and before the socket listener is fetched below, so that
        // both find the adapter that points at the simulator's port.
        registerDiningAdapter();
        auto useCases = rodi::RodiUseCaseModule(CoreDependencyInjection::locator()).provide();
        co_await std::move(useCases);

        // The sign-in a user would do, written straight into the session. It comes before the
        // downloads because their requests are made for this chain and store with this token.
        auto& session = zt_auth::SessionManager::instance();
        // An unset variable gives an empty token; it is not refused here, so the trouble shows up
        // in the first request or in the socket's connection.
        session.setToken(qEnvironmentVariable("DINING_TERMINAL_TOKEN"));
        session.setChainID(options_.chain);
        session.setStoreID(options_.store);
        session.setDeviceId(options_.device);
        session.setDeviceType(QStringLiteral("POS"));
        // The demo restaurant's waiter.
        session.setUserId(QStringLiteral("3"));
        session.setUserName(QStringLiteral("Ravi"));
        const auto preferences = CoreDependencyInjection::inject<zt_core::AppPreference>();
        // The store id goes into the preferences as well as the session, since code may read it
        // from either place.
        preferences->putInt(QStringLiteral("store_id"), static_cast<int>(options_.store));
        preferences->putInt(QStringLiteral("enableCaptainApp"), 1);

        if (options_.downloadLayout) {
            const auto layoutStep = CoreDependencyInjection::locator().get<zt_sync::SyncTableData>();
            auto layout = layoutStep->call();
            co_await std::move(layout);
        }
        // Runs after the session is filled in, because it downloads the chain, store and staff
        // records, and before the socket is joined, so the printer is ready for the first ticket.
        if (!options_.kitchenPrinter.isEmpty()) {
            auto printing = setUpKitchenPrinter();
            co_await std::move(printing);
        }

        // As the program makes it: over the app-wide listener.
        socket_ = std::make_unique<rodi::DedoDodiSocketOperationsBloc>(
            CoreDependencyInjection::inject<rodi::DedoDodiSocketListener>());
        socket_->add(rodi::SyncDedoDodiPage{});
        // Looks at the status every 100 ms, at most 100 times, so the wait ends after about 10
        // seconds. The timer is made anew in each round and repeats, but it is destroyed after its
        // first tick.
        for (int waited = 0; waited < 100 && socket_->currentStatus() != zt_core::WebSocketStatus::connected; ++waited) {
            QTimer pause;
            pause.start(100);
            co_await pause;
        }
        // Reads the status once more, so a connection made during the last pause still counts.
        co_return socket_->currentStatus() == zt_core::WebSocketStatus::connected;
    }

    // One command; false once the program is to end.
    QCoro::Task<bool> run(QString line) {
        // The line is taken by value because the coroutine outlives the caller's string. Runs of
        // spaces count as one separator, and an empty line gives an empty command, which ends in
        // the unknown branch.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString command = words.value(0);
        if (command == u"tables") {
            auto tables = tablesJson();
            answer(co_await std::move(tables));
        } else if (command == u"kots") {
            auto kots = kotsJson();
            answer(co_await std::move(kots));
        } else if (command == u"orders") {
            auto orders = ordersJson();
            answer(co_await std::move(orders));
        } else if (command == u"online-open" && words.size() == 2) {
            // Commands with arguments check the number of words in the same condition as the name,
            // so a known command with too few or too many falls through to the "unknown command"
            // answer.
            auto opening = openOnlineOrder(words[1]);
            answer(co_await std::move(opening));
        } else if (command == u"online-bill" && words.size() == 2) {
            auto billing = billOnlineOrder(words[1]);
            answer(co_await std::move(billing));
        } else if (command == u"status") {
            // Answered from the current status without awaiting anything, so it reflects a
            // connection lost since start().
            answer({{"connected", socket_->currentStatus() == zt_core::WebSocketStatus::connected}});
        } else if (command == u"occupy" && words.size() == 2) {
            auto occupying = occupy(words[1].toLongLong());
            answer(co_await std::move(occupying));
        } else if (command == u"kot" && words.size() == 4) {
            auto sending = sendKot(words[1].toLongLong(), words[2].toLongLong(), words[3].toDouble());
            answer(co_await std::move(sending));
        } else if (command == u"void" && words.size() >= 4) {
            // The words from the fifth on form the reason, joined by single spaces: "void 4 7 1
            // fell down" voids 1 of product 7 on table 4 with the reason "fell down".
            auto voiding = voidLine(words[1].toLongLong(), words[2].toLongLong(), words[3].toDouble(),
                                    words.mid(4).join(QLatin1Char(' ')));
            answer(co_await std::move(voiding));
        } else if (command == u"quit") {
            // The socket is closed before the answer goes out, so by the time the caller reads it
            // this terminal has already begun to leave. The false result is what stops the command
            // loop.
            socket_->close();
            answer({{"ok", true}});
            co_return false;
        } else {
            answer({{"ok", false}, {"error", ("unknown command: " + line).toStdString()}});
        }
        co_return true;
    }

private:
    // Tickets print here: the store's and this device's records for the
    // ticket's header, and one kitchen printer on the network.
    QCoro::Task<void> setUpKitchenPrinter() {
        auto& locator = CoreDependencyInjection::locator();
        // Each service is held while its call runs.
        const auto chainStep = locator.get<zt_sync::SyncChain>();
        auto chain = chainStep->call();
        co_await std::move(chain);
        const auto storeStep = locator.get<zt_sync::SyncStore>();
        auto store = storeStep->call();
        co_await std::move(store);
        // The device has no download step here, so its record is written by hand under the same
        // ids as the session.
        const auto core = CoreDependencyInjection::inject<zt_data_source::CoreRepository>();
        auto device = core->insertDevice(
            zt_core::DeviceDTO::fromJson({{"deviceID", options_.device.toLongLong()},
                                          {"serialNumber", ("SIM-" + options_.device).toStdString()},
                                          {"deviceName", ("Terminal " + options_.device).toStdString()},
                                          {"storeID", options_.store},
                                          {"chainID", options_.chain},
                                          {"isActive", 1}}));
        co_await std::move(device);
        const auto users = CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        // The staff are fetched and stored before the session's user is checked against them, so
        // the user that is kept has a record in this terminal's database.
        auto readStaff = users->getEmployeeFromNetwork(options_.store);
        const zt_core::UserResponse staff = co_await std::move(readStaff);
        auto storingStaff = users->insetUsers(staff.employeesList);
        co_await std::move(storingStaff);
        // The session's user is one of the store's staff: the restaurant's
        // waiter there, another store's first employee elsewhere.
        auto& session = zt_auth::SessionManager::instance();
        bool known = false;
        // Employee ids are numbers and the session's user id is text, so the number is converted.
        // A session without a user compares as empty text and matches nobody.
        for (const auto& employee : staff.employeesList) known = known || QString::number(employee.ID) == session.userId().value_or(QString());
        // With an empty staff list the user set by start() stays, since there is no first employee
        // to take.
        if (!known && !staff.employeesList.empty()) {
            session.setUserId(QString::number(staff.employeesList.front().ID));
            session.setUserName(staff.employeesList.front().userName);
        }
        auto meta = session.getMeta();
        co_await std::move(meta);
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Kitchen");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        // Both %1 places are filled from the one address: arg() replaces all occurrences of the
        // lowest-numbered marker, so name and address are the same text.
        p.printerDeviceMeta = QStringLiteral(
                                  R"({"name":"%1","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Kitchen"})")
                                  .arg(options_.kitchenPrinter);
        p.isActive = true;
        p.printerConfigID = -1;
        const auto printers = CoreDependencyInjection::inject<rodi::PrinterUseCase>();
        auto inserting = printers->insertPrinter(p);
        co_await std::move(inserting);
        // Switched on after the printer is stored, so there is no moment in which tickets are
        // enabled with no printer to send them to.
        CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt(QStringLiteral("enableKotPrint"), 1);
    }

    // Builds the fine-dining adapter for the simulator and registers it as the process-wide one.
    // The listener that start() hands to the socket bloc is fetched later, and sends and receives
    // through it.
    void registerDiningAdapter() {
        zt_websocket::DefaultSocketAdapterFactory::Dependencies deps;
        const int wsPort = options_.wsPort;
        // The port is copied into the lambda, which the factory may call after this method has
        // returned.
        deps.diningSettings = [wsPort] {
            zt_websocket::DiningSocketSettings s;
            s.scheme = QStringLiteral("ws");
            s.host = QStringLiteral("127.0.0.1");
            s.port = wsPort;
            s.path = QStringLiteral("/fine-dining");
            return s;
        };
        deps.isDedoDodiSocketEnabled = [] { return true; };
        // The simulator speaks plain websockets, which only "dev" keeps.
        deps.environment = QStringLiteral("dev");
        // Reads the token when asked and not now: at this point in start() the session has no
        // token yet, and a value captured here would be empty.
        deps.accessToken = [] { return zt_auth::SessionManager::instance().token().value_or(QString()); };
        zt_websocket::DefaultSocketAdapterFactory factory(std::move(deps));
        CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
            std::make_shared<zt_core::DedoDodiSocketAdapter>(factory.createDedoDodiAdapter()));
    }

    // Reads the tables back from this terminal's database and not from the network, so the answer
    // shows what the layout download and the socket messages have left there.
    static QCoro::Task<Json> tablesJson() {
        const auto tableDao = CoreDependencyInjection::inject<zt_database::TableDao>();
        auto reading = tableDao->getAll();
        const auto rows = co_await std::move(reading);
        Json tables = Json::array();
        for (const auto& row : rows) {
            tables.push_back({{"tableID", row.tableID},
                              {"name", row.name.toStdString()},
                              // As the floor reads it: an unknown text is an open table.
                              {"status", zt_core::tableStatusValue(zt_core::tableStatusFromValue(row.currentTableStatus)).toStdString()},
                              {"seats", row.seatCountMax},
                              {"mergedInto", row.isMerged ? row.mergeParentTableID : qint64{-1}},
                              {"splitOf", row.isSplitTable ? row.splitParentTableID : qint64{-1}}});
        }
        co_return Json{{"tables", std::move(tables)}};
    }

    // Collects the tickets of all stored orders first, then reads the lines of each ticket. The
    // tickets come out grouped by order, in the order the orders were read, not sorted by time or
    // table.
    static QCoro::Task<Json> kotsJson() {
        const auto orders = CoreDependencyInjection::inject<zt_data_source::DedoDodiOrderRepository>();
        const auto orderDao = CoreDependencyInjection::inject<zt_database::OrderDao>();
        const auto kotDao = CoreDependencyInjection::inject<zt_database::KotDao>();
        auto readOrders = orderDao->getAll();
        const auto stored = co_await std::move(readOrders);
        std::vector<zt_database::Kots> rows;
        for (const auto& order : stored) {
            auto reading = kotDao->getKotsByOrder(order.orderID);
            const auto tickets = co_await std::move(reading);
            rows.insert(rows.end(), tickets.begin(), tickets.end());
        }
        Json kots = Json::array();
        for (const auto& row : rows) {
            // Looked up by ticket number and order together, so equal ticket numbers on two orders
            // would not mix their lines.
            auto lines = orders->getOrderItemDTOsByKot(row.kotNumber, row.orderID);
            const auto items = co_await std::move(lines);
            // Lines and quantity are separate: a ticket with 1 of one dish and 2 of another has 2
            // lines and a quantity of 3.
            double qty = 0;
            Json products = Json::array();
            for (const auto& item : items) {
                qty += item.qty;
                products.push_back(item.productID);
            }
            kots.push_back({{"orderID", row.orderID.toStdString()},
                            {"kotNumber", row.kotNumber},
                            {"tableID", row.tableNumber},
                            {"printStatus", row.printStatus.value_or(QString()).toStdString()},
                            {"lines", items.size()},
                            {"qty", qty},
                            {"products", std::move(products)}});
        }
        co_return Json{{"kots", std::move(kots)}};
    }

    // Each stored order with its stored totals and what its lines add up to.
    static QCoro::Task<Json> ordersJson() {
        const auto orderDao = CoreDependencyInjection::inject<zt_database::OrderDao>();
        const auto repository = CoreDependencyInjection::inject<zt_data_source::DedoDodiOrderRepository>();
        auto readOrders = orderDao->getAll();
        const auto stored = co_await std::move(readOrders);
        Json orders = Json::array();
        for (const auto& order : stored) {
            auto reading = repository->getItemsByOrderId(order.orderID);
            const auto items = co_await std::move(reading);
            // Plain quantity times price, worked out apart from the stored total: 2 at 100 and 1
            // at 100 make 300. A caller can compare it with totalAmount to see whether an order
            // and its lines arrived together; it contains no tax or discount of its own.
            double linesAmount = 0;
            for (const auto& item : items) linesAmount += item.qty * item.price;
            orders.push_back({{"orderID", order.orderID.toStdString()},
                              {"tableID", order.tableID},
                              {"status", order.orderStatus.toStdString()},
                              {"totalAmount", order.totalAmount},
                              {"lines", items.size()},
                              {"linesAmount", linesAmount}});
        }
        co_return Json{{"orders", std::move(orders)}};
    }

    // Takes the table through the same cubit the application uses. The table is passed as empty
    // whatever the database says, so the caller decides when the command makes sense.
    QCoro::Task<Json> occupy(qint64 table) {
        rodi::OccupyTableCubit occupying;
        auto step = occupying.occupyIfNeeded(zt_core::TableStatus::empty, true, table);
        co_await std::move(step);
        // The cubit reports through its state and not through a return value, so the state is read
        // once the step is finished. A failure returns here, before the other terminals are told
        // of something that was not stored.
        if (!std::holds_alternative<rodi::OccupyTableSuccess>(occupying.state())) {
            co_return Json{{"ok", false}, {"error", "the table could not be occupied"}};
        }
        socket_->add(rodi::SyncReserveTableEvent{table, QStringLiteral("OCCUPIED"), zt_core::DateTimeUtils::getCurrentDate()});
        co_return Json{{"ok", true}};
    }

    // Sends one ticket with a single line. The cubit stores the order and the ticket first; the
    // broadcast follows with the stored command, so the other terminals get the same order id and
    // ticket number that are answered to the caller.
    QCoro::Task<Json> sendKot(qint64 table, qint64 product, double qty) {
        const auto tableDao = CoreDependencyInjection::inject<zt_database::TableDao>();
        auto reading = tableDao->getByTableId(table);
        const auto row = co_await std::move(reading);
        if (!row) co_return Json{{"ok", false}, {"error", "no such table"}};
        // The line needs no catalogue, which a terminal for this command has not downloaded: the
        // name is made from the product id and the price is 100 for whatever product.
        zt_core::CartItem line;
        line.productId = product;
        line.name = QStringLiteral("Dish %1").arg(product);
        line.qty = qty;
        line.price = 100;
        line.mrp = 100;
        // The order's amount, as the billing screen prices its whole cart:
        // the lines sent already and the new one.
        const auto orders = CoreDependencyInjection::inject<zt_data_source::DedoDodiOrderRepository>();
        double sent = 0;
        auto readRunning = orders->getActiveOrderByTableId(table);
        // Without a running order nothing has been sent and the amount is the new line alone. With
        // 2 dishes at 100 already sent, one more gives 200 + 100 = 300.
        if (const auto running = co_await std::move(readRunning)) {
            auto readLines = orders->getItemsByOrderId(running->orderID);
            for (const auto& item : co_await std::move(readLines)) sent += item.qty * item.price;
        }
        rodi::CreateKotCubit kot;
        auto printing = kot.printKot(zt_core::AmountDetail::amount(sent + 100 * qty), {line}, std::nullopt, "[]", "[]", true,
                                     std::nullopt, table, row->name, std::nullopt);
        co_await std::move(printing);
        // This points into the cubit's own state, so the cubit has to live, and its state must not
        // change, until the answer below has been built.
        const auto* printed = std::get_if<rodi::KotPrinted>(&kot.state());
        if (!printed) co_return Json{{"ok", false}, {"error", "the ticket was not stored"}};
        socket_->add(rodi::SyncKotPrintEvent{printed->command});
        co_return Json{{"ok", true},
                       {"orderID", printed->command.order.orderID.toStdString()},
                       {"kotNumber", printed->command.kot.kotNumber}};
    }

    // The table's billing screen state opened on its running order: the
    // line chosen with its void quantity, then the reason, as a waiter does;
    // the screen's own reactions tell the others and print the VOID KOT.
    QCoro::Task<Json> voidLine(qint64 table, qint64 product, double qty, QString reason) {
        // Checks for the table first, because the billing screen's state needs its name. The rest
        // drives that state in order: open, wait for the line, switch to void mode, set the
        // quantity, submit, then wait for the storing and the print.
        const auto tableDao = CoreDependencyInjection::inject<zt_database::TableDao>();
        auto reading = tableDao->getByTableId(table);
        const auto row = co_await std::move(reading);
        if (!row) co_return Json{{"ok", false}, {"error", "no such table"}};
        // Declared before the state that uses it, so it is still alive when the state is
        // destroyed, also on the early return below.
        DriverBillingHost host;
        auto param = std::make_shared<rodi::DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, row->name, table,
                                                                  std::nullopt);
        auto state = std::make_unique<rodi::BillingPageState>(std::move(param), host);
        // Set before initState() so that whatever the opened screen sends goes through this
        // terminal's connected socket.
        state->restaurant().setSocketOperations(socket_.get());
        state->initState();
        // A reference into the state's holders; it must not be used once the state has been reset
        // below.
        rodi::TableOrderCubit& order = state->holders().tableOrder();
        std::optional<zt_core::CartItem> line;
        // The order loads in the background after initState(), so its lines are polled for up to
        // 100 × 100 ms, about 10 seconds. A line with less than the wanted quantity does not
        // match; if several do, the last one is taken.
        for (int waited = 0; waited < 100 && !line; ++waited) {
            for (const zt_core::CartItem& item : order.current().items) {
                if (item.productId == product && item.qty >= qty) line = item;
            }
            if (!line) co_await pauseFor(100);
        }
        if (!line) co_return Json{{"ok", false}, {"error", "no such line on the table's order"}};
        // Each state as it comes: the success is followed at once by the reloaded order.
        auto stored = std::make_shared<bool>(false);
        // The flags are shared with the connected lambda and are set once and not cleared, so a
        // success stays recorded after the next state has replaced it. Looking at the state after
        // the await could miss it.
        auto refused = std::make_shared<bool>(false);
        QObject::connect(&order, &zt_core::StateNotifier::stateChanged, &order, [&order, stored, refused] {
            *stored = *stored || std::holds_alternative<rodi::TableOrderVoidKotSuccess>(order.state());
            *refused = *refused || std::holds_alternative<rodi::TableOrderVoidKotError>(order.state());
        });
        // Void mode comes first, then the quantity for the chosen line; submitting takes both from
        // the cubit.
        order.toggleVoidMode();
        order.setVoidQty(*line, qty);
        auto submitting = state->restaurant().submitVoidWithReason(reason);
        co_await std::move(submitting);
        // Waits at most 150 × 100 ms, about 15 seconds. A refusal ends it at once; a success needs
        // the print's answer too. If the void is stored but no print is reported in that time, the
        // answer is ok with printed false.
        for (int waited = 0; waited < 150 && !*refused && !(*stored && host.printed); ++waited) co_await pauseFor(100);
        const bool printed = host.printed && host.printed->success;
        // The cubit is closed and the screen taken down while the host and the flags still exist,
        // so nothing it does on the way out reaches a destroyed object.
        order.close();
        state.reset();
        // The void itself decides between ok and error. A ticket that failed to print does not
        // turn a stored void into an error, it just shows as printed false.
        if (!*stored) co_return Json{{"ok", false}, {"error", host.messages.join(QStringLiteral("; ")).toStdString()}};
        co_return Json{{"ok", true}, {"printed", printed}};
    }

    // One download step, held while its call runs.
    template <typename Step>
    static QCoro::Task<void> runSyncStep() {
        // Step must be registered in the locator and offer a call() without arguments. The local
        // pointer keeps it alive across the await, since the coroutine behind call() may still use
        // its members.
        const auto step = CoreDependencyInjection::locator().get<Step>();
        auto running = step->call();
        co_await std::move(running);
    }
    // The order's detail as its page loads it, kept as drawn.
    QCoro::Task<Json> openOnlineOrder(QString id) {
        // The catalogue and the chain's customers, as a till's first sync
        // downloads them: the sale of an online order is of catalogue
        // products and names its buyer.
        if (!catalogueDownloaded_) {
            // The five downloads run one after another, each finished before the next begins.
            auto taxes = runSyncStep<zt_sync::SyncTaxesAndCharges>();
            co_await std::move(taxes);
            auto categories = runSyncStep<zt_sync::SyncCategory>();
            co_await std::move(categories);
            auto brands = runSyncStep<zt_sync::SyncBrand>();
            co_await std::move(brands);
            auto products = runSyncStep<zt_sync::SyncProduct>();
            co_await std::move(products);
            auto customers = runSyncStep<zt_sync::SyncCustomer>();
            co_await std::move(customers);
            // Set after the last download, so a step that throws leaves it false and the next
            // online-open starts the downloads again from the beginning.
            catalogueDownloaded_ = true;
        }
        zt_core::FetchOnlineOrderDetailRequest request;
        request.proformaInvoiceID = id;
        auto fetching = CoreDependencyInjection::inject<rodi::FetchOnlineOrderDetailUseCase>()->fetchOnlineOrderDetail(request);
        const auto detail = co_await std::move(fetching);
        // The fetch answers with a variant; anything other than a result, such as an error, is
        // told to the caller as "no detail" and leaves an earlier kept copy untouched.
        const auto* found = std::get_if<zt_core::Result<rodi::OnlineOrderUiModel>>(&detail);
        if (!found) co_return Json{{"ok", false}, {"error", "no detail"}};
        // Opening the same order again replaces the kept copy, so billing works on the detail that
        // was read last.
        openOnline_[id] = found->data;
        co_return Json{{"ok", true}, {"status", found->data.status.toStdString()}};
    }
    // The kept order through the page's own bill run, with what its page
    // would say.
    QCoro::Task<Json> billOnlineOrder(QString id) {
        // The order has to be opened in this process first; billing does not fetch an unknown id
        // by itself.
        const auto kept = openOnline_.find(id);
        if (kept == openOnline_.end()) co_return Json{{"ok", false}, {"error", "open the order first"}};
        // Parent of the three cubits, which are deleted with it when the coroutine ends. It is
        // declared before the run, so the run is destroyed first and does not outlive the cubits
        // it was given.
        QObject owner;
        auto* createOrder = new rodi::CreateOrderCubit(rodi::CreateOrderServices::fromLocator(), &owner);
        auto* calculateCart = new rodi::cart::CalculateCartCubit({}, &owner);
        // Made without a parent and handed to the owner in the next step; without that it would
        // not be deleted.
        auto* selectedCustomer = new rodi::cart::SelectedCustomerCubit();
        selectedCustomer->setParent(&owner);
        // Shared with the host's lambdas, which hold it by value, so a text that comes late still
        // has a list to go to.
        auto messages = std::make_shared<QStringList>();
        rodi::OnlineOrderBillHost host;
        host.shown = [] { return true; };
        // Nobody is here to choose a batch, so the question is answered as if the dialog had been
        // closed without a choice.
        host.pickBatches = [](rodi::BatchVariantParam) -> QCoro::Task<std::optional<rodi::BatchVariantSelection>> {
            co_return std::nullopt;
        };
        // The alert becomes a message and returns at once. On the page the run would wait here
        // until the user had closed the dialog.
        host.lowStockAlert = [messages](QStringList names) -> QCoro::Task<void> {
            *messages << QStringLiteral("Low Stock Alert: ") + names.join(QStringLiteral(", "));
            co_return;
        };
        host.ensureOnline = []() -> QCoro::Task<bool> { co_return true; };
        host.snack = [messages](const QString& message) { *messages << message; };
        // Nothing to redraw here. The kept copy in openOnline_ therefore stays as it was opened
        // until online-open is sent again.
        host.reload = [](const QString&) {};
        rodi::OnlineOrderBillRun run(std::move(host), calculateCart, selectedCustomer, createOrder);
        // start() only sets the run going; its work is done while the loop below pauses.
        if (!run.start(kept->second)) co_return Json{{"ok", false}, {"error", "a run is under way"}};
        // At most 300 × 100 ms, about 30 seconds. The answer is then built from whatever state the
        // order cubit has reached.
        for (int waited = 0; waited < 300 && run.busy(); ++waited) co_await pauseFor(100);
        // Either state means the sale was created; they differ in what the page would go on to do.
        // The answer's ok says that the run took place, and billed says whether it led to a sale.
        const bool billed = std::holds_alternative<rodi::CreateOrderResult>(createOrder->state()) ||
                            std::holds_alternative<rodi::CreateOrderReadyToPrintWithCustomer>(createOrder->state());
        // An error state is not among the snack messages gathered so far, so its text is added
        // behind them.
        if (const auto* refused = std::get_if<rodi::CreateOrderError>(&createOrder->state())) *messages << refused->message;
        Json said = Json::array();
        for (const QString& message : *messages) said.push_back(message.toStdString());
        co_return Json{{"ok", true}, {"billed", billed}, {"messages", said}};
    }

    DriverOptions options_;
    // Null until start() reaches the socket. run() uses it without a check, which is why the
    // command loop is made after a successful start.
    std::unique_ptr<rodi::DedoDodiSocketOperationsBloc> socket_;
    // Online orders by the id they were opened with, written by online-open and read by
    // online-bill.
    std::map<QString, rodi::OnlineOrderUiModel> openOnline_;
    bool catalogueDownloaded_ = false;
};

// Lines of standard input, one command at a time in arrival order.
class CommandLoop {
public:
    // The notifier works from here on, so the loop has to be created after the terminal is ready.
    // The terminal is held by reference and must outlive the loop.
    explicit CommandLoop(DiningTerminal& terminal) : terminal_(terminal), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readMore(); });
    }

private:
    void readMore() {
        char buffer[4096];
        // One read for each signal. A second one could block the whole program when the pipe is
        // empty; if more than 4096 bytes are waiting, the notifier fires again for the rest.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // The end of the input or a read error counts as a quit. It goes behind the commands
        // already queued, so those are still answered. The notifier is switched off because a
        // closed pipe stays readable and would signal without end.
        if (n <= 0) {
            notifier_.setEnabled(false);
            pending_ << QStringLiteral("quit");
        } else {
            // A read may end in the middle of a line: "sta" stays in the buffer until "tus" and
            // the line break arrive, and then "status" is queued. One read may also bring several
            // lines.
            buffered_ += QString::fromUtf8(buffer, static_cast<int>(n));
            int end = 0;
            while ((end = buffered_.indexOf(QLatin1Char('\n'))) >= 0) {
                const QString line = buffered_.left(end).trimmed();
                buffered_.remove(0, end + 1);
                if (!line.isEmpty()) pending_ << line;
            }
        }
        // While a command is running, new lines are just queued, and the drain under way picks
        // them up. A second drain would run two commands at once and mix up the order of the
        // answers.
        if (!busy_) zt_logging::runGuarded(drain(), QStringLiteral("DiningTerminal"));
    }
    // Takes the commands from the front of the queue and awaits each before the next, so answers
    // come in the order of the commands. The queue may grow during an await, which is why it is
    // tested anew in each round.
    QCoro::Task<void> drain() {
        busy_ = true;
        while (!pending_.isEmpty()) {
            auto step = terminal_.run(pending_.takeFirst());
            // False comes from quit. Commands queued behind it are dropped, and the program ends
            // with exit code 0 once control is back in the event loop.
            if (!co_await std::move(step)) {
                notifier_.setEnabled(false);
                QCoreApplication::exit(0);
                break;
            }
        }
        busy_ = false;
    }

    DiningTerminal& terminal_;
    QSocketNotifier notifier_;
    QString buffered_;
    QStringList pending_;
    bool busy_ = false;
};

// A coroutine of its own, not a lambda's: everything it uses comes in by value.
QCoro::Task<void> startUp(DiningTerminal* terminal, std::unique_ptr<CommandLoop>* loop, QString device) {
    // The default text is for a start that ended without an exception but also without a
    // connection. An exception puts its own text there, and both end in the same answer and exit
    // code 1.
    bool ready = false;
    std::string failure = "the fine-dining socket did not connect";
    try {
        auto starting = terminal->start();
        ready = co_await std::move(starting);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!ready) {
        answer({{"ready", false}, {"error", failure}});
        QCoreApplication::exit(1);
        co_return;
    }
    // Told before the loop exists. A command the caller writes at once is not lost: it waits in
    // the pipe until the loop's notifier sees it.
    answer({{"ready", true}, {"device", device.toStdString()}});
    *loop = std::make_unique<CommandLoop>(*terminal);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sellory POS"));
    QCommandLineParser parser;
    const QCommandLineOption baseUrl(QStringLiteral("base-url"), QStringLiteral("The simulator's REST address."),
                                     QStringLiteral("url"));
    const QCommandLineOption wsPort(QStringLiteral("ws-port"), QStringLiteral("The simulator's websocket port."),
                                    QStringLiteral("port"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("This terminal's own folder."),
                                     QStringLiteral("folder"));
    const QCommandLineOption store(QStringLiteral("store"), QStringLiteral("Store id."), QStringLiteral("id"),
                                   QStringLiteral("12"));
    const QCommandLineOption chain(QStringLiteral("chain"), QStringLiteral("Chain id."), QStringLiteral("id"),
                                   QStringLiteral("3"));
    const QCommandLineOption device(QStringLiteral("device"), QStringLiteral("Device id."), QStringLiteral("id"),
                                    QStringLiteral("1202"));
    const QCommandLineOption kitchen(
        QStringLiteral("kitchen-printer"),
        QStringLiteral("A loopback network printer, host[:port] (9100 when none), for the kitchen tickets."),
        QStringLiteral("address"));
    const QCommandLineOption noLayout(QStringLiteral("no-layout"),
                                      QStringLiteral("Join the socket without downloading the table layout."));
    parser.addOptions({baseUrl, wsPort, dataDir, store, chain, device, kitchen, noLayout});
    // Ends the process by itself on an unknown option or a missing value, with a message from Qt
    // and not a JSON line.
    parser.process(app);
    DriverOptions options;
    options.baseUrl = parser.value(baseUrl);
    // Missing or unreadable text becomes 0, which the check for a positive port below refuses.
    options.wsPort = parser.value(wsPort).toInt();
    options.dataDir = parser.value(dataDir);
    options.store = parser.value(store).toLongLong();
    options.chain = parser.value(chain).toLongLong();
    options.device = parser.value(device);
    options.kitchenPrinter = parser.value(kitchen);
    options.downloadLayout = !parser.isSet(noLayout);
    // The host is compared as text further down, so "localhost" is refused although it names the
    // same machine.
    const QUrl url(options.baseUrl);
    // Loopback only, like every test of the program.
    const bool printerOnLoopback = options.kitchenPrinter.isEmpty() ||
                                   QHostAddress(options.kitchenPrinter.section(QLatin1Char(':'), 0, 0)).isLoopback();
    if (url.host() != u"127.0.0.1" || options.wsPort <= 0 || options.dataDir.isEmpty() || !printerOnLoopback) {
        answer({{"ready", false},
                {"error", "needs --base-url on 127.0.0.1, --ws-port, --data-dir and a loopback --kitchen-printer"}});
        return 1;
    }

    // Declared before the loop, so the loop, which refers to the terminal, is destroyed first.
    DiningTerminal terminal(options);
    std::unique_ptr<CommandLoop> loop;
    // Runs as soon as the event loop turns. Started directly it could call exit() before exec(),
    // which would have no effect. The captured references stay valid because main() remains in
    // exec() while the coroutines run.
    QTimer::singleShot(0, [&terminal, &loop, device = options.device] {
        zt_logging::runGuarded(startUp(&terminal, &loop, device), QStringLiteral("DiningTerminal"));
    });
    return QApplication::exec();
}
