// The billing page on the offscreen platform over a catalogue downloaded
// from the back-office simulator into a real database file: the layout at
// three widths, categories, chips and the paged grid, the cart's quantity
// labels, the blocked catalogue and the counter guard closing the page.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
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
    static void scrollGridToEnd(BillingPage* page) {
        QScrollBar* bar = page->findChild<QScrollArea*>("billingProductGrid")->verticalScrollBar();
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
    scrollGridToEnd(page);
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
