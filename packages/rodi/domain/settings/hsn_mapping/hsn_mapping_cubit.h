#pragma once

// The read-only HSN tax slab viewer's state: the distinct codes of the local
// slab table with their slabs, fifty codes a page, narrowed by a code search.

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/cubits/state_holder.h"

namespace rodi {

enum class HsnMappingStatus { initial, loading, success, failure };

struct HsnMappingState {
    static constexpr int pageSize = 50;

    HsnMappingStatus status = HsnMappingStatus::initial;
    // Codes in the order read, page after page, each with its slabs.
    HsnMappingResultPage mappings;
    QString searchQuery;
    int page = 1;  // the last page read, from 1
    bool hasReachedMax = false;  // the last page read held fewer than pageSize codes
    std::optional<QString> errorMessage;  // of the last failed full load
};

class HsnMappingCubit : public zt_core::Cubit<HsnMappingState> {
    Q_OBJECT
public:
    explicit HsnMappingCubit(std::shared_ptr<GetHsnMappingsUseCase> useCase, QObject* parent = nullptr);

    // Page 1 of the current search, from an empty list.
    QCoro::Task<void> loadInitial();
    // The next page, merged by code; nothing while a full load runs, after
    // the last page, or while that page is already being fetched. A failure
    // keeps the list as it is.
    QCoro::Task<void> loadMore();
    // A different query starts again from page 1; the same one does nothing.
    QCoro::Task<void> search(QString query);

private:
    std::shared_ptr<GetHsnMappingsUseCase> useCase_;
    // Every full load starts a new generation: an answer of an older one
    // (another search text) is dropped instead of merged.
    int generation_ = 0;
    int fetchingPage_ = 0;  // the next page asked for, 0 when none is out
};

}  // namespace rodi
