/*
 * Shows a restaurant's tables as a grid of cards, narrowed by floor, room and status, and leads
 * from a tap to the table's bill or to a merge, split, transfer or empty operation. State lives in
 * cubits and blocs parented to the page, apart from the socket holder, which is passed in or
 * looked up; their change signals call the render methods. The widget tree is thrown away and
 * built again when the window crosses a width class, so selections and filters survive while
 * widget pointers do not. Operations form a loop: a tap or callback adds an event to the
 * operations bloc, and its next state selects, alerts and tells the socket. Code that touches the
 * page after a coroutine wait first checks that the page still exists.
 */
#include "rodi/app/ui/zeza_rovu/tables_page.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTransform>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_filters.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/mobile_table_operation_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/utils/helpers/table_order_access_gate.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/dedo_dodi_table_sync_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

const char* const kTablesPageTag = "TablesPage";
// Milliseconds for a full run of the menu, shared by the opening animation and the separate
// closing one so that both take the same time.
constexpr int kAddOrderMenuMs = 220;

// Maps the socket's status to the chip's own enum, name for name. The return after the switch
// gives disconnected for a value outside the four enumerators.
zt_widgets::ConnectionStatus chipStatusOf(zt_core::WebSocketStatus status) {
    switch (status) {
        case zt_core::WebSocketStatus::connecting:
            return zt_widgets::ConnectionStatus::connecting;
        case zt_core::WebSocketStatus::connected:
            return zt_widgets::ConnectionStatus::connected;
        case zt_core::WebSocketStatus::disconnected:
            return zt_widgets::ConnectionStatus::disconnected;
        case zt_core::WebSocketStatus::error:
            return zt_widgets::ConnectionStatus::error;
    }
    return zt_widgets::ConnectionStatus::disconnected;
}

// Renders an icon from the zt_widgets assets into a square pixmap. The default QColor() is
// invalid, which is turned into "no tint" here, so leaving the argument out passes no colour to
// the renderer.
QPixmap tablesPagePixmap(const QString& name, int size, const QColor& tint = QColor()) {
    const QString path =
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/") + name, QStringLiteral("zt_widgets"));
    return QPixmap::fromImage(
        zt_core::SvgIcon::render(path, QSize(size, size), tint.isValid() ? std::optional<QColor>(tint) : std::nullopt));
}

// A plus drawn at an angle: it turns by 45 degrees while the menu opens.
QPixmap plusAt(double angle, int size, const QColor& colour) {
    QPixmap out(size, size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle of the pixmap before the rotation; otherwise the plus would
    // swing around the top left corner instead of turning in place.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(angle);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    // Half the length of an arm. At size 16 this is 5.12, and with the round cap of the 2 wide pen
    // an arm reaches about 6.1 from the centre, inside the 8 available, so no angle clips it.
    const double r = size * 0.32;
    painter.drawLine(QPointF(-r, 0), QPointF(r, 0));
    painter.drawLine(QPointF(0, -r), QPointF(0, r));
    return out;
}

// The backdrop of the add-order menu: a tap outside the menu hides it.
class MenuBackdrop : public QWidget {
public:
    MenuBackdrop(QWidget* parent, std::function<void()> onOutside) : QWidget(parent), onOutside_(std::move(onOutside)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Presses on the menu's buttons are taken by the buttons, but a press on the panel's bare
        // margin travels up to this widget. The geometry test keeps such a press from closing the
        // menu. Both the panel's geometry and the event position are in the backdrop's
        // coordinates, so they compare directly.
        QWidget* menu = findChild<QWidget*>(QStringLiteral("addOrderMenuPanel"));
        if (menu && menu->geometry().contains(event->pos())) return;
        if (onOutside_) onOutside_();
    }

private:
    std::function<void()> onOutside_;
};

// Off the screen at once, deleted later: a tap inside it may still be running.
void retire(QWidget* widget) {
    widget->hide();
    // Detaching takes the widget out of its old parent's layout and out of findChild() lookups at
    // once, so a replacement with the same object name is the one that is found.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Asks for the flavour only once a configuration is registered; without one the answer is false
// and the page behaves as the ordinary flavour.
bool siblingFlavour() {
    return zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
}

// The configuration's text logo, drawn 28 high; empty without one.
QLabel* textLogo(QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("textLogo"));
    const auto config = zt_core::injectOrNull<zt_core::AppConfig>();
    if (!config) return logo;
    for (const zt_core::LogoItemConfig& item : config->appInfo.logo) {
        // The first item of type textLogo decides. The loop ends there even if its image cannot be
        // rendered, and the label then stays empty but still takes its place in the app bar.
        if (item.type != QLatin1String("textLogo")) continue;
        const QString path = zt_core::SvgIcon::resourcePath(item.image.path, item.image.package.value_or(QString()));
        const QImage image = zt_core::SvgIcon::render(path, QSize(120, 28), std::nullopt);
        if (!image.isNull()) logo->setPixmap(QPixmap::fromImage(image));
        break;
    }
    return logo;
}

}  // namespace

// ---- hooks ----

TablesPage::BillingOpener& TablesPage::billingOpener() {
    // A process-wide hook, returned by reference so that it can be replaced; a replacement applies
    // to every tables page. The default opens the billing page and hands it this page's socket
    // holder, or null when the context is not a tables page.
    static BillingOpener opener = [](QWidget* context, std::shared_ptr<const BillingParam> param) {
        // Billing tells its changes to the holder this screen follows.
        auto* tables = qobject_cast<TablesPage*>(context);
        DedoDodiSocketOperationsBloc* socket = tables ? tables->socket_ : nullptr;
        // The coroutine lambda captures nothing and takes its values as parameters. Parameters are
        // copied into the coroutine frame, whereas captures would stay in the temporary closure,
        // which is gone once the call first suspends.
        zt_logging::runGuarded(
            [](QWidget* c, std::shared_ptr<const BillingParam> p, DedoDodiSocketOperationsBloc* s) -> QCoro::Task<void> {
                co_await openBillingPage(c, std::move(p), false, s);
            }(context, std::move(param), socket),
            kTablesPageTag);
    };
    return opener;
}

std::function<void(QWidget*)>& TablesPage::drawerHook() {
    // The default opens the page drawer. Like the other hooks it can be replaced, and the app
    // bar's button tests it first, so an empty function turns the button into a no-op.
    static std::function<void(QWidget*)> hook = [](QWidget* page) { openPageDrawer(page); };
    return hook;
}

namespace {
// Pushes a placeholder page under the given route, for a route the route table does not offer. The
// object name is set so that the page can be told apart from other placeholders.
void pushLeastPage(QWidget* context, const QString& route, const QString& title, const QString& name) {
    auto* page = new NotBuiltPage(title, QStringLiteral("This list is not available in this build yet."));
    page->setObjectName(name);
    zt_logging::runGuarded(
        [](QWidget* c, QString r, QWidget* p) -> QCoro::Task<void> { co_await rodiNavigate(c, r, p); }(context, route,
                                                                                                       page),
        kTablesPageTag);
}
}  // namespace

std::function<void(QWidget*)>& TablesPage::ongoingOrdersOpener() {
    // The floor's socket holder goes along: the running orders tell the other terminals through it.
    static std::function<void(QWidget*)> open = [](QWidget* context) {
        auto* tables = qobject_cast<TablesPage*>(context);
        DedoDodiSocketOperationsBloc* socket = tables ? tables->socket_ : nullptr;
        zt_logging::runGuarded(openOngoingOrdersPage(context, socket), kTablesPageTag);
    };
    return open;
}

std::function<void(QWidget*)>& TablesPage::onlineOrdersOpener() {
    // The online orders page is the route table's (a feature above this one).
    static std::function<void(QWidget*)> open = [](QWidget* context) {
        const QString path = QStringLiteral("/online-orders");
        // Looks the page up in the route table by its exact path and builds it with empty
        // parameters. If the table has no such entry, the loop falls through to the placeholder
        // below.
        for (const RodiRoute& route : rodiRoutes()) {
            if (route.path != path) continue;
            QWidget* page = route.build(RouteMatch{path, path, {}});
            zt_logging::runGuarded(
                [](QWidget* c, QString r, QWidget* p) -> QCoro::Task<void> { co_await rodiNavigate(c, r, p); }(
                    context, path, page),
                kTablesPageTag);
            return;
        }
        pushLeastPage(context, path, QStringLiteral("Online Orders"), QStringLiteral("onlineOrdersPage"));
    };
    return open;
}

QCoro::Task<QVariant> TablesPage::navigate(QWidget* context, TablesPageServices services) {
    // The socket holder is resolved in steps: the one given by the caller, then the one of the
    // surrounding AppScope, and last, in the constructor, the registered one. The scope has to be
    // asked here because the new page has no parent yet through which it could find the scope
    // itself.
    if (!services.socketOperations) {
        if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(context)) {
            services.socketOperations = scope->holder<DedoDodiSocketOperationsBloc>();
        }
    }
    co_return co_await rodiNavigate(context, QStringLiteral("/tables"), new TablesPage(std::move(services)));
}

// ---- the screen ----

TablesPage::TablesPage(TablesPageServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("tablesPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#tablesPage { background: #F2F5FA; }"));
    socket_ = services_.socketOperations;
    // Without any holder the page still works: each use of socket_ tests it first, so operations
    // run and alert as usual but other terminals hear nothing from here.
    if (!socket_) {
        if (auto app = zt_core::injectOrNull<DedoDodiSocketOperationsBloc>()) socket_ = app.get();
    }
    if (!services_.orders) services_.orders = zt_core::injectOrNull<DedoDodiOrderUseCase>();

    // These holders are children of the page, not of the rebuilt content, and so live through each
    // rebuild with their state. A freshly built layout reads its floor, room, filter and selection
    // from them.
    tables_ = new GetTablesCubit(services_.tables, this);
    floors_ = new FloorsCubit(services_.floors, this);
    rooms_ = new RoomsCubit(services_.rooms, this);
    floorSelection_ = new FloorSelectionCubit(std::nullopt, this);
    roomSelection_ = new RoomSelectionCubit(std::nullopt, this);
    statusFilter_ = new TableStatusFilterCubit(std::nullopt, this);
    selection_ = new TableSelectionCubit({}, this);
    tableSync_ = new DedoDodiTableSyncCubit(services_.tableSync, this);
    logout_ = new zt_auth::LogoutCubit(this);
    operations_ = new TableOperationsBloc(services_.merge, services_.split, services_.transfer, services_.empty,
                                          services_.syncService, this);

    menuAnimation_ = new QVariantAnimation(this);
    menuAnimation_->setDuration(kAddOrderMenuMs);
    menuAnimation_->setStartValue(0.0);
    menuAnimation_->setEndValue(1.0);
    // Drives the opening. The value t goes from 0 to 1 and sets the plus icon's angle and the
    // panel's height together; with a natural height of 100, t = 0.5 gives 22.5 degrees and 50
    // pixels. The height comes from sizeHint(), which follows the panel's layout and is not
    // changed by the fixed height set on the previous frame. At least 1 pixel is kept.
    connect(menuAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble();
        menuProgress_ = t;
        if (plusIcon_) plusIcon_->setPixmap(plusAt(45.0 * t, 16, Qt::white));
        if (menuEntry_) {
            if (auto* panel = menuEntry_->findChild<QWidget*>(QStringLiteral("addOrderMenuPanel"))) {
                const int full = panel->sizeHint().height();
                panel->setFixedHeight(std::max(1, static_cast<int>(full * t)));
            }
        }
    });

    connect(tables_, &zt_core::StateNotifier::stateChanged, this, [this] { renderTables(); });
    connect(statusFilter_, &zt_core::StateNotifier::stateChanged, this, [this] {
        renderTables();
        // The filter button exists in the mobile layout alone and takes its colours from the
        // filter when it is built, so a change of filter has to build the layout again there.
        // Wider layouts only redraw the grid.
        if (filterButton_) rebuild();
    });
    // A change of selection repaints the marks on the existing cards instead of setting the tables
    // again.
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        if (!grid_) return;
        const auto picked = selection_->state().selectedItems;
        grid_->refreshSelection([picked](const TablesData& t) { return picked->contains(t); });
    });
    connect(floors_, &zt_core::StateNotifier::stateChanged, this, [this] { renderFloorArea(); });
    connect(rooms_, &zt_core::StateNotifier::stateChanged, this, [this] {
        // floorBanner_ is set only in the mobile layout once floors are loaded. There the label
        // names the floor and room and must be redrawn; in wider layouts these three signals leave
        // the filter bar as it is.
        if (floorBanner_) renderFloorArea();
    });
    connect(floorSelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        if (floorBanner_) renderFloorArea();
    });
    connect(roomSelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        if (floorBanner_) renderFloorArea();
    });
    connect(tableSync_, &zt_core::StateNotifier::stateChanged, this, [this] { renderSyncBadge(); });
    connect(operations_, &zt_core::StateNotifier::stateChanged, this, [this] { onOperationsState(); });
    if (socket_) {
        connect(socket_, &DedoDodiSocketOperationsBloc::socketStatusChanged, this,
                [this](zt_core::WebSocketStatus status) {
                    if (socketChip_) socketChip_->setStatus(chipStatusOf(status));
                });
    }

    // rebuild() adds its content to this layout through a cast to QVBoxLayout, so the layout must
    // exist, and be of that type, before the first call.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    rebuild();

    CustomerDisplayService::instance().enterWelcome();
    // Loading starts after the signals are connected and the widgets built, so even a state that
    // is emitted during these calls finds its handler and something to draw on.
    tables_->startListeningTableChanges();
    tableSync_->start();
    floors_->getFloors();
}

TablesPage::~TablesPage() {
    // The open menu is a child of the top-level window, not of the page, and its callbacks hold a
    // plain pointer to the page. It has to go now, or a later tap on it would call into a
    // destroyed page.
    if (menuEntry_) delete menuEntry_.data();
    tables_->close();
    tableSync_->close();
}

// The preference must be registered before the setting is read, so the order of the two tests
// matters. When this is false, the sync badge, socket chip and refresh button are not built.
bool TablesPage::captainAppOn() const {
    return zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>() &&
           zt_core::SettingHelper::isCaptainAppEnabled();
}

TablesPage::WindowClass TablesPage::windowClass() const {
    // The class follows the width of the whole window rather than of the page. While the page has
    // no parent, window() is the page itself, so the first build may use another class than the
    // one found by a resize after it is placed.
    const int w = window() ? window()->width() : width();
    if (zt_core::ContextExt::isMobileWidth(w)) return WindowClass::mobile;
    if (zt_core::ContextExt::isLargeWidth(w)) return WindowClass::large;
    return WindowClass::tablet;
}

void TablesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Crossing a width class replaces the widgets, and rebuild() sets the grid's metrics itself,
    // so there is nothing left to do. Within a class only the grid's metrics follow the new width.
    if (builtFor_ != windowClass()) {
        rebuild();
        return;
    }
    if (grid_) {
        const int w = window() ? window()->width() : width();
        grid_->setMetrics(windowClass() == WindowClass::mobile ? mobileTableGridMetrics(w) : wideTableGridMetrics(w));
    }
}

// Replaces the visible content for the current width class and then draws each part from the
// holders' present state. It is called on the first build, on a change of class and, in the mobile
// layout, on a change of status filter.
void TablesPage::rebuild() {
    // The menu was placed against the add-order button, which is about to be replaced, so it is
    // closed before the button goes.
    hideAddOrderMenu();
    if (content_) retire(content_);
    // Must be set before any builder runs: buildAppBar() dereferences it, and the other builders
    // choose their layout by it.
    builtFor_ = windowClass();
    // The old widgets are on their way to deletion. A null pointer from here on means "not part of
    // this layout", and the render methods and signal handlers test for it; a builder that makes
    // the widget sets the pointer again.
    grid_ = nullptr;
    gridMessage_ = nullptr;
    sideSheet_ = nullptr;
    sidePanel_ = nullptr;
    bar_ = nullptr;
    filterBar_ = nullptr;
    floorBanner_ = nullptr;
    filterButton_ = nullptr;
    refresh_ = nullptr;
    syncBadge_ = nullptr;
    syncBadgeSlot_ = nullptr;
    socketChip_ = nullptr;
    plusIcon_ = nullptr;
    modeChips_.clear();

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar(content_));

    auto* panel = new QWidget(content_);
    panel->setObjectName(QStringLiteral("tablesPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#tablesPanel { background: white; border-radius: 14px; }"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    floorAreaWidget_ = new QWidget(panel);
    floorArea_ = new QVBoxLayout(floorAreaWidget_);
    floorArea_->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(floorAreaWidget_);

    const bool mobile = builtFor_ == WindowClass::mobile;
    const int w = window() ? window()->width() : width();
    auto* tableArea = new QWidget(panel);
    auto* row = new QHBoxLayout(tableArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(tableArea);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, mobile ? 0 : 12, 0, 0);
    leftColumn->setSpacing(0);
    auto* scroll = new QScrollArea(left);
    scroll->setObjectName(QStringLiteral("tableGridScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("#tableGridScroll, #tableGridScroll > QWidget > QWidget { background: white; }"));
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    gridMessage_ = new QLabel(holder);
    gridMessage_->setTextFormat(Qt::PlainText);
    gridMessage_->setObjectName(QStringLiteral("tableGridMessage"));
    gridMessage_->setAlignment(Qt::AlignCenter);
    gridMessage_->setWordWrap(true);
    holderColumn->addWidget(gridMessage_);
    grid_ = new TableFlowGrid(holder);
    // The metrics depend on the window's width as well as on the class, which is why resizeEvent()
    // sets them again even when no rebuild is needed.
    grid_->setMetrics(mobile ? mobileTableGridMetrics(w) : wideTableGridMetrics(w));
    holderColumn->addWidget(grid_);
    holderColumn->addStretch();
    scroll->setWidget(holder);
    leftColumn->addWidget(scroll, 1);
    connect(grid_, &TableFlowGrid::tapped, this, [this](const TablesData& table) { tapTable(table); });

    auto* barStrip = new QWidget(left);
    barStrip->setObjectName(QStringLiteral("operationsBarStrip"));
    barStrip->setAttribute(Qt::WA_StyledBackground);
    barStrip->setStyleSheet(mobile ? QStringLiteral("#operationsBarStrip { background: #EEF6FF; border-radius: 12px; }")
                                   : QStringLiteral("#operationsBarStrip { background: #EEF6FF; border-top: 1px solid "
                                                    "#E3E6EE; border-bottom-left-radius: 14px;"
                                                    " border-bottom-right-radius: 14px; }"));
    barStrip->setFixedHeight(mobile ? 78 : 80);
    auto* barRow = new QHBoxLayout(barStrip);
    barRow->setContentsMargins(6, 6, 6, 6);
    // The bar's callback starts a coroutine on the page, so it goes through a QPointer and does
    // nothing once the page is gone.
    QPointer<TablesPage> self = this;
    const auto onOperation = [self](TableOperations operation) {
        if (self) zt_logging::runGuarded(self->chooseOperation(operation), kTablesPageTag);
    };
    if (mobile) {
        bar_ = new MobileBottomOperationsBar(onOperation, barStrip);
    } else {
        bar_ = new BottomOperationsBar(onOperation, barStrip);
    }
    barRow->addWidget(bar_);
    leftColumn->addWidget(barStrip);
    // The grid side and the operation panel share the width 7 to 3 while the panel is visible,
    // about 700 and 300 in an area 1000 wide. A hidden panel takes no space, so the grid then has
    // the full width.
    row->addWidget(left, 7);

    sidePanel_ = new QWidget(tableArea);
    sidePanel_->setObjectName(QStringLiteral("tableOperationPanel"));
    sideSlot_ = new QHBoxLayout(sidePanel_);
    sideSlot_->setContentsMargins(0, 0, 0, 0);
    auto* dotted = new QFrame(sidePanel_);
    dotted->setObjectName(QStringLiteral("tableOperationDivider"));
    dotted->setFixedWidth(1);
    // The divider asks for six tenths of the window's height, 480 in a window 800 high. It is
    // worked out at build time, so resizing within one width class keeps the old value.
    dotted->setMinimumHeight(std::max(1, (window() ? window()->height() : height()) * 6 / 10));
    dotted->setStyleSheet(QStringLiteral("border-left: 1px dotted #A0A3BD;"));
    sideSlot_->addWidget(dotted, 0, Qt::AlignVCenter);
    row->addWidget(sidePanel_, 3);
    sidePanel_->setVisible(false);
    panelColumn->addWidget(tableArea, 1);

    column->addWidget(panel, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(content_);
    // The renders come last because they fill widgets made above. The floor area goes before the
    // badge: in the mobile layout it is the floor area that makes the slot the badge sits in.
    renderFloorArea();
    renderTables();
    renderTableArea();
    renderSyncBadge();
}

// Builds the strip of order modes. Each width class calls it once per build, after rebuild() has
// emptied modeChips_, so that list holds just the chips on screen. The current mode is read from
// restaurantMode_, which keeps the choice across rebuilds.
QWidget* TablesPage::buildModeChips(QWidget* parent) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QPointer<TablesPage> self = this;
    for (RestaurantMode mode : {RestaurantMode::dineIn, RestaurantMode::orders, RestaurantMode::onlineOrders}) {
        auto* chip = new OrderModeChip(mode, mode == restaurantMode_, [self, mode] {
            if (self) self->tapOrderMode(mode);
        });
        chip->setObjectName(QStringLiteral("orderModeChip_") + zt_core::enumValueName(mode));
        row->addWidget(chip);
        modeChips_.push_back(chip);
    }
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(strip);
    scroll->setFixedHeight(46);
    // Both scroll bars are off, so the area asks for the strip's full natural width plus 4 pixels;
    // otherwise a tight row could cut off chips with no visible sign that there are more.
    scroll->setMinimumWidth(strip->sizeHint().width() + 4);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    return scroll;
}

QPushButton* TablesPage::buildAddOrderButton(QWidget* parent) {
    const bool mobile = builtFor_ == WindowClass::mobile;
    addOrder_ = new QPushButton(mobile ? QStringLiteral("New") : QStringLiteral("New Order"), parent);
    addOrder_->setObjectName(QStringLiteral("addOrderButton"));
    addOrder_->setCursor(Qt::PointingHandCursor);
    // The left padding of 34 leaves room for the plus icon, a separate label that covers x from 12
    // to 28.
    addOrder_->setStyleSheet(QStringLiteral("QPushButton { background: #1E5BB6; color: white; border: none;"
                                            " border-radius: 18px; padding: 8px 16px 8px 34px; font-size: 13px; }"));
    plusIcon_ = new QLabel(addOrder_);
    // Drawn at the present progress rather than at zero, so a rebuild during the closing animation
    // goes on from the same angle.
    plusIcon_->setPixmap(plusAt(45.0 * menuProgress_, 16, Qt::white));
    plusIcon_->setGeometry(12, 10, 16, 16);
    // Without this the label would take the clicks that land on the plus, and the button would not
    // open the menu.
    plusIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(addOrder_, &QPushButton::clicked, this, [this] { toggleAddOrderMenu(); });
    return addOrder_;
}

// Adds the sync badge's slot, the socket chip and the refresh button to a row. Tablet and large
// layouts call it from the app bar, the mobile layout from the floor strip. Returning early leaves
// syncBadgeSlot_ as it was, which after a rebuild is null, and renderSyncBadge() then does
// nothing.
void TablesPage::buildIndicators(QHBoxLayout* row, QWidget* parent) {
    if (!captainAppOn()) return;
    syncBadgeSlot_ = new QHBoxLayout;
    syncBadgeSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(syncBadgeSlot_);
    if (!siblingFlavour()) {
        // The signal reports changes only, so the chip starts from the holder's current status;
        // with no holder it shows disconnected.
        const auto status = socket_ ? socket_->currentStatus() : zt_core::WebSocketStatus::disconnected;
        socketChip_ = new zt_widgets::ConnectionStatusChip(chipStatusOf(status), 12, parent);
        socketChip_->setObjectName(QStringLiteral("socketStatusChip"));
        row->addWidget(socketChip_);
    }
    const bool large = builtFor_ == WindowClass::large;
    refresh_ = new QPushButton(large ? QString() : QStringLiteral("Refresh"), parent);
    refresh_->setObjectName(QStringLiteral("syncNowButton"));
    refresh_->setIcon(QIcon(tablesPagePixmap(QStringLiteral("sync_alt.svg"), 16, QColor(0x1E, 0x5B, 0xB6))));
    refresh_->setStyleSheet(QStringLiteral("QPushButton { background: #EEF6FF; color: #1E5BB6; border: none;"
                                           " border-radius: 14px; padding: 6px 12px; font-size: 12px; }"));
    connect(refresh_, &QPushButton::clicked, this, [this] {
        // The button asks the socket to reconnect; it does not load tables or floors itself. With
        // no socket holder a click has no effect.
        if (socket_) socket_->add(ReconnectSocketEvent{});
    });
    row->addWidget(refresh_);
}

// Lays the bar out by width class. Large has the logo between two stretches, then chips and the
// order button; tablet drops the logo; mobile has a filter button in the first row and moves chips
// and order button to a second row.
QWidget* TablesPage::buildAppBar(QWidget* parent) {
    const WindowClass cls = *builtFor_;
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("tablesAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#tablesAppBar { background: white; }"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(8, 6, 8, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    drawer_ = new QPushButton(QStringLiteral("☰"), bar);
    drawer_->setObjectName(QStringLiteral("drawerButton"));
    drawer_->setFlat(true);
    drawer_->setFixedSize(36, 36);
    connect(drawer_, &QPushButton::clicked, this, [this] {
        if (drawerHook()) drawerHook()(this);
    });
    row->addWidget(drawer_);
    auto* title = new QLabel(QStringLiteral("Tables"), bar);
    title->setObjectName(QStringLiteral("tablesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: #161747;"));
    row->addWidget(title);
    if (cls != WindowClass::mobile) buildIndicators(row, bar);
    if (cls == WindowClass::tablet) row->addWidget(buildModeChips(bar));
    row->addStretch(1);
    if (cls == WindowClass::large) {
        row->addWidget(textLogo(bar));
        row->addStretch(1);
        row->addWidget(buildModeChips(bar));
        row->addWidget(buildAddOrderButton(bar));
    } else if (cls == WindowClass::tablet) {
        row->addWidget(buildAddOrderButton(bar));
    } else {
        // Read once, at build time: a set filter gives a filled button, no filter an outlined one.
        // The status filter's change handler rebuilds the page to keep this up to date.
        const bool on = statusFilter_->state().selected.has_value();
        filterButton_ = new QPushButton(QStringLiteral("Filter"), bar);
        filterButton_->setObjectName(QStringLiteral("statusFilterButton"));
        filterButton_->setIcon(
            QIcon(tablesPagePixmap(QStringLiteral("filter.svg"), 14, on ? QColor(Qt::white) : QColor(0x1E, 0x5B, 0xB6))));
        filterButton_->setStyleSheet(
            on ? QStringLiteral("QPushButton { background: #1E5BB6; color: white; border: none; border-radius: 14px;"
                                " padding: 6px 12px; }")
               : QStringLiteral("QPushButton { background: #EEF6FF; color: #1E5BB6; border: 1px solid #A7DDFF;"
                                " border-radius: 14px; padding: 6px 12px; }"));
        QPointer<TablesPage> self = this;
        connect(filterButton_, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->openStatusFilter(), kTablesPageTag);
        });
        row->addWidget(filterButton_);
    }
    column->addLayout(row);
    if (cls == WindowClass::mobile) {
        auto* strip = new QHBoxLayout;
        strip->addWidget(buildModeChips(bar), 1);
        strip->addWidget(buildAddOrderButton(bar));
        column->addLayout(strip);
    }
    auto* divider = new QFrame(bar);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E3E6EE;"));
    column->addWidget(divider);
    return bar;
}

// Text of the mobile banner. No floor gives "All Tables"; floor "Ground" gives "Ground", and with
// its rooms loaded and "Patio" chosen, "Ground, Patio". A floor id that is not in the loaded list,
// or floors that are not loaded, give "Unknown".
QString TablesPage::floorBannerLabel() const {
    const auto& floorId = floorSelection_->state().selected;
    if (!floorId) return QStringLiteral("All Tables");
    QString label = QStringLiteral("Unknown");
    if (const auto* floors = std::get_if<FloorsSuccess>(&floors_->state())) {
        for (const FloorsData& floor : floors->floors) {
            if (floor.floorId == *floorId) label = floor.floorName;
        }
    }
    const auto* rooms = std::get_if<RoomsSuccess>(&rooms_->state());
    const auto& roomId = roomSelection_->state().selected;
    if (rooms && !rooms->rooms.empty() && roomId) {
        QString room = rooms->rooms.front().roomName;
        for (const RoomsData& r : rooms->rooms) {
            if (r.roomId == *roomId) room = r.roomName;
        }
        label += QStringLiteral(", ") + room;
    }
    return label;
}

static FloorFilterHolders holdersOf(GetTablesCubit* tables, FloorsCubit* floors, RoomsCubit* rooms, FloorSelectionCubit* floor,
                             RoomSelectionCubit* room, TableStatusFilterCubit* status) {
    // The struct is filled by position, with floors and rooms ahead of tables, unlike the order of
    // this function's parameters. Keep the two orders in mind when adding a holder.
    return FloorFilterHolders{floors, rooms, tables, floor, room, status};
}

// Empties the floor area and fills it from the floors' state: the banner strip on mobile,
// otherwise a progress text, an error text or the filter bar.
void TablesPage::renderFloorArea() {
    if (!floorArea_) return;
    // takeAt() hands the layout item to the caller, who must delete it. Deleting the item does not
    // delete the widget inside, so the widget is retired separately.
    while (QLayoutItem* item = floorArea_->takeAt(0)) {
        if (item->widget()) retire(item->widget());
        delete item;
    }
    filterBar_ = nullptr;
    floorBanner_ = nullptr;
    const FloorsState& state = floors_->state();
    const FloorFilterHolders holders =
        holdersOf(tables_, floors_, rooms_, floorSelection_, roomSelection_, statusFilter_);
    if (builtFor_ == WindowClass::mobile) {
        // Until floors have loaded, the mobile layout shows neither a progress text nor an error
        // here, just an empty area, and the banner pointer stays null.
        if (!std::holds_alternative<FloorsSuccess>(state)) return;
        auto* strip = new QWidget(floorAreaWidget_);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(8, 6, 8, 6);
        floorBanner_ = new QPushButton(floorBannerLabel() + QStringLiteral("  ▾"), strip);
        floorBanner_->setObjectName(QStringLiteral("floorRoomBanner"));
        floorBanner_->setStyleSheet(QStringLiteral("QPushButton { background: #FFF6EC; border: 1px solid #F68E1E;"
                                                   " border-radius: 16px; padding: 6px 12px; font-weight: 700;"
                                                   " color: #161747; }"));
        QPointer<TablesPage> self = this;
        connect(floorBanner_, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->openFloorRoomPicker(), kTablesPageTag);
        });
        row->addWidget(floorBanner_);
        row->addStretch();
        buildIndicators(row, strip);
        // buildIndicators() has just made a new, empty slot, so the badge has to be drawn again on
        // each pass and not only at the end of rebuild().
        renderSyncBadge();
        floorArea_->addWidget(strip);
        return;
    }
    if (std::holds_alternative<FloorsLoading>(state)) {
        auto* spinner = new QLabel(QStringLiteral("Loading…"), floorAreaWidget_);
        spinner->setObjectName(QStringLiteral("floorsProgress"));
        spinner->setAlignment(Qt::AlignCenter);
        floorArea_->addWidget(spinner);
    } else if (const auto* error = std::get_if<FloorsError>(&state)) {
        auto* message = new QLabel(error->message, floorAreaWidget_);
        message->setTextFormat(Qt::PlainText);
        message->setObjectName(QStringLiteral("floorsError"));
        message->setAlignment(Qt::AlignCenter);
        floorArea_->addWidget(message);
    } else if (const auto* success = std::get_if<FloorsSuccess>(&state)) {
        FilterTopBar::Callbacks callbacks;
        // Going back to all tables drops the loaded rooms, listens to the whole table list again
        // and clears the chosen room, which belonged to the floor being left.
        callbacks.onAllTables = [this] {
            rooms_->reset();
            tables_->startListeningTableChanges();
            roomSelection_->remove();
        };
        // A new floor loads its rooms and its tables, and the old room choice is cleared because
        // that room belongs to another floor.
        callbacks.onFloor = [this](qint64 floorId) {
            rooms_->getRoomsByFloorId(floorId);
            tables_->getTablesByFloorId(floorId);
            roomSelection_->remove();
        };
        callbacks.onRoom = [this](qint64 roomId) { tables_->getTablesByRoomId(roomId); };
        filterBar_ = new FilterTopBar(success->floors, holders, std::move(callbacks),
                                      builtFor_ == WindowClass::large, floorAreaWidget_);
        floorArea_->addWidget(filterBar_);
        // A floor may already be chosen, for example from before a rebuild, while its rooms were
        // not asked for. Testing for the initial state keeps a redraw from requesting rooms that
        // are loading or loaded.
        if (floorSelection_->state().selected && std::holds_alternative<RoomsInitial>(rooms_->state()))
            rooms_->getRoomsByFloorId(*floorSelection_->state().selected);
    }
}

// Turns the tables' state into a message or a list of cards. While loading or after an error the
// list stays empty, so cards from an earlier state are taken off the grid as the message appears.
// A successful result hides the message, also when the filter leaves no table.
void TablesPage::renderTables() {
    if (!grid_) return;
    const GetTablesState& state = tables_->state();
    QString message;
    std::vector<TablesData> shown;
    if (std::holds_alternative<GetTablesInitial>(state) || std::holds_alternative<GetTablesLoading>(state)) {
        message = QStringLiteral("Loading…");
    } else if (const auto* error = std::get_if<GetTablesError>(&state)) {
        message = error->message;
    } else if (const auto* success = std::get_if<GetTablesSuccess>(&state)) {
        // The status filter is applied here, on the loaded list, so changing it needs no new
        // request.
        shown = filterTablesByStatus(success->tables, statusFilter_->state().selected);
    }
    gridMessage_->setText(message);
    gridMessage_->setVisible(!message.isEmpty());
    const auto picked = selection_->state().selectedItems;
    grid_->setTables(shown, [picked](const TablesData& t) { return picked->contains(t); });
}

// Makes the side sheet match selectedOperation_. A sheet is always made anew instead of updated.
// The chosen operation outlives a rebuild: going from wide to mobile hides the sheet, and coming
// back opens it again with the same selection.
void TablesPage::renderTableArea() {
    if (!sidePanel_) return;
    if (sideSheet_) {
        sideSlot_->removeWidget(sideSheet_);
        // This can run inside a callback from the very sheet being removed, as cancel and merge do
        // through resetOperation(). Deleting it directly would destroy the object whose code is
        // still on the call stack.
        retire(sideSheet_);
        sideSheet_ = nullptr;
    }
    const bool open = selectedOperation_.has_value() && builtFor_ != WindowClass::mobile;
    if (open) {
        sideSheet_ = new TableOperationSideSheet(*selectedOperation_, selection_, operationCallbacks(), sidePanel_);
        sideSlot_->addWidget(sideSheet_, 1);
    }
    sidePanel_->setVisible(open);
}

// Replaces the badge: PENDING when the loaded state names at least one table id, SYNCED for an
// empty list and also for a state that is not loaded. Does nothing where no slot was built.
void TablesPage::renderSyncBadge() {
    if (!syncBadgeSlot_) return;
    if (syncBadge_) {
        syncBadgeSlot_->removeWidget(syncBadge_);
        retire(syncBadge_);
    }
    const auto* loaded = std::get_if<DedoDodiTableSyncLoaded>(&tableSync_->state());
    const bool pending = loaded && !loaded->tableIds.isEmpty();
    syncBadge_ = new zt_widgets::StatusChip(pending ? QStringLiteral("PENDING") : QStringLiteral("SYNCED"));
    syncBadge_->setObjectName(QStringLiteral("tableSyncBadge"));
    syncBadgeSlot_->addWidget(syncBadge_);
}

// ---- taps ----

void TablesPage::tapTable(const TablesData& table) {
    // While an operation is open beside the grid, a tap picks a table for it. The table is not
    // selected here: the bloc checks it against the tables already picked, and the selection
    // changes when the validated state arrives in onOperationsState().
    if (selectedOperation_ && builtFor_ != WindowClass::mobile) {
        const auto& list = *selection_->state().selectedItems;
        operations_->add(
            ValidateTableSelectionEvent{table, *selectedOperation_, std::vector<TablesData>(list.begin(), list.end())});
        return;
    }
    zt_logging::runGuarded(openBillingForTable(table), kTablesPageTag);
}

// Starts an operation picked in the bottom bar. Emptying first asks the permission gate; merge,
// split and transfer go straight on. Mobile then opens a page of its own that works on this page's
// cubits, while wider layouts open the side sheet.
QCoro::Task<void> TablesPage::chooseOperation(TableOperations operation) {
    QPointer<TablesPage> self = this;
    if (operation == TableOperations::empty) {
        PermissionGateOptions options;
        options.enforceWhenMissing = true;
        // Lets the gate ask whether the page is still there and visible while it waits for
        // authentication.
        options.mountedCheck = [self] { return !self.isNull() && self->isVisible(); };
        const bool allowed = co_await PermissionGate::ensure(
            this, QStringLiteral("Please authenticate with an authorised employee to empty a table."),
            QStringLiteral("ENABLE_EMPTY_TABLE"), options);
        // The page may have been destroyed during the wait, so self is tested before any member is
        // read. A refusal ends here and leaves the present operation and selection as they are.
        if (!allowed || !self) co_return;
    }
    if (!self) co_return;
    // The layout is read after the wait, because the window may have changed its class while the
    // gate was open.
    if (builtFor_ == WindowClass::mobile) {
        co_await MobileTableOperationPage::navigate(this, tables_, selection_, operations_, operationCallbacks(),
                                                    operation);
        co_return;
    }
    selectedOperation_ = operation;
    renderTableArea();
}

void TablesPage::resetOperation() {
    selectedOperation_.reset();
    // Clearing the selection unmarks the cards through its change signal. The operation is reset
    // before the render, which closes the sheet because no operation is left.
    selection_->clear();
    renderTableArea();
}

// Asks for confirmation and then adds the event. The tables are captured by value because the
// caller clears the selection while the dialog is open; reading the selection at confirm time
// would find it empty. The bloc is a child of the page, so its pointer is used only while self is
// alive.
void TablesPage::performEmpty(std::vector<TablesData> tables) {
    QPointer<TablesPage> self = this;
    TableOperationsBloc* operations = operations_;
    zt_widgets::ConfirmDialog::open(
        this, QStringLiteral("Empty Table"),
        QStringLiteral("Are you sure you want to empty table? Any order running on table will get voided"),
        [self, operations, tables] {
            if (self) operations->add(EmptyTablesEvent{tables});
        });
}

// The callbacks shared by the side sheet and the mobile operation page. Merge, split and transfer
// add their event and reset at once, before the outcome is known; success or failure is reported
// later by onOperationsState(). They hold the page weakly, since the mobile page is a separate
// screen.
TableOperationCallbacks TablesPage::operationCallbacks() {
    QPointer<TablesPage> self = this;
    TableOperationCallbacks callbacks;
    callbacks.onCancel = [self] {
        if (self) self->resetOperation();
    };
    callbacks.onMerge = [self] {
        if (!self) return;
        const auto& list = *self->selection_->state().selectedItems;
        // The selection is copied into the event before resetOperation() clears it. Reversing the
        // two lines would merge nothing.
        self->operations_->add(MergeTablesEvent{std::vector<TablesData>(list.begin(), list.end())});
        self->resetOperation();
    };
    callbacks.onSplit = [self](QString name, qint64 seats) {
        if (!self) return;
        const auto& list = *self->selection_->state().selectedItems;
        // A split works on one table, the first selected. With nothing selected no event is added,
        // and the operation is still closed.
        if (!list.isEmpty()) self->operations_->add(SplitTablesEvent{list.front(), std::move(name), seats});
        self->resetOperation();
    };
    callbacks.onTransfer = [self](TablesData from, TablesData to, QString comment) {
        if (!self) return;
        self->operations_->add(TransferTablesEvent{from.tableId, to.tableId, std::move(comment)});
        self->resetOperation();
    };
    callbacks.onEmpty = [self](std::vector<TablesData> tables, QString) {
        if (!self) return;
        // The reset runs as the dialog shows; the confirm keeps these tables.
        self->performEmpty(std::move(tables));
        self->resetOperation();
    };
    return callbacks;
}

// Handles each new state of the operations bloc. A validated table joins the selection, an error
// becomes an alert, and a success is sent to the socket and then announced. The alert does not
// depend on the socket, so without a holder the user still sees the result.
void TablesPage::onOperationsState() {
    const TableOperationsState& state = operations_->state();
    const auto alert = [this](const QString& text, zt_core::AlertType type) {
        zt_core::SnackBarOptions options;
        options.alertType = type;
        zt_core::showSnackBar(this, text, options);
    };
    if (const auto* validated = std::get_if<TableSelectionValidated>(&state)) {
        selection_->select(validated->table);
    } else if (const auto* error = std::get_if<TableOperationsError>(&state)) {
        alert(error->message, zt_core::AlertType::error);
    } else if (const auto* transfer = std::get_if<TransferTablesSuccess>(&state)) {
        if (socket_) socket_->add(SyncTransferTableEvent{transfer->syncData});
        alert(QStringLiteral("Table transferred successfully."), zt_core::AlertType::success);
    } else if (const auto* split = std::get_if<SplitTablesSuccess>(&state)) {
        if (socket_) socket_->add(SyncSplitTableEvent{split->syncData});
        alert(QStringLiteral("Table split successfully"), zt_core::AlertType::success);
    } else if (const auto* merge = std::get_if<MergeTablesSuccess>(&state)) {
        if (socket_) socket_->add(SyncMergeTableEvent{merge->parentTableId, merge->mergedTableIds});
        alert(QStringLiteral("Tables merged successfully."), zt_core::AlertType::success);
    } else if (const auto* empty = std::get_if<EmptyTablesSuccess>(&state)) {
        if (socket_) {
            // When none of the emptied tables had a printed bill, a void event goes out for each
            // entry before the event that empties the tables. With a printed bill the void events
            // are left out and only the emptying is sent.
            if (!empty->hasBillPrintedTable) {
                for (const VoidKotSyncData& data : empty->voidKotSyncData) socket_->add(SyncVoidKotEvent{data});
            }
            socket_->add(SyncEmptyTablesEvent{empty->tableIds, false});
        }
        alert(QStringLiteral("Table emptied successfully."), zt_core::AlertType::success);
    }
}

// Orders and online orders open a page of their own and leave restaurantMode_ and the chips
// untouched, so the highlighted chip is still right on return. Dine-in, the remaining chip,
// reaches the default case and updates the highlight. The sibling flavour gets a notice in place
// of online orders.
void TablesPage::tapOrderMode(RestaurantMode mode) {
    switch (mode) {
        case RestaurantMode::orders:
            if (ongoingOrdersOpener()) ongoingOrdersOpener()(this);
            return;
        case RestaurantMode::onlineOrders:
            if (siblingFlavour()) {
                zt_core::SnackBarOptions options;
                options.alertType = zt_core::AlertType::info;
                zt_core::showSnackBar(this, QStringLiteral("Coming Soon"), options);
                return;
            }
            if (onlineOrdersOpener()) onlineOrdersOpener()(this);
            return;
        default:
            restaurantMode_ = mode;
            for (OrderModeChip* chip : modeChips_) chip->setSelected(chip->mode() == restaurantMode_);
    }
}

// ---- the add-order menu ----

void TablesPage::toggleAddOrderMenu() {
    if (menuEntry_) {
        hideAddOrderMenu();
        return;
    }
    QWidget* top = window();
    if (!top || !addOrder_) return;
    // The backdrop is a child of the window and covers it entirely, so a press anywhere outside
    // the panel reaches it and closes the menu.
    auto* backdrop = new MenuBackdrop(top, [this] { hideAddOrderMenu(); });
    backdrop->setObjectName(QStringLiteral("addOrderMenu"));
    backdrop->setGeometry(top->rect());
    auto* panel = new QWidget(backdrop);
    panel->setObjectName(QStringLiteral("addOrderMenuPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#addOrderMenuPanel { background: white; border: 1px solid #E3E6EE;"
                                        " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    const auto entry = [&](const QString& name, const QString& label, const QString& icon, auto action) {
        auto* button = new QPushButton(label, panel);
        button->setObjectName(name);
        button->setFlat(true);
        button->setIcon(QIcon(tablesPagePixmap(icon, 18)));
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; color: #161747;"
                                             " font-size: 14px; }"));
        connect(button, &QPushButton::clicked, this, action);
        column->addWidget(button);
    };
    entry(QStringLiteral("addOrderTakeaway"), QStringLiteral("Takeaway"), QStringLiteral("ic_fd_take_away.svg"),
          [this] { chooseTakeaway(); });
    entry(QStringLiteral("addOrderHomeDelivery"), QStringLiteral("Home Delivery"), QStringLiteral("ic_fd_delivery.svg"),
          [this] { chooseHomeDelivery(); });
    // The panel's right edge lines up with the button's, 4 pixels below it. A button ending at x =
    // 1180 and a width of 180 put the panel at 1000; one ending at 100 would give -80, which is
    // raised to 0. The height starts at 1 and the animation lets it grow.
    const QPoint below = addOrder_->mapTo(top, QPoint(addOrder_->width(), addOrder_->height() + 4));
    const int width = std::max(180, panel->sizeHint().width());
    panel->setGeometry(std::max(0, below.x() - width), below.y(), width, 1);
    backdrop->show();
    backdrop->raise();
    panel->show();
    // Set before the animation starts, because the animation's handler finds the panel through
    // this pointer.
    menuEntry_ = backdrop;
    menuAnimation_->stop();
    // Needed on each opening, since hideAddOrderMenu() leaves the animation set to run backward.
    // With OutCubic the progress is already 0.875 after 110 of the 220 milliseconds.
    menuAnimation_->setDirection(QAbstractAnimation::Forward);
    menuAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    menuAnimation_->start();
}

void TablesPage::hideAddOrderMenu() {
    if (!menuEntry_) return;
    // The local pointer takes over the closing menu, and the member is cleared first so that the
    // rest of the page counts the menu as closed. A second call returns at the top, which lets the
    // menu actions and rebuild() call this without asking.
    QPointer<QWidget> entry = menuEntry_;
    menuEntry_.clear();
    menuAnimation_->stop();
    menuAnimation_->setDirection(QAbstractAnimation::Backward);
    menuAnimation_->setEasingCurve(QEasingCurve::InCubic);
    // The panel keeps closing on its own once the entry is forgotten; the
    // window takes taps again at once.
    entry->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The closing animation is a child of the entry it shrinks, so several menus can close
    // independently and each animation ends with its own entry.
    auto* closing = new QVariantAnimation(entry);
    closing->setDuration(kAddOrderMenuMs);
    // It closes from wherever the opening had got to.
    closing->setStartValue(menuProgress_);
    closing->setEndValue(0.0);
    closing->setEasingCurve(QEasingCurve::InCubic);
    QPointer<TablesPage> self = this;
    connect(closing, &QVariantAnimation::valueChanged, entry, [entry, self](const QVariant& value) {
        // The entry belongs to the window and can outlive the page, so the page is tested on each
        // frame before its progress and icon are touched.
        if (!entry || !self) return;
        if (auto* panel = entry->findChild<QWidget*>(QStringLiteral("addOrderMenuPanel")))
            panel->setFixedHeight(std::max(1, static_cast<int>(panel->sizeHint().height() * value.toDouble())));
        self->menuProgress_ = value.toDouble();
        if (self->plusIcon_) self->plusIcon_->setPixmap(plusAt(45.0 * value.toDouble(), 16, Qt::white));
    });
    connect(closing, &QVariantAnimation::finished, entry, [entry] {
        if (entry) entry->deleteLater();
    });
    closing->start(QAbstractAnimation::DeleteWhenStopped);
}

void TablesPage::chooseTakeaway() {
    // The menu lies over the whole window, so it is closed before the billing page opens. Home
    // delivery does the same.
    hideAddOrderMenu();
    openBilling(std::make_shared<TakeawayBillingParam>());
}

void TablesPage::chooseHomeDelivery() {
    hideAddOrderMenu();
    openBilling(std::make_shared<HomeDeliveryBillingParam>());
}

void TablesPage::openBilling(std::shared_ptr<const BillingParam> param) {
    // The single way to billing for takeaway, home delivery and tables. With an empty hook nothing
    // opens.
    if (billingOpener()) billingOpener()(this, std::move(param));
}

// ---- sheets ----

QCoro::Task<void> TablesPage::openStatusFilter() {
    QPointer<TablesPage> self = this;
    // The sheet starts from the current filter, and its answer is given to the filter cubit as it
    // is. The redraw follows from the cubit's change signal, not from here.
    const auto chosen = co_await TableStatusFilterBottomSheet::show(this, statusFilter_->state().selected);
    if (!self) co_return;
    statusFilter_->select(chosen);
}

QCoro::Task<void> TablesPage::openFloorRoomPicker() {
    // The sheet gets the page's own holders, so choices made in it reach the page as state
    // changes. No answer is read, and nothing of the page is used after the wait.
    co_await SelectFloorRoomBottomSheet::show(
        this, holdersOf(tables_, floors_, rooms_, floorSelection_, roomSelection_, statusFilter_));
}

// ---- opening a table's bill ----

QCoro::Task<void> TablesPage::openBillingForTable(TablesData table) {
    QPointer<TablesPage> self = this;
    if (captainAppOn() && socket_) socket_->add(SyncFetchTableEvent{FetchTableSyncData{table.tableId}});
    // A local copy of the shared pointer keeps the use case alive through the wait, even if the
    // page and its services are destroyed meanwhile.
    std::shared_ptr<DedoDodiOrderUseCase> orders = services_.orders;
    if (!orders) co_return;
    std::vector<zt_core::OrderDTO> open;
    try {
        open = co_await orders->getActiveOrdersByTableId(table.tableId);
    } catch (const std::exception& e) {
        // Nothing opens on a table whose bills cannot be read.
        zt_logging::LogEngine::instance().error(QStringLiteral("Open bills not read: ") + QString::fromUtf8(e.what()),
                                                kTablesPageTag);
        co_return;
    }
    if (!self) co_return;
    std::optional<zt_core::OrderDTO> order;
    if (open.size() == 1) {
        order = open.front();
    } else if (open.size() > 1) {
        order = co_await showOrderSelectionDialog(this, open);
        // Closing the dialog without a choice opens nothing; it is not treated as a wish for a new
        // bill.
        if (!order || !self) co_return;
    }
    // A table with no open order has nothing to guard, so the gate is skipped for it.
    if (order) {
        const bool allowed = co_await TableOrderAccessGate::ensure(this, *order);
        if (!allowed || !self) co_return;
    }
    self->openBilling(std::make_shared<DedoDodiBillingParam>(
        table.status, table.name, table.tableId, order ? std::optional<QString>(order->orderID) : std::nullopt));
}

namespace {

// Lists the open bills of one table and closes with the position of the tapped one, or with an
// empty answer from the close button. The orders are read only while the rows are built;
// afterwards the dialog keeps just the positions, so the caller must hold the list in the same
// order.
class OrderSelectionDialog : public QWidget {
public:
    explicit OrderSelectionDialog(const std::vector<zt_core::OrderDTO>& orders) {
        setObjectName(QStringLiteral("orderSelectionDialog"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#orderSelectionDialog { background: white; border-radius: 16px; }"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 12);
        // The header band.
        auto* header = new QWidget(this);
        header->setObjectName(QStringLiteral("orderSelectionHeader"));
        header->setAttribute(Qt::WA_StyledBackground);
        header->setStyleSheet(QStringLiteral("#orderSelectionHeader { background: #EEF6FF; border-top-left-radius: 16px;"
                                             " border-top-right-radius: 16px; }"));
        auto* headerRow = new QHBoxLayout(header);
        auto* icon = new QLabel(header);
        icon->setPixmap(tablesPagePixmap(QStringLiteral("ic_fd_receipt.svg"), 24));
        headerRow->addWidget(icon);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(QStringLiteral("Select Bill"), header);
        title->setObjectName(QStringLiteral("orderSelectionTitle"));
        title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: #161747;"));
        texts->addWidget(title);
        auto* subtitle = new QLabel(QString::number(orders.size()) + QStringLiteral(" open bills on this table"), header);
        subtitle->setObjectName(QStringLiteral("orderSelectionSubtitle"));
        subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491;"));
        texts->addWidget(subtitle);
        headerRow->addLayout(texts, 1);
        auto* close = new QPushButton(QStringLiteral("✕"), header);
        close->setObjectName(QStringLiteral("orderSelectionClose"));
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this, QVariant()); });
        headerRow->addWidget(close);
        column->addWidget(header);
        // The bills.
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        const QString currency = zt_auth::SessionManager::instance().currencyCode();
        for (std::size_t i = 0; i < orders.size(); ++i) {
            const zt_core::OrderDTO& order = orders[i];
            auto* tile = new QPushButton(list);
            // Object names count from 0 and the visible badge from 1: the first bill is
            // orderSelectionTile_0 and shows "#1".
            tile->setObjectName(QStringLiteral("orderSelectionTile_%1").arg(i));
            tile->setMinimumHeight(60);
            tile->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #E3E6EE;"
                                               " border-radius: 10px; }"));
            auto* tileRow = new QHBoxLayout(tile);
            auto* badge = new QLabel(QStringLiteral("#%1").arg(i + 1), tile);
            badge->setObjectName(QStringLiteral("billNumberBadge"));
            badge->setFixedSize(36, 36);
            badge->setAlignment(Qt::AlignCenter);
            badge->setStyleSheet(QStringLiteral("background: #FFF6EC; color: #F68E1E; border-radius: 8px;"
                                                " font-weight: 700;"));
            tileRow->addWidget(badge);
            auto* tileTexts = new QVBoxLayout;
            // The reference id is shown when there is one with text in it; a missing or empty one
            // falls back to the order id.
            const bool hasRef = order.orderRefID && !order.orderRefID->isEmpty();
            auto* id = new QLabel(hasRef ? *order.orderRefID : order.orderID, tile);
            id->setObjectName(QStringLiteral("orderSelectionId"));
            id->setTextFormat(Qt::PlainText);
            id->setStyleSheet(QStringLiteral("font-weight: 700; color: #161747; border: none;"));
            tileTexts->addWidget(id);
            auto* amount = new QLabel(zt_core::NumberFormatter::price(order.totalAmount, currency), tile);
            amount->setObjectName(QStringLiteral("orderSelectionAmount"));
            amount->setStyleSheet(QStringLiteral("color: #737491; border: none;"));
            tileTexts->addWidget(amount);
            tileRow->addLayout(tileTexts, 1);
            auto* chevron = new QLabel(QStringLiteral("›"), tile);
            chevron->setStyleSheet(QStringLiteral("font-size: 20px; color: #A0A3BD; border: none;"));
            tileRow->addWidget(chevron);
            // Stored as int so that the answer travels in a QVariant and is read back with
            // toInt().
            const int index = static_cast<int>(i);
            connect(tile, &QPushButton::clicked, this, [this, index] { zt_core::AppNavigator::pop(this, index); });
            rows->addWidget(tile);
        }
        rows->addStretch();
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
};

}  // namespace

// Shows the dialog and turns its answer back into an order. The list is a by-value parameter and
// so stays in the coroutine frame for the whole wait, which the lookup at the end relies on.
QCoro::Task<std::optional<zt_core::OrderDTO>> TablesPage::showOrderSelectionDialog(QWidget* context,
                                                                                  std::vector<zt_core::OrderDTO> orders) {
    auto* dialog = new OrderSelectionDialog(orders);
    QWidget* top = context ? context->window() : nullptr;
    const int windowWidth = top ? top->width() : 460;
    const int windowHeight = top ? top->height() : 800;
    // Full window width on mobile, otherwise at most 460: a window 1280 wide gives 460. Without a
    // context the sizes are worked out as for a window of 460 by 800.
    const int width = zt_core::ContextExt::isMobileWidth(windowWidth) ? windowWidth : std::min(460, windowWidth);
    dialog->setMaximumHeight(windowHeight * 78 / 100);
    // The dialog may take up to 78 percent of the window's height, 624 of 800. It asks for its
    // natural height as a minimum but never more than that limit, so a long list scrolls inside.
    dialog->setMinimumHeight(std::min(dialog->sizeHint().height(), windowHeight * 78 / 100));
    const QVariant answer = co_await zt_core::AppNavigator::showDialog(context, dialog, true, width);
    // The empty answer has to be caught before toInt(), which would turn it into 0 and so choose
    // the first bill.
    if (!answer.isValid() || answer.isNull()) co_return std::nullopt;
    const int index = answer.toInt();
    // An index outside the list counts as no choice, so the access below stays within bounds.
    if (index < 0 || index >= static_cast<int>(orders.size())) co_return std::nullopt;
    co_return orders[index];
}

}  // namespace rodi

#include "moc_tables_page.cpp"
