#pragma once

// The two state holders of a sales order's detail: its load (with whether
// delivery plans are switched on for its store), and the invoice of the
// order or of one of its fulfilments.
//
// Every invoice state holder of the process shares one set of the invoices
// whose request is out, each under its order, or its order and fulfilment
// (InvoicesInFlight::keyOf): a detail closed and opened again while its
// request runs shows the button disabled, and a second request for the same
// invoice sends nothing, while two fulfilments of one order are invoiced one
// after the other. The set is told when it changes.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <variant>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace zt_core {
class SalesOrderConfigHelper;
}

namespace rodi {

struct SalesOrderDetailLoading {};
struct SalesOrderDetailSuccess {
    zt_core::SalesOrderDetailResponse response;
    bool deliveryPlanEnabled = false;
};
struct SalesOrderDetailError {
    QString message;
};
using SalesOrderDetailState = std::variant<SalesOrderDetailLoading, SalesOrderDetailSuccess, SalesOrderDetailError>;

class SalesOrderDetailCubit : public zt_core::Cubit<SalesOrderDetailState> {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<GetSalesOrderDetailUseCase> detail;
        std::shared_ptr<zt_core::SalesOrderConfigHelper> config;
        // The session's chain id; 0 without one.
        std::function<qint64()> chainId;
        static Services fromLocator();
    };
    explicit SalesOrderDetailCubit(Services services, QObject* parent = nullptr);

    // Emits loading, then success with the reply and the plan switch of its
    // store (resolved before anything is emitted), or error with the
    // failure's message. The order asked last is the one shown.
    QCoro::Task<void> load(QString salesOrderID, QString externalSalesOrderID);

    // The switch of the loaded order; off in any state but success.
    bool deliveryPlanEnabled() const;
    const zt_core::SalesOrderDetailResponse* response() const;

    // "SALES_ORDER" / generation / "DELIVERY_PLAN_POLICY" "enabled" for the
    // store (any location below 1); off when the configuration is unreadable.
    static QCoro::Task<bool> deliveryPlanSwitch(std::shared_ptr<zt_core::SalesOrderConfigHelper> config, qint64 storeId);

private:
    Services services_;
    quint64 calls_ = 0;
};

struct InvoiceSalesOrderInitial {};
struct InvoiceSalesOrderLoading {
    QString salesOrderID;
    QString fulfillmentID;  // empty for the whole order
};
struct InvoiceSalesOrderSuccess {
    QString salesOrderID;
    QString message;
    QString fulfillmentID;  // empty for the whole order
};
struct InvoiceSalesOrderError {
    QString message;
};
using InvoiceSalesOrderState =
    std::variant<InvoiceSalesOrderInitial, InvoiceSalesOrderLoading, InvoiceSalesOrderSuccess, InvoiceSalesOrderError>;

// The invoices whose request is out, for the whole process.
class InvoicesInFlight : public QObject {
    Q_OBJECT
public:
    static InvoicesInFlight& instance();
    // The order's id for the whole order, else the order and the fulfilment.
    static QString keyOf(const QString& salesOrderID, const QString& fulfillmentID);
    bool contains(const QString& salesOrderID) const { return ids_.count(salesOrderID) > 0; }
    // False when the order is already in the set.
    bool add(const QString& salesOrderID);
    void remove(const QString& salesOrderID);

signals:
    void changed();

private:
    std::set<QString> ids_;
};

class InvoiceSalesOrderCubit : public zt_core::Cubit<InvoiceSalesOrderState> {
    Q_OBJECT
public:
    explicit InvoiceSalesOrderCubit(std::shared_ptr<InvoiceSalesOrderUseCase> invoice, QObject* parent = nullptr);
    static std::shared_ptr<InvoiceSalesOrderUseCase> locatedUseCase();

    // Emits loading, then success with the back office's message ("Invoice
    // Generated" when it has none) or error with the failure's message
    // ("Unknown error" when the outcome is neither). While a request of any
    // holder runs for the same invoice (the order, or the same fulfilment of
    // it), sends and emits nothing.
    QCoro::Task<void> invoiceOrder(QString chainId, QString salesOrderID, QString fulfillmentID);

    // Loading or success for this invoice in this holder (asked for the
    // whole order: any invoice of it), or a request out for it in any
    // holder: the button stays disabled.
    bool blocksInvoiceOf(const QString& salesOrderID, const QString& fulfillmentID = {}) const;

private:
    std::shared_ptr<InvoiceSalesOrderUseCase> invoice_;
};

}  // namespace rodi
