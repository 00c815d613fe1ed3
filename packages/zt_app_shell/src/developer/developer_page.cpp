/*
 * Builds the developer page, a scrolling list of rows for tools, switches, log export, test events
 * and device facts, along with its dialogs. The constructor adds the rows through helpers that
 * record rows and knobs by name for refresh(). The preferences hold the switch state: toggled()
 * stores a change, and refresh() sets the knobs and the visibility of dependent rows from what is
 * stored. Work that waits is written as coroutines, which hold a QPointer to the page and check it
 * before using the page after a wait. The data wipe is the longest of them and ends the process.
 */
#include "zt_app_shell/src/developer/developer_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "shared_preference_viewer/src/shared_prefs_viewer.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/app_switcher_page.h"
#include "zt_app_shell/src/developer/developer_switches.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_app_shell/src/support/support_code_dialog.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_database/database/app_database.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/buttons/toggle_switch.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"
#include "zt_widgets/widgets/vexal_alert.h"

namespace zt_app_shell {

namespace {

const QString kDeveloperTag = QStringLiteral("DeveloperPage");
const QString kNavy = QStringLiteral("#161747");
const QString kGrey = QStringLiteral("#5B6B86");

// With plain text, characters such as < or & in a device name or a failure appear as they are,
// where QLabel's default could take the text for rich text. Word wrap lets long values grow
// downwards.
QLabel* developerText(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// A row of the page: a list tile that runs its action on a click, Enter or
// Space, one Tab stop of its own.
class DeveloperRow : public QWidget {
public:
    // An empty action makes a passive row without pointing hand or key activation. With an action,
    // the same function goes to KeyActivation and is kept for the mouse, so keys and clicks do the
    // same thing.
    DeveloperRow(std::function<void()> action, QWidget* parent) : QWidget(parent), action_(std::move(action)) {
        if (action_) {
            setCursor(Qt::PointingHandCursor);
            zt_widgets::KeyActivationOptions keys;
            keys.arrows = false;
            // A group of its own: Tab stops at every row.
            keys.group = QStringLiteral("developerRow%1").arg(reinterpret_cast<quintptr>(this));
            zt_widgets::KeyActivation::enable(this, action_, keys);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must be of the left button and still inside the row, so pressing, dragging
        // off and letting go runs nothing.
        if (action_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            const std::function<void()> action = action_;  // the action may delete the row
            action();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
    // Draws nothing but the focus mark. The frame is inset by 2 pixels because the 2-pixel pen is
    // centred on its edge: at the top it covers y from 1 to 3 and so is not cut off by the
    // widget's border.
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xFF2A6AB4u), 2));
        p.setBrush(QColor(0xFFEFF4FBu));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
    }
    // The frame depends on the focus, so gaining it asks for a repaint; focusOutEvent() does the
    // same to remove the frame.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    std::function<void()> action_;
};

std::shared_ptr<zt_core::AppPreference> preferences() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// Dart's StateError, as the crash reports group the test events by it.
QString stateError(const QString& message) { return QStringLiteral("Bad state: ") + message; }

// The first control of a dialog takes the keys once the dialog is shown; a
// dialog closed at once (a key burst) is left closed.
void focusWhenShown(QWidget* control) {
    // The zero timer fires when the event loop next runs, after the caller has gone on to open the
    // dialog; at this moment the control is not shown yet. With the control as the timer's
    // context, a control deleted before then cancels the call.
    QTimer::singleShot(0, control, [control] {
        if (control->isVisible()) control->setFocus(Qt::OtherFocusReason);
    });
}

// The wipe's question: true only for "Delete". `shown` holds it while open.
QCoro::Task<bool> confirmDelete(QWidget* context, std::optional<QString> unsent, QPointer<QWidget>* shown) {
    // The caller's pointer is filled before the first co_await. A QCoro task starts running at the
    // call, so the page that owns the pointer is still alive at that write, and `shown` is not
    // used again after the wait.
    auto* box = new QWidget();
    *shown = box;
    box->setObjectName(QStringLiteral("deleteDataDialog"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    QLabel* title = developerText(QStringLiteral("Delete Data"),
                                  QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kNavy), box);
    title->setObjectName(QStringLiteral("deleteDataTitle"));
    column->addWidget(title);
    QLabel* message = developerText(
        QStringLiteral("Are you sure you want to delete all database and preference data? This will close the app."),
        QStringLiteral("color: %1; font-size: 14px;").arg(kNavy), box);
    message->setObjectName(QStringLiteral("deleteDataMessage"));
    column->addWidget(message);
    if (unsent) {
        QLabel* line = developerText(*unsent, QStringLiteral("color: #D32F2F; font-size: 14px; font-weight: 600;"), box);
        line->setObjectName(QStringLiteral("deleteDataUnsent"));
        column->addWidget(line);
    }
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* cancel = new zt_widgets::SecondaryButton(QStringLiteral("Cancel"), [box] { zt_core::AppNavigator::pop(box, false); },
                                                   {}, box);
    cancel->setObjectName(QStringLiteral("deleteDataCancel"));
    auto* remove = new QPushButton(QStringLiteral("Delete"), box);
    remove->setObjectName(QStringLiteral("deleteDataConfirm"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setMinimumHeight(40);
    remove->setStyleSheet(QStringLiteral("QPushButton { background: #D32F2F; color: white; border: none; border-radius: 8px;"
                                         " padding: 0 20px; font-weight: 600; } QPushButton:focus { border: 2px solid #0B1736; }"));
    QObject::connect(remove, &QPushButton::clicked, box, [box] { zt_core::AppNavigator::pop(box, true); });
    actions->addWidget(cancel);
    actions->addWidget(remove);
    column->addLayout(actions);
    // The focus starts on the harmless answer; Enter presses the focused
    // answer, Escape goes to the barrier.
    zt_widgets::DialogKeys::install(box, {});
    focusWhenShown(cancel);
    auto asking = zt_core::AppNavigator::showDialog(context, box, true, 480);
    const QVariant answer = co_await std::move(asking);
    co_return answer.isValid() && answer.toBool();
}

// The closing note: no tap beside it closes it; "OK" ends the process.
void showDataDeleted(QWidget* context, const QStringList& failures) {
    // Nothing here awaits an answer: the OK button itself ends the process. The list of failures
    // chooses the title and the text, and each failure gets a red line of its own.
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("dataDeletedDialog"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    QLabel* title = developerText(failures.isEmpty() ? QStringLiteral("Data Deleted") : QStringLiteral("Data Partly Deleted"),
                                  QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kNavy), box);
    title->setObjectName(QStringLiteral("dataDeletedTitle"));
    column->addWidget(title);
    const QString text =
        failures.isEmpty()
            ? QStringLiteral("All database and preference data have been cleared. The app will now exit. Please open the app again.")
            : QStringLiteral("Not all data could be deleted. The app will now exit. Please open the app again.");
    QLabel* message = developerText(text, QStringLiteral("color: %1; font-size: 14px;").arg(kNavy), box);
    message->setObjectName(QStringLiteral("dataDeletedMessage"));
    column->addWidget(message);
    for (const QString& failure : failures) {
        QLabel* line = developerText(QStringLiteral("Failed to delete data: ") + failure,
                                     QStringLiteral("color: #D32F2F; font-size: 13px;"), box);
        line->setObjectName(QStringLiteral("dataDeletedFailure"));
        column->addWidget(line);
    }
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* ok = new zt_widgets::PrimaryFilledButton(QStringLiteral("OK"), [] { zt_core::PlatformFiles::exitProcess(0); }, {},
                                                   box);
    ok->setObjectName(QStringLiteral("dataDeletedOk"));
    actions->addWidget(ok);
    column->addLayout(actions);
    // The handler given for the keys ends the process just as OK does.
    zt_widgets::DialogKeys::install(box, [] { zt_core::PlatformFiles::exitProcess(0); });
    focusWhenShown(ok);
    zt_core::AppNavigator::openDialog(context, box, false, 480);
}

}  // namespace

// ---- the switches other parts read ----

bool DeveloperPage::isChuckerEnabled() { return developerSwitchValue(QStringLiteral("enable_chucker")); }
// The key must be the same literal that the constructor gives to addSwitch(); with another
// spelling the reader would no longer follow its knob. This holds for the readers around it too.
bool DeveloperPage::isPaymentRecoveryEnabled() { return developerSwitchValue(QStringLiteral("enable_payment_recovery")); }
bool DeveloperPage::isManualSyncDebugActionsEnabled() {
    return developerSwitchValue(QStringLiteral("enable_manual_sync_debug_actions"));
}
bool DeveloperPage::isViewTableButtonEnabled() { return developerSwitchValue(QStringLiteral("enable_view_table_button")); }
bool DeveloperPage::isViewApiResponseButtonEnabled() {
    return developerSwitchValue(QStringLiteral("enable_view_api_response_button"));
}
bool DeveloperPage::isIndividualSyncButtonEnabled() {
    return developerSwitchValue(QStringLiteral("enable_individual_sync_button"));
}

DeveloperPage::ToolOpeners& DeveloperPage::toolOpeners() {
    // One set of openers for the whole process, returned by reference so that the application can
    // fill it in. An opener left empty makes openTool() show a message in place of the tool.
    static ToolOpeners openers;
    return openers;
}

void DeveloperPage::navigate(QWidget* context) { zt_core::AppNavigator::openAdaptivePush(context, new DeveloperPage()); }

// An empty optional means that the count failed, not that there is nothing, and gives a warning
// without a number. Zero gives no line, 1 the singular text, and 3 gives "3 pending offline orders
// haven't been synced yet and will be deleted."
std::optional<QString> unsentWorkLine(std::optional<int> pending) {
    if (!pending) {
        return QStringLiteral("Offline work could not be counted; whatever has not been synced yet will be deleted.");
    }
    if (*pending <= 0) return std::nullopt;
    if (*pending == 1) return QStringLiteral("1 pending offline order hasn't been synced yet and will be deleted.");
    return QStringLiteral("%1 pending offline orders haven't been synced yet and will be deleted.").arg(*pending);
}

std::optional<QString> unsentWorkLine(std::optional<int> pending, std::optional<int> openPayments) {
    // Joins the line on orders and the line on open payments with a blank. If one is missing the
    // other stands alone; if both are, the result has no value and the question shows no red line.
    const std::optional<QString> orders = unsentWorkLine(pending);
    const std::optional<QString> payments =
        zt_sync::LogoutGuard::openPaymentsLine(openPayments, QStringLiteral("Deleting the data"));
    if (!payments) return orders;
    if (!orders) return payments;
    return *orders + QLatin1Char(' ') + *payments;
}

// The address is trimmed first. When mailLink() gives back an empty link for it, the mail goes
// without a recipient but with the same subject and body, so the person can still fill in the
// address.
QUrl logsMailLink(const QString& supportEmail, const QString& appName) {
    const QString subject = QStringLiteral("ZT Logs - ") + appName;
    const QString body = QStringLiteral("Attached logs could not be generated. Please collect logs manually.");
    const QUrl addressed = zt_core::mailLink(supportEmail.trimmed(), subject, body);
    return addressed.isEmpty() ? zt_core::mailLinkWithoutRecipient(subject, body) : addressed;
}

// ---- the page ----

DeveloperPage::DeveloperPage(QWidget* parent) : QWidget(parent) {
    // Rows go into column_, the widget inside the scroll area, in the order of the calls below.
    // The helpers use its layout, so column_ and the layout must exist before the first
    // addSection().
    setObjectName(QStringLiteral("developerPage"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Developer Page"), {}, true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("developerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column_ = new QWidget(scroll);
    column_->setObjectName(QStringLiteral("developerColumn"));
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(12, 8, 12, 16);
    layout->setSpacing(2);
    scroll->setWidget(column_);
    outer->addWidget(scroll, 1);

    QPointer<DeveloperPage> self(this);
    // Turns a coroutine method into a row action: guarded(&DeveloperPage::exportLogs) gives a
    // function that does nothing once the page is gone and otherwise starts the method under
    // runGuarded(). The function holds its own copies of the QPointer and the method pointer, so
    // it can outlive this constructor.
    const auto guarded = [self](QCoro::Task<void> (DeveloperPage::*work)()) {
        return [self, work] {
            if (self) zt_logging::runGuarded(((*self).*work)(), kDeveloperTag);
        };
    };

    addSection(QStringLiteral("Navigation & Tools"));
    addRow(QStringLiteral("developerQuickSwitch"), QStringLiteral("Quick Switch"),
           QStringLiteral("Change application (rodi/tavoro) or environment (dev/staging/prod)"),
           [self] { if (self) AppSwitcherPage::navigate(self); });
    // toolOpeners() is read when the row is clicked, not while the page is built, so an opener
    // that the application sets later still works.
    addRow(QStringLiteral("developerSyncReport"), QStringLiteral("Sync Report"),
           QStringLiteral("View pending sync tasks, retry and copy payloads"),
           [self] { if (self) self->openTool(toolOpeners().syncReport, QStringLiteral("The sync report")); });
    addRow(QStringLiteral("developerApiTester"), QStringLiteral("API Tester"),
           QStringLiteral("Test endpoints with automatic store/chain replacements and custom JSON requests"),
           [self] { if (self) self->openTool(toolOpeners().apiTester, QStringLiteral("The API tester")); });

    addSection(QStringLiteral("Sync Debugging"));
    // The first key governs the other three: refresh() hides their rows while it is off.
    for (const char* key : {"enable_manual_sync_debug_actions", "enable_view_table_button", "enable_view_api_response_button",
                            "enable_individual_sync_button"}) {
        addSwitch(QString::fromLatin1(key));
    }

    addSection(QStringLiteral("Logging & Export"));
    for (const char* key : {"enable_crashlytics_logging", "enable_console_logging", "enable_file_logging"}) {
        addSwitch(QString::fromLatin1(key));
    }
    addRow(QStringLiteral("developerCopyLogDirectory"), QStringLiteral("Copy Log Directory"),
           QStringLiteral("Copy the local folder path where logs are stored"), guarded(&DeveloperPage::copyLogDirectory));
    addRow(QStringLiteral("developerExportLogs"), QStringLiteral("Export Logs"),
           QStringLiteral("Create a shareable log file and copy its path"), guarded(&DeveloperPage::exportLogs));
    addRow(QStringLiteral("developerShareLogs"), QStringLiteral("Share Logs"),
           QStringLiteral("Export logs and open the native share sheet"), guarded(&DeveloperPage::shareLogs));
    addRow(QStringLiteral("developerEmailLogs"), QStringLiteral("Send Logs via Email"),
           QStringLiteral("Prepare an email-style share flow for exported logs"), guarded(&DeveloperPage::sendLogsByEmail));
    addRow(QStringLiteral("developerTestNonFatal"), QStringLiteral("Send Test Non-Fatal Log"),
           QStringLiteral("Send a test error event to active logging backends"),
           [self] { if (self) self->sendTestLog(false); });
    addRow(QStringLiteral("developerTestFatal"), QStringLiteral("Send Test Fatal Log"),
           QStringLiteral("Send a fatal test event without crashing the app"), [self] { if (self) self->sendTestLog(true); });

    addSection(QStringLiteral("Network Inspector"));
    addSwitch(QStringLiteral("enable_chucker"));
    auto* inspectorButton = new NetworkInspectorButton(column_);
    inspectorButton->setObjectName(QStringLiteral("developerInspectorButton"));
    // The row takes the keys; the button is the mouse's.
    inspectorButton->setFocusPolicy(Qt::NoFocus);
    addRow(QStringLiteral("developerOpenInspector"), QStringLiteral("Open Network Inspector"),
           QStringLiteral("Open network inspector screen"), [self] { if (self) NetworkInspectorPage::navigate(self); },
           inspectorButton);
    // refresh() ties the rows of inspector_peek and inspector_bubble to enable_chucker; the three
    // log switches stay visible whatever it says.
    for (const char* key : {"inspector_peek", "inspector_bubble", "log_request_body", "log_response_body", "log_header"}) {
        addSwitch(QString::fromLatin1(key));
    }

    addSection(QStringLiteral("App Settings & Tests"));
    addSwitch(QStringLiteral("promotion_target_cheapest_first"));
    addSwitch(QStringLiteral("enable_payment_recovery"));
    addRow(QStringLiteral("developerViewDatabase"), QStringLiteral("View Database"),
           QStringLiteral("Inspect the local database tables and data."),
           [self] { if (self) self->openTool(zt_core::databaseBrowserHook(), QStringLiteral("The database browser")); });
    addRow(QStringLiteral("developerViewPreferences"), QStringLiteral("View Preferences"),
           QStringLiteral("Inspect the local shared preferences data."),
           [self] { if (self) shared_preference_viewer::SharedPrefsViewer::navigate(self); });
    addRow(QStringLiteral("developerSupportCode"), QStringLiteral("Support Access Code"),
           QStringLiteral("Set the code that opens the support page on this terminal."),
           [self] { if (self) SupportCodeDialog::show(self); });
    // The row is kept so that its title can be turned red. addRow() names the title label
    // developerRowTitle in each row it builds, which is why the lookup below finds one.
    QWidget* deleteRow = addRow(QStringLiteral("developerDeleteData"), QStringLiteral("Delete Data"),
                                QStringLiteral("Delete all database and preference data, then restart."),
                                guarded(&DeveloperPage::deleteDataAndRestart),
                                zt_widgets::widgetIcon(QStringLiteral("delete"), 22, 22, QColor(0xFFD32F2Fu), column_));
    deleteRow->findChild<QLabel*>(QStringLiteral("developerRowTitle"))->setStyleSheet(
        QStringLiteral("color: #D32F2F; font-size: 15px; font-weight: 600;"));
    addRow(QStringLiteral("developerTestAlerts"), QStringLiteral("Test Vexal Alert & SnackBar"),
           QStringLiteral("Trigger and preview success, warning, and error alerts"),
           [self] { if (self) self->showTestAlertsDialog(); });

    addSection(QStringLiteral("Device & Build Info"));
    // The values below are put into labels once, while the page is built, and refresh() does not
    // touch them. Opening the page anew reads them again.
    const AppManager& manager = AppManager::instance();
    const zt_core::DeviceInfo& device = manager.deviceInfo();
    const BuildMetadata& build = manager.buildMetadata();
    addInfoRow(QStringLiteral("developerSerialNumber"), QStringLiteral("Serial Number"), device.serialNumber,
               QStringLiteral("Serial Number"));
    addInfoRow(QStringLiteral("developerDeviceSerialNumber"), QStringLiteral("Device Serial Number"),
               device.deviceSerialNumber, QStringLiteral("Device Serial Number"));
    // The token is a credential: shown masked only, never copied in clear.
    const QString token = zt_auth::SessionManager::instance().token().value_or(QString());
    // One asterisk stands for each character, so "abc" would read "***", and without a token the
    // value is blank. No copy label is passed, which leaves the row without a copy button and
    // without an action.
    addInfoRow(QStringLiteral("developerApiToken"), QStringLiteral("API Token"), QString(token.size(), QLatin1Char('*')));
    addInfoRow(QStringLiteral("developerBaseUrl"), QStringLiteral("Base URL"), manager.appConfig().baseUrl);
    addInfoRow(QStringLiteral("developerModel"), QStringLiteral("Model"), device.modelNumber);
    addInfoRow(QStringLiteral("developerDevice"), QStringLiteral("Device"), device.manufacturer);
    addInfoRow(QStringLiteral("developerAppName"), QStringLiteral("App Name"), device.appName);
    addInfoRow(QStringLiteral("developerApkVersion"), QStringLiteral("Apk Version"), device.appVersion);
    addInfoRow(QStringLiteral("developerDbVersion"), QStringLiteral("DB Version"),
               QString::number(zt_database::AppDatabase::schemaVersion));
    // shown() replaces a blank build text with "unknown", so these rows are not left empty; the
    // device rows above show their values unchanged.
    addInfoRow(QStringLiteral("developerBuildTime"), QStringLiteral("QA Build Time (UTC)"),
               BuildMetadata::shown(build.buildTimeUtc), QStringLiteral("QA Build Time"));
    addInfoRow(QStringLiteral("developerCommit"), QStringLiteral("QA Commit SHA"), BuildMetadata::shown(build.commitHash),
               QStringLiteral("QA Commit SHA"));
    addInfoRow(QStringLiteral("developerFlavor"), QStringLiteral("QA Flavor"), BuildMetadata::shown(build.flavor));
    addInfoRow(QStringLiteral("developerBuildNumber"), QStringLiteral("QA Build Number"),
               BuildMetadata::shown(build.buildNumber));
    QLabel* version = developerText(build.qaVersion(), QStringLiteral("color: %1; font-size: 11px; font-weight: 700;").arg(kNavy),
                                    column_);
    version->setObjectName(QStringLiteral("developerQaVersion"));
    version->setContentsMargins(16, 12, 16, 0);
    layout->addWidget(version);
    layout->addStretch(1);
    // Must follow the addRow() and addSwitch() calls, as refresh() fetches rows by name with at(),
    // which throws for a name that was not added.
    refresh();
}

QWidget* DeveloperPage::addSection(const QString& title) {
    // The constructor gave column_ a QVBoxLayout, which is what permits the static_cast;
    // addSpacing() is not part of the QLayout base. The first section finds an empty layout and
    // gets no dividing line above it.
    auto* layout = static_cast<QVBoxLayout*>(column_->layout());
    if (layout->count() > 0) {
        auto* divider = new QFrame(column_);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: #E3E7EE;"));
        layout->addSpacing(6);
        layout->addWidget(divider);
    }
    QLabel* label = developerText(title.toUpper(), QStringLiteral("color: #1E63E9; font-size: 13px; font-weight: 700;"), column_);
    label->setObjectName(QStringLiteral("developerSection"));
    label->setContentsMargins(16, 14, 16, 4);
    layout->addWidget(label);
    return label;
}

// The name serves as object name and as key in rows_, so it must be unique: a second row of the
// same name would replace the first in the map, and refresh() would show or hide only the later
// one. An empty action gives a passive row, and a null trailing widget leaves the right side bare.
QWidget* DeveloperPage::addRow(const QString& name, const QString& title, const QString& subtitle,
                               std::function<void()> action, QWidget* trailing) {
    auto* row = new DeveloperRow(std::move(action), column_);
    row->setObjectName(name);
    row->setAccessibleName(title);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 10, 16, 10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* heading = developerText(title, QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(kNavy), row);
    heading->setObjectName(QStringLiteral("developerRowTitle"));
    QLabel* caption = developerText(subtitle, QStringLiteral("color: %1; font-size: 12px;").arg(kGrey), row);
    caption->setObjectName(QStringLiteral("developerRowSubtitle"));
    texts->addWidget(heading);
    texts->addWidget(caption);
    line->addLayout(texts, 1);
    if (trailing) {
        // The widget was made with column_ as its parent. As a child of the row it is hidden and
        // deleted together with it.
        trailing->setParent(row);
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    column_->layout()->addWidget(row);
    rows_[name] = row;
    return row;
}

// Row and knob share one path: a click or key on the row calls click() on the knob, which flips it
// and emits clicked, and that signal leads to toggled(). A mouse click on the knob arrives the
// same way. QCheckBox does not emit clicked for setChecked(), so refresh() can set the knobs
// without starting toggled() again.
QCheckBox* DeveloperPage::addSwitch(const QString& key) {
    const DeveloperSwitch& toggle = developerSwitch(key);
    auto* knob = new zt_widgets::ToggleSwitch(column_);
    knob->setObjectName(QStringLiteral("developerSwitch_") + key);
    knob->setAccessibleName(toggle.title.trimmed());
    // The row is the Tab stop; the knob is the mouse's.
    knob->setFocusPolicy(Qt::NoFocus);
    QPointer<DeveloperPage> self(this);
    // The action holds the bare knob pointer. addRow() makes the knob a child of the row, so the
    // two live and go together.
    QWidget* row = addRow(QStringLiteral("developerRow_") + key, toggle.title, toggle.subtitle,
                          [knob] { knob->click(); }, knob);
    connect(knob, &QCheckBox::clicked, this, [self, key](bool on) {
        if (self) self->toggled(key, on);
    });
    // The title and subtitle keep their leading blanks.
    for (QLabel* label : row->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    switches_[key] = knob;
    return knob;
}

void DeveloperPage::addInfoRow(const QString& name, const QString& title, const QString& value, const QString& copyLabel) {
    QPointer<DeveloperPage> self(this);
    std::function<void()> copying;
    QWidget* trailing = nullptr;
    // A copy label gives the row two ways to the same action, the row itself and the button. The
    // value is captured by value, so the copied text is the one the row shows. Without a label the
    // action and the button stay empty, and the row only displays its value.
    if (!copyLabel.isEmpty()) {
        copying = [self, value, copyLabel] {
            if (self) self->copy(value, copyLabel);
        };
        auto* button = new zt_widgets::SvgIconButton(QStringLiteral("copy"), 20, copying, column_);
        button->setObjectName(name + QStringLiteral("Copy"));
        button->setToolTip(copyLabel);
        // Tab stops at the row alone, so the same copy is not offered twice in the key order.
        button->setFocusPolicy(Qt::NoFocus);
        trailing = button;
    }
    addRow(name, title, value, copying, trailing);
}

void DeveloperPage::toggled(const QString& key, bool on) {
    // The store comes first because refresh() sets each knob from the preferences; called before
    // this write, it would turn the knob back.
    preferences()->putBool(key, on);
    // These two switches also act on what is running: the inspector is enabled or disabled and the
    // bubble shown or hidden right away. The others are only stored here, and restartNeeded
    // decides whether the person is told about a restart.
    if (key == QLatin1String("enable_chucker")) zt_core::NetworkInspector::instance().setEnabled(on);
    if (key == QLatin1String("inspector_bubble")) {
        if (on) {
            NetworkInspectorBubble::show();
        } else {
            NetworkInspectorBubble::hide();
        }
    }
    refresh();
    if (developerSwitch(key).restartNeeded) snack(kRestartMessage, kRestartMessageMs);
}

void DeveloperPage::refresh() {
    const auto prefs = preferences();
    for (const auto& [key, knob] : switches_) knob->setChecked(developerSwitchValue(*prefs, developerSwitch(key)));
    // Hidden rows keep their stored values.
    const bool syncDebug = developerSwitchValue(*prefs, developerSwitch(QStringLiteral("enable_manual_sync_debug_actions")));
    // rows_ is keyed by the row's name, which addSwitch() builds from a prefix and the key, as in
    // developerRow_enable_view_table_button. Both places must use the same prefix.
    for (const char* key : {"enable_view_table_button", "enable_view_api_response_button", "enable_individual_sync_button"}) {
        rows_.at(QStringLiteral("developerRow_") + QLatin1String(key))->setVisible(syncDebug);
    }
    const bool inspector = developerSwitchValue(*prefs, developerSwitch(QStringLiteral("enable_chucker")));
    for (const QString& name : {QStringLiteral("developerOpenInspector"), QStringLiteral("developerRow_inspector_peek"),
                                QStringLiteral("developerRow_inspector_bubble")}) {
        rows_.at(name)->setVisible(inspector);
    }
}

void DeveloperPage::snack(const QString& message, int durationMs) {
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::info;
    options.durationMs = durationMs;
    zt_core::showSnackBar(this, message, options);
}

void DeveloperPage::copy(const QString& text, const QString& label) {
    QGuiApplication::clipboard()->setText(text);
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, label + QStringLiteral(" copied to clipboard"), options);
}

void DeveloperPage::openTool(const std::function<void(QWidget*)>& opener, const QString& name) {
    // Calling an empty std::function would throw std::bad_function_call, so it is tested first.
    // The name starts the message and is passed as a capitalised phrase: "The API tester is not
    // available in this build."
    if (opener) {
        opener(this);
        return;
    }
    snack(name + QStringLiteral(" is not available in this build."));
}

QCoro::Task<void> DeveloperPage::copyLogDirectory() {
    QPointer<DeveloperPage> self(this);
    auto asking = zt_logging::LogEngine::instance().getLogDirectoryPath();
    const std::optional<QString> path = co_await std::move(asking);
    // Without a path, or when the page was closed or hidden during the wait, this ends without a
    // message and leaves the clipboard as it was.
    if (path && !path->isEmpty() && self && self->isVisible()) self->copy(*path, QStringLiteral("Log directory"));
}

QCoro::Task<void> DeveloperPage::exportLogs() {
    QPointer<DeveloperPage> self(this);
    auto exporting = zt_logging::LogEngine::instance().exportLogs();
    const std::optional<QString> path = co_await std::move(exporting);
    if (!self || !self->isVisible()) co_return;
    // No path is an ordinary outcome with its own message; an exception from the export leaves
    // this method and goes to runGuarded().
    if (!path) {
        self->snack(QStringLiteral("No log file available"));
        co_return;
    }
    self->copy(*path, QStringLiteral("Exported logs"));
}

QCoro::Task<void> DeveloperPage::shareLogs() {
    QPointer<DeveloperPage> self(this);
    auto exporting = zt_logging::LogEngine::instance().exportLogs();
    const std::optional<QString> path = co_await std::move(exporting);
    if (!self || !self->isVisible()) co_return;
    if (!path) {
        self->snack(QStringLiteral("No log file available"));
        co_return;
    }
    const QString text = QStringLiteral("ZT exported logs");
    // The same words serve as text and subject. With DesktopShare behind the interface, the
    // subject becomes the title of a save dialog and the text is not used.
    auto sharing = zt_core::PlatformShare::instance().shareFile(self, *path, text, text);
    co_await std::move(sharing);
}

QCoro::Task<void> DeveloperPage::sendLogsByEmail() {
    QPointer<DeveloperPage> self(this);
    // Declared outside the try block because the export can fail in two ways, by an exception or
    // by returning no path. Both leave this empty and lead to the mail link below.
    std::optional<QString> path;
    try {
        auto exporting = zt_logging::LogEngine::instance().exportLogs(QStringLiteral("zt_email_logs.txt"));
        path = co_await std::move(exporting);
    } catch (...) {
        // Without a file the mail asks for the logs by hand.
        zt_core::DevLog::write(QStringLiteral("The logs could not be exported for the e-mail: ") +
                                   zt_logging::describeException(std::current_exception()),
                               kDeveloperTag);
    }
    if (!self || !self->isVisible()) co_return;
    const AppManager& manager = AppManager::instance();
    const QString appName = manager.deviceInfo().appName;
    if (!path) {
        const QUrl link = logsMailLink(manager.appConfig().supportEmail.value_or(QString()), appName);
        zt_core::PlatformFiles::instance().openContactLink(link);
        co_return;
    }
    const QString text =
        QStringLiteral("Please find the exported ZT logs attached. If attachment is not supported on this platform, the file "
                       "path is:\n") +
        *path;
    auto sharing = zt_core::PlatformShare::instance().shareFile(self, *path, text, QStringLiteral("ZT Logs - ") + appName);
    co_await std::move(sharing);
}

void DeveloperPage::sendTestLog(bool fatal) {
    const QString message = fatal ? QStringLiteral("Developer test fatal log") : QStringLiteral("Developer test non-fatal log");
    zt_logging::LogContext context = zt_logging::LogContext::object();
    context["source"] = "developer_page";
    context["test_type"] = fatal ? "fatal" : "non_fatal";
    const QString tag = QStringLiteral("DeveloperTest");
    // The two engine calls take their arguments in different orders: fatal() has the error and
    // stack trace before the tag and context, error() has them after. The error text is the
    // message with its prefix, such as "Bad state: Developer test fatal log".
    auto& engine = zt_logging::LogEngine::instance();
    if (fatal) {
        engine.fatal(message, stateError(message), zt_logging::currentStackTrace(), tag, context);
        snack(QStringLiteral("Test fatal log sent. Check Crashlytics and GlitchTip dashboards."));
    } else {
        engine.error(message, tag, context, stateError(message), zt_logging::currentStackTrace());
        snack(QStringLiteral("Test non-fatal log sent. Check configured logging targets."));
    }
}

void DeveloperPage::showTestAlertsDialog() {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("testAlertsDialog"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(6);
    QLabel* title = developerText(QStringLiteral("Test Vexal Alert System"),
                                  QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kNavy), box);
    title->setObjectName(QStringLiteral("testAlertsTitle"));
    column->addWidget(title);
    // The position in this list is the number that showTestAlert() switches on, so this order and
    // its cases must change together: "Alert with Action" is entry 4.
    const QStringList entries{QStringLiteral("Success Alert (Floating)"), QStringLiteral("Success Alert (Mobile Banner)"),
                              QStringLiteral("Warning Alert"),          QStringLiteral("Error Alert"),
                              QStringLiteral("Alert with Action"),      QStringLiteral("Multiple Alerts (Stacking)")};
    QPointer<DeveloperPage> self(this);
    QWidget* first = nullptr;
    for (int i = 0; i < entries.size(); ++i) {
        auto* entry = new DeveloperRow(
            [self, box, i] {
                // Closing the box can delete the row whose action this is. self and i are still
                // read afterwards, which works for a click because mouseReleaseEvent() runs a copy
                // of the action.
                zt_core::AppNavigator::pop(box);
                if (self) self->showTestAlert(i);
            },
            box);
        entry->setObjectName(QStringLiteral("testAlertEntry%1").arg(i));
        entry->setAccessibleName(entries[i]);
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(12, 10, 12, 10);
        QLabel* label = developerText(entries[i], QStringLiteral("color: %1; font-size: 15px;").arg(kNavy), entry);
        label->setObjectName(QStringLiteral("testAlertEntryTitle"));
        line->addWidget(label);
        column->addWidget(entry);
        if (!first) first = entry;
    }
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* close = new zt_widgets::SecondaryButton(QStringLiteral("Close"), [box] { zt_core::AppNavigator::pop(box); }, {}, box);
    close->setObjectName(QStringLiteral("testAlertsClose"));
    actions->addWidget(close);
    column->addLayout(actions);
    focusWhenShown(first);
    zt_core::AppNavigator::openDialog(this, box, true, 440);
}

void DeveloperPage::showTestAlert(int entry) {
    using zt_core::AlertType;
    zt_widgets::VexalAlertOptions options;
    switch (entry) {
        case 0:
            options.subtitle = QStringLiteral("Action completed successfully.");
            zt_widgets::showVexalAlert(this, QStringLiteral("Success"), AlertType::success, options);
            break;
        case 1:
            options.subtitle = QStringLiteral("This is a full-width bottom banner.");
            options.isBanner = true;
            zt_widgets::showVexalAlert(this, QStringLiteral("Success Banner"), AlertType::success, options);
            break;
        case 2:
            options.subtitle = QStringLiteral("Please check your network settings.");
            zt_widgets::showVexalAlert(this, QStringLiteral("Warning"), AlertType::warning, options);
            break;
        case 3:
            options.subtitle = QStringLiteral("An error occurred while processing.");
            zt_widgets::showVexalAlert(this, QStringLiteral("Error"), AlertType::error, options);
            break;
        case 4:
            options.subtitle = QStringLiteral("A new version of the app is available.");
            options.actionLabel = QStringLiteral("UPDATE");
            options.onAction = [] { zt_core::DevLog::write(QStringLiteral("Update action clicked!"), kDeveloperTag); };
            zt_widgets::showVexalAlert(this, QStringLiteral("Update Available"), AlertType::success, options);
            break;
        case 5: {
            options.subtitle = QStringLiteral("First action succeeded.");
            zt_widgets::showVexalAlert(this, QStringLiteral("Success Notification"), AlertType::success, options);
            // Both timers start now, at 300 and 600 milliseconds, so the three alerts come 300
            // milliseconds apart and can stack. Each callback builds its own options, since the
            // ones above are gone by then.
            QPointer<DeveloperPage> self(this);
            // Each later one only while the page is still shown.
            zt_widgets::uiTimers().singleShot(this, 300, [self] {
                if (!self || !self->isVisible()) return;
                zt_widgets::VexalAlertOptions later;
                later.subtitle = QStringLiteral("Please verify status.");
                zt_widgets::showVexalAlert(self, QStringLiteral("Warning Notification"), AlertType::warning, later);
            });
            zt_widgets::uiTimers().singleShot(this, 600, [self] {
                if (!self || !self->isVisible()) return;
                zt_widgets::VexalAlertOptions later;
                later.subtitle = QStringLiteral("Something went wrong.");
                zt_widgets::showVexalAlert(self, QStringLiteral("Error Notification"), AlertType::error, later);
            });
            break;
        }
        default:
            break;
    }
}

// Runs in four stages: count what would be lost, ask, wipe, and end the process. The conditions at
// the top cover one stage each: counting_ the two counts, question_ the open dialog, and wiping_
// everything from the approval on.
QCoro::Task<void> DeveloperPage::deleteDataAndRestart() {
    // A second Enter while the question is counting or shown asks nothing more.
    if (wiping_ || counting_ || (question_ && question_->isVisible())) co_return;
    counting_ = true;
    QPointer<DeveloperPage> self(this);
    auto counting = zt_sync::LogoutGuard::countOfLocator();
    // A failed count does not stop the method: the empty optional goes on to unsentWorkLine(),
    // which turns it into a warning.
    const std::optional<int> pending = co_await std::move(counting);
    if (!self) co_return;
    // The wipe takes the card recovery's rows too: an open refund or an
    // unanswered card start is no unsent task, yet its money is named.
    auto countingOpen = zt_sync::LogoutGuard::openPaymentsOfLocator();
    const std::optional<int> openPayments = co_await std::move(countingOpen);
    if (!self) co_return;
    // Cleared before the question, and also when the page is merely hidden, so that a later try
    // can start over. Control does not return to the event loop between here and the moment
    // confirmDelete() fills question_, so no second start fits in between.
    self->counting_ = false;
    if (!self->isVisible()) co_return;
    auto asking = confirmDelete(self, unsentWorkLine(pending, openPayments), &self->question_);
    const bool approved = co_await std::move(asking);
    if (!approved || !self || self->wiping_) co_return;
    // Not set back in this method: from here it goes on to end the process, directly or through
    // the OK of the closing note.
    self->wiping_ = true;
    // Nothing else is touched while the data goes.
    zt_core::ProgressHelper::showProgress(self);
    auto clearing = AppManager::instance().clearLocalData();
    // clearLocalData() reports failed steps as texts and goes on with the rest, so the list can
    // hold entries while much of the data is already gone.
    const QStringList failures = co_await std::move(clearing);
    for (const QString& failure : failures) {
        zt_core::DevLog::write(QStringLiteral("Error deleting data: ") + failure, kDeveloperTag);
    }
    // A half-wiped terminal must not go on selling: it ends either way.
    if (!self || !self->isVisible()) {
        // No visible page is left to carry the closing note, so the process ends without it; the
        // failures were written to the log above.
        zt_core::PlatformFiles::exitProcess(0);
        co_return;
    }
    zt_core::ProgressHelper::hideProgress(self);
    if (!failures.isEmpty()) {
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::error;
        zt_core::showSnackBar(self, QStringLiteral("Failed to delete data: ") + failures.join(QStringLiteral("; ")), options);
    }
    showDataDeleted(self, failures);
}

}  // namespace zt_app_shell
