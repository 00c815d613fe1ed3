#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/customers/get_customers_cubit.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/customer/customer_detail.h"

class QListView;

namespace rodi {

class CustomerListView;

// The value the picker's route closes with.
struct IssueCreditPick {
    zt_core::CustomerDetail customer;
};

// What the picker reads; empty members read through the program's own.
struct CustomersIssueCreditServices {
    GetCustomersCubit::Sources list;
    GetCustomerCubit::Source customer;
    std::optional<cart::CustomerSearchServices> search;
};

// The stored customers, to pick the one a credit note is issued to: the
// search field, the paged list and its "loaded/total" badge. A pick closes
// the page at once with the customer's local record.
class CustomersIssueCreditPage : public QWidget {
    Q_OBJECT
public:
    // Completes with the picked customer, or none when left without a pick.
    static QCoro::Task<std::optional<zt_core::CustomerDetail>> navigate(QWidget* context,
                                                                        CustomersIssueCreditServices services = {});
    // Opens the add/edit customer page without a parameter; its answer is not
    // used here. Emptied: a note that the page is not in this build.
    static std::function<void(QWidget* context)>& addCustomerHook();

    explicit CustomersIssueCreditPage(CustomersIssueCreditServices services = {}, QWidget* parent = nullptr);

    GetCustomersCubit* customers() const { return customers_; }
    zt_core::SingleSelectionCubit<qint64>* selection() const { return selection_; }
    QString badgeText() const;
    QListView* list() const;
    CustomerListView* listView() const { return listView_; }
    void handleCustomerTap(qint64 customerId);

private:
    void openAddCustomer();

    GetCustomersCubit* customers_ = nullptr;
    zt_core::SingleSelectionCubit<qint64>* selection_ = nullptr;
    GetCustomerCubit* customer_ = nullptr;
    CustomerListView* listView_ = nullptr;
    bool picked_ = false;
};

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::IssueCreditPick)
