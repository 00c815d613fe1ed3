/*
 * Shows one chip per application and per environment and runs the switch to the chosen pair. A
 * chip changes only the selection; refresh() then redraws the chips and enables the apply button
 * when the selection differs from the running pair. The button starts applyChanges(), which asks
 * the application's refusals, counts unsent work and open payments, asks for confirmation and
 * awaits the switcher. The page may be deleted during any of these waits, so a QPointer is checked
 * after each one before the page is touched.
 */
#include "zt_app_shell/src/app_switcher_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/app_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"
#include "zt_sync/outbox/logout_guard.h"

namespace zt_app_shell {

namespace {

QLabel* switcherText(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// The confirmation: true only for "Confirm & Logout". The wipe deletes the
// unsent work too, so its count is named as the master logout names it.
QCoro::Task<bool> switcherConfirm(QWidget* context, std::optional<QString> unsentWarning) {
    // The answer travels through AppNavigator::pop: the buttons hand it false or true, and this
    // coroutine resumes with that value. The box is created without a parent and given to the
    // navigator, while its controls belong to the box.
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("switchConfirmDialog"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 24, 24, QColor(0xFFE5A000u), box));
    QLabel* title = switcherText(QStringLiteral("A master logout is required before you can continue."),
                                 QStringLiteral("color: #161747; font-size: 17px; font-weight: 700;"), box);
    title->setObjectName(QStringLiteral("switchConfirmTitle"));
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addWidget(switcherText(QStringLiteral("Switching the application or environment requires a full session reset."),
                                   QStringLiteral("color: #161747; font-size: 14px; font-weight: 700;"), box));
    column->addWidget(switcherText(
        QStringLiteral("To ensure a secure and stable transition, we must perform a master logout. This will clear all "
                       "local data, cached credentials, and database states to prevent configuration leaks between "
                       "different white-label applications."),
        QStringLiteral("color: #4B4C6B; font-size: 14px;"), box));
    // No value means there is nothing to warn about, and the red line is left out.
    if (unsentWarning) {
        QLabel* unsent = switcherText(*unsentWarning, QStringLiteral("color: #D32F2F; font-size: 14px;"), box);
        unsent->setObjectName(QStringLiteral("switchUnsentWarning"));
        column->addWidget(unsent);
    }
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    auto* cancel = new zt_widgets::SecondaryButton(zt_widgets::textsOf(box)->cancel(), [box] { zt_core::AppNavigator::pop(box, false); },
                                                   {}, box);
    cancel->setObjectName(QStringLiteral("switchCancel"));
    auto* confirm = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Confirm & Logout"), [box] { zt_core::AppNavigator::pop(box, true); }, {}, box);
    confirm->setObjectName(QStringLiteral("switchConfirm"));
    actions->addWidget(cancel);
    actions->addWidget(confirm);
    column->addLayout(actions);
    auto asking = zt_core::AppNavigator::showDialog(context, box, true, 520);
    const QVariant answer = co_await std::move(asking);
    // An answer without a value, an invalid QVariant, counts as a refusal, so only an explicit
    // true lets the switch go on.
    co_return answer.isValid() && answer.toBool();
}

}  // namespace

std::function<QCoro::Task<bool>(QWidget*)>& AppSwitcherPage::logoutGuards() {
    // One function for the whole process, handed out by reference so that the application can
    // assign it. While it is empty, applyChanges() skips the step.
    static std::function<QCoro::Task<bool>(QWidget*)> guards;
    return guards;
}

const QStringList& AppSwitcherPage::appKeys() {
    // Lower case is required, as the constructor lowers the running names before they are compared
    // with these keys. No key may stand in both lists either: chip() looks among the applications
    // first and would not reach the environment's chip.
    static const QStringList keys{QStringLiteral("rodi"), QStringLiteral("tavoro"), QStringLiteral("network")};
    return keys;
}

const QStringList& AppSwitcherPage::environmentKeys() {
    static const QStringList keys{QStringLiteral("dev"), QStringLiteral("staging"), QStringLiteral("prod")};
    return keys;
}

void AppSwitcherPage::navigate(QWidget* context) { zt_core::AppNavigator::openAdaptivePush(context, new AppSwitcherPage()); }

AppSwitcherPage::AppSwitcherPage(Switcher switcher, QWidget* parent)
    : QWidget(parent), switcher_(std::move(switcher)) {
    setObjectName(QStringLiteral("appSwitcherPage"));
    if (!switcher_) {
        switcher_ = [](QString app, QString environment) {
            return AppManager::instance().switchAppAndEnv(std::move(app), std::move(environment));
        };
    }
    const zt_core::AppConfig& config = AppManager::instance().appConfig();
    // The configuration may write the names in another case: "Rodi" becomes "rodi" and so matches
    // its chip. The selection starts as the running pair, which keeps the apply button disabled
    // until something else is chosen.
    runningApp_ = config.appInfo.appName.toLower();
    runningEnv_ = config.environment.toLower();
    selectedApp_ = runningApp_;
    selectedEnv_ = runningEnv_;
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("App Switcher"), {}, true, this));
    auto* body = new QVBoxLayout();
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(12);
    QLabel* header = switcherText(QStringLiteral("Quick Switch"),
                                  QStringLiteral("color: #161747; font-size: 26px; font-weight: 700;"), this);
    header->setObjectName(QStringLiteral("switcherHeader"));
    body->addWidget(header);
    body->addWidget(switcherText(QStringLiteral("Override application configuration for the current session."),
                                 QStringLiteral("color: #737491; font-size: 14px;"), this));
    // Builds one titled group of chips. The flag tells which half of the selection the chips set
    // and which prefix they get in chips_, as in "app:rodi" or "env:dev".
    auto section = [this, body](const QString& title, const QStringList& keys, bool app) {
        body->addSpacing(12);
        QLabel* label = switcherText(title.toUpper(), QStringLiteral("color: #737491; font-size: 12px; font-weight: 700;"),
                                     this);
        body->addWidget(label);
        auto* holder = new QWidget(this);
        auto* flow = new zt_widgets::FlowLayout(holder, 12);
        for (const QString& key : keys) {
            // The chip's own on or off argument is ignored: a click on the chosen chip chooses it
            // again, so a click cannot leave the group without a choice.
            auto* chip = new zt_widgets::ZtChoiceChip(key.toUpper(), false, [this, app, key](bool) { select(app, key); },
                                                      holder);
            chip->setObjectName(QStringLiteral("switcherChip_") + key);
            flow->addWidget(chip);
            chips_[(app ? QStringLiteral("app:") : QStringLiteral("env:")) + key] = chip;
        }
        body->addWidget(holder);
    };
    section(QStringLiteral("Select Application"), appKeys(), true);
    section(QStringLiteral("Select Environment"), environmentKeys(), false);
    body->addStretch(1);
    zt_core::PrimaryButtonOptions look;
    look.height = 56;
    apply_ = new zt_core::PrimaryButton(QStringLiteral("Apply and Restart"), false, look, this);
    apply_->setProperty("ztAction", QStringLiteral("switcherApply"));
    connect(apply_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(applyChanges(), QStringLiteral("AppSwitcher")); });
    body->addWidget(apply_);
    column->addLayout(body, 1);
    // Comes last, since it reads chips_ and apply_, which are filled above.
    refresh();
}

zt_widgets::ZtChoiceChip* AppSwitcherPage::chip(const QString& key) const {
    for (const char* group : {"app:", "env:"}) {
        const auto it = chips_.find(QLatin1String(group) + key);
        if (it != chips_.end()) return it->second;
    }
    return nullptr;
}

void AppSwitcherPage::select(bool app, const QString& key) {
    (app ? selectedApp_ : selectedEnv_) = key;
    refresh();
}

void AppSwitcherPage::refresh() {
    for (const auto& [id, chip] : chips_) {
        // Both prefixes are four characters long, so mid(4) yields the bare key: "env:staging"
        // gives "staging". A prefix of another length would break the comparison.
        const bool app = id.startsWith(QLatin1String("app:"));
        chip->setSelectedLook(id.mid(4) == (app ? selectedApp_ : selectedEnv_));
    }
    // With rodi and dev running, a click on PROD enables the button and a click back on DEV
    // disables it again.
    apply_->setEnabled(selectedApp_ != runningApp_ || selectedEnv_ != runningEnv_);
}

QCoro::Task<void> AppSwitcherPage::applyChanges() {
    QPointer<AppSwitcherPage> self(this);
    // The switch wipes the local data as the master logout does, so the same
    // refusals come first (running table orders, no network, the permission).
    if (const auto& guards = logoutGuards()) {
        auto guarding = guards(this);
        const bool allowed = co_await std::move(guarding);
        if (!allowed || !self) co_return;
    }
    // Counted after the refusals and before the question, so that the dialog can name what would
    // be lost. An empty optional is passed on to warningFor() as it is, not read as zero.
    auto counting = zt_sync::LogoutGuard::countOfLocator();
    const std::optional<int> unsent = co_await std::move(counting);
    if (!self) co_return;
    // The switch wipes the payment recovery's rows too.
    auto countingOpen = zt_sync::LogoutGuard::openPaymentsOfLocator();
    const std::optional<int> openPayments = co_await std::move(countingOpen);
    if (!self) co_return;
    auto asking = switcherConfirm(this, zt_sync::LogoutGuard::warningFor(unsent, openPayments));
    const bool approved = co_await std::move(asking);
    if (!approved || !self || !self->isVisible()) co_return;
    zt_core::ProgressHelper::showProgress(this);
    const QString app = selectedApp_;
    const QString environment = selectedEnv_;
    QString failure;
    try {
        auto switching = switcher_(app, environment);
        co_await std::move(switching);
    } catch (...) {
        // Only the text is kept here, so that both outcomes hide the progress on the same path.
        // Below, an empty text means success, which is why an exception without a description is
        // given a text of its own.
        failure = zt_logging::describeException(std::current_exception());
        if (failure.isEmpty()) failure = QStringLiteral("unknown error");
    }
    // A finished switch can have rebuilt the user interface and taken this page with it; then
    // there is nothing left to close.
    if (!self) co_return;
    zt_core::ProgressHelper::hideProgress(self);
    // Success closes the page. A failure leaves it open with its selection unchanged, so the
    // person can try again.
    if (failure.isEmpty()) {
        zt_core::AppNavigator::pop(self);
    } else {
        zt_core::showSnackBar(self, QStringLiteral("Error: ") + failure);
    }
}

}  // namespace zt_app_shell

#include "moc_app_switcher_page.cpp"
