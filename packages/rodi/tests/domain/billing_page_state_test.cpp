// The billing page without its screen: the parameter family, the catalogue,
// channel and lookup state holders over sources that answer when told, and
// the page state driven through a recording host.

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <functional>

#include "rodi/domain/billing/billing_param.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_start_checks.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/config/sync_refresh_bus.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

namespace rodi::billing_page_test {

using zt_core::Category;
using zt_core::Product;
using zt_data_source::LoadProductParam;

namespace {

using Gate = zt_testing::CoroutineGate;

Product product(qint64 id, const QString& name = {}) {
    Product p;
    p.id = id;
    p.name = name.isEmpty() ? QStringLiteral("P%1").arg(id) : name;
    p.price = 10;
    return p;
}

std::vector<Product> productsFrom(qint64 first, int count) {
    std::vector<Product> out;
    for (int i = 0; i < count; ++i) out.push_back(product(first + i));
    return out;
}

Category category(qint64 id, const char* name, qint64 sortOrder) {
    Category c;
    c.id = id;
    c.name = QString::fromUtf8(name);
    c.sortOrder = sortOrder;
    return c;
}

zt_database::Channel channel(qint64 id, std::optional<QString> orderTypes = std::nullopt,
                             std::optional<qint64> priceList = std::nullopt) {
    zt_database::Channel c;
    c.channelID = id;
    c.channelName = QStringLiteral("C%1").arg(id);
    c.orderTypes = std::move(orderTypes);
    c.priceListID = priceList;
    return c;
}

zt_core::CartItem line(qint64 productId, double qty, QStringList chargeIds = {}) {
    zt_core::CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Item %1").arg(productId);
    c.qty = qty;
    c.price = 10;
    c.chargeIds = std::move(chargeIds);
    return c;
}

zt_core::DiscountPtr orderDiscount(const char* id, const char* name) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromUtf8(id);
    d->name = QString::fromUtf8(name);
    return d;
}

zt_core::ChargeData charge(qint64 id, const char* level) {
    zt_core::ChargeData c;
    c.additionalChargeID = id;
    c.name = QStringLiteral("Charge %1").arg(id);
    c.appliedOnLevel = QString::fromUtf8(level);
    c.chargeType = QStringLiteral("PERCENTAGE");
    c.value = 5;
    return c;
}

// The products source: records each query and answers from a table of
// pages, behind a gate when the test closes it.
struct ProductSource {
    std::vector<LoadProductParam> asked;
    std::function<std::vector<Product>(const LoadProductParam&)> answer = [](const LoadProductParam& p) {
        return productsFrom(p.pageRequest ? (p.pageRequest->page - 1) * 50 + 1 : 1, 50);
    };
    Gate gate;
    std::optional<QString> failWith;

    BillingProductCubit::Source source() {
        return [this](LoadProductParam param) { return run(this, std::move(param)); };
    }
    static QCoro::Task<zt_core::Resource<std::vector<Product>>> run(ProductSource* self, LoadProductParam param) {
        self->asked.push_back(param);
        const std::vector<Product> page = self->answer(param);
        co_await self->gate.wait();
        if (self->failWith) co_return zt_core::Error<std::vector<Product>>{*self->failWith, -1};
        co_return zt_core::Result<std::vector<Product>>{page};
    }
};

// Records what the page asks of its screen; the guards answer as set.
class RecordingHost : public BillingPageHost {
public:
    bool shown = true;
    bool large = true;
    bool counterAnswer = true;
    bool dayShiftAnswer = true;
    Gate counterGate;
    std::vector<QString> calls;
    std::vector<QString> snacks;
    int closes = 0;
    int scrolledTo = -1;

    bool stillShown() const override { return shown; }
    bool isLargeWindow() const override { return large; }
    void showSnackBar(const QString& message, SnackKind) override {
        snacks.push_back(message);
        calls.push_back(QStringLiteral("snack:") + message);
    }
    void showProgress(const QString& text) override { calls.push_back(QStringLiteral("progress:") + text); }
    void hideProgress() override { calls.push_back(QStringLiteral("hideProgress")); }
    void closePage() override {
        ++closes;
        calls.push_back(QStringLiteral("close"));
    }
    QCoro::Task<void> ensureMandatorySync() override {
        calls.push_back(QStringLiteral("mandatorySync"));
        co_return;
    }
    QCoro::Task<bool> ensureCounterSelectedAndResync() override {
        calls.push_back(QStringLiteral("counter"));
        co_await counterGate.wait();
        calls.push_back(QStringLiteral("counterAnswered"));
        co_return counterAnswer;
    }
    QCoro::Task<bool> ensureDayAndShiftOpened() override {
        calls.push_back(QStringLiteral("dayShift"));
        co_return dayShiftAnswer;
    }
    void clearSearchText() override { calls.push_back(QStringLiteral("clearSearch")); }
    void scrollCategoryIntoView(int index) override { scrolledTo = index; }
};

QCoro::Task<zt_core::Resource<std::vector<Category>>> noCategories() {
    co_return zt_core::Result<std::vector<Category>>{{}};
}
QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> noSubCategories(qint64) {
    co_return zt_core::Result<std::vector<zt_core::SubCategory>>{{}};
}
QCoro::Task<std::vector<zt_database::Channel>> someChannels() {
    co_return std::vector<zt_database::Channel>{channel(1), channel(-1)};
}
QCoro::Task<int> noHeldOrders() { co_return 0; }

// A page over in-memory sources; the catalogues answer at once unless the
// test replaces them.
struct PageFixture {
    RecordingHost host;
    ProductSource products;
    std::vector<qint64> subCategoryRequests;
    std::optional<std::vector<zt_core::DiscountPtr>> discountCatalogue = std::vector<zt_core::DiscountPtr>{};
    std::vector<zt_core::ChargeData> chargeCatalogue;
    Gate discountGate;
    std::unique_ptr<BillingPageState> page;

    BillingCatalogueSources sources() {
        BillingCatalogueSources s;
        s.categories = noCategories;
        s.subCategories = [this](qint64 id) {
            subCategoryRequests.push_back(id);
            return noSubCategories(id);
        };
        s.products = products.source();
        s.channels = someChannels;
        s.holdOrderCount = noHeldOrders;
        s.discounts = [this] { return discounts(this); };
        s.charges = [this] { return charges(this); };
        return s;
    }
    static QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> discounts(PageFixture* self) {
        co_await self->discountGate.wait();
        co_return self->discountCatalogue;
    }
    static QCoro::Task<std::optional<std::vector<zt_core::ChargeData>>> charges(PageFixture* self) {
        co_return self->chargeCatalogue;
    }

    // `init` false: the state only, nothing loaded (a restaurant page would
    // load its running order).
    BillingPageState& open(std::shared_ptr<const BillingParam> param = nullptr, bool init = true) {
        page = std::make_unique<BillingPageState>(std::move(param), host, sources());
        if (init) page->initState();
        return *page;
    }
    void firstFrame() { zt_testing::await(page->afterFirstFrame()); }
    cart::CartBloc& cart() { return page->holders().cart(); }
};

QStringList lineSummary(const cart::CartBloc& cart) {
    QStringList out;
    if (const cart::CartItemState* s = cart.itemState()) {
        for (const auto& l : s->cartItems()) out << QStringLiteral("%1x%2").arg(l->productId).arg(l->qty);
    }
    return out;
}

}  // namespace

// ---- the parameter family ----

TEST(BillingParamFamily, EachKindAnswersItsTitleIconModeAndFlags) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        const char* title;
        const char* icon;  // "" for none
        bool dineIn, takeaway, restaurant;
    };
    const Row rows[] = {
        {std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::empty, " Table 7 ", 7), "T.7",
         "assets/svg/ic_fd_zeza_rovu.svg", true, false, true},
        {std::make_shared<TakeawayBillingParam>(), "Take Away", "assets/svg/ic_fd_take_away.svg", false, true, true},
        {std::make_shared<QsrBillingParam>(), "QSR", "assets/svg/ic_fd_take_away.svg", false, true, true},
        {std::make_shared<HomeDeliveryBillingParam>(), "Home Delivery", "assets/svg/ic_fd_delivery.svg", false, true,
         true},
        {std::make_shared<HoldOrderBillingParam>(zt_core::HoldOrder{}), "New Sale", "assets/svg/ic_fd_table_bar.svg",
         false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.param->title(), QString::fromUtf8(row.title));
        EXPECT_EQ(row.param->headerSvgIcon().value_or(QString()), QString::fromUtf8(row.icon));
        EXPECT_TRUE(row.param->showHeaderIcon());
        EXPECT_EQ(row.param->isDineIn(), row.dineIn);
        EXPECT_EQ(row.param->isTakeaway(), row.takeaway);
        EXPECT_EQ(row.param->isRestaurantOrder(), row.restaurant);
        EXPECT_EQ(row.param->billingMode(), BillingMode::sale);
    }
}

TEST(BillingParamFamily, FormatRoomTakesTheFirstLetterAndTheSecondWord) {
    const std::pair<const char*, const char*> rows[] = {
        {"   ", ""}, {"T1", "T1"}, {" Table 7 ", "T.7"}, {"hall a window", "H.a"},
        {"table 12", "T.12"}, {"Floor 1 Table 5", "F.1"},
        {" T1 ", " T1 "},  // one part: the name as given, untrimmed
        {"a  b", "A."},    // a double blank makes an empty second part
    };
    for (const auto& [name, title] : rows) EXPECT_EQ(formatRoom(QString::fromUtf8(name)), QString::fromUtf8(title)) << name;
}

TEST(BillingParamFamily, AHeldOrderOpensInTheModeOfItsTypeCode) {
    const std::pair<const char*, BillingMode> rows[] = {
        {"ORDER", BillingMode::sale},
        {"", BillingMode::sale},
        {"WHATEVER", BillingMode::sale},
        {"PROFORMA_INVOICEID", BillingMode::proformaInvoice},
        {"SALES_ORDER", BillingMode::salesOrder},
        {"SALES_QUOTATION", BillingMode::salesQuotation},
    };
    for (const auto& [code, mode] : rows) {
        zt_core::HoldOrder held;
        held.orderType = QString::fromUtf8(code);
        EXPECT_EQ(HoldOrderBillingParam(held).billingMode(), mode) << code;
    }
}

TEST(BillingParamFamily, OnlyASaleChecksStockAndThePillShowsTheDocumentCode) {
    InitialCartBillingParam plain;
    EXPECT_EQ(plain.billingMode(), BillingMode::sale);
    EXPECT_TRUE(validatesInventory(plain.billingMode()));
    InitialCartBillingParam salesOrder;
    salesOrder.mode = BillingMode::salesOrder;
    EXPECT_FALSE(validatesInventory(salesOrder.billingMode()));
    EXPECT_EQ(inventoryValidationRuleText(inventoryValidationRule(BillingMode::sale)),
              QStringLiteral("InventoryValidationRule.always"));
    EXPECT_EQ(orderTypeCodeOf(BillingMode::sale), QStringLiteral("ORDER"));
    EXPECT_EQ(orderTypeCodeOf(BillingMode::proformaInvoice), QStringLiteral("PROFORMA_INVOICEID"));
    EXPECT_EQ(orderTransactionTypeFromCode(QStringLiteral("ORDER")), std::nullopt);
}

// ---- the catalogue holders ----

TEST(BillingCatalogueHolders, CategoriesComeSortedBehindAll) {
    std::vector<Category> stored{category(1, "zero", 0), category(2, "two", 2), category(3, "minus", -1),
                                 category(4, "one", 1), category(5, "beta", 0), category(6, "Alpha", 0)};
    BillingCategoryCubit cubit([&stored]() -> QCoro::Task<zt_core::Resource<std::vector<Category>>> {
        return [](std::vector<Category> rows) -> QCoro::Task<zt_core::Resource<std::vector<Category>>> {
            co_return zt_core::Result<std::vector<Category>>{rows};
        }(stored);
    });
    zt_testing::await(cubit.getCategories());
    const auto& result = std::get<BillingCategoryResult>(cubit.state());
    QStringList names;
    for (const Category& c : result.categories) names << c.name;
    EXPECT_EQ(names, (QStringList{"All\nCategory", "minus", "one", "two", "Alpha", "beta", "zero"}));
    EXPECT_EQ(result.categories.front().id, -1);
    EXPECT_EQ(result.categories.front().imageLocation, QStringLiteral("all_category.svg"));

    stored.clear();
    zt_testing::await(cubit.getCategories());
    EXPECT_EQ(std::get<BillingCategoryResult>(cubit.state()).categories.size(), 1u);
}

TEST(BillingCatalogueHolders, NoBillableSubCategoryIsEmptyAndAResultStartsWithAll) {
    std::vector<zt_core::SubCategory> stored;
    auto answer = [&stored](qint64) -> QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> {
        return [](std::vector<zt_core::SubCategory> rows)
                   -> QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> {
            co_return zt_core::Result<std::vector<zt_core::SubCategory>>{rows};
        }(stored);
    };
    BillingSubCategoryCubit cubit(answer);
    cubit.getSubCategoriesByCategoryId(4);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingSubCategoryEmpty>(cubit.state()); }));

    stored = {zt_core::SubCategory{9, 4, QStringLiteral("Cold")}, zt_core::SubCategory{8, 4, QStringLiteral("Hot")}};
    cubit.getSubCategoriesByCategoryId(4);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingSubCategoryResult>(cubit.state()); }));
    const auto& chips = std::get<BillingSubCategoryResult>(cubit.state()).subCategories;
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].id, -1);
    EXPECT_EQ(chips[0].categoryId, 4);
    EXPECT_EQ(chips[0].name, QStringLiteral("All"));
    EXPECT_EQ(chips[1].name, QStringLiteral("Cold"));  // table order, not sorted
}

TEST(BillingCatalogueHolders, ProductPagesAccumulateUpToTheCap) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    cubit.loadMore();  // before any query: nothing
    EXPECT_TRUE(source.asked.empty());

    LoadProductParam first;
    first.pageRequest = zt_core::PageRequest{1, 50};
    zt_testing::await(cubit.getProducts(first));
    ASSERT_TRUE(std::holds_alternative<BillingProductResult>(cubit.state()));
    EXPECT_EQ(cubit.products()->size(), 50u);

    // A second page with nothing keeps the first page's 50.
    source.answer = [](const LoadProductParam&) { return std::vector<Product>{}; };
    cubit.loadMore();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingProductResult>(cubit.state()); }));
    EXPECT_EQ(cubit.products()->size(), 50u);
    EXPECT_EQ(cubit.currentPage(), 2);

    // While a page loads, a further loadMore asks nothing.
    source.gate.close();
    cubit.loadMore();
    EXPECT_TRUE(std::holds_alternative<BillingProductLoadingMore>(cubit.state()));
    cubit.loadMore();
    EXPECT_EQ(source.asked.size(), 3u);
    source.gate.open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !std::holds_alternative<BillingProductLoadingMore>(cubit.state()); }));

    // Page 3 was the last: a fourth is never asked for.
    cubit.loadMore();
    EXPECT_EQ(source.asked.size(), 3u);
    EXPECT_EQ(source.asked.back().pageRequest->page, 3);
}

TEST(BillingCatalogueHolders, AnEmptyFirstPageIsNoResultAndAFailureKeepsTheList) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    zt_testing::await(cubit.getProducts(LoadProductParam{}));
    ASSERT_EQ(cubit.products()->size(), 50u);
    source.failWith = QStringLiteral("disk gone");
    zt_testing::await(cubit.getProducts(LoadProductParam{}.nextPage()));
    ASSERT_TRUE(std::holds_alternative<BillingProductError>(cubit.state()));
    EXPECT_EQ(std::get<BillingProductError>(cubit.state()).message, QStringLiteral("disk gone"));
    EXPECT_EQ(cubit.products()->size(), 50u);

    source.failWith.reset();
    source.answer = [](const LoadProductParam&) { return std::vector<Product>{}; };
    zt_testing::await(cubit.getProducts(LoadProductParam{}));
    EXPECT_TRUE(std::holds_alternative<BillingProductNoResult>(cubit.state()));
}

// The answer of a query that a newer first-page query replaced must never
// reach the grid, whether it was a first page or a later one.
TEST(BillingCatalogueHolders, AnAnswerOvertakenByANewerFirstPageIsDropped) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    source.answer = [](const LoadProductParam& p) {
        return productsFrom(p.categoryId.value_or(0) * 1000 + (p.pageRequest ? p.pageRequest->page : 1) * 100, 50);
    };
    LoadProductParam drinks;
    drinks.categoryId = 1;
    drinks.pageRequest = zt_core::PageRequest{1, 50};
    zt_testing::await(cubit.getProducts(drinks));

    source.gate.close();
    cubit.loadMore();  // page 2 of drinks, delayed
    LoadProductParam food = drinks;
    food.categoryId = 2;
    zt_logging::runGuarded(cubit.getProducts(food));  // delayed too
    ASSERT_EQ(source.gate.waiting(), 2u);
    source.gate.releaseOne();  // the late drinks page arrives first
    EXPECT_TRUE(std::holds_alternative<BillingProductLoading>(cubit.state()));
    EXPECT_TRUE(cubit.products()->empty());
    source.gate.open();
    ASSERT_TRUE(std::holds_alternative<BillingProductResult>(cubit.state()));
    ASSERT_EQ(cubit.products()->size(), 50u);
    EXPECT_EQ(cubit.products()->front().id, 2100);
}

TEST(BillingCatalogueHolders, SearchOfBlankTextAsksNothing) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    EXPECT_TRUE(zt_testing::await(cubit.search(QStringLiteral("   "), zt_data_source::ProductDaoSource::billing)).empty());
    EXPECT_TRUE(source.asked.empty());
    const auto found = zt_testing::await(cubit.search(QStringLiteral(" tea"), zt_data_source::ProductDaoSource::billing));
    EXPECT_EQ(found.size(), 50u);
    ASSERT_EQ(source.asked.size(), 1u);
    EXPECT_EQ(source.asked[0].searchText, QStringLiteral(" tea"));  // untrimmed
    EXPECT_FALSE(source.asked[0].pageRequest.has_value());
    EXPECT_TRUE(std::holds_alternative<BillingProductInitial>(cubit.state()));
}

TEST(BillingCatalogueHolders, ChannelsOfAnOrderTypeAndThePriceListChoice) {
    std::vector<zt_database::Channel> rows{channel(1, QStringLiteral("")), channel(2), channel(3, QStringLiteral("DINE_IN")),
                                           channel(4, QStringLiteral("DINE_IN,TAKE_AWAY"), 7),
                                           channel(5, std::nullopt, 9)};
    BillingChannelCubit cubit([&rows]() -> QCoro::Task<std::vector<zt_database::Channel>> {
        return [](std::vector<zt_database::Channel> r) -> QCoro::Task<std::vector<zt_database::Channel>> {
            co_return r;
        }(rows);
    });
    zt_testing::await(cubit.fetchChannels(QStringLiteral("TAKE_AWAY")));
    std::vector<qint64> kept;
    for (const auto& c : std::get<BillingChannelLoaded>(cubit.state()).channels) kept.push_back(c.channelID);
    EXPECT_EQ(kept, (std::vector<qint64>{1, 2, 4, 5}));

    zt_testing::await(cubit.fetchChannels(std::nullopt));
    EXPECT_EQ(std::get<BillingChannelLoaded>(cubit.state()).channels.size(), 5u);
    cubit.selectChannel(channel(2));

    cubit.autoSelectChannelByPriceList(std::nullopt);  // no pick in force: nothing changes
    cubit.autoSelectChannelByPriceList(42);            // no channel carries it
    EXPECT_EQ(cubit.selectedChannel()->channelID, 2);

    cubit.autoSelectChannelByPriceList(7);
    EXPECT_EQ(cubit.selectedChannel()->channelID, 4);
    EXPECT_TRUE(std::get<BillingChannelLoaded>(cubit.state()).isAutoSelected);
    cubit.autoSelectChannelByPriceList(9);
    EXPECT_EQ(cubit.selectedChannel()->channelID, 5);
    cubit.autoSelectChannelByPriceList(std::nullopt);  // the cashier's own choice comes back
    const auto& back = std::get<BillingChannelLoaded>(cubit.state());
    EXPECT_EQ(back.selectedChannel->channelID, 2);
    EXPECT_FALSE(back.isAutoSelected);
    EXPECT_FALSE(back.previousChannel.has_value());
}

TEST(BillingCatalogueHolders, BarcodeAnswersOneStatePerLookup) {
    int lookups = 0;
    BarcodeSearchResult next = BarcodeNoResult{};
    BarcodeProductCubit cubit([&](QString, zt_data_source::ProductDaoSource,
                                  std::optional<zt_core::PricingSessionContext>) -> QCoro::Task<BarcodeSearchResult> {
        ++lookups;
        return [](BarcodeSearchResult r) -> QCoro::Task<BarcodeSearchResult> { co_return r; }(next);
    });
    zt_testing::await(cubit.findProducts(QString(), zt_data_source::ProductDaoSource::billing));
    EXPECT_TRUE(std::holds_alternative<EmptyBarcodeResult>(cubit.state()));
    EXPECT_EQ(lookups, 0);

    zt_core::BatchVariant a, b;
    a.id = 1;
    b.id = 2;
    next = BarcodeBatchVariantResult{product(5), {a, b}};
    zt_testing::await(cubit.findProducts(QStringLiteral("890"), zt_data_source::ProductDaoSource::billing));
    const auto& list = std::get<ShowBarcodeBatchVariantList>(cubit.state());
    EXPECT_EQ(list.product.id, 5);
    EXPECT_EQ(list.batchVariants.size(), 2u);
    next = BarcodeProductResult{{product(6)}};
    zt_testing::await(cubit.findProducts(QStringLiteral("890"), zt_data_source::ProductDaoSource::billing));
    EXPECT_EQ(std::get<AddToCartProduct>(cubit.state()).product.id, 6);
    next = BarcodeSearchError{QStringLiteral("broken")};
    zt_testing::await(cubit.findProducts(QStringLiteral("890"), zt_data_source::ProductDaoSource::billing));
    EXPECT_EQ(std::get<BarcodeResultError>(cubit.state()).message, QStringLiteral("broken"));
}

// ---- the page state ----

// The cart records coupons in the preferences: a real store in a folder.
class BillingPageStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    void TearDown() override { zt_core::SharedPrefImpl::close(); }

    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

TEST_F(BillingPageStateTest, PricingContextOfTheChannel) {
    EXPECT_EQ(BillingCatalogueLoader::pricingContextOf(channel(-1), std::nullopt), std::nullopt);

    zt_database::Channel c = channel(3, std::nullopt, 11);
    c.applyChargesForChannelOrders = 1;
    c.applyChargesforChannelOrders = 0;
    c.applyTaxesForChannelOrders = 1;
    c.allowSellingUnmappedProducts = 0;
    zt_core::SelectedCustomer customer;
    customer.id = 77;
    const auto context = BillingCatalogueLoader::pricingContextOf(c, customer);
    ASSERT_TRUE(context.has_value());
    EXPECT_EQ(context->channelId, 3);
    EXPECT_EQ(context->priceListId, QStringLiteral("11"));
    EXPECT_EQ(context->customerId, QStringLiteral("77"));
    EXPECT_EQ(context->source, QStringLiteral("POS"));
    ASSERT_TRUE(context->config.has_value());
    EXPECT_FALSE(context->config->applyChargesForChannelOrders);
    EXPECT_TRUE(context->config->applyTaxesForChannelOrders);
    EXPECT_FALSE(context->config->allowSellingUnmappedProducts);

    const auto none = BillingCatalogueLoader::pricingContextOf(std::nullopt, std::nullopt);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->channelId.has_value());
    EXPECT_FALSE(none->config.has_value());
}

TEST_F(BillingPageStateTest, OpeningLoadsTheCatalogueAndThePageTypesChannels) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        std::optional<QString> orderType;
    };
    const Row rows[] = {
        {nullptr, std::nullopt},
        {std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::empty, "T 1", 1), QStringLiteral("DINE_IN")},
        {std::make_shared<HomeDeliveryBillingParam>(), QStringLiteral("TAKE_AWAY")},
        {std::make_shared<HoldOrderBillingParam>(zt_core::HoldOrder{}), std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BillingCatalogueLoader::channelOrderTypeFor(row.param.get()), row.orderType);
    }
    PageFixture f;
    BillingPageState& page = f.open();
    EXPECT_EQ(page.title, QStringLiteral("New Sale"));
    ASSERT_EQ(f.products.asked.size(), 1u);
    const LoadProductParam& asked = f.products.asked[0];
    EXPECT_EQ(asked.pageRequest->page, 1);
    EXPECT_EQ(asked.pageRequest->limit, 50);
    EXPECT_FALSE(asked.categoryId.has_value());
    EXPECT_TRUE(std::holds_alternative<BillingChannelLoaded>(page.holders().channels().state()));
    EXPECT_TRUE(std::holds_alternative<BillingCategoryResult>(page.holders().categories().state()));
}

TEST_F(BillingPageStateTest, TheGridPagesAtItsExactEndOnly) {
    PageFixture f;
    BillingPageState& page = f.open();
    page.catalogue().onGridScrolled(999, 1000);
    EXPECT_EQ(f.products.asked.size(), 1u);
    page.catalogue().onGridScrolled(1000, 1000);
    ASSERT_EQ(f.products.asked.size(), 2u);
    EXPECT_EQ(f.products.asked[1].pageRequest->page, 2);
}

TEST_F(BillingPageStateTest, StartChecksRunInOrderWithTheCounterNotAwaited) {
    PageFixture f;
    f.host.counterGate.close();
    InitialCartBillingParam initial;
    initial.items = {line(5, 2)};
    f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    EXPECT_EQ(f.host.calls, (std::vector<QString>{"mandatorySync", "counter", "dayShift"}));
    EXPECT_EQ(lineSummary(f.cart()), QStringList{"5x2"});  // initialised before the counter answered
    f.host.counterGate.open();
    EXPECT_EQ(f.host.closes, 0);
}

TEST_F(BillingPageStateTest, NoCounterShowsItsSnackAndClosesThePage) {
    PageFixture f;
    f.host.counterAnswer = false;
    f.open();
    f.firstFrame();
    EXPECT_EQ(f.host.snacks, std::vector<QString>{"Counter is not selected"});
    EXPECT_EQ(f.host.closes, 1);
    // A page already gone shows nothing more.
    PageFixture gone;
    gone.host.counterAnswer = false;
    gone.host.counterGate.close();
    gone.open();
    gone.firstFrame();
    gone.host.shown = false;
    gone.host.counterGate.open();
    EXPECT_TRUE(gone.host.snacks.empty());
    EXPECT_EQ(gone.host.closes, 0);
}

TEST_F(BillingPageStateTest, ARefusedShiftNeverInitialisesTheCart) {
    PageFixture f;
    f.host.dayShiftAnswer = false;
    InitialCartBillingParam initial;
    initial.items = {line(5, 2)};
    f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(f.cart().state()));
}

TEST_F(BillingPageStateTest, ASyncRefreshKeepsSelectionAndCartAndReloadsAllProducts) {
    PageFixture f;
    BillingPageState& page = f.open();
    f.firstFrame();
    page.categorySelection.select(category(4, "Tea", 1));
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(9, 1)), 1));
    const std::size_t before = f.products.asked.size();
    EXPECT_EQ(f.products.asked.back().categoryId, 4);
    page.searchableCategories = std::vector<Category>{category(4, "Tea", 1)};
    SyncRefreshBus::notifyManualSyncCompleted();
    ASSERT_EQ(f.products.asked.size(), before + 1);
    EXPECT_FALSE(f.products.asked.back().categoryId.has_value());
    EXPECT_EQ(page.categorySelection.state().selected->id, 4);
    EXPECT_EQ(lineSummary(f.cart()), QStringList{"9x1"});
    EXPECT_FALSE(page.searchableCategories.has_value());
}

TEST_F(BillingPageStateTest, TheCashiersCategoryTapLoadsItsChipsAndProductsAndACodeSelectionIsSkipped) {
    PageFixture f;
    BillingPageState& page = f.open();
    page.categorySelection.select(category(4, "Tea", 1));
    EXPECT_EQ(f.subCategoryRequests.back(), 4);
    EXPECT_EQ(f.products.asked.back().categoryId, 4);
    EXPECT_EQ(f.host.calls.back(), QStringLiteral("clearSearch"));

    page.subCategorySelection.select(zt_core::SubCategory{-1, 4, QStringLiteral("All")});
    EXPECT_EQ(f.products.asked.back().subCategoryId, -1);
    EXPECT_EQ(f.products.asked.back().categoryId, 4);

    page.selection().applyBrandSelection(zt_core::Brand{3, QStringLiteral("Acme")});
    EXPECT_EQ(page.skipCategorySelectionEvents, 0);
    EXPECT_EQ(page.skipSubCategorySelectionEvents, 0);
    EXPECT_FALSE(page.categorySelection.state().selected.has_value());
    EXPECT_EQ(f.subCategoryRequests.back(), -1);
    EXPECT_EQ(f.products.asked.back().brandId, 3);
    EXPECT_EQ(BillingCatalogueSelection::brandBannerText(*page.selectedBrand()),
              QStringLiteral("Showing products from Acme brand"));
    page.selection().clearBrandSelection();
    EXPECT_FALSE(f.products.asked.back().brandId.has_value());
    EXPECT_FALSE(page.selectedBrand().has_value());
}

TEST_F(BillingPageStateTest, InitialDiscountIdsApplyOnceAndWaitOnlyForTheCatalogue) {
    // " 12", "12" and "" give one application of "12".
    {
        PageFixture f;
        f.discountCatalogue = std::vector<zt_core::DiscountPtr>{orderDiscount("12", "Twelve")};
        InitialCartBillingParam initial;
        initial.items = {line(5, 1)};
        initial.discountIds = {" 12", "12", ""};
        BillingPageState& page = f.open(std::make_shared<InitialCartBillingParam>(initial));
        f.firstFrame();
        ASSERT_TRUE(page.initialDiscountsApplied);
        const auto& applied = f.cart().itemState()->appliedDiscounts2;
        ASSERT_TRUE(applied.has_value());
        ASSERT_EQ(applied->size(), 1u);
        EXPECT_EQ(applied->front()->name, QStringLiteral("Twelve"));
    }
    // "-3" alone applies before the catalogue; with "12" waiting nothing applies yet.
    for (const bool alsoTwelve : {false, true}) {
        SCOPED_TRACE(alsoTwelve);
        PageFixture f;
        f.discountGate.close();
        f.discountCatalogue = std::vector<zt_core::DiscountPtr>{orderDiscount("12", "Twelve")};
        InitialCartBillingParam initial;
        initial.items = {line(5, 1)};
        initial.discountIds = alsoTwelve ? QStringList{"-3", "12"} : QStringList{"-3"};
        initial.discounts = {orderDiscount("-3", "Custom")};
        BillingPageState& page = f.open(std::make_shared<InitialCartBillingParam>(initial));
        f.firstFrame();
        EXPECT_EQ(page.initialDiscountsApplied, !alsoTwelve);
        f.discountGate.open();
        ASSERT_TRUE(page.initialDiscountsApplied);
        EXPECT_EQ(f.cart().itemState()->appliedDiscounts2->size(), alsoTwelve ? 2u : 1u);
    }
    // "7" missing from the loaded catalogue takes the prefilled "7".
    {
        PageFixture f;
        InitialCartBillingParam initial;
        initial.items = {line(5, 1)};
        initial.discountIds = {"7"};
        initial.discounts = {orderDiscount("7", "Own seven")};
        f.open(std::make_shared<InitialCartBillingParam>(initial));
        f.firstFrame();
        ASSERT_EQ(f.cart().itemState()->appliedDiscounts2->size(), 1u);
        EXPECT_EQ(f.cart().itemState()->appliedDiscounts2->front()->name, QStringLiteral("Own seven"));
    }
}

TEST_F(BillingPageStateTest, DiscountIdsWithoutLinesWaitForTheFirstLine) {
    PageFixture f;
    f.discountCatalogue = std::vector<zt_core::DiscountPtr>{orderDiscount("12", "Twelve")};
    InitialCartBillingParam initial;
    initial.discountIds = {"12"};
    BillingPageState& page = f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(f.cart().state()));
    EXPECT_FALSE(page.initialDiscountsApplied);
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(5, 1)), 1));
    EXPECT_TRUE(page.initialDiscountsApplied);
    EXPECT_EQ(f.cart().itemState()->appliedDiscounts2->size(), 1u);
}

TEST_F(BillingPageStateTest, AProductChargeTakesTheProductsOfItsLines) {
    PageFixture f;
    f.chargeCatalogue = {charge(4, "ORDER"), charge(3, "product"), charge(8, "PRODUCT")};
    InitialCartBillingParam initial;
    initial.items = {line(5, 1, {"3"}), line(7, 1), line(9, 2, {"3", "4"})};
    initial.chargeIds = {"3", "4", "99"};
    f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    const auto& charges = f.cart().itemState()->appliedCharges;
    ASSERT_TRUE(charges.has_value());
    ASSERT_EQ(charges->size(), 2u);  // in the list's order; "99" dropped
    EXPECT_EQ((*charges)[0].id, QStringLiteral("4"));
    EXPECT_TRUE((*charges)[0].baseIds.isEmpty());
    EXPECT_EQ((*charges)[1].id, QStringLiteral("3"));
    EXPECT_EQ((*charges)[1].baseIds, (QStringList{"5", "9"}));
}

TEST_F(BillingPageStateTest, AHeldOrderRestoresItsLinesWithTheirQuantitiesAndItsCustomer) {
    zt_core::HoldOrder held;
    held.orderID = QStringLiteral("TMP-7");
    // Two stored lines that compare equal: the restore keeps all 5 of them.
    held.productsList = {line(5, 2), line(5, 3), line(8, 1.5)};
    zt_core::SelectedCustomer customer;
    customer.id = 31;
    zt_core::Json meta = {{"customer", customer.toJson()},
                          {"discounts", zt_core::Json::array({zt_core::DiscountJson::toJson(*orderDiscount("12", "Twelve"))})},
                          {"loyaltyId", 4},
                          {"loyaltyPoints", 20.5}};
    held.restoreMeta = meta;
    PageFixture f;
    BillingPageState& page = f.open(std::make_shared<HoldOrderBillingParam>(held));
    f.firstFrame();
    const cart::CartItemState* state = f.cart().itemState();
    ASSERT_NE(state, nullptr);
    double fives = 0;
    for (const auto& l : state->cartItems()) {
        if (l->productId == 5) fives += l->qty;
    }
    EXPECT_DOUBLE_EQ(fives, 5);
    EXPECT_EQ(f.cart().orderId, QStringLiteral("TMP-7"));
    ASSERT_TRUE(state->customer.has_value());
    EXPECT_EQ(state->customer->id, 31);
    EXPECT_EQ(page.holders().selectedCustomer().state()->id, 31);
    ASSERT_TRUE(state->appliedDiscounts2.has_value());
    EXPECT_EQ(state->appliedDiscounts2->front()->id, QStringLiteral("12"));
    EXPECT_EQ(state->loyaltyId, 4);
}

TEST_F(BillingPageStateTest, TheAddBlockAndItsMessagePerPageKind) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        std::optional<zt_core::TableStatus> status;
        bool blocked;
        const char* message;
    };
    InitialCartBillingParam converting;
    converting.sourceQuotationId = QStringLiteral("SQ-1");
    const Row rows[] = {
        {std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::billPrinted, "T 1", 1),
         zt_core::TableStatus::billPrinted, true, "Re-Open Bill to Add Products."},
        {std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, "T 1", 1),
         zt_core::TableStatus::orderRunning, false, "Re-Open Bill to Add Products."},
        {std::make_shared<QsrBillingParam>(QStringLiteral("O1")), zt_core::TableStatus::orderRunning, true,
         "Cannot Add Products. Order is already placed."},
        {std::make_shared<InitialCartBillingParam>(converting), std::nullopt, true, "Cannot Add Products."},
        {nullptr, std::nullopt, false, "Cannot Add Products."},
    };
    for (const Row& row : rows) {
        PageFixture f;
        BillingPageState& page = f.open(row.param, false);
        EXPECT_EQ(page.selection().disableAddProduct(row.status), row.blocked) << row.message;
        EXPECT_EQ(page.selection().blockedMessage(), QString::fromUtf8(row.message));
    }
}

TEST_F(BillingPageStateTest, QuantityLabelsComeFromOneMapPerCartState) {
    cart::CartItemState state;
    zt_core::CartItem kg = line(5, 1.5);
    kg.unit = zt_core::MeasurementUnit{QStringLiteral("Kilogram"), 2, 1, 1};
    state.items->push_back(cart::lineOf(kg));
    state.items->push_back(cart::lineOf(line(5, 2)));
    state.items->push_back(cart::lineOf(line(6, 1200)));
    const auto labels = BillingCatalogueSelection::quantityLabels(state);
    EXPECT_EQ(labels.at(5), QStringLiteral("3.5 Kg"));
    EXPECT_EQ(labels.at(6), QStringLiteral("1.2K"));
    EXPECT_EQ(labels.count(7), 0u);
}

TEST_F(BillingPageStateTest, LeavingKeepsARunningOrderOnly) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        bool keeps;
    };
    const Row rows[] = {
        {std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::empty, "T 1", 1), true},
        {std::make_shared<TakeawayBillingParam>(), true},
        {std::make_shared<QsrBillingParam>(), false},
        {std::make_shared<QsrBillingParam>(QStringLiteral("Q1")), true},
        {nullptr, false},
    };
    for (const Row& row : rows) {
        PageFixture f;
        EXPECT_EQ(f.open(row.param, false).isDedoDodiOrTakeaway(), row.keeps);
    }
}

TEST(BillingParamFamily, TheEntryOpensScanModeOnlyForARetailSaleOnALargeWindow) {
    using zt_core::IndustrySubType;
    const auto table = std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::empty, "T 1", 1);
    const auto salesOrder = std::make_shared<SalesOrderModeBillingParam>();
    const auto held = std::make_shared<HoldOrderBillingParam>(zt_core::HoldOrder{});
    const struct {
        bool enabled, large;
        IndustrySubType subType;
        const BillingParam* param;
        bool scanMode;
    } rows[] = {
        {true, true, IndustrySubType::undefined, nullptr, true},
        {true, true, IndustrySubType::qsr, held.get(), true},
        {false, true, IndustrySubType::undefined, nullptr, false},
        {true, false, IndustrySubType::undefined, nullptr, false},  // 1000 px is not large
        {true, true, IndustrySubType::dedododi, nullptr, false},
        {true, true, IndustrySubType::undefined, table.get(), false},
        {true, true, IndustrySubType::undefined, salesOrder.get(), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(opensScanModeBilling(row.enabled, row.large, row.subType, row.param), row.scanMode);
    }
}

}  // namespace rodi::billing_page_test
