/*
 * Prices the cart and publishes the amounts as cubit state, also writing them back into the shared
 * cart lines. A calculation loads taxes and, where HSN taxes are mandatory, slab rows; it then
 * builds the engine's input, resolves discounts and computes the amounts. Since the loads suspend,
 * calls can overlap: `calls_` numbers them, a call that was overtaken publishes nothing, and
 * `finished_` names the last one that did. staleReason compares the two to tell whether the shown
 * amounts belong to the current cart. After each await the cubit may be gone, so its members are
 * touched only once the QPointer was checked.
 */
#include "rodi/domain/cart/calculate_cart_cubit.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi::cart {

namespace {

// Compared with the names the database reports as written; it must equal the table's name, or
// cached slab rows would never count as stale.
const QString kSlabTable = QStringLiteral("hsn_code_tax_slab_mapping");

zt_core::AdvanceCartCalculation calculationFor(const CalculateCartSources& s) {
    if (s.settings) return zt_core::AdvanceCartCalculation(*s.settings, s.clock);
    return zt_core::AdvanceCartCalculation(s.clock);
}

// Each discount object once, at its first place.
std::vector<zt_core::DiscountPtr> mergedDiscounts(const std::vector<zt_core::DiscountPtr>& given,
                                                  const std::vector<zt_core::DiscountPtr>& automatic) {
    std::vector<zt_core::DiscountPtr> out;
    QSet<const zt_core::BaseDiscount*> seen;
    for (const auto* list : {&given, &automatic}) {
        for (const zt_core::DiscountPtr& d : *list) {
            // Identity is the pointer, not the content: two separate objects with equal values
            // both stay. Null entries are dropped.
            if (!d || seen.contains(d.get())) continue;
            seen.insert(d.get());
            out.push_back(d);
        }
    }
    return out;
}

// Unlike discounts, charges are compared by value, so a charge that is both selected and automatic
// counts once. The given ones come first and keep their order.
std::vector<zt_core::ApplyCharge> mergedCharges(const std::vector<zt_core::ApplyCharge>& given,
                                                const std::vector<zt_core::ApplyCharge>& automatic) {
    std::vector<zt_core::ApplyCharge> out;
    for (const auto* list : {&given, &automatic}) {
        for (const zt_core::ApplyCharge& c : *list) {
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    }
    return out;
}

// Lets priceCartState, which is no coroutine itself, return a task that is already finished.
QCoro::Task<void> nothingToWait() { co_return; }

// The engine works on these copies, while the caller keeps the pointers to write the amounts back.
// A null pointer in `lines` is not allowed.
std::vector<zt_core::CartItem> valuesOf(const std::vector<CartItemPtr>& lines) {
    std::vector<zt_core::CartItem> out;
    out.reserve(lines.size());
    for (const CartItemPtr& line : lines) out.push_back(*line);
    return out;
}

}  // namespace

// The engines are built from `sources_`, not from the parameter, which has been moved from by
// then.
CalculateCartCubit::CalculateCartCubit(CalculateCartSources sources, QObject* parent)
    : Cubit(CalculateCartState{}, parent),
      sources_(std::move(sources)),
      calculation_(calculationFor(sources_)),
      resolution_(sources_.clock) {
    // Without a database there is no signal to tell of a write, and slabRows reuses its cache only
    // while watching is on.
    if (zt_database::DbHelper::instance().hasDatabase()) {
        // A write of the slab table (a download) makes the next calculation read it again.
        QObject::connect(&zt_database::DbHelper::instance().db()->connection(),
                         &zt_database::DatabaseConnection::tablesUpdated, this, [this](const QSet<QString>& tables) {
                             if (tables.contains(kSlabTable)) ++slabWrites_;
                         });
        watchingSlabs_ = true;
    }
    // Started without waiting for it. A calculation that finds the tax map still empty loads the
    // taxes itself.
    zt_logging::runGuarded(loadTaxes(), QStringLiteral("CalculateCartCubit"));
}

// The local shared_ptr keeps the use case alive during the await. An Error answer is logged and
// not thrown, so the map stays as it was and a waiting calculation goes on with it. Loading twice
// does no harm: a tax with the same id replaces the earlier entry.
QCoro::Task<void> CalculateCartCubit::loadTaxes() {
    QPointer<CalculateCartCubit> self(this);
    std::shared_ptr<GetTaxesUseCase> taxes =
        sources_.taxes ? sources_.taxes : zt_core::CoreDependencyInjection::inject<GetTaxesUseCase>();
    auto call = taxes->call();
    const zt_core::Resource<std::vector<zt_core::TaxData>> answer = co_await std::move(call);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::TaxData>>>(&answer)) {
        zt_logging::LogEngine::instance().error(failed->message, QStringLiteral("CalculateCartCubit"));
        co_return;
    }
    // Not cleared first: a partial load adds to what is there.
    for (const zt_core::TaxData& tax : std::get<zt_core::Result<std::vector<zt_core::TaxData>>>(answer).data) {
        taxMap_.insert(tax.id, tax);
    }
}

QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> CalculateCartCubit::slabRows() {
    // A copy: QCoro's return moves from a named lvalue, which would empty the cache.
    if (slabs_ && watchingSlabs_ && slabsReadAt_ == slabWrites_) {
        co_return std::vector<zt_core::HsnCodeTaxSlabMappingDTO>(*slabs_);
    }
    QPointer<CalculateCartCubit> self(this);
    // Taken before the read starts. If the count is 4 here and a write makes it 5 during the read,
    // the rows are stored as read at 4, which no longer matches.
    const quint64 before = slabWrites_;
    std::shared_ptr<zt_data_source::HsnRepository> hsn =
        sources_.hsn ? sources_.hsn : zt_core::CoreDependencyInjection::inject<zt_data_source::HsnRepository>();
    auto read = hsn->getHsnCodeTaxSlabMappingFromDB();
    std::vector<zt_core::HsnCodeTaxSlabMappingDTO> rows = co_await std::move(read);
    if (self) {
        ++slabReads_;
        // A write during the read leaves the cache stale: the next call reads again.
        slabs_ = rows;
        slabsReadAt_ = before;
    }
    // The caller gets its rows even when the cubit is gone, since they are a local of this
    // coroutine.
    co_return rows;
}

// Collects the charges named by the products themselves. The ids go into a set, so a charge named
// by three lines is returned once, in the order of `allCharges`. An id without a match there is
// ignored.
std::vector<zt_core::ApplyCharge> CalculateCartCubit::productCharges(const std::vector<zt_core::BasicCart>& input) const {
    QSet<QString> ids;
    for (const zt_core::BasicCart& line : input) {
        for (const QString& id : line.chargeIds) ids.insert(id);
    }
    std::vector<zt_core::ApplyCharge> out;
    if (ids.isEmpty()) return out;
    for (const zt_core::ChargeData& charge : allCharges) {
        if (ids.contains(QString::number(charge.additionalChargeID))) {
            out.push_back(zt_core::ApplyCharge::fromChargeData(charge));
        }
    }
    return out;
}

// One full pass without side effects on the cubit, so priceNow can run it twice and
// calculateAmountDetail can use it for other lines. Discounts are resolved against the snapshot,
// so that has to come first.
CalculateCartCubit::Priced CalculateCartCubit::run(const std::vector<zt_core::BasicCart>& input, bool calculateIGST,
                                                   bool discountManual, bool chargeManual,
                                                   const std::vector<zt_core::DiscountPtr>& discounts,
                                                   const std::vector<zt_core::ApplyCharge>& charges,
                                                   bool finalRoundOff) const {
    Priced p{calculation_.getSnapshot(input, taxMap_, calculateIGST), {}, {}};
    // Resolved even when discounts are manual: the flag stops the automatic ones from being
    // applied, not the list of eligible ones from being filled.
    p.eligible = resolution_.resolve(p.snapshot, allDiscounts);
    const std::vector<zt_core::DiscountPtr> automatic =
        discountManual ? std::vector<zt_core::DiscountPtr>{} : zt_core::DiscountResolutionLayer::filterAutoApply(p.eligible);
    const std::vector<zt_core::ApplyCharge> automaticCharges =
        chargeManual ? std::vector<zt_core::ApplyCharge>{} : productCharges(input);
    p.amount = calculation_.calculateCart2(p.snapshot, taxMap_, mergedCharges(charges, automaticCharges),
                                           mergedDiscounts(discounts, automatic), finalRoundOff);
    return p;
}

QCoro::Task<void> CalculateCartCubit::calculateCart(std::vector<CartItemPtr> lines, CalculateCartArgs args) {
    QPointer<CalculateCartCubit> self(this);
    // Counted before anything can suspend, so staleReason reports the amounts as pending from this
    // moment, and an older call still waiting sees that it was overtaken.
    const quint64 call = ++calls_;
    // A cart the engines refuse (or whose taxes or slabs cannot be read)
    // keeps its last amounts on screen, marked, so that the cashier is told
    // and payment refuses them; the next change of the cart prices it again.
    std::optional<QString> failure;
    try {
        auto pricing = priceNow(call, std::move(lines), std::move(args));
        co_await std::move(pricing);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Success ends here as well, as priceNow has already published it. The failure of an overtaken
    // call is dropped, because a later call decides what is shown.
    if (!self || !failure || call != calls_) co_return;
    zt_logging::LogEngine::instance().error(QStringLiteral("The cart could not be priced: %1").arg(*failure),
                                            QStringLiteral("CalculateCartCubit"));
    finished_ = call;
    // A copy of the current state, which is how the last amounts stay beside the error.
    CalculateCartState failed = state();
    failed.pricingError = QString::fromLatin1(kCartPricingErrorMessage);
    emitState(std::move(failed));
}

// Takes its arguments by value because it changes them for the channel and needs them after the
// awaits. Exceptions pass through to calculateCart, which turns them into the error state.
QCoro::Task<void> CalculateCartCubit::priceNow(quint64 call, std::vector<CartItemPtr> lines, CalculateCartArgs args) {
    QPointer<CalculateCartCubit> self(this);
    if (taxMap_.isEmpty()) {
        auto load = loadTaxes();
        co_await std::move(load);
        if (!self) co_return;
    }
    zt_core::BasicCartBuilder::Options options;
    options.calculateIGST = args.calculateIGST;
    options.taxIds = args.taxIds;
    options.priceIncludesTaxes = args.priceIncludesTaxes;
    if (args.channelConfig) {
        if (!args.channelConfig->applyTaxesForChannelOrders) {
            options.taxIds = QStringList{};
            options.channelTaxes = false;
        }
        // Clearing the list is not enough: without the manual flag, run would add the automatic
        // discounts again. Charges below need the same two steps, and the builder is also told to
        // leave out channel charges.
        if (!args.channelConfig->applyDiscountForChannelOrders) {
            args.discounts.clear();
            args.isDiscountAppliedManually = true;
        }
        if (!args.channelConfig->applyChargesForChannelOrders) {
            args.charges.clear();
            args.isChargeAppliedManually = true;
            options.channelCharges = false;
        }
    }
    // A value given in the sources overrides the store's setting.
    options.mandateHsn = sources_.mandateHsn.value_or(zt_core::SettingHelper::mandateHSNTaxes());
    if (options.mandateHsn) {
        auto read = slabRows();
        options.slabs = co_await std::move(read);
        if (!self) co_return;
    }
    // Overtaken while it waited: the later call's result stands.
    if (call != calls_) co_return;

    const std::vector<zt_core::CartItem> values = valuesOf(lines);
    // Captures `options` by reference, so the second call below sees the slab prices set in
    // between. From here to the emit nothing suspends, so no other call can come between the
    // result and its publication.
    const auto price = [&] {
        const std::vector<zt_core::BasicCart> input = zt_core::BasicCartBuilder(taxMap_, options).build(values);
        return run(input, args.calculateIGST, args.isDiscountAppliedManually, args.isChargeAppliedManually,
                   args.discounts, args.charges, args.finalRoundOff);
    };
    Priced priced = price();
    if (options.mandateHsn) {
        // The slab depends on the price after discount, which is known only once a first pass has
        // run. That pass supplies the overrides, and the whole cart is then priced again with
        // them.
        options.slabPrices = zt_core::BasicCartBuilder::slabPriceOverrides(values, priced.amount.lineAmounts);
        // Only a discounted line moves its slab: without one the first pass stands.
        if (!options.slabPrices.isEmpty()) priced = price();
    }
    // Set before the emit, so a listener that asks staleReason while handling the new state does
    // not find it pending.
    finished_ = call;
    lastSnapshot_ = priced.snapshot;
    eligibleDiscounts = priced.eligible;
    lastAppliedDiscounts = priced.amount.appliedDiscounts;

    // A fresh state and not a copy, so an error from an earlier failed call does not carry over.
    CalculateCartState next;
    next.amountDetail = priced.amount.amountDetail;
    for (const CartItemPtr& line : lines) {
        const qint64 key = zt_core::lineItemKey(*line);
        const auto found = priced.amount.lineAmounts.constFind(key);
        if (found == priced.amount.lineAmounts.constEnd()) continue;  // keeps its previous amounts
        // Writes into the shared cart line, so whoever holds the same pointer sees the new
        // amounts.
        line->amountDetail = *found;
        next.lineAmountDetails.insert(key, *found);
        if (!line->bundle) continue;
        const std::vector<zt_core::AmountDetail> children = priced.amount.bundleChildAmounts.value(key);
        next.bundleChildAmounts.insert(key, children);
        const std::vector<zt_core::CartItem> childLines = line->bundle->cartItems();
        // Children are matched to their amounts by position. The loop stops at the shorter list:
        // with three children and two amounts, the third keeps what it had.
        for (std::size_t i = 0; i < childLines.size() && i < children.size(); ++i) {
            line->bundle->eachCartAmount[childLines[i].lineKey()] = children[i];
        }
    }
    emitState(std::move(next));
}

// Prices any set of lines without touching the cubit's state, its discount lists or the call
// counters, so it can run beside a cart calculation. At most it fills the tax map. An exception
// from the engines reaches the awaiting caller.
QCoro::Task<zt_core::AmountDetail> CalculateCartCubit::calculateAmountDetail(
    std::vector<zt_core::CartItem> lines, std::vector<zt_core::ApplyCharge> charges,
    std::vector<zt_core::DiscountPtr> discounts, bool finalRoundOff, bool calculateIGST, bool isDiscountAppliedManually,
    bool isChargeAppliedManually) {
    // An empty list is answered before any taxes are loaded.
    if (lines.empty()) co_return zt_core::AmountDetail::zero();
    QPointer<CalculateCartCubit> self(this);
    if (taxMap_.isEmpty()) {
        auto load = loadTaxes();
        co_await std::move(load);
        if (!self) co_return zt_core::AmountDetail::zero();
    }
    zt_core::BasicCartBuilder::Options options;
    options.calculateIGST = calculateIGST;
    const std::vector<zt_core::BasicCart> input = zt_core::BasicCartBuilder(taxMap_, options).build(lines);
    co_return run(input, calculateIGST, isDiscountAppliedManually, isChargeAppliedManually, discounts, charges,
                  finalRoundOff)
        .amount.amountDetail;
}

// With manual charges the selection is returned as it is. Otherwise the result is the selection,
// each id once, followed by the charges found in the priced amounts, which is how automatically
// added ones get in.
std::vector<zt_core::ApplyCharge> CalculateCartCubit::effectiveAppliedCharges(
    bool isChargeAppliedManually, const std::optional<zt_core::AmountDetail>& amountDetail,
    const std::vector<zt_core::ApplyCharge>& selectedCharges) const {
    if (isChargeAppliedManually) return selectedCharges;
    std::vector<zt_core::ApplyCharge> out;
    QSet<QString> ids;
    for (const zt_core::ApplyCharge& c : selectedCharges) {
        if (ids.contains(c.id)) continue;
        ids.insert(c.id);
        out.push_back(c);
    }
    // Without amounts from the caller, those of the current state are used.
    const zt_core::AmountDetail& amounts = amountDetail ? *amountDetail : state().amountDetail;
    for (const zt_core::AppliedAmount& applied : amounts.charges()) {
        const std::optional<zt_core::Json> meta = applied.meta.json();
        if (!meta || !meta->is_object() || !meta->contains("additionalChargeID")) continue;
        const zt_core::Json& raw = meta->at("additionalChargeID");
        if (raw.is_null()) continue;
        // The id may be stored as text or as a number; 12 and "12" both become "12", so they
        // compare equal to the selected ids.
        const QString id = raw.is_string() ? QString::fromStdString(raw.get<std::string>())
                                           : QString::number(raw.get<qint64>());
        if (ids.contains(id)) continue;
        // An id that `allCharges` does not hold adds nothing.
        for (const zt_core::ChargeData& charge : allCharges) {
            if (QString::number(charge.additionalChargeID) != id) continue;
            ids.insert(id);
            out.push_back(zt_core::ApplyCharge::fromChargeData(charge));
            break;
        }
    }
    return out;
}

// The error comes first: while a new call runs after a failed one, the state still holds the old
// error and that is reported. Otherwise, with call 6 started and 5 the last finished, the amounts
// are pending.
std::optional<QString> CalculateCartCubit::staleReason() const {
    if (state().pricingError) return state().pricingError;
    if (finished_ != calls_) return QString::fromLatin1(kCartPricingPendingMessage);
    return std::nullopt;
}

// Keeps the highest tax of each family, the family being the first word of the tax name. With
// "CGST 9" of value 9 and "CGST 14" of value 14, the id of the second is returned. On equal values
// the first one met stays. Families come out in the order they first appear, and ids missing from
// the tax map are skipped.
QStringList CalculateCartCubit::maxTaxIds(const std::vector<zt_core::CartItem>& lines) const {
    QStringList families;
    QHash<QString, zt_core::TaxData> kept;
    for (const zt_core::CartItem& line : lines) {
        for (const QString& id : line.taxIds) {
            if (id.isEmpty()) continue;
            const auto tax = taxMap_.constFind(id.toLongLong());
            if (tax == taxMap_.constEnd()) continue;
            const QString family = tax->name.section(QLatin1Char(' '), 0, 0);
            const auto held = kept.constFind(family);
            if (held == kept.constEnd()) {
                families.push_back(family);
                kept.insert(family, *tax);
            } else if (tax->value > held->value) {
                kept.insert(family, *tax);
            }
        }
    }
    QStringList ids;
    for (const QString& family : families) ids.push_back(QString::number(kept.value(family).id));
    return ids;
}

// Not a coroutine: everything needed from `state` is copied into the arguments before it returns,
// so the reference need not outlive the call. `cubit` must not be null.
QCoro::Task<void> priceCartState(CalculateCartCubit* cubit, const CartState& state,
                                 std::optional<zt_core::ChannelPricingConfig> channelConfig, bool newLinesOnly) {
    const CartItemState* lines = std::get_if<CartItemState>(&state);
    // Tests the same set of lines that would be priced: with `newLinesOnly`, a cart holding
    // nothing but earlier lines counts as empty and clears the calculation.
    if (!lines || (newLinesOnly ? lines->items->empty() : lines->allLineItems().empty())) {
        cubit->clearCalculation();
        return nothingToWait();
    }
    CalculateCartArgs args;
    args.discounts = lines->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    args.charges = lines->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{});
    args.calculateIGST = lines->canApplyIGST();
    args.isDiscountAppliedManually = lines->discountAppliedManually;
    args.isChargeAppliedManually = lines->chargeAppliedManually;
    // The store flag as it is: on means the total is rounded to whole units.
    args.finalRoundOff = zt_core::AdvanceCartCalculation::storeFinalRoundOff();
    args.channelConfig = channelConfig;
    return cubit->calculateCart(newLinesOnly ? lines->cartItems() : lines->allCartItems(), std::move(args));
}

}  // namespace rodi::cart
