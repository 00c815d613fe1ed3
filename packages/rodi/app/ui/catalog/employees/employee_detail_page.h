#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/user_detail.h"

namespace rodi {

class EmployeeDetailBody;
class EmployeePermissionCubit;
class EmployeeTabSelector;

// One employee's detail as a page of its own: reads the permissions and the
// employee's mappings once as it opens, then shows the detail body, the
// failure's text centred, or a spinner. Its back control and Escape close
// it. Owns its holder.
class EmployeeDetailPage : public QWidget {
    Q_OBJECT
public:
    EmployeeDetailPage(zt_core::UserDetail employee, EmployeePermissionCubit* cubit, QWidget* parent = nullptr);
    // A new holder over a new page, pushed as a full page.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::UserDetail employee);
    // The page with a new holder, not yet pushed.
    static EmployeeDetailPage* create(zt_core::UserDetail employee);

    const zt_core::UserDetail& employee() const { return employee_; }
    EmployeePermissionCubit* cubit() const { return cubit_; }
    EmployeeDetailBody* body() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void setView(QWidget* view);

    zt_core::UserDetail employee_;
    EmployeePermissionCubit* cubit_;
    EmployeeTabSelector* selectedTab_ = nullptr;
    QWidget* area_ = nullptr;
    QPointer<QWidget> view_;
    QPointer<EmployeeDetailBody> body_;
};

}  // namespace rodi
