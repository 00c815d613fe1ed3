#pragma once

// The dial-code picker at the start of a phone field, in its least form: a
// short fixed list of countries, each with its dial code (without "+") and
// two-letter ISO code. Choosing one reports it. A dial code that several
// countries share resolves to the first of them in the list.

#include <functional>
#include <optional>
#include <vector>

#include <QComboBox>
#include <QString>

namespace rodi {

struct CountryPickerValue {
    QString dialCode;  // "91"
    QString isoCode;   // "IN"
    bool operator==(const CountryPickerValue&) const = default;
};

class CountryCodePicker : public QComboBox {
    Q_OBJECT
public:
    CountryCodePicker(CountryPickerValue initial, std::function<void(const CountryPickerValue&)> onChanged,
                      QWidget* parent = nullptr);

    CountryPickerValue value() const;
    // Shows `value` without reporting it.
    void setValue(const CountryPickerValue& value);

    static const std::vector<CountryPickerValue>& countries();
    // The signed-in store's country: its outlet address country when the
    // session's records are loaded, else the currency "INR".
    static CountryPickerValue defaultValueForCurrentStore();
    // The country a store's name gives ("India", "IN", "UAE", "GBR"...), else
    // its currency's first two letters, else India.
    static CountryPickerValue defaultValueForStore(const std::optional<QString>& countryName,
                                                   const std::optional<QString>& currencyCode);
    // The country of a two-letter code; India for a blank or unknown one.
    static CountryPickerValue defaultValueForCountryCode(const QString& isoCode);
    // India, whatever the device's locale.
    static CountryPickerValue defaultValueForCurrentLocale();
    // The country of a dial code ("+91" or "91"); India for an absent,
    // empty or unknown one.
    static CountryPickerValue defaultValueForPhoneCode(const std::optional<QString>& phoneCode);

private:
    std::function<void(const CountryPickerValue&)> onChanged_;
    bool quiet_ = false;
};

}  // namespace rodi
