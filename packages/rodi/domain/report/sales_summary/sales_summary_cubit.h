#pragma once

#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/report/sales_summary_report.h"

namespace rodi {

class GetSalesSummaryUseCase;

struct SalesSummaryInitial {};
struct SalesSummaryLoading {};
struct SalesSummaryResult {
    zt_core::SalesSummary summary;  // data is never empty
    zt_core::SalesSummaryRequest request;  // what was asked for these figures
};
struct SalesSummaryEmpty {};
struct SalesSummaryError {
    QString message;
};
using SalesSummaryState =
    std::variant<SalesSummaryInitial, SalesSummaryLoading, SalesSummaryResult, SalesSummaryEmpty, SalesSummaryError>;

// The figures of the sales summary page. Starts in SalesSummaryInitial.
class SalesSummaryCubit : public zt_core::Cubit<SalesSummaryState> {
    Q_OBJECT
public:
    // Null: the use case of the service locator, taken at each load.
    explicit SalesSummaryCubit(std::shared_ptr<GetSalesSummaryUseCase> useCase = nullptr, QObject* parent = nullptr);

    // Emits Loading, then a Result with the local summary when it has lines,
    // then the server's: a Result with lines, else Empty or the Error with
    // its message, both only when nothing local was shown (the local figures
    // stay, silently). Never fails. A load started later wins: whatever an
    // older load learns after that is dropped.
    QCoro::Task<void> fetchSalesSummary(QString chainId, zt_core::SalesSummaryRequest request);

private:
    std::shared_ptr<GetSalesSummaryUseCase> useCase_;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace rodi
