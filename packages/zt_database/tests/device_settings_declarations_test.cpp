/*
 * Compares declared database tables with layouts written out by hand, so that a column with
 * another name, type, default, bound or key does not slip in unnoticed. One list holds an entry
 * per table, and the first test passes each entry to expectReviewedLayout. The second test builds
 * a change set for a scale in memory and looks at how its row id slot prints and where it lands
 * among the columns to write.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"
#include "zt_database/entities/weighing_scale_rows.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// The tables of paying and booking and the terminal's mapped terminals (the
// scale's layout is held by its accessor's test).
const std::vector<ReviewedLayout>& deviceSettingsLayouts() {
    // Each line gives field, column, SQL type, nullability, default (- for none), then required or
    // optional, and length bounds where there are some. Required marks a column that is not null
    // and has no default, as an insert without it could not succeed. A single integer key is the
    // exception: SQLite assigns it when it is left out. In global_type_values_entity the key spans
    // type_i_d and value, so nothing is assigned and both must be given.
    static const std::vector<ReviewedLayout> layouts{
        // An integer flag, not a boolean: no CHECK, and 1 when left out.
        {"global_type_payment_account_i_d_mapping_entity", {"key"}, {
            "accountID account_i_d integer null - optional",
            "paymentsUIDisplayText payments_u_i_display_text text null - optional len 1..100",
            "key key text not null - required",
            "isSystemIntegrated is_system_integrated boolean not null 0 optional",
            "isActive is_active integer not null 1 optional",
            "printName print_name text null - optional len 1..100",
            "isRoundingEnabled is_rounding_enabled boolean not null 0 optional",
        }},
        {"account_information_entity", {"account_i_d"}, {
            "accountID account_i_d integer not null - optional",
            "accountTypeValueID account_type_value_i_d text null - optional len 1..256",
            "accountName account_name text null - optional len 1..256",
            "accountType account_type text null - optional len 1..256",
        }},
        {"global_type_entity", {"type_i_d"}, {
            "typeID type_i_d integer not null - optional",
            "type type text not null - required len 1..99",
            "isActive is_active boolean not null 1 optional",
        }},
        {"global_type_values_entity", {"type_i_d", "value"}, {
            "typeID type_i_d integer not null - required",
            "globalTypeID global_type_i_d integer not null - required",
            "value value text not null - required len 1..99",
            "printName print_name text null - optional len 1..50",
            "description description text null - optional",
            "isActive is_active boolean not null 1 optional",
        }},
        // Its columns carry the back office's keys; both flags default to false.
        {"global_remark_entity", {"ID"}, {
            "id ID integer not null - optional",
            "remarkType remarkType text null - optional",
            "remarkTypeVal remarkTypeVal text null - optional",
            "remark remark text null - optional",
            "refundSecurity refundSecurity boolean not null 0 optional",
            "isActive isActive boolean not null 0 optional",
        }, true},
        {"mapped_payment_terminal_entity", {"device_id"}, {
            "deviceId device_id integer not null - optional",
            "deviceName device_name text null - optional",
            "manufacturer manufacturer text null - optional",
            "modelNumber model_number text null - optional",
            "deviceType device_type text null - optional",
            "serialNumber serial_number text null - optional",
            "deviceSerialNumber device_serial_number text null - optional",
            "description description text null - optional",
            "registrationTimeLocal registration_time_local text null - optional",
            "registrationTimeUtc registration_time_utc text null - optional",
            "registrationUser registration_user integer null - optional",
            "lastUpdatedLocal last_updated_local text null - optional",
            "lastUpdatedUtc last_updated_utc text null - optional",
            "updationUser updation_user text null - optional",
            "timezone timezone text null - optional",
            "isActive is_active integer not null 1 optional",
            "mid mid text null - optional",
            "tid tid text null - optional",
            "storeId store_id integer null - optional",
            "paymentProvider payment_provider integer null - optional",
        }},
    };
    return layouts;
}

}  // namespace

TEST(DeviceSettingsDeclarationsTest, EveryTableHoldsItsReviewedLayout) {
    // The reference points into the function's static list, which lives until the program ends. A
    // table added to that list is checked here without a new test.
    for (const ReviewedLayout& layout : deviceSettingsLayouts()) expectReviewedLayout(layout);
}

// Keyed by text, so the table keeps SQLite's row id and the change set its slot.
TEST(DeviceSettingsDeclarationsTest, TheScaleChangeSetCarriesTheRowidSlot) {
    WeighingScaleEntityCompanion change;
    change.set(QStringLiteral("id"), QStringLiteral("usb|1:2:3"));
    // Only id has been set, so the slot prints as absent, and endsWith pins it as the last field
    // of the text.
    EXPECT_TRUE(change.toString().endsWith(QStringLiteral("rowid: Value.absent())"))) << change.toString().toStdString();
    change.rowid = SqlValue(qint64(7));
    const ColumnMap columns = change.toColumns();
    // Calling back() on an empty container is undefined, so the test stops here if no columns come
    // out.
    ASSERT_FALSE(columns.empty());
    // Once it has a value, the row id is written after the declared columns, the same place it has
    // in toString().
    EXPECT_EQ(columns.back().column, QStringLiteral("rowid"));
}
