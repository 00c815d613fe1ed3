// The restaurant cart's rules without a screen: the search over sent lines,
// the sent-lines sync test, voids (what remains, what the kitchen ticket
// lists, the void quantity check, the tickets waiting for their void), the
// delivered positions, the home-delivery customer check, the order of a
// re-printed ticket and the fine-dine context of a saved order.

#include <gtest/gtest.h>

#include <memory>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"

using namespace rodi::cart;
using zt_core::CartItem;

namespace {

// Leaving out the last two arguments gives a line on no ticket and without a position, which
// several rules treat as cases of their own. Fields not set here keep the defaults of CartItem, so
// a test sets its unit, batch or status itself.
CartItem fdLine(qint64 productId, const char* name, double qty, double price, std::optional<qint64> kot = std::nullopt,
                std::optional<qint64> sub = std::nullopt) {
    CartItem c;
    c.productId = productId;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    c.kotId = kot;
    c.kotSubId = sub;
    return c;
}

// The entry is built from the line itself, so it carries what is needed to find that line on the
// order again. The quantity is what gets voided, not what stays: fdVoid(tea, 1) on a line of 3
// leaves 2.
zt_core::VoidKotItemDTO fdVoid(const CartItem& line, double qty) {
    return zt_core::VoidKotItemDTO::fromCartLine(line, qty, QStringLiteral("T-1"), QStringLiteral("R-1"));
}

// The display text is the long word on purpose: the quantity and price labels are expected to
// shorten it to "Kg".
zt_core::MeasurementUnit fdKilogram() {
    zt_core::MeasurementUnit u;
    u.displayText = QStringLiteral("Kilogram");
    u.unitId = 2;
    u.conversionFactor = 1;
    return u;
}

// The UTC text is the local text with a Z behind it, not a converted time. The two differ only by
// that letter, so an assertion can tell which of them was copied. Each ticket names order T-1,
// which lets later tests see whether an order number came from the ticket or from the order.
zt_core::KotDTO fdKot(qint64 number, const char* local) {
    zt_core::KotDTO k;
    k.kotNumber = number;
    k.orderID = QStringLiteral("T-1");
    k.creationDateLocal = QString::fromUtf8(local);
    k.creationDateUTC = QString::fromUtf8(local) + QStringLiteral("Z");
    return k;
}

}  // namespace

// A line matches when the query is found in its name or in its batch name, whatever the case of
// either. "chi" finds the naan only through its batch, since "Butter Naan" does not contain it.
TEST(FineDineCartRules, ASearchMatchesTheNameOrTheBatchNameInAnyCase) {
    CartItem chilli = fdLine(1, "Chilli Paneer", 1, 200);
    CartItem naan = fdLine(2, "Butter Naan", 1, 40);
    // The batch has to exist before its name can be set, as a fresh line has none. The name is
    // stored in capitals to show that the search text rewrites it: CHIPOTLE becomes "Chipotle", in
    // brackets after the product name.
    naan.batchVariant = zt_core::BatchVariant{};
    naan.batchVariant->name = QStringLiteral("CHIPOTLE");
    EXPECT_EQ(fineDineLineSearchText(naan), "Butter Naan (Chipotle)");
    const struct {
        const CartItem* line;
        const char* query;
        bool matches;
    } cases[] = {{&chilli, "chi", true}, {&chilli, "CHI", true}, {&naan, "chi", true},
                 {&naan, "paneer", false}, {&chilli, "", true}, {&naan, "", true}};
    // An empty query matches both lines, so a cleared search field brings the whole list back.
    for (const auto& c : cases) {
        EXPECT_EQ(fineDineLineMatches(*c.line, QString::fromUtf8(c.query)), c.matches) << c.line->name.toStdString() << " / " << c.query;
    }
}

// The comparison walks both lists position by position, and one difference in length, quantity,
// ticket position or order of lines is enough to ask for a sync. A cart in its empty state counts
// as a cart with no sent lines, so it is in step with an empty order.
TEST(FineDineCartRules, TheCartIsSyncedOnlyWhenItsSentLinesDifferFromTheOrder) {
    const std::vector<CartItem> order = {fdLine(1, "Tea", 1, 10, 1, 1), fdLine(2, "Dosa", 2, 80, 1, 2)};
    // The lines are taken by value, so moving them into the state leaves the order they were
    // copied from intact for the comparison.
    auto cartOf = [](std::vector<CartItem> sent) {
        CartItemState s;
        for (CartItem& line : sent) s.existingKotItems.push_back(lineOf(std::move(line)));
        return CartState{s};
    };
    // Each of these variants changes one thing against the order, so a failing row names the one
    // property that is no longer compared.
    std::vector<CartItem> fewer = {order[0]};
    std::vector<CartItem> moreQty = order;
    moreQty[1].qty = 3;
    std::vector<CartItem> otherSub = order;
    otherSub[1].kotSubId = 3;
    // The same two lines with the same quantities, only turned round. A comparison that ignored
    // the sequence would call this in step.
    std::vector<CartItem> swapped = {order[1], order[0]};
    const struct {
        const char* what;
        CartState cart;
        std::vector<CartItem> orderItems;
        bool syncs;
    } cases[] = {
        {"in step", cartOf(order), order, false},
        {"a line fewer", cartOf(fewer), order, true},
        {"another quantity", cartOf(moreQty), order, true},
        {"another position", cartOf(otherSub), order, true},
        {"another order of lines", cartOf(swapped), order, true},
        {"empty cart, empty order", CartState{CartEmptyState{}}, {}, false},
        {"empty cart, sent lines", CartState{CartEmptyState{}}, order, true},
        {"lines cart, empty order", cartOf({}), {}, false},
    };
    for (const auto& c : cases) {
        // The two empty lists are the order's discounts and charges. They stay empty here so that
        // only the lines can decide the result.
        EXPECT_EQ(kotCartNeedsSync(c.cart, c.orderItems, {}, {}), c.syncs) << c.what;
    }
    // Discounts and charges count by id, position by position.
    auto discount = std::make_shared<zt_core::OrderDiscount>();
    // Only the id is filled in, because that is what the comparison reads. The lines are equal in
    // both following checks, so the sync is asked for by the discount or the charge alone.
    discount->id = QStringLiteral("9");
    EXPECT_TRUE(kotCartNeedsSync(cartOf(order), order, {discount}, {})) << "the order carries a discount the cart lacks";
    zt_core::ApplyCharge charge;
    charge.id = QStringLiteral("4");
    EXPECT_TRUE(kotCartNeedsSync(cartOf(order), order, {}, {charge}));
}

// Both results come from the same order and the same void entries. One side subtracts each voided
// quantity and drops lines that reach zero; the other lists the voided quantities themselves for
// the kitchen. Mixing them up would tell the kitchen to cancel what the guest still wants.
TEST(FineDineCartRules, AVoidLeavesTheRestAndItsTicketListsTheChosenLines) {
    const CartItem tea = fdLine(1, "Tea", 3, 10, 2, 1);
    const CartItem dosa = fdLine(2, "Dosa", 2, 80, 3, 1);
    const CartItem noSub = fdLine(3, "Idli", 2, 30, 3);  // no position: counts as 1
    const std::vector<CartItem> order = {tea, dosa, noSub};

    // One part of a line, one whole line, and one part of a line without a position. Tea keeps 3 -
    // 1 = 2, dosa 2 - 2 = 0, idli 2 - 1 = 1.
    const std::vector<zt_core::VoidKotItemDTO> voids = {fdVoid(tea, 1), fdVoid(dosa, 2), fdVoid(noSub, 1)};
    const std::vector<CartItem> left = remainingAfterVoid(order, voids);
    ASSERT_EQ(left.size(), 2u) << "the whole dosa is gone";
    // The lines that stay keep their order, so idli moves up to the place the dosa had.
    EXPECT_EQ(left[0].productId, 1);
    EXPECT_DOUBLE_EQ(left[0].qty, 2);
    EXPECT_EQ(left[1].productId, 3);
    EXPECT_DOUBLE_EQ(left[1].qty, 1);
    EXPECT_EQ(left[1].name, "Idli") << "every other field is kept";

    // Lines of tickets 2 and 3 voided together: one ticket, numbered by the last chosen line.
    const VoidTicketLines ticket = voidTicketLines(order, voids);
    ASSERT_EQ(ticket.lines.size(), 3u);
    // The ticket shows 1 tea, the amount voided, where the remaining lines above show 2.
    EXPECT_DOUBLE_EQ(ticket.lines[0].qty, 1);
    EXPECT_DOUBLE_EQ(ticket.lines[1].qty, 2);
    EXPECT_EQ(ticket.lines[2].productId, 3) << "a line without position is listed";
    EXPECT_EQ(ticket.kotNumber, 3);

    // The last entry decides the number, not the highest ticket: with tea of ticket 2 at the end
    // the result is 2, although the dosa belongs to ticket 3.
    const std::vector<zt_core::VoidKotItemDTO> reversed = {fdVoid(dosa, 1), fdVoid(tea, 1)};
    EXPECT_EQ(voidTicketLines(order, reversed).kotNumber, 2);
    // When each line is voided to its full quantity the result is an empty list, with no lines of
    // quantity 0 left behind.
    EXPECT_TRUE(remainingAfterVoid(order, {fdVoid(tea, 3), fdVoid(dosa, 2), fdVoid(noSub, 2)}).empty());

    // The pending ticket joins the ticket lines and their number with the reason entered for the
    // void, so that all of it can be kept until the void has succeeded.
    const auto pending = pendingVoidTicketOf(order, voids, QStringLiteral("T-1"), QStringLiteral("spilt"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->kotNumber, 3);
    EXPECT_EQ(pending->reason, "spilt");
    EXPECT_FALSE(pending->lines.empty());
    // An entry whose line is not on the order finds nothing: no ticket.
    const CartItem gone = fdLine(9, "Gone", 1, 1, 5, 1);
    // The result is empty rather than a ticket without lines, so a caller has to test it before
    // use.
    EXPECT_FALSE(pendingVoidTicketOf(order, {fdVoid(gone, 1)}, std::nullopt, {}));
}

// The queue keeps two stages: a confirmed ticket waits for the outcome of its void, and a success
// moves it to the due tickets. They stay there until taken, so a page that could not print at that
// moment finds them later.
TEST(FineDineCartRules, EveryConfirmedVoidTicketIsPrintedOnceItsOwnVoidSucceeded) {
    PendingVoidTicket first;
    first.kotNumber = 2;
    PendingVoidTicket second;
    second.kotNumber = 3;
    VoidTicketQueue queue;
    queue.confirm(first);
    queue.voidSucceeded();  // while another page was on top: not printed yet
    // The first ticket is already due at this point, so confirming another one must add to the
    // queue and not overwrite it.
    queue.confirm(second);
    EXPECT_TRUE(queue.hasDue()) << "the second confirmation does not replace the first ticket";
    queue.voidSucceeded();
    // Taking the due tickets also empties the list, which keeps a ticket from being printed twice.
    // They come out in the order of their confirmation, 2 before 3.
    const auto due = queue.takeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].kotNumber, 2);
    EXPECT_EQ(due[1].kotNumber, 3);
    EXPECT_FALSE(queue.hasDue());

    // A failed void prints nothing, also on a later success.
    queue.confirm(first);
    // The failure discards the waiting ticket. The success after it therefore finds nothing to
    // move, and no ticket is printed for a line that is still on the order.
    queue.voidFailed();
    queue.voidSucceeded();
    EXPECT_FALSE(queue.hasDue());
}

// The checks run from form to range: the text must be a number, then above zero, then no more than
// the line holds, here 1.5. Blanks around the number are ignored, and the full 1.5 is accepted
// because a line may be voided whole.
TEST(FineDineCartRules, TheVoidQuantityOfAWeighedLine) {
    const struct {
        const char* text;
        VoidQtyCheck check;
        const char* message;
    } cases[] = {
        {"abc", VoidQtyCheck::notANumber, "Please enter a valid quantity"},
        {"", VoidQtyCheck::notANumber, "Please enter a valid quantity"},
        {"0", VoidQtyCheck::notAboveZero, "Quantity must be greater than 0"},
        {"-1", VoidQtyCheck::notAboveZero, "Quantity must be greater than 0"},
        {"2", VoidQtyCheck::aboveLine, "Enter quantity less than 1.5"},
        {" 1.5 ", VoidQtyCheck::ok, ""},
        {"0.25", VoidQtyCheck::ok, ""},
    };
    for (const auto& c : cases) {
        const VoidQtyAnswer answer = checkVoidQty(QString::fromUtf8(c.text), 1.5);
        EXPECT_EQ(answer.check, c.check) << c.text;
        // The message is derived from the check and the line quantity, and an accepted quantity
        // gives an empty text.
        EXPECT_EQ(voidQtyMessage(answer.check, 1.5), QString::fromUtf8(c.message)) << c.text;
    }
    // The answer also carries the parsed number, so the caller need not read the text a second
    // time.
    EXPECT_DOUBLE_EQ(checkVoidQty(QStringLiteral("1.5"), 1.5).qty, 1.5);
}

// The positions listed for a bundle win over the line's own one as soon as one of them is a
// number; entries that are not numbers are skipped. So "3, 4,x" gives 3 and 4 and ignores 7, while
// "x, ," has no number and falls back to 7. With neither, position 1 is used.
TEST(FineDineCartRules, DeliveredPositionsAndWhenTheMarkIsOffered) {
    const struct {
        std::optional<QString> bundleSubIds;
        std::optional<qint64> kotSubId;
        std::vector<qint64> ids;
    } cases[] = {
        {QStringLiteral("3, 4,x"), 7, {3, 4}},
        {QStringLiteral("x, ,"), 7, {7}},
        {std::nullopt, 5, {5}},
        {std::nullopt, std::nullopt, {1}},
    };
    for (const auto& c : cases) {
        CartItem line = fdLine(1, "Thali", 1, 100, 2, c.kotSubId);
        line.bundleKotSubIds = c.bundleSubIds;
        EXPECT_EQ(deliveredSubIds(line), c.ids) << c.bundleSubIds.value_or("none").toStdString();
    }

    rodi::TableOrderState order;
    order.orderId = QStringLiteral("T-1");
    order.tableId = 4;
    CartItem line = fdLine(1, "Thali", 1, 100, 2, 1);
    // The status is compared without its surrounding blanks and without regard to case, so this
    // text counts as PREPARED.
    line.itemStatus = QStringLiteral(" prepared ");
    EXPECT_TRUE(canMarkDelivered(order, line));
    line.itemStatus = QStringLiteral("PREPARING");
    EXPECT_FALSE(canMarkDelivered(order, line));
    // The status is put back first, so the missing ticket is the only thing that can refuse the
    // mark in the next check.
    line.itemStatus = QStringLiteral("PREPARED");
    line.kotId.reset();
    EXPECT_FALSE(canMarkDelivered(order, line)) << "a line on no ticket";
    // The ticket is restored for the same reason: now only the table is missing.
    line.kotId = 2;
    order.tableId.reset();
    EXPECT_FALSE(canMarkDelivered(order, line)) << "an order without a table";
}

// Only the home-delivery parameter asks for a customer. The check then goes in two steps, first
// whether there is a customer at all and then whether an address is complete, and each failure has
// its own answer so that the screen can ask for the right thing.
TEST(FineDineCartRules, AHomeDeliveryNeedsACustomerWithAValidAddress) {
    zt_core::SelectedCustomer noAddress;
    noAddress.id = 5;
    zt_core::SelectedCustomer withAddress = noAddress;
    zt_core::CustomerAddress address;
    address.addressLine1 = QStringLiteral("12 Lake Road");
    address.city = QStringLiteral("Pune");
    address.state = QStringLiteral("Maharashtra");
    address.country = QStringLiteral("India");
    address.pincode = QStringLiteral("411001");
    withAddress.address = {address};
    zt_core::SelectedCustomer badAddress = noAddress;
    // The address was already copied into the valid customer, so changing it here affects only the
    // one built next. A city made of blanks counts as missing.
    address.city = QStringLiteral("  ");
    badAddress.address = {address};

    const rodi::TakeawayBillingParam takeaway;
    const rodi::QsrBillingParam qsr;
    const rodi::HomeDeliveryBillingParam delivery;
    const struct {
        // A pointer to the common base keeps the concrete kind of parameter. Holding it by value
        // would cut the object down to a plain takeaway and the delivery rows would pass
        // unchecked.
        const rodi::TakeawayBillingParam* param;
        std::optional<zt_core::SelectedCustomer> customer;
        TakeawayCustomerCheck check;
    } cases[] = {
        {&takeaway, std::nullopt, TakeawayCustomerCheck::passes},
        {&qsr, std::nullopt, TakeawayCustomerCheck::passes},
        {&delivery, std::nullopt, TakeawayCustomerCheck::customerRequired},
        {&delivery, noAddress, TakeawayCustomerCheck::addressRequired},
        {&delivery, badAddress, TakeawayCustomerCheck::addressRequired},
        {&delivery, withAddress, TakeawayCustomerCheck::passes},
    };
    for (const auto& c : cases) EXPECT_EQ(takeawayCustomerCheck(*c.param, c.customer), c.check);
    // The order type also follows the concrete parameter, although all three are handed over as
    // takeaway parameters.
    EXPECT_EQ(takeawayOrderType(takeaway), "TAKE_AWAY");
    EXPECT_EQ(takeawayOrderType(qsr), "QSR");
    EXPECT_EQ(takeawayOrderType(delivery), "HOME_DELIVERY");
}

// The ticket's lines and times are the same in both forms; what differs is where the order, table,
// guests and user come from. At a table the saved order and its server are used, and for takeaway
// the ticket and the signed-in user.
TEST(FineDineCartRules, AReprintedTicketCarriesTheTableOrTakeawayValues) {
    const std::vector<CartItem> lines = {fdLine(1, "Tea", 2, 10, 2, 1)};
    const zt_core::KotDTO kot = fdKot(2, "2026-12-17 12:30:00");
    const rodi::DedoDodiBillingParam table(zt_core::TableStatus::orderRunning, QStringLiteral("T4"), 4);
    const rodi::TakeawayBillingParam takeaway;
    rodi::TableOrderState order;
    // This number differs from the T-1 on the ticket, so the assertions can tell which of the two
    // ended up in the command.
    order.orderId = QStringLiteral("T-9");
    zt_core::TablePaxInfo pax;
    pax.selectedPaxSize = QStringLiteral("3");
    pax.tableServer = std::make_shared<const zt_core::UserInfo>(zt_core::UserInfo{12, QStringLiteral("Ravi")});
    order.tablePaxInfo = pax;

    // The last argument is the user to fall back on. The table has a server of its own, so Ravi
    // with id 12 is expected and not Asha.
    const auto atTable = reprintKotCommand(lines, kot, table, &order, {QStringLiteral("7"), QStringLiteral("Asha")});
    ASSERT_TRUE(atTable);
    EXPECT_EQ(atTable->order.orderID, "T-9");
    EXPECT_EQ(atTable->order.tableID, 4);
    EXPECT_EQ(atTable->order.tableName, QString("T4"));
    EXPECT_EQ(atTable->order.orderType, "DINE_IN");
    EXPECT_EQ(atTable->order.orderStatus, "ORDER_RUNNING");
    EXPECT_EQ(atTable->order.billingUserId, 12);
    EXPECT_EQ(atTable->order.billingUserName, "Ravi");
    EXPECT_EQ(atTable->order.paxSize, 3);
    EXPECT_EQ(atTable->order.creationTimeLocal, "2026-12-17 12:30:00");
    // The amount stays 0 although the line is worth 2 x 10 = 20, as a kitchen ticket carries no
    // total.
    EXPECT_DOUBLE_EQ(atTable->order.totalAmount, 0);
    // The command's own number is 4 here while the ticket inside it keeps 2, so the two fields
    // must not be used for one another.
    EXPECT_EQ(atTable->kotNumber, 4);
    EXPECT_EQ(atTable->kot.kotNumber, 2);
    ASSERT_EQ(atTable->orderItems.size(), 1u);

    // A take-away ticket: the table order is not used, table -1 and an empty name, still "DINE_IN".
    const auto away = reprintKotCommand(lines, kot, takeaway, &order, {QStringLiteral("7"), QStringLiteral("Asha")});
    ASSERT_TRUE(away);
    EXPECT_EQ(away->order.orderID, "T-1") << "the ticket's own order";
    EXPECT_EQ(away->order.tableID, -1);
    EXPECT_EQ(away->order.tableName, QString(""));
    EXPECT_EQ(away->order.orderType, "DINE_IN");
    EXPECT_EQ(away->order.billingUserId, 7);
    EXPECT_EQ(away->order.billingUserName, "Asha");
    // The order passed in says 3 guests, but for takeaway the number stays unset.
    EXPECT_FALSE(away->order.paxSize);

    // Without a user id the id becomes -1 while the name is still taken over; with no user at all
    // the name is an empty text.
    const auto nobody = reprintKotCommand(lines, kot, takeaway, nullptr, {std::nullopt, QStringLiteral("Asha")});
    EXPECT_EQ(nobody->order.billingUserId, -1);
    EXPECT_EQ(nobody->order.billingUserName, "Asha");
    EXPECT_EQ(reprintKotCommand(lines, kot, takeaway, nullptr, {})->order.billingUserName, "");

    // Without lines there is nothing to print, and for a billing mode that is neither table nor
    // takeaway there is no command either. Both give an empty result.
    EXPECT_FALSE(reprintKotCommand({}, kot, table, &order, {}));
    const rodi::ProformaModeBillingParam other;
    EXPECT_FALSE(reprintKotCommand(lines, kot, other, &order, {}));
}

// The table comes from the billing parameter, the tickets and numbers from the saved order, and
// the guests and server from the pax information, with the signed-in user as the last resort for
// the server.
TEST(FineDineCartRules, TheFineDineContextOfASavedOrder) {
    rodi::TableOrderState order;
    order.orderId = QStringLiteral("T-9");
    order.orderRefId = QStringLiteral("R-9");
    order.kots = {fdKot(1, "2026-12-17 12:00:00"), fdKot(2, "2026-12-17 12:30:00")};
    const zt_core::UserInfo session{7, QStringLiteral("Asha")};
    const rodi::DedoDodiBillingParam table(zt_core::TableStatus::billPrinted, QStringLiteral("T4"), 4);

    const auto data = dedoDodiRequestDataFor(table, order, std::nullopt, session);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->tableID, 4);
    EXPECT_EQ(data->tableName, QString("T4"));
    EXPECT_EQ(data->paxSize, 1) << "no pax information counts one guest";
    EXPECT_EQ(data->serverID, QString("7"));
    EXPECT_EQ(data->serverName, QString("Asha"));
    EXPECT_EQ(data->serverUserName, QString("Asha"));
    EXPECT_EQ(data->lastKotValue, 2);
    // The two numbers cross over by name: the order's id goes out as the temporary number and its
    // reference id as the order number.
    EXPECT_EQ(data->tempOrderID, QString("T-9"));
    EXPECT_EQ(data->orderID, QString("R-9"));
    ASSERT_EQ(data->kotDetails.size(), 2u);
    for (const zt_core::KotDetail& kot : data->kotDetails) {
        EXPECT_EQ(kot.operation, "OPRN_KOT_PRINT");
        EXPECT_EQ(kot.timezone, "Asia/Kolkata");
        // The tickets were built with T-1, so R-9 shows that each detail takes the order's
        // reference and not the number on the ticket.
        EXPECT_EQ(kot.orderID, "R-9");
        EXPECT_EQ(kot.printCount, 1);
        EXPECT_EQ(kot.printRemarks, "");
    }
    EXPECT_EQ(data->kotDetails[1].kotNumber, 2);
    EXPECT_EQ(data->kotDetails[1].printTimeLocal, "2026-12-17 12:30:00");
    EXPECT_EQ(data->kotDetails[1].printTimeUTC, "2026-12-17 12:30:00Z");

    // The pax chosen here wins over the order's; a server given is the server.
    zt_core::TablePaxInfo stored;
    stored.selectedPaxSize = QStringLiteral("2");
    order.tablePaxInfo = stored;
    zt_core::TablePaxInfo chosen;
    // A word on purpose: it cannot be read as a number, yet it still comes from the information
    // that takes precedence.
    chosen.selectedPaxSize = QStringLiteral("four");
    chosen.tableServer = std::make_shared<const zt_core::UserInfo>(zt_core::UserInfo{12, QStringLiteral("Ravi")});
    EXPECT_EQ(dedoDodiRequestDataFor(table, order, std::nullopt, session)->paxSize, 2);
    const auto served = dedoDodiRequestDataFor(table, order, chosen, session);
    // The unreadable text gives 1 and does not fall back to the 2 stored on the order. Once pax
    // information is given here, the stored one is not consulted.
    EXPECT_EQ(served->paxSize, 1) << "a pax text that is not a number";
    EXPECT_EQ(served->serverID, QString("12"));

    const rodi::TakeawayBillingParam takeaway;
    // Takeaway still gets a context with the order's values, only its table fields stay unset. The
    // other billing mode below gets none at all.
    const auto away = dedoDodiRequestDataFor(takeaway, order, std::nullopt, session);
    ASSERT_TRUE(away);
    EXPECT_FALSE(away->tableID);
    EXPECT_FALSE(away->tableName);
    const rodi::ProformaModeBillingParam other;
    EXPECT_FALSE(dedoDodiRequestDataFor(other, order, std::nullopt, session));
}

TEST(FineDineCartRules, QuickPayRowTicketLineTextsBundleChildrenAndDividers) {
    using zt_core::TableStatus;
    // Three conditions must hold together: the bill is printed, the terminal is not a slave and
    // one-click ordering is on. Each of the next three lines breaks exactly one of them.
    EXPECT_TRUE(showsQuickPayRow(TableStatus::billPrinted, false, true));
    EXPECT_FALSE(showsQuickPayRow(TableStatus::billPrinted, true, true)) << "a slave terminal";
    EXPECT_FALSE(showsQuickPayRow(TableStatus::billPrinted, false, false)) << "one-click ordering off";
    EXPECT_FALSE(showsQuickPayRow(TableStatus::orderRunning, false, true));
    EXPECT_TRUE(isSlaveTerminal(QStringLiteral("DEV_SLAVE_TERMINAL")));
    EXPECT_FALSE(isSlaveTerminal(std::nullopt));

    CartItem piece = fdLine(1, "Tea", 2, 10);
    CartItem weighed = fdLine(2, "Rice", 1.25, 80);
    weighed.soldInValue = QStringLiteral("Kilogram");
    weighed.unit = fdKilogram();
    CartItem lowerPiece = fdLine(3, "Roti", 3.0, 5);
    lowerPiece.soldInValue = QStringLiteral("piece");
    // More than three decimals, to show that the quantity text is cut to 0.123. Trailing zeros
    // vanish too: 3.0 is shown as 3.
    CartItem tiny = fdLine(4, "Salt", 0.12345, 1);
    const struct {
        const CartItem* line;
        const char* qty;
        bool weighed;
    } cases[] = {{&piece, "2", false}, {&weighed, "1.25 Kg", true}, {&lowerPiece, "3 piece", true}, {&tiny, "0.123", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(kotLineQtyText(*c.line), c.qty);
        // The sold-in text decides whether a line counts as weighed. The Roti shows that "piece"
        // in small letters does so as well, and that its text is used as the label when the line
        // has no unit.
        EXPECT_EQ(isWeighedLine(*c.line), c.weighed) << c.qty;
    }
    EXPECT_EQ(kotLinePriceUnitLabel(weighed), "Kg");
    // 1.25 Kg at 80 each gives 100.
    EXPECT_DOUBLE_EQ(kotLineAmount(weighed), 100) << "the line total, not the unit price";

    zt_core::SelectedBundle bundle;
    CartItem byBatch = fdLine(11, "Curd", 3, 20);
    byBatch.batchVariantId = 501;
    CartItem zeroBatch = fdLine(12, "Rice", 3, 20);
    zeroBatch.batchVariantId = 0;
    zeroBatch.unit = fdKilogram();
    CartItem missing = fdLine(13, "Pickle", 1, 5);
    missing.amountDetail = zt_core::AmountDetail::zero();
    zt_core::AmountDetail shared = zt_core::AmountDetail::zero();
    bundle.eachCartAmount[501] = shared;
    bundle.eachCartAmount[12] = shared;
    // The key is the batch id when there is a real one, otherwise the product id. Curd has product
    // 11 and batch 501, so 501 wins.
    EXPECT_EQ(bundleChildKey(byBatch), 501);
    EXPECT_EQ(bundleChildKey(zeroBatch), 12) << "a batch id of 0 counts as absent";
    EXPECT_EQ(bundleChildKey(missing), 13);
    // The child's quantity is per bundle: 3 in each of 2 bundles makes 6. The unit label is added
    // only when the child has one, as the Curd below shows.
    EXPECT_EQ(bundleChildQtyText(zeroBatch, 2), "6 Kg");
    EXPECT_EQ(bundleChildQtyText(byBatch, 1), "3");

    // Segment 1 selected: no divider at all; segment 0: one between 1 and 2.
    EXPECT_FALSE(segmentHasDividerAfter(0, 1, 3));
    // A divider is left out on both sides of the selected segment. With segment 1 of 3 selected,
    // the places after 0 and after 1 both touch it.
    EXPECT_FALSE(segmentHasDividerAfter(1, 1, 3));
    EXPECT_FALSE(segmentHasDividerAfter(0, 0, 3));
    EXPECT_TRUE(segmentHasDividerAfter(1, 0, 3));
    EXPECT_FALSE(segmentHasDividerAfter(2, 0, 3)) << "the last segment has none";
}
