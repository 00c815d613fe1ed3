#pragma once

// The one screen on which a customer is created or changed: an individual or
// a company, with billing and shipping address and optional details. Save
// checks the sections in a fixed order, confirms a duplicate phone or a phone
// change, sends the request to the back office (there is no offline path),
// and closes with the customer as the local tables then hold it.

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_type.h"
#include "zt_core/models/customer/selected_customer.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class CompanyForm;
class ContactPersonDetail;
class CreateCustomerCubit;
class CustomerForm;
class CustomerTypeSelection;
class GetCustomerCubit;
class GetGstDetailsCubit;
class GetPostalAddressCubit;
class GetStateCubit;
class OptionalCustomerForm;
class ShippingAddressExpansionFrom;

// What the page works with; fromLocator() gives the program's own.
struct AddCustomerPageServices {
    // The store's country name; none keeps "India". Empty: the session's store record.
    std::function<QCoro::Task<std::optional<QString>>()> storeCountry;
    // Whether the customer-facing display is on (a new customer's consent is
    // then required). Empty: off.
    std::function<bool()> customerDisplayEnabled;
    // The store's "enableGSTValidation". Empty: the setting.
    std::function<bool()> gstValidationOn;

    static AddCustomerPageServices fromLocator();
};

class AddCustomerPage : public QWidget {
    Q_OBJECT
public:
    // The saved customer, or none when the page is closed without saving. A
    // side sheet on wide windows, a page otherwise.
    static QCoro::Task<std::optional<zt_core::CustomerDetail>> navigate(
        QWidget* context, std::optional<zt_core::AddCustomerParam> param = std::nullopt);
    // The services every later navigate uses (tests; the program keeps the default).
    static AddCustomerPageServices& defaultServices();

    explicit AddCustomerPage(std::optional<zt_core::AddCustomerParam> param, AddCustomerPageServices services,
                             QWidget* parent = nullptr);
    ~AddCustomerPage() override;

    bool isEditing() const { return param_ && param_->customer.has_value(); }
    zt_core::CustomerType customerType() const { return customerType_; }
    QString countryName() const { return countryName_; }
    QString taxNumberLabel() const { return taxLabel_; }

    // The sections on screen; none for those of the other layout.
    CustomerForm* customerForm() const;
    CompanyForm* companyForm() const;
    ContactPersonDetail* contactPersonDetail() const;
    OptionalCustomerForm* optionalForm() const;
    ShippingAddressExpansionFrom* billingCard() const { return billingCard_; }
    ShippingAddressExpansionFrom* shippingCard() const { return shippingCard_; }

    GetCustomerCubit& getCustomer() const { return *getCustomer_; }
    GetGstDetailsCubit& gstDetails() const { return *gstDetails_; }
    CreateCustomerCubit& createCustomer() const { return *createCustomer_; }

private:
    void selectType(zt_core::CustomerType type);
    void rebuildBody();
    QCoro::Task<void> loadCompanyTaxConfiguration();
    bool isVatMarket() const;
    void quickPrefill();
    void prefillCustomerDetail(const zt_core::CustomerDetail& customer);
    void putAddresses(const std::vector<zt_core::CustomerAddress>& addresses);
    void handleSameBillingAsShippingChanged(bool ticked);
    void copyBillingAddressToShipping();
    void refreshCreditCard();
    void onCustomerState();
    void onGstState();
    void onCreateState();
    QCoro::Task<void> handleSave();
    // Whether a stored customer has exactly this phone (trimmed).
    QCoro::Task<bool> findLocalCustomerByPhone(QString phone);

    std::optional<zt_core::AddCustomerParam> param_;
    AddCustomerPageServices services_;
    zt_core::CustomerType customerType_ = zt_core::CustomerType::individual;
    bool sameAsBilling_ = true;
    std::optional<double> creditBalance_;
    bool balanceVisible_ = false;
    QString countryName_ = QStringLiteral("India");
    QString taxLabel_ = QStringLiteral("GST Number");

    GetCustomerCubit* getCustomer_ = nullptr;
    GetStateCubit* states_ = nullptr;
    GetPostalAddressCubit* postal_ = nullptr;
    GetGstDetailsCubit* gstDetails_ = nullptr;
    CreateCustomerCubit* createCustomer_ = nullptr;

    QVBoxLayout* body_ = nullptr;
    QWidget* creditCard_ = nullptr;
    QLabel* creditValue_ = nullptr;
    QPushButton* creditEye_ = nullptr;
    CustomerTypeSelection* typeSelection_ = nullptr;
    QPointer<CustomerForm> customerForm_;
    QPointer<CompanyForm> companyForm_;
    QPointer<ContactPersonDetail> contactForm_;
    QPointer<OptionalCustomerForm> optionalForm_;
    QLabel* optionalCaption_ = nullptr;
    QLabel* contactCaption_ = nullptr;
    ShippingAddressExpansionFrom* billingCard_ = nullptr;
    ShippingAddressExpansionFrom* shippingCard_ = nullptr;
    QCheckBox* sameAsBillingBox_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    bool progressShown_ = false;
    bool saving_ = false;  // a Save press is being handled
    bool prefilled_ = false;  // the edited customer was put into the form
};

}  // namespace rodi
