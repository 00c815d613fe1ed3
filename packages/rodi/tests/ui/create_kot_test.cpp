/*
 * Drives a CreateKotCubit through ticket printing, billing and re-opening, then checks the states
 * it emitted against the rows and counters left in the database and preferences. Tests seed tables
 * and orders through the DAOs, attach a KotStates recorder to the cubit before the first call, and
 * await the returned work so that the save is over before anything is read back. Failures and
 * races are staged in SQL: triggers that abort or insert, and a renamed table. The line-building
 * test needs no cubit and calls buildOrderItemsFromCart directly.
 */
#include <variant>

#include <QRegularExpression>

#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "use_cases_fixture.h"
#include "zt_core/preference/app_preference.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/table_dao.h"

using namespace rodi;

namespace {

// Every state the holder emits, in order.
struct KotStates {
    // The connected lambda keeps `this` and a reference to the holder, so a KotStates has to stay
    // where it was built and must not be gone while the holder can still emit. It is attached
    // after the cubit is constructed, so the cubit's initial state is not in `seen`.
    explicit KotStates(CreateKotCubit& holder) {
        QObject::connect(&holder, &zt_core::StateNotifier::stateChanged,
                         [this, &holder] { seen.push_back(holder.state()); });
    }
    // Gives null both when nothing was emitted and when the newest state is of another kind, which
    // lets ASSERT_TRUE check the kind. The pointer leads into `seen`: the next emission or a
    // clear() can invalidate it, so tests copy what they need before calling the cubit again.
    template <typename S>
    const S* last() const {
        return seen.empty() ? nullptr : std::get_if<S>(&seen.back());
    }
    // The state kinds by index, e.g. {1, 1, 2} for Loading, Loading, KotPrinted.
    std::vector<std::size_t> kinds() const {
        std::vector<std::size_t> out;
        for (const auto& s : seen) out.push_back(s.index());
        return out;
    }
    // Tests clear this between steps so that `kinds()` covers one call and `last()` cannot report
    // a state left from the step before.
    std::vector<CreateKotState> seen;
};

// Positions of the alternatives inside the CreateKotState variant. They have to follow its
// declaration order: inserting or moving an alternative there shifts these numbers, and the
// comparisons would then check the wrong kinds.
constexpr std::size_t kLoading = 1, kKot = 2, kTakeaway = 3, kQsr = 4, kBill = 5, kReOpened = 6, kError = 7;

// A plain cart line without bundle, modifiers or tax ids. Tests that need one of those set it on
// the returned copy.
zt_core::CartItem dish(qint64 id, double qty = 1, double price = 50) {
    zt_core::CartItem line;
    line.productId = id;
    line.name = QStringLiteral("Dish %1").arg(id);
    line.qty = qty;
    line.price = price;
    line.mrp = price;
    return line;
}

// A line holding one bundle with a single group of `children` dishes, whose ids run from 900 up.
// Sub-id numbering depends on that child count. Leaving `bundleSubId` out makes the builder assign
// one; passing it checks that a given one is kept.
zt_core::CartItem bundleOf(qint64 id, int children, std::optional<double> bundleSubId = std::nullopt) {
    zt_core::CartItem line = dish(id);
    zt_core::SelectedBundle bundle;
    bundle.info.bundleId = id;
    bundle.info.bundleName = QStringLiteral("Combo %1").arg(id);
    bundle.info.bundlePrice = 120;
    // Deliberately fractional: the order line stores a whole bundle quantity, and 2.7 has to come
    // out as 2, which tells truncation from rounding to 3.
    bundle.info.bundleQty = 2.7;
    bundle.bundleSubId = bundleSubId;
    zt_core::SelectedBundleGroup group;
    group.groupId = 1;
    group.groupName = QStringLiteral("Mains");
    for (int i = 0; i < children; ++i) group.cartItem.push_back(dish(900 + i));
    bundle.groups.push_back(group);
    line.bundle = bundle;
    return line;
}

// Keeps subtotal plus tax equal to the total, so amounts(105) carries a subtotal of 100 and a tax
// of 5. A test can tell from the stored figures which field was copied where.
zt_core::AmountDetail amounts(double total) {
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = total - 5;
    f.totalTax = 5;
    f.totalDiscount = 1;
    return zt_core::AmountDetail(f);
}

// The pax size is text here but a number on the order, so "6" is expected back as 6. Without
// `server` the table server stays unset, and billing then falls to the running order's user or the
// signed-in one.
zt_core::TablePaxInfo paxOf(const QString& size, std::optional<std::pair<qint64, QString>> server = std::nullopt) {
    zt_core::TablePaxInfo info;
    info.selectedPaxSize = size;
    if (server) {
        zt_core::UserInfo user;
        user.userId = server->first;
        user.userName = server->second;
        info.tableServer = std::make_shared<const zt_core::UserInfo>(user);
    }
    return info;
}

// A missing sub-id shows up as -1, which matches none of the expected lists, so an unnumbered line
// fails the comparison instead of being skipped.
std::vector<qint64> subIds(const std::vector<zt_core::OrderItemDTO>& items) {
    std::vector<qint64> out;
    for (const auto& i : items) out.push_back(i.kotSubId.value_or(-1));
    return out;
}

}  // namespace

// The kitchen ticket and bill state holder over the real use cases and a
// real SQLite file; Anna (2) signed in.
class CreateKotTest : public UseCaseTest {
protected:
    // Writes a table row alone, with no order behind it. The status is therefore just text that a
    // test can set in agreement or in conflict with the orders stored.
    static void storeTable(qint64 id, const QString& status = "OPEN") {
        zt_database::Tables row{};
        row.tableID = id;
        row.name = QStringLiteral("T%1").arg(id);
        row.currentTableStatus = status;
        row.seatCountMax = 4;
        row.storeID = 11;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        zt_testing::await(use<zt_database::TableDao>()->insert(row));
    }
    // Dereferences the lookup result directly, so the table must have been stored before this is
    // called.
    static QString statusOf(qint64 table) {
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(table))->currentTableStatus;
    }
    // Looks among active orders; an empty result is how tests check that nothing was saved under
    // an id. Callers that use `->` on the result rely on the order being there.
    static std::optional<zt_database::Orders> orderRow(const QString& id) {
        return zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(id));
    }
    static std::vector<zt_database::Kots> kotsOf(const QString& order) {
        return zt_testing::await(use<zt_database::KotDao>()->getKotsByOrder(order));
    }
    // Table `table` "ORDER_RUNNING" with order `id`, ticket 1 of one line,
    // billed by Ravi (4) for 3 guests.
    void runningOrder(qint64 table, const QString& id, std::optional<QString> ref = std::nullopt) {
        // The table, the order and its ticket are stored as three separate writes, and no order
        // item row is added. Item counts in the tests therefore cover just the lines the cubit
        // saved. The order's total starts at 100, so a later 160 shows that it was replaced and
        // not added to.
        storeTable(table, "ORDER_RUNNING");
        zt_core::OrderDTO o;
        o.orderID = id;
        o.orderRefID = ref;
        o.tableID = table;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.billingUserId = 4;
        o.billingUserName = QStringLiteral("Ravi");
        o.paxSize = 3;
        o.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
        o.totalAmount = 100;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        zt_testing::await(use<zt_database::KotDao>()->insertDto(
            zt_core::KotDTO::newTicket(1, id, table, std::nullopt, "2026-12-16 10:00:00", "2026-12-16 10:00:00", true)));
    }
    // `event` is spliced in as the trigger's operation and table, such as "UPDATE ON
    // table_entity". RAISE(ABORT) undoes the statement that fired it and hands its text back as
    // the database error, which tests look for in the error state. A temporary trigger is seen by
    // the connection that created it, so this works as long as `sql` shares the one the DAOs use.
    // The fixed name allows one such trigger at a time.
    static void failEvery(const std::string& event) {
        sql("CREATE TEMP TRIGGER create_kot_failure BEFORE " + event +
            " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    }
    // Goes by name, so it also removes a trigger that a test created by hand as
    // create_kot_failure. It must run before the next one is created, or SQLite rejects the
    // duplicate name.
    static void stopFailing() { sql("DROP TRIGGER create_kot_failure"); }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }
};

// Covers the whole path of a first ticket: temporary id, command contents, then the rows written.
// The counter is preset to 6, so the new order must take 7, both as the suffix of its id and as
// the stored value.
TEST_F(CreateKotTest, ANewDineInOrderStartsWithATemporaryIdAndKotOne) {
    storeTable(4);
    prefs()->putInt(QStringLiteral("lastTempOrderNumber"), 6);
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printKot(amounts(105), {dish(1), dish(2, 2), dish(3)}, 7, "[]", "[{\"d\":1}]", true,
                                   std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
    // Two loading states precede the result. The second follows the lookup of the order and its
    // ticket number: when that lookup fails, as in the failed-lookup test, the sequence is one
    // loading state and then the error.
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kLoading, kKot}));
    const KotPrinted* printed = states.last<KotPrinted>();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->shouldPrint);
    const zt_core::CreateKotCommand& c = printed->command;
    // "TO", thirteen digits, a dash and the counter's new value. The anchors make extra characters
    // fail too.
    EXPECT_TRUE(QRegularExpression("^TO\\d{13}-7$").match(c.order.orderID).hasMatch()) << c.order.orderID.toStdString();
    EXPECT_EQ(prefs()->getInt(QStringLiteral("lastTempOrderNumber")), std::optional<qint64>(7));
    EXPECT_EQ(c.kot.kotNumber, 1);
    // Two fields share this name: `command.kot.kotNumber` is the ticket's number within the order,
    // here 1, while `command.kotNumber` holds the table id, here 4. Swapping them would go
    // unnoticed on table 1.
    EXPECT_EQ(c.kotNumber, 4) << "the command's table";
    EXPECT_EQ(c.kot.tableNumber, 4);
    EXPECT_EQ(c.kot.kotStatus, "PREPARING");
    EXPECT_EQ(c.kot.printStatus, "PENDING");
    EXPECT_TRUE(c.kot.printKotReceipt);
    ASSERT_TRUE(c.kot.creationDateLocal);
    // Nineteen characters is the length of "yyyy-MM-dd HH:mm:ss", the same layout as the times
    // seeded by runningOrder.
    EXPECT_EQ(c.kot.creationDateLocal->size(), 19);
    EXPECT_EQ(c.kot.creationDateLocal, c.kot.creationDateUTC);
    EXPECT_EQ(subIds(c.orderItems), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(c.order.orderType, "DINE_IN");
    EXPECT_EQ(c.order.orderStatus, "ORDER_RUNNING");
    EXPECT_EQ(c.order.customerDetails, "") << "no customer";
    EXPECT_EQ(c.order.billingUserId, 2) << "the signed-in user without a server";
    EXPECT_EQ(c.order.billingUserName, "Anna");
    EXPECT_FALSE(c.order.paxSize);
    EXPECT_FALSE(c.order.paymentStatus);
    EXPECT_FALSE(c.order.createdBy);
    EXPECT_EQ(c.order.channelId, 7);
    EXPECT_DOUBLE_EQ(c.order.totalAmount, 105);
    EXPECT_DOUBLE_EQ(c.order.subTotal, 100);

    // Stored in one go: the table runs the order.
    EXPECT_EQ(statusOf(4), "ORDER_RUNNING");
    // Read back through the DAO because the emitted command alone would not show that the table
    // name and the discount text reached the row.
    const auto row = orderRow(c.order.orderID);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->diningTableName, "T4");
    EXPECT_EQ(row->discountDetails, "[{\"d\":1}]");
    EXPECT_EQ(kotsOf(c.order.orderID).size(), 1u);
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId(c.order.orderID)).size(), 3u);
}

// "Print KOT" tapped twice in one turn on a free table: the second tap finds
// the table as free as the first did, and would start a second order beside
// it. It is the same ticket: one order, one ticket; the next tap, once the
// first ended, is a ticket of its own on that order.
TEST_F(CreateKotTest, ATicketTappedTwiceAtOnceStartsOneOrder) {
    storeTable(4);
    CreateKotCubit kot;
    KotStates states(kot);
    // Returns the pending work without awaiting it, which leaves the caller to choose whether two
    // taps overlap. The dish id tells the taps apart.
    const auto tap = [&](qint64 id) {
        return kot.printKot(amounts(50), {dish(id)}, 7, "[]", "[]", true, std::nullopt, 4, QStringLiteral("T4"), std::nullopt);
    };
    // Both calls are made before either is awaited. Awaiting the first one here would finish its
    // save, and the second would become an ordinary later tap that adds ticket 2.
    auto first = tap(1);
    auto second = tap(2);
    zt_testing::await(std::move(first));
    zt_testing::await(std::move(second));
    const auto orders = zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(4));
    ASSERT_EQ(orders.size(), 1u) << "one order on the table";
    EXPECT_EQ(kotsOf(orders.front().orderID).size(), 1u);
    // The dropped tap must not announce a ticket either: a second KotPrinted state would report as
    // printed something that was not stored.
    EXPECT_EQ(std::count_if(states.seen.begin(), states.seen.end(), [](const CreateKotState& s) { return s.index() == kKot; }), 1);

    // Shows that the guard against overlapping taps is released once the first call ends; if it
    // stayed set, this ticket would be swallowed and the count below would remain 1.
    zt_testing::await(tap(3));
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(4)).size(), 1u);
    EXPECT_EQ(kotsOf(orders.front().orderID).size(), 2u) << "a later tap is the order's next ticket";
}

// Here the order already exists with ticket 1, so the cubit has to reuse its id, number the ticket
// 2 and take over whatever the call leaves out.
TEST_F(CreateKotTest, ARunningOrderGetsItsNextTicketWithTheOrdersPax) {
    runningOrder(5, "OR-5");
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printKot(amounts(160), {dish(8), dish(9)}, std::nullopt, "", "", false, std::nullopt, 5,
                                   QStringLiteral("T5"), std::nullopt));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kLoading, kKot}));
    const KotPrinted* printed = states.last<KotPrinted>();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->command.order.orderID, "OR-5");
    EXPECT_EQ(printed->command.kot.kotNumber, 2);
    EXPECT_EQ(subIds(printed->command.orderItems), (std::vector<qint64>{1, 2})) << "sub-ids restart per ticket";
    for (const auto& line : printed->command.orderItems) EXPECT_EQ(line.kotNumber, 2);
    // The call passes no pax info, so the 3 guests and the billing user Ravi come from the stored
    // order, not from the signed-in Anna.
    EXPECT_EQ(printed->command.order.paxSize, 3) << "from the running order";
    EXPECT_EQ(printed->command.order.billingUserName, "Ravi");
    EXPECT_EQ(kotsOf("OR-5").size(), 2u);
    EXPECT_DOUBLE_EQ(orderRow("OR-5")->totalAmount, 160);

    // A server chosen on the screen bills the ticket.
    zt_testing::await(kot.printKot(amounts(200), {dish(10)}, std::nullopt, "", "", false, std::nullopt, 5,
                                   QStringLiteral("T5"), paxOf("6", std::pair<qint64, QString>{9, "Meera"})));
    // The chosen server and pax size win over the stored ones and are written to the order row, so
    // Ravi with 3 guests becomes Meera with 6.
    ASSERT_TRUE(states.last<KotPrinted>());
    EXPECT_EQ(states.last<KotPrinted>()->command.kot.kotNumber, 3);
    EXPECT_EQ(orderRow("OR-5")->billingUserName, "Meera");
    EXPECT_EQ(orderRow("OR-5")->paxSize, 6);
}

// Another terminal's ticket lands between the number read and the save: the
// ticket is stored under the next free number, and the state says so.
TEST_F(CreateKotTest, ATicketWhoseNumberWasTakenMeanwhileCarriesTheStoredNumber) {
    runningOrder(5, "OR-5");
    // The running order's billing write is the save's first statement, inside
    // its transaction: the peer's ticket 2 arrives there.
    sql("CREATE TEMP TRIGGER peer_ticket AFTER UPDATE ON order_entity WHEN NOT EXISTS "
        "(SELECT 1 FROM kot_entity WHERE order_i_d = 'OR-5' AND kot_number = 2) BEGIN "
        "INSERT INTO kot_entity (kot_number, order_i_d, table_number, kot_status, print_status) "
        "VALUES (2, 'OR-5', 5, 'PREPARING', 'PRINTED'); END");
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printKot(amounts(160), {dish(8)}, std::nullopt, "", "", true, std::nullopt, 5,
                                   QStringLiteral("T5"), std::nullopt));
    sql("DROP TRIGGER peer_ticket");
    const KotPrinted* printed = states.last<KotPrinted>();
    ASSERT_TRUE(printed);
    // Picked as 2, stored as 3. The emitted command and its lines have to carry the stored number,
    // because a printout headed 2 would clash with the peer's ticket.
    EXPECT_EQ(printed->command.kot.kotNumber, 3);
    ASSERT_EQ(printed->command.orderItems.size(), 1u);
    EXPECT_EQ(printed->command.orderItems[0].kotNumber, 3);
    const auto tickets = kotsOf("OR-5");
    ASSERT_EQ(tickets.size(), 3u);
    // The print status tells the rows apart: the peer's was inserted as PRINTED, whereas tickets
    // from the cubit start as PENDING. Had the save overwritten number 2, this would no longer be
    // PRINTED.
    EXPECT_EQ(tickets[1].printStatus, "PRINTED") << "the peer's ticket is kept";
    const auto lines = zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId("OR-5"));
    ASSERT_EQ(lines.size(), 1u);
    // The stored line must point at the renumbered ticket; left at 2 it would belong to the
    // peer's.
    EXPECT_EQ(lines[0].kotID, 3);
}

// What decides is whether a running order is found for the table, not the table's status text.
// Three mismatches are tried: occupied with an order, occupied without one, and running without
// one.
TEST_F(CreateKotTest, WhichTablesStartANewOrder) {
    // A table whose status says "OCCUPIED" over a running order (a card that
    // still showed it free) continues that order: no second order beside it.
    runningOrder(6, "OLD-6");
    // Changes the status column alone and leaves order OLD-6 and its ticket 1 in place, which is
    // why the ticket below is number 2.
    sql("UPDATE table_entity SET current_table_status = 'OCCUPIED' WHERE table_i_d = 6");
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printKot(amounts(50), {dish(1)}, std::nullopt, "", "", true, std::nullopt, 6, std::nullopt,
                                   paxOf("2")));
    ASSERT_TRUE(states.last<KotPrinted>());
    EXPECT_EQ(states.last<KotPrinted>()->command.order.orderID, "OLD-6");
    EXPECT_EQ(states.last<KotPrinted>()->command.kot.kotNumber, 2);
    EXPECT_EQ(states.last<KotPrinted>()->command.order.paxSize, 2);
    // Saving a ticket also corrects the table's status, so the OCCUPIED set above is gone.
    EXPECT_EQ(statusOf(6), "ORDER_RUNNING");

    // An occupied table without an order starts one.
    storeTable(8, "OCCUPIED");
    states.seen.clear();
    zt_testing::await(kot.printKot(amounts(50), {dish(1)}, std::nullopt, "", "", true, std::nullopt, 8, std::nullopt,
                                   std::nullopt));
    ASSERT_TRUE(states.last<KotPrinted>());
    EXPECT_EQ(states.last<KotPrinted>()->command.kot.kotNumber, 1);

    // A running table whose order is not there starts one too.
    storeTable(7, "ORDER_RUNNING");
    states.seen.clear();
    zt_testing::await(kot.printKot(amounts(50), {dish(1)}, std::nullopt, "", "", true, std::nullopt, 7, std::nullopt,
                                   std::nullopt));
    // A lookup that succeeds and finds no order leads to a new order, with both loading states.
    // That differs from a lookup that fails, which has to stop with an error.
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kLoading, kKot}));
}

// Starting a new order is right when none exists and wrong when that is unknown. Two unknowns are
// tested: the order cannot be read, and the order is read but has no ticket to count on from.
TEST_F(CreateKotTest, AFailedLookupOnARunningTableSavesNothing) {
    // The running order cannot be read: no second order of KOT 1 beside it.
    runningOrder(5, "OR-5");
    // With the table renamed, queries on orders fail with a database error instead of returning no
    // rows. The name is restored before the counts below, which query it themselves.
    sql("ALTER TABLE order_entity RENAME TO order_entity_away");
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printKot(amounts(50), {dish(1)}, std::nullopt, "", "", true, std::nullopt, 5, std::nullopt,
                                   std::nullopt));
    sql("ALTER TABLE order_entity_away RENAME TO order_entity");
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kError}));
    EXPECT_FALSE(states.last<CreateKotError>()->message.isEmpty());
    // The one ticket and the one order are those runningOrder stored, so the failed call added
    // neither.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kot_entity"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM order_entity"), 1);

    // A running order without a stored ticket: its number cannot be read.
    sql("DELETE FROM kot_entity");
    states.seen.clear();
    zt_testing::await(kot.printKot(amounts(50), {dish(1)}, std::nullopt, "", "", true, std::nullopt, 5, std::nullopt,
                                   std::nullopt));
    // Falling back to number 1 would hide the missing ticket, so the call ends in an error
    // although the order itself was found.
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kError}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kot_entity"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM order_item_entity"), 0);
}

// Orders without a table have no table lookup to find them by, so the caller passes the order id
// for a follow-up ticket and can read it from `activeOrderId()` after the first.
TEST_F(CreateKotTest, TakeAwayAndQuickServiceTickets) {
    CreateKotCubit kot;
    KotStates states(kot);
    zt_testing::await(kot.printTakeaway(amounts(70), {dish(1)}, 3, "[]", "[]", std::nullopt, std::nullopt,
                                        "TAKE_AWAY", true, std::nullopt));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kLoading, kTakeaway}));
    // Copied by value because the later calls push more states into `seen`, and its order id is
    // needed for the next ticket.
    const zt_core::CreateKotCommand take = states.last<TakeawayPrinted>()->command;
    EXPECT_TRUE(take.order.orderID.startsWith("TO"));
    EXPECT_EQ(kot.activeOrderId(), take.order.orderID);
    // -1 stands for no table, and it appears alike on the order, the ticket and the command.
    EXPECT_EQ(take.order.tableID, -1);
    EXPECT_EQ(take.kot.tableNumber, -1);
    EXPECT_EQ(take.kotNumber, -1);
    EXPECT_FALSE(take.order.paymentStatus);
    EXPECT_EQ(take.order.billingUserName, "Anna");

    // The next ticket of that order; a "QSR" type is paid.
    zt_testing::await(kot.printTakeaway(amounts(90), {dish(2)}, 3, "[]", "[]", take.order.orderID, QString("R-1"),
                                        "TAKE_AWAY", false, std::nullopt));
    // Passing the first order's id makes this ticket 2 of that order; the calls without an id
    // start orders of their own.
    EXPECT_EQ(states.last<TakeawayPrinted>()->command.kot.kotNumber, 2);
    zt_testing::await(kot.printTakeaway(amounts(90), {dish(2)}, 3, "[]", "[]", std::nullopt, std::nullopt, "QSR",
                                        false, std::nullopt));
    // The payment status follows from the order type: the same method leaves a TAKE_AWAY order's
    // status empty and marks a QSR one PAID.
    EXPECT_EQ(states.last<TakeawayPrinted>()->command.order.paymentStatus, "PAID");

    // An order id without a ticket: the number lookup fails, nothing saved.
    states.seen.clear();
    // A given id is taken as an existing order, so having no ticket under it is an error and does
    // not create the order.
    zt_testing::await(kot.printTakeaway(amounts(90), {dish(2)}, 3, "[]", "[]", QString("NO-SUCH"), std::nullopt,
                                        "TAKE_AWAY", false, std::nullopt));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kError}));
    EXPECT_FALSE(orderRow("NO-SUCH"));

    // Quick service: no second loading, empty adjustments, paid, the session user.
    zt_core::SelectedCustomer guest;
    guest.id = 31;
    guest.firstName = QStringLiteral("Priya");
    guest.phone = QStringLiteral("9876543210");
    states.seen.clear();
    // This method takes no discount or charge text, which is why the order is expected to hold
    // "[]" for both.
    zt_testing::await(kot.printQsrKot(amounts(40), {dish(5)}, std::nullopt, std::nullopt, true, guest));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kQsr}));
    const zt_core::CreateKotCommand qsr = states.last<QsrKotPrinted>()->command;
    EXPECT_EQ(qsr.order.orderType, "QSR");
    EXPECT_EQ(qsr.order.discountDetails, "[]");
    EXPECT_EQ(qsr.order.chargesDetails, "[]");
    EXPECT_EQ(qsr.order.paymentStatus, "PAID");
    EXPECT_EQ(qsr.order.billingUserId, 2);
    EXPECT_FALSE(qsr.order.channelId);
    // Parses the stored text back and compares customers, so the check does not depend on key
    // order or spacing in the JSON.
    EXPECT_EQ(zt_core::SelectedCustomer::fromJson(zt_core::Json::parse(qsr.order.customerDetails.toStdString())), guest);
    // The active id has moved on from the take-away orders to the quick service order just saved.
    EXPECT_EQ(kot.activeOrderId(), qsr.order.orderID);
    ASSERT_TRUE(orderRow(qsr.order.orderID));
    EXPECT_EQ(orderRow(qsr.order.orderID)->paymentStatus, "PAID");
}

TEST_F(CreateKotTest, LinesTakeSubIdsBundlesAndModifierPortions) {
    // [plain, bundle of 3, plain]: 1, 2 ("2,3,4"), 5.
    auto items = buildOrderItemsFromCart({dish(1), bundleOf(50, 3), dish(2)}, std::nullopt, 4, "OR-1");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(subIds(items), (std::vector<qint64>{1, 2, 5}));
    EXPECT_EQ(items[1].bundleKotSubIds, zt_core::Json("2,3,4"));
    EXPECT_FALSE(items[0].bundleKotSubIds);
    EXPECT_EQ(items[0].bundleSubId, 1) << "a plain line's bundle sub-id is its sub-id";
    EXPECT_EQ(items[2].bundleSubId, 5);
    EXPECT_EQ(items[1].bundleSubId, 2);
    EXPECT_EQ(items[1].bundleId, 50);
    EXPECT_EQ(items[1].bundleName, "Combo 50");
    EXPECT_EQ(items[1].bundleQuantity, 2) << "fraction dropped";
    EXPECT_TRUE(items[1].bundleItems);
    for (const auto& i : items) {
        EXPECT_EQ(i.kotNumber, 4);
        EXPECT_EQ(i.orderID, "OR-1");
        EXPECT_EQ(i.itemStatus, "PREPARING");
        EXPECT_EQ(i.voidQty, 0);
        EXPECT_EQ(i.creationDateLocal, items[0].creationDateLocal) << "one timestamp per call";
        EXPECT_EQ(i.creationDateUTC, i.creationDateLocal);
        EXPECT_EQ(i.updatedAt, i.creationDateLocal);
    }
    EXPECT_TRUE(items[0].taxIDs.isEmpty()) << "no tax ids";
    EXPECT_FALSE(items[0].modifiers);
    EXPECT_FALSE(items[0].modifiersDto);

    // A bundle carrying its own sub-id keeps it; a child line of a bundle
    // names its bundle from the meta.
    zt_core::CartItem child = dish(3);
    // The meta marks this line as a child of bundle 60 while it is still a line of its own, so it
    // gets the bundle's id and name but no bundle price.
    child.bundleMeta = zt_core::CartBundleMeta{1, "Mains", 60, "Combo 60"};
    child.taxIds = QStringList{"11", "12"};
    items = buildOrderItemsFromCart({bundleOf(60, 1, 7.0), child}, QString("Ravi"), 1, "OR-2");
    // The given 7 replaces just the bundle sub-id. The child numbering still starts from the
    // ticket's running count, hence "1" below.
    EXPECT_EQ(items[0].bundleSubId, 7);
    EXPECT_EQ(items[0].bundleKotSubIds, zt_core::Json("1"));
    EXPECT_EQ(items[1].bundleId, 60);
    EXPECT_EQ(items[1].bundleName, "Combo 60");
    EXPECT_FALSE(items[1].bundlePrice);
    EXPECT_EQ(items[1].taxIDs, "[\"11\",\"12\"]");
    EXPECT_EQ(items[1].createdBy, "Ravi");

    // Modifier portions follow the line's quantity, rounded half away from zero.
    zt_core::SelectedModifier cheese;
    // The modifier, product and variant ids differ, so a mix-up between the three fields shows in
    // the checks below.
    cheese.modifier.id = 70;
    cheese.modifier.name = QStringLiteral("Cheese");
    cheese.product.id = 700;
    cheese.product.name = QStringLiteral("Cheese slice");
    cheese.product.price = 20;
    cheese.batchVariantId = 7001;
    struct Case {
        double qty;
        qint64 portions;
    };
    // A quantity of 0 counts as one portion, but that substitution happens before rounding: 0.4 is
    // not zero, so it rounds to 0 portions and a price of 0. At 2.5 the result is 3 portions and 3
    // * 20 = 60.
    for (const Case& c : {Case{0.4, 0}, Case{0, 1}, Case{2.5, 3}, Case{1, 1}}) {
        SCOPED_TRACE(c.qty);
        zt_core::CartItem line = dish(4, c.qty);
        line.modifiers = std::vector<zt_core::SelectedModifier>{cheese};
        const auto made = buildOrderItemsFromCart({line}, std::nullopt, 1, "OR-3");
        ASSERT_TRUE(made[0].modifiersDto);
        ASSERT_EQ(made[0].modifiersDto->size(), 1u);
        const zt_core::ModifierOrderItemDto& m = made[0].modifiersDto->front();
        EXPECT_EQ(m.modifierQuantity, c.portions);
        EXPECT_DOUBLE_EQ(m.modifierPrice, 20.0 * c.portions);
        EXPECT_DOUBLE_EQ(m.modifierValue, m.modifierPrice);
        EXPECT_EQ(m.modifierID, 70);
        EXPECT_EQ(m.productID, 700);
        EXPECT_EQ(m.variantID, 7001);
        EXPECT_EQ(m.modifierName, "Cheese");
        EXPECT_TRUE(made[0].modifiers);
    }
    // An empty modifier list: rows present but empty, no modifier text.
    zt_core::CartItem bare = dish(4);
    // An empty list is not the same as no list: a line without modifiers has neither field set, as
    // checked on the plain dish above, while this one gets an empty row list.
    bare.modifiers = std::vector<zt_core::SelectedModifier>{};
    const auto made = buildOrderItemsFromCart({bare}, std::nullopt, 1, "OR-3");
    EXPECT_FALSE(made[0].modifiers);
    ASSERT_TRUE(made[0].modifiersDto);
    EXPECT_TRUE(made[0].modifiersDto->empty());
}

// Follows one order through first print, reprint and re-opening. The reference counter is preset
// to 40, so its value shows at which step a number was drawn.
TEST_F(CreateKotTest, ABillIsFoundFirstMarkedThenGivenAReference) {
    runningOrder(5, "OR-5");
    prefs()->putInt(QStringLiteral("lastOrderNumber"), 40);
    CreateKotCubit kot;
    KotStates states(kot);
    const std::vector<zt_core::CartItem> shown{dish(1)};
    // The amount detail's total is the bill amount, the argument ignored.
    zt_testing::await(kot.printBill(shown, "[]", "[]", true, 999.0, amounts(210), std::nullopt, 5, std::nullopt));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kBill}));
    const BillPrinted* bill = states.last<BillPrinted>();
    ASSERT_TRUE(bill);
    EXPECT_TRUE(bill->shouldPrint);
    EXPECT_EQ(bill->items.size(), 1u);
    EXPECT_EQ(bill->order.orderID, "OR-5");
    EXPECT_EQ(bill->order.orderStatus, "BILL_PRINTED") << "the order as marked";
    EXPECT_DOUBLE_EQ(bill->order.totalAmount, 210);
    ASSERT_TRUE(bill->order.orderRefID);
    EXPECT_FALSE(bill->order.orderRefID->isEmpty());
    // The reference in the emitted bill must equal the stored one, or the printed bill could not
    // be matched to its order.
    EXPECT_EQ(orderRow("OR-5")->orderRefID, bill->order.orderRefID);
    EXPECT_EQ(prefs()->getInt(QStringLiteral("lastOrderNumber")), std::optional<qint64>(41));
    EXPECT_EQ(statusOf(5), "BILL_PRINTED");
    EXPECT_DOUBLE_EQ(*zt_testing::await(use<zt_database::TableDao>()->getByTableId(5))->runningBillAmount, 210);
    EXPECT_EQ(orderRow("OR-5")->billingUserName, "Ravi") << "no server chosen keeps the order's";

    // A second print keeps the reference id.
    const std::optional<QString> refId = bill->order.orderRefID;
    zt_testing::await(kot.printBill(shown, "[]", "[]", false, 0, std::nullopt, std::nullopt, 5, std::nullopt));
    ASSERT_TRUE(states.last<BillPrinted>());
    EXPECT_EQ(states.last<BillPrinted>()->order.orderRefID, refId);
    // Still 41: an order that has a reference does not draw another, so reprinting leaves no gap
    // in the numbers.
    EXPECT_EQ(prefs()->getInt(QStringLiteral("lastOrderNumber")), std::optional<qint64>(41));

    // Re-opened: the table and its order run again.
    states.seen.clear();
    // Takes the table id alone and sets both the table and its order back to running.
    zt_testing::await(kot.reOpenBill(5));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kReOpened}));
    EXPECT_EQ(statusOf(5), "ORDER_RUNNING");
    EXPECT_EQ(orderRow("OR-5")->orderStatus, "ORDER_RUNNING");
}

// Checks the order of the billing steps by breaking them one at a time: finding the order, marking
// it, then storing a reference. A failure in the first two ends in an error, a failure in the last
// does not.
TEST_F(CreateKotTest, ABillOfNoOrderOrAFailedMarkingWritesNothing) {
    storeTable(8);
    CreateKotCubit kot;
    KotStates states(kot);
    // A free table, and neither a table nor an order.
    for (std::optional<qint64> table : {std::optional<qint64>(8), std::optional<qint64>(-1), std::optional<qint64>()}) {
        states.seen.clear();
        // The order id is empty as well, so table ids -1 and none leave nothing to search by.
        // Table 8 exists but has no order, and it ends in the same message.
        zt_testing::await(kot.printBill({}, "", "", true, 10, amounts(10), std::nullopt, table, std::nullopt));
        EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kError}));
        EXPECT_EQ(states.last<CreateKotError>()->message, "Order Detail Not Found");
    }
    EXPECT_EQ(statusOf(8), "OPEN") << "nothing marked";

    // A marking the database refuses draws no reference id.
    runningOrder(5, "OR-5");
    prefs()->putInt(QStringLiteral("lastOrderNumber"), 40);
    // Set after runningOrder so that the seeding is done. The bill can find the order but not mark
    // its table.
    failEvery("UPDATE ON table_entity");
    states.seen.clear();
    zt_testing::await(kot.printBill({}, "", "", true, 10, amounts(10), std::nullopt, 5, std::nullopt));
    // Removed before the checks and before the same trigger name is used again below.
    stopFailing();
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kError}));
    EXPECT_TRUE(states.last<CreateKotError>()->message.contains("disk I/O error"));
    // The counter still at 40 proves that the reference is drawn after the marking succeeds; drawn
    // earlier, a failed bill would waste a number.
    EXPECT_EQ(prefs()->getInt(QStringLiteral("lastOrderNumber")), std::optional<qint64>(40));
    EXPECT_FALSE(orderRow("OR-5")->orderRefID);
    EXPECT_EQ(statusOf(5), "ORDER_RUNNING");

    // A reference id that cannot be stored still gives the marked bill.
    sql("CREATE TEMP TRIGGER create_kot_failure BEFORE UPDATE OF order_ref_i_d ON order_entity "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    states.seen.clear();
    zt_testing::await(kot.printBill({}, "", "", true, 10, amounts(10), std::nullopt, 5, std::nullopt));
    stopFailing();
    // By now the order and table are marked as billed, so the guest's bill is still handed out
    // instead of an error.
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kBill}));
    EXPECT_EQ(statusOf(5), "BILL_PRINTED");

    // A take-away order by id.
    zt_core::OrderDTO take;
    // Stored without a table or a ticket: billing by id needs neither. It already has a reference,
    // so that one is kept.
    take.orderID = QStringLiteral("TA-1");
    take.orderRefID = QStringLiteral("R-9");
    take.orderType = QStringLiteral("TAKE_AWAY");
    take.orderStatus = QStringLiteral("ORDER_RUNNING");
    take.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
    zt_testing::await(use<zt_database::OrderDao>()->insertDto(take));
    states.seen.clear();
    // With -1 as the table, the order id is what finds the order.
    zt_testing::await(kot.printBill({}, "", "", false, 30, std::nullopt, QString("TA-1"), -1, std::nullopt));
    EXPECT_EQ(states.kinds(), (std::vector<std::size_t>{kLoading, kBill}));
    EXPECT_EQ(states.last<BillPrinted>()->order.orderStatus, "BILL_PRINTED");
    EXPECT_EQ(states.last<BillPrinted>()->order.orderRefID, "R-9");
}
