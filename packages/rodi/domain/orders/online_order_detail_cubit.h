#pragma once

#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/cubits/state_holder.h"

namespace rodi {

class FetchOnlineOrderDetailUseCase;

// One online order's detail, loaded by its proforma invoice id: what the
// home screen needs to print the kitchen ticket of an accepted order. The
// online-orders screens extend it.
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

private:
    std::shared_ptr<FetchOnlineOrderDetailUseCase> useCase_;
};

}  // namespace rodi
