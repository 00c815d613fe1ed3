#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/cart_calculation/basic_cart_builder.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/models/store/channel_pricing_config.h"
#include "zt_core/promotion_engine/discount_resolution_layer.h"

namespace zt_data_source {
class HsnRepository;
}

namespace rodi {
class GetTaxesUseCase;
}

namespace rodi::cart {

// The priced view of a cart.
struct CalculateCartState {
    zt_core::AmountDetail amountDetail = zt_core::AmountDetail::zero();
    zt_core::LineAmounts lineAmountDetails;  // by line item key
    zt_core::BundleChildAmounts bundleChildAmounts;  // by bundle line key, in child order
    // Set when the cart could not be priced: the amounts above are those of
    // the last cart that could, so nothing may be charged from them.
    std::optional<QString> pricingError;
};

// What the cashier reads when the cart cannot be priced.
inline constexpr const char* kCartPricingErrorMessage =
    "This cart could not be priced. Change or remove the last edited line and try again.";
// What the cashier reads when payment is asked for before the total is known.
inline constexpr const char* kCartPricingPendingMessage = "The cart total is still being calculated. Please try again.";

// calculateCart's named arguments and their defaults.
struct CalculateCartArgs {
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    bool calculateIGST = false;
    bool isDiscountAppliedManually = false;
    bool isChargeAppliedManually = false;
    bool finalRoundOff = true;
    std::optional<QStringList> taxIds;  // replaces every line's own
    std::optional<bool> priceIncludesTaxes;  // replaces every line's own
    std::optional<zt_core::ChannelPricingConfig> channelConfig;
};

// Where the priced view reads its taxes and slabs, and what it prices by.
// Left empty, the registered use case and repository and the registered
// store's settings are used.
struct CalculateCartSources {
    std::shared_ptr<GetTaxesUseCase> taxes;
    std::shared_ptr<zt_data_source::HsnRepository> hsn;
    std::optional<zt_core::CartPricingSettings> settings;
    zt_core::LocalClock clock = zt_core::systemLocalClock();
    // "mandateHSNTaxes"; none reads the registered store at each calculation.
    std::optional<bool> mandateHsn;
};

// The one place the screens price a cart through the money engines. The tax
// map is loaded at creation (again at a calculation while it is empty); the
// HSN slab rows are read once and again only after the slab table was
// written. When calls overlap, the latest stands: an overtaken call writes
// nothing into the lines and emits nothing.
class CalculateCartCubit : public zt_core::Cubit<CalculateCartState> {
public:
    explicit CalculateCartCubit(CalculateCartSources sources = {}, QObject* parent = nullptr);

    std::vector<zt_core::DiscountPtr> allDiscounts;  // set by the screens when their list loads
    std::vector<zt_core::ChargeData> allCharges;
    std::vector<zt_core::DiscountPtr> eligibleDiscounts;  // of the last calculation
    std::vector<zt_core::DiscountPtr> lastAppliedDiscounts;

    // Prices the lines, writes each line's amounts (and a bundle's children's
    // shares) into it and emits once, after all its reads.
    QCoro::Task<void> calculateCart(std::vector<CartItemPtr> lines, CalculateCartArgs args = {});
    // Prices once without emitting or touching the lines: no channel, no
    // HSN slabs, no overrides.
    QCoro::Task<zt_core::AmountDetail> calculateAmountDetail(std::vector<zt_core::CartItem> lines,
                                                             std::vector<zt_core::ApplyCharge> charges,
                                                             std::vector<zt_core::DiscountPtr> discounts,
                                                             bool finalRoundOff, bool calculateIGST = false,
                                                             bool isDiscountAppliedManually = false,
                                                             bool isChargeAppliedManually = false);
    void clearCalculation() {
        ++calls_;
        finished_ = calls_;
        emitState(CalculateCartState{});
    }
    // The priced view is that of the cart as it is: no calculation running
    // and the last one did not fail. Payment asks this before it charges.
    bool isCurrent() const { return finished_ == calls_ && !state().pricingError; }
    // The refusal the cashier reads while the view is not current; none when it is.
    std::optional<QString> staleReason() const;
    // The charges to store with an order or KOT: the selected ones, and
    // unless they were chosen by hand the automatic product charges the
    // amounts carry, each id once.
    std::vector<zt_core::ApplyCharge> effectiveAppliedCharges(
        bool isChargeAppliedManually, const std::optional<zt_core::AmountDetail>& amountDetail = std::nullopt,
        const std::vector<zt_core::ApplyCharge>& selectedCharges = {}) const;
    // Per tax family (the name up to its first blank) the highest rate of the
    // lines' taxes, in the order the families were met; of equal rates the first.
    QStringList maxTaxIds(const std::vector<zt_core::CartItem>& lines) const;

    const std::optional<zt_core::CartSnapshot>& lastSnapshot() const { return lastSnapshot_; }
    const zt_core::TaxMap& taxMap() const { return taxMap_; }
    // How often the slab rows were read (the cache's effect, for tests).
    int slabReads() const { return slabReads_; }

private:
    struct Priced {
        zt_core::CartSnapshot snapshot;
        std::vector<zt_core::DiscountPtr> eligible;
        zt_core::CartCalculatedAmount amount;
    };
    QCoro::Task<void> priceNow(quint64 call, std::vector<CartItemPtr> lines, CalculateCartArgs args);
    QCoro::Task<void> loadTaxes();
    QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> slabRows();
    Priced run(const std::vector<zt_core::BasicCart>& input, bool calculateIGST, bool discountManual,
               bool chargeManual, const std::vector<zt_core::DiscountPtr>& discounts,
               const std::vector<zt_core::ApplyCharge>& charges, bool finalRoundOff) const;
    std::vector<zt_core::ApplyCharge> productCharges(const std::vector<zt_core::BasicCart>& input) const;

    CalculateCartSources sources_;
    zt_core::AdvanceCartCalculation calculation_;
    zt_core::DiscountResolutionLayer resolution_;
    zt_core::TaxMap taxMap_;
    std::optional<zt_core::CartSnapshot> lastSnapshot_;
    quint64 calls_ = 0;
    quint64 finished_ = 0;  // the call whose result (or failure) stands
    // The slab rows and the count of slab-table writes they were read after;
    // without a database to watch they are read every time.
    std::optional<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> slabs_;
    quint64 slabWrites_ = 0;
    quint64 slabsReadAt_ = 0;
    bool watchingSlabs_ = false;
    int slabReads_ = 0;
};

// The call every pricing screen makes after each cart state: the state's
// lines (the new ones only on the quick bill), discounts, charges, IGST and
// manual flags, the store's "disableRoundingOfFinalAmount" as the round-off
// flag and the selected channel's configuration; an empty cart clears.
QCoro::Task<void> priceCartState(CalculateCartCubit* cubit, const CartState& state,
                                 std::optional<zt_core::ChannelPricingConfig> channelConfig, bool newLinesOnly = false);

}  // namespace rodi::cart
