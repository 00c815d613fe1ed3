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

#include "killed_till_run.h"
#include "purchase_order_support.h"
#include "rodi/app/ui/inventory/purchase_orders/kept_purchase_order_offer.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"

namespace rodi {
namespace {

using namespace rodi_testing::purchase_orders;
using rodi_testing::KilledTillRun;

const char* const kOfferUrl = "ZT_PO_OFFER_URL";
const char* const kOfferFirst = "ZT_PO_OFFER_FIRST";
// What the next start does with an offered order: "leave" it, or "send" it.
const char* const kOfferDecision = "ZT_PO_OFFER_DECISION";
// What the next start must find: "booked" (nothing offered) or "offered".
const char* const kOfferExpect = "ZT_PO_OFFER_EXPECT";

QStringList shownOrderIds(const PurchaseOrdersPage& page) {
    QStringList ids;
    for (int row = 0; row < page.listModel()->rowCount(); ++row) {
        ids << page.listModel()->index(row).data(PurchaseOrderListModel::IdRole).toString();
    }
    return ids;
}

TEST(PurchaseOrderOfferChild, RaisesAnOrderOrStartsOnTheKeptOne) {
    const QString folder = KilledTillRun::childFolder();
    if (folder.isEmpty() || !qEnvironmentVariableIsSet(kOfferUrl)) GTEST_SKIP() << "run by the kept-offer kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kOfferUrl), false);
    auto& session = zt_auth::SessionManager::instance();
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    auto orders = std::make_shared<PurchaseOrderUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(till.api, zt_data_source::InventoryDaos{}));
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
        ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit.held(); }));
        KilledTillRun::writeMarker(cubit.heldKey());
        zt_testing::spinUntil([] { return false; }, 120000);  // killed here
        return;
    }

    // The next start: the buyer opens the purchase orders page.
    auto* page = PurchaseOrdersPage::withBlocProvider();
    page->resize(1280, 800);
    page->show();
    KeptPurchaseOrderOffer* offer = page->keptOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !offer->checking() && page->listModel()->rowCount() > 0; }));
    const bool offered = qEnvironmentVariable(kOfferExpect) == QLatin1String("offered");
    EXPECT_EQ(offer->isVisible(), offered);
    if (!offered) {
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*till.prefs), 0) << "found booked: cleared";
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
    delete page;
    zt_core::SharedPrefImpl::close();
}

// What the killed run left in its preferences file: the kept orders' keys.
QStringList keptKeysInTheFile(const KilledTillRun& till) {
    QFile file(till.file(QStringLiteral("preferences.json")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const zt_core::Json doc = zt_core::Json::parse(file.readAll().toStdString(), nullptr, false);
    const auto kept = doc.find(CreatePurchaseOrderCubit::kPendingKey);
    if (kept == doc.end() || !kept->is_string()) return {};
    const zt_core::Json list = zt_core::Json::parse(kept->get<std::string>(), nullptr, false);
    QStringList keys;
    for (const auto& entry : list.is_array() ? list : zt_core::Json::array({list})) {
        keys << QString::fromStdString(entry.value("idempotencyKey", std::string()));
    }
    return keys;
}

TEST(PurchaseOrderOfferKillTest, TheNextStartShowsABookedOrderAndOffersAnUnbookedOneWithoutSendingIt) {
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
        KilledTillRun till(QStringLiteral("PurchaseOrderOfferChild.*"),
                           {{QString::fromLatin1(kOfferUrl), office.baseUrl().toString()}});
        {
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-kept-purchase-order");
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            zt_core::SharedPrefImpl::close();
        }
        const auto posts = [&] { return office.requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")); };
        const auto saved = [&] { return office.state().documents[QStringLiteral("purchaseOrder")].size(); };
        ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kOfferFirst), QStringLiteral("1")}}))
            << till.firstOutput();
        const QString key = till.markerText();
        ASSERT_FALSE(key.isEmpty());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return posts().size() == 1; }, 10000));
        if (c.booked) ASSERT_TRUE(zt_testing::spinUntil([&] { return saved() == 1; }, 10000));
        ASSERT_TRUE(till.kill());
        // The post is out and the process gone: the kept order was on disk.
        EXPECT_EQ(keptKeysInTheFile(till), QStringList{key});
        office.clearFaults();

        const QString expect = c.booked ? QStringLiteral("booked") : QStringLiteral("offered");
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
        EXPECT_EQ(posts()[1].body, posts()[0].body) << "the body built once";
        EXPECT_EQ(saved(), 1u) << "booked once";
        EXPECT_TRUE(keptKeysInTheFile(till).isEmpty());
        backoffice_sim::testing::expectNoFindings(office);
    }
}

}  // namespace
}  // namespace rodi
