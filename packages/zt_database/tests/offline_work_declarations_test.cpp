#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

const std::vector<ReviewedLayout>& reviewedLayouts() {
    static const std::vector<ReviewedLayout> layouts{
        {"hold_order_entity", {"order_id"}, {
            "orderId order_id text not null - required",
            "orderTime order_time dateTime not null - required",
            "orderJson order_json text not null - required",
            "orderType order_type text not null 'ORDER' optional",
            "isNoInvoiceSale is_no_invoice_sale boolean not null 0 optional",
        }},
        {"pending_payment_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "externalTxnReferenceId external_txn_reference_id text not null - required",
            "paymentType payment_type text not null - required",
            "paymentProvider payment_provider text not null - required",
            "amount amount real not null - required",
            "orderId order_id text null - optional",
            "requestPayload request_payload text null - optional",
            "createdAt created_at dateTime not null now optional",
        }},
        {"sync_outbox_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "taskType task_type text not null - required len 1..64",
            "idempotencyKey idempotency_key text not null - required len 1..255 UNIQUE NOT NULL",
            "payloadJson payload_json text not null - required",
            "priority priority integer not null 100 optional",
            "retryCount retry_count integer not null 0 optional",
            "nextRetryAt next_retry_at dateTime null - optional",
            "lastError last_error text null - optional",
            "isSynced is_synced boolean not null 0 optional",
            "createdAt created_at dateTime not null now optional",
        }},
        {"order_item_entity", {"order_item_i_d"}, {
            "orderItemID order_item_i_d integer not null - optional autoincrement",
            "orderID order_i_d text not null - required",
            "kotID kot_i_d integer not null - required",
            "kotSubId kot_sub_id integer null - optional",
            "bundleKotSubIds bundle_kot_sub_ids text null - optional",
            "productId product_id integer not null - required",
            "productName product_name text not null - required",
            "qty qty real not null - required",
            "price price real not null - required",
            "actualPrice actual_price real null - optional",
            "mrp mrp real not null - required",
            "soldIn sold_in integer not null - required",
            "soldInValue sold_in_value text not null - required",
            "taxIds tax_ids text null - optional",
            "chargeIds charge_ids text null - optional",
            "batchVariantId batch_variant_id integer null - optional",
            "unit unit text null - optional",
            "baseUnit base_unit text null - optional",
            "priceIncludesTaxes price_includes_taxes boolean not null - required",
            "allowVariablePricing allow_variable_pricing boolean not null 0 optional",
            "categoryId category_id integer null - optional",
            "bundleItems bundle_items text null - optional",
            "batchVariant batch_variant text null - optional",
            "bundleId bundle_id integer null - optional",
            "bundleSubId bundle_sub_id integer null - optional",
            "bundleName bundle_name text null - optional",
            "bundlePrice bundle_price real null - optional",
            "bundleQuantity bundle_quantity real null - optional",
            "displayBundleItemsOnInvoice display_bundle_items_on_invoice boolean null - optional",
            "isBundleChild is_bundle_child boolean null - optional",
            "modifiers modifiers text null - optional",
            "subCategoryId sub_category_id integer null - optional",
            "incomeHead income_head text null - optional",
            "manufacturerID manufacturer_i_d integer null - optional",
            "brandId brand_id integer null - optional",
            "itemStatus item_status text not null - required",
            "remarks remarks text null - optional",
            "createdBy created_by text null - optional",
            "creationDateLocal creation_date_local text null - optional",
            "creationDateUTC creation_date_u_t_c text null - optional",
            "updatedAt updated_at text null - optional",
        }},
    };
    return layouts;
}

}  // namespace

// The declarations of the tables of orders and work that waits, column by
// column, against their reviewed layout: a type, default, bound or key that
// drifts shows here.
TEST(OfflineWorkDeclarationsTest, EachColumnMatchesTheReviewedLayout) {
    for (const ReviewedLayout& layout : reviewedLayouts()) expectReviewedLayout(layout);
}
