/*
 * Turns one downloaded batch record into a complete table row, field by field, with no database
 * access. Fields the record is not asked for keep their defaults.
 */
#include "zt_database/entities/batch_variant_rows.h"

#include "zt_database/entities/downloaded_values.h"

namespace zt_database {

// imeiNumber, stockAttributeIDs and attributes 3, 5, 8, 17, 19 and 20 are not assigned here. They
// are optional and so stay empty.
BatchProductVariants BatchVariantMapper::toEntity(const zt_core::BatchVariantDTO& d) {
    BatchProductVariants row;
    row.batchVariantID = d.batchVariantID;
    row.productID = d.productID;
    row.variantID = d.variantID;
    row.batchVariantName = d.batchVariantName;
    row.productName = d.productName;
    row.variantName = d.variantName;
    row.barcode = d.barcode;
    row.serialNumber = d.serialNumber;
    row.remarks = d.remarks;
    if (!d.manufacturingDate.isEmpty()) row.manufacturingDate = d.manufacturingDate;
    row.expiryDate = d.expiryDate;
    row.voucherCode = d.voucherCode;
    // These four amounts go through downloadedNumber, while costPerUnit below is taken directly.
    row.inventory = downloadedNumber(d.inventory);
    row.inventoryCost = downloadedNumber(d.inventoryCost);
    row.mrp = downloadedNumber(d.MRP);
    row.sellingPrice = downloadedNumber(d.sellingPrice);
    row.costPerUnit = d.costPerUnit;
    row.attribute1 = d.attribute1;
    row.attribute2 = d.attribute2;
    row.attribute4 = d.attribute4;
    row.attribute6 = d.attribute6;
    row.attribute7 = d.attribute7;
    row.attribute9 = d.attribute9;
    row.attribute10 = d.attribute10;
    row.attribute11 = d.attribute11;
    row.attribute12 = d.attribute12;
    row.attribute13 = d.attribute13;
    row.attribute14 = d.attribute14;
    row.attribute15 = d.attribute15;
    row.attribute16 = d.attribute16;
    row.attribute18 = d.attribute18;
    row.prodBatchImageLocation = d.prodBatchImageLocation;
    row.enableReturn = d.enableReturn;
    // The row keeps both periods as text, so a number is written out in digits: 7 becomes "7" and
    // 0 becomes "0", not an empty text.
    row.returnPeriod = QString::number(d.returnPeriod);
    row.returnPeriodStartReference = d.returnPeriodStartReference;
    row.enableExchange = d.enableExchange;
    row.exchangePeriod = QString::number(d.exchangePeriod);
    row.exchangeConfiguration = d.exchangeConfiguration;
    row.linkedProductID = d.linkedProductID;
    row.fullfillmentActiveDays = d.fullfillmentActiveDays;
    // Not read from the record: each row made here starts out active, whatever the download says.
    row.isActive = true;
    return row;
}

}  // namespace zt_database
