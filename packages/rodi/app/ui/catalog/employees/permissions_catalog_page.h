#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace zt_widgets {
class ObservableText;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

class EmployeePermissionCubit;

// Every stored permission by display name and description, in the order
// read, filtered as typed (no delay, no trim) on either, case ignored. A
// back arrow always; a press outside the field takes its focus. Owns its
// holder.
class PermissionsCatalogPage : public QWidget {
    Q_OBJECT
public:
    explicit PermissionsCatalogPage(EmployeePermissionCubit* cubit, QWidget* parent = nullptr);
    ~PermissionsCatalogPage() override;
    // A new holder over a new page, for the router.
    static PermissionsCatalogPage* create(QWidget* parent = nullptr);
    // The same, pushed as a full page.
    static QCoro::Task<QVariant> navigate(QWidget* context);

    EmployeePermissionCubit* cubit() const { return cubit_; }
    zt_widgets::SearchField* searchField() const { return search_; }
    QWidget* view() const { return view_; }
    QStringList shownNames() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    QWidget* buildList();

    EmployeePermissionCubit* cubit_;
    zt_widgets::ObservableText* searchText_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* area_ = nullptr;
    QPointer<QWidget> view_;
    QStringList shown_;
};

}  // namespace rodi
