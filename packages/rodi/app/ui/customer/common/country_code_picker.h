#pragma once

// The dial-code picker at the start of a phone field, in its least form: a
// short fixed list of countries, each with its dial code (without "+") and
// two-letter ISO code. Choosing one reports it.

#include <functional>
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
    // The store's country, read from the chain's currency ("INR" gives
    // India); India when the currency names none of the list.
    static CountryPickerValue defaultValueForCurrentStore();
    // The country of a dial code ("+91" or "91"); the store's default for
    // one that is not in the list.
    static CountryPickerValue defaultValueForPhoneCode(const QString& phoneCode);

private:
    std::function<void(const CountryPickerValue&)> onChanged_;
    bool quiet_ = false;
};

}  // namespace rodi
