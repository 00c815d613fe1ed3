// The terminal's settings, its customer display and its sync, each walked
// from the real sign-in to the billing page and on through the pages a
// cashier opens from there: the settings hub and its pages, the display's
// window process, the manual sync page and the drawer's backup badge. Each
// result is read from what the simulator recorded, the loopback printer's
// paper and the database file. Pictures "retail_road_day<n>_<step>.png".

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>

#include "customer_display_road_window.h"
#include "retail_road_fixture.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/manual_sync/backup_status_badge.h"
#include "rodi/app/ui/manual_sync/manual_sync_page.h"
#include "rodi/app/ui/manual_sync/sync_details_sheet.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "rodi/app/ui/settings/language/language_selection_dialog.h"
#include "rodi/app/ui/settings/printer/add_printer_page.h"
#include "rodi/app/ui/settings/printer/printer_setting_page.h"
#include "rodi/app/ui/settings/shortcuts/record_shortcut_dialog.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"
#include "rodi/app/ui/settings/weighing_scale/weighing_scale_setting_page.h"
#include "rodi/domain/settings/printer/printer_settings_cubits.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"

using namespace rodi;

namespace {

// The program keeps one shortcut manager for its run: a road that re-binds a
// key gives the next road the defaults back, also when it stops half-way.
struct DayRoadShortcutsReset {
    ~DayRoadShortcutsReset() { rodiShortcutManager().resetAll(); }
};

// The widest printed line of a document, in columns.
qsizetype dayRoadWidest(const QStringList& lines) {
    qsizetype widest = 0;
    for (const QString& line : lines) widest = std::max(widest, line.size());
    return widest;
}

// The grid's first product sold by the piece at a price (the store's
// catalogue starts with a free festive pack).
zt_core::Product dayRoadPricedProduct(BillingStateHolders& holders) {
    for (const zt_core::Product& product : *holders.products().products()) {
        if (product.price > 0) return product;
    }
    ADD_FAILURE() << "no priced product on the grid";
    return holders.products().products()->front();
}

}  // namespace

// Road 5: the counter printer's paper set to 58 mm, the scale page, the
// language switched and back, and "open payment" re-bound (a taken key
// refused first); the next sale opens its payment by the new key and its
// receipt comes out 58 mm wide.
TEST_F(RetailRoadTest, TheDaysSettingsChangedThroughThePagesAreUsedByTheNextSale) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    DayRoadShortcutsReset shortcutsBack;
    // The shift's declaration slip, as the store's printer came: 80 mm.
    ASSERT_FALSE(roadPrinted().empty());
    EXPECT_GT(dayRoadWidest(roadPrinted().back()), 32) << roadPrintedText().toStdString();

    // 1. The settings hub from the billing page's drawer.
    const auto openHub = [&] {
        HardwareSettingPage* hub = nullptr;
        roadDrawerEntry("billingDrawerButton", "Settings", QStringLiteral("General Settings"));
        zt_testing::spinUntil([&] { return (hub = roadShown<HardwareSettingPage>()) != nullptr; });
        return hub;
    };
    HardwareSettingPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    roadShot("day5a_hub");

    // 2. The printer: the counter's card, its paper 58 mm, saved.
    QTest::mouseClick(hub->entry(QStringLiteral("Printer")), Qt::LeftButton);
    QWidget* card = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        card = nullptr;
        for (auto* label : scope->findChildren<QLabel*>(QStringLiteral("printerCardName"))) {
            if (label->isVisible() && label->text() == QLatin1String("Counter")) card = label->parentWidget();
        }
        return card != nullptr;
    })) << roadTrace();
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    auto* form = roadWaitFor<AddPrinterPage>();
    ASSERT_NE(form, nullptr) << roadTrace();
    // Discovery ends first (the form is drawn again with its answer).
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !form->deviceLoaderCubit().isLoading(); }, 30000)) << roadTrace();
    settle(100);
    // It scanned the road's loopback range, whatever network the machine has.
    EXPECT_EQ(roadProbed.size(), 254) << roadProbed.join(' ').toStdString();
    for (const QString& host : roadProbed) EXPECT_TRUE(QHostAddress(host).isLoopback()) << host.toStdString();
    ASSERT_TRUE(form->selectedDevice().has_value()) << "the stored printer's address is kept " << roadTrace();
    // The form draws its choices again after each one: the 58 mm choice as shown now.
    const auto narrow = [&]() -> QRadioButton* {
        QRadioButton* found = nullptr;
        for (auto* radio : form->findChildren<QRadioButton*>(QStringLiteral("printerSizeChoice"))) {
            if (radio->isVisible() && radio->text() == QLatin1String("58mm")) found = radio;
        }
        return found;
    };
    ASSERT_NE(narrow(), nullptr);
    EXPECT_FALSE(narrow()->isChecked()) << "the store's printer came with 80 mm";
    QTest::mouseClick(narrow(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return narrow() && narrow()->isChecked(); })) << roadTrace();
    roadShot("day5b_printer_58mm");
    office->clearRequests();
    QPointer<AddPrinterPage> saving(form);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("savePrinterButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saving.isNull(); }, 15000)) << roadTrace();
    const auto updates = office->requests("POST", QStringLiteral("v1/merchant/*/updatePrinter"));
    ASSERT_EQ(updates.size(), 1u) << roadTrace();
    const zt_core::Json sent = zt_core::parseJsonText(updates[0].body.toStdString());
    EXPECT_EQ(sent.value("printSize", ""), "58");
    EXPECT_EQ(sent.value("printerName", ""), "Counter");
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM printers WHERE print_size = '58'"), 1);
    // The next pages' pictures come once the save's confirmation has left.
    ASSERT_TRUE(roadAlertLeft(QStringLiteral("The printer was updated successfully."))) << roadTrace();
    roadClick("appBarBack");

    // 3. The scale page: this machine offers no scale, the page says so.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return hub->isVisible(); })) << roadTrace();
    QTest::mouseClick(hub->entry(QStringLiteral("Weighing Scale")), Qt::LeftButton);
    ASSERT_NE(roadWaitNamed("weighingScaleSettingPage"), nullptr) << roadTrace();
    roadShot("day5c_scale");
    roadClick("appBarBack");

    // 4. The language: another offered one, then English again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return hub->isVisible(); })) << roadTrace();
    // The chosen tile's native name; empty when none was offered.
    const auto chooseLanguage = [&](const std::function<bool(const QString&)>& wanted) -> QString {
        QTest::mouseClick(hub->entry(QStringLiteral("Language")), Qt::LeftButton);
        auto* dialog = roadWaitFor<LanguageSelectionDialog>();
        if (!dialog) return {};
        LanguageTile* tile = nullptr;
        zt_testing::spinUntil([&] {
            for (LanguageTile* t : dialog->tiles()) {
                if (!tile && wanted(t->code())) tile = t;
            }
            return tile != nullptr;
        });
        if (!tile) return {};
        const QString name = tile->findChild<QLabel*>(QStringLiteral("languageNativeName"))->text();
        // No catalogue but English has its texts yet: the tile says so.
        const bool english = tile->code() == QLatin1String("en");
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("languageFallbackNote")) != nullptr, !english) << name.toStdString();
        if (!english) {
            // The dialog's rows laid out at their own height, not mid-opening.
            zt_testing::spinUntil([&] { return tile->isVisible() && tile->height() >= tile->sizeHint().height(); });
            roadShot(QStringLiteral("day5d_languages"));
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        // The dialog and the hub it came from close.
        zt_testing::spinUntil([&] { return roadShown<HardwareSettingPage>() == nullptr; });
        return name;
    };
    const QString other = chooseLanguage([](const QString& code) { return code != QLatin1String("en"); });
    ASSERT_FALSE(other.isEmpty()) << "a second language is offered " << roadTrace();
    ASSERT_EQ(topPage(), billing) << roadTrace();
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    EXPECT_TRUE(hub->entry(QStringLiteral("Language"))->subtitle().startsWith(other))
        << hub->entry(QStringLiteral("Language"))->subtitle().toStdString();
    roadShot(QStringLiteral("day5e_language_chosen"));
    ASSERT_FALSE(chooseLanguage([](const QString& code) { return code == QLatin1String("en"); }).isEmpty()) << roadTrace();
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    EXPECT_FALSE(hub->entry(QStringLiteral("Language"))->subtitle().contains(other))
        << hub->entry(QStringLiteral("Language"))->subtitle().toStdString();

    // 5. "Open payment" re-bound: Hold Sale's key is refused, Ctrl+Shift+J taken.
    QTest::mouseClick(hub->entry(QStringLiteral("Keyboard Shortcuts")), Qt::LeftButton);
    auto* shortcuts = roadWaitFor<ShortcutSettingsPage>();
    ASSERT_NE(shortcuts, nullptr) << roadTrace();
    ShortcutRow* row = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (row = shortcuts->row(QStringLiteral("open_payment"))) != nullptr; }));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    auto* record = roadWaitFor<RecordShortcutDialog>();
    ASSERT_NE(record, nullptr) << roadTrace();
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::keyClick(record->captureBox(), Qt::Key_H, ctrlShift);
    EXPECT_EQ(record->errorText(), QStringLiteral("This combination is already used by another shortcut."));
    EXPECT_FALSE(record->canSave());
    roadShot("day5f_shortcut_taken");
    QTest::keyClick(record->captureBox(), Qt::Key_J, ctrlShift);
    EXPECT_TRUE(record->errorText().isEmpty()) << record->errorText().toStdString();
    ASSERT_TRUE(record->canSave()) << record->shownCombination().toStdString();
    roadClick("recordShortcutSave");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        ShortcutRow* now = shortcuts->row(QStringLiteral("open_payment"));
        return now && now->chip()->text() == QLatin1String("Ctrl + Shift + J");
    })) << roadTrace();
    roadShot("day5g_shortcut_rebound");
    roadClick("appBarBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return hub->isVisible(); })) << roadTrace();
    roadClick("appBarBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() == billing; })) << roadTrace();

    // 6. The next sale: a tile, the new key opens the payment, cash.
    BillingStateHolders& holders = billing->pageState().holders();
    const qint64 id = dayRoadPricedProduct(holders).id;
    QTest::mouseClick(billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; }));
    billing->scaffold()->searchField()->lineEdit()->setFocus();
    const std::size_t paperBefore = printer->connections().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, ctrlShift);
    PaymentPage* payment = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        payment = roadShown<PaymentPage>();
        return payment && payment->paymentView() && payment->paymentView()->isLoaded();
    })) << "Ctrl+Shift+J opens the payment " << roadTrace();
    roadShot("day5h_payment_by_key");
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadPrintedText().contains("Tax Invoice") &&
               printer->closedCount() == static_cast<int>(printer->connections().size());
    }, 20000)) << roadPrintedText().toStdString();
    roadShot("day5i_sold");
    ASSERT_EQ(office->state().orders.size(), 1u) << "booked once";

    // The receipt laid out for 58 mm paper: its rules and columns 32 wide,
    // nothing near the 48 of 80 mm.
    const std::vector<QStringList> documents = roadPrinted();
    QStringList receipt;
    for (std::size_t i = paperBefore; i < documents.size(); ++i) {
        if (documents[i].join(QLatin1Char('\n')).contains(QStringLiteral("Tax Invoice"))) receipt = documents[i];
    }
    ASSERT_FALSE(receipt.isEmpty()) << roadPrintedText().toStdString();
    int rules = 0;
    for (const QString& line : receipt) {
        if (line.count(QLatin1Char('-')) != line.size()) continue;
        ++rules;
        EXPECT_EQ(line.size(), 32);
    }
    EXPECT_GT(rules, 2);
    EXPECT_LT(dayRoadWidest(receipt), 40) << receipt.join(QLatin1Char('\n')).toStdString();
}

// Road 6: the customer display switched on in the settings hub opens its
// window process, which follows the cart, the payment and the sale's success.
TEST_F(RetailRoadTest, TheCustomerDisplaySwitchedOnInSettingsFollowsTheCartThePaymentAndTheSuccess) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    // The window is this build's program, as the program's own start names itself.
    rodi_road::CustomerDisplayRoadWindow window;
    EXPECT_FALSE(window.display.isEnabled());

    roadDrawerEntry("billingDrawerButton", "Settings", QStringLiteral("General Settings"));
    auto* hub = roadWaitFor<HardwareSettingPage>();
    ASSERT_NE(hub, nullptr) << roadTrace();
    ASSERT_FALSE(hub->displaySwitch()->isChecked());
    QTest::mouseClick(hub->displaySwitch(), Qt::LeftButton);
    ASSERT_TRUE(window.shows("welcome")) << roadTrace();
    EXPECT_TRUE(window.display.isEnabled());
    ASSERT_TRUE(window.host->isWindowOpen());
    EXPECT_TRUE(hub->displaySwitch()->isChecked());
    roadShot("day6a_display_on");
    roadClick("appBarBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() == billing; })) << roadTrace();

    // The cart.
    BillingStateHolders& holders = billing->pageState().holders();
    const zt_core::Product first = dayRoadPricedProduct(holders);
    QTest::mouseClick(billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(first.id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; })) << roadTrace();
    ASSERT_TRUE(window.shows("cart"));
    ASSERT_EQ(window.display.cart().size(), 1u);
    EXPECT_EQ(window.display.cart().front().name, first.name);
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return window.display.cartTotal() == holders.calculateCart().state().amountDetail.total();
    }));
    roadShot("day6b_cart");

    // The payment, its chosen tender, the success.
    PaymentPage* payment = roadProceedToPayment(billing);
    ASSERT_NE(payment, nullptr) << roadTrace();
    ASSERT_TRUE(window.shows("payment"));
    EXPECT_FALSE(window.display.methods().empty());
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_TRUE(window.shows("success"));
    EXPECT_TRUE(window.display.isSuccessLatched());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return roadPrintedText().contains("Tax Invoice") &&
               printer->closedCount() == static_cast<int>(printer->connections().size());
    }, 20000)) << roadPrintedText().toStdString();
    roadShot("day6c_success");
    ASSERT_EQ(office->state().orders.size(), 1u);

    // The next sale: the display greets the next customer.
    roadClick("orderSuccessMainButton");
    ASSERT_TRUE(window.shows("welcome")) << roadTrace();

    // Switched off in the hub: the window process ends.
    const qint64 pid = window.host->windowProcessId();
    roadDrawerEntry("billingDrawerButton", "Settings", QStringLiteral("General Settings"));
    hub = roadWaitFor<HardwareSettingPage>();
    ASSERT_NE(hub, nullptr) << roadTrace();
    ASSERT_TRUE(hub->displaySwitch()->isChecked()) << "the switch reads the stored choice";
    QTest::mouseClick(hub->displaySwitch(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }, 30000));
    EXPECT_FALSE(window.display.isEnabled());
}

// Road 7: one group's manual sync from the Sync Settings page, failing on the
// simulator's 500 and shown with its error, then run again; and the drawer's
// backup badge counting a sale kept while the network is gone, back to
// complete once the outbox has sent it.
TEST_F(RetailRoadTest, TheManualSyncShowsAFailingStepAndTheBackupBadgeCountsTheOutboxOffline) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    BillingPage* billing = openBillingThroughCounter();
    ASSERT_NE(billing, nullptr) << roadTrace();
    const auto drawerBadge = [&]() -> BackupStatusBadge* {
        roadClick("billingDrawerButton");
        QWidget* drawer = roadWaitNamed("navigationDrawer");
        return drawer ? drawer->findChild<BackupStatusBadge*>(QStringLiteral("backupStatusBadge")) : nullptr;
    };
    const auto closeDrawer = [&] {
        roadClick("drawerClose");
        return zt_testing::spinUntil([&] { return visibleOverlay("navigationDrawer") == nullptr; });
    };
    BackupStatusBadge* badge = drawerBadge();
    ASSERT_NE(badge, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return badge->complete(); })) << badge->countText().toStdString();
    EXPECT_EQ(badge->statusText(), "Backup Complete");
    ASSERT_TRUE(closeDrawer()) << roadTrace();

    // 1. The network goes as the cash is taken: the sale cannot be booked and is kept.
    BillingStateHolders& holders = billing->pageState().holders();
    const qint64 id = dayRoadPricedProduct(holders).id;
    QTest::mouseClick(billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; }));
    PaymentPage* payment = roadProceedToPayment(billing);
    ASSERT_NE(payment, nullptr) << roadTrace();
    // Gone both ways: the terminal sees no network, and nothing reaches the back office.
    setOnline(false);
    office->addFault(QStringLiteral("* **=drop"));
    ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
    OrderCreationErrorDialog* failure = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (failure = roadShown<OrderCreationErrorDialog>()) != nullptr; }, 20000))
        << roadTrace();
    roadShot("day7a_offline_sale");
    EXPECT_TRUE(office->state().orders.empty());
    QTest::keyClick(failure, Qt::Key_Escape);  // back: the sale is kept for the outbox
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<OrderCreationErrorDialog>() == nullptr; })) << roadTrace();
    // Kept, it is no longer the cart's: charged again, it would be booked twice.
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        const auto* lines = holders.cart().itemState();
        return !lines || lines->cartItems().empty();
    })) << roadTrace();
    const qint64 waiting = roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0");
    EXPECT_EQ(waiting, 1);

    // 2. The drawer's badge counts it.
    if (topPage() != billing) {
        ASSERT_TRUE(roadWaitRoute(QStringLiteral("/billing"))) << roadTrace();
    }
    badge = drawerBadge();
    ASSERT_NE(badge, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !badge->complete(); })) << roadTrace();
    EXPECT_EQ(badge->statusText(), "Backup Incomplete");
    EXPECT_EQ(badge->total() - badge->synced(), waiting);
    // Drawn as it counts, its count inside the drawer.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return badge->drawing() && badge->drawing()->isVisible(); })) << roadTrace();
    auto* count = badge->drawing()->findChild<QLabel*>(QStringLiteral("backupStatusCount"));
    ASSERT_NE(count, nullptr);
    QWidget* drawer = visibleOverlay("navigationDrawer");
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return count->isVisible() && count->mapTo(drawer, QPoint(count->width(), 0)).x() <= drawer->width();
    })) << "the count ends at " << count->mapTo(drawer, QPoint(count->width(), 0)).x() << " of " << drawer->width();
    const QString offlineCount = badge->countText();
    roadShot("day7b_badge_offline");

    // 3. The network is back: the outbox sends the sale, once; the badge is complete.
    office->clearFaults();
    setOnline(true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 60000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return badge->complete(); }, 30000)) << badge->countText().toStdString();
    EXPECT_EQ(badge->statusText(), "Backup Complete");
    EXPECT_TRUE(badge->countText().isEmpty());
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    roadShot("day7c_badge_back");

    // 4. The badge opens the manual sync page; the discounts group fails on a 500.
    QTest::mouseClick(badge->drawing(), Qt::LeftButton);
    ManualSyncPage* sync = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        sync = roadShown<ManualSyncPage>();
        return sync && sync->syncOptionCubit().steps().has_value();
    }, 15000)) << roadTrace();
    office->addFault(QStringLiteral("GET v1/merchant/*/discounts=status:500"));
    office->clearRequests();
    roadClick("syncGroupTile_1");
    const auto runEnded = [&] {
        const auto& state = sync->manualSyncCubit().state();
        return std::holds_alternative<ManualSyncOnComplete>(state) || std::holds_alternative<ManualSyncError>(state);
    };
    ASSERT_TRUE(zt_testing::spinUntil(runEnded, 30000)) << roadTrace();
    ASSERT_TRUE(std::holds_alternative<ManualSyncError>(sync->manualSyncCubit().state()));
    EXPECT_EQ(sync->statusText(), "We couldn't sync your data.");
    roadClick("manualSyncViewDetails");
    auto* details = roadWaitFor<SyncDetailsSheetContent>();
    ASSERT_NE(details, nullptr) << roadTrace();
    EXPECT_EQ(details->titleText(), "Discounts Details");
    QLabel* error = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        error = roadShownNamed<QLabel>(QStringLiteral("syncDetailsError"));
        return error != nullptr;
    })) << roadTrace();
    EXPECT_EQ(error->text(), "Injected fault");
    roadShot("day7d_sync_failed");
    QTest::keyClick(details, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<SyncDetailsSheetContent>() == nullptr; })) << roadTrace();

    // 5. The fault cleared, the group runs again and completes.
    EXPECT_GE(office->requests("GET", QStringLiteral("v1/merchant/*/discounts")).size(), 1u);
    office->clearFaults();
    office->clearRequests();
    roadClick("syncGroupTile_1");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<ManualSyncOnComplete>(sync->manualSyncCubit().state());
    }, 30000)) << roadTrace();
    EXPECT_EQ(sync->statusText(), "Sync Completed: Discounts");
    EXPECT_EQ(office->requests("GET", QStringLiteral("v1/merchant/*/discounts")).size(), 1u) << "the group's one download";
    roadShot("day7e_sync_completed");
    EXPECT_FALSE(offlineCount.isEmpty());
}

