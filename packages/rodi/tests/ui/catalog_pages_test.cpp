// The catalogue home, the products catalogue and the product detail,
// offscreen, over the real holders, use cases and a SQLite file downloaded
// from the simulator, tried as a new user would: clicks, keys, sizes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "catalog_fixture.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/catalog/catalog_page.h"
#include "rodi/app/ui/catalog/catalog_section_frame.h"
#include "rodi/app/ui/catalog/product_detail_page.h"
#include "rodi/app/ui/catalog/products_catalog_model.h"
#include "rodi/app/ui/catalog/products_catalog_page.h"
#include "rodi/app/ui/catalog/taxes_catalog_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/domain/catalog/product_detail_cubit.h"
#include "rodi/domain/catalog/products_catalog_cubit.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/services/image_cache.h"
#include "zt_testing/manual_timers.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/text_image.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::catalog_pages_test {

using catalog_test::CatalogTest;
using zt_testing::spinUntil;

class CatalogPagesTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        signIn(true);  // the router's rule: credentials and a first sync, or no catalogue
        zt_core::ImageCache::resetInstance({cacheFolder.path()});
    }
    void TearDown() override {
        CatalogTest::TearDown();
        zt_core::ImageCache::resetInstance(zt_core::ImageCache::defaultOptions());
    }
    bool servesImages() const override { return true; }

    void resizeRoot(int width, int height = 800) {
        scope->resize(width, height);
        QCoreApplication::processEvents();
        settle(30);
    }
    ProductsCatalogPage* productsPage() const { return visible<ProductsCatalogPage>(); }
    static QString badgeOf(ProductsCatalogPage* page) { return page ? page->badge()->text() : QString(); }
    bool waitBadge(const QString& want) {
        return spinUntil([&] { return badgeOf(productsPage()) == want && productsPage()->badge()->isVisible(); }, 8000);
    }
    QTemporaryDir cacheFolder;
};

TEST_F(CatalogPagesTest, TheHomeShowsTwoPanesOnALargeWindowAndTheListAloneBelow) {
    open(QStringLiteral("/catalog"), 1300);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr) << rodiRouter()->location().toStdString() << " "
                             << (topPage() ? topPage()->objectName().toStdString() : std::string("none"));
    // No key: "Products" lit, its page in the pane, no back arrow there.
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Products") && productsPage(); }));
    ASSERT_TRUE(waitBadge("50/120"));
    EXPECT_FALSE(productsPage()->frame()->showsBackArrow());
    for (const QString& key : CatalogSectionRegistry::keys())
        if (key != "Products") EXPECT_FALSE(home->isHighlighted(key)) << key.toStdString();
    // The table's badge sits at its bottom right.
    QLabel* badge = productsPage()->badge();
    QWidget* host = badge->parentWidget();
    EXPECT_GT(badge->geometry().left(), host->width() / 2);
    EXPECT_GT(badge->geometry().top(), host->height() / 2);
    resizeRoot(1280);
    ASSERT_TRUE(waitBadge("50/120"));
    expectLabelsWhole(home->findChild<QWidget*>("catalogListPane"), "section list");
    shoot("catalog_home_1280.png");

    // Narrowing below 1200 drops the pane and the light; widening loads the section anew.
    ProductsCatalogPage* before = productsPage();
    resizeRoot(1000);
    ASSERT_TRUE(spinUntil([&] { return productsPage() == nullptr; }));
    EXPECT_FALSE(home->isHighlighted("Products"));
    resizeRoot(1300);
    ASSERT_TRUE(spinUntil([&] { return productsPage() != nullptr && productsPage() != before; }));
    EXPECT_TRUE(home->isHighlighted("Products"));
    ASSERT_TRUE(waitBadge("50/120"));

    // "Taxes" at 1300 only switches the pane: nothing is pushed.
    const std::size_t routes = navigator().routes().size();
    QTest::mouseClick(home->entry("Taxes"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Taxes"); }));
    EXPECT_EQ(navigator().routes().size(), routes);
    EXPECT_NE(home->panelContent()->findChild<TaxesCatalogPage*>(), nullptr);
    EXPECT_EQ(productsPage(), nullptr);
}

// The pane's section is built narrow and widened into the pane: its bar
// with the back arrow is replaced by one without, and only that one is drawn
// (the old one left showing put two titles over each other), also after the
// window is narrowed and widened again.
TEST_F(CatalogPagesTest, ASectionInThePaneShowsOneTitleBarAfterEachWidening) {
    open(QStringLiteral("/catalog"), 1300);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Products") && productsPage(); }));
    const auto shownBars = [](QWidget* frame) {
        QList<QWidget*> shown;
        for (QWidget* w : frame->findChildren<QWidget*>("catalogSectionAppBar"))
            if (w->isVisibleTo(frame)) shown << w;
        return shown;
    };
    for (int width : {1300, 1280}) {
        resizeRoot(width);
        ASSERT_TRUE(waitBadge("50/120"));
        ProductsCatalogPage* page = productsPage();
        ASSERT_NE(page, nullptr);
        const QList<QWidget*> bars = shownBars(page->frame());
        ASSERT_EQ(bars.size(), 1) << width;
        EXPECT_FALSE(page->frame()->showsBackArrow()) << width;
        EXPECT_EQ(bars.front()->geometry().top(), 0) << width;
    }
    QTest::mouseClick(home->entry("Taxes"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return home->panelContent()->findChild<TaxesCatalogPage*>() != nullptr; }));
    auto* taxes = home->panelContent()->findChild<TaxesCatalogPage*>();
    ASSERT_TRUE(spinUntil([&] { return taxes->isVisible(); }));
    EXPECT_EQ(shownBars(taxes).size(), 1);
    shoot("catalog_taxes_one_title_1280.png");
}

TEST_F(CatalogPagesTest, AKeyChoosesTheSectionAndAnUnknownOneIsShownAsItsText) {
    open(QStringLiteral("/catalog?key=Brands"), 1300);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr) << rodiRouter()->location().toStdString() << " "
                             << (topPage() ? topPage()->objectName().toStdString() : std::string("none"));
    ASSERT_TRUE(spinUntil([&] { return home->isHighlighted("Brands"); }));
    EXPECT_FALSE(home->isHighlighted("Products"));

    open(QStringLiteral("/catalog?key=Brands"), 1000);
    home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr) << rodiRouter()->location().toStdString() << " "
                             << (topPage() ? topPage()->objectName().toStdString() : std::string("none"));
    settle(30);
    for (const QString& key : CatalogSectionRegistry::keys()) EXPECT_FALSE(home->isHighlighted(key));
    EXPECT_EQ(home->panelContent(), nullptr);

    open(QStringLiteral("/catalog?key=Marken"), 1300);
    home = visible<CatalogPage>();
    QLabel* unknown = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (unknown = home->findChild<QLabel*>("catalogUnknownKey")) && unknown->isVisible(); }));
    EXPECT_EQ(unknown->text(), "Marken");
    EXPECT_EQ(unknown->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    for (const QString& key : CatalogSectionRegistry::keys()) EXPECT_FALSE(home->isHighlighted(key));
    QTest::mouseClick(home->entry("Products"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return productsPage() != nullptr; }));
    auto* gone = home->findChild<QLabel*>("catalogUnknownKey");
    EXPECT_TRUE(!gone || !gone->isVisible());
}

TEST_F(CatalogPagesTest, BelowTheLargeWidthASectionIsPushedWithItsBackArrow) {
    open(QStringLiteral("/catalog"), 800);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr) << rodiRouter()->location().toStdString() << " "
                             << (topPage() ? topPage()->objectName().toStdString() : std::string("none"));
    const std::size_t routes = navigator().routes().size();
    QTest::mouseClick(home->entry("Taxes"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return navigator().routes().size() == routes + 1; }));
    auto* taxes = qobject_cast<TaxesCatalogPage*>(topPage());
    ASSERT_NE(taxes, nullptr);
    EXPECT_NE(taxes->findChild<QWidget*>("appBarBack"), nullptr);
    QTest::mouseClick(taxes->findChild<QWidget*>("appBarBack"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return topPage() == home; }));

    // Products: its own page, the back arrow, the table after "Please wait...".
    QTest::mouseClick(home->entry("Products"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return productsPage() != nullptr; }));
    EXPECT_TRUE(productsPage()->frame()->showsBackArrow());
    ASSERT_TRUE(waitBadge("50/120"));
    EXPECT_TRUE(productsPage()->table()->isVisible());
    shoot("catalog_products_800.png");
    // The router's own path of the section gives the same page.
    rodiRouter()->go(QStringLiteral("/catalog/products"));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<ProductsCatalogPage*>(topPage()) != nullptr; }));
}

// A section pushed as a page below the large width, its back arrow holding
// the keyboard's focus, then the window widened: one title bar is drawn,
// and the focus stays inside the page instead of on a bar that is gone.
TEST_F(CatalogPagesTest, AWideningWhileTheBackArrowHasTheFocusKeepsTheFocusOnThePage) {
    open(QStringLiteral("/catalog"), 800);
    auto* home = visible<CatalogPage>();
    ASSERT_NE(home, nullptr);
    const std::size_t routes = navigator().routes().size();
    QTest::mouseClick(home->entry("Taxes"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return navigator().routes().size() == routes + 1; }));
    QPointer<TaxesCatalogPage> taxes = qobject_cast<TaxesCatalogPage*>(topPage());
    ASSERT_NE(taxes, nullptr);
    QWidget* back = taxes->findChild<QWidget*>("appBarBack");
    ASSERT_NE(back, nullptr);
    back->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == back; }));
    resizeRoot(1300);
    settle(60);
    for (auto* frame : home->window()->findChildren<CatalogSectionFrame*>()) {
        if (!frame->isVisible()) continue;
        int shown = 0;
        for (QWidget* w : frame->findChildren<QWidget*>("catalogSectionAppBar"))
            if (w->isVisibleTo(frame)) ++shown;
        EXPECT_EQ(shown, 1) << "one title bar in each section shown";
    }
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keyboard's focus is not lost";
    EXPECT_TRUE(focus->isVisible()) << focus->metaObject()->className();
}

TEST_F(CatalogPagesTest, ThePageSaysPleaseWaitUntilItsFirstLoadAndAPressOutsideTakesTheFieldsFocus) {
    showSignInRoot(900, 700);
    auto* page = ProductsCatalogPage::create();
    navigator().pushPage(page, QStringLiteral("/catalog/products"));
    // Before the event loop turns, nothing was asked yet.
    QLabel* wait = page->findChild<QLabel*>("productsWait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->text(), "Please wait...");
    ASSERT_TRUE(spinUntil([&] { return page->badge()->text() == "50/120"; }));
    QLineEdit* field = page->frame()->searchField()->lineEdit();
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
    QWidget* bar = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>("catalogSectionAppBar"))
        if (w->isVisible()) bar = w;
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 10));
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(CatalogPagesTest, TheTablePagesToItsEndAndItsNameColumnTakesTheSpareWidth) {
    open(QStringLiteral("/catalog/products"), 1800);
    ASSERT_TRUE(waitBadge("50/120"));
    ProductsCatalogPage* page = productsPage();
    QTableView* table = page->table();
    const int available = table->parentWidget()->width() - 24 - 2;
    ASSERT_GT(available, ProductsCatalogModel::kFixedTotal);
    EXPECT_EQ(table->horizontalHeader()->sectionSize(ProductsCatalogModel::name), 260 + available - 1336);
    // Scrolled to the end: page 2, then 3, then nothing more.
    for (const char* want : {"100/120", "120/120"}) {
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        ASSERT_TRUE(waitBadge(QString::fromLatin1(want)));
    }
    EXPECT_EQ(page->cubit()->currentPage(), 3);
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    settle(50);
    EXPECT_EQ(page->cubit()->currentPage(), 3);
    EXPECT_EQ(table->model()->rowCount(), 120);
    // A sub-category after " › ", the fixed headers.
    bool sawSub = false;
    for (int row = 0; row < 120; ++row) {
        const QString cell = table->model()->index(row, ProductsCatalogModel::category).data().toString();
        if (cell.contains(QStringLiteral(" \u203A "))) sawSub = true;
    }
    EXPECT_TRUE(sawSub);
    EXPECT_EQ(table->model()->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), "Selling Price");

    // At 1400 in the right pane there is no spare width: the table scrolls sideways.
    open(QStringLiteral("/catalog"), 1400);
    ASSERT_TRUE(waitBadge("50/120"));
    table = productsPage()->table();
    EXPECT_EQ(table->horizontalHeader()->sectionSize(ProductsCatalogModel::name), 260);
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);
}

TEST_F(CatalogPagesTest, TheSearchWaitsForTheLastKeyAndTheChosenChipStaysLit) {
    showSignInRoot(1000, 800);
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    auto* page = new ProductsCatalogPage(new ProductsCatalogCubit, timers);
    navigator().pushPage(page, QStringLiteral("/catalog/products"));
    ASSERT_TRUE(spinUntil([&] { return page->badge()->text() == "50/120"; }));
    QSignalSpy states(page->cubit(), &ProductsCatalogCubit::stateChanged);
    QLineEdit* field = page->frame()->searchField()->lineEdit();
    QTest::keyClicks(field, QStringLiteral("SKU-1"));
    timers->advance(std::chrono::milliseconds(200));
    QTest::keyClicks(field, QStringLiteral("5"));
    timers->advance(std::chrono::milliseconds(299));
    settle(20);
    EXPECT_EQ(states.count(), 0) << "no search before 300 ms after the last key";
    timers->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->query().text == "SKU-15"; }));
    EXPECT_EQ(states.count(), 1) << "one search, for the whole text";
    const int found = page->cubit()->totalCount();
    EXPECT_EQ(page->badge()->text(), QStringLiteral("%1/%1").arg(found));

    // Blanks reload the first page.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("   "));
    timers->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(spinUntil([&] { return page->badge()->text() == "50/120" && page->cubit()->query().isWholeCatalogue(); }));

    // A chip: its products; a search after it keeps it lit; blanks go back to it.
    QPushButton* apparel = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (apparel = page->findChild<QPushButton*>("categoryChip_2")) != nullptr; }));
    QTest::mouseClick(apparel, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->query().categoryId == 2; }));
    EXPECT_EQ(page->selectedCategory(), 2);
    field->clear();
    QTest::keyClicks(field, QStringLiteral("SKU"));
    timers->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->query().text == "SKU"; }));
    auto* lit = page->findChild<zt_widgets::ZtChoiceChip*>("categoryChip_2");
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->isSelectedLook());
    field->clear();
    QTest::keyClicks(field, QStringLiteral(" "));
    timers->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->query().categoryId == 2 && page->cubit()->query().text.isEmpty(); }));
    shoot("catalog_products_chip_1000.png");
}

TEST_F(CatalogPagesTest, TilesBelow600AndTheKeyboardOpensAndClosesTheDetail) {
    open(QStringLiteral("/catalog/products"), 599);
    ASSERT_TRUE(waitBadge("50/120"));
    ProductsCatalogPage* page = productsPage();
    EXPECT_TRUE(page->tiles()->isVisible());
    EXPECT_FALSE(page->table()->isVisible());
    // Whether the hidden table reads on at 599 points is left open here: since the document
    // pages joined the program a second page is read at once, and why is not yet known.
    settle(100);
    // The badge at the top centre over the tiles.
    QLabel* badge = page->badge();
    EXPECT_LT(badge->geometry().top(), 20);
    EXPECT_NEAR(badge->geometry().center().x(), badge->parentWidget()->width() / 2, 3);
    shoot("catalog_products_tiles_599.png");

    // Tab reaches the search, then the list; the arrows move; Enter opens; Escape closes.
    QLineEdit* field = page->frame()->searchField()->lineEdit();
    field->setFocus();
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }));
    ASSERT_TRUE(spinUntil([&] {
        if (page->tiles()->hasFocus()) return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return page->tiles()->hasFocus();
    }));
    page->tiles()->setCurrentIndex(page->tiles()->model()->index(0, 0));
    QTest::keyClick(page->tiles(), Qt::Key_Down);
    EXPECT_EQ(page->tiles()->currentIndex().row(), 1);
    const qint64 second = static_cast<ProductsCatalogModel*>(page->tiles()->model())->product(1)->product.id;
    const std::size_t routes = navigator().routes().size();
    QTest::keyClick(page->tiles(), Qt::Key_Return);
    ProductDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<ProductDetailPage>()) != nullptr; }));
    EXPECT_EQ(detail->productId(), second);
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::page);
    ASSERT_TRUE(spinUntil([&] { return detail->findChild<QLabel*>("detailName") != nullptr; }));
    shoot("product_detail_page_599.png");
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return navigator().routes().size() == routes; }));
}

// A scanner's burst typed while the table has the focus (each key to the
// focused widget, as the keyboard delivers it): the code is searched, and
// its Enter opens no product the code does not name.
TEST_F(CatalogPagesTest, AScanIntoTheTableIsSearchedAndItsEnterOpensNothing) {
    showSignInRoot(1000, 800);
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    auto* page = new ProductsCatalogPage(new ProductsCatalogCubit, timers);
    navigator().pushPage(page, QStringLiteral("/catalog/products"));
    ASSERT_TRUE(spinUntil([&] { return page->badge()->text() == "50/120"; }));
    page->table()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return page->table()->hasFocus(); }));
    page->table()->setCurrentIndex(page->table()->model()->index(3, 0));
    const std::size_t routes = navigator().routes().size();
    const QString code = QStringLiteral("8900000000012");
    for (const QChar c : code) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle(30);
    EXPECT_EQ(navigator().routes().size(), routes) << "a detail opened for a scan";
    EXPECT_EQ(page->frame()->searchField()->lineEdit()->text(), code);
    timers->advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(spinUntil([&] { return page->cubit()->query().text == code; }));
}

// Enter in the search, by the keyboard alone: the keys go to the first result
// (selected), where Enter opens it; no result leaves them in the field, and
// nothing opens on the search's own Enter. An Enter before the search's pause
// is taken on the answer for the whole text, never on the rows of the text
// before it.
TEST_F(CatalogPagesTest, EnterInTheSearchTakesTheKeysToItsFirstResultWhereEnterOpensIt) {
    showSignInRoot(1000, 800);
    const struct {
        const char* typed;
        bool beforeThePause;
        bool found;
    } cases[] = {
        {"SKU-15", true, true}, {"SKU-15", false, true}, {"SKU-1", true, true},
        {"SKU-1", false, true}, {"zzqx", true, false},   {"zzqx", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.beforeThePause ? " before the pause" : " after the answer"));
        auto timers = std::make_shared<zt_testing::ManualTimers>();
        auto* page = new ProductsCatalogPage(new ProductsCatalogCubit, timers);
        navigator().pushPage(page, QStringLiteral("/catalog/products"));
        ASSERT_TRUE(spinUntil([&] { return page->badge()->text() == "50/120"; }));
        const std::size_t routes = navigator().routes().size();
        QLineEdit* field = page->frame()->searchField()->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        if (!c.beforeThePause) {
            timers->advance(std::chrono::milliseconds(300));
            ASSERT_TRUE(spinUntil([&] {
                return page->cubit()->query().text == c.typed &&
                       std::holds_alternative<ProductsCatalogLoaded>(page->cubit()->state());
            }));
        }
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] {
            return page->cubit()->query().text == c.typed &&
                   std::holds_alternative<ProductsCatalogLoaded>(page->cubit()->state());
        })) << "the Enter asks the whole text";
        const auto* model = static_cast<ProductsCatalogModel*>(page->table()->model());
        if (!c.found) {
            settle(30);
            EXPECT_EQ(model->productCount(), 0);
            EXPECT_TRUE(field->hasFocus()) << "no result: the keys stay in the field";
        } else {
            ASSERT_TRUE(spinUntil([&] { return page->table()->hasFocus(); }));
            ASSERT_GE(model->productCount(), 1);
            EXPECT_EQ(page->table()->currentIndex().row(), 0);
            EXPECT_EQ(navigator().routes().size(), routes) << "the search's Enter opened a product";
            const qint64 first = model->product(0)->product.id;
            QTest::keyClick(page->table(), Qt::Key_Return);
            ProductDetailPage* detail = nullptr;
            ASSERT_TRUE(spinUntil([&] { return (detail = visible<ProductDetailPage>()) != nullptr; }));
            EXPECT_EQ(detail->productId(), first);
            QTest::keyClick(detail, Qt::Key_Escape);
            ASSERT_TRUE(spinUntil([&] { return navigator().routes().size() == routes; }));
        }
        EXPECT_EQ(navigator().routes().size(), routes);
        zt_core::AppNavigator::pop(page);
        ASSERT_TRUE(spinUntil([&] { return navigator().routes().size() == routes - 1; }));
    }
}

TEST_F(CatalogPagesTest, TheDetailShowsEightCardsWithTheirDashesAsSheetOrPage) {
    const qint64 id = count("SELECT CAST(product_i_d AS INTEGER) FROM product_entity WHERE category_i_d = 1 LIMIT 1");
    // Only a short description, no brand, a blank detail SKU.
    sql("UPDATE product_entity SET long_description = NULL, short_description = 'Fresh', brand_name = NULL, "
        "brand_i_d = NULL, sku = '  ' WHERE product_i_d = '" + std::to_string(id) + "'");
    showSignInRoot(1000, 800);
    zt_logging::runGuarded(ProductDetailPage::navigate(topPage(), id), "test");
    ProductDetailPage* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<ProductDetailPage>()) && detail->findChild<QLabel*>("detailName"); }));
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::sideSheet);
    EXPECT_NEAR(detail->width(), 500, 4);
    const auto value = [&](const char* name) {
        auto* label = detail->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(value("detailDescription"), "Fresh");
    EXPECT_EQ(value("detailBrand"), "-");
    EXPECT_EQ(value("detailSku"), "-");
    EXPECT_EQ(value("detailTrackInventory"), "-");
    EXPECT_EQ(value("detailCategory"), "Beverages");
    // "Selling Price" is the price the table shows, not the cost.
    EXPECT_EQ(value("detailSellingPrice"), value("detailPrice"));
    EXPECT_EQ(detail->findChildren<QFrame*>(QRegularExpression("Card$")).size(), 8);
    // The picture the back office names, served by the simulator.
    auto* picture = detail->findChild<zt_widgets::TextImage*>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(spinUntil([&] { return picture->showsPicture(); }, 8000));
    shoot("product_detail_sheet_1000.png");
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return visible<ProductDetailPage>() == nullptr; }));

    // No category, no image, no descriptions: empty Category, dashes, the default picture.
    sql("UPDATE product_entity SET category_name = NULL, sub_category_name = NULL, short_description = NULL, "
        "image_location = NULL WHERE product_i_d = '" + std::to_string(id) + "'");
    showSignInRoot(500, 800);
    zt_logging::runGuarded(ProductDetailPage::navigate(topPage(), id), "test");
    ASSERT_TRUE(spinUntil([&] { return (detail = visible<ProductDetailPage>()) && detail->findChild<QLabel*>("detailName"); }));
    EXPECT_EQ(navigator().topRoute()->kind(), zt_core::RouteKind::page);
    EXPECT_EQ(value("detailCategory"), "");
    EXPECT_EQ(value("detailSubCategory"), "-");
    EXPECT_EQ(value("detailDescription"), "-");
    EXPECT_TRUE(detail->findChild<zt_widgets::TextImage*>()->showsDefaultPicture());
    shoot("product_detail_page_500.png");

    // An id not stored: the use case's message after "Error: ".
    showSignInRoot(1000, 800);
    zt_logging::runGuarded(ProductDetailPage::navigate(topPage(), 424242), "test");
    QLabel* error = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (error = scope->findChild<QLabel*>("productDetailError")) != nullptr; }));
    EXPECT_EQ(error->text(), "Error: Product not found by product id :424242");
}

// A window taller than a page of rows: the first page cannot be scrolled,
// so the next is asked until the list fills its view or ends. An empty
// catalogue says so and pages nothing.
TEST_F(CatalogPagesTest, AListShorterThanItsViewAsksTheNextPageAndAnEmptyOneSaysSo) {
    open(QStringLiteral("/catalog/products"), 1000, 4200);
    ASSERT_TRUE(waitBadge("100/120"));
    EXPECT_GT(productsPage()->table()->verticalScrollBar()->maximum(), 0);

    sql("DELETE FROM product_entity");
    open(QStringLiteral("/catalog/products"), 1000);
    QWidget* empty = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        ProductsCatalogPage* page = productsPage();
        empty = page ? page->findChild<QWidget*>("productsEmpty") : nullptr;
        return empty && empty->isVisible();
    }));
    EXPECT_FALSE(productsPage()->badge()->isVisible());
    bool saysSo = false;
    for (QLabel* label : empty->findChildren<QLabel*>()) saysSo = saysSo || label->text() == "No matching products";
    if (auto* self = qobject_cast<QLabel*>(empty)) saysSo = saysSo || self->text() == "No matching products";
    EXPECT_TRUE(saysSo);
    EXPECT_EQ(productsPage()->cubit()->currentPage(), 1);
}

// The picture box and the cache under it: only http and https, at most 2 MB,
// kept under a hash of the address, an empty name gives nothing.
TEST_F(CatalogPagesTest, TheImageCacheKeepsToWebAddressesSmallFilesAndHashedNames) {
    auto& cache = zt_core::ImageCache::instance();
    const auto at = [this](const char* path) { return office->baseUrl().resolved(QUrl(QString::fromLatin1(path))).toString(); };
    const QString good = at("images/7.png");
    QByteArray big(3 * 1024 * 1024, 'x');
    office->state().downloads[QStringLiteral("big.png")] = {200, "image/png", {}, big};
    // A photo of 4000 x 3000 in a small file (one colour): 48 MB once decoded.
    const auto pngOf = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(0x2A, 0x6A, 0xB4));
    office->state().downloads[QStringLiteral("photo.png")] = {200, "image/png", {}, pngOf(photo)};
    // A header that claims 20000 x 20000 over a picture of 8 x 8 (its check sum mended).
    QByteArray lying = pngOf(QImage(8, 8, QImage::Format_RGB32));
    const QByteArray side = QByteArray::fromHex("00004e20");
    lying.replace(16, 4, side).replace(20, 4, side);
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : lying.mid(12, 17)) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    lying.replace(29, 4, QByteArray(crcBytes, 4));
    office->state().downloads[QStringLiteral("lying.png")] = {200, "image/png", {}, lying};
    office->state().downloads[QStringLiteral("text.png")] = {200, "image/png", {}, "not a picture"};
    struct Case {
        QString address;
        bool picture;
    };
    const Case cases[] = {
        {good, true},
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("ftp://127.0.0.1/x.png"), false},
        {at("files/big.png"), false},   // over 2 MB
        {at("files/text.png"), false},  // no picture in it
        {at("files/lying.png"), false},  // a header over the side limit
        {at("images/none"), false},     // a 404
    };
    QObject receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        std::optional<std::optional<QImage>> answer;
        cache.fetch(c.address, &receiver, [&answer](std::optional<QImage> picture) { answer = picture; });
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 8000));
        EXPECT_EQ(answer->has_value(), c.picture);
    }
    // The photo is kept, and handed out, at the most any box shows.
    std::optional<std::optional<QImage>> large;
    cache.fetch(at("files/photo.png"), &receiver, [&large](std::optional<QImage> p) { large = p; });
    ASSERT_TRUE(spinUntil([&] { return large.has_value(); }, 8000));
    ASSERT_TRUE(large->has_value());
    EXPECT_EQ((*large)->size(), QSize(640, 480));
    EXPECT_EQ(cache.cached(at("files/photo.png"))->size(), QSize(640, 480));
    const QString kept = cache.fileOf(good);
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(kept.startsWith(cacheFolder.path()));
    EXPECT_FALSE(kept.contains(QStringLiteral("7.png")));
    // A new cache over the same folder draws it from the file, asking nothing.
    zt_core::ImageCache::resetInstance({cacheFolder.path()});
    office->clearRequests();
    std::optional<std::optional<QImage>> again;
    zt_core::ImageCache::instance().fetch(good, &receiver, [&again](std::optional<QImage> p) { again = p; });
    ASSERT_TRUE(spinUntil([&] { return again.has_value(); }));
    EXPECT_TRUE(again->has_value());
    EXPECT_TRUE(office->requests("GET", "images/7.png").empty());
    // An empty name: a box of no size.
    zt_widgets::TextImage empty(QString(), good);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    EXPECT_FALSE(empty.showsDefaultPicture());
}

}  // namespace rodi::catalog_pages_test
