// The business profile's two row tables: their labels in order, the values
// they take from the records, this till's counters and the industry names.

#include <gtest/gtest.h>

#include "rodi/domain/business_profile/business_profile_rows.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_l10n/app_localizations.h"
#include "zt_testing/test_support.h"

namespace {

using rodi::DetailRow;

QStringList labelsOf(const std::vector<DetailRow>& rows) {
    QStringList labels;
    for (const DetailRow& row : rows) labels << row.label;
    return labels;
}
QStringList valuesOf(const std::vector<DetailRow>& rows) {
    QStringList values;
    for (const DetailRow& row : rows) values << row.value;
    return values;
}

struct BusinessProfilePrefs {
    BusinessProfilePrefs() {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    ~BusinessProfilePrefs() { zt_core::SharedPrefImpl::close(); }
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

const auto& englishTexts() {
    static const auto texts = zt_l10n::lookupAppLocalizations(QLocale(QStringLiteral("en")));
    return *texts;
}

}  // namespace

TEST(BusinessProfileRows, TheStoreShowsNineRowsInOrder) {
    zt_core::StoreDetail store;
    store.storeId = 11;
    store.storeName = QStringLiteral("Demo <b>Retail</b>");
    store.phone = QStringLiteral("8000000000");
    store.email = QStringLiteral("store@example.com");
    store.addressLine1 = QStringLiteral("12 MG Road");
    store.city = QStringLiteral("Bengaluru");  // the address row is the first line alone
    store.tinNumber = QStringLiteral("TIN-1");
    store.cinNumber = QStringLiteral("CIN-1");
    store.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    store.fssaiNumber = QStringLiteral("FSSAI-9");
    const std::vector<DetailRow> rows = rodi::storeDetailRows(store, englishTexts());
    EXPECT_EQ(labelsOf(rows), (QStringList{"Store ID", "Store Name", "Outlet Phone No.", "Email ID", "Address",
                                           "TIN Number", "CIN Number", "GST Number", "Fssai License No."}));
    EXPECT_EQ(valuesOf(rows), (QStringList{"11", "Demo <b>Retail</b>", "8000000000", "store@example.com",
                                           "12 MG Road", "TIN-1", "CIN-1", "29ABCDE1234F1Z5", "FSSAI-9"}));
}

TEST(BusinessProfileRows, TheChainShowsItsSixteenRowsWithTheTillsCountersAndIndustry) {
    zt_core::ChainDetail chain;
    chain.chainId = 3;
    chain.companyName = QStringLiteral("Sellory Demo Chain");
    chain.brandName = QStringLiteral("Sellory Demo");
    chain.brandPhone = QStringLiteral("9800000000");
    chain.brandEmail = QStringLiteral("demo@example.com");
    chain.regAddLine1 = QStringLiteral("1 Demo Road");
    chain.tinNumber = QStringLiteral("T");
    chain.cinNumber = QStringLiteral("C");
    chain.gstNumber = QStringLiteral("G");
    chain.serviceTaxNumber = QStringLiteral("S");
    chain.brandFssaiNumber = QStringLiteral("F");
    rodi::TillCounters counters{QStringLiteral("OR-11-7-42"), QStringLiteral("INV/42"), 5};
    const zt_core::Industry industry{zt_core::IndustryType::retail, zt_core::IndustrySubType::dedododi};
    const std::vector<DetailRow> rows = rodi::chainDetailRows(chain, counters, industry, englishTexts());
    EXPECT_EQ(labelsOf(rows),
              (QStringList{"Chain ID", "Company Name", "Brand Name", "Outlet Phone No.", "Email ID", "Address",
                           "TIN Number", "CIN Number", "GST Number", "Service Tax No.", "Fssai License No.",
                           "Last Order ID", "Last Invoice No", "Last Refund No", "Industry", "Sub Industry"}));
    EXPECT_EQ(valuesOf(rows), (QStringList{"3", "Sellory Demo Chain", "Sellory Demo", "9800000000", "demo@example.com",
                                           "1 Demo Road", "T", "C", "G", "S", "F", "OR-11-7-42", "INV/42", "5",
                                           "Retail", "Dedododi"}));
}

// What the back office leaves empty, or gives as blanks, reads "-"; a value
// is otherwise shown as given.
TEST(BusinessProfileRows, EmptyValuesReadAsADash) {
    zt_core::StoreDetail store;
    store.storeId = 11;
    store.storeName = QStringLiteral("Demo Retail");
    store.phone = QStringLiteral("   ");
    store.gstNumber = QStringLiteral(" 29ABCDE1234F1Z5");
    EXPECT_EQ(valuesOf(rodi::storeDetailRows(store, englishTexts())),
              (QStringList{"11", "Demo Retail", "-", "-", "-", "-", "-", " 29ABCDE1234F1Z5", "-"}));
    zt_core::ChainDetail chain;
    chain.chainId = 3;
    chain.companyName = QStringLiteral("Sellory Demo Chain");
    const QStringList values = valuesOf(rodi::chainDetailRows(chain, {}, {}, englishTexts()));
    EXPECT_EQ(values.mid(0, 11), (QStringList{"3", "Sellory Demo Chain", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    for (const QString& value : values) EXPECT_FALSE(value.trimmed().isEmpty()) << values.join('|').toStdString();
}

// Each name in lower case with its first letter capitalised.
TEST(BusinessProfileRows, TheIndustryNamesAreInNormalCase) {
    struct Case {
        zt_core::IndustryType type;
        zt_core::IndustrySubType subType;
        const char* industry;
        const char* subIndustry;
    } cases[] = {
        {zt_core::IndustryType::retail, zt_core::IndustrySubType::dedododi, "Retail", "Dedododi"},
        {zt_core::IndustryType::food, zt_core::IndustrySubType::qsr, "Food", "Qsr"},
        // A store without a sub-type shows the value's own name.
        {zt_core::IndustryType::spa, zt_core::IndustrySubType::undefined, "Spa", "Undefined"},
        {zt_core::IndustryType::electronic, zt_core::IndustrySubType::undefined, "Electronic", "Undefined"},
    };
    for (const Case& c : cases) {
        const std::vector<DetailRow> rows = rodi::chainDetailRows({}, {}, {c.type, c.subType}, englishTexts());
        ASSERT_EQ(rows.size(), 16u);
        EXPECT_EQ(rows[14].value, c.industry);
        EXPECT_EQ(rows[15].value, c.subIndustry);
    }
}

TEST(BusinessProfileRows, TheCountersComeFromThePreferencesWithTheirDefaultsOnAFreshTill) {
    BusinessProfilePrefs prefs;
    const rodi::TillCounters fresh = rodi::TillCounters::current();
    EXPECT_EQ(fresh.lastOrderId, "-");
    EXPECT_EQ(fresh.lastInvoiceId, "-");
    EXPECT_EQ(fresh.lastRefundNumber, 0);
    const std::vector<DetailRow> rows = rodi::chainDetailRows({}, fresh, {}, englishTexts());
    EXPECT_EQ(rows[11].value, "-");
    EXPECT_EQ(rows[12].value, "-");
    EXPECT_EQ(rows[13].value, "0");

    prefs.prefs->putString(QStringLiteral("lastOrderID"), QStringLiteral("OR-9"));
    prefs.prefs->putString(QStringLiteral("lastInvoiceID"), QStringLiteral("INV-9"));
    prefs.prefs->putInt(QStringLiteral("lastRefundOrderID"), 12);
    const rodi::TillCounters used = rodi::TillCounters::current();
    EXPECT_EQ(used.lastOrderId, "OR-9");
    EXPECT_EQ(used.lastInvoiceId, "INV-9");
    EXPECT_EQ(used.lastRefundNumber, 12);
}
