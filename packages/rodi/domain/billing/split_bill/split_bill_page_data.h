#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// One line of the table order on one bill. `id` is the line's position in
// the order as the page received it, the same on every bill; a line whose
// whole quantity moved away stays with quantity 0 and is shown nowhere.
struct SplitBillLine {
    qint64 id = 0;
    zt_core::CartItem item;
    double qty = 0;

    // (price + modifiers) x qty x the sale unit's factor (1 without a unit).
    double lineTotal() const;
    QString displayName() const;
    bool isWeightedItem() const;
    QString unitLabel() const;
    QString priceUnitLabel() const;
    QString formatQtyWithUnit(double quantity) const;
    QString formatPriceWithUnit(const QString& currency) const;
    // The same line holding `quantity`, its item too.
    SplitBillLine withQty(double quantity) const;
};

// The bills of the split page. Never changed in place: every action is a
// transform that returns the next value.
struct SplitBillPageData {
    std::vector<SplitBillLine> mainBillItems;  // Bill 1, index 0
    // Further bills by index (1 and up), ascending since a new bill takes
    // the highest index plus 1.
    std::vector<std::pair<int, std::vector<SplitBillLine>>> splitBills;
    // Ids in the order they were selected.
    std::vector<qint64> selectedItemIds;
    std::map<qint64, double> selectedQuantities;
    int selectedBillIndex = 0;
    bool isSaving = false;

    // Bill 1 with every line of quantity above 0, an empty Bill 2.
    static SplitBillPageData start(const std::vector<zt_core::CartItem>& orderLines);

    // ---- transforms ----
    SplitBillPageData toggleItemSelection(const SplitBillLine& line, bool selected) const;
    SplitBillPageData toggleVisibleItems(bool selected) const;
    SplitBillPageData showBill(int billIndex) const;
    SplitBillPageData addBill() const;
    // Refused (nullopt) while the shown bill holds a line; Bill 1 is kept as it is.
    std::optional<SplitBillPageData> deleteSelectedSplitBill() const;
    SplitBillPageData moveSelectedItems(int targetBillIndex) const;
    SplitBillPageData withSaving(bool saving) const;

    // ---- derived ----
    const std::vector<SplitBillLine>* billLines(int billIndex) const;
    std::vector<SplitBillLine> visibleItems() const { return billItems(selectedBillIndex); }
    std::vector<int> billIndexes() const;
    bool allVisibleSelected() const;
    bool isSelected(qint64 id) const;
    std::vector<SplitBillLine> billItems(int billIndex) const;
    double billItemCount(int billIndex) const;
    double billAmount(int billIndex) const;
    double combinedAmount() const;
    bool hasSplitItems() const;
    bool billHasItems(int billIndex) const { return !billItems(billIndex).empty(); }
    std::vector<int> nonEmptyBillIndexes() const;
    std::vector<int> emptyBillIndexes() const;
    std::vector<zt_core::CartItem> cartItemsForBill(int billIndex) const;
    // The lines to print under each order id: Bill 1 under the source, then
    // the n-th further bill with lines under the n-th target.
    std::vector<std::pair<QString, std::vector<zt_core::CartItem>>> printItemsByOrderId(
        const zt_core::SplitBillSaveRequest& request) const;
};

// "Bill 3 has no items. Print 2 bills?" / "Bills 3, 4 have no items. Print 2 bills?"
QString splitBillEmptyBillsMessage(const std::vector<int>& emptyBillIndexes, int nonEmptyCount);
// "COMBINED • 1 BILL" / "COMBINED • 3 BILLS"
QString splitBillCombinedText(int billCount);
// "1 selected", else "Tap items to select".
QString splitBillSelectionText(int selectedCount);

}  // namespace rodi
