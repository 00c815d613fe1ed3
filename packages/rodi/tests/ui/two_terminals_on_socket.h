#pragma once

// Terminal 1201 on the store's socket through the app-wide holder (the
// fixture of two_terminals_fixture.h), with the reads the two-terminal tests
// compare: what this terminal, the other terminal's process and the
// simulator's ledger hold of the store's orders and tickets.

#include <algorithm>
#include <map>
#include <memory>
#include <variant>

#include "dining_terminal_process.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "two_terminals_fixture.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_database/daos/order_dao.h"

// One order as a terminal or the simulator holds it: its stored total, its
// lines and what they add up to.
struct HeldOrder {
    qint64 table = -1;
    double total = 0;
    int lines = 0;
    double linesAmount = 0;
    bool operator==(const HeldOrder&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const HeldOrder& o) {
    return out << "{table " << o.table << ", total " << o.total << ", lines " << o.lines << ", lines add up to "
               << o.linesAmount << "}";
}
using HeldOrders = std::map<QString, HeldOrder>;
inline std::ostream& operator<<(std::ostream& out, const HeldOrders& orders) {
    for (const auto& [id, o] : orders) out << id.toStdString() << " " << o << "; ";
    return out;
}

class TwoTerminalsOnSocketTest : public TwoTerminalsTest {
protected:
    void TearDown() override {
        office->realtimeHub()->setDeliverTwice(false);
        if (socket) {
            socket->close();
            zt_testing::await(use<rodi::DedoDodiSocketListener>()->stop());
        }
        socket.reset();
        TwoTerminalsTest::TearDown();
    }
    // This terminal on the store's socket, through the app-wide holder.
    void joinStore() {
        socket = std::make_unique<rodi::DedoDodiSocketOperationsBloc>(use<rodi::DedoDodiSocketListener>());
        socket->add(rodi::SyncDedoDodiPage{});
        ASSERT_TRUE(zt_testing::spinUntil([&] { return socket->currentStatus() == zt_core::WebSocketStatus::connected; },
                                          10000));
    }
    // A ticket of one line saved here as the billing screen saves it (the
    // order's amount: its sent lines and the new one), not yet told.
    static std::optional<zt_core::CreateKotCommand> saveKot(qint64 table, qint64 product, double qty, bool paper = true) {
        const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
        double sent = 0;
        if (const auto running = zt_testing::await(orders->getActiveOrderByTableId(table))) {
            for (const auto& line : zt_testing::await(orders->getItemsByOrderId(running->orderID))) sent += line.qty * line.price;
        }
        rodi::CreateKotCubit kot;
        zt_testing::await(kot.printKot(zt_core::AmountDetail::amount(sent + 100 * qty), {dish(product, qty)}, std::nullopt,
                                       "[]", "[]", paper, std::nullopt, table, QStringLiteral("T%1").arg(table), std::nullopt));
        const auto* printed = std::get_if<rodi::KotPrinted>(&kot.state());
        EXPECT_TRUE(printed);
        if (!printed) return std::nullopt;
        return printed->command;
    }
    // Saved here and told to the others; its order id.
    QString sendKot(qint64 table, qint64 product, double qty, bool paper = true) {
        const auto command = saveKot(table, product, qty, paper);
        if (!command) return {};
        socket->add(rodi::SyncKotPrintEvent{*command});
        return command->order.orderID;
    }
    // `qty` of the table's only line voided here and told to the others.
    void voidHere(qint64 table, double qty) {
        rodi::TableOrderCubit order;
        std::optional<rodi::TableOrderVoidKotSuccess> voided;
        QObject::connect(&order, &zt_core::StateNotifier::stateChanged, [&] {
            if (const auto* ok = std::get_if<rodi::TableOrderVoidKotSuccess>(&order.state())) voided = *ok;
        });
        zt_testing::await(order.loadItemsByTableId(table));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 1; }));
        order.toggleVoidMode();
        zt_core::CartItem line = order.current().items.front();
        line.qty = qty;
        order.addVoidItem(line);
        zt_testing::await(order.submitVoid(zt_core::AmountDetail::amount(100 * qty)));
        ASSERT_TRUE(voided) << order.current().error.value_or("-").toStdString();
        for (const auto& record : voided->syncData) socket->add(rodi::SyncVoidKotEvent{record});
        order.close();
    }
    // The text lines a kitchen printer put on paper, trimmed, blank ones left out.
    static QStringList paperLines(const backoffice_sim::LoopbackPrinter& printer) {
        QStringList out;
        for (const auto& connection : printer.connections()) {
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
                if (line.kind == backoffice_sim::PrintedLine::Kind::text && !line.text.trimmed().isEmpty()) {
                    out << line.text.trimmed();
                }
            }
        }
        return out;
    }
    // How often the order's ticket went to the printer's paper.
    static int ticketsOnPaper(const backoffice_sim::LoopbackPrinter& printer, const QString& order) {
        const QStringList lines = paperLines(printer);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&order](const QString& line) {
            return line.contains(QStringLiteral("Bill No.:") + order);
        }));
    }
    // The tickets of an order as the other terminal has them, by number.
    static std::map<qint64, zt_core::Json> ticketsThere(rodi_testing::DiningTerminalProcess& other, const QString& order) {
        std::map<qint64, zt_core::Json> out;
        for (const auto& k : other.command(QStringLiteral("kots")).value("kots", zt_core::Json::array())) {
            if (QString::fromStdString(k.value("orderID", std::string())) == order) out[k.value("kotNumber", qint64{-1})] = k;
        }
        return out;
    }
    // One of them; an empty object when it has none of that number.
    static zt_core::Json ticketThere(rodi_testing::DiningTerminalProcess& other, const QString& order, qint64 number) {
        const auto tickets = ticketsThere(other, order);
        const auto it = tickets.find(number);
        return it == tickets.end() ? zt_core::Json::object() : it->second;
    }
    static zt_core::Json orderThere(rodi_testing::DiningTerminalProcess& other, const QString& order) {
        for (const auto& o : other.command(QStringLiteral("orders")).value("orders", zt_core::Json::array())) {
            if (QString::fromStdString(o.value("orderID", std::string())) == order) return o;
        }
        return zt_core::Json::object();
    }
    // The tickets of an order as this terminal has them: number → the
    // products of its lines, sorted.
    static std::map<qint64, std::vector<qint64>> ticketsHere(const QString& order) {
        const auto orders = use<zt_data_source::DedoDodiOrderRepository>();
        std::map<qint64, std::vector<qint64>> out;
        for (const auto& k : zt_testing::await(orders->getKotsByOrderId(order))) {
            std::vector<qint64> products;
            for (const auto& line : zt_testing::await(orders->getOrderItemDTOsByKot(k.kotNumber, order))) {
                products.push_back(line.productID);
            }
            std::sort(products.begin(), products.end());
            out[k.kotNumber] = products;
        }
        return out;
    }
    static std::map<qint64, std::vector<qint64>> productsOf(const std::map<qint64, zt_core::Json>& tickets) {
        std::map<qint64, std::vector<qint64>> out;
        for (const auto& [number, k] : tickets) {
            std::vector<qint64> products = k.value("products", std::vector<qint64>{});
            std::sort(products.begin(), products.end());
            out[number] = products;
        }
        return out;
    }
    static std::size_t queuedHere() {
        return zt_testing::await(use<zt_data_source::DedoDodiSocketSyncRepository>()->getPendingTasks()).size();
    }

    // Every order of the store: as this terminal stores it, as the other's
    // process answers "orders", and as the simulator would tell a terminal
    // that connects now.
    static HeldOrders ordersHere() {
        const auto repository = use<zt_data_source::DedoDodiOrderRepository>();
        HeldOrders out;
        for (const auto& order : zt_testing::await(use<zt_database::OrderDao>()->getAll())) {
            HeldOrder held{order.tableID, order.totalAmount, 0, 0};
            for (const auto& line : zt_testing::await(repository->getItemsByOrderId(order.orderID))) {
                ++held.lines;
                held.linesAmount += line.qty * line.price;
            }
            out[order.orderID] = held;
        }
        return out;
    }
    static HeldOrders ordersThere(rodi_testing::DiningTerminalProcess& other) {
        HeldOrders out;
        for (const auto& o : other.command(QStringLiteral("orders")).value("orders", zt_core::Json::array())) {
            out[QString::fromStdString(o.value("orderID", std::string()))] =
                HeldOrder{o.value("tableID", qint64{-1}), o.value("totalAmount", 0.0), o.value("lines", 0),
                          o.value("linesAmount", 0.0)};
        }
        return out;
    }
    HeldOrders ordersInSimulator() const {
        const zt_core::Json store =
            office->realtimeHub()->diningLedger("3", "12").deviceConnection(zt_core::Json::object())["storeDetails"];
        const auto number = [](const zt_core::Json& v) {
            return v.is_number() ? v.get<double>() : v.is_string() ? QString::fromStdString(v.get<std::string>()).toDouble() : 0.0;
        };
        HeldOrders out;
        for (const auto& s : store["orderSummary"]) {
            out[QString::fromStdString(s.value("orderID", std::string()))] =
                HeldOrder{static_cast<qint64>(number(s.value("tableID", zt_core::Json(-1)))), number(s.value("totalAmount", zt_core::Json(0))),
                          0, 0};
        }
        for (const auto& line : store["orderItems"]) {
            HeldOrder& held = out[QString::fromStdString(line.value("orderID", std::string()))];
            ++held.lines;
            held.linesAmount += (number(line.value("qty", zt_core::Json(0))) - number(line.value("voidQty", zt_core::Json(0)))) *
                                number(line.value("price", zt_core::Json(0)));
        }
        return out;
    }

    std::unique_ptr<rodi::DedoDodiSocketOperationsBloc> socket;
};
