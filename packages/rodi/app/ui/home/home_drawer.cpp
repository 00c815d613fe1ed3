/*
 * Builds the home screen's side drawer, its store chip with the account pop-up, and its device
 * line. The drawer and the pop-up are direct children of the top-level window, each laid over a
 * scrim that covers the page. Both hide before what was tapped opens, so their handlers first copy
 * the navigation context and the window into QPointers and then work from those copies. openOrSay
 * and sayNotOpened turn a failed opening into a snack bar on whichever of the two still stands.
 * The drawer's contents and hooks come in through its options, which openAppDrawer fills for the
 * application's own menu.
 */
#include "rodi/app/ui/home/home_drawer.h"

#include <stdexcept>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/app/ui/manual_sync/backup_status_badge.h"
#include "rodi/app/ui/staff_login/user_logout_confirmation.h"
#include "rodi/app/ui/tavoro/account_balance_widgets.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/home/home_header.h"
#include "rodi/domain/home/home_menu.h"
#include "zt_app_shell/src/support/support_page.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/theme/button_styles.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kDrawerTag = QStringLiteral("NavigationDrawer");
// The width when the options name none; place() cuts it down to a narrower window.
constexpr int kDrawerWidth = 300;

// Plain text is forced because QLabel otherwise guesses the format: a store name such as
// "<b>Shop</b>" would lose its brackets and turn bold. `name` becomes the object name that the
// style sheets select by.
QLabel* drawerLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// An icon of the shared screen elements by its asset path ("assets/svg/...").
QIcon drawerIcon(const QString& asset) { return QIcon(QStringLiteral(":/packages/zt_widgets/") + asset); }

// A page or dialog that cannot open is said on screen, not only logged.
void sayNotOpened(QWidget* where, const std::exception& failure) {
    // The cause goes to the log only; the screen gets one fixed sentence. With no widget left to
    // show it on, the log entry is all that remains.
    zt_logging::LogEngine::instance().error(QStringLiteral("Could not open the page: ") + QString::fromUtf8(failure.what()),
                                            kDrawerTag);
    if (!where) return;
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::error;
    zt_core::showSnackBar(where, QStringLiteral("This page could not be opened."), options);
}

// `opening` can take long enough for either widget to be destroyed, hence the QPointers. A missing
// context is thrown so that it takes the same way out as a failed opening and is told on the
// window. Exceptions not derived from std::exception pass through to the guarded zone of the
// caller.
QCoro::Task<void> openOrSay(QPointer<QWidget> context, QPointer<QWidget> window, QCoro::Task<void> opening) {
    try {
        if (!context) throw std::runtime_error("no navigator holds the drawer's window");
        co_await std::move(opening);
    } catch (const std::exception& e) {
        sayNotOpened(context ? context.data() : window.data(), e);
    }
}

// For slots, which cannot await: the task runs on by itself, and runGuarded takes what openOrSay
// does not catch.
void runOpening(QWidget* context, QWidget* window, QCoro::Task<void> opening) {
    zt_logging::runGuarded(openOrSay(context, window, std::move(opening)), kDrawerTag);
}

void openLogoutConfirmation(QWidget* context, QWidget* window) {
    // navigate() below is called as an argument, before openOrSay gets to test the context, so a
    // null one has to be turned away here.
    if (!context) {
        sayNotOpened(window, std::runtime_error("no navigator holds the drawer's window"));
        return;
    }
    runOpening(context, window, UserLogoutConfirmation::navigate(context, dayShiftAfterSignIn()));
}

QCoro::Task<void> askToCloseCounter(QPointer<QWidget> context, QPointer<QWidget> window) {
    if (!context) {
        sayNotOpened(window, std::runtime_error("no navigator holds the drawer's window"));
        co_return;
    }
    bool confirmed = false;
    zt_core::AlertDialogOptions options;
    options.message = QStringLiteral(
        "Are you sure you want to close this counter? You'll need to select a counter again to continue billing.");
    // Capturing by reference works because `confirmed` lives in this coroutine's frame, which
    // waits for the dialog. Leaving the dialog in any other way keeps it false, and the counter
    // stays open.
    options.onPositiveTap = [&confirmed] { confirmed = true; };
    try {
        auto asking = zt_core::alertDialog(context, QStringLiteral("Close"), QStringLiteral("Close Counter?"), options);
        co_await std::move(asking);
    } catch (const std::exception& e) {
        sayNotOpened(context ? context.data() : window.data(), e);
        co_return;
    }
    if (!confirmed) co_return;
    // The order matters: a listener that reads the session when the notice arrives finds
    // clearCounter() already done. The notice is the one for a finished manual sync, sent here
    // although none has run. If the page went away during the question, the counter is still
    // closed and only the return home is skipped.
    zt_auth::SessionManager::instance().clearCounter();
    SyncRefreshBus::notifyManualSyncCompleted();
    if (context) rodiPopToHome(context);
}

}  // namespace

// ---- NavigationDrawerWidget ----

NavigationDrawerWidget* openAppDrawer(QWidget* host) { return openAppDrawer(host, NavigationDrawerOptions{}); }

std::vector<QWidget*> navigationHeaderWidgets(QWidget* parent) {
    // The registration is tested first, so doDoreroRir() is not asked before a configuration
    // exists. An empty list simply adds nothing above the menu sections.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() || !zt_core::doDoreroRir()) return {};
    // Where the merchant is paid, then the balance (its card loads it anew).
    return {new AccountInformationWidget(parent), AccountBalanceInfoWidget::withBlocProvider(parent)};
}

std::vector<QWidget*> navigationFooterWidgets(QWidget* parent) {
    return {new DayInfoWidget(parent), new ShiftInfoWidget(parent)};
}

// Sections, logout, leading and footer are overwritten whatever the caller put there; the other
// options, such as the selected title and the hooks around a page change, are kept. The menu is
// worked out anew from the session at each opening, so a change of rights or settings shows the
// next time the drawer opens.
NavigationDrawerWidget* openAppDrawer(QWidget* host, NavigationDrawerOptions hooks) {
    NavigationDrawerOptions options = std::move(hooks);
    options.sections = getHomeMenuItems(HomeMenuInputs::fromSession());
    options.logout = true;
    options.leading = &navigationHeaderWidgets;
    options.footer = &navigationFooterWidgets;
    return NavigationDrawerWidget::open(host, std::move(options));
}

// Returns null without a host. The drawer is owned by the window, not by the host, so it can cover
// the whole window and outlive the widget that opened it.
NavigationDrawerWidget* NavigationDrawerWidget::open(QWidget* host, NavigationDrawerOptions options) {
    if (!host) return nullptr;
    QWidget* window = host->window();
    if (NavigationDrawerWidget* shown = shownOver(window)) shown->closeDrawer();
    auto* drawer = new NavigationDrawerWidget(window, host, std::move(options));
    // Read after an earlier drawer has been closed, since closing gives the focus back to the
    // page. Read before that, it could name a button of the drawer that is about to be deleted.
    drawer->focusBefore_ = QApplication::focusWidget();
    drawer->show();
    drawer->raise();
    // The keys are the drawer's while it is open: Enter or a scan never
    // reaches the page's control under it, and Escape closes it.
    drawer->setFocusPolicy(Qt::StrongFocus);
    drawer->setFocus(Qt::OtherFocusReason);
    return drawer;
}

NavigationDrawerWidget* NavigationDrawerWidget::shownOver(QWidget* context) {
    if (!context) return nullptr;
    // A closed drawer remains a child of the window until the event loop deletes it, so only a
    // visible one counts as shown.
    for (auto* drawer : context->window()->findChildren<NavigationDrawerWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (drawer->isVisible()) return drawer;
    }
    return nullptr;
}

// The navigator is looked up now, while the host surely stands; navigationContext() falls back on
// it when the host is gone later.
NavigationDrawerWidget::NavigationDrawerWidget(QWidget* window, QWidget* host, NavigationDrawerOptions options)
    : QFrame(window), options_(std::move(options)), host_(host), navigation_(rodiNavigationContext(host)) {
    setObjectName(QStringLiteral("navigationDrawer"));
    setStyleSheet(QStringLiteral(
        "#navigationDrawer { background: white; border-right: 1px solid #E5E7EB; }"
        "#drawerSectionTitle { font-weight: bold; }"
        "#drawerEntry { text-align: left; border: none; border-left: 2px solid #BFDBFE; padding: 6px 12px; }"
        "#drawerEntry[selected=\"true\"] { color: #2A6AB4; font-weight: bold; }"
        "#drawerHome { background: #2A6AB4; color: white; font-weight: bold; border: none; }"));
    // The scrim is a sibling of the drawer, not its child, so that it can cover the window beyond
    // the drawer's edge. For the same reason hiding or deleting the drawer does not take it along,
    // and closeDrawer() has to remove it separately.
    auto* scrim = new QWidget(window);
    scrim->setObjectName(QStringLiteral("navigationDrawerScrim"));
    scrim->setStyleSheet(QStringLiteral("#navigationDrawerScrim { background: rgba(0, 0, 0, 90); }"));
    scrim->setAttribute(Qt::WA_StyledBackground);
    scrim->installEventFilter(this);
    scrim->show();
    scrim_ = scrim;
    // No layout of the window manages the drawer, so its resizes are watched here and answered
    // with place().
    window->installEventFilter(this);
    build();
    place();
}

// Lays out, from top to bottom, the header, the scrolling menu, the optional footer strip and the
// home button. Only the menu has a stretch factor, so the other parts keep their height and stay
// in view while a long menu scrolls. It runs once per drawer, from the constructor; later changes
// of the session do not show until the next opening.
void NavigationDrawerWidget::build() {
    auto& session = zt_auth::SessionManager::instance();
    const auto texts = zt_widgets::textsOf(parentWidget());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 12, 12, 8);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("drawerClose"));
    close->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/close_small.svg")));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &NavigationDrawerWidget::closeDrawer);
    headerRow->addWidget(close, 0, Qt::AlignTop);
    auto* account = new QVBoxLayout;
    const QString storeName = session.storeName().value_or(QString());
    auto* name = drawerLabel(storeName.isEmpty() ? texts->accountName() : storeName, "drawerStoreName", header);
    name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    account->addWidget(name);
    auto* deviceRow = new QHBoxLayout;
    deviceRow->setSpacing(6);
    deviceRow->addWidget(drawerLabel(texts->deviceId(session.deviceId().value_or(QString())), "drawerDeviceId", header));
    // Whether the work done offline has reached the back office; a tap opens
    // the manual sync page, the drawer out of its way.
    BackupStatusBadge::Options backup;
    backup.compact = true;
    backup.onTap = [this](QWidget*) {
        // Context and window are taken before closeDrawer(), because the opening goes on after the
        // drawer has been deleted.
        QPointer<QWidget> context = navigationContext();
        QPointer<QWidget> window = parentWidget();
        closeDrawer();
        runOpening(context, window, openHomeRoute(context, QStringLiteral("/manual-sync")));
    };
    deviceRow->addStretch();
    account->addLayout(deviceRow);
    // On its own line: "Backup Incomplete" and its count do not fit beside
    // the device id in the drawer's width.
    account->addWidget(new BackupStatusBadge(std::move(backup), header), 0, Qt::AlignLeft);
    if (zt_core::SettingHelper::isCounterManagementEnabled()) {
        auto* counterRow = new QHBoxLayout;
        const QString counter = session.counterName().value_or(QString());
        counterRow->addWidget(drawerLabel(QStringLiteral("Counter: ") + (counter.isEmpty() ? QStringLiteral("-") : counter),
                                    "drawerCounter", header));
        // The Close button only for a counter held as a whole number.
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        bool numeric = false;
        const std::optional<qint64> asInt = prefs->getInt(QStringLiteral("counterID"));
        // The id may be stored as a number or as text. 12 and "12" both give the button; "A12" or
        // no value at all does not, since toLongLong() then sets `numeric` to false.
        if (!asInt) prefs->getString(QStringLiteral("counterID")).value_or(QString()).toLongLong(&numeric);
        if (asInt || numeric) {
            auto* closeCounterButton = new QPushButton(QStringLiteral("Close"), header);
            closeCounterButton->setObjectName(QStringLiteral("drawerCloseCounter"));
            // The house's outlined button, so it reads as a control beside the
            // counter's name and shows the keyboard's focus edge.
            closeCounterButton->setStyleSheet(zt_core::outlinedButtonStyle(zt_widgets::themePrimary(), 8));
            closeCounterButton->setCursor(Qt::PointingHandCursor);
            connect(closeCounterButton, &QPushButton::clicked, this,
                    [this] { zt_logging::runGuarded(closeCounter(), kDrawerTag); });
            counterRow->addWidget(closeCounterButton);
        }
        counterRow->addStretch();
        account->addLayout(counterRow);
    }
    headerRow->addLayout(account, 1);
    outer->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("drawerList"));
    list->setStyleSheet(QStringLiteral("#drawerList { background: white; }"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(12, 4, 12, 12);
    column->setSpacing(4);
    // Made with the list as parent, so these elements scroll with the menu instead of standing
    // still like the header.
    if (options_.leading) {
        for (QWidget* element : options_.leading(list)) column->addWidget(element);
    }
    for (const DrawerItemsData& section : options_.sections) {
        auto* title = new QToolButton(list);
        title->setObjectName(QStringLiteral("drawerSection_") + homeObjectKey(section.title));
        title->setText(homeButtonText(homeMenuText(this, section.titleKey, section.title)));
        title->setIcon(drawerIcon(section.icon));
        title->setIconSize(QSize(20, 20));
        title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        title->setCheckable(true);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        title->setStyleSheet(QStringLiteral("QToolButton { border: none; font-weight: bold; padding: 6px 0; text-align: left; }"));
        column->addWidget(title);
        auto* entries = new QWidget(list);
        entries->setObjectName(QStringLiteral("drawerEntries_") + homeObjectKey(section.title));
        auto* entryColumn = new QVBoxLayout(entries);
        entryColumn->setContentsMargins(12, 0, 0, 4);
        entryColumn->setSpacing(0);
        bool expanded = false;
        for (const SubMenu& entry : section.subMenus) {
            auto* button = new QPushButton(homeButtonText(homeMenuText(this, entry.titleKey, entry.title)), entries);
            button->setObjectName(QStringLiteral("drawerEntry"));
            // Keeps the title as it stands in the menu data, so an entry can be found by it
            // whatever language the button shows.
            button->setProperty("entryTitle", entry.title);
            const bool selected = isSelected(entry);
            // The style rule for the selected entry matches this property. It is set before the
            // drawer is first shown; changing it later would need the style applied again to
            // become visible.
            button->setProperty("selected", selected);
            expanded = expanded || selected;
            // `entry` is copied into both handlers, since the loop's reference ends with each
            // round. A click and a key activation start the same tapEntry().
            connect(button, &QPushButton::clicked, this,
                    [this, entry] { zt_logging::runGuarded(tapEntry(entry), kDrawerTag); });
            // By keys as by taps: Enter opens the entry, the arrows move
            // within its section, Tab goes on to the next section.
            zt_widgets::KeyActivationOptions keys;
            keys.group = QStringLiteral("drawerEntry");
            zt_widgets::KeyActivation::enable(
                button, [this, entry] { zt_logging::runGuarded(tapEntry(entry), kDrawerTag); }, keys);
            entryColumn->addWidget(button);
        }
        // A section starts open when it holds the page shown.
        title->setChecked(expanded);
        // Set by hand because the toggled connection is made only on the next line, after
        // setChecked() above has already fired.
        entries->setVisible(expanded);
        connect(title, &QToolButton::toggled, entries, &QWidget::setVisible);
        column->addWidget(entries);
    }
    if (options_.logout) {
        auto* logout = new QPushButton(texts->logout(), list);
        logout->setObjectName(QStringLiteral("drawerLogout"));
        logout->setIcon(drawerIcon(QStringLiteral("assets/svg/logout.svg")));
        logout->setIconSize(QSize(20, 20));
        logout->setStyleSheet(QStringLiteral("text-align: left; border: none; color: #DC2626; padding: 6px 0;"));
        connect(logout, &QPushButton::clicked, this, [this] {
            // The same order as for the badge: remember where to open, close, then ask. The
            // confirmation shows above the page and not under the drawer.
            QPointer<QWidget> context = navigationContext();
            QPointer<QWidget> window = parentWidget();
            closeDrawer();
            openLogoutConfirmation(context, window);
        });
        column->addWidget(logout);
    }
    column->addStretch();
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);

    if (options_.footer) {
        auto* strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("drawerFooter"));
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->setStyleSheet(QStringLiteral("#drawerFooter { background: #EC7A0E; }"));
        auto* stripColumn = new QVBoxLayout(strip);
        stripColumn->setContentsMargins(12, 8, 12, 8);
        stripColumn->setSpacing(6);
        // The elements are made with the strip as parent, which refreshFooter() relies on: it
        // looks at the strip's direct children only.
        const std::vector<QWidget*> elements = options_.footer(strip);
        for (QWidget* element : elements) {
            // The day and shift lines open their dialogs on the root
            // navigator: the drawer gets out of their way.
            element->setProperty("drawerFooterLine", true);
            // Lets eventFilter() see presses on the line and changes of its visibility; the
            // property set above is how it tells these widgets from the window and the scrim.
            element->installEventFilter(this);
            stripColumn->addWidget(element);
        }
        // Without elements the strip is deleted before it enters the layout and footer_ is not
        // set, so refreshFooter() has nothing to do.
        if (elements.empty()) {
            delete strip;
        } else {
            outer->addWidget(strip);
            footer_ = strip;
            // Settles the first state by hand, for lines that were already hidden when the filter
            // was installed.
            refreshFooter();
        }
    }
    auto* home = new QPushButton(texts->backToHome(), this);
    home->setObjectName(QStringLiteral("drawerHome"));
    home->setIcon(drawerIcon(QStringLiteral("assets/svg/home.svg")));
    home->setIconSize(QSize(22, 22));
    // A window 599 pixels wide gets a height of 50, one of 600 gets 80. It is measured once;
    // resizing the window while the drawer is open does not change it.
    home->setFixedHeight(parentWidget()->width() < 600 ? 50 : 80);
    connect(home, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(goHome(), kDrawerTag); });
    outer->addWidget(home);
}

QWidget* NavigationDrawerWidget::navigationContext() const {
    // The page that opened the drawer, while it stands; else the navigator it stood in.
    if (host_ && zt_core::Navigator::of(host_)) return host_;
    return navigation_;
}

// The caller may name the selected page by its plain title, its text key or its translated text;
// any one of them is enough. Without a selected title no entry is marked, and so all sections
// start folded.
bool NavigationDrawerWidget::isSelected(const SubMenu& entry) const {
    if (!options_.selectedTitle) return false;
    const QString& selected = *options_.selectedTitle;
    return selected == entry.title || selected == entry.titleKey ||
           selected == homeMenuText(this, entry.titleKey, entry.title);
}

void NavigationDrawerWidget::place() {
    QWidget* window = parentWidget();
    if (scrim_) scrim_->setGeometry(window->rect());
    // With the default width a window of 1280 by 800 gives a drawer of 300 by 800, and one only
    // 240 wide gives 240, so the drawer does not reach past the window's edge.
    setGeometry(0, 0, std::min(options_.width.value_or(kDrawerWidth), window->width()), window->height());
    // The scrim goes up first and the drawer after it. The other way round the scrim would cover
    // the drawer and take its clicks.
    if (scrim_) scrim_->raise();
    raise();
}

// Serves three kinds of watched objects: the window for its size, the footer lines for taps and
// visibility, and the scrim for taps beside the drawer. Only the scrim's release is consumed; the
// other events go on to their widgets.
bool NavigationDrawerWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    if (watched->property("drawerFooterLine").toBool()) {
        // Closing waits for the next turn of the event loop, so the line gets the press first and
        // can act on it. The drawer is the timer's context object, so nothing is called if it is
        // destroyed before then.
        if (event->type() == QEvent::MouseButtonPress) QTimer::singleShot(0, this, &NavigationDrawerWidget::closeDrawer);
        // The strip stands only while a line shows (no day kept: none).
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            // The ToParent events also come while the strip itself is hidden, so a line that
            // appears later can bring the strip back. The check is deferred until the change of
            // visibility is complete.
            QTimer::singleShot(0, this, &NavigationDrawerWidget::refreshFooter);
        }
    }
    if (watched == scrim_ && event->type() == QEvent::MouseButtonRelease) {
        closeDrawer();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void NavigationDrawerWidget::refreshFooter() {
    if (!footer_) return;
    bool shown = false;
    for (QWidget* line : footer_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden() tells whether the line itself was hidden. isVisible() would be false for each
        // line of a hidden strip, and the strip could then not come back.
        shown = shown || !line->isHidden();
    }
    footer_->setVisible(shown);
}

// Called from the drawer's own buttons, key handler and event filter, so it hides at once but
// leaves the deletion to the event loop; deleting directly would destroy the object whose code is
// still running.
void NavigationDrawerWidget::closeDrawer() {
    if (scrim_) scrim_->deleteLater();
    // Asked before hide(), because hiding a widget moves the focus away from it and its children.
    // If the focus was already elsewhere, it is left there.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    deleteLater();
    // Closed as it was opened, the keys go back where they were (a tapped
    // entry that opened a page or dialog has moved them on by itself).
    if (hadFocus && focusBefore_ && focusBefore_->isVisible()) focusBefore_->setFocus(Qt::OtherFocusReason);
}

void NavigationDrawerWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closeDrawer();
        return;
    }
    QFrame::keyPressEvent(event);
}

// The entry is taken by value, as it must last through the waits. Until closeDrawer() the members
// may be used, with `self` tested after the first wait; after it only the local copies are
// touched, since the drawer can be deleted while the page opens.
QCoro::Task<void> NavigationDrawerWidget::tapEntry(SubMenu entry) {
    QPointer<NavigationDrawerWidget> self(this);
    if (options_.beforeChange) {
        auto asking = options_.beforeChange(entry.title);
        const std::optional<bool> answer = co_await std::move(asking);
        // Only an explicit false stops the change and leaves the drawer open. An empty answer does
        // not compare equal to false, so it goes on like a yes.
        if (!self || answer == false) co_return;
    }
    QPointer<QWidget> context = navigationContext();
    QPointer<QWidget> window = parentWidget();
    // Worked out now because isSelected() reads the drawer's options, and copied like the hook on
    // the next line.
    const bool samePage = isSelected(entry);
    auto shown = options_.onPageShown;
    // Closed first: the page, gate or dialog opens under where the drawer was.
    closeDrawer();
    std::optional<QString> title;
    try {
        // Thrown into the catch below, so that a missing navigator is logged and shown like a page
        // that failed to open.
        if (!context) throw std::runtime_error("no navigator holds the drawer's window");
        auto navigating = navigateHomeDestination(context, entry.destination, std::nullopt, samePage);
        title = co_await std::move(navigating);
    } catch (const std::exception& e) {
        sayNotOpened(context ? context.data() : window.data(), e);
        co_return;
    }
    // Reached only when the navigation ended without an exception; the hook is told the title it
    // gave, which may be empty.
    if (shown) shown(title);
}

// Asks the same beforeChange hook as an entry, under the name "home", then lets the coupons go
// before the page is left. Each wait can outlast the drawer, so `self` is tested after both before
// a member is used again.
QCoro::Task<void> NavigationDrawerWidget::goHome() {
    QPointer<NavigationDrawerWidget> self(this);
    if (options_.beforeChange) {
        auto asking = options_.beforeChange(QStringLiteral("home"));
        const std::optional<bool> answer = co_await std::move(asking);
        if (!self || answer == false) co_return;
    }
    if (options_.releaseCoupons) {
        auto releasing = options_.releaseCoupons();
        co_await std::move(releasing);
        if (!self) co_return;
    }
    CustomerDisplayService::instance().enterWelcome();
    QWidget* context = navigationContext();
    closeDrawer();
    // parentWidget() can still be read after closeDrawer(), since the deletion is deferred and
    // nothing is awaited in between.
    rodiPopToHome(context ? context : parentWidget());
}

// An ordinary function that returns the task of askToCloseCounter(). That task holds copies of
// both pointers and no reference to the drawer, so the drawer may be deleted while the question is
// on screen.
QCoro::Task<void> NavigationDrawerWidget::closeCounter() {
    // The drawer closes first, so that the question shows above the page.
    QPointer<QWidget> context = navigationContext();
    QPointer<QWidget> window = parentWidget();
    closeDrawer();
    return askToCloseCounter(context, window);
}

// ---- HomeStoreInfoWidget ----

HomeStoreInfoWidget::HomeStoreInfoWidget(QString storeName, std::function<void()> onLogout, QWidget* parent)
    : QFrame(parent), storeName_(std::move(storeName)), onLogout_(std::move(onLogout)) {
    setObjectName(QStringLiteral("homeStoreChip"));
    rebuild();
}

// Rebuilds only when the window crosses kHomeLargeWidth, not at each step of a resize that stays
// on one side of it.
void HomeStoreInfoWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const bool large = window()->width() >= kHomeLargeWidth;
    if (large != large_) rebuild();
}

// Makes the chip for the window's present size: the name alone on a small window; initials, name,
// user and arrow in a rounded frame on a large one. large_ is set first, since the layout below
// and the mouse handler go by it.
void HomeStoreInfoWidget::rebuild() {
    large_ = window()->width() >= kHomeLargeWidth;
    if (built_) {
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) child->deleteLater();
        // A widget takes only one layout, so the old one has to go before the new row is made. The
        // children can wait for the event loop, which suits a rebuild started from a resize event.
        delete layout();
    }
    built_ = true;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(large_ ? 8 : 0, large_ ? 4 : 0, large_ ? 10 : 0, large_ ? 4 : 0);
    row->setSpacing(8);
    if (!large_) {
        // Takes away the frame left from the large form when the window has become small.
        setStyleSheet(QString());
        auto* name = drawerLabel(storeName_, "homeStoreChipName", this);
        name->setStyleSheet(QStringLiteral("font-weight: bold;"));
        row->addWidget(name);
        return;
    }
    setStyleSheet(QStringLiteral("#homeStoreChip { border: 1px solid #D1D5DB; border-radius: 20px; background: white; }"));
    auto* avatar = drawerLabel(homeInitials(storeName_), "homeStoreChipInitials", this);
    avatar->setFixedSize(35, 35);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("background: #2A6AB4; color: white; border-radius: 17px; font-weight: bold;"));
    row->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* name = drawerLabel(storeName_, "homeStoreChipName", this);
    name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Keeps a long store name from stretching the chip across the header.
    name->setMaximumWidth(160);
    names->addWidget(name);
    const QString user = zt_auth::SessionManager::instance().userName().value_or(QString());
    if (!user.isEmpty()) names->addWidget(drawerLabel(QStringLiteral("@") + user, "homeStoreChipUser", this));
    row->addLayout(names);
    row->addWidget(drawerLabel(QStringLiteral("▾"), "homeStoreChipArrow", this));
}

void HomeStoreInfoWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Only the large form opens the pop-up; on a small window the chip is a plain name. The logout
    // hook is passed as a copy, so the pop-up does not depend on the chip staying alive.
    if (!large_ || event->button() != Qt::LeftButton) return;
    OptionDropdownHome::open(this, event->position().toPoint(), onLogout_);
}

// ---- OptionDropdownHome ----

OptionDropdownHome* OptionDropdownHome::open(QWidget* anchor, QPoint at, std::function<void()> onLogout) {
    // Places the pop-up below the tapped point and a scrim under it. Both belong to the window,
    // and the scrim is shown first so that the raised pop-up lies on top.
    if (!anchor) return nullptr;
    QWidget* window = anchor->window();
    auto* scrim = new QWidget(window);
    scrim->setObjectName(QStringLiteral("optionDropdownScrim"));
    scrim->setGeometry(window->rect());
    scrim->show();
    auto* popup = new OptionDropdownHome(window, rodiNavigationContext(anchor), std::move(onLogout));
    const QPoint corner = anchor->mapTo(window, at);
    // The pop-up is 320 wide. In a window of 1280 a tap at 1200 puts its left edge at 1200 - 320 +
    // 40 = 920; a tap at 1270 would give 990 and is held at 952, 8 pixels from the edge. The inner
    // max keeps the upper bound at 8 or more in a window narrower than the pop-up, as std::clamp
    // requires bounds in order.
    const int x = std::clamp(corner.x() - popup->width() + 40, 8, std::max(8, window->width() - popup->width() - 8));
    popup->move(x, corner.y() + 8);
    popup->show();
    popup->raise();
    // A tap beside the pop-up closes it.
    scrim->installEventFilter(popup);
    // The scrim leaves with the pop-up, however that one is closed; left behind, it would go on
    // covering the page.
    QObject::connect(popup, &QObject::destroyed, scrim, &QObject::deleteLater);
    return popup;
}

// The content is read from the session once, which is enough because each opening makes a new
// pop-up. The width is fixed here, before open() uses it to work out the position.
OptionDropdownHome::OptionDropdownHome(QWidget* window, QWidget* navigation, std::function<void()> onLogout)
    : QFrame(window), navigation_(navigation), onLogout_(std::move(onLogout)) {
    setObjectName(QStringLiteral("optionDropdownHome"));
    setFixedWidth(320);
    setStyleSheet(QStringLiteral(
        "#optionDropdownHome { background: white; border: 1px solid #D1D5DB; border-radius: 12px; }"
        "#optionEntry { text-align: left; border: none; padding: 8px 4px; }"
        "#optionIdCell { border-right: 1px solid #E5E7EB; }"));
    auto& session = zt_auth::SessionManager::instance();
    const AccountHeader header =
        accountHeaderOf(session.storeName(), session.userName(), session.tavoroFirstName(), session.tavoroLastName());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 10);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* avatar = drawerLabel(homeInitials(header.title), "optionInitials", this);
    avatar->setFixedSize(54, 54);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("background: #2A6AB4; color: white; border-radius: 27px; font-weight: bold;"));
    top->addWidget(avatar);
    auto* names = new QVBoxLayout;
    auto* title = drawerLabel(header.title, "optionTitle", this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    names->addWidget(title);
    if (header.subtitle) names->addWidget(drawerLabel(*header.subtitle, "optionSubtitle", this));
    top->addLayout(names, 1);
    column->addLayout(top);

    auto* ids = new QHBoxLayout;
    // Captures the row by pointer, so the cells appear in the order of the calls below.
    const auto idCell = [this, ids](const QString& label, const QString& value) {
        auto* cell = new QFrame(this);
        cell->setObjectName(QStringLiteral("optionIdCell"));
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(4, 0, 8, 0);
        auto* caption = drawerLabel(label, "optionIdLabel", cell);
        caption->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 11px;"));
        cellColumn->addWidget(caption);
        auto* shown = drawerLabel(value, "optionIdValue", cell);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cellColumn->addWidget(shown);
        ids->addWidget(cell);
    };
    idCell(QStringLiteral("USER ID"), session.userId().value_or(QStringLiteral("-")));
    idCell(QStringLiteral("CHAIN ID"), session.chainID() ? QString::number(*session.chainID()) : QStringLiteral("-"));
    // A missing store id leaves its cell out, while a missing user or chain id shows "-".
    if (session.storeID()) idCell(QStringLiteral("STORE ID"), QString::number(*session.storeID()));
    column->addLayout(ids);

    // Only the language part of the locale counts: "en_US" is cut to "en" before its name is
    // looked up.
    const QString language = languageDisplayName(zt_widgets::textsOf(window)->localeName().section(QLatin1Char('_'), 0, 0));
    // `entry` is both the button's label and the key that choose() compares, so the two places
    // have to change together; a key choose() does not know closes the pop-up and does nothing
    // else. `icon` is the file name without its folder and ending: "help" becomes
    // "assets/svg/help.svg".
    struct Entry {
        const char* entry;
        const char* icon;
        QString right;
    };
    std::vector<Entry> entries = {{"Change language", "change_language", language},
                                  {"Help & support", "help", {}},
                                  {"Support", "support", {}}};
    // Where the desktop shows no tray icon, the daily sales window is
    // opened and closed from here.
    if (DsrDesktopHost::instance().offersInAppMenu()) {
        entries.push_back({"Daily Sales Report", "reports", {}});
        entries.push_back({"Close Widget", "close_small", {}});
    }
    entries.push_back({"Log out", "logout", {}});
    for (const auto& [entry, icon, right] : entries) {
        auto* row = new QHBoxLayout;
        auto* button = new QPushButton(homeButtonText(QString::fromLatin1(entry)), this);
        button->setObjectName(QStringLiteral("optionEntry"));
        button->setIcon(drawerIcon(QStringLiteral("assets/svg/") + QString::fromLatin1(icon) + QStringLiteral(".svg")));
        button->setIconSize(QSize(20, 20));
        button->setProperty("entry", QString::fromLatin1(entry));
        if (QLatin1String(entry) == QLatin1String("Log out")) button->setStyleSheet(QStringLiteral("color: #DC2626;"));
        connect(button, &QPushButton::clicked, this, [this, key = QString::fromLatin1(entry)] { choose(key); });
        row->addWidget(button, 1);
        if (!right.isEmpty()) row->addWidget(drawerLabel(right, "optionLanguage", this));
        column->addLayout(row);
    }
    // No layout holds the pop-up, so it has to take its height from its rows itself, after the
    // last one is in.
    adjustSize();
}

// `entry` refers to a string held by the clicked button's handler, and onLogout_ is a member. Both
// remain usable after deleteLater(), as the deletion waits until control is back in the event
// loop.
void OptionDropdownHome::choose(const QString& entry) {
    QPointer<QWidget> context = navigation_;
    QPointer<QWidget> window = parentWidget();
    // Gone before the page opens: it would otherwise float over it.
    hide();
    deleteLater();
    if (entry == u"Daily Sales Report") {
        zt_logging::runGuarded(DsrDesktopHost::instance().toggleWindow(), QStringLiteral("DSR"));
        return;
    }
    if (entry == u"Close Widget") {
        zt_logging::runGuarded(DsrDesktopHost::instance().hideWindow(), QStringLiteral("DSR"));
        return;
    }
    if (entry == u"Log out") {
        // A hook given by the opener takes the place of the usual confirmation; it does not run in
        // addition to it.
        if (onLogout_) {
            onLogout_();
        } else {
            openLogoutConfirmation(context, window);
        }
        return;
    }
    const QString path = entry == u"Change language" ? QStringLiteral("/language")
                         : entry == u"Help & support" ? QStringLiteral("/help-support")
                                                      : QString();
    // Support has no path of its own, so it needs this flag to get past the test for unknown
    // entries.
    const bool support = entry == u"Support";
    if (path.isEmpty() && !support) return;
    // The daily sales and logout entries returned earlier and do not come through this test; what
    // is left needs a navigator to open on.
    if (!context) {
        sayNotOpened(window, std::runtime_error("no navigator holds the pop-up's window"));
        return;
    }
    // Behind the support code, never the developer one.
    if (support) {
        zt_app_shell::SupportPage::openWithGate(context);
        return;
    }
    runOpening(context, window, openHomeRoute(context, path));
}

// ---- DeviceInfoWidget ----

DeviceInfoWidget::DeviceInfoWidget(QString deviceId, bool large, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("homeDeviceInfo"));
    if (large) setStyleSheet(QStringLiteral("#homeDeviceInfo { background: #EEF5FF; border-radius: 10px; }"));
    const auto texts = zt_widgets::textsOf(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(large ? 12 : 0, large ? 6 : 0, large ? 12 : 0, large ? 6 : 0);
    // With a stretch at both ends the row is centred on a large window; with only the one at the
    // end it keeps to the left on a small one.
    if (large) row->addStretch();
    row->addWidget(drawerLabel(texts->deviceId(deviceId), "homeDeviceId", this));
    // Whether the work done offline has reached the back office; a tap opens
    // the manual sync page.
    BackupStatusBadge::Options backup;
    backup.compact = true;
    // The badge itself serves as the context. Unlike the drawer's badge, this one has nothing to
    // close first, so no pointers have to be saved.
    backup.onTap = [](QWidget* badge) {
        zt_logging::runGuarded(openHomeRoute(badge, QStringLiteral("/manual-sync")), kDrawerTag);
    };
    row->addWidget(new BackupStatusBadge(std::move(backup), this));
    auto* sync = new QPushButton(QStringLiteral("↓ ") + texts->sync_master_data(), this);
    sync->setObjectName(QStringLiteral("homeSyncMasterData"));
    sync->setFlat(true);
    sync->setStyleSheet(QStringLiteral("color: #2A6AB4; border: none;"));
    // The window is looked up at the click and not when the widget is built, as the widget may
    // have been placed in another window since.
    connect(sync, &QPushButton::clicked, this,
            [this] { runOpening(this, window(), openHomeRoute(this, QStringLiteral("/manual-sync"))); });
    row->addWidget(sync);
    row->addStretch();
}

}  // namespace rodi

#include "moc_home_drawer.cpp"
