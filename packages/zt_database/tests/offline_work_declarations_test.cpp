#include <gtest/gtest.h>

#include "zt_database/entities/table_specs.h"

using namespace zt_database;

namespace {

// One column as "field sql type null default required [extras]".
QString describe(const Column& c) {
    QString type = columnTypeText(c.type()).mid(QStringLiteral("ColumnType.").size());
    QString def = QStringLiteral("-");
    if (c.spec().defaultValue) {
        def = QString::fromUtf8(c.spec().defaultValue);
        if (c.spec().defaultIsExpression && def == QLatin1String("CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)"))
            def = QStringLiteral("now");
    }
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(c.field(), c.sqlName(), type, c.isNullable() ? "null" : "not null", def,
                            c.isRequiredOnInsert() ? "required" : "optional");
    if (c.minLength() >= 0 || c.maxLength() >= 0) text += QStringLiteral(" len %1..%2").arg(c.minLength()).arg(c.maxLength());
    if (c.spec().constraintText) text += QLatin1Char(' ') + QString::fromUtf8(c.spec().constraintText);
    if (c.spec().autoIncrement) text += QStringLiteral(" autoincrement");
    return text;
}

// The SQL name of a field: snake case, every capital starting a new word.
QString snake(const QString& field) {
    QString out;
    for (const QChar ch : field) {
        if (ch.isUpper()) {
            out += QLatin1Char('_');
            out += ch.toLower();
        } else {
            out += ch;
        }
    }
    return out;
}

struct Layout {
    const char* table;
    QStringList key;
    QStringList columns;
};

const std::vector<Layout>& reviewedLayouts() {
    static const std::vector<Layout> layouts{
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
    for (const Layout& layout : reviewedLayouts()) {
        SCOPED_TRACE(layout.table);
        const TableSpec* spec = tableSpecByName(QString::fromUtf8(layout.table));
        ASSERT_NE(spec, nullptr);
        const TableInfo table(nullptr, *spec);
        QStringList actual;
        for (const Column& c : table.columns()) {
            actual << describe(c);
            EXPECT_EQ(c.sqlName(), snake(c.field()));
        }
        ASSERT_EQ(actual.size(), layout.columns.size());
        for (qsizetype i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], layout.columns[i]) << "column " << i + 1;
        EXPECT_EQ(table.primaryKey(), layout.key);
    }
}
