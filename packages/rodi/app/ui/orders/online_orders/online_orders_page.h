#pragma once

// The online orders page: the list panel of the aggregator's and the web
// store's orders and, on a large window, the selected order's detail beside
// it (on other windows a tapped order opens the single order page). It
// follows the saving of an order turned into a bill. The list is asked on
// opening, on refresh (F5 or a scroll past the top), on a change of source,
// status or window and after a status change, never by itself.

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"

class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

namespace cart {
class CalculateCartCubit;
class SelectedCustomerCubit;
}  // namespace cart

class CreateOrderCubit;
class FetchOnlineOrdersCubit;
class FetchOnlineOrdersDetailsCubit;
class GetCustomerCubit;
class GlobalRemarksCubit;
class OnlineOrderDetailWidget;
class OnlineOrderFilterCubit;
class OnlineOrderSaleReactions;
class OnlineOrderStatusRoutine;
class OnlineOrdersLeftPanel;

class OnlineOrdersPage : public QWidget {
    Q_OBJECT
public:
    // Pushed as "/online-orders"; completes when the page closes.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    static OnlineOrdersPage* withBlocProvider();

    explicit OnlineOrdersPage(QWidget* parent = nullptr);

    FetchOnlineOrdersCubit* list() const { return list_; }
    FetchOnlineOrdersDetailsCubit* details() const { return details_; }
    OnlineOrderFilterCubit* filter() const { return filter_; }
    GlobalRemarksCubit* remarks() const { return remarks_; }
    zt_core::SingleSelectionCubit<QString>* selection() const { return selection_; }
    zt_core::SingleSelectionCubit<OnlineOrderType>* source() const { return source_; }
    zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* range() const { return range_; }
    CreateOrderCubit* createOrder() const { return createOrder_; }
    GetCustomerCubit* customer() const { return customer_; }
    cart::CalculateCartCubit* calculateCart() const { return calculateCart_; }
    cart::SelectedCustomerCubit* selectedCustomer() const { return selectedCustomer_; }
    OnlineOrdersLeftPanel* panel() const { return panel_; }
    OnlineOrderSaleReactions* saleReactions() const { return sale_; }
    // The detail view in the right pane, while an order is loaded.
    OnlineOrderDetailWidget* detailView() const;
    bool isLarge() const;

    OnlineOrderStatusRoutine* statusRoutine() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void renderDetail();
    void onSelection();

    FetchOnlineOrdersCubit* list_ = nullptr;
    FetchOnlineOrdersDetailsCubit* details_ = nullptr;
    OnlineOrderFilterCubit* filter_ = nullptr;
    GlobalRemarksCubit* remarks_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* selection_ = nullptr;
    zt_core::SingleSelectionCubit<OnlineOrderType>* source_ = nullptr;
    zt_core::SingleSelectionCubit<zt_core::DateTimeRange>* range_ = nullptr;
    CreateOrderCubit* createOrder_ = nullptr;
    GetCustomerCubit* customer_ = nullptr;
    cart::CalculateCartCubit* calculateCart_ = nullptr;
    cart::SelectedCustomerCubit* selectedCustomer_ = nullptr;
    OnlineOrderSaleReactions* sale_ = nullptr;
    OnlineOrderStatusRoutine* status_ = nullptr;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    OnlineOrdersLeftPanel* panel_ = nullptr;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<OnlineOrderDetailWidget> view_;
    QPointer<QWidget> stateShown_;
    bool started_ = false;
};

// The single order page: one order by its proforma invoice id, loaded when
// the page is first shown, with its actions and the saving of its bill.
class OnlineOrderDetailPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context, QString proformaInvoiceId, OnlineOrderType source);
    static OnlineOrderDetailPage* withBlocProvider(OnlineOrderType source, QString proformaInvoiceId);

    OnlineOrderDetailPage(OnlineOrderType source, QString proformaInvoiceId, QWidget* parent = nullptr);

    // Rebuilt with another id, the page loads that order; the same id asks nothing.
    void setArguments(OnlineOrderType source, QString proformaInvoiceId);

    FetchOnlineOrdersDetailsCubit* details() const { return details_; }
    CreateOrderCubit* createOrder() const { return createOrder_; }
    GetCustomerCubit* customer() const { return customer_; }
    cart::CalculateCartCubit* calculateCart() const { return calculateCart_; }
    cart::SelectedCustomerCubit* selectedCustomer() const { return selectedCustomer_; }
    GlobalRemarksCubit* remarks() const { return remarks_; }
    OnlineOrderSaleReactions* saleReactions() const { return sale_; }
    OnlineOrderDetailWidget* detailView() const;
    const QString& proformaInvoiceId() const { return proformaInvoiceId_; }
    OnlineOrderType source() const { return source_; }
    OnlineOrderStatusRoutine* statusRoutine() const { return status_; }

private:
    void fetchOrderDetailData();
    void renderBody();

    OnlineOrderType source_;
    QString proformaInvoiceId_;
    FetchOnlineOrdersDetailsCubit* details_ = nullptr;
    CreateOrderCubit* createOrder_ = nullptr;
    GetCustomerCubit* customer_ = nullptr;
    cart::CalculateCartCubit* calculateCart_ = nullptr;
    cart::SelectedCustomerCubit* selectedCustomer_ = nullptr;
    GlobalRemarksCubit* remarks_ = nullptr;
    OnlineOrderSaleReactions* sale_ = nullptr;
    OnlineOrderStatusRoutine* status_ = nullptr;
    QVBoxLayout* bodySlot_ = nullptr;
    QPointer<OnlineOrderDetailWidget> view_;
    QPointer<QWidget> bodyShown_;
};

}  // namespace rodi
