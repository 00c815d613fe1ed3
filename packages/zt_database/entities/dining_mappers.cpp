#include "zt_database/entities/dining_mappers.h"

namespace zt_database {

namespace {

std::optional<QString> decimalTextOf(const std::optional<qint64>& value) {
    if (!value) return std::nullopt;
    return QString::number(*value);
}

}  // namespace

Floors FloorEntityMapper::toRow(const zt_core::FloorDTO& dto) {
    Floors row;
    row.floorID = dto.floorID;
    row.storeID = dto.storeID;
    row.floorName = dto.floorName;
    row.floorStatus = dto.floorStatus;
    row.isPrimaryFloor = dto.isPrimaryFloor;
    row.includeFloorInAvailability = dto.includeFloorInTableAvailabilityCalculations;
    row.createdBy = dto.createdBy;
    row.creationTimeLocal = dto.creationTimeLocal;
    row.timezone = dto.timezone;
    row.isActive = dto.isActive == 1;
    return row;
}

Rooms RoomEntityMapper::toRow(const zt_core::RoomDTO& dto) {
    Rooms row;
    row.roomID = dto.roomID;
    row.storeID = dto.storeID;
    row.roomName = dto.roomName;
    row.floorID = dto.floorID;
    row.size = QString::number(dto.size);
    row.xPosition = QString::number(dto.xPosition);
    row.yPosition = QString::number(dto.yPosition);
    row.includeRoomInAvailability = dto.includeRoomInTableAvailabilityCalculations;
    row.rotation = QString::number(dto.rotation);
    row.createdBy = dto.createdBy;
    row.creationTimeLocal = dto.creationTimeLocal;
    row.creationTimeUTC = dto.creationTimeUTC;
    row.timezone = dto.timezone;
    row.isActive = dto.isActive == 1;
    return row;
}

Tables TableEntityMapper::toRow(const zt_core::TableDTO& dto) {
    Tables row;
    row.tableID = dto.tableID;
    row.name = dto.tableName;
    row.currentTableStatus = dto.currentTableStatus;
    row.roomID = dto.roomID.value_or(-1);
    row.floorID = dto.floorID.value_or(-1);
    row.storeID = dto.storeID.value_or(-1);
    row.seatCountMin = dto.seatCountMin.value_or(0);
    row.seatCountMax = dto.seatCountMax.value_or(0);
    row.includeTableInAvailability = dto.includeTableInTableAvailabilityCalculations.value_or(-1);
    row.tableTypeID = dto.tableTypeID.value_or(-1);
    row.xPosition = decimalTextOf(dto.xPosition);
    row.yPosition = decimalTextOf(dto.yPosition);
    row.rotation = decimalTextOf(dto.rotation);
    row.createdBy = dto.createdBy.value_or(-1);
    row.creationTimeLocal = dto.creationTimeLocal;
    row.creationTimeUTC = dto.creationTimeUTC;
    row.timezone = dto.timezone.value_or(QString());
    row.mergedTableIds = dto.mergedTableIDs;
    row.mergeParentTableID = dto.mergeParentTableID.value_or(-1);
    row.isMerged = dto.tableType == QStringLiteral("MERGE") && row.mergeParentTableID != -1;
    row.splitParentTableID = dto.splitParentTableID.value_or(-1);
    row.isSplitTable = dto.tableType == QStringLiteral("SPLIT") && row.splitParentTableID != -1;
    row.mergedTableNames = dto.mergedTableNames.value_or(QString());
    row.isActive = dto.isActive == 1;
    return row;
}

KotEntityCompanion KotEntityMapper::toCompanion(const zt_core::KotDTO& dto, std::optional<qint64> id) {
    KotEntityCompanion c;
    if (id) c.set(QStringLiteral("id"), *id);
    c.set(QStringLiteral("kot_number"), dto.kotNumber);
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    c.set(QStringLiteral("table_number"), dto.tableNumber);
    c.set(QStringLiteral("kot_status"), dto.kotStatus);
    c.set(QStringLiteral("printer_i_d"), optionalValue(dto.printerID));
    c.set(QStringLiteral("printer_name"), optionalValue(dto.printerName));
    c.set(QStringLiteral("print_status"), dto.printStatus.isEmpty() ? SqlValue() : SqlValue(dto.printStatus));
    c.set(QStringLiteral("created_by"), optionalValue(dto.createdBy));
    c.set(QStringLiteral("creation_date_local"), optionalValue(dto.creationDateLocal));
    c.set(QStringLiteral("creation_date_u_t_c"), optionalValue(dto.creationDateUTC));
    c.set(QStringLiteral("updated_at"), optionalValue(dto.updatedAt));
    c.set(QStringLiteral("print_kot_receipt"), dto.printKotReceipt);
    return c;
}

VoidKotItemEntityCompanion VoidKotItemEntityMapper::toCompanion(const zt_core::VoidKotItemDTO& dto) {
    VoidKotItemEntityCompanion c;
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    c.set(QStringLiteral("order_ref_i_d"), dto.orderRefID);
    c.set(QStringLiteral("kot_i_d"), dto.kotID);
    c.set(QStringLiteral("kot_sub_id"), dto.kotSubId);
    c.set(QStringLiteral("product_id"), dto.productId);
    c.set(QStringLiteral("product_name"), dto.productName);
    c.set(QStringLiteral("qty"), dto.qty);
    c.set(QStringLiteral("price"), dto.price);
    c.set(QStringLiteral("actual_price"), optionalValue(dto.actualPrice));
    c.set(QStringLiteral("mrp"), dto.mrp);
    c.set(QStringLiteral("sold_in"), dto.soldIn);
    c.set(QStringLiteral("sold_in_value"), dto.soldInValue);
    c.set(QStringLiteral("unit"), optionalValue(dto.unit));
    c.set(QStringLiteral("base_unit"), optionalValue(dto.baseUnit));
    c.set(QStringLiteral("price_includes_taxes"), dto.priceIncludesTaxes);
    c.set(QStringLiteral("void_by"), optionalValue(dto.voidBy));
    c.set(QStringLiteral("void_time_local"), optionalValue(dto.voidTimeLocal));
    return c;
}

}  // namespace zt_database
