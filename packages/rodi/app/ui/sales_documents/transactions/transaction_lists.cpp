/*
 * Ties each transaction kind to the page of its feature, once as a widget to embed and once as a
 * page to push. The two switches list the same kinds and have no default, so a new kind needs a
 * case in both.
 */
#include "rodi/app/ui/sales_documents/transactions/transaction_lists.h"

#include <QPointer>
#include <QWidget>

#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/history/orders_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/sales_documents/proforma/proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/quotation/sales_quotations_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_orders_page.h"
#include "rodi/app/ui/tavoro/transaction_history_page.h"

namespace rodi {

QWidget* transactionListWidget(TransactionEntry entry, const std::optional<QString>& selectedId) {
    switch (entry) {
        case TransactionEntry::allOrders: return OrdersPage::withBlocProvider(selectedId, false);
        case TransactionEntry::proformaInvoice: return ProformaInvoicePage::withBlocProvider();
        // This list takes a plain string, so no selection is passed as an empty one.
        case TransactionEntry::salesOrders: return SalesOrdersPage::withBlocProvider(selectedId.value_or(QString()));
        case TransactionEntry::salesQuotations: return SalesQuotationsPage::withBlocProvider();
        case TransactionEntry::onHold: return HoldOrderPage::withBlocProvider();
        case TransactionEntry::onCredit: return OnCreditPage::withBlocProvider();
        case TransactionEntry::transactionHistory: return TransactionHistoryPage::withBlocProvider();
    }
    // Reached only by a value outside the cases above. The orders list stands in without the
    // selected id, which was meant for another list.
    return OrdersPage::withBlocProvider(std::nullopt, false);
}

QCoro::Task<void> openTransactionListPage(QWidget* context, TransactionEntry entry) {
    QPointer<QWidget> from(context);
    // A null context opens nothing.
    if (!from) co_return;
    switch (entry) {
        case TransactionEntry::allOrders: co_await OrdersPage::navigate(from); break;
        case TransactionEntry::proformaInvoice: co_await ProformaInvoicePage::navigate(from); break;
        case TransactionEntry::salesOrders: co_await SalesOrdersPage::navigate(from); break;
        case TransactionEntry::salesQuotations: co_await SalesQuotationsPage::navigate(from); break;
        case TransactionEntry::onHold: co_await HoldOrderPage::navigate(from); break;
        case TransactionEntry::onCredit: co_await OnCreditPage::navigate(from); break;
        // Not awaited like the others: for this kind the coroutine ends as soon as the call
        // returns, not when a task from the page finishes.
        case TransactionEntry::transactionHistory: TransactionHistoryPage::navigate(from); break;
    }
}

}  // namespace rodi
