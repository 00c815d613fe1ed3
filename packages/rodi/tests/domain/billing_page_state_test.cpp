// The billing page without its screen: the parameter family, the catalogue,
// channel and lookup state holders over sources that answer when told, and
// the page state driven through a recording host.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/page/billing_barcode_scanning.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_search.h"
#include "rodi/domain/billing/page/product_sort_choice.h"
#include "rodi/domain/billing/page/billing_start_checks.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_channel_selection.h"
#include "rodi/domain/billing/page/billing_header.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

namespace rodi::billing_page_test {

using zt_core::Category;
using zt_core::Product;
using zt_data_source::LoadProductParam;

namespace {

using Gate = zt_testing::CoroutineGate;

// An empty name falls back to "P" and the id, so product(7) is called "P7". The price of 10 is
// shared by all plain products here; the search result "₹10.00" and the variant that sells at the
// product's price both rest on it, so changing it breaks those expectations.
Product product(qint64 id, const QString& name = {}) {
    Product p;
    p.id = id;
    p.name = name.isEmpty() ? QStringLiteral("P%1").arg(id) : name;
    p.price = 10;
    return p;
}

// Ids run on without gaps from the first one: productsFrom(51, 50) gives 51 to 100. Pages built
// this way do not overlap as long as their starting ids lie at least a page apart.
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

// No order types and an empty text of order types are two different inputs, and the channel tests
// use both. The id -1 is a legal argument too: it makes the channel that prices without a pricing
// context.
zt_database::Channel channel(qint64 id, std::optional<QString> orderTypes = std::nullopt,
                             std::optional<qint64> priceList = std::nullopt) {
    zt_database::Channel c;
    c.channelID = id;
    c.channelName = QStringLiteral("C%1").arg(id);
    c.orderTypes = std::move(orderTypes);
    c.priceListID = priceList;
    return c;
}

// The charge ids on a line tie it to product charges: the charge test reads them to work out which
// products a charge covers. The price is 10 unless the caller changes the returned line.
zt_core::CartItem line(qint64 productId, double qty, QStringList chargeIds = {}) {
    zt_core::CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Item %1").arg(productId);
    c.qty = qty;
    c.price = 10;
    c.chargeIds = std::move(chargeIds);
    return c;
}

// Sets no coupon code, and the coupon tests depend on that: such a discount counts as a manual
// one, stays in the cart when coupons are released, and causes no release call itself.
zt_core::DiscountPtr orderDiscount(const char* id, const char* name) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromUtf8(id);
    d->name = QString::fromUtf8(name);
    return d;
}

// The level is stored exactly as given, with its case, so that a test can offer both "product" and
// "PRODUCT" and show that the page treats the level without regard to case.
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
    // Grows by one for each query, also for one still waiting at the gate or about to fail. Its
    // size therefore tells how often the cubit asked, not how often it was answered.
    std::vector<LoadProductParam> asked;
    // By default each page is full: page 1 gives ids 1 to 50, page 2 gives 51 to 100, and a query
    // without a page request gets the ids of page 1. The page size is fixed at 50 here and does
    // not follow the limit in the request.
    std::function<std::vector<Product>(const LoadProductParam&)> answer = [](const LoadProductParam& p) {
        return productsFrom(p.pageRequest ? (p.pageRequest->page - 1) * 50 + 1 : 1, 50);
    };
    Gate gate;
    // Read after the gate, unlike `answer`, so a test can still turn a query that is already
    // waiting into a failure.
    std::optional<QString> failWith;

    // The returned function keeps a pointer to this object, so the source has to outlive the cubit
    // that uses it. The lambda is not a coroutine itself; it hands `this` to a static one as a
    // parameter. The pointer then lives in the coroutine's own frame, and a suspended query does
    // not depend on the lambda object still existing.
    BillingProductCubit::Source source() {
        return [this](LoadProductParam param) { return run(this, std::move(param)); };
    }
    static QCoro::Task<zt_core::Resource<std::vector<Product>>> run(ProductSource* self, LoadProductParam param) {
        // Recorded before the wait, so a test with a closed gate can already count the query and
        // look at its parameters.
        self->asked.push_back(param);
        // The page is worked out before the gate as well. Replacing `answer` while a query waits
        // changes the next query, not the waiting one, which is what makes a late answer carry its
        // old content.
        const std::vector<Product> page = self->answer(param);
        co_await self->gate.wait();
        if (self->failWith) co_return zt_core::Error<std::vector<Product>>{*self->failWith, -1};
        co_return zt_core::Result<std::vector<Product>>{page};
    }
};

// Records what the page asks of its screen; the guards answer as set.
class RecordingHost : public BillingPageHost {
public:
    // `shown` stands for the screen still being there. Tests set it to false between a question
    // and its answer, to check that the page state looks again after each wait before it touches
    // the host.
    bool shown = true;
    bool large = true;
    bool counterAnswer = true;
    bool dayShiftAnswer = true;
    // Open from the start, so the counter question is answered at once unless a test closes the
    // gate before the first frame.
    Gate counterGate;
    // One log shared by nearly all host calls, in the order they came. Tests compare it as a
    // whole, which proves both the order and that nothing else was asked. They clear it just
    // before the step they look at, because opening a page writes to it as well.
    std::vector<QString> calls;
    std::vector<QString> snacks;
    int closes = 0;
    int scrolledTo = -1;

    bool stillShown() const override { return shown; }
    bool isLargeWindow() const override { return large; }
    // A message goes into both lists: `snacks` for its text alone, `calls` with the prefix
    // "snack:" for its place among the other calls. A test that clears one of them has to decide
    // about the other. The kind of the message is not recorded.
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
    // Writes "counter" before the gate and "counterAnswered" after it. With the gate closed a test
    // can thus tell that the question was put while its answer is still open. `counterAnswer` is
    // read after the gate, so it may be changed until then.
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

    // The scan and search hand-overs.
    std::vector<BarcodeAddition> added;
    std::vector<qint64> tapped;
    // Left unset it stands for a dialog closed without a choice.
    std::optional<qint64> choose;  // the product the choice dialog answers with
    std::vector<std::pair<qint64, std::size_t>> variantPages;
    void tapProduct(const Product& p) override {
        tapped.push_back(p.id);
        calls.push_back(QStringLiteral("tap:%1").arg(p.id));
    }
    void addScannedProduct(const BarcodeAddition& addition) override { added.push_back(addition); }
    // Logs how many products were offered, then answers with the one whose id equals `choose`. If
    // `choose` is unset or names a product that was not offered, the loop runs out and the answer
    // is empty, as after a cancelled dialog.
    QCoro::Task<std::optional<Product>> chooseScannedProduct(std::vector<Product> products) override {
        calls.push_back(QStringLiteral("choose:%1").arg(products.size()));
        for (const Product& p : products) {
            if (choose && p.id == *choose) co_return p;
        }
        co_return std::nullopt;
    }
    // Keeps the product id and the number of variants, not the variants themselves: two variants
    // of product 6 are recorded as {6, 2}.
    void openBatchVariantPage(const Product& p, std::vector<zt_core::BatchVariant> variants) override {
        variantPages.emplace_back(p.id, variants.size());
    }
    void openOrderDetail(const QString& id) override { calls.push_back(QStringLiteral("orderDetail:") + id); }
    void openTransactions() override { calls.push_back(QStringLiteral("transactions")); }

    // The cart options' screens: each call is recorded; the option menu
    // answers `nextAnswer`, "Clear Cart" `clearAnswer`.
    CartOptionAnswer nextAnswer;
    // False stands for "Cancel", so a test that forgets to set it sees the cart keep its lines.
    bool clearAnswer = false;
    bool suggestionAnswer = true;
    // Counted apart from `calls` on purpose of the comparisons: each cart run closes the sheet,
    // and an entry per run would upset the exact call lists of the tests that add lines.
    int sheetCloses = 0;
    // The answer is not used up by the call. `nextAnswer` stays in force for later options until a
    // test replaces it, and its default is the empty answer, which changes nothing in the cart.
    QCoro::Task<CartOptionAnswer> runCartOption(QString label) override {
        calls.push_back(QStringLiteral("option:") + label);
        co_return nextAnswer;
    }
    QCoro::Task<CartOptionAnswer> openMoreOptionCart() override {
        calls.push_back(QStringLiteral("moreSheet"));
        co_return nextAnswer;
    }
    QCoro::Task<bool> holdSale() override {
        calls.push_back(QStringLiteral("hold"));
        co_return true;
    }
    QCoro::Task<bool> confirmClearCart() override {
        calls.push_back(QStringLiteral("confirmClear"));
        co_return clearAnswer;
    }
    // Both arguments end up in the text as numbers, so "suggest:0:1" is a sale that may be put on
    // hold and "suggest:0:0" a sale that may not.
    QCoro::Task<bool> showClearCartSuggestion(BillingMode mode, bool canHold) override {
        calls.push_back(QStringLiteral("suggest:%1:%2").arg(static_cast<int>(mode)).arg(canHold));
        co_return suggestionAnswer;
    }
    void focusSearch() override { calls.push_back(QStringLiteral("focusSearch")); }
    void openAddCustomer() override { calls.push_back(QStringLiteral("addCustomer")); }
    // The kind is logged as its number; the cash shortcut shows up as "quickPay:0". Reordering the
    // enum would change these texts.
    void quickPay(QuickPayKind kind) override { calls.push_back(QStringLiteral("quickPay:%1").arg(static_cast<int>(kind))); }
    void proceed() override { calls.push_back(QStringLiteral("proceed")); }
    void navigateToPayment() override { calls.push_back(QStringLiteral("payment")); }
    void navigateToCartPage() override { calls.push_back(QStringLiteral("cartPage")); }
    QCoro::Task<void> startProformaFlow() override {
        calls.push_back(QStringLiteral("proforma"));
        co_return;
    }
    void scheduleUpdateOrderSync() override { calls.push_back(QStringLiteral("orderSync")); }
    QCoro::Task<void> printSplitBills(QVariant jobs) override {
        calls.push_back(QStringLiteral("splitBills:") + jobs.toString());
        co_return;
    }
    void closePriceDetailSheet() override { ++sheetCloses; }
    void onUserLogout() override { calls.push_back(QStringLiteral("userLogout")); }
    void onMasterLogout() override { calls.push_back(QStringLiteral("masterLogout")); }
};

// A successful read with an empty list, not a failure. The sub-category holder tells the two
// apart, and for this answer it goes to its empty state.
QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> noSubCategories(qint64) {
    co_return zt_core::Result<std::vector<zt_core::SubCategory>>{{}};
}
// Two channels without order types, so they pass the filter of any page type. Neither has a price
// list, so a customer's price list finds no match among them.
QCoro::Task<std::vector<zt_database::Channel>> someChannels() {
    co_return std::vector<zt_database::Channel>{channel(1), channel(-1)};
}
QCoro::Task<int> noHeldOrders() { co_return 0; }

// The priced view's tax list, answering when the gate opens.
class PageTaxes : public zt_data_source::TaxChargesRepository {
public:
    // Closing this gate holds back the tax list and with it the price calculation of the cart.
    // Several cart changes can then pile up before the first of them is priced.
    Gate gate;
    // The body has no co_await or co_return, so this is an ordinary function and not a coroutine.
    // The exception leaves at the call itself instead of waiting in a task until somebody awaits
    // it, and an unexpected use shows at once. The other throwing overrides below work the same
    // way.
    QCoro::Task<zt_core::TaxChargeResponse> getTaxAndChargesFromNetwork(qint64) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<qint64> replaceTaxesAndCharges(zt_core::TaxChargeResponse) override {
        throw std::logic_error("unused");
    }
    // The one read the calculation needs. It yields a single tax of 2.5 percent once the gate is
    // open.
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxes() override {
        co_await gate.wait();
        co_return std::vector<zt_core::TaxData>{zt_testing::taxRecord(1, "CGST 2.5%", 2.5)};
    }
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxesByIds(std::vector<qint64>) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<zt_core::ChargeData>> getCharges(std::optional<QString>) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<zt_core::ChargeData> getChargeByChargeId(qint64) override { throw std::logic_error("unused"); }
};

// A page over in-memory sources; the catalogues answer at once unless the
// test replaces them.
struct PageFixture {
    // Declared before `page`, so the page, which calls back into the host, is destroyed first.
    RecordingHost host;
    ProductSource products;
    std::vector<qint64> subCategoryRequests;
    // The default is a catalogue that was loaded and is empty, which is not the same as no
    // catalogue. The value is read after `discountGate`, so it can still be changed while the page
    // waits.
    std::optional<std::vector<zt_core::DiscountPtr>> discountCatalogue = std::vector<zt_core::DiscountPtr>{};
    std::vector<zt_core::ChargeData> chargeCatalogue;
    Gate discountGate;
    // Shared because the pricing sources hold it as well. The fixture keeps its own pointer so
    // that a test can close the gate of the very object the page prices with.
    std::shared_ptr<PageTaxes> taxes = std::make_shared<PageTaxes>();
    std::unique_ptr<BillingPageState> page;
    // The search's lists and the barcode look-ups, by code; a code in
    // `slowCodes` answers only when `barcodeGate` opens.
    std::vector<Category> searchCategories;
    bool categoriesFail = false;
    // Counts attempts, failed ones included. The category column adds to it when the page opens,
    // so tests compare it with an earlier reading and not with a fixed number.
    int categoryReads = 0;
    std::vector<zt_core::SubCategory> searchSubCategories;
    std::vector<zt_core::Brand> searchBrands;
    std::map<QString, BarcodeSearchResult> codes;
    std::set<QString> slowCodes;
    std::vector<QString> lookedUp;
    Gate barcodeGate;

    // The functions capture this fixture and look at its fields when they are called, not when the
    // page is built. Catalogue lists, bar codes and failure flags may therefore be set before or
    // after open(). In return the fixture must stay at its address while the page lives: it cannot
    // be moved or copied under a running page.
    BillingCatalogueSources sources() {
        BillingCatalogueSources s;
        s.categories = [this] { return categoriesOf(this); };
        // Notes the category before answering with nothing. The value -1 in this list comes from a
        // selection that was cleared, not from a category the cashier tapped.
        s.subCategories = [this](qint64 id) {
            subCategoryRequests.push_back(id);
            return noSubCategories(id);
        };
        s.products = products.source();
        s.channels = someChannels;
        s.holdOrderCount = noHeldOrders;
        s.discounts = [this] { return discounts(this); };
        s.charges = [this] { return charges(this); };
        // Builds new calculation sources on each call, yet they all wrap the same `taxes` object,
        // so its gate works on whichever calculation is running.
        s.pricing = [this] {
            cart::CalculateCartSources p;
            p.taxes = std::make_shared<GetTaxesUseCase>(taxes);
            p.settings = zt_core::CartPricingSettings{};
            p.mandateHsn = false;
            return p;
        };
        s.allSubCategories = [this] { return subCategoriesOfSearch(this); };
        s.brands = [this] { return brandsOfSearch(this); };
        // Answers by code alone; the kind of source, the pricing context and the way of matching
        // are ignored. A test of how those are passed on would need its own source.
        s.barcode = [this](QString code, zt_data_source::ProductDaoSource, std::optional<zt_core::PricingSessionContext>,
                           zt_database::BarcodeMatch) {
            return lookUp(this, std::move(code));
        };
        return s;
    }
    // The category column and the search read the same source.
    static QCoro::Task<zt_core::Resource<std::vector<Category>>> categoriesOf(PageFixture* self) {
        // Raised before the failure check, so a failed read counts like any other.
        ++self->categoryReads;
        if (self->categoriesFail) co_return zt_core::Error<std::vector<Category>>{QStringLiteral("no table"), -1};
        co_return zt_core::Result<std::vector<Category>>{self->searchCategories};
    }
    static QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> subCategoriesOfSearch(PageFixture* self) {
        co_return zt_core::Result<std::vector<zt_core::SubCategory>>{self->searchSubCategories};
    }
    static QCoro::Task<std::vector<zt_core::Brand>> brandsOfSearch(PageFixture* self) { co_return self->searchBrands; }
    static QCoro::Task<BarcodeSearchResult> lookUp(PageFixture* self, QString code) {
        // Written before the wait. A code found here was really asked for, while a scan that still
        // stands in the page's queue does not appear.
        self->lookedUp.push_back(code);
        // Other codes pass even while the gate is closed. A slow scan and a quick one can thus be
        // mixed in one test, which would show an answer overtaking an earlier one.
        if (self->slowCodes.count(code)) co_await self->barcodeGate.wait();
        const auto hit = self->codes.find(code);
        // A code that was not set up answers "no result" rather than an error. Both branches need
        // the same type, hence the explicit BarcodeSearchResult around the first.
        co_return hit == self->codes.end() ? BarcodeSearchResult{BarcodeNoResult{}} : hit->second;
    }
    static QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> discounts(PageFixture* self) {
        // A closed gate stands for a catalogue that is still loading. The prefilled discounts of
        // the page wait for this answer, so the gate decides when they can be applied.
        co_await self->discountGate.wait();
        co_return self->discountCatalogue;
    }
    // Has no gate, so the charge list is there before the first frame and prefilled charges need
    // no waiting.
    static QCoro::Task<std::optional<std::vector<zt_core::ChargeData>>> charges(PageFixture* self) {
        co_return self->chargeCatalogue;
    }

    // `init` false: the state only, nothing loaded (a restaurant page would
    // load its running order).
    BillingPageState& open(std::shared_ptr<const BillingParam> param = nullptr, bool init = true) {
        // The sources are made anew for each page, and a second open() on the same fixture
        // destroys the page before. References handed out earlier are then dangling.
        page = std::make_unique<BillingPageState>(std::move(param), host, sources());
        if (init) page->initState();
        return *page;
    }
    // Returns when the start checks that the page waits for are done. The counter question is not
    // one of them: with `counterGate` closed this still comes back, and the counter's answer is
    // handled later.
    void firstFrame() { zt_testing::await(page->afterFirstFrame()); }
    // Goes through `page`, so it needs an earlier open(); before that the pointer is null.
    cart::CartBloc& cart() { return page->holders().cart(); }
};

// One text per line in cart order, such as "5x2" for two of product 5 and "2x0.5" for half of
// product 2. An empty cart has no item state and gives an empty list, so a comparison with a
// filled list fails instead of crashing.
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
    // The title depends on the kind of page; the room name plays a part for the table only, where
    // " Table 7 " becomes "T.7". The held order is the one row that is neither dine-in, take-away
    // nor a restaurant order, and it takes the title of a new sale.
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

// The name is trimmed and split at single blanks. With two or more parts the result is the first
// letter in upper case, a dot and the second part unchanged: "hall a window" gives "H.a" and the
// third word is dropped. With one part nothing is shortened.
TEST(BillingParamFamily, FormatRoomTakesTheFirstLetterAndTheSecondWord) {
    const std::pair<const char*, const char*> rows[] = {
        {"   ", ""}, {"T1", "T1"}, {" Table 7 ", "T.7"}, {"hall a window", "H.a"},
        {"table 12", "T.12"}, {"Floor 1 Table 5", "F.1"},
        {" T1 ", " T1 "},  // one part: the name as given, untrimmed
        {"a  b", "A."},    // a double blank makes an empty second part
    };
    for (const auto& [name, title] : rows) EXPECT_EQ(formatRoom(QString::fromUtf8(name)), QString::fromUtf8(title)) << name;
}

// Three codes lead to a mode of their own. An empty or unknown code falls back to a sale, so a
// held order with a code this program does not know still opens.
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

// Stock is checked by mode and not by page kind: the same prefilled page checks it as a sale and
// leaves it out as a sales order.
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
    // The way back is not symmetrical. A sale is written as "ORDER", but reading "ORDER" yields no
    // transaction type, so a caller has to take the empty answer as a plain sale.
    EXPECT_EQ(orderTransactionTypeFromCode(QStringLiteral("ORDER")), std::nullopt);
}

// ---- the catalogue holders ----

TEST(BillingCatalogueHolders, CategoriesComeSortedBehindAll) {
    // The rows cover the three steps of the sort. Sort orders other than 0 come first in rising
    // order, negative ones included: -1, 1, 2. Rows with 0 count as unplaced and follow by name
    // without regard to case, so "Alpha" stands before "beta" and "zero", although "zero" comes
    // first in the table.
    std::vector<Category> stored{category(1, "zero", 0), category(2, "two", 2), category(3, "minus", -1),
                                 category(4, "one", 1), category(5, "beta", 0), category(6, "Alpha", 0)};
    // The outer lambda only calls the inner one, which is the coroutine. The inner lambda captures
    // nothing and takes the rows by value, so they live in its frame and the task does not refer
    // to a lambda object that is gone. It also reads `stored` anew at each call, which lets the
    // test empty the table below. The other stub sources in these tests follow the same pattern.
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
    // The "All" entry is made by the holder and is not in the table. Its id -1 marks it wherever a
    // category id is expected.
    EXPECT_EQ(result.categories.front().id, -1);
    EXPECT_EQ(result.categories.front().imageLocation, QStringLiteral("all_category.svg"));

    // An empty table still ends in the result state with the "All" entry alone. The sub-category
    // holder differs: with no rows it goes to an empty state and shows no "All" chip.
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
    // Returns nothing to wait for, so the test spins until the state arrives. The same holds for
    // the second call below, where the state has to move on from empty to a result.
    cubit.getSubCategoriesByCategoryId(4);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingSubCategoryEmpty>(cubit.state()); }));

    stored = {zt_core::SubCategory{9, 4, QStringLiteral("Cold")}, zt_core::SubCategory{8, 4, QStringLiteral("Hot")}};
    cubit.getSubCategoriesByCategoryId(4);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingSubCategoryResult>(cubit.state()); }));
    const auto& chips = std::get<BillingSubCategoryResult>(cubit.state()).subCategories;
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0].id, -1);
    // The "All" chip carries the category that was asked for. Tapping it can thus still narrow the
    // products to category 4, although its own id is -1.
    EXPECT_EQ(chips[0].categoryId, 4);
    EXPECT_EQ(chips[0].name, QStringLiteral("All"));
    EXPECT_EQ(chips[1].name, QStringLiteral("Cold"));  // table order, not sorted
}

TEST(BillingCatalogueHolders, ProductPagesAccumulateUpToTheCap) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    // There is no earlier query to continue, so neither a page number nor a filter is known.
    cubit.loadMore();  // before any query: nothing
    EXPECT_TRUE(source.asked.empty());

    LoadProductParam first;
    // Page numbers start at 1. Fifty is also the number of products the stub returns for each
    // page, so the first page counts as full.
    first.pageRequest = zt_core::PageRequest{1, 50};
    zt_testing::await(cubit.getProducts(first));
    ASSERT_TRUE(std::holds_alternative<BillingProductResult>(cubit.state()));
    EXPECT_EQ(cubit.products()->size(), 50u);

    // A second page with nothing keeps the first page's 50.
    source.answer = [](const LoadProductParam&) { return std::vector<Product>{}; };
    // Asks for page 2. An empty later page is a result like any other and not "no result", which
    // is kept for an empty first page. The page number moves on even though no product was added.
    cubit.loadMore();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<BillingProductResult>(cubit.state()); }));
    EXPECT_EQ(cubit.products()->size(), 50u);
    EXPECT_EQ(cubit.currentPage(), 2);

    // While a page loads, a further loadMore asks nothing.
    source.gate.close();
    // Third query in all, after pages 1 and 2. It waits at the closed gate, so the next loadMore
    // meets a load in progress and must be dropped; otherwise the same page would be asked for
    // twice and its products would appear twice.
    cubit.loadMore();
    EXPECT_TRUE(std::holds_alternative<BillingProductLoadingMore>(cubit.state()));
    cubit.loadMore();
    EXPECT_EQ(source.asked.size(), 3u);
    source.gate.open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !std::holds_alternative<BillingProductLoadingMore>(cubit.state()); }));

    // Page 3 was the last: a fourth is never asked for.
    cubit.loadMore();
    // Still three queries. Page 2 was empty and page 3 was asked for all the same, so it is the
    // page count that ends the paging and not an empty answer. With 50 products a page the grid
    // holds at most 150.
    EXPECT_EQ(source.asked.size(), 3u);
    EXPECT_EQ(source.asked.back().pageRequest->page, 3);
}

TEST(BillingCatalogueHolders, AnEmptyFirstPageIsNoResultAndAFailureKeepsTheList) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    zt_testing::await(cubit.getProducts(LoadProductParam{}));
    ASSERT_EQ(cubit.products()->size(), 50u);
    source.failWith = QStringLiteral("disk gone");
    // Asks for a later page, so the 50 products already shown belong to the same query and stay
    // behind the error. The list can therefore be filled while the state is an error; readers of
    // products() must not take one from the other.
    zt_testing::await(cubit.getProducts(LoadProductParam{}.nextPage()));
    ASSERT_TRUE(std::holds_alternative<BillingProductError>(cubit.state()));
    EXPECT_EQ(std::get<BillingProductError>(cubit.state()).message, QStringLiteral("disk gone"));
    EXPECT_EQ(cubit.products()->size(), 50u);

    source.failWith.reset();
    source.answer = [](const LoadProductParam&) { return std::vector<Product>{}; };
    // A new first page replaces the old list, so an empty answer now means that the query as a
    // whole found nothing.
    zt_testing::await(cubit.getProducts(LoadProductParam{}));
    EXPECT_TRUE(std::holds_alternative<BillingProductNoResult>(cubit.state()));
}

// The answer of a query that a newer first-page query replaced must never
// reach the grid, whether it was a first page or a later one.
TEST(BillingCatalogueHolders, AnAnswerOvertakenByANewerFirstPageIsDropped) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    // The ids tell which query a product came from: category times 1000 plus page times 100. Page
    // 2 of category 1 starts at 1200 and page 1 of category 2 at 2100, so the last check proves
    // which answer reached the grid.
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
    // Started without being awaited: awaiting it here would block, since the gate that has to open
    // is opened further down by this same test.
    zt_logging::runGuarded(cubit.getProducts(food));  // delayed too
    ASSERT_EQ(source.gate.waiting(), 2u);
    // Lets go the query that has waited longest, which is the old one. The state stays at loading
    // and the list stays empty, because the answer belongs to a query that is no longer the
    // current one.
    source.gate.releaseOne();  // the late drinks page arrives first
    EXPECT_TRUE(std::holds_alternative<BillingProductLoading>(cubit.state()));
    EXPECT_TRUE(cubit.products()->empty());
    // The waiting query resumes inside this call, so the result can be checked right after it
    // without spinning.
    source.gate.open();
    ASSERT_TRUE(std::holds_alternative<BillingProductResult>(cubit.state()));
    ASSERT_EQ(cubit.products()->size(), 50u);
    EXPECT_EQ(cubit.products()->front().id, 2100);
}

TEST(BillingCatalogueHolders, SearchOfBlankTextAsksNothing) {
    ProductSource source;
    BillingProductCubit cubit(source.source());
    // Text of blanks alone is answered with an empty list before the source is reached. Without
    // this check the query would run with no useful filter.
    EXPECT_TRUE(zt_testing::await(cubit.search(QStringLiteral("   "), zt_data_source::ProductDaoSource::billing)).empty());
    EXPECT_TRUE(source.asked.empty());
    const auto found = zt_testing::await(cubit.search(QStringLiteral(" tea"), zt_data_source::ProductDaoSource::billing));
    EXPECT_EQ(found.size(), 50u);
    ASSERT_EQ(source.asked.size(), 1u);
    EXPECT_EQ(source.asked[0].searchText, QStringLiteral(" tea"));  // untrimmed
    EXPECT_FALSE(source.asked[0].pageRequest.has_value());
    // A search hands its products straight to the caller and leaves the state alone, so the grid
    // behind the search field keeps what it showed.
    EXPECT_TRUE(std::holds_alternative<BillingProductInitial>(cubit.state()));
}

TEST(BillingCatalogueHolders, ChannelsOfAnOrderTypeAndThePriceListChoice) {
    // The rows cover each form of the order type field: empty, absent, one type and a list of
    // types. An empty or absent field means the channel serves every type. For TAKE_AWAY channels
    // 1, 2 and 5 pass for that reason, 4 passes through its list, and 3 is dropped.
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
    // This is the manual choice the automatic ones below must give back. It is made before any
    // price list comes into play.
    cubit.selectChannel(channel(2));

    cubit.autoSelectChannelByPriceList(std::nullopt);  // no pick in force: nothing changes
    // A price list that no channel carries leaves the manual choice standing instead of clearing
    // it.
    cubit.autoSelectChannelByPriceList(42);            // no channel carries it
    EXPECT_EQ(cubit.selectedChannel()->channelID, 2);

    cubit.autoSelectChannelByPriceList(7);
    EXPECT_EQ(cubit.selectedChannel()->channelID, 4);
    EXPECT_TRUE(std::get<BillingChannelLoaded>(cubit.state()).isAutoSelected);
    // A second automatic choice follows directly on the first. The remembered channel must stay
    // the manual one, 2, and not become 4; otherwise the step back below would land on a channel
    // the cashier did not pick.
    cubit.autoSelectChannelByPriceList(9);
    EXPECT_EQ(cubit.selectedChannel()->channelID, 5);
    // An absent price list now undoes the automatic choice, whereas the same call further up did
    // nothing. The difference is that an automatic choice is in force. The remembered channel is
    // then cleared, so it cannot be restored a second time.
    cubit.autoSelectChannelByPriceList(std::nullopt);  // the cashier's own choice comes back
    const auto& back = std::get<BillingChannelLoaded>(cubit.state());
    EXPECT_EQ(back.selectedChannel->channelID, 2);
    EXPECT_FALSE(back.isAutoSelected);
    EXPECT_FALSE(back.previousChannel.has_value());
}

TEST(BillingCatalogueHolders, BarcodeAnswersOneStatePerLookup) {
    int lookups = 0;
    // Copied when the look-up is called, so each assignment below sets the answer of the following
    // look-up.
    BarcodeSearchResult next = BarcodeNoResult{};
    BarcodeProductCubit cubit([&](QString, zt_data_source::ProductDaoSource, std::optional<zt_core::PricingSessionContext>,
                                  zt_database::BarcodeMatch) -> QCoro::Task<BarcodeSearchResult> {
        ++lookups;
        return [](BarcodeSearchResult r) -> QCoro::Task<BarcodeSearchResult> { co_return r; }(next);
    });
    // An empty code gets its own state without a look-up, which the counter proves. A reader of
    // the state can therefore tell "nothing scanned" from "nothing found".
    zt_testing::await(cubit.findProducts(QString(), zt_data_source::ProductDaoSource::billing));
    EXPECT_TRUE(std::holds_alternative<EmptyBarcodeResult>(cubit.state()));
    EXPECT_EQ(lookups, 0);

    zt_core::BatchVariant a, b;
    a.id = 1;
    b.id = 2;
    // Two variants make a list to choose from, while the single product further down goes straight
    // to the state that adds it to the cart.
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
    // The order matters. The store is opened on its file first, then the preferences are made and
    // emptied, and only then registered, so code that fetches them from the service locator finds
    // a ready and empty store. This runs before each test, so a stored bill or sort choice does
    // not leak into the next one.
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    // Runs before the members are destroyed, so the store is closed while its folder still exists.
    void TearDown() override { zt_core::SharedPrefImpl::close(); }

    // Declared before `prefs`, so the folder goes away after the preferences.
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

TEST_F(BillingPageStateTest, PricingContextOfTheChannel) {
    // The channel with id -1 gives no context at all. That differs from having no channel chosen,
    // which below gives a context without channel id and config.
    EXPECT_EQ(BillingCatalogueLoader::pricingContextOf(channel(-1), std::nullopt), std::nullopt);

    zt_database::Channel c = channel(3, std::nullopt, 11);
    // Two fields differ only in the case of one letter, "For" and "for", and are set to opposite
    // values here. The check below expects false, so it is the second, with the small "f", that
    // decides about the charges. Mixing them up still compiles.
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

    // Without a channel the context exists, so a customer could still be priced, but it claims no
    // channel and carries no channel rules.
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
    // No parameter and a held order ask for the channels of all types. A table asks for dine-in.
    // Home delivery has no code of its own here and uses the one for take-away.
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
    // Opening asks for the products exactly once: page 1 of 50 with no category. Loading the
    // channels does not cause a second read, because no channel gets selected by it.
    ASSERT_EQ(f.products.asked.size(), 1u);
    const LoadProductParam& asked = f.products.asked[0];
    EXPECT_EQ(asked.pageRequest->page, 1);
    EXPECT_EQ(asked.pageRequest->limit, 50);
    EXPECT_FALSE(asked.categoryId.has_value());
    // The sources answer without waiting, so these states are settled when open() returns and need
    // no spinning.
    EXPECT_TRUE(std::holds_alternative<BillingChannelLoaded>(page.holders().channels().state()));
    EXPECT_TRUE(std::holds_alternative<BillingCategoryResult>(page.holders().categories().state()));
}

TEST_F(BillingPageStateTest, TheGridPagesAtItsExactEndOnly) {
    PageFixture f;
    BillingPageState& page = f.open();
    // One unit before the end loads nothing, and the end itself loads page 2. There is no reading
    // ahead, so the numbers must reach the page unrounded.
    page.catalogue().onGridScrolled(999, 1000);
    EXPECT_EQ(f.products.asked.size(), 1u);
    page.catalogue().onGridScrolled(1000, 1000);
    ASSERT_EQ(f.products.asked.size(), 2u);
    EXPECT_EQ(f.products.asked[1].pageRequest->page, 2);
}

TEST_F(BillingPageStateTest, StartChecksRunInOrderWithTheCounterNotAwaited) {
    PageFixture f;
    // Closed before the page opens, since the question is put during the first frame.
    f.host.counterGate.close();
    InitialCartBillingParam initial;
    initial.items = {line(5, 2)};
    f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    // "counterAnswered" is absent while "dayShift" is there, which proves that the page went on
    // without the counter's answer. Only the order of asking is fixed.
    EXPECT_EQ(f.host.calls, (std::vector<QString>{"mandatorySync", "counter", "dayShift"}));
    EXPECT_EQ(lineSummary(f.cart()), QStringList{"5x2"});  // initialised before the counter answered
    // The late answer is yes, and it must not close the page or disturb the cart that is already
    // filled.
    f.host.counterGate.open();
    EXPECT_EQ(f.host.closes, 0);
}

TEST_F(BillingPageStateTest, NoCounterShowsItsSnackAndClosesThePage) {
    PageFixture f;
    f.host.counterAnswer = false;
    f.open();
    f.firstFrame();
    // A refused counter leads to two steps, message and then closing. With the counter gate open
    // both have happened when firstFrame() returns.
    EXPECT_EQ(f.host.snacks, std::vector<QString>{"Counter is not selected"});
    EXPECT_EQ(f.host.closes, 1);
    // A page already gone shows nothing more.
    PageFixture gone;
    gone.host.counterAnswer = false;
    gone.host.counterGate.close();
    gone.open();
    gone.firstFrame();
    // The page goes away between the question and its answer. The handler has to ask the host
    // again after the wait; without that it would show a message and close a page that is not
    // there any more.
    gone.host.shown = false;
    gone.host.counterGate.open();
    EXPECT_TRUE(gone.host.snacks.empty());
    EXPECT_EQ(gone.host.closes, 0);
}

TEST_F(BillingPageStateTest, ARefusedShiftNeverInitialisesTheCart) {
    PageFixture f;
    // The shift is asked after the sync and the counter. A no stops the start before the prefilled
    // lines reach the cart, so the cart stays in its empty state although the parameter holds two
    // of product 5.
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
    // Selecting sends its own product query for category 4. The count is taken after it, so what
    // follows measures the refresh alone.
    page.categorySelection.select(category(4, "Tea", 1));
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(9, 1)), 1));
    const std::size_t before = f.products.asked.size();
    EXPECT_EQ(f.products.asked.back().categoryId, 4);
    // Stands for a category list the search has kept. After a sync it may be out of date, so the
    // refresh has to drop it.
    page.searchableCategories = std::vector<Category>{category(4, "Tea", 1)};
    SyncRefreshBus::notifyManualSyncCompleted();
    EXPECT_EQ(f.products.asked.size(), before) << "the bus delivers on the next turn of the event loop";
    QCoreApplication::processEvents();
    ASSERT_EQ(f.products.asked.size(), before + 1);
    // The refresh asks for the products without a category although category 4 stays selected.
    // Selection and query therefore do not agree after a sync; this is the behaviour the test pins
    // down.
    EXPECT_FALSE(f.products.asked.back().categoryId.has_value());
    EXPECT_EQ(page.categorySelection.state().selected->id, 4);
    EXPECT_EQ(lineSummary(f.cart()), QStringList{"9x1"});
    EXPECT_FALSE(page.searchableCategories.has_value());
}

TEST_F(BillingPageStateTest, TheCashiersCategoryTapLoadsItsChipsAndProductsAndACodeSelectionIsSkipped) {
    PageFixture f;
    BillingPageState& page = f.open();
    // A single selection sets off three things: the chips of category 4, its products, and
    // clearing the search text.
    page.categorySelection.select(category(4, "Tea", 1));
    EXPECT_EQ(f.subCategoryRequests.back(), 4);
    EXPECT_EQ(f.products.asked.back().categoryId, 4);
    EXPECT_EQ(f.host.calls.back(), QStringLiteral("clearSearch"));

    // The -1 of the "All" chip is passed on as it is, together with the category, and not turned
    // into an absent sub-category.
    page.subCategorySelection.select(zt_core::SubCategory{-1, 4, QStringLiteral("All")});
    EXPECT_EQ(f.products.asked.back().subCategoryId, -1);
    EXPECT_EQ(f.products.asked.back().categoryId, 4);

    // Choosing a brand clears the category by code. That change also raises selection events,
    // which would load category products over the brand's. The skip counters swallow them, and
    // both must be back at 0 afterwards; a leftover count would swallow the cashier's next real
    // tap.
    page.selection().applyBrandSelection(zt_core::Brand{3, QStringLiteral("Acme")});
    EXPECT_EQ(page.skipCategorySelectionEvents, 0);
    EXPECT_EQ(page.skipSubCategorySelectionEvents, 0);
    EXPECT_FALSE(page.categorySelection.state().selected.has_value());
    EXPECT_EQ(f.subCategoryRequests.back(), -1);
    EXPECT_EQ(f.products.asked.back().brandId, 3);
    EXPECT_EQ(BillingCatalogueSelection::brandBannerText(*page.selectedBrand()),
              QStringLiteral("Showing products from Acme brand"));
    // Asks again without a brand. As the category was cleared when the brand was chosen, it does
    // not come back here.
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
        // Ids are trimmed, empty ones dropped and repeated ones merged before anything is looked
        // up. The size check of 1 below would give 2 if " 12" and "12" were taken as different.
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
        // Holds the catalogue back over the first frame, so the test can see what is applied
        // without it.
        f.discountGate.close();
        f.discountCatalogue = std::vector<zt_core::DiscountPtr>{orderDiscount("12", "Twelve")};
        InitialCartBillingParam initial;
        initial.items = {line(5, 1)};
        // "-3" can be served from the discounts the parameter brings, "12" needs the catalogue.
        // The set is applied in one go: when one id has to wait, "-3" waits with it, so the cart
        // does not see half of the discounts first and the rest later.
        initial.discountIds = alsoTwelve ? QStringList{"-3", "12"} : QStringList{"-3"};
        initial.discounts = {orderDiscount("-3", "Custom")};
        BillingPageState& page = f.open(std::make_shared<InitialCartBillingParam>(initial));
        f.firstFrame();
        EXPECT_EQ(page.initialDiscountsApplied, !alsoTwelve);
        f.discountGate.open();
        // Opening the gate resumes the page directly, so the flag is already set here.
        ASSERT_TRUE(page.initialDiscountsApplied);
        EXPECT_EQ(f.cart().itemState()->appliedDiscounts2->size(), alsoTwelve ? 2u : 1u);
    }
    // "7" missing from the loaded catalogue takes the prefilled "7".
    {
        PageFixture f;
        InitialCartBillingParam initial;
        initial.items = {line(5, 1)};
        initial.discountIds = {"7"};
        // The catalogue of this fixture is loaded and empty. The look-up for "7" therefore fails
        // for good and not just for now, and the parameter's own discount steps in.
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
    // An empty cart has no item state that could hold discounts. The page keeps the ids and leaves
    // its flag false until there is a line.
    EXPECT_TRUE(std::holds_alternative<cart::CartEmptyState>(f.cart().state()));
    EXPECT_FALSE(page.initialDiscountsApplied);
    // The first line triggers the application, with the catalogue already loaded. The flag then
    // stops the ids from being applied again with later lines.
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(5, 1)), 1));
    EXPECT_TRUE(page.initialDiscountsApplied);
    EXPECT_EQ(f.cart().itemState()->appliedDiscounts2->size(), 1u);
}

TEST_F(BillingPageStateTest, AProductChargeTakesTheProductsOfItsLines) {
    PageFixture f;
    // Two ids are written with different cases of the product level, and the last charge, 8, is
    // not asked for, so it must not appear in the cart.
    f.chargeCatalogue = {charge(4, "ORDER"), charge(3, "product"), charge(8, "PRODUCT")};
    InitialCartBillingParam initial;
    initial.items = {line(5, 1, {"3"}), line(7, 1), line(9, 2, {"3", "4"})};
    initial.chargeIds = {"3", "4", "99"};
    f.open(std::make_shared<InitialCartBillingParam>(initial));
    f.firstFrame();
    const auto& charges = f.cart().itemState()->appliedCharges;
    ASSERT_TRUE(charges.has_value());
    // The parameter names "3" before "4", while the cart has 4 before 3: the order follows the
    // charge catalogue.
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
    // The order's extras travel as JSON next to its lines. The restore has to read customer,
    // discounts and loyalty from here, as the lines carry none of them.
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
    // Adds up the quantities instead of counting lines, so the test holds whether the two equal
    // lines stay apart or are merged. What must not happen is that one replaces the other, which
    // would leave 2 or 3.
    double fives = 0;
    for (const auto& l : state->cartItems()) {
        if (l->productId == 5) fives += l->qty;
    }
    EXPECT_DOUBLE_EQ(fives, 5);
    EXPECT_EQ(f.cart().orderId, QStringLiteral("TMP-7"));
    ASSERT_TRUE(state->customer.has_value());
    EXPECT_EQ(state->customer->id, 31);
    // The customer is kept in two places, the cart state and the holder of the selected customer.
    // A restore that fills just one of them leaves the page and the cart disagreeing.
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
    // The message depends on the kind of page and not on whether adding is blocked: the running
    // table is not blocked and still has the text about re-opening the bill. Callers must
    // therefore ask disableAddProduct first. A quick service page counts as placed once it carries
    // an order id, and a page made from a quotation is blocked without any table status.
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
    // Product 5 is in the cart twice, once with a unit and once without. The quantities are added,
    // 1.5 and 2 give 3.5, and the unit of the line that has one is used for the sum.
    state.items->push_back(cart::lineOf(kg));
    state.items->push_back(cart::lineOf(line(5, 2)));
    state.items->push_back(cart::lineOf(line(6, 1200)));
    const auto labels = BillingCatalogueSelection::quantityLabels(state);
    EXPECT_EQ(labels.at(5), QStringLiteral("3.5 Kg"));
    // From a thousand on the label is shortened: 1200 becomes "1.2K". A product that is not in the
    // cart has no entry at all, so at(7) would throw and count() is the way to ask.
    EXPECT_EQ(labels.at(6), QStringLiteral("1.2K"));
    EXPECT_EQ(labels.count(7), 0u);
}

TEST_F(BillingPageStateTest, LeavingKeepsARunningOrderOnly) {
    struct Row {
        std::shared_ptr<const BillingParam> param;
        bool keeps;
    };
    // For the quick service page the order id makes the difference: without one there is nothing
    // running to keep, with "Q1" there is. The method's name speaks of tables and take-away alone,
    // but its answer covers this case too.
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
    // The rows below hold raw pointers into these objects, so the shared pointers have to stay in
    // scope until the loop is done.
    const auto table = std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::empty, "T 1", 1);
    const auto salesOrder = std::make_shared<SalesOrderModeBillingParam>();
    const auto held = std::make_shared<HoldOrderBillingParam>(zt_core::HoldOrder{});
    // All conditions have to hold together: the setting is on, the window is large, the industry
    // type is not the table one, and the page is a plain sale or a held order. Each row after the
    // first two breaks one of them while the others stay fulfilled.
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

// ---- search, scans and the sort choice ----

namespace rodi::billing_page_test {

namespace {

// Takes the name before the category id, while the braced SubCategory values further up put the
// category id second and the name last.
zt_core::SubCategory subCategory(qint64 id, const char* name, qint64 categoryId) {
    zt_core::SubCategory s;
    s.id = id;
    s.name = QString::fromUtf8(name);
    s.categoryId = categoryId;
    return s;
}

zt_core::Brand brand(qint64 id, const char* name) {
    zt_core::Brand b;
    b.id = id;
    b.name = QString::fromUtf8(name);
    return b;
}

// The price of 400 is for one kilogram. This unit price matters to the scan tests, where the line
// has to keep 400 whatever weight the code carries.
Product weighedProduct(qint64 id) {
    Product p = product(id, QStringLiteral("Loose Rice"));
    p.price = 400;
    p.measurement.soldIn = 2;
    p.measurement.soldInValue = QStringLiteral("Kilogram");
    return p;
}

// Gives "type:title|subtitle" per result. The bar is written even without a subtitle, so a brand
// ends in "|" and a missing subtitle shows up in the comparison.
QStringList resultTexts(const std::vector<BillingSearchResult>& results) {
    QStringList out;
    for (const BillingSearchResult& r : results) {
        out << toString(r.type()) + QLatin1Char(':') + r.title() + QLatin1Char('|') + r.subtitle().value_or(QString());
    }
    return out;
}

}  // namespace

TEST_F(BillingPageStateTest, TheSearchListsCategoriesSubCategoriesBrandsThenProductsAndBlanksAskNothing) {
    PageFixture f;
    // "All Tea" contains the searched word and would match by name. Its id -1 marks the entry for
    // all categories, and the search leaves it out.
    f.searchCategories = {category(-1, "All Tea", 0), category(1, "Tea", 1), category(2, "Snacks", 2)};
    // "Tea cakes" belongs to category 9, which is not in the list. It is still found, but without
    // a category name for its subtitle; "Green tea" gets "Tea" from category 1.
    f.searchSubCategories = {subCategory(11, "Green tea", 1), subCategory(12, "Tea cakes", 9),
                             subCategory(13, "Chips", 2)};
    f.searchBrands = {brand(1, "Chai Co"), brand(2, "TeaTime")};
    f.products.answer = [](const LoadProductParam&) {
        return std::vector<Product>{product(7, QStringLiteral("Tea bag"))};
    };
    BillingPageState& page = f.open();
    // The page has already read its grid, so the searches are measured against this count.
    const std::size_t before = f.products.asked.size();

    EXPECT_TRUE(zt_testing::await(page.search().searchBillingResults(QStringLiteral("   "))).empty());
    EXPECT_EQ(f.products.asked.size(), before) << "blanks ask nothing";

    // The lists kept in memory are matched with the text trimmed and without regard to case, so "
    // TEA" finds "Green tea". The product query gets the text as it was typed, and cutting it is
    // left to that side.
    const auto results = zt_testing::await(page.search().searchBillingResults(QStringLiteral(" TEA")));
    EXPECT_EQ(resultTexts(results),
              (QStringList{"BillingSearchResultType.category:Tea|", "BillingSearchResultType.subCategory:Green tea|Tea",
                           "BillingSearchResultType.subCategory:Tea cakes|", "BillingSearchResultType.brand:TeaTime|",
                           "BillingSearchResultType.product:Tea bag|\u20b910.00"}));
    ASSERT_EQ(f.products.asked.size(), before + 1);
    EXPECT_EQ(f.products.asked.back().searchText, QStringLiteral(" TEA")) << "the products are searched as typed";
    EXPECT_EQ(f.products.asked.back().limit, 50);
    // The lists are kept: a second search reads the categories no more.
    const int reads = f.categoryReads;
    zt_testing::await(page.search().searchBillingResults(QStringLiteral("chips")));
    EXPECT_EQ(f.categoryReads, reads);
    EXPECT_EQ(toString(BillingSearchScope::subCategory), QStringLiteral("BillingSearchScope.subCategory"));
}

TEST_F(BillingPageStateTest, AFailedCategoryReadGivesNoCategoriesAndIsAskedAgain) {
    PageFixture f;
    f.searchCategories = {category(1, "Tea", 1)};
    f.searchBrands = {brand(2, "TeaTime")};
    f.products.answer = [](const LoadProductParam&) { return std::vector<Product>{}; };
    BillingPageState& page = f.open();
    // Set after opening, so the category column has loaded and the failure hits the search alone.
    // The reset below is needed because a kept list would answer without any read.
    f.categoriesFail = true;
    page.searchableCategories.reset();
    // A failed list costs the search its own kind of result and nothing more: the brand is still
    // found and no error reaches the caller.
    EXPECT_EQ(resultTexts(zt_testing::await(page.search().searchBillingResults(QStringLiteral("tea")))),
              QStringList{"BillingSearchResultType.brand:TeaTime|"});
    f.categoriesFail = false;
    // The category is found again, so the failure was not kept as an empty list. Had it been,
    // categories would stay away from the search until something dropped that list.
    EXPECT_EQ(resultTexts(zt_testing::await(page.search().searchBillingResults(QStringLiteral("tea")))).value(0),
              QStringLiteral("BillingSearchResultType.category:Tea|"));
}

TEST_F(BillingPageStateTest, AChosenSuggestionClearsTheTextThenTapsOrSelects) {
    PageFixture f;
    f.searchCategories = {category(1, "Tea", 1)};
    BillingPageState& page = f.open();
    // Fills the kept category list first. The suggestion for a sub-category knows just the id of
    // its category, and the whole category has to come from that list.
    zt_testing::await(page.search().getSearchableCategories());
    f.host.calls.clear();
    // The text is cleared before the tap, and the exact list checks this order.
    page.search().handleSearchResultSelection(BillingSearchResult::product(product(7), QStringLiteral("INR")));
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("clearSearch"), QStringLiteral("tap:7")}));
    page.search().handleSearchResultSelection(BillingSearchResult::brand(brand(2, "TeaTime")));
    ASSERT_TRUE(page.selectedBrand());
    EXPECT_EQ(page.selectedBrand()->id, 2);
    // Selecting a sub-category also selects its category, 1, and removes the brand set a step
    // earlier. The three filters are thus changed together and cannot contradict each other.
    page.search().handleSearchResultSelection(
        BillingSearchResult::subCategory(subCategory(11, "Green tea", 1), QStringLiteral("Tea")));
    ASSERT_TRUE(page.subCategorySelection.state().selected);
    EXPECT_EQ(page.subCategorySelection.state().selected->id, 11);
    ASSERT_TRUE(page.categorySelection.state().selected);
    EXPECT_EQ(page.categorySelection.state().selected->id, 1) << "its category from the kept list";
    EXPECT_FALSE(page.selectedBrand()) << "a sub-category clears the brand filter";
}

TEST_F(BillingPageStateTest, EachScanKeepsItsOwnPayloadWhenTheAnswersOverlap) {
    PageFixture f;
    // A weighed code of 500 g whose answer is slow, then a plain code at once.
    f.codes[QStringLiteral("DG12345")] = BarcodeProductResult{{weighedProduct(5)}};
    f.slowCodes.insert(QStringLiteral("DG12345"));
    f.barcodeGate.close();
    f.codes[QStringLiteral("890123")] = BarcodeProductResult{{product(6)}};
    BillingPageState& page = f.open();
    // The code is "DG", five digits for the article and five for the weight: 12345 and 00500. The
    // look-up uses "DG12345", and the 500 is kept beside it until the answer comes.
    page.barcode().handleBarcodeScanned(QStringLiteral("DG1234500500"));
    // This code would be answered at once, yet it is not looked up while the first one waits.
    // Working through the queue one by one keeps each weight with its own answer; otherwise the
    // 500 g could end up on product 6.
    page.barcode().handleBarcodeScanned(QStringLiteral("890123"));
    EXPECT_EQ(f.lookedUp, std::vector<QString>{QStringLiteral("DG12345")}) << "one look-up at a time";
    f.barcodeGate.open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.host.added.size() == 1 && f.host.tapped.size() == 1; }));
    EXPECT_EQ(f.lookedUp.size(), 2u);
    const BarcodeAddition& weighed = f.host.added.front();
    EXPECT_EQ(weighed.product.id, 5);
    // Half a kilogram is entered as 500 with the unit Gram and not as 0.5 of a kilogram. The scan
    // of 1500 g in the next test gives 1.5 instead, so quantity and unit have to be read together.
    EXPECT_DOUBLE_EQ(weighed.quantity, 500) << "500 g in grams";
    ASSERT_TRUE(weighed.measurementUnit);
    EXPECT_EQ(weighed.measurementUnit->displayText, QStringLiteral("Gram"));
    EXPECT_EQ(f.host.tapped, std::vector<qint64>{6}) << "the plain code goes through the add flow of a tap";
    // The payload of a scan is gone once its answer is handled, so a later plain code cannot
    // inherit a weight.
    EXPECT_FALSE(page.barcode().answeringPayload());
}

TEST_F(BillingPageStateTest, ScanAnswersBecomeLinesChoicesOrMessages) {
    PageFixture f;
    // One variant has a price of its own and two have none. All three belong to product 6, whose
    // price is 10.
    zt_core::BatchVariant dear, cheap, other;
    dear.id = 31;
    dear.productId = 6;
    dear.sellingPrice = 75;
    cheap.id = 32;
    cheap.productId = 6;
    other.id = 33;
    other.productId = 6;
    f.codes[QStringLiteral("DG55555")] = BarcodeProductResult{{product(6)}};  // a piece product
    f.codes[QStringLiteral("DG77777")] = BarcodeProductResult{{weighedProduct(5)}};
    f.codes[QStringLiteral("222222")] = BarcodeProductResult{{product(6), product(8)}};
    f.codes[QStringLiteral("333333")] = BarcodeBatchVariantResult{product(6), {dear}};
    f.codes[QStringLiteral("444444")] = BarcodeBatchVariantResult{product(6), {cheap}};
    f.codes[QStringLiteral("555555")] = BarcodeBatchVariantResult{product(6), {dear, other}};
    f.codes[QStringLiteral("666666")] = BarcodeSearchError{QStringLiteral("Product not found for batch")};
    f.host.choose = 8;
    BillingPageState& page = f.open();
    // Scans and then waits until no payload is open and the queue is empty, so the checks can
    // follow directly. The outcome of the wait is not looked at; if it runs out, the expectation
    // after it fails. A choice dialog can still be open at that point, which is why the scan of
    // "222222" waits once more.
    const auto scan = [&](const char* code) {
        page.barcode().handleScannedBarcode(QString::fromLatin1(code));
        zt_testing::spinUntil([&] { return !page.barcode().answeringPayload() && page.barcode().queuedScans() == 0; },
                              200);
    };
    // The code carries a weight, but the product is sold by the piece. A weight cannot become a
    // number of pieces, so a message is shown and no line is added.
    scan("DG5555500500");
    EXPECT_EQ(f.host.snacks.back(), BillingBarcodeScanning::weighedPieceMessage());
    EXPECT_TRUE(f.host.added.empty());
    scan("DG7777701500");  // 1.5 kg at 400 a kilogram: the line keeps the unit price
    ASSERT_EQ(f.host.added.size(), 1u);
    EXPECT_DOUBLE_EQ(f.host.added[0].quantity, 1.5);
    // The price passed on is the one for a kilogram, 400, and not the 600 that 1.5 kg cost.
    // Quantity and price are multiplied later, and an already multiplied price would count the
    // weight twice.
    EXPECT_EQ(f.host.added[0].updatePrice, 400);
    // Without the five weight digits the text is not split and is looked up whole. No product was
    // set up for it, so it ends as not found.
    scan("DG12345");  // "DG" and five digits only: a plain code, not found
    EXPECT_EQ(f.host.snacks.back(), QStringLiteral("No Product Found"));
    scan("222222");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !f.host.tapped.empty(); }));
    EXPECT_EQ(f.host.tapped.back(), 8) << "the chosen one of the two, as a tap";
    // A single variant needs no choice and is added directly, with the variant attached to the
    // line. Two variants, as in the scan of "555555", open the page for choosing and add nothing.
    scan("333333");
    ASSERT_EQ(f.host.added.size(), 2u);
    EXPECT_EQ(f.host.added[1].updatePrice, 75) << "the variant's own price";
    ASSERT_TRUE(f.host.added[1].batchVariant);
    EXPECT_EQ(f.host.added[1].batchVariant->id, 31);
    scan("444444");
    ASSERT_EQ(f.host.added.size(), 3u);
    EXPECT_EQ(f.host.added[2].updatePrice, 10) << "a variant without a price sells at the product's";
    scan("555555");
    EXPECT_EQ(f.host.variantPages, (std::vector<std::pair<qint64, std::size_t>>{{6, 2}}));
    scan("666666");
    // The text of a look-up error is shown to the cashier as it came.
    EXPECT_EQ(f.host.snacks.back(), QStringLiteral("Product not found for batch"));
}

TEST_F(BillingPageStateTest, TheSortChoiceIsStoredOnlyOnApply) {
    // The stored 9 is read back as the creation date, so a value that stands for no choice falls
    // back to the default instead of failing.
    prefs->putInt(QStringLiteral("sortValue"), 9);
    prefs->putBool(QStringLiteral("hideZeroStockProducts"), true);
    {
        ProductSortChoice choice(prefs);
        EXPECT_EQ(choice.selection().state().selected, zt_core::BillingProductFilter::creationDate);
        EXPECT_TRUE(choice.hideZeroStock());
        // The choice object is destroyed at the end of this block without apply(). Its selection
        // must be lost with it, and the preferences must still hold the old 9.
        choice.selection().select(zt_core::BillingProductFilter::priceHighToLow);
    }
    EXPECT_EQ(prefs->getInt(QStringLiteral("sortValue")), 9) << "left without Apply";
    ProductSortChoice choice(prefs);
    EXPECT_EQ(choice.apply(), zt_core::BillingProductFilter::creationDate);
    // Applying writes the choice in force, so the stored 9 is now replaced by 0, the value of the
    // creation date.
    EXPECT_EQ(prefs->getInt(QStringLiteral("sortValue")), 0);
    EXPECT_TRUE(prefs->getBool(QStringLiteral("hideZeroStockProducts")));
    // Takes away both the sort choice and the hiding of products without stock, but in the object
    // alone. The preferences change with the apply() that follows, which stores the default order
    // when nothing is selected.
    choice.clear();
    EXPECT_FALSE(choice.selection().state().selected);
    EXPECT_EQ(choice.apply(), zt_core::BillingProductFilter::creationDate);
    EXPECT_FALSE(prefs->getBool(QStringLiteral("hideZeroStockProducts")));
}

}  // namespace rodi::billing_page_test

// ---- the cart reactions ----

namespace rodi::billing_page_test {

namespace {

// A coupon on one product: on product 1 of the cart it applies, on 999 not.
zt_core::DiscountPtr coupon(const char* id, const char* code, qint64 productId = 1) {
    // The discount is bound to one product through its scope. Whether the calculation keeps it
    // depends on that product being in the cart, so a test chooses the outcome with the product id
    // alone. The code is kept as given, blanks and case included.
    auto d = std::make_shared<zt_core::ProductDiscount>();
    d->id = QString::fromUtf8(id);
    d->name = QStringLiteral("Coupon %1").arg(d->id);
    d->couponCode = QString::fromUtf8(code);
    d->value = {zt_core::DiscountValueType::amount, 5, std::nullopt, false};
    d->scope.baseEntity = zt_core::EntityType::product;
    d->scope.baseIds = {QString::number(productId)};
    return d;
}

// A page whose coupon releases are recorded (and fail when told).
struct ReactingPage : PageFixture {
    QStringList released;
    bool releaseFails = false;

    // Does not go through open(): sources() is not virtual, so open() would build the page with
    // the plain sources and the release of a coupon would not be recorded.
    BillingPageState& openPriced() {
        page = std::make_unique<BillingPageState>(nullptr, host, pricedSources());
        page->initState();
        return *page;
    }
    BillingCatalogueSources pricedSources() {
        BillingCatalogueSources s = sources();
        s.releaseCoupon = [this](QString code) { return release(this, std::move(code)); };
        return s;
    }
    static QCoro::Task<bool> release(ReactingPage* self, QString code) {
        // Noted before the answer, so a failed release is in the list too. The list shows the
        // codes as the page sends them, which is how the tests see that they were trimmed.
        self->released << code;
        co_return !self->releaseFails;
    }
    // Goes straight to the cart, past the option menu. The event carries the whole list of
    // discounts and not an addition, so a coupon that should stay has to be named again.
    void applyDiscounts(std::vector<zt_core::DiscountPtr> discounts) {
        cart::ApplyDiscountEvent2 event;
        event.discounts = std::move(discounts);
        cart().add(event);
    }
    // Empty both for a cart without lines and for one without discounts. A test that cares about
    // the difference has to look at the item state itself.
    std::vector<QString> appliedIds() {
        std::vector<QString> ids;
        if (const auto* s = cart().itemState()) {
            for (const auto& d : s->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}))
                ids.push_back(d->id);
        }
        return ids;
    }
};

}  // namespace

TEST_F(BillingPageStateTest, TheCountLineComesFromTheNewestCartStateOnly) {
    ReactingPage f;
    // Closed before the page opens, so neither of the two additions below can be priced before the
    // other has arrived.
    f.taxes->gate.close();
    BillingPageState& page = f.openPriced();
    QSignalSpy counted(&page, &BillingPageState::cartQtyDisplayChanged);
    // Each addition starts a calculation of its own. When the gate opens, the older of the two is
    // out of date and must not publish its count.
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2.5)), 2.5));
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(2, 1)), 1));
    EXPECT_EQ(counted.count(), 0) << "both runs wait for the priced view";
    f.taxes->gate.open();
    // Two lines and 2.5 plus 1 give "2 Items (3.5 Qty)". The first number counts lines, the second
    // adds quantities.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.cartQtyDisplay() == QStringLiteral("2 Items (3.5 Qty)"); }))
        << "the weighed part counted, as the receipt counts it";
    // The condition is never true, so this just lets the event loop run for 50 ms. A second signal
    // from the older calculation would arrive in that time and be caught by the count below.
    zt_testing::spinUntil([] { return false; }, 50);
    EXPECT_EQ(counted.count(), 1) << "the overtaken run stopped after its calculation";
    EXPECT_FALSE(page.holders().calculateCart().state().lineAmountDetails.isEmpty());
}

TEST_F(BillingPageStateTest, ACouponTheCalculationDropsIsReleasedOnceAndLeavesTheCart) {
    ReactingPage f;
    BillingPageState& page = f.openPriced();
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2)), 2));
    // Waits for the calculation of the added line, so that the next one is due to the discounts
    // alone.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.cartQtyDisplay() == QStringLiteral("1 Items (2 Qty)"); }));
    // Two codes that differ in case and blanks: one release, for the first.
    f.applyDiscounts({coupon("c1", " SAVE10", 999), coupon("c2", "save10 ", 999), coupon("c3", "KEEP")});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.appliedIds() == std::vector<QString>{QStringLiteral("c3")}; }))
        << QStringList(f.appliedIds().begin(), f.appliedIds().end()).join(',').toStdString() << " released "
        << f.released.join(',').toStdString();
    EXPECT_EQ(f.released, QStringList{QStringLiteral("SAVE10")});
    EXPECT_EQ(f.host.snacks, std::vector<QString>{QStringLiteral("This coupon is not valid on this cart.")});
    // Holds the codes whose release is under way. It has to be empty again at the end, or a later
    // release of the same code would be taken for one still running.
    EXPECT_TRUE(page.couponsBeingReleased.empty());

    // A failed release: the coupon still leaves, both messages show.
    f.releaseFails = true;
    f.host.snacks.clear();
    // c3 is named again because the event replaces the list. Of the two only c4 is dropped, and
    // its release fails now.
    f.applyDiscounts({coupon("c3", "KEEP"), coupon("c4", "BIG", 999)});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.appliedIds() == std::vector<QString>{QStringLiteral("c3")}; }));
    EXPECT_EQ(f.host.snacks,
              (std::vector<QString>{QStringLiteral("This coupon is not valid on this cart."),
                                    QStringLiteral("Unable to revert one or more coupons. Please retry.")}));

    // A cleared cart releases its coupons silently and forgets the customer.
    f.releaseFails = false;
    f.released.clear();
    f.host.snacks.clear();
    zt_core::SelectedCustomer customer;
    customer.id = 4;
    // Set through the holder, without going through the cart. Clearing the cart has to empty this
    // holder as well, or the next sale would start with the old customer.
    page.holders().selectedCustomer().emitState(customer);
    f.cart().add(cart::ClearCartEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.cartQtyDisplay() == QStringLiteral("0 Items"); }));
    // c4 left the cart in the step before, although its release failed, so it is not tried again.
    // "KEEP" is the one coupon left to give back, and as the cashier cleared the cart on purpose
    // no message is shown.
    EXPECT_EQ(f.released, QStringList{QStringLiteral("KEEP")});
    EXPECT_TRUE(f.host.snacks.empty());
    EXPECT_FALSE(page.holders().selectedCustomer().state());
}

TEST_F(BillingPageStateTest, AHeldOrderBilledFromTheListKeepsItsQuantities) {
    ReactingPage f;
    BillingPageState& page = f.openPriced();
    zt_core::HoldOrder held;
    held.orderID = QStringLiteral("TMP-9");
    held.productsList = {line(1, 3), line(2, 0.5)};
    // The event goes to the holder of the held orders and not to the cart. The page listens there
    // and moves lines and order id over, the half quantity included.
    page.holders().holdOrders().add(CreateBill{held});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lineSummary(f.cart()) == QStringList{"1x3", "2x0.5"}; }));
    EXPECT_EQ(f.cart().orderId, QStringLiteral("TMP-9"));
}

}  // namespace rodi::billing_page_test

// ---- the channel ----

namespace rodi::billing_page_test {

namespace {

// Channels that answer when the gate opens, after the listeners are in.
struct ChannelPage : PageFixture {
    Gate channelGate;
    // One channel for tables with price list 7, one open to all without a list, and one open to
    // all with list 9. The customer and channel tests pick them by these lists.
    std::vector<zt_database::Channel> rows = {channel(1, QStringLiteral("DINE_IN"), 7), channel(2),
                                              channel(3, std::nullopt, 9)};
    std::optional<bool> confirmAnswer;

    BillingPageState& openWith(std::shared_ptr<const BillingParam> param) {
        // Closed over initState() and opened after it. The page has then registered its listeners
        // before the channels arrive, and its reaction to the first load can be observed; with an
        // immediate answer that load could pass before anyone listens.
        channelGate.close();
        BillingCatalogueSources s = sources();
        s.channels = [this] { return gated(this); };
        page = std::make_unique<BillingPageState>(std::move(param), host, std::move(s));
        page->initState();
        channelGate.open();
        return *page;
    }
    static QCoro::Task<std::vector<zt_database::Channel>> gated(ChannelPage* self) {
        co_await self->channelGate.wait();
        co_return self->rows;
    }
    // Empty when no channel is chosen. The default channel is a choice as well and shows up here
    // as -1.
    std::optional<qint64> selectedId() {
        const auto selected = page->holders().channels().selectedChannel();
        return selected ? std::optional<qint64>(selected->channelID) : std::nullopt;
    }
};

// Adds the one question RecordingHost leaves to the base class. Counting it shows that the cashier
// was asked, and `answer` plays the button that was pressed.
class ConfirmingHost : public RecordingHost {
public:
    bool answer = true;
    int asked = 0;
    QCoro::Task<bool> confirmChannelChange() override {
        ++asked;
        co_return answer;
    }
};

}  // namespace

TEST_F(BillingPageStateTest, APrefilledChannelIsChosenOnlyAtTheFirstLoadAndEachLoadRepricesTheGrid) {
    ChannelPage f;
    auto param = std::make_shared<InitialCartBillingParam>();
    // Channel 3 carries price list 9, so both ids can be found again in the pricing of the product
    // query below.
    param->channelId = 3;
    BillingPageState& page = f.openWith(param);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.selectedId() == 3; }));
    EXPECT_TRUE(page.paramChannelPreselected);
    ASSERT_FALSE(f.products.asked.empty());
    EXPECT_EQ(f.products.asked.back().pricingSession->channelId, 3) << "the grid is read again for the channel";
    EXPECT_EQ(f.products.asked.back().pricingSession->priceListId, QStringLiteral("9"));
    // A later manual choice is kept.
    page.channelSelection().changeChannel(channel(2));
    EXPECT_EQ(f.selectedId(), 2);
    // "Default Channel" prices without a channel.
    page.channelSelection().changeChannel(BillingChannelSelection::defaultChannel());
    EXPECT_EQ(f.selectedId(), -1);
    // Selecting the default channel reads the grid once more, now without a pricing session, in
    // line with the context of a channel with id -1.
    EXPECT_FALSE(f.products.asked.back().pricingSession);
}

TEST_F(BillingPageStateTest, AChangeWithLinesAsksFirstAndAPriceListLocksTheChoice) {
    // Lends its sources and its gate only. The page is a local object here, because it needs the
    // other host; `f.page` stays null, so f.cart() and f.selectedId() must not be used in this
    // test.
    ChannelPage f;
    ConfirmingHost host;
    BillingCatalogueSources s = f.sources();
    f.channelGate.close();
    s.channels = [&f] { return ChannelPage::gated(&f); };
    BillingPageState page(nullptr, host, std::move(s));
    page.initState();
    f.channelGate.open();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<BillingChannelLoaded>(page.holders().channels().state()); }));
    page.holders().cart().add(cart::AddItemEvent(cart::lineOf(line(1, 1)), 1));
    // Lines in the cart were priced for the present channel, so a change needs the cashier's
    // consent. A no leaves channel and cart as they were.
    host.answer = false;
    page.channelSelection().changeChannel(channel(2));
    EXPECT_EQ(host.asked, 1);
    EXPECT_FALSE(page.holders().channels().selectedChannel()) << "Cancel changes nothing";
    EXPECT_EQ(lineSummary(page.holders().cart()), QStringList{"1x1"});
    host.answer = true;
    page.channelSelection().changeChannel(channel(2));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.holders().channels().selectedChannel().has_value(); }));
    EXPECT_EQ(page.holders().channels().selectedChannel()->channelID, 2);
    // Consent empties the cart, so no line priced for the old channel remains under the new one.
    EXPECT_FALSE(page.holders().cart().itemState()) << "the cart was cleared first";

    // A customer with price list 7 locks the channel of that list.
    zt_core::SelectedCustomer customer;
    customer.id = 5;
    // Price list 7 belongs to channel 1. Selecting the customer therefore moves the page from 2 to
    // 1 by itself, although the cart could not have been the reason.
    customer.priceListId = 7;
    page.holders().selectedCustomer().emitState(customer);
    EXPECT_EQ(page.holders().channels().selectedChannel()->channelID, 1);
    EXPECT_TRUE(page.channelSelection().isLocked());
    // A locked channel refuses the change with a message and without the question to the cashier.
    // The choice stays with the customer's price list.
    page.channelSelection().changeChannel(channel(3));
    EXPECT_EQ(page.holders().channels().selectedChannel()->channelID, 1);
    EXPECT_EQ(host.snacks.back(), BillingChannelSelection::lockedMessage());
    // No customer: the cashier's own choice again, unlocked.
    page.holders().selectedCustomer().clear();
    EXPECT_EQ(page.holders().channels().selectedChannel()->channelID, 2);
    EXPECT_FALSE(page.channelSelection().isLocked());
}

}  // namespace rodi::billing_page_test

// ---- the header ----

namespace rodi::billing_page_test {

TEST(BillingHeaderRules, BadgesCountLinesPillsAndTheLastBill) {
    const struct {
        int count;
        const char* badge;
        const char* line;
    } counts[] = {{0, "00", "No Order On Hold"},
                  {1, "01", "1 Order On Hold"},
                  {3, "03", "3 Orders On Hold"},
                  {7, "07", "7 Orders On Hold"},
                  {12, "12", "12 Orders On Hold"}};
    for (const auto& c : counts) {
        EXPECT_EQ(BillingHeader::holdCountBadge(c.count), QString::fromLatin1(c.badge));
        EXPECT_EQ(BillingHeader::holdOrderCountText(c.count), QString::fromLatin1(c.line));
    }
    EXPECT_FALSE(BillingHeader::showsPills(zt_core::IndustrySubType::dedododi));
    EXPECT_TRUE(BillingHeader::showsPills(zt_core::IndustrySubType::qsr));
    EXPECT_TRUE(BillingHeader::showsPills(zt_core::IndustrySubType::undefined));
    // Ongoing orders need both the quick service type and the flag; either one alone is not
    // enough.
    EXPECT_TRUE(BillingHeader::showsOngoingOrders(zt_core::IndustrySubType::qsr, true));
    EXPECT_FALSE(BillingHeader::showsOngoingOrders(zt_core::IndustrySubType::qsr, false));
    EXPECT_FALSE(BillingHeader::showsOngoingOrders(zt_core::IndustrySubType::undefined, true));
    // A single dash is stored when there is no last bill, so it has to count as none, just like an
    // empty text. Otherwise the header would try to open a bill called "-".
    EXPECT_FALSE(BillingHeader::lastBillId(QStringLiteral("-")));
    EXPECT_FALSE(BillingHeader::lastBillId(QString()));
    EXPECT_EQ(BillingHeader::lastBillId(QStringLiteral("ORD-9")), QStringLiteral("ORD-9"));
}

TEST_F(BillingPageStateTest, TheLastBillOpensItsDetailOrTheTransactionsAfterTheMessage) {
    PageFixture f;
    BillingPageState& page = f.open();
    prefs->putString(QStringLiteral("lastOrderID"), QStringLiteral("-"));
    f.host.calls.clear();
    page.header().openLastBill();
    // Without a last bill the cashier is not left with the message alone but is taken to the list
    // of transactions after it.
    EXPECT_EQ(f.host.calls,
              (std::vector<QString>{QStringLiteral("snack:No previous bill found"), QStringLiteral("transactions")}));
    // The page stays open while the value changes, and the next call already uses it. The id is
    // thus read from the preferences at each press and not kept from the opening.
    prefs->putString(QStringLiteral("lastOrderID"), QStringLiteral("ORD-9"));
    f.host.calls.clear();
    page.header().openLastBill();
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("orderDetail:ORD-9")});
}

// ---- the action bar, the shortcuts and the cart options ----

TEST(BillingCartOptionRules, TheProceedButtonSaysWhatItDoes) {
    // Mode alone does not decide the text. A quotation that already has an id is being edited and
    // reads "Update Quotation"; the same mode without an id reads "Create Quotation".
    auto editing = std::make_shared<InitialCartBillingParam>();
    editing->mode = BillingMode::salesQuotation;
    editing->quotationId = QStringLiteral("SQ-4");
    auto newQuotation = std::make_shared<InitialCartBillingParam>();
    newQuotation->mode = BillingMode::salesQuotation;
    const struct {
        const char* name;
        std::shared_ptr<const BillingParam> param;
        const char* text;
    } rows[] = {
        {"plain sale", nullptr, "Proceed"},
        {"table", std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, QStringLiteral("T1"), 4),
         "Charges"},
        {"take-away", std::make_shared<TakeawayBillingParam>(), "Proceed"},
        {"sales order", std::make_shared<SalesOrderModeBillingParam>(), "Create Sales Order"},
        {"proforma", std::make_shared<ProformaModeBillingParam>(), "Proceed"},
        {"new quotation", std::make_shared<SalesQuotationModeBillingParam>(), "Create Quotation"},
        {"prefilled quotation", newQuotation, "Create Quotation"},
        {"quotation edited", editing, "Update Quotation"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BillingCartOptions::proceedTextOf(row.param.get()), QString::fromUtf8(row.text)) << row.name;
    }
}

TEST(BillingCartOptionRules, AShortcutActsByTheBillingMode) {
    using A = BillingCartOptions::ShortcutAction;
    const auto sale = std::shared_ptr<const BillingParam>();
    const std::shared_ptr<const BillingParam> order = std::make_shared<SalesOrderModeBillingParam>();
    const std::shared_ptr<const BillingParam> quotation = std::make_shared<SalesQuotationModeBillingParam>();
    const std::shared_ptr<const BillingParam> table =
        std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, QStringLiteral("T1"), 4);
    const std::shared_ptr<const BillingParam> takeaway = std::make_shared<QsrBillingParam>();
    // Quick payment works in a plain sale. On a sales order or quotation the payment keys go on
    // with the document instead, and on restaurant pages they do nothing, although "open_payment"
    // still opens the payment for a table. Ids the page has no action for answer none instead of
    // failing.
    const struct {
        const char* id;
        std::shared_ptr<const BillingParam> param;
        A action;
    } rows[] = {
        {"pay_cash", sale, A::quickPayCash},   {"pay_card", sale, A::quickPayCard},
        {"pay_upi", sale, A::quickPayUpi},     {"pay_cash", order, A::proceed},
        {"pay_upi", quotation, A::proceed},    {"pay_cash", table, A::none},
        {"pay_card", takeaway, A::none},       {"open_payment", sale, A::openPayment},
        {"open_payment", table, A::openPayment}, {"open_payment", order, A::proceed},
        {"add_customer", order, A::addCustomer}, {"add_discount", sale, A::addDiscount},
        {"add_charges", quotation, A::addCharges}, {"focus_search", sale, A::focusSearch},
        {"hold_sale", sale, A::holdSale},      {"clear_cart", order, A::clearCart},
        {"new_sale", sale, A::none},           {"print_bill", table, A::none},
        {"split_payment", sale, A::none},      {"accept_payment", sale, A::none},
        {"confirm_dialog", sale, A::none},     {"open_developer_page", sale, A::none},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BillingCartOptions::shortcutActionOf(QString::fromLatin1(row.id), row.param.get()), row.action)
            << row.id << " on " << (row.param ? row.param->title().toStdString() : std::string("a sale"));
    }
}

TEST(BillingCartOptionRules, TheBackGestureAndTheSocketChip) {
    const std::shared_ptr<const BillingParam> table =
        std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, QStringLiteral("T1"), 4);
    // The two flags stand for an empty cart and for lines not yet placed. For a table the second
    // one decides, so lines already ordered do not hold the cashier back. A plain sale and a sales
    // order block as soon as there are lines to lose. The other kinds let the gesture through even
    // with new lines.
    const struct {
        const char* name;
        std::shared_ptr<const BillingParam> param;
        bool empty, newLines, allowed;
    } rows[] = {
        {"empty sale", nullptr, true, false, true},
        {"retail sale with lines", nullptr, false, true, false},
        {"prefilled cart", std::make_shared<InitialCartBillingParam>(), false, true, true},
        {"table without new lines", table, false, false, true},
        {"table with new lines", table, false, true, false},
        {"take-away", std::make_shared<TakeawayBillingParam>(), false, true, true},
        {"quick service", std::make_shared<QsrBillingParam>(), false, true, true},
        {"home delivery", std::make_shared<HomeDeliveryBillingParam>(), false, true, true},
        {"sales order with lines", std::make_shared<SalesOrderModeBillingParam>(), false, true, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(BillingCartOptions::backAllowedFor(row.param.get(), row.empty, row.newLines), row.allowed) << row.name;
    }
    // The chip needs the quick service type with the first flag false and the second true. The
    // lines below change one of the three at a time, and each change hides it.
    EXPECT_TRUE(BillingCartOptions::showsSocketChip(zt_core::IndustrySubType::qsr, false, true));
    EXPECT_FALSE(BillingCartOptions::showsSocketChip(zt_core::IndustrySubType::qsr, true, true));
    EXPECT_FALSE(BillingCartOptions::showsSocketChip(zt_core::IndustrySubType::qsr, false, false));
    EXPECT_FALSE(BillingCartOptions::showsSocketChip(zt_core::IndustrySubType::dedododi, false, true));
    EXPECT_FALSE(BillingCartOptions::showsSocketChip(zt_core::IndustrySubType::undefined, false, true));
}

namespace {

// Payment and discount differ in the type text alone; amount, points and id are equal. What the
// page does differently with the two can thus come from nothing but the type. The id 7 returns in
// the cart as discount "-7".
zt_payment::LoyaltyPaymentMeta loyaltyRedemption(bool asPayment) {
    zt_payment::LoyaltyPaymentMeta meta;
    meta.amount = 40;
    meta.type = asPayment ? QStringLiteral("PAYMENT") : QStringLiteral("DISCOUNT");
    meta.discountType = QStringLiteral("ABSOLUTE");
    meta.loyaltyId = 7;
    meta.name = QStringLiteral("Points");
    meta.pointsUsed = 40;
    return meta;
}

// Works on any cart and gives an empty list both for a cart without lines and for one without
// discounts, so it can be polled while the cart is still changing.
std::vector<QString> cartDiscountIds(cart::CartBloc& cart) {
    std::vector<QString> ids;
    if (const auto* s = cart.itemState()) {
        for (const auto& d : s->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{})) ids.push_back(d->id);
    }
    return ids;
}

}  // namespace

TEST_F(BillingPageStateTest, ShortcutsReachTheirActionsAndTheDiscountShortcutAppliesWhatThePageChose) {
    {
        PageFixture f;
        BillingPageState& page = f.open(std::make_shared<SalesOrderModeBillingParam>());
        f.host.calls.clear();
        // Six ids, but five calls are expected: "new_sale" has no action here. In a sales order
        // the cash key and the payment key both end in "proceed".
        for (const char* id : {"pay_cash", "open_payment", "add_customer", "focus_search", "hold_sale", "new_sale"}) {
            page.cartOptions().dispatchShortcut(QString::fromLatin1(id));
        }
        EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("proceed"), QStringLiteral("proceed"),
                                                      QStringLiteral("addCustomer"), QStringLiteral("focusSearch"),
                                                      QStringLiteral("hold")}));
    }
    PageFixture f;
    BillingPageState& page = f.open();
    // The same two keys as above now act on a plain sale with a line: one starts the quick
    // payment, the other opens the payment page.
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2)), 2));
    f.host.calls.clear();
    page.cartOptions().dispatchShortcut(QStringLiteral("pay_cash"));
    page.cartOptions().dispatchShortcut(QStringLiteral("open_payment"));
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("quickPay:0"), QStringLiteral("payment")}));

    // "add_discount" runs the discount option; its answer goes into the cart
    // exactly as the action bar's does, and the running order is told.
    f.host.calls.clear();
    f.host.nextAnswer = std::vector<zt_core::DiscountPtr>{orderDiscount("d1", "Ten off"), orderDiscount("d2", "Staff")};
    page.cartOptions().dispatchShortcut(QStringLiteral("add_discount"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cartDiscountIds(f.cart()).size() == 2; }));
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("option:Apply Discount"), QStringLiteral("orderSync")}));
    f.host.calls.clear();
    // An empty list of charges is an answer too. It is handled as a change, so the order sync is
    // called just as for a filled one.
    f.host.nextAnswer = std::vector<zt_core::ApplyCharge>{};
    page.cartOptions().dispatchShortcut(QStringLiteral("add_charges"));
    // The shortcut returns before its option has been answered and handled, so the test waits for
    // the second entry rather than for the first.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.host.calls.size() == 2; }));
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("option:Apply Charges"), QStringLiteral("orderSync")}));
}

TEST_F(BillingPageStateTest, OptionAnswersReachTheCartOrTheirScreens) {
    PageFixture f;
    BillingPageState& page = f.open();
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2)), 2));
    BillingCartOptions& options = page.cartOptions();
    // Clears both logs, so each check below sees the effect of one answer. The events are
    // processed afterwards because part of the effect may still be queued when the awaited call
    // returns. The cart itself is not reset and carries its discounts from one answer to the next.
    const auto run = [&](CartOptionAnswer answer) {
        f.host.calls.clear();
        f.host.snacks.clear();
        zt_testing::await(options.handleCartOptionResult(std::move(answer)));
        QCoreApplication::processEvents();
    };

    // A loyalty redemption taken as a payment is refused here.
    run(loyaltyRedemption(true));
    EXPECT_EQ(f.host.snacks, std::vector<QString>{QStringLiteral("Loyalty payment can only be made on the Payment page.")});
    EXPECT_TRUE(cartDiscountIds(f.cart()).empty());
    EXPECT_EQ(f.host.calls.size(), 1u) << "no order sync";
    // As a discount it applies with its loyalty id and points.
    run(loyaltyRedemption(false));
    // The discount made from the points takes the loyalty id 7 with a minus sign as its own id.
    // The cart keeps the id 7 and the 40 points beside it, so they are not lost behind the
    // discount.
    ASSERT_EQ(cartDiscountIds(f.cart()), std::vector<QString>{QStringLiteral("-7")});
    EXPECT_EQ(f.cart().itemState()->loyaltyId, 7);
    EXPECT_EQ(f.cart().itemState()->loyaltyPoints, 40);
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("orderSync")});

    // One discount replaces the list.
    run(orderDiscount("d9", "Nine"));
    EXPECT_EQ(cartDiscountIds(f.cart()), std::vector<QString>{QStringLiteral("d9")});
    // The labels the option menu leaves to the page.
    run(QStringLiteral("Proforma Invoice"));
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("proforma")});
    f.host.large = true;
    // This label is handled by the window size alone: a large window shows the cart next to the
    // products and stays, a small one goes to the cart page.
    run(QStringLiteral("Void"));
    EXPECT_TRUE(f.host.calls.empty()) << "a large window stays on the page";
    f.host.large = false;
    run(QStringLiteral("Void"));
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("cartPage")});
    // Split bills print and nothing else happens; an unknown answer changes nothing.
    run(SplitBillJobsAnswer{QStringLiteral("jobs")});
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("snack:Bill Printed"), QStringLiteral("splitBills:jobs")}));
    // An unknown label and an empty answer are both let pass without a trace. The discount "d9"
    // still being there shows that an empty answer is not taken as an empty list.
    run(QStringLiteral("Something else"));
    run(CartOptionAnswer{});
    EXPECT_TRUE(f.host.calls.empty());
    EXPECT_EQ(cartDiscountIds(f.cart()), std::vector<QString>{QStringLiteral("d9")});

    // A page gone before the charges came changes nothing.
    f.host.shown = false;
    run(std::vector<zt_core::ApplyCharge>{zt_core::ApplyCharge{}});
    EXPECT_TRUE(f.host.calls.empty());
}

TEST_F(BillingPageStateTest, TheActionBarIsEmptyWhileAQuotationBecomesASalesOrderAndClearingAsksFirst) {
    PageFixture f;
    BillingPageState& page = f.open();
    const OptionMenuHelper::Options bar = page.cartOptions().buildActionBar();
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front().first, QStringLiteral("Discount"));
    EXPECT_EQ(bar.back().second, QStringLiteral("apps"));
    // Set by hand, as if the page had been opened from a quotation. The bar is worked out at each
    // call, so it is empty at once and comes back after the reset.
    page.sourceQuotationId = QStringLiteral("SQ-1");
    EXPECT_TRUE(page.cartOptions().buildActionBar().empty());
    page.sourceQuotationId.reset();

    // An empty cart asks nothing; "Cancel" keeps the lines; "Confirm" empties.
    f.host.calls.clear();
    // Nothing to clear, so no question is put. The same check keeps the shortcut quiet on an empty
    // cart.
    zt_testing::await(page.cartOptions().clearCart());
    EXPECT_TRUE(f.host.calls.empty());
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2)), 2));
    zt_testing::await(page.cartOptions().clearCart());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("confirmClear")});
    EXPECT_TRUE(f.cart().itemState());
    // The shortcut goes through the same question as the button. As it does not wait for the
    // answer itself, the test spins until the item state is gone.
    f.host.clearAnswer = true;
    page.cartOptions().dispatchShortcut(QStringLiteral("clear_cart"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !f.cart().itemState(); }));
    EXPECT_FALSE(page.cartOptions().hasNewLines());
}

TEST_F(BillingPageStateTest, LeavingAsksTheSuggestionOnlyWithLinesAndReleasesTheCouponsOnce) {
    ReactingPage f;
    BillingPageState& page = f.openPriced();
    f.host.calls.clear();
    // True means that the page may be left.
    EXPECT_TRUE(zt_testing::await(page.cartOptions().handleBeforePageChange()));
    EXPECT_TRUE(f.host.calls.empty()) << "an empty cart leaves without a question";
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 2)), 2));
    // The answer no keeps the cashier on the page. The 1 at the end of the logged text says that
    // the sale could be put on hold instead of being lost.
    f.host.suggestionAnswer = false;
    EXPECT_FALSE(zt_testing::await(page.cartOptions().handleBeforePageChange()));
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("suggest:0:1")});
    page.sourceQuotationId = QStringLiteral("SQ-1");
    f.host.calls.clear();
    zt_testing::await(page.cartOptions().handleBeforePageChange());
    EXPECT_EQ(f.host.calls, std::vector<QString>{QStringLiteral("suggest:0:0")}) << "no hold while converting";
    page.sourceQuotationId.reset();

    // No coupons: nothing is asked and the cart is left alone.
    f.applyDiscounts({orderDiscount("o1", "Manual")});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.appliedIds().size() == 1; }));
    f.host.calls.clear();
    zt_testing::await(page.cartOptions().handleReleaseCoupon());
    EXPECT_TRUE(f.released.isEmpty());
    // The progress text is shown and hidden even when there is nothing to release, and the two
    // calls stay in pairs.
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("progress:Releasing coupon..."),
                                                  QStringLiteral("hideProgress")}));
    // A coupon the cart applies: released under its trimmed code; the cart
    // keeps its other discounts and its loyalty.
    cart::ApplyDiscountEvent2 event;
    // The coupon is bound to product 1, which is in the cart, so the calculation has no reason to
    // drop it. It is still there when the page is left, and that is when it has to be released.
    event.discounts = {orderDiscount("o1", "Manual"), coupon("c1", " SAVE5")};
    event.loyaltyId = 3;
    event.loyaltyPoints = 12;
    f.cart().add(event);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.appliedIds().size() == 2; }));
    // Waits 50 ms for a calculation that might still take the coupon out. Without the pause the
    // release below could be credited to the wrong step.
    zt_testing::spinUntil([] { return false; }, 50);
    ASSERT_EQ(f.appliedIds().size(), 2u) << "the calculation keeps the coupon";
    zt_testing::await(page.cartOptions().releaseCouponsOnExit());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.appliedIds().size() == 1; }));
    // One entry shows that the release on leaving and the reaction of the cart to the changed
    // discounts do not both send the code. It is sent trimmed.
    EXPECT_EQ(f.released, QStringList{QStringLiteral("SAVE5")});
    EXPECT_EQ(f.appliedIds(), std::vector<QString>{QStringLiteral("o1")});
    // Taking the coupon out means applying a new list of discounts. The loyalty id and points have
    // to be sent along with it, or they would be lost with the coupon.
    EXPECT_EQ(f.cart().itemState()->loyaltyId, 3);
    EXPECT_EQ(f.cart().itemState()->loyaltyPoints, 12);
}

TEST_F(BillingPageStateTest, ALogoutOutcomeReachesItsReactionAndEveryCartRunClosesThePriceSheet) {
    PageFixture f;
    BillingPageState& page = f.open();
    f.host.calls.clear();
    // The outcomes as the logout holder emits them.
    struct LogoutOutcomes : zt_auth::LogoutCubit {
        using zt_auth::LogoutCubit::emitState;
    };
    zt_auth::LogoutCubit& logout = page.holders().logout();
    // The using declaration makes the name reachable through the derived struct, yet the pointer
    // keeps the type of the class that declares the function. It can therefore be called on the
    // page's own LogoutCubit, which is not a LogoutOutcomes, without any cast.
    const auto emitOutcome = &LogoutOutcomes::emitState;
    (logout.*emitOutcome)(zt_auth::LogoutLoading{});
    (logout.*emitOutcome)(zt_auth::UserLogoutSuccess{});
    (logout.*emitOutcome)(zt_auth::LogoutSuccess{});
    (logout.*emitOutcome)(zt_auth::LogoutFail{});
    // Four outcomes, three calls: loading causes none. A user's logout and a master logout go to
    // separate reactions, and a failure ends in a message.
    EXPECT_EQ(f.host.calls, (std::vector<QString>{QStringLiteral("userLogout"), QStringLiteral("masterLogout"),
                                                  QStringLiteral("snack:Failed to logout")}));

    // Counted from here, because opening the page may already have closed the sheet. Adding a line
    // and clearing the cart each raise it by one, so an emptied cart counts as a run as well.
    const int before = f.host.sheetCloses;
    f.cart().add(cart::AddItemEvent(cart::lineOf(line(1, 1)), 1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.host.sheetCloses == before + 1; }));
    f.cart().add(cart::ClearCartEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return f.host.sheetCloses == before + 2; }));
}

}  // namespace rodi::billing_page_test
