/*
 * Checks the lookups that the inventory screens are built from: the destination hub of an
 * operation mode, the row of texts and transaction types behind it, and the hub tiles with their
 * permission guards. The mode tests are table-driven, building a list of cases and sending each
 * through the function under test. The tile test instead flattens the tiles into parallel lists
 * and compares whole lists, so order counts as well as content. The tests share only two constant
 * hubs and can run in any order.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "rodi/domain/inventory/inventory_hub_tiles.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"

namespace rodi {
namespace {

// The two hubs differ in id, name and type, so a result that picks the wrong one cannot compare
// equal.
const zt_core::InventoryHub kStore{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
const zt_core::InventoryHub kWarehouse{4, QStringLiteral("Central"), QStringLiteral("WAREHOUSE")};

TEST(InventoryModes, TheDestinationIsNoneForReceivingAndRequestsAndTheHubOtherwise) {
    struct Case {
        const char* why;
        InventoryOperationMode mode;
        std::optional<zt_core::InventoryHub> destination;
    };
    // The transfer carries two different hubs, so answering with its source would fail. The
    // request also carries a hub, yet must give no destination.
    const std::vector<Case> cases{
        {"receiving resolves the store when it posts", AddStockMode::empty(), std::nullopt},
        {"a request names its supplier, not a destination", RequestStockMode{kWarehouse, QStringLiteral("a@b.c"), {}},
         std::nullopt},
        {"stock out stays in the signed-in store", StockOutMode{kStore, kStore, {}}, kStore},
        {"a count too", StockValidationMode{kStore, kStore, {}}, kStore},
        {"a transfer goes to the chosen hub", TransferStockMode{kStore, kWarehouse, {}, {}, {}, {}}, kWarehouse},
        {"a purchase order to its delivery hub", CreatePurchaseOrderMode{kWarehouse}, kWarehouse},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(destinationOf(c.mode), c.destination) << c.why;
}

TEST(InventoryModes, TheEmptyReceivingModeHoldsTheStorePlaceholderAndNoSourceDocument) {
    AddStockMode empty = AddStockMode::empty();
    EXPECT_EQ(empty.destination.id, -1);
    EXPECT_TRUE(empty.destination.name.isEmpty());
    EXPECT_TRUE(empty.destination.type.isEmpty());
    EXPECT_TRUE(empty.invoiceNumber.isEmpty());
    // One expectation covers three optional fields, so a failure here does not tell which of them
    // was set.
    EXPECT_FALSE(empty.vendor || empty.invoiceDate || empty.remark);
    // The same object is asked before and after an id is set, so the answer has to follow the
    // current fields and not the way the mode was created.
    EXPECT_FALSE(empty.fromSourceDocument());
    empty.stockTransferId = 812;  // the reason step writes the source document in
    EXPECT_TRUE(empty.fromSourceDocument());
}

TEST(InventoryModes, EachKindHasItsRow) {
    struct Case {
        InventoryOperationMode mode;
        const char* title;
        const char* cartPage;
        // Empty for the modes that post no stock transaction; the request and purchase order rows
        // expect neither this nor a local update.
        std::optional<zt_core::StockTransactionType> posted;
        std::optional<InventoryUpdateType> update;
        const char* message;
    };
    using T = zt_core::StockTransactionType;
    const std::vector<Case> cases{
        {AddStockMode::empty(), "Add Stock", "Confirm Add Stock", T::stockIn, InventoryUpdateType::addStock,
         "Stock Added Successfully"},
        {TransferStockMode{}, "Transfer Stocks", "Confirm Transfer Stock", T::stockTransfer,
         InventoryUpdateType::transferStock, "Stock Transferred Successfully"},
        {StockOutMode{}, "Stock Out", "Confirm Stock Out", T::stockWastage, InventoryUpdateType::stockOut,
         "Stock Out Successfully"},
        {StockValidationMode{}, "Stock Validation", "Confirm Stock Validation", T::stockValidation,
         InventoryUpdateType::stockValidation, "Stock Validation Successfully"},
        {RequestStockMode{}, "Request Stock", "Confirm Stocks", std::nullopt, std::nullopt, ""},
        {CreatePurchaseOrderMode{}, "Create Purchase Order", "Confirm Create Purchase Order", std::nullopt,
         std::nullopt, ""},
    };
    // A row added without a case here, or removed, stops the test before the loop.
    ASSERT_EQ(inventoryModeRows().size(), cases.size());
    for (const Case& c : cases) {
        // Default-built modes are enough, because the row depends on the kind of mode and not on
        // its hubs.
        const InventoryModeRow& row = inventoryModeRow(c.mode);
        // STREQ compares characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(row.titleEnglish, c.title);
        EXPECT_STREQ(row.cartPageTitle, c.cartPage) << c.title;
        EXPECT_EQ(row.transactionType, c.posted) << c.title;
        EXPECT_EQ(row.localUpdate, c.update) << c.title;
        EXPECT_STREQ(row.resultMessage, c.message) << c.title;
    }
    EXPECT_EQ(zt_core::enumKey(*inventoryModeRow(StockOutMode{}).transactionType), QStringLiteral("STOCK_WASTAGE"));
}

TEST(InventoryHubTiles, SixTilesInOrderAndTheFourStockMovesGuardedByTheirKeys) {
    QStringList titles;
    QStringList keys;
    for (const InventoryHubTile& tile : inventoryHubTiles()) {
        titles << QString::fromLatin1(tile.titleEnglish);
        // A tile without a guard name skips the lookup and keeps a null guard.
        const GuardedAction* guard = tile.guardedAction ? guardedAction(QString::fromLatin1(tile.guardedAction)) : nullptr;
        // Catches a tile whose guard name finds no entry, which would otherwise pass as unguarded
        // below.
        if (tile.guardedAction) ASSERT_NE(guard, nullptr) << tile.titleEnglish;
        // Unguarded tiles still add an entry, so keys and titles stay aligned by position.
        keys << (guard ? QString::fromLatin1(guard->key) : QString());
        if (guard) {
            EXPECT_FALSE(guard->inverted) << "holding the key allows the move";
            EXPECT_TRUE(guard->enforceWhenMissing);
        }
    }
    EXPECT_EQ(titles, (QStringList{"Request Stock", "Add Stock", "Transfer Stocks", "Stock Out", "Stock Validation",
                                   "Purchase Order"}));
    EXPECT_EQ(keys, (QStringList{"", "ENABLE_STOCK_IN", "ENABLE_STOCK_TRANSFER", "ENABLE_STOCK_OUT",
                                 "ENABLE_STOCK_VALIDATION", ""}));
    EXPECT_STREQ(guardedAction(QStringLiteral("Stock Out"))->message,
                 "Please authenticate with an authorised employee to use Stock Out.");
}

}  // namespace
}  // namespace rodi
