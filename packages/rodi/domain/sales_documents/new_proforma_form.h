#pragma once

// The new proforma invoice form without widgets: the chain's stores for the
// fulfilment store, the stock check of the invoice's lines at that store,
// and the form's rules (dates, note, store, the request it answers).

#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/sales_documents/sales_document_drafts.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/json/json.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/store/store_info.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct GetStoresInitial {};
struct GetStoresLoading {};
struct GetStoresResult {
    std::vector<zt_core::StoreInfo> stores;
};
// The hubs of the inventory document forms.
struct GetInventoryHubResult {
    std::vector<zt_core::InventoryHub> hubs;
};
struct GetStoresError {
    QString message;
};
using GetStoresState =
    std::variant<GetStoresInitial, GetStoresLoading, GetStoresResult, GetInventoryHubResult, GetStoresError>;

// The stores of the local store table, for a document's store picker, or
// the inventory hubs of a stock document's source and destination.
class GetStoresCubit : public zt_core::Cubit<GetStoresState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>>()>;
    using HubSource = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>>(
        std::optional<qint64> userId, bool isTransfer)>;
    // Without a source: the registered use case.
    explicit GetStoresCubit(Source source = {}, QObject* parent = nullptr);
    GetStoresCubit(Source source, HubSource hubs, QObject* parent = nullptr);

    // Loading, then the stores or the error's message.
    QCoro::Task<void> getStores();
    // Loading, then the hubs or the error's message. A user id that is not
    // a whole number sends none.
    QCoro::Task<void> getInventoryHub(bool isTransfer = false, QString userId = {});

private:
    Source source_;
    HubSource hubs_;
};

struct InventoryInvoiceStatusInitial {};
struct InventoryInvoiceStatusLoading {};
struct InventoryInvoiceStatusAvailable {};
struct InventoryInvoiceStatusNotAvailable {};
struct InventoryInvoiceStatusError {};
using InventoryInvoiceStatusState =
    std::variant<InventoryInvoiceStatusInitial, InventoryInvoiceStatusLoading, InventoryInvoiceStatusAvailable,
                 InventoryInvoiceStatusNotAvailable, InventoryInvoiceStatusError>;

// Whether the lines of an invoice are in stock at a fulfilment store.
class InventoryInvoiceStatusCubit : public zt_core::Cubit<InventoryInvoiceStatusState> {
    Q_OBJECT
public:
    // A store id of -1 asks every location.
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>>(qint64 storeId,
                                                                                          zt_core::Json products)>;
    explicit InventoryInvoiceStatusCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then available, not available or error. A check overtaken by
    // a later one (another store chosen meanwhile) reports nothing.
    QCoro::Task<void> checkInventoryInvoice(std::vector<zt_core::NewOrderItem> lines, qint64 storeId);

private:
    Source source_;
    quint64 serial_ = 0;
};

// What the form reads beyond the cart.
struct NewProformaSources {
    OrderLinesBuilder orderLines;
    std::function<QString()> proformaId;
    std::function<bool()> recordPayment;
    GetStoresCubit::Source stores;
    InventoryInvoiceStatusCubit::Source stock;
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    static NewProformaSources fromLocator();
};

struct NewProformaFormRules {
    // No past day; up to 31 December of the next year.
    static std::pair<QDate, QDate> pickerBounds(QDate today);
    // "This field is required" for a blank invoice date.
    static std::optional<QString> invoiceDateError(const QString& shown);
    // "Note must be at least 2 characters long" for one character; empty passes.
    static std::optional<QString> noteError(const QString& note);
    // Asked only when the store records payments on proforma invoices.
    static std::optional<QString> storeError(bool recordPayment, std::optional<qint64> storeId);
    // Save is held back while the chosen store's stock is short or checked.
    static bool saveBlocked(const InventoryInvoiceStatusState& stock);
    static RequestNewProforma request(QString proformaId, std::optional<QDate> expiryDate,
                                      std::optional<QDate> invoiceDate, QString note,
                                      zt_core::AmountDetail amountDetail, std::vector<zt_core::NewOrderItem> lines,
                                      QDate today);
};

}  // namespace rodi
