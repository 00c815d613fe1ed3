// The business profile as a manager opens it from the home: the store's and
// the chain's rows downloaded from the simulator into the real database, the
// two tabs and the pager, and the master logout from its bar to "/login",
// with what the old store leaves behind released after the wipe.

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVariantAnimation>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/business_profile/business_profile_page.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "rodi/domain/business_profile/business_profile_cubits.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_database/daos/order_dao.h"

using namespace rodi;

// Drives the business profile page and its master logout end to end against the simulated back
// office and a real local database. A test first stores the rows, permission and queued work it
// needs, then opens the page on a root with the app-wide holders and works it with clicks and
// keys. Results are read from the widgets, the snack bars, the session, the database and the
// simulator's request log. Rows have to be stored before the page or tab that reads them comes
// into view. The logout tests that expect the device to be wiped call setRodiHooks() first, and
// TearDown drops the release hook again.
class BusinessProfileTest : public UseCaseTest {
protected:
    // The base fixture is set up before the sign-in, so a test body starts with a live session.
    // The logout tests read clientInfo() to tell whether that session survived or was wiped.
    void SetUp() override {
        UseCaseTest::SetUp();
        signIn(true);
    }
    // The release hook is reached through a free function and not held by the fixture, so one left
    // set would carry over into the next test. It is cleared before the base takes down what the
    // hook may still refer to.
    void TearDown() override {
        masterLogoutStoreRelease() = nullptr;
        UseCaseTest::TearDown();
    }
    // The chain as the back office has it, with a GST number of its own.
    static void storeChain() {
        // The chain is fetched from the simulator, changed in memory and only then inserted, so
        // the GST number exists in the local row alone. Reading it back on the chain tab shows
        // that the page takes its values from the database. The size check comes first because
        // front() on an empty list is undefined.
        const auto chains = use<zt_data_source::ChainRepository>();
        zt_core::ChainResponse chain = zt_testing::await(chains->getChainFromNetwork(3));
        ASSERT_EQ(chain.data.size(), 1u);
        chain.data.front().gstNumber = QStringLiteral("29AAACS1234F1Z9");
        zt_testing::await(chains->insertChain(chain.data.front()));
    }
    // The store's row and staff, Anna free of the master logout's
    // restriction (which only Admin holds).
    static void allowMasterLogout() {
        // The permission is stored for staff member 4 after the staff download.
        downloadStaff();
        storeGrantedPermission(4, QStringLiteral("DISABLE_MASTER_LOGOUT"));
    }
    // Every label of the tabs' bar and of the rows whole: as tall as its
    // text needs and within the page's width (rows below the fold scroll).
    static void expectPageWhole(BusinessProfilePage* page, const std::string& what) {
        // The tabs are checked on their own for width against their size hint, so a tab squeezed
        // by a narrow page fails even when its height is right.
        expectLabelsWhole(page->tab(0), what);
        expectLabelsWhole(page->tab(1), what);
        EXPECT_GE(page->tab(0)->width(), page->tab(0)->sizeHint().width()) << what;
        EXPECT_GE(page->tab(1)->width(), page->tab(1)->sizeHint().width()) << what;
        for (auto* label : page->findChildren<QLabel*>()) {
            // isVisibleTo(page) leaves out the labels of the pager page that is hidden at rest, so
            // one call covers just the tab on show and the tests call this once per tab. Rows
            // scrolled out of view still count, since scrolling does not hide a widget.
            if (!label->isVisibleTo(page) || label->text().isEmpty()) continue;
            // Labels sit at different depths, so their corners are mapped to the page before
            // comparing. QRect::right() is left + width - 1: a label flush with the edge of a 500
            // px page gives 499. Only the horizontal bounds are checked, because rows may lie
            // below the fold.
            const QRect inPage(label->mapTo(page, QPoint(0, 0)), label->size());
            EXPECT_GE(label->height(), labelHeightNeeded(label)) << what << ": " << label->text().toStdString();
            EXPECT_GE(inPage.left(), 0) << what << ": " << label->text().toStdString();
            EXPECT_LE(inPage.right(), page->width()) << what << ": " << label->text().toStdString();
        }
    }
    static void storeStore() {
        // Fetches store 11 and inserts each row the answer holds. A test that leaves this call out
        // gets the "Store not found" error on the store tab.
        const auto stores = use<zt_data_source::StoreRepository>();
        const zt_core::StoreResponse store = zt_testing::await(stores->getStoreFromNetwork(11));
        for (const auto& row : store.data) zt_testing::await(stores->insertStore(row));
    }
    // A root with the program's app-wide holders, on "/dashboard", the
    // business profile opened from it as the home opens it.
    BusinessProfilePage* openPage(int width = 1280) {
        // The width is that of the whole window, not of the page: at 1280 the page itself is a 500
        // px side sheet. The navigation is started without waiting for it to end, and shown() then
        // looks for the page by its object name for up to 10 s. Callers check the result for null
        // before using it.
        openHome(width);
        zt_logging::runGuarded(BusinessProfilePage::navigate(topPage()), QStringLiteral("test"));
        return shown<BusinessProfilePage>("businessProfilePage", 10000);
    }
    void openHome(int width) {
        using zt_app_shell::ztBlocFactory;
        rodi::RodiRouter* router = rodi::rodiRouter();
        // The holders are given to the scope that the navigator is built in, so they live beside
        // the pages and not inside one. That lets a test fetch the same GetPrinterCubit or
        // DayInfoCubit with scope->holder() and watch it being reset by the logout.
        showScope({ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); }),
                   ztBlocFactory<DayInfoCubit>([] { return new DayInfoCubit(); }),
                   ztBlocFactory<OpenDayCubit>([] { return new OpenDayCubit(); }),
                   ztBlocFactory<GetPrinterCubit>([] {
                       return new GetPrinterCubit(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
                   })},
                  [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); }, width, 800);
        // The route is set once the root exists, and one round of events lets the dashboard come
        // up, so that topPage() gives the home to navigate from.
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
    }
    // Exactly "label" picks the labels; any other name gives the values. The string_view makes
    // this a comparison of characters, where == on two char pointers would compare addresses. The
    // list keeps the order findChildren gives, and the tests compare it whole, so a moved row
    // fails them.
    static QStringList texts(QWidget* page, const char* name) {
        QStringList out;
        for (auto* item : page->findChildren<DetailItem*>()) {
            QLabel* label = std::string_view(name) == "label" ? item->labelText() : item->valueText();
            out << label->text();
        }
        return out;
    }
    // A page counts as loaded once it holds at least one DetailItem. A page that failed shows a
    // "detailError" label instead, which errorText() reads.
    static bool loaded(QWidget* page) { return !page->findChildren<DetailItem*>().empty(); }
    // The label must match in full, and the first match wins. Null means that no such row exists,
    // which is also the answer before the page has loaded.
    static DetailItem* row(QWidget* page, const QString& label) {
        for (auto* item : page->findChildren<DetailItem*>()) {
            if (item->labelText()->text() == label) return item;
        }
        return nullptr;
    }
    // A missing error label and an empty one both give an empty string, so the tests can wait on
    // isEmpty() without first asking whether the label exists.
    static QString errorText(QWidget* page) {
        auto* error = page->findChild<QLabel*>(QStringLiteral("detailError"));
        return error ? error->text() : QString();
    }
    // The page's screen: the side sheet or the full page, as the user sees it.
    void shootPage(const char* name) {
        // Grabs the whole root and not just the page, so the picture also holds what lies beside a
        // side sheet.
        scope->grab().save(screenshotPath(QString::fromLatin1(name)));
    }
    // Changes the industry in the session only; the stored chain row keeps its own. It is set
    // before the page opens, and it is the setup under which the running table stops the master
    // logout.
    static void beARestaurantTill() {
        zt_core::Industry industry;
        industry.industryType = zt_core::IndustryType::food;
        industry.industrySubType = zt_core::IndustrySubType::dedododi;
        zt_auth::SessionManager::instance().setIndustry(industry);
    }
    // Each task gets its own key, order-1 up to order-count, because upserting the same key again
    // would replace a task and not add one. A count of 3 therefore leaves three tasks, the number
    // the confirmation's warning quotes.
    static void queueOfflineWork(int count) {
        const auto outbox = use<zt_database::SyncOutboxDao>();
        for (int i = 1; i <= count; ++i) {
            zt_testing::await(outbox->upsertTask("order", QStringLiteral("order-%1").arg(i),
                                                 zt_core::Json{{"orderID", i}}, 100));
        }
    }
    // Counts the reset requests the simulator has received since the test began, whichever store
    // they name. A request answered with a refusal counts too, so this tells how often the till
    // asked, not how often it was released.
    size_t resets() const { return office->requests("POST", "v1/merchant/*/resetDevice").size(); }
    // Runs the event loop until the sheet exists or the time is up, and gives null when it did not
    // come. With 0 it is a plain look at whether a sheet is open now.
    MasterLogoutConfirmationDialog* confirmation(int ms = 5000) {
        zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() != nullptr; }, ms);
        return scope->findChild<MasterLogoutConfirmationDialog*>();
    }
    static void press(BusinessProfilePage* page) {
        QTest::mouseClick(page->logoutBar()->button(), Qt::LeftButton);
    }
};

TEST_F(BusinessProfileTest, TheTabsShowTheStoreAndTheChainAsSelectablePlainTextAndTurnThePager) {
    storeStore();
    storeChain();
    BusinessProfilePage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::sideSheet) << "a side sheet on a wide window";
    EXPECT_EQ(page->width(), 500);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->storePage()); }));
    EXPECT_EQ(page->tab(0)->text(), "Store");
    EXPECT_EQ(page->tab(1)->text(), "Chain");
    EXPECT_TRUE(page->tab(0)->isSelected());
    EXPECT_FALSE(page->chainPage()->isVisible()) << "the chain loads when it first comes into view";
    // The untouched initial state shows that opening the page did not start the chain's load
    // behind the store tab; a hidden page alone would not prove that.
    EXPECT_TRUE(std::holds_alternative<GetChainDetailInitial>(page->chainPage()->cubit()->state()));
    EXPECT_EQ(texts(page->storePage(), "label"),
              (QStringList{"Store ID", "Store Name", "Outlet Phone No.", "Email ID", "Address", "TIN Number",
                           "CIN Number", "GST Number", "Fssai License No."}));
    EXPECT_EQ(row(page->storePage(), "Store ID")->valueText()->text(), "11");
    EXPECT_EQ(row(page->storePage(), "Store Name")->valueText()->text(), "Demo Retail");
    EXPECT_EQ(page->storePage()->findChild<QLabel*>("detailHeading")->text(), "Store Details");
    // The simulator's store gives no phone, e-mail, address or tax numbers:
    // each reads "-", never an empty line under its label.
    const QStringList storeValues = texts(page->storePage(), "value");
    EXPECT_EQ(storeValues, (QStringList{"11", "Demo Retail", "-", "-", "-", "-", "-", "-", "-"}));
    expectPageWhole(page, "the store tab at 1280");
    shootPage("business_profile_store_1280.png");

    // "Chain" slides the pager over 300 ms, in and out.
    QTest::mouseClick(page->tab(1), Qt::LeftButton);
    // The selection is read straight after the click, before the loop below lets the 300 ms pass:
    // the tabs change at once while the pages are still moving.
    EXPECT_TRUE(page->tab(1)->isSelected());
    EXPECT_FALSE(page->tab(0)->isSelected());
    EXPECT_TRUE(page->pager()->isSliding());
    EXPECT_EQ(page->pager()->animation()->duration(), 300);
    EXPECT_EQ(page->pager()->animation()->easingCurve().type(), QEasingCurve::InOutCubic);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->pager()->isSliding(); }, 3000));
    EXPECT_EQ(page->pager()->currentIndex(), 1);
    // At rest the current page lies at x 0 and the other is hidden, so a slide that stopped short
    // would fail here even with the right index.
    EXPECT_EQ(page->chainPage()->x(), 0);
    EXPECT_FALSE(page->storePage()->isVisible());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->chainPage()); }));
    // A fresh till: no order, invoice or refund yet; a retail chain.
    const QStringList values = texts(page->chainPage(), "value");
    EXPECT_EQ(texts(page->chainPage(), "label"),
              (QStringList{"Chain ID", "Company Name", "Brand Name", "Outlet Phone No.", "Email ID", "Address",
                           "TIN Number", "CIN Number", "GST Number", "Service Tax No.", "Fssai License No.",
                           "Last Order ID", "Last Invoice No", "Last Refund No", "Industry", "Sub Industry"}));
    // The values follow the labels above by position: 0 to 5 run from the chain's ID to its
    // address, and mid(8) starts at "GST Number". From there 11 and 12 are the last order and
    // invoice, "-" on a fresh till, 13 is the last refund, "0", and 14 and 15 are the industry and
    // its sub industry.
    EXPECT_EQ(values.mid(0, 6), (QStringList{"3", "Sellory Demo Chain", "Sellory Demo", "9800000000",
                                             "demo@example.com", "1 Demo Road"}));
    EXPECT_EQ(values.mid(8), (QStringList{"29AAACS1234F1Z9", "-", "-", "-", "-", "0", "Retail", "Undefined"}));
    expectPageWhole(page, "the chain tab at 1280");
    shootPage("business_profile_chain_1280.png");

    // The values are plain, selectable and copied by Ctrl+C; the labels are not selectable.
    DetailItem* gst = row(page->chainPage(), "GST Number");
    ASSERT_NE(gst, nullptr);
    EXPECT_EQ(gst->valueText()->textFormat(), Qt::PlainText);
    EXPECT_EQ(gst->labelText()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(gst->valueText()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(gst->labelText()->textInteractionFlags(), Qt::NoTextInteraction);
    // Emptied first, so that the text found after Ctrl+C can only have come from this copy.
    QGuiApplication::clipboard()->clear();
    const QPoint start = gst->valueText()->rect().topLeft() + QPoint(1, gst->valueText()->height() / 2);
    // The drag runs along the middle of the line from 1 px inside the left edge to 4 px past the
    // text's measured width. Ending beyond the last character is what gets the whole number
    // selected; stopping at its edge could leave one out.
    const QPoint end(gst->valueText()->fontMetrics().horizontalAdvance(gst->valueText()->text()) + 4, start.y());
    QTest::mousePress(gst->valueText(), Qt::LeftButton, {}, start);
    QTest::mouseMove(gst->valueText(), end);
    QTest::mouseRelease(gst->valueText(), Qt::LeftButton, {}, end);
    EXPECT_EQ(gst->valueText()->selectedText(), "29AAACS1234F1Z9") << "a drag over a value selects it";
    EXPECT_EQ(page->pager()->currentIndex(), 1) << "and does not turn the pager";
    QTest::keyClick(gst->valueText(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "29AAACS1234F1Z9");

    // A drag to the right over the chain's labels turns back to the store, filled.
    QWidget* surface = gst->labelText();
    // The press goes to the label in the label's own coordinates, but the moves and the release go
    // to the pager in the pager's. The start point is mapped over so that both describe one
    // continuous drag.
    const QPoint from = surface->mapTo(page->pager(), QPoint(5, 5));
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(5, 5));
    // Seven moves of 40 px each end 280 px from the start, more than half of the 500 px page. The
    // drag by 30 px further down is the counterpart that must not turn the page.
    for (int dx = 40; dx <= 280; dx += 40) {
        QTest::mouseMove(page->pager(), from + QPoint(dx, 0));
    }
    // Has to be checked before the release, because at rest the page that is not current is
    // hidden.
    EXPECT_TRUE(page->storePage()->isVisible()) << "both pages show while the drag moves them";
    QTest::mouseRelease(page->pager(), Qt::LeftButton, {}, from + QPoint(280, 0));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->pager()->isSliding(); }, 3000));
    EXPECT_EQ(page->pager()->currentIndex(), 0);
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_TRUE(page->tab(0)->isSelected());
    EXPECT_TRUE(loaded(page->storePage()));
    EXPECT_TRUE(page->storePage()->isVisible());

    // A short drag springs back.
    QWidget* storeLabel = row(page->storePage(), "Store ID")->labelText();
    const QPoint near = storeLabel->mapTo(page->pager(), QPoint(5, 5));
    QTest::mousePress(storeLabel, Qt::LeftButton, {}, QPoint(5, 5));
    // To the left is the direction of the next page, so the chain would come in if 30 px were
    // enough. The wait below lets the pages settle before the index and position are read.
    QTest::mouseMove(page->pager(), near - QPoint(30, 0));
    QTest::mouseRelease(page->pager(), Qt::LeftButton, {}, near - QPoint(30, 0));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->pager()->isSliding(); }, 3000));
    EXPECT_EQ(page->pager()->currentIndex(), 0);
    EXPECT_EQ(page->storePage()->x(), 0);
    // Nothing reloads while the page is open.
    EXPECT_EQ(office->requests("GET", "v1/merchant/*/getStoreInfo").size(), 1u);

    // At 800 px: the same side sheet, both tabs looked at.
    closeRoot();
    // A new root brings a new page, so the pointer is taken again and the load is waited for
    // again.
    page = openPage(800);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->storePage()); }));
    expectPageWhole(page, "the store tab at 800");
    shootPage("business_profile_store_800.png");
    page->selectTab(1);
    // The load and the slide end independently of each other. Both must be over before the labels
    // are measured and the picture is taken, or the page could be caught empty or halfway in.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->chainPage()) && !page->pager()->isSliding(); }));
    expectPageWhole(page, "the chain tab at 800");
    shootPage("business_profile_chain_800.png");
}

TEST_F(BusinessProfileTest, AMissingRowShowsItsErrorOnItsOwnTabAndTheMessageAloneInASnackbar) {
    storeChain();  // no store row
    BusinessProfilePage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !errorText(page->storePage()).isEmpty(); }));
    // The same failure is worded in two ways: the tab puts "Error: " in front, the snack bar
    // carries the bare message.
    EXPECT_EQ(errorText(page->storePage()), "Error: Store not found with store id : 11");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Store not found with store id : 11"); }));
    EXPECT_EQ(page->storePage()->findChild<QLabel*>("detailError")->textFormat(), Qt::PlainText);
    shootPage("business_profile_store_missing.png");
    page->selectTab(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->chainPage()); })) << "the chain tab is not affected";
    EXPECT_TRUE(errorText(page->chainPage()).isEmpty());

    // And the other way round.
    closeRoot();
    const auto db = database();
    // The chain row stored at the start of this test is removed directly in the database while no
    // page is open. The page opened next then finds the store and misses the chain.
    zt_testing::await(db->run([](SQLite::Database& sql) { sql.exec("DELETE FROM chain_entity"); }));
    storeStore();
    page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->storePage()); }));
    // The chain loads only when its tab is turned to, so its error cannot appear before this line.
    page->selectTab(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !errorText(page->chainPage()).isEmpty(); }));
    EXPECT_EQ(errorText(page->chainPage()), "Error: Chain not found with chain id : 3");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Chain not found with chain id : 3"); }));
}

// Tab to the tabs and the button, Enter, Ctrl+Left and Right, Escape.
TEST_F(BusinessProfileTest, TheKeyboardAloneTurnsTheTabsAndOpensAndCancelsTheMasterLogout) {
    allowMasterLogout();
    storeChain();
    BusinessProfilePage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page->storePage()); }));
    // The focus is expected to arrive without help from the test. It is waited for because it may
    // come only after the page has been shown.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == page->tab(0); }))
        << "the keys start on the selected tab";
    QTest::keyClick(page->tab(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->tab(1));
    QTest::keyClick(page->tab(1), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pager()->currentIndex() == 1 && !page->pager()->isSliding(); }));
    EXPECT_TRUE(page->tab(1)->isSelected());
    // Sent to whichever widget has the focus, since turning the page may have moved it. The
    // shortcut has to work from there and not only from a tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pager()->currentIndex() == 0 && !page->pager()->isSliding(); }));
    EXPECT_TRUE(page->tab(0)->isSelected());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pager()->currentIndex() == 1 && !page->pager()->isSliding(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    // There is no change to wait for when nothing should happen, so the test lets 400 ms pass,
    // longer than the 300 ms slide, and then looks at the index.
    settle(400);
    EXPECT_EQ(page->pager()->currentIndex(), 1) << "no page past the last";

    // The focus is put back on the last tab, because the Ctrl+arrow steps may have left it
    // elsewhere. One Tab from here must reach the logout button.
    page->tab(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->tab(1), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page->logoutBar()->button());
    QTest::keyClick(page->logoutBar()->button(), Qt::Key_Return);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("masterLogoutText")->text(),
              "Are you sure you want to log out? Your device will be reset and data will be cleared from this device.");
    EXPECT_FALSE(sheet->findChild<QLabel*>("masterLogoutText")->property("warning").toBool()) << "grey, no warning";
    expectLabelsWhole(sheet, "the confirmation");
    shootPage("business_profile_confirmation_1280.png");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<MasterLogoutConfirmationDialog*>() == nullptr; }));
    // Gives a reset wrongly started by Escape the time to reach the simulator before the requests
    // are counted.
    settle(100);
    EXPECT_EQ(resets(), 0u);
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());
    EXPECT_EQ(topPage(), page) << "Escape closed the confirmation alone";
}

// A restaurant manager first meets the running table, settles it, then
// resets the device: the back office first, the wipe next, then the old
// store's tray, display, holders and printers, and "/login" with nothing kept.
TEST_F(BusinessProfileTest, ARestaurantTillSettlesItsTableThenResetsTheDeviceAndStartsAsNew) {
    allowMasterLogout();
    storeChain();
    beARestaurantTill();
    zt_core::OrderDTO running;
    running.orderID = QStringLiteral("TABLE-5");
    running.tableID = 5;
    running.orderType = QStringLiteral("DINE_IN");
    // The status is what makes this table block the logout: once it is changed to COMPLETED
    // further down, the same press goes through to the confirmation.
    running.orderStatus = QStringLiteral("ORDER_RUNNING");
    running.customerDetails = QStringLiteral("{}");
    running.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
    const auto orders = use<zt_database::OrderDao>();
    zt_testing::await(orders->insertDto(running));
    queueOfflineWork(3);
    setRodiHooks();
    DsrDesktopHost& dsr = DsrDesktopHost::instance();
    // The tray follows the session each time this is called. Here it comes up because the till is
    // signed in; the same call after the wipe must leave it down.
    zt_testing::await(dsr.updateVisibility());
    ASSERT_TRUE(dsr.isSetUp()) << "signed in: the tray icon is up";
    // Switched on so that the release has something to switch off; otherwise the later checks that
    // it is disabled would prove nothing.
    CustomerDisplayService::instance().setEnabled(true);

    BusinessProfilePage* page = openPage(800);
    ASSERT_NE(page, nullptr);
    auto* printers = scope->holder<GetPrinterCubit>();
    // The printers are loaded first, so that the return to GetPrinterInitial after the wipe is a
    // real change of state.
    zt_testing::await(printers->getPrinters());
    ASSERT_TRUE(std::holds_alternative<GetPrinterResult>(printers->state()));
    auto* day = scope->holder<DayInfoCubit>();

    press(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("overlay_dialog") != nullptr; }));
    QWidget* dialog = visibleOverlay("overlay_dialog");
    EXPECT_EQ(dialog->findChild<QLabel*>("alertMessage")->text(),
              "Some orders are still in progress. Please settle all active orders before Master logout.");
    QTest::mouseClick(dialog->findChild<QPushButton*>("alertPositiveButton"), Qt::LeftButton);
    settle();
    // Zero wait: the events have settled already, so a sheet opened behind the alert would be
    // there by now.
    EXPECT_EQ(confirmation(0), nullptr);

    // Settled: the next press goes on to the confirmation, which names the queued work in red.
    zt_testing::await(orders->updateOrderStatus(QStringLiteral("TABLE-5"), QStringLiteral("COMPLETED")));
    press(page);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    auto* warning = sheet->findChild<QLabel*>("masterLogoutText");
    EXPECT_EQ(warning->text(),
              "You have 3 pending offline orders that haven't been synced yet. Logging out will prevent them from "
              "syncing until you log back in. Do you still want to log out?");
    EXPECT_TRUE(warning->property("warning").toBool());
    EXPECT_TRUE(warning->styleSheet().contains("#D32F2F")) << "in red";
    expectLabelsWhole(sheet, "the warning at 800");
    shootPage("business_profile_confirmation_800.png");

    // What each effect finds done before it: the order of the release.
    QStringList effects;
    // Runs inside the holders' stateChanged, so it sees the till as it is at that very moment: by
    // the time a holder is reset, the session is wiped and the tray and the display are down.
    // Checking after "/login" could not tell the order.
    const auto note = [&](const QString& what) {
        effects << what;
        if (what != QLatin1String("device released")) {
            EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value()) << what.toStdString();
        }
        EXPECT_FALSE(dsr.isSetUp()) << what.toStdString();
        EXPECT_FALSE(CustomerDisplayService::instance().isEnabled()) << what.toStdString();
    };
    // Success of the logout request marks the point between the two halves: the back office has
    // been asked once, while the session is still whole.
    QObject::connect(&page->logoutBar()->logoutCubit(), &zt_core::StateNotifier::stateChanged, page, [&] {
        if (std::holds_alternative<zt_auth::LogoutSuccess>(page->logoutBar()->logoutCubit().state())) {
            effects << "device released";
            EXPECT_EQ(resets(), 1u);
            EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value()) << "nothing wiped yet";
        }
    });
    // Both holders are watched only from here, after getPrinters() has ended. Connected earlier,
    // the printers' own loading would be noted as a reset and the list of effects would not match.
    QObject::connect(day, &zt_core::StateNotifier::stateChanged, scope, [&] { note("day reset"); });
    QObject::connect(printers, &zt_core::StateNotifier::stateChanged, scope, [&] { note("printers reset"); });
    bool lockedWhileBusy = false;
    // The lock is read at the moment the bar turns busy, since by the end of the test the page is
    // no longer in that state.
    QObject::connect(page->logoutBar(), &MasterLogoutBar::busyChanged, page, [&](bool busy) {
        if (busy) lockedWhileBusy = page->property("barrierLocked").toBool();
    });
    QTest::mouseClick(sheet->findChild<QPushButton*>("masterLogoutReset"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 10000));
    EXPECT_TRUE(lockedWhileBusy);
    EXPECT_EQ(effects, (QStringList{"device released", "day reset", "printers reset"}));
    EXPECT_EQ(office->requests("POST", "v1/merchant/*/resetDevice").back().path, "v1/merchant/11/resetDevice");
    // As new: no preferences, no session, no queued work, no rows; the tray,
    // the display and the printers gone, and a refresh brings none back.
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QStringLiteral("initial_sync")));
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QStringLiteral("store_id")));
    EXPECT_FALSE(zt_auth::SessionManager::instance().token().has_value());
    EXPECT_TRUE(zt_testing::await(use<zt_database::SyncOutboxDao>()->getPendingTasks()).empty());
    EXPECT_TRUE(zt_testing::await(orders->getAll()).empty());
    EXPECT_TRUE(std::holds_alternative<GetPrinterInitial>(printers->state()));
    EXPECT_FALSE(CustomerDisplayService::instance().isEnabled());
    // Asks for the tray once more with no session left: a refresh that arrives after the logout
    // must not bring the old store's icon back.
    zt_testing::await(dsr.updateVisibility());
    EXPECT_FALSE(dsr.isSetUp());
    EXPECT_FALSE(dsr.isWindowOpen());
}

// The back office unreachable or refusing, then a wipe that fails after it
// released the device: the till stays signed in and the button stays.
TEST_F(BusinessProfileTest, AFailedResetOrWipeKeepsTheTillSignedInAndTheButtonForAnotherPress) {
    allowMasterLogout();
    storeChain();
    queueOfflineWork(1);
    setRodiHooks();
    BusinessProfilePage* page = openPage();
    ASSERT_NE(page, nullptr);
    // Gives false when no sheet comes, so that the caller's ASSERT_TRUE ends the test. ASSERT
    // macros return without a value and cannot be used inside a lambda that returns bool.
    const auto resetAndConfirm = [&] {
        press(page);
        MasterLogoutConfirmationDialog* sheet = confirmation();
        if (!sheet) return false;
        QTest::mouseClick(sheet->findChild<QPushButton*>("masterLogoutReset"), Qt::LeftButton);
        return true;
    };
    // Two ways to fail: the first drops the request for the right store, the second injects no
    // fault and asks for store 99, which the simulator refuses by itself.
    struct Refusal {
        const char* fault;
        qint64 storeId;
    } refusals[] = {
        {"POST v1/merchant/*/resetDevice=drop", 11},  // unreachable
        {nullptr, 99},                                // "Store not found"
    };
    size_t asked = 0;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.storeId);
        office->clearFaults();
        if (r.fault) office->addFault(QString::fromLatin1(r.fault));
        // The request takes its store from the session, so this alone decides which one is asked
        // for. It is put back to 11 after the loop.
        zt_auth::SessionManager::instance().setStoreID(r.storeId);
        bool sawProgress = false;
        // The progress and the lock exist only while the request runs, so they are read on the
        // loading state. The connection is cut in each pass, because the lambda writes to a
        // variable that ends with the pass.
        auto watch = QObject::connect(&page->logoutBar()->logoutCubit(), &zt_core::StateNotifier::stateChanged, page, [&] {
            if (std::holds_alternative<zt_auth::LogoutLoading>(page->logoutBar()->logoutCubit().state())) {
                sawProgress = page->findChild<QWidget*>("masterLogoutProgress")->isVisibleTo(page) &&
                              page->property("barrierLocked").toBool();
            }
        });
        ASSERT_TRUE(resetAndConfirm());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't log you out."); }, 10000));
        // The last pass leaves its count here as the base for the steps below: asked + 1 after the
        // failed wipe, asked + 2 after the press that succeeds.
        asked = resets();
        QObject::disconnect(watch);
        EXPECT_TRUE(sawProgress);
        EXPECT_TRUE(page->logoutBar()->button()->isVisibleTo(page));
        EXPECT_FALSE(page->property("barrierLocked").toBool());
        EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value());
        EXPECT_EQ(zt_testing::await(use<zt_database::SyncOutboxDao>()->getPendingTasks()).size(), 1u) << "untouched";
        // Both passes wait for the same text, so the second would be satisfied at once by the
        // first one's snack bar if that were still showing.
        settle(4500);  // the snack bar goes
    }
    office->clearFaults();
    zt_auth::SessionManager::instance().setStoreID(11);

    // Released, then the wipe cannot write: another connection holds the file.
    const auto db = database();
    // With a short busy timeout the blocked wipe gives up after about 100 ms and not after the
    // default wait. The default is restored before the last press.
    db->connection().setBusyTimeout(100);
    const std::string file = zt_testing::await(db->run([](SQLite::Database& sql) { return sql.getFilename(); }));
    auto other = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE);
    // IMMEDIATE takes SQLite's write lock at once, without writing anything. Other connections can
    // still read, so the logout gets through its checks and fails only where the wipe has to
    // write.
    other->exec("BEGIN IMMEDIATE");
    ASSERT_TRUE(resetAndConfirm());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (const QString& text : snackBars()) {
            // Only the start is compared, since the rest of the message is the detail of the
            // failure.
            if (text.startsWith("Failed to clear local database: ")) return true;
        }
        return false;
    }, 10000));
    EXPECT_EQ(resets(), asked + 1) << "released at the back office";
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value()) << "still signed in";
    EXPECT_NE(rodiRouter()->location(), "/login");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->logoutBar()->button()->isVisibleTo(page); }));
    EXPECT_FALSE(page->property("barrierLocked").toBool());
    // The lock has to go before the button is pressed again, or the second wipe would fail like
    // the first.
    other->exec("ROLLBACK");
    other.reset();
    db->connection().setBusyTimeout(zt_database::DatabaseConnection::defaultBusyTimeoutMs);

    // The button again: every guard and the reset run again, and this time it goes through.
    ASSERT_TRUE(resetAndConfirm());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 10000));
    EXPECT_EQ(resets(), asked + 2);
}

// The chain page alone, as the home's navigation opens it: a page of its own
// with its own holder, closed by its back arrow.
TEST_F(BusinessProfileTest, TheChainPageOpensAloneWithItsOwnHolder) {
    storeStore();
    storeChain();
    // A fresh till shows "-" in this row, so the ID found below shows that the page reads the
    // stored setting.
    zt_core::SettingHelper::setLastOrderID(QStringLiteral("OR-11-7-3"));
    openHome(800);
    QWidget* home = topPage();
    zt_logging::runGuarded(ChainDetailPage::navigate(home), QStringLiteral("test"));
    // A QPointer, because closing the page may delete it: the last check accepts either a page
    // that is gone or one that is merely hidden.
    QPointer<ChainDetailPage> chain = shown<ChainDetailPage>("chainDetailPage");
    ASSERT_FALSE(chain.isNull());
    EXPECT_NE(topPage(), home);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(chain); }));
    EXPECT_EQ(row(chain, "Last Order ID")->valueText()->text(), "OR-11-7-3");
    EXPECT_EQ(row(chain, "Company Name")->valueText()->text(), "Sellory Demo Chain");
    shootPage("chain_detail_page_800.png");
    QTest::mouseClick(shown<QWidget>("appBarBack"), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return topPage() == home; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return chain.isNull() || !chain->isVisible(); }));
}

// A back office that answers 200 but refuses in its body has not released
// the device: nothing is wiped and the till stays signed in.
TEST_F(BusinessProfileTest, AResetRefusedInsideA200WipesNothing) {
    allowMasterLogout();
    storeChain();
    queueOfflineWork(1);
    setRodiHooks();
    BusinessProfilePage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The HTTP status alone would pass for success; only "status": false in the body says no. The
    // till therefore has to read the body before it wipes anything.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/resetDevice"), 200,
                                                   R"({"status":false,"response":"Device is not registered"})"));
    press(page);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QPushButton*>("masterLogoutReset"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("We couldn't log you out."); }, 10000));
    // Leaves time for a wipe that should not come, so that the session, the preferences and the
    // queued task are not checked too early.
    settle(300);
    EXPECT_EQ(resets(), 1u);
    EXPECT_TRUE(zt_auth::SessionManager::instance().clientInfo().has_value()) << "still signed in";
    EXPECT_TRUE(use<zt_core::AppPreference>()->containKey(QStringLiteral("store_id")));
    EXPECT_EQ(zt_testing::await(use<zt_database::SyncOutboxDao>()->getPendingTasks()).size(), 1u) << "untouched";
    EXPECT_NE(rodiRouter()->location(), "/login");
    EXPECT_TRUE(page->logoutBar()->button()->isVisibleTo(page));
}

// A double tap or Enter held on "Master Logout", then on "Reset Device": one
// confirmation, one device reset, one wipe.
TEST_F(BusinessProfileTest, ADoubleTapOrEnterHeldResetsTheDeviceOnce) {
    allowMasterLogout();
    storeChain();
    setRodiHooks();
    BusinessProfilePage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The answer is held back 600 ms, so that the repeated keys and the extra click below arrive
    // while the first reset is still running.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/resetDevice=delay:600")));
    QWidget* button = page->logoutBar()->button();
    button->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // Presses without a release stand for a key held down. With the two clicks before them that
    // makes five requests for the confirmation, of which one may open.
    for (int i = 0; i < 3; ++i) QTest::keyPress(button, Qt::Key_Return, {}, 0);
    ASSERT_NE(confirmation(), nullptr);
    settle(500);
    EXPECT_EQ(scope->findChildren<MasterLogoutConfirmationDialog*>().size(), 1u) << "one confirmation";
    // Enter held on the sheet's "Reset Device".
    MasterLogoutConfirmationDialog* sheet = confirmation();
    auto* reset = sheet->findChild<QPushButton*>("masterLogoutReset");
    reset->setFocus(Qt::TabFocusReason);
    QTest::keyPress(reset, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) {
        // The focus is looked up anew each time, because the sheet may close after the first Enter
        // and hand it to another widget, which then gets the rest of the held key. Five rounds of
        // 20 ms fit well inside the 600 ms delay.
        QWidget* focused = QApplication::focusWidget();
        if (focused) QTest::sendKeyEvent(QTest::KeyAction::Press, focused, Qt::Key_Return, QString(), {}, 0);
        settle(20);
    }
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyRelease(focused, Qt::Key_Return);
    // One more click on the page's own button, behind the sheet, while the reset is under way: it
    // must not start a second round.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 10000));
    // Longer than the delayed answer, so that a second reset begun late would have shown itself
    // before the count.
    settle(800);
    EXPECT_EQ(resets(), 1u) << "one device reset";
    EXPECT_EQ(scope->findChildren<MasterLogoutConfirmationDialog*>().size(), 0u);
}

// Escape and a tap beside the sheet while the device is being reset: the page
// stays, and the wipe follows the release.
TEST_F(BusinessProfileTest, EscapeOrATapBesideDuringTheResetLeavesThePageAndTheWipeFollows) {
    allowMasterLogout();
    storeChain();
    queueOfflineWork(2);
    setRodiHooks();
    BusinessProfilePage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/resetDevice=delay:800")));
    press(page);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QPushButton*>("masterLogoutReset"), Qt::LeftButton);
    // The keys and the tap mean something only while the reset runs, so the busy state is waited
    // for first; the 800 ms delay keeps it open long enough.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->logoutBar()->isBusy(); }, 3000));
    QPointer<BusinessProfilePage> alive(page);
    // Escape goes both to the focused widget and to the page itself, so the page is covered
    // wherever the focus went when the sheet closed.
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Escape);
    QTest::keyClick(page, Qt::Key_Escape);
    if (QWidget* beside = scope->childAt(QPoint(100, 400))) QTest::mouseClick(beside, Qt::LeftButton);
    settle(100);
    // The guard pointer is tested before the page is touched again: had Escape closed the page,
    // the plain pointer could be dangling. Only 100 ms have been let pass, so the reset should
    // still be waiting for its answer.
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(topPage(), page) << "the page stays while the reset runs";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 10000));
    EXPECT_FALSE(zt_auth::SessionManager::instance().clientInfo().has_value());
    EXPECT_TRUE(zt_testing::await(use<zt_database::SyncOutboxDao>()->getPendingTasks()).empty());
}

// The keyboard alone confirms: Tab from the sheet reaches "Reset Device",
// Enter resets the device once and the till lands on "/login".
TEST_F(BusinessProfileTest, TheKeyboardAloneConfirmsTheReset) {
    allowMasterLogout();
    storeChain();
    setRodiHooks();
    BusinessProfilePage* page = openPage(800);
    ASSERT_NE(page, nullptr);
    page->logoutBar()->button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->logoutBar()->button(), Qt::Key_Return);
    MasterLogoutConfirmationDialog* sheet = confirmation();
    ASSERT_NE(sheet, nullptr);
    settle(100);
    auto* reset = sheet->findChild<QPushButton*>("masterLogoutReset");
    // At most four Tabs, stopping as soon as the button has the focus, so the test does not depend
    // on its exact place in the order. When nothing has the focus, the key goes to the sheet.
    for (int i = 0; i < 4 && QApplication::focusWidget() != reset; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), reset) << "Tab reaches \"Reset Device\"";
    QTest::keyClick(reset, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rodiRouter()->location() == "/login"; }, 10000));
    EXPECT_EQ(resets(), 1u);
}
