/*
 * Turns stored preferences into the rows of a settings list. Values are read and normalised key by
 * key, then classified for display or flattened to text for searching. The key list drives both
 * the reading and the listing, while a separate catalogue supplies names and descriptions. Apart
 * from tables built once and the log, nothing is kept between calls: the caller holds the values
 * and passes them back in.
 */
#include "rodi/domain/settings/hardware/hardware_setting_rules.h"

#include <algorithm>

#include "zt_core/locale/language_prefs.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kManualCard = QStringLiteral("enableManualCardPayment");
const QString kOnlineOrder = QStringLiteral("enableOnlineOrder");
const QString kScanMode = QStringLiteral("enableScanModeUI");

// Text form shared by the log, the number-free display cases and the search. The last branch takes
// whatever is not a bool, integer, double or string and relies on join(), so it serves the string
// list: "a" and "b" become "[a, b]". A new alternative in the variant would land there and fail to
// compile unless it has a matching join().
QString rawText(const HardwareSettingValue& value) {
    if (!value) return QStringLiteral("null");
    return std::visit(
        [](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<V, qint64>) return QString::number(v);
            else if constexpr (std::is_same_v<V, double>) return QString::number(v);
            else if constexpr (std::is_same_v<V, QString>) return v;
            else return QLatin1Char('[') + v.join(QStringLiteral(", ")) + QLatin1Char(']');
        },
        *value);
}

}  // namespace

// The order here is that of reading and logging; the visible list is sorted separately. A key
// added here appears in the list by itself, but under its raw key and without a description until
// the catalogue has an entry for it.
const QStringList& hardwareSettingReadKeys() {
    static const QStringList keys{
        "enableCounterManagement", "enableOnlineBillingOnly", "manageStoreAndBatch", "enableMandatorySyncOnDayOpen",
        "customOrderPrefix", "enableRecordPaymentPI", "enableManualCardPayment", "sendOtpOnCreditNotePayment",
        "allowOpenItem", "enableGSTValidation", "showBillingUserOnPayment", "enableProformaInvoice", "enableStockAlert",
        "customRefundOrderPrefix", "showZeroQuantityProducts", "mandateCustomerInfoInOrder", "disableAutomaticPrint",
        "disablePartialOrderCancellation", "sendOTPOnCreditNoteRedemption", "optionalBatchOpen", "enableCashDeclaration",
        "enableCashDeclarationOnBatch", "enableTenderDeclarationOnBatch", "mandateTenderDeclarationOnBatch",
        "enableBankingManagement", "enableValidationOnBatchOpen", "enableValidationOnBatchClose", "enableShiftManagement",
        "enableVoucherValidationAtStore", "disablePartialProductRefund", "enableOneClickOrdering",
        "disableRoundingOfFinalAmount", "disableItemGroupCreationInInvoicing", "enableCashRefundSettlement",
        "enableCreditNoteRefund", "enableCrossStoreCreditNoteRedemption", "enablePreviousDateVoidThroughCreditNote",
        "enableOnlineOrder", "calculateQuantity", "saveVariablePricing", "device_no", "customerDisplayEnabled",
        "enableScanModeUI", "enableKDS", "enableEwaybillForStock", "enableKotPrint", "applyDiscountOnMrp",
        "addCustomerOnline"};
    return keys;
}

// Gives values stored as text the same type as values stored natively, so "1" and the integer 1
// are treated alike later on. For example "007" becomes 7 and "TRUE" becomes true, while "12.5",
// an empty text or a number too large for 64 bits stays text. The manual card default of 0 makes
// that setting show as disabled rather than "Not set" when nothing is stored.
HardwareSettingValue hardwareSettingValueOf(const QString& key, const HardwareSettingValue& stored) {
    if (!stored) return key == kManualCard ? HardwareSettingValue(zt_core::PrefValue(qint64{0})) : std::nullopt;
    if (const auto* text = std::get_if<QString>(&*stored)) {
        bool whole = false;
        const qint64 number = text->toLongLong(&whole);
        if (whole) return zt_core::PrefValue(number);
        const QString lower = text->toLower();
        if (lower == u"true") return zt_core::PrefValue(true);
        if (lower == u"false") return zt_core::PrefValue(false);
    }
    return stored;
}

// The result holds an entry for each key in the list, so a missing value shows up as an empty
// optional and not as an absent key.
HardwareSettingValues readHardwareSettingValues(const zt_core::AppPreference& preferences) {
    HardwareSettingValues values;
    std::map<QString, QString> failures;
    for (const QString& key : hardwareSettingReadKeys()) {
        try {
            values[key] = hardwareSettingValueOf(key, preferences.getDynamic(key));
        } catch (const std::exception& e) {
            // One unreadable key does not stop the others. It gets no value, and this holds for
            // the manual card key too: its default of 0 applies to a value that is absent, not to
            // a read that throws.
            values[key] = std::nullopt;
            failures[key] = QString::fromUtf8(e.what());
        }
    }
    auto& log = zt_logging::LogEngine::instance();
    // Logged in a second pass, after all the reads, with one line per key: either the error or the
    // normalised value, where an empty one is written as "null".
    for (const QString& key : hardwareSettingReadKeys()) {
        if (const auto failed = failures.find(key); failed != failures.end()) {
            log.debug(QStringLiteral("Pref read error for key=%1: %2").arg(key, failed->second), QStringLiteral("HardwareSettingPage"));
        } else {
            log.debug(QStringLiteral("Pref read: key=%1, value=%2").arg(key, rawText(values[key])), QStringLiteral("HardwareSettingPage"));
        }
    }
    return values;
}

// Accepts raw values as well as normalised ones, which is why the texts "1" and "true" are
// recognised next to the integer and the bool. Only 1 and 0 count as switches: the integer 2 is
// shown as the number "2". Doubles and lists fall through to the last line, so a double 1.0 is
// shown as the text "1", not as "Enabled".
ShownSettingValue shownSettingValue(const HardwareSettingValue& value) {
    if (!value) return {ShownSettingKind::notSet, QStringLiteral("Not set")};
    const ShownSettingValue on{ShownSettingKind::enabled, QStringLiteral("Enabled")};
    const ShownSettingValue off{ShownSettingKind::disabled, QStringLiteral("Disabled")};
    if (const auto* flag = std::get_if<bool>(&*value)) return *flag ? on : off;
    if (const auto* number = std::get_if<qint64>(&*value)) {
        if (*number == 1) return on;
        if (*number == 0) return off;
        return {ShownSettingKind::number, QString::number(*number)};
    }
    if (const auto* text = std::get_if<QString>(&*value)) {
        const QString lower = text->toLower();
        if (lower == u"true" || lower == u"1") return on;
        if (lower == u"false" || lower == u"0") return off;
    }
    return {ShownSettingKind::text, settingValueText(value)};
}

// Unlike the log form, no value gives an empty text here, so searching for "null" does not bring
// up the settings that are unset.
QString settingValueText(const HardwareSettingValue& value) { return value ? rawText(value) : QString(); }

std::optional<SettingCatalogueEntry> settingCatalogueEntry(const QString& key) {
    static const std::map<QString, SettingCatalogueEntry> catalogue{
        {"addCustomerOnline", {"Add Customer Online", "Create new customers on the server while billing."}},
        {"allowOpenItem", {"Allow Open Item", "Allow adding items not present in catalog."}},
        {"applyDiscountOnMrp", {"Discount On MRP", "Enable Discount on MRP for calculate discount"}},
        {"calculateQuantity", {"Calculate Quantity", "For non-piece items, enter the total amount and qty is back-calculated (qty = total / rate)."}},
        {"customOrderPrefix", {"Order Prefix", "Custom prefix for order numbers."}},
        {"customRefundOrderPrefix", {"Refund Prefix", "Custom prefix for refund orders."}},
        {"device_no", {"Device ID", "Identifier for this device."}},
        {"disableAutomaticPrint", {"Disable Auto Print", "Disable automatic printing of receipts."}},
        {"disableItemGroupCreationInInvoicing", {"Disable Item Group Creation in Invoicing", "Disable manual item group creation during invoicing."}},
        {"disablePartialOrderCancellation", {"Disable Partial Cancel", "Disallow partial order cancellations."}},
        {"disablePartialProductRefund", {"Disable Partial Product Refund", "Disallow partial refunds for individual products."}},
        {"disableRoundingOfFinalAmount", {"Disable Rounding of Final Amount", "Disable automatic rounding of the final amount."}},
        {"enableBankingManagement", {"Banking Management", "Enable till management (add/withdraw money) during a shift."}},
        {"enableCashDeclaration", {"Cash Declaration", "Enable the cash declaration feature."}},
        {"enableCashDeclarationOnBatch", {"Cash Declaration on Batch", "Show cash declaration during batch open/close."}},
        {"enableCashRefundSettlement", {"Cash Refund Settlement", "Enable cash refund settlement."}},
        {"enableCounterManagement", {"Counter Management", "Enable management of counters for operations."}},
        {"enableCreditNoteRefund", {"Credit Note Refund", "Enable refunds using credit notes."}},
        {"enableCrossStoreCreditNoteRedemption", {"Cross-Store Credit Note Redemption", "Allow redeeming credit notes across different stores."}},
        {"enableEwaybillForStock", {"Enable Eway Bill for Stock", "Enable Eway Bill generation for stock transactions."}},
        {"enableGSTValidation", {"GST Validation", "Enable validation of GST numbers."}},
        {"enableKDS", {"Enable KDS", "Enable Kitchen Display System integration."}},
        {"enableKotPrint", {"Enable KOT Print", "Enable KOT printing for orders."}},
        {"enableMandatorySyncOnDayOpen", {"Mandatory Sync on Day Open", "Force sync at day open."}},
        {"enableManualCardPayment", {"Manual Card Payment", "Allow card payment manually without terminal."}},
        {"enableOneClickOrdering", {"One Click Ordering", "Enable one click ordering for faster checkout."}},
        {"enableOnlineBillingOnly", {"Online Billing", "If online billing is enabled then only order will create when internet is available"}},
        {"enablePreviousDateVoidThroughCreditNote", {"Previous Date Void Through Credit Note", "Allow voiding previous date transactions through credit notes."}},
        {"enableProformaInvoice", {"Proforma Invoice", "Enable creating proforma invoices."}},
        {"enableRecordPaymentPI", {"Record Payment PI", "Record payments for proforma invoices."}},
        {"enableScanModeUI", {"Scan Mode Billing", "Tabular, scan/search-first billing surface for large-SKU outlets. Only takes effect on desktop / large screens."}},
        {"enableShiftManagement", {"Shift Management", "Enable shift management for staff."}},
        {"enableStockAlert", {"Stock Alerts", "Enable alerts for low stock levels."}},
        {"enableTenderDeclarationOnBatch", {"Tender Declaration on Batch", "Show the denomination breakdown grid in cash declaration."}},
        {"enableValidationOnBatchClose", {"Validation on Batch Close", "Validate declared cash against system amount at batch close."}},
        {"enableValidationOnBatchOpen", {"Validation on Batch Open", "Validate declared cash against system amount at batch open."}},
        {"enableVoucherValidationAtStore", {"Enable Voucher Validation", "Enable voucher validation at store levelon payment"}},
        {"manageStoreAndBatch", {"Manage Store & Batch", "Enable store and batch related settings."}},
        {"mandateCustomerInfoInOrder", {"Mandate Customer Info", "Require customer information on orders."}},
        {"mandateTenderDeclarationOnBatch", {"Mandate Tender Declaration", "Make the tender declaration mandatory on batch."}},
        {"optionalBatchOpen", {"Optional Batch Open", "Allow optional batch selection when opening."}},
        {"saveVariablePricing", {"Save Variable Pricing", "Persist the cashier's rate override against the line item."}},
        {"sendOTPOnCreditNoteRedemption", {"OTP on Credit Note Redemption", "Send OTP when redeeming credit notes."}},
        {"sendOtpOnCreditNotePayment", {"OTP on Credit Note Payment", "Send OTP when payment against credit note is done."}},
        {"showBillingUserOnPayment", {"Show Billing User", "Display billing user on the payment screen."}},
        {"showZeroQuantityProducts", {"Show Zero Quantity", "Display products even when quantity is zero."}},
    };
    // The lookup is exact, capitals included, and the keys are not spelled uniformly: compare
    // "sendOtpOnCreditNotePayment" with "sendOTPOnCreditNoteRedemption". A miss is a normal
    // result, which settingDisplayName() covers by falling back to the key.
    const auto found = catalogue.find(key);
    if (found == catalogue.end()) return std::nullopt;
    return found->second;
}

QString settingDisplayName(const QString& key) {
    const auto entry = settingCatalogueEntry(key);
    return entry ? entry->name : key;
}

QString settingsSearchQuery(const QString& typed) { return typed.trimmed().toLower(); }

// Expects a query already passed through settingsSearchQuery(): the searched text is in lower
// case, so a raw "GST" would match nothing, while "gst" finds "enableGSTValidation". An empty
// query keeps every key that is otherwise listed.
QStringList listedSettingKeys(const HardwareSettingValues& values, const QString& query, bool scanModeAvailable) {
    QStringList keys = hardwareSettingReadKeys();
    // The online order flag is read and logged with the rest but is not listed. The removal works
    // on a copy, so the shared key list keeps its order. In the sort below "enableKDS" comes
    // before "enableKotPrint", since "D" (68) is lower than "o" (111).
    keys.removeAll(kOnlineOrder);
    // By code point: capitals before small letters.
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    QStringList out;
    for (const QString& key : keys) {
        // Tested before the search, so no query can bring the scan mode setting back when it is
        // unavailable.
        if (key == kScanMode && !scanModeAvailable) continue;
        if (!query.isEmpty()) {
            // The query must occur as one unbroken piece of the joined text, though it may run
            // across two parts: "prefix order" matches "customorderprefix order prefix". The value
            // takes part in its stored form, not as displayed, so a flag stored as "1" contributes
            // "1" and not "Enabled". A key without a catalogue entry or value is still searched by
            // what it has.
            const auto entry = settingCatalogueEntry(key);
            const auto value = values.find(key);
            const QString haystack = QStringList{key, entry ? entry->name : QString(), entry ? entry->description : QString(),
                                                 value != values.end() ? settingValueText(value->second) : QString()}
                                         .join(QLatin1Char(' '))
                                         .toLower();
            if (!haystack.contains(query)) continue;
        }
        out << key;
    }
    return out;
}

// Both conditions must hold: the one excluded subtype gives false whatever the size of the window.
bool isScanModeAvailable(bool largeWindow, zt_core::IndustrySubType subType) {
    return largeWindow && subType != zt_core::IndustrySubType::dedododi;
}

// The selected code is compared exactly with each option, and the first match decides the text.
QString currentLanguageText(const zt_core::LanguagePrefs& prefs) {
    const std::optional<QString> code = prefs.getSelectedCode();
    if (!code) return QStringLiteral("Not selected");
    for (const zt_core::LanguageOption& option : prefs.getList()) {
        if (option.code != *code) continue;
        // Keeps a name from being repeated or followed by empty brackets: "English" with the
        // English name "English" stays "English", while "Deutsch" with "German" becomes "Deutsch
        // (German)".
        if (option.english.isEmpty() || option.english == option.nativeName) return option.nativeName;
        return option.nativeName + QStringLiteral(" (") + option.english + QLatin1Char(')');
    }
    // A selected code that the list does not contain is still shown, so it can be told apart from
    // no selection.
    return *code;
}

}  // namespace rodi
