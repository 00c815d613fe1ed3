#include "rodi/app/ui/customer/common/country_code_picker.h"

#include <map>

#include "zt_auth/session/session_manager.h"

namespace rodi {

namespace {

struct CountryRow {
    CountryPickerValue value;
    const char* currency;
    const char* alpha3;
};

const std::vector<CountryRow>& countryRows() {
    static const std::vector<CountryRow> rows = {
        {{"91", "IN"}, "INR", "IND"},  {{"971", "AE"}, "AED", "ARE"}, {{"966", "SA"}, "SAR", "SAU"},
        {{"974", "QA"}, "QAR", "QAT"}, {{"965", "KW"}, "KWD", "KWT"}, {{"968", "OM"}, "OMR", "OMN"},
        {{"973", "BH"}, "BHD", "BHR"}, {{"65", "SG"}, "SGD", "SGP"},  {{"60", "MY"}, "MYR", "MYS"},
        {{"977", "NP"}, "NPR", "NPL"}, {{"94", "LK"}, "LKR", "LKA"},  {{"880", "BD"}, "BDT", "BGD"},
        {{"44", "GB"}, "GBP", "GBR"},  {{"1", "US"}, "USD", "USA"},   {{"61", "AU"}, "AUD", "AUS"},
        {{"234", "NG"}, "NGN", "NGA"}, {{"233", "GH"}, "GHS", "GHA"}, {{"254", "KE"}, "KES", "KEN"},
        {{"251", "ET"}, "ETB", "ETH"}, {{"27", "ZA"}, "ZAR", "ZAF"},
    };
    return rows;
}

}  // namespace

const std::vector<CountryPickerValue>& CountryCodePicker::countries() {
    static const std::vector<CountryPickerValue> values = [] {
        std::vector<CountryPickerValue> out;
        for (const CountryRow& row : countryRows()) out.push_back(row.value);
        return out;
    }();
    return values;
}

namespace {

bool countryPickerKnowsCode(const QString& iso) {
    for (const CountryRow& row : countryRows()) {
        if (row.value.isoCode == iso) return true;
    }
    return false;
}

// The store defaults' own table of names, then a two-letter code as is, then
// a three-letter code.
std::optional<QString> countryPickerIsoFromName(const std::optional<QString>& name) {
    const QString text = name.value_or(QString()).trimmed().toUpper();
    if (text.isEmpty()) return std::nullopt;
    if (text.size() == 2 && countryPickerKnowsCode(text)) return text;
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"INDIA", "IN"},        {"NIGERIA", "NG"},
        {"GHANA", "GH"},        {"KENYA", "KE"},
        {"ETHIOPIA", "ET"},     {"SOUTH AFRICA", "ZA"},
        {"SAUDI ARABIA", "SA"}, {"UNITED ARAB EMIRATES", "AE"},
        {"UAE", "AE"},          {"UNITED KINGDOM", "GB"},
        {"UK", "GB"},           {"UNITED STATES", "US"},
        {"UNITED STATES OF AMERICA", "US"}, {"USA", "US"},
    };
    for (const auto& [countryName, code] : table) {
        if (text == QLatin1String(countryName)) return QString::fromLatin1(code);
    }
    if (text.size() == 3) {
        for (const CountryRow& row : countryRows()) {
            if (text == QLatin1String(row.alpha3)) return row.value.isoCode;
        }
    }
    return std::nullopt;
}

std::optional<QString> countryPickerIsoFromCurrency(const std::optional<QString>& currency) {
    const QString text = currency.value_or(QString()).trimmed().toUpper();
    if (text.size() < 2) return std::nullopt;
    const QString iso = text.left(2);
    if (!countryPickerKnowsCode(iso)) return std::nullopt;
    return iso;
}

}  // namespace

CountryPickerValue CountryCodePicker::defaultValueForCurrentStore() {
    const auto& session = zt_auth::SessionManager::instance();
    if (const auto& meta = session.cachedMeta()) return defaultValueForStore(meta->store.country, std::nullopt);
    return defaultValueForStore(std::nullopt, QStringLiteral("INR"));
}

CountryPickerValue CountryCodePicker::defaultValueForStore(const std::optional<QString>& countryName,
                                                           const std::optional<QString>& currencyCode) {
    std::optional<QString> iso = countryPickerIsoFromName(countryName);
    if (!iso) iso = countryPickerIsoFromCurrency(currencyCode);
    return iso ? defaultValueForCountryCode(*iso) : defaultValueForCurrentLocale();
}

CountryPickerValue CountryCodePicker::defaultValueForCountryCode(const QString& isoCode) {
    const QString iso = isoCode.trimmed().isEmpty() ? QStringLiteral("IN") : isoCode.trimmed().toUpper();
    for (const CountryPickerValue& value : countries()) {
        if (value.isoCode == iso) return value;
    }
    return defaultValueForCurrentLocale();
}

CountryPickerValue CountryCodePicker::defaultValueForCurrentLocale() { return countries().front(); }

CountryPickerValue CountryCodePicker::defaultValueForPhoneCode(const std::optional<QString>& phoneCode) {
    QString code = phoneCode.value_or(QString());
    if (const qsizetype plus = code.indexOf(u'+'); plus >= 0) code.remove(plus, 1);
    code = code.trimmed();
    if (code.isEmpty()) return defaultValueForCurrentLocale();
    for (const CountryPickerValue& value : countries()) {
        if (value.dialCode == code) return value;
    }
    return defaultValueForCurrentLocale();
}

CountryCodePicker::CountryCodePicker(CountryPickerValue initial,
                                     std::function<void(const CountryPickerValue&)> onChanged, QWidget* parent)
    : QComboBox(parent), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("countryCodePicker"));
    setFixedWidth(96);
    for (const CountryPickerValue& value : countries()) {
        addItem(QStringLiteral("%1 +%2").arg(value.isoCode, value.dialCode), value.isoCode);
    }
    setValue(initial);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!quiet_ && onChanged_) onChanged_(value());
    });
}

CountryPickerValue CountryCodePicker::value() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(countries().size())) return countries().front();
    return countries()[static_cast<std::size_t>(index)];
}

void CountryCodePicker::setValue(const CountryPickerValue& value) {
    quiet_ = true;
    const int index = findData(value.isoCode);
    setCurrentIndex(index >= 0 ? index : 0);
    quiet_ = false;
}

}  // namespace rodi

#include "moc_country_code_picker.cpp"
