#pragma once

#include <functional>
#include <map>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QCheckBox;
class QLabel;

namespace zt_app_shell {

// The switches and tools of support and development staff on a live till,
// in six sections: the switcher and the other tool pages, the sync
// debugging, logging and log export, the network inspector, the sale's
// behaviours with the database browser, the alert test and the wipe, and
// the device and build identity. Every switch saves its bool at once; the
// page opens only through the developer-page hook, after the access code.
class DeveloperPage : public QWidget {
    Q_OBJECT
public:
    // The switches other parts of the program read, false when absent.
    static bool isChuckerEnabled();
    static bool isPaymentRecoveryEnabled();
    static bool isManualSyncDebugActionsEnabled();
    static bool isViewTableButtonEnabled();
    static bool isViewApiResponseButtonEnabled();
    static bool isIndividualSyncButtonEnabled();

    // The tool pages of the packages above this one; an unset opener says
    // that its page is not in this build.
    struct ToolOpeners {
        std::function<void(QWidget* context)> syncReport;
        std::function<void(QWidget* context)> apiTester;
    };
    static ToolOpeners& toolOpeners();

    // As an adaptive page over `context` (the developer-page hook).
    static void navigate(QWidget* context);

    explicit DeveloperPage(QWidget* parent = nullptr);

    // Deletes every database and preference datum and the session's
    // secrets, after the confirmation, then ends the process with 0 (after
    // "Data Deleted" while the page is shown). Every step runs even when one
    // before failed; each failure is named.
    QCoro::Task<void> deleteDataAndRestart();

private:
    QWidget* addSection(const QString& title);
    QWidget* addRow(const QString& name, const QString& title, const QString& subtitle, std::function<void()> action,
                    QWidget* trailing = nullptr);
    QCheckBox* addSwitch(const QString& key);
    void addInfoRow(const QString& name, const QString& title, const QString& value, const QString& copyLabel = {});
    void toggled(const QString& key, bool on);
    // Shows each row as the switches stand.
    void refresh();

    void copy(const QString& text, const QString& label);
    void snack(const QString& message, int durationMs = 4000);
    void openTool(const std::function<void(QWidget*)>& opener, const QString& name);
    QCoro::Task<void> copyLogDirectory();
    QCoro::Task<void> exportLogs();
    QCoro::Task<void> shareLogs();
    QCoro::Task<void> sendLogsByEmail();
    void sendTestLog(bool fatal);
    void showTestAlertsDialog();
    // The entry's alerts on this page; a delayed one only while it is shown.
    void showTestAlert(int entry);

    QWidget* column_ = nullptr;
    std::map<QString, QCheckBox*> switches_;
    std::map<QString, QWidget*> rows_;
    bool counting_ = false;
    QPointer<QWidget> question_;
    bool wiping_ = false;
};

// The pending-work line of the wipe's confirmation: none for no unsent
// outbox task, else how many (or that they could not be counted) and that
// they go with the data.
std::optional<QString> unsentWorkLine(std::optional<int> pending);
// The same, with the card or UPI payments still open on the till, whose
// recovery rows go with the data too.
std::optional<QString> unsentWorkLine(std::optional<int> pending, std::optional<int> openPayments);

// The mail of the logs when no log file could be made: to the configured
// support address (trimmed; without a recipient when none or not a plain
// address), subject "ZT Logs - <app name>".
QUrl logsMailLink(const QString& supportEmail, const QString& appName);

}  // namespace zt_app_shell
