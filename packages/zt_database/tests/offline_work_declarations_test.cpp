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
    if (c.isSecret()) text += QStringLiteral(" secret");  // emptied in the support snapshot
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
        {"order_entity", {"order_i_d"}, {
            "orderID order_i_d text not null - required",
            "parentOrderID parent_order_i_d text null - optional",
            "orderRefID order_ref_i_d text null - optional",
            "tableID table_i_d integer not null - required",
            "diningTableName dining_table_name text null - optional",
            "orderType order_type text not null - required",
            "orderStatus order_status text not null - required",
            "customerDetails customer_details text not null - required",
            "billingUserID billing_user_i_d integer not null - required",
            "billingUserName billing_user_name text not null - required",
            "discountDetails discount_details text null - optional",
            "chargesDetails charges_details text null - optional",
            "subTotal sub_total real not null 0.0 optional",
            "taxAmount tax_amount real not null 0.0 optional",
            "discountAmount discount_amount real not null 0.0 optional",
            "totalAmount total_amount real not null 0.0 optional",
            "paymentStatus payment_status text null - optional",
            "createdBy created_by text null - optional",
            "creationDateLocal creation_date_local text null - optional",
            "updatedAt updated_at text null - optional",
            "externalTxnReferenceId external_txn_reference_id text null - optional",
            "channelId channel_id integer null - optional",
            "invoiceNumber invoice_number text null - optional",
            "paxSize pax_size integer null - optional",
            "numReceiptPrints num_receipt_prints integer not null 1 optional",
        }},
        {"order_transaction_entity", {"local_id"}, {
            "localId local_id integer not null - optional autoincrement",
            "paymentID payment_i_d integer null - optional",
            "orderID order_i_d text not null - required",
            "accountId account_id integer not null - required",
            "accountName account_name text not null - required",
            "accountType account_type text not null - required",
            "amount amount real not null - required",
            "tenderAmount tender_amount real null - optional",
            "changeAmount change_amount real null - optional",
            "shortAmount short_amount real null - optional",
            "tenderAmountCurrency tender_amount_currency text null - optional",
            "changeAmountCurrency change_amount_currency text null - optional",
            "referenceID reference_i_d text not null - required",
            "uniqueReferenceID unique_reference_i_d text not null - required",
            "transactionID transaction_i_d text not null - required",
            "paymentType payment_type text not null - required",
            "paymentName payment_name text not null - required",
            "cardType card_type text null - optional",
            "cardHolderName card_holder_name text null - optional secret",
            "expDate exp_date text null - optional secret",
            "lastFourDigits last_four_digits text null - optional",
            "acquiringBankCode acquiring_bank_code text null - optional",
            "approvalCode approval_code text null - optional",
            "bankRRN bank_r_r_n text null - optional secret",
            "batchNo batch_no text null - optional",
            "roc roc text null - optional",
            "manualEntry manual_entry boolean not null - required",
            "pinVerified pin_verified boolean not null - required",
            "signatureRequired signature_required boolean not null - required",
            "creditNoteID credit_note_i_d integer null - optional",
            "paymentSubID payment_sub_i_d integer null - optional",
            "loyaltyName loyalty_name text null - optional",
            "partyName party_name text null - optional",
            "posDate pos_date text null - optional",
            "paymentTerminal payment_terminal text null - optional",
            "paymentStatus payment_status text not null - required",
            "collectedBy collected_by integer null - optional",
            "creationDateLocal creation_date_local text null - optional",
            "creationDateUTC creation_date_u_t_c text null - optional",
            "updatedAt updated_at text null - optional",
        }},
        {"order_information_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "orderID order_i_d text not null - required len 1..256",
            "isSync is_sync boolean not null 0 optional",
            "isCashOrder is_cash_order boolean not null 0 optional",
            "isPineLabSync is_pine_lab_sync boolean not null 0 optional",
            "isError is_error text null - optional len 1..11",
            "errorMessage error_message text null - optional",
            "orderTime order_time text null - optional len 1..30",
            "orderType order_type text not null 'Dine In' optional len 1..30",
            "posDate pos_date text null - optional len 1..255",
            "batchID batch_i_d text null - optional len 1..255",
            "piNumber pi_number text null - optional len 1..255",
            "netSale net_sale text null - optional len 1..256",
            "discountValue discount_value text null - optional len 1..256",
            "grossSale gross_sale text null - optional len 1..256",
            "totalTaxes total_taxes text null - optional len 1..256",
            "totalCharges total_charges text null - optional len 1..256",
            "rounding rounding text null - optional len 1..256",
            "amountDue amount_due text null - optional len 1..256",
            "paymentStatus payment_status text null - optional len 1..256",
            "userName user_name text null - optional len 1..256",
            "queueNumber queue_number integer null - optional",
            "billingUsername billing_username text null - optional len 1..256",
            "status status text null - optional len 1..256",
            "totalItems total_items text null - optional len 1..256",
            "isCustomer is_customer boolean null - optional",
            "customerInfo customer_info text null - optional len 1..256",
            "isNocharge is_nocharge boolean null - optional",
            "tripID trip_i_d integer null - optional",
            "tripLegIDHash trip_leg_i_d_hash text null - optional len 1..256",
            "isOnlineOrder is_online_order boolean null - optional",
            "ztOrderStatus zt_order_status text null - optional len 1..256",
            "orderSource order_source text null - optional len 1..256",
            "orderInformation order_information text not null - required",
            "isNoInvoiceSale is_no_invoice_sale boolean not null 0 optional",
            "totalItemQty total_item_qty text null - optional len 1..256",
            "externalOrderId external_order_id text null - optional len 1..256",
        }},
        {"updated_order_information_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "orderID order_i_d text not null - required len 1..256",
            "isSync is_sync boolean not null 0 optional",
            "errorMessage error_message text null - optional",
            "orderTime order_time text null - optional len 1..30",
            "orderType order_type text not null 'Dine In' optional len 1..30",
            "posDate pos_date text null - optional len 1..255",
            "batchID batch_i_d text null - optional len 1..255",
            "pINumber p_i_number text null - optional len 1..255",
            "netSale net_sale text null - optional len 1..256",
            "grossSale gross_sale text null - optional len 1..256",
            "totalTaxes total_taxes text null - optional len 1..256",
            "rounding rounding text null - optional len 1..256",
            "numReceiptPrints num_receipt_prints integer not null 1 optional",
            "isKotReprint is_kot_reprint boolean not null 0 optional",
            "totalCharges total_charges text null - optional len 1..256",
            "amountDue amount_due text null - optional len 1..256",
            "paymentStatus payment_status text null - optional len 1..256",
            "status status text null - optional len 1..256",
            "totalItems total_items text null - optional len 1..256",
            "isCustomer is_customer boolean null - optional",
            "customerInfo customer_info text null - optional len 1..256",
            "isNocharge is_nocharge boolean null - optional",
            "userName user_name text null - optional len 1..256",
            "queueNumber queue_number integer null - optional",
            "billingUsername billing_username text null - optional len 1..256",
            "isError is_error text null - optional len 1..11",
            "discountValue discount_value text null - optional len 1..256",
            "tripID trip_i_d integer null - optional",
            "tripLegIDHash trip_leg_i_d_hash text null - optional len 1..256",
            "isOnlineOrder is_online_order boolean null - optional",
            "ztOrderStatus zt_order_status text null - optional len 1..256",
            "orderSource order_source text null - optional len 1..256",
            "orderInformation order_information text not null - required",
            "isNoInvoiceSale is_no_invoice_sale boolean not null 0 optional",
            "totalItemQty total_item_qty text null - optional len 1..256",
            "externalOrderId external_order_id text null - optional len 1..256",
        }},
        {"days_info_entity", {"sno"}, {
            "sno sno integer not null - optional autoincrement",
            "dayId day_id text not null - required len 1..128",
            "deviceId device_id text not null - required len 1..99",
            "posDate pos_date text not null - required len 1..255",
            "openingUser opening_user text not null - required len 1..255",
            "closingUser closing_user text null - optional len 0..255",
            "revertingUser reverting_user text null - optional len 0..255",
            "openingTimeLocal opening_time_local text null - optional len 0..100",
            "closingTimeLocal closing_time_local text null - optional len 0..100",
            "revertingTimeLocal reverting_time_local text null - optional len 0..100",
            "remarks remarks text null - optional",
            "isValid is_valid boolean not null 1 optional",
            "isActive is_active boolean not null 1 optional",
        }},
        {"shift_info_entity", {"batchID"}, {
            "batchID batchID text not null - required",
            "deviceID deviceID text not null - required",
            "userName userName text not null - required",
            "startDateLocal startDateLocal text not null - required",
            "closeDateLocal closeDateLocal text null - optional",
            "timezone timezone text null - optional",
            "posDate posDate text null - optional",
            "batchOpenTenderAmount batchOpenTenderAmount real not null 0.0 optional",
            "batchCloseTenderAmount batchCloseTenderAmount real not null 0.0 optional",
            "batchSales batchSales real not null 0.0 optional",
            "batchVariance batchVariance real not null 0.0 optional",
            "batchVarianceRemarks batchVarianceRemarks text null - optional",
            "isActive isActive boolean not null 1 optional",
        }},
        {"counter_entity", {}, {
            "counterID counter_i_d integer not null - required",
            "storeID store_i_d integer null - optional",
            "counterType counter_type text null - optional",
            "counterName counter_name text not null - required",
            "counterCode counter_code text null - optional",
            "counterDescription counter_description text null - optional",
            "isAvailable is_available integer not null - required",
            "isActive is_active integer not null - required",
            "userID user_i_d integer not null - required",
        }},
        {"employee_entity", {"id"}, {
            "id id integer null - optional",
            "userName user_name text not null - required len 0..256",
            "userType user_type text null - optional len 0..256",
            "password password text null - optional len 0..256 secret",
            "dob dob text null - optional len 0..50",
            "roleID role_i_d integer null - optional",
            "storesIDs stores_i_ds text null - optional len 0..256",
            "chainID chain_i_d integer null - optional",
            "firstName first_name text null - optional len 0..50",
            "middleName middle_name text null - optional len 0..50",
            "gender gender text null - optional len 0..30",
            "lastName last_name text null - optional len 0..50",
            "phone phone text null - optional",
            "phoneCode phone_code text null - optional len 0..256",
            "email email text null - optional len 0..256",
            "storeList store_list text null - optional",
            "wareList ware_list text null - optional len 0..256",
            "lastLogin last_login text null - optional len 0..256",
            "loginStatus login_status integer not null 0 optional",
            "isActive is_active integer not null 1 optional",
            "fingerprint fingerprint blob null - optional",
            "fingerSync finger_sync integer null - optional",
            "userSettings user_settings text null - optional",
            "photoLocation photo_location text null - optional len 0..1000",
        }},
        {"store_entity", {"store_i_d"}, {
            "storeID store_i_d text not null - required",
            "storeGUID store_g_u_i_d text null - optional len -1..256",
            "chainID chain_i_d text null - optional len -1..256",
            "tinNumber tin_number text null - optional len -1..256",
            "cinNumber cin_number text null - optional len -1..256",
            "gstNumber gst_number text null - optional len -1..256",
            "storeTaxNumber store_tax_number text null - optional len -1..256",
            "thirdPartyChainID third_party_chain_i_d text null - optional len -1..256",
            "storeName store_name text not null - required len -1..256",
            "storeType store_type text null - optional len -1..99",
            "shortCode short_code text null - optional len -1..30",
            "currencyCode currency_code text null - optional len -1..10",
            "currency currency text null - optional len -1..50",
            "currencyOnBill currency_on_bill text null - optional len -1..10",
            "outletAddLine1 outlet_add_line1 text null - optional len -1..256",
            "outletAddLine2 outlet_add_line2 text null - optional len -1..256",
            "outletAddCity outlet_add_city text null - optional len -1..256",
            "outletAddState outlet_add_state text null - optional len -1..256",
            "outletAddCountry outlet_add_country text null - optional len -1..256",
            "outletAddPincode outlet_add_pincode integer null - optional",
            "outletFSSAINo outlet_f_s_s_a_i_no integer null - optional",
            "outletPhone outlet_phone text null - optional",
            "outletEmail outlet_email text null - optional len -1..256",
            "managerName manager_name text null - optional len -1..256",
            "managerPhone manager_phone text null - optional",
            "startDateLocal start_date_local text null - optional",
            "endDateLocal end_date_local text null - optional",
            "timezone timezone text null - optional len -1..256",
            "panNumber pan_number text null - optional len -1..256",
            "iemsShopCode iems_shop_code text null - optional len -1..256",
            "openingTime opening_time text null - optional",
            "closingTime closing_time text null - optional",
            "upiID upi_i_d text null - optional",
            "dayCloseDayForReporting day_close_day_for_reporting text not null 'SAME_DAY' optional len -1..20",
            "dayCloseTimeForReporting day_close_time_for_reporting text not null '00:00:00' optional len -1..100",
            "isActive is_active integer null 1 optional",
            "showStoreOnDeliveryPlatform show_store_on_delivery_platform integer not null 0 optional",
        }},
        {"device_entity", {"device_i_d"}, {
            "deviceID device_i_d text not null - required",
            "deviceName device_name text null - optional len -1..255",
            "storeID store_i_d integer null - optional",
            "clientID client_i_d text null - optional len -1..255",
            "terminalID terminal_i_d text null - optional len -1..256",
            "deviceType device_type text null - optional len -1..99",
            "printerType printer_type text null - optional len -1..99",
            "deviceSubType device_sub_type text null - optional len -1..99",
            "installationLocation installation_location text null - optional len -1..256",
            "assignTerminalID assign_terminal_i_d text null - optional len -1..256",
            "deviceIP device_i_p text null - optional len -1..30",
            "manufacturer manufacturer text null - optional len -1..256",
            "serialNumber serial_number text not null - required len -1..256",
            "barcode barcode text null - optional len -1..99",
            "description description text null - optional",
            "gcmID gcm_i_d text null - optional len -1..256",
            "notificationFlag notification_flag integer not null 1 optional",
            "isPOS is_p_o_s integer not null 0 optional",
            "isMaster is_master integer not null 0 optional",
            "serverAddress server_address text null - optional len -1..256",
            "serverPort server_port text null - optional len -1..256",
            "isAssign is_assign integer not null 0 optional",
            "isActive is_active integer not null 1 optional",
        }},
        {"permission_entity", {"permission_i_d"}, {
            "permissionID permission_i_d integer not null - optional",
            "permissionForOrg permission_for_org text null - optional len 1..256",
            "permissionForInterface permission_for_interface text null - optional len 0..256",
            "permissionName permission_name text not null - required len 1..255",
            "displayName display_name text null - optional len 1..256",
            "permissionDescription permission_description text null - optional len 0..255",
            "isActive is_active boolean not null 1 optional",
        }},
        {"role_entity", {"role_i_d"}, {
            "roleID role_i_d integer not null - optional",
            "roleForOrg role_for_org text null - optional len 0..256",
            "roleName role_name text not null - required len 1..255",
            "displayName display_name text null - optional len 0..256",
            "description description text null - optional",
            "isActive is_active boolean not null 1 optional",
        }},
        {"role_permissions_mapping_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "roleID role_i_d integer not null - required",
            "permissionID permission_i_d integer not null - required",
            "permissionName permission_name text not null - required len 1..255",
            "displayName display_name text null - optional len 1..256",
            "permissionDescription permission_description text null - optional len 1..255",
            "isActive is_active boolean not null 1 optional",
        }},
        {"users_permissions_mapping_entity", {"user_i_d", "permission_i_d"}, {
            "userID user_i_d integer not null - required",
            "permissionID permission_i_d integer not null - required",
            "isActive is_active boolean not null 1 optional",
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
            // The shift table names its columns by the field names as they are.
            EXPECT_EQ(c.sqlName(), spec->sqlName == QLatin1String("shift_info_entity") ? c.field() : snake(c.field()));
        }
        ASSERT_EQ(actual.size(), layout.columns.size());
        for (qsizetype i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], layout.columns[i]) << "column " << i + 1;
        EXPECT_EQ(table.primaryKey(), layout.key);
    }
}
