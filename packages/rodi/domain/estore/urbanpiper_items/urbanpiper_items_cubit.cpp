/*
 * Reads the channel catalogue, splits it into two sorted groups on a worker thread and drives the
 * page through a sequence of emitted states. The catalogue is immutable and shared, so a new state
 * for a tick or a change of group copies a pointer and the ticked ids, not the products. Reads are
 * numbered, and a completed switch raises the number too, so an overtaken read emits nothing.
 * While a switch runs, the updating flag turns filter, tick and apply calls into no-ops.
 */
#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"

#include <algorithm>
#include <exception>

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/network/readable_api_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

const QString kNoChannelItemsUseCase = QStringLiteral("The channel items are not available");

using ChannelCatalogue = std::shared_ptr<const UrbanpiperItemsCatalogue>;

// Sorting 100,000 names is work for a worker thread, not the screen's.
QCoro::Task<ChannelCatalogue> channelCatalogueOf(std::vector<zt_core::Product> products) {
    // The worker owns the products it sorts, and the result is const, so the screen's thread can
    // read it without a lock. Without mutable the captured vector would be const, and the inner
    // std::move would copy it.
    QFuture<ChannelCatalogue> building = QtConcurrent::run([products = std::move(products)]() mutable -> ChannelCatalogue {
        return std::make_shared<const UrbanpiperItemsCatalogue>(std::move(products));
    });
    co_return co_await building;
}

// The failure's own text; a failure without one says so.
QString channelReadFailureText(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("The items could not be read") : text;
}

}  // namespace

const QString UrbanpiperItemsCubit::kMissingContextMessage =
    QStringLiteral("Missing chain/store context \u2014 please re-login.");
const QString UrbanpiperItemsCubit::kUpdateFailedMessage = QStringLiteral("Could not update UrbanPiper items.");

QString toText(UrbanpiperItemsFilter filter) { return zt_core::enumText(filter); }
QString toText(UrbanpiperItemsFailureReason reason) { return zt_core::enumText(reason); }

// ---- the catalogue and its groups ----

UrbanpiperItemsCatalogue::UrbanpiperItemsCatalogue(std::vector<zt_core::Product> products)
    : products_(std::move(products)) {
    // Lower-cased once per item, not once per comparison.
    std::vector<std::pair<QString, const zt_core::Product*>> keyed;
    keyed.reserve(products_.size());
    qint64 enabled = 0;
    for (const zt_core::Product& p : products_) {
        // The groups keep pointers into products_, so that vector must not change after
        // construction. It is also why the class cannot be copied: a copy's groups would point
        // into the source's products.
        keyed.emplace_back(p.name.toLower(), &p);
        // A value other than 1, such as 0 or 2, counts as disabled, here and in the split below.
        if (p.sellOnStore == 1) ++enabled;
    }
    // "Tea" and "tea" share the key "tea"; the stable sort leaves the two in catalogue order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // For 10 items with 4 enabled this reserves 4 and 6, so neither group reallocates while it
    // fills.
    enabled_.reserve(static_cast<std::size_t>(enabled));
    disabled_.reserve(products_.size() - static_cast<std::size_t>(enabled));
    // One walk over the sorted list fills both groups in name order, so neither needs a sort of
    // its own.
    for (const auto& [key, p] : keyed) (p->sellOnStore == 1 ? enabled_ : disabled_).push_back(p);
}

const std::vector<const zt_core::Product*>& UrbanpiperItemsCatalogue::group(UrbanpiperItemsFilter filter) const {
    return filter == UrbanpiperItemsFilter::enabled ? enabled_ : disabled_;
}

// ---- the loaded state ----

UrbanpiperItemsLoaded UrbanpiperItemsLoaded::copyWith(Changes changes) const {
    UrbanpiperItemsLoaded next = *this;
    if (changes.filter) next.filter = *changes.filter;
    // An unset field keeps its value, so clearing the ticks takes an empty vector, not an absent
    // one.
    if (changes.selectedIds) next.selectedIds = std::move(*changes.selectedIds);
    if (changes.updating) next.updating = *changes.updating;
    return next;
}

const std::vector<zt_core::Product>& UrbanpiperItemsLoaded::products() const {
    // Static, so the returned reference still refers to something when there is no catalogue.
    static const std::vector<zt_core::Product> none;
    return catalogue ? catalogue->products() : none;
}

// The vector and the products it points to belong to the catalogue and last while a shared pointer
// holds it.
const std::vector<const zt_core::Product*>& UrbanpiperItemsLoaded::visibleProducts() const {
    static const std::vector<const zt_core::Product*> none;
    return catalogue ? catalogue->group(filter) : none;
}

qint64 UrbanpiperItemsLoaded::enabledCount() const { return catalogue ? catalogue->enabledCount() : 0; }

qint64 UrbanpiperItemsLoaded::disabledCount() const {
    return static_cast<qint64>(products().size()) - enabledCount();
}

bool UrbanpiperItemsLoaded::isSelected(qint64 id) const {
    return std::find(selectedIds.begin(), selectedIds.end(), id) != selectedIds.end();
}

// ---- the state holder ----

UrbanpiperItemsCubit::UrbanpiperItemsCubit(std::shared_ptr<ManageUrbanpiperItemsUseCase> useCase, QObject* parent)
    : Cubit(UrbanpiperItemsInitial{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    if (!useCase_ && CoreDependencyInjection::isRegistered<ManageUrbanpiperItemsUseCase>()) {
        useCase_ = CoreDependencyInjection::inject<ManageUrbanpiperItemsUseCase>();
    }
    // Comes last because loadItems captures the use case settled above.
    loadItems();
}

// Starts from a default state, so the ticks and the updating flag are cleared with each new
// catalogue.
void UrbanpiperItemsCubit::emitLoaded(ChannelCatalogue catalogue, UrbanpiperItemsFilter filter) {
    UrbanpiperItemsLoaded loaded;
    loaded.catalogue = std::move(catalogue);
    loaded.filter = filter;
    emitState(std::move(loaded));
}

void UrbanpiperItemsCubit::loadItems() {
    emitState(UrbanpiperItemsLoading{});
    const quint64 generation = ++readGeneration_;
    QPointer<UrbanpiperItemsCubit> self(this);
    launch([self, useCase = useCase_, generation](zt_core::StateEmitter<UrbanpiperItemsState>) -> QCoro::Task<void> {
        std::optional<QString> failure;
        ChannelCatalogue catalogue;
        try {
            // Thrown inside the try, so a missing use case ends in the same Error state as a
            // failed read.
            if (!useCase) throw std::runtime_error(kNoChannelItemsUseCase.toStdString());
            auto reading = useCase->loadProducts();
            std::vector<zt_core::Product> products = co_await std::move(reading);
            auto building = channelCatalogueOf(std::move(products));
            catalogue = co_await std::move(building);
        } catch (const std::exception& e) {
            failure = channelReadFailureText(e);
        }
        // Failures pass this check as well: an overtaken read that fails must not replace a newer
        // list with an error.
        if (!self || self->readGeneration_ != generation) co_return;
        if (failure) {
            self->emitState(UrbanpiperItemsError{*failure});
            co_return;
        }
        self->emitLoaded(std::move(catalogue), UrbanpiperItemsFilter::enabled);
    });
}

void UrbanpiperItemsCubit::setFilter(UrbanpiperItemsFilter filter) {
    const auto* loaded = std::get_if<UrbanpiperItemsLoaded>(&state());
    if (!loaded || loaded->updating || loaded->filter == filter) return;
    // The ticks go with the old group, because applyAction derives one action from the filter and
    // sends it for all ticked ids.
    emitState(loaded->copyWith({.filter = filter, .selectedIds = std::vector<qint64>{}}));
}

void UrbanpiperItemsCubit::toggleSelection(qint64 id) {
    const auto* loaded = std::get_if<UrbanpiperItemsLoaded>(&state());
    if (!loaded || loaded->updating) return;
    // Toggling 5, 7, 5 leaves only 7; toggling 5 once more puts it last, giving 7, 5.
    std::vector<qint64> ids = loaded->selectedIds;
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) {
        ids.push_back(id);
    } else {
        ids.erase(at);
    }
    emitState(loaded->copyWith({.selectedIds = std::move(ids)}));
}

void UrbanpiperItemsCubit::applyAction() {
    const auto* current = std::get_if<UrbanpiperItemsLoaded>(&state());
    if (!current || current->selectedIds.empty() || current->updating) return;
    // A copy, because current points into the state that the emissions below replace. The failure
    // paths also restore the page from it.
    const UrbanpiperItemsLoaded before = *current;

    const auto& session = zt_auth::SessionManager::instance();
    const std::optional<qint64> chainId = session.chainID();
    const std::optional<qint64> storeId = session.storeID();
    // An id of 0 or below is no store the back office knows.
    if (!chainId || !storeId || *chainId <= 0 || *storeId <= 0) {
        emitState(UrbanpiperItemsToggleFailure{UrbanpiperItemsFailureReason::missingContext, kMissingContextMessage});
        // The failure is a passing state; without this second emission no Loaded would be current,
        // and later ticks would be ignored.
        emitState(before);
        return;
    }
    const UrbanpiperItemAction action = before.filter == UrbanpiperItemsFilter::enabled
                                            ? UrbanpiperItemAction::disable
                                            : UrbanpiperItemAction::enable;
    // Emitted before the launch, so a second call is already turned away when the request starts.
    emitState(before.copyWith({.updating = true}));

    QPointer<UrbanpiperItemsCubit> self(this);
    launch([self, useCase = useCase_, before, action, chain = *chainId,
            store = *storeId](zt_core::StateEmitter<UrbanpiperItemsState>) -> QCoro::Task<void> {
        const std::vector<qint64> ids = before.selectedIds;
        // Absent means accepted, an empty text means refused with nothing worth showing, and
        // another text is the message to show.
        std::optional<QString> refusal;
        if (!useCase) {
            refusal = kNoChannelItemsUseCase;
        } else {
            try {
                auto sending = useCase->changeStatus(action, chain, ids, store);
                const zt_core::BaseResponse<zt_core::GenericApiResponse> answer = co_await std::move(sending);
                // Either sign is enough for a refusal: succeeded being false, or an error object
                // being present.
                if (!answer.succeeded || answer.errorResponse) {
                    const auto& error = answer.errorResponse;
                    const bool authorisation = error && (error->errorCode == 401 || error->errorCode == 403);
                    refusal = error && !authorisation ? error->message.trimmed() : QString();
                    // The client's stand-in for a refusal that said nothing is no message of the back office.
                    if (*refusal == zt_core::kDefaultApiErrorFallback) refusal = QString();
                }
            } catch (const zt_core::ErrorResponse& e) {
                refusal = e.message.trimmed();
            } catch (const std::exception&) {
                refusal = QString();  // never the text of the request or its transport
            }
        }
        if (refusal) {
            if (!self) co_return;
            const QString message = refusal->isEmpty() ? kUpdateFailedMessage : *refusal;
            self->emitState(UrbanpiperItemsToggleFailure{UrbanpiperItemsFailureReason::apiError, message});
            self->emitState(before.copyWith({.updating = false}));
            co_return;
        }

        // Accepted: the back office holds the new switches. The catalogue is
        // read again, or, when that read fails, taken from what the list held;
        // either way the switched items are shown in their new group, also when
        // the local file could not be written.
        std::vector<zt_core::Product> products;
        bool reread = false;
        if (useCase) {
            try {
                auto reading = useCase->loadProducts();
                products = co_await std::move(reading);
                reread = true;
            } catch (const std::exception&) {
                reread = false;
            }
        }
        // Copied, because the old catalogue is const and emitted states may still share it.
        if (!reread) products = before.products();
        const qint64 value = action == UrbanpiperItemAction::enable ? 1 : 0;
        for (zt_core::Product& p : products) {
            // After a "disable" of id 7, product 7 holds 0 and the catalogue built below puts it
            // in the disabled group.
            if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) p.sellOnStore = value;
        }
        auto building = channelCatalogueOf(std::move(products));
        ChannelCatalogue catalogue = co_await std::move(building);
        // Checked after the last wait, since the cubit may be destroyed during any of the waits
        // above.
        if (!self) co_return;
        ++self->readGeneration_;  // an older read must not bring the old switches back
        self->emitState(UrbanpiperItemsToggleSuccess{static_cast<int>(ids.size()), action});
        // The filter stays as it was, so the switched items leave the visible list.
        self->emitLoaded(std::move(catalogue), before.filter);
    });
}

}  // namespace rodi

#include "moc_urbanpiper_items_cubit.cpp"
