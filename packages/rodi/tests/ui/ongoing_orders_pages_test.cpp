// The running-orders page of the restaurant store (12) for real: orders and
// tickets in a real database file, the page opened from the floor screen's
// opener on the offscreen root, driven by clicks and keys at 1280 and 800
// px; the store's socket on the simulator records what the other terminals
// are told, the bill comes out of a loopback receipt printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTabWidget>
#include <QTest>

#include "restaurant_billing_fixture.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/orders/ongoing/ongoing_card_grid.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_card.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_detail_pane.h"
#include "rodi/app/ui/orders/ongoing/ongoing_order_rules.h"
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/domain/orders/ongoing/ongoing_orders_cubit.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "socket_engine_fixture.h"
#include "tools/backoffice_sim/core/dining_frames.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/order_item_dao.h"

using namespace rodi;

namespace {

struct LineSpec {
    qint64 product = 1;
    double qty = 1;
    double price = 100;
    qint64 kot = 1;
    std::optional<qint64> subId;
    const char* status = "PREPARING";
    const char* bundleSubIds = nullptr;
    const char* taxIds = "[]";
};

class OngoingOrdersPageTest : public rodi_testing::RestaurantBillingTest {
protected:
    void SetUp() override {
        RestaurantBillingTest::SetUp();
        // The store's socket for real: what this terminal tells reaches the simulator's "/fine-dining".
        sender = rodi_testing::instantDiningAdapter(*office);
        ASSERT_TRUE(zt_testing::await(sender->safeConnect(rodi_testing::diningTerminal("1201"))).succeeded);
        DedoDodiSocketSyncServiceImpl::Parts parts;
        parts.adapter = sender;
        parts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
        parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        socket->close();
        syncService = std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts));
        socket = std::make_unique<DedoDodiSocketOperationsBloc>(listener, syncService);
        OngoingOrderDetailPane::billingOpener() = [this](QWidget*, std::shared_ptr<const BillingParam> param,
                                                         DedoDodiSocketOperationsBloc* s) {
            billed.push_back(std::move(param));
            billedSocket = s;
        };
        OngoingOrderDetailPane::printHelperFactory() = [](GetPrinterCubit& p) {
            PrintHelperOptions o;
            o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return zt_core::SessionMeta{}; };
            return std::make_unique<PrintHelper>(p, std::move(o));
        };
    }
    void TearDown() override {
        closeRoot();
        OngoingOrderDetailPane::billingOpener() = savedOpener;
        OngoingOrderDetailPane::printHelperFactory() = savedFactory;
        if (sender) zt_testing::await(sender->disconnect());
        RestaurantBillingTest::TearDown();
    }

    static void storeOrder(const QString& id, const char* type, qint64 table, std::vector<LineSpec> lines,
                           const char* paid = nullptr, const char* created = "2026-12-19 10:00:00",
                           double total = 0) {
        zt_core::OrderDTO o;
        o.orderID = id;
        o.tableID = table;
        o.tableName = table > 0 ? std::optional<QString>(QStringLiteral("T%1").arg(table)) : std::nullopt;
        o.orderType = QString::fromLatin1(type);
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.customerDetails = QStringLiteral("{}");
        o.billingUserId = 2;
        o.billingUserName = QStringLiteral("Anna");
        o.creationTimeLocal = QString::fromLatin1(created);
        if (paid) o.paymentStatus = QString::fromLatin1(paid);
        double sum = 0;
        for (const LineSpec& l : lines) sum += l.qty * l.price;
        o.subTotal = sum;
        o.totalAmount = total > 0 ? total : sum;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        std::vector<qint64> kots;
        qint64 sub = 0;
        for (const LineSpec& l : lines) {
            zt_core::OrderItemDTO item;
            item.orderID = id;
            item.productID = l.product;
            item.productName = QStringLiteral("Dish %1").arg(l.product);
            item.qty = l.qty;
            item.price = l.price;
            item.mrp = l.price;
            item.kotNumber = l.kot;
            item.kotSubId = l.subId ? l.subId : std::optional<qint64>(++sub);
            if (l.bundleSubIds) item.bundleKotSubIds = zt_core::Json(std::string(l.bundleSubIds));
            item.itemStatus = QString::fromLatin1(l.status);
            item.taxIDs = QString::fromLatin1(l.taxIds);
            item.chargeIDs = QStringLiteral("[]");
            zt_testing::await(use<zt_database::OrderItemDao>()->insertDto(item));
            if (std::find(kots.begin(), kots.end(), l.kot) == kots.end()) kots.push_back(l.kot);
        }
        for (qint64 k : kots) {
            zt_core::KotDTO kot;
            kot.kotNumber = k;
            kot.orderID = id;
            kot.tableNumber = table;
            kot.kotStatus = QStringLiteral("PREPARING");
            zt_testing::await(use<zt_database::KotDao>()->insertDto(kot));
        }
        if (table > 0) {
            zt_testing::await(use<zt_database::TableDao>()->updateTableStatus(QStringLiteral("ORDER_RUNNING"), table));
        }
    }
    // The waiter's evening: two dine-in tables, a paid take-away whose
    // KOT 3 is half delivered, a paid quick-service order of KOTs 1 and 2.
    static void storeEvening() {
        storeOrder("D-3", "DINE_IN", 3, {{11, 2, 120, 1}, {12, 1, 80, 1}}, nullptr, "2026-12-19 10:00:00");
        storeOrder("D-4", "DINE_IN", 4, {{13, 2.5, 40, 1}}, nullptr, "2026-12-19 12:00:00");
        storeOrder("TA-1", "TAKE_AWAY", -1,
                   {{14, 1, 50, 3, 1, "DELIVERED"}, {15, 1, 60, 3, 1}, {16, 1, 70, 3, 2}}, "PAID", "2026-12-19 11:00:00");
        storeOrder("Q-1", "QSR", -1, {{17, 1, 90, 1, std::nullopt, "PREPARED", "1,2"}, {18, 1, 30, 2, 1}}, "PAID",
                   "2026-12-19 09:00:00");
    }

    // The floor screen with the store's socket holder, and its "orders" mode.
    OngoingOrdersPage* openFromTables(int width) {
        QWidget* host = saleHostPage(width, 800);
        TablesPageServices services;
        services.syncService = syncService;
        services.socketOperations = socket.get();
        zt_logging::runGuarded(TablesPage::navigate(host, services), "test");
        auto* tables = shown<TablesPage>("tablesPage");
        EXPECT_NE(tables, nullptr);
        if (!tables) return nullptr;
        tables->tapOrderMode(RestaurantMode::orders);
        auto* page = shown<OngoingOrdersPage>("ongoingOrdersPage");
        EXPECT_NE(page, nullptr);
        return page;
    }
    static bool gridHas(OngoingOrdersPage* page, const QStringList& ids) { return page->orderIds() == ids; }
    static QStringList gridIds(OngoingOrdersPage* page) { return page->orderIds(); }
    void tapCard(OngoingOrdersPage* page, const QString& id) {
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->card(id) != nullptr; })) << id.toStdString();
        QTest::mouseClick(page->card(id), Qt::LeftButton);
        settle(30);
    }
    QPushButton* paneButton(const char* name) {
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            found = nullptr;
            for (auto* b : scope->findChildren<QPushButton*>(QString::fromLatin1(name))) {
                if (b->isVisible()) found = b;
            }
            return found != nullptr;
        }, 3000);
        return found;
    }
    QStringList paneButtons() {
        QStringList out;
        for (auto* pane : scope->findChildren<OngoingOrderDetailPane*>()) {
            if (!pane->isVisible()) continue;
            for (auto* b : pane->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->objectName().startsWith("ongoing")) out << QString(b->text()).replace("&&", "&");
            }
            for (auto* w : pane->findChildren<QWidget*>(QStringLiteral("ongoingSavePrintSplit"))) {
                if (w->isVisible()) out << "split";
            }
        }
        return out;
    }
    bool buttonsAre(const QStringList& expected) {
        return zt_testing::spinUntil([&] { return paneButtons() == expected; }, 3000);
    }
    QPushButton* roleButton(const char* role) {
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String(role)) found = b;
            }
            return found != nullptr;
        });
        return found;
    }
    bool sawText(const QString& text) const {
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(text)) return true;
        }
        return false;
    }
    bool waitText(const QString& text) {
        return zt_testing::spinUntil([&] { return sawText(text); });
    }
    QStringList framesHeard() const {
        QStringList out;
        for (const auto& frame : office->realtimeHub()->diningFramesHeard()) {
            out << backoffice_sim::DiningFrames::eventName(frame);
        }
        return out;
    }
    // Every card's pills and time read whole: laid at no less than their
    // text's width and inside the card.
    static void expectCardTextsWhole(OngoingOrdersPage* page) {
        const QStringList pills{"ongoingCardPaymentPill", "ongoingCardType", "ongoingCardPaymentPillRow",
                                "ongoingCardTime", "ongoingCardRef"};
        for (OngoingOrderCard* card : page->cards()) {
            for (QLabel* label : card->findChildren<QLabel*>()) {
                if (!label->isVisible() || !pills.contains(label->objectName())) continue;
                const std::string what = (card->order().order.orderID + " " + label->text()).toStdString();
                EXPECT_GE(label->width(), label->sizeHint().width()) << what << ": the text is cut";
                const QRect inCard(label->mapTo(card, QPoint(0, 0)), label->size());
                EXPECT_TRUE(card->rect().contains(inCard)) << what << ": the pill runs out of the card";
            }
        }
    }
    void shoot(const QString& name) {
        settle(80);
        ASSERT_TRUE(scope->grab().save(screenshotPath(name)));
    }
    static std::optional<zt_database::Orders> stored(const QString& id) {
        return zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(id));
    }
    void chip(OngoingOrdersPage* page, const QString& name) {
        auto* button = page->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle(20);
    }
    static bool lit(OngoingOrdersPage* page, const QString& name) {
        auto* button = page->findChild<QPushButton*>(name);
        return button && button->styleSheet().contains("#2A6AB4;color:white");
    }

    std::shared_ptr<zt_core::DedoDodiSocketAdapter> sender;
    std::shared_ptr<DedoDodiSocketSyncServiceImpl> syncService;
    OngoingOrderDetailPane::BillingOpener savedOpener = OngoingOrderDetailPane::billingOpener();
    OngoingOrderDetailPane::PrintHelperFactory savedFactory = OngoingOrderDetailPane::printHelperFactory();
    std::vector<std::shared_ptr<const BillingParam>> billed;
    DedoDodiSocketOperationsBloc* billedSocket = nullptr;
};

}  // namespace

// The whole evening at 1280 px: filters, the dine-in bill saved and printed,
// the take-away's tickets delivered, the quick-service order completed; the
// simulator hears one BILL_PRINT, the KOT_DELIVERED frames and COMPLETE_ORDERs.
TEST_F(OngoingOrdersPageTest, AWaiterWorksTheEveningBesideTheGridAtWideWidth) {
    prefs()->putInt(QStringLiteral("enableKDS"), 1);
    kitchenPrinter(1, 1, true, QStringLiteral("Receipt"));
    storeEvening();
    OngoingOrdersPage* page = openFromTables(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"D-4", "TA-1", "D-3", "Q-1"}); })) << gridIds(page).join(",").toStdString();
    EXPECT_TRUE(page->isLarge());
    EXPECT_EQ(page->columns(), 4);
    EXPECT_TRUE(waitText("Select an order to view detail"));
    EXPECT_TRUE(lit(page, "ongoingTypeChip_ALL"));
    EXPECT_TRUE(lit(page, "ongoingStatusChip_All"));
    shoot("ongoing_orders_1280.png");

    // Filters: dine-in only, then running tables that are paid (none), then all again.
    chip(page, "ongoingTypeChip_DINE_IN");
    EXPECT_TRUE(gridHas(page, {"D-4", "D-3"}));
    chip(page, "ongoingTypeChip_ALL");
    chip(page, "ongoingStatusChip_OrderRunning");
    chip(page, "ongoingStatusChip_Charged");
    EXPECT_TRUE(lit(page, "ongoingStatusChip_OrderRunning"));
    EXPECT_TRUE(lit(page, "ongoingStatusChip_Charged"));
    EXPECT_FALSE(lit(page, "ongoingStatusChip_All"));
    EXPECT_TRUE(gridIds(page).isEmpty());
    EXPECT_TRUE(sawText("No order found"));
    chip(page, "ongoingStatusChip_All");
    EXPECT_TRUE(gridHas(page, {"D-4", "TA-1", "D-3", "Q-1"}));

    // The dine-in table of 2.5 portions: save and print its bill. Selected,
    // its card is drawn anew in the cell of the old one.
    const QRect d4At = page->card("D-4")->geometry();
    tapCard(page, "D-4");
    ASSERT_NE(page->detailPane(), nullptr);
    EXPECT_TRUE(page->card("D-4")->isSelected());
    EXPECT_TRUE(page->card("D-4")->isVisible());
    EXPECT_EQ(page->card("D-4")->geometry(), d4At);
    EXPECT_TRUE(buttonsAre(QStringList({"Add More Items", "Save & Print Bill"}))) << paneButtons().join(",").toStdString();
    EXPECT_TRUE(sawText("X 2.5"));
    EXPECT_TRUE(sawText("Billing User: Anna"));
    shoot("ongoing_orders_1280_dine_in.png");
    expectCardTextsWhole(page);
    chip(page, "ongoingTypeChip_DINE_IN");  // the bill's reload puts the filters back
    QPushButton* save = paneButton("ongoingSaveAndPrint");
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    QPushButton* yes = roleButton("printBillConfirm");
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(documentArrived(1, 0));
    EXPECT_TRUE(received(1).back().contains("Dish 13")) << received(1).back().toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatus(4) == "BILL_PRINTED"; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->detailPane() && !page->detailPane()->busy(); }));
    EXPECT_TRUE(lit(page, "ongoingTypeChip_ALL"));
    EXPECT_TRUE(lit(page, "ongoingStatusChip_All"));
    EXPECT_EQ(page->detailPane()->order().order.orderID, "D-4");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return paneButtons() == QStringList({"Charge"}); })) << paneButtons().join(",").toStdString();
    // "Charge" of the printed table opens billing with the table and the order.
    QTest::mouseClick(paneButton("ongoingCharge"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !billed.empty(); }));
    const auto* table = dynamic_cast<const DedoDodiBillingParam*>(billed.back().get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tableStatus, zt_core::TableStatus::billPrinted);
    EXPECT_EQ(table->tableId, 4);
    EXPECT_EQ(table->orderId, std::optional<QString>("D-4"));
    EXPECT_EQ(billedSocket, socket.get());

    // The paid take-away: its two undelivered lines of KOT 3 delivered, the order closed.
    tapCard(page, "TA-1");
    EXPECT_TRUE(buttonsAre(QStringList({"KOT Delivered"}))) << paneButtons().join(",").toStdString();
    QTest::mouseClick(paneButton("ongoingKotDelivered"), Qt::LeftButton);
    QPushButton* sure = roleButton("confirmConfirm");
    ASSERT_NE(sure, nullptr);
    QTest::mouseClick(sure, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !stored("TA-1"); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"D-4", "D-3", "Q-1"}); }));
    EXPECT_TRUE(waitText("Order marked complete"));
    EXPECT_TRUE(waitText("Select an order to view detail"));

    // The quick-service order: both tickets delivered and the order completed.
    tapCard(page, "Q-1");
    EXPECT_TRUE(buttonsAre(QStringList({"Mark Complete"}))) << paneButtons().join(",").toStdString();
    QTest::mouseClick(paneButton("ongoingMarkComplete"), Qt::LeftButton);
    sure = roleButton("confirmConfirm");
    ASSERT_NE(sure, nullptr);
    QTest::mouseClick(sure, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"D-4", "D-3"}); }));
    EXPECT_FALSE(stored("Q-1"));

    // The simulator heard the bill once, KOT 3's delivery, the two tickets of the QSR order and two completions.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return framesHeard().count("COMPLETE_ORDER") == 2; }, 10000))
        << framesHeard().join(",").toStdString();
    EXPECT_EQ(framesHeard().count("BILL_PRINT"), 1);
    EXPECT_EQ(framesHeard().count("KOT_DELIVERED"), 3);
    QList<zt_core::Json> delivered;
    for (const auto& frame : office->realtimeHub()->diningFramesHeard()) {
        if (backoffice_sim::DiningFrames::eventName(frame) == u"KOT_DELIVERED") delivered << frame;
    }
    ASSERT_EQ(delivered.size(), 3);
    EXPECT_NE(delivered[0].dump().find("TA-1"), std::string::npos) << delivered[0].dump();

    // The local tables change behind the page: a removed order leaves the grid.
    zt_testing::await(use<DedoDodiOrderUseCase>()->closeTakeawayOrder(QStringLiteral("D-3")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"D-4"}); }));

    // By keyboard: Escape closes the page.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<TablesPage*>(topPage()) != nullptr; }))
        << (topPage() ? topPage()->objectName().toStdString() : std::string("none"));
}

// At 800 px the order opens in a side page; the keys walk the grid, Enter
// opens, Escape closes; completing the order closes the side page by itself.
TEST_F(OngoingOrdersPageTest, AtNarrowWidthTheOrderOpensInASidePageByKeyboard) {
    storeEvening();
    OngoingOrdersPage* page = openFromTables(800);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cards().size() == 4; }));
    EXPECT_FALSE(page->isLarge());
    EXPECT_EQ(page->columns(), 3);
    shoot("ongoing_orders_800.png");
    expectCardTextsWhole(page);
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right);  // the first card
    QTest::keyClick(page, Qt::Key_Right);
    QTest::keyClick(page, Qt::Key_Down);  // beyond the last row: the last card
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->card("Q-1") && page->card("Q-1")->isSelected(); }));
    EXPECT_EQ(page->sidePage(), nullptr);
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_NE(shown<QWidget>("ongoingOrderDetailPage"), nullptr);
    EXPECT_TRUE(waitText("#Q-1"));
    shoot("ongoing_orders_800_side_page.png");
    QTest::keyClick(page->sidePage(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->sidePage() == nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->card("Q-1") && !page->card("Q-1")->isSelected(); }));

    tapCard(page, "Q-1");
    ASSERT_NE(shown<QWidget>("ongoingOrderDetailPage"), nullptr);
    QTest::mouseClick(paneButton("ongoingMarkComplete"), Qt::LeftButton);
    QPushButton* sure = roleButton("confirmConfirm");
    ASSERT_NE(sure, nullptr);
    QTest::mouseClick(sure, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->sidePage() == nullptr && page->cards().size() == 3; }));
    const auto* loaded = std::get_if<OngoingOrdersLoaded>(&page->cubit()->state());
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->selectedOrder);
    EXPECT_EQ(qobject_cast<OngoingOrdersPage*>(topPage()), page);
}

// A busy evening of 40 running orders at 1280 px: only the rows in view
// have their cards made. The wheel scrolls to the last row, whose cards are
// made as they come into view, and a tap on the last one opens it; the
// arrows walk back to the first card, which Enter opens; an order closed
// behind the page leaves every card in its own cell.
TEST_F(OngoingOrdersPageTest, ABusyEveningMakesTheCardsInViewAndScrollingReachesTheLast) {
    constexpr int kOrders = 40;
    for (int i = 0; i < kOrders; ++i) {
        const QString id = QStringLiteral("B-%1").arg(i, 2, 10, QLatin1Char('0'));
        const QByteArray created = QStringLiteral("2026-12-19 %1:%2:00")
                                       .arg(10 + i / 60, 2, 10, QLatin1Char('0'))
                                       .arg(i % 60, 2, 10, QLatin1Char('0'))
                                       .toLatin1();
        storeOrder(id, "DINE_IN", i + 1, {{11, 1, 100, 1}}, nullptr, created.constData());
    }
    OngoingOrdersPage* page = openFromTables(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->orderIds().size() == kOrders; }));
    const QStringList ids = page->orderIds();
    EXPECT_EQ(ids.front(), "B-39") << "newest first";
    EXPECT_EQ(ids.back(), "B-00");
    OngoingCardGrid* grid = page->grid();
    QScrollBar* bar = grid->verticalScrollBar();
    const QRect viewport = grid->viewport()->rect();
    // Every made card sits in its order's cell, a column wide, in view or once in view.
    const auto cardsInTheirCells = [&] {
        const QStringList now = page->orderIds();
        for (OngoingOrderCard* card : page->cards()) {
            const auto index = static_cast<int>(now.indexOf(card->order().order.orderID));
            EXPECT_GE(index, 0) << card->order().order.orderID.toStdString();
            EXPECT_EQ(card->geometry(), grid->cellRect(index)) << card->order().order.orderID.toStdString();
        }
    };
    const auto inView = [&](const QString& id) -> testing::AssertionResult {
        OngoingOrderCard* card = page->card(id);
        if (!card) return testing::AssertionFailure() << id.toStdString() << " has no card";
        const QRect at(card->mapTo(grid->viewport(), QPoint(0, 0)), card->size());
        if (card->isVisible() && viewport.contains(at)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << id.toStdString() << " at " << at.y() << "+" << at.height() << " in "
                                           << viewport.height() << ", scrolled " << bar->value() << " of "
                                           << bar->maximum() << (card->isVisible() ? "" : ", hidden");
    };
    const std::size_t madeAtFirst = page->cards().size();
    EXPECT_GE(madeAtFirst, 4u) << "the first row at least";
    EXPECT_LT(madeAtFirst, static_cast<std::size_t>(kOrders)) << "the rows out of view wait";
    EXPECT_EQ(page->card("B-00"), nullptr);
    EXPECT_TRUE(inView("B-39"));
    const QRect second = page->card(ids[1])->geometry();
    EXPECT_EQ(second.top(), page->card("B-39")->geometry().top()) << "four to a row";
    EXPECT_GT(second.left(), page->card("B-39")->geometry().right());
    cardsInTheirCells();

    // Down five rows by keys: the card is made as its row scrolls into view; Enter opens it.
    EXPECT_EQ(page->card(ids[20]), nullptr);
    page->setFocus();
    for (int row = 0; row < 6; ++row) QTest::keyClick(page, Qt::Key_Down);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->card(ids[20]) && page->card(ids[20])->isSelected(); }));
    EXPECT_TRUE(inView(ids[20]));
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(page->cards().size(), static_cast<std::size_t>(kOrders));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page->detailPane() && page->detailPane()->order().order.orderID == ids[20];
    }));
    cardsInTheirCells();

    // The wheel, notch by notch, down to the end of the grid.
    for (int notch = 0; notch < 200 && bar->value() < bar->maximum(); ++notch) {
        const QPoint at = viewport.center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return inView("B-00"); }));
    EXPECT_EQ(page->cards().size(), static_cast<std::size_t>(kOrders)) << "each row was in view on the way down";
    cardsInTheirCells();
    QTest::mouseClick(page->card("B-00"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page->detailPane() && page->detailPane()->order().order.orderID == "B-00";
    }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return page->card("B-00") && page->card("B-00")->isSelected(); }));
    EXPECT_TRUE(inView("B-00")) << "the selected card drawn anew in its cell";

    // The arrows walk up from the last card to the first; Enter opens it.
    page->setFocus();
    for (int row = 0; row < kOrders / 4 + 1; ++row) QTest::keyClick(page, Qt::Key_Up);
    QTest::keyClick(page, Qt::Key_Left);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->card("B-39") && page->card("B-39")->isSelected(); }));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(inView("B-39"));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page->detailPane() && page->detailPane()->order().order.orderID == "B-39";
    }));

    // An order closed behind the page: the cards after it move up a cell.
    zt_testing::await(use<DedoDodiOrderUseCase>()->closeTakeawayOrder(QStringLiteral("B-20")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->orderIds().size() == kOrders - 1; }));
    EXPECT_FALSE(page->orderIds().contains("B-20"));
    EXPECT_EQ(page->card("B-20"), nullptr);
    cardsInTheirCells();
}

// A quick-service store's cashier on the billing page: the header's
// running-orders pill opens the list without order-type chips and with the
// kitchen's chips; the unpaid order is refused, the paid one completed: its
// tickets delivered and the order closed on the simulator, gone from the file.
TEST_F(OngoingOrdersPageTest, AQuickServiceCashierCompletesAnOrderFromTheBillingPill) {
    zt_core::Industry industry;
    industry.industryType = zt_core::IndustryType::food;
    industry.industrySubType = zt_core::IndustrySubType::qsr;
    zt_auth::SessionManager::instance().setIndustry(industry);
    // Q-7 paid: KOT 1's bundle of sub-ids 1 and 2 prepared, KOT 2 still cooking; Q-8 not paid yet.
    storeOrder("Q-7", "QSR", -1, {{17, 1, 90, 1, std::nullopt, "PREPARED", "1,2"}, {18, 2, 30, 2, 1}}, "PAID",
               "2026-12-19 09:00:00");
    storeOrder("Q-8", "QSR", -1, {{19, 1, 60, 1, 1}}, nullptr, "2026-12-19 09:30:00");

    QWidget* host = saleHostPage(1280, 800);
    zt_logging::runGuarded(
        [](QWidget* c, DedoDodiSocketOperationsBloc* s) -> QCoro::Task<void> {
            co_await BillingPage::navigate(c, nullptr, false, s);
        }(host, socket.get()),
        "test");
    BillingPage* billing = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (billing = qobject_cast<BillingPage*>(topPage())) != nullptr; }));
    auto* pill = shown<QWidget>("ongoingOrdersPill");
    ASSERT_NE(pill, nullptr) << "a quick-service store with the captain app shows the pill";
    QTest::mouseClick(pill, Qt::LeftButton);
    auto* page = shown<OngoingOrdersPage>("ongoingOrdersPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"Q-8", "Q-7"}); })) << gridIds(page).join(",").toStdString();

    // No order-type chips; the kitchen's chips, left to right.
    for (auto* b : page->findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->objectName().startsWith("ongoingTypeChip_")) << b->objectName().toStdString();
    }
    std::vector<QPushButton*> chips;
    for (auto* b : page->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->objectName().startsWith("ongoingStatusChip_")) chips.push_back(b);
    }
    std::sort(chips.begin(), chips.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList labels;
    for (auto* b : chips) labels << b->text();
    EXPECT_EQ(labels, QStringList({"All", "Preparing", "Prepared", "Charged", "Not Charged"}));
    EXPECT_TRUE(lit(page, "ongoingStatusChip_All"));
    // The cards carry neither a type chip nor a table.
    for (OngoingOrderCard* card : page->cards()) {
        EXPECT_EQ(card->findChild<QLabel*>("ongoingCardType"), nullptr);
        EXPECT_EQ(card->findChild<QLabel*>("ongoingCardTable"), nullptr);
    }
    expectCardTextsWhole(page);
    shoot("ongoing_orders_qsr_from_billing.png");

    // Still cooking and not paid: Q-8 alone; nothing is wholly prepared.
    chip(page, "ongoingStatusChip_Preparing");
    chip(page, "ongoingStatusChip_NotCharged");
    EXPECT_TRUE(lit(page, "ongoingStatusChip_NotCharged"));
    EXPECT_TRUE(gridHas(page, {"Q-8"})) << gridIds(page).join(",").toStdString();
    chip(page, "ongoingStatusChip_Prepared");
    EXPECT_TRUE(gridIds(page).isEmpty()) << gridIds(page).join(",").toStdString();
    chip(page, "ongoingStatusChip_All");
    EXPECT_TRUE(gridHas(page, {"Q-8", "Q-7"}));

    // The unpaid order cannot be completed.
    tapCard(page, "Q-8");
    EXPECT_TRUE(buttonsAre(QStringList({"Mark Complete", "Charge"}))) << paneButtons().join(",").toStdString();
    QTest::mouseClick(paneButton("ongoingMarkComplete"), Qt::LeftButton);
    QPushButton* sure = roleButton("confirmConfirm");
    ASSERT_NE(sure, nullptr);
    QTest::mouseClick(sure, Qt::LeftButton);
    EXPECT_TRUE(waitText("Please collect payment before marking the order as complete."));
    EXPECT_TRUE(stored("Q-8"));

    // The paid one: completed, and the list and the file no longer hold it.
    tapCard(page, "Q-7");
    EXPECT_TRUE(buttonsAre(QStringList({"Mark Complete"}))) << paneButtons().join(",").toStdString();
    shoot("ongoing_orders_qsr_selected.png");
    QTest::mouseClick(paneButton("ongoingMarkComplete"), Qt::LeftButton);
    sure = roleButton("confirmConfirm");
    ASSERT_NE(sure, nullptr);
    QTest::mouseClick(sure, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gridHas(page, {"Q-8"}); })) << gridIds(page).join(",").toStdString();
    EXPECT_TRUE(waitText("Order marked complete"));
    EXPECT_TRUE(waitText("Select an order to view detail"));
    EXPECT_FALSE(stored("Q-7"));
    EXPECT_TRUE(kotsOf("Q-7").empty());
    EXPECT_TRUE(zt_testing::await(use<zt_database::OrderItemDao>()->getItemsByOrderId(QStringLiteral("Q-7"))).empty());
    EXPECT_TRUE(stored("Q-8"));
    EXPECT_EQ(kotsOf("Q-8").size(), 1u);

    // The simulator heard both tickets delivered, with the order's sub-ids and no table, then the completion.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return framesHeard().count("COMPLETE_ORDER") == 1; }, 10000))
        << framesHeard().join(",").toStdString();
    QStringList told;
    for (const auto& frame : office->realtimeHub()->diningFramesHeard()) {
        const QString name = backoffice_sim::DiningFrames::eventName(frame);
        if (name == u"KOT_DELIVERED" || name == u"COMPLETE_ORDER") {
            told << name + " " + QString::fromStdString(frame["payload"].dump());
        }
    }
    EXPECT_EQ(told.join('\n').toStdString(),
              "KOT_DELIVERED {\"kotNumber\":1,\"orderID\":\"Q-7\",\"kotSubIDs\":[1,2],\"tableID\":-1}\n"
              "KOT_DELIVERED {\"kotNumber\":2,\"orderID\":\"Q-7\",\"kotSubIDs\":[1,2],\"tableID\":-1}\n"
              "COMPLETE_ORDER {\"orderID\":\"Q-7\",\"splitOrderID\":null}");

    // Escape takes the cashier back to the sale.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() == billing; }));
}

// Which buttons each order gets, and what the refusals say.
TEST_F(OngoingOrdersPageTest, EachOrderGetsItsButtonsAndTheRefusalsSaySo) {
    storeOrder("Q-U", "QSR", -1, {{1, 1, 100, 1}}, "unpaid", "2026-12-19 10:00:00");
    storeOrder("TA-U", "TAKE_AWAY", -1, {{2, 1, 100, 1}}, nullptr, "2026-12-19 10:01:00");
    storeOrder("OR-1", "ORDERS", 6, {{3, 1, 100, 1}}, nullptr, "2026-12-19 10:02:00");
    storeOrder("BAD", "DINE_IN", 7, {{4, 1, 100, 1, std::nullopt, "PREPARING", nullptr, "not json"}}, nullptr,
               "2026-12-19 10:03:00");
    OngoingOrdersPage* page = openFromTables(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cards().size() == 4; }));

    tapCard(page, "Q-U");
    EXPECT_TRUE(buttonsAre(QStringList({"Mark Complete", "Charge"}))) << paneButtons().join(",").toStdString();
    QTest::mouseClick(paneButton("ongoingMarkComplete"), Qt::LeftButton);
    QTest::mouseClick(roleButton("confirmConfirm"), Qt::LeftButton);
    EXPECT_TRUE(waitText("Please collect payment before marking the order as complete."));
    EXPECT_TRUE(stored("Q-U"));
    QTest::mouseClick(paneButton("ongoingCharge"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billed.size() == 1; }));
    EXPECT_NE(dynamic_cast<const QsrBillingParam*>(billed.back().get()), nullptr);

    // The pane of the order before goes out of sight with the switch, not a
    // turn of the event loop later, when its deferred deletion runs.
    auto* body = page->findChild<OngoingOrdersDetailBody*>();
    ASSERT_NE(body, nullptr);
    QTest::mouseClick(page->card("TA-U"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::turnUntil([&] { return body->pane() && body->pane()->order().order.orderID == "TA-U"; }));
    int shownPanes = 0;
    for (auto* pane : scope->findChildren<OngoingOrderDetailPane*>()) shownPanes += pane->isVisible() ? 1 : 0;
    EXPECT_EQ(shownPanes, 1);
    EXPECT_TRUE(buttonsAre(QStringList({"Charge"}))) << paneButtons().join(",").toStdString();
    QTest::mouseClick(paneButton("ongoingCharge"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billed.size() == 2; }));
    EXPECT_NE(dynamic_cast<const TakeawayBillingParam*>(billed.back().get()), nullptr);

    tapCard(page, "OR-1");
    QTest::mouseClick(paneButton("ongoingAddMoreItems"), Qt::LeftButton);
    EXPECT_TRUE(waitText("This order type can't be billed."));
    EXPECT_EQ(billed.size(), 2u);

    // A line whose tax ids do not read: no bill, a message, nothing changed.
    tapCard(page, "BAD");
    QTest::mouseClick(paneButton("ongoingSaveAndPrint"), Qt::LeftButton);
    QTest::mouseClick(roleButton("printBillConfirm"), Qt::LeftButton);
    EXPECT_TRUE(waitText("This order's lines couldn't be read."));
    EXPECT_EQ(tableStatus(7), "ORDER_RUNNING");

    // Automatic print off: the split button, remembering the last choice.
    prefs()->putInt(QStringLiteral("disableAutomaticPrint"), 1);
    page->cubit()->clearSelection();
    tapCard(page, "BAD");
    EXPECT_TRUE(buttonsAre(QStringList({"Add More Items", "split"}))) << paneButtons().join(",").toStdString();
    // A secondary terminal bills nothing.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    page->cubit()->clearSelection();
    tapCard(page, "BAD");
    EXPECT_TRUE(buttonsAre(QStringList({"Add More Items"}))) << paneButtons().join(",").toStdString();
}

// A second tap while the bill is being saved does nothing: one bill, one event.
TEST_F(OngoingOrdersPageTest, ASecondTapWhileTheBillIsSavedDoesNothing) {
    storeOrder("D-5", "DINE_IN", 5, {{1, 1, 100, 1}}, nullptr);
    OngoingOrdersPage* page = openFromTables(1280);
    ASSERT_NE(page, nullptr);
    tapCard(page, "D-5");
    QTest::mouseClick(paneButton("ongoingSaveAndPrint"), Qt::LeftButton);
    QPushButton* yes = roleButton("printBillConfirm");
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    OngoingOrderDetailPane* pane = page->detailPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->busy());
    QPushButton* again = pane->findChild<QPushButton*>("ongoingSaveAndPrint");
    if (again) {
        EXPECT_FALSE(again->isEnabled());
        QTest::mouseClick(again, Qt::LeftButton);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatus(5) == "BILL_PRINTED"; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return framesHeard().count("BILL_PRINT") == 1; }, 10000));
    settle(200);
    EXPECT_EQ(framesHeard().count("BILL_PRINT"), 1);
    EXPECT_FALSE(scope->findChild<QWidget*>("printBillConfirmation") &&
                 scope->findChild<QWidget*>("printBillConfirmation")->isVisible());
}

// The cards' colours and labels, the pane's texts and the bill's money.
TEST(OngoingOrderRulesTest, CardsPanesAndBillsReadTheirOrders) {
    const auto order = [](const char* type, const char* table, std::vector<const char*> statuses,
                          const char* paid = nullptr) {
        zt_core::OngoingOrderDTO o;
        o.order.orderType = QString::fromLatin1(type);
        o.table.currentTableStatus = QString::fromLatin1(table);
        if (paid) o.order.paymentStatus = QString::fromLatin1(paid);
        for (const char* s : statuses) {
            zt_core::OrderItemDTO line;
            line.itemStatus = QString::fromLatin1(s);
            o.items.push_back(line);
        }
        return o;
    };
    struct Case {
        zt_core::OngoingOrderDTO order;
        const char* footer;
        QColor colour;
    };
    const Case cases[] = {
        {order("DINE_IN", "", {"PREPARING"}), "Order Running", QColor(0xFD, 0xE8, 0xD2)},
        {order("DINE_IN", "BILL_PRINTED", {"DELIVERED", "DELIVERED", "PREPARED"}), "Prepared", QColor(0xCC, 0xEF, 0xEB)},
        {order("DINE_IN", "BILL_PRINTED", {"DELIVERED", "delivered"}), "Delivered", QColor(0xDC, 0xFC, 0xE7)},
        {order("DINE_IN", "BILL_PRINTED", {"PREPARING"}), "Bill Printed", QColor(0xCC, 0xEF, 0xEB)},
        {order("DINE_IN", "OCCUPIED", {"PREPARING"}), "Occupied", QColor(0xD3, 0xEE, 0xFF)},
        {order("TAKE_AWAY", "ORDER_RUNNING", {"PREPARING"}), "Preparing", QColor(0xFD, 0xE8, 0xD2)},
        {order("QSR", "", {"PREPARED", "DELIVERED"}), "Prepared", QColor(0xCC, 0xEF, 0xEB)},
    };
    for (const Case& c : cases) {
        const OngoingCardLook look = ongoingCardLook(c.order);
        EXPECT_EQ(look.footer, c.footer) << c.order.order.orderType.toStdString();
        EXPECT_EQ(look.colour, c.colour) << c.footer;
    }
    // Prepared on the card, yet not under the quick-service chip "Prepared".
    OngoingOrdersLoaded prepared;
    prepared.selectedPaymentStatus = QStringLiteral("PREPARED");
    EXPECT_FALSE(prepared.passes(order("QSR", "", {"PREPARED", "DELIVERED"})));
    EXPECT_TRUE(ongoingCardLook(order("QSR", "", {})).takeawayLike);
    EXPECT_EQ(ongoingQuantityText(2.5), "X 2.5");
    EXPECT_EQ(ongoingQuantityText(2), "X 2");
    // The bill's charge is what the total holds beyond subtotal and tax.
    zt_core::OrderDTO bill;
    bill.totalAmount = 118;
    bill.subTotal = 100;
    bill.taxAmount = 18;
    EXPECT_EQ(ongoingBillAmount(bill).totalCharge(), 0);
    bill.totalAmount = 128;
    EXPECT_EQ(ongoingBillAmount(bill).totalCharge(), 10);
    bill.totalAmount = 100;
    EXPECT_EQ(ongoingBillAmount(bill).totalCharge(), 0) << "never below 0";
    // Buttons of a paid take-away that is all delivered: none to bill or deliver.
    const auto delivered = order("TAKE_AWAY", "", {"DELIVERED"}, "PAID");
    EXPECT_FALSE(ongoingPaneFacts(delivered).showsKotDelivered());
    EXPECT_EQ(ongoingBillButton(delivered, false, false), OngoingBillButton::none);
    EXPECT_EQ(ongoingBillButton(order("DINE_IN", "", {}), false, false), OngoingBillButton::none) << "no lines";
}
