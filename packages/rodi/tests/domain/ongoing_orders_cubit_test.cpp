// The running-orders holder over a fed list: sorting, the three filters, the
// remembered selection across reloads, and the QSR completion payload.

#include <gtest/gtest.h>

#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "zt_testing/test_support.h"

namespace {

using rodi::OngoingOrdersCubit;
using rodi::OngoingOrdersLoaded;

// Each entry in lines becomes one item with that status. Leaving paid out means the order has no
// payment status at all, which differs from an empty one. The time is stored as given, so a test
// can pass text that is no time.
zt_core::OngoingOrderDTO runningOrder(const char* id, const char* type, const char* time = "2026-12-17 10:00:00",
                                      std::optional<QString> paid = std::nullopt, std::vector<const char*> lines = {},
                                      const char* table = "") {
    zt_core::OngoingOrderDTO o;
    o.order.orderID = QString::fromLatin1(id);
    o.order.orderType = QString::fromLatin1(type);
    o.order.creationTimeLocal = QString::fromLatin1(time);
    o.order.paymentStatus = paid;
    o.table.currentTableStatus = QString::fromLatin1(table);
    for (const char* status : lines) {
        zt_core::OrderItemDTO line;
        line.itemStatus = QString::fromLatin1(status);
        o.items.push_back(line);
    }
    return o;
}

// A holder whose stream the test feeds.
struct FedHolder {
    // The service lambdas capture this, so a FedHolder has to stay where it was built; the tests
    // keep it as a local variable.
    FedHolder() {
        rodi::OngoingOrdersServices s;
        s.observe = [this](zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                           zt_data_source::StreamError) {
            // Keeps the data callback so that a test can push a list by calling feed. It is set
            // when observe runs, which is why the constructor ends by starting the watch. The
            // error callback is not kept, so these tests feed data alone.
            feed = std::move(onData);
            return std::make_unique<QObject>();
        };
        // Reads stored at the moment of the call, so a test fills it just before it calls
        // fetchOrders. kotsByOrderId below does the same with kots and ignores the id it is given.
        s.execute = [this]() -> QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> { co_return stored; };
        s.kotsByOrderId = [this](QString) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::KotDTO>>> {
            co_return zt_core::Result<std::vector<zt_core::KotDTO>>{kots};
        };
        cubit = std::make_unique<OngoingOrdersCubit>(s);
        // Connected before watchOrders, so anything emitted while the watch starts is counted too.
        // The tests therefore compare with a count taken earlier, not with a fixed number.
        QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [this] { ++emitted; });
        cubit->watchOrders();
    }
    // std::get throws if the state is not the loaded one, so a list must have arrived first. The
    // tests call this again after each action instead of holding on to the reference.
    const OngoingOrdersLoaded& loaded() const { return std::get<OngoingOrdersLoaded>(cubit->state()); }
    QStringList ids(const std::vector<zt_core::OngoingOrderDTO>& orders) const {
        QStringList out;
        for (const auto& o : orders) out << o.order.orderID;
        return out;
    }
    zt_data_source::StreamData<std::vector<zt_core::OngoingOrderDTO>> feed;
    std::vector<zt_core::OngoingOrderDTO> stored;
    std::vector<zt_core::KotDTO> kots;
    // Declared after feed, stored and kots, so it is destroyed before the data its services read.
    std::unique_ptr<OngoingOrdersCubit> cubit;
    int emitted = 0;
};

TEST(OngoingOrdersCubitTest, SortsNewestFirstWithUnreadableTimesOnTop) {
    FedHolder h;
    // D has an empty time and E has "soon"; neither can be read, so both go above the newest
    // order. C and F share 11:00 and fall back to their ids.
    h.feed({runningOrder("A", "DINE_IN", "2026-12-17 10:00:00"), runningOrder("B", "DINE_IN", "2026-12-17 12:00:00"),
            runningOrder("C", "DINE_IN", "2026-12-17 11:00:00"), runningOrder("D", "DINE_IN", ""),
            runningOrder("F", "DINE_IN", "2026-12-17 11:00:00"), runningOrder("E", "DINE_IN", "soon")});
    EXPECT_EQ(h.ids(h.loaded().orders), (QStringList{"D", "E", "B", "C", "F", "A"})) << "equal times by order id";
    // An empty list is still a loaded state, just with no orders and no selection.
    h.feed({});
    EXPECT_TRUE(h.loaded().orders.empty());
    EXPECT_FALSE(h.loaded().selectedOrder.has_value());
}

TEST(OngoingOrdersCubitTest, FiltersOnRead) {
    struct Case {
        // Compared with the order type ignoring case and underscores, so TAKE_AWAY, TakeAway and
        // takeaway all pass TAKEAWAY. DELIVERY also takes HOME_DELIVERY, and ALL lets any of the
        // types below through.
        const char* filter;
        // When both this and the slot are set, an order must pass both: the last row is paid but
        // fails on its table's status.
        std::optional<zt_core::TableStatus> table;
        // Holds a payment or a preparation key. An order without a payment status counts as
        // UNPAID. PREPARED needs every line prepared and at least one line, so PREPARED with
        // DELIVERED fails; for PREPARING one matching line is enough.
        std::optional<QString> slot;
        zt_core::OngoingOrderDTO order;
        bool passes;
    } cases[] = {
        {"TAKEAWAY", {}, {}, runningOrder("1", "TAKE_AWAY"), true},
        {"TAKEAWAY", {}, {}, runningOrder("1", "TakeAway"), true},
        {"TAKEAWAY", {}, {}, runningOrder("1", "takeaway"), true},
        {"DELIVERY", {}, {}, runningOrder("1", "HOME_DELIVERY"), true},
        {"DINE_IN", {}, {}, runningOrder("1", "QSR"), false},
        {"ALL", {}, {}, runningOrder("1", "QSR"), true},
        {"ALL", {}, QStringLiteral("UNPAID"), runningOrder("1", "QSR"), true},
        {"ALL", {}, QStringLiteral("UNPAID"), runningOrder("1", "QSR", "", QStringLiteral("unpaid")), true},
        {"ALL", {}, QStringLiteral("PAID"), runningOrder("1", "QSR", "", QStringLiteral("paid")), true},
        {"ALL", {}, QStringLiteral("PREPARED"), runningOrder("1", "QSR"), false},
        {"ALL", {}, QStringLiteral("PREPARED"), runningOrder("1", "QSR", "", {}, {"PREPARED", "DELIVERED"}), false},
        {"ALL", {}, QStringLiteral("PREPARED"), runningOrder("1", "QSR", "", {}, {"prepared", "PREPARED"}), true},
        {"ALL", {}, QStringLiteral("PREPARING"), runningOrder("1", "QSR", "", {}, {"DELIVERED", "preparing"}), true},
        {"ALL", zt_core::TableStatus::orderRunning, QStringLiteral("PAID"),
         runningOrder("1", "DINE_IN", "", QStringLiteral("PAID"), {}, "ORDER_RUNNING"), true},
        {"ALL", zt_core::TableStatus::orderRunning, QStringLiteral("PAID"),
         runningOrder("1", "DINE_IN", "", std::nullopt, {}, "ORDER_RUNNING"), false},
        {"ALL", zt_core::TableStatus::orderRunning, QStringLiteral("PAID"),
         runningOrder("1", "DINE_IN", "", QStringLiteral("PAID"), {}, "BILL_PRINTED"), false},
    };
    for (const Case& c : cases) {
        // passes works on the state alone, so no holder or feed is needed here.
        OngoingOrdersLoaded s;
        s.selectedFilter = QString::fromLatin1(c.filter);
        s.selectedTableStatus = c.table;
        s.selectedPaymentStatus = c.slot;
        EXPECT_EQ(s.passes(c.order), c.passes) << c.filter << " " << c.order.order.orderType.toStdString() << " "
                                               << c.slot.value_or("-").toStdString();
    }
}

TEST(OngoingOrdersCubitTest, TheSelectionIsRememberedAcrossReloadsAndDroppedWhenFilteredOut) {
    FedHolder h;
    // A is DINE_IN and PAID, while B is TAKE_AWAY with no payment status, so each filter used
    // below can tell them apart.
    const auto a = runningOrder("A", "DINE_IN", "2026-12-17 10:00:00", QStringLiteral("PAID"));
    const auto b = runningOrder("B", "TAKE_AWAY", "2026-12-17 11:00:00");
    h.feed({a, b});
    h.cubit->selectOrder(QStringLiteral("A"));
    ASSERT_TRUE(h.loaded().selectedOrder.has_value());
    const int before = h.emitted;
    h.cubit->selectOrder(QStringLiteral("Z"));
    EXPECT_EQ(h.emitted, before) << "an unknown id changes nothing";
    h.cubit->selectFilter(QStringLiteral("ALL"));
    EXPECT_EQ(h.emitted, before) << "the same key again emits nothing";

    // DINE_IN + PAID keep A; a reload through fetchOrders resets the filters and keeps A.
    h.cubit->selectFilter(QStringLiteral("DINE_IN"));
    h.cubit->selectPaymentStatusFilter(QStringLiteral("PAID"));
    EXPECT_EQ(h.loaded().selectedOrder->order.orderID, "A");
    // fetchOrders takes its list from execute, not from the feed, so stored has to be filled
    // first.
    h.stored = {a, b};
    zt_testing::await(h.cubit->fetchOrders());
    EXPECT_EQ(h.loaded().selectedFilter, "ALL");
    EXPECT_FALSE(h.loaded().selectedTableStatus.has_value());
    EXPECT_FALSE(h.loaded().selectedPaymentStatus.has_value());
    ASSERT_TRUE(h.loaded().selectedOrder.has_value());
    EXPECT_EQ(h.loaded().selectedOrder->order.orderID, "A");

    // A key that excludes A clears it in that one emission.
    const int now = h.emitted;
    h.cubit->selectFilter(QStringLiteral("TAKEAWAY"));
    // The new filter and the dropped selection must arrive together; two emissions would show a
    // state whose selected order its own filter excludes.
    EXPECT_EQ(h.emitted, now + 1);
    EXPECT_FALSE(h.loaded().selectedOrder.has_value());
    EXPECT_FALSE(h.cubit->rememberedOrderId().has_value());

    // Absent from a reload: none, and the remembered id cleared.
    h.cubit->selectFilter(QStringLiteral("ALL"));
    h.cubit->selectOrder(QStringLiteral("A"));
    // A feed leaves the filters alone, unlike fetchOrders, which resets them. ALL is selected
    // here, so A is dropped purely because it is missing from the list.
    h.feed({b});
    EXPECT_FALSE(h.loaded().selectedOrder.has_value());
    EXPECT_FALSE(h.cubit->rememberedOrderId().has_value());
    // Present but filtered out by the kept filters: cleared too.
    h.feed({a, b});
    // Needed again: A is back in the list, but its remembered id was cleared, so its return does
    // not select it.
    h.cubit->selectOrder(QStringLiteral("A"));
    h.cubit->selectPaymentStatusFilter(QStringLiteral("PAID"));
    // The same order without its payment status. It then counts as unpaid and fails the PAID
    // filter, which the feed keeps.
    auto unpaid = a;
    unpaid.order.paymentStatus.reset();
    h.feed({unpaid, b});
    EXPECT_FALSE(h.loaded().selectedOrder.has_value());
    EXPECT_FALSE(h.cubit->rememberedOrderId().has_value());
}

TEST(OngoingOrdersCubitTest, QsrCompletionPayload) {
    FedHolder h;
    auto order = runningOrder("Q1", "QSR");
    zt_core::OrderItemDTO bundle, plain;
    // A comma-separated text: the parts are trimmed and x is dropped because it is no number,
    // which leaves 2 and 3.
    bundle.bundleKotSubIds = zt_core::Json(" 2, 3,x");
    bundle.kotNumber = 1;
    plain.kotNumber = 1;
    zt_core::OrderItemDTO second;
    second.kotNumber = 2;
    second.kotSubId = 2;
    order.items = {bundle, plain, second};
    auto payload = zt_testing::await(h.cubit->buildQsrCompletionPayload(order));
    ASSERT_TRUE(zt_core::isResult(payload));
    // Refers into payload, which is assigned again below, so p must not be read after that.
    const auto& p = std::get<zt_core::Result<rodi::QsrCompletionPayload>>(payload).data;
    // The bundle gives 2 and 3 in their written order. The 2 of the last line is already there and
    // is not repeated, and 1 comes from a line that sets no sub id.
    EXPECT_EQ(p.kotSubIds, (std::vector<qint64>{2, 3, 1}));
    EXPECT_EQ(p.kotNumbers, (std::vector<qint64>{1, 2})) << "no stored KOTs: the lines' numbers";
    // Once KOTs are stored, their numbers replace those of the lines. Both carry 7, which is
    // listed once.
    h.kots = {zt_core::KotDTO{}, zt_core::KotDTO{}};
    h.kots[0].kotNumber = 7;
    h.kots[1].kotNumber = 7;
    payload = zt_testing::await(h.cubit->buildQsrCompletionPayload(order));
    EXPECT_EQ(std::get<zt_core::Result<rodi::QsrCompletionPayload>>(payload).data.kotNumbers, (std::vector<qint64>{7}));
    // An order without items is an error even though KOTs are still stored for it.
    order.items.clear();
    payload = zt_testing::await(h.cubit->buildQsrCompletionPayload(order));
    ASSERT_FALSE(zt_core::isResult(payload));
    EXPECT_EQ(std::get<zt_core::Error<rodi::QsrCompletionPayload>>(payload).message, "No order found");
    EXPECT_EQ(std::get<zt_core::Error<rodi::QsrCompletionPayload>>(payload).code, -1);
}

}  // namespace
