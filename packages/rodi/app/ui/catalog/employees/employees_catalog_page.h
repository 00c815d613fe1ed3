#pragma once

#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/store/user_detail.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
class ObservableText;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class EmployeeDetailBody;
class EmployeeList;
class EmployeePermissionCubit;
class EmployeeTabSelector;
class EmployeeTile;
class EmployeesCubit;

using EmployeeSelectionCubit = zt_core::SingleSelectionCubit<zt_core::UserDetail>;

// The store's staff with a first-name filter (as typed, no delay). From a
// window 1200 wide the list takes 30 % and the chosen employee's detail (tab
// layout) stands beside it; below that a tile pushes the detail page. Tab
// reaches the filter and the list; the arrows and Enter choose. "My
// Permissions" opens the signed-in user's own detail. Owns its holders.
class EmployeesCatalogPage : public QWidget {
    Q_OBJECT
public:
    EmployeesCatalogPage(EmployeesCubit* employees, EmployeeSelectionCubit* selection,
                         EmployeePermissionCubit* permissions, QWidget* parent = nullptr);
    // New holders over a new page, for the router.
    static EmployeesCatalogPage* create(QWidget* parent = nullptr);
    // The same, pushed as a full page.
    static QCoro::Task<QVariant> navigate(QWidget* context);

    EmployeesCubit* employeesCubit() const { return employees_; }
    EmployeeSelectionCubit* selection() const { return selection_; }
    EmployeePermissionCubit* permissionCubit() const { return permissions_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    zt_widgets::CustomAdaptiveScaffold* scaffold() const { return scaffold_; }
    QToolButton* myPermissionsButton() const { return myPermissions_; }
    // The list's keyboard stop, and its tile of an employee (none when not shown).
    QWidget* list() const;
    EmployeeTile* tile(qint64 employeeId) const;
    QWidget* detailPane() const { return detailBox_; }
    EmployeeDetailBody* detailBody() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void renderList();
    void renderDetail();
    void setListView(QWidget* view);
    void setDetailView(QWidget* view);
    void onTap(const zt_core::UserDetail& employee);
    void openMyPermissions();
    void openDetail(zt_core::UserDetail employee);

    EmployeesCubit* employees_;
    EmployeeSelectionCubit* selection_;
    EmployeePermissionCubit* permissions_;
    zt_widgets::ObservableText* searchText_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QToolButton* myPermissions_ = nullptr;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* listArea_ = nullptr;
    EmployeeList* list_ = nullptr;
    QPointer<QWidget> listView_;
    QWidget* detailBox_ = nullptr;
    QPointer<QWidget> detailView_;
    QPointer<EmployeeDetailBody> body_;
    QPointer<EmployeeTabSelector> bodyTab_;
    std::optional<qint64> bodyFor_;
    QPointer<QWidget> openedDetail_;  // the pushed detail, until it goes
    QPointer<QWidget> focusBeforeDetail_;  // where the keys were when it was pushed
};

}  // namespace rodi
