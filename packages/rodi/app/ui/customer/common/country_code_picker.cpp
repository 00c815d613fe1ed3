#include "rodi/app/ui/customer/common/country_code_picker.h"

#include <map>

#include "zt_auth/session/session_manager.h"

namespace rodi {

namespace {

struct CountryRow {
    CountryPickerValue value;
    const char* currency;
};

const std::vector<CountryRow>& countryRows() {
    static const std::vector<CountryRow> rows = {
        {{"91", "IN"}, "INR"}, {{"971", "AE"}, "AED"}, {{"966", "SA"}, "SAR"}, {{"974", "QA"}, "QAR"},
        {{"965", "KW"}, "KWD"}, {{"968", "OM"}, "OMR"}, {{"973", "BH"}, "BHD"}, {{"65", "SG"}, "SGD"},
        {{"60", "MY"}, "MYR"},  {{"977", "NP"}, "NPR"}, {{"94", "LK"}, "LKR"},  {{"880", "BD"}, "BDT"},
        {{"44", "GB"}, "GBP"},  {{"1", "US"}, "USD"},   {{"61", "AU"}, "AUD"},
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

CountryPickerValue CountryCodePicker::defaultValueForCurrentStore() {
    const QString currency = zt_auth::SessionManager::instance().currencyCode().trimmed().toUpper();
    for (const CountryRow& row : countryRows()) {
        if (currency == QLatin1String(row.currency)) return row.value;
    }
    return countryRows().front().value;
}

CountryPickerValue CountryCodePicker::defaultValueForPhoneCode(const QString& phoneCode) {
    QString code = phoneCode.trimmed();
    if (code.startsWith(u'+')) code.remove(0, 1);
    for (const CountryPickerValue& value : countries()) {
        if (value.dialCode == code) return value;
    }
    return defaultValueForCurrentStore();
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
