#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QFrame>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/search_customer_result.h"
#include "zt_core/models/customer/selected_customer.h"

class QLineEdit;

namespace zt_widgets {
class ObservableText;
class SearchField;
}  // namespace zt_widgets

namespace rodi::cart {

// The plain search field above lists: hint "Search", the search icon, an
// optional clear button and filter button.
class SearchBarWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showFilter = false;
        std::function<void()> onFilter;
        bool showClear = false;
        std::function<void(const QString&)> onChanged;
        zt_widgets::ObservableText* controller = nullptr;
        std::function<void(const QString&)> onSubmitted;
    };
    explicit SearchBarWidget(Options options, QWidget* parent = nullptr);
    zt_widgets::SearchField* field() const { return field_; }
    QLineEdit* lineEdit() const;

private:
    zt_widgets::SearchField* field_ = nullptr;
};

// One customer's card: icon, name over phone, and the remove and edit actions.
class CustomerDetailCard : public QFrame {
    Q_OBJECT
public:
    struct Options {
        QString customerName;
        QString customerPhone;
        bool showActions = true;
        bool showDelete = true;
        std::function<void()> onDelete;
        std::function<void()> onEdit;
        bool compact = false;
    };
    explicit CustomerDetailCard(Options options, QWidget* parent = nullptr);
};

// "Add New Customer" (with the "add_customer" shortcut's badge when it has
// one) and, for a query, "Add customer " + the query.
class AddCustomerTileButton : public QFrame {
    Q_OBJECT
public:
    AddCustomerTileButton(QString query, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

// Where the field searches; fromLocator() gives the program's own.
struct CustomerSearchServices {
    std::function<QCoro::Task<std::vector<zt_core::SearchCustomerResult>>(QString)> offline;
    std::function<QCoro::Task<std::vector<zt_core::SearchCustomerResult>>(QString text, QString storeId)> online;
    // Fetches the customer of the phone from the back office and stores it on the device.
    std::function<QCoro::Task<void>(QString phone)> storeOnline;
    std::function<std::optional<QString>()> storeId;
    std::function<bool()> addCustomerOnline;

    static CustomerSearchServices fromLocator();
};

// Finds or adds the sale's customer: with a customer its card, otherwise a
// type-ahead over the device's customers with the add entry and, for a
// phone number, the look-up on the server. It reports and decides nothing.
class CustomerSearchField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<zt_core::SelectedCustomer> selectedCustomer;
        std::function<void()> onClear;
        std::function<void(const zt_core::SearchCustomerResult&)> onResultSelected;
        std::function<void(const zt_core::AddCustomerParam&)> onAddCustomer;
        bool plainField = false;
        bool showCardActions = true;
        QMargins fieldPadding;
        bool compact = false;
    };
    explicit CustomerSearchField(Options options, CustomerSearchServices services = CustomerSearchServices::fromLocator(),
                                 QWidget* parent = nullptr);
    ~CustomerSearchField() override;

    zt_widgets::SearchField* searchField() const { return field_; }
    // What the list shows when the device finds nothing for the text: the
    // add tile, and the server look-up when it is offered.
    QWidget* buildEmptyResult(const QString& text);
    // The look-up on the server for the trimmed text.
    QCoro::Task<void> searchOnline(QString text);

private:
    Options options_;
    CustomerSearchServices services_;
    zt_widgets::SearchField* field_ = nullptr;
    zt_widgets::ObservableText* text_ = nullptr;
    QString lastQuery_;
};

}  // namespace rodi::cart
