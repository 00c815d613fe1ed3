#pragma once

#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/cubits/state_holder.h"

namespace rodi {

class FetchOnlineOrderDetailUseCase;

// One online order's detail, loaded by its proforma invoice id: the home
// screen's kitchen ticket of an accepted order, the online orders page's
// right pane and the single order page. Only the latest request's answer is
// shown: one that comes after a newer request or a clear is dropped.
struct FetchOnlineOrdersDetailsInitial {};
struct FetchOnlineOrdersDetailsLoading {};
struct FetchOnlineOrdersDetailsSuccess {
    OnlineOrderUiModel order;
};
struct FetchOnlineOrdersDetailsError {
    QString message;
};
using FetchOnlineOrdersDetailsState = std::variant<FetchOnlineOrdersDetailsInitial, FetchOnlineOrdersDetailsLoading,
                                                   FetchOnlineOrdersDetailsSuccess, FetchOnlineOrdersDetailsError>;

class FetchOnlineOrdersDetailsCubit : public zt_core::Cubit<FetchOnlineOrdersDetailsState> {
public:
    explicit FetchOnlineOrdersDetailsCubit(std::shared_ptr<FetchOnlineOrderDetailUseCase> useCase,
                                           QObject* parent = nullptr);

    QCoro::Task<void> fetchOnlineOrderDetails(QString proformaInvoiceId);
    // Back to Initial at once; a request still out is then dropped.
    void clearOrderDetails();

private:
    std::shared_ptr<FetchOnlineOrderDetailUseCase> useCase_;
    quint64 generation_ = 0;
};

}  // namespace rodi
