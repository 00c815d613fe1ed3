// The categories and brands sections and their details, offscreen, over the
// real holders, use cases and a SQLite file downloaded from the simulator,
// tried as a new user would: clicks, Tab, arrows, Enter, Space, sizes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include "category_brand_fixture.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/catalog/brand_detail_page.h"
#include "rodi/app/ui/catalog/brands_catalog_page.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/category_catalog_page.h"
#include "rodi/app/ui/catalog/category_detail_page.h"
#include "rodi/app/ui/catalog/product_detail_page.h"
#include "rodi/domain/catalog/brand_detail_cubit.h"
#include "rodi/domain/catalog/category_catalog_cubit.h"
#include "rodi/domain/catalog/category_detail_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::category_brand_pages_test {

using catalog_test::CategoryBrandTest;
using zt_testing::spinUntil;

// Opens the catalogue's pages in an offscreen window, sends them mouse and key events through
// QTest, and checks what they show and which routes the navigator holds. Reads finish on later
// turns of the event loop, so a test waits with spinUntil for a badge, a row or a chip before it
// acts on the page. Most waits also assign the page pointer inside their condition, which leaves
// it set for the lines that follow. Rows are changed with sql() ahead of the read that should see
// them, and the window's width decides whether a section or detail appears in a pane, as a sheet
// or as a page.
class CategoryBrandPagesTest : public CategoryBrandTest {
protected:
    void SetUp() override {
        // First, since the base downloads the catalogue and its brands, which the pages read.
        CategoryBrandTest::SetUp();
        signIn(true);  // the router's rule: credentials and a first sync, or no catalogue
    }
    // Takes a null page, so it can stand in a wait that begins before the page exists. The text of
    // a hidden badge does not count.
    static bool badgeIs(CatalogNameListPage* page, const QString& want) {
        return page && page->badge()->isVisible() && page->badge()->text() == want;
    }
    // Tab from the search field until the list has the focus.
    static bool tabToList(CatalogNameListPage* page) {
        QLineEdit* field = page->frame()->searchField()->lineEdit();
        field->setFocus();
        if (!spinUntil([&] { return field->hasFocus(); }, 4000)) return false;
        // One Tab for each turn of the wait, so the number of stops between the field and the list
        // is not fixed here. The focus is looked at before the key is sent, or a further Tab would
        // move on past the list.
        return spinUntil([&] {
            if (page->list()->hasFocus()) return true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return page->list()->hasFocus();
        }, 4000);
    }
    static void type(CatalogNameListPage* page, const QString& text) {
        QLineEdit* field = page->frame()->searchField()->lineEdit();
        field->setFocus();
        // With the old text selected, the first key replaces it. Empty text has no keys to send,
        // so Backspace removes the selection instead. Characters arrive one by one and the list
        // filters on the way, which is why callers wait for the final result.
        field->selectAll();
        if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
        else QTest::keyClicks(field, text);
    }
    static QStringList rowNames(const CatalogProductsSheet* sheet) {
        QStringList names;
        for (const auto& row : sheet->rows()) names << row.name;
        return names;
    }
    // Several children may carry one object name, some of them hidden; the first visible one is
    // returned, or null, which the waits take as not yet.
    static QWidget* shownChild(QWidget* in, const QString& name) {
        for (QWidget* w : in->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
};

TEST_F(CategoryBrandPagesTest, CategoriesInTheHomesPaneFilterAsTypedAndOpenTheirDetailAsASheet) {
    // A product of sub-category 11 in category 1, so that it is among the rows of the "Beverages"
    // detail opened below.
    const qint64 stocked = firstProductOf("category_i_d = 1 AND sub_category_i_d = 11");
    // Written before the section opens. The detail has to show the whole part, 12.
    sql("UPDATE product_entity SET inventory_amount = 12.9 WHERE product_i_d = " + std::to_string(stocked));
    open(QStringLiteral("/catalog?key=Categories"), 1280);
    CategoryCatalogPage* page = nullptr;
    // Five demo categories and the pseudo entry make 6/6.
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "6/6"); }));
    EXPECT_FALSE(page->frame()->showsBackArrow());
    EXPECT_EQ(page->shownNames().front(), "Default Category (None)");
    // The badge at the top centre of the card.
    QLabel* badge = page->badge();
    // The badge's corner is mapped to the list's parent because geometry() is given in the
    // parent's coordinates too; otherwise the two heights could not be compared.
    EXPECT_LT(badge->mapTo(page->list()->parentWidget(), QPoint(0, 0)).y(), page->list()->geometry().top());
    expectLabelsWhole(page, "categories");
    shoot("catalog_categories_1280.png");

    type(page, "BEV");
    ASSERT_TRUE(spinUntil([&] { return page->shownNames() == QStringList{"Beverages"}; }));
    EXPECT_TRUE(badgeIs(page, "1/6"));
    type(page, "no such shelf");
    QWidget* empty = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (empty = shownChild(page, "categoriesEmpty")) != nullptr; }));
    ASSERT_NE(qobject_cast<QLabel*>(empty), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(empty)->text(), "No matching categories");
    type(page, "");
    ASSERT_TRUE(spinUntil([&] { return page->shownNames().size() == 6; }));
    EXPECT_EQ(page->shownNames().front(), "Default Category (None)");

    // Tab reaches the list; Down and Enter open "Beverages" as a sheet 500 wide.
    ASSERT_TRUE(tabToList(page));
    // The pseudo entry is row 0, so one Down leads to row 1, "Beverages".
    QTest::keyClick(page->list(), Qt::Key_Down);
    ASSERT_EQ(page->list()->currentIndex().row(), 1);
    QTest::keyClick(page->list(), Qt::Key_Return);
    CategoryDetailPage* detail = nullptr;
    // The detail is visible before its products are read, so the wait goes on until the quantity
    // label is there and shown.
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<CategoryDetailPage>()) && detail->qty() && detail->qty()->isVisible(); }));
    EXPECT_EQ(detail->category().name, "Beverages");
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(detail->width(), 500);
    const auto all = detail->rows().size();
    EXPECT_EQ(detail->qty()->text(), QStringLiteral("Qty: %1").arg(all));
    EXPECT_TRUE(detail->heading()->isVisible());
    EXPECT_EQ(detail->heading()->text(), "Sub Categories");
    // -1 is the "All" chip, ahead of the category's two sub-categories.
    EXPECT_EQ(detail->chipIds(), (std::vector<qint64>{-1, 11, 12}));
    EXPECT_EQ(detail->chip(-1)->text(), "All");
    EXPECT_TRUE(detail->chip(-1)->isSelectedLook());
    // Starts as false, so the check fails both when the product is missing from the rows and when
    // its stock line is wrong.
    bool stockShown = false;
    for (const auto& row : detail->rows())
        if (row.id == stocked) stockShown = row.stock == QStringLiteral("Stock Level: 12");
    EXPECT_TRUE(stockShown);
    expectLabelsWhole(detail, "category detail");
    shoot("catalog_category_detail_1280.png");
    // The chips take Space.
    detail->chip(11)->setFocus();
    ASSERT_TRUE(spinUntil([&] { return detail->chip(11)->hasFocus(); }));
    QTest::keyClick(detail->chip(11), Qt::Key_Space);
    // The choice is waited for in the cubit, and the chips and rows are compared after it.
    ASSERT_TRUE(spinUntil([&] { return detail->cubit()->selectedSubCategoryId() == 11; }));
    EXPECT_TRUE(detail->chip(11)->isSelectedLook());
    EXPECT_FALSE(detail->chip(-1)->isSelectedLook());
    EXPECT_LT(detail->rows().size(), all);
    // The quantity follows the rows shown, not the number first loaded.
    EXPECT_EQ(detail->qty()->text(), QStringLiteral("Qty: %1").arg(detail->rows().size()));
    // A product row opens the product's detail.
    const qint64 first = detail->rows().front().id;
    // The click goes to the viewport, the part of a list view that takes the mouse, and visualRect
    // is given in the viewport's coordinates.
    QTest::mouseClick(detail->list()->viewport(), Qt::LeftButton, {}, detail->list()->visualRect(detail->list()->model()->index(0, 0)).center());
    ProductDetailPage* product = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (product = visible<ProductDetailPage>()) != nullptr; }));
    EXPECT_EQ(product->productId(), first);
    // Escape closes the route on top: first the product, then the category detail beneath it.
    QTest::keyClick(product, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<ProductDetailPage>() == nullptr; }));
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<CategoryDetailPage>() == nullptr; }));
}

// At 800 the section is a page of its own over the home; its list pages as
// it is scrolled to its end, 45 active categories with 5 inactive beside them.
TEST_F(CategoryBrandPagesTest, CategoriesPushedAt800PageToTheirActiveCount) {
    addCategories(40, 100, true);
    // With these five the table holds 50 rows, but the badge has to count the 45 active ones and
    // the pseudo entry: 46.
    addCategories(5, 200, false);
    open(QStringLiteral("/catalog"), 800);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->entry("Categories"), Qt::LeftButton);
    CategoryCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "21/46"); }));
    EXPECT_TRUE(page->frame()->showsBackArrow());
    expectLabelsWhole(page, "categories 800");
    shoot("catalog_categories_800.png");
    for (const char* want : {"41/46", "46/46"}) {
        QScrollBar* bar = page->list()->verticalScrollBar();
        // The scroll range is known once the rows are laid out. With a maximum of 0, setting the
        // bar to its end would not move it, and no page would be asked for.
        ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0; }));
        bar->setValue(bar->maximum());
        ASSERT_TRUE(spinUntil([&] { return badgeIs(page, want); })) << want << " " << page->badge()->text().toStdString();
    }
    QScrollBar* bar = page->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // That nothing happens can be seen only by giving it time to happen: a fourth page would
    // change the badge or the page number within these turns.
    zt_testing::spinFor(50);
    EXPECT_TRUE(badgeIs(page, "46/46"));
    EXPECT_EQ(page->cubit()->currentPage(), 3);

    // "Default Category (None)": products and sub-categories of id -1; none here.
    page->list()->setCurrentIndex(page->list()->model()->index(0, 0));
    page->list()->setFocus();
    QTest::keyClick(page->list(), Qt::Key_Return);
    CategoryDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<CategoryDetailPage>()) && detail->qty() && detail->qty()->isVisible(); }));
    EXPECT_EQ(detail->category().id, -1);
    EXPECT_EQ(detail->qty()->text(), "Qty: 0");
    EXPECT_FALSE(detail->heading()->isVisible());
    // Without sub-categories there is no "All" chip either, and the heading is hidden with them.
    EXPECT_TRUE(detail->chipIds().empty());
    EXPECT_NE(shownChild(detail, "categoryDetailEmpty"), nullptr);
    shoot("catalog_category_detail_800.png");
}

// A keyboard user walks down the list with the arrow keys: reaching its end
// reads the next page, and the current row and the scroll stay where they
// were, so the next Down goes on to the first row of the new page.
TEST_F(CategoryBrandPagesTest, ArrowingPastTheEndOfAPageKeepsTheCurrentRow) {
    addCategories(40, 100, true);
    open(QStringLiteral("/catalog/categories"), 800, 720);
    CategoryCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "21/46"); }));
    ASSERT_TRUE(tabToList(page));
    QListView* list = page->list();
    // The list makes its first row current when it takes the focus; the count of Down keys below
    // starts from there.
    ASSERT_TRUE(spinUntil([&] { return list->currentIndex().row() == 0; }));
    // From row 0, 20 steps reach row 20, the last of the 21 rows of the first page. Arriving there
    // is what asks for the second page.
    for (int row = 1; row <= 20; ++row) QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(spinUntil([&] { return badgeIs(page, "41/46"); })) << page->badge()->text().toStdString();
    // Leaves time for a late reset of the list, which would send the current row and the scroll
    // back to the top.
    zt_testing::spinFor(50);
    EXPECT_EQ(list->currentIndex().row(), 20);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    // The item near the view's top left corner is not the first one, so the view has not jumped to
    // the start.
    EXPECT_NE(list->indexAt(QPoint(4, 4)).row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    // Row 21 is the first row of the second page; its text is compared as well, so the row has to
    // hold the entry that the page lists there.
    EXPECT_EQ(list->currentIndex().row(), 21);
    EXPECT_EQ(list->currentIndex().data().toString(), page->shownNames().at(21));
}

// A double click, or a second Enter before the first one's sheet stands,
// opens one detail.
TEST_F(CategoryBrandPagesTest, ASecondOpenInTheSameTurnOpensOneDetail) {
    open(QStringLiteral("/catalog/categories"), 800);
    CategoryCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "6/6"); }));
    // Details are counted as routes above this number, since a second sheet would hide the first
    // and could not be told apart by looking for a visible page.
    const std::size_t before = navigator().routes().size();
    const QPoint row = page->list()->visualRect(page->list()->model()->index(1, 0)).center();
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, row);
    // Sent with no wait in between, so the second click arrives while the first one's sheet is
    // still being opened.
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(spinUntil([&] { return visible<CategoryDetailPage>() != nullptr; }));
    // Time for a second sheet to appear, if the second click had opened one.
    zt_testing::spinFor(50);
    EXPECT_EQ(navigator().routes().size(), before + 1);
    QTest::keyClick(visible<CategoryDetailPage>(), Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<CategoryDetailPage>() == nullptr; }));
    ASSERT_EQ(navigator().routes().size(), before);
    zt_testing::spinFor(50);  // the list hears of the close on the next turn

    page->list()->setFocus();
    page->list()->setCurrentIndex(page->list()->model()->index(1, 0));
    QTest::keyClick(page->list(), Qt::Key_Return);
    QTest::keyClick(page->list(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return visible<CategoryDetailPage>() != nullptr; }));
    zt_testing::spinFor(50);
    EXPECT_EQ(navigator().routes().size(), before + 1);

    // The same for a product row of the detail.
    CategoryDetailPage* detail = visible<CategoryDetailPage>();
    ASSERT_TRUE(spinUntil([&] { return detail->list() && detail->list()->isVisible(); }));
    detail->list()->setFocus();
    detail->list()->setCurrentIndex(detail->list()->model()->index(0, 0));
    QTest::keyClick(detail->list(), Qt::Key_Return);
    QTest::keyClick(detail->list(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return visible<ProductDetailPage>() != nullptr; }));
    zt_testing::spinFor(50);
    // One category detail and one product detail above the starting routes; a repeated open would
    // make three.
    EXPECT_EQ(navigator().routes().size(), before + 2);
}

// The first page does not fill a tall view, so the list cannot scroll: the
// next page is read until it does, or until the last one.
TEST_F(CategoryBrandPagesTest, AListShorterThanItsViewReadsTheNextPage) {
    addCategories(40, 100, true);
    // 2400 high, so the 21 rows of the first page leave room below them. With no scroll to trigger
    // it, the list has to go on reading by itself, 21, 41 and then 46.
    open(QStringLiteral("/catalog?key=Categories"), 1280, 2400);
    CategoryCatalogPage* page = nullptr;
    // A longer limit than the default, since three pages are read one after the other. On failure
    // the sizes are printed, or "no page" when the pointer is still null.
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "46/46"); }, 8000))
        << (page ? page->badge()->text().toStdString() + " list " + std::to_string(page->list()->height()) + " max " +
                       std::to_string(page->list()->verticalScrollBar()->maximum()) + " visible " +
                       std::to_string(page->list()->isVisible()) + " page h " + std::to_string(page->height())
                 : std::string("no page"));
    // An empty table: the pseudo entry alone, and no second page asked.
    sql("DELETE FROM category_entity");
    // A new page with a cubit of its own, pushed over the first, so that its first read finds the
    // emptied table.
    auto* alone = CategoryCatalogPage::create();
    navigator().pushPage(alone, QStringLiteral("/catalog/categories"));
    ASSERT_TRUE(spinUntil([&] { return badgeIs(alone, "1/1"); }));
    zt_testing::spinFor(50);
    // Still on page 1 although the single row leaves the view unfilled: the total, not the free
    // space, ends the reading.
    EXPECT_EQ(alone->cubit()->currentPage(), 1);
    EXPECT_EQ(alone->shownNames(), QStringList{"Default Category (None)"});
}

TEST_F(CategoryBrandPagesTest, BrandsInThePaneAndPushedOpenTheirDetailWithCategoryChips) {
    open(QStringLiteral("/catalog?key=Brands"), 1280);
    BrandsCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<BrandsCatalogPage>()) && badgeIs(page, "5/5"); }));
    EXPECT_FALSE(page->frame()->showsBackArrow());
    expectLabelsWhole(page, "brands");
    shoot("catalog_brands_1280.png");
    type(page, "zz");
    QWidget* empty = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (empty = shownChild(page, "brandsEmpty")) != nullptr; }));
    ASSERT_NE(qobject_cast<QLabel*>(empty), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(empty)->text(), "No matching brands");
    type(page, "chai");
    ASSERT_TRUE(spinUntil([&] { return page->shownNames() == QStringList{"Chai Co"}; }));
    ASSERT_TRUE(tabToList(page));
    QTest::keyClick(page->list(), Qt::Key_Return);
    BrandDetailPage* detail = nullptr;
    // A brand detail has no quantity label to wait for, as checked below, so its rows are the sign
    // that the read is done.
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<BrandDetailPage>()) && !detail->rows().empty(); }));
    EXPECT_EQ(detail->brand().name, "Chai Co");
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::sideSheet);
    EXPECT_EQ(detail->width(), 500);
    EXPECT_EQ(detail->heading()->text(), "Products");
    EXPECT_EQ(detail->qty(), nullptr);
    const std::size_t all = detail->rows().size();
    EXPECT_EQ(all, static_cast<std::size_t>(count("SELECT COUNT(*) FROM product_entity WHERE brand_i_d = 2")));
    const auto ids = detail->chipIds();
    // "All" and at least two categories. With a single category, its chip would leave every
    // product in place and the wait for fewer rows would time out.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids.front(), -1);
    for (const auto& row : detail->rows()) EXPECT_FALSE(row.subline.startsWith("SKU: ")) << row.subline.toStdString();
    expectLabelsWhole(detail, "brand detail");
    shoot("catalog_brand_detail_1280.png");
    // A chip, then "All": every product again; the chips stay.
    detail->chip(ids[1])->setFocus();
    QTest::keyClick(detail->chip(ids[1]), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return detail->rows().size() < all; }));
    // Chips come from the brand's full set of products, so choosing one must not remove the
    // others.
    EXPECT_EQ(detail->chipIds(), ids);
    QTest::mouseClick(detail->chip(-1), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return detail->rows().size() == all; }));
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<BrandDetailPage>() == nullptr; }));

    // At 800 the section is pushed with its back arrow.
    open(QStringLiteral("/catalog"), 800);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->entry("Brands"), Qt::LeftButton);
    // The pointer is set again here, because the window opened at 800 shows a page other than the
    // one used above.
    ASSERT_TRUE(spinUntil([&] { return (page = visible<BrandsCatalogPage>()) && badgeIs(page, "5/5"); }));
    EXPECT_TRUE(page->frame()->showsBackArrow());
    shoot("catalog_brands_800.png");
    // Row 1 is the first real brand, after the pseudo entry.
    page->list()->setCurrentIndex(page->list()->model()->index(1, 0));
    page->list()->setFocus();
    QTest::keyClick(page->list(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<BrandDetailPage>()) && !detail->rows().empty(); }));
    shoot("catalog_brand_detail_800.png");
}

// Names come from the back office as they are: an "&" in a chip is no
// mnemonic (Alt and the next letter choose nothing), markup is no markup.
TEST_F(CategoryBrandPagesTest, NamesFromTheBackOfficeShowAsTheyAreInTheChips) {
    // No column list, so the values follow the table's own column order; a change to that table's
    // columns has to be matched here.
    sql("INSERT INTO sub_category_entity VALUES (13, 'Tea & Coffee', NULL, 1, 1)");
    sql("UPDATE product_entity SET sub_category_i_d = 13 WHERE product_i_d = " +
        std::to_string(firstProductOf("category_i_d = 1")));
    // Products carry the category's name in their own rows, and it is from there that the brand's
    // chips take their text.
    sql("UPDATE product_entity SET category_name = 'Snacks & <b>Sweets</b>' WHERE category_i_d = 1");
    showSignInRoot(1280, 720);
    // Built by hand rather than opened from a list, so that the name given to it can hold an
    // ampersand and tags.
    auto* page = new CategoryDetailPage(zt_core::Category{1, "Drinks & <b>Co</b>", std::nullopt, 1}, new CategoryDetailCubit);
    zt_logging::runGuarded(zt_core::AppNavigator::adaptivePush(topPage(), page), "test");
    ASSERT_TRUE(spinUntil([&] { return page->chip(13) != nullptr && page->chip(13)->isVisible(); }));
    auto* name = page->findChild<QLabel*>("categoryDetailName");
    ASSERT_NE(name, nullptr);
    // Plain text makes the label show the tags as they are typed; Qt's default format would guess
    // that the text is rich and render them.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    zt_widgets::ZtChoiceChip* chip = page->chip(13);
    // Qt reads a single "&" as marking a shortcut letter and "&&" as a plain ampersand. The chip
    // therefore holds "Tea && Coffee", which has no mnemonic, and the next line turns it back for
    // the comparison.
    EXPECT_TRUE(QKeySequence::mnemonic(chip->text()).isEmpty()) << chip->text().toStdString();
    EXPECT_EQ(QString(chip->text()).replace("&&", "&"), "Tea & Coffee");
    QTest::keyClick(page, Qt::Key_C, Qt::AltModifier);
    zt_testing::spinFor(50);
    EXPECT_EQ(page->cubit()->selectedSubCategoryId(), -1);
    expectLabelsWhole(page, "category detail 1280x720");
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<CategoryDetailPage>() == nullptr; }));

    // The brand's chips are its products' category names.
    const qint64 brand = count("SELECT brand_i_d FROM product_entity WHERE category_i_d = 1 AND brand_i_d > 0 LIMIT 1");
    auto* brandPage = new BrandDetailPage(zt_core::Brand{brand, "Brand"}, new BrandDetailCubit);
    zt_logging::runGuarded(zt_core::AppNavigator::adaptivePush(topPage(), brandPage), "test");
    // A brand's chips are identified by category id, so chip 1 is that of category 1, whose name
    // was changed above.
    ASSERT_TRUE(spinUntil([&] { return brandPage->chip(1) != nullptr && brandPage->chip(1)->isVisible(); }));
    EXPECT_TRUE(QKeySequence::mnemonic(brandPage->chip(1)->text()).isEmpty()) << brandPage->chip(1)->text().toStdString();
    EXPECT_EQ(QString(brandPage->chip(1)->text()).replace("&&", "&"), "Snacks & <b>Sweets</b>");
}

// Below 600 a detail is a page of its own; its state views are those of the
// frame: "Please wait..." before the read, the spinner during it, "Error: "
// and the message after a failed one, the page staying open.
TEST_F(CategoryBrandPagesTest, BelowSixHundredADetailIsAPageAndShowsEachStateView) {
    // 599 is the widest window still under the limit, so the route must be a page and not a side
    // sheet.
    showSignInRoot(599, 800);
    // Broken before the page is pushed, so that its first read fails.
    sql("ALTER TABLE sub_category_entity RENAME TO moved_away");
    auto* cubit = new CategoryDetailCubit;
    std::vector<QString> seen;
    auto* page = new CategoryDetailPage(zt_core::Category{1, "Beverages", std::nullopt, 1}, cubit);
    // Connected before the push, or the change to the loading state could pass unrecorded. The
    // page is the connection's context, so the lambda is not called once the page is gone.
    QObject::connect(cubit, &CategoryDetailCubit::stateChanged, page, [&seen, page] {
        for (const char* name : {"categoryDetailLoading", "categoryDetailError", "categoryDetailLoaded"})
            if (page->findChild<QWidget*>(name)) seen.push_back(QString::fromLatin1(name));
    });
    zt_logging::runGuarded(zt_core::AppNavigator::adaptivePush(topPage(), page), "test");
    // Looked up straight after the push, before the event loop turns: the waiting text has to be
    // there from the start, not after a first state change.
    auto* wait = page->findChild<QLabel*>("categoryDetailWait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), "Please wait...");
    ASSERT_TRUE(spinUntil([&] { return page->findChild<QLabel*>("categoryDetailError") != nullptr; }));
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::page);
    EXPECT_EQ(page->findChild<QLabel*>("categoryDetailError")->text(), "Error: Failed to load detail");
    ASSERT_GE(seen.size(), 1u);
    // The first state recorded has to be the spinner; a view found later by name could not show
    // what came before it.
    EXPECT_EQ(seen.front(), "categoryDetailLoading");
    EXPECT_TRUE(page->isVisible());
    shoot("catalog_category_detail_error_599.png");
    sql("ALTER TABLE moved_away RENAME TO sub_category_entity");

    // A list page says "Please wait..." until its first read, then shows the spinner.
    auto* categories = CategoryCatalogPage::create();
    bool spinnerShown = false;
    QObject::connect(categories->cubit(), &CategoryCatalogCubit::stateChanged, categories, [&spinnerShown, categories] {
        // The spinner is gone once the read is done, so its presence is noted while the cubit is
        // in the loading state and checked after the badge appears.
        if (std::holds_alternative<CategoryCatalogLoading>(categories->cubit()->state()))
            spinnerShown = categories->findChild<QWidget*>("categoriesLoading") != nullptr;
    });
    navigator().pushPage(categories, QStringLiteral("/catalog/categories"));
    ASSERT_NE(categories->findChild<QLabel*>("categoriesWait"), nullptr);
    EXPECT_EQ(categories->findChild<QLabel*>("categoriesWait")->text(), "Please wait...");
    ASSERT_TRUE(spinUntil([&] { return badgeIs(categories, "6/6"); }));
    EXPECT_TRUE(spinnerShown);

    // A failed brand read shows its message in the list's frame.
    sql("ALTER TABLE brand_entity RENAME TO moved_away");
    auto* brands = BrandsCatalogPage::create();
    navigator().pushPage(brands, QStringLiteral("/catalog/brands"));
    QLabel* error = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (error = brands->findChild<QLabel*>("brandsError")) != nullptr; }));
    EXPECT_TRUE(error->text().startsWith("Error: ")) << error->text().toStdString();
    // Unlike the fixed text of a detail, a list's error carries the message of the failed read,
    // which names the table.
    EXPECT_TRUE(error->text().contains("brand_entity")) << error->text().toStdString();
    sql("ALTER TABLE moved_away RENAME TO brand_entity");
}

// A section pushed as a page at 800 keeps its back arrow once the window is
// widened to 1280: it is still a page of its own over the catalogue, and the
// arrow is its one way back there.
TEST_F(CategoryBrandPagesTest, ASectionPushedAt800KeepsItsWayBackWhenTheWindowWidens) {
    open(QStringLiteral("/catalog"), 800);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home->entry("Categories"), Qt::LeftButton);
    CategoryCatalogPage* page = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (page = visible<CategoryCatalogPage>()) && badgeIs(page, "6/6"); }));
    EXPECT_TRUE(page->frame()->showsBackArrow());
    scope->window()->resize(1280, 800);
    QCoreApplication::processEvents();
    // The new width reaches the page through the layout, so the arrow is checked again once the
    // page has really grown.
    ASSERT_TRUE(spinUntil([&] { return page->width() >= 1200; })) << page->width();
    EXPECT_TRUE(page->frame()->showsBackArrow()) << "pushed, not in the catalogue's pane";
    shoot("catalog_categories_pushed_widened_1280.png");
    // Going back may delete the page. The QPointer turns null then, where the plain pointer would
    // be left dangling.
    QPointer<CategoryCatalogPage> pushed(page);
    QWidget* back = page->frame()->findChild<QWidget*>(QStringLiteral("appBarBack"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    // Either outcome counts as left: the page deleted, or still alive but hidden.
    ASSERT_TRUE(spinUntil([&] { return !pushed || !pushed->isVisible(); })) << "the arrow goes back";
    EXPECT_TRUE(spinUntil([&] { return visible<CatalogPage>() != nullptr; }));
}

}  // namespace rodi::category_brand_pages_test
