#pragma once

// The billing and shipping address cards of the add/edit customer page. An
// address is optional as a whole; once any part is filled in, the parts that
// belong together become required. A valid PIN code offers its post offices,
// and choosing one fills city, country and (through the state list of that
// country) the state. The form stays alive while its card is closed, so its
// texts can be read and written at any time.

#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/customers/add_customer_rules.h"
#include "zt_core/models/customer/postal_address_response.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace rodi {

class CustomerFormField;
class GetPostalAddressCubit;
class GetStateCubit;

class ShippingAddressForm : public QWidget {
    Q_OBJECT
public:
    // Both holders belong to the page; the two cards share them.
    ShippingAddressForm(const QString& name, GetStateCubit* states, GetPostalAddressCubit* postal, QWidget* parent = nullptr);

    void setAddress(const AddressSectionData& address);
    AddressSectionData getAllData() const;
    bool validate();
    void setFormEnabled(bool enabled);

    QListWidget* suggestions() const { return suggestions_; }
    QComboBox* stateDropDown() const { return stateBox_; }

private:
    QCoro::Task<void> lookUpPincode(QString pin);
    void choosePostOffice(const zt_core::PostalAddress& office);
    void onStates();
    QString stateText() const;
    void setStateText(const QString& text);

    QPointer<GetStateCubit> states_;
    QPointer<GetPostalAddressCubit> postal_;
    CustomerFormField* line1_ = nullptr;
    CustomerFormField* line2_ = nullptr;
    CustomerFormField* pincode_ = nullptr;
    CustomerFormField* city_ = nullptr;
    CustomerFormField* state_ = nullptr;
    CustomerFormField* country_ = nullptr;
    QStackedWidget* stateStack_ = nullptr;
    QComboBox* stateBox_ = nullptr;
    QListWidget* suggestions_ = nullptr;
    std::vector<zt_core::PostalAddress> offices_;
    std::optional<zt_core::PostalAddress> chosenOffice_;
    std::optional<qint64> addressId_;
    std::vector<zt_core::StateData> stateList_;
    bool quietStateBox_ = false;
};

class ShippingAddressExpansionFrom : public QWidget {
    Q_OBJECT
public:
    ShippingAddressExpansionFrom(const QString& name, const QString& title, bool initiallyExpanded,
                                 GetStateCubit* states, GetPostalAddressCubit* postal, QWidget* parent = nullptr);

    ShippingAddressForm* form() const { return form_; }
    void expand();
    void collapse();
    bool isExpanded() const { return expanded_; }
    // A card that becomes disabled collapses; its header then takes no taps.
    void setCardEnabled(bool enabled);

private:
    void refreshHeader();

    ShippingAddressForm* form_ = nullptr;
    QPushButton* header_ = nullptr;
    QString title_;
    bool expanded_ = false;
    bool enabled_ = true;
};

}  // namespace rodi
