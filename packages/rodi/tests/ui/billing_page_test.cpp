// The billing page on the offscreen platform over a catalogue downloaded
// from the back-office simulator into a real database file: the layout at
// three widths, categories, chips and the paged grid, the cart's quantity
// labels, the blocked catalogue and the counter guard closing the page.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

namespace rodi::billing_ui_test {

class BillingPageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // Enough products that one category fills the grid's three pages.
        office->state().data = backoffice_sim::DemoData(1, 1400);
    }
    void downloadCatalogue() {
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
        // Two sub-categories of the first category, its products spread over them.
        sql("INSERT INTO sub_category_entity (sub_category_i_d, sub_category_name, is_active, category_i_d) "
            "VALUES (11, 'Hot drinks', 1, 1), (12, 'Cold drinks', 1, 1)");
        sql("UPDATE product_entity SET sub_category_i_d = 11 + (rowid % 2) WHERE category_i_d = 1");
    }
    BillingPage* openBilling(int width, std::shared_ptr<const BillingParam> param = nullptr) {
        showSignInRoot(width, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = BillingPage::withBlocProvider(std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state()) &&
                   std::holds_alternative<BillingCategoryResult>(page->pageState().holders().categories().state());
        }));
        settle(100);
        return page;
    }
    static int tileCount(BillingPage* page) { return page->findChildren<ProductTile*>().size(); }
    // Once the grid's new rows are laid out (its end lies below the current
    // position), to its exact end.
    static void scrollGridToEnd(BillingPage* page) {
        QScrollBar* bar = page->findChild<QScrollArea*>("billingProductGrid")->verticalScrollBar();
        EXPECT_TRUE(zt_testing::spinUntil([bar] { return bar->maximum() > bar->value(); }));
        settle(30);
        bar->setValue(bar->maximum());
    }
};

TEST_F(BillingPageTest, TheCatalogueAtThreeWidths) {
    downloadCatalogue();
    const struct {
        int width;
        const char* shot;
        bool large;
        int leading;
    } rows[] = {{599, "billing_mobile.png", false, 60}, {1000, "billing_1000.png", false, 100},
                {1280, "billing_large.png", true, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        BillingPage* page = openBilling(row.width);
        const auto& categories = std::get<BillingCategoryResult>(page->pageState().holders().categories().state());
        ASSERT_GE(categories.categories.size(), 2u);
        EXPECT_EQ(categories.categories.front().name, QStringLiteral("All\nCategory"));
        // Nothing selected: the "All" tile is highlighted and no chip shows.
        auto* all = page->findChild<CategoryTile*>("categoryTile_-1");
        ASSERT_NE(all, nullptr);
        EXPECT_TRUE(all->isSelected());
        EXPECT_FALSE(page->findChild<QWidget*>("billingSubCategoryRow")->isVisible());
        EXPECT_EQ(tileCount(page), 50);

        auto* header = page->findChild<QWidget*>("billingHeaderLeading");
        EXPECT_EQ(header->width(), row.leading);
        EXPECT_EQ(page->findChild<QWidget*>("billingHeaderLarge")->isVisible(), row.large);
        EXPECT_EQ(page->findChild<QWidget*>("billingHeaderActions")->isVisible(), !row.large);
        QWidget* cartPane = page->findChild<QWidget*>("billingCartPane");
        EXPECT_EQ(cartPane->isVisible(), row.large);
        if (row.large) {
            const double share = double(page->findChild<QWidget*>("billingCatalogueBox")->width()) / page->width();
            EXPECT_NEAR(share, 0.65, 0.02);
        }

        // The first category: its chips behind "All", its products.
        auto* beverages = page->findChild<CategoryTile*>("categoryTile_1");
        ASSERT_NE(beverages, nullptr);
        QTest::mouseClick(beverages, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingSubCategoryResult>(page->pageState().holders().subCategories().state()) &&
                   std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
        }));
        settle(100);
        EXPECT_TRUE(beverages->isSelected());
        EXPECT_FALSE(all->isSelected());
        EXPECT_TRUE(page->findChild<QWidget*>("billingSubCategoryRow")->isVisible());
        ASSERT_NE(page->findChild<CategoryFilterChip*>("subCategoryChip_-1"), nullptr);
        EXPECT_NE(page->findChild<CategoryFilterChip*>("subCategoryChip_11"), nullptr);
        for (const zt_core::Product& p : *page->pageState().holders().products().products()) {
            EXPECT_EQ(p.categoryId, 1);
        }
        // Two taps on a product: its tile shows 2.
        const qint64 firstId = page->pageState().holders().products().products()->front().id;
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId)),
                              Qt::LeftButton);
            settle(30);
        }
        auto* tapped = page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId));
        ASSERT_NE(tapped, nullptr);
        EXPECT_EQ(tapped->quantityLabel(), QStringLiteral("2"));
        EXPECT_TRUE(page->findChild<QWidget*>("billingCartBar")->isVisible());
        settle(150);
        scope->grab().save(screenshotPath(QString::fromLatin1(row.shot)));
        closeRoot();
    }
}

TEST_F(BillingPageTest, TheGridPagesThreeTimesAtMostAndAChipNarrowsIt) {
    downloadCatalogue();
    const qint64 inFirst = count("SELECT count(*) FROM product_entity WHERE category_i_d = 1");
    ASSERT_GE(inFirst, 150) << "the demo store's first category fills three pages";
    BillingPage* page = openBilling(1280);
    BillingProductCubit& products = page->pageState().holders().products();
    QTest::mouseClick(page->findChild<CategoryTile*>("categoryTile_1"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingProductResult>(products.state()); }));
    settle(50);
    for (int page_ = 2; page_ <= 3; ++page_) {
        scrollGridToEnd(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return products.currentPage() == page_ && std::holds_alternative<BillingProductResult>(products.state());
        }));
        settle(50);
    }
    EXPECT_EQ(products.products()->size(), 150u);
    scrollGridToEnd(page);  // the end of page 3 asks for nothing more
    settle(100);
    EXPECT_EQ(products.currentPage(), 3);
    EXPECT_EQ(tileCount(page), 150);

    QTest::mouseClick(page->findChild<CategoryFilterChip*>("subCategoryChip_12"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return products.currentPage() == 1 && std::holds_alternative<BillingProductResult>(products.state());
    }));
    for (const zt_core::Product& p : *products.products()) EXPECT_EQ(p.subCategoryId, 12);
    EXPECT_TRUE(page->findChild<CategoryFilterChip*>("subCategoryChip_12")->isSelected());
    EXPECT_FALSE(page->findChild<CategoryFilterChip*>("subCategoryChip_-1")->isSelected());

    // A brand from code: the banner, the "All" tile highlighted, no chips; closing it loads all.
    page->pageState().selection().applyBrandSelection(zt_core::Brand{1, QStringLiteral("Acme")});
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<BillingProductResult>(products.state()) &&
               std::holds_alternative<BillingSubCategoryEmpty>(page->pageState().holders().subCategories().state());
    }));
    settle(50);
    EXPECT_TRUE(page->findChild<QWidget*>("billingBrandBanner")->isVisible());
    EXPECT_EQ(page->findChild<QWidget*>("billingBrandBanner")->findChild<QLabel*>()->text(),
              QStringLiteral("Showing products from Acme brand"));
    EXPECT_TRUE(page->findChild<CategoryTile*>("categoryTile_-1")->isSelected());
    EXPECT_FALSE(page->findChild<QWidget*>("billingSubCategoryRow")->isVisible());
    for (const zt_core::Product& p : *products.products()) EXPECT_EQ(p.brandId, 1);
    page->findChild<QToolButton*>("billingClearBrand")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingProductResult>(products.state()); }));
    EXPECT_FALSE(page->findChild<QWidget*>("billingBrandBanner")->isVisible());
    EXPECT_FALSE(products.lastQuery()->brandId.has_value());
}

TEST(BillingTiles, TheLowerLineTheRuleIconAndTheQuantityOverlay) {
    zt_core::Product bundle;
    bundle.id = 4;
    bundle.name = QStringLiteral("party box");
    bundle.productType = QStringLiteral("BUNDLE");
    bundle.isDynamicPricing = true;
    EXPECT_EQ(ProductTile(bundle, std::nullopt, {}).priceLine(), QStringLiteral("Bundle Price"));

    zt_core::Product tea;
    tea.id = 5;
    tea.name = QStringLiteral("green tea");
    tea.price = 120;
    tea.appliedRule = zt_core::AppliedRule{QStringLiteral("MARK_DOWN"), QStringLiteral("Happy hour")};
    ProductTile tile(tea, QStringLiteral("3.5 Kg"), {});
    EXPECT_NE(tile.priceLine(), QStringLiteral("Bundle Price"));
    auto* rule = tile.findChild<QLabel*>("pricingRuleIcon");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->toolTip(), QStringLiteral("Happy hour"));
    EXPECT_TRUE(rule->styleSheet().contains(QStringLiteral("green")));
    auto* overlay = tile.findChild<QuantityOverlay*>("quantityOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->labelText(), QStringLiteral("3.5 Kg"));
    EXPECT_EQ(tile.findChild<QLabel*>("productTileName")->text(), QStringLiteral("Green Tea"));
}

TEST(BillingTiles, ACategoryPictureIsAPackagedOneNamedBySafeBaseNameOnly) {
    const std::pair<const char*, const char*> rows[] = {
        {"all_category.svg", ":/assets/svg/all_category.svg"},
        {"images/all_category.svg", ":/assets/svg/all_category.svg"},  // the last path part only
        {"../../all_category.svg", ":/assets/svg/all_category.svg"},
        {"..\\all_category.svg", ":/assets/svg/all_category.svg"},
        {"no_such_picture.svg", ""},
        {"bad name.svg", ""},
        {"https://cdn.example/cat.png", ""},
        {"", ""},
    };
    for (const auto& [text, path] : rows) {
        EXPECT_EQ(packagedCategoryImage(QString::fromUtf8(text)).value_or(QString()), QString::fromUtf8(path)) << text;
    }
}

TEST(BillingScaffold, TheTitleTheOrderTypeCodeAndTheBlockedMessage) {
    InitialCartBillingParam edit;
    edit.titleText = QStringLiteral("Edit Quotation");
    edit.mode = BillingMode::salesQuotation;
    InitialCartBillingParam newSale;
    newSale.titleText = QStringLiteral("New Sale");
    newSale.mode = BillingMode::salesOrder;
    const ProformaModeBillingParam proforma;
    EXPECT_EQ(BillingScaffoldPage::resolveBaseTitle(edit.title(), &edit), QStringLiteral("Edit Quotation"));
    EXPECT_EQ(BillingScaffoldPage::resolveBaseTitle(newSale.title(), &newSale), QStringLiteral("Create Sales Order"));
    EXPECT_EQ(BillingScaffoldPage::resolveBaseTitle(proforma.title(), &proforma), QStringLiteral("Create Proforma Invoice"));
    EXPECT_EQ(BillingScaffoldPage::resolveBaseTitle(QStringLiteral("New Sale"), nullptr), QStringLiteral("New Sale"));
    EXPECT_EQ(BillingScaffoldPage::orderTypeCode(&newSale), QStringLiteral("SALES_ORDER"));
    EXPECT_EQ(BillingScaffoldPage::orderTypeCode(nullptr), QStringLiteral("ORDER"));
    const TakeawayBillingParam takeaway(QStringLiteral("T-1"));
    const DedoDodiBillingParam table(zt_core::TableStatus::billPrinted, QStringLiteral("Table 4"), 4);
    EXPECT_EQ(BillingScaffoldPage::blockedMessageFor(&takeaway), QStringLiteral("Cannot Add Products. Order is already placed."));
    EXPECT_EQ(BillingScaffoldPage::blockedMessageFor(&table), QStringLiteral("Re-Open Bill to Add Products."));
    EXPECT_EQ(BillingScaffoldPage::blockedMessageFor(nullptr), QStringLiteral("Cannot Add Products."));
    using W = BillingScaffoldPage::WidthClass;
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(599), W::mobile);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(600), W::medium);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(1000), W::between);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(1200), W::large);
}

TEST_F(BillingPageTest, AQuotationBeingConvertedBlocksTheCatalogueAndSaysSo) {
    downloadCatalogue();
    auto param = std::make_shared<InitialCartBillingParam>();
    param->titleText = QStringLiteral("Edit Quotation");
    param->sourceQuotationId = QStringLiteral("SQ-9");
    BillingPage* page = openBilling(1280, param);
    auto* box = page->findChild<zt_core::DisabledBox*>("billingCatalogueBox");
    ASSERT_TRUE(box->isDisabledState());
    EXPECT_EQ(page->findChild<QLabel*>("billingHeaderTitle")->text().left(14), QStringLiteral("Edit Quotation"));
    const qint64 firstId = page->pageState().holders().products().products()->front().id;
    auto* tile = page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId));
    QWidget* shield = box->findChild<QWidget*>("disabledBoxShield");
    ASSERT_NE(shield, nullptr);
    QTest::mouseClick(shield, Qt::LeftButton, {}, shield->mapFromGlobal(tile->mapToGlobal(tile->rect().center())));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Cannot Add Products.")); }));
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(page->pageState().holders().cart().state()));
}

TEST_F(BillingPageTest, WithoutAnEligibleCounterDismissingClosesBilling) {
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("5"));
    office->state().appSettings["enableCounterManagement"] = 1;
    download<zt_sync::SyncSetting>();
    download<zt_sync::SyncCounterUseCase>();
    downloadCatalogue();
    sql("UPDATE counter_entity SET is_active = 0 WHERE user_i_d = 0");
    QPointer<BillingPage> page = openBilling(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterDismiss") != nullptr; }));
    scope->findChild<QPushButton*>("counterDismiss")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Counter is not selected")); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_NE(navigator().topRoute()->name(), QStringLiteral("/billing"));
}

}  // namespace rodi::billing_ui_test
