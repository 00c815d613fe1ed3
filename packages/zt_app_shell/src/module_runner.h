#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/service_locator/di_module.h"

namespace zt_core {
class LocaleCubit;
struct AppTheme;
}  // namespace zt_core
namespace zt_l10n {
class LocalizationScope;
}
namespace zt_auth {
class SessionCubit;
}

namespace zt_app_shell {

// One app-wide state holder: how to make it. The root of the user interface
// makes it at its first look-up and owns it.
class AppBlocFactory {
public:
    virtual ~AppBlocFactory() = default;
    virtual std::type_index type() const = 0;
    virtual QObject* create() const = 0;
};

template <typename T>
class TypedBlocFactory : public AppBlocFactory {
public:
    explicit TypedBlocFactory(std::function<T*()> make) : make_(std::move(make)) {}
    std::type_index type() const override { return std::type_index(typeid(T)); }
    QObject* create() const override { return make_(); }

private:
    std::function<T*()> make_;
};

template <typename T>
std::shared_ptr<AppBlocFactory> ztBlocFactory(std::function<T*()> make) {
    return std::make_shared<TypedBlocFactory<T>>(std::move(make));
}

// The root of the user interface for one value of the restart counter: the
// interface locale and its catalogue, the session's state holder and the
// app-wide state holders (each made at its first look-up), the router's
// pages, and the developer shortcut. Raising the counter replaces it whole.
class AppScope : public QWidget {
    Q_OBJECT
public:
    using RouterBuilder = std::function<QWidget*(AppScope& scope)>;

    AppScope(const std::vector<std::shared_ptr<AppBlocFactory>>& factories, const RouterBuilder& router,
             QWidget* parent = nullptr);
    ~AppScope() override;

    // The scope of a widget shown inside it; null elsewhere.
    static AppScope* of(const QWidget* widget);

    zt_core::LocaleCubit& localeCubit() const { return *localeCubit_; }
    zt_auth::SessionCubit& sessionCubit();
    // What every root's session state holder waits before its start-up
    // decision: one second unless set (tests step time themselves); empty
    // restores the second. Read when the holder is made.
    static void setSessionWait(std::function<QCoro::Task<void>()> wait);
    zt_l10n::LocalizationScope& localization() const { return *localization_; }
    // The router's root navigator (what the router builder returned).
    QWidget* navigator() const { return navigator_; }

    // The app-wide state holder of type T, made now when this is its first
    // look-up; null when no factory makes a T.
    template <typename T>
    T* holder() {
        return static_cast<T*>(holderOf(std::type_index(typeid(T))));
    }

    // The developer shortcut (Control with the binding of
    // "open_developer_page", by default Shift + 0): opens the developer
    // access dialog on the root navigator. Whether it took the event.
    static bool handleDeveloperShortcut(QKeyEvent& event);
    // Enter presses the focused button, as Space does: a till without a
    // mouse finishes every form from the keyboard. The Enter ending a
    // scanner's burst outside a text field is taken and presses nothing.
    static bool pressFocusedButton(QKeyEvent& event);

private:
    QObject* holderOf(std::type_index type);

    zt_core::LocaleCubit* localeCubit_;
    zt_l10n::LocalizationScope* localization_;
    zt_auth::SessionCubit* sessionCubit_ = nullptr;
    QWidget* navigator_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<AppBlocFactory>> factories_;
    std::unordered_map<std::type_index, QObject*> made_;
    int shortcutHandler_ = 0;
    int enterHandler_ = 0;
};

// The top-level window: its content is the current AppScope, replaced at
// every change of the restart counter.
class ZtModuleWindow : public QMainWindow {
    Q_OBJECT
public:
    ZtModuleWindow(std::vector<std::shared_ptr<AppBlocFactory>> factories, AppScope::RouterBuilder router,
                   std::function<void(QWidget&, const zt_core::AppTheme&)> themeBuilder, QWidget* parent = nullptr);

    AppScope* scope() const { return scope_; }
    // The window of the running module; null before the UI is shown.
    static ZtModuleWindow* current();
    // Where the window's inside opens (until it is maximized, and where
    // nothing maximizes it): 1280 x 800 with its frame at the free area's
    // corner, frame and all never more than that area, or a 1366 x 768
    // laptop with a panel loses the bottom bar.
    static QRect initialGeometry(const QRect& freeArea, const QMargins& frame = {});

protected:
    // Once shown, the frame is known: the window is fitted again with it.
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    bool fitted_ = false;
    QSize openedSize_;

    std::vector<std::shared_ptr<AppBlocFactory>> factories_;
    AppScope::RouterBuilder router_;
    std::function<void(QWidget&, const zt_core::AppTheme&)> themeBuilder_;
    AppScope* scope_ = nullptr;
};

// One step of the ready hook; a step that throws is logged and the next one
// still runs, and the user interface is shown after the last.
struct ReadyStep {
    QString name;
    std::function<QCoro::Task<void>()> run;
};

struct ZtModuleOptions {
    // The app-wide state holders, in the order their factories are placed.
    std::vector<std::shared_ptr<AppBlocFactory>> blocFactories;
    // Run once, after the initialisation and before the user interface.
    std::vector<ReadyStep> onReady;
    // Builds the router's root navigator inside each new root.
    AppScope::RouterBuilder router;
    // Applies the application's theme, given the default one, to each new root.
    std::function<void(QWidget&, const zt_core::AppTheme&)> themeBuilder;
    // The app's own dependency modules, registered after the shell's.
    std::vector<std::shared_ptr<zt_core::DIModule>> modules;
    // How the window appears (maximised unless a caller says otherwise).
    std::function<void(ZtModuleWindow&)> showWindow;
    // What a start that failed before the ready hook does with its message:
    // by default an error window whose closing ends the program with exit
    // code 1.
    std::function<void(const QString&)> onStartFailure;
};

// The one start of the main window, in the module zone: initialises the app
// manager with the supported languages and the modules, installs the error
// handlers, starts the network inspector, runs the ready hook, then shows the
// window. A failure before the ready hook is logged at fatal ("Unhandled
// zoned error", tag "runZtModule") and handed to onStartFailure; no window is
// shown then. Completes when the window is shown or the failure handed over.
QCoro::Task<void> runZtModule(ZtModuleOptions options);

// Starts work nobody awaits in the module zone: what it throws is logged at
// fatal as "Unhandled zoned error" with the tag "runZtModule".
void runInModuleZone(QCoro::Task<void> task);

}  // namespace zt_app_shell
