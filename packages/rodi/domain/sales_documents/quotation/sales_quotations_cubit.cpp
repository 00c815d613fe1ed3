/*
 * Holds the quotation list, its date range and the selected row in one state, and replaces that
 * state on every change. A load takes its range from the state and the store from the session,
 * then merges the answer into whatever the state has become meanwhile. Searching reads the loaded
 * list and changes nothing.
 */
#include "rodi/domain/sales_documents/quotation/sales_quotations_cubit.h"

#include "zt_auth/session/session_manager.h"

namespace rodi {

// Called on the 17th at 14:30, it gives the 1st at 00:00 up to the 17th at 14:30.
SalesQuotationsRange SalesQuotationsRange::monthToDate(const QDateTime& now) {
    const QDate today = now.date();
    return {QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now};
}

SalesQuotationsCubit::SalesQuotationsCubit(std::shared_ptr<GetSalesQuotationsUseCase> quotations,
                                           SalesQuotationsRange range, QObject* parent)
    : Cubit(SalesQuotationsState{SalesQuotationsStatus::loading, {}, std::move(range), std::nullopt, std::nullopt}, parent),
      quotations_(std::move(quotations)) {}

zt_core::GetSalesQuotationsRequest SalesQuotationsCubit::requestFor(const SalesQuotationsRange& range,
                                                                    std::optional<qint64> storeId) {
    zt_core::GetSalesQuotationsRequest request;
    request.storeID = storeId ? QString::number(*storeId) : QStringLiteral("0");
    // Only the day of each end is sent, so the time of day in a range has no effect on the
    // request.
    request.fromDate = range.start.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = range.end.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.salesmanID = QStringLiteral("0");
    return request;
}

QCoro::Task<void> SalesQuotationsCubit::load() {
    // Numbers the loads so that an answer can tell whether a later one was started while it was
    // under way.
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    SalesQuotationsState loading = state();
    loading.status = SalesQuotationsStatus::loading;
    emitState(loading);
    const auto request = requestFor(state().range, zt_auth::SessionManager::instance().storeID());
    const auto answer = co_await quotations_->call(request);
    // An overtaken load leaves without a state of its own; the later load is the one that ends the
    // loading status.
    if (!emitNext.isAlive() || call != calls_) co_return;
    // The state is read again here instead of reusing `loading`: a row selected during the request
    // would otherwise be undone by the answer.
    SalesQuotationsState next = state();
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::SalesQuotationListResponse>>(&answer)) {
        next.status = SalesQuotationsStatus::success;
        next.quotations = ok->data.quotations;
        // A message from an earlier failure survives the loading state and is cleared only by a
        // success.
        next.message.reset();
        // The selection is kept by its id and takes the reloaded row: another
        // terminal may have changed its figures or status since.
        if (next.selected) {
            // When the reloaded list no longer holds the id, for example after a range change, the
            // earlier row stays selected with its old figures.
            for (const auto& quotation : next.quotations) {
                if (quotation.salesQuotationID == next.selected->salesQuotationID) next.selected = quotation;
            }
        }
    } else {
        // The list of the last success stays in the state beside the error.
        next.status = SalesQuotationsStatus::error;
        next.message = std::get<zt_core::Error<zt_core::SalesQuotationListResponse>>(answer).message;
    }
    emitNext(std::move(next));
}

void SalesQuotationsCubit::select(const zt_core::SalesQuotationSummary& quotation) {
    SalesQuotationsState next = state();
    next.selected = quotation;
    emitState(std::move(next));
}

// The range has to be emitted before the load, which builds its request from the state and not
// from an argument.
QCoro::Task<void> SalesQuotationsCubit::setRange(SalesQuotationsRange range) {
    SalesQuotationsState next = state();
    next.range = std::move(range);
    emitState(std::move(next));
    co_await load();
}

std::vector<zt_core::SalesQuotationSummary> SalesQuotationsCubit::search(const QString& text) const {
    const QString needle = text.trimmed();
    std::vector<zt_core::SalesQuotationSummary> out;
    // Every string contains the empty string, so without this return a blank search would match
    // the whole list.
    if (needle.isEmpty()) return out;
    // An absent name or phone counts as no match.
    const auto has = [&needle](const std::optional<QString>& field) {
        return field && field->contains(needle, Qt::CaseInsensitive);
    };
    for (const auto& quotation : state().quotations) {
        if (quotation.salesQuotationID.contains(needle, Qt::CaseInsensitive) || has(quotation.customerName) ||
            has(quotation.customerPhone)) {
            out.push_back(quotation);
        }
    }
    return out;
}

}  // namespace rodi
