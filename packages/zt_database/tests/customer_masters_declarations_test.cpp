/*
 * Compares the declared columns of six tables (customers, their addresses, states, warehouses,
 * vendors and custom attributes) with layouts written out by hand as text. customerMastersLayouts
 * holds one entry per table, with the key columns and one line per column, and the single test
 * passes each entry to expectReviewedLayout. A change to one of these tables therefore needs the
 * same change in the text here. Runs of nullable text columns are generated by a helper, while
 * columns with another type, a default or a constraint are spelled out in full.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// Builds the lines for text columns that may be null and have no default, so that a run of alike
// columns needs only its field names. For example, "firstName" would give "firstName first_name
// text null - optional". The suffix is joined directly to the word optional, so it must bring its
// own leading space, as " secret" does.
QStringList customerMastersOptionalTexts(std::initializer_list<const char*> fields, const char* suffix = "") {
    QStringList lines;
    // The lines keep the order of the list. Callers join several runs with + to spell out one
    // table, so moving a name here moves the column in the expected layout.
    for (const char* f : fields) {
        const QString field = QString::fromUtf8(f);
        // The column name is derived from the field name by snakeCaseOf rather than typed, so a
        // column that does not follow that rule cannot go through this helper. The three values
        // are put in with one arg call, which replaces the markers in a single pass and leaves a
        // percent sign inside a value alone.
        lines << QStringLiteral("%1 %2 text null - optional%3").arg(field, snakeCaseOf(field), QString::fromUtf8(suffix));
    }
    return lines;
}

// Each text line reads: field name, column name, type, null or not null, default or a dash,
// required or optional, and then any extra such as autoincrement, UNIQUE or REFERENCES. Not null
// and optional can stand together: isActive is not null but has the default 1, so a writer may
// leave it out. A column without null and without a default, such as stateName, is required. Text
// defaults keep their SQL quotes, as in 'ALL'.
const std::vector<ReviewedLayout>& customerMastersLayouts() {
    // Built on the first call and then kept for the rest of the run, which is what makes it valid
    // to return a reference below.
    static const std::vector<ReviewedLayout> layouts{
        {"customer_entity", {"customer_i_d"},
         QStringList{"customerID customer_i_d integer not null - optional",
                     "customerType customer_type text not null - required",
                     "firstName first_name text not null - required"} +
             customerMastersOptionalTexts({"middleName", "lastName", "email", "phone", "gender", "birthday",
                                           "anniversary", "gstNumber"}) +
             // Kept in clear (the stored format); emptied in the support snapshot.
             customerMastersOptionalTexts({"panNumber", "aadhaarNumber", "passportNumber"}, " secret") +
             customerMastersOptionalTexts({"customerGroupID", "customerGroupName", "notes", "seatNumber"}) +
             QStringList{"customerAccountID customer_account_i_d text not null - required"} +
             customerMastersOptionalTexts({"customerAccountName", "companyContactPersonName", "countryCode",
                                           "countryCodeForCompanyPerson", "companyContactPersonPhone"}) +
             QStringList{"priceListID price_list_i_d integer null - optional"} +
             customerMastersOptionalTexts({"creationDateLocal", "creationDateUTC", "updatedAt"})},
        {"customer_address_entity", {"address_i_d"}, {
            "addressID address_i_d integer not null - optional autoincrement",
            "customerID customer_i_d integer not null - required REFERENCES customer_entity (customer_i_d)",
            "addressLine1 address_line1 text not null - required",
            "addressLine2 address_line2 text null - optional",
            "addressName address_name text not null 'DEFAULT' optional",
            "city city text not null - required",
            "phone phone text not null - required",
            "state state text not null - required",
            "country country text not null - required",
            "pincode pincode text not null - required",
            "countryCode country_code text null - optional",
            "landmark landmark text null - optional",
            "location location text null - optional",
            "isPrimaryAddress is_primary_address boolean not null 1 optional",
            "addressType address_type text null - optional",
        }},
        {"state_entity", {"id"}, {
            "id id integer not null - optional",
            "stateName state_name text not null - required",
            "country country text not null - required",
            "shortCode short_code text not null - required",
            "isActive is_active integer not null 1 optional",
        }},
        {"warehouses_entity", {"warehouse_i_d"}, {
            "warehouseID warehouse_i_d integer not null - optional",
            "warehouseName warehouse_name text not null - required",
            "warehouseAddLine1 warehouse_add_line1 text not null - required",
            "warehouseAddLine2 warehouse_add_line2 text null - optional",
            "warehouseAddCity warehouse_add_city text not null - required",
            "warehouseAddState warehouse_add_state text not null - required",
            "warehouseAddCountry warehouse_add_country text not null - required",
            "warehouseAddPincode warehouse_add_pincode integer not null - required",
            "warehousePhone warehouse_phone text not null - required",
            "warehouseEmail warehouse_email text not null - required",
            "startDate start_date text not null '0000-00-00' optional",
            "endDate end_date text not null '0000-00-00' optional",
            "timezone timezone text not null - required",
            "tags tags text null - optional",
            "remarks remarks text null - optional",
        }},
        {"vendor_entity", {"vendor_i_d"},
         QStringList{"vendorID vendor_i_d integer not null - optional", "vendorName vendor_name text not null - required"} +
             customerMastersOptionalTexts({"vendorCompany", "vendorShortCode", "tin", "cin", "serviceTaxNum", "phone",
                                           "phoneCode", "email", "addressLine1", "addressLine2", "city", "gstNumber"}) +
             QStringList{"vendorMargin vendor_margin integer null - optional"} +
             customerMastersOptionalTexts({"state", "country"}) +
             QStringList{"pincode pincode integer null - optional"} +
             customerMastersOptionalTexts({"managerName", "managerPhone", "managerEmail"}) +
             QStringList{"startDateUTC start_date_u_t_c dateTime null - optional",
                         "startDateLocal start_date_local dateTime null - optional",
                         "endDateUTC end_date_u_t_c dateTime null - optional",
                         "endDateLocal end_date_local dateTime null - optional", "timezone timezone text null - optional",
                         "isActive is_active boolean not null 1 optional"}},
        {"custom_attribute_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "attributeID attribute_i_d integer not null - required UNIQUE",
            "name name text null - optional",
            "category category text null - optional",
            "type type text null - optional",
            "options options text null - optional",
            "unit unit text not null - required",
            "description description text null - optional",
            "linkedTo linked_to text not null - required",
            "isMandatory is_mandatory boolean null - optional",
            "isUnique is_unique boolean null - optional",
            "isActive is_active boolean null - optional",
            "isSystem is_system boolean null - optional",
            "timezone timezone text null - optional",
            "creationTimeLocal creation_time_local text not null - required",
            "creationTimeUTC creation_time_u_t_c text null - optional",
            "printOnBill print_on_bill boolean null - optional",
            "maxLength max_length integer null - optional",
            "minLength min_length integer null - optional",
            "showBarcodeScanOption show_barcode_scan_option boolean null - optional",
            "maxStringLength max_string_length integer null - optional",
            "allowedAlphabets allowed_alphabets text null 'ALL' optional",
            "allowedNumbers allowed_numbers text null 'ALL' optional",
            "allowedSymbols allowed_symbols text null 'ALL' optional",
            "allowPreviousSelection allow_previous_selection boolean null 1 optional",
        }},
    };
    // The QStringList pieces of the customer and vendor entries were already joined when the list
    // was built, so callers see plain complete layouts with no trace of the helper.
    return layouts;
}

}  // namespace

TEST(CustomerMastersDeclarations, EachTableHoldsItsReviewedColumns) {
    // All tables are checked in one test, so a mismatch in any of them fails this one test name.
    for (const ReviewedLayout& layout : customerMastersLayouts()) expectReviewedLayout(layout);
}
