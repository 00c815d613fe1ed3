/*
 * Pins the stored schema of five settings tables as literal text and checks their declarations
 * against it. printAndPaymentSettingsLayouts() holds one entry for each table, and the single test
 * hands the entries one after another to expectReviewedLayout. The expected side is written out by
 * hand and not derived from the declarations, so a changed column has to be changed here as well
 * before the two agree again. The entries share no state and do not depend on their order, so one
 * can be edited without touching the others.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// The receipt options, the printers and their kitchen routing rules, the
// payment terminals' configurations and the sales-order configurations, each
// column as its table's layout gives it.
const std::vector<ReviewedLayout>& printAndPaymentSettingsLayouts() {
    // An entry gives the table name, the key by its column name, and one line for each column. A
    // line reads: field name, column name, type, null or not null, default, then optional or
    // required, with any further marks at the end. A lone - in the default's place means there is
    // none, unlike -1, which is a real default; text defaults keep their SQL quotes, as in '58'.
    // So "printerConfigID printer_config_i_d integer not null -1 optional" is a non-null integer
    // that is -1 when left out. In these tables, required stands just on non-null columns that
    // have no default and are not the key.
    static const std::vector<ReviewedLayout> layouts{
        // 51 switches (21 on), ten labels with their texts, five free texts; only the
        // logo location must be given.
        {"receipt_entity", {"id"}, {
            "id id integer not null - optional",
            "showImage show_image boolean not null 0 optional",
            "showBarcode show_barcode boolean not null 0 optional",
            "showQrCode show_qr_code boolean not null 0 optional",
            "showCompanyName show_company_name boolean not null 1 optional",
            "showBrandName show_brand_name boolean not null 1 optional",
            "showStoreName show_store_name boolean not null 1 optional",
            "showCompanyAddress show_company_address boolean not null 0 optional",
            "showStoreAddress show_store_address boolean not null 1 optional",
            "showCustomerBillingAddress show_customer_billing_address boolean not null 1 optional",
            "showCustomerShippingAddress show_customer_shipping_address boolean not null 1 optional",
            "showTinNumber show_tin_number boolean not null 0 optional",
            "showCinNumber show_cin_number boolean not null 0 optional",
            "showGSTNumber show_g_s_t_number boolean not null 1 optional",
            "showContactInfo show_contact_info boolean not null 1 optional",
            "header header text null - optional",
            "footer footer text null - optional",
            "receiptHeading receipt_heading text null - optional",
            "barcode barcode text null - optional",
            "qrcode qrcode text null - optional",
            "printZatcaQrCode print_zatca_qr_code boolean not null 0 optional",
            "showProductBarcode show_product_barcode boolean not null 1 optional",
            "showSubTotal show_sub_total boolean not null 1 optional",
            "showProductSize show_product_size boolean not null 1 optional",
            "showProductSKU show_product_s_k_u boolean not null 1 optional",
            "showProductHsnSacCode show_product_hsn_sac_code boolean not null 1 optional",
            "showMRP show_m_r_p boolean not null 1 optional",
            "showProductWiseTaxes show_product_wise_taxes boolean not null 0 optional",
            "showPrintTime show_print_time boolean not null 1 optional",
            "showBillingUser show_billing_user boolean not null 1 optional",
            "printLogoInBottom print_logo_in_bottom boolean not null 0 optional",
            "printQrcodeInBottom print_qrcode_in_bottom boolean not null 0 optional",
            "printBarcodeInBottom print_barcode_in_bottom boolean not null 1 optional",
            "showTotalMRPSaving show_total_m_r_p_saving boolean not null 1 optional",
            "showChangeAmount show_change_amount boolean not null 1 optional",
            "showTenderAmount show_tender_amount boolean not null 0 optional",
            "showItemPriceIncludesTaxes show_item_price_includes_taxes boolean not null 0 optional",
            "showOrderType show_order_type boolean not null 0 optional",
            "showTaxSummary show_tax_summary boolean not null 0 optional",
            "printeStoreUrl printe_store_url boolean not null 0 optional",
            "printImeiNumber print_imei_number boolean not null 0 optional",
            "printSerialNumber print_serial_number boolean not null 0 optional",
            "printGroupBarcode print_group_barcode boolean not null 0 optional",
            "enableDynamicQRCode enable_dynamic_q_r_code boolean not null 0 optional",
            "printInvoiceQRCode print_invoice_q_r_code boolean not null 0 optional",
            "hideInvoiceNoOnBill hide_invoice_no_on_bill boolean not null 0 optional",
            "showDiscountOnProduct show_discount_on_product boolean not null 0 optional",
            "printComboProductPrice print_combo_product_price boolean not null 0 optional",
            "taxNumberLabel tax_number_label text not null 'Tax No.' optional",
            "printTaxInfoOnBill print_tax_info_on_bill boolean not null 1 optional",
            "duplicateInvoiceLabel duplicate_invoice_label text not null 'Duplicate' optional",
            "printOrderIDBarcode print_order_i_d_barcode boolean not null 0 optional",
            "printIRNQRCode print_i_r_n_q_r_code boolean not null 0 optional",
            "productNameHeading product_name_heading text not null 'Item' optional",
            "qtyHeading qty_heading text not null 'Qty' optional",
            "priceHeading price_heading text not null 'Amount' optional",
            "showQtyInReceipt show_qty_in_receipt boolean not null 1 optional",
            "printWeightInProductsQty print_weight_in_products_qty boolean not null 0 optional",
            "orderIDLabel order_i_d_label text not null 'Bill' optional",
            "refundInvoiceLabel refund_invoice_label text not null 'Refund Invoice' optional",
            "kotLabal kot_labal text not null 'KOT' optional",
            "usePrinterNameAsKOTLabel use_printer_name_as_k_o_t_label boolean not null 0 optional",
            "printIncomeHeadWiseTotal print_income_head_wise_total boolean not null 0 optional",
            "printCategoryOnKOT print_category_on_k_o_t boolean not null 0 optional",
            "showTaxPercentageInColumn show_tax_percentage_in_column boolean not null 0 optional",
            "customerPrintLabel customer_print_label text not null 'Customer' optional",
            "refundIDLabel refund_i_d_label text not null 'Refund' optional",
            "imageLocationOriginal image_location_original text not null - required",
        }},
        // Only the name is bounded (1 to 255); every writer gives the key.
        {"printers", {"printer_i_d"}, {
            "printerID printer_i_d integer not null - optional",
            "printerName printer_name text not null - required len 1..255",
            "printerModel printer_model text null - optional",
            "printerType printer_type text not null 'RECEIPT' optional",
            "printSize print_size text not null '58' optional",
            "connectionType connection_type text null - optional",
            "isAutomaticPrint is_automatic_print boolean not null 0 optional",
            "numberOfPrint number_of_print integer not null 0 optional",
            "description description text null - optional",
            "address address text null - optional",
            "productId product_id text null - optional",
            "vendorId vendor_id text null - optional",
            "ipAddress ip_address text null - optional",
            "macAddress mac_address text null - optional",
            "printerConfigID printer_config_i_d integer not null -1 optional",
            "printerDeviceMeta printer_device_meta text null - optional",
            "isActive is_active boolean not null 1 optional",
        }},
        // Its columns are named as its fields, the key "ID".
        {"printer_configuration_entity", {"ID"}, {
            "id ID integer not null - optional",
            "configurationName configurationName text null - optional",
            "entityType entityType text null - optional",
            "entityIDs entityIDs text null - optional",
            "excludedIDs excludedIDs text null - optional",
            "excludedEntityType excludedEntityType text null - optional",
            "remarks remarks text null - optional",
            "isActive isActive boolean not null 1 optional",
        }, true},
        // The third aggregator id holds a terminal credential: kept out of the
        // support snapshot and stored sealed.
        {"payment_config_entity", {"id"}, {
            "id id integer not null - optional",
            "storeID store_i_d integer not null -1 optional",
            "paymentMode payment_mode text null - optional",
            "paymentAggregator payment_aggregator text null - optional",
            "aggregatorID aggregator_i_d text null - optional",
            "aggregatorID2 aggregator_i_d2 text null - optional",
            "aggregatorID3 aggregator_i_d3 text null - optional secret sealed",
            "aggregatorID4 aggregator_i_d4 text null - optional",
            "aggregatorID5 aggregator_i_d5 text null - optional",
            "aggregatorProvider aggregator_provider text null - optional",
            "isActive is_active boolean not null 1 optional",
        }},
        // Every scope column must be given; priority 100 when left out.
        {"sales_order_config_entity", {"config_id"}, {
            "configId config_id integer not null - optional",
            "configKey config_key text not null - required",
            "serviceCode service_code text not null - required",
            "eventCode event_code text not null - required",
            "sourceType source_type text not null - required",
            "sourceId source_id integer not null - required",
            "locationType location_type text not null - required",
            "locationId location_id integer not null - required",
            "classificationType classification_type text not null - required",
            "classificationId classification_id integer not null - required",
            "priority priority integer not null 100 optional",
            "inheritanceStrategy inheritance_strategy text not null - required",
            "configJson config_json text not null - required",
            "isActive is_active boolean not null 1 optional",
        }},
    };
    // The list is a function-local static: it is built on the first call and lives until the
    // program ends, which is what makes returning a reference valid. With a plain local the
    // reference would dangle as soon as the function returned. Building it on first use also keeps
    // this work out of the static initialisation that runs before main. Callers get it const, so
    // no test can alter what a later one compares against.
    return layouts;
}

}  // namespace

// In four of the tables the column name follows from the field name: each capital is lowered and
// gets an underscore before it, while a digit gets none. So aggregatorID2 becomes aggregator_i_d2,
// and showGSTNumber becomes show_g_s_t_number, letter by letter. The exception is
// printer_configuration_entity, whose entry ends in true and whose columns keep the field's
// spelling, apart from the key. A line for a new column has to follow the form of its own table,
// and a key in braces is the column name, printer_i_d and not printerID.
TEST(PrintAndPaymentSettingsDeclarationsTest, EveryTableHoldsItsReviewedLayout) {
    // Just the listed tables are checked, so a new settings table needs its own entry above before
    // this test says anything about it, and an empty list would pass without comparing anything. A
    // fatal assertion in a helper function returns from that helper alone, so a mismatch in one
    // table does not by itself keep the loop from reaching the next, and one run can report
    // several tables. The entries are bound by reference because each one carries all its column
    // strings.
    for (const ReviewedLayout& layout : printAndPaymentSettingsLayouts()) expectReviewedLayout(layout);
}
