// The billing page on the offscreen platform over a catalogue downloaded
// from the back-office simulator into a real database file: the layout at
// three widths, categories, chips and the paged grid, the cart's quantity
// labels, the blocked catalogue and the counter guard closing the page.

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/billing_header_widgets.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/channel_dropdown_widget.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/billing/widgets/product_sort_item_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/dropdown/vexal_dropdown.h"
#include "tools/backoffice_sim/core/demo_data.h"
#include "use_cases_fixture.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

namespace rodi::billing_ui_test {

// Drives the billing page, its tiles, scaffold, cart, customer display and held orders as a
// cashier would, and checks the widgets, the cubits behind them and the stored data. For a page
// test data runs from the simulator's demo store through the download steps into the local
// database, then into the page's cubits and from there to the tiles. So the catalogue is
// downloaded, and preferences the page reads are set, before the page is opened. Page work
// finishes in the event loop, so tests wait on a state with spinUntil and settle before they check
// that nothing more happened. Scan tests also replace the clock the page's scan collector reads.
class BillingPageTest : public UseCaseTest {
protected:
    // The simulator's data is replaced after the base fixture has made the simulator and before a
    // test downloads, because a download copies what the simulator holds at that moment. A smaller
    // store would leave the paging test short of the 150 products it needs in one category.
    void SetUp() override {
        UseCaseTest::SetUp();
        // Enough products that one category fills the grid's three pages.
        office->state().data = backoffice_sim::DemoData(1, 1400);
    }
    // Fills the local database from the simulator, one step after the other. It is called before
    // openBilling(), whose page reads its categories, products and channels from that database.
    // Tests that need more, such as batch variants or counters, run those steps themselves.
    void downloadCatalogue() {
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
        // The demo store's first category comes with two sub-categories (11, 12),
        // its products spread over them.
    }
    // Shows a new root window 800 px high, goes to the dashboard and pushes the billing page over
    // it, so that closing billing has a page to return to. It returns once the products and
    // categories are read and the tiles stand. The navigator holds the page afterwards, so a test
    // that closes the page keeps it in a QPointer.
    BillingPage* openBilling(int width, std::shared_ptr<const BillingParam> param = nullptr) {
        showSignInRoot(width, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = BillingPage::withBlocProvider(std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        // EXPECT and not ASSERT, since the function returns a value and a fatal assertion can only
        // stand in a void function. A page that never loads is reported here, and the caller goes
        // on with it.
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state()) &&
                   std::holds_alternative<BillingCategoryResult>(page->pageState().holders().categories().state());
        }, 20000));  // the first catalogue read of a loaded sanitized build
        // The grid builds its tiles once laid out, a moment after the read.
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            const BillingProductList& products = page->pageState().holders().products().products();
            // A missing or empty product list ends the wait as well, because no tile will ever
            // come for it. Otherwise a page without products would run into the time limit.
            return !products || products->empty() || !page->findChildren<ProductTile*>().isEmpty();
        }));
        settle(100);
        return page;
    }
    // Counts the tiles that exist, also those scrolled out of sight, so it tells how many products
    // the grid has built and not how many the window shows.
    static int tileCount(BillingPage* page) { return page->findChildren<ProductTile*>().size(); }
    // Once the grid's new rows are laid out (its end lies below the current
    // position), to its exact end.
    static void scrollGridToEnd(BillingPage* page) {
        QScrollBar* bar = page->findChild<QScrollArea*>("billingProductGrid")->verticalScrollBar();
        // A new page of products moves the maximum only when its rows are laid out. Setting the
        // bar to the old maximum would change no value, and the grid would not be told that its
        // end was reached; hence the wait for a maximum beyond the present position.
        EXPECT_TRUE(zt_testing::spinUntil([bar] { return bar->maximum() > bar->value(); }));
        settle(30);
        bar->setValue(bar->maximum());
    }
};

// Opens the page afresh at a mobile, a middle and the large width and walks the same path in each:
// nothing selected, then the first category, then two taps on one product. What differs by width
// is held in the table: the header's leading width, and whether the large header and the cart pane
// are there.
TEST_F(BillingPageTest, TheCatalogueAtThreeWidths) {
    downloadCatalogue();
    const struct {
        int width;
        const char* shot;
        bool large;
        // The expected width in pixels of the header's leading part; it is the narrower 60 only in
        // the mobile row.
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
        // One page of the grid is 50 products. The paging test builds on the same size: 2 pages
        // make 100 tiles and the full 3 make 150.
        EXPECT_EQ(tileCount(page), 50);

        auto* header = page->findChild<QWidget*>("billingHeaderLeading");
        EXPECT_EQ(header->width(), row.leading);
        EXPECT_EQ(page->findChild<QWidget*>("billingHeaderLarge")->isVisible(), row.large);
        EXPECT_EQ(page->findChild<QWidget*>("billingHeaderActions")->isVisible(), !row.large);
        QWidget* cartPane = page->findChild<QWidget*>("billingCartPane");
        EXPECT_EQ(cartPane->isVisible(), row.large);
        if (row.large) {
            // The catalogue's part of the whole page. At 1280 px a share of 0.65 is 832 px, and
            // the tolerance of 0.02 lets it lie about 25 px to either side, which leaves room for
            // borders and rounding.
            const double share = double(page->findChild<QWidget*>("billingCatalogueBox")->width()) / page->width();
            EXPECT_NEAR(share, 0.65, 0.02);
        }

        // The first category: its chips behind "All", its products.
        auto* beverages = page->findChild<CategoryTile*>("categoryTile_1");
        ASSERT_NE(beverages, nullptr);
        QTest::mouseClick(beverages, Qt::LeftButton);
        // Choosing a category starts two reads, its sub-categories for the chips and its products
        // for the grid. Both have to have answered before the chips and the product list are
        // looked at.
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
            // The tile is looked up by its product's id for each tap, so the loop does not depend
            // on the grid keeping the same widget between the two. The short settling lets the
            // first tap reach the cart and its label before the second.
            QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId)),
                              Qt::LeftButton);
            settle(30);
        }
        auto* tapped = page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId));
        ASSERT_NE(tapped, nullptr);
        EXPECT_EQ(tapped->quantityLabel(), QStringLiteral("2"));
        EXPECT_TRUE(page->findChild<QWidget*>("billingCartBar")->isVisible());
        settle(150);
        // The payment shortcut's chip on a charge button is whole or absent.
        for (auto* chip : page->findChildren<QLabel*>("chargeShortcut")) {
            if (!chip->isVisible()) continue;
            // The chip's rectangle in its button's own coordinates. In a button 200 px wide, a
            // chip 40 px wide placed at x = 170 would end at 210 and fail the check; one at x =
            // 150 just fits. The width check after it catches a chip that lies inside but was
            // squeezed below what its text needs.
            const QRect inButton(chip->mapTo(chip->parentWidget(), QPoint(0, 0)), chip->size());
            EXPECT_TRUE(chip->parentWidget()->rect().contains(inButton)) << "the chip is cut off";
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << "the chip's text is cut off";
        }
        // The shortcut opens the payment page; below the large width the bar's
        // "Proceed" opens the cart page, so it shows no shortcut there.
        auto* bar = page->findChild<QWidget*>("billingCartActions");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->findChildren<QLabel*>("chargeShortcut").size() == 1, row.large);
        EXPECT_TRUE(bar->findChildren<QLabel*>("inlineShortcutChip").isEmpty());
        scope->grab().save(screenshotPath(QString::fromLatin1(row.shot)));
        // The next row builds a root window of its own, so this one is closed first. The page,
        // tile and header pointers of this pass are not used after it.
        closeRoot();
    }
}

// Follows one product cubit through scrolling, a chip, a brand and the brand's removal. A state
// that holds a result is not enough to go on with here, since the previous query left one too. The
// waits that could be fooled by it also ask for the page number or for the state of the
// sub-categories.
TEST_F(BillingPageTest, TheGridPagesThreeTimesAtMostAndAChipNarrowsIt) {
    downloadCatalogue();
    // Read from the local database and not from the page, so a demo store that is too small fails
    // here with its reason and not later as a page that never comes.
    const qint64 inFirst = count("SELECT count(*) FROM product_entity WHERE category_i_d = 1");
    ASSERT_GE(inFirst, 150) << "the demo store's first category fills three pages";
    BillingPage* page = openBilling(1280);
    BillingProductCubit& products = page->pageState().holders().products();
    QTest::mouseClick(page->findChild<CategoryTile*>("categoryTile_1"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingProductResult>(products.state()); }));
    settle(50);
    for (int page_ = 2; page_ <= 3; ++page_) {
        scrollGridToEnd(page);
        // The page number and the result are asked together: the number alone could be there while
        // the products are still being read. Reaching the end of page 1 loads page 2 and reaching
        // the end of page 2 loads page 3, so the list grows from 50 to 100 to 150.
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
    // The list before the click was already a result, but at page 3. The number falling back to 1
    // is what shows that the chip's own query has answered, so the loop below does not check the
    // products of the whole category.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return products.currentPage() == 1 && std::holds_alternative<BillingProductResult>(products.state());
    }));
    for (const zt_core::Product& p : *products.products()) EXPECT_EQ(p.subCategoryId, 12);
    EXPECT_TRUE(page->findChild<CategoryFilterChip*>("subCategoryChip_12")->isSelected());
    EXPECT_FALSE(page->findChild<CategoryFilterChip*>("subCategoryChip_-1")->isSelected());

    // A brand from code: the banner, the "All" tile highlighted, no chips; closing it loads all.
    page->pageState().selection().applyBrandSelection(zt_core::Brand{1, QStringLiteral("Acme")});
    // The sub-categories turning empty marks the brand's selection as carried through, since a
    // brand belongs to no one category. Only then are the banner and the missing chip row checked.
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
    // The banner hiding is only what is seen; the last query without a brand shows that the grid
    // really asked for all products again.
    EXPECT_FALSE(products.lastQuery()->brandId.has_value());
}

// Builds tiles alone, without page or database, and reads the parts their constructor made. The
// bundle with dynamic pricing shows "Bundle Price" in place of an amount. The tea has a markdown
// rule, which gives a green icon with the rule's name as tool tip, and its name "green tea" is
// shown as "Green Tea".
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

// Each row makes a tile with one label and changes it to another. The rows cover a label
// appearing, changing, vanishing, staying absent and being replaced by a shortened one, since the
// overlay may or may not exist yet when the change comes.
TEST(BillingTiles, ANewQuantityLabelChangesTheUpperAreaInPlace) {
    zt_core::Product tea;
    tea.id = 5;
    tea.name = QStringLiteral("green tea");
    tea.price = 120;
    const struct {
        std::optional<QString> from, to;
    } rows[] = {
        {std::nullopt, QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("2"), std::nullopt},  // the quantity dropped to 0: the initials again
        {std::nullopt, std::nullopt},
        {QStringLiteral("3.5 Kg"), QStringLiteral("1.2K")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.from.value_or(QStringLiteral("-")) + QStringLiteral(" to ") + row.to.value_or(QStringLiteral("-")))
                         .toStdString());
        ProductTile tile(tea, row.from, {});
        // Kept to compare by address after the change: the same label object means that the tile
        // was changed in place and not built again.
        QWidget* name = tile.findChild<QLabel*>("productTileName");
        tile.setQuantityLabel(row.to);
        EXPECT_EQ(tile.quantityLabel(), row.to);
        EXPECT_EQ(tile.findChild<QLabel*>("productTileName"), name) << "the rest of the tile stays";
        auto* initials = tile.findChild<QLabel*>("productTileInitials");
        ASSERT_NE(initials, nullptr);
        // The tile is never shown, so isVisible() would be false for every part of it.
        // isVisibleTo() tells whether the part would be seen if the tile were, which is the switch
        // between initials and overlay that is checked here.
        EXPECT_EQ(initials->isVisibleTo(&tile), !row.to.has_value());
        EXPECT_EQ(initials->text(), QStringLiteral("GT"));
        auto* overlay = tile.findChild<QuantityOverlay*>("quantityOverlay");
        // A tile that never had a quantity may have no overlay at all, so a missing one counts the
        // same as a hidden one. Where a label is expected, the comparison fails unless the overlay
        // exists and would be shown.
        EXPECT_EQ(overlay && overlay->isVisibleTo(&tile), row.to.has_value());
        if (row.to) {
            EXPECT_EQ(overlay->labelText(), *row.to);
            auto* text = overlay->findChild<QLabel*>("highlightText");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), *row.to);
        }
    }
}

// Category pictures are named by text that comes from the store's data, and the rows hold the
// lookup to the packaged assets. "../../all_category.svg" is cut to "all_category.svg" and found
// as ":/assets/svg/all_category.svg", and a backslash separates parts just as a slash does. A name
// with a space, a web address or a picture that is not packaged yields nothing.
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

// Checks the scaffold's rules as plain functions, without building a page. The title depends on
// the parameter as well as on the text: "New Sale" with the sales order mode reads "Create Sales
// Order", while the same text without a parameter stays. The blocked message likewise depends on
// the kind of sale, with "Cannot Add Products." as the general one.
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
    // The values lie on the edges of the classes: 599 is still mobile and 600 is medium, while
    // 1000 and 1200 already belong to the next class up. Page tests that open at 599, 1000 and
    // 1280 rely on these limits for the layout they expect.
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(599), W::mobile);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(600), W::medium);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(1000), W::between);
    EXPECT_EQ(BillingScaffoldPage::widthClassOf(1200), W::large);
}

TEST_F(BillingPageTest, ATableBarIsBuiltAgainOnlyWhenItsButtonsChangeAndRunsTheActionsGivenLast) {
    std::vector<QString> ran;
    // Makes an action that notes its own name when run, so the list tells which of several given
    // actions a button really called. It holds a reference to the list, which is declared before
    // the scaffold and so outlives it.
    const auto kot = [&ran](const char* which) {
        return [&ran, which](bool) { ran.push_back(QString::fromLatin1(which)); };
    };
    BillingScaffoldParams params;
    params.param = std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::occupied, QStringLiteral("T1"), 1);
    params.showCartBar = true;
    params.tableActions.onCreateKot = kot("first");
    params.tableActions.hasNewItems = true;
    BillingScaffoldPage scaffold(std::move(params));
    scaffold.resize(1280, 800);  // the large window's bar
    scaffold.show();
    QCoreApplication::processEvents();
    // A bar built again leaves the layout at once and goes with the event loop.
    const auto bar = [&]() -> zt_widgets::CartActionBar* {
        // The bar is read from the layout and not by findChild(), because a replaced bar can still
        // be a child until the event loop deletes it and a search by type might return the old
        // one. An empty layout gives nullptr.
        QLayout* holder = scaffold.findChild<QWidget*>("billingCartBar")->layout();
        return holder->count() ? qobject_cast<zt_widgets::CartActionBar*>(holder->itemAt(0)->widget()) : nullptr;
    };
    const auto pressKot = [&] {
        // Presses the first button with that text and returns at once; the comma lets the click
        // and the result stand in one statement. False means that the bar has no such button.
        for (QPushButton* button : bar()->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Print KOT")) return button->click(), true;
        }
        return false;
    };
    // A QPointer, so that it turns null if the bar is deleted. The comparison with the present bar
    // then fails, where a bare pointer could by chance equal a new bar made at the same address.
    QPointer<zt_widgets::CartActionBar> kept = bar();
    ASSERT_TRUE(kept);

    // Equal to the first actions in everything that decides the buttons, but with another function
    // behind the button. Keeping the bar must not keep the old function with it, which is why the
    // press below has to note "second" and not "first".
    BillingTableActions same;
    same.onCreateKot = kot("second");
    same.hasNewItems = true;
    scaffold.setTableActions(same);
    EXPECT_EQ(bar(), kept.data()) << "the same buttons: the bar stays";
    ASSERT_TRUE(pressKot());
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("second")}) << "the kept bar runs the new action";

    const struct {
        const char* change;
        std::function<void(BillingTableActions&)> apply;
    } rows[] = {
        {"a bill action", [](BillingTableActions& a) { a.onPrintBill = [](bool) {}; }},
        {"no new lines", [](BillingTableActions& a) { a.hasNewItems = false; }},
        {"another status", [](BillingTableActions& a) { a.tableStatus = zt_core::TableStatus::orderRunning; }},
        {"void mode", [](BillingTableActions& a) { a.isVoidMode = true; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        QPointer<zt_widgets::CartActionBar> before = bar();
        // Each row starts from the same base and changes one thing, and the base is set again at
        // the end of the row. So a new bar can only come from that one change and not from what an
        // earlier row left behind.
        BillingTableActions changed = same;
        row.apply(changed);
        scaffold.setTableActions(changed);
        EXPECT_NE(bar(), before.data()) << "other buttons: a new bar";
        scaffold.setTableActions(same);
    }
}

// The id of a source quotation in the parameter is what makes this page a conversion. The test
// then taps where a product lies and expects the message and an empty cart.
TEST_F(BillingPageTest, AQuotationBeingConvertedBlocksTheCatalogueAndSaysSo) {
    downloadCatalogue();
    auto param = std::make_shared<InitialCartBillingParam>();
    param->titleText = QStringLiteral("Edit Quotation");
    param->sourceQuotationId = QStringLiteral("SQ-9");
    BillingPage* page = openBilling(1280, param);
    auto* box = page->findChild<zt_core::DisabledBox*>("billingCatalogueBox");
    ASSERT_TRUE(box->isDisabledState());
    // "Edit Quotation" is 14 characters long. Only the beginning is compared, so the header may
    // carry more text after the title.
    EXPECT_EQ(page->findChild<QLabel*>("billingHeaderTitle")->text().left(14), QStringLiteral("Edit Quotation"));
    const qint64 firstId = page->pageState().holders().products().products()->front().id;
    auto* tile = page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId));
    QWidget* shield = box->findChild<QWidget*>("disabledBoxShield");
    ASSERT_NE(shield, nullptr);
    // A blocked box is covered by its shield, which takes the clicks. The tile's centre is turned
    // into screen coordinates and from there into the shield's, so the click lands on the shield
    // exactly where the product is seen.
    QTest::mouseClick(shield, Qt::LeftButton, {}, shield->mapFromGlobal(tile->mapToGlobal(tile->rect().center())));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Cannot Add Products.")); }));
    // The message alone would not prove that the tap was refused; the cart has to be in its empty
    // state as well.
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(page->pageState().holders().cart().state()));
}

// Puts the store into counter management with no counter this user may take. The setting is
// changed on the simulator before it is downloaded, and the counters are switched off in the local
// database after their download, which would otherwise write them back. All of it comes before the
// page opens, because the page raises the counter question itself.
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
    // The page is deleted when billing closes, so its QPointer turning null is the proof that it
    // went. Nothing of the page may be read after this; the last check asks the navigator only.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_NE(navigator().topRoute()->name(), QStringLiteral("/billing"));
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Walks the sort page through four openings: changed and closed, applied untouched, applied with a
// choice, and cleared then applied. Each opening starts from what the one before left in the
// preferences, so their order matters. The grid is followed through the last query of the product
// cubit.
TEST_F(BillingPageTest, TheSortPageStoresItsChoicesOnlyOnApplyAndTheGridFollows) {
    downloadCatalogue();
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    prefs->putInt(QStringLiteral("sortValue"), 9);  // no such option
    prefs->putBool(QStringLiteral("hideZeroStockProducts"), true);
    prefs->putInt(QStringLiteral("showZeroQuantityProducts"), 1);  // the store offers the stock filter
    BillingPage* page = openBilling(1000);
    // Opens the sort page by the header's button and returns the one now shown, or nullptr. Each
    // opening is a new page, so pointers to an earlier one are not used again.
    const auto openSort = [&]() -> ProductSortItemPage* {
        page->findChild<QToolButton*>("billingFilterButton")->click();
        return shown<ProductSortItemPage>("productSortItemPage");
    };
    const auto option = [](ProductSortItemPage* sort, int value) {
        return sort->findChild<QPushButton*>(QStringLiteral("sortOption_%1").arg(value));
    };
    const auto sortValue = [&] { return prefs->getInt(QStringLiteral("sortValue")).value_or(-1); };
    const auto hiding = [&] { return prefs->getBool(QStringLiteral("hideZeroStockProducts")); };

    ProductSortItemPage* sort = openSort();
    ASSERT_NE(sort, nullptr);
    EXPECT_TRUE(option(sort, 0)->property("selected").toBool()) << "an unknown stored value opens on Creation Date";
    EXPECT_TRUE(option(sort, 0)->text().startsWith(QStringLiteral("Creation Date")));
    ASSERT_NE(sort->findChild<QCheckBox*>("hideZeroStockSwitch"), nullptr);
    EXPECT_TRUE(sort->findChild<QCheckBox*>("hideZeroStockSwitch")->isChecked());
    // A change and then the close control: nothing stored, no reload.
    option(sort, 4)->click();
    EXPECT_TRUE(option(sort, 4)->property("selected").toBool());
    EXPECT_FALSE(option(sort, 0)->property("selected").toBool()) << "one row at a time";
    sort->findChild<QPushButton*>("sortClose")->click();
    // The close goes through the event loop, so the page's absence is waited for. Only then are
    // the preferences read, after everything the closing might have stored.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<ProductSortItemPage>("productSortItemPage", 0); }));
    EXPECT_EQ(sortValue(), 9);
    EXPECT_TRUE(hiding());
    // The option picked and then abandoned was 4. The grid's last query not carrying it shows that
    // closing did not start a reload either.
    EXPECT_FALSE(page->pageState().holders().products().lastQuery()->sortValue == 4);

    // Apply on the unknown value stores 0.
    sort = openSort();
    ASSERT_NE(sort, nullptr);
    sort->findChild<QPushButton*>("sortApply")->click();
    // The stored 9 fits no option, so the page opened with option 0 selected. Apply stores what is
    // selected, which replaces the 9 with 0 although nothing was clicked; the stock switch is
    // stored again as it stood.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sortValue() == 0; }));
    EXPECT_TRUE(hiding());

    // Price low to high, with stock hiding off: stored, and the grid reloads sorted.
    sort = openSort();
    ASSERT_NE(sort, nullptr);
    option(sort, 3)->click();
    sort->findChild<QCheckBox*>("hideZeroStockSwitch")->setChecked(false);
    settle(100);
    sort->grab().save(screenshotPath(QStringLiteral("billing_sort.png")));
    sort->findChild<QPushButton*>("sortApply")->click();
    // Three things have to be true together: the choice is stored, the grid's query used it, and
    // the products of a query are there. With the first alone, the list checked below could still
    // be the one in the former order.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& query = page->pageState().holders().products().lastQuery();
        return sortValue() == 3 && query && query->sortValue == 3 &&
               std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
    }));
    EXPECT_FALSE(hiding());
    // Taken only now, after the reload, since a reference taken earlier could point into the list
    // the reload replaced. Each price is compared with the one before it, and equal neighbours are
    // allowed.
    const auto& sorted = *page->pageState().holders().products().products();
    ASSERT_GE(sorted.size(), 2u);
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1].price, sorted[i].price);

    // Clear, then Apply: Creation Date and hiding off, whatever was stored.
    prefs->putBool(QStringLiteral("hideZeroStockProducts"), true);
    sort = openSort();
    ASSERT_NE(sort, nullptr);
    sort->findChild<QPushButton*>("sortClear")->click();
    // After Clear no option is marked at all, not even the default one. Apply with nothing marked
    // stores 0, the value the creation date option has.
    for (int value = 0; value < 6; ++value) EXPECT_FALSE(option(sort, value)->property("selected").toBool());
    EXPECT_FALSE(sort->findChild<QCheckBox*>("hideZeroStockSwitch")->isChecked());
    sort->findChild<QPushButton*>("sortApply")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sortValue() == 0 && !hiding(); }));
}

// The store setting decides whether the page has a stock switch, and it is set before the page
// opens. Without the switch, Apply has no widget to read the flag from and must not store a plain
// false: a flag that was true stays true after option 1 is applied.
TEST_F(BillingPageTest, WithoutTheStoreSettingTheSortPageShowsNoStockSectionButApplyKeepsTheFlag) {
    downloadCatalogue();
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    prefs->putInt(QStringLiteral("showZeroQuantityProducts"), 0);
    prefs->putBool(QStringLiteral("hideZeroStockProducts"), true);
    BillingPage* page = openBilling(1000);
    page->findChild<QToolButton*>("billingFilterButton")->click();
    auto* sort = shown<ProductSortItemPage>("productSortItemPage");
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->findChild<QCheckBox*>("hideZeroStockSwitch"), nullptr);
    sort->findChild<QPushButton*>("sortOption_1")->click();
    sort->findChild<QPushButton*>("sortApply")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return prefs->getInt(QStringLiteral("sortValue")) == 1; }));
    EXPECT_TRUE(prefs->getBool(QStringLiteral("hideZeroStockProducts"))) << "rewritten with the value read at opening";
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

namespace {

// The pages' scan collectors read this test's clock while it lives.
struct TestScanClock {
    // Milliseconds, moved only by the test. Adding 10 after a key makes a burst as a scanner types
    // it and adding 200 makes typing by hand, however slow the machine running the test is.
    qint64 now = 1000;
    // Copied before the constructor's body replaces the clock, as members are initialised first,
    // and put back by the destructor also when an ASSERT leaves the test early.
    zt_core::MillisClock kept = BillingPage::scanClock();
    TestScanClock() {
        // The function captures this object's address, so the object must stay where it is while a
        // page may read the clock. Tests declare it at their start, before a page is opened.
        BillingPage::scanClock() = [this] { return now; };
    }
    ~TestScanClock() { BillingPage::scanClock() = kept; }
};

// There can be more than one suggestion list under the root, and a hidden one is left over, not an
// answer. nullptr means that no list is shown yet, which callers use as the condition of a wait.
QListWidget* visibleSuggestions(QWidget* root) {
    for (QListWidget* list : root->findChildren<QListWidget*>("searchSuggestions")) {
        if (list->isVisible()) return list;
    }
    return nullptr;
}

// Turns each row into its label texts joined by "|", such as "Hot drinks|Beverages|Subcategory"
// for the name, the category and the kind. A null list gives no rows, so it can be called inside a
// wait before the list has appeared.
QStringList suggestionTexts(QListWidget* list) {
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i) {
        QStringList parts;
        for (QLabel* label : list->itemWidget(list->item(i))->findChildren<QLabel*>()) parts << label->text();
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// Goes through one search field by hand and by scanner in turn. The difference lies only in the
// clock: 200 ms between keys are typing and stay as text, while 10 ms with Enter at the end are a
// scan, whose keys are taken back out of the field. The steps share one cart, so later quantities
// count what earlier scans added.
TEST_F(BillingPageTest, TheSearchOffersEachKindAndAWedgeScanAddsItsProduct) {
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    // By hand (200 ms a key): typing, never a scan.
    for (QChar c : QStringLiteral("drinks")) {
        QTest::keyClick(field, c.toLatin1());
        clock.now += 200;
    }
    EXPECT_EQ(field->text(), QStringLiteral("drinks"));
    QListWidget* list = nullptr;
    // The list found inside the wait is kept for the lines below. It is asked for its count too,
    // because a list can be visible before its rows are there.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (list = visibleSuggestions(scope)) && list->count() > 0; }));
    const QStringList rows = suggestionTexts(list);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("Hot drinks|Beverages|Subcategory"));
    EXPECT_EQ(rows[1], QStringLiteral("Cold drinks|Beverages|Subcategory"));
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("billing_search.png")));
    // Choosing the sub-category: the text clears, the chip and its category are selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& sub = page->pageState().subCategorySelection.state().selected;
        return sub && sub->id == 12 && field->text().isEmpty();
    }));
    ASSERT_TRUE(page->pageState().categorySelection.state().selected);
    EXPECT_EQ(page->pageState().categorySelection.state().selected->id, 1);

    // A brand row shows the banner.
    field->setFocus();
    for (QChar c : QStringLiteral("chai co")) {
        QTest::keyClick(field, c.toLatin1());
        clock.now += 200;
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The list is looked up anew on each pass, since choosing the sub-category closed the
        // former one. value(0) gives an empty text while there are no rows yet, where an index
        // would be out of range.
        list = visibleSuggestions(scope);
        return list && suggestionTexts(list).value(0) == QStringLiteral("Chai Co|Brand");
    }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().selectedBrand().has_value(); }));
    EXPECT_EQ(page->pageState().selectedBrand()->name, QStringLiteral("Chai Co"));

    // The wedge: 10 ms a key and Enter; the field keeps what it held.
    const auto wedge = [&](const QString& code) {
        field->setFocus();
        for (QChar c : code) {
            QTest::keyClick(field, c.toLatin1());
            clock.now += 10;
        }
        QTest::keyClick(field, Qt::Key_Return);
        clock.now += 500;
    };
    // Sums over all lines of the product, so the result does not depend on whether a second scan
    // raises a line's quantity or adds another line.
    const auto quantityOf = [&](qint64 productId) {
        double qty = 0;
        for (const auto& line : page->pageState().holders().cart().getCartItems()) {
            if (line->productId == productId) qty += line->qty;
        }
        return qty;
    };
    wedge(QStringLiteral("8900000000005"));  // the demo's fifth product, sold by the piece
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100005) == 1; }));
    EXPECT_TRUE(field->text().isEmpty()) << "the scan's keys were taken back from the field";
    // A weighed label of 500 g and a piece code back to back.
    wedge(QStringLiteral("DG1001400500"));
    wedge(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(100005) == 2 && quantityOf(100014) > 0; }));
    EXPECT_DOUBLE_EQ(quantityOf(100014), 500) << "500 g in grams";
    // A code of nothing.
    wedge(QStringLiteral("7777777777"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No Product Found")); }));
    // One code on two products: "Select Product" lists both.
    wedge(QStringLiteral("8909990000001"));
    auto* choice = shown<ProductSelectionDialog>("productSelectionDialog");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->findChildren<SearchProductTile*>().size(), 2);
    // A scan while the choice is open is not a second lookup behind it.
    const auto linesBefore = page->pageState().holders().cart().getCartItems().size();
    wedge(QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Scan not available here")); }));
    settle(100);
    // Checked after settling, because a second dialog or a new line would come from a lookup that
    // ends later than the message.
    EXPECT_EQ(scope->findChildren<ProductSelectionDialog*>().size(), 1);
    EXPECT_EQ(page->pageState().holders().cart().getCartItems().size(), linesBefore);
    choice->findChild<QPushButton*>("productSelectionClose")->click();
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Follows the channel through three owners: the default, the cashier's own choice and the
// customer's price list. Channel management is switched on before the download and the page, as
// the drop-down is made only for a store that has it. The cashier's choice has to survive under
// the customer's and come back when the customer goes.
TEST_F(BillingPageTest, TheChannelDropDownAsksBeforeClearingAndACustomersPriceListLocksIt) {
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    prefs->putInt(QStringLiteral("enableChannelManagement"), 1);
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    BillingPageState& state = page->pageState();
    auto* channels = page->findChild<ChannelDropdownWidget*>("channelDropdown");
    ASSERT_NE(channels, nullptr);
    // The widget stands before its drop-down does, because the drop-down is made once the channels
    // are read. The same null check is repeated in the later waits, where a change may have it
    // built again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return channels->dropdown() != nullptr; }));
    EXPECT_EQ(channels->dropdown()->triggerLabel()->text(), QStringLiteral("Default Channel"));
    const auto& loaded = std::get<BillingChannelLoaded>(state.holders().channels().state());
    ASSERT_EQ(loaded.channels.size(), 3u);
    // A copy and not a reference: the loaded list belongs to the cubit's state, and that state can
    // be replaced by the very change made below.
    const zt_database::Channel wholesale = loaded.channels[2];

    // With a line in the cart the change asks first; Proceed empties the cart.
    zt_core::CartItem tea;
    tea.productId = 100005;
    tea.name = QStringLiteral("Tea");
    tea.qty = 1;
    tea.price = 20;
    // The line is put straight into the cart, without a tile. It only has to be there, since a
    // channel change asks for confirmation because of what the cart holds.
    state.holders().cart().add(cart::AddItemEvent(cart::lineOf(tea), 1));
    state.channelSelection().changeChannel(wholesale);
    auto* title = shown<QLabel>("alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Change Channel?"));
    shown<QPushButton>("alertPositiveButton")->click();
    // Proceed does two things, and the wait asks for both: the new channel is selected and the
    // cart has no item state any more. A channel changed over the old lines would leave them with
    // the other channel's prices.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto selected = state.holders().channels().selectedChannel();
        return selected && selected->channelID == wholesale.channelID && !state.holders().cart().itemState();
    }));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return channels->dropdown() && channels->dropdown()->triggerLabel()->text() == QStringLiteral("Wholesale");
    }));

    // A customer whose price list a channel carries: that channel, locked.
    zt_core::SelectedCustomer customer;
    customer.id = 8;
    customer.priceListId = 1;
    // The customer is set through the holder as if chosen on the page. Its price list 1 is carried
    // by the "Online Store" channel, which therefore replaces "Wholesale" on the trigger.
    state.holders().selectedCustomer().emitState(customer);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return channels->dropdown() && channels->dropdown()->triggerLabel()->text() == QStringLiteral("Online Store");
    }));
    EXPECT_FALSE(channels->dropdown()->isEnabled());
    // The drop-down itself is disabled, so the click goes to the widget around it. That one stays
    // able to answer and tells why the channel is locked.
    QTest::mouseClick(channels, Qt::LeftButton, {}, channels->rect().center());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains(QStringLiteral("Channel is linked with customer and cannot be changed manually"));
    }));
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("billing_channel_locked.png")));
    // Without the customer the cashier's own choice comes back.
    state.holders().selectedCustomer().clear();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return channels->dropdown() && channels->dropdown()->triggerLabel()->text() == QStringLiteral("Wholesale");
    }));
    EXPECT_TRUE(channels->dropdown()->isEnabled());
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Checks the header at the large width and then, in a new window, the strip that stands in for it
// on a mobile one. Held counts are set directly on the page's state, so no held order has to be
// stored.
TEST_F(BillingPageTest, TheHeaderShowsTheHeldCountTheLastBillAndTheStrip) {
    downloadCatalogue();
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // The stored last order id stands at "-", which is treated as no previous bill. Set before the
    // page opens, it makes the pill's answer the same on every run.
    prefs->putString(QStringLiteral("lastOrderID"), QStringLiteral("-"));
    BillingPage* page = openBilling(1280);
    page->pageState().setHoldOrderCount(7);
    auto* badge = page->findChild<QLabel*>("holdPillCount");
    ASSERT_NE(badge, nullptr);
    // The pill pads its count to two digits, so 7 reads "07". The strip on the narrow window
    // writes the plain number with a matching word: "3 Orders" but "1 Order".
    EXPECT_EQ(badge->text(), QStringLiteral("07"));
    EXPECT_EQ(page->findChild<QLabel*>("holdPillLabel")->text(), QStringLiteral("On Hold"));
    EXPECT_EQ(page->findChild<QWidget*>("ongoingOrdersPill"), nullptr) << "no captain app";
    auto* clock = page->findChild<RealTimeClock*>("billingClock");
    ASSERT_NE(clock, nullptr);
    // This clock runs on the real time, so only its ending can be foretold. The exact format is
    // checked in the next test with a time given by hand.
    EXPECT_TRUE(clock->timeText().endsWith(QStringLiteral("AM")) || clock->timeText().endsWith(QStringLiteral("PM")));
    QWidget* lastBill = page->findChild<QWidget*>("lastBillPill");
    ASSERT_NE(lastBill, nullptr);
    QTest::mouseClick(lastBill, Qt::LeftButton, {}, lastBill->rect().center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No previous bill found")); }));
    // The sales documents' own page, not one that says it is not built.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<TransactionPage>("transactionPage") != nullptr; }));
    EXPECT_EQ(shown<QWidget>("transactionsPage", 0), nullptr);
    EXPECT_EQ(shown<QWidget>("notBuiltPage", 0), nullptr);
    closeRoot();

    // Narrow: the strip under the search reads the count and "View All" opens the held orders.
    page = openBilling(599);
    page->pageState().setHoldOrderCount(3);
    auto* strip = shown<QLabel>("billingHoldOrderStripText");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), QStringLiteral("3 Orders On Hold"));
    page->pageState().setHoldOrderCount(1);
    // Read right after the count is set, without a turn of the event loop: the label follows the
    // state directly, and it is the same label object as before.
    EXPECT_EQ(strip->text(), QStringLiteral("1 Order On Hold"));
    shown<QPushButton>("billingHoldOrderViewAll")->click();
    EXPECT_NE(shown<QWidget>("heldOrdersPage"), nullptr);
}

// The clock is given its time by a function, so 21:05 can be checked to read "09:05 PM" with its
// leading zero. The indicator is built over a guard that asks the fixture's connectivity, which is
// set to offline before the guard is made so that its first answer is already the offline one.
TEST_F(BillingPageTest, TheClockReadsTwelveHoursAndTheOfflineIconWaitsForTheFirstCheck) {
    showSignInRoot(800, 600);
    RealTimeClock clock([] { return QDateTime(QDate(2026, 12, 17), QTime(21, 5)); });
    EXPECT_EQ(clock.timeText(), QStringLiteral("09:05 PM"));
    EXPECT_EQ(clock.dateText(), QStringLiteral("17 Dec 2026"));

    setOnline(false);
    auto guard = std::make_shared<zt_core::NetworkGuard>(connectivity);
    NoInternetIndicator offline(guard);
    // The first check may have answered as early as the constructor, and then there is no waiting
    // state left to look at. The check is therefore made only while no answer has come.
    if (!offline.answered()) {
        EXPECT_TRUE(offline.isHidden()) << "hidden until the check answers";
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return offline.answered(); }));
    EXPECT_FALSE(offline.isHidden());
    EXPECT_EQ(offline.toolTip(), QStringLiteral("You're not connected to the internet."));
    setOnline(true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return offline.isHidden(); }));
}

}  // namespace rodi::billing_ui_test

#include <QApplication>

#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_widgets/common/status_chip.h"
#include "rodi/app/utils/database_viewer.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "zt_core/widgets/developer_access_code.h"
#include "zt_widgets/cart/cart_actions.h"

namespace rodi::billing_ui_test {

namespace {

// The first visible cart-bar option of that label.
QLabel* cartOptionLabel(QWidget* root, const QString& label) {
    for (QLabel* option : root->findChildren<QLabel*>(QStringLiteral("cartOption"))) {
        if (option->isVisible() && option->text() == label) return option;
    }
    return nullptr;
}

// The visible labels in the order they stand in the widget tree, so comparing with a list checks
// both which options there are and their order.
QStringList cartOptionLabels(QWidget* root) {
    QStringList out;
    for (QLabel* option : root->findChildren<QLabel*>(QStringLiteral("cartOption"))) {
        if (option->isVisible()) out << option->text();
    }
    return out;
}

// A sheet's tile is known by the text of its title label. nullptr stands both for an entry that is
// not offered and for a sheet that is closed, so a test that expects an entry to be missing first
// waits for one that must be there.
zt_widgets::MenuOptionTile* sheetTile(QWidget* root, const QString& title) {
    for (auto* tile : root->findChildren<zt_widgets::MenuOptionTile*>()) {
        auto* caption = tile->findChild<QLabel*>(QStringLiteral("menuOptionTitle"));
        if (tile->isVisible() && caption && caption->text() == title) return tile;
    }
    return nullptr;
}

// Ctrl+Shift and the key, away from any text field.
void pressShortcut(QWidget* target, Qt::Key key) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QTest::keyClick(target, key, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
}

// Presses the first visible button that has the role as its object name or as its "ztRole"
// property. It returns right after the click, because the click may close the dialog and delete
// the buttons still in the list. If no button fits, the test fails here but runs on.
void pressRole(QWidget* root, const char* role) {
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        const bool named = b->objectName() == QLatin1String(role) || b->property("ztRole").toString() == QLatin1String(role);
        if (named && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << role;
}

}  // namespace

// Covers the bar's options at the large width and then the sheet that holds them on a mobile
// window. Dialogs and sheets come through coroutines and the event loop, so each step waits for
// its overlay before pressing in it. The two halves use separate root windows.
TEST_F(BillingPageTest, TheActionBarOffersTheSalesOptionsAndTheMoreSheetsShowDbAsksTheAccessCode) {
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    ASSERT_NE(page->searchDebouncer(), nullptr);
    EXPECT_EQ(page->searchDebouncer()->milliseconds(), 4000);
    ProductTile* tile = page->findChildren<ProductTile*>().value(0);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cartOptionLabel(scope, QStringLiteral("Hold")) != nullptr; }));
    EXPECT_EQ(cartOptionLabels(scope), (QStringList{QStringLiteral("Discount"), QStringLiteral("Loyalty"),
                                                    QStringLiteral("+Charges"), QStringLiteral("Hold"),
                                                    QStringLiteral("More")}));
    // The proceed button carries the priced cart's total.
    const auto chargeShows = [&](double total) {
        for (QWidget* amount : scope->findChildren<QWidget*>(QStringLiteral("chargeAmount"))) {
            if (!amount->isVisible()) continue;
            QString shown;
            // The amount may be split over several labels, for instance sign and digits, so their
            // texts are put together before the search; if the amount is itself a label, its own
            // text is added. A total of 118 is looked for as "118.00".
            for (QLabel* part : amount->findChildren<QLabel*>()) shown += part->text();
            if (auto* self = qobject_cast<QLabel*>(amount)) shown += self->text();
            if (shown.contains(QString::number(total, 'f', 2))) return true;
        }
        return false;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The total is read again on each pass, because pricing runs after the tap. Above 0 is
        // asked first: an unpriced cart's 0.00 on the button would otherwise pass as agreement.
        const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
        return total > 0 && chargeShows(total);
    }));
    EXPECT_TRUE(child<QLabel>(scope, QStringLiteral("chargeText"))->text().contains(QStringLiteral("Proceed")));
    // Loyalty needs a customer; "+Charges" opens the charges page.
    QTest::mouseClick(cartOptionLabel(scope, QStringLiteral("Loyalty")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No Customers")); }));
    QTest::mouseClick(cartOptionLabel(scope, QStringLiteral("+Charges")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("chargesListPage") != nullptr; }))
        << "the charges page";
    navigator().pop();
    settle(50);

    // "Ctrl+Shift+X": "Clear Cart"; "Cancel" keeps the line, "Confirm" empties.
    page->setFocus();
    // Needs the page to be what gets the keys, which is why the focus was put on it just before.
    // The same shortcut is used twice, once to refuse and once to confirm, and the line has to
    // outlive the first.
    pressShortcut(page, Qt::Key_X);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
    settle(30);
    pressRole(scope, "confirmCancel");
    settle(30);
    EXPECT_TRUE(page->pageState().cartOptions().hasNewLines());
    pressShortcut(page, Qt::Key_X);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
    settle(30);
    pressRole(scope, "confirmConfirm");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->pageState().cartOptions().hasNewLines(); }));
    // "Ctrl+Shift+F" puts the cashier into the search field.
    settle(50);
    ASSERT_TRUE(page->shortcuts()->isActive()) << "the dialog's keys went with it";
    pressShortcut(page, Qt::Key_F);
    EXPECT_EQ(page->window()->focusWidget(), page->scaffold()->searchField()->lineEdit());
    closeRoot();

    // Below large: the "More Cart Options" sheet of a plain sale.
    page = openBilling(599);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    zt_logging::runGuarded(page->pageState().cartOptions().openMoreOptions(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetTile(scope, QStringLiteral("Show DB")) != nullptr; }));
    for (const char* title : {"Apply Discount", "Loyalty", "Apply Charges", "Hold Order"}) {
        EXPECT_NE(sheetTile(scope, QString::fromLatin1(title)), nullptr) << title;
    }
    shoot("billing_more_options.png", 150);
    // The database browser shows credentials and customers: a wrong code
    // opens nothing, the stored one opens it.
    zt_core::DeveloperAccessCode::storeCode(*use<zt_core::AppPreference>(), QStringLiteral("5182"));
    // The shared access code object is reset after the new code is stored, so that the dialog
    // opened next starts from the stored code and from no earlier attempt of another test.
    zt_core::DeveloperAccessCode::resetSharedForTesting();
    QTest::mouseClick(sheetTile(scope, QStringLiteral("Show DB")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("developerPasswordDialog") != nullptr; }));
    EXPECT_EQ(sheetTile(scope, QStringLiteral("Show DB")), nullptr) << "the sheet closed";
    // The field is kept for both tries: a wrong code leaves the dialog open, so the second code
    // goes into the same field. After the right one the dialog is no longer touched.
    auto* field = visibleOverlay("developerPasswordDialog")->findChild<QLineEdit*>(QStringLiteral("developerPasswordField"));
    field->setText(QStringLiteral("0000"));
    click(scope, QStringLiteral("developerPasswordSubmit"));
    EXPECT_EQ(scope->findChild<SpecificSqlDbViewer*>(), nullptr);
    field->setText(QStringLiteral("5182"));
    click(scope, QStringLiteral("developerPasswordSubmit"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<SpecificSqlDbViewer*>() != nullptr; }));
    navigator().pop();
    settle(50);

    // A sheet entry runs its option: "Apply Discount" opens the discount page.
    zt_logging::runGuarded(page->pageState().cartOptions().openMoreOptions(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetTile(scope, QStringLiteral("Apply Discount")) != nullptr; }));
    QTest::mouseClick(sheetTile(scope, QStringLiteral("Apply Discount")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("discountListPage") != nullptr; }));
}

// Goes home through the drawer twice, first closing the suggestion and then discarding. The page
// may be deleted by the second, so it is held in a QPointer. In between a coupon is put on the
// cart, whose release at the back office can only be seen in the requests the simulator recorded.
TEST_F(BillingPageTest, LeavingThroughTheDrawerSuggestsClearingAndDiscardLeavesThenEmptiesTheCart) {
    TestScanClock clock;
    downloadCatalogue();
    QPointer<BillingPage> page = openBilling(1280);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    page->openDrawer();
    auto* drawer = NavigationDrawerWidget::shownOver(page);
    ASSERT_NE(drawer, nullptr);
    zt_logging::runGuarded(drawer->goHome(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("clearCartSuggestion") != nullptr; }));
    EXPECT_EQ(child<QLabel>(scope, QStringLiteral("clearCartSuggestionText"))->text(),
              QStringLiteral("Before moving to another page, please clear the cart or hold the order."));
    EXPECT_NE(child(scope, QStringLiteral("clearCartHoldOrder")), nullptr);
    shoot("billing_clear_cart_suggestion.png");
    // The close icon stays on the page with its cart.
    click(scope, QStringLiteral("clearCartSuggestionClose"));
    settle(50);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->pageState().cartOptions().hasNewLines());
    EXPECT_NE(NavigationDrawerWidget::shownOver(page), nullptr) << "the drawer stays open";

    // A coupon the sale blocked on the back office is released on the way
    // home; the cart keeps its other discounts until it is emptied.
    office->state().blockedCoupons.insert(QStringLiteral("WELCOME10"));
    auto welcome = std::make_shared<zt_core::OrderDiscount>();
    welcome->id = QStringLiteral("4");
    welcome->name = QStringLiteral("WELCOME10");
    // The code has a space on either side, while the back office has it blocked without them. The
    // release at the end only succeeds if the request names the trimmed code.
    welcome->couponCode = QStringLiteral(" WELCOME10 ");
    welcome->value = {zt_core::DiscountValueType::amount, 5, std::nullopt, false};
    cart::ApplyDiscountEvent2 withCoupon;
    withCoupon.discounts = {welcome};
    page->pageState().holders().cart().add(withCoupon);
    settle(100);
    // Forgets the requests made so far, so that the single release counted at the end belongs to
    // this leaving and to nothing before it.
    office->clearRequests();
    zt_logging::runGuarded(NavigationDrawerWidget::shownOver(page)->goHome(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("clearCartSuggestion") != nullptr; }));
    click(scope, QStringLiteral("clearCartDiscardAndLeave"));
    // Leaving may delete the page or only hide it first; either one counts. The cart is then
    // looked at only if the page still exists.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page || !page->isVisible(); })) << "the page was left";
    settle(50);
    if (page) {
        EXPECT_FALSE(page->pageState().cartOptions().hasNewLines()) << "and its cart emptied after";
    }
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon")).size(), 1u);
    EXPECT_FALSE(office->state().blockedCoupons.count(QStringLiteral("WELCOME10")));
}

// The same call opens and closes the sheet, depending on whether one is open. A tap on another
// product changes the cart, and the sheet, which shows the prices of the former cart, has to go by
// itself. Closing when nothing is open is allowed.
TEST_F(BillingPageTest, ThePriceDetailSheetTogglesAndEveryCartChangeClosesIt) {
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    settle(100);
    page->togglePriceDetailSheet(nullptr);
    ASSERT_NE(page->priceDetailSheet(), nullptr);
    EXPECT_TRUE(page->priceDetailSheet()->isVisible());
    page->togglePriceDetailSheet(nullptr);
    EXPECT_EQ(page->priceDetailSheet(), nullptr) << "a second tap closes it";
    page->togglePriceDetailSheet(nullptr);
    ASSERT_NE(page->priceDetailSheet(), nullptr);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(1), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->priceDetailSheet() == nullptr; })) << "the cart changed";
    page->closePriceDetailSheet();  // nothing open: nothing happens
}

// Holds the tiles and the bar by pointer over several cart changes, so a grid or bar that is built
// again is noticed even if it looks the same. Quantity labels are waited for after each tap, as
// they follow the cart through the event loop.
TEST_F(BillingPageTest, ACartChangeUpdatesTheTilesAndTheCartBarInPlace) {
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    const auto& products = *page->pageState().holders().products().products();
    ASSERT_GE(products.size(), 2u);
    const auto tileOf = [page](qint64 id) {
        return page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id));
    };
    // These turn null if the grid deletes its tiles. Together with the comparison by address and
    // the unchanged tile count they tell an update in place from a grid built anew.
    QPointer<ProductTile> first = tileOf(products[0].id);
    QPointer<ProductTile> second = tileOf(products[1].id);
    ASSERT_TRUE(first && second);
    const int tiles = tileCount(page);
    const auto overlayShown = [](ProductTile* tile) {
        auto* overlay = tile->findChild<QuantityOverlay*>("quantityOverlay");
        return overlay && overlay->isVisible();
    };
    const auto chargeText = [page] {
        auto* amount = page->findChild<zt_widgets::PriceTextWrapper*>("chargeAmount");
        return amount ? amount->priceText()->text() : QString();
    };
    const auto priced = [page] { return page->pageState().holders().calculateCart().state().amountDetail.total(); };
    // Taps the tile's centre and waits until its label reads as given, so the taps cannot run
    // together: a tile at "1" has to show "2" before the next step. It takes the pointer to an
    // existing tile, which must not have been replaced.
    const auto tapUntil = [&](ProductTile* tile, const QString& label) {
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        EXPECT_TRUE(zt_testing::spinUntil([&] { return tile->quantityLabel() == label; })) << label.toStdString();
        settle(30);
    };
    tapUntil(first, QStringLiteral("1"));
    tapUntil(first, QStringLiteral("2"));
    QPointer<zt_widgets::CartActionBar> bar = page->findChild<zt_widgets::CartActionBar*>("billingCartActions");
    ASSERT_TRUE(bar);
    // The expected text is made by a second price widget for the same total, so the test does not
    // repeat the rules for currency and decimals. The total is read again each time, because the
    // price comes after the cart.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return chargeText() == zt_widgets::PriceTextWrapper(priced()).priceText()->text(); }));
    const QString twoOfTheFirst = chargeText();

    tapUntil(second, QStringLiteral("1"));
    ASSERT_TRUE(first && second) << "the grid's tiles stay";
    EXPECT_EQ(tileOf(products[0].id), first.data());
    EXPECT_EQ(tileCount(page), tiles);
    EXPECT_TRUE(overlayShown(first));
    EXPECT_TRUE(overlayShown(second));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return chargeText() != twoOfTheFirst; }));
    EXPECT_EQ(page->findChild<zt_widgets::CartActionBar*>("billingCartActions"), bar.data()) << "the bar stays";
    EXPECT_EQ(chargeText(), zt_widgets::PriceTextWrapper(priced()).priceText()->text());

    // The first product's line goes: its tile hides its overlay and shows its initials.
    cart::CartBloc& cartBloc = page->pageState().holders().cart();
    // The number is the line's place in the cart, not a product. The first product was tapped
    // first, so its line stands at 0.
    cartBloc.add(cart::RemoveItemEvent(0));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !first->quantityLabel().has_value(); }));
    EXPECT_FALSE(overlayShown(first));
    EXPECT_TRUE(first->findChild<QLabel*>("productTileInitials")->isVisible());
    EXPECT_EQ(second->quantityLabel(), QStringLiteral("1"));
    // A tap then adds a line of its own again, counted from 1.
    tapUntil(first, QStringLiteral("1"));
    EXPECT_EQ(cartBloc.getCartItems().size(), 2u);
    EXPECT_EQ(tileOf(products[0].id), first.data());
    scope->grab().save(screenshotPath(QStringLiteral("billing_labels_in_place.png")));
}

// Replaces the scanner function the page calls for its camera button, first by none and then by
// one that answers at once, so no camera is needed. The function is shared by the whole program,
// so the former one is put back at the end.
TEST_F(BillingPageTest, TheCameraScanGoesTheWayOfAScanAndWithoutACameraSaysSo) {
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    const CameraBarcodeScanner kept = cameraBarcodeScanner();
    cameraBarcodeScanner() = nullptr;
    zt_logging::runGuarded(page->handleOnScanTap(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return snackBars().contains(QStringLiteral("The camera scanner is not available on this device.")); }));
    // A code read by the camera: looked up and added as a scanned one.
    const zt_core::Product first = std::get<BillingProductResult>(page->pageState().holders().products().state()).products->front();
    // Without a barcode the code handed to the page would be nothing to look up; the demo product
    // has to carry one for the second half to mean anything.
    ASSERT_TRUE(first.barcode.has_value());
    QStringList asked;
    // The code is copied into the function, while the list of asked codes is only referred to and
    // lives in the test. A coroutine written as a lambda reads its captures from the function
    // object, so that object has to stay in place until the task has ended, which the waits below
    // see to.
    cameraBarcodeScanner() = [&asked, code = *first.barcode](QWidget*) -> QCoro::Task<std::optional<QString>> {
        asked << code;
        co_return code;
    };
    zt_logging::runGuarded(page->handleOnScanTap(), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(page->pageState().holders().cart().itemState()->cartItems().front()->productId, first.id);
    cameraBarcodeScanner() = kept;
}

// A wedge scanner types into whatever holds the focus: on a freshly opened
// page the drawer button, or a product tile, or the search field. Each time
// the scan adds its line and does nothing else: no drawer, no tile tapped,
// the focus where it was.
TEST_F(BillingPageTest, AScanAddsItsLineAndNothingElseWhateverHoldsTheFocus) {
    // The same steps run for three holders of the focus, each with another product's code, so that
    // a line left by one row cannot stand in for the next row's. Opening the drawer would show as
    // another route or as a drawer over the page.
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    const auto lines = [page] { return page->pageState().holders().cart().getCartItems().size(); };
    auto* drawer = page->findChild<QWidget*>("billingDrawerButton");
    ASSERT_NE(drawer, nullptr);
    const qint64 tileId = page->pageState().holders().products().products()->front().id;
    const struct {
        const char* holder;
        QWidget* focus;
        const char* code;
    } rows[] = {{"the drawer button", drawer, "8900000000005"},
                {"a product tile", page->findChild<QWidget*>(QStringLiteral("productTile_%1").arg(tileId)), "8900000000006"},
                {"the search field", page->scaffold()->searchField()->lineEdit(), "8900000000009"}};
    auto* billingRoute = navigator().topRoute();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holder);
        ASSERT_NE(row.focus, nullptr);
        // The focus is given as if by Tab, and the row waits until it has really arrived, because
        // the keys below go to whichever widget holds it then.
        row.focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == row.focus; }));
        const std::size_t before = lines();
        for (char c : std::string(row.code)) {
            // The holder is asked again for each key, as a scanner would meet it. If the first key
            // moved the focus, the rest would follow it there, and the check at the end of the row
            // would show it.
            QTest::keyClick(QApplication::focusWidget(), c);
            clock.now += 10;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        clock.now += 500;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines() == before + 1; }));
        settle(100);
        // Checked a second time after settling: the wait ends with the first line, while a tile
        // pressed by the scan's Enter would add its own a little later.
        EXPECT_EQ(lines(), before + 1) << "one line, no tile tapped";
        EXPECT_EQ(navigator().topRoute(), billingRoute) << "no drawer or page opened";
        EXPECT_EQ(NavigationDrawerWidget::shownOver(page), nullptr) << "no drawer opened";
        EXPECT_EQ(QApplication::focusWidget(), row.focus)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    }
}

// A fresh page as the cashier meets it, the keys typed into the window: the
// first focus is the search field, a scan adds its line and its Enter presses
// nothing, and Escape closes the drawer and leaves the page where it was.
TEST_F(BillingPageTest, AFreshPageStartsInTheSearchFieldAndEscapeClosesTheDrawer) {
    // Unlike the rows of the test before, no focus is set here at all, and the keys go to the
    // window and not to a widget. So the way Qt hands keys to the focus and to shortcuts is part
    // of what is tested.
    TestScanClock clock;
    downloadCatalogue();
    QPointer<BillingPage> page = openBilling(1280);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    EXPECT_EQ(QApplication::focusWidget(), field);
    auto* billingRoute = navigator().topRoute();
    const auto press = [&](int key) {
        QTest::keyClick(scope->windowHandle(), static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    };
    const auto lines = [&] { return page->pageState().holders().cart().getCartItems().size(); };
    // The wedge's keys carry their own stamps 10 ms apart: keys typed through
    // the window otherwise take the wall clock's, which a loaded machine
    // spreads past the scan's gap between two keys of one burst.
    quint64 typedAt = 1000;
    // Sends press and release of one key with the same stamp and then moves on by 10 ms, both the
    // stamp and the page's clock. The text goes along with the key, because a line edit inserts
    // the event's text and not its key code.
    const auto wedgeKey = [&](int key, const QString& text) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(typedAt);
            QCoreApplication::sendEvent(scope->windowHandle(), &event);
        }
        typedAt += 10;
        clock.now += 10;
    };
    for (char c : std::string("8900000000005")) wedgeKey(c, QString(QChar(c)));
    wedgeKey(Qt::Key_Return, QStringLiteral("\r"));
    clock.now += 500;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines() == 1; }));
    settle(100);
    EXPECT_EQ(NavigationDrawerWidget::shownOver(page), nullptr) << "the scan's Enter opened the drawer";
    EXPECT_EQ(navigator().topRoute(), billingRoute);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field);

    // The drawer by its button; Escape closes it and only it.
    QTest::mouseClick(page->findChild<QWidget*>("billingDrawerButton"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return NavigationDrawerWidget::shownOver(page) != nullptr; }));
    // The drawer button was clicked by mouse, and the Escape goes to the window. It has to close
    // only the drawer: page, route and the scanned line are all checked afterwards, and the focus
    // has to be back where it was on opening.
    press(Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return NavigationDrawerWidget::shownOver(page) == nullptr; }));
    settle(50);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(navigator().topRoute(), billingRoute);
    EXPECT_EQ(lines(), 1u) << "the sale stays";
    EXPECT_EQ(QApplication::focusWidget(), field) << "the keys are back in the search field";
}

// The batch variants are a download of their own and are needed before the page opens. The scan is
// typed into the search field at 10 ms a key and ended by Enter, and the shared code then has to
// lead to the picker and not to a line in the cart.
TEST_F(BillingPageTest, ACodeOfTwoBatchVariantsOpensThePickerWithExactlyThose) {
    TestScanClock clock;
    downloadCatalogue();
    download<zt_sync::SyncBatchVariant>();
    BillingPage* page = openBilling(1280);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    for (QChar c : QString::fromLatin1(backoffice_sim::DemoData::kSharedBatchCode)) {
        QTest::keyClick(field, c.toLatin1());
        clock.now += 10;
    }
    QTest::keyClick(field, Qt::Key_Return);
    BatchVariantPage* picker = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The picker may exist before it is shown, so only a visible one counts. The two expected
        // tiles are part of the same wait, since the picker's rows can come after the picker
        // itself.
        for (auto* p : scope->findChildren<BatchVariantPage*>()) {
            if (p->isVisible()) picker = p;
        }
        return picker && shown<QWidget>("batchTile_1") && shown<QWidget>("batchTile_2");
    }));
    EXPECT_EQ(shown<QWidget>("batchTile_3", 500), nullptr) << "only the variants of the code";
}

// The page is opened only to show that a retail store gets no chip. What the chip does is then
// checked on one built alone, without a socket service: it starts as disconnected and takes over
// each status given to it.
TEST_F(BillingPageTest, AQuickServiceStoreWithTheCaptainAppShowsTheSocketChipFollowingTheSocket) {
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    EXPECT_EQ(page->findChild<BillingSocketStatusChip*>(), nullptr) << "a retail store";
    closeRoot();
    BillingSocketStatusChip chip(nullptr, true);
    EXPECT_EQ(chip.chip()->status(), zt_widgets::ConnectionStatus::disconnected) << "no status counts as disconnected";
    chip.setStatus(zt_core::WebSocketStatus::connecting);
    EXPECT_EQ(chip.chip()->status(), zt_widgets::ConnectionStatus::connecting);
    chip.setStatus(zt_core::WebSocketStatus::error);
    EXPECT_EQ(chip.chip()->status(), zt_widgets::ConnectionStatus::error);
}


namespace {

// Nobody on the demo staff holds the hold restriction.
void allowHolding() {
    // The permission is a restriction, so its name says what it forbids and isActive = 0 means
    // that holding is allowed. It has to be stored before a test holds a sale.
    zt_core::PermissionDTO permission;
    permission.permissionID = 77;
    permission.permissionName = QStringLiteral("DISABLE_HOLD_ORDER");
    permission.displayName = QStringLiteral("Disable hold order");
    permission.permissionForOrg = QStringLiteral("store");
    permission.isActive = 0;
    zt_testing::await(
        zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>()->insertPermissions({permission}));
}

// Reads the held orders from the local database on each call and waits for the answer, so it shows
// what is stored and not what a page remembers.
std::vector<zt_core::HoldOrder> storedHeldOrders() {
    return zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OrderRepository>()->getHoldOrders());
}

// The ids in the order the discounts are applied. A cart without item state and one without
// discounts both give an empty list, so it can be asked while a restored page is still filling its
// cart.
QStringList discountIdsOf(const cart::CartItemState* state) {
    QStringList ids;
    if (state && state->appliedDiscounts2) {
        for (const zt_core::DiscountPtr& d : *state->appliedDiscounts2) ids << d->id;
    }
    return ids;
}

// Finds the visible billing page that is not the given one, so a page opened over another can be
// told from it. nullptr while only the known page is shown.
BillingPage* topBillingPage(QWidget* root, BillingPage* other) {
    for (BillingPage* page : root->findChildren<BillingPage*>()) {
        if (page != other && page->isVisible()) return page;
    }
    return nullptr;
}

}  // namespace

// Carries one sale through the whole round: held from the first page, listed, billed on a second
// page, billed again into that same cart, and held again. What is compared throughout is the order
// id, the two lines, the manual discount and the total. The round must end with one stored order
// and not two.
TEST_F(BillingPageTest, HoldParksTheSaleWithItsManualDiscountAndTheHeldOrdersListBillsItAgain) {
    TestScanClock clock;
    downloadCatalogue();
    allowHolding();
    QPointer<BillingPage> page = openBilling(599);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(1), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const cart::CartItemState* state = page->pageState().holders().cart().itemState();
        return state && state->items->size() == 2;
    }));
    EXPECT_EQ(shown<QLabel>("billingHoldOrderStripText", 0), nullptr) << "nothing held yet";
    // A discount the cashier typed in, no coupon.
    auto manual = std::make_shared<zt_core::OrderDiscount>();
    manual->id = QStringLiteral("-7");
    manual->name = QStringLiteral("Manager 10");
    manual->value = {zt_core::DiscountValueType::amount, 10, std::nullopt, false};
    cart::ApplyDiscountEvent2 discounted;
    discounted.discounts = {manual};
    page->pageState().holders().cart().add(discounted);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page->pageState().holders().calculateCart().state().amountDetail.totalDiscount() > 0;
    }));
    settle(100);
    // Kept as a plain number, with the discount already in it. It is compared twice later, with
    // the stored order and with the price worked out anew on the restored page.
    const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
    ASSERT_GT(total, 0);

    // "Ctrl+Shift+H" holds it in the local database and empties the cart.
    pressShortcut(page, Qt::Key_H);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storedHeldOrders().size() == 1; }));
    const zt_core::HoldOrder held = storedHeldOrders().front();
    EXPECT_EQ(held.orderType, QStringLiteral("ORDER"));
    EXPECT_EQ(held.productsList.size(), 2u);
    EXPECT_DOUBLE_EQ(held.amountDetail.total(), total);
    // The discount does not come back from the amounts but from this stored text. Parsing it here
    // shows that the id and the mark for a manual discount were written, so a later failure would
    // lie in the restoring.
    const HoldOrderRestoreState meta = HoldOrderRestoreMapper::parse(held.restoreMeta);
    ASSERT_EQ(meta.discounts.size(), 1u);
    EXPECT_EQ(meta.discounts.front()->id, QStringLiteral("-7"));
    EXPECT_TRUE(meta.discountAppliedManually);
    ASSERT_NE(shown<QWidget>("orderSuccessRoute"), nullptr) << "the held sale's success page";
    shoot("billing_hold_success.png");
    navigator().pop();
    // The cart is emptied when the success page has been left, so the wait follows the pop. The
    // strip is looked for only after that.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<cart::CartEmptyState>(page->pageState().holders().cart().state());
    }));
    auto* strip = shown<QLabel>("billingHoldOrderStripText");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), QStringLiteral("1 Order On Hold"));
    shoot("billing_held_strip.png", 400);

    // "View All" lists it; "Create Bill" from a fresh cart opens a billing
    // screen of its own for it, with its lines and its discount.
    shown<QPushButton>("billingHoldOrderViewAll")->click();
    auto* list = shown<HoldOrderPage>("heldOrdersPage");
    ASSERT_NE(list, nullptr);
    // The list's rows are laid out after its orders are read.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return list->shownOrders().size() == 1 && child<QLabel>(list, QStringLiteral("holdOrderItemCount")) != nullptr;
    }));
    EXPECT_EQ(child<QLabel>(list, QStringLiteral("holdOrderItemCount"))->text(), QStringLiteral("2 items"));
    shoot("held_orders_list.png");
    // A narrow window shows the held order's detail as a page of its own.
    click(list, QStringLiteral("holdOrderTile"));
    QWidget* detail = shown<QWidget>("holdOrderDetailPage");
    ASSERT_NE(detail, nullptr);
    click(detail, QStringLiteral("holdOrderCreateBill"));
    BillingPage* restored = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The restored sale gets a page of its own while the first one still exists, so the search
        // leaves the first one out. The page, its two lines and the discount arrive one after
        // another, and the wait ends when all three are there.
        restored = topBillingPage(scope, page);
        const cart::CartItemState* state = restored ? restored->pageState().holders().cart().itemState() : nullptr;
        return state && state->items->size() == 2 && discountIdsOf(state) == QStringList{QStringLiteral("-7")};
    }));
    EXPECT_EQ(restored->pageState().holders().cart().orderId, held.orderID);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return restored->pageState().holders().calculateCart().state().amountDetail.total() == total;
    })) << "priced as it was held";
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<BillingProductResult>(restored->pageState().holders().products().state());
    }));
    shoot("billing_held_restored.png", 500);

    // The list opened over that cart bills the same held order into it
    // without asking, and closes.
    restored->openHeldOrders();
    list = shown<HoldOrderPage>("heldOrdersPage");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->shownOrders().size() == 1; }));
    QPointer<HoldOrderPage> open(list);
    settle(50);
    click(list, QStringLiteral("holdOrderTile"));
    detail = shown<QWidget>("holdOrderDetailPage");
    ASSERT_NE(detail, nullptr);
    click(detail, QStringLiteral("holdOrderCreateBill"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !open || !open->isVisible(); }));
    EXPECT_EQ(visibleOverlay("confirmDialog"), nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const cart::CartItemState* state = restored->pageState().holders().cart().itemState();
        return state && state->items->size() == 2 && discountIdsOf(state).size() == 1;
    }));
    EXPECT_EQ(restored->pageState().holders().cart().orderId, held.orderID);

    // Held again, it stays the one held order.
    pressShortcut(restored, Qt::Key_H);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("orderSuccessRoute", 0) != nullptr; }));
    // The order is stored under its id, and the restored cart still carries that id. Holding it
    // again therefore writes over the stored order; a cart that had lost the id would give 2 here.
    EXPECT_EQ(storedHeldOrders().size(), 1u);
    EXPECT_EQ(storedHeldOrders().front().orderID, held.orderID);
}

TEST_F(BillingPageTest, EscapeLeavesAnEmptyCartButHoldsBackARetailSaleWithLines) {
    TestScanClock clock;
    downloadCatalogue();
    QPointer<BillingPage> page = openBilling(1280);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    // With the focus in the search field the Escape could be used up there. Clearing it and
    // sending the key to the page makes sure that it is the page's own rule that answers.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    settle(50);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible()) << "held back with lines in the cart";
    EXPECT_TRUE(page->pageState().cartOptions().hasNewLines());
    page->pageState().holders().cart().add(cart::ClearCartEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->pageState().cartOptions().hasNewLines(); }));
    // The Back key is used for the second half, so both keys that leave a page are covered: Escape
    // held back with a line in the cart, Back let through once it is empty.
    QTest::keyClick(page, Qt::Key_Back);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page || !page->isVisible(); })) << "an empty cart leaves";
}

TEST_F(BillingPageTest, TheFineDineCartsMoreSheetOffersNoProformaAndTheAskedExtras) {
    TestScanClock clock;
    downloadCatalogue();
    // The billing sheet would offer the proforma with this on; the fine-dine cart runs its own.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableProformaInvoice"), 1);
    BillingPage* page = openBilling(599);
    QTest::mouseClick(page->findChildren<ProductTile*>().value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().cartOptions().hasNewLines(); }));
    zt_logging::runGuarded(page->openFineDineMoreOptions(false, false), QStringLiteral("test"));
    // Waiting for an entry that is always offered here makes sure the sheet is open. Only then
    // does a missing entry mean that it is not offered; the two false arguments ask for none of
    // the extras.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetTile(scope, QStringLiteral("Hold Order")) != nullptr; }));
    EXPECT_EQ(sheetTile(scope, QStringLiteral("Proforma Invoice")), nullptr);
    EXPECT_EQ(sheetTile(scope, QStringLiteral("Split Bill")), nullptr);
}

// The first part checks the filter as a function on a list made by hand, without any page. The
// second stores the same three orders and opens the list with TO-A as the order already in the
// cart and ORDER as its type, so the quotation is left out and two of three are shown.
TEST_F(BillingPageTest, TheHeldOrdersListFiltersByTypeAndAsksBeforeReplacingAnotherHeldOrderInTheCart) {
    // Only id, type, time and number of lines are filled in, as the filter and the list need no
    // more. The minute sets the order among them: 30, 20 and 10 past nine put TO-B first as the
    // newest.
    const auto heldOf = [](const char* id, const char* type, int minute, std::size_t lines) {
        zt_core::HoldOrder order;
        order.orderID = QString::fromLatin1(id);
        order.orderType = QString::fromLatin1(type);
        order.orderTime = QDateTime(QDate(2026, 12, 17), QTime(9, minute));
        order.productsList.resize(lines);
        return order;
    };
    const std::vector<zt_core::HoldOrder> stored = {heldOf("TO-B", "ORDER", 30, 1), heldOf("TO-Q", "SALES_QUOTATION", 20, 0),
                                                    heldOf("TO-A", "ORDER", 10, 3)};
    const struct {
        std::optional<QString> filter;
        QStringList ids;
    } cases[] = {{std::nullopt, {"TO-B", "TO-Q", "TO-A"}},
                 {QStringLiteral("ORDER"), {"TO-B", "TO-A"}},
                 {QStringLiteral("SALES_QUOTATION"), {"TO-Q"}},
                 {QStringLiteral("STOCK_IN"), {}}};
    // The filter has to keep the given order, so the ids are compared as lists. No filter gives
    // all three, ORDER gives TO-B and TO-A, and a type that no order has gives an empty list.
    for (const auto& c : cases) {
        QStringList ids;
        for (const zt_core::HoldOrder& order : HoldOrderPage::byType(stored, c.filter)) ids << order.orderID;
        EXPECT_EQ(ids, c.ids) << c.filter.value_or(QStringLiteral("none")).toStdString();
    }

    // Over a cart holding TO-A, billing TO-B (the newest, selected) asks
    // first; "Cancel" keeps the cart's.
    for (const zt_core::HoldOrder& order : stored) zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(order));
    showSignInRoot(1280, 800);
    // The bloc belongs to the test and not to the list, so its state can still be read when the
    // list has closed.
    HoldOrderBloc bloc;
    auto* list = HoldOrderPage::withBlocProvider(&bloc, QStringLiteral("TO-A"), QStringLiteral("ORDER"), true);
    navigator().pushPage(list, QStringLiteral("/hold-orders"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->shownOrders().size() == 2; }));
    EXPECT_EQ(visibleOverlay("heldOrdersMessage"), nullptr);
    click(list, QStringLiteral("holdOrderCreateBill"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
    QStringList texts;
    for (QLabel* label : visibleOverlay("confirmDialog")->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Replace Hold Order?")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Hold order TO-A is already in cart. Do you want to replace it with TO-B?")));
    pressRole(scope, "confirmCancel");
    settle(50);
    // Cancel must stop before the bill is created, not merely close the dialog; the bloc's state
    // is where that would show.
    EXPECT_FALSE(std::holds_alternative<CreateHoldOrderBill>(bloc.state()));
    // "Replace" bills TO-B into the cart and the list closes.
    QPointer<HoldOrderPage> open(list);
    click(list, QStringLiteral("holdOrderCreateBill"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("confirmDialog") != nullptr; }));
    pressRole(scope, "confirmConfirm");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CreateHoldOrderBill>(bloc.state()); }));
    EXPECT_EQ(std::get<CreateHoldOrderBill>(bloc.state()).holdOrder.orderID, QStringLiteral("TO-B"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !open || !open->isVisible(); }));
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// A product row of the search says "Add to Cart", and choosing it adds the
// product as a tap on its tile would.
TEST_F(BillingPageTest, AProductRowOfTheSearchOffersAddToCartAndAddsItsProduct) {
    // The clock stands under the test's hand so that the name typed at 200 ms a key stays a search
    // and is never taken for a scan.
    TestScanClock clock;
    downloadCatalogue();
    const QString name = zt_testing::await(database()->run([](SQLite::Database& db) {
        return QString::fromStdString(
            db.execAndGet("SELECT product_name FROM product_entity WHERE product_i_d = '100005'").getString());
    }));
    ASSERT_FALSE(name.isEmpty());
    BillingPage* page = openBilling(1280);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    for (QChar c : name) {
        QTest::keyClick(field, c.toLatin1());
        clock.now += 200;
    }
    QListWidget* list = nullptr;
    int row = -1;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        list = visibleSuggestions(scope);
        const QStringList rows = suggestionTexts(list);
        for (int i = 0; i < rows.size(); ++i) {
            // The name has to be followed by the "|" that ends the first label. A product whose
            // name only begins with the searched one, such as a larger pack, is therefore not
            // taken for it.
            if (rows[i].startsWith(name + QLatin1Char('|'))) row = i;
        }
        return row >= 0;
    })) << suggestionTexts(list).join(" / ").toStdString();
    QWidget* tile = list->itemWidget(list->item(row));
    auto* add = tile->findChild<QLabel*>(QStringLiteral("searchAddToCart"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add to Cart"));
    EXPECT_TRUE(add->isVisible());
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("billing_search_add_to_cart.png")));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    const auto quantity = [&] {
        double qty = 0;
        for (const auto& line : page->pageState().holders().cart().getCartItems()) {
            // Only this product's lines are summed, so the wait also shows that the row clicked
            // was the right product's.
            if (line->productId == 100005) qty += line->qty;
        }
        return qty;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantity() == 1; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return field->text().isEmpty(); })) << "the choice clears the search";
}

// A scale label ("DG", the item code, five digits of grams) on a product sold
// by the piece is refused on the page by its message, and adds nothing.
TEST_F(BillingPageTest, AWeighedCodeOfAPieceProductIsRefusedByItsMessage) {
    // The product's barcode is changed before the page opens, so that the weighed label can find
    // it. "DG1000500500" is read as the item code 10005 and 00500 grams, which leads to the
    // barcode "DG10005". The product is then found, but its unit does not fit a weight, and the
    // refusal has to leave the cart without a line.
    TestScanClock clock;
    downloadCatalogue();
    sql("UPDATE product_entity SET barcode = 'DG10005' WHERE product_i_d = '100005'");
    BillingPage* page = openBilling(1280);
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    for (QChar c : QStringLiteral("DG1000500500")) {
        QTest::keyClick(field, c.toLatin1());
        clock.now += 10;
    }
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return snackBars().contains(QStringLiteral("This barcode format is supported only for weight items.")); }))
        << snackBars().join(" | ").toStdString();
    settle(100);
    EXPECT_TRUE(page->pageState().holders().cart().getCartItems().empty());
    scope->grab().save(screenshotPath(QStringLiteral("billing_weighed_piece_refused.png")));
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Uses a restored cart to get lines that tapping would not give. The refusal is told by a snack
// bar that goes away by itself, so the test waits for it to go before each Proceed; otherwise the
// old message would pass for a new one.
TEST_F(BillingPageTest, ACartThatCannotBePricedSaysSoAndProceedWaitsUntilItCan) {
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    cart::CartBloc& cart = page->pageState().holders().cart();
    cart::CalculateCartCubit& priced = page->pageState().holders().calculateCart();
    // A resumed sale whose stored lines are two equal ones: the engines refuse it.
    zt_core::CartItem tea;
    tea.productId = 1;
    tea.name = QStringLiteral("Tea");
    tea.qty = 1;
    tea.price = 10;
    cart.add(cart::RestoreRecoveredCartEvent{{}, {cart::lineOf(tea), cart::lineOf(tea)}, QStringLiteral("PO-9"),
                                             std::nullopt, {}, {}});
    const QString refusal = QString::fromLatin1(cart::kCartPricingErrorMessage);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(refusal); }));
    EXPECT_TRUE(priced.state().pricingError);
    // Takes the visible charge button on each call, since there can be hidden ones too. The ASSERT
    // in here only leaves this function, not the test around it.
    const auto proceed = [&] {
        QPushButton* charge = nullptr;
        for (auto* b : scope->findChildren<QPushButton*>(QStringLiteral("chargeButton"))) {
            if (b->isVisible()) charge = b;
        }
        ASSERT_NE(charge, nullptr);
        QTest::mouseClick(charge, Qt::LeftButton);
    };
    // Once the first message has gone, Proceed tells it again and goes no further.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snackBars().contains(refusal); }, 20000));
    proceed();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(refusal); }));
    settle(50);
    // The cart could not be priced, so the amounts still known belong to an earlier one. A payment
    // page opened now would ask for those.
    EXPECT_EQ(shown<QWidget>("paymentPage", 500), nullptr) << "no payment of the earlier cart's amounts";

    // One tea less: the cart is priced again and Proceed is no longer refused.
    cart.add(cart::RemoveItemEvent(1));
    // isCurrent() tells that the price belongs to the cart as it is now. A total above 0 alone
    // could still come from before the line was removed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && priced.state().amountDetail.total() > 0; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snackBars().contains(refusal); }, 20000));
    proceed();
    settle(200);
    // The absence only means something because the refusal had gone before the press and the
    // settling gave it time to come back.
    EXPECT_FALSE(snackBars().contains(refusal));
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// The display switched on without a window: the service's state is what the
// window would get.
TEST_F(BillingPageTest, TheCustomerDisplayFollowsTheCartAndItsPriceAndWelcomesWhenBillingCloses) {
    downloadCatalogue();
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setEnabled(true);
    // The display service is one object for the whole program. This puts it back to welcome and
    // switched off when the test ends, also when an ASSERT returns early, so the next test does
    // not start with this cart on it.
    struct Off {
        ~Off() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } off;
    QPointer<BillingPage> page = openBilling(1280);
    // A copy, since the product list belongs to the page and the page is gone by the end of the
    // test.
    const zt_core::Product first = page->pageState().holders().products().products()->front();
    const auto tap = [&] {
        QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(first.id)), Qt::LeftButton);
    };
    tap();
    // The cart reaches the display after the event loop has turned, so the screen is waited for.
    // The later waits on quantity and total are needed for the same reason.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == CfdScreen::cart; }));
    ASSERT_EQ(display.cart().size(), 1u);
    EXPECT_EQ(display.cart().front().name, first.name);
    EXPECT_FALSE(display.customer()) << "a sale without a customer";
    tap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !display.cart().empty() && display.cart().front().qty == 2; }));
    const auto& priced = page->pageState().holders().calculateCart();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return priced.state().amountDetail.total() > 0 && display.cartTotal() == priced.state().amountDetail.total();
    })) << "the priced total";

    // Switched off, the display's state still follows the cart, so that a
    // switch-on shows this cart and not the one it had.
    display.setEnabled(false);
    tap();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = page->pageState().holders().cart().itemState();
        return cart && !cart->cartItems().empty() && cart->cartItems().front()->qty == 3;
    }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return display.cart().front().qty == 3; }));
    display.setEnabled(true);

    // An emptied cart welcomes; leaving billing welcomes whatever the display
    // showed last (here a loyalty screen still open).
    page->pageState().holders().cart().add(cart::ClearCartEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == CfdScreen::welcome; }));
    EXPECT_TRUE(display.cart().empty());
    display.pushLoyalty(CustomerLoyaltySnapshot{});
    ASSERT_EQ(display.screen(), CfdScreen::loyalty);
    QTest::keyClick(page, Qt::Key_Escape);
    // Escape leaves because the cart was emptied before. The display is checked only after the
    // page is deleted, as leaving billing is what has to replace the loyalty screen.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_EQ(display.screen(), CfdScreen::welcome);
}

}  // namespace rodi::billing_ui_test

#include <QKeyEvent>
#include <QSignalSpy>
#include <QWindow>

namespace rodi::billing_ui_test {

namespace {

// A code typed by the wedge into the window's event queue at once, as keys
// a busy thread has not read yet wait there: each key stamped 8 ms after
// the one before it, and a stall of the page's clock queued after the key at
// stallAfter (a frame that kept the thread that long).
void queueWedgeCode(QWindow* window, const QString& code, qint64& typedAt, int stallAfter, qint64 stallMs,
                    TestScanClock& clock) {
    const auto post = [&](int key, const QString& text) {
        // The stamp is taken by reference and runs on from call to call, so the codes of one test
        // never share or repeat a time. The 500 ms added at the end set one code apart from the
        // next.
        typedAt += 8;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // Made with new, because postEvent() takes the event over and deletes it once
            // delivered. None of the keys is handled before the caller lets the event loop run.
            auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
            event->setTimestamp(static_cast<quint64>(typedAt));
            QCoreApplication::postEvent(window, event);
        }
    };
    for (int i = 0; i < code.size(); ++i) {
        post(code.at(i).unicode(), QString(code.at(i)));
        if (i == stallAfter) {
            // A queued call waits in the same thread's queue behind the keys posted so far. With
            // stallAfter = 6 the clock therefore jumps after the seventh key and before the
            // eighth; with -1 no key fits and there is no stall.
            QMetaObject::invokeMethod(qApp, [&clock, stallMs] { clock.now += stallMs; }, Qt::QueuedConnection);
        }
    }
    post(Qt::Key_Return, QStringLiteral("\r"));
    typedAt += 500;
}

}  // namespace

// The keys of a scan typed through the window, held up mid-burst by a busy
// frame: the gaps are read on the keys' own stamps, so the code stays whole,
// adds its one line and presses nothing, whatever holds the focus. A code
// that is no product's barcode exactly is found as nothing, never as the
// products whose barcodes contain it.
TEST_F(BillingPageTest, AScanHeldUpByABusyFrameStaysWholeAndAPartOfACodeFindsNothing) {
    // The page's clock stands still here except for the stalls and the pauses between codes, while
    // the keys carry their own stamps 8 ms apart. A collector that went by the clock would see a
    // 60 or 200 ms gap in the middle of a code and cut it there.
    TestScanClock clock;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    QWindow* window = page->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto lines = [page] { return page->pageState().holders().cart().getCartItems().size(); };
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    auto* drawer = page->findChild<QWidget*>("billingDrawerButton");
    ASSERT_NE(drawer, nullptr);
    auto* billingRoute = navigator().topRoute();
    qint64 typedAt = 9'000'000;
    const struct {
        const char* holder;
        QWidget* focus;
        const char* code;
        int stallAfter;
        qint64 stallMs;
    } rows[] = {{"the drawer button, a 60 ms frame", drawer, "8900000000005", 6, 60},
                {"the search field, a 30 ms frame", field, "8900000000006", 3, 30},
                {"the search field, a frame longer than a pause", field, "8900000000009", 8, 200}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holder);
        row.focus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == row.focus; }));
        const std::size_t before = lines();
        queueWedgeCode(window, QString::fromLatin1(row.code), typedAt, row.stallAfter, row.stallMs, clock);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines() == before + 1; }));
        settle(100);
        EXPECT_EQ(lines(), before + 1);
        // The demo codes end in the product's number: the last four digits of "8900000000005" are
        // 0005, which makes product 100005. The right product shows that the code arrived whole
        // and not only its part after the stall.
        const qint64 scanned = 100000 + QString::fromLatin1(row.code).right(4).toLongLong();
        const auto items = page->pageState().holders().cart().getCartItems();
        // The cart keeps the lines of the earlier rows, so the product is looked for among all
        // lines and not at a fixed place.
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const auto& line) { return line->productId == scanned; }))
            << "the line of the whole code";
        EXPECT_TRUE(field->text().isEmpty()) << field->text().toStdString();
        EXPECT_EQ(navigator().topRoute(), billingRoute) << "no page or chooser opened";
        EXPECT_EQ(NavigationDrawerWidget::shownOver(page), nullptr) << "no drawer opened";
        EXPECT_EQ(QApplication::focusWidget(), row.focus);
        clock.now += 500;
    }

    // Parts of real codes: of one product's, and of every product's.
    for (const char* part : {"0000000005", "9000000000"}) {
        SCOPED_TRACE(part);
        field->setFocus();
        const std::size_t before = lines();
        // Listens before the code is queued, so the answer cannot be missed. It is also needed
        // because the second part ends in the same empty state as the first: only a new signal
        // tells the new answer from the old one.
        QSignalSpy answered(&page->pageState().holders().barcodeProduct(), &zt_core::StateNotifier::stateChanged);
        queueWedgeCode(window, QString::fromLatin1(part), typedAt, -1, 0, clock);
        clock.now += 500;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return answered.count() > 0; }));
        // "0000000005" is the end of "8900000000005", and "9000000000" stands inside each code of
        // that form. A search for barcodes that contain the text would find one product for the
        // first and many for the second; the scan has to find none.
        EXPECT_TRUE(std::holds_alternative<EmptyBarcodeResult>(page->pageState().holders().barcodeProduct().state()));
        EXPECT_TRUE(snackBars().contains(QStringLiteral("No Product Found")));
        settle(100);
        EXPECT_EQ(lines(), before) << "no product of a containing code";
        EXPECT_EQ(navigator().topRoute(), billingRoute) << "no \"Select Product\" chooser";
        EXPECT_TRUE(scope->findChildren<ProductSelectionDialog*>().isEmpty());
    }
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// A catalogue shown open and blocked only later (a table's bill printed while
// its page is open) takes no product in, whatever reaches it through the
// window: a tap, a double tap, Enter or Space on the tile that had the focus,
// Tab into it; nor after the window narrows to 800 px. Open again, the same
// tap adds the product, so the taps above did land on the tile.
TEST_F(BillingPageTest, ACatalogueBlockedAfterItOpenedTakesNoProductByTapOrKey) {
    // Runs a table of inputs against one blocked page and finally opens it again. The rows share
    // the window, and the one that narrows it leaves it narrow, so the rows after it and the last
    // taps work at 800 px.
    TestScanClock clock;
    qint64 typedAt = 9'000'000;
    downloadCatalogue();
    BillingPage* page = openBilling(1280);
    QWidget* window = page->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* box = page->findChild<zt_core::DisabledBox*>("billingCatalogueBox");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isDisabledState());
    const qint64 firstId = page->pageState().holders().products().products()->front().id;
    // The grid builds its tiles again when it is laid out anew (a narrower
    // window): the tile is found again each time.
    const auto tile = [&] { return page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(firstId)); };
    ASSERT_NE(tile(), nullptr);
    tile()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tile()->hasFocus());
    const auto empty = [&] {
        return std::holds_alternative<cart::CartEmptyState>(page->pageState().holders().cart().state());
    };
    // The tile's centre in the window's coordinates, worked out at the moment of the click. Clicks
    // are sent to the window and not to the tile, so that whatever covers the catalogue can take
    // them as it would from a real pointer.
    const auto onTile = [&] { return tile()->mapTo(window, tile()->rect().center()); };

    page->findChild<BillingScaffoldPage*>()->setDisableAddProduct(true);
    QCoreApplication::processEvents();
    // The tile had the focus when the block came. If it kept it, Enter or Space would still reach
    // it although the pointer could not.
    EXPECT_FALSE(tile()->hasFocus()) << "the focus leaves the blocked catalogue";

    const struct Input {
        const char* what;
        std::function<void()> send;
    } inputs[] = {
        {"a tap", [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTile()); }},
        {"a double tap", [&] { QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, onTile()); }},
        {"Enter at the window", [&] { QTest::keyClick(window, Qt::Key_Return); }},
        {"Space at the window", [&] { QTest::keyClick(window, Qt::Key_Space); }},
        {"Enter on the tile", [&] { QTest::keyClick(tile(), Qt::Key_Return); }},
        {"Space on the tile", [&] { QTest::keyClick(tile(), Qt::Key_Space); }},
        {"the focus set by code, then Enter", [&] {
             // Code can set the focus even where Tab does not lead. The Enter then goes to the
             // window, which hands it to whatever has the focus after that attempt.
             tile()->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(window, Qt::Key_Enter);
         }},
        {"a scanner's burst and its Enter", [&] {
             queueWedgeCode(window->windowHandle(), QStringLiteral("8900000000005"), typedAt, -1, 0, clock);
             clock.now += 500;
         }},
        {"Tab through the page", [&] {
             for (int i = 0; i < 60; ++i) {
                 QTest::keyClick(window, Qt::Key_Tab);
                 QWidget* focused = QApplication::focusWidget();
                 // The name is read only when the check fails, and it can only fail with a focused
                 // widget there, so a missing focus is no trouble here.
                 EXPECT_FALSE(focused && box->isAncestorOf(focused)) << focused->objectName().toStdString();
             }
         }},
        {"narrowed to 800 px, a tap", [&] {
             window->resize(800, window->height());
             QCoreApplication::processEvents();
             settle(100);
             QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTile());
         }},
        {"at 800 px, Tab through the tiles laid out anew, then Enter and Space", [&] {
             for (int i = 0; i < 60; ++i) {
                 QTest::keyClick(window, Qt::Key_Tab);
                 QWidget* focused = QApplication::focusWidget();
                 EXPECT_FALSE(focused && box->isAncestorOf(focused)) << focused->objectName().toStdString();
                 // If the focus does get into the catalogue, the keys are sent as well, so the
                 // failure also shows whether a product would have been added.
                 if (focused && box->isAncestorOf(focused)) {
                     QTest::keyClick(focused, Qt::Key_Return);
                     QTest::keyClick(focused, Qt::Key_Space);
                 }
             }
         }},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        input.send();
        settle(100);
        // Checked after each input, so a row that adds a product is named by its trace. The focus
        // is checked with it, because a row that left it on the tile would change what the next
        // row tests.
        EXPECT_TRUE(empty());
        EXPECT_FALSE(tile()->hasFocus());
    }
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Cannot Add Products.")));

    page->findChild<BillingScaffoldPage*>()->setDisableAddProduct(false);
    QCoreApplication::processEvents();
    const auto quantity = [&] {
        const cart::CartItemState* state = page->pageState().holders().cart().itemState();
        // The cart's quantity over its lines, or 0 while it has no item state. The tap makes it 1
        // and the scan 2, even if both are the same product.
        return state ? state->getItemAndQty().second : 0.0;
    };
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onTile());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantity() == 1; })) << "open again, the tap adds the product";
    queueWedgeCode(window->windowHandle(), QStringLiteral("8900000000005"), typedAt, -1, 0, clock);
    clock.now += 500;
    EXPECT_TRUE(zt_testing::spinUntil([&] { return quantity() == 2; })) << "and the scan adds its product";
}

}  // namespace rodi::billing_ui_test

#include "rodi/app/ui/cart/cart_page.h"

namespace rodi::billing_ui_test {

namespace {

// The cart panel's paints and the customer display's pushes, in the order
// they happened: a paint as {-1, the cart's first line's quantity then}, a
// push as {its lines, its first line's quantity}.
struct PaintAndPushOrder : QObject {
    // Paints and pushes go into one list, so their order can be compared by position. The -1 marks
    // a paint, since a push has a line count of 0 or more.
    std::vector<std::pair<int, double>> seen;
    // Set once the page exists; until then a paint is noted with 0. It is called in the middle of
    // painting, so it may only read the cart.
    std::function<double()> cartQty;
    // Installed on the application, it sees the events of every object. It looks only at paints
    // and always returns false, so the events go on to their widgets. From the painted widget it
    // climbs to the parents until it meets the cart page, and notes one entry for each such paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (qobject_cast<cart::CartPage*>(w)) {
                seen.emplace_back(-1, cartQty ? cartQty() : 0.0);
                break;
            }
        }
        return false;
    }
    // The place of the first push that `matches`, of the first panel paint.
    std::optional<std::size_t> firstPush(const std::function<bool(int, double)>& matches) const {
        // Skips the paints and returns the place of the first push that fits, for comparing with
        // the place of a paint. Nothing is returned if no push fits.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].first >= 0 && matches(seen[i].first, seen[i].second)) return i;
        }
        return std::nullopt;
    }
    // The first panel paint while the cart's first line had `qty`.
    std::optional<std::size_t> firstPaint(double qty) const {
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].first < 0 && seen[i].second == qty) return i;
        }
        return std::nullopt;
    }
};

class OrderRecordingHost : public NoopSecondaryDisplayHost {
public:
    // Keeps only the pointer, so the record has to outlive the host, and the host belongs to the
    // display service that outlives a test.
    explicit OrderRecordingHost(PaintAndPushOrder* order) : order_(order) {}
    // Notes the number of lines and the first line's quantity as they are when the display is sent
    // its copy; an empty cart is noted as 0 and 0.
    void push(CustomerDisplayStatePtr state) override {
        order_->seen.emplace_back(int(state->cart.size()), state->cart.empty() ? 0.0 : state->cart.front().qty);
    }

private:
    PaintAndPushOrder* order_;
};

}  // namespace

// A tap (or a scan) is shown in the cart panel first; the customer display,
// which copies every line of the cart, takes it after that frame. The first
// tap also builds the panel; the second changes a line of a built one.
TEST_F(BillingPageTest, TheCustomerDisplayTakesTheCartAfterTheFrameThatShowsIt) {
    downloadCatalogue();
    // Declared before the guard below, so it is destroyed after it. The guard first puts another
    // host in place, and the one that points here is gone by then.
    PaintAndPushOrder order;
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setHost(std::make_unique<OrderRecordingHost>(&order));
    display.setEnabled(true);
    struct Off {
        // Goes back to welcome, switches off and puts the plain host back, in that order and also
        // after a failed ASSERT. The first two may still push to the recording host, which is why
        // it is replaced last.
        ~Off() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
            CustomerDisplayService::instance().setHost(std::make_unique<NoopSecondaryDisplayHost>());
        }
    } off;
    QPointer<BillingPage> page = openBilling(1280);
    const zt_core::Product first = page->pageState().holders().products().products()->front();
    const auto& priced = page->pageState().holders().calculateCart();
    // The page is asked through its QPointer, since a paint may still come while it is being
    // closed. The quantity is the cart's at that moment, so a paint of the panel before the change
    // is noted with the old one.
    order.cartQty = [&] {
        const cart::CartItemState* cart = page ? page->pageState().holders().cart().itemState() : nullptr;
        return cart && !cart->cartItems().empty() ? cart->cartItems().front()->qty : 0.0;
    };
    qApp->installEventFilter(&order);
    struct Case {
        const char* what;
        double qty;
    };
    for (const Case& c : {Case{"the first tap, the panel built", 1}, Case{"a second tap, the panel there", 2}}) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty record, so the first paint and push found belong to its
        // own tap.
        order.seen.clear();
        QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(first.id)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return display.cart().size() == 1 && display.cart().front().qty == c.qty && priced.isCurrent() &&
                   display.cartTotal() == priced.state().amountDetail.total();
        }));
        const auto pushed = order.firstPush([&](int lines, double qty) { return lines == 1 && qty == c.qty; });
        ASSERT_TRUE(pushed) << "the display was sent the changed cart";
        const auto painted = order.firstPaint(c.qty);
        ASSERT_TRUE(painted) << "the cart panel was painted with the changed line";
        // The places are compared, not times. A record of {-1, 1} followed by {1, 1} gives a paint
        // at 0 and a push at 1, which is the order asked for.
        EXPECT_LT(*painted, *pushed) << "the panel's frame comes before the display's copy";
    }
    qApp->removeEventFilter(&order);
    EXPECT_EQ(display.cart().front().name, first.name);
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Several changes of the cart in one turn of the event loop reach the
// customer display once, after the repaint: what it shows then is the last
// cart with its priced total. An order charge is not in any line's total, so
// a display left with the sum of the lines shows less than the till asks.
TEST_F(BillingPageTest, TheCustomerDisplayShowsThePricedTotalOfTheLastChangeOfATurn) {
    // Makes each case's changes without letting the event loop run between them, then waits and
    // compares the display with the priced cart. A discount and an order charge are on the cart
    // from the first case on, so that the total differs from the sum of the lines in the later
    // ones as well.
    downloadCatalogue();
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setEnabled(true);
    struct Off {
        ~Off() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } off;
    QPointer<BillingPage> page = openBilling(1280);
    cart::CartBloc& cart = page->pageState().holders().cart();
    const auto& priced = page->pageState().holders().calculateCart();
    const QList<ProductTile*> grid = page->findChildren<ProductTile*>();
    ASSERT_GE(grid.size(), 2);
    QTest::mouseClick(grid.value(0), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && display.cart().size() == 1; }));

    auto manual = std::make_shared<zt_core::OrderDiscount>();
    manual->id = QStringLiteral("-7");
    manual->name = QStringLiteral("Manager 10");
    manual->value = {zt_core::DiscountValueType::amount, 10, std::nullopt, false};
    cart::ApplyDiscountEvent2 discounted;
    discounted.discounts = {manual};
    zt_core::ApplyCharge service;
    service.id = QStringLiteral("-1");
    service.name = QStringLiteral("Service");
    // With lines that sum to 100 and no tax, the discount of 10 and this charge of 20 make 110. A
    // display that only added up its lines would show 100.
    service.value = 20;
    service.scope = zt_core::AdjustmentScope::order;
    cart::ApplyChargeEvent charged;
    charged.charges = {service};

    const struct Case {
        const char* what;
        std::function<void()> changes;
        std::size_t lines;
    } cases[] = {
        {"a second line, a second tap, a discount and a charge",
         [&] {
             QTest::mouseClick(grid.value(1), Qt::LeftButton);
             QTest::mouseClick(grid.value(0), Qt::LeftButton);
             cart.add(discounted);
             cart.add(charged);
         },
         2},
        {"a line removed", [&] { cart.add(cart::RemoveItemEvent(1)); }, 1},
        {"a quantity typed", [&] {
             const cart::CartItemPtr line = cart.itemState()->cartItems().front();
             cart.add(cart::CustomQtyEvent(line, 5, line->unit, 0));
         }, 1},
        {"the cart cleared", [&] { cart.add(cart::ClearCartEvent{}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.changes();
        // The line count alone can be right from the start, as when only a quantity changes and 1
        // line stays 1 line. The settling after it gives the display its turn before anything is
        // compared.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && display.cart().size() == c.lines; }));
        settle(50);
        ASSERT_EQ(display.cart().size(), c.lines);
        // An emptied cart has no item state and no charge to look at, so the checks below would
        // not hold for it. It has to show the welcome with a total of 0.
        if (c.lines == 0) {
            EXPECT_EQ(display.screen(), CustomerDisplayService::Screen::welcome);
            EXPECT_EQ(display.cartTotal(), 0);
            continue;
        }
        const zt_core::AmountDetail& amounts = priced.state().amountDetail;
        ASSERT_GT(amounts.totalCharge(), 0) << "the charge stays on the cart";
        double lineSum = 0;
        for (const CustomerCartLine& line : display.cart()) lineSum += line.lineValue;
        // Were the two equal, the checks below would pass for a display that only adds its lines,
        // so such a case is stopped here as proving nothing.
        ASSERT_NE(lineSum, amounts.total()) << "the case tells the priced total from the lines' sum";
        EXPECT_EQ(display.screen(), CustomerDisplayService::Screen::cart);
        EXPECT_TRUE(display.cartTotalKnown());
        EXPECT_EQ(display.cartTotal(), amounts.total());
        EXPECT_EQ(display.amountDue(), amounts.total());
        EXPECT_EQ(display.cart().front().qty, cart.itemState()->cartItems().front()->qty);
    }
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// Billing pages opened one over another; an older one goes afterwards. The
// newer page's cart empty (a new sale after a paid one), the display goes to
// welcome; the newer page selling, the display keeps its cart, and the
// "cart has lines" check it asks on its exits is still the newer page's.
// And a page whose pop cannot happen (it is on no route) stays live.
TEST_F(BillingPageTest, AnOlderBillingPageGoingLeavesTheNewerPagesCartOnTheDisplay) {
    // Three pages are opened in turn and the older one is always the one to go. The display is one
    // object shared by them, so a page that leaves must not take away what a newer page has put on
    // it.
    downloadCatalogue();
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setEnabled(true);
    struct Off {
        ~Off() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } off;
    // Pushes a page over the present ones and does not make a new root window, as openBilling()
    // would. It waits for the products and their tiles, since a test may tap at once.
    const auto pushBilling = [&] {
        auto* page = BillingPage::withBlocProvider(nullptr);
        navigator().pushPage(page, QStringLiteral("/billing"));
        EXPECT_TRUE(zt_testing::spinUntil([page] {
            return std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state()) &&
                   !page->findChildren<ProductTile*>().isEmpty();
        }, 20000));
        return QPointer<BillingPage>(page);
    };
    const auto goes = [&](QPointer<BillingPage> page) {
        // The route is found by its page, because the page to go lies under another one and is not
        // on top. It is deleted through the event loop; the settling then lets the display take in
        // what follows from it.
        navigator().popRoute(navigator().routeOf(page));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
        settle(100);
    };
    QPointer<BillingPage> first = openBilling(1280);
    QPointer<BillingPage> second = pushBilling();
    ASSERT_TRUE(second);
    // The newer page's cart is empty: the older one going welcomes.
    display.pushLoyalty(CustomerLoyaltySnapshot{});
    // A screen that is neither cart nor welcome is put up first. Otherwise the display might
    // already be at welcome, and the check after the page has gone would show nothing.
    ASSERT_EQ(display.screen(), CfdScreen::loyalty);
    goes(first);
    EXPECT_EQ(display.screen(), CfdScreen::welcome) << "an empty newer cart: the welcome";

    // The newer page sells: the older one going leaves its cart.
    QPointer<BillingPage> third = pushBilling();
    ASSERT_TRUE(third);
    const zt_core::Product product = third->pageState().holders().products().products()->front();
    QTest::mouseClick(third->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(product.id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == CfdScreen::cart && display.cart().size() == 1u; }));
    goes(second);
    EXPECT_EQ(display.screen(), CfdScreen::cart) << "no welcome over the newer page's cart";
    ASSERT_EQ(display.cart().size(), 1u);
    EXPECT_EQ(display.cart().front().name, product.name);
    // With the display's own cart emptied, its exit still asks the newer
    // page, whose cart has a line.
    display.enterWelcome();
    // Leaving the payment screen has to choose between cart and welcome. The display's own cart is
    // empty by now, so only the check given by a billing page can bring it back to the cart.
    display.exitPayment();
    EXPECT_EQ(display.screen(), CfdScreen::cart) << "the check is still the newer page's";

    // A close whose pop cannot happen leaves the page live and selling.
    auto* unrouted = BillingPage::withBlocProvider(nullptr);
    unrouted->closePage();
    EXPECT_TRUE(unrouted->stillShown());
    // The page was never pushed, so no route or parent owns it and the test has to delete it.
    delete unrouted;
}

}  // namespace rodi::billing_ui_test

namespace rodi::billing_ui_test {

// A billing page pushed over one that sells, then closed: the older page is
// in front again, and the display shows its cart (not the welcome) and asks
// its "cart has lines" check on its exits; with both gone, the welcome.
TEST_F(BillingPageTest, ANewerBillingPageClosingOverAnOlderOneShowsTheOlderPagesCartAgain) {
    // The reverse of the test before: here the newer page goes and the older one is uncovered. The
    // older page's cart did not change meanwhile, so no cart event brings it back to the display;
    // the return of the page itself has to.
    downloadCatalogue();
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.setEnabled(true);
    struct Off {
        ~Off() {
            CustomerDisplayService::instance().enterWelcome();
            CustomerDisplayService::instance().setEnabled(false);
        }
    } off;
    QPointer<BillingPage> older = openBilling(1280);
    const zt_core::Product product = older->pageState().holders().products().products()->front();
    QTest::mouseClick(older->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(product.id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == CfdScreen::cart && display.cart().size() == 1u; }));

    QPointer<BillingPage> newer = BillingPage::withBlocProvider(nullptr);
    navigator().pushPage(newer, QStringLiteral("/billing"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<BillingProductResult>(newer->pageState().holders().products().state()) &&
               !newer->findChildren<ProductTile*>().isEmpty();
    }, 20000));
    settle(100);
    // The newer page never sold anything. Its going must not be taken for the end of billing,
    // which would leave the welcome on the display.
    navigator().popRoute(navigator().routeOf(newer));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return newer.isNull(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == CfdScreen::cart && display.cart().size() == 1u; }, 5000))
        << "the older page's cart is back on the display";
    EXPECT_EQ(display.cart().front().name, product.name);
    // The display's own cart emptied, its exit asks the older page, which sells.
    display.enterWelcome();
    display.exitPayment();
    EXPECT_EQ(display.screen(), CfdScreen::cart) << "the check is the older page's again";

    navigator().popRoute(navigator().routeOf(older));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return older.isNull(); }));
    settle(100);
    EXPECT_EQ(display.screen(), CfdScreen::welcome);
    // With no page left there is nobody to ask, and the exit has to stay at welcome. A check left
    // behind by the deleted page would be called on an object that no longer exists.
    display.exitPayment();
    EXPECT_EQ(display.screen(), CfdScreen::welcome) << "no check left of a page that is gone";
}

}  // namespace rodi::billing_ui_test
