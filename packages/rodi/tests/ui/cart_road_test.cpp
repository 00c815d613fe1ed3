// A sale's cart from the catalogue to the order payload: the simulator's demo
// taxes, slabs, channels, price lists, discounts and charges downloaded into a
// real SQLite file, the cart driven through its events and priced through the
// screens' one call, and the priced state handed to order creation. Then the
// cart line's small elements offscreen, with screenshots.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/order_creation/order_session.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_testing/cart/cart_lines.h"

using namespace rodi::cart;

namespace {

// Lines of the demo catalogue: product 1 comes in three sizes (variants 1 to
// 3), which both price lists carry; 100004 and 100005 are in neither.
zt_core::CartItem demoLine(const zt_core::Product& p, qint64 variant, double qty) {
    // A variant of 0 leaves the batchVariantId that catalogueLine set, which is how the products
    // without a chosen size are passed in.
    zt_core::CartItem c = zt_testing::catalogueLine(p, qty);
    if (variant) c.batchVariantId = variant;
    return c;
}

// Turns a priced state into one text, the cart amounts plus each line's amounts under its key, so
// that two runs can be compared whole and a mismatch prints both sides. Bundle child amounts are
// not part of the text, and a state without priced lines has no "lines" entry.
std::string pricedText(const CalculateCartState& s) {
    zt_core::Json j = zt_core::Json::object();
    j["cart"] = s.amountDetail.toJson();
    for (auto it = s.lineAmountDetails.constBegin(); it != s.lineAmountDetails.constEnd(); ++it) {
        j["lines"][std::to_string(it.key())] = it.value().toJson();
    }
    return j.dump(2);
}

// Puts the engines' direct result into the view's state type, so both sides of a comparison go
// through the same formatting.
std::string pricedText(const zt_core::CartCalculatedAmount& a) {
    return pricedText(CalculateCartState{a.amountDetail, a.lineAmounts, a.bundleChildAmounts});
}

}  // namespace

// Fixture for a cart priced against downloaded master data. A test builds a bloc and a view, joins
// them with priceEveryState, sends events and calls waitForPrices before it reads an amount.
class CartRoadTest : public UseCaseTest {
protected:
    // The base fixture comes first, then the downloads, and only then the two maps, which are read
    // back through the repositories and would be empty before the tables are filled. A channel
    // without a name lands under the empty key, and of two channels with one name the later is
    // kept.
    void SetUp() override {
        UseCaseTest::SetUp();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncDiscount>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
        download<zt_sync::SyncHSNTaxSlab>();
        // The direct engine run in the first test sets mandateHsn to true to match this
        // preference; change the two together.
        prefs()->putInt(QStringLiteral("mandateHSNTaxes"), 1);
        prefs()->putInt(QStringLiteral("disableRoundingOfFinalAmount"), 1);
        for (const zt_database::Channel& c : zt_testing::await(use<zt_data_source::ChannelRepository>()->getAllChannels())) {
            channels[c.channelName.value_or(QString())] = c;
        }
        for (const zt_core::Product& p :
             zt_testing::await(use<zt_data_source::ProductRepository>()->getProducts(zt_data_source::LoadProductParam{}))) {
            products[p.id] = p;
        }
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }
    static zt_core::ChannelPricingConfig configOf(const zt_database::Channel& c) {
        zt_core::ChannelPricingConfig config;
        // A missing value counts as on: null becomes -1, which is not 0, so the flag is true. A
        // stored 0 is what turns it off. The next two flags follow the same rule.
        config.allowSellingUnmappedProducts = c.allowSellingUnmappedProducts.value_or(-1) != 0;
        config.applyTaxesForChannelOrders = c.applyTaxesForChannelOrders.value_or(-1) != 0;
        config.applyDiscountForChannelOrders = c.applyDiscountForChannelOrders.value_or(-1) != 0;
        // Two separate columns, whose names differ only in the case of one letter, both have a
        // say: a 0 in either switches the charges off, while null in both leaves them on.
        config.applyChargesForChannelOrders =
            c.applyChargesForChannelOrders.value_or(-1) != 0 && c.applyChargesforChannelOrders.value_or(-1) != 0;
        return config;
    }
    // What a selling screen does: after each cart state, the one pricing call.
    void priceEveryState(CartBloc& bloc, CalculateCartCubit& view, const QString& channelName) {
        // Read once, when the cart is joined to the view. Validating the cart against another
        // channel later does not change the config that pricing gets. An unknown channel name
        // throws from at().
        selected = configOf(channels.at(channelName));
        // The view is the connection's context object, so the connection ends with it. Both tests
        // declare the view after the bloc, so it is destroyed first and the lambda cannot run with
        // a dead view.
        QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, &view, [this, &bloc, &view] {
            ++states;
            // Raised before the pricing starts, so a wait cannot find zero while this state's call
            // is still on its way.
            ++pending;
            zt_logging::runGuarded(settle(priceCartState(&view, bloc.state(), selected)));
        });
    }
    // Takes the task by value, which keeps it alive in this coroutine's frame until pricing is
    // over. A pricing that throws skips the decrement, so pending stays above zero and
    // waitForPrices fails after its 10 seconds.
    QCoro::Task<void> settle(QCoro::Task<void> pricing) {
        co_await std::move(pricing);
        --pending;
    }
    // Runs the event loop until no pricing call is open. It returns at once if the awaited cart
    // state has not arrived yet, so after an event that reads the database a test must first wait
    // for the state itself.
    void waitForPrices() { ASSERT_TRUE(zt_testing::spinUntil([this] { return pending == 0; }, 10000)); }

    std::map<QString, zt_database::Channel> channels;
    std::map<qint64, zt_core::Product> products;
    // Empty until priceEveryState picks a channel; handed to each pricing call from then on.
    std::optional<zt_core::ChannelPricingConfig> selected;
    int pending = 0;
    // Counts the cart states seen and never goes down, so a test can note the value, send an event
    // and wait for a higher one.
    int states = 0;
};

// Sends a burst of events, including two that follow a validation still under way, then checks the
// result three ways: against the price list rows, against a direct run of the engines, and against
// the payload built from the priced state.
TEST_F(CartRoadTest, TheDemoCartIsPricedOnceAndTheOrderCarriesItsAmountsToTheCent) {
    ASSERT_EQ(channels.size(), 3u);
    ASSERT_TRUE(products.count(1) && products.count(100004) && products.count(100005));
    CartBloc bloc;
    CalculateCartCubit view;
    // Discounts and charges are set on the view before any event is sent, so the first pricing
    // already has them.
    view.allDiscounts = std::get<zt_core::Result<std::vector<zt_core::DiscountPtr>>>(
                            zt_testing::await(use<rodi::GetDiscountUseCase>()->getDiscountAdvanceList()))
                            .data;
    view.allCharges = zt_testing::await(use<zt_data_source::TaxChargesRepository>()->getCharges());
    priceEveryState(bloc, view, QStringLiteral("Wholesale"));

    bloc.add(AddItemEvent(lineOf(demoLine(products.at(1), 2, 1)), 1));
    bloc.add(AddItemEvent(lineOf(demoLine(products.at(100004), 0, 2)), 2));
    bloc.add(ValidateCartAgainstChannelEvent{{}, channels.at(QStringLiteral("Wholesale"))});
    // Sent while the list is read: handled after it, against its result.
    bloc.add(AddItemEvent(lineOf(demoLine(products.at(100005), 0, 1)), 1));
    bloc.add(ApplyChargeEvent{{}, {}});
    waitForPrices();
    // While the validation reads the price list no pricing may be open, so the wait above can end
    // early. The third line is handled after the validation, so three items mean the validation's
    // result is in; the second wait then covers the prices of those last states.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bloc.itemState() && bloc.itemState()->items->size() == 3; }));
    waitForPrices();

    const CartItemState& cart = *bloc.itemState();
    // Lines stand in the order they were added: 0 is size 2 of product 1, 1 is product 100004, and
    // 2 is product 100005, sent after the validation.
    const auto lines = cart.cartItems();
    // Three rows of product 1 in the list, one per size: the line's own size's row holds.
    std::optional<double> sizePrice;
    int rowsOfProduct = 0;
    for (const auto& row : zt_testing::await(use<zt_database::CustomPriceDetailDao>()->getByList(2))) {
        if (row.productID != 1) continue;
        ++rowsOfProduct;
        if (row.variantID == 2) sizePrice = row.price;
    }
    // With a single row for the product, the price check below would pass even if the size were
    // ignored.
    ASSERT_GT(rowsOfProduct, 1);
    ASSERT_TRUE(sizePrice);
    EXPECT_DOUBLE_EQ(lines[0]->price, *sizePrice);
    EXPECT_FALSE(lines[0]->isInvalid);
    EXPECT_EQ(lines[1]->warningMessage, QString::fromLatin1(kNotInPriceListMessage));
    EXPECT_TRUE(lines[1]->isInvalid);
    EXPECT_FALSE(lines[2]->isInvalid) << "added after the validation, at its own price";
    EXPECT_TRUE(cart.chargeAppliedManually) << "the charges sent during the read apply to its result";

    // The priced view equals one direct run of the engines on the same cart.
    zt_core::TaxMap taxes;
    for (const auto& t : zt_testing::await(use<zt_data_source::TaxChargesRepository>()->getTaxes())) taxes.insert(t.id, t);
    std::vector<zt_core::CartItem> values;
    // The cart holds its lines by pointer while the cart builder takes values, so they are copied.
    // The same copies go into the order request later, which keeps the payload's lines in this
    // order.
    for (const auto& line : lines) values.push_back(*line);
    zt_core::BasicCartBuilder::Options options;
    // The direct run can only match the view if its switches agree with what the view was priced
    // with: the HSN preference from SetUp, the same slab rows and the same channel setting.
    options.mandateHsn = true;
    options.slabs = zt_testing::await(use<zt_data_source::HsnRepository>()->getHsnCodeTaxSlabMappingFromDB());
    options.channelCharges = false;
    const zt_core::AdvanceCartCalculation calc;
    // Captures options by reference, so a second call picks up the slab prices filled in after the
    // first.
    const auto direct = [&] {
        const auto snapshot = calc.getSnapshot(zt_core::BasicCartBuilder(taxes, options).build(values), taxes, false);
        return calc.calculateCart2(snapshot, taxes, {}, {}, true);
    };
    zt_core::CartCalculatedAmount once = direct();
    // Slab prices depend on amounts that only a first pass yields. That pass's line amounts give
    // the overrides, and if there are any the cart is calculated again with them; without
    // overrides the first result stands.
    options.slabPrices = zt_core::BasicCartBuilder::slabPriceOverrides(values, once.lineAmounts);
    if (!options.slabPrices.isEmpty()) once = direct();
    EXPECT_EQ(pricedText(view.state()), pricedText(once));
    // Kept once read: a further state reads no slab rows.
    const int slabReads = view.slabReads();
    // The empty plan is sent to bring on another cart state, and with it another pricing, without
    // touching the lines or the slab table.
    bloc.add(SetDeliveryPlanEvent{});
    waitForPrices();
    EXPECT_EQ(view.slabReads(), slabReads);

    // Order creation takes the priced state as it is.
    auto session = std::make_shared<zt_core::InMemoryOrderSession>();
    zt_core::OrderSessionMeta meta;
    meta.chainId = 3;
    meta.currencyCode = QStringLiteral("INR");
    meta.storeId = 11;
    meta.storeTimezone = QStringLiteral("Asia/Kolkata");
    meta.deviceId = QStringLiteral("7");
    meta.user = zt_core::UserInfo{2, QStringLiteral("Anna")};
    session->sessionMeta = meta;
    session->storedUserName = QStringLiteral("Anna");
    session->storedBatchId = QStringLiteral("5");
    session->storedPosDate = QStringLiteral("2026-12-16T00:00:00.000");
    // The builder and its helper share one session, so the details set above reach both, and both
    // generators work on the fixture's own preferences.
    zt_core::CreateOrderPayloadBuilder builder(
        session, std::make_shared<zt_core::IDGenerator>(prefs(), [] { return QStringLiteral("3"); }),
        std::make_shared<zt_core::InvoiceGenerator>(prefs()),
        std::make_shared<zt_core::RodiOrderCreationHelper>(std::make_shared<rodi::UseCaseOrderCatalogue>(), session),
        QStringLiteral("3.4.1"));
    zt_core::OrderPayloadRequest request;
    request.cartItems = values;
    // The amounts are copied from the view and not calculated again, which is what lets the
    // payload be checked against the view below.
    request.cartAmountDetail = view.state().amountDetail;
    request.lineAmounts = view.state().lineAmountDetails;
    request.bundleChildAmounts = view.state().bundleChildAmounts;
    request.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
    zt_core::OrderPayment cash;
    cash.accountName = QStringLiteral("Counter 1");
    cash.accountType = QStringLiteral("CASH_ACCOUNT");
    cash.accountId = 3;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.paymentName = cash.paymentType;
    // One cash tender covers the whole total, so nothing is left unpaid.
    cash.amount = view.state().amountDetail.total();
    cash.paymentSubID = 1;
    request.tenders = {cash};
    const zt_core::Json payload = zt_testing::await(builder.build(std::move(request))).payload.toJson();
    // Compares the serialised numbers, which is stricter than EXPECT_DOUBLE_EQ: a total sent as
    // 80.10000000000001 instead of 80.1 would fail here.
    EXPECT_EQ(payload["grossBill"].dump(), zt_core::Json(view.state().amountDetail.total()).dump());
    ASSERT_EQ(payload["productsList"].size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Amounts are looked up by line key, while the payload is read by position. A key without
        // an entry gives a default AmountDetail and not an error, so a lost line would show as a
        // wrong productValue.
        const zt_core::AmountDetail& line = view.state().lineAmountDetails[zt_core::lineItemKey(values[i])];
        EXPECT_EQ(payload["productsList"][i]["productValue"].dump(), zt_core::Json(line.total()).dump()) << i;
    }
}

// Moves one cart through three channels in turn and checks that marks and prices from one do not
// linger in the next, then that a write to the slab table makes the view read it again.
TEST_F(CartRoadTest, ChannelsWithAndWithoutAListAndTheSlabTableReadAgainAfterAWrite) {
    CartBloc bloc;
    CalculateCartCubit view;
    priceEveryState(bloc, view, QStringLiteral("Walk-in"));
    zt_core::CartItem sized = demoLine(products.at(1), 1, 1);
    // The catalogue price is kept in actualPrice before price is raised: a size sold at 40 would
    // carry price 45 and actualPrice 40, and Walk-in is expected to bring it back to 40.
    sized.actualPrice = sized.price;
    sized.price = sized.price + 5;  // changed by hand
    bloc.add(AddItemEvent(lineOf(sized), 1));
    bloc.add(AddItemEvent(lineOf(demoLine(products.at(100004), 0, 1)), 1));
    // The order matters. Wholesale marks the second line, so the later cases also prove that the
    // mark is cleared, and Walk-in comes last because the checks after the loop look at its
    // result. Product 100004 is in neither price list, yet only Wholesale is expected to mark it.
    struct Case {
        const char* channel;
        bool secondInvalid;
    } cases[] = {{"Wholesale", true}, {"Online Store", false}, {"Walk-in", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        const int before = states;
        bloc.add(ValidateCartAgainstChannelEvent{{}, channels.at(QString::fromLatin1(c.channel))});
        // The validation answers later, and until then pending may be 0. Waiting for a new state
        // first keeps waitForPrices from returning on the previous channel's prices.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return states > before; }));
        waitForPrices();
        const auto lines = bloc.itemState()->cartItems();
        EXPECT_EQ(lines[1]->isInvalid, c.secondInvalid);
        EXPECT_EQ(lines[1]->price, products.at(100004).price) << "the default price";
    }
    // Walk-in sells from no list: the list's marks are gone, the default prices back.
    EXPECT_EQ(bloc.itemState()->cartItems()[0]->price, *sized.actualPrice);
    // Checks that there is no message at all; an empty one would still fail.
    EXPECT_FALSE(bloc.itemState()->cartItems()[1]->warningMessage);

    const int reads = view.slabReads();
    // Replaces the stored mapping with the one fetched from the network. It is the write that must
    // cause the new read, whether or not the rows differ.
    zt_testing::await(use<zt_data_source::HsnRepository>()->replaceHsnCodeTaxSlabMapping(
        zt_testing::await(use<zt_data_source::HsnRepository>()->getHsnCodeTaxSlabMappingFromNetwork(3))));
    // Lets events queued by the write be delivered before the next cart state asks for the slabs.
    QCoreApplication::processEvents();
    bloc.add(SetDeliveryPlanEvent{});
    waitForPrices();
    // Exactly one more read: the kept rows were dropped once, and the pricing that followed
    // fetched them again.
    EXPECT_EQ(view.slabReads(), reads + 1) << "read again after the slab table was written";
}

// The cart line's elements, offscreen in a root with its localisation.
class CartLineWidgetsTest : public RodiUiTest {
protected:
    // The host page goes through the navigator so that dialogs and popups opened from it have a
    // real page and root around them. Nothing in this fixture deletes it.
    void SetUp() override {
        RodiUiTest::SetUp();
        showRoot(1280, 800);
        host = new QWidget;
        host->setObjectName(QStringLiteral("cartHost"));
        navigator().pushPage(host, QStringLiteral("/billing"));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The clock is shared by all highlights and outlives a test, while the lambdas set by the
        // tests refer to a local variable of the test body. It is reset here so that nothing calls
        // it once that variable is gone.
        CartItemHighlight::clockForTesting() = nullptr;
        RodiUiTest::TearDown();
    }
    // Searches the whole scope and not just the host, since dialogs need not be children of the
    // page. Hidden matches are skipped: a dialog closed earlier may still exist under the same
    // name. Returns null if none is visible.
    template <typename W>
    W* shown(const char* name) const {
        for (W* w : scope->findChildren<W*>(QString::fromLatin1(name))) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    // Sends a real mouse click, so a disabled button does not react as it would to a direct
    // click() on a hidden path. Looking up QAbstractButton covers push buttons and tool buttons
    // alike.
    void click(const char* name) {
        QAbstractButton* b = shown<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QWidget* host = nullptr;
};

TEST_F(CartLineWidgetsTest, TheKitchenNoteIsSavedTrimmedAndClosingChangesNothing) {
    CartBloc bloc;
    bloc.add(AddItemEvent(lineOf(zt_core::CartItem{}), 1));
    // The second case shows that a remark of blanks counts as none for the title, yet closing
    // leaves its three spaces as they were. The last one shows that saving an empty field clears
    // the remark.
    struct Case {
        const char* remarks;
        const char* title;
        const char* typed;
        const char* closeWith;  // none: saved
        const char* stored;
    } cases[] = {
        {"", "Add Instructions", "  no onion, extra spicy  ", nullptr, "no onion, extra spicy"},
        {"   ", "Add Instructions", "x", "instructionCloseIcon", "   "},
        {"less ice", "Edit Instructions", "y", "instructionClose", "less ice"},
        {"less ice", "Edit Instructions", "", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const CartItemPtr line = bloc.itemState()->cartItems()[0];
        bloc.add(UpdateCartRemarks(line, QString::fromUtf8(c.remarks)));
        // The line is fetched again after the update, so the dialog opens on it as the current
        // state holds it. The call returns a task that stays open while the dialog is up.
        auto editing = editLineRemarks(host, &bloc, bloc.itemState()->cartItems()[0]);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<InstructionDialog>("instructionDialog"); }));
        auto* dialog = shown<InstructionDialog>("instructionDialog");
        EXPECT_EQ(dialog->title(), QString::fromLatin1(c.title));
        auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("instructionField"));
        field->setPlainText(QString::fromUtf8(c.typed));
        if (std::string(c.title) == "Add Instructions" && !c.closeWith) {
            scope->grab().save(screenshotPath("cart_instruction_dialog.png"));
        }
        click(c.closeWith ? c.closeWith : "instructionSave");
        // The task ends only after the dialog has been answered, so the stored remark is read
        // after this and not right after the click.
        zt_testing::await(std::move(editing));
        EXPECT_EQ(bloc.itemState()->cartItems()[0]->remarks.value_or(QString()), QString::fromUtf8(c.stored));
    }
    // 256 characters at most.
    auto editing = editLineRemarks(host, &bloc, bloc.itemState()->cartItems()[0]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<InstructionDialog>("instructionDialog"); }));
    auto* field = shown<InstructionDialog>("instructionDialog")->findChild<QPlainTextEdit*>(QStringLiteral("instructionField"));
    // Sets the text from code, not by typing, so the limit must hold for this route too. Of the
    // 300 characters 256 remain, and the check follows without an event loop run, so the cut has
    // to happen at once.
    field->setPlainText(QString(300, QLatin1Char('a')));
    EXPECT_EQ(field->toPlainText().size(), 256);
    EXPECT_EQ(shown<QLabel>("instructionCounter")->text(), QStringLiteral("256/256"));
    click("instructionSave");
    zt_testing::await(std::move(editing));
    EXPECT_EQ(bloc.itemState()->cartItems()[0]->remarks->size(), 256);
}

// Opens the popup once per button and checks that the awaited answer is the one belonging to the
// button clicked.
TEST_F(CartLineWidgetsTest, ThePopupAnswersRepeatOrChooseNew) {
    struct Case {
        const char* button;
        std::optional<rodi::CartCustomization> answer;
    } cases[] = {{"customizationRepeat", rodi::CartCustomization::repeat},
                 {"customizationChooseNew", rodi::CartCustomization::chooseNew}};
    for (const Case& c : cases) {
        auto asking = CustomizationPopup::openDialog(host);
        // The popup opens asynchronously. In the second round shown() passes over a leftover,
        // hidden popup from the first.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QAbstractButton>(c.button); }));
        EXPECT_EQ(shown<QPushButton>("customizationRepeat")->text(), QStringLiteral("Repeat Last"));
        EXPECT_EQ(shown<QPushButton>("customizationChooseNew")->text(), QStringLiteral("No I'll Choose"));
        if (c.answer == rodi::CartCustomization::repeat) scope->grab().save(screenshotPath("cart_customization_popup.png"));
        click(c.button);
        EXPECT_EQ(zt_testing::await(std::move(asking)), c.answer) << c.button;
    }
}

TEST_F(CartLineWidgetsTest, ALineFlashesOncePerTypeAndTheFlashIsGoneAfter900Ms) {
    // Time in milliseconds as the highlight sees it; it moves only when the test sets it, so the
    // strength checks do not depend on the speed of the machine.
    qint64 now = 0;
    CartItemHighlight::clockForTesting() = [&now] { return now; };
    auto* column = new QVBoxLayout(host);
    auto* tile = new QLabel(QStringLiteral("  Green Tea (Large Cup)            x 2            ₹ 80.00"));
    tile->setMinimumHeight(56);
    tile->setStyleSheet(QStringLiteral("background:white;"));
    auto* highlight = new CartItemHighlight(CartHighlightType::added, tile, host);
    highlight->setObjectName(QStringLiteral("cart-flash-42"));
    column->addWidget(highlight);
    column->addWidget(new CartItemSummary(QStringLiteral("Green Tea (Large Cup)"), 1.5, 40, host));
    column->addWidget(new CartItemSummary(QStringLiteral("Masala Chai"), 3, 25, host));
    column->addStretch();
    // The flash waits for the first frame, so one pass gets the row on screen and another lets the
    // flash begin.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(highlight->flashes(), 1) << "played after the first frame";
    EXPECT_EQ(highlight->flashColor().rgba(), 0xFF16A34Au);
    // 150 of the 900 ms have passed, so the flash is still visible in the screenshot and its
    // strength is above the threshold.
    now = 150;
    scope->grab().save(screenshotPath("cart_flash_row.png"));
    EXPECT_GT(highlight->strength(), 0.01);
    highlight->setType(CartHighlightType::added);
    EXPECT_EQ(highlight->flashes(), 1) << "the same type does not flash again";
    highlight->setType(CartHighlightType::edited);
    EXPECT_EQ(highlight->flashes(), 2);
    EXPECT_EQ(highlight->flashColor().rgba(), 0xFF6CC7FFu);
    // The second flash began at 150, so the clock goes to 150 + 900 = 1050, the moment it has run
    // its full time.
    now += CartItemHighlight::kDurationMs;
    EXPECT_LE(highlight->strength(), 0.01) << "gone after 900 ms";
    highlight->setType(std::nullopt);
    EXPECT_EQ(highlight->flashes(), 2) << "none plays nothing";

    QStringList quantities;
    for (QLabel* q : host->findChildren<QLabel*>(QStringLiteral("summaryQty"))) quantities << q->text();
    // Quantities carry one decimal even when whole: 1.5 gives "x 1.5" and 3 gives "x 3.0".
    EXPECT_EQ(quantities, (QStringList{QStringLiteral("x 1.5"), QStringLiteral("x 3.0")}));
}

// A line keeps no overlay between its flashes (a cart of 500 lines would keep
// 500 that draw nothing): the flash's overlay comes with it, tints the line
// while it plays, and goes when it is over; the next flash brings one back.
TEST_F(CartLineWidgetsTest, AFlashBringsItsOverlayAndTakesItAwayWhenItIsOver) {
    qint64 now = 0;
    CartItemHighlight::clockForTesting() = [&now] { return now; };
    auto* column = new QVBoxLayout(host);
    auto* tile = new QLabel;
    tile->setTextFormat(Qt::PlainText);
    tile->setText(QStringLiteral("  Masala Chai            x 3            ₹ 75.00"));
    tile->setMinimumHeight(56);
    tile->setStyleSheet(QStringLiteral("background:white;"));
    auto* highlight = new CartItemHighlight(std::nullopt, tile, host);
    column->addWidget(highlight);
    column->addStretch();
    QCoreApplication::processEvents();
    // Counts the highlight's direct child widgets other than the tile. Deeper widgets are left
    // out, so the tile's own contents could not be taken for an overlay.
    const auto overlays = [&] {
        int n = 0;
        for (QWidget* w : highlight->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) n += w != tile ? 1 : 0;
        return n;
    };
    // Samples the rendered row at half its width, 4 pixels below the top edge. The tile is at
    // least 56 high and its text is centred vertically, so the point shows background and not a
    // letter.
    const auto middle = [&] { return highlight->grab().toImage().pixelColor(highlight->width() / 2, 4); };
    const QColor plain = middle();
    EXPECT_EQ(overlays(), 0) << "no flash yet, no overlay";

    const struct Flash {
        CartHighlightType type;
        QRgb color;
    } flashes[] = {{CartHighlightType::added, 0xFF16A34Au}, {CartHighlightType::edited, 0xFF6CC7FFu}};
    for (const Flash& f : flashes) {
        SCOPED_TRACE(f.color);
        // Back to 0 before the type is set, so each flash starts from the same moment; the first
        // one left the clock at 900.
        now = 0;
        highlight->setType(f.type);
        // Checked with no event loop run in between: setType itself must create the overlay.
        EXPECT_EQ(overlays(), 1);
        now = 100;
        QCoreApplication::processEvents();
        EXPECT_NE(middle(), plain) << "the line is tinted while it flashes";
        // The flash is over by the test's clock at once, but the overlay is taken away from the
        // event loop, which runs in real time; hence the wait of up to 3 seconds.
        now = CartItemHighlight::kDurationMs;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return overlays() == 0; }, 3000)) << "the overlay goes with its flash";
        EXPECT_EQ(middle(), plain);
        // The colour of the last flash can still be read after its overlay has gone.
        EXPECT_EQ(highlight->flashColor().rgba(), f.color);
    }
    EXPECT_EQ(highlight->flashes(), 2);
}
