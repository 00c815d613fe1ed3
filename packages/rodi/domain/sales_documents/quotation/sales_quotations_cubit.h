#pragma once

// The quotations of the session's store for a date range, loaded in one
// request (no paging); the search of the list filters only what was loaded.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/sales_quotation_requests.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"

namespace rodi {

enum class SalesQuotationsStatus { loading, success, error };

struct SalesQuotationsRange {
    QDateTime start;
    QDateTime end;

    // From the first day of `now`'s month at 00:00 to `now`.
    static SalesQuotationsRange monthToDate(const QDateTime& now);
};

struct SalesQuotationsState {
    SalesQuotationsStatus status = SalesQuotationsStatus::loading;
    std::vector<zt_core::SalesQuotationSummary> quotations;
    SalesQuotationsRange range;
    std::optional<zt_core::SalesQuotationSummary> selected;
    std::optional<QString> message;

    // Whether this row is the selected one (by quotation id).
    bool isSelected(const zt_core::SalesQuotationSummary& quotation) const {
        return selected && selected->salesQuotationID == quotation.salesQuotationID;
    }
};

class SalesQuotationsCubit : public zt_core::Cubit<SalesQuotationsState> {
public:
    SalesQuotationsCubit(std::shared_ptr<GetSalesQuotationsUseCase> quotations, SalesQuotationsRange range,
                         QObject* parent = nullptr);

    // The request of a load: the session's store as text ("0" without one),
    // the range's days as "yyyy-MM-dd", salesman "0", every other key null.
    static zt_core::GetSalesQuotationsRequest requestFor(const SalesQuotationsRange& range,
                                                         std::optional<qint64> storeId);

    // Emits loading (list, range and selection kept), then success with the
    // list or error with its message. When loads overlap (a range change and
    // a detail's change callback), the one asked last is shown: an overtaken
    // answer emits nothing.
    QCoro::Task<void> load();
    // Emits the state with `quotation` selected.
    void select(const zt_core::SalesQuotationSummary& quotation);
    // Emits the new range (all else kept), then loads it.
    QCoro::Task<void> setRange(SalesQuotationsRange range);

    // The loaded quotations whose id, customer name or phone contains the
    // text (trimmed, any case); none for an empty text.
    std::vector<zt_core::SalesQuotationSummary> search(const QString& text) const;

private:
    std::shared_ptr<GetSalesQuotationsUseCase> quotations_;
    quint64 calls_ = 0;
};

}  // namespace rodi
