// A proforma invoice's detail against the simulator on loopback, with a real
// database file: a PI with a customer, a batch line and charges, beside the
// list at 1280 and on its own page at 800; printed on the loopback printer
// and without one; its action bar by Tab and Enter, the confirmation by
// Enter and Escape; turned into a bill to process or to settle.

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "rodi/app/ui/sales_documents/proforma/invoice_summary_card.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_detail_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_elements.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/sales_documents/proforma_invoices.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_auth/session/session_manager.h"
#include "zt_widgets/common/price_text.h"

using zt_testing::spinUntil;

namespace {

// Fixture for a proforma's detail against the simulator. Billing is reached through an opener that
// ProformaDetailBody hands out by reference, so SetUp puts a recorder in its place: a press on
// process or settle then leaves its parameters in `opened` instead of showing a screen. Tests keep
// an invoice first, open the list or detail next, and read `opened` last.
class ProformaDetailRoad : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // The opener is shared by all bodies and outlives the test, so the old one is kept for
        // TearDown. Left in place, the recorder would hold a `this` that is gone when the next
        // test runs.
        keptOpener = rodi::ProformaDetailBody::billingOpener();
        rodi::ProformaDetailBody::billingOpener() = [this](QWidget*, std::shared_ptr<const rodi::BillingParam> param)
            -> QCoro::Task<QVariant> {
            // The cast gives null for any other kind of BillingParam. The size of `opened`
            // therefore counts the calls, while reading an entry relies on the parameter being an
            // InitialCartBillingParam.
            opened.push_back(std::dynamic_pointer_cast<const rodi::InitialCartBillingParam>(param));
            // Billing ends at once here, as if the cashier came straight back, so the body is free
            // for the next press. The test of the second press puts in an opener that waits.
            co_return QVariant();
        };
    }
    void TearDown() override {
        // The recorder captures the fixture, so it goes before anything else is taken down.
        rodi::ProformaDetailBody::billingOpener() = keptOpener;
        closeRoot();
        UseCaseTest::TearDown();
    }

    // The invoice as the terminal posts it, with what its detail reads: a
    // customer, a batch line with a discount and charges, a second line by
    // the half, the invoice's own charges.
    void keepFull(const char* id) {
        // The creation time is the moment of the run, while posDate below is fixed, so the card's
        // invoice date can be compared word for word and the tile's time only for being there.
        const QString created = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The amounts agree with each other: 2 x 500 = 1000 on the first line and 0.4 on the
        // second make a bill of 1000.40, of which 0.40 is rounding. The id lists hold stray
        // spaces, repeats and zeros on purpose, as the bill made from them must have none.
        zt_core::Json body = {
            {"proformaInvoiceID", id},
            {"chainID", 3},
            {"storeID", 11},
            {"deviceID", 1101},
            {"productsList",
             zt_core::Json::array(
                 {{{"orderSubID", 1}, {"productID", 101}, {"productName", "BASMATI RICE"}, {"quantity", 2},
                   {"productActualPrice", 500}, {"productValue", 1000}, {"taxableValue", 1000},
                   {"batchVariantID", 4}, {"batchVariantName", "5 KG BAG"}, {"priceIncludesTaxes", 1},
                   {"additionalChargeIDs", "5,7,0"}, {"discountIDs", " 2 , 2, 4"}, {"discountPrices", "0.01"},
                   {"discountNames", "Festive"}, {"discountTotalValue", 0.01}},
                  {{"orderSubID", 2}, {"productID", 102}, {"productName", "GREEN TEA"}, {"quantity", 1.5},
                   {"productActualPrice", 0}, {"productValue", 0.4}, {"taxableValue", 0.4}, {"batchVariantID", 0},
                   {"discountIDs", "4,0"}}})},
            {"PICreationTimeLocal", created.toStdString()},
            {"netBill", 1000.40},
            {"grossBill", 1000.40},
            {"rounding", 0.40},
            {"taxes", 0},
            {"posDate", "2024-06-01"},
            {"userName", "Anna"},
            {"status", "PIST_PENDING"},
            {"additionalChargeIDs", "3, 5"},
            {"customers", zt_core::Json::array({{{"customerID", 41}, {"firstName", "Ann"}, {"middleName", ""},
                                                 {"lastName", "Lee"}, {"phone", "9876543210"}}})}};
        // Written straight into the simulator's state, with no request made. Each call adds one
        // document, so the tests can count what is left after a delete, a print or a bill.
        office->state().documents[QStringLiteral("proforma")].push_back(std::move(body));
    }

    rodi::ProformaInvoicePage* openList(int width) {
        // The smallest window the till supports: 1280 x 720, or 800 wide.
        QWidget* host = saleHostPage(width, 720);
        // The navigation is started and not awaited, so the page is looked for until it turns up
        // under the scope. After 5 seconds without one the result is null, which callers must
        // check.
        zt_logging::runGuarded(rodi::ProformaInvoicePage::navigate(host, QString()), QStringLiteral("test"));
        rodi::ProformaInvoicePage* page = nullptr;
        spinUntil([&] { return (page = scope->findChild<rodi::ProformaInvoicePage*>()) != nullptr; }, 5000);
        return page;
    }
    // On a wide window the page fills its detail without a tap, so waiting for the body is enough.
    // Null means that the page or its detail did not come in time. At 800 a test has to open the
    // list and tap the tile instead.
    rodi::ProformaDetailBody* besideTheList(int width = 1280) {
        rodi::ProformaInvoicePage* page = openList(width);
        if (!page) return nullptr;
        spinUntil([&] { return page->detailBody() != nullptr; }, 5000);
        return page->detailBody();
    }
    static QString label(QWidget* in, const char* name) {
        auto* l = in->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The focus moved by Tab from the delete button until `target` holds it.
    static bool tabTo(QWidget* target) {
        // The caller must have set the focus inside the bar first, as each Tab goes to the widget
        // that holds it. A target already in focus costs no key, and after 8 keys the search gives
        // up and returns false instead of circling forever.
        for (int i = 0; i < 8 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        return QApplication::focusWidget() == target;
    }
    QWidget* confirmDialog() { return shown<QWidget>("confirmDialog", 3000); }
    // The button is known by its role property and not by its caption, so a change of wording
    // doesn't break the search. Null when the dialog has no such button.
    static QPushButton* confirmButton(QWidget* dialog) {
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->property("ztRole").toString() == QStringLiteral("confirmConfirm")) return b;
        }
        return nullptr;
    }
    // A key pressed on `w` in its active window, as the cashier types it.
    static void keyOn(QWidget* w, Qt::Key key) {
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // before setFocus.
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
    }

    rodi::ProformaDetailBody::BillingOpener keptOpener;
    // One entry for each call of the opener, in the order of the calls: the size tells how often
    // billing was opened, the index which press it was.
    std::vector<std::shared_ptr<const rodi::InitialCartBillingParam>> opened;
};

}  // namespace

TEST_F(ProformaDetailRoad, TheDetailShowsTheCustomerLinesAndAmountsAndBillsThemByKeyboard) {
    keepFull("PI3171700001");
    rodi::ProformaDetailBody* body = besideTheList();
    ASSERT_NE(body, nullptr);
    // Tab and focusWidget() work only in an active window, so the test waits until the window is
    // on screen and activates it before any key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(body->window()));
    body->window()->activateWindow();

    bool header = false;
    for (auto* l : body->findChildren<QLabel*>()) header = header || l->text() == QStringLiteral("Proforma Invoice Details");
    EXPECT_TRUE(header);
    rodi::InvoiceSummaryCard* card = body->summaryCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->idLabel()->text(), QStringLiteral("PI3171700001"));
    EXPECT_EQ(card->countLabel()->text(), QStringLiteral("2 items"));
    EXPECT_EQ(card->amount(), nullptr) << "the detail shows no amount row";
    ASSERT_NE(card->dateLabel(), nullptr);
    EXPECT_EQ(card->dateLabel()->text(), QStringLiteral("Invoice Date 2024-06-01"));
    EXPECT_EQ(card->statusLabel()->text(), QStringLiteral("PENDING"));
    EXPECT_EQ(card->statusLabel()->palette().color(QPalette::WindowText), QColor(0xFF2196F3u));
    ASSERT_NE(card->customerBlock(), nullptr);
    EXPECT_EQ(label(card, "customerCardName"), QStringLiteral("Ann Lee"));
    EXPECT_EQ(label(card, "customerCardPhone"), QStringLiteral("9876543210"));
    // Plain text keeps a customer's name literal: a name with angle brackets in it must not be
    // drawn as markup.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("customerCardName"))->textFormat(), Qt::PlainText);

    const auto tiles = body->findChildren<rodi::ProductItemTile*>();
    ASSERT_EQ(tiles.size(), 2);
    // The names come in capitals and are shown in title case, with the batch in brackets. The
    // second line has batch id 0 and no batch name, so its name stands alone.
    EXPECT_EQ(tiles[0]->nameLabel()->toolTip(), QStringLiteral("Basmati Rice (5 Kg Bag)"));
    EXPECT_EQ(tiles[0]->quantityLabel()->text(), QStringLiteral("x2"));
    ASSERT_NE(tiles[0]->discount(), nullptr);
    EXPECT_EQ(tiles[0]->discount()->priceText()->text(), QStringLiteral("Discount ₹0.01"));
    EXPECT_EQ(tiles[0]->discount()->priceText()->textColor(), QColor(0xFF16A34Au));
    EXPECT_EQ(tiles[1]->nameLabel()->toolTip(), QStringLiteral("Green Tea"));
    EXPECT_EQ(tiles[1]->quantityLabel()->text(), QStringLiteral("x1.5"));
    // This line lists discount ids, "4,0", but carries no discount amount, and so it gets no
    // discount row.
    EXPECT_EQ(tiles[1]->discount(), nullptr);

    // The list tile: gross less rounding, the light blue border.
    auto* tile = scope->findChild<rodi::ProformaInvoiceSummaryTile*>();
    ASSERT_NE(tile, nullptr);
    // 1000.40 gross less 0.40 rounding gives 1,000.00.
    EXPECT_EQ(tile->amount()->priceText()->text(), QStringLiteral("₹1,000.00"));
    EXPECT_TRUE(tile->isMarked());
    EXPECT_TRUE(tile->styleSheet().contains(QStringLiteral("2px solid #03a9f4"), Qt::CaseInsensitive))
        << tile->styleSheet().toStdString();
    EXPECT_EQ(label(tile, "proformaTileLines"), QStringLiteral("2 items"));
    EXPECT_FALSE(label(tile, "proformaTileTime").isEmpty());

    shoot("proforma_detail_1280.png", 150);
    expectLabelsWhole(card, "summary card");
    for (auto* t : tiles) expectLabelsWhole(t, "line tile");
    expectLabelsWhole(tile, "list tile");
    expectLabelsWhole(body->actionBar(), "action bar");

    // Tab from delete to "Process Order", Enter: the bill to process.
    body->deleteButton()->setFocus();
    ASSERT_TRUE(tabTo(body->processButton()));
    QTest::keyClick(body->processButton(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 1; }, 3000));
    // The reference is to the parameter itself, which the shared pointer keeps alive, and not to
    // the vector's slot, so it stays good when later presses make `opened` grow.
    const auto& process = *opened[0];
    EXPECT_EQ(process.title(), QStringLiteral("Process Order (PI)"));
    EXPECT_FALSE(process.isSettleOrder);
    // The invoice's own "3, 5" and the line's "5,7,0" are joined: spaces are trimmed, the second 5
    // is dropped and 0 counts as no charge, which leaves 3, 5 and 7.
    EXPECT_EQ(process.chargeIds, (QStringList{"3", "5", "7"}));
    // Here " 2 , 2, 4" from the first line and "4,0" from the second come down to 2 and 4.
    EXPECT_EQ(process.discountIds, (QStringList{"2", "4"}));
    ASSERT_TRUE(process.customer.has_value());
    // The whole name travels in firstName: "Ann", an empty middle name and "Lee" are joined with a
    // single space.
    EXPECT_EQ(process.customer->firstName, QStringLiteral("Ann Lee"));
    ASSERT_EQ(process.items.size(), 2u);
    EXPECT_DOUBLE_EQ(process.items[0].qty, 2);
    EXPECT_TRUE(process.items[0].priceIncludesTaxes);
    EXPECT_EQ(process.items[0].batchVariantId, std::optional<qint64>(4));
    EXPECT_DOUBLE_EQ(process.items[1].qty, 1.5);
    // Batch id 0 means no batch, so it must arrive as an empty optional and not as a batch
    // numbered 0.
    EXPECT_FALSE(process.items[1].batchVariantId.has_value());

    // Settle from the keyboard too; each press opens billing again and the
    // invoice stays listed.
    ASSERT_TRUE(tabTo(body->settleButton()));
    // Key_Enter is the key on the number pad, while the process button was pressed with
    // Key_Return. Both have to work on the bar.
    QTest::keyClick(body->settleButton(), Qt::Key_Enter);
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 2; }, 3000));
    EXPECT_EQ(opened[1]->title(), QStringLiteral("Settle Order (PI)"));
    EXPECT_TRUE(opened[1]->isSettleOrder);
    QTest::mouseClick(body->settleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 3; }, 3000));
    EXPECT_EQ(office->state().documents[QStringLiteral("proforma")].size(), 1u);
}

TEST_F(ProformaDetailRoad, ASecondPressWhileTheBillingScreenOpensOpensItOnce) {
    keepFull("PI3171700001");
    rodi::ProformaDetailBody* body = besideTheList();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(body->window()));
    body->window()->activateWindow();
    // The billing screen stays open until it is closed, as a pushed page does.
    QTimer billingClosed;
    // The timer serves as a hand-operated signal: it isn't running while billing is open, and
    // starting it with 0 closes billing on the next turn of the event loop.
    billingClosed.setSingleShot(true);
    rodi::ProformaDetailBody::billingOpener() = [this, &billingClosed](QWidget*,
                                                                      std::shared_ptr<const rodi::BillingParam> param)
        -> QCoro::Task<QVariant> {
        // Recorded before the wait, so `opened` counts screens that were opened, whether or not
        // they have been closed.
        opened.push_back(std::dynamic_pointer_cast<const rodi::InitialCartBillingParam>(param));
        co_await qCoro(&billingClosed, &QTimer::timeout);
        co_return QVariant();
    };

    // A double click on "Process Order", then "Settle Order" and Enter on it,
    // all in one turn of the event loop: one billing screen.
    QTest::mouseClick(body->processButton(), Qt::LeftButton);
    QTest::mouseClick(body->processButton(), Qt::LeftButton);
    QTest::mouseClick(body->settleButton(), Qt::LeftButton);
    body->settleButton()->setFocus();
    QTest::keyClick(body->settleButton(), Qt::Key_Return);
    // Lets anything the five presses may have queued run before the count. Exactly one entry then
    // shows that the later presses were dropped and not kept for afterwards.
    QCoreApplication::processEvents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->title(), QStringLiteral("Process Order (PI)"));

    // Back from billing, the next press opens it again.
    billingClosed.start(0);
    QTest::qWait(0);
    // The body may still be on its way back from billing, and a press in that time is ignored, so
    // the press is repeated on each turn. Once one opens billing the body is busy again, so the
    // count stops at 2.
    ASSERT_TRUE(spinUntil([&] {
        QTest::mouseClick(body->settleButton(), Qt::LeftButton);
        return opened.size() == 2;
    }, 3000));
    EXPECT_EQ(opened[1]->title(), QStringLiteral("Settle Order (PI)"));
    // The second billing is still waiting on the timer, which is a local. It has to fire before
    // the test returns, so that no coroutine is left waiting on a timer that is gone.
    billingClosed.start(0);
    ASSERT_TRUE(spinUntil([&] { return !billingClosed.isActive(); }, 3000));
}

TEST_F(ProformaDetailRoad, APrintWithoutTheSessionsStoreSaysSoAndClosesItsPrinterHolder) {
    keepFull("PI3171700001");
    rodi::ProformaDetailBody* body = besideTheList();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(body->window()));
    // A printer that works is listening the whole time. Without it, the zero connections checked
    // at the end would say nothing about where the print stopped.
    rodi_testing::CounterPrinter printer{QStringLiteral("127.0.0.1")};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    // The session's store and chain can no longer be read.
    zt_auth::SessionManager::instance().resetForTesting();
    // The session is dropped only after the detail has loaded, so it is the print alone that meets
    // the missing store.
    ASSERT_FALSE(zt_auth::SessionManager::instance().cachedMeta().has_value());

    // The pointer turns null if the body is destroyed during the print. The wait below ends on
    // that too, so a lost body is reported as a failed check instead of being dereferenced.
    QPointer<rodi::ProformaDetailBody> alive(body);
    QSignalSpy finished(body, &rodi::ProformaDetailBody::printFinished);
    QTest::mouseClick(body->printButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !alive || finished.count() == 1; }, 15000));
    ASSERT_TRUE(alive) << "the detail stays";
    // The expected message comes from the same helper for the same error type, so the test holds
    // whatever the wording is.
    rodi::GenericPrintResponse noSession;
    noSession.errorType = tillprint::ErrorType::sessionError;
    ASSERT_TRUE(spinUntil([&] { return !snackBars().isEmpty(); }, 3000)) << "the cashier is told why nothing printed";
    EXPECT_TRUE(snackBars().contains(rodi::PrinterErrorHelper::messageOf(body, noSession)))
        << snackBars().join("|").toStdString();
    EXPECT_EQ(body->printerHolder(), nullptr) << "the printer holder is closed";
    EXPECT_FALSE(body->isPrinting());
    EXPECT_TRUE(body->actionsEnabled());
    EXPECT_EQ(printer.connections(), 0);
}

TEST_F(ProformaDetailRoad, WhileADeleteRunsTheBarIsDimAndDeafAndAFailureGivesItBack) {
    keepFull("PI3171700001");
    rodi::ProformaDetailBody* body = besideTheList();
    ASSERT_NE(body, nullptr);
    body->window()->activateWindow();

    // Escape closes the confirmation and deletes nothing.
    body->deleteButton()->setFocus();
    QTest::keyClick(body->deleteButton(), Qt::Key_Return);
    QWidget* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(label(dialog, "confirmMessage"), QStringLiteral("Are you sure you want to delete Proforma Invoice?"));
    auto* confirm = qobject_cast<zt_core::PrimaryButton*>(confirmButton(dialog));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->caption(), QStringLiteral("Confirm"));
    // The key goes to the confirm button itself, so this also shows that Escape on that button
    // cancels and does not confirm.
    keyOn(confirm, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !visibleOverlay("confirmDialog"); }, 3000));
    // Checked only once the dialog has gone, when a wrongly sent delete would have been started.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/deletePI")).empty());

    // The back office refuses slowly: meanwhile the bar is at 60 % and no
    // tap nor key reaches it; then it comes back and the invoice stays.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/deletePI"), 500, {}, 800));
    body->deleteButton()->setFocus();
    QTest::keyClick(body->deleteButton(), Qt::Key_Return);
    dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    keyOn(confirmButton(dialog), Qt::Key_Return);
    // The refusal is held back to give time for the checks that follow. All of them, down to the
    // wait for the bar's return, need the delete to be still running, so long steps don't belong
    // in between.
    ASSERT_TRUE(spinUntil([&] { return !body->actionsEnabled(); }, 3000));
    // The dimming is an opacity effect that exists only while the bar is blocked. After the
    // refusal there must be no effect at all, not one at full opacity.
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(body->actionBar()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.6);
    shoot("proforma_detail_deleting_1280.png", 50);
    // Each of the four buttons is tried, by tap or by key. The key is sent to the settle button
    // directly, without the focus being there, so the button itself has to ignore it.
    QTest::mouseClick(body->processButton(), Qt::LeftButton);
    QTest::keyClick(body->settleButton(), Qt::Key_Return);
    QTest::mouseClick(body->deleteButton(), Qt::LeftButton);
    QTest::mouseClick(body->printButton(), Qt::LeftButton);
    EXPECT_FALSE(body->settleButton()->hasFocus());
    EXPECT_FALSE(body->isPrinting());
    EXPECT_EQ(visibleOverlay("confirmDialog"), nullptr);
    ASSERT_TRUE(spinUntil([&] { return body->actionsEnabled(); }, 5000));
    // Looked at only after the bar is back, so a press that had been kept and carried out late
    // would show up here too.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(body->actionBar()->graphicsEffect(), nullptr);
    EXPECT_EQ(office->state().documents[QStringLiteral("proforma")].size(), 1u);
    QTest::mouseClick(body->processButton(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return opened.size() == 1; }, 3000)) << "a failed delete leaves the bar usable";
}

TEST_F(ProformaDetailRoad, ADeletedInvoiceKeepsItsBarDimWhileAnotherInvoicesBarWorks) {
    keepFull("PI3171700001");
    keepFull("PI3171700002");
    saleHostPage(1280, 800);
    // Two bodies over one delete holder that asks the simulator.
    rodi::DeleteProformaInvoiceCubit deletes;
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    std::vector<rodi::ProformaDetailBody*> bodies;
    for (const char* id : {"PI3171700001", "PI3171700002"}) {
        // The invoice number and one empty line are all a body gets here, as only its bar is under
        // test.
        rodi::ProformaData data;
        data.summary.proformaInvoiceID = QString::fromLatin1(id);
        data.items.resize(1);
        // The body gets two things: a callback that starts the delete for an invoice number, and
        // the holder whose state it follows. Both bodies share that one holder, so each must tell
        // whether a state concerns its own invoice.
        auto* body = new rodi::ProformaDetailBody(data, [&deletes](const QString& which) {
            zt_logging::runGuarded(deletes.deleteProforma(which), QStringLiteral("test"));
        }, &deletes, host);
        row->addWidget(body);
        bodies.push_back(body);
    }
    navigator().pushPage(host, QStringLiteral("/proformaBodies"));
    ASSERT_TRUE(spinUntil([&] { return bodies[0]->isVisible(); }, 3000));

    QTest::mouseClick(bodies[0]->deleteButton(), Qt::LeftButton);
    QWidget* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    keyOn(confirmButton(dialog), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::ProformaInvoiceDeleted>(deletes.state()); }, 5000));
    // Two invoices were kept, so one left means that exactly one was deleted.
    EXPECT_EQ(office->state().documents[QStringLiteral("proforma")].size(), 1u);
    EXPECT_FALSE(bodies[0]->actionsEnabled());
    ASSERT_NE(bodies[0]->actionBar()->graphicsEffect(), nullptr);
    EXPECT_TRUE(bodies[1]->actionsEnabled());
    EXPECT_EQ(bodies[1]->actionBar()->graphicsEffect(), nullptr);
    QTest::mouseClick(bodies[0]->settleButton(), Qt::LeftButton);
    QTest::mouseClick(bodies[1]->settleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return opened.size() == 1; }, 3000));
    // Gives a second billing screen time to open. Without this pause the count could be read
    // before a late one arrived.
    settle(100);
    EXPECT_EQ(opened.size(), 1u) << "the deleted invoice's bar took the tap";
}

TEST_F(ProformaDetailRoad, OnItsPageTheDetailPrintsOnlyOnAPrinterAndNeverOpensTheDrawer) {
    keepFull("PI3171700001");
    rodi::ProformaInvoicePage* page = openList(800);
    ASSERT_NE(page, nullptr);
    rodi::ProformaInvoiceSummaryTile* tile = nullptr;
    // The tile is looked up afresh on each turn, since the list may still be loading, and it must
    // be visible before it can be tapped.
    ASSERT_TRUE(spinUntil([&] {
        tile = scope->findChild<rodi::ProformaInvoiceSummaryTile*>();
        return tile && tile->isVisible();
    }, 5000));
    QTest::mouseClick(tile, Qt::LeftButton);
    rodi::ProformaDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        detail = scope->findChild<rodi::ProformaDetailPage*>();
        return detail && detail->isVisible();
    }, 5000));
    rodi::ProformaDetailBody* body = detail->body();
    shoot("proforma_detail_page_800.png", 150);
    expectLabelsWhole(body->summaryCard(), "summary card at 800");
    for (auto* t : body->findChildren<rodi::ProductItemTile*>()) expectLabelsWhole(t, "line tile at 800");
    expectLabelsWhole(body->actionBar(), "action bar at 800");

    // No printer stored: the printer's error, the detail as it was.
    QTest::mouseClick(body->printButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !snackBars().isEmpty(); }, 8000));
    // Only the error type is set, which is enough to get the expected message from the helper.
    rodi::GenericPrintResponse none;
    none.errorType = tillprint::ErrorType::noPrinterError;
    EXPECT_TRUE(snackBars().contains(rodi::PrinterErrorHelper::messageOf(body, none))) << snackBars().join("|").toStdString();
    // The message can appear before the print has ended, so the end is awaited on its own before
    // the holder and the bar are checked.
    ASSERT_TRUE(spinUntil([&] { return !body->isPrinting(); }, 8000));
    EXPECT_EQ(body->printerHolder(), nullptr) << "the printer holder is closed";
    // The same pointer as before the print: the page was neither closed nor built anew.
    EXPECT_EQ(scope->findChild<rodi::ProformaDetailPage*>(), detail);
    EXPECT_TRUE(body->actionsEnabled());
    EXPECT_EQ(office->state().documents[QStringLiteral("proforma")].size(), 1u);

    // The loopback printer: one proforma document and no drawer pulse.
    rodi_testing::CounterPrinter printer{QStringLiteral("127.0.0.1")};
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    // The spy is set up before the key is pressed. Its wait() counts only a signal that arrives
    // after the call, which holds because the print ends in a later turn of the event loop.
    QSignalSpy finished(body, &rodi::ProformaDetailBody::printFinished);
    body->printButton()->setFocus();
    QTest::keyClick(body->printButton(), Qt::Key_Return);
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(body->printerHolder(), nullptr) << "the printer holder is closed";
    // Bytes may still be arriving when the body reports its end, so the text is read only after
    // every connection has closed. At least one is asked for, as otherwise 0 closed of 0 would
    // pass at once.
    ASSERT_TRUE(spinUntil([&] { return printer.connections() >= 1 && printer.loopback().closedCount() == printer.connections(); }, 8000));
    const QString text = printer.printedText().join(QStringLiteral("\n"));
    EXPECT_TRUE(text.contains(QStringLiteral("PI3171700001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BASMATI RICE"), Qt::CaseInsensitive)) << text.toStdString();
    // The printer may be connected to more than once for one print, so the connections that carry
    // the invoice number are counted, and not all of them.
    int documents = 0;
    for (const auto& connection : printer.loopback().connections()) {
        if (connection.bytes.contains("PI3171700001")) ++documents;
    }
    EXPECT_EQ(documents, 1) << "one document";
    EXPECT_FALSE(printer.pulsed()) << "a proforma is no sale: the drawer stays shut";
}

TEST_F(ProformaDetailRoad, TheSummaryCardShowsTheCustomerBlockForANameOrAPhoneAndItsRowsAsAsked) {
    saleHostPage(1280, 800);
    // Stands in for the real customer block. The card calls it with its own name, phone and
    // parent, so a block on the card tells that the card decided to show one.
    const auto block = [](const QString& name, const QString& phone, QWidget* parent) -> QWidget* {
        auto* w = new QLabel(name + QLatin1Char('/') + phone, parent);
        w->setObjectName(QStringLiteral("customerBlock"));
        return w;
    };
    // The fields up to `date` go into the card, apart from `what`, which names the case in a
    // failure; `customer` and `countText` are what must come out.
    struct Case {
        const char* what;
        QString name;
        QString phone;
        int count;
        bool showAmount;
        QString date;
        bool customer;
        QString countText;
    };
    // Spaces alone count as no name and no phone, while either one filled in is enough for the
    // block. The counts 0, 1 and more cover the three wordings.
    const std::vector<Case> cases = {
        {"nothing of a customer", QString(), QString(), 0, false, QStringLiteral("2024-06-01"), false,
         QStringLiteral("No items")},
        {"blank name and phone", QStringLiteral("  "), QStringLiteral(" "), 1, false, QString(), false,
         QStringLiteral("1 item")},
        {"a phone alone", QString(), QStringLiteral("9876543210"), 5, true, QString(), true, QStringLiteral("5 items")},
        {"a name alone", QStringLiteral("Ann Lee"), QString(), 2, true, QStringLiteral("2024-06-01"), true,
         QStringLiteral("2 items")},
    };
    for (const Case& c : cases) {
        rodi::InvoiceSummaryCard::Data data;
        data.invoiceId = QStringLiteral("PI-1");
        data.itemCount = c.count;
        data.amount = 1234.5;
        data.status = QStringLiteral("PENDING");
        data.invoiceDate = c.date;
        data.customerName = c.name;
        data.customerPhone = c.phone;
        data.showAmount = c.showAmount;
        data.customerBlock = block;
        // A new card for each case, destroyed with its children at the end of the turn, so nothing
        // carries over to the next.
        rodi::InvoiceSummaryCard card(data);
        EXPECT_EQ(card.customerBlock() != nullptr, c.customer) << c.what;
        EXPECT_EQ(card.countLabel()->text(), c.countText) << c.what;
        EXPECT_EQ(card.amount() != nullptr, c.showAmount) << c.what;
        // The amount 1234.5 is shown with a thousands comma and two decimals. The row is read only
        // where it exists, as a case without it has no label to read.
        if (card.amount()) EXPECT_EQ(card.amount()->priceText()->text(), QStringLiteral("₹1,234.50")) << c.what;
        EXPECT_EQ(card.dateLabel() != nullptr, !c.date.isEmpty()) << c.what;
        if (card.dateLabel()) EXPECT_EQ(card.dateLabel()->text(), QStringLiteral("Invoice Date ") + c.date) << c.what;
    }

    // The list tile is shown whatever the office sent as its creation time.
    for (const auto& [created, date] : std::vector<std::pair<QString, QString>>{
             {QString(), QString()}, {QStringLiteral("not a time"), QStringLiteral("not a time")}}) {
        // A time that can't be read is shown in the date label just as it came, with the time
        // label left empty, so the cashier still sees the invoice. No lines are set, which gives
        // "No items".
        zt_core::PISummary summary;
        summary.proformaInvoiceID = QStringLiteral("PI-9");
        summary.PICreationTimeLocal = created;
        summary.grossBill = 1000.40;
        summary.rounding = 0.40;
        rodi::ProformaInvoiceSummaryTile tile(summary, 0, QString(), {}, false);
        EXPECT_EQ(label(&tile, "proformaTileDate"), date);
        EXPECT_TRUE(label(&tile, "proformaTileTime").isEmpty());
        EXPECT_EQ(label(&tile, "proformaTileLines"), QStringLiteral("No items"));
        EXPECT_EQ(tile.amount()->priceText()->text(), QStringLiteral("₹1,000.00"));
        EXPECT_FALSE(tile.isMarked());
        EXPECT_FALSE(tile.styleSheet().contains(QStringLiteral("2px solid #03a9f4"), Qt::CaseInsensitive));
    }
}
