// The manager looks the catalogue over at the till, walked from the real
// sign-in: the home's "Catalog" at 1280 in two panes (the products paged and
// searched, one product's detail, the taxes, the charges, the discounts with
// "Happy Hour"'s slots), then at 800 as pages (a category's and a brand's
// products), and the employees in two panes at 1280 and one at 800, with
// "My Permissions" opening the signed-in user's own detail. What each shows
// is checked against the rows the first sync wrote into the database file.
// Pictures "retail_road_mgr6c<step>.png".

#include <gtest/gtest.h>

#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

#include "retail_road_fixture.h"
#include "rodi/app/ui/catalog/brands_catalog_page.h"
#include "rodi/app/ui/catalog/brand_detail_page.h"
#include "rodi/app/ui/catalog/catalog_entry_list_page.h"
#include "rodi/app/ui/catalog/catalog_name_list_page.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/category_catalog_page.h"
#include "rodi/app/ui/catalog/category_detail_page.h"
#include "rodi/app/ui/catalog/charges_catalog_page.h"
#include "rodi/app/ui/catalog/discount_details_sheet.h"
#include "rodi/app/ui/catalog/discounts_catalog_page.h"
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"
#include "rodi/app/ui/catalog/employees/employee_detail_page.h"
#include "rodi/app/ui/catalog/employees/employees_catalog_page.h"
#include "rodi/app/ui/catalog/product_detail_page.h"
#include "rodi/app/ui/catalog/products_catalog_model.h"
#include "rodi/app/ui/catalog/products_catalog_page.h"
#include "rodi/app/ui/catalog/taxes_catalog_page.h"
#include "rodi/domain/catalog/products_catalog_cubit.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;

class ManagerRoadCatalogueTest : public RetailRoadTest {
protected:
    template <typename Page>
    Page* waitPage() {
        return roadWaitFor<Page>(15000);
    }
    // The badge's "shown/total", once it reads so.
    static std::pair<int, int> badgeCounts(QLabel* badge) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d+)/(\\d+)$")).match(badge->text());
        return m.hasMatch() ? std::pair{m.captured(1).toInt(), m.captured(2).toInt()} : std::pair{-1, -1};
    }
    static bool waitTitlesNotEmpty(CatalogEntryListPage* page) {
        return zt_testing::spinUntil([&] { return !page->shownTitles().isEmpty() && page->list()->isVisible(); }, 15000);
    }
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QCoreApplication::processEvents();
    }
    // Enter on the list's row, as the keyboard opens it.
    static void openFirstRow(QAbstractItemView* list, int row = 0) {
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(ManagerRoadCatalogueTest, TheCatalogueInTwoPanesAt1280AndAsPagesAt800) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    const qint64 stored = roadCount("SELECT COUNT(*) FROM product_entity");
    ASSERT_GT(stored, 50) << "more than a page of products downloaded";

    // 1. The home's "Catalog": the sections beside the products' first page.
    QWidget* tile = roadWaitNamed("homeTileCatalog");
    ASSERT_NE(tile, nullptr) << roadTrace();
    QTest::mouseClick(tile, Qt::LeftButton);
    auto* home = waitPage<CatalogPage>();
    ASSERT_NE(home, nullptr) << roadTrace();
    ProductsCatalogPage* products = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        products = roadShown<ProductsCatalogPage>();
        return home->isHighlighted(QStringLiteral("Products")) && products && badgeCounts(products->badge()).first == 50;
    }, 20000)) << roadTrace();
    const int total = badgeCounts(products->badge()).second;
    EXPECT_EQ(total, stored) << "the badge counts what the file holds";
    EXPECT_FALSE(products->frame()->showsBackArrow()) << "in the pane, no back arrow";
    expectLabelsWhole(home->findChild<QWidget*>(QStringLiteral("catalogListPane")), "the sections' list");
    roadShot("mgr6ca_catalogue_1280");

    // 2. Paged: scrolled to its end, the next page joins.
    QTableView* table = products->table();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return badgeCounts(products->badge()).first == std::min(100, total); }, 15000))
        << products->badge()->text().toStdString();
    EXPECT_EQ(table->model()->rowCount(), std::min(100, total));

    // 3. Searched as typed: every row holds the text, as many as the file has.
    const qint64 herbal = roadCount("SELECT COUNT(*) FROM product_entity WHERE product_name LIKE '%Herbal%'");
    ASSERT_GT(herbal, 0);
    typeInto(products->frame()->searchField()->lineEdit(), QStringLiteral("Herbal"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return products->cubit()->query().text == QLatin1String("Herbal") &&
               badgeCounts(products->badge()).second == herbal;
    }, 15000)) << products->badge()->text().toStdString() << " of " << herbal;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        EXPECT_TRUE(table->model()->index(row, ProductsCatalogModel::name).data().toString().contains(QStringLiteral("Herbal")))
            << row;
    }
    roadShot("mgr6cb_products_searched");

    // 4. The first found product's detail by Enter, and Escape back.
    const QString firstName = table->model()->index(0, ProductsCatalogModel::name).data().toString();
    openFirstRow(table);
    ProductDetailPage* detail = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        detail = roadShown<ProductDetailPage>();
        return detail && detail->findChild<QLabel*>(QStringLiteral("detailName"));
    }, 15000)) << roadTrace();
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailName"))->text(), firstName);
    // The back office's MRP of the product (the demo's equals its price),
    // never a blank 0.
    const QString mrp = detail->findChild<QLabel*>(QStringLiteral("detailMrp"))->text();
    EXPECT_EQ(mrp, detail->findChild<QLabel*>(QStringLiteral("detailSellingPrice"))->text());
    EXPECT_NE(mrp, QStringLiteral("₹0.00"));
    roadExpectLabelsWholeAcross(detail, "the product's detail");
    roadShot("mgr6cc_product_detail");
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ProductDetailPage>() == nullptr; })) << roadTrace();

    // 5. Taxes and charges in the pane: as many as the file holds.
    const auto pane = [&](const char* key) {
        QTest::mouseClick(home->entry(QString::fromLatin1(key)), Qt::LeftButton);
        return zt_testing::spinUntil([&] { return home->isHighlighted(QString::fromLatin1(key)); });
    };
    ASSERT_TRUE(pane("Taxes"));
    auto* taxes = waitPage<TaxesCatalogPage>();
    ASSERT_NE(taxes, nullptr) << roadTrace();
    ASSERT_TRUE(waitTitlesNotEmpty(taxes)) << roadTrace();
    roadShot("mgr6cd_taxes");
    ASSERT_TRUE(pane("Charges"));
    auto* charges = waitPage<ChargesCatalogPage>();
    ASSERT_NE(charges, nullptr) << roadTrace();
    ASSERT_TRUE(waitTitlesNotEmpty(charges)) << roadTrace();
    EXPECT_EQ(charges->shownTitles().size(), roadCount("SELECT COUNT(*) FROM charge_entity"));
    roadShot("mgr6ce_charges");

    // 6. The discounts: "Happy Hour" found, its sheet by keyboard with its slots.
    ASSERT_TRUE(pane("Discounts"));
    auto* discounts = waitPage<DiscountsCatalogPage>();
    ASSERT_NE(discounts, nullptr) << roadTrace();
    ASSERT_TRUE(waitTitlesNotEmpty(discounts)) << roadTrace();
    EXPECT_TRUE(discounts->shownTitles().contains(QStringLiteral("Happy Hour"))) << discounts->shownTitles().join(',').toStdString();
    typeInto(discounts->frame()->searchField()->lineEdit(), QStringLiteral("hour"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return discounts->shownTitles() == QStringList{"Happy Hour"}; })) << roadTrace();
    QTest::keyClick(discounts->frame()->searchField()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return discounts->list()->hasFocus(); }));
    QTest::keyClick(discounts->list(), Qt::Key_Return);
    DiscountDetailsSheet* sheet = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (sheet = roadShown<DiscountDetailsSheet>()) && !sheet->isLoading(); }, 15000))
        << roadTrace();
    QStringList slotTexts;
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        slotTexts << "Slot" << QString::fromLatin1(day) + ", 04:00 PM - 06:00 PM";
    }
    EXPECT_EQ(sheet->sectionTexts(QStringLiteral("Discount slots")), slotTexts);
    settle(50);
    roadExpectLabelsWholeAcross(sheet, "Happy Hour's sheet");
    roadShot("mgr6cf_happy_hour");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<DiscountDetailsSheet>() == nullptr; })) << roadTrace();

    // 7. At 800 the sections push pages: a category's products, then a brand's.
    scope->window()->resize(800, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<DiscountsCatalogPage>() == nullptr; })) << "no pane below 1200";
    // The sections slide out to the page's whole width (the layout's one-second
    // transition): the picture and the check come once they are there, not
    // with the 1280 pane's third still showing.
    {
        auto* sections = scope->findChild<QWidget*>(QStringLiteral("catalogListPane"));
        auto* scaffold = scope->findChild<zt_widgets::CustomAdaptiveScaffold*>();
        ASSERT_NE(sections, nullptr);
        ASSERT_NE(scaffold, nullptr);
        const auto slotOf = [&] { return sections->parentWidget(); };
        EXPECT_TRUE(zt_testing::spinUntil([&] { return slotOf()->width() == scaffold->width(); }, 3000))
            << "the sections " << slotOf()->width() << " wide on a page of " << scaffold->width();
        EXPECT_GE(sections->findChild<QWidget*>(QStringLiteral("catalogSections"))->width(), scaffold->width() - 40);
    }
    roadShot("mgr6cg_catalogue_800");
    struct Section {
        const char* key;
        const char* listName;
        const char* column;  // the products' column that names the entry
    };
    for (const Section& section : {Section{"Categories", "categoriesList", "category_i_d"},
                                   Section{"Brands", "brandsList", "brand_i_d"}}) {
        SCOPED_TRACE(section.key);
        const std::size_t routes = navigator().routes().size();
        QTest::mouseClick(home->entry(QString::fromLatin1(section.key)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().routes().size() == routes + 1; })) << roadTrace();
        QListView* list = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            list = roadShownNamed<QListView>(QString::fromLatin1(section.listName));
            return list && list->model() && list->model()->rowCount() > 0;
        }, 15000)) << roadTrace();
        roadShot(QStringLiteral("mgr6ch_%1_800").arg(QString::fromLatin1(section.key).toLower()));
        // The first entry named, past the default one that gathers what has none.
        ASSERT_GT(list->model()->rowCount(), 1);
        openFirstRow(list, 1);
        CatalogProductsSheet* sheetOfProducts = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            sheetOfProducts = roadShown<CatalogProductsSheet>();
            return sheetOfProducts && !sheetOfProducts->rows().empty();
        }, 15000)) << roadTrace();
        qint64 entry = -1;
        if (auto* category = qobject_cast<CategoryDetailPage*>(sheetOfProducts)) entry = category->category().id;
        if (auto* brand = qobject_cast<BrandDetailPage*>(sheetOfProducts)) entry = brand->brand().id;
        ASSERT_GT(entry, 0) << sheetOfProducts->metaObject()->className();
        EXPECT_EQ(static_cast<qint64>(sheetOfProducts->rows().size()),
                  roadCount(std::string("SELECT COUNT(*) FROM product_entity WHERE ") + section.column + " = " +
                            std::to_string(entry)))
            << "every product of the entry, as the file holds them";
        for (const CatalogProductRow& row : sheetOfProducts->rows()) {
            EXPECT_EQ(roadCount("SELECT COUNT(*) FROM product_entity WHERE product_i_d = '" + std::to_string(row.id) + "'"), 1)
                << row.name.toStdString();
        }
        roadExpectLabelsWholeAcross(sheetOfProducts, std::string(section.key) + "' products");
        roadShot(QStringLiteral("mgr6ci_%1_products_800").arg(QString::fromLatin1(section.key).toLower()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheetOfProducts, Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<CatalogProductsSheet>() == nullptr; })) << roadTrace();
        roadClick("appBarBack");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().routes().size() == routes; })) << roadTrace();
    }
}

TEST_F(ManagerRoadCatalogueTest, TheEmployeesAndMyPermissionsBesideTheListAt1280AndAsAPageAt800) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    ASSERT_NO_FATAL_FAILURE(roadDrawerEntry("homeMenuButton", "Settings", QStringLiteral("Employee")));
    auto* page = waitPage<EmployeesCatalogPage>();
    ASSERT_NE(page, nullptr) << roadTrace();
    const qint64 staff = roadCount("SELECT COUNT(*) FROM employee_entity");
    ASSERT_GT(staff, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->scaffold()->showsSecondary(); })) << "two panes at 1280";
    roadShot("mgr6cj_employees_1280");

    // "My Permissions" by Space: the signed-in Admin's own detail, on a page of its
    // own at either width; Escape gives the list back.
    const auto openMine = [&](const char* shot) {
        page->myPermissionsButton()->setFocus();
        QTest::keyClick(page->myPermissionsButton(), Qt::Key_Space);
        EmployeeDetailPage* detail = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            detail = roadShown<EmployeeDetailPage>();
            return detail && detail->body() && detail->employee().id == 1;
        }, 15000)) << roadTrace();
        EXPECT_EQ(detail->body()->heading()->text(), "Admin");
        EXPECT_EQ(detail->body()->heading()->textFormat(), Qt::PlainText);
        roadExpectLabelsWholeAcross(detail, std::string("Admin's detail: ") + shot);
        roadShot(QString::fromLatin1(shot));
        QTest::keyClick(detail, Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<EmployeeDetailPage>() == nullptr && page->isVisible(); }))
            << roadTrace();
    };
    ASSERT_NO_FATAL_FAILURE(openMine("mgr6ck_my_permissions_1280"));

    // At 800: the list alone.
    scope->window()->resize(800, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->scaffold()->showsSecondary(); })) << "one pane at 800";
    ASSERT_NO_FATAL_FAILURE(openMine("mgr6cl_my_permissions_800"));

}
