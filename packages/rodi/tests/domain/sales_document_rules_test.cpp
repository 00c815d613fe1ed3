// The sales-document forms' rules without widgets: the delivery-plan switch
// of the store, the drafts, the proforma form's rules, and the store and
// stock holders (the delivery plan itself: delivery_plan_test.cpp).

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/sales_documents/new_proforma_form.h"
#include "rodi/domain/sales_documents/sales_document_drafts.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_testing::await;

namespace {

// Fields not set here keep their defaults. The product name is the one the stock check looks for
// in the JSON it sends.
zt_core::NewOrderItem salesRuleLine(double subId, double qty, const char* name) {
    zt_core::NewOrderItem line;
    line.orderSubID = subId;
    line.quantity = qty;
    line.productName = QString::fromUtf8(name);
    return line;
}

// Fills in only the store and the configuration lookup. The answer is produced when the lookup
// runs, so an answer that throws fails inside the task and not while the sources are being built.
// The two optional pointers record what was asked for and must outlive the call, since the lambda
// keeps them as raw pointers.
SalesTransactionDetailsSources planSwitch(std::function<zt_core::Json()> answer,
                                          std::optional<qint64> store,
                                          std::vector<zt_core::SalesOrderConfigScope>* asked = nullptr,
                                          QString* service = nullptr) {
    SalesTransactionDetailsSources s;
    s.storeId = [store] { return store; };
    // A coroutine lambda reaches its captures through the closure object, so that object has to
    // live until the task is done. The tests await in the same expression that builds the sources,
    // which keeps them alive long enough.
    s.config = [answer, asked, service](QString svc, zt_core::SalesOrderConfigEventCode,
                                        zt_core::SalesOrderConfigScope scope) -> QCoro::Task<zt_core::ResolvedOperationConfig> {
        if (asked) asked->push_back(scope);
        if (service) *service = svc;
        co_return zt_core::ResolvedOperationConfig(answer(), nullptr, nullptr);
    };
    return s;
}

}  // namespace

TEST(SalesDocumentDrafts, TheDeliveryPlanSwitchIsTheStoresSalesOrderGenerationFlag) {
    struct Case {
        const char* name;
        zt_core::Json config;
        std::optional<qint64> store;
        bool enabled;
        const char* locationType;
        qint64 locationId;
    };
    // The flag may be a boolean, the text "1" or the number 1, and a missing policy reads as off.
    // Store 0 is asked for as "ALL" with id -1, exactly like no store, and not as a store numbered
    // 0.
    const Case cases[] = {
        {"on for the store", {{"DELIVERY_PLAN_POLICY", {{"enabled", true}}}}, 12, true, "STORE", 12},
        {"off", {{"DELIVERY_PLAN_POLICY", {{"enabled", false}}}}, 12, false, "STORE", 12},
        {"absent", zt_core::Json::object(), 12, false, "STORE", 12},
        {"a text flag, no store", {{"DELIVERY_PLAN_POLICY", {{"enabled", "1"}}}}, std::nullopt, true, "ALL", -1},
        {"store 0 counts as none", {{"DELIVERY_PLAN_POLICY", {{"enabled", 1}}}}, 0, true, "ALL", -1},
    };
    for (const Case& c : cases) {
        std::vector<zt_core::SalesOrderConfigScope> asked;
        QString service;
        const zt_core::Json config = c.config;
        const bool on = await(SalesDocumentDrafts::isDeliveryPlanEnabled(planSwitch([config] { return config; }, c.store,
                                                                                    &asked, &service)));
        EXPECT_EQ(on, c.enabled) << c.name;
        // One lookup per question: there is no second query with a wider scope when the store's
        // answer is off or absent. The assertion also protects the front() calls below from an
        // empty list.
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(service, QStringLiteral("SALES_ORDER")) << c.name;
        EXPECT_EQ(asked.front().locationType(), QString::fromLatin1(c.locationType)) << c.name;
        EXPECT_EQ(asked.front().locationId(), c.locationId) << c.name;
    }
    // A configuration that cannot be read plans nothing.
    const bool unreadable = await(SalesDocumentDrafts::isDeliveryPlanEnabled(
        planSwitch([]() -> zt_core::Json { throw std::runtime_error("schema missing"); }, 12)));
    // The exception from the lookup has to end as a plain false. If it got through, await would
    // rethrow it here and the case would fail.
    EXPECT_FALSE(unreadable);
}

TEST(SalesDocumentDrafts, APlannedOrderNeedsAPlanAndTheFormKeepsItsDateAndNotes) {
    zt_core::AmountDetail amount;
    const std::vector<zt_core::NewOrderItem> lines{salesRuleLine(1, 2, "rice")};
    // With no plan there is no draft at all, rather than a draft with an empty plan.
    EXPECT_FALSE(SalesDocumentDrafts::deliveryPlanOnlyDraft(lines, amount, {}).has_value());
    zt_core::DeliveryPlanDetail plan;
    plan.deliveryDueDate = QDate(2026, 12, 20);
    const auto planned = SalesDocumentDrafts::deliveryPlanOnlyDraft(lines, amount, {plan});
    ASSERT_TRUE(planned.has_value());
    // The plan's own date, 20 December, is not copied to the order: a planned order carries its
    // dates in the plan, and its expected date and remark stay empty.
    EXPECT_FALSE(planned->expectedDate.has_value());
    EXPECT_TRUE(planned->remark.isEmpty());
    EXPECT_EQ(planned->deliveryPlan.size(), 1u);
    EXPECT_EQ(planned->orderItems.size(), 1u);

    // The reverse of the planned draft: the date and the notes are kept and no plan is attached,
    // so a draft from either function never mixes the two.
    const SalesTransactionDraft form =
        SalesDocumentDrafts::detailsDraft(lines, amount, QDate(2026, 12, 24), QStringLiteral("call before"));
    EXPECT_EQ(form.expectedDate, QDate(2026, 12, 24));
    EXPECT_EQ(form.remark, QStringLiteral("call before"));
    EXPECT_TRUE(form.deliveryPlan.empty());
}

TEST(NewProformaFormRules, DatesNoteStoreAndTheRequest) {
    // The first day is the one passed in and the last is the end of the following year, so 17
    // December 2026 runs to 31 December 2027.
    const auto [first, last] = NewProformaFormRules::pickerBounds(QDate(2026, 12, 17));
    EXPECT_EQ(first, QDate(2026, 12, 17));
    EXPECT_EQ(last, QDate(2027, 12, 31));
    // A date made only of spaces counts as missing.
    EXPECT_EQ(NewProformaFormRules::invoiceDateError(QStringLiteral(" ")), QStringLiteral("This field is required"));
    EXPECT_FALSE(NewProformaFormRules::invoiceDateError(QStringLiteral("17 Dec 2026")).has_value());
    // The note is optional, so an empty one passes, but once something is written it needs two
    // characters: "a" fails and "ok" is just long enough.
    EXPECT_EQ(NewProformaFormRules::noteError(QStringLiteral("a")),
              QStringLiteral("Note must be at least 2 characters long"));
    EXPECT_FALSE(NewProformaFormRules::noteError(QString()).has_value());
    EXPECT_FALSE(NewProformaFormRules::noteError(QStringLiteral("ok")).has_value());
    // The error needs both conditions, a store being required and none being chosen. The value -1
    // counts as a choice and passes.
    EXPECT_EQ(NewProformaFormRules::storeError(true, std::nullopt),
              QStringLiteral("A fulfilment store is required for this order."));
    EXPECT_FALSE(NewProformaFormRules::storeError(true, -1).has_value());
    EXPECT_FALSE(NewProformaFormRules::storeError(false, std::nullopt).has_value());
    // Saving waits for a running check and is refused on missing stock. A check that failed does
    // not block it, so the form still works when stock cannot be read.
    EXPECT_TRUE(NewProformaFormRules::saveBlocked(InventoryInvoiceStatusNotAvailable{}));
    EXPECT_TRUE(NewProformaFormRules::saveBlocked(InventoryInvoiceStatusLoading{}));
    EXPECT_FALSE(NewProformaFormRules::saveBlocked(InventoryInvoiceStatusError{}));
    EXPECT_FALSE(NewProformaFormRules::saveBlocked(InventoryInvoiceStatusAvailable{}));

    const RequestNewProforma r = NewProformaFormRules::request(QStringLiteral("PI71700"), std::nullopt, std::nullopt,
                                                               QString(), zt_core::AmountDetail(),
                                                               {salesRuleLine(1, 1, "rice")}, QDate(2026, 12, 17));
    EXPECT_EQ(r.invoiceDate, QDate(2026, 12, 17));
    EXPECT_FALSE(r.expiryDate.has_value());
    EXPECT_TRUE(r.note.isEmpty());
    EXPECT_EQ(r.orderItems.size(), 1u);
}

TEST(ProformaFormHolders, StoresAndStockReportEachOutcome) {
    // The holder gets its data source as a function, so each outcome can be scripted. Creating it
    // fetches nothing, and it stays in the initial state until getStores is called.
    GetStoresCubit stores([]() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> {
        co_return zt_core::Result<std::vector<zt_core::StoreInfo>>{{{3, QStringLiteral("Indiranagar")}}};
    });
    EXPECT_TRUE(std::holds_alternative<GetStoresInitial>(stores.state()));
    await(stores.getStores());
    // Has to stop the case on a mismatch, because std::get throws when the variant holds another
    // alternative.
    ASSERT_TRUE(std::holds_alternative<GetStoresResult>(stores.state()));
    EXPECT_EQ(std::get<GetStoresResult>(stores.state()).stores.front().storeName, QStringLiteral("Indiranagar"));
    GetStoresCubit failing([]() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> {
        co_return zt_core::Error<std::vector<zt_core::StoreInfo>>{QStringLiteral("Store table unreadable")};
    });
    await(failing.getStores());
    ASSERT_TRUE(std::holds_alternative<GetStoresError>(failing.state()));
    // The text of the failed resource reaches the state unchanged.
    EXPECT_EQ(std::get<GetStoresError>(failing.state()).message, QStringLiteral("Store table unreadable"));

    struct Case {
        const char* name;
        std::optional<bool> status;  // none: the call fails
        // The position of the expected alternative in the state variant, with 1 for loading.
        // Reordering the alternatives would change these numbers.
        std::size_t stateIndex;
    };
    const Case cases[] = {{"in stock", true, 2}, {"short", false, 3}, {"failed", std::nullopt, 4}};
    for (const Case& c : cases) {
        std::vector<qint64> storesAsked;
        zt_core::Json sent;
        const std::optional<bool> status = c.status;
        InventoryInvoiceStatusCubit stock([&storesAsked, &sent, status](qint64 store, zt_core::Json products)
                                              -> QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> {
            storesAsked.push_back(store);
            sent = products;
            if (!status) co_return zt_core::Error<zt_core::InventoryStatus>{QStringLiteral("offline")};
            zt_core::InventoryStatus s;
            s.status = *status;
            co_return zt_core::Result<zt_core::InventoryStatus>{s};
        });
        std::vector<std::size_t> seen;
        // Connected before the check starts, so that the loading state is recorded too. The index
        // is read at each notification, which gives the whole sequence and not just the final
        // state.
        QObject::connect(&stock, &zt_core::StateNotifier::stateChanged, &stock,
                         [&] { seen.push_back(stock.state().index()); });
        await(stock.checkInventoryInvoice({salesRuleLine(1, 2, "rice")}, -1));
        // Exactly two notifications, loading and then one outcome, also when the call fails.
        EXPECT_EQ(seen, (std::vector<std::size_t>{1, c.stateIndex})) << c.name;
        // The location id is handed on as given; -1 is not replaced or left out.
        EXPECT_EQ(storesAsked, std::vector<qint64>{-1}) << c.name;
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // value returns the empty default when the key is missing, so a renamed key shows as a
        // mismatch and not as an exception.
        EXPECT_EQ(sent[0].value("productName", std::string()), "rice") << c.name;
    }
}

TEST(ProformaFormHolders, AStockCheckOvertakenByAnotherStoreReportsNothing) {
    // Store 11 answers late and short; every location answers at once.
    InventoryInvoiceStatusCubit stock([](qint64 store, zt_core::Json) -> QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> {
        zt_core::InventoryStatus s;
        // The two answers differ, so the final state tells whose answer was used: store 11 is
        // short and any other location is in stock.
        s.status = store != 11;
        if (store == 11) co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        co_return zt_core::Result<zt_core::InventoryStatus>{s};
    });
    std::vector<std::size_t> seen;
    QObject::connect(&stock, &zt_core::StateNotifier::stateChanged, &stock, [&] { seen.push_back(stock.state().index()); });
    // A QCoro task runs at once up to its first suspension, so this check has already reported
    // loading and is waiting its 30 ms when the second one starts.
    auto late = stock.checkInventoryInvoice({salesRuleLine(1, 1, "rice")}, 11);
    await(stock.checkInventoryInvoice({salesRuleLine(1, 1, "rice")}, -1));
    // Waits for the overtaken check to finish, so its late answer really arrives while the states
    // are still being recorded. Without this the case could end before there was anything to
    // discard.
    await(std::move(late));
    // Loading, loading, available: the short answer of the first store never shows.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 1, 2}));
    EXPECT_TRUE(std::holds_alternative<InventoryInvoiceStatusAvailable>(stock.state()));
}
