// The sales orders list and an order's fulfilments over the simulator's demo
// sales orders on loopback, with the session in a real SQLite file: the
// month's list asked for, searched and opened beside the list (1280) or as a
// page (800) by keys; a failure, a retry and an overtaken answer; the
// fulfilments read page by page, one opened, its lines by bundle, and its
// invoice generated, refused by the configuration or failed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_fulfillments_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/core/demo_sales_orders.h"
#include "tools/backoffice_sim/core/faults.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::spinUntil;
using zt_testing::spinWithin;
namespace demo = backoffice_sim::demo_sales_orders;

namespace {

// The day the demo's orders are listed on: they are of 20 December 2026.
const QDateTime kOpenedOn(QDate(2026, 12, 28), QTime(11, 30));

}  // namespace

// Fixture for both groups of tests. A test seeds the simulator's state, opens a page through a
// scope, acts by keys or mouse, and then checks two sides: what the widgets show and what the
// office logged as requests. Most checks poll with spinUntil, since answers come over loopback
// while the event loop runs.
class SalesOrdersPageTest : public UseCaseTest {
protected:
    // The base goes first because the lines after it use what it sets up: the session storage, the
    // preferences and the office. The demo orders are put straight into the office's state, so
    // seeding leaves no request in the log that the tests count.
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        backoffice_sim::seedDemoSalesOrders(office->state());
    }
    // The order matters: the widgets go first, while the printer and the use cases they may still
    // call exist, then the printer, then the base. In a test that never called counterPrinter the
    // pointer is null and reset() does nothing.
    void TearDown() override {
        closeRoot();
        printer.reset();
        UseCaseTest::TearDown();
    }
    // The cases and plain orders up to 5,000, of December up to kOpenedOn.
    void seedBusyMonth() {
        // SetUp has already seeded the demo orders, so they are cleared first; seeding on top of
        // them would spoil the total of 5,000.
        clearSalesDocuments();
        // The clock is pinned only while the orders are made, so that their dates end at kOpenedOn
        // whatever day the test runs. It is emptied again afterwards, so that requests answered
        // later don't run on the pinned time.
        office->state().clock = [] { return kOpenedOn.toUTC(); };
        backoffice_sim::seedDemoSalesOrders(office->state(), 5000);
        office->state().clock = nullptr;
    }
    void clearSalesDocuments() {
        // All four kinds go together, because fulfilments, invoices and returns name their sales
        // order by id and would otherwise be left pointing at orders that are gone.
        for (const char* kind : {"salesOrder", "fulfillment", "salesOrderInvoice", "salesOrderReturn"}) {
            office->state().documents[QString::fromLatin1(kind)].clear();
        }
    }
    // A plain order of the retail store kept as the back office lists it.
    void keepOrder(const char* id, const char* posDate, Json extra = Json::object()) {
        // A paid order without lines, created at nine in the morning of posDate. It is appended,
        // so a test's orders follow the demo's in the order they were kept. The creation time is
        // built from the posDate argument, so a posDate given through extra would not move it.
        Json order = {{"salesOrderID", id}, {"storeID", backoffice_sim::DemoData::kRetailStore}, {"payableAmount", 250.5},
                      {"grossBill", 250.5}, {"netBill", 250.5}, {"paymentStatus", "PAID"}, {"posDate", posDate},
                      {"salesOrderCreationTimeLocal", std::string(posDate) + " 09:00:00"}, {"productsList", Json::array()}};
        // Fields in extra replace the defaults of the same name and add the others: {"storeID",
        // 12} moves the order to another store, while {"customerName", "Meena"} adds a field the
        // plain order doesn't have.
        for (auto& [key, value] : extra.items()) order[key] = value;
        office->state().documents[QStringLiteral("salesOrder")].push_back(order);
    }
    // The list on a navigator of its own, pinned to kOpenedOn, loaded.
    SalesOrdersPage* openList(int width, bool appBar = true, std::optional<QString> initial = std::nullopt) {
        // The captures are by value, so the builder doesn't depend on this call's locals. Passing
        // kOpenedOn fixes the end of the range the page asks for; with the real date the demo's
        // December orders could fall outside it.
        showScope({}, [appBar, initial](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(new SalesOrdersPage(appBar, initial, nullptr, kOpenedOn));
            return navigator;
        }, width, 720);
        applyProgramTheme();
        SalesOrdersPage* page = shown<SalesOrdersPage>("salesOrdersPage");
        // Waits for the end of loading, not for success, so a list that comes back empty or failed
        // is returned as well. Without a page the wait runs out and null is returned, which
        // callers check before using it.
        spinUntil([&] { return page && page->cubit()->state().status != SalesOrdersStatus::loading; });
        settle(100);
        return page;
    }
    // The bodies of the requests posted so far for one operation of merchant 3, oldest first as
    // the office hands them over. The log keeps growing during a test, so callers note the size
    // before an action and compare it afterwards. A body that isn't JSON throws out of the parse
    // and fails the test.
    std::vector<Json> posted(const char* operation) {
        std::vector<Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/") + QLatin1String(operation))) {
            out.push_back(Json::parse(r.body.toStdString()));
        }
        return out;
    }
    std::vector<SalesOrderTile*> tiles() {
        std::vector<SalesOrderTile*> out;
        for (auto* tile : scope->findChildren<SalesOrderTile*>()) {
            if (tile->isVisible()) out.push_back(tile);
        }
        return out;
    }
    // Looks among the visible tiles only, so null means that no shown row carries the id. It
    // doesn't prove the order wasn't loaded, because rows are made as they are needed; for that
    // the tests ask the cubit's find().
    SalesOrderTile* tileOf(const QString& id) {
        for (auto* tile : tiles()) {
            if (tile->property("salesOrderID").toString() == id) return tile;
        }
        return nullptr;
    }
    // Goes through every top-level widget and not just the scope, so that messages and dialogs in
    // windows of their own are read too. The strings are those set on the labels, with any tags
    // still in them.
    QStringList visibleTexts() {
        QStringList out;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QLabel* l : top->findChildren<QLabel*>()) {
                if (l->isVisible()) out << l->text();
            }
        }
        return out;
    }
    // The text must equal a whole label; a part of one doesn't match. Polling is needed because
    // messages appear some time after the key or answer that causes them. False means the text
    // hadn't appeared within ms.
    bool showing(const QString& text, int ms = 8000) {
        return spinUntil([&] { return visibleTexts().contains(text); }, ms);
    }
    // The dialog is built after the key press is handled, so the button is polled for. It is known
    // by its ztRole property, which doesn't depend on its caption. Null comes back if no such
    // button becomes visible in time.
    QPushButton* confirmButton() {
        QPushButton* confirm = nullptr;
        spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>()) {
                if (b->isVisible() && b->property("ztRole").toString() == QLatin1String("confirmConfirm")) confirm = b;
            }
            return confirm != nullptr;
        });
        return confirm;
    }
    // Whether a button takes a tap is held by the DisabledBox around it, not by
    // QWidget::isEnabled(). A null button, or one whose direct parent isn't such a box, counts as
    // not enabled, so a test expecting false also checks that the button is there.
    static bool enabled(QPushButton* button) {
        auto* box = button ? qobject_cast<zt_core::DisabledBox*>(button->parentWidget()) : nullptr;
        return box && !box->isDisabledState();
    }
    // The events are processed straight away, so that focus moves and other queued work are done
    // before the caller reads focusWidget() for its next key.
    static void press(QWidget* target, Qt::Key key) {
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }
    // The wait lets layout and repainting finish before the grab; the picture is of the whole
    // window, not just the scope's widget.
    void shoot(const QString& name) {
        settle(150);
        scope->window()->grab().save(screenshotPath(name));
    }
    // Every shown label of `box` as tall as its text needs; one outside a
    // scrolled area also inside the box.
    void expectWhole(QWidget* box, const std::string& what) {
        // Gives the layout up to two seconds to reach its final heights. The result isn't checked
        // here, because the loop below fails with the very label that is too short, which says
        // more than a timed-out wait.
        spinUntil([&] { return labelsTallEnough(box); }, 2000);
        for (auto* label : box->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(box) || label->text().isEmpty()) continue;
            EXPECT_GE(label->height(), labelHeightNeeded(label)) << what << ": " << label->text().toStdString();
            bool scrolled = false;
            // Climbs from the label to the box looking for a scroll area. Content of a scroll area
            // may rightly lie beyond the visible edge, so such a label is checked for height but
            // not for position.
            for (QWidget* up = label->parentWidget(); up && up != box; up = up->parentWidget()) {
                if (qobject_cast<QScrollArea*>(up)) scrolled = true;
            }
            if (scrolled) continue;
            // A label's own geometry is relative to its direct parent, so it is mapped to the box
            // before the comparison. mapTo needs the box to be an ancestor, which holds because
            // the label came from its findChildren.
            const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
            EXPECT_TRUE(box->rect().contains(inBox)) << what << ": " << label->text().toStdString();
        }
    }
    // The receipt printer of the test's loopback host, saved as the till's one.
    void counterPrinter() {
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.100.8")), 0);
        QString error;
        // The printer is started before its endpoint is written into the saved record below, so
        // the till is pointed at a listener that is already running. The error text is printed if
        // it can't start.
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Counter");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        p.printerDeviceMeta = QStringLiteral(
            R"({"name":"127.0.100.8","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Receipt"})")
                                  .arg(printer->endpoint());
        p.isActive = true;
        p.printerConfigID = -1;
        // Saved through the use case, as the program itself would do it, and awaited, so the
        // printer is stored before a test opens a page that may print.
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    }
    // Counts connections whose bytes decode to at least one line of text. One that was opened
    // without printing any text adds nothing, so three connections of which one carries a receipt
    // give 1. It needs counterPrinter to have run, since it reads the printer directly.
    int printedSlips() {
        int slips = 0;
        for (const auto& c : printer->connections()) {
            if (!backoffice_sim::EscPosDecoder::decode(c.bytes).lines.empty()) ++slips;
        }
        return slips;
    }

    // Null until counterPrinter makes it; owned by the fixture and dropped in TearDown after the
    // widgets.
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
};

// Opened on 28 December: the store's orders of 1 to 28 December are asked
// for with every other filter "ALL" or null, the store's month is listed in
// the order received, another store's and last month's are not; the search
// finds by id, name and phone what was loaded and opens it beside the list.
TEST_F(SalesOrdersPageTest, TheMonthIsAskedListedSearchedAndOpenedBesideTheList) {
    // Six orders around the edges of the question. The first three belong to the store and the
    // month and bring the demo's nine to 12. The next is of store 12, and the last two lie one day
    // before and one day after the range of 1 to 28 December.
    keepOrder("SO-120", "2026-12-27", {{"customerName", "Ravi Kumar"}, {"customerPhone", "9811111111"}});
    keepOrder("so-12", "2026-12-01");
    keepOrder("SO-0012", "2026-12-02", {{"customerName", "Meena"}});
    keepOrder("SO-ELSEWHERE", "2026-12-10", {{"storeID", 12}});
    keepOrder("SO-NOVEMBER", "2026-11-30");
    keepOrder("SO-TOMORROW", "2026-12-29");

    SalesOrdersPage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    const std::vector<Json> asked = posted("getSalesOrders");
    // Opening the page must ask exactly once; the same count is checked again after the searches
    // to show that they sent nothing.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["fromDate"], "2026-12-01");
    EXPECT_EQ(asked[0]["toDate"], "2026-12-28");
    // The store goes as text and the chain as a number. The JSON comparison tells the two apart,
    // so a change of type in the request would fail here.
    EXPECT_EQ(asked[0]["storeID"], "11");
    EXPECT_EQ(asked[0]["chainID"], 3);
    for (const char* key : {"channelID", "status", "regionID", "counterID"}) EXPECT_EQ(asked[0][key], "ALL") << key;
    // These filters must be sent as null rather than left out: the list is const, and the [] of a
    // const JSON object may only be used with a key that is there.
    for (const char* key : {"customerPhone", "phone", "custNumber", "invoiceStatus", "salesOrderID", "customerID"}) {
        EXPECT_TRUE(asked[0][key].is_null()) << key;
    }
    EXPECT_EQ(page->dateCard()->text(), QStringLiteral("01-12-2026 to 28-12-2026"));
    ASSERT_NE(page->countLabel(), nullptr);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 12")) << "the nine cases and three of the month";
    ASSERT_NE(page->list(), nullptr);
    EXPECT_EQ(page->list()->tileAt(0)->property("salesOrderID").toString(), QString::fromLatin1(demo::kPlain));
    EXPECT_EQ(tileOf(QStringLiteral("SO-ELSEWHERE")), nullptr);
    // find() looks in what the cubit loaded, so null shows that these orders never came into the
    // list, and not merely that their rows haven't been made.
    EXPECT_EQ(page->cubit()->find(QStringLiteral("SO-NOVEMBER")), nullptr);
    EXPECT_EQ(page->cubit()->find(QStringLiteral("SO-TOMORROW")), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("salesOrdersNoneSelected"))->text(), QStringLiteral("No Data Found"));
    EXPECT_EQ(page->findChild<zt_widgets::ActionAppBar*>()->findChild<QLabel*>()->text(), QStringLiteral("Sales Orders"));

    // " SO-12 " finds SO-120 and so-12, not SO-0012; nothing is sent.
    QLineEdit* field = page->search()->lineEdit();
    field->setFocus();
    // The spaces around the text must be ignored and the case too: "so-12" lies within "SO-120"
    // and equals "so-12" itself, while "SO-0012" has two zeros between the dash and the 12 and
    // doesn't match.
    QTest::keyClicks(field, QStringLiteral(" SO-12 "));
    QListWidget* suggestions = nullptr;
    // The box may not exist until there is something to suggest, so it is fetched again at each
    // poll. The pointer found here is used once more for the phone search below.
    ASSERT_TRUE(spinUntil([&] { return (suggestions = page->search()->suggestionBox()) && suggestions->isVisible() && suggestions->count() > 0; }));
    QStringList ids, customers, amounts;
    for (auto* l : suggestions->findChildren<QLabel*>(QStringLiteral("salesOrderSuggestionId"))) ids << l->text();
    for (auto* l : suggestions->findChildren<QLabel*>(QStringLiteral("salesOrderSuggestionCustomer"))) customers << l->text();
    for (auto* l : suggestions->findChildren<QLabel*>(QStringLiteral("salesOrderSuggestionAmount"))) amounts << l->text();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("SO-120"), QStringLiteral("so-12")}));
    // The second order was kept without a customer name, so its suggestion shows a dash. Both
    // amounts are the 250.5 of keepOrder, shown with two decimals.
    EXPECT_EQ(customers, (QStringList{QStringLiteral("Ravi Kumar"), QStringLiteral("-")}));
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("250.50"), QStringLiteral("250.50")}));
    shoot(QStringLiteral("sales_orders_search_1280.png"));
    // A phone finds its order; chosen by keys it opens beside the list.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("98111"));
    // The earlier search showed two suggestions, so waiting for exactly one makes sure the box
    // already shows the answer to the new text before a key chooses from it.
    ASSERT_TRUE(spinUntil([&] { return suggestions->isVisible() && suggestions->count() == 1; }));
    // Down moves the keys from the field into the suggestions. Return therefore goes to whatever
    // has the focus by then, not to the field.
    press(field, Qt::Key_Down);
    press(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->selectedId() == QStringLiteral("SO-120"); }));
    EXPECT_TRUE(field->text().isEmpty()) << "choosing clears the text";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/getSalesOrders")).size(), 1u)
        << "the search sends nothing";
    // revealRow is asked, rather than tileOf, because it makes and brings up the row of an order
    // further down the list, whereas tileOf finds just the rows already shown.
    SalesOrderTile* chosen = page->list()->revealRow(QStringLiteral("SO-120"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isSelected());
    EXPECT_TRUE(chosen->isMarked()) << "light blue with a dark border on a large window";

    // The list pane is narrower than a row's own width at 1280: the time
    // gives way, the amount and the chips stay whole inside the pane.
    QWidget* pane = page->list()->viewport();
    settle(100);
    for (int row = 0; row < 4; ++row) {
        SalesOrderTile* tile = page->list()->tileAt(row);
        ASSERT_NE(tile, nullptr) << row;
        // The parts that must not be cut. A row may have no payment chip, so that one is added
        // only when it exists.
        std::vector<QWidget*> parts{tile->amount(), tile->invoiceChip()};
        if (tile->paymentChip()) parts.push_back(tile->paymentChip());
        for (QWidget* part : parts) {
            const QRect inPane(part->mapTo(pane, QPoint(0, 0)), part->size());
            // QRect::right() is the last pixel inside, left + width - 1, hence the - 1 on the pane
            // as well: a part 80 wide at x = 300 ends at 379 and just fits a pane 380 wide.
            EXPECT_LE(inPane.right(), pane->width() - 1) << "row " << row << " cut at the pane's edge";
            // Lying inside the pane isn't enough, since a part could fit only because the layout
            // squeezed it. Its width must also reach its size hint.
            EXPECT_GE(part->width(), part->sizeHint().width()) << "row " << row << " squeezed";
        }
    }
}

// At 800 points a row opens the order's own page by keys; a change made
// there (its invoice) reloads the list, and going back finds it reloaded.
TEST_F(SalesOrdersPageTest, OnANarrowWindowARowOpensItsPageAndAChangeThereReloadsTheList) {
    SalesOrdersPage* page = openList(800);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isWide());
    ASSERT_NE(page->countLabel(), nullptr);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 9"));
    expectWhole(page, "the list at 800");
    shoot(QStringLiteral("sales_orders_800.png"));
    // Tab from the search: the date card, then the rows.
    page->search()->lineEdit()->setFocus();
    press(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->dateCard());
    press(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* row = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<SalesOrderTile*>(row), nullptr);
    // Down the rows by Tab to the plans order.
    for (int i = 0; i < 4 && QApplication::focusWidget()->property("salesOrderID").toString() != QLatin1String(demo::kPlans); ++i) {
        press(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(qobject_cast<SalesOrderTile*>(QApplication::focusWidget()), nullptr) << "Tab stays on the rows";
    }
    ASSERT_EQ(QApplication::focusWidget()->property("salesOrderID").toString(), QString::fromLatin1(demo::kPlans));
    press(QApplication::focusWidget(), Qt::Key_Return);
    SalesOrderDetailPage* detail = nullptr;
    // The page is visible before its order is loaded. The invoice button is part of the loaded
    // order, so its presence is what marks the detail as ready.
    ASSERT_TRUE(spinUntil([&] {
        detail = scope->findChild<SalesOrderDetailPage*>();
        return detail && detail->isVisible() && detail->view()->button("salesOrderInvoice");
    }, 10000));
    EXPECT_EQ(page->detailView(), nullptr) << "no detail beside the list";
    shoot(QStringLiteral("sales_order_detail_page_800.png"));
    // Noted before the invoice is generated, so that the later wait sees a new load and isn't
    // satisfied by the one that opened the list.
    const size_t loads = posted("getSalesOrders").size();
    QPushButton* invoice = detail->view()->button("salesOrderInvoice");
    ASSERT_TRUE(enabled(invoice));
    invoice->setFocus();
    press(invoice, Qt::Key_Return);
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    confirm->setFocus();
    press(confirm, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return posted("getSalesOrders").size() > loads; }, 15000)) << "the change reloads the list";
    // Both waits are needed, in this order. The status is already success from the first load, so
    // it says nothing until the second request has been seen; and a logged request doesn't yet
    // mean that its answer has reached the list.
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->state().status == SalesOrdersStatus::success; }));
    const zt_core::SalesOrderSummary* plans = page->cubit()->find(QString::fromLatin1(demo::kPlans));
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->invoiceStatus.value_or(QString()), QStringLiteral("INVOICED"));
    // Invoicing also starts a print job. It is waited out before the page is popped, so that no
    // job is still running while the widgets and later the services are taken down.
    ASSERT_TRUE(spinWithin([] { return rodi::PrintHelper::jobsInFlight() == 0; }, 10000));
    zt_core::AppNavigator::pop(detail);
    // Waits for both halves of going back, the detail page gone and the list visible again, since
    // the page isn't necessarily removed by the time pop returns.
    ASSERT_TRUE(spinUntil([&] { return !scope->findChild<SalesOrderDetailPage*>() && page->isVisible(); }));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 9"));
}

// A tap on the row of the order shown beside the list reads it again: what
// the back office changed meanwhile (a return approved there) shows, and the
// return can be processed.
TEST_F(SalesOrdersPageTest, ATapOnTheShownOrdersRowReadsItAgain) {
    SalesOrdersPage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    const QString pending = QString::fromLatin1(demo::kPending);
    // The view and its button are looked up at every call and not kept, because reading the order
    // again can replace them and a kept pointer would then be left dangling. Without a view the
    // answer is null.
    const auto returnButton = [&]() -> QPushButton* {
        SalesOrderDetailView* view = page->detailView();
        return view ? view->button("salesOrderReturn") : nullptr;
    };
    SalesOrderTile* row = page->list()->revealRow(pending);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return returnButton() && returnButton()->text() == QStringLiteral("Return Pending"); }));
    const std::size_t reads = posted("getSalesOrderDetail").size();
    // Changed directly in the office's state, as if someone there had approved it. The page isn't
    // told, so only a new read can turn "Return Pending" into "Process Return".
    ASSERT_TRUE(backoffice_sim::approveReturn(office->state(), QStringLiteral("RF-DEMO-2")));
    QTest::mouseClick(page->list()->revealRow(pending), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return returnButton() && returnButton()->text() == QStringLiteral("Process Return"); }));
    // Exactly one more read: none would mean the tap was ignored because the order is already
    // selected, and two would mean that the tap loads it twice.
    EXPECT_EQ(posted("getSalesOrderDetail").size(), reads + 1) << "read once more";
    EXPECT_EQ(page->selectedId(), pending);
}

// The list read again while the keys stand on one of its rows: the old rows
// go, and the keys never land on a control beside the list (a held Enter or
// Space would act on the detail's buttons); they are back on the same row
// once it is shown again.
TEST_F(SalesOrdersPageTest, AReloadWhileARowHasTheKeysLeavesThemOffTheDetailsButtons) {
    SalesOrdersPage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    const QString pending = QString::fromLatin1(demo::kPending);
    SalesOrderTile* row = page->list()->revealRow(pending);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->button("salesOrderReturn"); }));
    row = page->list()->revealRow(pending);
    row->setFocus();
    // The row must really hold the keys before the reload starts; otherwise the test would pass
    // without having tried anything.
    ASSERT_TRUE(spinUntil([&] { return row->hasFocus(); }));
    const std::size_t loads = posted("getSalesOrders").size();
    QWidget* detail = page->detailView();
    // No focus at all counts as off the detail, since a key then reaches none of its buttons. Any
    // widget inside the detail counts as on it, whichever button or area it is.
    const auto offTheDetail = [&] {
        QWidget* focused = QApplication::focusWidget();
        return !focused || !detail || !detail->isAncestorOf(focused);
    };
    bool everOnTheDetail = false;
    page->reload();
    ASSERT_TRUE(spinUntil([&] {
        // Sampled at every poll, because the keys could land on the detail for a moment while the
        // old rows go and be back on the list by the end. A check after the reload alone would
        // miss that.
        everOnTheDetail = everOnTheDetail || !offTheDetail();
        return posted("getSalesOrders").size() > loads && page->cubit()->state().status == SalesOrdersStatus::success &&
               page->list() != nullptr;
    }, 10000));
    settle(50);
    EXPECT_FALSE(everOnTheDetail || !offTheDetail())
        << "the keys went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Compared by order id and not by pointer, as the reload replaced the old rows and the same
    // order now has a new widget.
    EXPECT_EQ(focused->property("salesOrderID").toString(), pending) << "the keys back on the row";
}

// An empty answer, then a failure with its message and the retry of a
// range picked by keys.
TEST_F(SalesOrdersPageTest, AnEmptyAnswerAFailureAndItsRetry) {
    // SetUp has put the demo's orders in, so they are removed for the office to answer with an
    // empty list.
    clearSalesDocuments();
    SalesOrdersPage* page = openList(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(showing(QStringLiteral("No Data Available")));
    EXPECT_EQ(page->countLabel(), nullptr);
    QLineEdit* field = page->search()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("SO"));
    // That nothing appears can't be polled for, so a fixed half second gives a wrong suggestion
    // time to show up. After it a missing, hidden or empty box is equally good.
    settle(500);
    EXPECT_TRUE(!page->search()->suggestionBox() || !page->search()->suggestionBox()->isVisible() ||
                page->search()->suggestionBox()->count() == 0)
        << "the search offers nothing";
    field->clear();

    backoffice_sim::seedDemoSalesOrders(office->state());
    // The orders are back, but just the next list request is answered with the error; forNext(1)
    // leaves the retry below to be answered with the nine orders.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/getSalesOrders"), 500,
                                                   R"({"status":false,"message":"Sales orders are <b>unavailable</b>"})")
                         .forNext(1));
    page->reload();
    ASSERT_TRUE(showing(QStringLiteral("Sales orders are <b>unavailable</b>")));
    for (QLabel* l : page->findChildren<QLabel*>()) {
        // text() returns the same string whether or not the label would render the tags, so
        // finding the message isn't enough. The format is checked separately, to make sure the
        // tags are shown as characters.
        if (l->text().contains(QStringLiteral("unavailable"))) EXPECT_EQ(l->textFormat(), Qt::PlainText);
    }
    shoot(QStringLiteral("sales_orders_failed_1280.png"));
    // The date card by keys: the picker opens with the range chosen; saving retries.
    page->dateCard()->setFocus();
    press(page->dateCard(), Qt::Key_Return);
    QPushButton* save = nullptr;
    // The picker opens some time after the key, so its button is looked up until it is visible.
    ASSERT_TRUE(spinUntil([&] {
        save = scope->findChild<QPushButton*>(QStringLiteral("pickerOk"));
        return save && save->isVisible();
    }));
    // The range is confirmed unchanged. That must still ask again, or there would be no way to
    // retry the same dates after a failure. The count label, absent after a failure, then shows
    // that the list is in.
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->countLabel() != nullptr; }, 10000));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 9"));

}

// Embedded with an order to show: its detail at once, its row selected
// once the list is in; a month of 5,000 orders makes only the rows in view.
TEST_F(SalesOrdersPageTest, EmbeddedWithAnOrderAndAMonthOfABusyStore) {
    seedBusyMonth();
    // Not opened with openList, which waits for the list: here the detail has to be there before
    // the 5,000 orders have been read, and that is checked first.
    showScope({}, [](zt_app_shell::AppScope&) {
        auto* navigator = new zt_core::Navigator();
        auto* page = new SalesOrdersPage(false, QStringLiteral("SO-MONTH-03000"), nullptr, kOpenedOn);
        navigator->pushPage(page);
        return navigator;
    }, 1280, 720);
    applyProgramTheme();
    SalesOrdersPage* page = shown<SalesOrdersPage>("salesOrdersPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<zt_widgets::ActionAppBar*>(), nullptr) << "embedded: no app bar";
    ASSERT_NE(page->detailView(), nullptr) << "the detail at once";
    ASSERT_TRUE(spinUntil([&] { return page->countLabel() != nullptr; }, 20000));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 5000"));
    SalesOrderTile* chosen = page->list()->revealRow(QStringLiteral("SO-MONTH-03000"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isSelected());
    // Row 3,000 can be revealed only after the rows above it are made, so about 3,000 plus a small
    // margin is expected. Making a row for each of the 5,000 orders would exceed the limit.
    EXPECT_LT(page->list()->rowsMade(), 3100) << "rows only up to the selected one";
    // The detail exists from the start but loads on its own; its response may be read once the
    // state holds success.
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<SalesOrderDetailSuccess>(page->detailView()->detail().state());
    }, 10000));
    EXPECT_EQ(page->detailView()->detail().response()->summary->salesOrderID, QStringLiteral("SO-MONTH-03000"));
    shoot(QStringLiteral("sales_orders_embedded_1280.png"));
}

// The same 5,000 orders without one to reveal. The total comes from the data while the number of
// rows made stays small, and more are made only as the list is scrolled. A change that builds a
// row per order would fail here before it is noticed as a slow page.
TEST_F(SalesOrdersPageTest, AMonthOfABusyStoreMakesOnlyTheRowsInView) {
    seedBusyMonth();
    SalesOrdersPage* page = openList(1280);
    ASSERT_TRUE(spinUntil([&] { return page->countLabel() != nullptr; }, 20000));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("Total Orders: 5000"));
    settle(200);
    const int made = page->list()->rowsMade();
    EXPECT_LE(made, 60) << "a view's rows and one view ahead";
    // The lower bound keeps the upper one honest: a list that made no rows at all would pass the
    // limit of 60.
    EXPECT_GE(made, 8);
    // Scrolled to the end by keys, rows follow.
    page->list()->widget()->setFocus();
    // Page Down goes to the viewport, where the scrolling is handled; the scroll bar is then set
    // to its maximum to be sure the end is reached, whatever the height of a row.
    for (int i = 0; i < 6; ++i) press(page->list()->viewport(), Qt::Key_PageDown);
    page->list()->verticalScrollBar()->setValue(page->list()->verticalScrollBar()->maximum());
    ASSERT_TRUE(spinUntil([&] { return page->list()->rowsMade() > made; }));
}

// ---- fulfilments ----

class SalesOrderFulfillmentsTest : public SalesOrdersPageTest {
protected:
    // An order of 10 units at 100 with one fulfilment per entry, kept as the
    // back office keeps what the terminal posted.
    void keepFulfilledOrder(const char* id, const std::vector<double>& handedOver, Json orderExtra = Json::object()) {
        keepOrder(id, "2026-12-20",
                  {{"productsList", Json::array({{{"orderSubID", 1}, {"productID", 501}, {"productName", "Rice"},
                                                   {"quantityOrdered", 10}, {"productActualPrice", 100},
                                                   {"displayUnitName", "Kg"}}})}});
        // keepOrder has just appended the order, so back() is this one. The extras are set on the
        // order itself and not on its product line.
        for (auto& [key, value] : orderExtra.items()) office->state().documents[QStringLiteral("salesOrder")].back()[key] = value;
        auto& kept = office->state().documents[QStringLiteral("fulfillment")];
        int n = 0;
        for (double units : handedOver) {
            ++n;
            // A negative entry makes a fulfilment without any lines, while 0 makes one with a line
            // of no units. The page shows the two differently, so both need a way to be asked for.
            Json products = units < 0 ? Json::array() : Json::array({{{"orderSubID", 1}, {"quantity", units}}});
            // ID and fulfilledOrderID count over all fulfilments in the office, whereas
            // fulfillmentID counts within the order, padded to two digits: the second entry of
            // SO-CHIPS becomes SO-CHIPS-F02. The size is read before the push, hence the + 1.
            kept.push_back({{"ID", kept.size() + 1},
                            {"fulfillmentID", QStringLiteral("%1-F%2").arg(QLatin1String(id)).arg(n, 2, 10, QLatin1Char('0')).toStdString()},
                            {"fulfilledOrderID", "FO-" + std::to_string(kept.size() + 1)},
                            {"salesOrderID", id},
                            {"fulfillmentTimeLocal", "2026-12-21 09:15:00"},
                            {"productsList", products}});
        }
    }
    // Reads the order through the real use case, so the page gets the summary it would get from
    // the order's detail. A failed answer makes std::get throw, which fails the test here and not
    // later in the page. The call itself shows in the log as a getSalesOrderDetail request.
    zt_core::SalesOrderSummary summaryOf(const char* id) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = 3;
        request.salesOrderID = QString::fromLatin1(id);
        const auto answer = zt_testing::await(use<GetSalesOrderDetailUseCase>()->call(request));
        return *std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data.summary;
    }
    // The fulfilments page of the order pushed, loaded.
    SalesOrderFulfillmentsView* openFulfilments(const char* id, int width) {
        // Read before the scope is shown and captured by value, so the builder only has to make
        // the page from a summary that is already complete.
        const zt_core::SalesOrderSummary summary = summaryOf(id);
        showScope({}, [summary](zt_app_shell::AppScope&) {
            auto* navigator = new zt_core::Navigator();
            navigator->pushPage(SalesOrderFulfillmentsPage::withBlocProvider(summary));
            return navigator;
        }, width, 720);
        applyProgramTheme();
        auto* view = shown<SalesOrderFulfillmentsView>("salesOrderFulfillmentsView");
        spinUntil([&] { return view && view->cubit()->state().status != FulfillmentsStatus::loading; }, 10000);
        settle(100);
        return view;
    }
    FulfillmentTile* tileOf(SalesOrderFulfillmentsView* view, const QString& id) {
        for (FulfillmentTile* tile : view->tiles()) {
            if (tile->property("fulfillmentID").toString() == id) return tile;
        }
        return nullptr;
    }
    // The detail of the selected fulfilment, loaded.
    SalesOrderFulfillmentDetailView* loadedDetail(SalesOrderFulfillmentsView* view) {
        // Waits for any loaded detail, not for a particular one. When another fulfilment was open
        // before, the caller must first wait until the view has changed; otherwise the old one,
        // already loaded, would be returned at once. On a timeout the result is whatever view
        // there is, possibly null.
        spinUntil([&] {
            return view->detailView() &&
                   std::holds_alternative<SalesOrderFulfillmentDetailSuccess>(view->detailView()->detail().state());
        }, 10000);
        settle(80);
        return view->detailView();
    }
    static QStringList labelsOf(QWidget* in, const char* name) {
        QStringList out;
        // The texts come in the order of the widget tree, so the expected lists depend on the
        // order in which the lines were added. Hidden labels are left out.
        for (QLabel* l : in->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->isVisibleTo(in)) out << l->text();
        }
        return out;
    }
    static QStringList chipsOf(QWidget* in) {
        QStringList out;
        for (SalesStatusChip* chip : in->findChildren<SalesStatusChip*>()) {
            // A chip placed directly on a row of the list is skipped, so the same call works on a
            // widget that holds rows as well. Text and colour are joined into one string, alpha
            // first, as in "Fulfilled x 2|ff16a34a", and one comparison covers both.
            if (chip->isVisibleTo(in) && !qobject_cast<FulfillmentTile*>(chip->parentWidget())) {
                out << chip->label()->text() + QStringLiteral("|") + QString::number(chip->colour(), 16);
            }
        }
        return out;
    }
};

// From the order's detail: "View Fulfilments" opens the list titled with the
// order, asked for from 1 January two years back to 31 December next year,
// 20 at a time; a row opened beside the list, the same row again keeps its
// view, another makes a fresh one.
TEST_F(SalesOrderFulfillmentsTest, TheOrdersFulfilmentsFromItsDetailAndOneOpenedBesideThem) {
    showScope({}, [](zt_app_shell::AppScope&) {
        auto* navigator = new zt_core::Navigator();
        navigator->pushPage(new SalesOrderDetailPage(QString::fromLatin1(demo::kSources), std::nullopt, {}));
        return navigator;
    }, 1280, 720);
    applyProgramTheme();
    QPushButton* viewFulfilments = nullptr;
    // Found by name and polled until visible, since the detail first has to read the order.
    ASSERT_TRUE(spinUntil([&] {
        viewFulfilments = scope->findChild<QPushButton*>(QStringLiteral("salesOrderViewFulfilments"));
        return viewFulfilments && viewFulfilments->isVisible();
    }, 10000));
    EXPECT_EQ(viewFulfilments->text(), QStringLiteral("View Fulfilments"));
    viewFulfilments->setFocus();
    press(viewFulfilments, Qt::Key_Return);
    SalesOrderFulfillmentsView* view = shown<SalesOrderFulfillmentsView>("salesOrderFulfillmentsView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(spinUntil([&] { return view->cubit()->state().status == FulfillmentsStatus::success; }, 10000));
    settle(100);
    EXPECT_EQ(view->findChild<zt_widgets::ActionAppBar*>()->findChild<QLabel*>()->text(),
              QStringLiteral("Fulfilments \u00B7 SO-DEMO-SOURCES"));
    EXPECT_EQ(view->countLabel()->text(), QStringLiteral("2 Fulfilments"));
    EXPECT_TRUE(showing(QStringLiteral("Select a fulfilment")));
    const std::vector<Json> asked = posted("getSalesOrderFulfillments");
    ASSERT_EQ(asked.size(), 1u);
    // This page isn't pinned to kOpenedOn, so the expected range follows the real date: run in
    // 2026, it goes from 2024-01-01 to 2027-12-31.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(asked[0]["fromDate"], QStringLiteral("%1-01-01").arg(year - 2).toStdString());
    EXPECT_EQ(asked[0]["toDate"], QStringLiteral("%1-12-31").arg(year + 1).toStdString());
    EXPECT_EQ(asked[0]["limit"], 20);
    // Two fulfilments don't fill a page of 20, so the first page is also the last and the single
    // request starts at 0.
    EXPECT_EQ(asked[0]["offset"], 0);
    EXPECT_EQ(asked[0]["salesOrderID"], demo::kSources);
    shoot(QStringLiteral("fulfilments_none_selected_1280.png"));

    std::vector<FulfillmentTile*> rows = view->tiles();
    ASSERT_EQ(rows.size(), 2u);
    rows[0]->setFocus();
    press(rows[0], Qt::Key_Return);
    SalesOrderFulfillmentDetailView* first = loadedDetail(view);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(tileOf(view, view->selected()->fulfillmentID)->isMarked());
    const size_t detailLoads = posted("getSalesOrderFulfillmentDetails").size();
    // Enter again on the selected row: the same view, not loaded again.
    press(QApplication::focusWidget(), Qt::Key_Return);
    // The absence of a reload can't be waited for, so a fixed time is given in which a wrong one
    // would reach the log.
    settle(200);
    EXPECT_EQ(view->detailView(), first);
    EXPECT_EQ(posted("getSalesOrderFulfillmentDetails").size(), detailLoads);
    expectWhole(view, "the fulfilments at 1280");
    shoot(QStringLiteral("fulfilment_detail_1280.png"));
    // Tab moves the keys from the selected row to the next one, and Return opens it. Only the
    // pointer of the first view is compared after this; it isn't used any more.
    press(QApplication::focusWidget(), Qt::Key_Tab);
    press(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return view->detailView() && view->detailView() != first; }));
    EXPECT_EQ(view->detailView()->fulfillment().fulfillmentID, view->tiles()[1]->property("fulfillmentID").toString());
}

// An order with 45 fulfilments lists all 45 (three pages asked for); one
// gives "1 Fulfilment"; none the empty view with "Select a fulfilment".
TEST_F(SalesOrderFulfillmentsTest, EveryPageOfFulfilmentsIsReadAndCounted) {
    // Reading stops at the first page with fewer than 20 entries. 45 come as 20, 20 and 5, so the
    // offsets are 0, 20 and 40. Exactly 20 fill the first page, so a second request at 20 is
    // needed to learn that nothing follows. One or none end after the first.
    const struct {
        const char* order;
        int fulfilments;
        const char* count;
        std::vector<int> offsets;
    } rows[] = {
        {"SO-FORTY-FIVE", 45, "45 Fulfilments", {0, 20, 40}},
        {"SO-TWENTY", 20, "20 Fulfilments", {0, 20}},
        {"SO-ONE", 1, "1 Fulfilment", {0}},
        {"SO-NONE", 0, nullptr, {0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.order);
        // A tenth of a unit each, so even 45 fulfilments hand over 4.5 units and stay within the
        // 10 ordered.
        keepFulfilledOrder(row.order, std::vector<double>(static_cast<std::size_t>(row.fulfilments), 0.1));
        // Emptied for each order, so that the offsets collected below belong to this one alone.
        office->clearRequests();
        SalesOrderFulfillmentsView* view = openFulfilments(row.order, 1280);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->cubit()->state().status, FulfillmentsStatus::success);
        EXPECT_EQ(view->cubit()->state().fulfillments.size(), static_cast<std::size_t>(row.fulfilments));
        std::vector<int> offsets;
        for (const Json& asked : posted("getSalesOrderFulfillments")) offsets.push_back(asked["offset"].get<int>());
        EXPECT_EQ(offsets, row.offsets);
        if (row.count) {
            ASSERT_NE(view->countLabel(), nullptr);
            EXPECT_EQ(view->countLabel()->text(), QString::fromLatin1(row.count));
            EXPECT_EQ(view->tiles().size(), static_cast<std::size_t>(row.fulfilments));
        } else {
            EXPECT_EQ(view->countLabel(), nullptr);
            EXPECT_TRUE(showing(QStringLiteral("No Data Available")));
        }
        EXPECT_TRUE(showing(QStringLiteral("Select a fulfilment")));
        if (row.fulfilments == 45) shoot(QStringLiteral("fulfilments_45_1280.png"));
        // The page must be gone before the next order: showing() reads every visible label of the
        // program and could find a text left over from this round.
        closeRoot();
    }
}

// What the detail shows for each kind of fulfilment: the chips in their
// colours, the button and whether it takes a tap, the rows shown only when
// not empty, a bundle without a name headed "Bundle", and no lines at all.
TEST_F(SalesOrderFulfillmentsTest, EachFulfilmentReadsAsItStands) {
    // The entries become F01 to F04: 2 units, 1.5 units, a line of 0 units, and no line at all.
    // The billing name is what makes the "Billed by" row appear in each case below.
    keepFulfilledOrder("SO-CHIPS", {2, 1.5, 0, -1}, {{"billingUsername", "Anna"}});
    // 1 unit of the first fulfilment came back, approved.
    office->state().documents[QStringLiteral("salesOrderReturn")].push_back(
        {{"ID", 1}, {"refundOrderID", "RF-CHIPS"}, {"salesOrderID", "SO-CHIPS"}, {"fulfillmentID", "SO-CHIPS-F01"},
         {"returnType", "FULFILLED"}, {"quantityOrdered", -1}, {"approvalStatus", "APPROVED"},
         {"products", Json::array({{{"orderSubID", 1}, {"quantity", 1}}})}});
    // The four fulfilments of this order are the last in the list, so F01 sits at size - 4 and F02
    // at size - 3. The remark therefore belongs to F02, the one case that expects the remarks row.
    office->state().documents[QStringLiteral("fulfillment")][office->state().documents[QStringLiteral("fulfillment")].size() - 3]
        ["remarks"] = "Left at the gate";
    // This invoice names F02, so F02 reads "Invoiced" while the order's other fulfilments stay
    // pending.
    office->state().documents[QStringLiteral("salesOrderInvoice")].push_back(
        {{"invoiceNumber", "INV-CHIPS"}, {"salesOrderID", "SO-CHIPS"}, {"fulfillmentID", "SO-CHIPS-F02"}});
    // F01 can still be invoiced, because 1 of its 2 units was kept. F02 already is, so its button
    // is shown but takes no tap. F03 has a line but no units: no "Fulfilled" chip and a button
    // that takes no tap. F04 has nothing to invoice, so it has neither button nor item count.
    const struct {
        const char* fulfilment;
        QStringList chips;
        const char* button;  // none: no button
        bool takesTap;
        QStringList rows;
        const char* items;
    } cases[] = {
        {"SO-CHIPS-F01", {"Fulfilled x 2|ff16a34a", "Returned x 1|fff68e1e", "PENDING|ff161747"}, "Generate Invoice", true,
         {"fulfilmentSalesOrderRow", "fulfilmentBilledByRow"}, "1 Item"},
        {"SO-CHIPS-F02", {"Fulfilled x 1.5|ff16a34a", "INVOICED|ff2563eb"}, "Invoiced", false,
         {"fulfilmentSalesOrderRow", "fulfilmentBilledByRow", "fulfilmentRemarksRow"}, "1 Item"},
        {"SO-CHIPS-F03", {"PENDING|ff161747"}, "Generate Invoice", false, {"fulfilmentSalesOrderRow", "fulfilmentBilledByRow"},
         "1 Item"},
        {"SO-CHIPS-F04", {"PENDING|ff161747"}, nullptr, false, {"fulfilmentSalesOrderRow", "fulfilmentBilledByRow"}, nullptr},
    };
    SalesOrderFulfillmentsView* view = openFulfilments("SO-CHIPS", 1280);
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fulfilment);
        FulfillmentTile* tile = tileOf(view, QString::fromLatin1(c.fulfilment));
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton);
        // Waits for the view of this very fulfilment. The one from the previous round is already
        // loaded and would satisfy loadedDetail at once.
        ASSERT_TRUE(spinUntil([&] {
            return view->detailView() && view->detailView()->fulfillment().fulfillmentID == QLatin1String(c.fulfilment);
        }));
        SalesOrderFulfillmentDetailView* detail = loadedDetail(view);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(chipsOf(detail), c.chips);
        QPushButton* button = detail->invoiceButton();
        if (c.button) {
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromLatin1(c.button));
            EXPECT_EQ(enabled(button), c.takesTap);
        } else {
            EXPECT_EQ(button, nullptr);
        }
        QStringList rows;
        // The names are tried in a fixed order, the one the expected lists use, so the comparison
        // is about which rows are shown and not about where they stand.
        for (const char* name : {"fulfilmentSalesOrderRow", "fulfilmentBilledByRow", "fulfilmentRemarksRow"}) {
            if (QWidget* row = detail->findChild<QWidget*>(QString::fromLatin1(name)); row && row->isVisibleTo(detail)) rows << name;
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(labelsOf(detail, "fulfilmentItemCount"), c.items ? QStringList{QString::fromLatin1(c.items)} : QStringList{});
        EXPECT_NE(detail->findChild<QWidget*>(QStringLiteral("fulfilmentPriceBreakdown")), nullptr);
    }

    // Bundles: the named one, one sent without a name, and a plain line.
    closeRoot();
    // The same page in a narrow window, where a row opens a page on top of the list instead of a
    // view beside it.
    view = openFulfilments(demo::kBundles, 800);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->tiles().size(), 1u);
    view->tiles()[0]->setFocus();
    press(view->tiles()[0], Qt::Key_Return);
    QWidget* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        page = scope->findChild<QWidget*>(QStringLiteral("salesOrderFulfillmentDetailPage"));
        return page && page->isVisible();
    }));
    EXPECT_EQ(view->detailView(), nullptr) << "at 800 a page of its own";
    EXPECT_EQ(page->findChild<zt_widgets::ActionAppBar*>()->findChild<QLabel*>()->text(), QStringLiteral("F-DEMO-5"));
    auto* detail = page->findChild<SalesOrderFulfillmentDetailView*>();
    // The page is there before its content, so the labels are read only after the detail has
    // reported success.
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<SalesOrderFulfillmentDetailSuccess>(detail->detail().state()); }));
    settle(100);
    EXPECT_EQ(labelsOf(detail, "fulfilmentBundleTitle"), (QStringList{QStringLiteral("Festive Hamper"), QStringLiteral("Bundle")}));
    EXPECT_EQ(labelsOf(detail, "fulfilmentItemCount"), QStringList{QStringLiteral("3 Items")});
    EXPECT_EQ(labelsOf(detail, "fulfilmentItemName"),
              (QStringList{QStringLiteral("Dates 500g"), QStringLiteral("Almonds 200g"), QStringLiteral("Soap"), QStringLiteral("Gift Bag")}));
    // The third line in the order of the names above, the soap: 1.5 pieces at 40.00. value() gives
    // an empty string if there are fewer lines, so a missing one fails the comparison instead of
    // reading past the end.
    EXPECT_EQ(labelsOf(detail, "fulfilmentItemQuantity").value(2), QStringLiteral("1.5 Pc \u00D7 40.00  \u2022  GST 5%"));
    EXPECT_EQ(chipsOf(detail).value(0), QStringLiteral("Fulfilled x 6.5|ff16a34a"));
    // What the back office wrote is never read as rich text.
    for (const char* name : {"fulfilmentItemName", "fulfilmentItemQuantity", "fulfilmentBundleTitle", "fulfilmentInfoValue",
                             "fulfilmentId"}) {
        // Unlike labelsOf, this takes hidden labels too, so one that is shown only for other data
        // is held to the same rule.
        for (QLabel* l : detail->findChildren<QLabel*>(QString::fromLatin1(name))) EXPECT_EQ(l->textFormat(), Qt::PlainText) << name;
    }
    for (SalesStatusChip* chip : detail->findChildren<SalesStatusChip*>()) EXPECT_EQ(chip->label()->textFormat(), Qt::PlainText);
    expectWhole(page, "the fulfilment page at 800");
    shoot(QStringLiteral("fulfilment_detail_page_800.png"));
    zt_core::AppNavigator::pop(page);
    ASSERT_TRUE(spinUntil([&] { return view->isVisible(); }));
    shoot(QStringLiteral("fulfilments_800.png"));
}

// Generate Invoice by keys: the question, the progress, the message; the
// detail reads "Invoiced" and the row's status is new in the reloaded list
// (still selected); the order prints once. A second fulfilment of the order
// is invoiced after it; a tap on an invoiced one sends nothing.
TEST_F(SalesOrderFulfillmentsTest, GeneratingAnInvoiceReloadsTheDetailAndTheListAndPrintsOnce) {
    // The printer has to be saved before the invoice is generated, as the print job that follows
    // is to find it.
    counterPrinter();
    SalesOrderFulfillmentsView* view = openFulfilments(demo::kSources, 1280);
    ASSERT_NE(view, nullptr);
    // Kept by value, because the list is reloaded after the invoice and its tiles may then be
    // others.
    const QString firstId = view->tiles()[0]->property("fulfillmentID").toString();
    view->tiles()[0]->setFocus();
    press(view->tiles()[0], Qt::Key_Return);
    SalesOrderFulfillmentDetailView* detail = loadedDetail(view);
    QPushButton* invoice = detail->invoiceButton();
    ASSERT_TRUE(enabled(invoice));
    invoice->setFocus();
    press(invoice, Qt::Key_Space);
    press(invoice, Qt::Key_Space);  // twice while the question opens: one question
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Are you sure you want to generate invoice?")));
    // Noted before confirming, so that the wait below is for the reload caused by the invoice.
    // That no second question was opened shows later, in the single invoice request.
    const size_t listLoads = posted("getSalesOrderFulfillments").size();
    confirm->setFocus();
    press(confirm, Qt::Key_Return);
    EXPECT_TRUE(showing(QStringLiteral("Sales order invoiced")));
    // The view must be the same object as before: the detail reloads itself in place, while the
    // list beside it is read again. Comparing it first also keeps the old pointer from being used
    // if the view had been replaced.
    ASSERT_TRUE(spinUntil([&] {
        return view->detailView() == detail && detail->invoiceButton() && detail->invoiceButton()->text() == QStringLiteral("Invoiced");
    }, 15000));
    EXPECT_FALSE(enabled(detail->invoiceButton()));
    ASSERT_TRUE(spinUntil([&] {
        return posted("getSalesOrderFulfillments").size() > listLoads &&
               view->cubit()->state().status == FulfillmentsStatus::success;
    }, 10000));
    EXPECT_EQ(view->selected()->fulfillmentID, firstId) << "the selection kept";
    EXPECT_TRUE(view->selected()->isInvoiced()) << "the row reloaded with its status";
    // First at least one slip, then no job left, and only then the exact count. Checking for 1
    // straight away would miss a second slip still on its way to the printer.
    ASSERT_TRUE(spinUntil([&] { return printedSlips() >= 1; }, 15000)) << "the order printed";
    ASSERT_TRUE(spinWithin([] { return rodi::PrintHelper::jobsInFlight() == 0; }, 10000));
    EXPECT_EQ(printedSlips(), 1);
    std::vector<Json> invoices = posted("invoiceSalesOrder");
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices[0]["fulfillmentID"], firstId.toStdString());
    EXPECT_EQ(invoices[0]["salesOrderID"], demo::kSources);
    // The button is still there but sits in its disabled state. The click must be swallowed, so
    // after a short wait the office still has the one request.
    QTest::mouseClick(detail->invoiceButton(), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(posted("invoiceSalesOrder").size(), 1u) << "an invoiced one takes no tap";

    // The order's second fulfilment, straight after.
    QTest::mouseClick(view->tiles()[1], Qt::LeftButton);
    // The first fulfilment's view is already loaded, so the change of view is waited for before
    // loadedDetail is called.
    ASSERT_TRUE(spinUntil([&] { return view->detailView() && view->detailView() != detail; }));
    SalesOrderFulfillmentDetailView* second = loadedDetail(view);
    ASSERT_TRUE(enabled(second->invoiceButton()));
    QTest::mouseClick(second->invoiceButton(), Qt::LeftButton);
    confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return second->invoiceButton() && second->invoiceButton()->text() == QStringLiteral("Invoiced"); }, 15000));
    EXPECT_EQ(posted("invoiceSalesOrder").size(), 2u);
    // The second invoice prints as well; the job is waited out because TearDown drops the printer.
    ASSERT_TRUE(spinWithin([] { return rodi::PrintHelper::jobsInFlight() == 0; }, 10000));
}

// A configuration that forbids invoicing warns and sends nothing; a refused
// invoice shows the back office's message and the button stays.
TEST_F(SalesOrderFulfillmentsTest, ARefusedOrForbiddenInvoiceLeavesTheFulfilmentUninvoiced) {
    // The refusal comes with HTTP status 200 and is told by "status": false in the body, so
    // success can't be judged by the HTTP code alone. It holds for one request; a later one would
    // be answered normally.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/salesOrder/invoiceSalesOrder"), 200,
                                                   R"({"status":false,"message":"Invoice series <b>exhausted</b>"})")
                         .forNext(1));
    SalesOrderFulfillmentsView* view = openFulfilments(demo::kSources, 1280);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->tiles()[0], Qt::LeftButton);
    SalesOrderFulfillmentDetailView* detail = loadedDetail(view);
    ASSERT_TRUE(enabled(detail->invoiceButton()));
    detail->invoiceButton()->setFocus();
    press(detail->invoiceButton(), Qt::Key_Return);
    QPushButton* confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    confirm->setFocus();
    press(confirm, Qt::Key_Return);
    EXPECT_TRUE(showing(QStringLiteral("Invoice series <b>exhausted</b>")));
    // The error is kept in the invoice state, apart from the state of the detail, so the
    // fulfilment stays on screen with its lines.
    ASSERT_TRUE(std::holds_alternative<InvoiceSalesOrderError>(detail->invoice().state()));
    // The button can't be used while the request is under way, so it is polled until it takes a
    // tap again.
    ASSERT_TRUE(spinUntil([&] { return enabled(detail->invoiceButton()); }));
    EXPECT_EQ(detail->invoiceButton()->text(), QStringLiteral("Generate Invoice")) << "the button stays";
    EXPECT_FALSE(detail->fulfillment().isInvoiced());
    EXPECT_EQ(posted("invoiceSalesOrder").size(), 1u);
    closeRoot();

    // A rule for this one store that sets PERMISSION to not allowed for the invoicing event, with
    // every source and classification covered by "ALL".
    office->state().extraSalesOrderConfigs = {
        {{"configID", 93}, {"configKey", "SALES_ORDER_INVOICING"}, {"serviceCode", "SALES_ORDER"}, {"eventCode", "INVOICING"},
         {"sourceType", "ALL"}, {"sourceID", -1}, {"locationType", "STORE"}, {"locationID", backoffice_sim::DemoData::kRetailStore},
         {"classificationType", "ALL"}, {"classificationID", -1}, {"priority", 9}, {"inheritanceStrategy", "MERGE"},
         {"configJson", {{"PERMISSION", {{"allowed", false}}}}}, {"isActive", true}}};
    // The page goes by the configuration stored on the terminal, so the new rule counts only once
    // it has been downloaded, and that has to happen before the order is opened.
    download<zt_sync::SyncSOSetting>();
    view = openFulfilments(demo::kSources, 1280);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->tiles()[0], Qt::LeftButton);
    detail = loadedDetail(view);
    detail->invoiceButton()->setFocus();
    press(detail->invoiceButton(), Qt::Key_Return);
    confirm = confirmButton();
    ASSERT_NE(confirm, nullptr);
    confirm->setFocus();
    press(confirm, Qt::Key_Return);
    EXPECT_TRUE(showing(QStringLiteral("Invoicing isn't allowed for the current sales configuration.")));
    // The log wasn't cleared, so the 1 is the refused request from the first half. The fault was
    // used up there, so a request sent now would have reached the office and raised the count to
    // 2.
    EXPECT_EQ(posted("invoiceSalesOrder").size(), 1u) << "nothing more sent";
    EXPECT_TRUE(enabled(detail->invoiceButton()));
}
