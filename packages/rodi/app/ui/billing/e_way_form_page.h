#pragma once

// The side page in which the cashier enters an e-way bill: the customer the
// goods go to, the document, the transport and the shipping address. It
// only collects and checks the entries and closes with an
// EWayBillFormDetails, or with nothing from its close button.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/e_way_bill_form_details.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/selected_customer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace rodi {

class GetCustomerCubit;
namespace cart {
class CustomerSearchField;
}  // namespace cart

class EWAyFormPage : public QWidget {
    Q_OBJECT
public:
    // `openerCustomer`: the customer holder the opener already has; the page
    // works on it (a customer chosen or cleared here changes the opener's
    // too) and `initialCustomer` is then ignored. Without one the page has
    // its own, starting with `initialCustomer`. A side sheet 500 px wide on
    // medium and wider windows.
    static QCoro::Task<std::optional<EWayBillFormDetails>> navigate(
        QWidget* context, std::optional<zt_core::SelectedCustomer> initialCustomer = std::nullopt,
        cart::SelectedCustomerCubit* openerCustomer = nullptr);
    // The add-customer page; answers the customer added, none when closed.
    static std::function<QCoro::Task<std::optional<zt_core::SelectedCustomer>>(QWidget*, zt_core::AddCustomerParam)>&
    addCustomerHook();

    // The order detail's "Generate e-way bill" opens this page.
    static void installOrderDetailHook();

    EWAyFormPage(cart::SelectedCustomerCubit* customer, QWidget* parent = nullptr);
    ~EWAyFormPage() override;

    // The text fields by their controller names ("_supplyType" ...).
    QLineEdit* field(const QString& name) const;
    QComboBox* subSupplyType() const { return subSupplyType_; }
    QComboBox* documentType() const { return documentType_; }
    QCheckBox* sameAsCustomer() const { return sameAsCustomer_; }
    cart::SelectedCustomerCubit& customer() const { return *customer_; }
    GetCustomerCubit& getCustomer() const { return *getCustomer_; }
    // The shared customer field of the current build (a new one for every
    // change of the customer).
    cart::CustomerSearchField* customerField() const { return customerField_; }
    // The message shown under a field, empty when none.
    QString fieldError(const QString& name) const;
    std::optional<QDate> transportDocumentDate() const { return pickedDate_; }

    // The date picker's answer (the picker itself is the shared dialog).
    void setTransportDocumentDate(QDate date);
    QCoro::Task<void> selectTransportDocumentDate();
    // "Next": the customer, then every field; closes with the details.
    void handleNext();
    void handleClose();
    // Copies the chosen customer address into the shipping fields.
    void prefillShippingAddress();

private:
    QLineEdit* addField(QVBoxLayout* section, const QString& name, const QString& label, const QString& hint,
                        bool required, const QString& pattern = QString());
    QWidget* buildCustomerSection();
    void rebuildCustomer();
    void handleCustomerState();
    QCoro::Task<void> onAddCustomer(zt_core::AddCustomerParam param);
    bool validate();

    QPointer<cart::SelectedCustomerCubit> customer_;
    std::unique_ptr<cart::SelectedCustomerCubit> ownCustomer_;
    GetCustomerCubit* getCustomer_ = nullptr;
    std::map<QString, QLineEdit*> fields_;
    std::map<QString, QLabel*> errors_;
    std::map<QString, bool> required_;
    QComboBox* subSupplyType_ = nullptr;
    QComboBox* documentType_ = nullptr;
    QLabel* subSupplyError_ = nullptr;
    QLabel* documentTypeError_ = nullptr;
    QCheckBox* sameAsCustomer_ = nullptr;
    QWidget* customerBox_ = nullptr;
    QVBoxLayout* customerLayout_ = nullptr;
    cart::CustomerSearchField* customerField_ = nullptr;
    std::optional<QDate> pickedDate_;
};

}  // namespace rodi
