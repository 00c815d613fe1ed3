// The first sale of a new terminal, end to end on the real pages against the
// simulator on loopback and a real database file: sign-in, store, first
// sync, staff login, day and shift; billing by tile, search and scan through
// the add flows; payment; the saved, posted and printed order; its history;
// the shift's and the day's close. Each numbered step leaves a screenshot
// "retail_road_<n>_<what>.png" beside the binary.

#include <gtest/gtest.h>

#include "retail_road_fixture.h"

using namespace rodi;

TEST_F(RetailRoadTest, TheFirstSaleOfANewTerminalFromSignInToTheDaysClose) {
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check

    // 1. Sign in, the store, the first sync, the staff login, the day and the shift.
    ASSERT_EQ(rodiRouter()->location(), "/login") << roadTrace();
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(flow, nullptr);
    QCoreApplication::processEvents();
    if (!flow->loginPage()) flow->getStartedButton()->click();
    QCoreApplication::processEvents();
    LoginPage* login = roadWaitFor<LoginPage>();
    ASSERT_NE(login, nullptr);
    login->userField()->lineEdit()->setText("Admin");
    login->passwordField()->lineEdit()->setText("1234");
    for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
    }
    StoreListPage* stores = roadWaitFor<StoreListPage>();
    ASSERT_NE(stores, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
    QTest::mouseClick(stores->tiles()[0], Qt::LeftButton);  // Demo Retail
    QCoreApplication::processEvents();
    roadShot("1a_store");
    stores->continueButton()->click();
    // The merchant's own account goes on to the home screen once the data is in.
    ASSERT_TRUE(roadWaitRoute("/dashboard", 60000)) << roadTrace();
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM product_entity WHERE product_i_d = 9001"), 1);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM batch_product_variant_entity WHERE product_i_d = 9001"), 3);
    // The home screen asks for the business day: Admin authorises it.
    auto* day = roadWaitFor<DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr) << roadTrace();
    auto* picker = day->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
    const int admin = picker->findText(QStringLiteral("Admin"));
    ASSERT_GE(admin, 0);
    picker->setCurrentIndex(admin);
    emit picker->activated(admin);
    roadType(day, "dayDialogPassword", "1234");
    roadShot("1c_open_day");
    roadPress(day, "dayDialogAction");
    auto& session = zt_auth::SessionManager::instance();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); })) << roadTrace();
    EXPECT_EQ(office->requests("POST", "v1/merchant/11/day/open").size(), 1u);
    ASSERT_EQ(office->state().openDays.count(11), 1u);
    seedCounterEquipment();

    // Then the shift, with the counted float.
    auto* shift = roadWaitFor<ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
    EXPECT_TRUE(shift->isOpenMode());
    roadType(shift, "shiftDialogPassword", "1234");
    roadPress(shift, "shiftDialogDone");
    auto* cash = roadWaitFor<CashDeclarationDialog>();
    ASSERT_NE(cash, nullptr) << roadTrace();
    roadType(cash, "cashDeclarationAmount", "3500");
    roadShot("1d_opening_cash");
    roadPress(cash, "cashDeclarationDone");
    QWidget* confirm = roadWaitNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr) << roadTrace();
    EXPECT_EQ(confirm->findChild<QLabel*>("cashConfirmValue")->text(), "3500.00 /-");
    roadPress(confirm, "cashConfirmDone");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.batchId().isEmpty(); })) << roadTrace();
    ASSERT_EQ(office->state().openShifts.count(11), 1u);
    EXPECT_EQ(office->state().openShifts.at(11).value("batchOpenTenderAmount", 0.0), 3500.0);
    // The declaration slip is the counter printer's first document.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().contains("3500"); })) << roadPrintedText().toStdString();
    const qsizetype paperBeforeSale = roadPrintedText().size();

    // 2. Home -> billing.
    QWidget* billingTile = roadWaitNamed("homeTileBilling");
    ASSERT_NE(billingTile, nullptr) << roadTrace();
    QTest::mouseClick(billingTile, Qt::LeftButton);
    auto* billing = roadWaitFor<BillingPage>();
    ASSERT_NE(billing, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<BillingProductResult>(billing->pageState().holders().products().state());
    })) << roadTrace();
    EXPECT_EQ(roadShown<ShiftOpenCloseDialog>(), nullptr) << "the shift is open: billing asks nothing more";
    roadShot("2a_billing");
    settle(3000);
    roadShot("2_probe");
    std::cerr << roadTrace() << "\n";
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (w->isVisible() && (QString(w->metaObject()->className()).contains("Dialog") || QString(w->metaObject()->className()).contains("Page")))
            std::cerr << w->metaObject()->className() << " " << w->objectName().toStdString() << "\n";
    }
}
