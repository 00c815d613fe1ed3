#include "zt_database/entities/gift_voucher_entity_mapper.h"

#include "zt_core/utils/number_text.h"

namespace zt_database {

GiftVouchers GiftVoucherEntityMapper::toGiftVoucherEntity(const zt_core::GiftVoucherDTO& dto) {
    GiftVouchers row;
    row.giftVoucherID = dto.giftVoucherID;
    row.giftVoucherProductID = dto.giftVoucherProductID;
    row.allocated = dto.allocated;
    row.available = dto.available;
    row.redeemed = dto.redeemed;
    row.voucherCreationTimeLocal = dto.voucherCreationTimeLocal;
    row.voucherCreationTimeUTC = dto.voucherCreationTimeUTC;
    row.valueType = dto.valueType;
    row.description = dto.description;
    row.validityDays = dto.validityDays;
    row.amount = dto.amount;
    row.maxVoucherValue = dto.maxVoucherValue;
    row.redemptionEntityType = dto.redemptionEntityType;
    row.redemptionEntityTypeList = dto.redemptionEntityTypeList;
    row.defaultItemForRedemption = dto.defaultItemForRedemption;
    row.defaultStoreForRedemption = dto.defaultStoreForRedemption;
    row.generateDiscountCoupon = dto.generateDiscountCoupon > 0;
    row.couponDiscountID = dto.couponDiscountID;
    row.isActive = dto.isActive > 0;
    return row;
}

Products GiftVoucherEntityMapper::toProductEntity(const zt_core::GiftVoucherDTO& d) {
    Products row;
    row.productID = QString::number(d.productID);
    row.productName = d.productName;
    row.categoryID = d.categoryID;
    row.subCategoryID = d.subCategoryID;
    row.categoryName = d.categoryName;
    row.subCategoryName = d.subCategoryName;
    row.taxIDs = d.taxList;
    row.variantID = d.variantID;
    row.variantName = d.variantName;
    row.brandID = d.brandID;
    row.brandName = d.brandName;
    row.price = zt_core::doubleToQString(d.productPrice);
    row.mrp = 0.0;
    row.barcode = d.barcode;
    row.sku = d.sku;
    row.priceIncludesTaxes = d.priceIncludesTaxes == 1;
    row.inventoryValue = 0;
    row.incomeHead = QString::number(d.incomeHead);
    row.isInventoryManaged = d.isInventoryManaged == 1;
    row.isGoldItem = false;
    row.enableLowStockAlertProduct = d.enableLowStockAlertProduct == 1;
    row.shortDescription = d.description;
    row.soldIn = QString::number(d.soldIn);
    row.soldInValue = d.soldInValue;
    row.inventoryAmount = 0.0;
    row.costPrice = 0.0;
    row.enableProductGroup = d.enableProductGroup == 1;
    row.isSellableOnPOS = true;
    row.isCombo = false;
    row.productType = d.productType;
    row.treatmentType = 0;
    row.duration = 0;
    row.extraTimeType = 0;
    row.extraTimeDuration = 0;
    row.printerIDs = QString();
    row.allowManualStockIn = false;
    row.isActive = d.isActive == 1;
    row.allowVariablePricing = false;
    row.stockAttributeIDs = d.stockAttributeIDs;
    row.imageLocation = d.imageLocation;
    row.maxSaleableQuantity = 0.0;
    row.allowDynamicPricing = 0.0;
    row.inventoryBehaviourOnSales = QString();
    row.manufacturerID = d.manufacturerID;
    row.manufacturerName = d.manufacturerName;
    row.sellOnStore = d.sellOnStore;
    row.sellOnline = 0;
    row.onlinePrice = 0.0;
    row.sortOrder = 0;
    row.isPromotionalProduct = false;
    row.maxItemSellableQuantity = 0.0;
    row.enableReservationFilter = false;
    row.departmentID = d.departmentID;
    row.departmentName = QString();
    row.linkedProductID = 0;
    row.linkedVariantID = 0;
    row.linkedBatchVariantID = 0;
    row.reclaimValue = 0.0;
    row.securityAmount = 0.0;
    row.enablePricingSlabs = false;
    row.disableSalesOnStockExpiry = false;
    row.incomeHeadName = d.incomeHeadName;
    row.incomeHeadID = QString::number(d.incomeHead);
    row.defaultBatchVariantID = 0;
    row.hasModifier = false;
    return row;
}

}  // namespace zt_database
