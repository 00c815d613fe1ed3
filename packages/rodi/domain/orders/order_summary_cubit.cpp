/*
 * Loads the order summary for a page, reloads it when local orders change, and answers order
 * searches. A fetch remembers its request and starts the change watch on first use, so a later
 * change can repeat that request without a loading state. A generation counter lets only the
 * newest fetch emit its answer. Searches stand apart from this: they return their items to the
 * caller and emit no state.
 */
#include "rodi/domain/orders/order_summary_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

// The use cases are looked up inside the lambdas, so this can run before they are registered, and
// each call takes the one registered then.
OrderSummaryServices OrderSummaryServices::fromLocator() {
    OrderSummaryServices s;
    s.summary = [](zt_core::OrderSummaryRequest request) -> QCoro::Task<zt_core::Resource<zt_core::OrderSummary>> {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetOrderSummaryUseCase>();
        auto call = useCase->call(std::move(request));
        co_return co_await std::move(call);
    };
    s.search = [](zt_core::OrderSearchRequest request) -> QCoro::Task<zt_core::Resource<zt_core::OrderSearchList>> {
        auto useCase = zt_core::CoreDependencyInjection::inject<SearchOrdersUseCase>();
        auto call = useCase->call(std::move(request));
        co_return co_await std::move(call);
    };
    s.storeId = [] { return zt_auth::SessionManager::instance().storeID(); };
    s.changes = &LocalOrderChanges::forCurrentDatabase;
    return s;
}

OrderSummaryCubit::OrderSummaryCubit(OrderSummaryServices services, QObject* parent)
    : Cubit(OrderSummaryInitial{}, parent), services_(std::move(services)) {}

OrderSummaryCubit::~OrderSummaryCubit() { close(); }

// Setting the flag makes a fetch still in flight drop its answer, and resetting changes_ lets go
// of the watch. Calling it twice does no harm, as happens when the destructor follows an explicit
// close.
void OrderSummaryCubit::close() {
    closed_ = true;
    changes_.reset();
}

void OrderSummaryCubit::ensureLocalChangeWatchers() {
    if (watchTried_ || changes_) return;
    // Marked before the attempt, so a watch that fails is logged once and not tried again at every
    // fetch.
    watchTried_ = true;
    // Without a watch the page still works; it only does not refresh itself.
    try {
        QPointer<OrderSummaryCubit> self(this);
        // The callback holds a guarded pointer because a change may be reported after the cubit is
        // gone.
        changes_ = services_.changes(QStringLiteral("order"), [self] {
            if (self) self->onLocalChange();
        });
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(QString::fromUtf8(e.what()), QStringLiteral("OrderSummaryCubit"));
    }
}

void OrderSummaryCubit::onLocalChange() {
    if (closed_ || !lastRequest_) return;
    // Passing false leaves the present content on screen until the new answer replaces it.
    zt_logging::runGuarded(fetchOrderSummary(*lastRequest_, false), QStringLiteral("OrderSummaryCubit"));
}

QCoro::Task<void> OrderSummaryCubit::fetchOrderSummary(zt_core::OrderSummaryRequest request, bool showLoading) {
    if (closed_) co_return;
    lastRequest_ = request;
    ensureLocalChangeWatchers();
    if (showLoading) emitState(OrderSummaryLoading{});
    // If fetch 1 is still waiting when fetch 2 starts, generation_ is 2, so the answer to 1 is
    // dropped even if it arrives last.
    const quint64 mine = ++generation_;
    QPointer<OrderSummaryCubit> self(this);
    auto call = services_.summary(std::move(request));
    const zt_core::Resource<zt_core::OrderSummary> answer = co_await std::move(call);
    // The guard must be tested first, since the other two conditions read members through it.
    if (!self || self->closed_ || mine != self->generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::OrderSummary>>(&answer)) {
        self->emitState(OrderSummaryError{failed->message});
        co_return;
    }
    const zt_core::OrderSummary& summary = std::get<zt_core::Result<zt_core::OrderSummary>>(answer).data;
    if (summary.items.empty()) {
        self->emitState(OrderSummaryEmpty{});
    } else {
        self->emitState(OrderSummaryResult{summary});
    }
}

// A failed search gives an empty list, just like a search without matches. Without a store id the
// request carries "-1".
QCoro::Task<std::vector<zt_core::OrderSearchItem>> OrderSummaryCubit::searchOrders(QString text, QString searchMode) {
    const QString store = QString::number(services_.storeId().value_or(-1));
    const std::optional<zt_core::OrderSearchRequest> request =
        searchMode == QLatin1String("Customer Phone") ? zt_core::OrderSearchRequest::byPhone(store, text)
                                                      : zt_core::OrderSearchRequest::byOrderId(store, text);
    if (!request) co_return {};
    auto call = services_.search(*request);
    const zt_core::Resource<zt_core::OrderSearchList> answer = co_await std::move(call);
    if (const auto* found = std::get_if<zt_core::Result<zt_core::OrderSearchList>>(&answer)) co_return found->data.items;
    co_return {};
}

}  // namespace rodi

#include "moc_order_summary_cubit.cpp"
