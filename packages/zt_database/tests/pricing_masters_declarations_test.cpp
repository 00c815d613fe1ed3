/*
 * Holds the expected columns of the tax, unit, image, channel, price list and HSN tables as lines
 * of text and compares them with the declared tables. The list is built by one function, and the
 * single test passes its entries one by one to expectReviewedLayout, which does the comparing. No
 * database is opened and no row is written here. A change to a declared column, key or reference
 * has to be made in the matching line as well, or the test fails.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// Each entry gives the table name, its key columns and one text per column. A text reads: declared
// name, SQL name, type, null or not null, default value or "-" for none, then whether an insert
// may omit the column. A length range or a REFERENCES clause may follow. So "isIGST is_i_g_s_t
// boolean not null 0 optional" is a flag that becomes 0 when omitted, while "taxName tax_name text
// not null - required len 1..256" has no default and must be given with 1 to 256 characters.
const std::vector<ReviewedLayout>& pricingMasterLayouts() {
    // In these lines a column is optional if it allows null, has a default or is the table's key;
    // otherwise it is required. The keys here are single integer columns, for which SQLite assigns
    // a value when none is given, so unitID is optional though it is not null and has no default.
    // Making a nullable column not null without a default therefore changes two words of its line:
    // "null" becomes "not null" and "optional" becomes "required".
    static const std::vector<ReviewedLayout> layouts{
        {"tax_entity", {"tax_i_d"}, {
            "taxID tax_i_d integer not null - optional",
            "parentTaxID parent_tax_i_d integer null - optional",
            "accountID account_i_d integer null - optional",
            "accountName account_name text null - optional len 1..256",
            "taxName tax_name text not null - required len 1..256",
            "nameOnBill name_on_bill text not null - required len 1..30",
            "taxPercentage tax_percentage real not null - required",
            "isIGST is_i_g_s_t boolean not null 0 optional",
            "isActive is_active boolean not null 1 optional",
            "isAssignedToStore is_assigned_to_store boolean not null 0 optional",
        }},
        {"measurement_unit_entity", {"unit_i_d"}, {
            "unitID unit_i_d integer not null - optional",
            "name name text not null - required",
            "description description text not null - required",
            "conversionFactor conversion_factor real not null - required",
            "toUnit to_unit integer not null - required",
            "baseUnit base_unit text not null - required",
            "isActive is_active integer not null - required",
            "isUneditable is_uneditable integer not null - required",
            "isPrincipalUnit is_principal_unit integer not null - required",
            "fromUnit from_unit integer not null - required",
            "actions actions text not null - required",
            "status status text not null - required",
        }},
        {"product_image_entity", {"product_id"}, {
            "productId product_id integer not null - optional",
            "imageLocation image_location text not null - required",
        }},
        {"channel_entity", {"channel_i_d"}, {
            "channelID channel_i_d integer not null - optional",
            "channelGUID channel_g_u_i_d text null - optional",
            "channelName channel_name text null - optional",
            "channelType channel_type text null - optional",
            "channelCode channel_code integer null - optional",
            "currencyCode currency_code text null - optional",
            "currency currency text null - optional",
            "currencyOnBill currency_on_bill text null - optional",
            "priceListID price_list_i_d integer null - optional",
            "inrCurrencyConversionRate inr_currency_conversion_rate text null - optional",
            "channelAddLine1 channel_add_line1 text null - optional",
            "channelAddLine2 channel_add_line2 text null - optional",
            "channelAddCity channel_add_city text null - optional",
            "channelAddState channel_add_state text null - optional",
            "channelAddCountry channel_add_country text null - optional",
            "channelAddPincode channel_add_pincode text null - optional",
            "channelPhone channel_phone text null - optional",
            "countryCode country_code integer null - optional",
            "channelEmail channel_email text null - optional",
            "startDateUTC start_date_u_t_c text null - optional",
            "startDateLocal start_date_local text null - optional",
            "endDateUTC end_date_u_t_c text null - optional",
            "endDateLocal end_date_local text null - optional",
            "timezone timezone text null - optional",
            "tinNumber tin_number text null - optional",
            "panNumber pan_number text null - optional",
            "cinNumber cin_number text null - optional",
            "serviceTaxNumber service_tax_number text null - optional",
            "gstNumber gst_number text null - optional",
            "dummy1 dummy1 text null - optional",
            "dummy2 dummy2 text null - optional",
            "dummy3 dummy3 text null - optional",
            "dummy4 dummy4 text null - optional",
            "isTrial is_trial integer null - optional",
            "isActive is_active integer null - optional",
            "applyTaxesForChannelOrders apply_taxes_for_channel_orders integer null - optional",
            "applyChargesForChannelOrders apply_charges_for_channel_orders integer null - optional",
            "orderTypes order_types text null - optional",
            "applyDiscountForChannelOrders apply_discount_for_channel_orders integer null - optional",
            "allowSellingUnmappedProducts allow_selling_unmapped_products integer null - optional",
            "enableAdvanceSalesOrderCreation enable_advance_sales_order_creation integer null - optional",
            "enableItemisedFulfillment enable_itemised_fulfillment integer null - optional",
            "enableCustomNotification enable_custom_notification integer null - optional",
            "enableReturnOrder enable_return_order integer null - optional",
            "enableApprovalForReturnOrder enable_approval_for_return_order integer null - optional",
            "enableCustomerCreation enable_customer_creation integer null - optional",
            "paymentModes payment_modes text null - optional",
            "applyChargesforChannelOrders apply_chargesfor_channel_orders integer null - optional",
        }},
        {"price_list_summary_entity", {"id"}, {
            "id id integer not null - optional",
            "listName list_name text null - optional",
            "listDescription list_description text null - optional",
            "itemCount item_count integer null - optional",
            "priceRule price_rule text null - optional",
            "marginType margin_type text null - optional",
            "marginValue margin_value real null - optional",
        }},
        {"custom_price_detail_entity", {"id"}, {
            "id id integer not null - optional",
            "priceListID price_list_i_d integer not null - required REFERENCES price_list_summary_entity (id) ON DELETE CASCADE",
            "productID product_i_d integer null - optional",
            "variantID variant_i_d integer null - optional",
            "productName product_name text null - optional",
            "price price real null - optional",
            "priceRemarks price_remarks text null - optional",
        }},
        {"hsn_code_list", {"id"}, {
            "id id integer not null - optional",
            "chapter chapter integer not null - required",
            "hsnCode hsn_code integer not null - required",
            "description description text not null - required",
            "taxRate tax_rate text null - optional",
            "cessRate cess_rate text null - optional",
        }},
        // No key: id is an ordinary column, required like the others.
        {"hsn_code_tax_slab_mapping", {}, {
            "id id integer not null - required",
            "hsnCode hsn_code integer not null - required",
            "fromAmount from_amount integer not null - required",
            "toAmount to_amount integer not null - required",
            "taxRate tax_rate integer not null - required",
            "cessRate cess_rate text null - optional",
        }},
    };
    // The list is a function-local static, built on the first call, so the returned reference
    // stays valid for later callers. SQL names in it put an underscore before each capital letter:
    // taxID is tax_i_d, not tax_id. For this reason applyChargesForChannelOrders and
    // applyChargesforChannelOrders are two separate columns, apply_charges_for_channel_orders and
    // apply_chargesfor_channel_orders, and neither line is a duplicate to remove. The cascade on
    // priceListID means that deleting a price list also deletes its custom prices, which SQLite
    // does only while foreign keys are enabled on the connection.
    return layouts;
}

}  // namespace

// The tax, unit, image, channel, price-list and HSN tables, column by column,
// against their reviewed layout.
TEST(PricingMastersDeclarationsTest, EachColumnMatchesTheReviewedLayout) {
    // Only tables in the list are compared, so a new pricing table is not covered until it has an
    // entry of its own.
    for (const ReviewedLayout& layout : pricingMasterLayouts()) expectReviewedLayout(layout);
}
