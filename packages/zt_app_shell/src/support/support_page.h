#pragma once

#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QCheckBox;

namespace zt_app_shell {

// One line of the page's identity: a label and its value.
struct SupportInfoItem {
    QString label;
    QString value;
};

// "-" with neither, the id alone, the name alone, or "<name> (<id>)".
QString supportUserLabel(const QString& userName, const QString& userId);
// The environment the till really talks to, for the "App" row: its name
// while the back office in force is the one its configuration names
// ("dev"), else where the address in force points, without its user part,
// query or fragment ("http://127.0.0.1:46353"), since a name like "prod"
// beside another back office misleads whoever reads it out.
QString supportEnvironmentLabel(const QString& environment, const QString& environmentUrl, const QString& urlInForce);
// The store, device, user and build identity as the session and the app
// manager hold it now, "-" for an absent store, chain or device value.
std::vector<SupportInfoItem> supportBasicInfo();
// "DB Version", "Build Time (UTC)", "Commit Hash", "Build Number", "Flavor".
std::vector<SupportInfoItem> supportTechnicalInfo();
// "Sellory Support Information", "Generated: <local ISO time>", 32 "=", then
// "<label>: <value>" for every basic and technical item, each line ending in
// a line break. It names no token or credential.
QString supportReportText(const QDateTime& generated = QDateTime::currentDateTime());

// What the support team asks for on a live terminal: the identity to read
// out or copy, the diagnostic report with the logs, the logs by mail, and
// the troubleshooting tools (network capture, its inspector, the sync
// report, the database browser, the preferences viewer). It opens only
// behind the support code, which the developer code never is.
class SupportPage : public QWidget {
    Q_OBJECT
public:
    // The support gate's dialog ("Support Access"); on the right code, navigate.
    static void openWithGate(QWidget* context);
    // As an adaptive page over `context`.
    static void navigate(QWidget* context);

    explicit SupportPage(QWidget* parent = nullptr);

    // The report, with the log file "zt_diagnostic_logs.txt" when there is
    // one, to the system's share; the report alone without one.
    QCoro::Task<void> shareDiagnosticReport();
    // The log file "zt_email_logs.txt" to the system's share, or "No log
    // file available".
    QCoro::Task<void> sendLogsViaEmail();

private:
    QWidget* addCard(const QString& name, const QString& title, const QString& subtitle, QWidget* action = nullptr);
    QWidget* addTile(QWidget* card, const QString& name, const QString& icon, const QString& title, const QString& subtitle,
                     std::function<void()> action, bool primary = false);
    void addInfoRow(QWidget* card, const SupportInfoItem& item, bool technical);
    void setCapture(bool on);
    void setTechnicalExpanded(bool expanded);
    void copy(const QString& text, const QString& label);
    void snack(const QString& message, int durationMs = 4000);

    QCheckBox* capture_ = nullptr;
    QWidget* inspectorTile_ = nullptr;
    QWidget* technicalToggle_ = nullptr;
    std::vector<QWidget*> technicalRows_;
    bool technicalExpanded_ = false;
    bool sharing_ = false;
};

}  // namespace zt_app_shell
