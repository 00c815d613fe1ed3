/*
 * Drives the merchant balance card, transaction history, filter, export and drawer as real widgets
 * against a simulated back office. A test triggers an action, spins the event loop until the
 * widget's state object holds the expected variant, then compares the visible texts with the
 * request bodies the simulator recorded. Answers that differ from the simulator's own are
 * installed before the action that triggers the request. The waits matter because replies arrive
 * asynchronously, so a check made too early would read the previous state.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/tavoro/account_balance_widgets.h"
#include "rodi/app/ui/tavoro/transaction_filter_widget.h"
#include "rodi/app/ui/tavoro/transaction_history_page.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;

namespace {

// Used both to pick out recorded requests and to install faulty answers, so the two stay on the
// same endpoint.
constexpr const char* kHistoryPath = "v1/duro/3/getTransactionHistoryApp";

// Adds helpers and no data members: each call reads the simulator or the widgets afresh, so a
// result taken before an action does not change after it.
class MerchantPagesTest : public RailPagesFixture {
protected:
    // Parses the recorded history requests into a new list, one entry per request. Tests use its
    // size to prove how many loads happened and its last entry to see what the newest one asked
    // for.
    std::vector<zt_core::Json> historyBodies() const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QString::fromLatin1(kHistoryPath)))
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        return out;
    }
    // Navigates, then waits up to 5 seconds for a loaded state. A first load that ends in the
    // error state fails here, so a test of a failing load must first open the page successfully.
    // The wait uses EXPECT because gtest's ASSERT macros need a function returning void, and this
    // one returns the page.
    TransactionHistoryPage* openHistory() {
        TransactionHistoryPage::navigate(root);
        settle();
        auto* page = find<TransactionHistoryPage>(QStringLiteral("transactionHistoryPage"));
        EXPECT_TRUE(zt_testing::spinUntil(
            [&] { return std::holds_alternative<tavoro::TransactionHistoryInfo>(page->history()->state()); }, 5000));
        settle();
        return page;
    }
    // Collects the texts of the visible labels sharing one object name. Hidden labels are skipped,
    // so the result reflects what is on screen.
    QStringList rowTexts(const char* name) const {
        QStringList out;
        for (auto* label : navigator->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisible()) out << label->text();
        return out;
    }
    std::size_t loadedCount(TransactionHistoryPage* page) const { return page->history()->loaded().size(); }
    // True once a load has succeeded, but also before a further load begins. Where that matters,
    // callers pair it with a row or request count.
    bool idle(TransactionHistoryPage* page) const {
        return std::holds_alternative<tavoro::TransactionHistoryInfo>(page->history()->state());
    }
};

}  // namespace

TEST_F(MerchantPagesTest, TheBalanceCardShowsZerosUntilLoadedAndAfterAFailure) {
    // With no account number the strip prints a dash in its place, which is why the expected text
    // below ends in two dashes: one separator and one placeholder.
    zt_auth::SessionManager::instance().setTavoroAccountNumber(QString());
    auto* strip = new AccountInformationWidget(root);
    auto* card = AccountBalanceInfoWidget::withBlocProvider(root);
    auto* divider = new DashedVerticalDivider(root);
    auto* column = new QVBoxLayout(root);
    column->addWidget(strip);
    column->addWidget(card);
    column->addWidget(divider, 0, Qt::AlignLeft);
    divider->setFixedHeight(30);
    EXPECT_EQ(strip->plainText(), QString("Bank - Duro | Account No. - -"));
    EXPECT_EQ(card->availableText(), QString("₹0.00"));  // before the answer
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<tavoro::AccountBalanceInfo>(card->cubit()->state()); }, 5000));
    EXPECT_EQ(card->availableText(), QString("₹1,250.50"));
    EXPECT_EQ(card->onHoldText(), QString("₹0.00"));
    EXPECT_FALSE(card->isExpanded());
    card->setExpanded(true);
    settle();
    // The divider draws its dashes down the middle: 0-6, 12-18, 24-30.
    const QImage drawn = divider->grab().toImage();
    // The loop below reads one pixel row per unit of height, so the image must be exactly 30 rows
    // high before its pixels are compared.
    ASSERT_EQ(drawn.height(), 30);
    // One period is 12 rows, 6 drawn and 6 blank. Row 5 gives 5 and must be dark, row 6 gives 6
    // and must be light, row 12 gives 0 and is dark again. Row 29 gives 5, so the last dash ends
    // with the widget.
    for (int y = 0; y < 30; ++y) EXPECT_EQ(qGray(drawn.pixel(0, y)) < 200, (y % 12) < 6) << y;
    shoot("merchant_balance.png");

    zt_auth::SessionManager::instance().setTavoroAccountNumber(QStringLiteral("8012345678"));
    EXPECT_EQ(AccountInformationWidget(root).plainText(), QString("Bank - Duro | Account No. - 8012345678"));
    // Installed before the second card is created, so that its load meets the 500 answer. The
    // first card has already loaded and is not affected.
    serviceAnswers("secured/getAccountBalance", {{"error", "down"}}, 500);
    auto* failed = AccountBalanceInfoWidget::withBlocProvider(root);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<tavoro::AccountBalanceError>(failed->cubit()->state()); }, 5000));
    // The failed card shows zeros although the first one loaded 1,250.50, so no figure carries
    // over between cards.
    EXPECT_EQ(failed->availableText(), QString("₹0.00"));
    EXPECT_EQ(failed->onHoldText(), QString("₹0.00"));
}

TEST_F(MerchantPagesTest, TheHistoryPagesThroughThreePagesAndShowsTheSelectedDetail) {
    auto* page = openHistory();
    auto bodies = historyBodies();
    ASSERT_EQ(bodies.size(), 1u);
    const QDate today = QDate::currentDate();
    // Comparing the whole string fixes the key order and the defaults as well as the values. The
    // default window runs from 90 days back to today: on 1 April 2026 it would start on 1 January
    // 2026.
    EXPECT_EQ(bodies[0].dump(), "{\"fromDate\":\"" + today.addDays(-90).toString("yyyy-MM-dd").toStdString() +
                                    "\",\"toDate\":\"" + today.toString("yyyy-MM-dd").toStdString() +
                                    R"(","terminalId":"","transactionId":"","transactionGroupType":"",)"
                                    R"("paymentMethodTypes":[],"moneyTransferTypes":[],"pageNumber":1})");
    EXPECT_EQ(loadedCount(page), 2u);
    EXPECT_EQ(rowTexts("historyAmount"), QStringList({"₦100.00", "-₦100.00"}));
    EXPECT_EQ(text("historyNoSelection"), QString("No transaction selected"));
    auto* bar = find<QScrollArea>(QStringLiteral("historyScroll"))->verticalScrollBar();
    // Each page adds two rows, so the waits expect 4 rows after page 2 and 6 after page 3. The
    // count is needed because the loaded state alone does not show that the new rows have arrived.
    for (qint64 next = 2; next <= 3; ++next) {
        page->onScrolled();  // a short list sits at its end already
        ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page) && loadedCount(page) == std::size_t(next * 2); }, 5000));
        EXPECT_EQ(page->pageNumber(), next);
    }
    EXPECT_TRUE(std::get<tavoro::TransactionHistoryInfo>(page->history()->state()).lastPage);
    settle();
    EXPECT_EQ(text("historyEnd"), QString("No more transactions to show"));
    // Scrolls to the end once more after the last page. Settling gives a stray fourth request time
    // to be recorded before the count is checked.
    bar->setValue(bar->maximum());
    page->onScrolled();
    settle();
    EXPECT_EQ(historyBodies().size(), 3u);  // nothing after the last page
    // The second argument of value is the fallback for a missing key. Zero is not an expected page
    // number, so a missing key fails the check.
    EXPECT_EQ(historyBodies()[2].value("pageNumber", 0), 3);

    // The first row has two part payments.
    auto rows = navigator->findChildren<QFrame*>(QStringLiteral("historyRow"));
    ASSERT_FALSE(rows.empty());
    QTest::mouseClick(rows.front(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(page->selection()->state().selected);
    EXPECT_EQ(text("detailRef"), QString("Ref ID: REF-1-0"));
    EXPECT_EQ(text("detailNuban"), QString("NUBAN: 0123456789"));
    EXPECT_EQ(text("detailAmount"), QString("₦100.00"));
    EXPECT_EQ(text("detailFee"), QString("Fee : ₦ 1.50"));
    EXPECT_EQ(text("detailBreakdown"), QString("Payment Breakdown (2)"));
    const QStringList values = rowTexts("cardValue");
    EXPECT_TRUE(values.contains("Ada Obi"));
    EXPECT_TRUE(values.contains("Ussd, Qr Code"));
    EXPECT_TRUE(values.contains("School Fees"));
    EXPECT_TRUE(values.contains("₦ 100.00"));  // the second part's amount falls back to the paid amount
    EXPECT_FALSE(values.contains("NULL"));
    // Adds up the selected property of the rows, where true counts as 1. The sum must be 1, which
    // rules out both no highlight and several.
    int selected = 0;
    for (auto* row : navigator->findChildren<QFrame*>(QStringLiteral("historyRow"))) selected += row->property("selected").toBool();
    EXPECT_EQ(selected, 1);
    shoot("merchant_history_detail.png");
    // Another row redraws the whole detail: nothing of the first stays.
    QTest::mouseClick(navigator->findChildren<QFrame*>(QStringLiteral("historyRow")).at(1), Qt::LeftButton);
    settle();
    EXPECT_EQ(text("detailRef"), QString("Ref ID: REF-1-1"));
    EXPECT_EQ(text("detailAmount"), QString("-₦100.00"));
    EXPECT_FALSE(rowTexts("cardValue").contains("Ada Obi"));
    EXPECT_TRUE(rowTexts("cardLabel").size() == 3);  // the summary card alone

    // A new search starts over at page 1 and drops the selection.
    find<QLineEdit>(QStringLiteral("historySearch"))->setText(QStringLiteral(" REF-1-0 "));
    page->submitSearch(find<QLineEdit>(QStringLiteral("historySearch"))->text());
    // Checked without spinning first: the selection must be gone when submitSearch returns, not
    // only when the reply comes.
    EXPECT_FALSE(page->selection()->state().selected);
    // The page was already idle before the search, so this wait relies on submitSearch leaving the
    // loaded state before it returns.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }, 5000));
    // The spaces around the typed text are trimmed before it is sent.
    EXPECT_EQ(historyBodies().back().value("transactionId", ""), std::string("REF-1-0"));
    EXPECT_EQ(historyBodies().back().value("pageNumber", 0), 1);
    // Six rows were loaded before the search. Two now means the result replaced them; appending
    // would give eight.
    EXPECT_EQ(loadedCount(page), 2u);
}

TEST_F(MerchantPagesTest, AFailedOrEmptyLoadShowsNoTransactionsFound) {
    // A successful answer with no transaction list counts as a loaded, empty last page, not as an
    // error, so openHistory still completes.
    office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(kHistoryPath), 200,
                                                   QByteArray(R"({"status":true})")));
    auto* page = openHistory();
    EXPECT_TRUE(std::get<tavoro::TransactionHistoryInfo>(page->history()->state()).lastPage);
    EXPECT_EQ(text("historyEmpty"), QString("No transactions found"));
    // Removes the empty answer first, leaving the 500 as the one fault in force for the next load.
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(kHistoryPath), 500, QByteArray("{}")));
    // An empty search is still submitted and triggers a load, which here ends in the error state.
    // The page shows the same text for it as for an empty result.
    page->submitSearch(QString());
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<tavoro::TransactionHistoryError>(page->history()->state()); }, 5000));
    settle();
    EXPECT_EQ(text("historyEmpty"), QString("No transactions found"));
}

TEST_F(MerchantPagesTest, TheFilterMapsItsChoiceOntoTheRequestAndBackKeepsThePreviousOne) {
    auto* page = openHistory();
    // openFilter is a coroutine, and the test has to operate the filter while it is open, so the
    // task is held here instead of awaited. Each emplace replaces the earlier task, and comes
    // after that filter was closed by Apply or Back.
    std::optional<QCoro::Task<void>> filtering;
    filtering.emplace(page->openFilter());
    settle();
    auto* filter = find<TransactionFilterWidget>(QStringLiteral("transactionFilterWidget"));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->choice().data().selectedCategory, QString("Billing"));
    EXPECT_EQ(text("filterStartDateValue"), QString("DD/MM/YY"));
    auto boxes = filter->findChildren<QCheckBox*>(QStringLiteral("filterOption"));
    ASSERT_EQ(boxes.size(), 6);
    boxes.back()->click();  // "All Types"
    settle();
    int checked = 0;
    for (auto* box : filter->findChildren<QCheckBox*>(QStringLiteral("filterOption"))) checked += box->isChecked();
    // One click on the last box checks all six: itself and the five payment methods.
    EXPECT_EQ(checked, 6);
    // With options still selected the switch is refused: a message appears and the category stays
    // at Billing.
    filter->tapCategory(QStringLiteral("Bank Account"));
    EXPECT_TRUE(snacked(QStringLiteral("Please clear selected payment modes before switching categories.")));
    EXPECT_EQ(filter->choice().data().selectedCategory, QString("Billing"));
    filter->setDates(QDate(2026, 12, 1), QDate(2026, 12, 10));
    shoot("merchant_history_filter.png");
    click("filterApply");
    // The second request proves that Apply started a load, and idle proves that its reply was
    // handled.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return historyBodies().size() == 2 && idle(page); }, 5000));
    auto body = historyBodies().back();
    EXPECT_EQ(body.value("transactionGroupType", ""), std::string("PAYMENT"));
    // Six options are selected but five methods are sent, since "All Types" has no value of its
    // own in the request.
    EXPECT_EQ(body["paymentMethodTypes"].dump(), std::string(R"(["CARD","BANK_TRANSFER","PAY_WITH_DURO","QR","USSD"])"));
    EXPECT_EQ(body.value("fromDate", ""), std::string("2026-12-01"));
    EXPECT_EQ(body.value("toDate", ""), std::string("2026-12-10"));

    // Reopened it holds that choice; its back arrow keeps it and loads nothing.
    filtering.emplace(page->openFilter());
    settle();
    filter = find<TransactionFilterWidget>(QStringLiteral("transactionFilterWidget"));
    EXPECT_EQ(filter->choice().data().selectedOptions.size(), 6u);
    EXPECT_EQ(text("filterStartDateValue"), QString("01/12/26"));
    // Clearing has to come before the category tap, which is refused while options are selected.
    filter->clearAll();
    filter->tapCategory(QStringLiteral("Bank Account"));
    filter->setOptionChecked(QStringLiteral("Money Sent"), true);
    click("filterBack");
    EXPECT_EQ(historyBodies().size(), 2u);
    // The page still holds the six options although the widget was cleared and changed: edits
    // reach the page through Apply, not through Back.
    EXPECT_EQ(page->filter()->selectedOptions.size(), 6u);

    filtering.emplace(page->openFilter());
    settle();
    filter = find<TransactionFilterWidget>(QStringLiteral("transactionFilterWidget"));
    filter->clearAll();
    filter->tapCategory(QStringLiteral("Bank Account"));
    filter->setOptionChecked(QStringLiteral("Money Sent"), true);
    click("filterApply");
    // The request count is enough here, as the checks that follow read the sent body and not the
    // page.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return historyBodies().size() == 3; }, 5000));
    body = historyBodies().back();
    EXPECT_EQ(body.value("transactionGroupType", ""), std::string("MONEY_TRANSFER"));
    EXPECT_EQ(body["moneyTransferTypes"].dump(), std::string(R"(["SEND_MONEY"])"));
    // The payment methods of the earlier Billing choice are gone, so the request carries options
    // of one category at a time.
    EXPECT_EQ(body["paymentMethodTypes"].dump(), std::string("[]"));
}

// The export's address comes from the server: only an absolute https one
// reaches the browser; the test's browser only records.
TEST_F(MerchantPagesTest, TheExportOpensOnlyAnHttpsAddressAndShowsTheMessageOfAnEmptyPath) {
    openHistory();
    // A null path installs no answer, so the simulator's own is used. The plain http case is
    // refused even though the server reports success, and an empty path shows the server's message
    // in place of the general one.
    const struct {
        const char* path;
        const char* message;
        const char* shown;
        bool opened;
    } cases[] = {
        {nullptr, nullptr, "We couldn't download this file.", false},  // the simulator's relative path
        {"https://files.example.test/exports/history.csv", "Success", "Opening download in your browser…", true},
        {"http://files.example.test/exports/history.csv", "Success", "We couldn't download this file.", false},
        {"", "No transactions to export", "No transactions to export", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The wait below ends at the first message and the check reads the front of the list, so a
        // message left from the previous case would satisfy it too early. The opened addresses and
        // faults are cleared for the same reason: each case must stand alone.
        snacks.clear();
        platform->opened.clear();
        office->clearFaults();
        if (c.path)
            serviceAnswers("secured/exportTransactionHistory/v3",
                           {{"responseCode", 0}, {"message", c.message}, {"requestId", "EX-9"}, {"path", c.path}});
        click("historyDownload");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.isEmpty(); }, 5000));
        EXPECT_EQ(snacks.front(), QString::fromUtf8(c.shown));
        // Compares the whole list, so an accepted address must be opened exactly once and
        // unchanged, and a refused one must leave the list empty.
        EXPECT_EQ(platform->opened, c.opened ? QStringList({QString::fromLatin1(c.path)}) : QStringList());
    }
    const auto exported = lastBodyTo("secured/exportTransactionHistory/v3");
    EXPECT_EQ(exported.value("pageNumber", 0), 1);
}

// The sibling flavour's drawer with its shipped colours: the account strip and
// the balance card in its header, readable on its white, and the transaction
// history opened from its menu entry.
TEST_F(MerchantPagesTest, TheSiblingFlavoursDrawerShowsTheBalanceAndOpensTheTransactionHistory) {
    // The flavour and the account number are set before the drawer opens, so both are in place
    // while it is built.
    auto flavour = std::make_shared<zt_core::AppConfig>();
    flavour->appInfo.appName = QStringLiteral("Tavoro");
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(flavour);
    zt_auth::SessionManager::instance().setTavoroAccountNumber(QStringLiteral("8012345678"));
    openAppDrawer(root);
    settle();
    auto* drawer = find<QWidget>(QStringLiteral("navigationDrawer"));
    ASSERT_NE(drawer, nullptr);
    // Searching below the drawer, not the whole window, proves that the card and the strip sit
    // inside it.
    auto* card = drawer->findChild<AccountBalanceInfoWidget*>();
    auto* strip = drawer->findChild<AccountInformationWidget*>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<tavoro::AccountBalanceInfo>(card->cubit()->state()); }, 5000));
    EXPECT_EQ(card->availableText(), QString("₹1,250.50"));
    // On the shipped white the figures are drawn dark, not white on white.
    settle();
    const QImage drawn = card->grab().toImage();
    // Counts pixels with a grey value under 100. More than 20 are needed, so a few stray dark
    // pixels do not pass for readable figures.
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20) << "the balance card reads white on white";
    shoot("merchant_drawer_balance.png");

    auto* section = drawer->findChild<QToolButton*>(QStringLiteral("drawerSection_Transactions"));
    ASSERT_NE(section, nullptr);
    // The section is opened first, because the entry inside it must be visible before it can be
    // clicked.
    QTest::mouseClick(section, Qt::LeftButton);
    settle();
    QPushButton* entry = nullptr;
    // The entries share one object name, so the wanted one is told apart by its title property.
    for (auto* button : drawer->findChildren<QPushButton*>(QStringLiteral("drawerEntry")))
        if (button->property("entryTitle").toString() == QLatin1String("Transaction History")) entry = button;
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    QTest::mouseClick(entry, Qt::LeftButton);
    TransactionHistoryPage* page = nullptr;
    // The page is looked up again on each spin because it may not exist yet; the null check comes
    // first to protect the calls after it. On a timeout the collected messages are printed to help
    // explain the failure.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        page = find<TransactionHistoryPage>(QStringLiteral("transactionHistoryPage"));
        return page && page->isVisible() && std::holds_alternative<tavoro::TransactionHistoryInfo>(page->history()->state());
    }, 5000)) << snacks.join('|').toStdString();
    // Opening the page from the menu must load the history once, not twice.
    EXPECT_EQ(historyBodies().size(), 1u);
    shoot("merchant_history_from_drawer.png");
}
