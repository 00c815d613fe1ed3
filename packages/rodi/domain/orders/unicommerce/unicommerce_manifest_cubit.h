#pragma once

// The marketplace manifest: the shipments of a date range, narrowed by
// status, channel and courier, and the shipments chosen to go to one courier
// together. A manifest holds at most 30 shipments, all of the channel and
// the courier of the first one chosen; what a filter hides stays chosen.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/answers/marketplace_responses.h"

namespace rodi {

class UnicommerceUseCase;

// The status filter. The option, never its shown text, decides what is kept,
// so the screen behaves the same in every language.
enum class UnicommerceManifestStatus { invoice, dispatched, all };

struct UnicommerceManifestInitial {};
struct UnicommerceManifestLoading {};
struct UnicommerceManifestLoaded {
    std::vector<zt_core::UnicommerceManifestItem> items;     // the rows shown
    std::vector<zt_core::UnicommerceManifestItem> selected;  // a copy of the selection, in the order chosen
};
struct UnicommerceManifestError {
    QString message;
};
using UnicommerceManifestState = std::variant<UnicommerceManifestInitial, UnicommerceManifestLoading,
                                              UnicommerceManifestLoaded, UnicommerceManifestError>;

inline constexpr const char* kManifestAlreadyDispatched = "This shipment is already dispatched";

class UnicommerceManifestCubit : public zt_core::Cubit<UnicommerceManifestState> {
public:
    static constexpr int kMaxSelection = 30;

    // The use case defaults to one over the located marketplace repository.
    explicit UnicommerceManifestCubit(std::shared_ptr<UnicommerceUseCase> useCase = {}, QObject* parent = nullptr);

    // Loading with the selection cleared, then every row of the answer
    // (filters are not applied), or the error with the last good rows kept
    // for the filters. An answer that comes after a newer fetch started is
    // dropped. Dates are "yyyy-MM-dd".
    QCoro::Task<void> fetchManifest(QString fromDate, QString toDate);
    // Loaded with the last good rows narrowed by status, then by channel and
    // courier unless "All" or empty (exact texts); the selection stays.
    void applyFilter(const QString& channel, const QString& courier, UnicommerceManifestStatus status);
    // Chooses the row or, when a chosen row has its PI number, unchooses
    // every row of that PI number. A refusal changes nothing and says why:
    // "You can't select more than 30 orders", "Please select same channel & courier",
    // kManifestAlreadyDispatched for a row that is not waiting ("invoice").
    std::optional<QString> toggleSelection(const zt_core::UnicommerceManifestItem& row);
    // Chooses the given rows that wait for a manifest ("invoice") from the
    // first on, stopping at 30 or at the first row of another channel or
    // courier than the first one's: a dispatched shipment is never sent again.
    void selectAll(const std::vector<zt_core::UnicommerceManifestItem>& rows);
    // Sends the chosen rows' channel and courier (the first row's) and their
    // distinct package codes in order. None on success, with the selection
    // cleared and no state emitted; else the message, the selection kept.
    // Never dropped by a later fetch.
    QCoro::Task<std::optional<QString>> dispatchManifest();

    const std::vector<zt_core::UnicommerceManifestItem>& allRows() const { return allRows_; }
    const std::vector<zt_core::UnicommerceManifestItem>& selection() const { return selection_; }
    bool isSelected(const zt_core::UnicommerceManifestItem& row) const;

private:
    void emitLoaded();

    std::shared_ptr<UnicommerceUseCase> useCase_;
    std::vector<zt_core::UnicommerceManifestItem> allRows_;
    std::vector<zt_core::UnicommerceManifestItem> selection_;
    quint64 generation_ = 0;
};

// The filter sheet's options: "All", then the distinct values of the given
// rows in order of first appearance.
QStringList unicommerceManifestChannels(const std::vector<zt_core::UnicommerceManifestItem>& rows);
QStringList unicommerceManifestCouriers(const std::vector<zt_core::UnicommerceManifestItem>& rows);
// Whether a row passes the status option ("invoice" and "complete" in any case).
bool unicommerceManifestStatusKeeps(UnicommerceManifestStatus status, const QString& rowStatus);

}  // namespace rodi
