#pragma once

// The customer screen of the home menu: the stored customers twenty at a
// time with a search box and an add button and, on large windows, the chosen
// customer's detail beside the list; on smaller windows a tap opens the
// customer detail page. A customer added or edited here comes first in the
// list, selected and shown.

#include <memory>
#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

class CustomerListView;
struct CustomerDetailTab;
class GetCustomerCubit;
class GetCustomersCubit;

class CustomersPage : public QWidget {
    Q_OBJECT
public:
    // The page with its own list, selection and lookup.
    static CustomersPage* withBlocProvider();
    // Pushed as "/customers".
    static QCoro::Task<QVariant> navigate(QWidget* context);

    explicit CustomersPage(QWidget* parent = nullptr);

    GetCustomersCubit& customers() const { return *customers_; }
    GetCustomerCubit& customer() const { return *customer_; }
    zt_core::SingleSelectionCubit<qint64>& selection() const { return *selection_; }
    CustomerListView* listView() const { return listView_; }
    zt_widgets::CustomAdaptiveScaffold* scaffold() const { return scaffold_; }

    void handleCustomerTap(qint64 customerId);

private:
    void renderDetail();
    QCoro::Task<void> openAddCustomer(std::optional<zt_core::AddCustomerParam> param);
    QCoro::Task<void> handleEditCustomer();
    void putSaved(const zt_core::CustomerDetail& saved);

    GetCustomersCubit* customers_ = nullptr;
    zt_core::SingleSelectionCubit<qint64>* selection_ = nullptr;
    GetCustomerCubit* customer_ = nullptr;
    CustomerListView* listView_ = nullptr;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* detailPane_ = nullptr;
    QWidget* detail_ = nullptr;
    std::shared_ptr<CustomerDetailTab> selectedTab_;
};

}  // namespace rodi
