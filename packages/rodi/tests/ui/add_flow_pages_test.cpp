// The product add flows on the offscreen platform: the billing page's
// add-product handler over its own cart, decision and priced view (taps of
// its grid go through its listener), opening the weighing,
// modifier, batch and variant, add-batch and bundle pages against the
// local catalogue in a real database file (signed in against the simulator
// on loopback), with a scale fed by the test. Each page writes its
// screenshot.

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "zt_logging/engine/guarded_zone.h"
#include <QScrollBar>
#include <QScrollArea>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_choice_screens.h"
#include "rodi/app/secondary/customer_display/cfd_welcome_screen.h"
#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/billing/pages/add_batch_page.h"
#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/pages/select_modifier_page.h"
#include "rodi/app/ui/billing/pages/show_bundle_page.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/ui/settings/weighing_scale/weighing_scale_setting_page.h"
#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/billing/cubits/add_page_cubits.h"
#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"
#include "rodi/domain/settings/weighing_scale/weighing_scale_settings_cubit.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "cfd_window_host.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_testing/scale/loopback_scale.h"

using namespace rodi;
using rodi::cart::CartBloc;

namespace {

// Drives the product add flows through a real BillingPage: the fixture downloads the catalogue,
// shows the page and keeps pointers to its cart, decision cubit, priced view and handler. A test
// taps a product, takes the page that opens from page(), works it by object name or by its own
// methods, and reads the outcome from the cart with lines(). Much of this finishes on the event
// loop, so effects that come later are polled with spinUntil before they are checked. Scale tests
// put a loopback scale behind the weighing page's session, and display tests switch on the shared
// CustomerDisplayService for their own duration.
template <typename T>
std::shared_ptr<T> addFlowLocated() {
    return zt_core::CoreDependencyInjection::inject<T>();
}

}  // namespace

// The fixture owns none of the billing objects it points to: they live inside the page that SetUp
// pushes and are used only while that page exists. The scan clock is the exception, a value kept
// here to be put back in TearDown.
class AddFlowPagesTest : public UseCaseTest {
protected:
    // The order matters. The base fixture comes first because the downloads use what it sets up,
    // and the add-flow flag is set before SyncProduct so that the product download already sees
    // it. The page is built last, over a filled database.
    void SetUp() override {
        UseCaseTest::SetUp();
        download<zt_sync::SyncTaxesAndCharges>();
        // The add-flow catalogue from the demo store: a batch-tracked shirt
        // with three batches, a gift card, rice sold by the kilogram, a
        // pizza, its add-ons and the combos' members; then the masters of
        // the add flows, as the first download stores them: the voucher
        // writes its gift card's product row, the modifier links mark the
        // pizza as having modifiers.
        office->state().addFlowCatalogue = true;
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncBatchVariant>();
        download<zt_sync::SyncMeasurementUnit>();
        download<zt_sync::SyncCustomAttributes>();
        download<zt_sync::SyncGiftVoucher>();
        download<zt_sync::SyncModifiers>();
        download<zt_sync::SyncModifierGroups>();
        download<zt_sync::SyncModifierGroupMap>();
        download<zt_sync::SyncModifierProductMap>();
        download<zt_sync::SyncBundle>();
        // The attribute definitions are held by the class and not by a page, so those loaded in
        // one test would still be there in the next one run in the same process.
        BatchVariantAttributeDefs::clear();
        // The real billing page over the signed-in root: its own cart,
        // decision and priced view, and its add handler fed by its listener.
        // Its scan collector sees the test's typing as a person's (half a
        // second a key), never as a scanner's burst.
        keptScanClock = BillingPage::scanClock();
        // The counter sits behind a shared_ptr so that copies of the clock share one time: it
        // reads 500, then 1000, then 1500. It is installed before the page is built, so that the
        // page cannot start on the real clock.
        BillingPage::scanClock() = [at = std::make_shared<qint64>(0)] { return *at += 500; };
        showSignInRoot(1280, 800);
        billing = BillingPage::withBlocProvider();
        host = billing;
        navigator().pushPage(billing, QStringLiteral("/billing"));
        QCoreApplication::processEvents();
        // These are references into the page's own state, kept as plain pointers. Tests that call
        // the cart or the cubit directly therefore act on the same objects as taps on the page.
        BillingStateHolders& holders = billing->pageState().holders();
        cart = &holders.cart();
        interaction = &holders.productInteraction();
        priced = &holders.calculateCart();
        handler = &billing->addProductHandler();
    }
    // The base tears down first, so the replaced clock stays in force until that is done. The
    // clock belongs to the class BillingPage, and without this line later tests would keep running
    // on the counting one.
    void TearDown() override {
        UseCaseTest::TearDown();
        BillingPage::scanClock() = keptScanClock;
    }
    // Reads the product through the use case, as the app does. A failed read holds another
    // alternative of the variant, so std::get throws and the test ends here instead of going on
    // with an empty product. The result is a copy, which lets tests change stock or price without
    // touching the database.
    zt_core::Product product(qint64 id) {
        return std::get<zt_core::Result<zt_core::Product>>(zt_testing::await(use<GetProductsUseCase>()->productById(id))).data;
    }
    // Waits for a visible page of the type and gives nullptr if none appears in time, so callers
    // assert on it before use. When several are visible the last one found wins, unlike shown(),
    // which takes the first.
    template <typename W>
    W* page() {
        W* found = nullptr;
        zt_testing::spinUntil([&] {
            for (W* w : scope->findChildren<W*>()) {
                if (w->isVisible()) found = w;
            }
            return found != nullptr;
        });
        return found;
    }
    // Looks once, without waiting, and skips hidden widgets because a closed page or a filtered
    // tile can still be in the tree. A nullptr therefore means "not on screen now", which tests
    // use both as a polling condition and as proof that something is absent.
    template <typename W>
    W* shown(const QString& name) const {
        for (W* w : scope->findChildren<W*>(name)) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    // Waits until the button is visible, not until it is enabled, so a test whose button is
    // enabled later waits for that first, as the bundle tests do. A failed ASSERT leaves only this
    // helper: the test is marked failed, but its next lines still run.
    void click(const QString& name) {
        QAbstractButton* b = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (b = shown<QAbstractButton>(name)) != nullptr; })) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Copies the lines out of the cart. A vector taken before a step keeps the old quantities and
    // prices after it, so conditions that wait for a change call lines() again on each poll.
    std::vector<zt_core::CartItem> lines() const {
        std::vector<zt_core::CartItem> out;
        for (const auto& line : cart->getCartItems()) out.push_back(*line);
        return out;
    }
    // The counter's saved default scale, and a session whose scale the test feeds.
    static std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> loopbackSession(
        const std::shared_ptr<zt_testing::LoopbackScaleAdapter>& scale) {
        auto manager = std::make_shared<zt_data_source::WeighingScaleManager>(
            zt_testing::loopbackScaleFactory(scale), std::make_shared<zt_data_source::ScaleEventStreams>());
        auto saved = addFlowLocated<zt_data_source::WeighingScaleRepository>();
        zt_core::WeighingScale counterScale;
        counterScale.id = QStringLiteral("scale-1");
        counterScale.displayName = QStringLiteral("Counter scale");
        counterScale.transportType = zt_core::ScaleTransportType::usb;
        // Marked as default so that the weighing page has a scale to connect to by itself when it
        // opens; the tests then see connects() reach 1 without choosing a scale.
        counterScale.isDefault = true;
        // The scale is stored before the session repository is built over the same saved list, and
        // awaited so that a page opened straight afterwards finds the row.
        zt_testing::await(saved->saveScale(counterScale));
        return std::make_shared<zt_data_source::WeighingScaleSessionRepositoryImpl>(manager, saved);
    }
    // The counter's saved scale, its session on a loopback scale, and the use
    // cases of both.
    struct SavedScaleRig {
        std::shared_ptr<zt_testing::LoopbackScaleAdapter> scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
        std::shared_ptr<zt_data_source::WeighingScaleRepository> saved =
            addFlowLocated<zt_data_source::WeighingScaleRepository>();
        // Member initialisers run in the order of declaration, and this one uses scale, as the use
        // cases below use saved and session. Moving a member above the one it reads would hand
        // over an empty pointer.
        std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session = loopbackSession(scale);
        std::shared_ptr<rodi::WeighingScaleUseCase> scales = std::make_shared<rodi::WeighingScaleUseCase>(saved);
        std::shared_ptr<rodi::WeighingScaleSessionUseCase> sessionUse =
            std::make_shared<rodi::WeighingScaleSessionUseCase>(session);
    };
    // The saved scale removed by its button on the scale settings page, which
    // stays open in `page`; set once the row is gone.
    void removeTheSavedScale(const std::shared_ptr<rodi::WeighingScaleUseCase>& scales,
                             const std::shared_ptr<rodi::WeighingScaleSessionUseCase>& session,
                             WeighingScaleSettingPage** page) {
        // The page is returned through a pointer because gtest's ASSERT macros need a function
        // returning void. If a step here fails, *page keeps the caller's nullptr, which is why
        // callers assert on it afterwards.
        auto* settings = new WeighingScaleSettingPage(new WeighingScaleSettingsCubit(scales, session));
        zt_core::AppNavigator::openAdaptivePush(host, settings);
        QPushButton* remove = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (remove = shown<QPushButton>("removeScaleButton")) != nullptr; }));
        QTest::mouseClick(remove, Qt::LeftButton);
        auto saved = addFlowLocated<zt_data_source::WeighingScaleRepository>();
        // This waits for the stored row alone. The end of the scale's session is a separate step,
        // and callers wait for it themselves.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return zt_testing::await(saved->getSavedScales()).empty(); }));
        *page = settings;
    }
    void shot(const char* name) {
        // Lets pending layout and repaint events run first, so that the picture shows the state
        // just checked. The whole scope is grabbed, so a page and what lies around it are both in
        // the image.
        QCoreApplication::processEvents();
        scope->grab().save(screenshotPath(QString::fromLatin1(name)));
    }

    zt_core::MillisClock keptScanClock;
    BillingPage* billing = nullptr;
    // The same widget as billing, held as a QWidget because the navigator and the quotation
    // handler take it as the place to open pages from.
    QWidget* host = nullptr;
    CartBloc* cart = nullptr;
    ProductInteractionCubit* interaction = nullptr;
    cart::CalculateCartCubit* priced = nullptr;
    AddProductHandler* handler = nullptr;
};

// The sale already holds 2 of batch 51, whose stock is 3. The picker may therefore give 1 more of
// it, and a batch of another id becomes a line of its own. The test ends with two lines: batch 51
// at 2 + 1 = 3, and batch 52.
TEST_F(AddFlowPagesTest, ThePickerAddsBatchesWithinTheirStockAndReadsTheAttributes) {
    const zt_core::Product shirt = product(9001);
    ASSERT_TRUE(shirt.isProductGroupEnabled.value_or(false));
    // The held line goes into the cart directly and before the tap, so the picker finds it when it
    // counts what the sale has already taken from the stock.
    cart->add(cart::AddItemEvent(cart::lineOf([&] {
                                     auto line = zt_core::CartItem{};
                                     line.productId = 9001;
                                     line.name = "Silk Shirt";
                                     line.price = 520;
                                     zt_core::BatchVariant held;
                                     held.id = 51;
                                     held.productId = 9001;
                                     line.batchVariant = held;
                                     line.batchVariantId = 51;
                                     line.qty = 2;
                                     return line;
                                 }()),
                                 2));
    handler->handleProductTap(AddProductRequest{shirt}, std::nullopt);
    auto* picker = page<BatchVariantPage>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("batchTile_51") != nullptr; }));
    EXPECT_EQ(shown<QWidget>("batchTile_53"), nullptr) << "an empty tracked variant is not listed";
    EXPECT_FALSE(picker->doneButton()->isEnabled()) << "nothing chosen";
    // Dark Red's custom attribute is labelled from the store's definitions.
    bool colourBadge = false;
    for (QLabel* label : shown<QWidget>("batchTile_51")->findChildren<QLabel*>()) {
        colourBadge = colourBadge || label->text() == "Colour: Dark Red";
        EXPECT_FALSE(label->text().startsWith("Expiry:")) << "1970-01-01 is no expiry";
    }
    EXPECT_TRUE(colourBadge);
    click("batchInfo_51");
    QStringList rows;
    // The rows are cleared at each poll. Otherwise a second try would append to the rows of the
    // first and the check of row 0 could read an old one.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        rows.clear();
        for (QLabel* row : scope->findChildren<QLabel*>("batchInfoRow")) {
            if (row->isVisible()) rows << row->text();
        }
        return !rows.isEmpty();
    }));
    EXPECT_EQ(rows.value(0), "Inventory: 3.0");
    EXPECT_TRUE(rows.contains("Serial Number: SS-M-01"));
    EXPECT_TRUE(rows.contains("Amount: ₹520.00"));
    EXPECT_TRUE(rows.contains("Colour: Dark Red"));
    click("batchInfoClose");
    click("batchAdd_51");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("batchStepper_51") != nullptr; }));
    zt_core::BatchVariant darkRed;
    darkRed.id = 51;
    darkRed.productId = 9001;
    darkRed.inventory = 3;
    // Called on the page itself, as a second request for the same batch: 2 in the sale, 1 chosen
    // and 1 more would make 4 against a stock of 3, so the chosen quantity stays at 1.
    picker->addOne(darkRed);
    EXPECT_EQ(picker->chosen().front().qty, 1) << "stock 3 with 2 in the sale allows 1 more";
    // Filtering removes the tile of batch 51 but not the choice made on it. Done is clicked with
    // the filter still on, and the cart gets both batches.
    picker->searchField()->setText("navy");
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return shown<QWidget>("batchTile_51") == nullptr && shown<QWidget>("batchTile_52") != nullptr; }));
    click("batchAdd_52");
    shot("batch_variants.png");
    click("batchDone");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 2; }));
    const auto added = lines();
    EXPECT_DOUBLE_EQ(added[0].qty, 3) << "the held batch line took one more";
    EXPECT_EQ(added[1].batchVariantId, 52);
    EXPECT_DOUBLE_EQ(added[1].price, 500) << "a batch without a selling price sells at the product's";
}

// A product of 5,000 batches: the picker builds a page of tiles at first and
// per key typed in its search, more only as the list's end scrolls into
// view; an added batch's stepper stays whole inside the 480 px side sheet.
TEST_F(AddFlowPagesTest, AFiveThousandBatchPickerBuildsAPageOfTilesAtATime) {
    // The batches are handed over in the parameter, so the list's size does not depend on the
    // downloaded catalogue. Ids are 100000 plus the lot number, which makes Lot 49 the tile
    // batchTile_100049.
    BatchVariantParam param;
    param.productId = 9001;
    param.productName = QStringLiteral("Silk Shirt");
    std::vector<zt_core::BatchVariant> many;
    for (int i = 1; i <= 5000; ++i) {
        zt_core::BatchVariant lot;
        lot.id = 100000 + i;
        lot.productId = 9001;
        lot.name = QStringLiteral("Lot %1").arg(i);
        lot.inventory = 5;
        lot.sellingPrice = 520;
        lot.serialNumber = QStringLiteral("SILK-SHIRT-SERIAL-%1").arg(i, 6, 10, QLatin1Char('0'));
        lot.barcode = QStringLiteral("89012345%1").arg(i, 5, 10, QLatin1Char('0'));
        many.push_back(lot);
    }
    param.preloaded = many;
    // Started without being awaited, because the test has to go on and work the picker while it is
    // open.
    zt_logging::runGuarded(BatchVariantPage::navigate(billing, param), QStringLiteral("AddFlowPagesTest"));
    auto* picker = page<BatchVariantPage>();
    ASSERT_NE(picker, nullptr);
    // Counts the tile frames by their name prefix, so that frames inside a tile are left out.
    // Hidden tiles do not count, since a filtered one may stay in the tree.
    const auto tiles = [picker] {
        int count = 0;
        for (QWidget* tile : picker->findChildren<QFrame*>()) {
            if (tile->objectName().startsWith(QLatin1String("batchTile_")) && !tile->isHidden()) ++count;
        }
        return count;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tiles() == BatchVariantPage::tilesPerPage; }));
    // spinUntil returns at the first match, so a list that went on growing would pass it. The
    // pause gives such growth time to show before the count is checked again.
    settle(50);
    EXPECT_EQ(tiles(), BatchVariantPage::tilesPerPage) << "the list grows only when scrolled";
    EXPECT_LE(picker->width(), BatchVariantPage::sideSheetWidth);
    // Each key of "Lot 49" filters again: 111 match, a page of them is built.
    QTest::keyClicks(picker->searchField(), QStringLiteral("Lot 49"));
    // The 111 matches are Lot 49, Lots 490 to 499 and Lots 4900 to 4999: 1 + 10 + 100. The wait is
    // for Lot 49's tile and not for the count, because a full page of tiles was already there
    // before the search.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("batchTile_100049") != nullptr; }));
    settle(50);
    EXPECT_EQ(tiles(), BatchVariantPage::tilesPerPage);
    EXPECT_EQ(shown<QWidget>("batchTile_100001"), nullptr);
    // The end scrolled into view: the next page.
    auto* scroll = picker->findChild<QScrollArea*>("batchScroll");
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Two full pages can be reached only if the 111 matches fill them, so tilesPerPage may be at
    // most 55 here. With a larger page the search text has to match more lots.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tiles() == 2 * BatchVariantPage::tilesPerPage; }));
    // Added, the batch's stepper lies inside the sheet.
    scroll->verticalScrollBar()->setValue(0);
    click("batchAdd_100049");
    QWidget* stepper = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (stepper = shown<QWidget>("batchStepper_100049")) != nullptr; }));
    settle(100);
    EXPECT_EQ(tiles(), 2 * BatchVariantPage::tilesPerPage) << "only the changed tile was rebuilt";
    // The stepper's place is mapped into the picker's coordinates before comparing, as its own
    // position is relative to its parent. The width check that follows catches the other failure,
    // a stepper that lies inside the sheet but is squeezed below its size hint.
    const QRect inPicker(stepper->mapTo(picker, QPoint(0, 0)), stepper->size());
    EXPECT_TRUE(picker->rect().contains(inPicker)) << "the stepper is cut off";
    EXPECT_GE(stepper->width(), stepper->sizeHint().width());
    shot("batch_picker_5000.png");
    click("batchClose");
}

// Batch 52 is chosen first on purpose. After the new batch is saved the cart holds one line, the
// new batch, so the choice already made on the picker is not added with it.
TEST_F(AddFlowPagesTest, ANewBatchIsMadeAtTheTillAndComesBackAlone) {
    handler->handleProductTap(AddProductRequest{product(9001)}, std::nullopt);
    auto* picker = page<BatchVariantPage>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("batchTile_52") != nullptr; }));
    click("batchAdd_52");
    click("addBatchButton");
    auto* adding = page<AddBatchPage>();
    ASSERT_NE(adding, nullptr);
    // The fields are built from the attribute definitions, which are read asynchronously. All
    // three must be there before the save button or a field can be judged.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return adding->definitions().size() == 3; }));
    EXPECT_FALSE(adding->saveEnabled()) << "the mandatory serial number is empty";
    QLineEdit* serial = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (serial = shown<QLineEdit>("attribute_12")) != nullptr; }));
    QTest::keyClicks(serial, "SS-XL-9");
    auto* colour = shown<QComboBox>("attribute_13");
    ASSERT_NE(colour, nullptr);
    QStringList options;
    for (int i = 0; i < colour->count(); ++i) options << colour->itemText(i);
    // The whole list is compared, so the order of the options counts too. It still begins with one
    // empty entry, ahead of the values from the store.
    EXPECT_EQ(options, (QStringList{"", "Dark Red", "Navy", "3"})) << "the blank option is dropped";
    colour->setCurrentText("Navy");
    auto* expiry = shown<QDateTimeEdit>("attribute_14");
    ASSERT_NE(expiry, nullptr);
    expiry->setDate(QDate(2027, 1, 5));
    EXPECT_TRUE(adding->saveEnabled());
    shot("add_batch.png");
    click("addBatchSave");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    const auto line = lines().front();
    ASSERT_TRUE(line.batchVariant);
    // Batches from the store carry their own id, such as 51 or 52. One made here has none yet, so
    // the line holds 0 and the batch's details travel with it in batchVariant.
    EXPECT_EQ(line.batchVariantId, 0) << "made at the till";
    EXPECT_EQ(line.batchVariant->serialNumber, "SS-XL-9");
    EXPECT_EQ(line.batchVariant->attribute7, "Navy");
    // The date field's value is kept as year-month-day text: 5 January 2027 becomes 2027-01-05.
    EXPECT_EQ(line.batchVariant->expiryDate, "2027-01-05");
}

TEST_F(AddFlowPagesTest, AFailedReadOfTheAttributesShowsItsMessage) {
    // Dropping the table makes the query itself fail, which differs from an empty result. The page
    // is opened directly, because the picker is not needed for this read.
    sql("DROP TABLE custom_attribute_entity");
    auto* adding = new AddBatchPage(QStringLiteral("serialNumber"));
    zt_core::AppNavigator::openAdaptivePush(host, adding);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QLabel>("addBatchError") != nullptr; }));
    EXPECT_FALSE(shown<QLabel>("addBatchError")->text().isEmpty());
}

// Crust takes exactly one item and Toppings up to three. The choice grows to 1 crust + 3 toppings
// = 4, and the later edit takes one topping off, leaving 3 on the same line.
TEST_F(AddFlowPagesTest, ModifiersFollowTheirGroupsAndAnEditReplacesTheLine) {
    const zt_core::Product pizza = product(9004);
    ASSERT_TRUE(pizza.hasModifier.value_or(false));
    handler->handleProductTap(AddProductRequest{pizza}, std::nullopt);
    auto* modifiers = page<SelectModifierPage>();
    ASSERT_NE(modifiers, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("addon_1_4") != nullptr; }));
    // Confirming with nothing chosen gives an error text and leaves the page open. Later valid
    // taps clear it, which is checked further down.
    modifiers->confirm();
    EXPECT_EQ(modifiers->errorText(), "Please select minimum 1 item in Crust");
    modifiers->tapModifier(1, 4);
    modifiers->tapModifier(1, 5);
    ASSERT_EQ(modifiers->selection().size(), 1) << "a maximum of 1 acts as radio buttons";
    for (int id : {1, 2, 3}) modifiers->tapModifier(2, id);
    EXPECT_EQ(modifiers->selection().size(), 4);
    // The first tap takes topping 3 off and the second puts it back, so the selection is again at
    // 4 and within the maximum of 3 toppings.
    modifiers->tapModifier(2, 3);
    modifiers->tapModifier(2, 3);
    EXPECT_TRUE(modifiers->errorText().isEmpty());
    EXPECT_TRUE(modifiers->confirmCaption().startsWith("Add Item | "));
    shot("modifiers.png");
    click("confirmModifiers");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    const zt_core::CartItem added = lines().front();
    ASSERT_TRUE(added.modifiers);
    EXPECT_EQ(added.modifiers->size(), 4u);

    // Editing the line: "Update Item", and the result replaces the line.
    zt_testing::await(interaction->handleCartTap(added));
    auto* editing = page<SelectModifierPage>();
    ASSERT_NE(editing, nullptr);
    EXPECT_TRUE(editing->confirmCaption().startsWith("Update Item | "));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("addon_2_1") != nullptr; }));
    editing->tapModifier(2, 1);
    // confirm() hands back the result without closing the page, so replaceQty can be checked here.
    // The button is still clicked afterwards to send the edit to the cart.
    const auto result = editing->confirm();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->replaceQty);
    click("confirmModifiers");
    // The wait is on the number of modifiers, as the number of lines is 1 both before and after
    // the edit and would tell nothing.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().front().modifiers->size() == 3; }));
    EXPECT_EQ(lines().size(), 1u) << "replaced, not added";
}

// The customer display on for one test, from its welcome screen; back to
// welcome and off at the test's end, whatever the test left on it.
struct AddFlowCustomerDisplayOn {
    // The service is one object for the whole process. It is set to the welcome screen before it
    // is enabled, so that nothing left from earlier is shown when it comes on.
    AddFlowCustomerDisplayOn() {
        CustomerDisplayService::instance().enterWelcome();
        CustomerDisplayService::instance().setEnabled(true);
    }
    // Being a destructor, this also runs when an ASSERT returns early from the test, so a failing
    // test does not leave the display on for the ones after it.
    ~AddFlowCustomerDisplayOn() {
        CustomerDisplayService::instance().enterWelcome();
        CustomerDisplayService::instance().setEnabled(false);
    }
};

TEST_F(AddFlowPagesTest, TheCustomerDisplayFollowsTheAddOnChoiceUntilThePageCloses) {
    using Screen = CustomerDisplayService::Screen;
    const AddFlowCustomerDisplayOn displayOn;
    CustomerDisplayService& display = CustomerDisplayService::instance();

    const zt_core::Product pizza = product(9004);
    handler->handleProductTap(AddProductRequest{pizza}, std::nullopt);
    auto* modifiers = page<SelectModifierPage>();
    ASSERT_NE(modifiers, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.modifierSnapshot().has_value(); }))
        << "pushed once the add-ons are loaded";
    EXPECT_EQ(display.screen(), Screen::modifierSelection);
    EXPECT_EQ(display.modifierSnapshot()->productName, pizza.name);
    EXPECT_DOUBLE_EQ(display.modifierSnapshot()->totalPrice, display.modifierSnapshot()->productPrice);
    // Counts the ticked options of one group and gives -1 when the group is not in the snapshot. A
    // result of 0 therefore proves that the group is shown with nothing chosen.
    auto ticked = [&](const char* name) -> long {
        for (const auto& group : display.modifierSnapshot()->groups) {
            if (group.name == QLatin1String(name)) {
                return std::count_if(group.options.begin(), group.options.end(), [](const auto& o) { return o.selected; });
            }
        }
        return -1;
    };
    EXPECT_EQ(ticked("Crust"), 0) << "every shown group, nothing ticked yet";

    modifiers->tapModifier(1, 4);
    // Checked without a wait: the snapshot has to be updated within the tap itself. The total is
    // then the product's price plus that of the one chosen add-on.
    EXPECT_EQ(ticked("Crust"), 1) << "every tap is mirrored";
    EXPECT_DOUBLE_EQ(display.modifierSnapshot()->totalPrice,
                     display.modifierSnapshot()->productPrice + modifiers->selection().front().product.price);

    click("modifierClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !display.modifierSnapshot().has_value(); }))
        << "closing the page leaves the add-on screen";
    EXPECT_EQ(display.screen(), Screen::welcome) << "nothing in the sale's cart";
    EXPECT_TRUE(lines().empty());
}

TEST_F(AddFlowPagesTest, TheDisplayWindowMirrorsTheAddOnsAndTheBundleAsTheCashierPicksThem) {
    // The window is declared first because locals are destroyed in reverse: the display goes back
    // to welcome and off, then the window host lets go, and the window itself goes last, after
    // those that use it.
    CfdApp window;
    const rodi_test::CfdInProcessWindowOn windowOn(&window);
    const AddFlowCustomerDisplayOn displayOn;
    CustomerDisplayService& display = CustomerDisplayService::instance();
    const auto money = [&](double amount) { return formatMoney(window.state()->brand.currencySymbol, amount); };
    // A section without a hint gives an empty string and is not skipped, so a position in the list
    // stays the position of its group.
    const auto hints = [](const CfdChoiceScreen* screen) {
        QStringList out;
        for (const auto& section : screen->list()->sections()) out << (section.hint ? section.hint->text : QString());
        return out;
    };
    // The pointer leads into the screen's own list. The checks below ask for the section again
    // each time and do not keep the pointer across an update.
    const auto section = [](const CfdChoiceScreen* screen, const char* name) -> const CfdChoiceSection* {
        for (const auto& one : screen->list()->sections())
            if (one.name == QLatin1String(name)) return &one;
        return nullptr;
    };
    // Nothing moves on the window: the screens' fade, a tile's tint, a scroll
    // to the open group have all ended (each runs on the wall clock).
    const auto still = [&] {
        if (window.fade()) return false;
        for (const QAbstractAnimation* running : window.currentScreen()->findChildren<QAbstractAnimation*>()) {
            if (running->state() == QAbstractAnimation::Running) return false;
        }
        return true;
    };

    const zt_core::Product pizza = product(9004);
    handler->handleProductTap(AddProductRequest{pizza}, std::nullopt);
    ASSERT_NE(page<SelectModifierPage>(), nullptr);
    CfdModifierSelectionScreen* options = nullptr;
    // The cast gives nullptr while another screen is current, so one condition covers both the
    // change of screen and the arrival of its sections.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        options = qobject_cast<CfdModifierSelectionScreen*>(window.currentScreen());
        return options && !options->list()->sections().empty();
    })) << "the add-ons reach the window once loaded";
    EXPECT_EQ(options->name(), pizza.name);
    EXPECT_EQ(options->header()->label(), "ITEM TOTAL");
    ASSERT_NE(section(options, "Crust"), nullptr);
    ASSERT_NE(section(options, "Toppings"), nullptr);
    EXPECT_EQ(section(options, "Crust")->hint->text, "Choose 1 · 0 sel.");
    EXPECT_EQ(section(options, "Toppings")->hint->text, "Up to 3 · 0 sel.");

    // The cashier by keyboard: the thin crust's row focused, Space.
    QPushButton* thin = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (thin = shown<QPushButton>("addon_1_4")) != nullptr; }));
    thin->setFocus();
    QTest::keyClick(thin, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return section(options, "Crust")->hint->text == "Choose 1 · 1 sel."; }));
    click("addon_2_2");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return section(options, "Toppings")->hint->text == "Up to 3 · 1 sel."; }));
    // Comparing the pointers shows that a pick does not build a new screen. The checks that use
    // options after the picks rely on this.
    EXPECT_EQ(window.currentScreen(), options) << "the same screen, updated in place";
    EXPECT_EQ(options->header()->amount(), money(display.modifierSnapshot()->totalPrice));
    // A tile's key joins the group's and the option's names with "::". The loop covers all
    // toppings, so it also fails if a tile other than Olives is marked.
    for (const auto& tile : section(options, "Toppings")->tiles) EXPECT_EQ(tile.picked, tile.key == "Toppings::Olives");
    EXPECT_TRUE(options->cycle().paused()) << "a pick pauses the cycle";
    // A grab during a fade or a tint would give a picture that depends on timing, so the test
    // waits until the animations have ended.
    ASSERT_TRUE(zt_testing::spinUntil(still)) << "the fade in and the picks' tints end";
    window.grab().save(screenshotPath(QStringLiteral("customer_display_pizza.png")));
    click("modifierClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<CfdWelcomeScreen*>(window.currentScreen()) != nullptr; }))
        << "closing the page: nothing in the cart, the welcome screen";

    handler->handleProductTap(AddProductRequest{product(9100)}, std::nullopt);
    auto* bundle = page<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr);
    CfdBundleSelectionScreen* items = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        items = qobject_cast<CfdBundleSelectionScreen*>(window.currentScreen());
        // The bundle is ready when both groups are there and the first is active. Checking the
        // size first also keeps the index 0 within the list.
        return items && items->list()->sections().size() == 2 && items->list()->sections()[0].active;
    }));
    EXPECT_EQ(items->header()->label(), "BUNDLE TOTAL");
    EXPECT_EQ(hints(items), (QStringList{"Pick 1 · 0 sel.", "Pick 1 · 0 sel."}));
    click("memberAdd_9101");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return hints(items).value(0) == "Pick 1 · 1 sel."; }));
    EXPECT_TRUE(cfdIsGreenPill(*items->list()->sections()[0].hint)) << "the group is complete";
    EXPECT_EQ(items->list()->sections()[0].tiles[0].badge, "1");
    click("bundleGroup_2");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return items->list()->sections()[1].active; }));
    EXPECT_FALSE(items->list()->sections()[0].active);
    ASSERT_TRUE(zt_testing::spinUntil(still));
    window.grab().save(screenshotPath(QStringLiteral("customer_display_lunch_combo.png")));
    click("bundleClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<CfdWelcomeScreen*>(window.currentScreen()) != nullptr; }));
}

TEST_F(AddFlowPagesTest, GridTapsOnTheBillingPageGoThroughTheDecision) {
    // Looks the tile up by name at each use and keeps no pointer, since the grid may rebuild its
    // tiles when a quantity changes. The later wait tests for nullptr for the same reason.
    const auto tile = [&](qint64 id) {
        return billing->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id));
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tile(9101) != nullptr && tile(9004) != nullptr; }));
    // A piece product goes straight in; the second tap raises its line.
    for (int i = 0; i < 2; ++i) {
        // The first pass waits for quantity 1 and the second for 2 on the front line. Waiting
        // between the taps keeps them apart, so the second meets the line made by the first.
        QTest::mouseClick(tile(9101), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !lines().empty() && lines().front().qty == i + 1; }));
    }
    EXPECT_EQ(lines().size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tile(9101) && tile(9101)->quantityLabel() == QStringLiteral("2"); }));
    // A product with modifier groups opens the modifier page over billing.
    QTest::mouseClick(tile(9004), Qt::LeftButton);
    auto* modifiers = page<SelectModifierPage>();
    ASSERT_NE(modifiers, nullptr);
    // The state shows that the tap went through the decision cubit, where the modifier page was
    // chosen, and that the page was not opened by the grid on its own.
    ASSERT_TRUE(std::holds_alternative<ShowModifierPage>(interaction->state()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("addon_1_4") != nullptr; }));
    modifiers->tapModifier(1, 4);
    click("confirmModifiers");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 2; }));
    EXPECT_EQ(lines().back().productId, 9004);
}

TEST_F(AddFlowPagesTest, TheWeighingPageReadsTheScaleAndTheLineKeepsThePerUnitPrice) {
    auto scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    auto saved = addFlowLocated<zt_data_source::WeighingScaleRepository>();
    auto session = loopbackSession(scale);

    const zt_core::Product rice = product(9003);
    // The parameter is built by the handler as for a real tap, but the page is made here, so that
    // its session cubit can be given the loopback scale.
    WeighScaleParam param = handler->weighScaleParamOf(ShowWeighScalePage{std::nullopt, AddProductRequest{rice}});
    EXPECT_EQ(param.soldIn, 10);
    auto* weighing = new WeighScalePage(param, nullptr, new WeighingScaleSessionCubit(std::make_shared<rodi::WeighingScaleUseCase>(saved),
                                      std::make_shared<rodi::WeighingScaleSessionUseCase>(session)));
    // The push finishes when the page closes with its result. It is kept unawaited, and awaited
    // after the Add button is clicked; waiting here would leave nobody to work the page.
    auto result = zt_core::AppNavigator::adaptivePush(host, weighing, {});
    // Both are needed before a reading is fed: the connected scale it comes from, and the unit the
    // page shows the weight in.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value() && scale->connects() == 1; }))
        << "the default scale is connected";
    scale->feed("001.250 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "1.25"; }));
    shot("weigh_scale.png");
    // With grams selected the same 1.25 kg must read 1250, as 1.25 / 0.001 = 1250. The reading is
    // fed again after the switch so that it is shown in the new unit.
    for (const auto& unit : {zt_core::MeasurementUnit{"Gram", 11, 0.001, 10}}) weighing->selectUnit(unit);
    scale->feed("001.250 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "1250"; }));
    scale->feed("500 g");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "500"; })) << "grams read as grams";
    for (int i = 0; i < 4; ++i) scale->feed("000.000 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text().isEmpty(); }))
        << "the fourth zero reading in a row empties the field";
    weighing->qtyField()->setText("250");
    weighing->priceField()->setText("400");
    click("addProductButton");
    const auto weighed = zt_testing::await(std::move(result));
    ASSERT_TRUE(weighed.canConvert<add_flow::WeighResult>());
    const auto w = weighed.value<add_flow::WeighResult>();
    // The quantity comes back in the unit chosen on the page, 250 grams, while the price is worked
    // out for the weight: 400 per kilogram x 0.25 kg = 100.
    EXPECT_DOUBLE_EQ(w.qty, 250);
    EXPECT_DOUBLE_EQ(w.updatedPrice(), 100);
}

TEST_F(AddFlowPagesTest, AWeighedProductIsAddedThroughTheHandler) {
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt("saveVariablePricing", 1);
    const zt_core::Product rice = product(9003);
    handler->handleProductTap(AddProductRequest{rice}, std::nullopt);
    auto* weighing = page<WeighScalePage>();
    ASSERT_NE(weighing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); }));
    weighing->selectUnit(zt_core::MeasurementUnit{"Gram", 11, 0.001, 10});
    // 1200 grams x 0.001 = 1.2 of unit 10, which is what the line must hold. The whole weight
    // would cost 480, so a line price of 400 shows that the price per kilogram was kept.
    weighing->qtyField()->setText("1200");
    click("addProductButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    const auto line = lines().front();
    ASSERT_TRUE(line.unit);
    EXPECT_EQ(line.unit->unitId, 10) << "1,200 g become 1.2 kg";
    EXPECT_DOUBLE_EQ(line.qty, 1.2);
    EXPECT_DOUBLE_EQ(line.price, 400) << "the price per kilogram, not of the whole weight";
}

TEST_F(AddFlowPagesTest, TheBundleIsComposedInItsOwnCartAndComesBackAsOneLine) {
    const zt_core::Product combo = product(9100);
    ASSERT_EQ(combo.productType.value_or(""), "BUNDLE");
    handler->handleProductTap(AddProductRequest{combo}, std::nullopt);
    auto* bundle = page<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == 1; }));
    EXPECT_FALSE(bundle->addItemButton()->isEnabled()) << "an empty bundle cart";
    click("memberAdd_9101");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->bundleCart()->getCartItems().size() == 1; }));
    EXPECT_TRUE(lines().empty()) << "nothing reaches the sale's cart";
    // The bundle needs 2 items and holds 1, so finish() gives no result. The member's own count in
    // its group is already met at this point.
    EXPECT_FALSE(bundle->finish()) << "Bundle qty must be exactly 2.0";
    // A scanned member of the second group selects it and is listed first.
    zt_testing::await(bundle->handleResolvedBundleProduct(product(9104), zt_core::ParsedBarcodePayload::raw("779104")));
    EXPECT_EQ(bundle->selectedGroupId(), 2);
    ASSERT_FALSE(bundle->shownMembers().empty());
    EXPECT_EQ(bundle->shownMembers().front().product.id, 9104);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->bundleCart()->getCartItems().size() == 2; }));
    // The button's state follows the cart with a delay of its own, and click() does not wait for a
    // button to be enabled, so it is waited for here.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->addItemButton()->isEnabled(); }));
    shot("bundle.png");
    click("bundleAddItem");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    const auto line = lines().front();
    ASSERT_TRUE(line.bundle);
    EXPECT_EQ(line.bundle->groups.size(), 2u);
    EXPECT_EQ(line.bundle->groups[0].groupId, 1);
}

TEST_F(AddFlowPagesTest, TheCustomerDisplayFollowsTheBundleBeingComposedUntilThePageCloses) {
    using Screen = CustomerDisplayService::Screen;
    const AddFlowCustomerDisplayOn displayOn;
    CustomerDisplayService& display = CustomerDisplayService::instance();

    handler->handleProductTap(AddProductRequest{product(9100)}, std::nullopt);
    auto* bundle = page<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr);
    // The snapshot is part of the condition because the page may have its group selected before
    // the display has been told. The lines below read the snapshot without testing it again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == 1 && display.bundleSnapshot(); }));
    EXPECT_EQ(display.screen(), Screen::bundleSelection);
    ASSERT_EQ(display.bundleSnapshot()->groups.size(), 2u);
    EXPECT_EQ(display.bundleSnapshot()->activeGroupName, display.bundleSnapshot()->groups[0].name);
    EXPECT_DOUBLE_EQ(display.bundleSnapshot()->groups[0].selectedQty, 0);

    click("memberAdd_9101");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.bundleSnapshot()->groups[0].selectedQty == 1; }))
        << "a member added is mirrored";
    click("bundleGroup_2");
    // No wait is needed beyond the event processing in click(): choosing a group has to reach the
    // display at once, even though nothing in the bundle's cart has changed.
    EXPECT_EQ(display.bundleSnapshot()->activeGroupName, display.bundleSnapshot()->groups[1].name);

    click("bundleClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !display.bundleSnapshot().has_value(); }))
        << "closing the page leaves the bundle screen";
    EXPECT_EQ(display.screen(), Screen::welcome);
}

TEST_F(AddFlowPagesTest, ANonProductNeedsALineAndAsksForItsPrice) {
    // A local copy is altered and passed in the request, so the handler must judge the product it
    // is given. The row in the database keeps its own behaviour and price.
    zt_core::Product deposit = product(9103);
    deposit.inventoryBehaviourOnSales = "INCREASE";
    deposit.price = 50;
    handler->handleProductTap(AddProductRequest{deposit}, std::nullopt);
    // Pending events run before the check, so that a line added late would be seen and would fail
    // it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines().empty()) << "Please add any product first";
    // Puts a line in without going through the tap's decision. With the cart no longer empty, the
    // same tap on the deposit now leads to the price question.
    handler->addProductToCart(product(9101), 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    handler->handleProductTap(AddProductRequest{deposit}, std::nullopt);
    QLineEdit* field = nullptr;
    // The field is found by its text, the deposit's price of 50 written with one decimal.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QLineEdit* f : scope->findChildren<QLineEdit*>()) {
            if (f->isVisible() && f->text() == "50.0") field = f;
        }
        return field != nullptr;
    })) << "Set Product Price opens with 50.0";
}

TEST_F(AddFlowPagesTest, OneModifierLineAsksToRepeatItAtTheProductsOwnPrice) {
    const zt_core::Product pizza = product(9004);
    zt_core::SelectedModifier cheese;
    cheese.group = zt_core::ModifierGroup{2, "Toppings", 0, 3};
    cheese.modifier.id = 1;
    cheese.modifier.name = "Extra Cheese";
    cheese.product = product(8101);
    // The held line is priced at 300 although the pizza sells at 250. The different prices make it
    // possible to tell a repeat at the product's price from a plain copy of the line.
    zt_core::CartItem held = add_flow::buildCartLine(pizza, {.modifiers = std::vector{cheese}, .updatePrice = 300.0});
    cart->add(cart::AddItemEvent(cart::lineOf(held), 1));
    handler->handleProductTap(AddProductRequest{pizza}, lines().front());
    click("customizationRepeat");
    // The quantities are summed over all lines, 1 + 1 = 2, so the wait does not depend on whether
    // the repeat raises a line or makes a new one.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        double qty = 0;
        for (const auto& line : lines()) qty += line.qty;
        return qty == 2;
    }));
    EXPECT_DOUBLE_EQ(lines().back().price, 250) << "the repeat is at the product's own price";
    ASSERT_TRUE(lines().back().modifiers);
    EXPECT_EQ(lines().back().modifiers->size(), 1u);
    // With two lines of the product the page opens at once, for a new choice.
    cart->add(cart::AddItemEvent(cart::lineOf(add_flow::buildCartLine(pizza, {})), 1));
    handler->handleProductTap(AddProductRequest{pizza}, lines().front());
    auto* modifiers = page<SelectModifierPage>();
    ASSERT_NE(modifiers, nullptr);
    EXPECT_TRUE(modifiers->confirmCaption().startsWith("Add Item")) << "a new selection";
}

TEST_F(AddFlowPagesTest, StockIsCheckedInASaleOnly) {
    zt_core::Product tracked = product(9101);
    // The alert flag is set together with the stock, on a local copy, so that the stock of 0
    // counts for this product and the tap is refused.
    tracked.enableLowStockAlert = true;
    tracked.inventory = 0;
    handler->handleProductTap(AddProductRequest{tracked}, std::nullopt);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == "Veg Burger is unavailable") return true;
        }
        return false;
    })) << "the Out of stock alert";
    EXPECT_TRUE(lines().empty());
    tracked.inventory = 2;
    // Goes past the tap to the handler's own check: 3 asked against a stock of 2 is refused as a
    // whole, and the cart does not get 2 instead.
    handler->addProductToCart(tracked, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lines().empty()) << "Quantity exceeds available inventory.";
    // A quotation never refuses a quantity for stock.
    auto* quotation = new ProductInteractionCubit(BillingMode::salesQuotation, nullptr, host);
    // A second handler over the same cart and the same product. The billing mode of its cubit is
    // what differs, so the line of 3 that now goes in is due to the mode alone.
    AddProductHandler quoting(host, cart, quotation, priced);
    quoting.addProductToCart(tracked, 3);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    EXPECT_DOUBLE_EQ(lines().front().qty, 3);
}

// The counterpart of the test with saveVariablePricing at 1. With the setting at 0 the price field
// can still be typed in, but the 999 is dropped and the line takes the product's 400.
TEST_F(AddFlowPagesTest, ATypedWeighingPriceIsIgnoredUnlessTheStoreKeepsIt) {
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putInt("saveVariablePricing", 0);
    handler->handleProductTap(AddProductRequest{product(9003)}, std::nullopt);
    auto* weighing = page<WeighScalePage>();
    ASSERT_NE(weighing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); }));
    EXPECT_TRUE(weighing->priceField()->isEnabled()) << "the rice allows variable pricing";
    weighing->qtyField()->setText("0.8");
    weighing->priceField()->setText("999");
    click("addProductButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    EXPECT_DOUBLE_EQ(lines().front().price, 400);
    EXPECT_DOUBLE_EQ(lines().front().qty, 0.8) << "0.8 kg stays 0.8 kg";
}

TEST_F(AddFlowPagesTest, TheScaleCardFollowsTheSession) {
    auto scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    auto saved = addFlowLocated<zt_data_source::WeighingScaleRepository>();
    auto session = loopbackSession(scale);
    // Set before the page opens, because opening it starts the connection. It affects one attempt,
    // so the retry further down succeeds without more setup.
    scale->failNextConnect(QStringLiteral("Scale not responding"));
    // Kept in a variable because the test later chooses scales through it, as the page's selector
    // would.
    auto* sessionCubit = new WeighingScaleSessionCubit(std::make_shared<rodi::WeighingScaleUseCase>(saved),
                                      std::make_shared<rodi::WeighingScaleSessionUseCase>(session));
    auto* weighing = new WeighScalePage(
        handler->weighScaleParamOf(ShowWeighScalePage{std::nullopt, AddProductRequest{product(9003)}}), nullptr,
        sessionCubit);
    zt_core::AppNavigator::openAdaptivePush(host, weighing);
    QLabel* status = nullptr;
    // The label is looked up at each poll, since the card may be rebuilt when the state changes.
    // The pointer left by the last poll is the one used for the colour check.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        status = shown<QLabel>("scaleStatus");
        return status && status->text() == "Connection: Scale not responding";
    }));
    EXPECT_TRUE(status->styleSheet().contains("#D32F2F")) << "a failure in red";
    click("scaleRetry");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        status = shown<QLabel>("scaleStatus");
        return status && status->text() == "Connection: connected" && !shown<QAbstractButton>("scaleRetry");
    }));
    scale->feed("002.000 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "2"; }));
    // The id "-1" stands for no scale at all. Choosing it must take away both the weight already
    // read and the status label, not merely stop new readings.
    zt_testing::await(sessionCubit->selectScale(QStringLiteral("-1")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text().isEmpty(); }))
        << "No Weighing Machine empties the field";
    EXPECT_EQ(shown<QLabel>("scaleStatus"), nullptr);

    // Unplugged mid-weighing: the failure shows and the weight goes, so it
    // cannot be taken as the quantity.
    zt_testing::await(sessionCubit->selectScale(QStringLiteral("scale-1")));
    scale->feed("001.500 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "1.5"; }));
    scale->emitConnection(QStringLiteral("failed"), QStringLiteral("USB scale disconnected"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        status = shown<QLabel>("scaleStatus");
        return status && status->text() == "Connection: USB scale disconnected";
    }));
    // Checked without a further wait: when the failure text is on screen the weight has to be gone
    // already, with no moment in which it could still be added.
    EXPECT_TRUE(weighing->qtyField()->text().isEmpty()) << "no frozen weight";
    shot("weigh_scale_unplugged.png");
    // What the cashier types by hand afterwards stays.
    weighing->qtyField()->setText("0.75");
    // The same failure arrives a second time, now over a typed quantity. Events are processed
    // before the check, so a late clearing of the field would be noticed.
    scale->emitConnection(QStringLiteral("failed"), QStringLiteral("USB scale disconnected"));
    QCoreApplication::processEvents();
    EXPECT_EQ(weighing->qtyField()->text(), "0.75");
}

// The connected scale removed on the scale settings page: its session ends
// there and then, and the weigh page opened afterwards takes no reading from
// it, even one the scale still sends.
TEST_F(AddFlowPagesTest, ARemovedScaleEndsItsSessionAndWeighsNothing) {
    auto scale = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    auto saved = addFlowLocated<zt_data_source::WeighingScaleRepository>();
    auto session = loopbackSession(scale);
    auto scales = std::make_shared<rodi::WeighingScaleUseCase>(saved);
    // The weighing pages and the settings page share these two use cases, and so one session.
    // Removing the scale on one page can end the connection the other started only because of
    // this.
    auto sessionUse = std::make_shared<rodi::WeighingScaleSessionUseCase>(session);
    // Returns a QPointer, as a closed page may be deleted by the navigator. The wait after Escape
    // therefore accepts either a null pointer or a page no longer visible.
    const auto openWeighing = [&] {
        auto* weighing = new WeighScalePage(
            handler->weighScaleParamOf(ShowWeighScalePage{std::nullopt, AddProductRequest{product(9003)}}), nullptr,
            new WeighingScaleSessionCubit(scales, sessionUse));
        zt_core::AppNavigator::openAdaptivePush(host, weighing);
        return QPointer<WeighScalePage>(weighing);
    };
    QPointer<WeighScalePage> weighing = openWeighing();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value() && scale->connects() == 1; }));
    scale->feed("001.250 kg");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->qtyField()->text() == "1.25"; }));
    // Closing the weigh page leaves the scale connected.
    QTest::keyClick(weighing->qtyField(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing.isNull() || !weighing->isVisible(); }));
    // The session outlives the page that started it. This check also makes sure that the later
    // disconnect comes from the removal and not from closing the page.
    EXPECT_EQ(session->currentState().status, zt_data_source::ScaleConnectionStatus::connected);

    WeighingScaleSettingPage* settings = nullptr;
    removeTheSavedScale(scales, sessionUse, &settings);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return session->currentState().status == zt_data_source::ScaleConnectionStatus::disconnected; }))
        << "the removed scale's session ends with it";
    EXPECT_FALSE(session->currentState().scale.has_value());
    QTest::keyClick(settings, Qt::Key_Escape);
    settle(50);

    weighing = openWeighing();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); }));
    settle(50);
    // connects() counts over the whole life of the adapter. The 1 is from the first opening, so
    // the page opened after the removal has made no attempt.
    EXPECT_EQ(scale->connects(), 1) << "nothing left to connect";
    // The text found on opening is kept and compared after the reading, so the test asks for no
    // change and does not assume what the field starts with.
    const QString opened = weighing->qtyField()->text();
    scale->feed("002.000 kg");
    settle(100);
    EXPECT_EQ(weighing->qtyField()->text(), opened) << "no chosen, connected scale: no reading";
}

// The scale removed while its slow link still connects (the weigh page that
// started it closed meanwhile): once the connect ends, its session ends too,
// never a removed scale left connected.
TEST_F(AddFlowPagesTest, AScaleRemovedWhileItConnectsIsNotLeftConnected) {
    SavedScaleRig rig;
    // Held before the page opens, so that its connect starts and then stays pending until the test
    // lets it go. That makes the order of removal and connect certain.
    rig.scale->holdConnects(true);
    auto* weighing = new WeighScalePage(
        handler->weighScaleParamOf(ShowWeighScalePage{std::nullopt, AddProductRequest{product(9003)}}), nullptr,
        new WeighingScaleSessionCubit(rig.scales, rig.sessionUse));
    zt_core::AppNavigator::openAdaptivePush(host, weighing);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rig.scale->connectWaiting(); }));
    QPointer<WeighScalePage> closing(weighing);
    QTest::keyClick(weighing->qtyField(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closing.isNull() || !closing->isVisible(); }));

    WeighingScaleSettingPage* settings = nullptr;
    removeTheSavedScale(rig.scales, rig.sessionUse, &settings);
    ASSERT_NE(settings, nullptr);
    // The removal's disconnect has run, while the connect still waits.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return rig.session->currentState().status == zt_data_source::ScaleConnectionStatus::disconnected;
    }));
    // Confirms the order the test is about: the session already reads disconnected while the
    // connect is still pending. From here on the late end of the connect is the one thing that
    // could bring the removed scale back.
    ASSERT_TRUE(rig.scale->connectWaiting());
    rig.scale->holdConnects(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !rig.scale->connectWaiting(); }));
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return rig.session->currentState().status == zt_data_source::ScaleConnectionStatus::disconnected;
    }, 5000)) << "the removed scale is not left connected";
}

// The bundle is made with 9102 from the first group and 9103 from the second, then opened again
// from its line. The editing page has to restore both members in its own cart before anything is
// changed.
TEST_F(AddFlowPagesTest, ABundleLineIsEditedWithItsContentAndReplaced) {
    handler->handleProductTap(AddProductRequest{product(9100)}, std::nullopt);
    auto* bundle = page<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == 1; }));
    click("memberAdd_9102");
    bundle->selectGroup(2);
    click("memberAdd_9103");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->addItemButton()->isEnabled(); }));
    click("bundleAddItem");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines().size() == 1; }));
    const zt_core::CartItem first = lines().front();
    ASSERT_TRUE(first.bundle);

    zt_testing::await(interaction->handleCartTap(first));
    auto* editing = page<SelectBundlePage>();
    ASSERT_NE(editing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return editing->bundleCart()->getCartItems().size() == 2; }))
        << "the edited bundle comes back as it was";
    editing->selectGroup(1);
    EXPECT_EQ(editing->shownMembers().front().product.id, 9102) << "what the edited bundle held comes first";
    // Gives the result without closing the page, so its replaceQty flag can be read. Without that
    // flag the edited bundle would be a second one in the sale.
    const auto result = editing->finish();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->replaceQty);
    click("bundleAddItem");
    // The wait is for the page to close. The cart has one line before and after the edit, so its
    // size cannot show when the replacement is done; it is checked afterwards.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !editing->isVisible(); }));
    EXPECT_EQ(lines().size(), 1u) << "the edit replaced the line";
}

TEST_F(AddFlowPagesTest, ABatchMemberIsChosenOnItsPickerInsideTheBundle) {
    handler->handleProductTap(AddProductRequest{product(9200)}, std::nullopt);
    auto* bundle = page<SelectBundlePage>();
    ASSERT_NE(bundle, nullptr);
    // A group id of -1 is what a bundle without groups selects. Waiting for it shows that the page
    // has loaded, as no group column will appear.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bundle->selectedGroupId() == -1; }));
    EXPECT_EQ(shown<QWidget>("bundleGroups"), nullptr) << "a bundle without groups shows no group column";
    // The member is the batch-tracked shirt, so adding it opens the picker in place of adding a
    // line. Done on that picker returns the batch to the bundle's cart, and the sale's cart stays
    // empty.
    click("memberAdd_9001");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("batchTile_52") != nullptr; }))
        << "the picker opens over the bundle page";
    click("batchAdd_52");
    click("batchDone");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("memberBatch_52") != nullptr; }));
    EXPECT_TRUE(lines().empty()) << "the batch went into the bundle's cart";
    click("memberBatchPlus_52");
    // The plus raises the batch's existing line from 1 to 2. The size is tested with the quantity,
    // so two lines of 1 would not pass.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto chosen = bundle->bundleCart()->getCartItems();
        return chosen.size() == 1 && chosen.front()->qty == 2;
    }));
    // The member's line carries the bundle it belongs to, also when it came by way of the batch
    // picker. The pointer is asserted before the bundle's id is read through it.
    ASSERT_TRUE(bundle->bundleCart()->getCartItems().front()->bundleMeta);
    EXPECT_EQ(bundle->bundleCart()->getCartItems().front()->bundleMeta->bundleId, 8);
}
