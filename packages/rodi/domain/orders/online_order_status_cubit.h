#pragma once

// Sends one status change of the order shown on an online-order page (the
// list page's pane or the single order page) and holds its outcome. The
// states live in their own namespace: the home screen's status holder has
// states of the same names.

#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"

namespace rodi {

class UpdateOnlineOrderStatusUseCaseForOrderDetail;

namespace online_order_page {
struct UpdateOnlineOrderStatusInitial {};
struct UpdateOnlineOrderStatusLoading {};
struct UpdateOnlineOrderStatusSuccess {
    QString proformaInvoiceId;
};
struct UpdateOnlineOrderStatusFailure {
    QString message;
};
using UpdateOnlineOrderStatusState = std::variant<UpdateOnlineOrderStatusInitial, UpdateOnlineOrderStatusLoading,
                                                  UpdateOnlineOrderStatusSuccess, UpdateOnlineOrderStatusFailure>;
}  // namespace online_order_page

class UpdateOnlineOrderStatusCubitForOrderDetailPage
    : public zt_core::Cubit<online_order_page::UpdateOnlineOrderStatusState> {
public:
    explicit UpdateOnlineOrderStatusCubitForOrderDetailPage(
        std::shared_ptr<UpdateOnlineOrderStatusUseCaseForOrderDetail> useCase, QObject* parent = nullptr);
    static UpdateOnlineOrderStatusCubitForOrderDetailPage* fromLocator(QObject* parent = nullptr);

    // An inner "status" of "error" (trimmed, any case) is a refusal with the
    // inner "message"; an answer without an inner status is a success.
    QCoro::Task<void> updateOnlineOrderStatus(zt_core::Json itemTrackerList, QString message, OnlineOrderStatus status,
                                              OnlineOrderType source, qint64 productCount, double amount,
                                              QString proformaInvoiceId);

private:
    std::shared_ptr<UpdateOnlineOrderStatusUseCaseForOrderDetail> useCase_;
};

}  // namespace rodi
