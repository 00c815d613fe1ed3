/*
 * Exercises the customer screens against a real database file and a simulated back office: paging,
 * looking up, picking, the list with its detail pane, and keyboard use. Two tests at the end stand
 * without that fixture, one for the customer display's payment screens and one for overlapping
 * lookups. A fixture test stores numbered guests first, then either drives a cubit directly or
 * opens a window and pushes a page into it. Pages load through coroutines and the event loop, so
 * the tests spin until a state or widget appears before asserting on it. Expected values follow
 * from the id alone: a guest's name, phone, e-mail and type are computed from it, and lists run
 * from the highest id down.
 */
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>

#include "rodi/app/ui/customer/issue_credit/customers_issue_credit_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/customer/detail/customer_account_tile.h"
#include "rodi/app/ui/customer/detail/customer_detail_view.h"
#include "rodi/app/ui/customer/list/customer_list_view.h"
#include "rodi/app/ui/customer/list/customers_page.h"
#include "rodi/app/ui/customer/list/customer_tile.h"
#include "../ui/customer_rows.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/customer_display/customer_display_payments.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/customers/get_customers_cubit.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_l10n/localization_scope.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;
using zt_testing::await;
using rodi::testing::customerRowData;
using rodi::testing::customerRowSelected;
using rodi::testing::customerRowWith;
using rodi::testing::tapCustomerRow;

namespace {

// Puts the images in a folder beside the test binary, so the result does not depend on the working
// directory. The folder is made on demand, and mkpath also succeeds when it already exists. A
// later run overwrites an image of the same name.
QString customerShotPath(const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// What the picker answered; shared with its coroutine, which may outlive a
// failed test body.
struct PickOutcome {
    // Empty both before the answer and after the picker is left without a pick; `answered` tells
    // the two apart.
    std::optional<zt_core::CustomerDetail> picked;
    bool answered = false;
};

// Takes the outcome by value, because the coroutine frame must hold its own share of it across the
// suspension. The pick is written before `answered` is set, so a test that spins on the flag finds
// the pick already in place.
QCoro::Task<void> pickInto(QWidget* context, std::shared_ptr<PickOutcome> out) {
    out->picked = co_await CustomersIssueCreditPage::navigate(context);
    out->answered = true;
}

// The customers of a real database file, the app's customer use cases and
// the simulator behind them; `count` customers stored, ids 1 to count, every
// third a company, every fifth without e-mail.
class StoredCustomers : public zt_data_source::testing::RepositoryFixture {
protected:
    // The use cases are provided after the base fixture has set up what they stand on, and before
    // a test builds a cubit or page that looks them up.
    void SetUp() override {
        RepositoryFixture::SetUp();
        await(RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        zt_auth::SessionManager::instance().setStoreID(11);
    }
    // The window goes first, with its pages and what they own, and pending events are run while
    // the repositories still stand; only then is the base fixture taken down. In the other order a
    // page could still reach for a database that is gone. Tests that never open a window delete a
    // null pointer here, which does nothing.
    void TearDown() override {
        delete navigator;
        QApplication::processEvents();
        RepositoryFixture::TearDown();
    }
    // Builds a customer wholly from its id, so expected values can be worked out without reading
    // the database. Guest 45 has phone 9700000045 (the id padded to eight digits after "97"), no
    // e-mail as 45 % 5 is 0, and is a company as 45 % 3 is 0. Guest 44 has an e-mail and is an
    // individual.
    static zt_core::CustomerDTO guest(int id) {
        return zt_core::CustomerDTO::fromJson(
            {{"custID", id},
             {"customerID", id},
             {"firstName", QStringLiteral("Guest%1").arg(id).toStdString()},
             {"lastName", "Rao"},
             {"phone", QStringLiteral("97%1").arg(id, 8, 10, QChar(u'0')).toStdString()},
             {"email", id % 5 == 0 ? std::string() : QStringLiteral("guest%1@shop.example").arg(id).toStdString()},
             {"customerType", id % 3 == 0 ? "COMPANY" : "INDIVIDUAL"}});
    }
    // Adds to what is stored and does not clear it first, so a test that stores again in a loop
    // calls clearCustomers before this. A count of 0 still runs the insert, with an empty vector.
    void store(int count) {
        std::vector<zt_core::CustomerDTO> rows;
        for (int id = 1; id <= count; ++id) rows.push_back(guest(id));
        await(lookUp<zt_data_source::CustomerRepository>()->insertCustomers(rows));
    }
    // Call before openPicker or pushing a page: both need `navigator`, and the picker needs `root`
    // as its context. The width decides whether the customers page shows one pane or two, and the
    // height decides how many rows fit before the list can scroll.
    void showWindow(int width, int height = 800) {
        navigator = new zt_core::Navigator;
        new zt_l10n::LocalizationScope(navigator);
        navigator->resize(width, height);
        navigator->show();
        root = new QWidget;
        navigator->pushPage(root);
        QCoreApplication::processEvents();
    }
    // Opens the picker over the window; its answer lands in the outcome.
    std::shared_ptr<PickOutcome> openPicker() {
        // A QCoro task starts running at once, up to its first suspension, so the picker is
        // already being opened when this returns. Its first page of customers is still to come,
        // hence the wait with listed() that follows in the tests.
        auto outcome = std::make_shared<PickOutcome>();
        picking.emplace(pickInto(root, outcome));
        return outcome;
    }
    // Searched for on each call and not kept, so it gives null before the picker is there instead
    // of a stale pointer. listed() relies on that null; the tests dereference the result only
    // after listed() has succeeded.
    CustomersIssueCreditPage* picker() { return navigator->findChild<CustomersIssueCreditPage*>(); }
    // Waits up to five seconds for a picker whose load has settled with exactly `count` customers.
    // The state is checked as well as the size, because while a further page is read the list
    // still holds the earlier rows: 20 customers in the loading-more state do not pass as
    // listed(20).
    bool listed(int count) {
        return zt_testing::spinUntil(
            [&] {
                auto* page = picker();
                return page && std::holds_alternative<GetCustomersResult>(page->customers()->state()) &&
                       static_cast<int>(page->customers()->customers().size()) == count;
            },
            5000);
    }

    // Null until showWindow; the tests that work on cubits alone leave it so.
    zt_core::Navigator* navigator = nullptr;
    QWidget* root = nullptr;
    // Holds the picker's task for as long as the fixture lives, since openPicker returns before
    // the picker has answered.
    std::optional<QCoro::Task<void>> picking;
};

// Keeps the order of the list, so one comparison checks order, repeats and gaps together.
std::vector<qint64> idsOf(const std::vector<zt_core::CustomerInfo>& customers) {
    std::vector<qint64> ids;
    for (const auto& c : customers) ids.push_back(c.customerID);
    return ids;
}

}  // namespace

// Walks the paging across its edges: a partial last page (45), a total that is exactly one page
// (20), one row over (21) and nothing at all (0). A full page does not by itself mean there is
// more; the total count decides.
TEST_F(StoredCustomers, PagesOfTwentyNewestFirstUntilTheCountIsReached) {
    const struct {
        int stored;
        std::vector<int> sizesAfterEachLoad;  // page 1, then each loadMore that reads
    } cases[] = {{45, {20, 40, 45}}, {20, {20}}, {21, {20, 21}}, {0, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Starts each case from an empty table, as the guests of the previous case have the same
        // ids and would spoil the count.
        await(lookUp<zt_data_source::CustomerRepository>()->clearCustomers());
        store(c.stored);
        GetCustomersCubit list;
        await(list.getCustomers(1));
        EXPECT_EQ(list.totalCount(), c.stored);
        ASSERT_TRUE(std::holds_alternative<GetCustomersResult>(list.state()));
        // Index 0 checks the page that getCustomers has already read; later indexes load one more
        // page first. For 45 that gives 20, then 20 + 20 = 40, then the remaining 5 for 45.
        for (std::size_t i = 0; i < c.sizesAfterEachLoad.size(); ++i) {
            if (i > 0) {
                list.loadMore();
                // The state changes inside loadMore itself, before an event runs, so it can be
                // checked without a wait. A refused loadMore leaves the result state standing,
                // which is how the end of the list is told apart below.
                EXPECT_TRUE(std::holds_alternative<GetCustomersLoadingMore>(list.state()));
                ASSERT_TRUE(zt_testing::spinUntil(
                    [&] { return std::holds_alternative<GetCustomersResult>(list.state()); }, 3000));
            }
            EXPECT_EQ(static_cast<int>(list.customers().size()), c.sizesAfterEachLoad[i]);
        }
        const auto before = list.customers().size();
        list.loadMore();  // the last page: nothing more is read
        EXPECT_TRUE(std::holds_alternative<GetCustomersResult>(list.state()));
        EXPECT_EQ(list.customers().size(), before);
        // The ends of the full list show the direction: the newest id comes first and the oldest
        // last.
        if (c.stored == 45) {
            EXPECT_EQ(list.customers().front().customerID, 45);
            EXPECT_EQ(list.customers().back().customerID, 1);
        }
    }
}

TEST_F(StoredCustomers, ACustomerPutOnTopMovesOrJoinsTheHead) {
    store(3);
    GetCustomersCubit list;
    await(list.getCustomers(1));
    ASSERT_EQ(idsOf(list.customers()), (std::vector<qint64>{3, 2, 1}));
    // A copy, not a reference, since putCustomerOnTop reorders the list it was taken from. With
    // ids 3, 2, 1 index 2 is customer 1, so the order becomes 1, 3, 2 and the total stays 3.
    zt_core::CustomerInfo edited = list.customers()[2];
    list.putCustomerOnTop(edited);
    EXPECT_EQ(idsOf(list.customers()), (std::vector<qint64>{1, 3, 2}));
    EXPECT_EQ(list.totalCount(), 3);
    // An id the list does not hold joins at the head and raises the total from 3 to 4. The page
    // number is left alone, as no page was read.
    zt_core::CustomerInfo created;
    created.customerID = 9;
    list.putCustomerOnTop(created);
    EXPECT_EQ(idsOf(list.customers()), (std::vector<qint64>{9, 1, 3, 2}));
    EXPECT_EQ(list.totalCount(), 4);
    EXPECT_EQ(list.currentPage(), 1);
}

// A page after the first is read below the last id read from the table, not
// below the last row shown: a customer put on top (new, edited, or edited
// before its page was read) shows once, and every stored one shows.
TEST_F(StoredCustomers, PagesAfterACustomerPutOnTopReadOnBelowTheLastIdReadWithoutRepeatsOrGaps) {
    struct Case {
        const char* name;
        int stored;
        int onTop;
        bool created;                              // stored now, after page 1 was read
        std::vector<std::optional<qint64>> keys;   // the key of each page read
        int total;
    };
    // Page 1 of 45 holds ids 45 to 26, so page 2 is read below 26 and gives 25 to 6, and page 3 is
    // read below 6. With 26 moved to the top the last row shown is 27, yet the key must stay 26,
    // or 26 would be read again. Customer 10 is on top before page 2 brings it, and must not show
    // twice. With 40 stored, page 2 ends at id 1, so no third read follows.
    const std::vector<Case> cases{
        {"created", 45, 46, true, {std::nullopt, 26, 6}, 46},
        {"the last row read, edited", 45, 26, false, {std::nullopt, 26, 6}, 45},
        {"a row not read yet, edited", 45, 10, false, {std::nullopt, 26, 6}, 45},
        {"created when the pages end even", 40, 41, true, {std::nullopt, 21}, 41},
    };
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCustomersUseCase>();
    auto repository = lookUp<zt_data_source::CustomerRepository>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        await(repository->clearCustomers());
        store(c.stored);
        std::vector<zt_core::PageRequest> reads;
        GetCustomersCubit::Sources sources;
        // Wraps the app's real use case, so the rows still come from the database while the
        // requests are recorded. `reads` is captured by reference and is declared before the
        // cubit, so it outlives the cubit that calls this.
        sources.page = [&reads, useCase](zt_core::PageRequest request) {
            reads.push_back(request);
            return useCase->call(request);
        };
        GetCustomersCubit list(sources);
        await(list.getCustomers(1));
        ASSERT_EQ(list.customers().size(), 20u);
        // Stored only now, after page 1 was read, so the new row was in neither that page nor its
        // count. An edited customer is in the table already and is only fetched.
        if (c.created) await(repository->insertCustomers({guest(c.onTop)}));
        const auto onTop = await(repository->getCustomerById(c.onTop));
        ASSERT_TRUE(onTop);
        list.putCustomerOnTop(onTop->info);
        // Loads until the cubit refuses: a loadMore that does not enter the loading state means
        // the end is reached. Each turn waits for its page to land before asking for the next.
        for (;;) {
            list.loadMore();
            if (!std::holds_alternative<GetCustomersLoadingMore>(list.state())) break;
            ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<GetCustomersResult>(list.state()); }, 3000));
        }
        // The customer put on top comes first, followed by the other stored ids from the highest
        // down. For customer 10 of 45 that is 10, 45, 44 and so on, with 10 left out of its usual
        // place.
        std::vector<qint64> expected{c.onTop};
        for (qint64 id = c.stored; id >= 1; --id) {
            if (id != c.onTop) expected.push_back(id);
        }
        EXPECT_EQ(idsOf(list.customers()), expected);
        EXPECT_EQ(list.totalCount(), c.total);
        std::vector<std::optional<qint64>> keys;
        for (const auto& read : reads) keys.push_back(read.lastKey);
        EXPECT_EQ(keys, c.keys) << "one read a page, none past the end";
        // A refresh starts again from the newest id, without a key.
        await(list.getCustomers(1));
        ASSERT_FALSE(reads.back().lastKey.has_value());
        // After a refresh the place on top is no longer kept and the order is the table's again. A
        // created customer leads because it has the highest id (46 over 45), while an edited one
        // falls back to its place and 45 leads.
        EXPECT_EQ(list.customers().front().customerID, std::max(c.stored, c.created ? c.onTop : 0));
        EXPECT_EQ(list.customers().size(), 20u);
    }
}

TEST_F(StoredCustomers, TheLookupReadsLocallyThenRefreshesByPhoneFromTheBackOffice) {
    store(2);
    GetCustomerCubit lookup;
    std::vector<QString> seen;
    // Records every state the lookup announces, in order, so the comparisons below also catch a
    // state that is extra or missing. Checking just the final state would not show whether a
    // loading state came before it.
    QObject::connect(&lookup, &zt_core::StateNotifier::stateChanged, [&] {
        const auto& s = lookup.state();
        if (std::holds_alternative<GetCustomerLoading>(s)) seen.push_back(QStringLiteral("loading"));
        if (const auto* r = std::get_if<GetCustomerResult>(&s)) seen.push_back(QStringLiteral("result ") + r->customer.info.phone);
        if (const auto* e = std::get_if<GetCustomerError>(&s)) seen.push_back(QStringLiteral("error ") + e->message);
    });
    await(lookup.getCustomer(2));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("result 9700000002")}));

    seen.clear();
    // Only ids 1 and 2 are stored, so this local read misses and ends in an error after its
    // loading state.
    await(lookup.getCustomer(77));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("loading"), QStringLiteral("error Customer not found")}));

    // The simulator knows demo customer 3 by its phone; the refresh emits no
    // loading and stores the back office's copy on the device.
    seen.clear();
    await(lookup.getCustomerOnline(QStringLiteral("9800000003")));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("result 9800000003")}));
    // Customer 3 was not among the two stored, so finding it here shows that the refresh wrote it.
    EXPECT_TRUE(await(lookUp<zt_data_source::CustomerRepository>()->getCustomerById(3)).has_value());

    // A phone nobody has: nothing more is emitted.
    seen.clear();
    await(lookup.getCustomerOnline(QStringLiteral("9111111111")));
    EXPECT_TRUE(seen.empty());
}

TEST_F(StoredCustomers, TheIssueCreditPickerPagesThroughTheListAndAnswersThePick) {
    store(45);
    showWindow(1280);
    auto outcome = openPicker();
    // References into the shared outcome, which the local `outcome` keeps alive to the end of the
    // body; the coroutine writes through its own share.
    auto& picked = outcome->picked;
    auto& answered = outcome->answered;
    ASSERT_TRUE(listed(20));
    QCoreApplication::processEvents();
    EXPECT_EQ(picker()->badgeText(), QStringLiteral("20/45"));
    CustomerListView* view = picker()->listView();
    ASSERT_EQ(view->rowCount(), 20);
    EXPECT_FALSE(view->showsProgressRow());
    EXPECT_EQ(customerRowData(view, 0).toString(), QStringLiteral("Guest45 Rao"));
    // 45 has no e-mail and is a company.
    EXPECT_EQ(customerRowData(view, 0, CustomerTileDelegate::EmailTextRole).toString(),
              QStringLiteral("No email address is on file for this customer."));
    EXPECT_TRUE(customerRowData(view, 0, CustomerTileDelegate::EmailMissingRole).toBool());
    EXPECT_EQ(customerRowData(view, 0, CustomerTileDelegate::BadgeTextRole).toString(), QStringLiteral("Company"));
    EXPECT_EQ(customerRowData(view, 1, CustomerTileDelegate::BadgeTextRole).toString(), QStringLiteral("Individual"));
    EXPECT_EQ(customerRowData(view, 1, CustomerTileDelegate::EmailTextRole).toString(), QStringLiteral("guest44@shop.example"));
    // Laid out at their full height (three lines and the padding) inside the list's scrolling.
    const int rowHeight = CustomerTileDelegate::rowHeight(view->list()->font());
    EXPECT_GT(rowHeight - CustomerTileDelegate::kRowGap, 3 * QFontMetrics(view->list()->font()).height());
    EXPECT_TRUE(zt_testing::spinUntil([&] { return view->rowRect(19).height() == rowHeight; }, 2000))
        << view->rowRect(19).height();
    EXPECT_TRUE(navigator->grab().save(customerShotPath(QStringLiteral("issue_credit_picker.png"))));

    // Scrolled to the very end: the next twenty, the progress row under the
    // twenty shown while they are read.
    QScrollBar* bar = picker()->list()->verticalScrollBar();
    // Before the list is laid out its maximum can still be 0. Setting a bar that stands at 0 to 0
    // emits no signal, so the scroll below would read nothing.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bar->maximum() > 0; }, 2000));
    bar->setValue(bar->maximum());
    // Moving the bar emits its signal directly, so the read has begun when setValue returns. These
    // checks come before events run, while the second page is still out and the progress row still
    // shows.
    ASSERT_TRUE(std::holds_alternative<GetCustomersLoadingMore>(picker()->customers()->state()));
    EXPECT_EQ(picker()->badgeText(), QStringLiteral("20/45"));
    EXPECT_TRUE(view->showsProgressRow());
    // The model counts the progress row too, 20 customers + 1 = 21, whereas the view's own
    // rowCount counts customers alone.
    EXPECT_EQ(view->rows()->rowCount(), 21);
    ASSERT_TRUE(listed(40)) << picker()->customers()->customers().size() << " state " << picker()->customers()->state().index()
                            << " max " << bar->maximum() << " value " << bar->value();
    QCoreApplication::processEvents();
    EXPECT_EQ(picker()->badgeText(), QStringLiteral("40/45"));
    EXPECT_FALSE(view->showsProgressRow());

    // A tap answers the local record at once: no account figures, no orders.
    const int thirtieth = customerRowWith(view, QStringLiteral("9700000030"), CustomerTileDelegate::PhoneRole);
    // The rows start at customer 45, so customer 30 is at 45 - 30 = 15.
    ASSERT_EQ(thirtieth, 15);
    ASSERT_TRUE(tapCustomerRow(view, thirtieth));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answered; }, 3000));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->info.customerID, 30);
    EXPECT_EQ(picked->info.phone, QStringLiteral("9700000030"));
    EXPECT_TRUE(picked->orders.isEmpty());
    // Picking sends no customer request to the back office, which is why the answer carries just
    // what the device has stored.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/customers")).empty());
}

// A first page that fits the window never scrolls: the list reads on by
// itself, and each page adds only its own tiles.
TEST_F(StoredCustomers, ATallPickerReadsOnUntilItsListFillsTheViewAndAppendsOnlyNewTiles) {
    store(45);
    showWindow(1280, 1800);  // twenty tiles fit, forty do not
    auto outcome = openPicker();
    ASSERT_TRUE(listed(40)) << "the 21st customer is reached without a scroll: rows of "
                            << CustomerTileDelegate::rowHeight(picker()->list()->font()) << " px in a view of "
                            << picker()->list()->viewport()->height() << " px";
    // Gives an unwanted third page time to arrive before the size is checked; without the pause
    // the check could pass merely by being early.
    zt_testing::spinFor(200);
    CustomerListView* view = picker()->listView();
    ASSERT_EQ(picker()->customers()->customers().size(), 40u) << "a list that fills the view waits for the scroll";
    EXPECT_EQ(picker()->badgeText(), QStringLiteral("40/45"));
    // rowsMade goes on counting as rows are built. Appending gives 20 + 20 = 40, while building
    // the list anew for page 2 would give 20 + 40 = 60. It must also stay at 45 when a selection
    // is made further down.
    EXPECT_EQ(view->rows()->rowsMade(), 40) << "page 2 appended, page 1 kept";
    QScrollBar* bar = picker()->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_TRUE(listed(45));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->rowCount(), 45);
    EXPECT_EQ(view->rows()->rowsMade(), 45);
    // A selection redraws borders, not the list: the light-blue line at the
    // tile's top edge, the others without it.
    bar->setValue(0);
    // Customer 44 is at row 1, below 45. Its neighbours on both sides are sampled too, so a
    // highlight drawn on the wrong row or on several would show.
    picker()->selection()->select(44);
    EXPECT_EQ(view->rows()->rowsMade(), 45);
    EXPECT_TRUE(customerRowSelected(view, 1));
    EXPECT_FALSE(customerRowSelected(view, 0));
    const QImage drawn = view->list()->viewport()->grab().toImage();
    const auto topEdge = [&](int row) { return drawn.pixelColor(view->rowRect(row).center().x(), view->rowRect(row).top()); };
    EXPECT_EQ(topEdge(1).name(), QStringLiteral("#c4e9ff"));
    EXPECT_NE(topEdge(0).name(), QStringLiteral("#c4e9ff"));
    EXPECT_NE(topEdge(2).name(), QStringLiteral("#c4e9ff"));
}

// The list's range moves whenever rows land or the progress row goes. A
// range shrinking below the offset pulls it to the new end, which is no
// scroll and reads nothing; a scroll of the cashier's to the end in the same
// turn of the event loop as a range change still reads the next page.
TEST_F(StoredCustomers, OnlyTheCashiersScrollToTheEndReadsOnNotARangeThatMoved) {
    store(45);
    showWindow(1280);
    auto outcome = openPicker();
    ASSERT_TRUE(listed(20));
    QScrollBar* bar = picker()->list()->verticalScrollBar();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bar->maximum() > 0; }, 2000));
    // Pulled: at the end, the range shrinks under the offset.
    const int end = bar->maximum();
    {
        // With the bar's signals held back, the offset reaches the end without counting as a
        // scroll. Otherwise setValue would start reading page 2 before the range is moved. The
        // block ends here so that the range change below is heard.
        const QSignalBlocker quiet(bar);  // placed there before the range moves, as by an earlier turn
        bar->setValue(end);
    }
    // Qt clamps the value into the new range, so the bar moves from `end` to `end - 10` and
    // announces a changed value while standing at the maximum. That looks like a scroll to the
    // end, and must not be taken for one.
    bar->setRange(0, end - 10);
    EXPECT_EQ(bar->value(), end - 10);
    EXPECT_TRUE(std::holds_alternative<GetCustomersResult>(picker()->customers()->state())) << "no page read";
    // Scrolled: the range grows (the list laid out again) and, before any
    // event runs, the cashier drags to the end.
    bar->setRange(0, end + 40);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(std::holds_alternative<GetCustomersLoadingMore>(picker()->customers()->state())) << "the next page is read";
    ASSERT_TRUE(listed(40));
}

TEST_F(StoredCustomers, AFailedCountEndsInAnErrorNotInLoading) {
    GetCustomersCubit::Sources sources;
    // The co_return is never reached, but it makes the lambda a coroutine. The exception is thus
    // carried in the task and surfaces where the cubit awaits the count, as a failing database
    // read would, and not at the call itself.
    sources.count = []() -> QCoro::Task<int> {
        throw std::runtime_error("database is locked");
        co_return 0;
    };
    // Stays false because the count comes first: once it fails, the page is not asked for.
    bool pageRead = false;
    sources.page = [&pageRead](zt_core::PageRequest) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomerInfo>>> {
        pageRead = true;
        co_return zt_core::Result<std::vector<zt_core::CustomerInfo>>{{}};
    };
    GetCustomersCubit list(sources);
    await(list.getCustomers(1));
    const auto* error = std::get_if<GetCustomersError>(&list.state());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, QStringLiteral("database is locked"));
    EXPECT_FALSE(pageRead);
}

TEST_F(StoredCustomers, AnEmptyPickerSaysNoCustomersAndReadsNoMore) {
    store(0);
    // Tall on purpose: an empty list leaves the whole view unfilled, the condition that makes a
    // short list read on by itself. With a total of 0 it must stay at page 1 all the same.
    showWindow(1280, 2400);
    auto outcome = openPicker();
    ASSERT_TRUE(listed(0));
    zt_testing::spinFor(100);
    EXPECT_EQ(picker()->badgeText(), QStringLiteral("0/0"));
    auto* empty = picker()->findChild<QLabel*>(QStringLiteral("noCustomers"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(picker()->customers()->currentPage(), 1);
}

// The customers page on a wide window: the list, and the detail beside it.
TEST_F(StoredCustomers, TheCustomersPageShowsThePickedCustomerBesideTheList) {
    store(45);
    showWindow(1280);
    auto* page = CustomersPage::withBlocProvider();
    navigator->pushPage(page, QStringLiteral("/customers"));
    // This waits on the cubit's size and not on the widgets, so events are run once more below to
    // let the list view catch up.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->customers().customers().size() == 20u; }, 5000));
    QCoreApplication::processEvents();
    // The exact paging is the picker's test; here the badge counts against the total.
    EXPECT_TRUE(page->listView()->badgeText().endsWith(QStringLiteral("/45"))) << page->listView()->badgeText().toStdString();
    auto* none = page->findChild<QLabel*>(QStringLiteral("noCustomerSelected"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text(), QStringLiteral("No Customer Selected"));
    ASSERT_TRUE(page->scaffold()->showsSecondary());
    ASSERT_TRUE(tapCustomerRow(page->listView(), 2));  // customer 43
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->findChild<CustomerDetailBody*>() != nullptr; }, 5000));
    EXPECT_TRUE(customerRowSelected(page->listView(), 2));
    auto* body = page->findChild<CustomerDetailBody*>();
    EXPECT_EQ(body->findChild<QLabel*>(QStringLiteral("customerDetailName"))->text(), QStringLiteral("Guest43 Rao"));
    for (const char* chip : {"basicInfoChip", "accountDetailChip", "orderHistoryChip"})
        EXPECT_TRUE(body->findChild<QPushButton*>(QString::fromLatin1(chip))) << chip;
    QStringList labels;
    for (auto* tile : body->findChildren<CustomerAccountTile*>())
        labels << tile->findChild<QLabel*>(QStringLiteral("customerAccountTileTitle"))->text();
    // Only the first six tiles are compared, in the order they were created, so tiles after these
    // do not matter here.
    EXPECT_EQ(labels.mid(0, 6), (QStringList{"Available Loyalty Points", "Total Orders", "Total Spent", "Average Spent",
                                             "Total Discount", "Total Discount/Order"}));
    QTest::mouseClick(body->findChild<QPushButton*>(QStringLiteral("orderHistoryChip")), Qt::LeftButton);
    auto* noHistory = body->findChild<QLabel*>(QStringLiteral("noOrderHistory"));
    ASSERT_TRUE(noHistory);
    // isVisibleTo asks whether the label would show if the body did, which tests the section's own
    // switch. The body's visibility in the window is checked separately below.
    EXPECT_TRUE(noHistory->isVisibleTo(body)) << "the chip shows its section";
    EXPECT_TRUE(body->isVisible()) << "the pane shows the record";
    EXPECT_TRUE(body->findChild<QPushButton*>(QStringLiteral("orderHistoryChip"))->isChecked());
    EXPECT_EQ(noHistory->text(), QStringLiteral("No Orders History"));
    EXPECT_TRUE(navigator->grab().save(customerShotPath(QStringLiteral("customers_page_1280.png"))));
}

TEST_F(StoredCustomers, OnANarrowWindowATapOpensTheDetailPageAndLeavesTheSelection) {
    store(3);
    // Makes the simulator know the stored guest under the same phone, as the detail refreshes by
    // phone. Without this entry the refresh would find nobody, and the wait for an enabled "Add
    // Balance" button would run out.
    office->state().createdCustomers[QStringLiteral("9700000003")] = {
        {"customerID", 3}, {"firstName", "Guest3"}, {"lastName", "Rao"}, {"phone", "9700000003"}, {"customerType", "COMPANY"}};
    showWindow(800);
    auto* page = CustomersPage::withBlocProvider();
    navigator->pushPage(page, QStringLiteral("/customers"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->listView()->rowCount() == 3; }, 5000));
    // At 800 wide there is one pane, so the tap pushes a detail page over the list. Nothing stays
    // selected, as no detail is shown beside the list for a highlighted row to belong to.
    EXPECT_FALSE(page->scaffold()->showsSecondary());
    ASSERT_TRUE(tapCustomerRow(page->listView(), 0));
    CustomerDetailPage* detail = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        detail = navigator->findChild<CustomerDetailPage*>();
        return detail && detail->findChild<CustomerDetailBody*>();
    }, 5000));
    EXPECT_FALSE(page->selection().state().selected.has_value());
    auto* body = detail->findChild<CustomerDetailBody*>();
    EXPECT_TRUE(body->findChild<QWidget*>(QStringLiteral("basicInfoCard")));
    EXPECT_TRUE(navigator->grab().save(customerShotPath(QStringLiteral("customer_detail_800.png"))));
    // "Add Balance" opens the top-up page once the back office's account of
    // the customer (the first row, the newest) has come with its copy.
    QPushButton* addBalance = nullptr;
    // Body and button are searched for again on each turn, so a pane rebuilt when the refresh
    // lands does not leave the test holding an old pointer. The button exists before it is
    // enabled, so being found is not enough.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        body = detail->findChild<CustomerDetailBody*>();
        addBalance = body ? body->findChild<QPushButton*>(QStringLiteral("addBalanceButton")) : nullptr;
        return addBalance && addBalance->isEnabled();
    }, 5000));
    // Opens the account section, which holds the button; the visibility check comes before the
    // click because a hidden button cannot be clicked as a user would.
    QTest::mouseClick(body->findChild<QToolButton*>(QStringLiteral("accountDetailHeader")), Qt::LeftButton);
    EXPECT_TRUE(addBalance->isVisibleTo(body));
    QTest::mouseClick(addBalance, Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil(
        [&] { return navigator->findChild<QWidget*>(QStringLiteral("addCustomerBalancePage")) != nullptr; }, 5000));
}

// The back office's copy fills the figures and the history: two orders
// posted for the customer (by its id or its phone) give the six rows, and
// a history row opens that order's detail.
TEST_F(StoredCustomers, TheRefreshFillsTheFiguresAndTheHistoryWhoseRowOpensTheOrder) {
    // The simulator's demo customer 2, stored here as the download stores it.
    await(lookUp<zt_data_source::CustomerRepository>()->insertCustomers({zt_core::CustomerDTO::fromJson(
        {{"custID", 2}, {"customerID", 2}, {"firstName", "Rahul"}, {"lastName", "Khan"}, {"phone", "9800000002"},
         {"customerType", "INDIVIDUAL"}})}));
    // The first order matches customer 2 by id and the second by phone alone. The third belongs to
    // customer 3 and must stay out: counted in, it would make three orders and a total of 1700.
    office->state().orders[QStringLiteral("ORD-A")] = {
        {{"orderID", "ORD-A"}, {"customers", {{{"customerID", 2}}}}, {"payableAmount", 300}, {"discountValue", 30}}, "{}"};
    office->state().orders[QStringLiteral("ORD-B")] = {
        {{"orderID", "ORD-B"}, {"customers", {{{"phone", "9800000002"}}}}, {"payableAmount", 500}, {"discountValue", 10}},
        "{}"};
    office->state().orders[QStringLiteral("ORD-C")] = {
        {{"orderID", "ORD-C"}, {"customers", {{{"customerID", 3}}}}, {"payableAmount", 900}}, "{}"};
    showWindow(1280);
    auto* page = CustomersPage::withBlocProvider();
    navigator->pushPage(page, QStringLiteral("/customers"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->listView()->rowCount() == 1; }, 5000));
    ASSERT_TRUE(tapCustomerRow(page->listView(), 0));
    std::map<QString, QString> rows;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Collected afresh on each turn, since the tiles first show the local record without the
        // back office's figures. Waiting for "2" orders marks the arrival of the refreshed copy.
        rows.clear();
        if (auto* body = page->findChild<CustomerDetailBody*>()) {
            for (auto* tile : body->findChildren<CustomerAccountTile*>()) {
                rows[tile->findChild<QLabel*>(QStringLiteral("customerAccountTileTitle"))->text()] =
                    tile->findChild<QLabel*>(QStringLiteral("customerAccountTileValue"))->text();
            }
        }
        return rows[QStringLiteral("Total Orders")] == QStringLiteral("2");
    }, 10000)) << rows[QStringLiteral("Total Orders")].toStdString();
    // From the two orders: 300 + 500 = 800 spent and 800 / 2 = 400 on average; 30 + 10 = 40
    // discount and 40 / 2 = 20 per order. The text is searched and not compared whole, which
    // leaves the currency's form open.
    EXPECT_TRUE(rows["Total Spent"].contains(QStringLiteral("800.00"))) << rows["Total Spent"].toStdString();
    EXPECT_TRUE(rows["Average Spent"].contains(QStringLiteral("400.00"))) << rows["Average Spent"].toStdString();
    EXPECT_TRUE(rows["Total Discount"].contains(QStringLiteral("40.00"))) << rows["Total Discount"].toStdString();
    EXPECT_TRUE(rows["Total Discount/Order"].contains(QStringLiteral("20.00"))) << rows["Total Discount/Order"].toStdString();
    auto* body = page->findChild<CustomerDetailBody*>();
    QTest::mouseClick(body->findChild<QPushButton*>(QStringLiteral("orderHistoryChip")), Qt::LeftButton);
    const auto history = body->findChildren<QPushButton*>(QStringLiteral("customerOrderRow"));
    ASSERT_EQ(history.size(), 2);
    // The rows are numbered by position, not by order id. Which of the two orders comes first is
    // left open, so the id is read from the row itself and checked against the page it opens.
    EXPECT_TRUE(history[0]->text().startsWith(QStringLiteral("# 1"))) << history[0]->text().toStdString();
    EXPECT_TRUE(history[1]->text().startsWith(QStringLiteral("# 2"))) << history[1]->text().toStdString();
    EXPECT_TRUE(navigator->grab().save(customerShotPath(QStringLiteral("customer_history_1280.png"))));
    const QString first = history[0]->property("orderId").toString();
    QTest::mouseClick(history[0], Qt::LeftButton);
    OrderDetailPage* order = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (order = navigator->findChild<OrderDetailPage*>()) != nullptr; }, 5000));
    EXPECT_EQ(order->orderId(), first);
    EXPECT_TRUE(first == QStringLiteral("ORD-A") || first == QStringLiteral("ORD-B")) << first.toStdString();
}

// By keyboard alone: Tab goes from the search box to the add button and on
// to the list, Enter on its row shows it beside the list, the arrows move to
// another row, and Tab reaches the detail's chips, which Space switches.
TEST_F(StoredCustomers, TabReachesSearchAddTilesAndChipsAndEnterOpensATile) {
    store(3);
    showWindow(1280);
    auto* page = CustomersPage::withBlocProvider();
    navigator->pushPage(page, QStringLiteral("/customers"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->listView()->rowCount() == 3; }, 5000));
    navigator->activateWindow();
    // Key focus needs an active window: without one QApplication::focusWidget() is null, and the
    // Tab walk below would end at its first step.
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigator));
    auto* searchHost = page->findChild<cart::CustomerSearchField*>();
    ASSERT_TRUE(searchHost);
    QLineEdit* search = searchHost->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    search->setFocus();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return search->hasFocus(); }, 2000));
    // Tab until `done` holds for the focused widget (a guard of 40 steps);
    // `visited` names where the focus went, for a failure's message.
    QStringList visited;
    // Presses Tab before it tests, so a widget that already has the focus does not count and a
    // later call goes on from where the last one stopped. It gives null when the focus is lost or
    // 40 steps do not suffice. The casts on the null returns give the lambda one return type.
    const auto tabTo = [&](const std::function<bool(QWidget*)>& done) {
        for (int step = 0; step < 40; ++step) {
            QWidget* from = QApplication::focusWidget();
            if (!from) {
                visited << QStringLiteral("(none)");
                return static_cast<QWidget*>(nullptr);
            }
            QTest::keyClick(from, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            visited << (now ? QString::fromLatin1(now->metaObject()->className()) + QLatin1Char('#') + now->objectName()
                            : QStringLiteral("(none)"));
            if (now && done(now)) return now;
        }
        return static_cast<QWidget*>(nullptr);
    };
    EXPECT_TRUE(tabTo([](QWidget* w) { return w->objectName() == QLatin1String("customersAddButton"); }))
        << visited.join(QStringLiteral(" > ")).toStdString();
    CustomerListView* view = page->listView();
    QWidget* list = tabTo([&](QWidget* w) { return w == view->list(); });
    ASSERT_TRUE(list) << "Tab reaches the list: " << visited.join(QStringLiteral(" > ")).toStdString();
    EXPECT_EQ(view->list()->currentIndex().row(), 0) << "the first row is the keyboard's";
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->findChild<CustomerDetailBody*>() != nullptr; }, 5000));
    EXPECT_TRUE(customerRowSelected(view, 0));
    EXPECT_EQ(page->selection().state().selected, 3);
    // Down moves the keyboard's row; Enter opens that one, and only it is selected.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(view->list()->currentIndex().row(), 1);
    // Moving with the arrow and opening are separate: the current row is now 1, while the
    // selection still names customer 3 from row 0.
    EXPECT_EQ(page->selection().state().selected, 3) << "an arrow moves, it does not open";
    // The keypad's Enter is a different key code from the Return used above, and both must open
    // the row.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    // A detail body is already there from the first row, so the wait is for the name to change and
    // not just for a body to exist.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* shown = page->findChild<CustomerDetailBody*>();
        auto* name = shown ? shown->findChild<QLabel*>(QStringLiteral("customerDetailName")) : nullptr;
        return name && name->text() == QStringLiteral("Guest2 Rao");
    }, 5000));
    EXPECT_TRUE(customerRowSelected(view, 1));
    EXPECT_FALSE(customerRowSelected(view, 0));
    EXPECT_TRUE(list->hasFocus()) << "opening keeps the keyboard in the list";
    auto* chip = tabTo([](QWidget* w) { return w->objectName() == QLatin1String("orderHistoryChip"); });
    ASSERT_TRUE(chip) << "Tab reaches the chips";
    QTest::keyClick(chip, Qt::Key_Space);
    auto* body = page->findChild<CustomerDetailBody*>();
    EXPECT_TRUE(body->findChild<QPushButton*>(QStringLiteral("orderHistoryChip"))->isChecked());
    EXPECT_TRUE(navigator->grab().save(customerShotPath(QStringLiteral("customers_keyboard_1280.png"))));
}

TEST_F(StoredCustomers, TheDetailsBasicInfoOfAnIndividualAndOfACompany) {
    zt_core::CustomerDetail person;
    person.info.customerID = 1;
    person.info.firstName = QStringLiteral("Asha");
    person.info.phone = QStringLiteral("9800000001");
    // An all-zero date stands for no date of birth and is shown as a dash.
    person.info.DOB = QStringLiteral("0000-00-00");
    zt_core::CustomerAddress billing;
    billing.addressLine1 = QStringLiteral("12 MG Road");
    billing.city = QStringLiteral("Bengaluru");
    billing.state = QStringLiteral("Karnataka");
    billing.addressType = zt_core::AddressType::billing;
    zt_core::CustomerAddress shipping = billing;
    shipping.addressLine1 = QStringLiteral(" 12 MG Road ");
    shipping.addressType = zt_core::AddressType::shipping;
    person.addresses = {billing, shipping};
    // Builds the detail body without a window or a back office and reads its rows as data.
    // Indexing the map with a missing label gives an empty string, so a comparison with "-" also
    // proves that the row is there.
    const auto rowsOf = [](const zt_core::CustomerDetail& customer) {
        auto tab = std::make_shared<CustomerDetailTab>();
        CustomerDetailBody body(GetCustomerResult{customer}, tab, {}, nullptr);
        std::map<QString, QString> rows;
        for (const auto& [label, value] : body.basicInfoRows()) rows[label] = value;
        return rows;
    };
    auto rows = rowsOf(person);
    EXPECT_EQ(rows["DOB"], QStringLiteral("-"));
    EXPECT_EQ(rows["IGST Applicable"], QStringLiteral("No"));
    EXPECT_TRUE(rows.count(QStringLiteral("Address"))) << "equal after trimming: one address";
    EXPECT_TRUE(rows.count(QStringLiteral("PAN No")));
    person.addresses.push_back(zt_core::CustomerAddress{});  // a stored row without any text
    EXPECT_TRUE(rowsOf(person).count(QStringLiteral("Address"))) << "an empty row is no second address";
    // A different city makes the two addresses differ even after trimming, so the single "Address"
    // row gives way to one row for each type.
    shipping.city = QStringLiteral("Mysuru");
    person.addresses = {billing, shipping};
    rows = rowsOf(person);
    EXPECT_FALSE(rows.count(QStringLiteral("Address")));
    EXPECT_TRUE(rows.count(QStringLiteral("BILLING")) && rows.count(QStringLiteral("SHIPPING")));

    // Copied from the person, so it still carries the first name "Asha". The dash expected for
    // "Name" at the end shows that a company's name row is not filled from that field. The GST
    // dash comes from company info in which only the name was set.
    zt_core::CustomerDetail company = person;
    company.info.customerType = zt_core::CustomerType::company;
    company.companyInfo = zt_core::CompanyInfo{};
    company.companyInfo->companyName = QStringLiteral("Demo Traders");
    rows = rowsOf(company);
    EXPECT_EQ(rows["Company Name"], QStringLiteral("Demo Traders"));
    EXPECT_EQ(rows["GST"], QStringLiteral("-"));
    EXPECT_TRUE(rows.count(QStringLiteral("Company PAN Number")));
    EXPECT_EQ(rows["Name"], QStringLiteral("-"));
}

TEST_F(StoredCustomers, LeavingThePickerWithoutAPickAnswersNothing) {
    store(2);
    showWindow(420);
    auto outcome = openPicker();
    auto& picked = outcome->picked;
    auto& answered = outcome->answered;
    ASSERT_TRUE(listed(2));
    zt_core::AppNavigator::pop(picker());
    // Popping the page must still resume the waiting coroutine, with no customer. Spinning on
    // `answered` proves that it did; an empty `picked` alone would look the same while the picker
    // was still open.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answered; }, 2000));
    EXPECT_FALSE(picked);
}

TEST(CustomerDisplayPayments, PushesFollowTheScreenRulesAndStopWhileOffOrLatched) {
    const zt_core::Payment cash{40, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    const zt_core::Payment card{41, QStringLiteral("Card"), QStringLiteral("GLOBAL_CARD_PAYMENT"), QStringLiteral("Card"), false};
    // The generic code is not taken for cash although its name says so: it maps to `other` and
    // keeps its raw code, so the method can still be told apart. The table below shows the same
    // for PAYMENT_CARD and for an empty code.
    EXPECT_EQ(customerPaymentMethodOf(cash).key, PaymentMethodKey::other);
    EXPECT_EQ(customerPaymentMethodOf(cash).rawKey, QStringLiteral("PAYMENT_CASH"));
    EXPECT_EQ(customerPaymentMethodOf(card).key, PaymentMethodKey::card);
    const struct {
        const char* code;
        PaymentMethodKey key;
    } keys[] = {{"cash", PaymentMethodKey::cash},           {"global_cash_payment", PaymentMethodKey::cash},
                {"GLOBAL_CREDIT_SALES", PaymentMethodKey::creditNote}, {"GLOBAL_PAYMENT_LOYALTY", PaymentMethodKey::giftCard},
                {"NETWORK_PAYMENT_AANI_PAY", PaymentMethodKey::aaniPay}, {"", PaymentMethodKey::other},
                {"PAYMENT_CARD", PaymentMethodKey::other}};
    for (const auto& k : keys) EXPECT_EQ(paymentMethodKeyFromString(QString::fromLatin1(k.code)), k.key) << k.code;

    using Screen = CustomerDisplayService::Screen;
    CustomerDisplayService display;
    bool cartHasLines = false;
    // The display asks through this callback when it needs the answer, and the captured flag is
    // read at that moment. Setting it to true further down is therefore enough for exitPayment to
    // choose the cart.
    display.setCartHasLines([&] { return cartHasLines; });
    // Switched off, the state still follows the till (a switch-on shows it);
    // only the sending stops.
    display.pushPaymentMethods({customerPaymentMethodOf(cash)}, 100);
    EXPECT_EQ(display.screen(), Screen::payment);
    EXPECT_EQ(display.methods().size(), 1u);
    // Going to the welcome screen drops the offered modes, which the first push after switching on
    // depends on: with modes left over, an empty push would not stay on the welcome screen.
    display.enterWelcome();
    EXPECT_TRUE(display.methods().empty());

    display.setEnabled(true);
    display.pushCollectedPayments({}, 100);
    EXPECT_EQ(display.screen(), Screen::welcome);  // no tenders, no modes: the screen stays
    display.pushPaymentMethods({customerPaymentMethodOf(cash), customerPaymentMethodOf(card)}, 100);
    EXPECT_EQ(display.screen(), Screen::payment);
    display.pushSelectedPayment(customerPaymentMethodOf(card), 100);
    EXPECT_EQ(display.screen(), Screen::paymentSelected);
    // A tender of 40 against 100 leaves 60 due. Recording it also clears the selected method, as
    // the choice has now turned into a payment.
    display.pushCollectedPayments({CustomerCollectedPayment{PaymentMethodKey::card, QStringLiteral("Card"), 40}}, 60);
    EXPECT_EQ(display.screen(), Screen::paymentConfirm);
    EXPECT_FALSE(display.selected());
    EXPECT_DOUBLE_EQ(display.amountDue(), 60);
    display.pushCollectedPayments({}, 100);
    EXPECT_EQ(display.screen(), Screen::payment);  // modes were offered
    cartHasLines = true;
    display.exitPayment();
    EXPECT_EQ(display.screen(), Screen::cart);
    EXPECT_TRUE(display.collected().empty());
    EXPECT_EQ(display.methods().size(), 2u);  // the modes and the amount due stay
    EXPECT_DOUBLE_EQ(display.amountDue(), 100);

    // Success latches the screen: the push and the exit that follow leave it, and the paid amount
    // of 100, unchanged. Only enterWelcome releases the latch here, after which the same push
    // reaches the payment screen again.
    display.notifySuccess(100);
    display.pushPaymentMethods({customerPaymentMethodOf(cash)}, 5);
    display.exitPayment();
    EXPECT_EQ(display.screen(), Screen::success);  // latched
    EXPECT_EQ(display.paidAmount(), 100);
    display.enterWelcome();
    EXPECT_FALSE(display.isSuccessLatched());
    display.pushPaymentMethods({customerPaymentMethodOf(cash)}, 5);
    EXPECT_EQ(display.screen(), Screen::payment);
}

TEST(GetCustomerLookups, AnOlderLookupsLateReplyNeverReplacesANewerCustomer) {
    zt_testing::CoroutineGate slow;
    // Answers with a customer bearing the phone it was asked for, and holds back just the first
    // number at the gate. The phone is taken by value, because the coroutine still needs it after
    // the suspension. The gate is declared before the lookup, so it outlives the source that
    // refers to it.
    GetCustomerCubit lookup({}, [&slow](QString phone, std::optional<qint64>) -> QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>> {
        if (phone == QLatin1String("9700000001")) co_await slow.wait();
        zt_core::CustomerDetail found;
        found.info.phone = phone;
        co_return zt_core::Result<std::optional<zt_core::CustomerDetail>>{found};
    });
    // Closed before the first lookup, so that one suspends inside the source while the second runs
    // straight through to its result. Both tasks are kept in locals, so the first can still be
    // resumed later.
    slow.close();
    auto first = lookup.getCustomerOnline(QStringLiteral("9700000001"));
    auto second = lookup.getCustomerOnline(QStringLiteral("9700000002"));
    const auto shownPhone = [&] {
        const auto* shown = std::get_if<GetCustomerResult>(&lookup.state());
        return shown ? shown->customer.info.phone : QString();
    };
    EXPECT_EQ(shownPhone(), QStringLiteral("9700000002"));
    // Opening the gate lets the older lookup finish last. Its reply arrives after the newer one
    // and must be dropped, so the phone ending in 2 stays shown.
    slow.open();
    EXPECT_EQ(shownPhone(), QStringLiteral("9700000002"));
}
