#pragma once

// The stock roads' shared steps: the home's "Inventory" hub, a document's
// header passed, products picked on its operation page by a scan and a
// search, the confirmation, and what the back office and the database then
// hold.

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include "retail_road_fixture.h"
#include "rodi/app/ui/inventory/forms/add_stock_form_page.h"
#include "rodi/app/ui/inventory/forms/add_stock_form_tab_page.h"
#include "rodi/app/ui/inventory/forms/add_stock_reason_page.h"
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/side_sheet_action_buttons.h"
#include "rodi/app/ui/inventory/inventory_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/json/json.h"
#include "zt_network/data/network/api_service.h"
#include "zt_widgets/buttons/buttons.h"

namespace manager_road_stock {

// The demo catalogue's products the road receives: one by its barcode, one
// by its name.
inline constexpr qint64 kScanned = 100005;
inline const char* const kScannedCode = "8900000000005";
inline constexpr qint64 kSearched = 9104;
inline const char* const kSearchedText = "lemonade";

}  // namespace manager_road_stock

using namespace rodi;
using namespace manager_road_stock;

class ManagerRoadStockTest : public RetailRoadTest {
protected:
    // The local stock of a product as the catalogue's own read gives it.
    static double localStock(qint64 productId) {
        const auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
        const auto read = zt_testing::await(products->productById(productId));
        const auto* found = std::get_if<zt_core::Result<zt_core::Product>>(&read);
        return found ? found->data.inventory : -1.0;
    }
    std::vector<zt_core::Json> postedDocuments() const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/stockTransaction"))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    std::size_t booked() { return office->state().documents[QStringLiteral("stockTransaction")].size(); }


    // From the home, its "Inventory" tile: the hub with its six tiles.
    InventoryPage* openHub() {
        roadClick("homeTileInventory");
        InventoryPage* hub = nullptr;
        zt_testing::spinUntil([&] { return (hub = roadShown<InventoryPage>()) && hub->tiles().size() == 6; });
        return hub;
    }
    InventoryOperationPage* operationPage() const { return roadShown<InventoryOperationPage>(); }
    // The window as it is at 1280 px, then at 800 px, then back.
    void shootBoth(const QString& name) {
        const QSize wide = scope->size();
        roadShot(name + QStringLiteral("_1280"));
        scope->resize(800, wide.height());
        settle(150);
        roadShot(name + QStringLiteral("_800"));
        scope->resize(wide);
        settle(150);
    }
    // The hub's "Add Stock" for new stock: the reason and the (empty) stock
    // information passed by Next; the product page of the document.
    InventoryOperationPage* openNewStock(InventoryPage* hub) {
        InventoryMenuCard* tile = hub->tiles()[1];
        EXPECT_EQ(tile->title(), QStringLiteral("Add Stock"));
        QTest::mouseClick(tile, Qt::LeftButton);
        AddStockFormTabPage* sheet = nullptr;
        if (!authorisedUntil([&] { return (sheet = roadShown<AddStockFormTabPage>()) && sheet->reasonPage()->ready(); })) {
            ADD_FAILURE() << "no add stock sheet: " << roadTrace();
            return nullptr;
        }
        QTest::mouseClick(sheet->actions()->nextButton(), Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return sheet->tabs()->currentIndex() == 1; })) return nullptr;
        QTest::mouseClick(sheet->actions()->nextButton(), Qt::LeftButton);
        InventoryOperationPage* page = nullptr;
        zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000);
        return page;
    }
    static std::vector<zt_core::CartItem> lines(InventoryOperationPage* page) {
        std::vector<zt_core::CartItem> out;
        if (const auto* state = page->holders().cart->itemState()) {
            for (const auto& line : state->cartItems()) out.push_back(*line);
        }
        return out;
    }
    static double qtyOf(InventoryOperationPage* page, qint64 productId) {
        for (const auto& line : lines(page)) {
            if (line.productId == productId) return line.qty;
        }
        return 0;
    }
    // A product's quantity page, when its kind opens one: the quantity typed
    // and "Add Product".
    void addOnQuantityPage(const QString& qty) {
        WeighScalePage* weighing = nullptr;
        if (!zt_testing::spinUntil([&] { return (weighing = roadShown<WeighScalePage>()) != nullptr; }, 3000)) return;
        if (!zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); })) {
            roadShot(QStringLiteral("manager_3_quantity_page_failed"));
            auto* error = weighing->findChild<QLabel*>(QStringLiteral("unitsError"));
            FAIL() << "no unit: " << (error ? error->text().toStdString() : std::string("-")) << "\n" << roadTrace();
        }
        weighing->qtyField()->setFocus();
        weighing->qtyField()->selectAll();
        QTest::keyClicks(weighing->qtyField(), qty);
        roadClick("addProductButton");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<WeighScalePage>() == nullptr; }));
    }
    void scanInto(InventoryOperationPage* page) {
        QLineEdit* search = page->scaffold()->searchField()->lineEdit();
        const double before = qtyOf(page, kScanned);
        roadWedge(search, QString::fromLatin1(kScannedCode));
        ASSERT_NO_FATAL_FAILURE(addOnQuantityPage(QStringLiteral("3")));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return qtyOf(page, kScanned) > before; })) << roadTrace();
        EXPECT_TRUE(search->text().isEmpty()) << "the scan's keys were taken back from the field";
    }
    // Received by a name typed and its suggestion chosen, then by the
    // scanner into the page's search field (a scan after a search is read
    // alone); 3 of each.
    void pickSearchedAndScanned(InventoryOperationPage* page) {
        QLineEdit* search = page->scaffold()->searchField()->lineEdit();
        search->setFocus();
        for (QChar c : QString::fromLatin1(kSearchedText)) {
            QTest::keyClick(search, c.toLatin1());
            scanNow += 200;
        }
        QListWidget* suggestions = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            suggestions = roadShownNamed<QListWidget>(QStringLiteral("searchSuggestions"));
            return suggestions && suggestions->count() > 0;
        }, 15000)) << roadTrace();
        roadShot(QStringLiteral("manager_3b_search"));
        QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {},
                          suggestions->visualItemRect(suggestions->item(0)).center());
        ASSERT_NO_FATAL_FAILURE(addOnQuantityPage(QStringLiteral("3")));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return qtyOf(page, kSearched) > 0; })) << roadTrace();
        ASSERT_NO_FATAL_FAILURE(scanInto(page));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().priced->isCurrent(); })) << roadTrace();
    }
    // Proceed and the confirmation's own button.
    void proceedAndConfirm(InventoryOperationPage* page) {
        page->handleProceedTap();
        QWidget* dialog = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = visibleOverlay("confirmDialog")) != nullptr; })) << roadTrace();
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->objectName() != QLatin1String("confirmCancel")) {
                QTest::mouseClick(b, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no confirm button";
    }
};
