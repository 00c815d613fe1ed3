/*
 * Sends the two requests of a quotation's detail and publishes their progress as states. Loading
 * and updating treat overlap differently: a newer load replaces an older one, while a second
 * status change is dropped until the first has answered.
 */
#include "rodi/domain/sales_documents/quotation/sales_quotation_detail_cubits.h"

#include "zt_core/models/sales_order/sales_quotation_requests.h"

namespace rodi {

QCoro::Task<void> SalesQuotationDetailCubit::load(QString salesQuotationID) {
    // Each load takes the next number. If A takes 1 and B then takes 2, A's answer finds `calls_`
    // at 2 and is discarded, even when it arrives last.
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    emitState(SalesQuotationDetailLoading{});
    zt_core::GetSalesQuotationDetailRequest request;
    request.salesQuotationID = std::move(salesQuotationID);
    const auto answer = co_await detail_->call(request);
    // The liveness test must come first: `calls_` is a member and may not be read once the cubit
    // is gone.
    if (!emitNext.isAlive() || call != calls_) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::SalesQuotationDetailResponse>>(&answer)) {
        emitNext(SalesQuotationDetailSuccess{ok->data});
    } else {
        emitNext(SalesQuotationDetailError{std::get<zt_core::Error<zt_core::SalesQuotationDetailResponse>>(answer).message});
    }
}

QCoro::Task<void> UpdateSalesQuotationStatusCubit::updateStatus(QString salesQuotationID, QString status,
                                                                std::optional<qint64> userId) {
    // Nothing suspends between this test and the loading state below, so a second tap already
    // finds the change in progress.
    if (isSending()) co_return;
    auto emitNext = emitter();
    emitState(UpdateSalesQuotationStatusLoading{});
    zt_core::UpdateSalesQuotationStatusRequest request;
    request.salesQuotationID = std::move(salesQuotationID);
    // Copied, not moved, because the success state below still needs the text.
    request.quotationStatus = status;
    request.userID = userId;
    const auto answer = co_await update_->call(request);
    if (!emitNext.isAlive()) co_return;
    if (zt_core::isResult(answer)) {
        emitNext(UpdateSalesQuotationStatusSuccess{std::move(status)});
    } else {
        emitNext(UpdateSalesQuotationStatusError{std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer).message});
    }
}

// Surrounding blanks are dropped before the conversion: " 42 " gives 42, while an empty text gives
// none.
std::optional<qint64> quotationUserId(const std::optional<QString>& sessionUserId) {
    if (!sessionUserId) return std::nullopt;
    bool ok = false;
    const qint64 id = sessionUserId->trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

}  // namespace rodi
