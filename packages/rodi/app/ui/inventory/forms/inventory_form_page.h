#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/forms/inventory_form_rules.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/restaurant/global_remark.h"

class QLineEdit;
class QVBoxLayout;

namespace rodi {

class GetStoresCubit;
class GlobalRemarksCubit;
class InventoryChooserField;
class SideSheetActionButtons;

// The frame the four stock header forms share: the side-sheet header
// ("Add Details" over the form's name, a cross that closes it), a scrolling
// column of white cards and the Close/Next bar. It owns the form's hub list
// holder (asked as the form's row says, once the form is made) and its
// remarks holder, and opens the operation page with the mode Next built.
class InventoryFormPage : public QWidget {
    Q_OBJECT
public:
    ~InventoryFormPage() override;

    inventory_forms::FormKind kind() const { return kind_; }
    GetStoresCubit* stores() const { return stores_.get(); }
    // The mode the last accepted Next built (none before).
    const std::optional<InventoryOperationMode>& builtMode() const { return builtMode_; }
    SideSheetActionButtons* actions() const { return actions_; }
    InventoryChooserField* remarkField() const { return remarkField_; }
    const std::optional<zt_core::GlobalRemark>& remark() const { return remark_.state().selected; }

    // Runs the form's Next, as the bar's button does.
    void handleNext();

protected:
    InventoryFormPage(inventory_forms::FormKind kind, QWidget* parent);
    // The own store of the session, afresh.
    zt_core::InventoryHub ownStore() const;
    QVBoxLayout* column() const { return column_; }
    // A remark chooser of the form's remark type, filled by a pick.
    InventoryChooserField* makeRemarkField(const QString& placeholder, const QString& iconName, QWidget* parent);
    // A read-only field with the session's store name.
    QLineEdit* makeStoreField(QWidget* parent);
    std::optional<QString> remarkText() const;
    // Builds the mode, or shows why not and gives none.
    virtual std::optional<InventoryOperationMode> buildMode() = 0;
    void showEvent(class QShowEvent* event) override;

private:
    static QCoro::Task<void> chooseRemark(QPointer<InventoryFormPage> self);

    inventory_forms::FormKind kind_;
    std::unique_ptr<GetStoresCubit> stores_;
    std::unique_ptr<GlobalRemarksCubit> remarks_;
    zt_core::SingleSelectionCubit<zt_core::GlobalRemark> remark_;
    std::optional<InventoryOperationMode> builtMode_;
    QVBoxLayout* column_ = nullptr;
    SideSheetActionButtons* actions_ = nullptr;
    InventoryChooserField* remarkField_ = nullptr;
    bool choosing_ = false;
    bool focused_ = false;
};

// Opens the form of a stock document path ("/inventory/stock-out", ...) as
// a side sheet 500 wide on medium and wider windows, a page otherwise, under
// that route name; false for any other path.
bool navigateInventoryForm(QWidget* context, const QString& path);
// The form page of such a path, for the route table; null for another.
QWidget* inventoryFormRoutePage(const QString& path);

}  // namespace rodi
