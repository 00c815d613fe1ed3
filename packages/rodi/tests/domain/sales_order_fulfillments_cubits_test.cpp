// The state holders of the sales orders list and of an order's fulfilments
// without widgets, over a repository whose answers the test releases one by
// one: which answer stands when loads overlap, every page of fulfilments
// read, a failure keeping what was loaded.

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/sales_order_fulfillments_cubits.h"
#include "rodi/domain/sales_documents/sales_order/sales_orders_list.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Each call waits on its own gate; the test answers them in any order.
class SofRepository : public zt_data_source::SalesTransactionRepository {
public:
    // Held by shared pointer, because the waiting coroutine and the test both use it and the
    // vector may move its elements when another call is added.
    struct Call {
        std::shared_ptr<zt_testing::CoroutineGate> gate = std::make_shared<zt_testing::CoroutineGate>();
        Json body;
        bool fail = false;
    };
    // In the order the calls were made, so index 0 is the oldest load whatever order the answers
    // are released in.
    std::vector<std::shared_ptr<Call>> orderCalls;
    std::vector<zt_core::GetSalesOrderFulfillmentsRequest> fulfilmentAsks;
    // How many fulfilments the order has; the page asked is cut from them.
    int fulfilments = 0;
    // Offsets start at 0, so -1 matches none of them and no page fails until a test sets this.
    int failAtOffset = -1;

    // A QCoro task starts running when it is called, so the call is already recorded when the
    // caller gets the task back, before anything awaits it. The tests count calls on that basis.
    QCoro::Task<zt_core::SalesOrderListResponse> getSalesOrders(qint64, zt_core::GetSalesOrdersRequest) override {
        auto call = std::make_shared<Call>();
        // Closed before the call is handed out, so that the wait below holds until the test opens
        // this gate.
        call->gate->close();
        orderCalls.push_back(call);
        co_await call->gate->wait();
        // The outcome and the body are read only after the gate opens, so a test can set them on a
        // call that is already waiting. The exception reaches whoever awaits the task.
        if (call->fail) throw std::runtime_error("Sales orders are unavailable");
        co_return zt_core::SalesOrderListResponse::fromJson(call->body);
    }
    QCoro::Task<zt_core::SalesOrderFulfillmentListResponse> getSalesOrderFulfillments(
        qint64, zt_core::GetSalesOrderFulfillmentsRequest request) override {
        // Recorded before the failure check, so a page that fails is still listed among the asks.
        fulfilmentAsks.push_back(request);
        if (request.offset == failAtOffset) throw std::runtime_error("Fulfilments are unavailable");
        Json rows = Json::array();
        // Cuts the page out of the total. With 45 fulfilments, offset 40 and limit 20 give i from
        // 40 to 44, so F-41 to F-45. An offset at or past the total gives an empty page, not an
        // error.
        for (qint64 i = request.offset; i < std::min<qint64>(fulfilments, request.offset + request.limit); ++i) {
            rows.push_back({{"fulfillmentID", "F-" + std::to_string(i + 1)}, {"salesOrderID", "SO-1"}});
        }
        co_return zt_core::SalesOrderFulfillmentListResponse::fromJson({{"data", {{"rows", rows}}}});
    }
    // From here on the overrides answer at once with empty responses; neither test steers or
    // checks these calls.
    QCoro::Task<zt_core::SalesOrderDetailResponse> getSalesOrderDetail(qint64, zt_core::GetSalesOrderDetailRequest) override {
        co_return zt_core::SalesOrderDetailResponse{};
    }
    QCoro::Task<zt_core::SalesOrderFulfillmentDetailResponse> getSalesOrderFulfillmentDetails(
        qint64, zt_core::GetSalesOrderFulfillmentDetailRequest) override {
        co_return zt_core::SalesOrderFulfillmentDetailResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> fulfillSalesOrder(qint64, zt_core::FulfillSalesOrderRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> createSalesOrder(qint64, zt_core::CreateSalesOrderRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<zt_core::SalesQuotationListResponse> getSalesQuotations(qint64, zt_core::GetSalesQuotationsRequest) override {
        co_return zt_core::SalesQuotationListResponse{};
    }
    QCoro::Task<zt_core::SalesQuotationDetailResponse> getSalesQuotationDetail(qint64,
                                                                               zt_core::GetSalesQuotationDetailRequest) override {
        co_return zt_core::SalesQuotationDetailResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> createSalesQuotation(qint64, zt_core::CreateSalesQuotationRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotation(qint64, zt_core::CreateSalesQuotationRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotationStatus(qint64,
                                                                        zt_core::UpdateSalesQuotationStatusRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
};

// Here the rows sit directly under "data", unlike the fulfilment pages above, which nest them
// under "rows".
Json sofOrders(std::initializer_list<const char*> ids) {
    Json rows = Json::array();
    for (const char* id : ids) rows.push_back({{"salesOrderID", id}});
    return {{"status", true}, {"data", rows}};
}

// The calls go out under the session's chain, kept in a preference file of the test's own.
struct SofSession {
    // The order matters: the preference file is set up first, then the preference object is made
    // and registered, and the chain is set last, when there is a registered preference to work
    // with.
    SofSession() {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
        zt_auth::SessionManager::instance().setChainID(3);
    }
    // A destructor's body runs before its members are destroyed, so the preferences are closed
    // while the temporary folder still exists.
    ~SofSession() { zt_core::SharedPrefImpl::close(); }
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

// Reads the list without checking that there is one, so it may be called only once a load has
// succeeded.
std::vector<QString> sofIds(const SalesOrdersState& state) {
    std::vector<QString> out;
    for (const auto& order : *state.orders) out.push_back(order.salesOrderID);
    return out;
}

}  // namespace

// Whichever order the answers come in, the list asked last is the one shown,
// and a failure leaves the loaded list for the search.
TEST(SalesOrdersListCubitTest, TheLoadAskedLastStandsAndAFailureKeepsTheList) {
    SofSession session;
    const struct {
        bool newerFirst;
        const char* why;
    } rows[] = {{true, "the older answer comes after the newer"}, {false, "the older answer comes first"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // A new repository for each row, so that calls 0 and 1 are this row's older and newer
        // load.
        auto repository = std::make_shared<SofRepository>();
        SalesOrdersListCubit cubit(std::make_shared<GetSalesOrdersUseCase>(repository),
                                   SalesOrdersRange::monthToDate(QDateTime(QDate(2026, 5, 14), QTime(10, 0))));
        // Not awaited on purpose: the load runs as far as its closed gate and stays there, which
        // lets the next one overlap it.
        auto older = cubit.load();
        // Changing the range starts a load by itself. The count of 2 below shows that it went out
        // without waiting for the first.
        auto newer = cubit.setRange({QDateTime(QDate(2026, 4, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))});
        ASSERT_EQ(repository->orderCalls.size(), 2u);
        repository->orderCalls[0]->body = sofOrders({"SO-MAY"});
        repository->orderCalls[1]->body = sofOrders({"SO-APRIL-1", "SO-APRIL-2"});
        if (row.newerFirst) {
            // The newer load finishes first, then the older one is let through. Its SO-MAY answer
            // has to be dropped, or the checks below would find one order instead of the two of
            // April.
            repository->orderCalls[1]->gate->open();
            zt_testing::await(std::move(newer));
            repository->orderCalls[0]->gate->open();
            zt_testing::await(std::move(older));
        } else {
            repository->orderCalls[0]->gate->open();
            zt_testing::await(std::move(older));
            EXPECT_EQ(cubit.state().status, SalesOrdersStatus::loading) << "the overtaken answer emits nothing";
            repository->orderCalls[1]->gate->open();
            zt_testing::await(std::move(newer));
        }
        EXPECT_EQ(cubit.state().status, SalesOrdersStatus::success);
        EXPECT_EQ(sofIds(cubit.state()), (std::vector<QString>{QStringLiteral("SO-APRIL-1"), QStringLiteral("SO-APRIL-2")}));
        EXPECT_EQ(cubit.state().range.cardText(), QStringLiteral("01-04-2026 to 30-04-2026"));

        auto failing = cubit.load();
        // Has to be set before the gate opens, because the waiting call looks at it as soon as it
        // resumes.
        repository->orderCalls.back()->fail = true;
        repository->orderCalls.back()->gate->open();
        zt_testing::await(std::move(failing));
        EXPECT_EQ(cubit.state().status, SalesOrdersStatus::error);
        EXPECT_FALSE(cubit.state().message.value_or(QString()).isEmpty());
        EXPECT_EQ(sofIds(cubit.state()).size(), 2u) << "the search still has the last list";
    }
}

// Pages of 20 are read until one holds fewer than 20: every fulfilment is
// listed; a page that fails fails the load and keeps the list shown before.
TEST(SalesOrderFulfillmentsCubitTest, EveryPageIsReadUntilAShortOne) {
    SofSession session;
    // A full page cannot tell whether it was the last, so exact multiples of 20 cost one more ask:
    // 20 fulfilments need a second, empty page and 60 a fourth. With 45 the third page holds 5 and
    // ends the reading.
    const struct {
        int fulfilments;
        std::vector<int> offsets;
    } rows[] = {
        {0, {0}}, {1, {0}}, {19, {0}}, {20, {0, 20}}, {45, {0, 20, 40}}, {60, {0, 20, 40, 60}},
    };
    zt_core::SalesOrderSummary summary;
    summary.salesOrderID = QStringLiteral("SO-1");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fulfilments);
        auto repository = std::make_shared<SofRepository>();
        repository->fulfilments = row.fulfilments;
        // The day is passed in as a function, which keeps the dates asked for independent of the
        // real clock. From 9 March 2026 the range runs from 1 January two years earlier to 31
        // December of the next year.
        SalesOrderFulfillmentsCubit cubit(std::make_shared<GetSalesOrderFulfillmentsUseCase>(repository), summary, nullptr,
                                          [] { return QDate(2026, 3, 9); });
        zt_testing::await(cubit.load());
        ASSERT_EQ(cubit.state().status, FulfillmentsStatus::success);
        EXPECT_EQ(cubit.state().fulfillments.size(), static_cast<std::size_t>(row.fulfilments));
        std::vector<int> offsets;
        for (const auto& asked : repository->fulfilmentAsks) {
            offsets.push_back(asked.offset);
            EXPECT_EQ(asked.limit, 20);
            EXPECT_EQ(asked.fromDate, QStringLiteral("2024-01-01"));
            EXPECT_EQ(asked.toDate, QStringLiteral("2027-12-31"));
            EXPECT_EQ(asked.salesOrderID, QStringLiteral("SO-1"));
            EXPECT_FALSE(asked.fulfillmentID.has_value());
        }
        EXPECT_EQ(offsets, row.offsets);
        // The last entry is the last fulfilment, so later pages are added behind the earlier ones.
        if (row.fulfilments == 45) EXPECT_EQ(cubit.state().fulfillments.back().fulfillmentID, QStringLiteral("F-45"));
    }

    auto repository = std::make_shared<SofRepository>();
    repository->fulfilments = 45;
    SalesOrderFulfillmentsCubit cubit(std::make_shared<GetSalesOrderFulfillmentsUseCase>(repository), summary);
    zt_testing::await(cubit.load());
    // Set only after a full load. On the second load the first page still succeeds and the second
    // fails, so finding 45 entries, and not 20, shows that a half-read list never replaces the one
    // shown.
    repository->failAtOffset = 20;
    zt_testing::await(cubit.load());
    EXPECT_EQ(cubit.state().status, FulfillmentsStatus::failure);
    EXPECT_FALSE(cubit.state().message.value_or(QString()).isEmpty());
    EXPECT_EQ(cubit.state().fulfillments.size(), 45u) << "the list shown before stays";
}
