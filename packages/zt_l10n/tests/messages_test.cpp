/*
 * Compares the message classes with the message files and with texts written out here. The English
 * file is checked first, key by key, against the tables kConstantMessages and kParameterisedKeys.
 * Samples then cover what a comparison with the file cannot show: how accessors are named, which
 * characters must survive and how arguments are put in. The last test walks through all supported
 * languages and holds each untranslated constant to its English text.
 */
#include <set>

#include <gtest/gtest.h>

#include "message_files.h"
#include "zt_l10n/app_localizations_delegate.h"
#include "zt_l10n/app_localizations_en.h"
#include "zt_l10n/app_localizations_table.h"

using namespace zt_l10n;
using zt_l10n::testing::isMessageKey;
using zt_l10n::testing::messageFile;

TEST(EnglishMessages, FileHoldsEveryKeyAndTheClassAnswersItsTexts) {
    const QJsonObject en = messageFile("en");
    // messageFile answers an empty object when the file cannot be opened or parsed; stopping here
    // gives one clear failure instead of one for each key.
    ASSERT_FALSE(en.isEmpty());
    int plain = 0;
    int parameterised = 0;
    std::set<QString> fileConstants;
    std::set<QString> fileParameterised;
    for (auto it = en.begin(); it != en.end(); ++it) {
        if (!isMessageKey(it.key())) continue;
        // A message counts as parameterised when an "@" entry with its name stands beside it,
        // whatever that entry holds. Giving a constant message such an entry would move it to the
        // other set and break both counts.
        const bool hasParameters = en.contains("@" + it.key());
        (hasParameters ? parameterised : plain) += 1;
        (hasParameters ? fileParameterised : fileConstants).insert(it.key());
    }
    // Fixed totals, 891 + 54 = 945, so that a message lost from both the file and the class is
    // still noticed. Adding or removing a message means changing them.
    EXPECT_EQ(plain + parameterised, 945);
    EXPECT_EQ(plain, 891);
    EXPECT_EQ(parameterised, 54);

    // The generated class has exactly the file's keys, and each constant
    // accessor answers the file's text to the character.
    const AppLocalizationsEn english;
    // Sets, because the order in the table and in the JSON object need not agree. A key listed
    // twice in the table would go unnoticed here.
    std::set<QString> classConstants;
    for (const auto& message : kConstantMessages) {
        const QString key = QString::fromLatin1(message.key);
        classConstants.insert(key);
        // message.text points to a member function; the inner parentheses are needed because a
        // call binds tighter than .* does.
        EXPECT_EQ((english.*message.text)(), en.value(key).toString()) << message.key;
    }
    // Equality works both ways: it catches a key without an accessor as well as an accessor whose
    // key has left the file.
    EXPECT_EQ(classConstants, fileConstants);
    std::set<QString> classParameterised;
    for (const char* key : kParameterisedKeys) classParameterised.insert(QString::fromLatin1(key));
    // For messages with parameters only the names are compared, as their texts depend on
    // arguments; the tests below sample those.
    EXPECT_EQ(classParameterised, fileParameterised);
}

TEST(EnglishMessages, TitleCaseKeysAndTextsThatDoNotReadAsTheirKey) {
    const AppLocalizationsEn en;
    // The accessors run while the table is built, and the loop only compares. The pairs
    // voucherReleased and voucher_released are separate messages with different texts, so neither
    // can stand in for the other.
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        // Split at underscores and before a capital after a small letter or digit.
        {en.totalOnlineGrossAmount(), "Total Online Gross Amount"},
        {en.address_line_2(), "Address Line 2"},
        {en.add_new_customer(), "Add New Customer"},
        {en.customerDetail(), "Customer Detail"},
        {en.choose_a_bluetooth_printer(), "Choose A Bluetooth Printer"},
        {en.eStoreSettings(), "eStore Settings"},
        {en.hardwareSettings(), "General Settings"},
        {en.voidAction(), "Void"},
        {en.voucherReleased(), "Voucher Release"},
        {en.voucher_released(), "Voucher Released"},
        {en.nector_coin_name(), "coins"},
        {en.filter_by_stock(), "FILTER BY STOCK"},
        {en.are_you_sure_clear_cart(), "Are you sure you want to clear cart"},
        // A key that is a C++ keyword carries the accessor name with a trailing underscore.
        {en.delete_(), "Delete"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EnglishMessages, SpecialCharactersAndBlanksAreKept) {
    const AppLocalizationsEn en;
    // The apostrophe here is U+2019, not the ASCII one, and the two checks after it make a mix-up
    // visible where the two look alike.
    EXPECT_EQ(en.custom_item_edit_error_message(), QString::fromUtf8("Custom item can\u2019t be edited. Delete it and create a new one."));
    EXPECT_TRUE(en.custom_item_edit_error_message().contains(QChar(0x2019)));
    EXPECT_FALSE(en.custom_item_edit_error_message().contains(u'\''));
    // This text has the ASCII apostrophe, so the marks may not be unified in either direction.
    EXPECT_TRUE(en.no_will_choose().contains(u'\''));
    EXPECT_TRUE(en.customers_duro_account_id().contains(QChar(0x2019)));
    EXPECT_EQ(en.opening_download_in_browser(), QString::fromUtf8("Opening download in your browser\u2026"));
    EXPECT_EQ(en.splitBillSaving(), "Saving...");
    EXPECT_EQ(en.please_wait(), "Please wait...");
    // The line break belongs to the text; the split below shows that there is exactly one and no
    // blank around it.
    EXPECT_EQ(en.please_wait_sync(), "Please wait while we\nsetup your store");
    EXPECT_EQ(en.please_wait_sync().split(u'\n'), QStringList({"Please wait while we", "setup your store"}));
    // The blank at the end is part of the text, as a value is meant to follow it. Trimming the
    // messages would break this and the next two.
    EXPECT_EQ(en.total_colon(), "Total : ");
    EXPECT_EQ(en.barcode_colon(), "Barcode: ");
    EXPECT_EQ(en.pi_number_label(), "PI Number: ");
    EXPECT_EQ(en.tap_new_to_add_first_expense(), "Tap \"New\" above to add your first expense.");
}

TEST(EnglishMessages, ParameterisedMessages) {
    const AppLocalizationsEn en;
    // Whole-number literals take the type of the parameter: as a quantity 3 shows as "3.0", as a
    // count 1000 stays "1000". Empty strings are among the arguments to show that the text around
    // them, blanks included, does not change.
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        {en.hold_order_count(0), "No Order On Hold"},
        {en.hold_order_count(1), "1 Order On Hold"},
        {en.hold_order_count(2), "2 Orders On Hold"},
        {en.validity_days(0), "Zero Validity"},
        {en.validity_days(1), "Validity: 1 Day"},
        {en.validity_days(2), "Validity: 2 Days"},
        // No zero form: 0 is other in English.
        {en.item_n_qty_with_count(0, 0), "Items 0 & Qty 0.0"},
        {en.item_n_qty_with_count(1, 2.5), "Item 1 & qty 2.5"},
        {en.item_n_qty_with_count(2, 3), "Items 2 & Qty 3.0"},
        {en.appliedDiscountMessage(1000), "1000 discounts are applied"},
        {en.splitBillCombinedBills(1), QString::fromUtf8("COMBINED \u2022 1 BILL")},
        {en.splitBillCombinedBills(3), QString::fromUtf8("COMBINED \u2022 3 BILLS")},
        {en.fulfilment_count(0), "0 Fulfilments"},
        {en.fulfilment_count(1), "1 Fulfilment"},
        {en.splitBillSelectedCount(0), "0 selected"},
        {en.splitBillEmptyBillsMessage("2", 1, 3), "Bill 2 has no items. Print 3 bills?"},
        {en.splitBillEmptyBillsMessage("2, 3", 2, 1), "Bills 2, 3 have no items. Print 1 bills?"},
        {en.welcome_user(QString()), "Welcome : "},
        {en.deviceId("D-7"), "Device ID : D-7"},
        {en.order_colon(QString()), "Order: "},
        {en.connection_type(QString()), "Connection Type : "},
        {en.printer_size_placeholder("80 mm"), "Printer Size : 80 mm"},
        {en.error_message("Failed to load detail"), "Error: Failed to load detail"},
        {en.pan_number_required_amount(50000), "A PAN number is required for cash payments over 50000.0."},
        {en.payment_breakdown(12345), "Payment Breakdown (12345)"},
        {en.urbanpiper_items_enabled_snackbar(1), "1 items enabled on UrbanPiper."},
        {en.total_items_count("1"), "Total (1 items):"},
        {en.remove_item_from_expense(QString()), "Remove \"\" from this expense?"},
        {en.label_size_inches(4, 6), "4 x 6 in"},
        {en.date_range("1 Jan", "2 Jan"), "1 Jan to 2 Jan"},
        {en.items_with_value(1), "1 Items"},
        {en.save_n_left("2 kg"), QString::fromUtf8("Save \u00B7 2 kg left")},
        {en.table_order_restricted_message("Asha"),
         "This order belongs to Asha. An Admin or Manager must authorise to continue."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(EnglishMessages, ValuesArePutInAsTheyAre) {
    const AppLocalizationsEn en;
    // Each value holds something a careless replacement would alter. "{orderId}" is the telling
    // case: a second pass over the finished text would take it for a placeholder.
    const struct {
        QString actual;
        QString expected;
        const char* why;
    } cases[] = {
        {en.hold_order_created_with_id("{orderId}"), "Order {orderId} has been placed on hold.", "a placeholder name in a value"},
        {en.splitBillQty("$1 {x}"), "Qty $1 {x}", "regex replacement marks and braces"},
        {en.saved_to_no_open_app(" /tmp/a b "), "Your file was saved to  /tmp/a b , but no app was found to open it.", "not trimmed"},
        {en.do_you_want_to_close_shift(QVariant(5.0)), "Do you also want to close shift for: 5.0", "a real value keeps its point"},
        {en.deliveries_delivered_of(1, 1200), "1 of 1200 delivered", "whole numbers without grouping"},
        {en.order_by_with_customer(-3, 2.5), "Customer: -3, 2.5", "negative and real"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.why;
}

TEST(Translations, AKeyALanguageDoesNotTranslateAnswersEnglish) {
    const AppLocalizationsEn english;
    for (const QString& code : AppLocalizations::supportedLocales()) {
        SCOPED_TRACE(code.toStdString());
        const QJsonObject own = messageFile(code);
        // Shows that the file was found and belongs to this code: an empty object gives an empty
        // string here, and without this check each key would wrongly pass for untranslated.
        ASSERT_EQ(own.value("@@locale").toString(), code);
        const auto catalogue = AppLocalizationsDelegate::load(QLocale(code));
        for (const auto& message : kConstantMessages) {
            // Translated keys are left out, so a language can gain texts without a change here.
            // For English, whose file holds all the constants, nothing is left to compare.
            if (own.contains(QString::fromLatin1(message.key))) continue;
            // The standard smart pointers have no ->* operator, so the member pointer is applied
            // to the raw pointer.
            EXPECT_EQ((catalogue.get()->*message.text)(), (english.*message.text)()) << message.key;
        }
        // Written out rather than taken from the English class, so a fault shared by both sides of
        // the comparison above would still show.
        if (!own.contains("manage_urbanpiper_items")) {
            EXPECT_EQ(catalogue->manage_urbanpiper_items(), "Manage UrbanPiper Items");
        }
        // The loop covers constants only; this samples the same fallback for a message with a
        // parameter.
        if (!own.contains("hold_order_created_with_id")) {
            EXPECT_EQ(catalogue->hold_order_created_with_id("7"), "Order 7 has been placed on hold.");
        }
    }
}
