/*
 * Gathers store, device and build details and offers them as a page, as clipboard text and as a
 * shared report, next to troubleshooting tools. supportBasicInfo and supportTechnicalInfo feed
 * both the page's rows and supportReportText, so labels and masking agree. openWithGate asks for
 * the support code and then calls navigate, which opens the page. The constructor assembles it
 * from addCard, addTile and addInfoRow, whose actions hold the page by QPointer. The two log
 * coroutines share the flag sharing_, so one of them runs at a time.
 */
#include "zt_app_shell/src/support/support_page.h"

#include "zt_widgets/common/plain_text_label.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "shared_preference_viewer/src/shared_prefs_viewer.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/developer/developer_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_database/database/app_database.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/buttons/toggle_switch.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_app_shell {

namespace {

const QString kSupportTag = QStringLiteral("SupportPage");
const QString kSupportNavy = QStringLiteral("#161747");
const QString kSupportGrey = QStringLiteral("#5B6B86");

// Wraps by default, so long texts fit a narrow page; addInfoRow turns this off again for its
// labels.
QLabel* supportText(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    QLabel* label = zt_widgets::plainStyledLabel(text, style, parent, name);
    label->setWordWrap(true);
    return label;
}

// Its own Tab stop, run by Enter and Space.
void supportKeys(QWidget* control, std::function<void()> action) {
    zt_widgets::KeyActivationOptions keys;
    keys.arrows = false;
    // The control's address makes a group name that no other living control has, so each one
    // stands alone.
    keys.group = QStringLiteral("support%1").arg(reinterpret_cast<quintptr>(control));
    zt_widgets::KeyActivation::enable(control, std::move(action), keys);
}

// A tappable frame: a click, Enter or Space runs its action.
class SupportTap : public QFrame {
public:
    SupportTap(std::function<void()> action, QWidget* parent) : QFrame(parent), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
        // Passes a copy, so the keyboard keeps its own action, independent of action_.
        supportKeys(this, action_);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the frame: pressing, dragging off and letting go cancels
        // the tap. An empty action falls through to the base class.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) {
            const auto action = action_;  // the action may rebuild the page
            action();
            // Leaves without the base handler, since this frame may not have outlived the action.
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> action_;
};

// A long unbroken value (a serial number, a hash) may wrap anywhere on a
// narrow sheet: a zero-width space every 12 characters of a long run. The
// copy button copies the value itself.
QString wrappable(const QString& value) {
    QString out;
    int run = 0;
    for (const QChar c : value) {
        run = c.isSpace() ? 0 : run + 1;
        // The break goes in front of the 13th character, which then counts as the first of the
        // next run. An unbroken value of 30 gets breaks before characters 13 and 25; one of
        // exactly 12 gets none. A space starts the count again.
        if (run > 12) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

// A missing and an empty text both read "-"; in the number form below, 0 is a value and reads "0".
QString orDash(const std::optional<QString>& value) { return value && !value->isEmpty() ? *value : QStringLiteral("-"); }
QString orDash(std::optional<qint64> value) { return value ? QString::number(*value) : QStringLiteral("-"); }

std::shared_ptr<zt_core::AppPreference> supportPreferences() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// A value under a secret-named label never reaches the page, the clipboard
// or the report in clear.
SupportInfoItem item(const QString& label, const QString& value) {
    // The label decides, not the value. The rows of both info lists are made here, so what reaches
    // addInfoRow, copy and supportReportText is already masked.
    return {label, zt_core::isSecretName(label) ? zt_core::kMaskedValue : value};
}

}  // namespace

// "Ann" and "7" give "Ann (7)"; one alone stands without brackets, and neither gives "-".
QString supportUserLabel(const QString& userName, const QString& userId) {
    if (userName.isEmpty() && userId.isEmpty()) return QStringLiteral("-");
    if (userName.isEmpty()) return userId;
    if (userId.isEmpty()) return userName;
    return userName + QStringLiteral(" (") + userId + QLatin1Char(')');
}

// Gives the environment's name while the address in force is blank or equals the environment's
// own, else the address itself. Both sides are compared in the reduced form, so a trailing slash
// or a differing query alone does not count as another address.
QString supportEnvironmentLabel(const QString& environment, const QString& environmentUrl, const QString& urlInForce) {
    // Only where it points: a user part, a query or a fragment may carry a
    // secret, and the row is copied into the support report as it reads.
    const auto normal = [](const QString& url) {
        QString text = url.trimmed();
        // Without "scheme://" the reader takes "user:" for the scheme and
        // keeps the password in the path.
        if (!text.contains(QLatin1String("://"))) text = text.mid(text.lastIndexOf(QLatin1Char('@')) + 1);
        QUrl shown = QUrl(text).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                         QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
        if (shown.path() == QLatin1String("/")) shown.setPath(QString());  // the root's slash is kept by StripTrailingSlash
        return shown;
    };
    if (urlInForce.trimmed().isEmpty() || normal(urlInForce) == normal(environmentUrl)) return environment;
    return normal(urlInForce).toString();
}

// Read afresh on each call. The page's rows keep the values of the moment it was built, while a
// report made later shows the session as it is then.
std::vector<SupportInfoItem> supportBasicInfo() {
    const auto& session = zt_auth::SessionManager::instance();
    const AppManager& manager = AppManager::instance();
    const zt_core::DeviceInfo& device = manager.deviceInfo();
    // Its baseUrl is passed below as the address in force, to be compared with the manager's
    // address for the environment.
    const zt_core::AppConfig& config = manager.appConfig();
    return {item(QStringLiteral("Store"), orDash(session.storeName())),
            item(QStringLiteral("Store ID"), orDash(session.storeID())),
            item(QStringLiteral("Chain ID"), orDash(session.chainID())),
            item(QStringLiteral("Device ID"), orDash(session.deviceId())),
            item(QStringLiteral("Serial Number"), device.serialNumber),
            item(QStringLiteral("Logged-in User"),
                 supportUserLabel(session.userName().value_or(QString()), session.userId().value_or(QString()))),
            item(QStringLiteral("App"),
                 config.appInfo.appName + QStringLiteral(" (") +
                     supportEnvironmentLabel(config.environment, manager.environmentBaseUrl(), config.baseUrl) +
                     QLatin1Char(')')),
            item(QStringLiteral("App Version"), device.appVersion)};
}

std::vector<SupportInfoItem> supportTechnicalInfo() {
    const BuildMetadata& build = AppManager::instance().buildMetadata();
    // The schema version is a constant of the database class, so this row needs no open database.
    return {item(QStringLiteral("DB Version"), QString::number(zt_database::AppDatabase::schemaVersion)),
            item(QStringLiteral("Build Time (UTC)"), BuildMetadata::shown(build.buildTimeUtc)),
            item(QStringLiteral("Commit Hash"), BuildMetadata::shown(build.commitHash)),
            item(QStringLiteral("Build Number"), BuildMetadata::shown(build.buildNumber)),
            item(QStringLiteral("Flavor"), BuildMetadata::shown(build.flavor))};
}

QString supportReportText(const QDateTime& generated) {
    QString text = QStringLiteral("Sellory Support Information\n");
    // Local time, fractions of a second, no zone designator.
    text += QStringLiteral("Generated: ") + generated.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('\n');
    text += QString(32, QLatin1Char('=')) + QLatin1Char('\n');
    // Basic rows first, then the technical ones, without a heading between them. The technical
    // rows are included even while they are folded away on the page.
    for (const auto& items : {supportBasicInfo(), supportTechnicalInfo()}) {
        for (const SupportInfoItem& line : items) text += line.label + QStringLiteral(": ") + line.value + QLatin1Char('\n');
    }
    return text;
}

void SupportPage::openWithGate(QWidget* context) {
    // The screen may close while the password dialog is open; the action then finds a null pointer
    // and opens nothing.
    QPointer<QWidget> target(context);
    zt_core::DeveloperPasswordDialog::show(
        context, [target] { if (target) SupportPage::navigate(target); }, zt_core::DeveloperAccessCode::Gate::support,
        QStringLiteral("Support Access"), QStringLiteral("Enter the support password to open device diagnostics."));
}

void SupportPage::navigate(QWidget* context) { zt_core::AppNavigator::openAdaptivePush(context, new SupportPage()); }

SupportPage::SupportPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("supportPage"));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xFFF6F8FBu));
    setPalette(look);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Support"), {}, true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("supportScroll"));
    // The column takes the width of the view, which makes the labels wrap; with the horizontal bar
    // switched off, wider content could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget(scroll);
    // addCard finds the column by this name, so it must be named and placed inside the page before
    // the first card is added.
    column->setObjectName(QStringLiteral("supportColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 24);
    layout->setSpacing(16);
    scroll->setWidget(column);
    outer->addWidget(scroll, 1);
    // Captured by the actions below in place of `this`; each one tests it, as an action may be run
    // after the page is gone.
    QPointer<SupportPage> self(this);

    auto* header = new QWidget(column);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(4, 0, 4, 0);
    headerColumn->setSpacing(4);
    headerColumn->addWidget(supportText(QStringLiteral("Support & Diagnostics"),
                                        QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kSupportNavy), header,
                                        QStringLiteral("supportHeading")));
    headerColumn->addWidget(supportText(QStringLiteral("Share your device details with the Sellory support team."),
                                        QStringLiteral("color: %1; font-size: 13px;").arg(kSupportGrey), header,
                                        QStringLiteral("supportHeadingSubtitle")));
    layout->addWidget(header);

    QWidget* report = addCard(QStringLiteral("supportReportCard"), QStringLiteral("Report a Problem"),
                              QStringLiteral("Send everything the support team needs in one tap."));
    // The only tile drawn as primary. The action returns at once and hands the running task to
    // runGuarded under the page's log tag.
    addTile(report, QStringLiteral("supportShareReport"), QStringLiteral("share_windows"), QStringLiteral("Share Diagnostic Report"),
            QStringLiteral("Device details and logs, ready to send"),
            [self] { if (self) zt_logging::runGuarded(self->shareDiagnosticReport(), kSupportTag); }, true);
    addTile(report, QStringLiteral("supportEmailLogs"), QStringLiteral("mail"), QStringLiteral("Send Logs via Email"),
            QStringLiteral("Attach the app logs to an email"),
            [self] { if (self) zt_logging::runGuarded(self->sendLogsViaEmail(), kSupportTag); });

    // Created without a parent because its card does not exist yet; addCard adopts it. The text is
    // composed at the tap, not when the page is built.
    auto* copyAll = new SupportTap([self] { if (self) self->copy(supportReportText(), QStringLiteral("Support info")); }, nullptr);
    copyAll->setObjectName(QStringLiteral("supportCopyAll"));
    copyAll->setAccessibleName(QStringLiteral("Copy all"));
    auto* copyAllRow = new QHBoxLayout(copyAll);
    copyAllRow->setContentsMargins(8, 4, 8, 4);
    copyAllRow->addWidget(supportText(QStringLiteral("Copy all"), QStringLiteral("color: #2A6AB4; font-size: 13px; font-weight: 600;"),
                                      copyAll, QStringLiteral("supportCopyAllText")));
    QWidget* info = addCard(QStringLiteral("supportInfoCard"), QStringLiteral("Device & Store Info"),
                            QStringLiteral("Read these out or copy them for the support team."), copyAll);
    // The order of the calls is the order on screen: basic rows, then the toggle, then the
    // technical rows that unfold beneath it.
    for (const SupportInfoItem& line : supportBasicInfo()) addInfoRow(info, line, false);
    technicalToggle_ = new SupportTap([self] { if (self) self->setTechnicalExpanded(!self->technicalExpanded_); }, info);
    technicalToggle_->setObjectName(QStringLiteral("supportTechnicalToggle"));
    technicalToggle_->setAccessibleName(QStringLiteral("Technical details"));
    auto* toggleRow = new QHBoxLayout(technicalToggle_);
    toggleRow->setContentsMargins(8, 8, 8, 8);
    toggleRow->addWidget(supportText(QStringLiteral("Technical details"),
                                     QStringLiteral("color: #2A6AB4; font-size: 13px; font-weight: 600;"), technicalToggle_,
                                     QStringLiteral("supportTechnicalToggleText")));
    toggleRow->addStretch(1);
    toggleRow->addWidget(supportText(QStringLiteral("▾"), QStringLiteral("color: #2A6AB4; font-size: 14px;"), technicalToggle_,
                                     QStringLiteral("supportTechnicalToggleIcon")));
    info->layout()->addWidget(technicalToggle_);
    for (const SupportInfoItem& line : supportTechnicalInfo()) addInfoRow(info, line, true);

    QWidget* tools = addCard(QStringLiteral("supportToolsCard"), QStringLiteral("Troubleshooting Tools"),
                             QStringLiteral("Use these when the support team asks you to."));
    capture_ = new zt_widgets::ToggleSwitch(nullptr);
    capture_->setObjectName(QStringLiteral("supportCaptureSwitch"));
    capture_->setAccessibleName(QStringLiteral("Capture Network Activity"));
    // The row is the Tab stop; the knob is the mouse's.
    capture_->setFocusPolicy(Qt::NoFocus);
    capture_->setChecked(supportPreferences()->getBool(QStringLiteral("enable_chucker")));
    // Listens to clicked, which setChecked does not emit. Loading the stored state above therefore
    // writes no preference and shows no restart message.
    connect(capture_, &QCheckBox::clicked, this, [self](bool on) { if (self) self->setCapture(on); });
    // A tap on the row clicks the switch, so row, keyboard and knob all reach setCapture by the
    // same signal. The switch is then appended to the tile's own row, where addTile leaves out the
    // chevron.
    addTile(tools, QStringLiteral("supportCaptureRow"), QStringLiteral("sync_alt"), QStringLiteral("Capture Network Activity"),
            QStringLiteral("Records app traffic and shows a floating button to view it"),
            [self] { if (self) self->capture_->click(); })
        ->layout()
        ->addWidget(capture_);
    // Kept in a member because setCapture shows and hides this tile together with the switch.
    inspectorTile_ = addTile(tools, QStringLiteral("supportOpenInspector"), QStringLiteral("search"),
                             QStringLiteral("Open Network Inspector"), QStringLiteral("View the captured requests"),
                             [self] { if (self) NetworkInspectorPage::navigate(self); });
    addTile(tools, QStringLiteral("supportSyncReport"), QStringLiteral("refresh"), QStringLiteral("Sync Report"),
            QStringLiteral("See data waiting to upload and retry it"), [self] {
                if (!self) return;
                // Looked up at the tap, so an opener registered after the page was built is still
                // found. An empty one leads to the message instead.
                if (const auto& open = DeveloperPage::toolOpeners().syncReport) {
                    open(self);
                } else {
                    self->snack(QStringLiteral("The sync report is not available in this build."));
                }
            });
    addTile(tools, QStringLiteral("supportViewDatabase"), QStringLiteral("database"), QStringLiteral("View Database"),
            QStringLiteral("Inspect local data (support engineers only)"), [self] {
                if (!self) return;
                // Follows the same pattern as the sync report: the hook is read at the tap and may
                // be empty.
                if (const auto& open = zt_core::databaseBrowserHook()) {
                    open(self);
                } else {
                    self->snack(QStringLiteral("The database browser is not available in this build."));
                }
            });
    addTile(tools, QStringLiteral("supportViewPreferences"), QStringLiteral("settings"), QStringLiteral("View Preferences"),
            QStringLiteral("Inspect saved app settings"),
            [self] { if (self) shared_preference_viewer::SharedPrefsViewer::navigate(self); });
    // Brings the tile in line with the stored state, since no click has run setCapture yet.
    inspectorTile_->setVisible(capture_->isChecked());
    layout->addStretch(1);
    // Comes after all technical rows are registered: it hides those in technicalRows_, and a row
    // added later would stay visible.
    setTechnicalExpanded(false);
}

// Returns the card, whose layout is the vertical body. addTile and addInfoRow append to that
// layout, so their content lands below the heading and the divider in the order of the calls.
QWidget* SupportPage::addCard(const QString& name, const QString& title, const QString& subtitle, QWidget* action) {
    QWidget* column = findChild<QWidget*>(QStringLiteral("supportColumn"));
    auto* card = new QFrame(column);
    card->setObjectName(name);
    // Selected by name because labels, tiles and the divider are QFrames too; a plain QFrame rule
    // would draw the border and background around each of them.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #E3E7EE; border-radius: 12px; }").arg(name));
    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(16, 14, 16, 12);
    body->setSpacing(6);
    auto* heading = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(supportText(title, QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(kSupportNavy), card,
                                 QStringLiteral("supportCardTitle")));
    texts->addWidget(supportText(subtitle, QStringLiteral("color: %1; font-size: 12px;").arg(kSupportGrey), card,
                                 QStringLiteral("supportCardSubtitle")));
    heading->addLayout(texts, 1);
    if (action) {
        // The card becomes the owner of an action that was created without a parent.
        action->setParent(card);
        heading->addWidget(action, 0, Qt::AlignTop);
    }
    body->addLayout(heading);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E3E7EE;"));
    body->addWidget(divider);
    column->layout()->addWidget(card);
    return card;
}

// The name serves both as object name and as style selector, so it has to be unique on the page
// and valid as a style sheet id. Returns the tile, so that a caller can add to its row or hide it.
QWidget* SupportPage::addTile(QWidget* card, const QString& name, const QString& icon, const QString& title,
                              const QString& subtitle, std::function<void()> action, bool primary) {
    auto* tile = new SupportTap(std::move(action), card);
    tile->setObjectName(name);
    tile->setAccessibleName(title);
    const QString fill = primary ? zt_widgets::cssColor(zt_widgets::themePrimary()) : QStringLiteral("#F6F8FB");
    tile->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }").arg(name, fill));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    const QColor ink = primary ? QColor(Qt::white) : QColor(0xFF2A6AB4u);
    row->addWidget(zt_widgets::widgetIcon(icon, 22, 22, ink, tile));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(supportText(title, QStringLiteral("color: %1; font-size: 14px; font-weight: 600;")
                                            .arg(primary ? QStringLiteral("white") : kSupportNavy),
                                 tile, QStringLiteral("supportTileTitle")));
    texts->addWidget(supportText(subtitle, QStringLiteral("color: %1; font-size: 12px;")
                                               .arg(primary ? QStringLiteral("white") : kSupportGrey),
                                 tile, QStringLiteral("supportTileSubtitle")));
    row->addLayout(texts, 1);
    // This row ends in its switch, which the constructor adds, and leads to no other page.
    if (name != QLatin1String("supportCaptureRow")) {
        row->addWidget(supportText(QStringLiteral("›"), QStringLiteral("color: %1; font-size: 20px;")
                                                           .arg(primary ? QStringLiteral("white") : kSupportGrey),
                                   tile, QStringLiteral("supportTileChevron")));
    }
    card->layout()->addWidget(tile);
    return tile;
}

void SupportPage::addInfoRow(QWidget* card, const SupportInfoItem& line, bool technical) {
    auto* row = new QWidget(card);
    row->setObjectName(QStringLiteral("supportInfoRow"));
    row->setProperty("label", line.label);
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(8, 2, 0, 2);
    row->setMinimumHeight(30);
    items->setSpacing(12);
    QLabel* label = supportText(line.label, QStringLiteral("color: %1; font-size: 13px;").arg(kSupportGrey), row,
                                QStringLiteral("supportInfoLabel"));
    // Wrapping goes off before sizeHint is read, so that the hint is the width of the text on one
    // line.
    label->setWordWrap(false);
    // At least 128, so short labels line their values up in one column; a label that needs 150
    // gets 150 and is not cut.
    label->setFixedWidth(std::max(128, label->sizeHint().width()));
    items->addWidget(label);
    QLabel* value = supportText(wrappable(line.value),
                                QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kSupportNavy), row,
                                QStringLiteral("supportInfoValue"));
    // The label's text may hold zero-width spaces from wrappable; the property keeps the value
    // without them.
    value->setProperty("value", line.value);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    items->addWidget(value, 1);
    QPointer<SupportPage> self(this);
    // Holds its own copy of the line, since the caller's is a loop variable. Mouse and keyboard
    // share this action, and it copies the value without the added breaks.
    const auto copying = [self, line] { if (self) self->copy(line.value, line.label); };
    auto* button = new zt_widgets::SvgIconButton(QStringLiteral("copy"), 22, copying, row);
    button->setObjectName(QStringLiteral("supportInfoCopy"));
    button->setToolTip(QStringLiteral("Copy ") + line.label);
    button->setAccessibleName(QStringLiteral("Copy ") + line.label);
    supportKeys(button, copying);
    items->addWidget(button);
    card->layout()->addWidget(row);
    // Only registered rows follow the toggle; basic rows stay visible.
    if (technical) technicalRows_.push_back(row);
}

// Sets the state, the rows and the arrow together, so they cannot disagree: "▴" while open, "▾"
// while folded. The arrow is found by its object name, which must match the one given in the
// constructor.
void SupportPage::setTechnicalExpanded(bool expanded) {
    technicalExpanded_ = expanded;
    for (QWidget* row : technicalRows_) row->setVisible(expanded);
    if (auto* icon = technicalToggle_->findChild<QLabel*>(QStringLiteral("supportTechnicalToggleIcon"))) {
        icon->setText(expanded ? QStringLiteral("▴") : QStringLiteral("▾"));
    }
}

// Changes the stored flags, the running inspector, the floating bubble and the tile in one go, so
// what is saved matches what is shown. The constructor reads "enable_chucker" back for the switch,
// so that key must stay the same in both places.
void SupportPage::setCapture(bool on) {
    const auto prefs = supportPreferences();
    prefs->putBool(QStringLiteral("enable_chucker"), on);
    prefs->putBool(QStringLiteral("inspector_bubble"), on);
    zt_core::NetworkInspector::instance().setEnabled(on);
    if (on) {
        NetworkInspectorBubble::show();
    } else {
        NetworkInspectorBubble::hide();
    }
    inspectorTile_->setVisible(on);
    snack(QStringLiteral("Please restart the app so all network traffic is captured."), 4000);
}

void SupportPage::copy(const QString& text, const QString& label) {
    QGuiApplication::clipboard()->setText(text);
    // The clipboard is filled in either case; only the message needs a visible page.
    if (!isVisible()) return;
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, label + QStringLiteral(" copied"), options);
}

void SupportPage::snack(const QString& message, int durationMs) {
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::info;
    options.durationMs = durationMs;
    zt_core::showSnackBar(this, message, options);
}

namespace {
// The exported log file, or none when there is none or it could not be made.
QCoro::Task<std::optional<QString>> exportedLogFile(QString fileName) {
    try {
        auto exporting = zt_logging::LogEngine::instance().exportLogs(fileName);
        co_return co_await std::move(exporting);
    } catch (...) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("The logs could not be exported: ") +
                                                      zt_logging::describeException(std::current_exception()),
                                                  kSupportTag);
    }
    co_return std::nullopt;
}
}  // namespace

QCoro::Task<void> SupportPage::shareDiagnosticReport() {
    // A second tap while the first share runs shares nothing more.
    if (sharing_) co_return;
    sharing_ = true;
    // The page may be deleted during any co_await below. From the first one on, members are
    // reached through this pointer only, after a test, and never through `this`.
    QPointer<SupportPage> self(this);
    // Composed before the export, so the report describes the moment of the tap.
    const QString text = supportReportText();
    auto exporting = exportedLogFile(QStringLiteral("zt_diagnostic_logs.txt"));
    const std::optional<QString> path = co_await std::move(exporting);
    if (!self) co_return;
    // Cleared first so that leaving on a hidden page does not block later shares. Nothing suspends
    // between here and the line that sets it again, so no second tap can slip in.
    self->sharing_ = false;
    if (!self->isVisible()) co_return;
    const QString subject = QStringLiteral("ZT Diagnostic Report - ") + AppManager::instance().deviceInfo().appName;
    self->sharing_ = true;
    try {
        // Without a log file the details are still sent, as text alone; sendLogsViaEmail stops in
        // that case.
        if (path) {
            auto sharing = zt_core::PlatformShare::instance().shareFile(self, *path, text, subject);
            co_await std::move(sharing);
        } else {
            auto sharing = zt_core::PlatformShare::instance().shareText(self, text, subject);
            co_await std::move(sharing);
        }
    } catch (const std::exception& e) {
        // The page is tested again, as it may have closed or been covered while the share was
        // open.
        if (self && self->isVisible()) self->snack(QString::fromUtf8(e.what()));
    }
    if (self) self->sharing_ = false;
}

QCoro::Task<void> SupportPage::sendLogsViaEmail() {
    // The same flag as in shareDiagnosticReport: while either of them runs, a tap on the other
    // does nothing.
    if (sharing_) co_return;
    sharing_ = true;
    QPointer<SupportPage> self(this);
    auto exporting = exportedLogFile(QStringLiteral("zt_email_logs.txt"));
    const std::optional<QString> path = co_await std::move(exporting);
    if (!self) co_return;
    // Released and set again as in shareDiagnosticReport, here so that both early returns below
    // leave it false.
    self->sharing_ = false;
    if (!self->isVisible()) co_return;
    // The file is the whole point of this action, so without one the user is told and nothing is
    // shared.
    if (!path) {
        self->snack(QStringLiteral("No log file available"));
        co_return;
    }
    const QString subject = QStringLiteral("ZT Logs - ") + AppManager::instance().deviceInfo().appName;
    self->sharing_ = true;
    try {
        auto sharing = zt_core::PlatformShare::instance().shareFile(self, *path, QStringLiteral("Please find the attached Sellory logs."),
                                                                    subject);
        co_await std::move(sharing);
    } catch (const std::exception& e) {
        if (self && self->isVisible()) self->snack(QString::fromUtf8(e.what()));
    }
    // Reached after success and after a reported error alike, so the tiles work again if the page
    // still exists.
    if (self) self->sharing_ = false;
}

}  // namespace zt_app_shell

#include "moc_support_page.cpp"
