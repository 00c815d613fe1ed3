/*
 * Derives line totals and item counts for print records, reading the quantities from their text
 * form.
 */
#include "zt_core/print/core/print_records.h"

#include <stdexcept>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

double quantityOf(const QString& quantity) {
    const auto value = parseFiniteRealText(quantity.trimmed().toStdString());
    if (!value) throw std::invalid_argument("print item quantity is not a number: " + quantity.toStdString());
    return *value;
}

}  // namespace

double PrintItem::total() const {
    // Only the price is rounded, not the product: 10.25 times a quantity of "0.5" gives 5.125.
    return NumberFormatter::roundDouble(price) * quantityOf(quantity);
}

int OrderPrintData::resolvedItemCount() const {
    return itemCount.value_or(static_cast<int>(items.size()));
}

double OrderPrintData::resolvedItemQuantity() const {
    // A stored quantity wins even when it is 0, and the item texts are then not parsed, so they
    // cannot throw.
    if (itemQuantity) return *itemQuantity;
    double sum = 0;
    for (const auto& item : items) sum += quantityOf(item.quantity);
    return sum;
}

}  // namespace zt_core
