/*
 * Reads a sales order's fulfilments page by page, and the detail of a single fulfilment, and
 * publishes the progress as states. Both loads follow one path: take a number from the call
 * counter, emit loading, await the use case, then emit the outcome. After a wait a load goes on
 * only if its cubit still lives and no later load has taken a newer number. Nothing is requested
 * until load is called.
 */
#include "rodi/domain/sales_documents/sales_order/sales_order_fulfillments_cubits.h"

#include "zt_core/models/sales_order/get_sales_order_fulfillment_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillments_request.h"

namespace rodi {

SalesOrderFulfillmentsState SalesOrderFulfillmentsState::copyWith(
    FulfillmentsStatus next, std::optional<std::vector<zt_core::SalesOrderFulfillment>> list,
    std::optional<QString> text) const {
    SalesOrderFulfillmentsState out = *this;
    out.status = next;
    if (list) out.fulfillments = std::move(*list);
    if (text) out.message = std::move(*text);
    return out;
}

// Without a `today` function the clock is read at each load, not once here, so the date window
// moves on with the day.
SalesOrderFulfillmentsCubit::SalesOrderFulfillmentsCubit(std::shared_ptr<GetSalesOrderFulfillmentsUseCase> fulfillments,
                                                         zt_core::SalesOrderSummary summary, QObject* parent,
                                                         std::function<QDate()> today)
    : Cubit(SalesOrderFulfillmentsState{}, parent),
      fulfillments_(std::move(fulfillments)),
      summary_(std::move(summary)),
      today_(today ? std::move(today) : [] { return QDate::currentDate(); }) {}

QCoro::Task<void> SalesOrderFulfillmentsCubit::load() {
    // Taken before the first wait: a later load raises calls_, and this one then finds its number
    // out of date and stops.
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    emitState(state().copyWith(FulfillmentsStatus::loading));
    // A local copy of the shared pointer, so the use case outlives the wait even if the cubit is
    // destroyed meanwhile.
    const auto useCase = fulfillments_;
    // Built once before the loop, so that all pages are read for the same date window; only limit
    // and offset change.
    zt_core::GetSalesOrderFulfillmentsRequest request =
        zt_core::GetSalesOrderFulfillmentsRequest::forSalesOrder(summary_.salesOrderID, today_());
    std::vector<zt_core::SalesOrderFulfillment> all;
    // A server that answers full pages for ever would keep this going: the
    // offset is bounded well past any real order.
    constexpr int kMostPages = 500;
    for (int page = 0; page < kMostPages; ++page) {
        request.limit = kPageSize;
        request.offset = page * kPageSize;
        const auto answer = co_await useCase->call(request);
        // The alive test must come first, as calls_ is a member and may not be read once the cubit
        // is gone.
        if (!emitNext.isAlive() || call != calls_) co_return;
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesOrderFulfillmentListResponse>>(&answer)) {
            // The rows gathered from earlier pages are dropped, so a half-read list is never shown
            // as the whole.
            emitNext(state().copyWith(FulfillmentsStatus::failure, std::nullopt, failed->message));
            co_return;
        }
        const auto& rows = std::get<zt_core::Result<zt_core::SalesOrderFulfillmentListResponse>>(answer).data.fulfillments;
        all.insert(all.end(), rows.begin(), rows.end());
        // A full last page costs one more request: 40 fulfilments take three reads, the third one
        // empty.
        if (static_cast<int>(rows.size()) < kPageSize) break;
    }
    emitNext(state().copyWith(FulfillmentsStatus::success, std::move(all)));
}

SalesOrderFulfillmentDetailCubit::SalesOrderFulfillmentDetailCubit(
    std::shared_ptr<GetSalesOrderFulfillmentDetailUseCase> detail, QObject* parent)
    : Cubit(SalesOrderFulfillmentDetailLoading{}, parent), detail_(std::move(detail)) {}

QCoro::Task<void> SalesOrderFulfillmentDetailCubit::load(QString fulfillmentID) {
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    emitState(SalesOrderFulfillmentDetailLoading{});
    zt_core::GetSalesOrderFulfillmentDetailRequest request;
    request.fulfillmentID = fulfillmentID;
    const auto useCase = detail_;
    const auto answer = co_await useCase->call(std::move(request));
    if (!emitNext.isAlive() || call != calls_) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::SalesOrderFulfillmentDetailResponse>>(&answer)) {
        emitNext(SalesOrderFulfillmentDetailSuccess{ok->data});
    } else {
        emitNext(SalesOrderFulfillmentDetailError{
            std::get<zt_core::Error<zt_core::SalesOrderFulfillmentDetailResponse>>(answer).message});
    }
}

// The pointer leads into the cubit's state, so it should not be kept across a later emit; null
// while loading and after an error.
const zt_core::SalesOrderFulfillmentDetailResponse* SalesOrderFulfillmentDetailCubit::response() const {
    const auto* loaded = std::get_if<SalesOrderFulfillmentDetailSuccess>(&state());
    return loaded ? &loaded->response : nullptr;
}

}  // namespace rodi
