#pragma once

// The fulfilments of one sales order, opened from its detail: the list (all
// of them, read page by page) and, beside it from 1200 points wide or as a
// page of its own below that, the detail of one fulfilment with its lines by
// bundle, its price breakdown and "Generate Invoice" while it is not
// invoiced. An invoice made there reloads the detail and the list (the
// selection kept) and prints the order once.

#include <functional>
#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/sales_order_detail_cubits.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_fulfillments_cubits.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

class FulfillmentTile;

class SalesOrderFulfillmentDetailView : public QWidget {
    Q_OBJECT
public:
    // `onChanged` runs after an invoice made here went through.
    SalesOrderFulfillmentDetailView(zt_core::SalesOrderFulfillment fulfillment, zt_core::SalesOrderSummary summary,
                                    std::function<void()> onChanged = {}, QWidget* parent = nullptr);
    ~SalesOrderFulfillmentDetailView() override;

    // Another fulfilment in the same place: loaded when its id differs.
    void setFulfillment(const zt_core::SalesOrderFulfillment& fulfillment);
    const zt_core::SalesOrderFulfillment& fulfillment() const { return fulfillment_; }

    SalesOrderFulfillmentDetailCubit& detail() const { return *detail_; }
    InvoiceSalesOrderCubit& invoice() const { return *invoice_; }
    // "Generate Invoice" or "Invoiced"; none without lines or while not loaded.
    QPushButton* invoiceButton() const;

    // Confirms, checks the sales configuration, then invoices this fulfilment.
    QCoro::Task<void> generateInvoice();

private:
    void render();
    QWidget* buildBody(const zt_core::SalesOrderFulfillmentDetailResponse& response, QWidget* parent);
    QWidget* buildActions(const zt_core::SalesOrderFulfillmentDetailResponse& response,
                          const zt_core::SalesOrderFulfillment& current, QWidget* parent);
    void onInvoiceState();
    QCoro::Task<void> afterInvoice(QString message);

    zt_core::SalesOrderFulfillment fulfillment_;
    zt_core::SalesOrderSummary summary_;
    std::function<void()> onChanged_;
    SalesOrderFulfillmentDetailCubit* detail_ = nullptr;
    InvoiceSalesOrderCubit* invoice_ = nullptr;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> shown_;
    // The confirmation or the check is open: a second tap opens none.
    bool busy_ = false;
    bool progressShown_ = false;
};

// The list beside the selected fulfilment's detail.
class SalesOrderFulfillmentsView : public QWidget {
    Q_OBJECT
public:
    explicit SalesOrderFulfillmentsView(SalesOrderFulfillmentsCubit* cubit, QWidget* parent = nullptr);

    SalesOrderFulfillmentsCubit* cubit() const { return cubit_; }
    const std::optional<zt_core::SalesOrderFulfillment>& selected() const { return selected_; }
    // The detail beside the list; none on a narrow window or before a choice.
    SalesOrderFulfillmentDetailView* detailView() const;
    QLabel* countLabel() const;
    std::vector<FulfillmentTile*> tiles() const;
    bool isWide() const;

    // Selects it beside the list on a wide window (the same one again keeps
    // its view), else pushes its page.
    void open(const zt_core::SalesOrderFulfillment& fulfillment);

private:
    QWidget* buildList();
    void renderList();
    void renderDetail();
    void reload();

    SalesOrderFulfillmentsCubit* cubit_;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QVBoxLayout* listSlot_ = nullptr;
    QPointer<QWidget> listView_;
    QVBoxLayout* detailSlot_ = nullptr;
    QPointer<QWidget> detailView_;
    std::optional<zt_core::SalesOrderFulfillment> selected_;
};

class SalesOrderFulfillmentsPage : public QWidget {
    Q_OBJECT
public:
    // The page with its list holder (made from the locator, loading at once).
    static SalesOrderFulfillmentsPage* withBlocProvider(const zt_core::SalesOrderSummary& summary);
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::SalesOrderSummary summary);

    // Takes `cubit` (its load is not started here).
    explicit SalesOrderFulfillmentsPage(SalesOrderFulfillmentsCubit* cubit, QWidget* parent = nullptr);
    SalesOrderFulfillmentsView* view() const { return view_; }

private:
    SalesOrderFulfillmentsView* view_ = nullptr;
};

}  // namespace rodi
