/*
 * Starts the application's main window and keeps its content replaceable. runZtModule initialises
 * the services, runs the ready steps one by one and then creates a ZtModuleWindow, which builds an
 * AppScope as its central widget. A change of the restart counter makes the window delete that
 * scope and build a new one from the same factories, router and theme function. The scope creates
 * state holders on demand, owns them as QObject children, and registers two key handlers that it
 * must unregister when it goes. What has to outlive a scope, such as the session wait and the
 * scanner's typing pace, sits in function-local statics.
 */
#include "zt_app_shell/src/module_runner.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTextEdit>
#include <QVBoxLayout>

#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_app_shell/src/desktop_share.h"
#include "zt_app_shell/src/network_inspector/inspector_start.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/services/platform_share.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/shortcuts/logical_key.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_l10n/localization_scope.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_app_shell {

namespace {

const QString kZoneTag = QStringLiteral("runZtModule");

// The QPointer turns null by itself when the window is deleted on closing, so current() does not
// hand out a dangling pointer.
QPointer<ZtModuleWindow>& currentWindow() {
    static QPointer<ZtModuleWindow> window;
    return window;
}

// The program cannot go on without what failed: say so, and end with a
// failure code once the message is closed.
void showStartFailureWindow(const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Sellory POS"),
                                QStringLiteral("The application could not start."), QMessageBox::Close);
    box->setObjectName(QStringLiteral("startFailureWindow"));
    box->setInformativeText(message);
    // show() returns at once, so the box has to delete itself; its finished signal then ends the
    // running event loop with code 1.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, [] { QCoreApplication::exit(1); });
    box->show();
}


}  // namespace

// ---- AppScope ----

AppScope::AppScope(const std::vector<std::shared_ptr<AppBlocFactory>>& factories, const RouterBuilder& router,
                   QWidget* parent)
    : QWidget(parent),
      localeCubit_(new zt_core::LocaleCubit(this)),
      localization_(new zt_l10n::LocalizationScope(this)) {
    setObjectName(QStringLiteral("appScope"));
    // emplace keeps an existing entry, so of two factories for the same type the first one in the
    // list wins.
    for (const auto& factory : factories) factories_.emplace(factory->type(), factory);
    localization_->follow(*localeCubit_);
    // Application-wide, so that windows of their own (message boxes without
    // a parent, secondary windows) read right to left in Arabic too.
    const auto followDirection = [this] {
        const Qt::LayoutDirection direction = localization_->layoutDirection();
        QApplication::setLayoutDirection(direction);
        setLayoutDirection(direction);
    };
    // The signal reports only later changes, so the starting direction is applied by hand once.
    followDirection();
    connect(localization_, &zt_l10n::LocalizationScope::localeChanged, this, followDirection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (router) {
        // The router runs inside the constructor: locale, localization and holder look-ups already
        // work here, but navigator() stays null until it has returned. A null result leaves the
        // scope without a page.
        navigator_ = router(*this);
        if (navigator_) layout->addWidget(navigator_);
    }
    shortcutHandler_ = zt_core::KeyEventHub::instance().addHandler(&AppScope::handleDeveloperShortcut);
    enterHandler_ = zt_core::KeyEventHub::instance().addFallbackHandler(&AppScope::pressFocusedButton);
}

// The hub is shared and outlives the scope. Without the removal each rebuild would leave another
// pair of handlers registered.
AppScope::~AppScope() {
    zt_core::KeyEventHub::instance().removeHandler(shortcutHandler_);
    zt_core::KeyEventHub::instance().removeHandler(enterHandler_);
}

namespace {

// The printable keys just typed as fast as a scanner types them, as the
// shell saw them (a page that takes scans keeps its own).
struct ScannerPace {
    std::optional<zt_core::KeyMoment> lastKey;
    int count = 0;
};

ScannerPace& scannerPace() {
    static ScannerPace pace;
    return pace;
}

// A field, or a keypad typing into one.
bool isTextInput(const QObject* widget) {
    if (!widget) return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           widget->property(zt_core::BarcodeScanController::typesIntoProperty).value<QObject*>() != nullptr;
}

}  // namespace

// Sees key presses to measure typing speed, and acts only on Enter. Returning true takes the
// event; false leaves it to others, which is why ordinary keys are counted but not taken.
bool AppScope::pressFocusedButton(QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    ScannerPace& pace = scannerPace();
    const zt_core::KeyMoment now = zt_core::keyMoment(event, zt_core::steadyClock()());
    // A gap of exactly maxScanGapMs still counts as quick.
    const bool quick =
        pace.lastKey && zt_core::keyGapMs(*pace.lastKey, now) <= zt_core::BarcodeScanController::maxScanGapMs;
    if (!enter) {
        // Keys without text, such as Shift alone, change neither the count nor the time, so a
        // capital letter inside a scanned code does not break the run.
        if (!event.text().isEmpty()) {
            const bool printable = event.text().at(0).isPrint() && !event.isAutoRepeat();
            // Quick printable keys count 1, 2, 3; a slow one starts again at 1, and a control
            // character such as Tab or a held key sets 0.
            pace.count = printable ? (quick ? pace.count + 1 : 1) : 0;
            pace.lastKey = now;
        }
        return false;
    }
    // Worked out before the pace is reset on the next line. The reset makes each Enter close its
    // run, so a second Enter right after it is not taken for the end of a scan.
    const bool endsBurst = quick && pace.count >= zt_core::BarcodeScanController::scannerKeyCount;
    pace = {};
    // The Enter a wedge scanner ends its code with, where no page took the
    // scan: it answers nothing (not a focused button, not a question's main
    // button). A field keeps it, as a scan typed into it (the focused one or
    // the one it was sent to); with no focus there is nothing it could press.
    const QWidget* focused = QApplication::focusWidget();
    const QObject* receiver = zt_core::KeyEventHub::instance().receiver();
    if (endsBurst && !event.isAutoRepeat() && focused && !isTextInput(focused) && !isTextInput(receiver)) return true;
    // A held Enter must not click again and again: one press is one click.
    if (event.isAutoRepeat()) return false;
    // The keypad's Enter carries KeypadModifier and is let through; with Control, Shift or Alt
    // held the event stays free for others.
    if (event.modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    // click() runs the connected slots at once, and they may delete the button, so it is not used
    // afterwards.
    button->click();
    return true;
}

// Walks up from the widget itself through its parents. A dialog with a parent inside the scope is
// found too, as parentWidget() crosses window borders; a window without a parent gives null.
AppScope* AppScope::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* scope = qobject_cast<AppScope*>(const_cast<QWidget*>(w))) return scope;
    }
    return nullptr;
}

namespace {
std::function<QCoro::Task<void>()>& moduleRunnerSessionWait() {
    static std::function<QCoro::Task<void>()> wait;
    return wait;
}
}  // namespace

void AppScope::setSessionWait(std::function<QCoro::Task<void>()> wait) { moduleRunnerSessionWait() = std::move(wait); }

// Made at the first call with the wait set at that moment; as a child of the scope it ends with
// it, and the next scope makes its own.
zt_auth::SessionCubit& AppScope::sessionCubit() {
    if (!sessionCubit_) sessionCubit_ = new zt_auth::SessionCubit(moduleRunnerSessionWait(), this);
    return *sessionCubit_;
}

// Looks first among the holders already made, then asks the factory. made_ is filled only after
// create() returns, so a factory must not look up its own type while creating. A null result is
// not remembered, and the next look-up asks the factory again.
QObject* AppScope::holderOf(std::type_index type) {
    if (const auto it = made_.find(type); it != made_.end()) return it->second;
    const auto factory = factories_.find(type);
    if (factory == factories_.end()) return nullptr;
    QObject* holder = factory->second->create();
    // A factory whose parts this configuration lacks makes none.
    if (!holder) return nullptr;
    // The scope now owns the holder. made_ keeps a plain pointer, so nobody else may delete it
    // while the scope lives.
    holder->setParent(this);
    made_.emplace(type, holder);
    return holder;
}

bool AppScope::handleDeveloperShortcut(QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Control is tested here because the comparison below receives only the key, Shift and Alt.
    if (!(mods & Qt::ControlModifier)) return false;
    const zt_core::AppShortcut shortcut = zt_core::developerPageShortcut();
    if (!shortcut.sameCombination(zt_core::LogicalKey::fromEvent(event), mods.testFlag(Qt::ShiftModifier),
                                  mods.testFlag(Qt::AltModifier))) {
        return false;
    }
    QWidget* context = AppManager::instance().navigatorKey();
    if (!context || !context->isVisible()) return false;
    // The dialog is answered later, and a rebuild may have deleted the navigator by then; the
    // QPointer lets the callback notice it.
    QPointer<QWidget> target = context;
    zt_core::DeveloperPasswordDialog::show(context, [target] {
        if (target && zt_core::developerPageHook()) zt_core::developerPageHook()(target);
    });
    return true;
}

// ---- ZtModuleWindow ----

ZtModuleWindow::ZtModuleWindow(std::vector<std::shared_ptr<AppBlocFactory>> factories, AppScope::RouterBuilder router,
                               std::function<void(QWidget&, const zt_core::AppTheme&)> themeBuilder, QWidget* parent)
    : QMainWindow(parent),
      factories_(std::move(factories)),
      router_(std::move(router)),
      themeBuilder_(std::move(themeBuilder)) {
    setObjectName(QStringLiteral("mainWindow"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(initialGeometry(screen->availableGeometry()));
    } else {
        resize(1280, 800);
    }
    // Remembered so that showEvent can tell whether the caller has resized the window since.
    openedSize_ = size();
    currentWindow() = this;
    // The connection must exist for later restarts, but the first scope is built by the direct
    // call that follows.
    connect(&AppManager::instance(), &AppManager::restartCounterChanged, this, [this] { rebuild(); });
    rebuild();
}

ZtModuleWindow* ZtModuleWindow::current() { return currentWindow(); }

QRect ZtModuleWindow::initialGeometry(const QRect& freeArea, const QMargins& frame) {
    // The frame is taken off first, then each side is limited separately. A free area of 1366 x
    // 768 with margins of 1 left, 30 top, 1 right and 1 bottom leaves 1364 x 737, so the inside
    // becomes 1280 x 737 at (1, 30).
    const QRect inside = freeArea.marginsRemoved(frame);
    return QRect(inside.topLeft(), QSize(1280, 800).boundedTo(inside.size()));
}

void ZtModuleWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A size its caller gave it is kept.
    if (fitted_ || isMaximized() || isFullScreen() || size() != openedSize_) return;
    // Set before the checks below, so the fitting is tried once and a later hide and show does not
    // move a window the user has placed.
    fitted_ = true;
    const QScreen* shown = screen();
    if (!shown) return;
    const QRect free = shown->availableGeometry();
    if (free.contains(frameGeometry())) return;
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    // QRect's right() and bottom() lie one less than left plus width or top plus height, but on
    // both rectangles, so the differences are exact. A frame 1282 wide from 0 ends at 1281, an
    // inside 1280 wide from 1 ends at 1280: margin 1.
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                           frame.bottom() - inside.bottom());
    setGeometry(initialGeometry(free, margins));
}

void ZtModuleWindow::rebuild() {
    // The old root goes first: its shortcut handler and state holders end
    // before the new ones start.
    delete scope_;
    // While the new scope is being built the router may ask the window for its scope; it then gets
    // null, not the deleted one.
    scope_ = nullptr;
    // The window keeps the program's name; the root carries the app's.
    setWindowTitle(QGuiApplication::applicationDisplayName());
    scope_ = new AppScope(factories_, router_, this);
    scope_->setWindowTitle(AppManager::instance().appConfig().appInfo.appName);
    scope_->setProperty("restartCounter", AppManager::instance().restartCounter());
    if (themeBuilder_) themeBuilder_(*scope_, zt_core::defaultThemeProvider().getDefaultTheme());
    setCentralWidget(scope_);
    // The old navigator was deleted with its scope, and the developer shortcut opens its dialog on
    // this one, so it has to be set after each rebuild.
    AppManager::instance().setNavigatorKey(scope_->navigator());
}

// ---- the start ----

void runInModuleZone(QCoro::Task<void> task) { zt_logging::runGuarded(std::move(task), kZoneTag); }

// The order matters: app manager, error handlers, network inspector, sharing, ready steps, window.
// The options are a by-value parameter and live in the coroutine, so the steps stay valid across
// the awaits.
QCoro::Task<void> runZtModule(ZtModuleOptions options) {
    try {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            throw std::logic_error("The main window needs a QApplication");
        }
        auto initialising =
            AppManager::instance().initialize(zt_core::LocaleUtil::defaultSupportedLocales(), options.modules);
        co_await std::move(initialising);
        auto installing = zt_logging::LogEngine::instance().installErrorHandlers();
        co_await std::move(installing);
        // Not awaited: its file opens on its own worker, and it never fails.
        zt_logging::runGuarded(initNetworkInspector(), QStringLiteral("NetworkInspector"));
        // An implementation installed earlier, for instance by one of the modules, is kept.
        if (!zt_core::PlatformShare::isInstalled()) zt_core::PlatformShare::install(std::make_shared<DesktopShare>());
    } catch (...) {
        // The failure is reported and handed over, then the coroutine ends normally: whoever
        // awaits it gets no exception, and neither ready steps nor main window follow.
        const std::exception_ptr failure = std::current_exception();
        zt_logging::reportZonedError(failure, kZoneTag);
        const QString message = zt_logging::describeException(failure);
        if (options.onStartFailure) {
            options.onStartFailure(message);
        } else {
            showStartFailureWindow(message);
        }
        co_return;
    }

    for (const ReadyStep& step : options.onReady) {
        // The try is inside the loop, so each step fails alone. A step with an empty function
        // throws when called and is logged in the same way.
        try {
            auto running = step.run();
            co_await std::move(running);
        } catch (...) {
            zt_logging::LogEngine::instance().error(QStringLiteral("Ready step \"%1\" failed").arg(step.name),
                                                    kZoneTag, zt_logging::LogContext::object(),
                                                    zt_logging::describeException(std::current_exception()));
        }
    }

    auto* window = new ZtModuleWindow(std::move(options.blocFactories), std::move(options.router),
                                      std::move(options.themeBuilder));
    // The window has no parent and deletes itself on closing, so no caller may delete it as well.
    // Set before showWindow, it holds for a window shown by the caller too.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (options.showWindow) {
        options.showWindow(*window);
    } else {
        window->showMaximized();
    }
    // After the first frame, over the first screen.
    QTimer::singleShot(0, window, [] { showNetworkInspectorBubbleIfChosen(); });
}

}  // namespace zt_app_shell

#include "moc_module_runner.cpp"
