/*
 * Looks up one GST number and turns the answer into the cubit's states: loading first, then a
 * result or an error. Unless a source is given, the lookup runs through the registered use case
 * with the session's chain id.
 */
#include "rodi/domain/customers/get_gst_details_cubit.h"

#include <memory>

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>> gstLookupOfSession(
    std::shared_ptr<GstDetailsUseCase> useCase, zt_core::GstDetailRequest request) {
    // The chain id is read from the session at each lookup, so a cubit that outlives a change of
    // chain uses the new one; without a chain id the text is "-1".
    const QString chain = QString::number(zt_auth::SessionManager::instance().chainID().value_or(-1));
    co_return co_await useCase->getGstDetails(chain, std::move(request));
}

}  // namespace

GetGstDetailsCubit::GetGstDetailsCubit(Source source, QObject* parent)
    : Cubit(GetGstDetailsInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](zt_core::GstDetailRequest request) {
            return gstLookupOfSession(zt_core::CoreDependencyInjection::inject<GstDetailsUseCase>(), std::move(request));
        };
    }
}

QCoro::Task<void> GetGstDetailsCubit::getGstDetails(zt_core::GstDetailRequest request) {
    QPointer<GetGstDetailsCubit> self(this);
    emitState(GetGstDetailsLoading{});
    auto lookup = source_(std::move(request));
    const zt_core::Resource<zt_core::GstDetailsResponse> answer = co_await std::move(lookup);
    // Emitting on a cubit deleted during the lookup would touch freed memory, so the answer is
    // dropped.
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<zt_core::GstDetailsResponse>>(&answer)) {
        emitState(GetGstDetailsError{error->message});
    } else {
        emitState(GetGstDetailsResult{std::get<zt_core::Result<zt_core::GstDetailsResponse>>(answer).data});
    }
}

}  // namespace rodi

#include "moc_get_gst_details_cubit.cpp"
