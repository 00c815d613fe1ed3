/*
 * Runs one report send and turns its outcome into states: loading first, then an error with its
 * message or, once the addresses are remembered, success. The repository checks and posts while
 * the history remembers; both are shared pointers, so a running send can keep them past the life
 * of the cubit.
 */
#include "rodi/domain/report/send_dsr/send_dsr_cubit.h"

#include "rodi/domain/report/send_dsr/email_history.h"
#include "rodi/domain/report/send_dsr/send_dsr_repository.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

SendDsrCubit::SendDsrCubit(std::shared_ptr<SendDsrRepositoryImpl> repository, QObject* parent)
    : SendDsrCubit(std::move(repository),
                   std::make_shared<EmailHistory>(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()),
                   parent) {}

// The history may be null, and then nothing is remembered; the repository is used without a check
// and must be set.
SendDsrCubit::SendDsrCubit(std::shared_ptr<SendDsrRepositoryImpl> repository, std::shared_ptr<EmailHistory> history,
                           QObject* parent)
    : Cubit(SendDsrInitial{}, parent), repository_(std::move(repository)), history_(std::move(history)) {}

QCoro::Task<void> SendDsrCubit::send(std::optional<QString> deviceID, QStringList emails, QString fromDate,
                                     QString storeID, QString toDate) {
    emitState(SendDsrLoading{});
    // Nothing of this holder is touched after the await but through these:
    // the sheet that owns it may close while the request is out.
    const auto repository = repository_;
    const auto history = history_;
    zt_core::StateEmitter<SendDsrState> out = emitter();
    // `emails` is not moved like the other arguments, because the history needs it after the
    // await.
    auto sending = repository->send(std::move(deviceID), emails, std::move(fromDate), std::move(storeID),
                                    std::move(toDate));
    const zt_core::Resource<zt_core::EmailReportResponse> answer = co_await std::move(sending);
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::EmailReportResponse>>(&answer)) {
        out(SendDsrError{failed->message});
        co_return;
    }
    // Stored before the success state goes out, so a listener that reads the history then already
    // finds these addresses.
    if (history) history->add(emails);
    out(SendDsrSuccess{});
}

}  // namespace rodi

#include "moc_send_dsr_cubit.cpp"
