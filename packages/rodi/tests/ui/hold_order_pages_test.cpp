// The held orders on a real database file, signed in against the simulator:
// the held-order holder's state sequences, and the list and detail pages
// offscreen at 1280 (side by side) and 800 (the detail a page of its own),
// driven by clicks and keys; a cashier holds two sales, finds the first by
// part of the phone, bills it back and deletes the other behind the gate.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/orders/hold_order/hold_order_detail_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_tile.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "use_cases_fixture.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/navigation/navigator.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_widgets/textfields/form_elements.h"

namespace rodi::hold_order_pages_test {

namespace {

// Only name, quantity and price are filled in; every other field keeps its default, so a test that
// needs a variant or modifiers sets them on the returned line.
zt_core::CartItem heldLine(const char* name, double qty, double price) {
    zt_core::CartItem line;
    line.name = QString::fromUtf8(name);
    line.qty = qty;
    line.price = price;
    return line;
}

// Builds a held order without a cart. The minute becomes a time from 09:00 on one fixed day, so it
// alone decides where the order stands in the newest-first list, and it must stay within 0 to 59
// to be a valid time. Each line is one tea at 20, so three lines give an amount of 60 and zero
// lines give an empty order of 0.
zt_core::HoldOrder heldSale(const char* id, const char* type, int minute, std::size_t lines,
                            const char* customer = nullptr, const char* phone = "") {
    zt_core::HoldOrder order;
    order.orderID = QString::fromLatin1(id);
    order.orderType = QString::fromLatin1(type);
    order.orderTime = QDateTime(QDate(2026, 12, 17), QTime(9, minute));
    for (std::size_t i = 0; i < lines; ++i) order.productsList.push_back(heldLine("Masala Tea", 1, 20));
    order.amountDetail = zt_core::AmountDetail::amount(20.0 * static_cast<double>(lines));
    std::optional<zt_core::SelectedCustomer> who;
    // The phone counts only together with a customer name; with a null customer it is dropped and
    // the order carries no customer at all.
    if (customer) {
        who = zt_core::SelectedCustomer{};
        who->id = 9;
        who->firstName = QString::fromUtf8(customer);
        who->phone = QString::fromLatin1(phone);
    }
    // The customer goes into the order only through this restore data, so the names and phones
    // that the tests search for and read on the detail come out of it again.
    order.restoreMeta = HoldOrderRestoreMapper::buildMeta(false, {}, who, false, {}, std::nullopt, std::nullopt);
    return order;
}

// Turns a state into one comparable word plus the value it carries, so that a whole sequence can
// be checked as a string: a result with TO-2 and TO-3 reads "Result TO-2,TO-3", which pins the
// order of the ids as well.
QString holdStateName(const HoldOrderState& state) {
    return std::visit(
        [](const auto& s) -> QString {
            using S = std::decay_t<decltype(s)>;
            // The visitor receives a const reference, so the branches compare the decayed type. A
            // state type without a branch here ends in the empty string at the bottom, which shows
            // up as a gap in the joined sequence.
            if constexpr (std::is_same_v<S, HoldOrderInitial>) return QStringLiteral("Initial");
            if constexpr (std::is_same_v<S, HoldOrderLoading>) return QStringLiteral("Loading");
            if constexpr (std::is_same_v<S, NoHoldOrders>) return QStringLiteral("NoHoldOrders");
            if constexpr (std::is_same_v<S, HoldOrdersCountState>) return QStringLiteral("Count %1").arg(s.count);
            if constexpr (std::is_same_v<S, HoldOrderDeleted>) return QStringLiteral("Deleted ") + s.orderId;
            if constexpr (std::is_same_v<S, HoldOrderError>) return QStringLiteral("Error ") + s.message;
            if constexpr (std::is_same_v<S, CreateHoldOrderBill>) return QStringLiteral("Bill ") + s.holdOrder.orderID;
            if constexpr (std::is_same_v<S, HoldOrderResult>) {
                QStringList ids;
                for (const zt_core::HoldOrder& o : s.holdOrders) ids << o.orderID;
                return QStringLiteral("Result ") + ids.join(QLatin1Char(','));
            }
            return QString();
        },
        state);
}

}  // namespace

// Common ground for the tests: orders are written and read straight through the repository, while
// the pages are driven by mouse and keys and judged by their visible widgets. Comparing the two
// sides shows whether a page and the table agree. The static helpers need no fixture state, but
// those that reach the repository rely on SetUp having run.
class HoldOrderPagesTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // The simulator gets its data before the staff download, since the download can only bring
        // down what the simulator holds at that moment.
        office->state().data = backoffice_sim::DemoData(1, 40);
        downloadStaff();  // the permission gate reads the local staff
    }
    // A tap, and the widgets it brings laid out and shown.
    static void tap(QWidget* w) {
        // A failed assertion in a helper like this one leaves the helper only, not the test; a
        // null widget is therefore reported here, and the test goes on with its next line.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        settle(50);
    }
    // Waits for the write to finish, so the order is in the table when the next line runs. No bloc
    // takes part, and a page that is already open is not told about it.
    static void store(const zt_core::HoldOrder& order) { zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(order)); }
    // Reads the table afresh on each call and keeps the order the repository returns, so it tells
    // what is really stored, whatever the page shows.
    static QStringList storedIds() {
        QStringList ids;
        for (const auto& o : zt_testing::await(use<zt_data_source::OrderRepository>()->getHoldOrders())) ids << o.orderID;
        return ids;
    }
    // The permission row under the id the demo store's Admin role holds.
    static void restrictDeletingAs(qint64 id, const char* name) {
        // The row by itself restricts nobody; the id decides whose role is caught. Id 78 leaves
        // Anna free to delete in the keyboard test, while id 4 sends the Admin to the
        // authorisation dialog in the cashier's test.
        zt_core::PermissionDTO permission;
        permission.permissionID = id;
        permission.permissionName = QString::fromLatin1(name);
        permission.displayName = QString::fromLatin1(name);
        permission.permissionForOrg = QStringLiteral("store");
        permission.isActive = 0;
        zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({permission}));
    }
    HoldOrderPage* openList(int width, HoldOrderBloc* bloc = nullptr, std::optional<QString> current = std::nullopt,
                            std::optional<QString> filter = std::nullopt) {
        // The width of the root decides the layout: at 1280 the list has its detail pane, at 800
        // it has none. It is set before the page is built, so the page meets its final size from
        // the start.
        showSignInRoot(width, 800);
        // Each opening starts again from the dashboard, which lets a test open the list several
        // times without closing the one before.
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = HoldOrderPage::withBlocProvider(bloc, std::move(current), std::move(filter), true);
        navigator().pushPage(page, QStringLiteral("/hold-orders"));
        // Asks the page for its bloc instead of using the parameter, which is null when the page
        // is left to provide its own. Any state past Initial and Loading ends the wait, so an
        // empty list or an error counts as loaded too.
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return !std::holds_alternative<HoldOrderLoading>(page->bloc()->state()) &&
                   !std::holds_alternative<HoldOrderInitial>(page->bloc()->state());
        }));
        settle(50);
        return page;
    }
    // Hidden tiles are still children of the page and are left out here. The ids come in the order
    // of the child widgets, not by position on the screen.
    static QStringList tileIds(QWidget* page) {
        QStringList ids;
        for (HoldOrderTile* tile : page->findChildren<HoldOrderTile*>()) {
            if (tile->isVisible()) ids << tile->holdOrder().orderID;
        }
        return ids;
    }
    // Gives one entry for each visible tile, in the same order as tileIds, so the two lists can be
    // compared index by index. A tile without such a label yields an empty string, and several
    // labels in one tile are joined with a plus sign, which makes an unwanted second label
    // visible.
    static QStringList tileTexts(QWidget* page, const char* name) {
        QStringList texts;
        for (HoldOrderTile* tile : page->findChildren<HoldOrderTile*>()) {
            if (!tile->isVisible()) continue;
            QStringList own;
            for (QLabel* l : tile->findChildren<QLabel*>(QString::fromLatin1(name))) own << l->text();
            texts << own.join(QLatin1Char('+'));
        }
        return texts;
    }
    // Returns null when no visible tile bears the id, so a tile that a filter or search has
    // removed is not found either.
    HoldOrderTile* tileOf(QWidget* page, const QString& id) {
        for (HoldOrderTile* tile : page->findChildren<HoldOrderTile*>()) {
            if (tile->isVisible() && tile->holdOrder().orderID == id) return tile;
        }
        return nullptr;
    }
    // Serves both layouts, since the label has the same name in the pane beside the list and on
    // the page of its own. An empty result means that no detail is visible.
    static QString detailId(QWidget* in) {
        for (QLabel* l : in->findChildren<QLabel*>(QStringLiteral("holdOrderDetailId"))) {
            if (l->isVisible()) return l->text();
        }
        return {};
    }
    // Replaces the old text through real key events, as a user would; an empty text merely clears
    // the field. Callers read the tiles right afterwards without waiting, so the filtering has to
    // be finished within this single round of events.
    void typeSearch(HoldOrderPage* page, const QString& text) {
        QLineEdit* field = page->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QCoreApplication::processEvents();
    }
    // Returns null if the dialog has not come up in time; the outcome of the wait itself is not
    // reported, so callers assert on the pointer.
    PermissionAuthDialog* authorisation(int ms = 3000) {
        zt_testing::spinUntil([&] { return scope->findChild<PermissionAuthDialog*>() != nullptr; }, ms);
        return scope->findChild<PermissionAuthDialog*>();
    }
    // A button matches by its object name or by its role property. The search covers the whole
    // scope, because dialogs lie outside the page that opened them, and if several visible buttons
    // match, the last one found is pressed.
    void pressVisible(const char* role) {
        QPushButton* button = nullptr;
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            const bool named = b->objectName() == QLatin1String(role) || b->property("ztRole").toString() == QLatin1String(role);
            if (named && b->isVisible()) button = b;
        }
        ASSERT_NE(button, nullptr) << role;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

// Each event's states, in order, on the held-order table of the database file.
TEST_F(HoldOrderPagesTest, TheHolderWalksItsStatesForEachEvent) {
    HoldOrderBloc bloc;
    QStringList seen;
    // Connected before the first event so that no state is missed. The initial state was set in
    // the constructor and never appears in the list, which is why it is checked separately.
    QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, [&] { seen << holdStateName(bloc.state()); });
    EXPECT_EQ(holdStateName(bloc.state()), QStringLiteral("Initial"));
    // Runs one event and returns its states as one string. The number is a lower bound for the
    // wait only: the settle afterwards lets surplus states arrive, and they would then lengthen
    // the string and fail the comparison.
    const auto run = [&](const HoldOrderEvent& event, int states) {
        seen.clear();
        bloc.add(event);
        EXPECT_TRUE(zt_testing::spinUntil([&] { return seen.size() >= states; }));
        settle(100);  // nothing more comes
        return seen.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(run(GetHoldOrders{}, 2), "Loading | NoHoldOrders");
    EXPECT_EQ(run(GetHoldOrderCount{}, 2), "Loading | NoHoldOrders") << "never a count of 0";

    // TO-2 and TO-3 share their time: they keep the order they were stored in.
    store(heldSale("TO-1", "ORDER", 0, 1));
    store(heldSale("TO-2", "ORDER", 5, 2));
    store(heldSale("TO-3", "SALES_ORDER", 5, 3));
    EXPECT_EQ(run(GetHoldOrderCount{}, 2), "Loading | Count 3");
    // Newest first: TO-2 and TO-3 at 09:05 come before TO-1 at 09:00. A sort that did not keep
    // equal times in place could swap the first two.
    EXPECT_EQ(run(GetHoldOrders{}, 2), "Loading | Result TO-2,TO-3,TO-1");
    // A deletion reloads the list by itself, hence four states: two for the deletion and two for
    // the reload. An id that is not stored, as in the next check, replaces Deleted with an error
    // but still reloads.
    EXPECT_EQ(run(DeleteHoldOrder{QStringLiteral("TO-1")}, 4), "Loading | Deleted TO-1 | Loading | Result TO-2,TO-3");
    EXPECT_EQ(run(DeleteHoldOrder{QStringLiteral("TO-9")}, 4),
              "Loading | Error Deletion Not Success | Loading | Result TO-2,TO-3");
    // Billing a held order keeps it stored until its sale is saved.
    seen.clear();
    // Sent without the run helper, whose waiting would hide whether the state is already out when
    // add returns.
    bloc.add(CreateBill{heldSale("TO-2", "ORDER", 5, 2)});
    EXPECT_EQ(seen.join(QStringLiteral(" | ")).toStdString(), "Bill TO-2") << "at once, no loading";
    EXPECT_EQ(storedIds(), (QStringList{"TO-2", "TO-3"}));
    // Removes TO-2 so that TO-3 is the last order; deleting that one must end in NoHoldOrders and
    // not in a result with an empty list.
    run(DeleteHoldOrder{QStringLiteral("TO-2")}, 4);
    EXPECT_EQ(run(DeleteHoldOrder{QStringLiteral("TO-3")}, 4), "Loading | Deleted TO-3 | Loading | NoHoldOrders");

    // The table gone: the failure's message and nothing more.
    sql("DROP TABLE hold_order_entity");
    // Only two states are expected, unlike the four for an unknown id: when the database call
    // itself fails, no reload follows. The checks below look for the table's name in the message
    // and leave the rest of the wording open. From here on the test cannot store orders any more.
    const std::string failed = run(DeleteHoldOrder{QStringLiteral("TO-4")}, 2);
    EXPECT_EQ(seen.size(), 2) << failed;
    EXPECT_TRUE(QString::fromStdString(failed).startsWith(QStringLiteral("Loading | Error "))) << failed;
    EXPECT_TRUE(QString::fromStdString(failed).contains(QStringLiteral("hold_order_entity"))) << failed;

    // What a selling screen's counter shows for each state.
    const struct {
        HoldOrderState state;
        // No value is different from 0. The states in the middle of an operation, and an error,
        // yield none, while 0 says that nothing is held, so a screen can tell the two apart.
        std::optional<int> counter;
    } counters[] = {{HoldOrderInitial{}, 0},
                    {NoHoldOrders{}, 0},
                    {HoldOrdersCountState{4}, 4},
                    {HoldOrderResult{{heldSale("A", "ORDER", 1, 1), heldSale("B", "ORDER", 2, 1)}}, 2},
                    {HoldOrderLoading{}, std::nullopt},
                    {HoldOrderDeleted{QStringLiteral("A")}, std::nullopt},
                    {HoldOrderError{QStringLiteral("x")}, std::nullopt}};
    for (const auto& c : counters) EXPECT_EQ(holdOrderCounterOf(c.state), c.counter) << holdStateName(c.state).toStdString();
}

// The list at 1280: filter, badges, search, the newest selected, and the keys.
TEST_F(HoldOrderPagesTest, TheListFiltersSearchesAndFollowsTheSelectionByKeyboard) {
    restrictDeletingAs(78, "DISABLE_DELETE_HOLD_ORDER");  // a key nobody on the demo staff holds
    // The minutes rise with the ids, so TO-15 is the newest. The line counts of 1, 3, 0, 1 and 2
    // cover the wordings for none, one and several items, and the types include one without a
    // badge and one that is unknown.
    store(heldSale("TO-11", "ORDER", 1, 1, "Ravi Kumar", "9845012345"));
    store(heldSale("TO-12", "STOCK_IN", 2, 3));
    store(heldSale("TO-13", "PROFORMA_INVOICEID", 3, 0, "Meena", "7700"));
    store(heldSale("TO-14", "SOMETHING_ELSE", 4, 1));
    store(heldSale("TO-15", "SALES_ORDER", 5, 2, "Asha", ""));

    // A filter no order bears: nothing, though orders are held.
    HoldOrderPage* page = openList(1280, nullptr, std::nullopt, QStringLiteral("SALES_QUOTATION"));
    auto* message = child<QLabel>(page, QStringLiteral("heldOrdersMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("No Hold Orders"));
    EXPECT_TRUE(tileIds(page).isEmpty());
    // With a filter the tiles carry no type badge.
    page = openList(1280, nullptr, std::nullopt, QStringLiteral("ORDER"));
    // TO-14 is missing here although its badge reads "New Sale" in the full list below: the filter
    // compares the stored type, not the text an unknown type is shown with.
    EXPECT_EQ(tileIds(page), QStringList{"TO-11"});
    EXPECT_EQ(tileTexts(page, "holdOrderTypeBadge"), QStringList{""});

    page = openList(1280);
    EXPECT_TRUE(page->showsDetailPane());
    EXPECT_EQ(tileIds(page), (QStringList{"TO-15", "TO-14", "TO-13", "TO-12", "TO-11"}));
    // Read along with the ids above: TO-14 with its unknown type falls back to "New Sale", and
    // TO-12, a STOCK_IN, has an empty entry because it carries no badge text.
    EXPECT_EQ(tileTexts(page, "holdOrderTypeBadge"),
              (QStringList{"Sales Orders", "New Sale", "Proforma Invoice", "", "New Sale"}));
    EXPECT_EQ(tileTexts(page, "holdOrderItemCount"), (QStringList{"2 items", "1 item", "No items", "3 items", "1 item"}));
    EXPECT_EQ(tileTexts(page, "holdOrderBadge"), QStringList(5, QStringLiteral("|| On Hold")));
    // The newest is selected at once and shown beside the list.
    ASSERT_TRUE(page->selected());
    EXPECT_EQ(page->selected()->orderID, QStringLiteral("TO-15"));
    EXPECT_TRUE(tileOf(page, QStringLiteral("TO-15"))->isSelected());
    EXPECT_EQ(detailId(page), QStringLiteral("TO-15"));
    shoot("hold_orders_1280.png");

    // The queries run one after another on the same page, so each must also undo the narrowing of
    // the one before. They show that the text is trimmed, that case is ignored and that a part is
    // enough: "50123" lies inside 9845012345, and "to-1" is part of all five ids.
    const struct {
        const char* query;
        QStringList ids;
    } searches[] = {{"50123", {"TO-11"}},        // part of a phone
                    {"  to-1 ", {"TO-15", "TO-14", "TO-13", "TO-12", "TO-11"}},  // spaced, lower-case id
                    {"MEE", {"TO-13"}},          // upper-case name part
                    {"TO-14", {"TO-14"}},
                    {"nobody", {}},
                    {"", {"TO-15", "TO-14", "TO-13", "TO-12", "TO-11"}}};
    for (const auto& s : searches) {
        typeSearch(page, QString::fromLatin1(s.query));
        EXPECT_EQ(tileIds(page), s.ids) << s.query;
    }
    typeSearch(page, QStringLiteral("5012"));
    shoot("hold_orders_search_phone.png");
    typeSearch(page, QString());

    // Down from the search moves the selection; the detail follows.
    QTest::keyClick(page->findChild<QLineEdit*>(), Qt::Key_Down);
    // With the search cleared, the selection stands on TO-15 again, so one step down reaches
    // TO-14. This key goes to the search field, the following ones to the page itself; both have
    // to move the selection.
    EXPECT_EQ(page->selected()->orderID, QStringLiteral("TO-14"));
    // From TO-14 two steps down lead to TO-12 and one step up to TO-13. The selection is read at
    // once, whereas the detail is read only after a settle.
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Up);
    EXPECT_EQ(page->selected()->orderID, QStringLiteral("TO-13"));
    settle(50);
    EXPECT_EQ(detailId(page), QStringLiteral("TO-13"));
    // A tap on a large window selects.
    tap(tileOf(page, QStringLiteral("TO-15")));
    EXPECT_EQ(page->selected()->orderID, QStringLiteral("TO-15"));

    // Delete asks to confirm ("Cancel" keeps it); confirmed, the next newest is selected.
    QTest::keyClick(page, Qt::Key_Delete);
    // If the dialog stays away, the snack bars in the failure text tell what the page reported
    // instead.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }))
        << snackBars().join(" | ").toStdString();
    // Checked only after the confirmation is up, because the gate comes before it; any earlier, a
    // missing authorisation dialog would prove nothing.
    EXPECT_EQ(scope->findChild<PermissionAuthDialog*>(), nullptr) << "Anna is free of the restriction";
    QStringList texts;
    for (QLabel* label : visibleOverlay("confirmDialog")->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Confirm")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to clear items?")));
    pressVisible("confirmCancel");
    settle(100);
    EXPECT_EQ(storedIds().size(), 5);
    QTest::keyClick(page, Qt::Key_Delete);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
    pressVisible("confirmConfirm");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tileIds(page).size() == 4; }));
    EXPECT_FALSE(storedIds().contains(QStringLiteral("TO-15")));
    // The row, the tiles and the selection change one after another while the list reloads, so
    // each is waited for. The selection is optional and is tested before it is read.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->selected() && page->selected()->orderID == "TO-14"; }));
    EXPECT_EQ(detailId(page), QStringLiteral("TO-14"));

    // Escape closes the page.
    QPointer<HoldOrderPage> open(page);
    // The dialogs have had the focus, so the page takes it back before the key. Closing may
    // destroy the page or only hide it; the wait therefore goes through the guarded pointer and
    // accepts either.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !open || !open->isVisible(); }));
}

// The detail of a held order: customer block, line tiles and their texts.
TEST_F(HoldOrderPagesTest, TheDetailShowsTheCustomerAndEachLinesTexts) {
    // Built with no lines, so its amount is 0 and stays 0 when the three lines are put in below.
    // This test therefore says nothing about amounts.
    zt_core::HoldOrder order = heldSale("TO-21", "ORDER", 1, 0, "Ravi Kumar", "9845012345");
    zt_core::CartItem shirt = heldLine("Shirt", 1.5, 450);
    shirt.batchVariant = zt_core::BatchVariant{};
    // The padded and blank values check the clean-up of the texts: " Red " becomes "Shirt (Red)",
    // " L " loses its spaces, the blank second attribute is skipped, and the seventh is still
    // read, which gives "L | Cotton".
    shirt.batchVariant->name = QStringLiteral(" Red ");
    shirt.batchVariant->attribute1 = QStringLiteral(" L ");
    shirt.batchVariant->attribute2 = QStringLiteral("  ");
    shirt.batchVariant->attribute7 = QStringLiteral("Cotton");
    zt_core::CartItem pizza = heldLine("Pizza", 1, 300);
    zt_core::SelectedModifier cheese;
    cheese.product.name = QStringLiteral("extra cheese");
    // Its product has no name, so it must vanish from the modifier text without leaving a double
    // comma between "Extra Cheese" and "Mayo".
    zt_core::SelectedModifier blank;
    zt_core::SelectedModifier mayo;
    mayo.product.name = QStringLiteral("MAYO");
    pizza.modifiers = std::vector<zt_core::SelectedModifier>{cheese, blank, mayo};
    zt_core::CartItem plain = heldLine("Water", 3, 10);
    // A variant whose name is only spaces must not leave empty brackets behind; the title stays
    // "Water".
    plain.batchVariant = zt_core::BatchVariant{};
    plain.batchVariant->name = QStringLiteral("  ");
    order.productsList = {shirt, pizza, plain};
    store(order);

    HoldOrderPage* page = openList(1280);
    ASSERT_EQ(detailId(page), QStringLiteral("TO-21"));
    // The labels are looked up inside the detail body only, so that nothing from the list beside
    // it gets into the counts.
    auto* body = page->findChild<HoldOrderDetailBody*>();
    ASSERT_NE(body, nullptr);
    const auto texts = [&](const char* name) {
        QStringList out;
        for (QLabel* l : body->findChildren<QLabel*>(QString::fromLatin1(name))) out << l->text();
        return out;
    };
    EXPECT_EQ(texts("holdOrderDetailCustomer"), QStringList{"Ravi Kumar"});
    EXPECT_EQ(texts("holdOrderDetailPhone"), QStringList{"9845012345"});
    EXPECT_EQ(texts("holdOrderDetailItemCount"), QStringList{"3 items"});
    EXPECT_EQ(texts("holdOrderItemTitle"), (QStringList{"Shirt (Red)", "Pizza", "Water"}));
    // Three lines but one entry: a line without attributes has no such label at all, not an empty
    // one. The same holds for the modifiers below.
    EXPECT_EQ(texts("holdOrderItemAttributes"), QStringList{"L | Cotton"});
    EXPECT_EQ(texts("holdOrderItemQty"), (QStringList{"x1.5", "x1", "x3"}));
    EXPECT_EQ(texts("holdOrderItemModifiers"), QStringList{"Modifiers: Extra Cheese, Mayo"});
    shoot("hold_order_detail_lines.png");
}

// "Create Bill" by the opener's cart: the same order at once, another after
// "Replace", and on a small window both routes close.
TEST_F(HoldOrderPagesTest, CreateBillAsksOnlyToReplaceAnotherHeldOrderAndClosesBothPagesOnSmallWindows) {
    store(heldSale("TO-A", "ORDER", 1, 1));
    store(heldSale("TO-B", "ORDER", 2, 2));
    // Lives in the test, outside the pages, as the opener's bloc does. The state that asks for
    // billing can thus still be read after the list has closed.
    HoldOrderBloc shared;

    // The cart holds TO-A: billing TO-A goes without a dialog.
    QPointer<HoldOrderPage> page = openList(1280, &shared, QStringLiteral("TO-A"), QStringLiteral("ORDER"));
    // TO-B is newer and is selected on opening, so TO-A has to be tapped before "Create Bill"
    // refers to it.
    tap(tileOf(page, QStringLiteral("TO-A")));
    click(page, QStringLiteral("holdOrderCreateBill"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CreateHoldOrderBill>(shared.state()); }));
    EXPECT_EQ(visibleOverlay("confirmDialog"), nullptr);
    EXPECT_EQ(std::get<CreateHoldOrderBill>(shared.state()).holdOrder.orderID, QStringLiteral("TO-A"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page || !page->isVisible(); }));
    // Billing leaves both rows in the table; only a deletion takes a held order out.
    EXPECT_EQ(storedIds().size(), 2);

    // TO-B over TO-A: asked; "Cancel" and Escape keep the cart's, "Replace" bills.
    page = openList(1280, &shared, QStringLiteral("TO-A"), QStringLiteral("ORDER"));
    // The newest order is already selected, so Return bills TO-B without a tap. This is what makes
    // it differ from the cart's TO-A and brings up the question.
    ASSERT_EQ(page->selected()->orderID, QStringLiteral("TO-B"));
    // The order matters: the two refusals leave the page open for the next round, while the
    // confirmation closes it and must come last.
    for (const char* answer : {"confirmCancel", "escape", "confirmConfirm"}) {
        QTest::keyClick(page, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
        QStringList texts;
        for (QPushButton* b : visibleOverlay("confirmDialog")->findChildren<QPushButton*>()) texts << b->text();
        for (QLabel* label : visibleOverlay("confirmDialog")->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Replace Hold Order?")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Hold order TO-A is already in cart. Do you want to replace it with TO-B?")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Replace")) && texts.contains(QStringLiteral("Cancel")));
        if (QLatin1String(answer) == QLatin1String("escape")) {
            // The key goes to the widget with the focus, as on a real keyboard, or to the dialog
            // itself when no widget has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : visibleOverlay("confirmDialog"),
                            Qt::Key_Escape);
            QCoreApplication::processEvents();
        } else {
            pressVisible(answer);
        }
        settle(100);
        // A refusal must leave everything as before: no billing state, the list still visible and
        // no dialog left over that the next round could mistake for its own.
        if (QLatin1String(answer) != QLatin1String("confirmConfirm")) {
            EXPECT_FALSE(std::holds_alternative<CreateHoldOrderBill>(shared.state())) << answer;
            ASSERT_TRUE(page && page->isVisible()) << answer;
            ASSERT_EQ(visibleOverlay("confirmDialog"), nullptr) << answer;
        }
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CreateHoldOrderBill>(shared.state()); }));
    EXPECT_EQ(std::get<CreateHoldOrderBill>(shared.state()).holdOrder.orderID, QStringLiteral("TO-B"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page || !page->isVisible(); }));

    // At 800 a tap opens the detail as a page of its own; billing closes it and the list.
    page = openList(800, &shared, QStringLiteral("TO-B"), QStringLiteral("ORDER"));
    EXPECT_FALSE(page->showsDetailPane());
    // On a small window the detail is not built at all, which is more than being hidden.
    EXPECT_EQ(page->findChild<HoldOrderDetailBody*>(), nullptr);
    // Counted while the list is on top. With n routes here, the tap makes n + 1, and billing has
    // to close both the detail and the list, which leaves n - 1.
    const int routes = static_cast<int>(navigator().routes().size());
    tap(tileOf(page, QStringLiteral("TO-B")));
    auto* detail = shown<HoldOrderDetailPage>("holdOrderDetailPage");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detailId(detail), QStringLiteral("TO-B"));
    shoot("hold_order_detail_800.png");
    click(detail, QStringLiteral("holdOrderCreateBill"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return static_cast<int>(navigator().routes().size()) == routes - 1; }));
    EXPECT_FALSE(page && page->isVisible());
    EXPECT_EQ(std::get<CreateHoldOrderBill>(shared.state()).holdOrder.orderID, QStringLiteral("TO-B"));
}

// The cashier's road on the billing counter, with the real hold and the gate.
TEST_F(HoldOrderPagesTest, ACashierFindsTheHeldSaleByPhoneBillsItBackWholeAndDeletesTheOtherBehindTheGate) {
    // The counter shows products from the local database, so the catalogue is brought down before
    // the billing page opens; the wait for its product result below depends on it.
    download<zt_sync::SyncTaxesAndCharges>();
    download<zt_sync::SyncCategory>();
    download<zt_sync::SyncBrand>();
    download<zt_sync::SyncProduct>();
    download<zt_sync::SyncChannel>();
    download<zt_sync::SyncChannelPrice>();
    restrictDeletingAs(77, "DISABLE_HOLD_ORDER");  // nobody on the demo staff holds it
    restrictDeletingAs(4, "DISABLE_DELETE_HOLD_ORDER");  // the Admin's role holds this one
    // From here the signed-in employee is the Admin, whose role holds permission 4, so the gate
    // asks for someone else when a held order is to be deleted.
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("1"));
    zt_auth::SessionManager::instance().setUserName(QStringLiteral("Admin"));

    showSignInRoot(1280, 800);
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    QPointer<BillingPage> billing = BillingPage::withBlocProvider();
    navigator().pushPage(billing, QStringLiteral("/billing"));
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<BillingProductResult>(billing->pageState().holders().products().state()); },
        20000));
    settle(100);
    // Belongs to the billing page and is valid only as long as that page lives. It is last used
    // before the test returns to the dashboard further down.
    BillingStateHolders& holders = billing->pageState().holders();
    QTest::mouseClick(billing->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    QTest::mouseClick(billing->findChildren<ProductTile*>().value(1), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.cart().itemState() && holders.cart().itemState()->items->size() == 2; }));
    zt_core::SelectedCustomer ravi;
    ravi.id = 41;
    ravi.firstName = QStringLiteral("Ravi Kumar");
    ravi.phone = QStringLiteral("9845012345");
    // The page's selected customer and the cart's customer are separate, so the test sets both
    // before the sale is held.
    holders.selectedCustomer().emitState(ravi);
    cart::AddCustomerEvent withCustomer;
    withCustomer.customer = ravi;
    holders.cart().add(withCustomer);
    auto tenPercent = std::make_shared<zt_core::OrderDiscount>();
    tenPercent->id = QStringLiteral("-7");
    tenPercent->name = QStringLiteral("Manager 10 %");
    tenPercent->value = {zt_core::DiscountValueType::percentage, 10, std::nullopt, false};
    cart::ApplyDiscountEvent2 discounted;
    discounted.discounts = {tenPercent};
    holders.cart().add(discounted);
    zt_core::ApplyCharge service;
    service.id = QStringLiteral("-1");
    service.name = QStringLiteral("Service");
    service.value = 20;
    service.scope = zt_core::AdjustmentScope::order;
    cart::ApplyChargeEvent charged;
    charged.charges = {service};
    holders.cart().add(charged);
    // The cart's events and the calculation finish later than the calls above. Waiting for both a
    // discount and a charge makes sure that neither is missing from the amounts remembered next.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const zt_core::AmountDetail& a = holders.calculateCart().state().amountDetail;
        return a.totalDiscount() > 0 && a.totalCharge() > 0;
    }));
    settle(100);
    // A copy on purpose: holding the sale empties this cart and its amounts, and the copy is what
    // the restored cart is compared with.
    const zt_core::AmountDetail priced = holders.calculateCart().state().amountDetail;

    // Held with Ctrl+Shift+H; the second sale is held in sales-order mode.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // The focus is cleared first so that the shortcut reaches the page and not an input field that
    // happens to be active.
    QTest::keyClick(billing, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storedIds().size() == 1; }));
    // The id is made while the sale is being held, so the test learns it from the table, where it
    // is the only row at this point.
    const QString first = storedIds().front();
    ASSERT_NE(shown<QWidget>("orderSuccessRoute"), nullptr);
    navigator().pop();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<cart::CartEmptyState>(holders.cart().state()); }));
    // This sale goes directly to the order cubit with a line of its own and does not pass through
    // the cart, which is already empty.
    HoldOrderInput salesOrder;
    salesOrder.cartItems = {heldLine("Office Chair", 2, 1500)};
    salesOrder.transactionTypeCode = QStringLiteral("SALES_ORDER");
    zt_testing::await(holders.createOrder().holdOrder(salesOrder));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storedIds().size() == 2; }));
    // Held within the same second, the two may share their order time.
    const QString other = storedIds().front() == first ? storedIds().back() : storedIds().front();
    navigator().pop();  // its success page
    // The count is requested explicitly before it is read. It covers both held orders, although
    // the list opened from the counter shows only the plain sale.
    holders.holdOrders().add(GetHoldOrderCount{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billing->pageState().holdOrderCount() == 2; }));

    // From the counter's "On Hold": the plain sales only, found by part of the phone.
    click(billing, QStringLiteral("holdPill"));
    auto* list = shown<HoldOrderPage>("heldOrdersPage");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tileIds(list) == QStringList{first}; }));
    typeSearch(list, QStringLiteral("5012"));
    EXPECT_EQ(tileIds(list), QStringList{first});
    EXPECT_EQ(detailId(list), first);
    EXPECT_EQ(child<QLabel>(list, QStringLiteral("holdOrderDetailCustomer"))->text(), QStringLiteral("Ravi Kumar"));
    shoot("hold_orders_counter_1280.png");
    // Enter bills it: this cart has no held order, so a billing screen of its
    // own takes the list's place, with the sale whole; this one keeps its cart.
    QTest::keyClick(list->findChild<QLineEdit*>(), Qt::Key_Return);
    // Two billing pages now exist in the scope, so the new one is recognised as the visible page
    // that is not the first.
    BillingPage* restored = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Reset on each round, so that a page found earlier but no longer visible is not kept.
        // Lines, charges and discounts are all required before the wait ends, as the checks below
        // read the first charge and discount without testing for them.
        restored = nullptr;
        for (BillingPage* p : scope->findChildren<BillingPage*>()) {
            if (p != billing && p->isVisible()) restored = p;
        }
        const cart::CartItemState* state = restored ? restored->pageState().holders().cart().itemState() : nullptr;
        return state && state->items->size() == 2 && state->appliedCharges && !state->appliedCharges->empty() &&
               state->appliedDiscounts2 && !state->appliedDiscounts2->empty();
    }));
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(holders.cart().state()));
    BillingStateHolders& again = restored->pageState().holders();
    // The restored cart keeps the id of its held order, the link by which that row can be removed
    // later.
    EXPECT_EQ(again.cart().orderId, first);
    ASSERT_TRUE(again.selectedCustomer().state());
    EXPECT_EQ(again.selectedCustomer().state()->phone, QStringLiteral("9845012345"));
    // These are the values as entered, a charge of 20 and a discount of 10 percent, not the
    // amounts worked out from them; the totals are compared next.
    EXPECT_DOUBLE_EQ(again.cart().itemState()->appliedCharges->front().value, 20);
    EXPECT_DOUBLE_EQ(again.cart().itemState()->appliedDiscounts2->front()->value.value, 10);
    // The comparison is exact, so the restored cart has to arrive at the very same total, not
    // merely a close one.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return again.calculateCart().state().amountDetail.total() == priced.total(); }))
        << "priced as it was held";
    EXPECT_DOUBLE_EQ(again.calculateCart().state().amountDetail.totalCharge(), priced.totalCharge());
    settle(200);
    shoot("hold_order_restored_billing_1280.png");

    // Saving the restored cart deletes its held order: the counter drops by one.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return restored->pageState().holdOrderCount() == 2; }));
    // The deletion event is sent here by hand; no sale is saved. It asks for no authorisation
    // although the Admin is restricted, since the gate stands in front of the pages' delete action
    // and not in the bloc. The reload that follows yields a list of one, and the counter takes its
    // 1 from that.
    again.holdOrders().add(DeleteHoldOrder{first});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storedIds() == QStringList{other}; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return restored->pageState().holdOrderCount() == 1; }))
        << holdStateName(again.holdOrders().state()).toStdString() << " " << restored->pageState().holdOrderCount();

    // At 800, from the home screen: the held sales order, its detail a page of its own.
    scope->resize(800, 800);
    QCoreApplication::processEvents();
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    zt_logging::runGuarded(openHomeRoute(topPage(), QStringLiteral("/hold-orders")), QStringLiteral("test"));
    list = shown<HoldOrderPage>("heldOrdersPage");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tileIds(list) == QStringList{other}; }));
    // The badge is shown because the home screen opens the list without a filter; from the billing
    // counter this order was filtered out.
    EXPECT_EQ(tileTexts(list, "holdOrderTypeBadge"), QStringList{"Sales Orders"});
    tap(tileOf(list, other));
    auto* detail = shown<HoldOrderDetailPage>("holdOrderDetailPage");
    ASSERT_NE(detail, nullptr);
    shoot("hold_order_detail_page_800.png");

    // Delete: the Admin holds the restriction, so another employee authorises.
    // A cancelled authorisation and a cancelled confirmation touch nothing.
    detail->setFocus();
    QTest::keyClick(detail, Qt::Key_Delete);
    // The gate comes first and the confirmation second. Cancelling here must therefore end the
    // whole action, with no confirmation opened and the row still stored.
    PermissionAuthDialog* dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(),
              QStringLiteral("Please authenticate with an authorised employee to delete this held order."));
    dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
    settle(100);
    EXPECT_EQ(visibleOverlay("confirmDialog"), nullptr);
    EXPECT_EQ(storedIds(), QStringList{other});
    // Cancel comes first because confirming removes the order. The authorisation is requested
    // again in the second round, so the one given in the first is not remembered.
    for (const char* answer : {"confirmCancel", "confirmConfirm"}) {
        click(detail, QStringLiteral("holdOrderDelete"));
        dialog = authorisation();
        ASSERT_NE(dialog, nullptr);
        dialog->employeeField()->lineEdit()->setText(QStringLiteral("Anna"));
        dialog->passwordField()->lineEdit()->setText(QStringLiteral("2468"));
        dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; })) << answer;
        if (QLatin1String(answer) == QLatin1String("confirmConfirm")) shoot("hold_order_delete_confirm_800.png");
        pressVisible(answer);
        settle(100);
        if (QLatin1String(answer) == QLatin1String("confirmCancel")) {
            EXPECT_EQ(storedIds(), QStringList{other});
        }
    }
    // The deletion runs on after the button press, so the message with the order's id is awaited
    // before the table is read.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Hold Order Deleted ") + other); }))
        << snackBars().join(" | ").toStdString();
    EXPECT_FALSE(storedIds().contains(other));
    // After the deletion the detail page closes by itself, whether destroyed or only hidden. The
    // list beneath it has stayed open, so its pointer is still good, and it has to reload and show
    // the empty message without being asked.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<HoldOrderDetailPage*>() == nullptr ||
                                                   !scope->findChild<HoldOrderDetailPage*>()->isVisible(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return child<QLabel>(list, QStringLiteral("heldOrdersMessage")) != nullptr; }));
    EXPECT_EQ(child<QLabel>(list, QStringLiteral("heldOrdersMessage"))->text(), QStringLiteral("No Hold Orders"));
    shoot("hold_orders_empty_800.png");
}

}  // namespace rodi::hold_order_pages_test
