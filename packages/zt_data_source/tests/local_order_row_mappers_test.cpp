#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_data_source/extensions/local_order_row_mappers.h"

using namespace zt_data_source;

TEST(LocalOrderRowMappers, UnitColumnsReadAsUnitsOrAsTheirName) {
    struct Case {
        const char* what;
        std::optional<QString> text;
        bool present;
        const char* display;
        qint64 unitId;
        qint64 baseUnitId;
        double factor;
    };
    const Case cases[] = {
        {"a plain name", QStringLiteral("Kg"), true, "Kg", -1, -1, 1.0},
        {"a unit object",
         QStringLiteral(R"({"displayText":"Box","unitId":4,"conversionFactor":12.0,"baseUnitId":1})"), true, "Box", 4,
         1, 12.0},
        {"JSON of another kind", QStringLiteral("[1]"), false, "", 0, 0, 0},
        {"an empty object: no unit", QStringLiteral("{}"), false, "", 0, 0, 0},
        {"empty", QString(), false, "", 0, 0, 0},
        {"absent", std::nullopt, false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto unit = OrderItemDtoMapper::decodeMeasurementUnit(c.text);
        ASSERT_EQ(unit.has_value(), c.present) << c.what;
        if (!unit) continue;
        EXPECT_EQ(unit->displayText, QString::fromLatin1(c.display)) << c.what;
        EXPECT_EQ(unit->unitId, c.unitId) << c.what;
        EXPECT_EQ(unit->baseUnitId, c.baseUnitId) << c.what;
        EXPECT_EQ(unit->conversionFactor, c.factor) << c.what;
    }
}

TEST(LocalOrderRowMappers, AnItemRowBecomesACartLine) {
    zt_database::OrderItems row{};
    row.orderID = QStringLiteral("O-1");
    row.kotID = 3;
    row.kotSubId = 1;
    row.productId = 1203;
    row.productName = QStringLiteral("Dosa");
    row.qty = 2;
    row.price = 100;
    row.soldIn = 1;
    row.soldInValue = QStringLiteral("Piece");
    row.taxIds = QStringLiteral(R"(["3","4"])");
    row.chargeIds = QString();
    row.unit = QStringLiteral("Kg");
    row.modifiers = QStringLiteral(R"([{"modifierID": 5}, 7])");
    row.bundleId = 9;  // bundle columns stay behind
    row.itemStatus = QStringLiteral("NEW");
    const zt_core::OrderItemDTO dto = OrderItemsMapper::toDto(row);
    EXPECT_EQ(dto.voidQty, 0);
    EXPECT_FALSE(dto.bundleId);
    EXPECT_EQ(dto.kotNumber, 3);

    const zt_core::CartItem line = OrderItemDtoMapper::toCartItem(dto);
    EXPECT_EQ(line.taxIds, (QStringList{"3", "4"}));
    EXPECT_TRUE(line.chargeIds.isEmpty());
    ASSERT_TRUE(line.unit);
    EXPECT_EQ(line.unit->displayText, "Kg");
    EXPECT_FALSE(line.baseUnit);
    ASSERT_TRUE(line.modifiers);
    EXPECT_EQ(line.modifiers->size(), 1u);  // the number is skipped
    EXPECT_EQ(line.kotId, 3);
    EXPECT_EQ(line.kotSubId, 1);
    EXPECT_EQ(line.itemStatus, "NEW");

    zt_core::OrderItemDTO broken = dto;
    broken.batchVariant = QStringLiteral("{not json");
    EXPECT_THROW(OrderItemDtoMapper::toCartItem(broken), zt_core::JsonReadError);
    broken = dto;
    broken.taxIDs = QStringLiteral("[3]");
    EXPECT_THROW(OrderItemDtoMapper::toCartItem(broken), zt_core::JsonReadError);
    broken = dto;
    broken.bundleItems = QStringLiteral("[]");  // valid JSON of another kind: no bundle
    EXPECT_FALSE(OrderItemDtoMapper::toCartItem(broken).bundle);
}

TEST(LocalOrderRowMappers, OrderTableAndTicketRows) {
    zt_database::Orders order{};
    order.orderID = QStringLiteral("O-1");
    order.diningTableName = QStringLiteral("T4");
    order.numReceiptPrints = 3;
    order.invoiceNumber = QStringLiteral("INV-1");
    order.channelId = 2;
    order.creationDateLocal = QStringLiteral("2026-12-16 10:00:00");
    const zt_core::OrderDTO dto = OrderEntityMapper::toDto(order);
    EXPECT_EQ(dto.numReceiptPrints, 1);
    EXPECT_FALSE(dto.invoiceNumber);
    EXPECT_FALSE(dto.channelId);
    EXPECT_EQ(dto.tableName, "T4");
    EXPECT_EQ(dto.creationTimeLocal, "2026-12-16 10:00:00");

    zt_database::Tables table{};
    table.tableID = 4;
    table.name = QStringLiteral("T4");
    table.currentTableStatus = QStringLiteral("RUNNING");
    const zt_core::TableDTO t = TableItemDtoMapper::toDto(table);
    EXPECT_EQ(t.tableID, 4);
    EXPECT_EQ(t.tableName, "T4");
    EXPECT_EQ(t.currentTableStatus, "RUNNING");

    zt_database::Kots kot{};
    kot.kotNumber = 2;
    kot.orderID = QStringLiteral("O-1");
    EXPECT_EQ(KotEntityMapper::toDto(kot).printStatus, "PENDING");
    kot.printStatus = QStringLiteral("PRINTED");
    EXPECT_EQ(KotEntityMapper::toDto(kot).printStatus, "PRINTED");
}
