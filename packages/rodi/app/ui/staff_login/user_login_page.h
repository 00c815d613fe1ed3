#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/models/user/user_info.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt_auth {
class TavoroVerifyUserCubit;
}
namespace zt_widgets {
class InputField;
class SearchField;
}  // namespace zt_widgets

namespace rodi {

// Where a staff member who signed in goes (normally the home page).
using AfterStaffSignIn = std::function<void(QWidget* context)>;

// The staff login: the user name with suggestions from the local employees,
// the password, "Log In", the store, chain and device it signs in on. The
// check is made offline against the employee table (in the sibling product's
// app against its account server); with shift management on, the staff
// member then continues their open shift, is refused while another user's
// shift is open, or is asked to open one.
class UserLoginPage : public QWidget {
    Q_OBJECT
public:
    // Opens the page with the stack cleared under it.
    static void navigate(QWidget* context, AfterStaffSignIn afterSignIn);

    explicit UserLoginPage(AfterStaffSignIn afterSignIn, QWidget* parent = nullptr);

    // The suggestions for a typed text: every loaded employee whose lower-cased
    // name contains the lower-cased text as typed, in list order; none for an
    // empty text.
    static std::vector<zt_core::UserInfo> suggestionsFor(const std::vector<zt_core::UserInfo>& employees,
                                                         const QString& typed);
    // The three lines of the information block.
    static QStringList infoLines(const QString& storeNamePreference, const std::optional<zt_core::SessionMeta>& meta,
                                 std::optional<qint64> chainId, std::optional<qint64> storeId,
                                 const std::optional<QString>& deviceId);

    bool isLoading() const { return loading_; }
    zt_widgets::SearchField* userNameField() const { return userName_; }
    zt_widgets::InputField* passwordField() const { return password_; }
    QPushButton* logInButton() const { return logIn_; }
    zt_auth::GetShiftManagementSettingCubit& settingCubit() const { return *setting_; }
    zt_auth::GetShiftInfoCubit& shiftCubit() const { return *shiftInfo_; }
    const std::vector<zt_core::UserInfo>& employees() const { return employees_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void placeForm();
    void refreshInfo();
    void setLoading(bool loading);
    void onLogInPressed();
    QCoro::Task<void> loadSessionMeta();
    QCoro::Task<void> loadEmployees();
    QCoro::Task<void> signIn(QString password, QString userName);
    void onSignedIn(const zt_core::UserInfo& user);
    void onSettingState();
    void onShiftState();
    void onVerifyState();
    QCoro::Task<void> askToOpenShift(QString typedUserName);
    void redirect();

    AfterStaffSignIn afterSignIn_;
    zt_auth::GetShiftManagementSettingCubit* setting_ = nullptr;
    zt_auth::GetShiftInfoCubit* shiftInfo_ = nullptr;
    zt_auth::TavoroVerifyUserCubit* verify_ = nullptr;  // the sibling product's app only
    std::vector<zt_core::UserInfo> employees_;
    std::optional<qint64> signedInId_;
    QString typedUserName_;
    bool loading_ = false;
    bool started_ = false;
    bool redirected_ = false;

    QWidget* brand_ = nullptr;
    QWidget* form_ = nullptr;
    QWidget* scroll_ = nullptr;
    QBoxLayout* row_ = nullptr;
    zt_widgets::SearchField* userName_ = nullptr;
    zt_widgets::InputField* password_ = nullptr;
    QLabel* passwordError_ = nullptr;
    QPushButton* logIn_ = nullptr;
    QWidget* progress_ = nullptr;
    QLabel* info_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace rodi
