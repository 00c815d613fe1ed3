/*
 * Keeps two lists behind the emitted state: allRows_, the rows of the last good answer, and
 * selection_, the rows chosen from them. A fetch clears the choice and on success replaces the
 * rows, a filter emits a narrowed copy and changes neither, and a change of choice emits the shown
 * rows again. toggleSelection() and selectAll() hold the choice to one channel, one courier and 30
 * rows, and dispatchManifest() relies on that when it sends only the first row's channel and
 * courier.
 */
#include "rodi/domain/orders/unicommerce/unicommerce_manifest_cubit.h"

#include <algorithm>

#include <QPointer>

#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/online_store_repository.h"

namespace rodi {

namespace {

using zt_core::UnicommerceManifestItem;

bool manifestNarrows(const QString& choice) { return !choice.isEmpty() && choice != QLatin1String("All"); }

// The member pointer lets one loop serve both channels and couriers. Rows with A, B, A give "All",
// A, B.
QStringList manifestOptions(const std::vector<UnicommerceManifestItem>& rows, QString UnicommerceManifestItem::*field) {
    QStringList options{QStringLiteral("All")};
    for (const UnicommerceManifestItem& row : rows) {
        if (!options.contains(row.*field)) options << row.*field;
    }
    return options;
}

}  // namespace

UnicommerceManifestCubit::UnicommerceManifestCubit(std::shared_ptr<UnicommerceUseCase> useCase, QObject* parent)
    : Cubit(UnicommerceManifestInitial{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    // A use case passed in wins. With neither that nor a registered repository, useCase_ stays
    // null, which fetching and dispatching test for.
    if (!useCase_ && CoreDependencyInjection::isRegistered<zt_data_source::UnicommerceRepository>()) {
        useCase_ = std::make_shared<UnicommerceUseCase>(CoreDependencyInjection::inject<zt_data_source::UnicommerceRepository>());
    }
}

QCoro::Task<void> UnicommerceManifestCubit::fetchManifest(QString fromDate, QString toDate) {
    emitState(UnicommerceManifestLoading{});
    selection_.clear();
    // Each fetch takes the next number. If fetch 1 is still waiting when fetch 2 starts,
    // generation_ is 2, so the late answer to 1 finds 1 != 2 and leaves without touching rows or
    // state.
    const quint64 mine = ++generation_;
    if (!useCase_) {
        emitState(UnicommerceManifestError{QStringLiteral("Marketplace is not available")});
        co_return;
    }
    QPointer<UnicommerceManifestCubit> self(this);
    auto fetching = useCase_->fetchManifest(fromDate, toDate);
    const auto answer = co_await std::move(fetching);
    // Closed meanwhile, or a newer fetch is out: its answer decides.
    if (!self || mine != generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceManifestResponse>>(&answer)) {
        emitState(UnicommerceManifestError{failed->message});
        co_return;
    }
    allRows_ = std::get<zt_core::Result<zt_core::UnicommerceManifestResponse>>(answer).data.data;
    emitState(UnicommerceManifestLoaded{allRows_, {}});
}

void UnicommerceManifestCubit::applyFilter(const QString& channel, const QString& courier,
                                           UnicommerceManifestStatus status) {
    std::vector<UnicommerceManifestItem> rows;
    rows.reserve(allRows_.size());
    // Starts from allRows_ and not from the rows shown, so loosening a filter brings hidden rows
    // back without a fetch.
    for (const UnicommerceManifestItem& row : allRows_) {
        if (!unicommerceManifestStatusKeeps(status, row.status)) continue;
        if (manifestNarrows(channel) && row.channel != channel) continue;
        if (manifestNarrows(courier) && row.shippingProviderCode != courier) continue;
        rows.push_back(row);
    }
    emitState(UnicommerceManifestLoaded{std::move(rows), selection_});
}

std::optional<QString> UnicommerceManifestCubit::toggleSelection(const UnicommerceManifestItem& row) {
    // The status is tested only for a row about to be chosen; one already chosen can be removed
    // whatever its status.
    if (!isSelected(row) && !unicommerceManifestStatusKeeps(UnicommerceManifestStatus::invoice, row.status)) {
        return QString::fromLatin1(kManifestAlreadyDispatched);
    }
    if (isSelected(row)) {
        // selectAll() does not look for repeated PI numbers, so more than one row may go here.
        std::erase_if(selection_, [&row](const UnicommerceManifestItem& s) { return s.PINumber == row.PINumber; });
    } else if (static_cast<int>(selection_.size()) >= kMaxSelection) {
        return QStringLiteral("You can't select more than 30 orders");
    } else if (!selection_.empty() && (selection_.front().channel != row.channel ||
                                       selection_.front().shippingProviderCode != row.shippingProviderCode)) {
        return QStringLiteral("Please select same channel & courier");
    } else {
        // Reached with an empty selection, which takes any channel and courier, or with a row that
        // matches the first one. Since every row matched the front when it was added, removing the
        // front leaves a next row with the same pair.
        selection_.push_back(row);
    }
    emitLoaded();
    return std::nullopt;
}

void UnicommerceManifestCubit::selectAll(const std::vector<UnicommerceManifestItem>& rows) {
    selection_.clear();
    for (const UnicommerceManifestItem& row : rows) {
        // A row that is not waiting is skipped, while a foreign channel or courier ends the loop.
        // With waiting A, completed B, waiting A, waiting B, waiting A, the first and third rows
        // are chosen; the fourth stops the run and the fifth is not looked at.
        if (!unicommerceManifestStatusKeeps(UnicommerceManifestStatus::invoice, row.status)) continue;
        if (static_cast<int>(selection_.size()) >= kMaxSelection) break;
        if (!selection_.empty() && (selection_.front().channel != row.channel ||
                                    selection_.front().shippingProviderCode != row.shippingProviderCode)) {
            break;
        }
        selection_.push_back(row);
    }
    emitLoaded();
}

QCoro::Task<std::optional<QString>> UnicommerceManifestCubit::dispatchManifest() {
    if (selection_.empty()) co_return QStringLiteral("No items selected");
    if (!useCase_) co_return QStringLiteral("Marketplace is not available");
    // Copied, along with the codes, before the wait, because selection_ can change while the
    // request is out.
    const QString channel = selection_.front().channel;
    const QString courier = selection_.front().shippingProviderCode;
    QStringList codes;
    for (const UnicommerceManifestItem& row : selection_) {
        // Rows may share a package, so fewer codes than chosen rows can be sent.
        if (!codes.contains(row.shippingPackageCode)) codes << row.shippingPackageCode;
    }
    QPointer<UnicommerceManifestCubit> self(this);
    auto dispatching = useCase_->dispatchManifest(channel, codes, courier);
    const auto answer = co_await std::move(dispatching);
    // The answer is local to the coroutine, so the caller gets the message even when the cubit is
    // gone; only the clearing below needs it.
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceGenericResponse>>(&answer)) {
        co_return failed->message;
    }
    if (self) self->selection_.clear();
    co_return std::nullopt;
}

bool UnicommerceManifestCubit::isSelected(const UnicommerceManifestItem& row) const {
    // The PI number is the identity, so a copy of a row from a later filter still counts as
    // chosen.
    return std::any_of(selection_.begin(), selection_.end(),
                       [&row](const UnicommerceManifestItem& s) { return s.PINumber == row.PINumber; });
}

void UnicommerceManifestCubit::emitLoaded() {
    const auto* loaded = std::get_if<UnicommerceManifestLoaded>(&state());
    // In any other state there are no shown rows to repeat, so selection_ changes silently. The
    // new state copies the items before emitState() replaces the one that loaded points into.
    if (!loaded) return;
    emitState(UnicommerceManifestLoaded{loaded->items, selection_});
}

QStringList unicommerceManifestChannels(const std::vector<UnicommerceManifestItem>& rows) {
    return manifestOptions(rows, &UnicommerceManifestItem::channel);
}

QStringList unicommerceManifestCouriers(const std::vector<UnicommerceManifestItem>& rows) {
    return manifestOptions(rows, &UnicommerceManifestItem::shippingProviderCode);
}

bool unicommerceManifestStatusKeeps(UnicommerceManifestStatus status, const QString& rowStatus) {
    switch (status) {
        case UnicommerceManifestStatus::invoice: return rowStatus.toLower() == QLatin1String("invoice");
        case UnicommerceManifestStatus::dispatched: return rowStatus.toLower() == QLatin1String("complete");
        // The only option that keeps a row whose status is neither "invoice" nor "complete".
        case UnicommerceManifestStatus::all: return true;
    }
    return true;
}

}  // namespace rodi
