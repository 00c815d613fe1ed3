#pragma once

// The two state holders of a quotation's detail: its load, and the approval
// or rejection sent for it.

#include <memory>
#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"

namespace rodi {

struct SalesQuotationDetailLoading {};
struct SalesQuotationDetailSuccess {
    zt_core::SalesQuotationDetailResponse response;
};
struct SalesQuotationDetailError {
    QString message;
};
using SalesQuotationDetailState =
    std::variant<SalesQuotationDetailLoading, SalesQuotationDetailSuccess, SalesQuotationDetailError>;

class SalesQuotationDetailCubit : public zt_core::Cubit<SalesQuotationDetailState> {
public:
    explicit SalesQuotationDetailCubit(std::shared_ptr<GetSalesQuotationDetailUseCase> detail, QObject* parent = nullptr)
        : Cubit(SalesQuotationDetailLoading{}, parent), detail_(std::move(detail)) {}

    // Emits loading, then success with the reply or error with its message.
    // The quotation asked last is the one shown: a reload started by a
    // status change, or another quotation chosen, overtakes an earlier load.
    QCoro::Task<void> load(QString salesQuotationID);

private:
    std::shared_ptr<GetSalesQuotationDetailUseCase> detail_;
    quint64 calls_ = 0;
};

struct UpdateSalesQuotationStatusInitial {};
struct UpdateSalesQuotationStatusLoading {};
struct UpdateSalesQuotationStatusSuccess {
    QString status;  // "APPROVED" or "REJECTED", as sent
};
struct UpdateSalesQuotationStatusError {
    QString message;
};
using UpdateSalesQuotationStatusState =
    std::variant<UpdateSalesQuotationStatusInitial, UpdateSalesQuotationStatusLoading,
                 UpdateSalesQuotationStatusSuccess, UpdateSalesQuotationStatusError>;

class UpdateSalesQuotationStatusCubit : public zt_core::Cubit<UpdateSalesQuotationStatusState> {
public:
    explicit UpdateSalesQuotationStatusCubit(std::shared_ptr<UpdateSalesQuotationStatusUseCase> update,
                                             QObject* parent = nullptr)
        : Cubit(UpdateSalesQuotationStatusInitial{}, parent), update_(std::move(update)) {}

    bool isSending() const { return std::holds_alternative<UpdateSalesQuotationStatusLoading>(state()); }

    // Emits loading, then success with the status sent or error with the
    // back office's message (a refusing body is a failure). While a change
    // is being sent a second one is not started.
    QCoro::Task<void> updateStatus(QString salesQuotationID, QString status, std::optional<qint64> userId);

private:
    std::shared_ptr<UpdateSalesQuotationStatusUseCase> update_;
};

// The session's user id as the status request takes it: a whole number, or
// none when the session has none or it is not one ("12a", "2.5").
std::optional<qint64> quotationUserId(const std::optional<QString>& sessionUserId);

}  // namespace rodi
