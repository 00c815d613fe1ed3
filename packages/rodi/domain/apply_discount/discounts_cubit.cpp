/*
 * Fetches discounts through GetDiscountUseCase and publishes them as states, while items_ keeps
 * the display rows of the last successful load or of the last list handed to
 * setApplicableDiscount. filterProducts works on those kept rows, so it finds nothing until one of
 * the two has filled them. Loading, filtering and errors each replace the state, and only
 * DiscountResultNew and PossibleToCartDiscount carry the engine discounts that loadedDiscounts
 * gives back.
 */
#include "rodi/domain/apply_discount/discounts_cubit.h"

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {
std::shared_ptr<GetDiscountUseCase> discountUseCase() {
    return zt_core::CoreDependencyInjection::inject<GetDiscountUseCase>();
}
}  // namespace

std::vector<zt_core::DiscountItem> discountItemsOf(const std::vector<zt_core::DiscountPtr>& discounts) {
    std::vector<zt_core::DiscountItem> items;
    items.reserve(discounts.size());
    for (const auto& d : discounts) {
        // Null entries are skipped, so a row's index need not match the index in the discount
        // list.
        if (d) items.push_back(zt_core::DiscountItem::fromBaseDiscount(*d));
    }
    return items;
}

QCoro::Task<void> DiscountsCubit::getDiscounts2() {
    auto out = emitter();
    out(DiscountsLoading{});
    auto useCase = discountUseCase();
    auto reading = useCase->getDiscountAdvanceList();
    auto answer = co_await std::move(reading);
    // The cubit can be destroyed during the wait, so this check has to come before items_ is
    // touched.
    if (!out.isAlive()) co_return;
    if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::DiscountPtr>>>(&answer)) {
        DiscountResultNew next(std::move(ok->data));
        // The rows are copied before the state is moved out; in the other order items_ would take
        // a moved-from vector.
        items_ = next.items;
        out(std::move(next));
    } else {
        out(DiscountsError{std::get<zt_core::Error<std::vector<zt_core::DiscountPtr>>>(answer).message});
    }
}

QCoro::Task<void> DiscountsCubit::getDiscounts() {
    auto out = emitter();
    out(DiscountsLoading{});
    auto useCase = discountUseCase();
    auto reading = useCase->getDiscountList();
    auto answer = co_await std::move(reading);
    if (!out.isAlive()) co_return;
    if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::DiscountItem>>>(&answer)) {
        items_ = ok->data;
        out(DiscountsResult{items_});
    } else {
        out(DiscountsError{std::get<zt_core::Error<std::vector<zt_core::DiscountItem>>>(answer).message});
    }
}

void DiscountsCubit::filterProducts(const QString& text) {
    // The text is not trimmed: only a truly empty one brings all rows back, and a single space
    // keeps just the names containing a space.
    if (text.isEmpty()) {
        emitState(DiscountsResult{items_});
        return;
    }
    std::vector<zt_core::DiscountItem> kept;
    for (const auto& item : items_) {
        if (item.name.contains(text, Qt::CaseInsensitive)) kept.push_back(item);
    }
    emitState(DiscountsResult{std::move(kept)});
}

QCoro::Task<std::optional<zt_core::DiscountDetail>> DiscountsCubit::getDiscountDetail(qint64 id) {
    auto useCase = discountUseCase();
    auto reading = useCase->getDiscountDetail(id);
    auto answer = co_await std::move(reading);
    // A successful answer may itself hold no detail, so callers can't tell a failed call from an
    // unknown id.
    if (auto* ok = std::get_if<zt_core::Result<std::optional<zt_core::DiscountDetail>>>(&answer)) co_return ok->data;
    co_return std::nullopt;
}

void DiscountsCubit::setApplicableDiscount(std::vector<zt_core::DiscountPtr> discounts) {
    PossibleToCartDiscount next(std::move(discounts));
    items_ = next.items;
    emitState(std::move(next));
}

std::optional<std::vector<zt_core::DiscountPtr>> DiscountsCubit::loadedDiscounts() const {
    if (const auto* loaded = std::get_if<DiscountResultNew>(&state())) return loaded->discounts;
    if (const auto* possible = std::get_if<PossibleToCartDiscount>(&state())) return possible->discounts;
    return std::nullopt;
}

}  // namespace rodi

#include "moc_discounts_cubit.cpp"
