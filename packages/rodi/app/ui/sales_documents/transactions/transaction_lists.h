#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/transactions/transaction_menu.h"

class QWidget;

namespace rodi {

// Each kind's list through that feature's own entry: embedded without its
// title bar in a large window's body (the orders and sales orders lists
// opened on `selectedId`), or pushed as a page of its own with its title bar.
QWidget* transactionListWidget(TransactionEntry entry, const std::optional<QString>& selectedId);
QCoro::Task<void> openTransactionListPage(QWidget* context, TransactionEntry entry);

}  // namespace rodi
