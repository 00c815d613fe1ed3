/*
 * Turns the use case's answer for one order into states. A fetch takes a new generation number
 * before it suspends, and a clear takes one too, so a resumed fetch can tell whether its answer is
 * still wanted.
 */
#include "rodi/domain/orders/online_order_detail_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/models/online_order/online_order_requests.h"

namespace rodi {

FetchOnlineOrdersDetailsCubit::FetchOnlineOrdersDetailsCubit(std::shared_ptr<FetchOnlineOrderDetailUseCase> useCase,
                                                             QObject* parent)
    : Cubit(FetchOnlineOrdersDetailsInitial{}, parent), useCase_(std::move(useCase)) {}

QCoro::Task<void> FetchOnlineOrdersDetailsCubit::fetchOnlineOrderDetails(QString proformaInvoiceId) {
    emitState(FetchOnlineOrdersDetailsLoading{});
    const quint64 mine = ++generation_;
    zt_core::FetchOnlineOrderDetailRequest request;
    request.proformaInvoiceID = proformaInvoiceId;
    QPointer<FetchOnlineOrdersDetailsCubit> self(this);
    auto loading = useCase_->fetchOnlineOrderDetail(request);
    const auto detail = co_await std::move(loading);
    // The pointer is tested first, because generation_ is a member and can't be read once the
    // cubit is gone. Two fetches in a row take 1 and 2; the first resumes holding 1, finds 2 and
    // emits nothing.
    if (!self || mine != generation_) co_return;
    if (const auto* found = std::get_if<zt_core::Result<OnlineOrderUiModel>>(&detail)) {
        emitState(FetchOnlineOrdersDetailsSuccess{found->data});
    } else {
        emitState(FetchOnlineOrdersDetailsError{std::get<zt_core::Error<OnlineOrderUiModel>>(detail).message});
    }
}

void FetchOnlineOrdersDetailsCubit::clearOrderDetails() {
    ++generation_;
    emitState(FetchOnlineOrdersDetailsInitial{});
}

}  // namespace rodi
