// A purchase order whose till was killed between its post and the answer, at
// the next start: the till is this binary run again as a process of its own
// over the same preferences file, its back office the simulator of this
// process. The next start opens the purchase orders page offscreen (a real
// list against the simulator, clicks through the event queue): an order the
// back office booked is found in the day's list, cleared and shown; one it
// never booked is offered, sent again only at "Send Again", with the same key
// and body. Nothing is sent by itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "home_page_fixture.h"
#include "killed_till_run.h"
#include "purchase_order_support.h"
#include "rodi/app/ui/inventory/purchase_orders/kept_purchase_order_offer.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json.h"
#include "zt_core/order_payload/new_order_item.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"

namespace rodi {
namespace {

using namespace rodi_testing::purchase_orders;
using rodi_testing::KilledTillRun;

// Follows a kept order through the preferences entry under kPendingKey, which the cubit, the offer
// and the helpers here all work on. The kill test starts this binary again and tells it its part
// through these environment variables: the first run posts and waits to be killed, later runs open
// the page over the same file. The marker carries text back to the parent, first the order's key
// and later the listed ids. The other tests need no second process: they write the entry
// themselves, open the page through showList() and press the offer's buttons.
const char* const kOfferUrl = "ZT_PO_OFFER_URL";
// Its presence alone makes the child the run that is to be killed; the value is not read.
const char* const kOfferFirst = "ZT_PO_OFFER_FIRST";
// What the next start does with an offered order: "leave" it, or "send" it.
const char* const kOfferDecision = "ZT_PO_OFFER_DECISION";
// What the next start must find: "booked" (nothing offered) or "offered".
const char* const kOfferExpect = "ZT_PO_OFFER_EXPECT";

// Reads the ids from the model and not from painted rows, so an order scrolled out of view counts
// too.
QStringList shownOrderIds(const PurchaseOrdersPage& page) {
    QStringList ids;
    for (int row = 0; row < page.listModel()->rowCount(); ++row) {
        ids << page.listModel()->index(row).data(PurchaseOrderListModel::IdRole).toString();
    }
    return ids;
}

// One test body plays both processes, the one that is killed and the ones that start afterwards.
// In an ordinary run of the suite neither the folder nor the address is set, and it skips.
TEST(PurchaseOrderOfferChild, RaisesAnOrderOrStartsOnTheKeptOne) {
    const QString folder = KilledTillRun::childFolder();
    if (folder.isEmpty() || !qEnvironmentVariableIsSet(kOfferUrl)) GTEST_SKIP() << "run by the kept-offer kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kOfferUrl), false);
    auto& session = zt_auth::SessionManager::instance();
    // Chain 3 and device "7" repeat what the parent wrote into the preferences file, so both runs
    // of the till work under the same identity.
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    auto orders = std::make_shared<PurchaseOrderUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(till.api, zt_data_source::InventoryDaos{}));
    // Registered before the page is made, because withBlocProvider() is given no use case to work
    // with.
    zt_core::CoreDependencyInjection::registerSingleton<PurchaseOrderUseCase>(orders);
    if (qEnvironmentVariableIsSet(kOfferFirst)) {
        CreatePurchaseOrderServices services;
        services.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return poDemoMeta(); };
        services.purchaseOrders = orders;
        services.preferences = till.prefs;
        services.orderLines = [](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                                 zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
            co_return std::vector<zt_core::NewOrderItem>{};
        };
        CreatePurchaseOrderCubit cubit(services);
        const PoCart cart = poCartOf({poLine(601, "Kept", 5)});
        cubit.createPurchaseOrder(cart.amount, poNewOrder(), cart.lineAmounts, cart.lines);
        // The key is written only once the cubit holds the order, so the parent cannot read an
        // empty or premature one.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit.held(); }));
        KilledTillRun::writeMarker(cubit.heldKey());
        // The condition is never true; the call just keeps the event loop turning so that the post
        // can go out. The limit of 120000 ms lets the process end by itself after two minutes if
        // nobody kills it.
        zt_testing::spinUntil([] { return false; }, 120000);  // killed here
        return;
    }

    // The next start: the buyer opens the purchase orders page.
    auto* page = PurchaseOrdersPage::withBlocProvider();
    page->resize(1280, 800);
    page->show();
    KeptPurchaseOrderOffer* offer = page->keptOffer();
    ASSERT_NE(offer, nullptr);
    // Until the check is over, the offer's visibility says nothing. The list must have rows as
    // well, or the test that an order is absent would pass on a list not yet filled.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !offer->checking() && page->listModel()->rowCount() > 0; }));
    const bool offered = qEnvironmentVariable(kOfferExpect) == QLatin1String("offered");
    EXPECT_EQ(offer->isVisible(), offered);
    if (!offered) {
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*till.prefs), 0) << "found booked: cleared";
        // Each case has a new office, and the first order booked there is listed as "1".
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shownOrderIds(*page).contains(QStringLiteral("1")); }));
    } else {
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*till.prefs), 1) << "kept until the buyer decides";
        auto* detail = offer->findChild<QLabel*>(QStringLiteral("keptPurchaseOrderDetail"));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->text().contains(QStringLiteral("Fresh Farms"))) << detail->text().toStdString();
        EXPECT_EQ(detail->textFormat(), Qt::PlainText);
        EXPECT_FALSE(shownOrderIds(*page).contains(QStringLiteral("1")));
        if (qEnvironmentVariable(kOfferDecision) == QLatin1String("send")) {
            auto* send = offer->findChild<QPushButton*>(QStringLiteral("keptPurchaseOrderSend"));
            ASSERT_NE(send, nullptr);
            // Twice in one turn of the event loop: one send.
            QTest::mouseClick(send, Qt::LeftButton);
            QTest::mouseClick(send, Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return !offer->isVisible() && !offer->checking(); }));
            EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*till.prefs), 0);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return shownOrderIds(*page).contains(QStringLiteral("1")); }))
                << shownOrderIds(*page).join(',').toStdString();
        }
    }
    KilledTillRun::writeMarker(shownOrderIds(*page).join(','));
    // The page is deleted while the preferences are still open, and only then is the file closed.
    delete page;
    zt_core::SharedPrefImpl::close();
}

// What the killed run left in its preferences file: the kept orders' keys.
QStringList keptKeysInTheFile(const KilledTillRun& till) {
    // Looks at the file itself, as the process that wrote it is gone. A file that cannot be
    // opened, broken JSON or an absent entry all give an empty list: parsing with exceptions off
    // yields a discarded value, in which find() meets nothing.
    QFile file(till.file(QStringLiteral("preferences.json")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const zt_core::Json doc = zt_core::Json::parse(file.readAll().toStdString(), nullptr, false);
    const auto kept = doc.find(CreatePurchaseOrderCubit::kPendingKey);
    if (kept == doc.end() || !kept->is_string()) return {};
    // The preference is a string that itself holds JSON, hence the second parse.
    const zt_core::Json list = zt_core::Json::parse(kept->get<std::string>(), nullptr, false);
    QStringList keys;
    // Takes a list of orders as well as a single order object, which is wrapped into a list of
    // one. An entry without a key shows up as an empty string and so still fails a comparison.
    for (const auto& entry : list.is_array() ? list : zt_core::Json::array({list})) {
        keys << QString::fromStdString(entry.value("idempotencyKey", std::string()));
    }
    return keys;
}

TEST(PurchaseOrderOfferKillTest, TheNextStartShowsABookedOrderAndOffersAnUnbookedOneWithoutSendingIt) {
    // The till sees the same thing in both cases, a post with no answer. Whether the order was
    // booked is known to the office alone, so the next start has to ask.
    const struct {
        const char* name;
        const char* fault;  // the post reached the back office, its answer never came
        bool booked;
    } cases[] = {
        {"booked, the answer late", "POST v1/merchant/*/purchaseOrder=commit-timeout", true},
        {"never booked, no answer", "POST v1/merchant/*/purchaseOrder=stall", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        ASSERT_TRUE(office.addFault(QString::fromLatin1(c.fault)));
        // The filter makes the child run the test above and nothing else. The office stays in this
        // process and so outlives the kill, along with its records.
        KilledTillRun till(QStringLiteral("PurchaseOrderOfferChild.*"),
                           {{QString::fromLatin1(kOfferUrl), office.baseUrl().toString()}});
        {
            // Prepares the till's file before its first start. The token goes both into the file
            // and into the office's list, there valid for 3600 seconds, so that the child's
            // requests are accepted. Closing at the end of the block leaves the file to the child.
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-kept-purchase-order");
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            zt_core::SharedPrefImpl::close();
        }
        // Both lambdas count anew at each call, so they can be polled. A post is counted when it
        // arrives, even if it is not answered.
        const auto posts = [&] { return office.requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")); };
        const auto saved = [&] { return office.state().documents[QStringLiteral("purchaseOrder")].size(); };
        ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kOfferFirst), QStringLiteral("1")}}))
            << till.firstOutput();
        const QString key = till.markerText();
        ASSERT_FALSE(key.isEmpty());
        // The marker can be written before the post has arrived, so the kill waits for the post.
        // In the booked case it also waits for the document, or the kill could come before the
        // booking.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return posts().size() == 1; }, 10000));
        if (c.booked) ASSERT_TRUE(zt_testing::spinUntil([&] { return saved() == 1; }, 10000));
        ASSERT_TRUE(till.kill());
        // The post is out and the process gone: the kept order was on disk.
        EXPECT_EQ(keptKeysInTheFile(till), QStringList{key});
        // From here on the office answers normally, so the next start can look the order up and a
        // send can succeed.
        office.clearFaults();

        const QString expect = c.booked ? QStringLiteral("booked") : QStringLiteral("offered");
        // The child's exit code is 0 only if its own checks passed, so this one comparison carries
        // all that it found on the page.
        ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kOfferExpect), expect},
                                 {QString::fromLatin1(kOfferDecision), QStringLiteral("leave")}}),
                  0)
            << till.secondOutput();
        // The day's list is asked for the look-up and for the page's list.
        EXPECT_GE(office.requests("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail")).size(), 2u);
        EXPECT_EQ(posts().size(), 1u) << "nothing sent again by itself";
        EXPECT_EQ(saved(), c.booked ? 1u : 0u);
        EXPECT_EQ(keptKeysInTheFile(till), c.booked ? QStringList{} : QStringList{key});
        if (c.booked) {
            backoffice_sim::testing::expectNoFindings(office);
            // A booked order leaves nothing to send, so the second start below is for the other
            // case.
            continue;
        }

        // Another start, and the buyer sends it: looked up again, then the
        // same body under the same key, booked once.
        ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kOfferExpect), expect},
                                 {QString::fromLatin1(kOfferDecision), QStringLiteral("send")}}),
                  0)
            << till.secondOutput();
        ASSERT_EQ(posts().size(), 2u);
        EXPECT_EQ(QString::fromUtf8(posts()[1].header("Idempotency-Key")), key);
        // Compared byte for byte. A body built anew could carry a later creation time and would no
        // longer be the same request under the same key.
        EXPECT_EQ(posts()[1].body, posts()[0].body) << "the body built once";
        EXPECT_EQ(saved(), 1u) << "booked once";
        EXPECT_TRUE(keptKeysInTheFile(till).isEmpty());
        backoffice_sim::testing::expectNoFindings(office);
    }
}

// ---- the offer on the page, in this process ----

// A body as the order's builder makes it, for the demo session's device, now.
zt_core::Json keptBody(const char* vendorName) {
    // The order built by poNewOrder() must come with a vendor, as only its name is replaced here.
    CreatePurchaseOrderMode mode = poNewOrder();
    mode.vendor->vendorName = QString::fromUtf8(vendorName);
    const PoCart cart = poCartOf({poLine(601, "Rice", 2)});
    zt_core::NewOrderItem rice;
    rice.productID = 601;
    rice.productName = QStringLiteral("Rice");
    rice.quantity = 2;
    rice.soldInValue = QStringLiteral("Piece");
    // Two pieces at 10 make the 20 in itemSales, productValue and taxableValue, which agrees with
    // the "total 20" expected on the offer.
    rice.productActualPrice = 10;
    rice.orderSubID = 1;
    rice.itemSales = 20;
    rice.productValue = 20;
    rice.taxableValue = 20;
    const zt_core::Json lines = zt_core::Json::array({rice.toJson()});
    return CreatePurchaseOrderCubit::buildPurchaseOrderRequest(
               lines, cart.amount, poDemoMeta(), mode, QStringLiteral("INR"), QStringLiteral("2026-12-30"),
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .toJson();
}

class KeptPurchaseOrderOfferTest : public HomePageTest {
protected:
    void SetUp() override {
        HomePageTest::SetUp();
        // An order kept by an earlier test would be offered in this one too. The removal follows
        // the base set-up, since the preferences are taken from the locator.
        prefs()->removeKey(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    // As an earlier run left it: out once, no answer.
    static void keep(const QString& key, const zt_core::Json& body) {
        // The same shape that keptKeysInTheFile() reads: a list of orders, dumped into one string.
        // It replaces the whole entry, so exactly one order is kept afterwards.
        const zt_core::Json stored = zt_core::Json::array(
            {{{"idempotencyKey", key.toStdString()}, {"body", body}, {"update", false}, {"unanswered", true}}});
        prefs()->putString(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey),
                           QString::fromStdString(stored.dump()));
    }
    PurchaseOrdersPage* showList(int width) {
        // Returns once the page is visible, its list filled and the look-up of the kept order
        // finished. A timeout is recorded but does not stop the test, and the result may then be
        // null, so callers assert it.
        HomePage* home = showHome(width, 800);
        zt_logging::runGuarded(PurchaseOrdersPage::navigate(home), QStringLiteral("test"));
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            auto* page = scope->findChild<PurchaseOrdersPage*>();
            return page && page->isVisible() && page->listModel()->rowCount() > 0 && !page->keptOffer()->checking();
        }));
        // A short pause lets the layout come to rest before labels are measured and pictures
        // taken.
        settle(60);
        return scope->findChild<PurchaseOrdersPage*>();
    }
    // Counts posts of orders only; reading the day's list goes to another path and does not
    // disturb the numbers.
    std::vector<backoffice_sim::RecordedRequest> posts() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    }
    static void expectWhole(const QLabel* label) {
        ASSERT_NE(label, nullptr);
        // Only a label without wrapping is measured by its width, with one pixel of slack: in a
        // label 120 wide a text of 121 passes and one of 122 is cut.
        const QStringList lines = label->wordWrap() ? QStringList{} : QStringList{label->text()};
        for (const QString& line : lines) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width() + 1) << line.toStdString() << " is cut";
        }
        // A wrapped label is whole when its height holds all its lines.
        EXPECT_GE(label->height() + 1, label->heightForWidth(label->width())) << label->text().toStdString();
    }
};

// Not on the back office: offered plainly, at both widths, nothing sent; the
// keyboard alone gives it up or sends it, and a double press sends once.
TEST_F(KeptPurchaseOrderOfferTest, AnUnbookedOrderIsOfferedAndTheKeyboardDiscardsOrSendsIt) {
    const struct {
        const char* name;
        int width;
        const char* button;
        bool sent;
    } cases[] = {
        {"discarded at 800", 800, "keptPurchaseOrderDiscard", false},
        {"sent again at 1280", 1280, "keptPurchaseOrderSend", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one office, so the log is emptied for the post counts to start from
        // zero.
        office->clearRequests();
        // The width makes the key differ, "7-kept-800" and "7-kept-1280", so the header check
        // cannot be met by the other case's order.
        const QString key = QStringLiteral("7-kept-%1").arg(c.width);
        // The vendor's name contains markup on purpose. The label has to show the tags as plain
        // characters, which the expected text below spells out.
        keep(key, keptBody("Fresh Farms <b>Wholesale</b>"));
        PurchaseOrdersPage* page = showList(c.width);
        ASSERT_NE(page, nullptr);
        KeptPurchaseOrderOffer* offer = page->keptOffer();
        ASSERT_TRUE(offer->isVisible()) << "offered, not sent";
        EXPECT_TRUE(posts().empty());
        auto* detail = offer->findChild<QLabel*>(QStringLiteral("keptPurchaseOrderDetail"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->textFormat(), Qt::PlainText);
        // Only the beginning is compared, because a time that changes from run to run follows
        // "raised ".
        EXPECT_TRUE(detail->text().startsWith(QStringLiteral("Fresh Farms <b>Wholesale</b> · 1 item · total 20 · raised ")))
            << detail->text().toStdString();
        for (const char* name : {"keptPurchaseOrderTitle", "keptPurchaseOrderDetail"}) {
            expectWhole(offer->findChild<QLabel*>(QString::fromLatin1(name)));
        }
        for (const char* name : {"keptPurchaseOrderDiscard", "keptPurchaseOrderSend"}) {
            auto* button = offer->findChild<zt_widgets::ZtTextButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            expectWhole(button->content()->label());
        }
        shoot(QStringLiteral("purchase_order_kept_offer_%1.png").arg(c.width));

        // By the keyboard: the focus on the button, Space pressed twice.
        auto* button = offer->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        // There is no wait between the two presses, so the second comes before the office's answer
        // can have been handled.
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !offer->isVisible() && !offer->checking(); }));
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*prefs()), 0);
        ASSERT_EQ(posts().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(QString::fromUtf8(posts()[0].header("Idempotency-Key")), key);
            const auto& saved = office->state().documents[QStringLiteral("purchaseOrder")];
            // The discarded order of the first case must not have been booked either, since the
            // office has kept its documents across both cases.
            ASSERT_EQ(saved.size(), 1u);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return shownOrderIds(*page).contains(QStringLiteral("1")); }))
                << "the list fetched again shows it";
        }
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// Sent again and answered with a refusal inside a 200, or with no number: the
// failure is said plainly on the offer, which still names the order, and the
// order stays kept until the buyer, told why, gives it up.
TEST_F(KeptPurchaseOrderOfferTest, ARefusalInsideASuccessOfASendAgainIsSaidAndTheOrderStaysKept) {
    // Each answer arrives with HTTP status 200, so the refusal has to be read from the body. With
    // "status" false the office's message is shown, and an "error" counts even beside a true
    // "status". A true "status" without an order number is not taken as booked, and its "Purchase
    // order saved" is not repeated to the buyer.
    const struct {
        const char* name;
        const char* answer;
        const char* said;
    } cases[] = {
        {"status false", R"({"status":false,"message":"Vendor <b>blocked</b>"})", "Vendor <b>blocked</b>"},
        {"no number", R"({"status":true,"message":"Purchase order saved"})",
         "The purchase order was not confirmed, please try again"},
        {"an inner error", R"({"status":true,"error":"Vendor is inactive"})", "Vendor is inactive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office->clearRequests();
        keep(QStringLiteral("7-kept-refused"), keptBody("Fresh Farms"));
        PurchaseOrdersPage* page = showList(1280);
        ASSERT_NE(page, nullptr);
        KeptPurchaseOrderOffer* offer = page->keptOffer();
        ASSERT_TRUE(offer->isVisible());
        // Added after the page has loaded and for the post alone. The prepared answer stands in
        // for the booking, so the office stores no document, as is checked below.
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/purchaseOrder"), 200,
                                                       QByteArray(c.answer)));
        auto* send = offer->findChild<QPushButton*>(QStringLiteral("keptPurchaseOrderSend"));
        ASSERT_NE(send, nullptr);
        send->setFocus(Qt::TabFocusReason);
        QTest::keyClick(send, Qt::Key_Space);
        // The offer is also not checking before the send begins, so the recorded post is needed to
        // show that the wait is over.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return posts().size() == 1 && !offer->checking(); }));
        office->clearFaults();
        EXPECT_TRUE(offer->isVisible());
        auto* error = offer->findChild<QLabel*>(QStringLiteral("keptPurchaseOrderError"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->textFormat(), Qt::PlainText);
        EXPECT_EQ(error->text(), QString::fromUtf8(c.said));
        auto* detail = offer->findChild<QLabel*>(QStringLiteral("keptPurchaseOrderDetail"));
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->text().startsWith(QStringLiteral("Fresh Farms · 1 item"))) << detail->text().toStdString();
        for (QLabel* label : {error, detail}) expectWhole(label);
        shoot(QStringLiteral("purchase_order_kept_offer_refused_%1.png").arg(QString::fromUtf8(c.name).replace(' ', '_')));
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*prefs()), 1) << "kept until the buyer gives it up";
        EXPECT_TRUE(office->state().documents[QStringLiteral("purchaseOrder")].empty());

        auto* discard = offer->findChild<QPushButton*>(QStringLiteral("keptPurchaseOrderDiscard"));
        ASSERT_NE(discard, nullptr);
        // The buttons must be usable again after the refusal. Discarding clears the entry without
        // another post, and so the next case, which uses the same key, starts clean.
        discard->setFocus(Qt::TabFocusReason);
        QTest::keyClick(discard, Qt::Key_Space);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !offer->isVisible() && !offer->checking(); }));
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*prefs()), 0);
        EXPECT_EQ(posts().size(), 1u) << "nothing sent by itself";
    }
}

}  // namespace
}  // namespace rodi
