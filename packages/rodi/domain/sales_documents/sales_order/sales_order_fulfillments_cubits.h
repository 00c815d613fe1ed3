#pragma once

// The fulfilments of one sales order and the detail of one fulfilment.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"
#include "zt_core/models/sales_order/sales_order_summary.h"

namespace rodi {

enum class FulfillmentsStatus { loading, success, failure };

struct SalesOrderFulfillmentsState {
    FulfillmentsStatus status = FulfillmentsStatus::loading;
    std::vector<zt_core::SalesOrderFulfillment> fulfillments;
    std::optional<QString> message;

    // The status is always given; a list or message left out keeps the current one.
    SalesOrderFulfillmentsState copyWith(FulfillmentsStatus next,
                                         std::optional<std::vector<zt_core::SalesOrderFulfillment>> list = std::nullopt,
                                         std::optional<QString> text = std::nullopt) const;
};

class SalesOrderFulfillmentsCubit : public zt_core::Cubit<SalesOrderFulfillmentsState> {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    // `today` gives the date window; the clock's date when not set.
    SalesOrderFulfillmentsCubit(std::shared_ptr<GetSalesOrderFulfillmentsUseCase> fulfillments,
                                zt_core::SalesOrderSummary summary, QObject* parent = nullptr,
                                std::function<QDate()> today = {});

    const zt_core::SalesOrderSummary& summary() const { return summary_; }

    // Emits loading (the list kept), then success with every fulfilment of
    // the order from 1 January two years back to 31 December next year, or
    // failure with the message (the list kept). Pages of 20 are read, offset
    // by 20 each time, until a page holds fewer than 20, so an order with 45
    // lists 45. When loads overlap the one asked last is shown.
    QCoro::Task<void> load();

private:
    std::shared_ptr<GetSalesOrderFulfillmentsUseCase> fulfillments_;
    zt_core::SalesOrderSummary summary_;
    std::function<QDate()> today_;
    quint64 calls_ = 0;
};

struct SalesOrderFulfillmentDetailLoading {};
struct SalesOrderFulfillmentDetailSuccess {
    zt_core::SalesOrderFulfillmentDetailResponse response;
};
struct SalesOrderFulfillmentDetailError {
    QString message;
};
using SalesOrderFulfillmentDetailState =
    std::variant<SalesOrderFulfillmentDetailLoading, SalesOrderFulfillmentDetailSuccess, SalesOrderFulfillmentDetailError>;

class SalesOrderFulfillmentDetailCubit : public zt_core::Cubit<SalesOrderFulfillmentDetailState> {
    Q_OBJECT
public:
    explicit SalesOrderFulfillmentDetailCubit(std::shared_ptr<GetSalesOrderFulfillmentDetailUseCase> detail,
                                              QObject* parent = nullptr);

    // Emits loading, then success with the reply or error with its message;
    // the fulfilment asked last is the one shown.
    QCoro::Task<void> load(QString fulfillmentID);

    const zt_core::SalesOrderFulfillmentDetailResponse* response() const;

private:
    std::shared_ptr<GetSalesOrderFulfillmentDetailUseCase> detail_;
    quint64 calls_ = 0;
};

}  // namespace rodi
