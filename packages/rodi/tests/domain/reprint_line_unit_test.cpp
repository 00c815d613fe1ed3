#include <gtest/gtest.h>

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "zt_core/models/order/stored/order_detail_item.h"

using namespace rodi;

// A booked line read back for a reprint carries the product's own unit
// ("soldIn") and the unit it was sold in ("displayUnitName"): the slip prints
// the unit sold, as the order's detail shows it, and the product's own only
// where the line names no other.
TEST(ReprintLineUnit, TheSlipPrintsTheUnitTheLineWasSoldIn) {
    const struct {
        const char* what;
        std::optional<QString> soldIn;
        QString displayUnit;
        QString printed;
    } cases[] = {
        {"sold in boxes of a product kept in pieces", QStringLiteral("Piece"), QStringLiteral("Box"), QStringLiteral("Box")},
        {"sold in grams of a product kept in kilograms", QStringLiteral("Kg"), QStringLiteral("Gram"), QStringLiteral("Gram")},
        {"sold in its own unit", QStringLiteral("Kg"), QStringLiteral("Kg"), QStringLiteral("Kg")},
        {"no unit sold named", QStringLiteral("Litre"), QString(), QStringLiteral("Litre")},
        {"blank unit sold", QStringLiteral("Litre"), QStringLiteral("  "), QStringLiteral("Litre")},
        {"neither", std::nullopt, QString(), QString()},
    };
    for (const auto& c : cases) {
        zt_core::OrderDetailItem line;
        line.productName = QStringLiteral("Tea");
        line.quantityOrdered = 2;
        line.productActualPrice = 60;
        line.soldInValue = c.soldIn;
        line.displayUnitName = c.displayUnit;
        EXPECT_EQ(OrderDetailItemPrintMapper::toPrintItem(line).soldInValue, c.printed) << c.what;
    }
}
