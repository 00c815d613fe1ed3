/*
 * Models the split of one order into bills as a value: methods that change something return a
 * changed copy and leave the original alone. The order's lines start on bill 0, a selection with
 * quantities is recorded, moveSelectedItems shifts those quantities to another bill, and
 * printItemsByOrderId turns the result into lines per stored order. A line keeps its id on
 * whichever bills it is spread over, which lets its parts be merged again. A line moved away
 * entirely stays behind at quantity 0, and billItems filters it out.
 */
#include "rodi/domain/billing/split_bill/split_bill_page_data.h"

#include <algorithm>
#include <cmath>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi {

namespace {

QString splitUnitShortText(const std::optional<zt_core::MeasurementUnit>& unit) {
    return unit ? unit->shortText() : QString();
}

// The index is a bill's name, not its position, so it is searched for, and an unknown one gets a
// new empty bill. That append can move the other bills in memory, so references returned earlier
// may no longer hold.
std::vector<SplitBillLine>& splitBillListOf(SplitBillPageData& data, int billIndex) {
    if (billIndex == 0) return data.mainBillItems;
    for (auto& [index, lines] : data.splitBills) {
        if (index == billIndex) return lines;
    }
    data.splitBills.emplace_back(billIndex, std::vector<SplitBillLine>{});
    return data.splitBills.back().second;
}

}  // namespace

double SplitBillLine::lineTotal() const {
    // The factor converts the chosen unit to the one the price is for: a price of 200 without
    // modifiers, quantity 500 and factor 0.001 give 100. Without a unit the factor is 1.
    const double factor = item.unit ? item.unit->conversionFactor : 1.0;
    return (item.price + item.modifierPrice()) * qty * factor;
}

QString SplitBillLine::displayName() const {
    QString name = zt_core::toNormalCase(item.name);
    if (item.batchVariant && !item.batchVariant->name.isEmpty()) {
        name += QStringLiteral(" (") + zt_core::toNormalCase(item.batchVariant->name) + QStringLiteral(")");
    }
    return name;
}

bool SplitBillLine::isWeightedItem() const {
    // A bundle or a line with an empty soldInValue counts as not weighed, so its quantity shows
    // without a unit.
    return !item.bundle && !item.soldInValue.isEmpty() && item.soldInValue != u"Piece";
}

QString SplitBillLine::unitLabel() const {
    const QString unit = splitUnitShortText(item.unit);
    // The chosen unit comes first, then what the item is sold in, then "Piece", so the label is
    // not left empty.
    if (!unit.isEmpty()) return unit;
    if (!item.soldInValue.isEmpty()) return item.soldInValue;
    return QStringLiteral("Piece");
}

QString SplitBillLine::priceUnitLabel() const {
    // The price is labelled with the base unit, which may differ from the unit of the quantity: a
    // line of 500 g can show its price per Kg.
    const QString base = splitUnitShortText(item.baseUnit);
    return base.isEmpty() ? unitLabel() : base;
}

QString SplitBillLine::formatQtyWithUnit(double quantity) const {
    if (isWeightedItem()) return zt_core::NumberFormatter::qty(quantity) + QLatin1Char(' ') + unitLabel();
    return zt_core::NumberFormatter::compactNumber(quantity);
}

QString SplitBillLine::formatPriceWithUnit(const QString& currency) const {
    QString text = zt_core::NumberFormatter::price(item.price + item.modifierPrice(), currency);
    if (isWeightedItem()) text += QLatin1Char('/') + priceUnitLabel();
    return text;
}

// The quantity is held twice, and both are set here so that they stay equal; lineTotal reads only
// the outer one.
SplitBillLine SplitBillLine::withQty(double quantity) const {
    SplitBillLine out = *this;
    out.qty = quantity;
    out.item.qty = quantity;
    return out;
}

SplitBillPageData SplitBillPageData::start(const std::vector<zt_core::CartItem>& orderLines) {
    SplitBillPageData data;
    for (std::size_t i = 0; i < orderLines.size(); ++i) {
        // The position in orderLines becomes the id, even after a skipped line: quantities 2, 0
        // and 1 give the ids 0 and 2.
        if (orderLines[i].qty > 0) data.mainBillItems.push_back({static_cast<qint64>(i), orderLines[i], orderLines[i].qty});
    }
    data.splitBills.emplace_back(1, std::vector<SplitBillLine>{});
    return data;
}

SplitBillPageData SplitBillPageData::toggleItemSelection(const SplitBillLine& line, bool selected) const {
    SplitBillPageData next = *this;
    // Erasing first means that selecting a line twice does not enter its id twice, and the
    // recorded quantity goes back to the full quantity of the line passed in.
    std::erase(next.selectedItemIds, line.id);
    next.selectedQuantities.erase(line.id);
    if (selected) {
        next.selectedItemIds.push_back(line.id);
        next.selectedQuantities[line.id] = line.qty;
    }
    return next;
}

SplitBillPageData SplitBillPageData::toggleVisibleItems(bool selected) const {
    SplitBillPageData next = *this;
    // Selecting all therefore also resets a smaller quantity recorded earlier to the full one.
    for (const auto& line : visibleItems()) next = next.toggleItemSelection(line, selected);
    return next;
}

SplitBillPageData SplitBillPageData::showBill(int billIndex) const {
    SplitBillPageData next = *this;
    next.selectedBillIndex = billIndex;
    // The same id can stand on several bills, so a selection kept here would pick out that line's
    // part on the newly shown bill.
    next.selectedItemIds.clear();
    next.selectedQuantities.clear();
    return next;
}

SplitBillPageData SplitBillPageData::addBill() const {
    SplitBillPageData next = *this;
    int highest = 0;
    // The highest index is used, not the count: with bills 1 and 3 left the next is 4, while
    // counting would give 3 a second time.
    for (const auto& [index, lines] : splitBills) highest = std::max(highest, index);
    next.splitBills.emplace_back(highest + 1, std::vector<SplitBillLine>{});
    return next;
}

std::optional<SplitBillPageData> SplitBillPageData::deleteSelectedSplitBill() const {
    // Bill 0 cannot be deleted and the data comes back unchanged. An empty optional is the refusal
    // for a bill that still has items, as they would vanish with it.
    if (selectedBillIndex == 0) return *this;
    if (billHasItems(selectedBillIndex)) return std::nullopt;
    SplitBillPageData next = *this;
    std::erase_if(next.splitBills, [this](const auto& bill) { return bill.first == selectedBillIndex; });
    return next.showBill(0);
}

// With 5 on bill 0 and 2 recorded, moving to bill 1 leaves 3 and puts 2 there; a later move of 1
// more raises the same line to 3. The result shows the target bill with nothing selected.
SplitBillPageData SplitBillPageData::moveSelectedItems(int targetBillIndex) const {
    SplitBillPageData next = *this;
    const int sourceIndex = selectedBillIndex;
    // Create the target first: a new bill appended must not move the source list.
    splitBillListOf(next, targetBillIndex);
    for (qint64 id : selectedItemIds) {
        auto& source = splitBillListOf(next, sourceIndex);
        const auto found = std::find_if(source.begin(), source.end(), [id](const auto& l) { return l.id == id; });
        if (found == source.end()) continue;
        const auto recorded = selectedQuantities.find(id);
        const double wanted = recorded == selectedQuantities.end() ? found->qty : recorded->second;
        // The recorded quantity may exceed what the bill holds, so it is capped. The inner max
        // keeps the upper bound from falling below 0, which std::clamp requires.
        const double moved = std::clamp(wanted, 0.0, std::max(0.0, found->qty));
        // Skipping an empty move keeps lines of quantity 0 from being added to the target.
        if (!(moved > 0)) continue;
        const SplitBillLine sourceLine = *found;
        *found = sourceLine.withQty(sourceLine.qty - moved);
        // The list is looked up again after the source line was reduced. If both are the same
        // bill, the line just reduced is found and gets the same quantity back.
        auto& target = splitBillListOf(next, targetBillIndex);
        const auto there = std::find_if(target.begin(), target.end(), [id](const auto& l) { return l.id == id; });
        if (there != target.end()) {
            *there = there->withQty(there->qty + moved);
        } else {
            target.push_back(sourceLine.withQty(moved));
        }
    }
    return next.showBill(targetBillIndex);
}

SplitBillPageData SplitBillPageData::withSaving(bool saving) const {
    SplitBillPageData next = *this;
    next.isSaving = saving;
    return next;
}

// Gives the stored list, lines at quantity 0 included, or null for an unknown index. The pointer
// lasts only as long as this object and its bills stay unchanged.
const std::vector<SplitBillLine>* SplitBillPageData::billLines(int billIndex) const {
    if (billIndex == 0) return &mainBillItems;
    for (const auto& [index, lines] : splitBills) {
        if (index == billIndex) return &lines;
    }
    return nullptr;
}

std::vector<int> SplitBillPageData::billIndexes() const {
    std::vector<int> out{0};
    for (const auto& bill : splitBills) out.push_back(bill.first);
    return out;
}

bool SplitBillPageData::isSelected(qint64 id) const {
    return std::find(selectedItemIds.begin(), selectedItemIds.end(), id) != selectedItemIds.end();
}

bool SplitBillPageData::allVisibleSelected() const {
    const auto visible = visibleItems();
    // std::all_of is true for an empty range, so a bill without visible lines would otherwise
    // count as fully selected.
    if (visible.empty()) return false;
    return std::all_of(visible.begin(), visible.end(), [this](const auto& l) { return isSelected(l.id); });
}

std::vector<SplitBillLine> SplitBillPageData::billItems(int billIndex) const {
    std::vector<SplitBillLine> out;
    if (const auto* lines = billLines(billIndex)) {
        std::copy_if(lines->begin(), lines->end(), std::back_inserter(out), [](const auto& l) { return l.qty > 0; });
    }
    return out;
}

double SplitBillPageData::billItemCount(int billIndex) const {
    double sum = 0;
    for (const auto& line : billItems(billIndex)) sum += line.qty;
    return sum;
}

double SplitBillPageData::billAmount(int billIndex) const {
    double sum = 0;
    for (const auto& line : billItems(billIndex)) sum += line.lineTotal();
    return sum;
}

double SplitBillPageData::combinedAmount() const {
    double sum = 0;
    // Bill 0 is included, so moving lines between bills leaves this sum the same apart from
    // rounding.
    for (int index : billIndexes()) sum += billAmount(index);
    return sum;
}

bool SplitBillPageData::hasSplitItems() const {
    return std::any_of(splitBills.begin(), splitBills.end(), [this](const auto& b) { return billHasItems(b.first); });
}

std::vector<int> SplitBillPageData::nonEmptyBillIndexes() const {
    std::vector<int> out;
    for (int index : billIndexes()) {
        if (billHasItems(index)) out.push_back(index);
    }
    return out;
}

std::vector<int> SplitBillPageData::emptyBillIndexes() const {
    std::vector<int> out;
    for (int index : billIndexes()) {
        if (!billHasItems(index)) out.push_back(index);
    }
    return out;
}

std::vector<zt_core::CartItem> SplitBillPageData::cartItemsForBill(int billIndex) const {
    std::vector<zt_core::CartItem> out;
    for (const auto& line : billItems(billIndex)) {
        zt_core::CartItemChanges changes;
        // The copy takes this bill's share of the line.
        changes.qty = line.qty;
        out.push_back(line.item.copyWith(changes));
    }
    return out;
}

std::vector<std::pair<QString, std::vector<zt_core::CartItem>>> SplitBillPageData::printItemsByOrderId(
    const zt_core::SplitBillSaveRequest& request) const {
    std::vector<std::pair<QString, std::vector<zt_core::CartItem>>> out;
    if (auto main = cartItemsForBill(0); !main.empty()) out.emplace_back(request.sourceOrderId, std::move(main));
    std::vector<int> withLines;
    for (const auto& bill : splitBills) {
        if (billHasItems(bill.first)) withLines.push_back(bill.first);
    }
    // Filled bills are matched to the targets by rank, not by index: with bills 1 and 3 filled,
    // the first target belongs to bill 1 and the second to bill 3. The request must list its
    // targets in that same rising order, without the empty bills, or lines would go to the wrong
    // order.
    std::sort(withLines.begin(), withLines.end());
    for (std::size_t i = 0; i < withLines.size() && i < request.targets.size(); ++i) {
        if (auto lines = cartItemsForBill(withLines[i]); !lines.empty()) {
            out.emplace_back(request.targets[i].orderId, std::move(lines));
        }
    }
    return out;
}

QString splitBillEmptyBillsMessage(const std::vector<int>& emptyBillIndexes, int nonEmptyCount) {
    QStringList numbers;
    // Shown numbers start at 1, so empty bills 1 and 2 beside two filled ones read "Bills 2, 3
    // have no items. Print 2 bills?".
    for (int index : emptyBillIndexes) numbers << QString::number(index + 1);
    if (numbers.size() == 1) {
        return QStringLiteral("Bill %1 has no items. Print %2 bills?").arg(numbers.front()).arg(nonEmptyCount);
    }
    return QStringLiteral("Bills %1 have no items. Print %2 bills?").arg(numbers.join(QStringLiteral(", "))).arg(nonEmptyCount);
}

QString splitBillCombinedText(int billCount) {
    // Only a count of 1 takes the singular form.
    return billCount == 1 ? QStringLiteral("COMBINED \u2022 1 BILL")
                          : QStringLiteral("COMBINED \u2022 %1 BILLS").arg(billCount);
}

QString splitBillSelectionText(int selectedCount) {
    return selectedCount > 0 ? QStringLiteral("%1 selected").arg(selectedCount) : QStringLiteral("Tap items to select");
}

}  // namespace rodi
