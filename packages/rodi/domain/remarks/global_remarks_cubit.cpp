/*
 * Loads the remarks of one type into a state holder and applies the text rules for adding or
 * rewording one. A load passes through Loading and ends in either Result or Error; the rule
 * functions touch no state and only build a value for the caller.
 */
#include "rodi/domain/remarks/global_remarks_cubit.h"

#include <exception>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> GlobalRemarksCubit::getGlobalRemarks(QString type) {
    // Taken before the await, so that the outcome goes out through the emitter and not through a
    // holder that may be gone by then.
    auto out = emitter();
    out(GlobalRemarksLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GlobalRemarkUseCase>();
    // The use case passes the table's failure on as an exception.
    try {
        auto reading = useCase->call(std::move(type));
        auto remarks = co_await std::move(reading);
        out(GlobalRemarksResult{std::move(remarks)});
    } catch (const std::exception& failure) {
        out(GlobalRemarksError{QString::fromUtf8(failure.what())});
    }
}

std::optional<zt_core::GlobalRemark> RemarkRules::added(const QString& text, const QString& type) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return zt_core::GlobalRemark::addedOnDevice(trimmed, type);
}

std::optional<zt_core::GlobalRemark> RemarkRules::reworded(const zt_core::GlobalRemark& listed, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return zt_core::GlobalRemark{listed.id, trimmed, listed.type};
}

}  // namespace rodi

#include "moc_global_remarks_cubit.cpp"
