#include "rodi/app/ui/sales_documents/transactions/transaction_lists.h"

#include <QPointer>
#include <QWidget>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/tavoro/transaction_history_page.h"

namespace rodi {

namespace {

QWidget* salesOrdersList(const std::optional<QString>& selectedId) {
    (void)selectedId;
    return rodiNotBuiltPage(QStringLiteral("sales orders"));
}

QCoro::Task<void> openSalesOrdersPage(QWidget* context) {
    const QString route = QStringLiteral("/sales-orders");
    QWidget* page = rodiRoutePage(route);
    co_await rodiNavigate(context, route, page ? page : rodiNotBuiltPage(QStringLiteral("sales orders")));
}

}  // namespace

QWidget* transactionListWidget(TransactionEntry entry, const std::optional<QString>& selectedId) {
    switch (entry) {
        case TransactionEntry::allOrders: return OrdersPage::withBlocProvider(selectedId, false);
        case TransactionEntry::proformaInvoice: return ProformaInvoicePage::withBlocProvider();
        case TransactionEntry::salesOrders: return salesOrdersList(selectedId);
        case TransactionEntry::salesQuotations: return SalesQuotationsPage::withBlocProvider();
        case TransactionEntry::onHold: return HoldOrderPage::withBlocProvider();
        case TransactionEntry::onCredit: return OnCreditPage::withBlocProvider();
        case TransactionEntry::transactionHistory: return TransactionHistoryPage::withBlocProvider();
    }
    return OrdersPage::withBlocProvider(std::nullopt, false);
}

QCoro::Task<void> openTransactionListPage(QWidget* context, TransactionEntry entry) {
    QPointer<QWidget> from(context);
    if (!from) co_return;
    switch (entry) {
        case TransactionEntry::allOrders: co_await OrdersPage::navigate(from); break;
        case TransactionEntry::proformaInvoice: co_await ProformaInvoicePage::navigate(from); break;
        case TransactionEntry::salesOrders: co_await openSalesOrdersPage(from); break;
        case TransactionEntry::salesQuotations: co_await SalesQuotationsPage::navigate(from); break;
        case TransactionEntry::onHold: co_await HoldOrderPage::navigate(from); break;
        case TransactionEntry::onCredit: co_await OnCreditPage::navigate(from); break;
        case TransactionEntry::transactionHistory: TransactionHistoryPage::navigate(from); break;
    }
}

}  // namespace rodi
