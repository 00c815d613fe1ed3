#pragma once

// The form sections of the add/edit customer page: the customer type switch,
// the individual's own data, the company with its contact person, and the
// optional details. The page prefills each section, validates it on save
// (typing never validates; input filters only restrict characters and
// length) and reads its values with getAllData.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/customer/common/country_code_picker.h"
#include "rodi/domain/customers/add_customer_rules.h"
#include "zt_core/models/customer/customer_type.h"
#include "zt_core/models/customer/selected_customer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace rodi {

class GetGstDetailsCubit;

// A labelled line edit with its error line; the error shows only what the
// last validation set.
class CustomerFormField : public QWidget {
    Q_OBJECT
public:
    CustomerFormField(const QString& name, const QString& label, bool required, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return edit_; }
    QLabel* errorLabel() const { return error_; }
    // Puts `leading` (a country picker) before the field.
    void setLeading(QWidget* leading);
    // Shows the message under the field, or nothing; answers whether it passed.
    bool showError(const std::optional<QString>& message);
    QString text() const;
    void setText(const QString& text);

private:
    QLineEdit* edit_ = nullptr;
    QLabel* error_ = nullptr;
};

// The stored customers whose name or phone holds what was typed into a phone
// field, offered under it from the sixth character on; choosing one hands its
// name and phone to the section.
class PhoneSuggestions : public QListWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const QString& name, const QString& phone)>;
    PhoneSuggestions(QLineEdit* phone, Choose choose, QWidget* parent = nullptr);

private:
    QCoro::Task<void> lookUp(QString text);

    QPointer<QLineEdit> phone_;
    Choose choose_;
};

// "Customer Type": Individual or Company. The owner sets the selected type when
// its layout changes; the selection is not made anew, so that no replaced copy
// lingers, still clickable, until its deferred deletion.
class CustomerTypeSelection : public QWidget {
    Q_OBJECT
public:
    CustomerTypeSelection(zt_core::CustomerType selected, std::function<void(zt_core::CustomerType)> onChanged,
                          QWidget* parent = nullptr);
    void setSelected(zt_core::CustomerType selected);

private:
    zt_core::CustomerType selected_;
    std::vector<std::pair<zt_core::CustomerType, QRadioButton*>> buttons_;
};

// The individual's name, phone, e-mail, gender and marketing consent.
class CustomerForm : public QWidget {
    Q_OBJECT
public:
    // `displayEnabled`: whether the customer-facing display is on (the
    // consent is then required of a new customer).
    explicit CustomerForm(std::function<bool()> displayEnabled, QWidget* parent = nullptr);
    // Sends the display back to the cart or welcome screen; a pending push is dropped.
    ~CustomerForm() override;

    void setCustomer(const zt_core::SelectedCustomer& customer);
    // `gender` is the stored text: "MALE" or "FEMALE" selects that button,
    // an empty text keeps the current choice, and any other text leaves both
    // buttons off and is saved as it came unless one is chosen.
    void setCustomerDetail(const QString& email, const QString& fullName, const QString& gender,
                           const QString& phone, const std::optional<QString>& phoneCode);
    // A search text: a phone goes to the phone, a text that is no number to
    // the name, any other number nowhere.
    void setLabel(const std::optional<QString>& label);
    // The form's own checks (name, phone, e-mail).
    bool validate();
    // The country's phone rule, then the form.
    bool validatePhoneOnSave();
    IndividualSectionData getAllData() const;

private:
    std::optional<QString> validatePhone() const;
    void updateSelectedPhone(const CountryPickerValue& value);
    void toggleConsent(bool value);
    void refreshConsentTile();
    // Mirrors the entries onto the customer display 120 ms after the last change.
    void schedulePushToCfd();
    void pushToCfd();

    std::function<bool()> displayEnabled_;
    CustomerFormField* name_ = nullptr;
    CustomerFormField* phone_ = nullptr;
    CustomerFormField* email_ = nullptr;
    CountryCodePicker* picker_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QWidget* consentTile_ = nullptr;
    QCheckBox* consent_ = nullptr;
    QLabel* consentBadge_ = nullptr;
    QLabel* consentLine_ = nullptr;
    std::optional<QString> loadedPhone_;
    std::optional<QString> savePhoneError_;
    std::optional<QString> keptGender_;
    CountryPickerValue selectedPhone_;
    bool consentGiven_ = false;
    QTimer* pushTimer_ = nullptr;
};

// The company's tax number, name, phone and PAN-like number. In a GST market
// a well-formed GSTIN is looked up as soon as it is typed, and a company is
// saved only once its number is confirmed (or was loaded unchanged).
class CompanyForm : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString taxLabel;  // blank: "Tax Number"
        bool strictGstFormat = true;
        QString panLabel;  // blank: "PAN Number"
        bool strictPanFormat = true;
        std::function<bool()> gstValidationOn;  // the store's "enableGSTValidation"
    };
    CompanyForm(Options options, GetGstDetailsCubit* lookup, QWidget* parent = nullptr);

    void setCompany(const QString& name, const QString& gstNumber, const QString& panNumber, const QString& phone,
                    const QString& phoneCode);
    bool validate();
    bool validateGstOnSave();
    bool validatePhoneOnSave();
    std::pair<QString, QString> getPhoneData() const;
    CompanySectionData getAllData() const;

private:
    std::optional<QString> taxNumberMessage() const;
    std::optional<QString> validatePhone();
    void onTaxNumberEdited(const QString& value);
    void onPhoneEdited();
    void requestLookup(const QString& text);
    void onLookupState();
    void updateSelectedPhone(const CountryPickerValue& value);
    bool settingOn() const;

    Options options_;
    QPointer<GetGstDetailsCubit> lookup_;
    CustomerFormField* tax_ = nullptr;
    CustomerFormField* name_ = nullptr;
    CustomerFormField* phone_ = nullptr;
    CustomerFormField* pan_ = nullptr;
    QLabel* taxProgress_ = nullptr;
    CountryCodePicker* picker_ = nullptr;
    std::optional<QString> loadedPhone_;
    std::optional<QString> lastRequested_;
    std::optional<QString> confirmed_;
    std::optional<QString> lookupMessage_;
    std::optional<QString> savePhoneError_;
    std::optional<QString> savePhoneErrorFor_;
    bool phoneErrorShown_ = false;
    CountryPickerValue selectedPhone_;
};

// The one contact person of a company.
class ContactPersonDetail : public QWidget {
    Q_OBJECT
public:
    using CompanyPhoneSource = std::function<std::optional<std::pair<QString, QString>>()>;
    ContactPersonDetail(CompanyPhoneSource companyPhone, QWidget* parent = nullptr);

    void setData(const QString& email, const std::optional<QString>& name = std::nullopt,
                 const std::optional<QString>& phone = std::nullopt,
                 const std::optional<QString>& phoneCode = std::nullopt);
    bool validate();
    bool validatePhoneOnSave();
    ContactPersonData getAllData() const;

private:
    bool isSameAsCompanyPhone() const;
    void updateSelectedPhone(const CountryPickerValue& value);

    CompanyPhoneSource companyPhone_;
    CustomerFormField* name_ = nullptr;
    CustomerFormField* phone_ = nullptr;
    CustomerFormField* email_ = nullptr;
    CountryCodePicker* picker_ = nullptr;
    QCheckBox* sameAs_ = nullptr;
    std::optional<QString> savePhoneError_;
    CountryPickerValue selectedPhone_;
};

// Notes, a PAN-like number, the Aadhaar number and two dates.
class OptionalCustomerForm : public QWidget {
    Q_OBJECT
public:
    OptionalCustomerForm(const QString& panLabel, bool strictPanFormat, QWidget* parent = nullptr);

    void setData(const QString& aadhaar, const std::optional<QString>& anniversary,
                 const std::optional<QString>& dateOfBirth, const std::optional<QString>& notes,
                 const QString& panNumber);
    bool validate();
    OptionalDetailsData getAllData() const;

    // The earliest date either picker offers, and the birth date it opens on.
    static QDate earliestDate() { return QDate(1900, 1, 1); }
    static QDate initialBirthDate(QDate today) { return today.addDays(-9125); }

protected:
    // A tap on a date field opens its picker.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> pickDate(QLineEdit* field, QDate initial);

    bool strictPan_ = true;
    bool hideIdentity_ = false;
    CustomerFormField* notes_ = nullptr;
    CustomerFormField* pan_ = nullptr;
    CustomerFormField* aadhaar_ = nullptr;
    CustomerFormField* dob_ = nullptr;
    CustomerFormField* anniversary_ = nullptr;
};

}  // namespace rodi
