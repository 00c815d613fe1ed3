#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/stock_requisition_item_dto.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace rodi {

class PoRequisitionCubit;

// "Select Requisition ID": the requisitions an order can start from, found as
// their number is typed (case ignored). A tap, or Enter on a row, asks that
// requisition's detail; one naming a store to deliver to closes the dialog
// and opens the purchase order form from it, one without says so and stays.
class PoRequisitionSelectionPage : public QWidget {
    Q_OBJECT
public:
    // A new page over a new `PoRequisitionCubit` of its own.
    static PoRequisitionSelectionPage* withBlocProvider();
    // As a dialog; on a requisition with a store, the form follows.
    static QCoro::Task<void> navigateDialog(QWidget* context);

    explicit PoRequisitionSelectionPage(std::unique_ptr<PoRequisitionCubit> cubit, QWidget* parent = nullptr);
    ~PoRequisitionSelectionPage() override;

    PoRequisitionCubit* cubit() const { return cubit_.get(); }
    QLineEdit* search() const { return search_; }
    QListWidget* list() const { return list_; }
    QLabel* message() const { return message_; }
    // The order the picked requisition started, once its detail is in.
    const std::optional<CreatePurchaseOrderMode>& chosen() const { return chosen_; }
    void pick(int row);

protected:
    void showEvent(class QShowEvent* event) override;

private:
    void onState();
    void refreshList();
    void showMessage(const QString& text);

    std::unique_ptr<PoRequisitionCubit> cubit_;
    std::vector<zt_core::StockRequisitionItemDto> shown_;
    std::optional<CreatePurchaseOrderMode> chosen_;
    std::shared_ptr<std::optional<CreatePurchaseOrderMode>> handOver_;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* message_ = nullptr;
    bool asking_ = false;
};

}  // namespace rodi
