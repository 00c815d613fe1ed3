// The back-office simulator as a program: scripts/run starts it on 8080/8081
// beside pos_app; --port 0 / --ws-port 0 take any free port.

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/demo_sales_orders.h"

namespace {

// Also serves as the request log. The flush matters when stdout is a pipe or a file: the C library
// then buffers in blocks, and a script waiting for a line would not see it in time. The temporary
// byte array lives until fputs returns, so its pointer stays valid.
void printLine(const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

// Works in a fixed order: declare the options, parse, fill BackOfficeOptions, build the back
// office, adjust its state, start it, then run the event loop. Exit code 2 means a number option
// was refused, 1 that the start failed.
int main(int argc, char** argv) {
    // Has to exist before parser.process(app), which reads the arguments from it, and before the
    // timer, which needs its event loop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("backoffice_sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local back office with demo data"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("HTTP port (0 = any)."),
                                  QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption wsPort(QStringLiteral("ws-port"),
                                    QStringLiteral("Websocket port (0 = any)."), QStringLiteral("N"),
                                    QStringLiteral("8081"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Demo data seed."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption products(QStringLiteral("products"),
                                      QStringLiteral("Catalogue size (up to 100000)."),
                                      QStringLiteral("N"), QStringLiteral("2000"));
    const QCommandLineOption tokenTtl(QStringLiteral("token-ttl"),
                                      QStringLiteral("Access token lifetime in seconds."),
                                      QStringLiteral("S"), QStringLiteral("3600"));
    const QCommandLineOption receiveLimit(QStringLiteral("receive-limit-ms"),
                                          QStringLiteral("How late a commit-timeout answer comes."),
                                          QStringLiteral("MS"), QStringLiteral("65000"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("\"METHOD PATTERN=KIND[:VALUE]\"; repeatable."),
                                   QStringLiteral("FAULT"));
    const QCommandLineOption aggregator(QStringLiteral("aggregator-authorization"),
                                        QStringLiteral("Authorization value of the aggregator routes."),
                                        QStringLiteral("VALUE"));
    const QCommandLineOption rejectKnown(QStringLiteral("reject-known-order-ids"),
                                         QStringLiteral("Refuse a known order id; read no idempotency header."));
    const QCommandLineOption demoOrders(QStringLiteral("demo-orders"),
                                        QStringLiteral("Demo orders of the history, today, on --demo-orders-device."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption demoDevice(QStringLiteral("demo-orders-device"),
                                        QStringLiteral("The device id of the demo orders."), QStringLiteral("ID"),
                                        QStringLiteral("1101"));
    // An option is known to the parser only once added, so a new one needs its declaration, an add
    // call above process() and a read below it. The order of adding is the order in the help text.
    parser.addOptions({port, wsPort, seed, products, tokenTtl, receiveLimit, fault, aggregator, rejectKnown});
    const QCommandLineOption noDeviceConnection(QStringLiteral("no-device-connection"),
                                                QStringLiteral("Send no DEVICE_CONNECTION to a joining fine-dining terminal."));
    const QCommandLineOption onlineOrders(QStringLiteral("online-orders"),
                                          QStringLiteral("Online orders generated beside the demo ones, today."),
                                          QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption marketplaceRows(QStringLiteral("marketplace-rows"),
                                             QStringLiteral("Marketplace shipments and returns generated beside the demo ones, today."),
                                             QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({demoOrders, demoDevice, noDeviceConnection, onlineOrders, marketplaceRows});
    const QCommandLineOption customers(QStringLiteral("customers"),
                                       QStringLiteral("Demo customers the customer download serves (up to 1000000)."),
                                       QStringLiteral("N"), QStringLiteral("500"));
    parser.addOption(customers);
    const QCommandLineOption addFlows(QStringLiteral("add-flow-catalogue"),
                                      QStringLiteral("Serve the add flows' products and batch variants too."));
    parser.addOption(addFlows);
    const QCommandLineOption demoStore(QStringLiteral("demo-store-settings"),
                                       QStringLiteral("Run the demo stores with the business day and the shift, and the "
                                                      "retail store with the marketplace integration (POST "
                                                      "__sim/marketplaceOrderArrives makes an order arrive)."));
    const QCommandLineOption printer(QStringLiteral("printer"),
                                     QStringLiteral("The network receipt printer (host:port) kept for each device."),
                                     QStringLiteral("ADDRESS"));
    const QCommandLineOption kitchenPrinter(
        QStringLiteral("kitchen-printer"),
        QStringLiteral("The network kitchen printer (host:port) kept for each restaurant device."), QStringLiteral("ADDRESS"));
    const QCommandLineOption restaurant(QStringLiteral("restaurant-merchant"),
                                        QStringLiteral("Sign the demo merchant in as a fine-dining one."));
    const QCommandLineOption onlineOrderEvery(
        QStringLiteral("online-order-every"),
        QStringLiteral("An aggregator order arrives at the retail store every SECONDS (0: none; one also arrives on "
                       "POST __sim/onlineOrderArrives)."),
        QStringLiteral("SECONDS"), QStringLiteral("0"));
    const QCommandLineOption aggregatorIntegration(QStringLiteral("aggregator-integration"),
                                                   QStringLiteral("The stores take the food aggregator's orders."));
    parser.addOptions({demoStore, printer, kitchenPrinter, restaurant, onlineOrderEvery, aggregatorIntegration});
    const QCommandLineOption demoSalesOrders(
        QStringLiteral("demo-sales-orders"),
        QStringLiteral("Seed one sales order per detail case (SO-DEMO-...), then plain orders of this month up to N."),
        QStringLiteral("N"));
    parser.addOption(demoSalesOrders);
    // Prints the help or an error and ends the program itself for --help, an unknown option or a
    // missing value. It does not look at what a value says; that is left to number() below.
    parser.process(app);

    // Reads an option as a whole number within low and high, both included, or ends the program. A
    // default goes through the same check as a typed value. An option with neither yields an empty
    // text, which does not convert and so is refused.
    auto number = [&](const QCommandLineOption& option, qint64 low, qint64 high) -> qint64 {
        bool ok = false;
        const qint64 value = parser.value(option).toLongLong(&ok);
        if (!ok || value < low || value > high) {
            // "--port 70000" prints "backoffice_sim: --port must be a number from 0 to 65535".
            printLine(QStringLiteral("backoffice_sim: --%1 must be a number from %2 to %3")
                          .arg(option.names().first()).arg(low).arg(high));
            // Leaves from inside the lambda without unwinding main, so the destructors of main's
            // locals do not run.
            std::exit(2);
        }
        return value;
    };

    backoffice_sim::BackOfficeOptions options;
    // The upper bound is the largest quint16, so the cast cannot cut a value. The same holds for
    // the casts below: whoever raises a limit must check that it still fits the target type.
    options.httpPort = static_cast<quint16>(number(port, 0, 65535));
    options.wsPort = static_cast<quint16>(number(wsPort, 0, 65535));
    // Parsed as a signed number, so seeds stop at the qint64 maximum although the field is
    // unsigned.
    options.seed = static_cast<quint64>(number(seed, 0, std::numeric_limits<qint64>::max()));
    options.products = static_cast<int>(number(products, 0, 100000));
    // From one second to 365 days, 31536000 seconds, which fits an int; a lifetime of 0 is
    // refused.
    options.tokenTtlSeconds = static_cast<int>(number(tokenTtl, 1, 365LL * 24 * 3600));
    options.receiveLimitMs = static_cast<int>(number(receiveLimit, 0, 3600 * 1000));
    // values() keeps each --fault in the order given, where value() would return only the last.
    // The texts are handed on unparsed.
    options.faults = parser.values(fault);
    options.aggregatorAuthorization = parser.value(aggregator).toUtf8();
    options.rejectKnownOrderIds = parser.isSet(rejectKnown);
    // The flag is a negative one, so it is inverted here: without it the message is sent.
    options.deviceConnectionOnConnect = !parser.isSet(noDeviceConnection);
    options.demoStoreSettings = parser.isSet(demoStore);
    options.printerAddress = parser.value(printer);
    options.kitchenPrinterAddress = parser.value(kitchenPrinter);
    options.restaurantMerchant = parser.isSet(restaurant);
    options.aggregatorIntegration = parser.isSet(aggregatorIntegration);
    options.onlineOrders = static_cast<int>(number(onlineOrders, 0, 100000));
    options.marketplaceRows = static_cast<int>(number(marketplaceRows, 0, 100000));

    backoffice_sim::BackOffice backOffice(options);
    // These settings go straight into the built state instead of through the options, and are made
    // before start() so that they are in place when it runs.
    backOffice.state().demoOrders.count = static_cast<int>(number(demoOrders, 0, 1000000));
    backOffice.state().demoOrders.deviceId = parser.value(demoDevice);
    backOffice.state().data.setCustomerCount(static_cast<int>(number(customers, 0, 1000000)));
    backOffice.state().addFlowCatalogue = parser.isSet(addFlows);
    // This option has no default, so reading it unguarded would end the program whenever it was
    // left out. Giving 0 still calls the seeding, unlike leaving the option out.
    if (parser.isSet(demoSalesOrders)) {
        backoffice_sim::seedDemoSalesOrders(backOffice.state(), static_cast<int>(number(demoSalesOrders, 0, 1000000)));
    }
    // Set before start(), so that the log is there from the first request.
    backOffice.setRequestLog(printLine);
    QString error;
    if (!backOffice.start(&error)) {
        printLine(QStringLiteral("backoffice_sim: ") + error);
        return 1;
    }
    // Printed only after a successful start, so a script can take this line as the sign that the
    // program is up.
    printLine(backOffice.banner());
    // Declared outside the if, because a timer local to that block would be destroyed, and so
    // stopped, before the event loop runs. Being declared after backOffice, it is also destroyed
    // before the object its handler refers to.
    QTimer arrivals;
    // With the default of 0 the timer is neither connected nor started. The limit of one day gives
    // 86400000 milliseconds, which still fits the int passed to start().
    if (const qint64 every = number(onlineOrderEvery, 0, 24 * 3600); every > 0) {
        // Naming backOffice as the context object ties the connection to its lifetime, which the
        // reference captured by the lambda relies on.
        QObject::connect(&arrivals, &QTimer::timeout, &backOffice, [&backOffice] {
            printLine(QStringLiteral("online order arrived: ") + backOffice.arriveOnlineOrder(backoffice_sim::DemoData::kRetailStore));
        });
        // The timer repeats, and its first order comes after one full interval: with 30 the first
        // arrives 30000 ms after this call, not at once.
        arrivals.start(static_cast<int>(every * 1000));
    }
    // The timer fires only while this loop runs; its return value becomes the exit code.
    return app.exec();
}
