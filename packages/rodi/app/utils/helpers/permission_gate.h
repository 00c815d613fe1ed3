#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/user/user_info.h"

namespace zt_auth {
class GetEmployeeByPermissionUseCase;
}
namespace zt_widgets {
class InputField;
}

namespace rodi {

struct PermissionGateOptions {
    // A direct key the employee lacks stops the action only when set.
    bool enforceWhenMissing = false;
    // The key restricts its holder ("DISABLE_" keys): free for whoever lacks it.
    bool inverted = false;
    // Whether the asking screen is still shown; by default, whether it exists.
    std::function<bool()> mountedCheck;
    // Given: nobody able to authorise is said so instead of an empty dialog.
    std::optional<QString> noEmployeeMessage;
};

// The one check before an action guarded by a staff permission. True at once
// when the signed-in employee may act alone; otherwise another employee
// authorises in the "Additional Authentication" dialog. Never throws: a failed
// look-up is shown as a snack message and answers false, and a screen closed
// meanwhile answers false without showing anything. The signed-in user stays
// the same; who authorised is not recorded. With nobody signed in no right
// is on hand: an enforced direct key and an inverted key both ask.
struct PermissionGate {
    static QCoro::Task<bool> ensure(QWidget* context, QString message, QString key, PermissionGateOptions options = {});
};

// The authorisation by another employee: one of the offered employees is
// picked (typed in any case, or chosen from the suggestions) and enters their
// password, which is checked against the local staff table. A wrong password
// keeps the dialog open with the check's message.
class PermissionAuthDialog : public QWidget {
    Q_OBJECT
public:
    // The employee who authorised; none when cancelled or when nobody may
    // authorise (then the no-employee text, or "No employees available", is
    // shown).
    static QCoro::Task<std::optional<zt_core::UserInfo>> show(QWidget* context, QString message, QString permissionName,
                                                              QString title, bool allowed = true,
                                                              std::optional<QString> noEmployeeMessage = std::nullopt);
    // The same for the store's Admins and Managers, titled "Order Locked";
    // with none to ask, "No Admin or Manager is available to authorise this
    // action." is shown and the answer is none.
    static QCoro::Task<std::optional<zt_core::UserInfo>> showForRoles(QWidget* context, QString message);

    PermissionAuthDialog(const QString& title, const QString& message, std::vector<zt_core::UserInfo> employees,
                         std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> validation,
                         QWidget* parent = nullptr);

    const std::optional<zt_core::UserInfo>& selected() const { return selected_; }
    // A role dialog: in the sibling product's flavour, with its token grant
    // registered, the password is proven by that grant instead of locally;
    // the token itself is dropped at once.
    void setRoleDialog(bool roleDialog) { roleDialog_ = roleDialog; }
    zt_widgets::InputField* employeeField() const { return employee_; }
    zt_widgets::InputField* passwordField() const { return password_; }

protected:
    // Escape cancels as Cancel does (not while a password is being
    // checked); Enter confirms as Confirm does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectTyped(const QString& text);
    QCoro::Task<void> confirm();
    QCoro::Task<void> confirmWithTavoro(QString password);

    std::vector<zt_core::UserInfo> employees_;
    std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> validation_;
    std::optional<zt_core::UserInfo> selected_;
    zt_widgets::InputField* employee_ = nullptr;
    zt_widgets::InputField* password_ = nullptr;
    QWidget* confirm_ = nullptr;
    bool checking_ = false;
    bool roleDialog_ = false;
};

}  // namespace rodi
