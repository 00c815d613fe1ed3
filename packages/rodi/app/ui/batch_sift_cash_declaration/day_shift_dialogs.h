#pragma once

// The business day and the shift on screen: the guard the sale screens run,
// the day dialog, the shift dialog, the previous-day warning and the two
// drawer entries. Each dialog runs its operation as a chain of its own state
// holders (call, then local write, then the session); while a chain runs its
// action stays disabled and it cannot be dismissed, so one press sends one
// request and a shift the table holds is always the session's.

#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/staff_login/user_login_page.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_auth/staff/shift_cubits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rodi {

// Where the staff login after a day or shift close leads once someone signs
// in (the home screen sets it); unset, the login stays.
AfterStaffSignIn& dayShiftAfterSignIn();

// ---- the guard ----

class DayShiftSessionGuard {
public:
    // Whether selling may go on: opens the day dialog and then the shift
    // dialog as the store's flags ask, and refuses with a snackbar when either
    // was left unopened; `popContext` then also closes the calling page.
    // False, showing nothing, when the page went away meanwhile.
    static QCoro::Task<bool> ensureDayAndShiftOpened(QWidget* context, bool popContext = true);

private:
    static void handleFailure(QWidget* context, const QString& message, bool popContext);
    // The shift dialog; true when a shift is held after it, else the refusal.
    static QCoro::Task<bool> requireShift(QPointer<QWidget> page, QString refusal, bool popContext);
};

// ---- the day dialog ----

class DayOpenCloseDialog : public QWidget {
    Q_OBJECT
public:
    // True after a day was opened, closed or reverted and recorded locally;
    // false on Cancel. Only "close" as the initial choice has an effect.
    static QCoro::Task<bool> navigate(QWidget* context, QString posDate, std::optional<QString> initialRadioValue = {});

    DayOpenCloseDialog(QString posDate, std::optional<QString> initialRadioValue, QWidget* parent = nullptr);

    DayInfoCubit& dayInfo() const { return *dayInfo_; }
    OpenDayCubit& openDay() const { return *openDay_; }
    EmployeeValidationCubit& validation() const { return *validation_; }
    QString posDateValue() const { return posDate_; }
    bool isCloseSituation() const { return closeSituation_; }

private:
    void onDayInfo();
    void onOpenDay();
    void onEmployees();
    void onValidation();
    void onRevertOption();
    void onLogout();
    void runRevertCheck();
    QCoro::Task<void> perform();
    QCoro::Task<void> pickDate();
    void setBusy(bool busy);
    void refresh();
    QString operation() const;

    QString givenPosDate_;
    bool initialClose_ = false;
    bool closeSituation_ = false;
    QString posDate_;
    std::optional<zt_core::DaysInfoDto> openDayRecord_;
    std::optional<zt_core::UserInfo> employee_;
    bool revertAvailable_ = false;
    bool checkingRevert_ = false;
    bool busy_ = false;
    bool fillingEmployees_ = false;

    DayInfoCubit* dayInfo_ = nullptr;
    OpenDayCubit* openDay_ = nullptr;
    GetRevertOptionCubit* revertOption_ = nullptr;
    DayRadioSelectionCubit* radio_ = nullptr;
    GetEmployeeCubit* employees_ = nullptr;
    EmployeeValidationCubit* validation_ = nullptr;
    zt_auth::LogoutCubit* logout_ = nullptr;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* headerError_ = nullptr;
    QLabel* posDateLabel_ = nullptr;
    QPushButton* pickDate_ = nullptr;
    QWidget* operationRow_ = nullptr;
    QRadioButton* openChoice_ = nullptr;
    QRadioButton* revertChoice_ = nullptr;
    QLabel* employeeNote_ = nullptr;
    QComboBox* employeePicker_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QWidget* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* action_ = nullptr;
    QLabel* validationError_ = nullptr;
};

// ---- the shift dialog ----

class ShiftOpenCloseDialog : public QWidget {
    Q_OBJECT
public:
    // True after a shift was opened and recorded locally; false otherwise
    // (Cancel, a tap outside, and every close, whose flow goes on by itself).
    static QCoro::Task<bool> navigate(QWidget* context, QString posDate, std::optional<QString> initialRadioValue = {},
                                      std::optional<QString> userName = {});

    ShiftOpenCloseDialog(QString posDate, std::optional<QString> initialRadioValue, std::optional<QString> userName,
                         QWidget* parent = nullptr);

    zt_auth::OpenShiftCubit& shifts() const { return *shifts_; }
    bool isOpenMode() const { return openMode_; }
    QString selectedPosDate() const { return selectedPosDate_; }

protected:
    // The password takes the focus and Enter in it submits: a till without
    // a mouse opens its shift from the keyboard.
    void showEvent(QShowEvent* event) override;

private:
    void onShift();
    void onDayInfo();
    void onValidation();
    void onShiftSetting();
    void onLogout();
    QCoro::Task<void> submit();
    QCoro::Task<void> afterOpenRecorded(QString batchId);
    QCoro::Task<void> afterCloseRecorded();
    QCoro::Task<void> postShiftCloseLogoutFlow(bool shiftManagement);
    QCoro::Task<void> printPendingCashDeclaration(bool opening);
    QCoro::Task<zt_core::StoreShiftRequest> setOpenBatch();
    zt_core::StoreShiftRequest setCloseBatch() const;
    QString resolvedUserName() const;
    void setBusy(bool busy);
    void refresh();

    std::optional<QString> initialRadioValue_;
    std::optional<QString> userName_;
    bool openMode_ = true;
    QString selectedPosDate_;
    std::optional<zt_core::StoreShiftRequest> currentOpenShift_;
    std::optional<zt_auth::CashDeclarationResult> cashDeclarationResult_;
    bool postCloseFlowPending_ = false;
    bool busy_ = false;

    DayInfoCubit* dayInfo_ = nullptr;
    zt_auth::OpenShiftCubit* shifts_ = nullptr;
    EmployeeValidationCubit* validation_ = nullptr;
    zt_auth::GetShiftManagementSettingCubit* shiftSetting_ = nullptr;
    zt_auth::LogoutCubit* logout_ = nullptr;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* posDateLabel_ = nullptr;
    QLineEdit* password_ = nullptr;
    QWidget* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
    QWidget* doneProgress_ = nullptr;
    QLabel* validationError_ = nullptr;
};

// ---- the previous day still open ----

enum class PreviousDayWarningAction { closeDay, cancel };
QString toText(PreviousDayWarningAction action);

class PreviousDayStillOpenWarningDialog : public QWidget {
    Q_OBJECT
public:
    // The chosen action; none when the dialog went away otherwise.
    static QCoro::Task<std::optional<PreviousDayWarningAction>> show(QWidget* context, std::optional<QString> userName,
                                                                     QString today, bool isShiftOpen, QString posDate);
    PreviousDayStillOpenWarningDialog(const QString& posDate, const QString& today, bool isShiftOpen,
                                      const std::optional<QString>& userName, QWidget* parent = nullptr);
};

// "Close Day Before Logout?", asked after a shift close with the day still
// open: true for "Close Day", false for "Logout".
QCoro::Task<bool> showCloseDayPrompt(QWidget* context);

// The home screen's answer to "Close Day" in the warning: the open shift is
// closed first (its own flow may close the day), then the day. False when the
// day stayed open.
QCoro::Task<bool> closePreviousDay(QWidget* context, QString posDate, bool isShiftOpen);

// "dd MMMM, yyyy" of a "yyyy-MM-dd" text; the text itself when unreadable.
QString previousDayText(const QString& date);

// ---- the drawer entries ----

// "POS Date - 09 March, 2024"; nothing without a POS date. A tap closes the
// drawer and offers to close the day, unless a shift is open.
class DayInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit DayInfoWidget(QWidget* parent = nullptr);
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    bool noShiftOpen() const;

    QPointer<DayInfoCubit> days_;
    QPointer<zt_auth::OpenShiftCubit> shifts_;
    QLabel* label_ = nullptr;
};

// "Shift - @" and the open shift's user (the session's while the shift is
// still loading); nothing without a shift. A tap closes the drawer and opens
// the shift dialog to close it.
class ShiftInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShiftInfoWidget(QWidget* parent = nullptr);
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<zt_auth::OpenShiftCubit> shifts_;
    QLabel* label_ = nullptr;
    bool asked_ = false;
};

}  // namespace rodi
