/*
 * Runs a billing page's restaurant operations without a window, against a recording host, a
 * recording sync service and printers that listen on loopback addresses. A test opens a page state
 * for a table, adds cart lines, calls an operation, and then reads the outcome from the host's
 * snacks and actions, the service's calls, the database rows and the bytes a printer received. The
 * page state works on the host and the socket holder it is given, so both have to outlive it:
 * open() wires them together and TearDown drops the page state first.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QHostAddress>
#include <QStringList>

#include "zt_testing/test_support.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "socket_operations_fixture.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"
#include "zt_core/preference/app_preference.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_sync/download/sync_table_data.h"

namespace rodi_testing {

// A billing page's screen as the restaurant operations see it: what it was
// asked to show and do, in order.
class RestaurantHost : public rodi::BillingPageHost {
public:
    QStringList snacks;     // "<kind> <text>", kind e/s/w
    QStringList actions;    // progress, navigation, dialogs
    bool current = true;    // the page's route is on top
    bool sheetOpen = false;  // a price-detail sheet is open
    std::optional<QString> reason;  // the void reason the picker answers
    std::function<void()> confirmPrintBill;  // the print-bill dialog's main button
    // What stillShown answers; setting it to false plays a page that has already gone.
    bool shown = true;

    bool stillShown() const override { return shown; }
    bool isLargeWindow() const override { return true; }
    void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) override {
        // The prefix keeps the kind in the text, so one string comparison checks both: a success
        // "KOT Saved" is written as "s KOT Saved". A kind that is neither success nor warning
        // falls through to "e ".
        snacks << (kind == SnackKind::success ? "s " : kind == SnackKind::warning ? "w " : "e ") + message;
    }
    void showProgress(const QString& text) override { actions << "progress " + text; }
    void hideProgress() override { actions << "hide progress"; }
    void closePage() override { actions << "close page"; }
    // The three checks before a sale finish at once with a good answer, so no test here is held up
    // by a sync, a counter choice or an unopened shift.
    QCoro::Task<void> ensureMandatorySync() override { co_return; }
    QCoro::Task<bool> ensureCounterSelectedAndResync() override { co_return true; }
    QCoro::Task<bool> ensureDayAndShiftOpened() override { co_return true; }
    void clearSearchText() override {}
    void scrollCategoryIntoView(int) override {}
    bool isCurrentRoute() const override { return current; }
    void popToTables() override { actions << "pop to tables"; }
    void closeTopRoute() override { actions << "close top route"; }
    bool closeViewDetailSheet() override {
        const bool was = sheetOpen;
        // Cleared before answering, so a second call returns false and writes no action. The
        // caller uses the answer to decide whether it has to wait for the sheet.
        sheetOpen = false;
        if (was) actions << "close sheet";
        return was;
    }
    void showPrintBillConfirmation(bool shouldPrint, std::function<void()> onConfirm) override {
        actions << (shouldPrint ? "print bill?" : "save order?");
        // Kept, not run: the test plays the user and calls confirmPrintBill itself. It is empty
        // until a dialog was asked for, and calling an empty std::function throws.
        confirmPrintBill = std::move(onConfirm);
    }
    QCoro::Task<std::optional<QString>> pickVoidReason() override {
        actions << "void reason?";
        co_return reason;
    }
    void showPrinterError(const rodi::GenericPrintResponse& response, std::function<void()> = {}) override {
        // A good response leaves no trace, so "printer error" in the actions stands for a failed
        // print. The callback that comes with the response is dropped.
        if (!response.success) actions << "printer error";
    }
};

// The restaurant store (12) with its first sync's tables in a real file,
// the captain app and kitchen tickets on, the socket holder sending through
// a recording service, kitchen tickets printed on loopback printers at
// 127.0.104.x:9100 through the real layouts.
class RestaurantBillingTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        auto& session = zt_auth::SessionManager::instance();
        session.setStoreID(12);
        session.setDeviceId(QStringLiteral("1201"));
        // The store id goes into the preferences as well as the session, and the two have to agree
        // on 12.
        prefs()->putInt(QStringLiteral("store_id"), 12);
        prefs()->putInt(QStringLiteral("enableCaptainApp"), 1);
        prefs()->putInt(QStringLiteral("enableKotPrint"), 1);
        download<zt_sync::SyncTableData>();
        service = std::make_shared<RecordingSyncService>();
        service->connected = true;
        listener = fineDiningListener(*office);
        socket = std::make_unique<rodi::DedoDodiSocketOperationsBloc>(listener, service);
    }
    void TearDown() override {
        // The page state goes first because it holds the raw pointer open() gave it to the socket
        // holder. The check on socket covers a SetUp that stopped early, since TearDown runs after
        // that too.
        state.reset();
        if (socket) socket->close();
        socket.reset();
        printers.clear();
        UseCaseTest::TearDown();
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }

    // The page state of `param` (none: a plain sale) over the host, opened.
    rodi::BillingPageState& open(std::shared_ptr<const rodi::BillingParam> param) {
        // A second open() replaces the page: the new state is built before the old one is
        // destroyed, and references returned earlier end there. Both work on the same host object,
        // which is why tests clear it by assigning a fresh value to it.
        state = std::make_unique<rodi::BillingPageState>(std::move(param), host);
        rodi::BillingRestaurant& restaurant = state->restaurant();
        // The holder and the services go in before initState, so whatever it starts already finds
        // the test's versions of them.
        restaurant.setSocketOperations(socket.get());
        restaurant.setServices(restaurantServices());
        state->initState();
        return *state;
    }
    // Print jobs with a session of their own; the sheet's wait only written down.
    rodi::BillingRestaurantServices restaurantServices() {
        rodi::BillingRestaurantServices services;
        services.printHelper = [](rodi::GetPrinterCubit& p) {
            rodi::PrintHelperOptions o;
            o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return zt_core::SessionMeta{}; };
            o.isFineDining = [] { return true; };
            return std::make_unique<rodi::PrintHelper>(p, std::move(o));
        };
        services.printSession = [] {
            rodi::PrintSessionValues v;
            v.userName = QStringLiteral("Anna");
            // A fixed clock keeps the printed time the same on every run.
            v.now = [] { return QStringLiteral("2026-12-17 09:00:00"); };
            return v;
        };
        // Returns without waiting, so a test can check the length of a pause without spending it:
        // closing a price sheet leaves 250 in pauses.
        services.pause = [this](std::chrono::milliseconds d) -> QCoro::Task<void> {
            pauses.push_back(static_cast<qint64>(d.count()));
            co_return;
        };
        return services;
    }
    // The name follows from the id, so table(17) is "T17". Without further arguments the table is
    // empty and has no order; a running table needs both the status and the order id.
    static std::shared_ptr<const rodi::BillingParam> table(qint64 id, zt_core::TableStatus status = zt_core::TableStatus::empty,
                                                           std::optional<QString> orderId = std::nullopt) {
        return std::make_shared<rodi::DedoDodiBillingParam>(status, QStringLiteral("T%1").arg(id), id, orderId);
    }

    static zt_core::CartItem dish(qint64 id, double qty, double price = 100) {
        zt_core::CartItem line;
        line.productId = id;
        line.name = QStringLiteral("Dish %1").arg(id);
        // Price and mrp are equal, so a line carries no markdown of its own: dish(1, 2) with
        // dish(2, 1) comes to 2 x 100 + 1 x 100 = 300.
        line.qty = qty;
        line.price = price;
        line.mrp = price;
        return line;
    }
    // New lines into the page's cart, priced.
    void addLines(std::vector<zt_core::CartItem> lines, rodi::BillingPageState* on = nullptr) {
        // Tests with a real page pass its state here, because the fixture's own state is null
        // until open() has run.
        rodi::BillingPageState& page = on ? *on : *state;
        for (zt_core::CartItem& line : lines) {
            // Copied first, because the line is moved from in the same call that needs the
            // quantity, and the order in which arguments are evaluated is not fixed.
            const double qty = line.qty;
            page.holders().cart().add(rodi::cart::AddItemEvent(rodi::cart::lineOf(std::move(line)), qty));
        }
        // Pricing runs behind the cart, so wait for a total above zero before a test acts on it.
        // Lines that come to a total of 0 would time out here.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto* items = page.holders().cart().itemState();
            return items && items->items->size() >= 1 && page.holders().calculateCart().state().amountDetail.total() > 0;
        }));
    }

    // A live kitchen printer on 127.0.104.<n>, at a port the system picks,
    // stored as printer `id`; `live` off stores it where nothing listens;
    // `type` "Receipt" prints bills.
    void kitchenPrinter(int n, qint64 id, bool live = true, const QString& type = QStringLiteral("Kitchen")) {
        const QString host = zt_testing::shardLoopbackHost(QStringLiteral("127.0.104.%1").arg(n));
        QString address = host;
        if (live) {
            auto printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(host), 0);
            QString error;
            ASSERT_TRUE(printer->start(&error)) << error.toStdString();
            // The port is asked for as 0, so the real one is known only after start(). A printer
            // that is not live keeps the bare host as its address and gets no entry in printers,
            // so received(n) throws for it.
            address = printer->endpoint();
            printers[n] = std::move(printer);
        }
        zt_core::PrinterData p;
        p.printerID = id;
        p.printerName = QStringLiteral("Kitchen %1").arg(n);
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        // The address fills both the name and the address field, as %1 stands there twice. The
        // two-argument arg() replaces everything in one pass, so the inserted text is not searched
        // for markers again.
        p.printerDeviceMeta = QStringLiteral(
                                  R"({"name":"%1","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"%2"})")
                                  .arg(address, type);
        p.isActive = true;
        p.printerConfigID = -1;
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<rodi::PrinterUseCase>()->insertPrinter(p))));
    }
    // The text lines printer n received, one entry per document.
    QStringList received(int n) const {
        // Each connection counts as one document, and its trimmed text lines are joined with a
        // bar, as in "KOT|T4|...". A connection that brought no text is left out, so this list can
        // be shorter than the list of connections.
        QStringList out;
        for (const auto& connection : printers.at(n)->connections()) {
            QStringList parts;
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
                if (line.kind == backoffice_sim::PrintedLine::Kind::text && !line.text.trimmed().isEmpty()) parts << line.text.trimmed();
            }
            if (!parts.isEmpty()) out << parts.join(QLatin1Char('|'));
        }
        return out;
    }

    // A new document came to printer n (more than `before`) and every
    // connection to it is closed, so the last one is whole.
    bool documentArrived(int n, qsizetype before) const {
        // Text shows up while the sender is still writing, so the count alone could let a test
        // read half a ticket. `before` is a size of received(n), not a number of connections: with
        // 1, a second document has to arrive. The answer is false when the wait runs out.
        return zt_testing::spinUntil([&] {
            const auto& p = *printers.at(n);
            return received(n).size() > before && p.closedCount() == static_cast<int>(p.connections().size());
        });
    }
    static std::vector<zt_database::Kots> kotsOf(const QString& order) {
        return zt_testing::await(use<zt_database::KotDao>()->getKotsByOrder(order));
    }
    static std::optional<zt_database::Orders> orderRow(const QString& id) {
        return zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(id));
    }
    static QString tableStatus(qint64 id) {
        // The table has to be among those SetUp downloaded, because the row is dereferenced
        // directly.
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(id))->currentTableStatus;
    }
    rodi::CreateKotCubit& kots() { return state->holders().createKot(); }
    rodi::TableOrderCubit& tableOrder() { return state->holders().tableOrder(); }
    // The service calls that start with `prefix`.
    QStringList calls(const QString& prefix) const {
        // Keeps the order of the calls, so front() is the earliest match. The prefix is compared
        // from the start of the entry, which holds the call's name followed by its values.
        QStringList out;
        for (const QString& c : service->calls) {
            if (c.startsWith(prefix)) out << c;
        }
        return out;
    }

    // Declared ahead of socket and state: members are destroyed in reverse order, so the page
    // state goes before the things it points to.
    RestaurantHost host;
    std::shared_ptr<RecordingSyncService> service;
    std::shared_ptr<FineDiningTestListener> listener;
    std::unique_ptr<rodi::DedoDodiSocketOperationsBloc> socket;
    std::unique_ptr<rodi::BillingPageState> state;
    std::map<int, std::unique_ptr<backoffice_sim::LoopbackPrinter>> printers;
    // Milliseconds of each wait the page asked for, in order, written by the pause service.
    std::vector<qint64> pauses;
};

}  // namespace rodi_testing
