/*
 * Runs print jobs through PrintHelper against printers listening on loopback sockets, then decodes
 * the bytes they received and compares them with the job's answer, the stored print count and the
 * drawer pulses. PrintHelperRoadTest replaces the receipt and kitchen ticket layouts with one-line
 * markers, so routing can be read as short strings; PrintingRoadTest puts the real layouts back
 * and compares some papers with golden files. Jobs pass through run(), which steps a manual clock
 * instead of waiting out the pauses. A printer has to be listening before its row is stored,
 * because the row holds the port the system picked.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QPushButton>

#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "rodi/domain/print_helper/cash_declaration_printing.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "tillprint/transport/bluetooth_printer.h"
#include "tillprint/transport/raw_print_queue.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "order_sale_support.h"
#include "use_cases_fixture.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_sync/download/store_sync_steps.h"
#include "tools/backoffice_sim/printer/receipt_png.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_testing/manual_timers.h"

using namespace rodi;
using backoffice_sim::EscPosDecoder;
using backoffice_sim::LoopbackPrinter;
using backoffice_sim::PrintedLine;

namespace {

// A marker document of the test: one text line per item, so what a printer
// received reads back as "RECEIPT 1001 #1" or "KOT 3|Tea|Soup".
class MarkerDocument : public tillprint::PrintReceiptStrategy {
public:
    // With fails set, print throws before anything is handed to the printer, which stands for a
    // layout that breaks while the printer itself is fine.
    MarkerDocument(QStringList lines, bool fails) : lines_(std::move(lines)), fails_(fails) {}
    QCoro::Task<void> print(tillprint::PosPrinter& printer) override {
        // The exception leaves through the task, so it surfaces in the job that awaits the print
        // and its text can end up in the job's message.
        if (fails_) throw std::runtime_error("marker layout failed");
        tillprint::PrintData data;
        // One section per line keeps the marker lines apart in the decoded output.
        for (const auto& line : lines_) data.sections.push_back(tillprint::PrintText{line, tillprint::PrintStyles::plainFontA()});
        data.cutPaper = true;
        co_await printer.print(std::move(data));
    }

private:
    QStringList lines_;
    bool fails_;
};

// The system's printer queue and Bluetooth, played: no such device here.
class PlayedPrintQueue : public tillprint::RawPrintQueue {
public:
    // Tests fill this after the queue has been handed to a helper. Both sides share the object, so
    // the next lookup sees the change.
    std::vector<Printer> installed;
    // One entry per sendRaw call, in the order sent, so a receipt and the pulse behind it can be
    // told apart by index.
    std::vector<std::pair<QString, QByteArray>> jobs;
    // A copy: a member named in co_return is moved out by the task.
    QCoro::Task<std::vector<Printer>> printers() override {
        std::vector<Printer> listed = installed;
        co_return listed;
    }
    QCoro::Task<bool> open(QString name) override {
        // The match is on the exact queue name, so an empty list refuses every name.
        co_return std::any_of(installed.begin(), installed.end(), [&](const Printer& p) { return p.name == name; });
    }
    QCoro::Task<void> sendRaw(QString name, QByteArray bytes) override {
        jobs.emplace_back(name, bytes);
        co_return;
    }
};

class PlayedBluetooth : public tillprint::BluetoothLink {
public:
    // One switch drives the whole link: while it is off nothing is listed as paired, and
    // connecting and writing report failure.
    bool on = false;
    QCoro::Task<bool> isOn() override { co_return on; }
    QCoro::Task<std::vector<PairedDevice>> pairedDevices() override {
        co_return on ? std::vector<PairedDevice>{{QStringLiteral("BT-58"), QStringLiteral("00:11:22:33:44:55")}}
                     : std::vector<PairedDevice>{};
    }
    QCoro::Task<bool> connect(QString) override { co_return on; }
    QCoro::Task<bool> connectionStatus() override { co_return on; }
    QCoro::Task<bool> writeBytes(QByteArray) override { co_return on; }
    QCoro::Task<bool> disconnect() override { co_return true; }
};

// Owns the running printer, so erasing the rig or overwriting its map entry destroys it together
// with the connections it recorded.
struct PrinterRig {
    std::unique_ptr<LoopbackPrinter> printer;
    QString host;
};

}  // namespace

// The print jobs against loopback printers on 127.0.82.x (ports the system picks), the printer
// table in the real SQLite file, the back office simulated on loopback.
class PrintHelperRoadTest : public UseCaseTest {
protected:
    // Order matters here: the base fixture comes first, then the print counts are cleared, then
    // the layouts are replaced in this fixture's own table.
    void SetUp() override {
        UseCaseTest::SetUp();
        // The counts live in static state shared by all helpers of the process. Left over from an
        // earlier test, they could make a first print look like a reprint.
        PrintHelper::clearReceiptPrintCountsForTesting();
        // This copies the shared table, so the two rows replaced below do not leak into other
        // users of it, and the remaining kinds keep their real layouts.
        makers.rows = PrintDocumentMakers::shared().rows;
        // The marker shows the bill number and the print count the helper filled in, for example
        // "RECEIPT 2001 #2". The cast is to a reference, so data of another type throws
        // std::bad_any_cast instead of printing something odd.
        makers.rows[PrintDocumentKind::order] = [](const std::any& data, const zt_core::ReceiptSetting&,
                                                      const QString&) -> std::unique_ptr<tillprint::PrintReceiptStrategy> {
            const auto& receipt = std::any_cast<const zt_core::OrderPrintData&>(data);
            return std::make_unique<MarkerDocument>(
                QStringList{QStringLiteral("RECEIPT %1 #%2").arg(receipt.billing.billNumber).arg(receipt.numReceiptPrints)},
                false);
        };
        // The ticket marker names the printer it was made for and lists the items in order, as in
        // "KOT 3 @Kitchen|Tea|Soup". Both the routing and the category filter can be read from it.
        makers.rows[PrintDocumentKind::kot] = [](const std::any& data, const zt_core::ReceiptSetting&,
                                                 const QString& printerName) -> std::unique_ptr<tillprint::PrintReceiptStrategy> {
            const auto& kot = std::any_cast<const zt_core::KotPrintData&>(data);
            QStringList line{kot.header.title + QStringLiteral(" @") + printerName};
            for (const auto& item : kot.items) line << item.name;
            return std::make_unique<MarkerDocument>(QStringList{line.join(QLatin1Char('|'))}, false);
        };
    }
    // The printers are destroyed before the base fixture takes down what it set up.
    void TearDown() override {
        rigs.clear();
        UseCaseTest::TearDown();
    }

    // A live printer on 127.0.82.<n> at a port the system picks; its "host:port".
    QString livePrinter(int n) {
        PrinterRig rig;
        rig.host = QStringLiteral("127.0.82.%1").arg(n);
        // Port 0 asks the system for a free port, so tests running side by side do not collide.
        rig.printer = std::make_unique<LoopbackPrinter>(QHostAddress(rig.host), 0);
        QString error;
        EXPECT_TRUE(rig.printer->start(&error)) << error.toStdString();
        // A second call with the same number would replace the first printer and lose what it
        // received, so a test uses a different number for each printer.
        rigs[n] = std::move(rig);
        // The endpoint is read after start(), because the port is not known before the socket
        // listens.
        return rigs[n].printer->endpoint();
    }
    // What printer n received, one entry per connection that carried text or
    // a pulse (a probe or a failed layout leaves nothing): its text lines,
    // and "PULSE" for a drawer pulse.
    QStringList received(int n) {
        // Prints arrive on connections of their own, so a receipt followed by a pulse gives two
        // entries: "RECEIPT 2001 #1" and "PULSE". A number without a rig makes rigs.at throw.
        QStringList out;
        for (const auto& connection : rigs.at(n).printer->connections()) {
            QStringList parts;
            for (const auto& line : EscPosDecoder::decode(connection.bytes).lines) {
                if (line.kind == PrintedLine::Kind::text && !line.text.trimmed().isEmpty()) parts << line.text.trimmed();
                if (line.kind == PrintedLine::Kind::drawerPulse) parts << QStringLiteral("PULSE");
            }
            if (!parts.isEmpty()) out << parts.join(QLatin1Char(' '));
        }
        return out;
    }

    // The host serves as both name and address, and printType decides which documents the printer
    // takes. Values are inserted without JSON escaping, so they must not hold quotes or
    // backslashes.
    static QString deviceJson(const QString& host, const QString& printType) {
        return QStringLiteral(R"({"name":"%1","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"%2"})")
            .arg(host, printType);
    }
    // A printer row as the settings keep it locally.
    static void storePrinter(qint64 id, const QString& name, const QString& meta, bool active = true,
                             const QString& connection = QStringLiteral("Wifi"), qint64 rule = -1,
                             const QString& size = QStringLiteral("80")) {
        // The defaults describe an active 80 mm network printer. A rule of -1 means no category
        // rule, so such a printer gets every item of a ticket.
        zt_core::PrinterData p;
        p.printerID = id;
        p.printerName = name;
        p.connectionType = connection;
        p.printSize = size;
        p.printerDeviceMeta = meta;
        p.isActive = active;
        p.printerConfigID = rule;
        // An ASSERT in a helper function returns from the helper alone. A failed insert is
        // reported, but the calling test goes on.
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    }
    // A sale's order row in the local order table with its stored print count.
    static void storeOrder(const QString& orderId, qint64 printCount) {
        // The stored count is the number the next receipt will carry: with 1 stored the paper
        // shows "#1", and 2 is stored afterwards.
        zt_core::OrderDTO order;
        order.orderID = orderId;
        order.orderType = QStringLiteral("Take Away");
        order.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        order.numReceiptPrints = printCount;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(order));
    }

    // Takes copies at the time of the call. A change to makers made later reaches a helper built
    // from new options, not one that already exists.
    PrintHelperOptions options(bool fineDining = false) {
        PrintHelperOptions o;
        // An empty session is enough for the marker layouts, which print nothing of the store.
        // Tests with the real layouts replace this function.
        o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return zt_core::SessionMeta{}; };
        o.isFineDining = [fineDining] { return fineDining; };
        o.makers = makers;
        o.timers = timers;
        // One minute lies above the 30 second limit in run(), so the manual clock does not fire
        // this time-out while a connection is still being made.
        o.platform.wifi.connectTimeout = std::chrono::minutes(1);
        return o;
    }

    // Runs a job, stepping the pauses on the manual clock; a printer's connect
    // time-out (a minute) is never stepped, so the sockets decide.
    GenericPrintResponse run(QCoro::Task<GenericPrintResponse> job) {
        struct Out {
            std::optional<GenericPrintResponse> value;
            std::exception_ptr error;
        };
        // Shared between this function and the driver coroutine, so the driver still has a valid
        // place to write to if it is resumed late.
        auto out = std::make_shared<Out>();
        // The task and the result holder are passed as parameters, which are kept in the
        // coroutine's frame. Captures would belong to the lambda object, which is gone at the end
        // of this statement while the coroutine may still be suspended.
        auto driver = [](QCoro::Task<GenericPrintResponse> task, std::shared_ptr<Out> o) -> QCoro::Task<void> {
            try {
                o->value = co_await std::move(task);
            } catch (...) {
                // Kept and rethrown below, so that an exception reaches the test in its own call
                // stack instead of staying inside the driver.
                o->error = std::current_exception();
            }
        }(std::move(job), out);
        // The list describes the latest job alone, so a test has to look at it before it runs
        // another one.
        pausesSeen.clear();
        while (!out->value && !out->error) {
            // Waits in real time for one of two things: the job ends, or it is waiting on a pause
            // shorter than 30 seconds. Until then the sockets do their work through the event
            // loop.
            const bool ready = zt_testing::spinUntil([&] {
                const auto next = timers->nextDelayMs();
                return out->value || out->error || (next && *next < 30000);
            });
            // Neither came within the wait. Leaving the loop lets the expectation below report it
            // instead of hanging the test.
            if (!ready) break;
            if (out->value || out->error) break;
            const qint64 next = *timers->nextDelayMs();
            pausesSeen.push_back(next);
            // Advances by exactly the pending delay, so pauses fire one at a time and each is
            // recorded. A pause of 1000 ms costs no real second.
            timers->advance(std::chrono::milliseconds(next));
        }
        if (out->error) std::rethrow_exception(out->error);
        EXPECT_TRUE(out->value) << "the job did not end";
        // A job that did not end yields a default answer, so the caller's own expectations still
        // run after the failure above.
        return out->value.value_or(GenericPrintResponse{});
    }

    // Gives every payment mode a payment of 10; the modes are what matter, since they decide about
    // the drawer. The count is just the starting value, and the helper can replace it with its
    // own.
    static zt_core::OrderPrintData receipt(const QString& bill, std::vector<QString> modes, int count = 1) {
        zt_core::OrderPrintData r;
        r.billing.billNumber = bill;
        r.numReceiptPrints = count;
        for (const auto& m : modes) r.payments.push_back({m, 10});
        return r;
    }
    // Three items in categories 1, 2 and 9. The kitchen rule used further down allows 1 and 2, so
    // Cake is the item that shows whether the filter worked.
    static zt_core::KotPrintData kot() {
        zt_core::KotPrintData k;
        k.header.title = QStringLiteral("KOT 3");
        for (const auto& [name, category] : {std::pair{"Tea", "1"}, std::pair{"Soup", "2"}, std::pair{"Cake", "9"}}) {
            zt_core::PrintKotItem item;
            item.name = QString::fromLatin1(name);
            item.categoryId = QString::fromLatin1(category);
            k.items.push_back(item);
        }
        return k;
    }
    // Built on first use, when SetUp has made the services available, and then shared by all
    // helpers of the test.
    GetPrinterCubit& printers() {
        if (!cubit) cubit = std::make_unique<GetPrinterCubit>(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
        return *cubit;
    }

    // Every options() call hands out this same clock, and run() steps it. A helper on another
    // clock would wait for pauses that nobody advances.
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::vector<qint64> pausesSeen;
    PrintDocumentMakers makers;
    std::map<int, PrinterRig> rigs;
    std::unique_ptr<GetPrinterCubit> cubit;
};

TEST_F(PrintHelperRoadTest, ResolutionLeavesOutWhatCannotPrint) {
    // The same helper is kept while rows are added below, so each job has to resolve its printers
    // from the table anew.
    PrintHelper helper(printers(), options());
    // No printer at all, then only an inactive one.
    auto none = run(helper.printKot(kot()));
    EXPECT_FALSE(none.success);
    EXPECT_EQ(none.errorType, tillprint::ErrorType::noPrinterError);
    // An inactive row gives the same error as an empty table.
    storePrinter(1, QStringLiteral("Off"), deviceJson(QStringLiteral("127.0.82.40"), QStringLiteral("Both")), false);
    EXPECT_EQ(run(helper.printKot(kot())).errorType, tillprint::ErrorType::noPrinterError);

    // Active ones whose device record is empty, "null" or unbraced.
    storePrinter(2, QStringLiteral("Empty"), QStringLiteral("  "));
    storePrinter(3, QStringLiteral("Null"), QStringLiteral("null"));
    storePrinter(4, QStringLiteral("Bare"), QStringLiteral("\"name\":\"x\""));
    // The error changes once there are active rows without a usable device record: the cashier has
    // set up a printer, but its data is no good.
    EXPECT_EQ(run(helper.printKot(kot())).errorType, tillprint::ErrorType::invalidPrinterMeta);

    // A braced record that does not decode, a lower-case kind, and a
    // loopback address where nothing listens on 9100 are each left out.
    storePrinter(5, QStringLiteral("Broken"), QStringLiteral("{\"name\": 7}"));
    // This printer really listens, so if it is left out, that is due to the lower-case "wifi" and
    // not to the network.
    storePrinter(6, QStringLiteral("Case"), deviceJson(livePrinter(1), QStringLiteral("Both")), true, QStringLiteral("wifi"));
    storePrinter(7, QStringLiteral("Refusing"), deviceJson(QStringLiteral("127.0.82.41"), QStringLiteral("Both")));
    // Awaited without run(): the refused connection is answered by the socket itself, so no pause
    // has to be stepped.
    auto fetched = zt_testing::await(helper.getPrinter());
    EXPECT_FALSE(fetched.success);
    // Rows with unusable records are still in the table, yet the error is back to the general one,
    // because rows 5 to 7 got past that first check and failed later.
    EXPECT_EQ(fetched.errorType, tillprint::ErrorType::noPrinterError);

    storePrinter(8, QStringLiteral("Live"), deviceJson(livePrinter(2), QStringLiteral("Kitchen")));
    fetched = zt_testing::await(helper.getPrinter());
    ASSERT_TRUE(fetched.success);
    // Eight rows are stored by now and one gets through.
    ASSERT_EQ(fetched.printers.size(), 1u);
    EXPECT_EQ(fetched.printers[0]->printerName, "Live");
    // The sole-printer mark goes by the printers that survived resolution, not by the number of
    // stored rows.
    EXPECT_TRUE(fetched.printers[0]->isOnlyPrinter());
    EXPECT_TRUE(received(1).isEmpty()) << "a printer left out is never printed to";
}

// A system printer is used while one of its name is installed; a Bluetooth
// printer is left out while Bluetooth is off.
TEST_F(PrintHelperRoadTest, SystemAndBluetoothPrintersMustBePresent) {
    // Both devices are kept as shared pointers, so the test can install a printer or switch
    // Bluetooth on after the helper has been built.
    auto queue = std::make_shared<PlayedPrintQueue>();
    auto bluetooth = std::make_shared<PlayedBluetooth>();
    // The record has no address. A system printer is found by its name, which must match an entry
    // of the installed list.
    storePrinter(1, QStringLiteral("Counter USB"), QStringLiteral(R"({"name":"POS-80","printType":"Receipt"})"), true,
                 QStringLiteral("USB"));
    storePrinter(2, QStringLiteral("Handheld"),
                 QStringLiteral(R"({"name":"BT-58","address":"00:11:22:33:44:55","printType":"Both"})"), true,
                 QStringLiteral("Bluetooth"));
    // Builds new options on every call but puts the same two played devices into them, so separate
    // helpers see the same state.
    auto withDevices = [&] {
        PrintHelperOptions o = options();
        o.platform.rawQueue = queue;
        o.platform.bluetooth = bluetooth;
        return o;
    };
    PrintHelper helper(printers(), withDevices());
    EXPECT_EQ(zt_testing::await(helper.getPrinter()).errorType, tillprint::ErrorType::noPrinterError)
        << "POS-80 is not installed and Bluetooth is off";

    queue->installed = {{QStringLiteral("POS-80"), QStringLiteral("TM-T82")}};
    const auto fetched = zt_testing::await(helper.getPrinter());
    ASSERT_TRUE(fetched.success);
    ASSERT_EQ(fetched.printers.size(), 1u);
    EXPECT_EQ(fetched.printers[0]->printerName, "Counter USB");
    storeOrder(QStringLiteral("4001"), 1);
    // The temporary helper lives until the end of this full expression, and run() finishes the job
    // within it, so the job does not outlast its helper.
    const auto printed = run(PrintHelper(printers(), withDevices()).printOrder(receipt(QStringLiteral("4001"), {"PAYMENT_CASH"})));
    EXPECT_TRUE(printed.success) << (printed.errorType ? tillprint::toText(*printed.errorType).toStdString() : std::string())
                                 << printed.message.value_or(QString()).toStdString();
    // A cash receipt makes two separate queue jobs. The checks below rely on that order and index
    // them 0 and 1.
    ASSERT_EQ(queue->jobs.size(), 2u) << "the receipt, then the pulse";
    EXPECT_TRUE(EscPosDecoder::decode(queue->jobs[0].second).textLines().contains("RECEIPT 4001 #1"));
    bool pulsed = false;
    for (const auto& line : EscPosDecoder::decode(queue->jobs[1].second).lines) {
        pulsed = pulsed || line.kind == PrintedLine::Kind::drawerPulse;
    }
    EXPECT_TRUE(pulsed);

    bluetooth->on = true;
    // The same helper now finds both printers, so the Bluetooth state is asked for again on each
    // lookup.
    EXPECT_EQ(zt_testing::await(helper.getPrinter()).printers.size(), 2u) << "paired and on: used";
}

TEST_F(PrintHelperRoadTest, OneBothPrinterPrintsReceiptKotCountAndPulse) {
    storePrinter(1, QStringLiteral("Counter"), deviceJson(livePrinter(3), QStringLiteral("Both")));
    storeOrder(QStringLiteral("1001"), 1);
    storeOrder(QStringLiteral("1002"), 1);
    PrintHelper helper(printers(), options());

    // One cash line among several payments is enough to open the drawer, and the mode is compared
    // without regard to case: "payment_cash" counts as well.
    const auto paidMixed = run(helper.printOrder(receipt(QStringLiteral("1001"), {"PAYMENT_CARD", "payment_cash"}), kot()));
    EXPECT_TRUE(paidMixed.success);
    // The order matters: receipt first, then the ticket, and the pulse last. The ticket holds all
    // three items because this printer has no category rule.
    EXPECT_EQ(received(3), (QStringList{"RECEIPT 1001 #1", "KOT 3 @Counter|Tea|Soup|Cake", "PULSE"}));
    // The one second after the receipt on a "Both" printer, none after the
    // last printer's ticket; the sole network printer waits 200 ms per print.
    EXPECT_EQ(std::count(pausesSeen.begin(), pausesSeen.end(), 1000), 1);
    // One printed receipt moves the stored count from 1 to 2. The ticket from the same job does
    // not add to it.
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(QStringLiteral("1001"))), 2);

    EXPECT_TRUE(run(helper.printOrder(receipt(QStringLiteral("1002"), {"PAYMENT_CARD"}))).success);
    // The first three entries belong to the sale before, so mid(3) leaves what this job printed.
    EXPECT_EQ(received(3).mid(3), QStringList{"RECEIPT 1002 #1"}) << "no cash line, no pulse";
}

TEST_F(PrintHelperRoadTest, ReceiptCountsAcrossPrintsAndReprintsKeepTheDrawerShut) {
    storePrinter(1, QStringLiteral("Counter"), deviceJson(livePrinter(4), QStringLiteral("Receipt")));
    storeOrder(QStringLiteral("2001"), 1);
    // One helper makes both prints. The receipt data passes a count of 1 each time, so the "#2" on
    // the second paper comes from the helper's counting.
    PrintHelper helper(printers(), options());
    EXPECT_TRUE(run(helper.printOrder(receipt(QStringLiteral("2001"), {"PAYMENT_CASH"}))).success);
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(QStringLiteral("2001"))), 2);
    // The reprint shows 2, stores 3, and does not open the drawer again.
    EXPECT_TRUE(run(helper.printOrder(receipt(QStringLiteral("2001"), {"PAYMENT_CASH"}))).success);
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(QStringLiteral("2001"))), 3);
    // Three entries for two jobs: the pulse follows the first print alone, although the second job
    // carries the same cash line.
    EXPECT_EQ(received(4), (QStringList{"RECEIPT 2001 #1", "PULSE", "RECEIPT 2001 #2"}));

    // A receipt that fails on every printer: no count, no pulse, a failure.
    makers.rows[PrintDocumentKind::order] = [](const std::any&, const zt_core::ReceiptSetting&, const QString&) {
        return std::unique_ptr<tillprint::PrintReceiptStrategy>(std::make_unique<MarkerDocument>(QStringList{}, true));
    };
    // A new helper is needed, because the first one was built with a copy of the old layouts.
    PrintHelper failing(printers(), options());
    const auto answer = run(failing.printOrder(receipt(QStringLiteral("2001"), {"PAYMENT_CASH"})));
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(answer.nothingPrinted);
    // The message joins what failed to the text of the layout's exception.
    EXPECT_EQ(answer.message, "Receipt not printed: marker layout failed");
    EXPECT_EQ(answer.receiptPrinted, false);
    // The count moves with a receipt that came out, so after the failed job it is still 3.
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(QStringLiteral("2001"))), 3);
    EXPECT_EQ(received(4).size(), 3) << "nothing more reached the printer";

    // A ticket job without a kitchen printer says it printed nothing.
    const auto noKitchen = run(PrintHelper(printers(), options()).printKot(kot()));
    EXPECT_FALSE(noKitchen.success);
    EXPECT_TRUE(noKitchen.nothingPrinted);
    // A printer is found here, but of the kind "Receipt", so the answer differs from the one for
    // having no printer at all.
    EXPECT_EQ(noKitchen.message, "No printer is set up to print this document");
}

TEST_F(PrintHelperRoadTest, FineDiningEveryPrinterPrintsItsPart) {
    storePrinter(1, QStringLiteral("A"), deviceJson(livePrinter(5), QStringLiteral("Receipt")));
    storePrinter(2, QStringLiteral("B"), deviceJson(livePrinter(6), QStringLiteral("Kitchen")));
    storePrinter(3, QStringLiteral("C"), deviceJson(livePrinter(7), QStringLiteral("Receipt")));
    storeOrder(QStringLiteral("T-1"), 1);
    // The fine dining flag is the one difference from the default options; it comes from a
    // function the helper calls.
    PrintHelper helper(printers(), options(/*fineDining=*/true));
    EXPECT_TRUE(run(helper.printOrder(receipt(QStringLiteral("T-1"), {"PAYMENT_CARD"}), kot())).success);
    // The payment is by card, so these lists hold paper and no pulse.
    EXPECT_EQ(received(5), QStringList{"RECEIPT T-1 #1"});
    EXPECT_EQ(received(6), QStringList{"KOT 3 @B|Tea|Soup|Cake"});
    EXPECT_EQ(received(7), QStringList{"RECEIPT T-1 #1"}) << "one job, one count, on every receipt printer";
    // Two printers put out the receipt, yet the count goes from 1 to 2 and not to 3: it counts
    // jobs, not sheets.
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(QStringLiteral("T-1"))), 2);

    // A kind whose layout has no row prints nothing, and the job says so.
    makers.rows.erase(PrintDocumentKind::voidKot);
    const auto noLayout = run(PrintHelper(printers(), options()).printVoidKot(kot()));
    EXPECT_FALSE(noLayout.success);
    EXPECT_EQ(noLayout.message, "Printing failed on every printer");
    // The one entry is the ticket from the first job, so the void ticket sent nothing to the
    // kitchen printer.
    EXPECT_EQ(received(6).size(), 1);
}

TEST_F(PrintHelperRoadTest, SaleAgainstTheBackOfficeAndTheClosingDeclaration) {
    // Three printers added through the back office and kept as the settings
    // keep them, and the kitchen routing downloaded.
    struct Row {
        // The number in host picks the loopback printer, and rule is the printer configuration id
        // sent with the request, -1 for none.
        const char* name;
        int host;
        const char* type;
        qint64 rule;
    };
    for (const Row row : {Row{"Front", 8, "Receipt", -1}, Row{"Kitchen", 9, "Kitchen", 1}, Row{"Bar", 10, "Both", -1}}) {
        zt_core::PrinterRequest add;
        add.printerName = QString::fromLatin1(row.name);
        add.connectionType = QStringLiteral("Wifi");
        add.printerType = QString::fromLatin1(row.type);
        add.printSize = QStringLiteral("80");
        add.deviceID = QStringLiteral("7");
        add.storeID = 11;
        add.userID = QStringLiteral("2");
        add.printerConfigID = row.rule;
        add.printerDeviceMeta = deviceJson(livePrinter(row.host), QString::fromLatin1(row.type));
        // The back office creates the printer first. The local row is then built from the request
        // together with the answer, as it takes values from both.
        const auto created = zt_testing::await(use<PrinterUseCase>()->callAddPrinterApi(add));
        ASSERT_TRUE(zt_core::isResult(created));
        const auto& answer = std::get<zt_core::Result<zt_core::PrinterResponse>>(created).data;
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(
            use<PrinterUseCase>()->insertPrinter(zt_core::PrinterData::afterCreate(add, answer)))));
    }
    // Rule 1 of the Kitchen printer refers to this data, so it has to be in the database before
    // the ticket is routed.
    download<zt_sync::SyncPrinterConfiguration>();
    storeOrder(QStringLiteral("3001"), 1);

    PrintHelper helper(printers(), options());
    EXPECT_TRUE(run(helper.printOrder(receipt(QStringLiteral("3001"), {"PAYMENT_CARD", "PAYMENT_CASH"}), kot())).success);
    // Both receipt printers open their drawer for the cash line, while the kitchen printer has
    // none to open.
    EXPECT_EQ(received(8), (QStringList{"RECEIPT 3001 #1", "PULSE"}));
    EXPECT_EQ(received(9), QStringList{"KOT 3 @Kitchen|Tea|Soup"}) << "its category rule: 1 and 2 only, no pulse";
    // The "Both" printer gets the whole ticket with Cake, because the category rule belongs to the
    // Kitchen printer and not to the ticket.
    EXPECT_EQ(received(10), (QStringList{"RECEIPT 3001 #1", "KOT 3 @Bar|Tea|Soup|Cake", "PULSE"}));

    zt_core::CashDeclarationPrintData closing;
    closing.header = {QStringLiteral("Cash Declaration"), QStringLiteral("Close"), QString()};
    closing.declaredAmount = 1200;
    // The fixture replaced two layouts only, so the declaration is printed by its real one and is
    // recognised by its title.
    EXPECT_TRUE(run(PrintHelper(printers(), options()).printCashDeclaration(closing)).success);
    // Receipt, pulse and declaration make three, so the declaration itself opens no drawer.
    EXPECT_EQ(received(8).size(), 3);
    EXPECT_TRUE(received(8).last().contains("Cash Declaration")) << received(8).last().toStdString();
    EXPECT_EQ(received(9).size(), 1) << "the kitchen printer gets no declaration";
    EXPECT_TRUE(received(10).last().contains("Cash Declaration"));
}

TEST_F(PrintHelperRoadTest, TheCashierIsToldWhyNothingPrinted) {
    auto& root = showSignInRoot(900, 600);
    PrintHelper helper(printers(), options());
    // No printer row has been stored, so the job ends at resolution with the error for a missing
    // printer.
    const GenericPrintResponse none = run(helper.printCashDeclaration({}));
    int reprints = 0;
    // The last argument tells whether the shop is fine dining, and the one before is called when
    // the cashier asks for a reprint.
    PrinterErrorHelper::showPrinterErrorMessage(&root, none, [&] { ++reprints; }, [] { return false; });
    settle();
    EXPECT_TRUE(snackBars().contains("No printer found")) << snackBars().join('|').toStdString();
    root.grab().save(screenshotPath(QStringLiteral("printer_error_no_printer.png")));

    // A job that reached printers but printed nothing offers the reprint.
    GenericPrintResponse failed{false, std::nullopt, QStringLiteral("Printing failed on every printer"), true};
    PrinterErrorHelper::showPrinterErrorMessage(&root, failed, [&] { ++reprints; }, [] { return false; });
    settle();
    root.grab().save(screenshotPath(QStringLiteral("printer_error_reprint.png")));
    auto* reprint = root.findChild<QPushButton*>(QStringLiteral("printerErrorReprint"));
    ASSERT_NE(reprint, nullptr);
    reprint->click();
    // One click gives exactly one call, and the earlier message about the missing printer added
    // none.
    EXPECT_EQ(reprints, 1);
    // Fine dining shows nothing, whatever the answer.
    PrinterErrorHelper::showPrinterErrorMessage(&root, failed, [&] { ++reprints; }, [] { return true; });
    settle();
    // The same window is used throughout, so zero bars also means that the bar from the step
    // before has gone after its click.
    EXPECT_EQ(root.findChildren<QWidget*>(QStringLiteral("printerErrorReprintBar")).size(), 0);
}

namespace {

// The shop of the printed road: the demo store's session with its company.
zt_core::SessionMeta printingRoadMeta() {
    zt_core::SessionMeta meta = rodi_test::orderSessionMeta();
    meta.chain.companyName = QStringLiteral("Demo Retail Pvt Ltd");
    return meta;
}

// The times and the order id change from run to run; the rest of the
// paper is compared as it printed.
QString stablePaper(QString paper, const QString& orderId) {
    // The pattern stops at the line break, so one line is masked and the rest of the paper still
    // counts. Being static, the expression is compiled once.
    static const QRegularExpression times(QStringLiteral("Bill Time: [^\n]*"));
    paper.replace(times, QStringLiteral("Bill Time: <time>"));
    // Replacing an empty string would insert the marker between all characters, so an empty id is
    // left alone.
    if (!orderId.isEmpty()) paper.replace(orderId, QStringLiteral("<order id>"));
    return paper;
}

}  // namespace

// A sale saved through CreateOrderCubit prints on the loopback printers with
// the real layouts; its stored order, read back from the back office through
// the order repository, prints again as a duplicate, with its ticket, and a
// refund slip follows. The printers are rows of the real SQLite file.
class PrintingRoadTest : public PrintHelperRoadTest {
protected:
    void SetUp() override {
        PrintHelperRoadTest::SetUp();
        // The base set-up has just put in the marker layouts; taking the whole shared table again
        // undoes that.
        makers = PrintDocumentMakers::shared();
        auto prefs = use<zt_core::AppPreference>();
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // The number counters start from fixed values, so the numbers printed on the paper do not
        // depend on what ran before.
        prefs->putInt(QStringLiteral("lastOrderNumber"), 40);
        prefs->putInt(QStringLiteral("lastInvoiceNumber"), 90);
        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        // The ids 101 and 102 have to match the cart lines in sale(), and so do the units, one
        // sold by piece and one by weight.
        for (const auto& [id, category, unit] : {std::tuple{101, 3, "Piece"}, std::tuple{102, 5, "kilogram"}}) {
            zt_core::ProductCompleteDetail product;
            product.productId = QString::number(id);
            product.categoryId = category;
            product.soldIn = QStringLiteral("1");
            product.soldInValue = QString::fromLatin1(unit);
            product.productType = QStringLiteral("PRODUCT");
            product.inventoryBehaviourOnSales = QStringLiteral("DEDUCT");
            catalogue->products[id] = product;
        }
    }

    rodi::CreateOrderServices saleServices() {
        // The qualified name is needed: inside the class, plain saleServices would find this
        // member and not the function from the support header.
        return rodi_test::saleServices(use<zt_core::AppPreference>(), catalogue,
                                       []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
                                           co_return printingRoadMeta();
                                       });
    }

    // Two lines paid 150 in cash and 79 by card.
    rodi::CreateOrderInput sale() {
        // The amounts fit together and must be changed together: 2 x 50 = 100 for the tea, 1.5 x
        // 86 = 129 for the rice, 229 in all, paid as 150 + 79.
        zt_core::CartItem tea;
        tea.productId = 101;
        tea.name = QStringLiteral("Masala Tea");
        tea.qty = 2;
        tea.price = 50;
        tea.soldInValue = QStringLiteral("Piece");
        zt_core::CartItem rice;
        rice.productId = 102;
        rice.name = QStringLiteral("Basmati Rice");
        rice.qty = 1.5;
        rice.price = 86;
        rice.soldInValue = QStringLiteral("kilogram");
        rodi::CreateOrderInput in;
        in.cartItems = {tea, rice};
        // Subtotal, base price, total and gross bill are all the same amount, so the sale has
        // neither tax nor discount to explain on the paper.
        auto bill = [](double amount) {
            zt_core::AmountDetail::Fields f;
            f.subtotal = amount;
            f.basePrice = amount;
            f.total = amount;
            f.grossBillDecimal = amount;
            return zt_core::AmountDetail(std::move(f));
        };
        in.amountDetail = bill(229);
        // The amounts are found by line item key, so the keys must be computed from the very items
        // that go into the cart.
        in.eachCartAmount = {{zt_core::lineItemKey(tea), bill(100)}, {zt_core::lineItemKey(rice), bill(129)}};
        in.paymentList = {rodi_test::tender("PAYMENT_CASH", 150), rodi_test::tender("PAYMENT_CARD", 79)};
        in.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
        return in;
    }

    PrintSessionValues printSession() {
        // The clock is a function returning a fixed time, which keeps the printed time of a
        // reprint equal from run to run.
        PrintSessionValues session{QStringLiteral("Anna"), QStringLiteral("Counter 1"),
                                   [] { return QStringLiteral("2026-12-16 18:05:00"); }};
        session.meta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return printingRoadMeta(); };
        return session;
    }

    // What printer n put on its roll, one document per connection that
    // carried one (the reachability probes carry nothing).
    std::vector<backoffice_sim::PrintedDocument> documents(int n) {
        std::vector<backoffice_sim::PrintedDocument> out;
        for (const auto& connection : rigs.at(n).printer->connections()) {
            // Printer number 96 stands for the 58 mm roll and every other number for 80 mm.
            // expectPaper uses the same rule, and the printer row stored under that number must
            // say 58 too.
            auto document = EscPosDecoder::decode(connection.bytes, n == 96 ? 58 : 80);
            // A connection that carried just a drawer pulse has a line as well, so it counts as a
            // document and takes up an index.
            if (!document.lines.empty()) out.push_back(std::move(document));
        }
        return out;
    }
    backoffice_sim::PrintedDocument printed(int n, std::size_t index) {
        auto all = documents(n);
        EXPECT_GT(all.size(), index) << "printer " << n;
        // A missing document gives an empty one after the failed expectation, so the test goes on
        // without reading past the end.
        return all.size() > index ? all[index] : backoffice_sim::PrintedDocument{};
    }
    static bool pulses(const backoffice_sim::PrintedDocument& document) {
        for (const auto& line : document.lines) {
            if (line.kind == PrintedLine::Kind::drawerPulse) return true;
        }
        return false;
    }

    // The paper of connection `index` of printer n against
    // tests/golden/<name>.txt (ZT_RECORD_GOLDEN=1 writes it); its picture
    // goes to the screenshots.
    void expectPaper(int n, std::size_t index, const QString& name, const QString& orderId) {
        const auto document = printed(n, index);
        // A command the decoder does not know would be missing from the text below, so its
        // presence fails the comparison by itself.
        EXPECT_TRUE(document.unknown.isEmpty()) << document.unknown.join(", ").toStdString();
        const int mm = n == 96 ? 58 : 80;
        // The picture is written before the text is compared, so it can be looked at when the
        // paper differs.
        EXPECT_TRUE(backoffice_sim::writeReceiptPng(document, screenshotPath(name + QStringLiteral(".png")), mm));
        // The text is laid out for the roll's own number of columns, which is why the two widths
        // have separate golden files.
        const QString paper = stablePaper(document.toText(EscPosDecoder::columnsOf(mm)), orderId);
        QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/golden/") + name + QStringLiteral(".txt"));
        // The variable counts as set whatever its value, even an empty one. A recording run
        // returns before the comparison, so it says nothing about whether the paper was right.
        if (qEnvironmentVariableIsSet("ZT_RECORD_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(paper.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_EQ(paper, QString::fromUtf8(file.readAll())) << name.toStdString();
    }

    // Handed to the order services by shared pointer, so products have to be entered before a sale
    // looks them up.
    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
};

TEST_F(PrintingRoadTest, ASaleThroughCreateOrderPrintsAndItsStoredOrderPrintsAgain) {
    storePrinter(1, QStringLiteral("Counter"), deviceJson(livePrinter(98), QStringLiteral("Receipt")));
    storePrinter(2, QStringLiteral("Front"), deviceJson(livePrinter(96), QStringLiteral("Receipt")), true,
                 QStringLiteral("Wifi"), -1, QStringLiteral("58"));
    storePrinter(3, QStringLiteral("Kitchen"), deviceJson(livePrinter(97), QStringLiteral("Kitchen")));

    // The sale, saved through the order holder as the payment page does.
    rodi::CreateOrderCubit cubit(saleServices());
    cubit.createOrder(sale());
    // Waits for either outcome, so a refused sale ends the wait at once and its message appears in
    // the assertion below.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<rodi::CreateOrderResult>(cubit.state()) ||
               std::holds_alternative<rodi::CreateOrderError>(cubit.state());
    }, 20000));
    // This points into the cubit's state, which stays as it is because the test gives the cubit no
    // further order.
    const auto* saved = std::get_if<rodi::CreateOrderResult>(&cubit.state());
    ASSERT_NE(saved, nullptr) << std::get<rodi::CreateOrderError>(cubit.state()).message.toStdString();
    const QString orderId = saved->order.orderID;
    const zt_core::StorePrintData store = buildStorePrintData(printingRoadMeta().store, printingRoadMeta().chain, QString());
    // The first print is built from what the cubit returned; the reprint further down is built
    // from what the back office gives back.
    const auto receipt = OrderPrintDataHelper(printSession())
                             .getOrderPrintData(saved->orderSummary, saved->order, saved->payments, std::nullopt, store);
    const auto ticket = KotPrintDataHelper(printSession()).getKotPrintData(saved->order, saved->orderSummary);
    PrintHelperOptions o = options();
    // The real layouts work with the session's store and company, so the empty session from
    // options() is replaced.
    o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return printingRoadMeta(); };
    EXPECT_TRUE(run(PrintHelper(printers(), o).printOrder(receipt, ticket)).success);
    // The receipt printers print the receipt and then open the drawer (a
    // cash line); the kitchen gets its ticket only.
    for (int n : {98, 96}) {
        // Document 0 is the receipt and document 1 the pulse. Later steps count on from there.
        ASSERT_EQ(documents(n).size(), 2u) << "receipt and pulse on " << n;
        EXPECT_TRUE(printed(n, 0).textLines().join('\n').contains("Tax Invoice"));
        EXPECT_FALSE(pulses(printed(n, 0)));
        EXPECT_TRUE(pulses(printed(n, 1))) << n;
    }
    ASSERT_EQ(documents(97).size(), 1u) << "the ticket alone";
    EXPECT_TRUE(printed(97, 0).textLines().join('\n').contains("Masala Tea"));
    EXPECT_FALSE(pulses(printed(97, 0)));

    // The stored order, read back from the back office: printed again.
    zt_core::OrderDetailRequest request;
    request.orderID = orderId;
    request.storeID = QStringLiteral("11");
    // The detail comes through the repository from the simulated back office, so the reprint also
    // depends on what the sale stored there.
    const zt_core::OrderDetail detail = zt_testing::await(
        use<zt_data_source::OrderRepository>()->fetchOrderDetail(backoffice_sim::DemoData::kChainId, request));
    ASSERT_EQ(detail.summary.orderID, orderId);
    const OrderPrintDataHelper reprints(printSession());
    const auto again = zt_testing::await(reprints.getOrderPrintDataFromOrderDetail(detail, detail.buildAmountDetail(), orderId));
    const auto againTicket = zt_testing::await(KotPrintDataHelper(printSession()).getKotPrintDataFromOrderDetail(detail, orderId));
    PrintHelper helper(printers(), o);
    EXPECT_TRUE(run(helper.printOrder(again)).success);
    EXPECT_TRUE(run(helper.printKot(againTicket)).success);
    // Receipt, pulse and reprint make three. The sale included cash, but the drawer opened with
    // its first print.
    ASSERT_EQ(documents(98).size(), 3u) << "a reprint opens no drawer";
    EXPECT_TRUE(printed(98, 2).textLines().join('\n').contains("Duplicate(1)Tax Invoice"));
    // Index 2 is the reprint on both receipt printers. On the kitchen printer, which got no pulse,
    // the second ticket is index 1.
    expectPaper(98, 2, QStringLiteral("reprint_receipt_80mm"), orderId);
    expectPaper(96, 2, QStringLiteral("reprint_receipt_58mm"), orderId);
    expectPaper(97, 1, QStringLiteral("reprint_kot_80mm"), orderId);

    // A refund of the tea, paid back in cash.
    zt_core::VoidPrintData refund;
    // The slip is filled by hand, for two pieces at 50 each, and takes its invoice number from the
    // stored order.
    refund.store = store;
    refund.header = {QStringLiteral("VOID INVOICE"), detail.summary.invoiceNumber, QStringLiteral("R-1")};
    refund.billing = {orderId, QStringLiteral("RF-1"), QString(), QString(), QString(), QStringLiteral("Anna"),
                      QStringLiteral("spilt")};
    zt_core::PrintItem tea;
    tea.name = QStringLiteral("Masala Tea");
    tea.quantity = QStringLiteral("2");
    tea.price = 50;
    refund.items = {tea};
    refund.total = QStringLiteral("100.0");
    refund.payments = {{QStringLiteral("PAYMENT_CASH"), 100}};
    EXPECT_TRUE(run(helper.printVoid(refund)).success);
    // The three earlier documents are followed by the slip at index 3 and the pulse at index 4. A
    // refund in cash opens the drawer just as a first cash sale does.
    ASSERT_EQ(documents(98).size(), 5u) << "the refund slip, then the pulse of its cash line";
    EXPECT_TRUE(pulses(printed(98, 4)));
    expectPaper(98, 3, QStringLiteral("refund_80mm"), orderId);

    // A stored proforma prints again, on every printer, as one that exists.
    ProformaData proforma;
    proforma.summary.proformaInvoiceID = QStringLiteral("PI-7");
    proforma.summary.PICreationTimeLocal = QStringLiteral("2026-12-15 11:30:00");
    proforma.summary.userName = QStringLiteral("Anna");
    zt_core::PIDetail lamp;
    lamp.productName = QStringLiteral("Lamp");
    lamp.quantityOrdered = 2;
    lamp.productValue = 100;
    lamp.soldIn = QStringLiteral("Piece");
    proforma.items = {lamp};
    proforma.amountDetail = zt_core::AmountDetail::amount(200);
    const auto stored = zt_testing::await(reprints.getProformaPrintDataFromDetail(proforma));
    EXPECT_TRUE(run(helper.printProforma(stored)).success);
    // The kitchen printer is in the list on purpose: unlike receipts and tickets, a proforma is
    // not routed by the printer's kind. back() picks the latest document on each.
    for (int n : {98, 96, 97}) {
        const QString paper = documents(n).back().textLines().join('\n');
        // Broken on its blanks where the 58 mm roll is too narrow for it.
        EXPECT_TRUE(paper.simplified().contains("This proforma invoice already exists.")) << n << paper.toStdString();
        // The id line is short enough for the narrow roll, so it is searched for without joining
        // lines.
        EXPECT_TRUE(paper.contains("PI ID:PI-7")) << n;
    }
}

// With the stored option to title tickets by printer, each kitchen printer's
// ticket carries that printer's stored name, not a placeholder.
TEST_F(PrintingRoadTest, EachKitchenTicketIsTitledWithItsPrintersName) {
    zt_core::ReceiptSettingsDTO setting;
    setting.ID = 1;
    setting.kotLabal = QStringLiteral("KOT");
    setting.usePrinterNameAsKOTLabel = 1;
    // The setting has to be in the database before the job starts, as the layout takes its title
    // from it.
    zt_testing::await(use<zt_database::ReceiptSettingDao>()->insertDto(setting));
    storePrinter(1, QStringLiteral("Grill Station"), deviceJson(livePrinter(23), QStringLiteral("Kitchen")));
    storePrinter(2, QStringLiteral("Bar"), deviceJson(livePrinter(24), QStringLiteral("Kitchen")));
    // The ticket data is titled "KOT 3" and the setting says "KOT", so either would show up if the
    // printer's name were not used.
    EXPECT_TRUE(run(PrintHelper(printers(), options()).printKot(kot())).success);
    for (const auto& [n, name] : {std::pair{23, "Grill Station"}, std::pair{24, "Bar"}}) {
        const QStringList lines = printed(n, 0).textLines();
        ASSERT_FALSE(lines.isEmpty()) << n;
        // The title is the first line of the paper; trimming removes the blanks that centre it.
        EXPECT_EQ(lines.first().trimmed(), QString::fromLatin1(name));
        EXPECT_TRUE(lines.join('\n').contains("Soup"));
    }
}

// The declaration printer the start-up installs for the shift dialogs.
TEST_F(PrintHelperRoadTest, TheInstalledDeclarationPrinterHeadsTheSlipWithTheLoadedSession) {
    storePrinter(1, QStringLiteral("Counter"), deviceJson(livePrinter(21), QStringLiteral("Receipt")));
    storePrinter(2, QStringLiteral("Kitchen"), deviceJson(livePrinter(22), QStringLiteral("Kitchen")));
    PrintHelperOptions o = options();
    o.makers.reset();  // the program's own slip
    // What comes back is a callable, the form in which the shift dialogs would use it, and not a
    // PrintHelper.
    const CashDeclarationPrinter printer = sessionCashDeclarationPrinter(o);
    // Turns the callable's outcome into the type run() accepts. Only success and message carry
    // meaning afterwards; the error type is left empty and nothingPrinted is a fixed false.
    const auto print = [&](bool opening, zt_auth::CashDeclarationResult result) {
        return run([](CashDeclarationPrinter p, bool opening, zt_auth::CashDeclarationResult r) -> QCoro::Task<GenericPrintResponse> {
            // The task is held in a local variable first and then awaited as an rvalue, so the
            // call and the wait are two separate steps.
            auto printing = p(opening, std::move(r), QStringLiteral("Anna"));
            const CashDeclarationPrintOutcome outcome = co_await std::move(printing);
            co_return GenericPrintResponse{outcome.success, std::nullopt, outcome.message, false};
        }(printer, opening, std::move(result)));
    };
    zt_auth::CashDeclarationResult closing;
    closing.declaredAmount = 3500;
    closing.systemAmount = 3700;
    // The variance is the declared amount less the system's: 3500 - 3700 = -200.
    closing.variance = -200;
    closing.varianceRemarks = QStringLiteral("float counted twice");

    // Before the session's store is loaded nothing prints, and the dialog
    // has no message but its own.
    auto& session = zt_auth::SessionManager::instance();
    // Read back from the preferences: a meta an earlier test loaded goes.
    session.reset();
    session.initialize();
    // The part that follows is about a missing store, so it would prove nothing if a session were
    // still cached.
    ASSERT_FALSE(session.cachedMeta().has_value());
    const GenericPrintResponse unloaded = print(false, closing);
    EXPECT_FALSE(unloaded.success);
    EXPECT_FALSE(unloaded.message.has_value());
    // The receipt printer is live and stored, so the empty list is due to the session and not to
    // the printer.
    EXPECT_TRUE(received(21).isEmpty());

    // From here on the session has its store. The callable was made before that and is used again
    // unchanged, so it reads the session at each call.
    storeSessionRecords();
    ASSERT_TRUE(session.cachedMeta().has_value());

    ASSERT_TRUE(print(false, closing).success);
    ASSERT_EQ(received(21).size(), 1);
    const QString slip = received(21).front();
    // The parts cover the store's heading, the kind of declaration, device and user, both amounts
    // and the remark, without fixing the layout between them.
    for (const char* part : {"Demo Retail", "Cash Declaration", "Close", "Device ID", "7", "Anna", "3500", "3700",
                             "float counted twice"}) {
        EXPECT_TRUE(slip.contains(QString::fromLatin1(part))) << part << " in " << slip.toStdString();
    }
    EXPECT_TRUE(received(22).isEmpty()) << "the kitchen printer gets no declaration";

    // A till movement prints as till management.
    zt_auth::CashDeclarationResult added;
    // The banking type changes the slip's title and kind, although the opening flag is false as it
    // was for the closing slip.
    added.bankingType = zt_auth::CashDeclarationBankingType::addMoney;
    added.declaredAmount = 200;
    ASSERT_TRUE(print(false, added).success);
    ASSERT_EQ(received(21).size(), 2);
    EXPECT_TRUE(received(21).back().contains("Till Management")) << received(21).back().toStdString();
    EXPECT_TRUE(received(21).back().contains("Add Money"));
}

namespace {

// A network printer on 127.0.0.1 at a port of the system's choosing, in the
// given mode; a printer that is "off" had its port closed again.
struct ModedPrinter {
    std::unique_ptr<LoopbackPrinter> printer;
    QString address;
    // An empty mode means switched off. The printer is started all the same, so the address is one
    // that existed and now refuses connections.
    static ModedPrinter start(std::optional<LoopbackPrinter::Behaviour> mode) {
        ModedPrinter made;
        made.printer = std::make_unique<LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        EXPECT_TRUE(made.printer->start());
        // Read before the printer may be destroyed below, because the stored row needs the address
        // in both cases.
        made.address = made.printer->endpoint();
        if (!mode) {
            made.printer.reset();  // switched off: nothing listens there any more
        } else {
            made.printer->setBehaviour(*mode);
        }
        return made;
    }
    // Unlike received(), this keeps line breaks and leaves out connections without text, so a
    // pulse is not counted as a document.
    QStringList documents() const {
        QStringList out;
        if (!printer) return out;
        for (const auto& connection : printer->connections()) {
            const QString text = EscPosDecoder::decode(connection.bytes).textLines().join('\n');
            if (!text.trimmed().isEmpty()) out << text;
        }
        return out;
    }
    // Searches the raw bytes for ESC p, 1B 70, without going through the decoder, so the pair is
    // found wherever it stands in a connection.
    bool pulsed() const {
        if (!printer) return false;
        for (const auto& connection : printer->connections()) {
            if (connection.bytes.contains(QByteArray("\x1b\x70", 2))) return true;
        }
        return false;
    }
};

}  // namespace

// A receipt printed nowhere is a failure of the sale even when its ticket
// printed, and a failed ticket beside a printed receipt is reported too:
// each document answers for itself. The real layouts print.
TEST_F(PrintingRoadTest, EachDocumentOfASaleAnswersForItself) {
    rodi::CreateOrderCubit cubit(saleServices());
    cubit.createOrder(sale());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::CreateOrderResult>(cubit.state()); },
                                      20000));
    // The sale is saved once and both cases print it, so their results differ by the state of the
    // printers alone.
    const auto& saved = std::get<rodi::CreateOrderResult>(cubit.state());
    const zt_core::StorePrintData store = buildStorePrintData(printingRoadMeta().store, printingRoadMeta().chain, QString());
    const auto receipt = OrderPrintDataHelper(printSession())
                             .getOrderPrintData(saved.orderSummary, saved.order, saved.payments, std::nullopt, store);
    const auto ticket = KotPrintDataHelper(printSession()).getKotPrintData(saved.order, saved.orderSummary);
    const QString orderId = saved.order.orderID;
    // Taken as the baseline, because the count that a saved sale starts with is set by the saving
    // and not by this test.
    const qint64 storedBefore = zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(orderId));
    LoopbackPrinter::Behaviour drops;
    // The connection is cut after 100 bytes, in the middle of the ticket, so connecting succeeds
    // and the printing fails.
    drops.dropAfterBytes = 100;

    struct Case {
        const char* name;
        std::optional<LoopbackPrinter::Behaviour> receiptMode, kitchenMode;  // none: switched off
        bool receiptPrinted, kotPrinted;
        QString message;
    };
    const Case cases[] = {
        {"dead receipt printer, live kitchen", std::nullopt, LoopbackPrinter::Behaviour{}, false, true,
         QStringLiteral("Receipt not printed: No receipt printer is available")},
        {"live receipt printer, kitchen drops", LoopbackPrinter::Behaviour{}, drops, true, false,
         QStringLiteral("Kitchen ticket not printed: The printer closed the connection before the document was printed")},
    };
    // Counts on across the cases, giving ids 11 and 12, then 13 and 14, so an id is not used again
    // for another printer.
    qint64 id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case's rows point at printers that no longer exist when the second case runs,
        // so they are removed.
        sql("DELETE FROM printers");
        // Both cases print the same order id. Without this, what the helper remembers of the first
        // case could make the second a reprint, which leaves the drawer shut.
        PrintHelper::clearReceiptPrintCountsForTesting();
        ModedPrinter front = ModedPrinter::start(c.receiptMode);
        ModedPrinter kitchen = ModedPrinter::start(c.kitchenMode);
        storePrinter(++id, QStringLiteral("Front"), deviceJson(front.address, QStringLiteral("Receipt")));
        storePrinter(++id, QStringLiteral("Kitchen"), deviceJson(kitchen.address, QStringLiteral("Kitchen")));
        PrintHelperOptions o = options();
        o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return printingRoadMeta(); };

        const GenericPrintResponse answer = run(PrintHelper(printers(), o).printOrder(receipt, ticket));
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.receiptPrinted, c.receiptPrinted);
        EXPECT_EQ(answer.kotPrinted, c.kotPrinted);
        EXPECT_EQ(answer.message.value_or(QString()), c.message);
        // The flag follows the receipt and not the whole job: in the first case the ticket did
        // come out, and the flag is true all the same.
        EXPECT_EQ(answer.nothingPrinted, !c.receiptPrinted) << "the receipt is offered again when it came out nowhere";
        const qint64 stored = zt_testing::await(use<zt_database::OrderDao>()->getNumReceiptPrints(orderId));
        // A receipt on paper adds one, and a failed one leaves the count alone, so a later print
        // is not marked as a duplicate by mistake.
        EXPECT_EQ(stored, c.receiptPrinted ? storedBefore + 1 : storedBefore);
        // The cash line opens the drawer only behind a printed receipt.
        EXPECT_EQ(front.pulsed(), c.receiptPrinted);
        // The kitchen printer stays without a pulse in both cases, although the sale holds a cash
        // line.
        EXPECT_FALSE(kitchen.pulsed());
        if (c.kotPrinted) {
            EXPECT_TRUE(kitchen.documents().join('\n').contains("Masala Tea"));
        }
        if (c.receiptPrinted) {
            EXPECT_TRUE(front.documents().join('\n').contains("Tax Invoice"));
        }
    }
}

// A product named with the drawer's own command prints its name, and the
// printer gets no drawer pulse from it (a card sale opens no drawer).
TEST_F(PrintingRoadTest, AProductNameCannotOpenTheDrawer) {
    ModedPrinter front = ModedPrinter::start(LoopbackPrinter::Behaviour{});
    storePrinter(1, QStringLiteral("Front"), deviceJson(front.address, QStringLiteral("Both")));
    zt_core::OrderPrintData sold = receipt(QStringLiteral("5001"), {"PAYMENT_CARD"});
    // The real layouts are in use here, so the receipt gets a store heading, which the marker
    // tests leave empty.
    sold.store = buildStorePrintData(printingRoadMeta().store, printingRoadMeta().chain, QString());
    zt_core::PrintItem tea;
    tea.price = 40;
    tea.quantity = QStringLiteral("1");
    sold.items = {tea};
    // Holds the bytes 1B 70 00 19 FA behind "Tea", which is the ESC/POS drawer command with its
    // parameters. It is put together from single characters because most of them are not
    // printable.
    const QString escP = QStringLiteral("Tea") + QChar(0x1B) + QStringLiteral("p") + QChar(0) + QChar(0x19) + QChar(0xFA);
    sold.items.front().name = escP;
    zt_core::KotPrintData ticket = kot();
    // The name goes into both documents, since receipt and ticket are laid out by different code.
    ticket.items.front().name = escP;
    PrintHelperOptions o = options();
    o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return printingRoadMeta(); };
    EXPECT_TRUE(run(PrintHelper(printers(), o).printOrder(sold, ticket)).success);
    // The printer is of the kind "Both", so one printer receives the two papers and both can be
    // checked on it.
    ASSERT_EQ(front.documents().size(), 2) << "receipt and ticket";
    // The control characters are dropped and the letter p, an ordinary character once ESC is gone,
    // stays behind the name.
    EXPECT_TRUE(front.documents()[0].contains("Teap")) << front.documents()[0].toStdString();
    EXPECT_TRUE(front.documents()[1].contains("Teap"));
    EXPECT_FALSE(front.pulsed()) << "no 1B 70 reached the printer";
}
