/*
 * Each loading holder emits Loading, awaits one read of its use case and turns the answer into the
 * state its page shows. The use case is resolved on each call, from the constructor argument or
 * else the locator. After the await, a weak pointer to the holder is tested before anything is
 * emitted, since the page may have gone by then. The bundle member search awaits nothing: it
 * re-filters a stored group with a stored query whenever either one changes.
 */
#include "rodi/domain/billing/cubits/add_page_cubits.h"

#include <QPointer>

#include "rodi/domain/billing/add_flow/bundle_rules.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/billing/cubits/located.h"

namespace rodi {

GetBundleCubit::GetBundleCubit(std::shared_ptr<GetBundle> bundles, QObject* parent)
    : Cubit(GetBundleInitial{}, parent), bundles_(std::move(bundles)) {}

QCoro::Task<void> GetBundleCubit::getBundle(qint64 productId) {
    emitState(GetBundleLoading{});
    // QPointer turns null once the holder is destroyed. The coroutine can outlive the holder, so
    // emitting through this after the await without the test would touch a dead object.
    QPointer<GetBundleCubit> self(this);
    // The local shared_ptr keeps the use case alive through the suspension, even if the holder
    // that owns bundles_ is destroyed meanwhile.
    const auto bundles = givenOrLocated(bundles_);
    const auto read = co_await bundles->call(productId);
    if (!self) co_return;  // the page closed meanwhile
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::Bundle>>(&read)) {
        emitState(GetBundleError{failed->message});
        co_return;
    }
    emitState(GetBundleResult{std::get<zt_core::Result<zt_core::Bundle>>(read).data});
}

// Text typed before a group is chosen is kept although the state stays Initial: " tea " is stored
// as "tea" and filters the first group selected later.
void SearchBundleProductCubit::filter(const QString& text) {
    query_ = text.trimmed();
    emitFilteredProducts();
}

void SearchBundleProductCubit::selectGroup(const zt_core::BundleGroup& group) {
    selectedGroup_ = group;
    emitFilteredProducts();
}

void SearchBundleProductCubit::emitFilteredProducts() {
    if (!selectedGroup_) {
        emitState(SearchBundleProductInitial{});
        return;
    }
    auto kept = add_flow::filterBundleMembers(*selectedGroup_, query_);
    if (kept.empty()) {
        emitState(SearchBundleProductEmpty{*selectedGroup_});
        return;
    }
    emitState(SearchBundleProductResult{*selectedGroup_, std::move(kept)});
}

GetModifiersCubit::GetModifiersCubit(std::shared_ptr<GetModifiers> modifiers, QObject* parent)
    : Cubit(GetModifiersInitial{}, parent), modifiers_(std::move(modifiers)) {}

QCoro::Task<void> GetModifiersCubit::getModifiers(qint64 productId) {
    emitState(GetModifiersLoading{});
    QPointer<GetModifiersCubit> self(this);
    const auto modifiers = givenOrLocated(modifiers_);
    const auto read = co_await modifiers->call(productId);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::ModifierProductGroup>>>(&read)) {
        emitState(GetModifiersError{failed->message});
        co_return;
    }
    // A copy, because read is const; the copy can then be moved into the state. The empty case
    // leaves first, which keeps the promise that a Result has at least one group.
    auto groups = std::get<zt_core::Result<std::vector<zt_core::ModifierProductGroup>>>(read).data;
    if (groups.empty()) {
        emitState(GetModifiersEmpty{});
        co_return;
    }
    emitState(GetModifiersResult{std::move(groups)});
}

GetMeasurementUnitCubit::GetMeasurementUnitCubit(std::shared_ptr<GetMeasurementUnit> units, QObject* parent)
    : Cubit(GetMeasurementUnitInitial{}, parent), units_(std::move(units)) {}

QCoro::Task<void> GetMeasurementUnitCubit::getMeasurementUnitByBaseUnit(qint64 unitId) {
    emitState(GetMeasurementUnitLoading{});
    QPointer<GetMeasurementUnitCubit> self(this);
    const auto units = givenOrLocated(units_);
    const auto read = co_await units->call(unitId);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::MeasurementUnit>>>(&read)) {
        emitState(GetMeasurementUnitError{failed->message});
        co_return;
    }
    // Unlike modifiers, an empty list of units is still a Result, so a listener has to handle zero
    // units.
    emitState(GetMeasurementUnitResult{std::get<zt_core::Result<std::vector<zt_core::MeasurementUnit>>>(read).data});
}

}  // namespace rodi

#include "moc_add_page_cubits.cpp"
