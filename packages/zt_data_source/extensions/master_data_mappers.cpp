/*
 * Turns master-data rows (taxes, charges, staff, catalogue groups, units, batch variants, vouchers
 * and customers) into the models the rest of the program reads. Each function takes one row and
 * returns a new value without touching shared state, so calls are independent of each other.
 * Optional columns are either passed on as they are or replaced by -1, an empty text or a fixed
 * phrase, and the choice is made field by field. Code that reads the models has to know those
 * substitutes, because afterwards they look like ordinary values.
 */
#include "zt_data_source/extensions/master_data_mappers.h"

#include "zt_core/utils/name_utils.h"

namespace zt_data_source {

zt_core::TaxData TaxExt::taxData(const zt_database::Taxes& row) {
    zt_core::TaxData tax;
    tax.id = row.taxID;
    // Both name and nameOnBill are filled from the same column, so the two are equal in the
    // result.
    tax.name = row.nameOnBill;
    tax.value = row.taxPercentage;
    tax.isIst = row.isIGST;
    tax.accountID = row.accountID.value_or(-1);
    tax.accountName = row.accountName.value_or(QString());
    tax.nameOnBill = row.nameOnBill;
    return tax;
}

// A one-for-one copy with no substitutes: whatever the row holds, absent values included, is what
// the charge gets.
zt_core::ChargeData ChargesMapper::toDomain(const zt_database::Charges& row) {
    zt_core::ChargeData c;
    c.additionalChargeID = row.additionalChargeID;
    c.accountID = row.accountID;
    c.accountName = row.accountName;
    c.appliedOnLevel = row.appliedOnLevel;
    c.name = row.name;
    c.nameOnBill = row.nameOnBill;
    c.chargeType = row.chargeType;
    c.value = row.value;
    c.taxIDs = row.taxIDs;
    c.applyOnOrderDelivery = row.applyOnOrderDelivery;
    c.maximumOrderValue = row.maximumOrderValue;
    c.applyOnlyOnOnlineOrders = row.applyOnlyOnOnlineOrders;
    c.orderTypes = row.orderTypes;
    c.isAssignedToStore = row.isAssignedToStore;
    c.isServiceCharge = row.isServiceCharge;
    c.status = row.status;
    c.isActive = row.isActive;
    return c;
}

zt_core::UserInfo EmployeeExt::toUserInfo(const zt_database::Employees& row) {
    zt_core::UserInfo user;
    user.userId = row.id.value_or(-1);
    user.userName = row.userName;
    return user;
}

zt_core::UserDetail EmployeeExt::toUserDetail(const zt_database::Employees& row) {
    zt_core::UserDetail user;
    user.id = row.id.value_or(-1);
    user.userName = row.userName;
    user.firstName = row.firstName.value_or(QString());
    user.lastName = row.lastName.value_or(QString());
    user.dob = row.dob.value_or(QString());
    user.email = row.email.value_or(QString());
    user.phone = row.phone.value_or(QString());
    user.gender = row.gender.value_or(QString());
    return user;
}

zt_core::Permission PermissionExt::toPermission(const zt_database::Permissions& row) {
    zt_core::Permission p;
    p.permissionID = row.permissionID;
    p.permissionName = row.permissionName;
    p.displayName = row.displayName;
    p.permissionDescription = row.permissionDescription;
    p.isActive = row.isActive;
    return p;
}

// Brand, category and sub-category are filled by position, so the order inside the braces must
// follow the order their models take the values in.
zt_core::Brand BrandExt::toBrand(const zt_database::Brands& row) { return {row.brandID, row.brandName}; }

zt_core::Category CategoryExt::toCategory(const zt_database::Categories& row) {
    return {row.categoryID, row.categoryName, row.imageLocation, row.sortOrder};
}

zt_core::SubCategory SubCategoryExt::toSubCategory(const zt_database::SubCategories& row) {
    // A substitute of -1 keeps a sub-category without a parent in the result; code that groups by
    // category id will see it under -1.
    return {row.subCategoryID, row.categoryID.value_or(-1), row.subCategoryName};
}

zt_core::MeasurementUnit MeasurementUnitExt::toMeasurementUnit(const zt_database::MeasurementUnits& row) {
    zt_core::MeasurementUnit unit;
    unit.displayText = row.name;
    unit.unitId = row.unitID;
    // The factor and the base unit id belong together, since both describe the conversion to
    // toUnit: a row with factor 1000 and toUnit 7 gives conversionFactor 1000 and baseUnitId 7.
    unit.conversionFactor = row.conversionFactor;
    unit.baseUnitId = row.toUnit;
    return unit;
}

zt_core::BatchVariant BatchVariantEnt::toBatchVariant(const zt_database::BatchProductVariants& row) {
    zt_core::BatchVariant v;
    v.id = row.batchVariantID;
    v.productId = row.productID;
    v.name = row.batchVariantName.value_or(QString());
    v.inventory = row.inventory;
    v.mrp = row.mrp;
    v.sellingPrice = row.sellingPrice;
    v.costPrice = row.costPerUnit;
    v.serialNumber = row.serialNumber;
    v.barcode = row.barcode;
    v.manufacturingDate = row.manufacturingDate;
    v.expiryDate = row.expiryDate;
    v.productName = row.productName;
// The number is pasted onto both member names, so ZT_COPY_ATTRIBUTE(3) becomes v.attribute3 =
// row.attribute3; with its semicolon, which is why the uses below need no separators. The uses
// cover 1 to 20; a further attribute would need its own use here, as nothing would report that it
// was left out.
#define ZT_COPY_ATTRIBUTE(n) v.attribute##n = row.attribute##n;
    ZT_COPY_ATTRIBUTE(1) ZT_COPY_ATTRIBUTE(2) ZT_COPY_ATTRIBUTE(3) ZT_COPY_ATTRIBUTE(4) ZT_COPY_ATTRIBUTE(5)
    ZT_COPY_ATTRIBUTE(6) ZT_COPY_ATTRIBUTE(7) ZT_COPY_ATTRIBUTE(8) ZT_COPY_ATTRIBUTE(9) ZT_COPY_ATTRIBUTE(10)
    ZT_COPY_ATTRIBUTE(11) ZT_COPY_ATTRIBUTE(12) ZT_COPY_ATTRIBUTE(13) ZT_COPY_ATTRIBUTE(14) ZT_COPY_ATTRIBUTE(15)
    ZT_COPY_ATTRIBUTE(16) ZT_COPY_ATTRIBUTE(17) ZT_COPY_ATTRIBUTE(18) ZT_COPY_ATTRIBUTE(19) ZT_COPY_ATTRIBUTE(20)
#undef ZT_COPY_ATTRIBUTE
    return v;
}

zt_core::GiftVoucher GiftVoucherExt::toGiftVoucher(const zt_database::GiftVouchers& row) {
    zt_core::GiftVoucher g;
    g.giftVoucherID = row.giftVoucherID;
    g.description = row.description.value_or(QString());
    g.validityDays = row.validityDays;
    g.amount = row.amount;
    g.maxVoucherValue = row.maxVoucherValue;
    // An absent value type becomes empty text, so code that branches on the type has to expect a
    // value that names no type.
    g.valueType = row.valueType.value_or(QString());
    return g;
}

zt_core::SearchCustomerResult CustomerExt::toSearchCustomerResult(const zt_database::Customers& row) {
    zt_core::SearchCustomerResult r;
    r.customerId = row.customerID;
    // Absent middle and last names go in as empty texts; how the parts are joined is left entirely
    // to buildFullName.
    r.fullName = zt_core::buildFullName(row.firstName, row.middleName.value_or(QString()),
                                        row.lastName.value_or(QString()));
    // The phrase replaces an absent phone only; a phone stored as empty text stays empty. A
    // non-empty result is therefore no proof that there is a number to dial.
    r.phone = row.phone.value_or(QStringLiteral("No phone number"));
    // Presence decides, not content: a company-person code that is present wins even if it is
    // empty, and the result stays absent when both codes are.
    r.countryCode = row.countryCodeForCompanyPerson ? row.countryCodeForCompanyPerson : row.countryCode;
    return r;
}

}  // namespace zt_data_source
