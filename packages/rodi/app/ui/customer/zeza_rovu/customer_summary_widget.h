#pragma once

// The customer panel of a table's cart: picks the order's customer by phone
// from the local customers, or creates one on the back office in one step,
// and hands the result to the page; it stores nothing itself. Customer
// details never reach a log line from here.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/customer/common/country_code_picker.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/search_customer_result.h"
#include "zt_core/models/customer/selected_customer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zt_widgets {
class ErrorText;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class CreateCustomerUseCase;
class GetCustomerUseCase;
class SearchCustomerUseCase;

// The three field checks of the panel's form; none is a pass.
std::optional<QString> customerPanelPhoneError(const QString& phone, const std::optional<QString>& rejectedPhone,
                                               const std::optional<QString>& countryError);
std::optional<QString> customerPanelNameError(const QString& name);
std::optional<QString> customerPanelEmailError(const QString& email);
// A company with a GST number: its `shouldValidateGst`.
bool isCompanyWithGst(const zt_core::CustomerDetail& detail);

class CustomerSummaryWidget : public QWidget {
    Q_OBJECT
public:
    using Submit = std::function<void(const zt_core::SelectedCustomer& customer, bool shouldValidateGst)>;
    struct Services {
        std::shared_ptr<SearchCustomerUseCase> search;
        std::shared_ptr<GetCustomerUseCase> get;
        std::shared_ptr<CreateCustomerUseCase> create;
        // The full customer form ("Add More Details / Edit Customer Info")
        // with the current customer; the saved record or none. Without it
        // the link is off.
        std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(std::optional<zt_core::SelectedCustomer>)>
            editCustomer;
    };

    // Use cases not given are the locator's.
    CustomerSummaryWidget(std::optional<zt_core::SelectedCustomer> customer, Submit onSubmit, Services services = {},
                          QWidget* parent = nullptr);

    // The page's customer changed while the panel is shown.
    void setCustomer(std::optional<zt_core::SelectedCustomer> customer);

    // "Add Customer".
    QCoro::Task<void> submit();
    QCoro::Task<void> chooseSuggestion(zt_core::SearchCustomerResult suggestion);
    QCoro::Task<void> openMoreDetails();
    // The two type-ahead lists (empty below 4 phone characters and below 2
    // trimmed name characters); each value a SearchCustomerResult.
    QCoro::Task<QVariantList> phoneSuggestions(QString text);
    QCoro::Task<QVariantList> nameSuggestions(QString text);
    // Runs the field checks and shows their messages; true when all pass.
    bool validateForm();

    QLineEdit* phoneEdit() const;
    QLineEdit* nameEdit() const;
    QLineEdit* emailEdit() const { return email_; }
    zt_widgets::SearchField* phoneField() const { return phone_; }
    zt_widgets::SearchField* nameField() const { return name_; }
    CountryCodePicker* countryPicker() const { return picker_; }
    QLabel* phoneError() const;
    QLabel* nameError() const;
    QLabel* emailError() const;
    QPushButton* addButton() const { return add_; }
    QPushButton* moreDetailsLink() const { return more_; }
    const std::optional<zt_core::SelectedCustomer>& currentCustomer() const { return current_; }
    CountryPickerValue selectedCountry() const { return country_; }

private:
    void fillFrom(const zt_core::SelectedCustomer& customer, bool withEmail);
    void setCountry(const CountryPickerValue& value);
    void clearCountryError();
    QCoro::Task<QVariantList> suggestionsFor(QString text);
    // A record, or the search result's own fields when the record is gone.
    QCoro::Task<std::pair<zt_core::SelectedCustomer, bool>> customerOf(zt_core::SearchCustomerResult result);
    void submitDetail(const zt_core::CustomerDetail& detail);

    Submit onSubmit_;
    Services services_;
    std::optional<zt_core::SelectedCustomer> given_;
    std::optional<zt_core::SelectedCustomer> current_;
    bool companyWithGst_ = false;
    CountryPickerValue country_;
    std::optional<QString> countryError_;
    std::optional<QString> rejectedPhone_;

    zt_widgets::SearchField* phone_ = nullptr;
    zt_widgets::SearchField* name_ = nullptr;
    QLineEdit* email_ = nullptr;
    CountryCodePicker* picker_ = nullptr;
    zt_widgets::ErrorText* phoneError_ = nullptr;
    zt_widgets::ErrorText* nameError_ = nullptr;
    zt_widgets::ErrorText* emailError_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton* add_ = nullptr;
};

}  // namespace rodi
