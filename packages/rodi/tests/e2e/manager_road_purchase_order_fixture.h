/*
 * Walks the purchase order pages with simulated clicks and keys, for the tests that derive from
 * the fixture. orderScannedProduct chains openList, fillOrderForm and a scan, then returns the
 * products page that confirmOrder takes through the preview. The helpers act on whatever page is
 * shown at that moment, so they depend on this order and on starting from the hub. Waiting is done
 * by polling a condition, since the pages fill in as answers arrive.
 */
#pragma once

// The purchase order roads' steps: the hub's list, the order's header (the
// own store, one of its vendors, two recipients), the kept orders.

#include "manager_road_stock_fixture.h"

#include <QGuiApplication>
#include <QListView>
#include <QScreen>

#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "zt_widgets/textfields/multi_email_field.h"

namespace manager_road_purchase_order {

// The order of the two matters: the form's list is compared with this one as a whole, and the
// preview's text with its join.
inline const QStringList kRecipients{QStringLiteral("buyer@demo-retail.in"), QStringLiteral("accounts@demo-retail.in")};
inline const char* const kVendorName = "Hill Farms Supplies";
inline constexpr qint64 kVendorId = 41;

}  // namespace manager_road_purchase_order

using namespace manager_road_purchase_order;

// Adds steps but no fields of its own; the office, the window scope and the clock of a run come
// from the base classes.
class ManagerRoadPurchaseOrderTest : public ManagerRoadStockTest {
protected:
    // Returns a copy taken at the time of the call, so an order kept later needs a fresh call.
    std::vector<zt_core::Json> keptOrders() {
        return office->state().documents[QStringLiteral("purchaseOrder")];
    }
    // Reads the model rather than the painted rows, so orders scrolled out of view are included,
    // in row order.
    static QStringList listedIds(const PurchaseOrdersPage* page) {
        QStringList ids;
        for (int row = 0; row < page->listModel()->rowCount(); ++row) {
            ids << page->listModel()->index(row).data(PurchaseOrderListModel::IdRole).toString();
        }
        return ids;
    }
    // The hub's "Purchase Order" tile: the list of the device's orders of
    // today once it is answered (its rows, or its empty view: this terminal
    // has raised none before the road).
    PurchaseOrdersPage* openList(InventoryPage* hub) {
        // The tile is picked by position; the title check names the culprit if the hub's tiles are
        // ever reordered.
        InventoryMenuCard* tile = hub->tiles()[5];
        EXPECT_EQ(tile->title(), QStringLiteral("Purchase Order"));
        QTest::mouseClick(tile, Qt::LeftButton);
        PurchaseOrdersPage* list = nullptr;
        // The page can be on screen before its answer is in, so being shown is not enough: rows or
        // the empty view must be there too.
        authorisedUntil([&] {
            return (list = roadShown<PurchaseOrdersPage>()) &&
                   (list->listModel()->rowCount() > 0 || roadShownNamed<QWidget>(QStringLiteral("purchaseOrdersEmpty")));
        });
        return list;
    }
    // The order's header: the own store to deliver to, the first of its
    // vendors, two recipients; Next to its products.
    void fillOrderForm(CreatePurchaseOrderFormPage* form) {
        // A failed ASSERT returns from this function only, which is why it is void and why
        // orderScannedProduct asks HasFatalFailure after calling it.
        InventoryHubSelection* destination = form->destination();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->field()->isVisible(); }, 15000)) << roadTrace();
        destination->field()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(destination->field(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->sheetList() && destination->sheetList()->isVisible(); }));
        QListWidget* hubs = destination->sheetList();
        // Stays -1 when no row's text starts with the store's name, and the check after the loop
        // stops there.
        int own = -1;
        for (int i = 0; i < hubs->count(); ++i) {
            if (hubs->item(i)->text().startsWith(QStringLiteral("Demo Retail"))) own = i;
        }
        ASSERT_GE(own, 0) << "the own store is offered";
        hubs->setFocus();
        // currentRow() is -1 while no row is current, so one Down enters the list first. After
        // that at most one of the two loops runs: with the store at row 2, starting from row 0
        // takes two Downs, from row 3 one Up.
        if (hubs->currentRow() < 0) QTest::keyClick(hubs, Qt::Key_Down);
        while (hubs->currentRow() < own) QTest::keyClick(hubs, Qt::Key_Down);
        while (hubs->currentRow() > own) QTest::keyClick(hubs, Qt::Key_Up);
        QTest::keyClick(hubs, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->sheetList() == nullptr; }));
        ASSERT_EQ(destination->selectedHub()->id, 11);

        // The vendor sheet closed with none picked, by its close control and
        // by Escape: gone, the form's vendor still unset.
        for (const bool byEscape : {false, true}) {
            form->vendorField()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->vendorField(), Qt::Key_Return);
            VendorSelectionPage* shown = nullptr;
            ASSERT_TRUE(zt_testing::spinUntil([&] { return (shown = roadShown<VendorSelectionPage>()) != nullptr; }, 15000))
                << roadTrace();
            auto* close = shown->findChild<QPushButton*>(QStringLiteral("vendorSelectionClose"));
            ASSERT_NE(close, nullptr) << "the vendor sheet has a close control";
            // The button's corner is mapped into the sheet's coordinates, so this holds only if
            // the whole button lies within the sheet.
            EXPECT_TRUE(shown->rect().contains(QRect(close->mapTo(shown, QPoint(0, 0)), close->size())));
            // Taken before the sheet is closed: a QPointer turns null when its widget is
            // destroyed, while the raw pointer would dangle.
            const QPointer<VendorSelectionPage> going(shown);
            if (byEscape) {
                QTest::keyClick(shown->search(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(close, Qt::LeftButton);
            }
            // Gone for good (its result handed back), not only hidden.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return going.isNull(); })) << byEscape;
            // Gives a late result time to arrive, so that a vendor set after the sheet is gone
            // would still fail the check below.
            settle(50);
            EXPECT_FALSE(form->vendor().has_value()) << byEscape;
        }
        form->vendorField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->vendorField(), Qt::Key_Return);
        VendorSelectionPage* vendors = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (vendors = roadShown<VendorSelectionPage>()) && vendors->list()->count() == 2;
        }, 15000)) << "the retail store's two vendors " << roadTrace();
        shootBoth(QStringLiteral("manager_3p_vendors"));
        // The lower-case text must narrow the two vendors to one, so that Return has a single
        // candidate to pick.
        QTest::keyClicks(vendors->search(), QStringLiteral("hill"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return vendors->list()->count() == 1; }));
        QTest::keyClick(vendors->search(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); })) << roadTrace();
        EXPECT_EQ(form->vendorField()->text(), QString::fromLatin1(kVendorName));

        QLineEdit* box = form->emails()->inputBox();
        box->setFocus();
        // Return after each address closes it off; without it the second would be typed onto the
        // end of the first.
        for (const QString& address : kRecipients) {
            QTest::keyClicks(box, address);
            QTest::keyClick(box, Qt::Key_Return);
        }
        ASSERT_EQ(form->emails()->emails(), kRecipients) << "Enter commits each as a chip";
        expectRecipientsShareARow(form->emails());
        shootBoth(QStringLiteral("manager_3p_order_form"));
        auto* next = form->findChild<QPushButton*>(QStringLiteral("purchaseOrderFormNext"));
        ASSERT_NE(next, nullptr);
        // Does not wait for the products page; orderScannedProduct polls for it.
        QTest::mouseClick(next, Qt::LeftButton);
    }
    // The two recipients' chips side by side in the sheet, each whole inside
    // its box, at 1280 and at 800 px.
    void expectRecipientsShareARow(zt_widgets::MultiEmailTextField* field) {
        const QSize wide = scope->size();
        for (const int width : {1280, 800}) {
            scope->resize(width, wide.height());
            settle(150);
            QList<QWidget*> chips;
            // findChildren returns hidden chips as well, so those are left out before counting.
            for (QWidget* chip : field->findChildren<QWidget*>(QStringLiteral("emailChip"))) {
                if (chip->isVisibleTo(field)) chips << chip;
            }
            ASSERT_EQ(chips.size(), kRecipients.size()) << width;
            const QWidget* box = field->findChild<QWidget*>(QStringLiteral("multiEmailBox"));
            ASSERT_NE(box, nullptr);
            for (QWidget* chip : chips) {
                EXPECT_EQ(chip->y(), chips.front()->y()) << width << ": one row for both";
                const QRect inBox(chip->mapTo(box, QPoint(0, 0)), chip->size());
                EXPECT_TRUE(box->rect().contains(inBox)) << width;
                auto* text = chip->findChild<QLabel*>(QStringLiteral("emailChipText"));
                ASSERT_NE(text, nullptr);
                // A label narrower than its text's advance would cut the address off.
                EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << width << ": " << text->text().toStdString();
            }
        }
        scope->resize(wide);
        settle(150);
    }
    // Under a real X server (scripts/walk-roads) the locked box on the screen
    // is what the page paints, not the page shown before it showing through
    // the dimmed tiles; offscreen there is no screen to compare with.
    void expectScreenShowsThePage(const QString& boxName) {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        QWidget* box = roadShownNamed<QWidget>(boxName);
        ASSERT_NE(box, nullptr) << boxName.toStdString();
        settle(300);
        // Both pictures are brought to the same format so that their pixels compare channel by
        // channel.
        const QImage own = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = box->mapToGlobal(QPoint(0, 0));
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, at.x(), at.y(), box->width(), box->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The loops read both pictures at the same x and y, so their sizes must match first.
        ASSERT_EQ(shown.size(), own.size());
        qint64 apart = 0;
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const QRgb a = own.pixel(x, y);
                const QRgb b = shown.pixel(x, y);
                // A pixel counts as different once a single channel is more than 48 apart: 200
                // against 150 counts, 200 against 152 does not.
                if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                    std::abs(qBlue(a) - qBlue(b)) > 48) {
                    ++apart;
                }
            }
        }
        // Less than 2% of the pixels may differ, kept in whole numbers: a 400 by 300 box has
        // 120000, so 2399 pass and 2400 fail.
        EXPECT_LT(apart * 100, qint64(own.width()) * own.height() * 2)
            << apart << " pixels of the screen differ from the page's own picture of " << boxName.toStdString();
        own.save(screenshotPath(QStringLiteral("retail_road_manager_3r_locked_own.png")));
    }
    // From the hub: the list, its "Create", the header filled and the
    // scanned product on the order; the order's products page, or null.
    InventoryOperationPage* orderScannedProduct(InventoryPage* hub) {
        PurchaseOrdersPage* list = openList(hub);
        if (!list) return nullptr;
        shootBoth(QStringLiteral("manager_3p_orders"));
        roadClick("purchaseOrdersCreate");
        CreatePurchaseOrderFormPage* form = nullptr;
        // Failures come back as null here, because ASSERT cannot be used in a function that
        // returns a value; the caller asserts on the result.
        if (!authorisedUntil([&] { return (form = roadShown<CreatePurchaseOrderFormPage>()) != nullptr; })) return nullptr;
        fillOrderForm(form);
        if (::testing::Test::HasFatalFailure()) return nullptr;
        InventoryOperationPage* page = nullptr;
        if (!zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000)) {
            return nullptr;
        }
        scanInto(page);
        if (::testing::Test::HasFatalFailure()) return nullptr;
        // The page is handed over only once its prices are current again after the scan, ready for
        // confirmOrder.
        return zt_testing::spinUntil([&] { return page->holders().priced->isCurrent(); }) ? page : nullptr;
    }
    // Proceed, the order's preview and its confirm by the keyboard.
    void confirmOrder(InventoryOperationPage* page) {
        page->handleProceedTap();
        QWidget* preview = roadWaitNamed("createPoPreviewDialog");
        ASSERT_NE(preview, nullptr) << roadTrace();
        auto* shownEmails = preview->findChild<QLabel*>(QStringLiteral("createPoRowEmailsValue"));
        ASSERT_NE(shownEmails, nullptr);
        EXPECT_EQ(shownEmails->text(), kRecipients.join(QStringLiteral(", "))) << "a space after each comma";
        shootBoth(QStringLiteral("manager_3p_order_preview"));
        auto* confirm = preview->findChild<QPushButton*>(QStringLiteral("createPoConfirm"));
        ASSERT_NE(confirm, nullptr);
        confirm->setFocus();
        // Returns right after the key press, so a caller that needs the order's post under way has
        // to wait for it.
        QTest::keyClick(confirm, Qt::Key_Return);
    }
};
