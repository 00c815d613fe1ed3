/*
 * Reads the slab table page by page into one state, with coroutines that tolerate both the
 * holder's destruction and a newer request while they wait. loadInitial raises generation_ and
 * starts the list afresh; loadMore merely notes the current generation, so a full load begun
 * meanwhile makes its answer stale. search puts the query into the state before it runs
 * loadInitial, which takes it from there. After a wait the QPointer is tested before generation_,
 * since that member may no longer exist.
 */
#include "rodi/domain/settings/hsn_mapping/hsn_mapping_cubit.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QPointer>

#include "zt_logging/engine/log_engine.h"

namespace rodi {

HsnMappingCubit::HsnMappingCubit(std::shared_ptr<GetHsnMappingsUseCase> useCase, QObject* parent)
    : Cubit(HsnMappingState{}, parent), useCase_(std::move(useCase)) {}

QCoro::Task<void> HsnMappingCubit::loadInitial() {
    QPointer<HsnMappingCubit> self = this;
    const int generation = ++generation_;
    // A loadMore overtaken by this load returns without clearing its marker. Left at 2, the marker
    // would make the next loadMore take page 2 for one still being fetched and do nothing.
    fetchingPage_ = 0;
    HsnMappingState loading = state();
    loading.status = HsnMappingStatus::loading;
    loading.mappings.clear();
    loading.page = 1;
    loading.hasReachedMax = false;
    emitState(loading);
    try {
        if (!useCase_) throw std::runtime_error("The tax slab mapping is not available");
        auto reading = useCase_->call(zt_core::PageRequest{1, HsnMappingState::pageSize}, loading.searchQuery);
        HsnMappingResultPage answer = co_await std::move(reading);
        if (!self || generation != generation_) co_return;
        HsnMappingState next = state();
        next.status = HsnMappingStatus::success;
        // Counted before the move below empties the answer. With exactly 50 codes stored the flag
        // stays false, and the next loadMore reads an empty page 2 and sets it.
        next.hasReachedMax = static_cast<int>(answer.size()) < HsnMappingState::pageSize;
        next.mappings = std::move(answer);
        next.page = 1;
        emitState(std::move(next));
    } catch (const std::exception& failure) {
        if (!self || generation != generation_) co_return;
        HsnMappingState next = state();
        next.status = HsnMappingStatus::failure;
        next.errorMessage = QString::fromUtf8(failure.what());
        emitState(std::move(next));
    }
}

QCoro::Task<void> HsnMappingCubit::loadMore() {
    const HsnMappingState& now = state();
    if (now.hasReachedMax || now.status == HsnMappingStatus::loading || !useCase_) co_return;
    const int wanted = now.page + 1;
    if (fetchingPage_ == wanted) co_return;
    QPointer<HsnMappingCubit> self = this;
    const int generation = generation_;
    fetchingPage_ = wanted;
    try {
        // now refers to the holder's own state, so it is not read after the wait; the page and
        // generation needed later are held as local values.
        auto reading = useCase_->call(zt_core::PageRequest{wanted, HsnMappingState::pageSize}, now.searchQuery);
        HsnMappingResultPage answer = co_await std::move(reading);
        if (!self || generation != generation_) co_return;
        fetchingPage_ = 0;
        HsnMappingState next = state();
        for (auto& [code, slabs] : answer) {
            // A code already listed keeps its place and has its slabs replaced; a new one goes to
            // the end.
            auto kept = std::find_if(next.mappings.begin(), next.mappings.end(),
                                     [code = code](const auto& entry) { return entry.first == code; });
            if (kept != next.mappings.end()) {
                kept->second = std::move(slabs);
            } else {
                next.mappings.emplace_back(code, std::move(slabs));
            }
        }
        next.status = HsnMappingStatus::success;
        next.page = wanted;
        // Counts the codes read, not those added, so a full page of repeats does not end the
        // paging.
        next.hasReachedMax = static_cast<int>(answer.size()) < HsnMappingState::pageSize;
        emitState(std::move(next));
    } catch (const std::exception& failure) {
        // Silent for the user: the codes shown stay and a later scroll asks again.
        if (!self || generation != generation_) co_return;
        // page has not advanced, so clearing the marker lets the next call ask for the same page.
        fetchingPage_ = 0;
        zt_logging::LogEngine::instance().warning(QStringLiteral("page %1 not read: %2").arg(wanted).arg(failure.what()),
                                                  QStringLiteral("HsnMapping"));
    }
}

QCoro::Task<void> HsnMappingCubit::search(QString query) {
    if (query == state().searchQuery) co_return;
    HsnMappingState next = state();
    next.searchQuery = std::move(query);
    emitState(std::move(next));
    co_await loadInitial();
}

}  // namespace rodi

#include "moc_hsn_mapping_cubit.cpp"
