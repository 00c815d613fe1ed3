// The transactions page offscreen over the home and the real lists, against
// the back-office simulator on loopback with the session in a real SQLite
// file: the entries the configuration allows (rows and store setting set in
// the simulator), the cards of an 800 px window each opening its list as a
// page, the title bar, drawer and list of a 1280 px window, the route with
// its key and id, and every action by keys as by taps.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/domain/home/home_menu.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"
#include "rodi/app/ui/tavoro/transaction_history_page.h"
#include "tools/backoffice_sim/core/demo_sales_orders.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

using rodi::TransactionPage;
using zt_testing::spinUntil;

namespace {

const QStringList kWhileLoading{"All Orders", "On Hold", "On Credit", "Transaction History"};
const QStringList kEveryEntry{"All Orders",      "Proforma Invoice", "Sales Orders",       "Sales Quotations",
                              "On Hold",         "On Credit",        "Transaction History"};

// A configuration row of the back office above the demo's own (priority 1).
zt_core::Json configRow(int id, const char* service, zt_core::Json config) {
    return {{"configID", id}, {"configKey", std::string(service) + "_GENERATION"}, {"serviceCode", service},
            {"eventCode", "GENERATION"}, {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "ALL"},
            {"locationID", -1}, {"classificationType", "ALL"}, {"classificationID", -1}, {"priority", 5},
            {"inheritanceStrategy", "MERGE"}, {"configJson", std::move(config)}, {"isActive", true}};
}

template <typename T>
T* visibleOf(QWidget* in) {
    for (T* widget : in->findChildren<T*>()) {
        if (widget->isVisible()) return widget;
    }
    return nullptr;
}

}  // namespace

class TransactionPageTest : public HomePageTest {
protected:
    void SetUp() override {
        HomePageTest::SetUp();
        storeSessionRecords();
        // The store's setting that turns proforma invoices on, as the demo settings have it.
        office->state().appSettings["enableProformaInvoice"] = 1;
        loadConfiguration();
    }
    // What the back office says now: its configuration rows and the store's settings.
    static void loadConfiguration() {
        download<zt_sync::SyncSOSetting>();
        download<zt_sync::SyncSetting>();
    }
    zt_core::Navigator* navigator() const { return scope->findChild<zt_core::Navigator*>(); }
    zt_core::Route* top() const { return navigator()->topRoute(); }
    // The home at this width, and the page pushed over it as `navigate` pushes it.
    TransactionPage* open(int width, std::optional<QString> key = std::nullopt,
                          std::optional<QString> id = std::nullopt, int height = 800) {
        showHome(width, height);
        applyProgramTheme();
        if (!waitVisible("homeTileBilling")) return nullptr;
        home = top();
        zt_logging::runGuarded(TransactionPage::navigate(home->content(), std::move(key), std::move(id)),
                               QStringLiteral("test"));
        return qobject_cast<TransactionPage*>(top()->content());
    }
    // The root as it stands now: laid out, but with no timer run (the gate
    // is read once the first frame is out).
    void shootAsItStands(const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_TRUE(scope->grab().save(screenshotPath(QString::fromLatin1(name)))) << name;
    }
    bool waitMenu(TransactionPage* page, const QStringList& labels) {
        return spinUntil([&] { return page->menuLabels() == labels; }, 5000);
    }
    QPushButton* card(TransactionPage* page, const QString& label) const {
        for (auto* button : page->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->property("entryLabel").toString() == label) return button;
        }
        return nullptr;
    }
    QPushButton* drawerEntry(const QString& title) const {
        QWidget* drawer = visibleNamed("navigationDrawer");
        if (!drawer) return nullptr;
        for (auto* button : drawer->findChildren<QPushButton*>("drawerEntry")) {
            if (button->property("entryTitle").toString() == title) return button;
        }
        return nullptr;
    }
    // The drawer opened from the page by Enter on its menu button.
    QWidget* openDrawerByKeys(TransactionPage* page) {
        auto* menu = page->findChild<QPushButton*>("transactionMenuButton");
        if (!menu) return nullptr;
        menu->setFocus();
        QTest::keyClick(menu, Qt::Key_Return);
        spinUntil([&] { return visibleNamed("navigationDrawer") != nullptr; });
        return visibleNamed("navigationDrawer");
    }
    void backTo(const zt_core::Route* base) {
        while (navigator()->canPop() && top() != base) navigator()->pop();
        settle(30);
    }
    static void expectWhole(QLabel* label) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    }
    static void expectCardsWhole(TransactionPage* page) {
        for (auto* button : page->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !button->property("entryLabel").isValid()) continue;
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
            EXPECT_GE(button->contentsRect().width(), textWidth) << button->text().toStdString();
        }
    }
    zt_core::Route* home = nullptr;
};

// The entries follow the configuration: nothing gated while the gate loads,
// then what the back office's rows and the store's setting allow, in the
// menu's order; each configuration set through the simulator.
TEST_F(TransactionPageTest, TheMenuListsWhatTheConfigurationAllowsInItsOrder) {
    TransactionPage* page = open(800);
    ASSERT_NE(page, nullptr);
    // Right after the push the configuration is still being read.
    EXPECT_EQ(page->menuLabels(), kWhileLoading);
    shootAsItStands("transactions_800_gate_loading.png");
    EXPECT_EQ(page->menuLabels(), kWhileLoading) << "the picture is of the loading menu";
    ASSERT_TRUE(waitMenu(page, kEveryEntry)) << page->menuLabels().join('|').toStdString();
    settle(100);
    shoot("transactions_800_loaded.png");
    expectCardsWhole(page);
    EXPECT_EQ(page->findChild<QWidget*>("transactionMenuButton"), nullptr) << "no drawer below 1200";

    // The rows stay with the back office from case to case (the till keeps
    // what it downloaded); each case sets what they say.
    const zt_core::Json allowOrders = {{"PERMISSION", {{"allowed", true}}}};
    const zt_core::Json blockOrders = {{"VALIDATION_POLICY", {{"blockSalesOrderCreation", true}}}};
    const zt_core::Json allowQuotations = {{"PERMISSION", {{"allowed", true}}}};
    const zt_core::Json forbidQuotations = {{"PERMISSION", {{"allowed", false}}}};
    const struct {
        const char* what;
        zt_core::Json orders;
        zt_core::Json quotations;
        int proforma;
        QStringList listed;
    } cases[] = {
        {"sales orders blocked by the validation policy", blockOrders, allowQuotations, 1,
         {"All Orders", "Proforma Invoice", "Sales Quotations", "On Hold", "On Credit", "Transaction History"}},
        {"quotations not permitted", allowOrders, forbidQuotations, 1,
         {"All Orders", "Proforma Invoice", "Sales Orders", "On Hold", "On Credit", "Transaction History"}},
        {"proforma invoices off", allowOrders, allowQuotations, 0,
         {"All Orders", "Sales Orders", "Sales Quotations", "On Hold", "On Credit", "Transaction History"}},
        {"none of the three", blockOrders, forbidQuotations, 0, kWhileLoading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        office->state().extraSalesOrderConfigs = {configRow(90, "SALES_ORDER", c.orders),
                                                  configRow(91, "SALES_QUOTATION", c.quotations)};
        office->state().appSettings["enableProformaInvoice"] = c.proforma;
        loadConfiguration();
        TransactionPage* shown = open(800);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(waitMenu(shown, c.listed)) << shown->menuLabels().join('|').toStdString();
    }
}

// 800 px: a tap or Enter on a card opens that list as a page of its own, and
// the menu is left as it was.
TEST_F(TransactionPageTest, EachCardOpensItsListAsAPage) {
    TransactionPage* page = open(800);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitMenu(page, kEveryEntry));
    const zt_core::Route* menu = top();
    const auto opened = [&](const char* label) -> QWidget* {
        if (!spinUntil([&] { return top() != menu; }, 5000)) return nullptr;
        QWidget* shown = nullptr;
        const QString entry = QString::fromUtf8(label);
        spinUntil([&] {
            if (entry == "All Orders") shown = visibleOf<rodi::OrdersPage>(scope);
            if (entry == "Proforma Invoice") shown = visibleOf<rodi::ProformaInvoicePage>(scope);
            if (entry == "Sales Quotations") shown = visibleOf<rodi::SalesQuotationsPage>(scope);
            if (entry == "On Hold") shown = visibleOf<rodi::HoldOrderPage>(scope);
            if (entry == "On Credit") shown = visibleOf<rodi::OnCreditPage>(scope);
            if (entry == "Transaction History") shown = visibleOf<rodi::TransactionHistoryPage>(scope);
            if (entry == "Sales Orders") shown = visibleOf<rodi::SalesOrdersPage>(scope);
            return shown != nullptr;
        }, 5000);
        return shown;
    };
    for (const QString& label : kEveryEntry) {
        SCOPED_TRACE(label.toStdString());
        QPushButton* tile = card(page, label);
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        EXPECT_NE(opened(label.toUtf8().constData()), nullptr);
        EXPECT_NE(top()->content()->objectName(), "routeErrorPage");
        backTo(menu);
        EXPECT_EQ(page->menuSelection()->state().selected.value_or(QString()), "All Orders")
            << "the menu opens pages and leaves the choice alone";
    }

    // By keys: back on the menu the card that opened the last page holds the
    // focus; the arrows move, Enter opens.
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == card(page, "Transaction History"); }, 5000));
    for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), card(page, "All Orders"));
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), card(page, "On Credit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), card(page, "On Hold"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(page, Qt::Key_Return);  // once pushed over, the menu opens nothing more
    EXPECT_NE(opened("On Hold"), nullptr);
    settle(50);
    EXPECT_EQ(navigator()->routes().size(), 3u) << "one page over the menu, not two";
    backTo(menu);
    // Escape leaves the menu for the home.
    card(page, "All Orders")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(spinUntil([&] { return top() == home; }));
}

// 1280 px without a key: "All Orders" after the first frame, its list in the
// body, the title naming it; the drawer 400 wide with that entry lit; the
// chosen entry again closes the drawer and keeps the list; another entry
// navigates as from home, here onto the page on that list.
TEST_F(TransactionPageTest, ALargeWindowShowsTheChosenListWithTheAppDrawer) {
    TransactionPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->menuSelection()->state().selected.has_value()) << "chosen only after the first frame";
    shootAsItStands("transactions_1280_gate_loading.png");
    ASSERT_TRUE(spinUntil([&] { return page->menuSelection()->state().selected == QStringLiteral("All Orders"); }));
    EXPECT_EQ(page->title(), "Transactions (All Orders)");
    ASSERT_TRUE(page->body().has_value());
    EXPECT_EQ(page->body()->entry, rodi::TransactionEntry::allOrders);
    EXPECT_EQ(page->body()->selectedId, std::nullopt);
    EXPECT_NE(qobject_cast<rodi::OrdersPage*>(page->bodyWidget()), nullptr);
    EXPECT_TRUE(page->menuLabels().isEmpty()) << "no cards from 1200";
    settle(300);
    shoot("transactions_1280_loaded.png");
    expectWhole(page->findChild<QLabel*>("transactionTitle"));
    EXPECT_EQ(page->findChild<QWidget*>("transactionTitleBar")->height(), 70);

    // The keys: the menu button first, Tab goes on into the list.
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == page->findChild<QWidget*>("transactionMenuButton"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(page->bodyWidget()->isAncestorOf(QApplication::focusWidget()));

    QWidget* drawer = openDrawerByKeys(page);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->width(), 400);
    QPushButton* lit = drawerEntry("All Orders");
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->property("selected").toBool());
    ASSERT_TRUE(spinUntil([&] { return lit->isVisible(); })) << "its section open";
    shoot("transactions_1280_drawer.png");
    QWidget* kept = page->bodyWidget();
    const zt_core::Route* shownRoute = top();
    lit->setFocus();
    QTest::keyClick(lit, Qt::Key_Return);
    EXPECT_TRUE(spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
    settle(50);
    EXPECT_EQ(top(), shownRoute);
    EXPECT_EQ(page->bodyWidget(), kept) << "the same list, not one loaded again";
    EXPECT_EQ(page->title(), "Transactions (All Orders)");

    // Another entry, reached by the arrows within the section, opens as from home.
    ASSERT_NE(openDrawerByKeys(page), nullptr);
    QPushButton* from = drawerEntry("All Orders");
    ASSERT_TRUE(spinUntil([&] { return from && from->isVisible(); }));
    from->setFocus();
    QPushButton* quotations = drawerEntry("Sales Quotations");
    ASSERT_NE(quotations, nullptr);
    for (int i = 0; i < 6 && QApplication::focusWidget() != quotations; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    ASSERT_EQ(QApplication::focusWidget(), quotations);
    QTest::keyClick(quotations, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return top() != shownRoute; }, 5000));
    EXPECT_EQ(top()->name(), "/transactions");
    auto* next = qobject_cast<TransactionPage*>(top()->content());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->menuSelection()->state().selected.value_or(QString()), "Sales Quotations");
    ASSERT_TRUE(spinUntil([&] { return next->body() && next->body()->entry == rodi::TransactionEntry::salesQuotations; }));
    EXPECT_NE(qobject_cast<rodi::SalesQuotationsPage*>(next->bodyWidget()), nullptr);
    EXPECT_EQ(next->title(), "Transactions (Sales Quotations)");
    settle(300);
    shoot("transactions_1280_sales_quotations.png");
    expectWhole(next->findChild<QLabel*>("transactionTitle"));
}

// A key from the start: that entry chosen at once and never again; while
// the gate loads a gated entry shows the orders list, then its own. A key
// naming no entry shows the orders list under the all-orders title.
TEST_F(TransactionPageTest, AKeyChoosesItsEntryFromTheStartAndAnUnknownOneShowsTheOrders) {
    TransactionPage* page = open(1280, QStringLiteral("Sales Quotations"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(top()->name(), "/transactions?key=Sales%20Quotations");
    QSignalSpy chosen(page->menuSelection(), &zt_core::StateNotifier::stateChanged);
    EXPECT_EQ(page->menuSelection()->state().selected.value_or(QString()), "Sales Quotations");
    EXPECT_EQ(page->title(), "Transactions (Sales Quotations)");
    ASSERT_TRUE(page->body().has_value());
    EXPECT_EQ(page->body()->entry, rodi::TransactionEntry::allOrders) << "hidden until the gate allows it";
    ASSERT_TRUE(spinUntil([&] { return page->body()->entry == rodi::TransactionEntry::salesQuotations; }, 5000));
    settle(100);
    EXPECT_EQ(chosen.count(), 0) << "no later selection";

    const struct {
        const char* key;
        const char* title;
    } unknown[] = {{"Nonsense", "Transactions (All Orders)"},
                   {"<b>On Hold</b>", "Transactions (All Orders)"},
                   {"sales quotations", "Transactions (All Orders)"}};
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.key);
        TransactionPage* shown = open(1280, QString::fromUtf8(c.key), QStringLiteral("7"));
        ASSERT_NE(shown, nullptr);
        settle(100);
        ASSERT_TRUE(shown->body().has_value());
        EXPECT_EQ(shown->body()->entry, rodi::TransactionEntry::allOrders);
        EXPECT_EQ(shown->body()->selectedId, std::nullopt) << "the id only for the list it was meant for";
        EXPECT_EQ(shown->title(), c.title);
        EXPECT_EQ(shown->findChild<QLabel*>("transactionTitle")->textFormat(), Qt::PlainText);
    }

    // Opened on the orders with an order id: the orders list is given it.
    TransactionPage* onOrder = open(1280, QStringLiteral("All Orders"), QStringLiteral("ORD 5"));
    ASSERT_NE(onOrder, nullptr);
    EXPECT_EQ(top()->name(), "/transactions?key=All%20Orders&id=ORD%205");
    ASSERT_TRUE(onOrder->body().has_value());
    EXPECT_EQ(onOrder->body()->selectedId, QStringLiteral("ORD 5"));
}

// Opened on "Sales Orders" with an order's id on a large window: while the
// gate loads the orders list stands in, then the sales orders list with that
// order selected and its detail beside the list.
TEST_F(TransactionPageTest, OpenedOnASalesOrderShowsItSelectedInTheSalesOrdersList) {
    backoffice_sim::seedDemoSalesOrders(office->state());
    const QString id = QString::fromLatin1(backoffice_sim::demo_sales_orders::kPlain);
    TransactionPage* page = open(1280, QStringLiteral("Sales Orders"), id);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(top()->name(), QStringLiteral("/transactions?key=Sales%20Orders&id=") + id);
    ASSERT_TRUE(page->body().has_value());
    EXPECT_EQ(page->body()->entry, rodi::TransactionEntry::allOrders);
    ASSERT_TRUE(spinUntil([&] { return page->body()->entry == rodi::TransactionEntry::salesOrders; }, 5000));
    EXPECT_EQ(page->body()->selectedId, id);
    auto* list = qobject_cast<rodi::SalesOrdersPage*>(page->bodyWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedId(), id);
    EXPECT_TRUE(spinUntil([&] { return list->detailView() != nullptr && list->detailView()->isVisible(); }, 5000));
    EXPECT_EQ(page->title(), "Transactions (Sales Orders)");
    settle(500);
    shoot("transactions_1280_sales_order_selected.png");
    expectWhole(page->findChild<QLabel*>("transactionTitle"));
}

// A window that crosses 1200 changes between the menu and the list, and the
// drawer is 300 wide on a mobile window.
TEST_F(TransactionPageTest, TheLayoutFollowsTheWindowWidth) {
    TransactionPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->body().has_value(); }));
    scope->resize(800, 800);
    ASSERT_TRUE(spinUntil([&] { return !page->menuLabels().isEmpty(); }));
    EXPECT_EQ(visibleNamed("transactionMenuButton"), nullptr);
    EXPECT_FALSE(page->body().has_value());
    scope->resize(1280, 800);
    ASSERT_TRUE(spinUntil([&] { return page->body().has_value(); }));
    EXPECT_TRUE(page->menuLabels().isEmpty());
}

// The sales orders of the on-credit list open the transactions page on
// "Sales Orders" with the order on a large window, and its own detail page
// on any other.
TEST_F(TransactionPageTest, ASalesOrderOpensOnTheTransactionsPageOrItsOwnDetail) {
    const struct {
        int width;
        bool onTransactions;
    } cases[] = {{1280, true}, {800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        showHome(c.width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        home = top();
        rodi::openSalesOrderDetail(home->content(), QStringLiteral("SO 12"));
        ASSERT_TRUE(spinUntil([&] { return top() != home; }, 5000));
        if (c.onTransactions) {
            EXPECT_EQ(top()->name(), "/transactions?key=Sales%20Orders&id=SO%2012");
            auto* page = qobject_cast<TransactionPage*>(top()->content());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->property("key").toString(), "Sales Orders");
            EXPECT_EQ(page->property("id").toString(), "SO 12");
            EXPECT_EQ(page->menuSelection()->state().selected.value_or(QString()), "Sales Orders");
        } else {
            EXPECT_TRUE(spinUntil([&] { return visibleOf<rodi::SalesOrderDetailPage>(scope) != nullptr; }, 5000));
            EXPECT_EQ(qobject_cast<TransactionPage*>(top()->content()), nullptr);
        }
        backTo(home);
    }
}

// From the home: on 1280 px "Sales Quotations" opens the transactions page
// on its list; on 800 px "On Hold" and "Transaction History" open their pages.
TEST_F(TransactionPageTest, TheHomeMenuOpensTheTransactionsPageOrTheListsPages) {
    const struct {
        int width;
        const char* entry;
        rodi::HomePageNavigation destination;
        const char* location;
    } cases[] = {{1280, "Sales Quotations", rodi::HomePageNavigation::onSalesQuotation, "/transactions?key=Sales%20Quotations"},
                 {1280, "Sales Orders", rodi::HomePageNavigation::onSalesOrder, "/transactions?key=Sales%20Orders"},
                 {800, "On Hold", rodi::HomePageNavigation::onHold, "/hold-orders"},
                 {800, "Transaction History", rodi::HomePageNavigation::transactionHistory, "/payment-transactions"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        SCOPED_TRACE(c.width);
        showHome(c.width, 800);
        ASSERT_TRUE(waitVisible("homeTileBilling"));
        home = top();
        EXPECT_EQ(rodi::homeDestinationLocation(home->content(), c.destination, c.width), c.location);
        ASSERT_TRUE(waitVisible("homeMenuButton"));
        QTest::mouseClick(visibleNamed("homeMenuButton"), Qt::LeftButton);
        ASSERT_TRUE(waitVisible("navigationDrawer"));
        if (QPushButton* entry = drawerEntry(QString::fromUtf8(c.entry))) {
            if (!entry->isVisible()) {
                QTest::mouseClick(visibleNamed("drawerSection_Transactions"), Qt::LeftButton);
            }
            ASSERT_TRUE(spinUntil([&] { return entry->isVisible(); }));
            QTest::mouseClick(entry, Qt::LeftButton);
        } else {
            // Offered in the sibling flavour's menu only: the home's own navigation to it.
            QTest::keyClick(visibleNamed("navigationDrawer"), Qt::Key_Escape);
            zt_logging::runGuarded(
                [](QPointer<QWidget> from, rodi::HomePageNavigation to) -> QCoro::Task<void> {
                    co_await rodi::navigateHomeDestination(from, to);
                }(home->content(), c.destination),
                QStringLiteral("test"));
        }
        ASSERT_TRUE(spinUntil([&] { return top() != home; }, 5000));
        EXPECT_NE(top()->content()->objectName(), "routeErrorPage");
        if (c.width >= 1200) {
            EXPECT_EQ(top()->name(), "/transactions");
            auto* page = qobject_cast<TransactionPage*>(top()->content());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->menuSelection()->state().selected.value_or(QString()), QString::fromUtf8(c.entry));
        } else if (c.destination == rodi::HomePageNavigation::onHold) {
            EXPECT_TRUE(spinUntil([&] { return visibleOf<rodi::HoldOrderPage>(scope) != nullptr; }));
        } else {
            EXPECT_TRUE(spinUntil([&] { return visibleOf<rodi::TransactionHistoryPage>(scope) != nullptr; }));
        }
    }
}

// Opened on an entry the configuration hides: once the gate has answered,
// the orders list stands in for good, and the title and the drawer name that
// list, not the hidden one; the drawer's "All Orders" is then the entry
// shown, and tapped it keeps the page and its list instead of pushing the
// order history over them.
TEST_F(TransactionPageTest, AHiddenKeyShowsTheOrdersListUnderItsOwnNameOnceTheGateHasAnswered) {
    const zt_core::Json blockOrders = {{"VALIDATION_POLICY", {{"blockSalesOrderCreation", true}}}};
    const zt_core::Json forbidQuotations = {{"PERMISSION", {{"allowed", false}}}};
    office->state().extraSalesOrderConfigs = {configRow(90, "SALES_ORDER", blockOrders),
                                              configRow(91, "SALES_QUOTATION", forbidQuotations)};
    office->state().appSettings["enableProformaInvoice"] = 0;
    loadConfiguration();
    for (const char* key : {"Sales Orders", "Sales Quotations", "Proforma Invoice"}) {
        SCOPED_TRACE(key);
        TransactionPage* page = open(1280, QString::fromUtf8(key), QStringLiteral("SO 12"));
        ASSERT_NE(page, nullptr);
        QSignalSpy answered(page->gate(), &zt_core::StateNotifier::stateChanged);
        ASSERT_TRUE(spinUntil([&] { return answered.count() > 0; }, 5000));
        settle(50);
        ASSERT_TRUE(page->body().has_value());
        EXPECT_EQ(page->body()->entry, rodi::TransactionEntry::allOrders);
        EXPECT_EQ(page->body()->selectedId, std::nullopt);
        EXPECT_EQ(page->title(), "Transactions (All Orders)") << "the title names the list shown";
        EXPECT_EQ(page->menuSelection()->state().selected.value_or(QString()), QString::fromUtf8(key))
            << "the choice itself is left as it was opened";

        QWidget* kept = page->bodyWidget();
        const zt_core::Route* shownRoute = top();
        ASSERT_NE(openDrawerByKeys(page), nullptr);
        QPushButton* lit = drawerEntry("All Orders");
        ASSERT_NE(lit, nullptr);
        EXPECT_TRUE(lit->property("selected").toBool()) << "the drawer lights the list shown";
        ASSERT_TRUE(spinUntil([&] { return lit->isVisible(); }));
        lit->setFocus();
        QTest::keyClick(lit, Qt::Key_Return);
        EXPECT_TRUE(spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
        settle(50);
        EXPECT_EQ(top(), shownRoute) << "nothing pushed over the page";
        EXPECT_EQ(page->bodyWidget(), kept);
        EXPECT_EQ(page->title(), "Transactions (All Orders)");
        backTo(home);
    }
}

// 800 px: a double tap on a card, or its Enter held down, opens its list once.
TEST_F(TransactionPageTest, ADoubleTapOrAHeldEnterOnACardOpensOneList) {
    TransactionPage* page = open(800);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitMenu(page, kEveryEntry));
    const zt_core::Route* menu = top();
    const size_t routesOnMenu = navigator()->routes().size();
    for (const bool byKeys : {false, true}) {
        for (const QString& label : kEveryEntry) {
            SCOPED_TRACE(label.toStdString());
            SCOPED_TRACE(byKeys ? "Enter held" : "double tap");
            QPushButton* tile = card(page, label);
            ASSERT_NE(tile, nullptr);
            if (byKeys) {
                tile->setFocus();
                QTest::keyPress(tile, Qt::Key_Return);
                for (int i = 0; i < 3; ++i) {
                    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : tile, &repeat);
                }
                QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : tile, Qt::Key_Return);
            } else {
                QTest::mouseClick(tile, Qt::LeftButton);
                QTest::mouseClick(tile, Qt::LeftButton);
            }
            ASSERT_TRUE(spinUntil([&] { return top() != menu; }, 5000));
            settle(100);
            EXPECT_EQ(navigator()->routes().size(), routesOnMenu + 1) << "one list over the menu";
            backTo(menu);
        }
    }
}

// 1280 px: the drawer closed by Escape or by a tap beside it gives the keys
// back to the menu button, the page and its list as they were.
TEST_F(TransactionPageTest, TheDrawerClosedByEscapeOrATapBesideItGivesTheKeysBack) {
    TransactionPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->body().has_value() && page->menuSelection()->state().selected; }));
    auto* menuButton = page->findChild<QPushButton*>("transactionMenuButton");
    ASSERT_NE(menuButton, nullptr);
    QWidget* kept = page->bodyWidget();
    const zt_core::Route* shownRoute = top();
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "a tap beside");
        QWidget* drawer = openDrawerByKeys(page);
        ASSERT_NE(drawer, nullptr);
        ASSERT_TRUE(spinUntil([&] { return drawer->isAncestorOf(QApplication::focusWidget()) || drawer->hasFocus(); }))
            << "the keys are in the drawer while it is open";
        if (byEscape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QWidget* window = drawer->parentWidget();
            QTest::mouseClick(window->childAt(QPoint(window->width() - 20, window->height() / 2)), Qt::LeftButton,
                              Qt::NoModifier, QPoint(5, 5));
        }
        EXPECT_TRUE(spinUntil([&] { return visibleNamed("navigationDrawer") == nullptr; }));
        EXPECT_TRUE(spinUntil([&] { return QApplication::focusWidget() == menuButton; }));
        EXPECT_EQ(top(), shownRoute);
        EXPECT_EQ(page->bodyWidget(), kept);
    }
}

// The smallest windows of the till: 1280 x 720 with the title bar and the
// sales orders beside it, 800 px wide with the menu; the key texts whole.
TEST_F(TransactionPageTest, TheSmallestWindowsShowTheTitleAndTheCardsWhole) {
    const struct {
        int width;
        int height;
        const char* key;
        const char* picture;
    } cases[] = {{1280, 720, "Sales Orders", "transactions_1280x720_sales_orders.png"},
                 {800, 480, nullptr, "transactions_800x480_menu.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        TransactionPage* page =
            open(c.width, c.key ? std::optional(QString::fromUtf8(c.key)) : std::nullopt, std::nullopt, c.height);
        ASSERT_NE(page, nullptr);
        if (c.width >= 1200) {
            ASSERT_TRUE(spinUntil([&] { return page->body() && page->body()->entry == rodi::TransactionEntry::salesOrders; }, 5000));
            EXPECT_EQ(page->title(), "Transactions (Sales Orders)");
            settle(300);
            shoot(c.picture);
            expectWhole(page->findChild<QLabel*>("transactionTitle"));
        } else {
            ASSERT_TRUE(waitMenu(page, kEveryEntry));
            settle(100);
            shoot(c.picture);
            expectCardsWhole(page);
            for (const QString& label : kEveryEntry) {
                QPushButton* tile = card(page, label);
                ASSERT_NE(tile, nullptr);
                EXPECT_GE(tile->height(), tile->fontMetrics().height()) << label.toStdString();
            }
        }
        backTo(home);
    }
}
