#pragma once

// The country chooser in front of every customer phone field. Closed, it
// shows the chosen country's flag (when a colour-emoji font can draw it) and
// dial code; tapped, it opens a searchable country dialog. Its static
// functions give the default country of a phone field. A dial code that
// several countries share resolves to the store's country when it is one of
// them, else to the first of them in the list.

#include <functional>
#include <optional>

#include <QPushButton>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zt_core {
struct CountryEntry;
}

namespace rodi {

struct CountryPickerValue {
    QString dialCode;  // "91"
    QString isoCode;   // "IN"
    bool operator==(const CountryPickerValue&) const = default;
};

class CountryCodePicker : public QPushButton {
    Q_OBJECT
public:
    CountryCodePicker(CountryPickerValue initial, std::function<void(const CountryPickerValue&)> onChanged,
                      QWidget* parent = nullptr);

    CountryPickerValue value() const { return value_; }
    // Shows `value` without reporting it.
    void setValue(const CountryPickerValue& value);
    // The text of the closed look ("+91").
    QString shownDialCode() const;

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
    // empty or unknown one. A shared code gives the signed-in store's country
    // when it has the code, else the first country in the list.
    static CountryPickerValue defaultValueForPhoneCode(const std::optional<QString>& phoneCode);
    // The same with the store's two-letter code given.
    static CountryPickerValue defaultValueForPhoneCode(const std::optional<QString>& phoneCode,
                                                       const QString& storeIsoCode);
    // Whether flags can be drawn: a colour-emoji font is installed.
    static bool canDrawFlags();

private:
    QCoro::Task<void> choose();
    void refreshLook();

    CountryPickerValue value_;
    std::function<void(const CountryPickerValue&)> onChanged_;
    QLabel* flag_ = nullptr;
    QLabel* dial_ = nullptr;
    bool choosing_ = false;
};

// The dialog the picker opens: "Select Country", a search field, India as
// favourite, then every country. Enter or a click picks the current row and
// closes the dialog with its two-letter code; the close button or Escape with
// nothing.
class CountryPickerDialog : public QWidget {
    Q_OBJECT
public:
    explicit CountryPickerDialog(const QString& currentIso, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListWidget* list() const { return list_; }
    // The two-letter codes of the rows shown, favourite first.
    QStringList shownCodes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(const QString& text);
    void pickCurrent();

    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace rodi
