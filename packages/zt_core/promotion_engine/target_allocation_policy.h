#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace zt_core {

// Quantities and prices of a promotion's working maps, indexed by line; the
// key lists name line indexes in cart order.
using LineValues = std::vector<double>;
using LineKeys = std::vector<int>;
// (line, quantity) in allocation order.
using LineAllocation = std::vector<std::pair<int, double>>;

// Which target units of a buy-get promotion receive the discount.
class TargetAllocationPolicy {
public:
    virtual ~TargetAllocationPolicy() = default;
    // The order in which lines that are both base and target are reserved as
    // base: by default the cheapest first, leaving the dearer ones as targets.
    virtual LineKeys baseReservationOrder(const LineKeys& lines, const LineValues& unitPrices) const;
    virtual LineAllocation allocate(int applications, const LineValues& targetAvailability,
                                    const LineValues& unitPrices, const LineKeys& targetLines,
                                    double targetQty) const = 0;

protected:
    static LineAllocation allocateInOrder(const LineKeys& ordered, int applications,
                                          const LineValues& targetAvailability, double targetQty);
};

class CheapestFirstTargetPolicy final : public TargetAllocationPolicy {
public:
    LineKeys baseReservationOrder(const LineKeys& lines, const LineValues& unitPrices) const override;
    LineAllocation allocate(int applications, const LineValues& targetAvailability, const LineValues& unitPrices,
                            const LineKeys& targetLines, double targetQty) const override;
};

class CostliestFirstTargetPolicy final : public TargetAllocationPolicy {
public:
    LineAllocation allocate(int applications, const LineValues& targetAvailability, const LineValues& unitPrices,
                            const LineKeys& targetLines, double targetQty) const override;
};

// Counts how many complete applications the cart supports, taking base units
// greedily from the lines with the most units.
class GreedyBaseConsumptionPolicy {
public:
    int resolveApplications(const LineKeys& baseLines, const LineValues& available, std::optional<long long> maxRepeat,
                            const LineKeys& targetLines, double minBaseQty, double targetQty) const;
};

}  // namespace zt_core
