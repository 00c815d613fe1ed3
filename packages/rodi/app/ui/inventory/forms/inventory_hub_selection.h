#pragma once

#include <optional>
#include <vector>

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/inventory/inventory_hub.h"


namespace rodi {

class GetStoresCubit;
class InventoryChooserField;

// The store and warehouse selector of the stock forms. It follows the hub
// list of the form's `GetStoresCubit`: nothing while it loads, the error's
// message in place of the field, else a field naming the chosen hub that
// opens a sheet of all hubs (warehouses first, name over type). A refused
// row (the own store, when `allowOwnStore` is false) shows its message in
// the sheet and the field and leaves the choice as it was; an accepted one
// clears the message and closes the sheet.
class InventoryHubSelection : public QWidget {
    Q_OBJECT
public:
    InventoryHubSelection(QString label, std::optional<qint64> ownStoreId, bool allowOwnStore, GetStoresCubit* stores,
                          QWidget* parent = nullptr);

    // Chooses the hub without any check.
    void selectHub(const zt_core::InventoryHub& hub);
    // True with a hub chosen; else "Destination is not selected" and false.
    bool validate();
    std::optional<zt_core::InventoryHub> selectedHub() const { return fulfilmentStore_.state().selected; }

    const QString& errorText() const { return error_; }
    InventoryChooserField* field() const { return field_; }
    // The open sheet's list, null when closed.
    QListWidget* sheetList() const { return sheetList_; }
    // What a tapped row does (the sheet's rows call it).
    void selectStoreId(const zt_core::InventoryHub& hub);

private:
    void onStores();
    void refreshField();
    void setError(const QString& message);
    static QCoro::Task<void> openSheet(QPointer<InventoryHubSelection> self);

    QString label_;
    std::optional<qint64> ownStoreId_;
    bool allowOwnStore_;
    QPointer<GetStoresCubit> stores_;
    zt_core::SingleSelectionCubit<zt_core::InventoryHub> fulfilmentStore_;
    std::vector<zt_core::InventoryHub> hubs_;
    QString error_;
    QWidget* fieldBox_ = nullptr;
    InventoryChooserField* field_ = nullptr;
    QLabel* fieldError_ = nullptr;
    QLabel* loadError_ = nullptr;
    QPointer<QWidget> sheet_;
    QPointer<QLabel> sheetError_;
    QPointer<QListWidget> sheetList_;
};

}  // namespace rodi
