#pragma once

// Setting up a table operation on a mobile window: a page of its own with
// its grid of the tables, the picks and what the operation needs. It has no
// listener: the floor screen underneath checks the picks and shows refusals.

#include <memory>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/zeza_rovu/widgets/table_operations/table_operation_side_sheet.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class GetTablesCubit;
class TableFlowGrid;
class TableOperationsBloc;

class MobileTableOperationPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page over the context with the floor screen's tables,
    // selection and operations holders; completes when it closes. The
    // callbacks' onCancel is not used: leaving calls nothing.
    static QCoro::Task<QVariant> navigate(QWidget* context, GetTablesCubit* tables, TableSelectionCubit* selection,
                                          TableOperationsBloc* operations, TableOperationCallbacks callbacks,
                                          TableOperations operation);

    MobileTableOperationPage(TableOperations operation, GetTablesCubit* tables, TableSelectionCubit* selection,
                             TableOperationsBloc* operations, TableOperationCallbacks callbacks,
                             QWidget* parent = nullptr);
    ~MobileTableOperationPage() override;

    TableOperationInputs& inputs() const { return *inputs_; }
    TableFlowGrid* grid() const { return grid_; }
    // Null where the body has none.
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* leadingButton() const { return leading_; }

    static QString titleOf(TableOperations operation);
    // The confirm rule of the page: a split also needs seats above 0.
    bool isConfirmEnabled() const;
    void handleConfirm();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBody();
    void refreshActions();
    void renderGrid();
    QWidget* stepHeader(const QString& text);
    QWidget* selectedChipsSection(const std::vector<TablesData>& selected);
    QWidget* actionRow(const QString& label);
    void closePage();

    TableOperations operation_;
    GetTablesCubit* tables_;
    TableSelectionCubit* selection_;
    TableOperationsBloc* operations_;
    TableOperationCallbacks callbacks_;
    std::unique_ptr<TableOperationInputs> inputs_;
    QVBoxLayout* bodySlot_ = nullptr;
    QWidget* body_ = nullptr;
    TableFlowGrid* grid_ = nullptr;
    QPushButton* leading_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool closed_ = false;
};

}  // namespace rodi
