#pragma once

// Which catalogue items the delivery channels served through UrbanPiper
// offer: the local catalogue in two groups (enabled: `sellOnStore` 1;
// disabled: everything else), the ticks of one group, and one request that
// moves the ticked items to the other group. States carry no equality: every
// emission reaches the listeners.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/utils/enum_names.h"

namespace rodi {

class ManageUrbanpiperItemsUseCase;

enum class UrbanpiperItemsFilter { enabled, disabled };
enum class UrbanpiperItemsFailureReason { apiError, missingContext };

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::UrbanpiperItemsFilter, "enabled", "disabled")
ZT_ENUM_NAMES(rodi::UrbanpiperItemsFailureReason, "apiError", "missingContext")
}  // namespace zt_core

namespace rodi {

// "UrbanpiperItemsFilter.enabled", "UrbanpiperItemsFailureReason.apiError".
QString toText(UrbanpiperItemsFilter filter);
QString toText(UrbanpiperItemsFailureReason reason);

// One read of the catalogue with both groups worked out once: the whole
// catalogue is read again after every switch (100,000 items in a large
// chain), so a tick or a change of group never filters or sorts it again.
// Each group is sorted by name in lower case (plain comparison of the
// lower-case texts, catalogue order among equal names), not by category.
class UrbanpiperItemsCatalogue {
public:
    explicit UrbanpiperItemsCatalogue(std::vector<zt_core::Product> products);
    UrbanpiperItemsCatalogue(const UrbanpiperItemsCatalogue&) = delete;
    UrbanpiperItemsCatalogue& operator=(const UrbanpiperItemsCatalogue&) = delete;

    const std::vector<zt_core::Product>& products() const { return products_; }
    const std::vector<const zt_core::Product*>& group(UrbanpiperItemsFilter filter) const;
    // Items whose `sellOnStore` is 1; the disabled count is all items minus it.
    qint64 enabledCount() const { return static_cast<qint64>(enabled_.size()); }

private:
    std::vector<zt_core::Product> products_;
    std::vector<const zt_core::Product*> enabled_;
    std::vector<const zt_core::Product*> disabled_;
};

struct UrbanpiperItemsInitial {};
struct UrbanpiperItemsLoading {};
// The working state of the page. `selectedIds` keeps the ticking order: the
// request sends the ids in it.
struct UrbanpiperItemsLoaded {
    std::shared_ptr<const UrbanpiperItemsCatalogue> catalogue;
    UrbanpiperItemsFilter filter = UrbanpiperItemsFilter::enabled;
    std::vector<qint64> selectedIds;
    bool updating = false;

    struct Changes {
        std::optional<UrbanpiperItemsFilter> filter;
        std::optional<std::vector<qint64>> selectedIds;
        std::optional<bool> updating;
    };
    // The same catalogue with the given fields replaced.
    UrbanpiperItemsLoaded copyWith(Changes changes) const;

    const std::vector<zt_core::Product>& products() const;
    // The current group, sorted by name ignoring case.
    const std::vector<const zt_core::Product*>& visibleProducts() const;
    qint64 enabledCount() const;
    qint64 disabledCount() const;
    bool isSelected(qint64 id) const;
};
struct UrbanpiperItemsError {
    QString message;
};
// One-shot: each is followed at once by an UrbanpiperItemsLoaded.
struct UrbanpiperItemsToggleSuccess {
    int count = 0;
    UrbanpiperItemAction action = UrbanpiperItemAction::disable;
};
struct UrbanpiperItemsToggleFailure {
    UrbanpiperItemsFailureReason reason = UrbanpiperItemsFailureReason::apiError;
    QString message;
};
using UrbanpiperItemsState =
    std::variant<UrbanpiperItemsInitial, UrbanpiperItemsLoading, UrbanpiperItemsLoaded, UrbanpiperItemsError,
                 UrbanpiperItemsToggleSuccess, UrbanpiperItemsToggleFailure>;

class UrbanpiperItemsCubit : public zt_core::Cubit<UrbanpiperItemsState> {
    Q_OBJECT
public:
    // The failure message of a switch without the session's chain or store.
    static const QString kMissingContextMessage;  // "Missing chain/store context — please re-login."
    // The failure message of a refusal that gave none.
    static const QString kUpdateFailedMessage;  // "Could not update UrbanPiper items."

    // The use case defaults to the located one (none: the read fails with its
    // message). Starts in Initial and calls loadItems at once.
    explicit UrbanpiperItemsCubit(std::shared_ptr<ManageUrbanpiperItemsUseCase> useCase = {},
                                  QObject* parent = nullptr);

    // Loading, then Loaded on the enabled group with nothing ticked (an empty
    // catalogue too), or Error with the failure's text. Only the latest
    // read's answer is taken.
    void loadItems();
    // Only in Loaded, not while a switch runs, and only for another group:
    // the new group with no ticks.
    void setFilter(UrbanpiperItemsFilter filter);
    // Only in Loaded and not while a switch runs: ticks the id, or unticks it.
    void toggleSelection(qint64 id);
    // Only in Loaded with ticks and no switch running. Without the session's
    // chain or store id: ToggleFailure(missingContext) and the same Loaded,
    // nothing sent. Otherwise Loaded with `updating` on, then the request
    // ("disable" on the enabled group, "enable" on the disabled one, the ids
    // in ticking order): accepted, ToggleSuccess and a fresh Loaded of the
    // catalogue read again (same group, no ticks); refused, ToggleFailure
    // with the back office's message (or kUpdateFailedMessage) and the
    // Loaded as it was, ticks kept. A refused authorisation (401, 403) and a
    // refusal without a message (the client's generic fallback) give
    // kUpdateFailedMessage: neither tells the cashier anything. When the read after an accepted switch fails, the switched
    // items change group in memory instead, so the page still shows what the
    // back office now holds.
    void applyAction();

private:
    void emitLoaded(std::shared_ptr<const UrbanpiperItemsCatalogue> catalogue, UrbanpiperItemsFilter filter);

    std::shared_ptr<ManageUrbanpiperItemsUseCase> useCase_;
    quint64 readGeneration_ = 0;
};

}  // namespace rodi
