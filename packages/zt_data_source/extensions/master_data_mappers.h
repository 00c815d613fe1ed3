#pragma once

#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/coupon/gift_voucher.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/search_customer_result.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/store/user_detail.h"
#include "zt_core/models/user/user_info.h"
#include "zt_database/entities/batch_variant_rows.h"
#include "zt_database/entities/catalogue_group_rows.h"
#include "zt_database/entities/customer_rows.h"
#include "zt_database/entities/discount_charge_rows.h"
#include "zt_database/entities/employee_rows.h"
#include "zt_database/entities/gift_voucher_rows.h"
#include "zt_database/entities/permission_rows.h"
#include "zt_database/entities/tax_price_rows.h"

// The master-data rows as the screens and engines read them. Pure copies; the
// rules are the defaults of absent values and the few values taken from a
// field of another name.
namespace zt_data_source {

struct TaxExt {
    // Named by the row's name on bill (not its tax name); no account is -1
    // and the empty name.
    static zt_core::TaxData taxData(const zt_database::Taxes& row);
};

struct ChargesMapper {
    static zt_core::ChargeData toDomain(const zt_database::Charges& row);
};

struct EmployeeExt {
    static zt_core::UserInfo toUserInfo(const zt_database::Employees& row);
    static zt_core::UserDetail toUserDetail(const zt_database::Employees& row);
};

struct PermissionExt {
    static zt_core::Permission toPermission(const zt_database::Permissions& row);
};

struct BrandExt {
    static zt_core::Brand toBrand(const zt_database::Brands& row);
};

struct CategoryExt {
    static zt_core::Category toCategory(const zt_database::Categories& row);
};

struct SubCategoryExt {
    // Without a category the category id is -1.
    static zt_core::SubCategory toSubCategory(const zt_database::SubCategories& row);
};

struct MeasurementUnitExt {
    // The base unit is the unit the row converts into (`toUnit`), not its
    // `baseUnit` text.
    static zt_core::MeasurementUnit toMeasurementUnit(const zt_database::MeasurementUnits& row);
};

struct BatchVariantEnt {
    // The cost price is the row's cost per unit; no name is the empty name;
    // the voucher code stays unset.
    static zt_core::BatchVariant toBatchVariant(const zt_database::BatchProductVariants& row);
};

struct GiftVoucherExt {
    static zt_core::GiftVoucher toGiftVoucher(const zt_database::GiftVouchers& row);
};

struct CustomerExt {
    // "No phone number" without a phone; the country code of the company
    // person first.
    static zt_core::SearchCustomerResult toSearchCustomerResult(const zt_database::Customers& row);
};

struct SearchCustomerDtoMapper {
    static zt_core::CustomerMainDto toMainDto(const zt_core::CustomerDto& customer) {
        return zt_core::CustomerMainDto::fromSearchRecord(customer);
    }
};

}  // namespace zt_data_source
