/*
 * Sorts a scan by three checks in order, blank, locked, page open, and hands held codes back once
 * the open-page count returns to zero.
 */
#include "rodi/domain/inventory/operation/inventory_scan_gate.h"

#include "rodi/domain/inventory/operation/inventory_operation_rules.h"

namespace rodi::inventory_operation {

InventoryScanGate::Decision InventoryScanGate::onScan(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return Ignored{};
    if (locked_) return Refused{QString::fromLatin1(kCannotAddProducts)};
    if (openPages_ > 0) {
        held_.push_back(trimmed);
        return Held{};
    }
    return LookUp{trimmed};
}

std::vector<QString> InventoryScanGate::addPageClosed() {
    if (openPages_ > 0) --openPages_;
    // With two pages open, the first close leaves 1 and releases nothing.
    if (openPages_ > 0) return {};
    std::vector<QString> codes(held_.begin(), held_.end());
    held_.clear();
    return codes;
}

}  // namespace rodi::inventory_operation
