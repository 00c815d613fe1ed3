#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/order/requests/request_stock_status_model.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"

namespace zt_core {
class AppPreference;
}

namespace rodi {

class RequestStocksUseCase;

struct RequestStockInitial {};
struct RequestStockLoading {};
struct RequestStockResult {
    zt_core::RequestStockStatusModel status;
};
struct RequestStockError {
    QString message;
};
using RequestStockState = std::variant<RequestStockInitial, RequestStockLoading, RequestStockResult, RequestStockError>;

struct RequestStockServices {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;
    std::shared_ptr<RequestStocksUseCase> requestStocks;
    // Keeps the request that is out without an answer (its body and key).
    std::shared_ptr<zt_core::AppPreference> preferences;
    std::function<QString()> posDate;  // the session's business date
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    static RequestStockServices fromLocator();
};

// Sends a stock request (a requisition): asks a store or warehouse for the
// listed products; no stock moves here.
//
// The requisition's body has no key of its own, so one "Idempotency-Key"
// header is made when the request is first sent and kept, with the body as
// built then, under the preference "pendingStockRequisition" before it goes
// out; every retry sends that body under that key (also after a restart),
// and only an answer clears it. A refusal raised nothing: the next request
// is built again from the cart under the same key. The next request after
// an answer gets a new key. A different cart sent while one is held goes
// after the held one is answered, under a key of its own.
class RequestStockCubit : public zt_core::Cubit<RequestStockState> {
    Q_OBJECT
public:
    static constexpr const char* kPendingKey = "pendingStockRequisition";

    // A request left unanswered by an earlier run is taken up held.
    explicit RequestStockCubit(RequestStockServices services, QObject* parent = nullptr);

    // Emits Loading, then Result or Error. Without the session after two
    // reads: "Session details not found" and nothing is sent; with a line
    // still being priced: "Please wait..."; while a request is held, the
    // held one goes first (alone when it asks the same); while one is out,
    // nothing happens.
    void requestStock(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                      std::vector<zt_core::CartItem> lines, RequestStockMode mode);
    QCoro::Task<void> requestStockTask(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                                       std::vector<zt_core::CartItem> lines, RequestStockMode mode);
    // Sends the held request again (after a restart or a lost answer).
    QCoro::Task<void> resendHeldRequest();

    // A request went out and no answer came: the cart may not change.
    bool held() const { return pending_.has_value(); }
    QString requestKey() const { return pending_ ? pending_->key : key_; }

    // The body as the requisition's rules build it: one line per cart line.
    static zt_core::StockRequisition buildStockRequest(const std::vector<zt_core::CartItem>& lines,
                                                       const zt_core::AmountDetail& amountDetail,
                                                       const zt_core::LineAmounts& lineAmounts,
                                                       const zt_core::SessionMeta& meta, const RequestStockMode& mode,
                                                       const QString& posDate);

private:
    struct Pending {
        QString key;
        zt_core::Json body;
    };
    // Answered with a requisition id; `announce` false leaves the result
    // to the request that follows it.
    QCoro::Task<bool> post(bool announce = true);
    static bool sameRequisition(const zt_core::Json& held, const zt_core::Json& fresh);
    void keep();
    void forget();
    QString newKey(const zt_core::SessionMeta& meta);

    RequestStockServices services_;
    std::optional<Pending> pending_;
    QString key_;  // the current request's key, kept across a refusal
    QString lastKey_;
    bool busy_ = false;
};

}  // namespace rodi
