/*
 * Builds the home dashboard with its header, menu tiles, quick actions, sales figures and guides,
 * and looks after the business day and the shift. The constructor lays out the widgets, the first
 * showEvent() starts the loading, and cubit states then rebuild the matching grid; resizeEvent()
 * lays the page out again when its size class changes. Day and shift states pass through
 * onDayInfo() and onShift() to the opening dialogs and the previous-day warning, with flags that
 * keep a dialog from appearing twice. onRoutesChanged() notices the home returning to the front
 * and reads these states again. Coroutines hold a QPointer to the page and test it after a wait
 * before touching the page.
 */
#include "rodi/app/ui/home/home_page.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QIcon>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/app/ui/staff_login/user_logout_confirmation.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/common/sales_generation_gate.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "rodi/domain/expense_management/expense_management_gate.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/home/home_menu.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "rodi/app/ui/home/home_online_orders.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "rodi/domain/home/home_cubits.h"
#include "rodi/domain/home/home_header.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/config/app_config.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/timer.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kHomeTag = QStringLiteral("HomePage");
// The previous-day warning logs under a tag of its own, which keeps its trail apart from the
// page's other messages.
const QString kRolloverTag = QStringLiteral("DayRolloverGuard");

// The English title doubles as the key by which object names and routes are chosen, so it is
// translated only here, at the moment it is shown. Tiles and quick actions share this table; a
// title without an entry appears unchanged.
QString homeTileLabel(const QWidget* context, const QString& key) {
    const auto t = zt_widgets::textsOf(context);
    if (key == u"Billing") return t->billing();
    if (key == u"Quick Bill") return t->quick_bill();
    if (key == u"Transactions") return t->transactions();
    if (key == u"Inventory") return t->inventory();
    if (key == u"Catalog") return t->catalog();
    if (key == u"Customers") return t->customers();
    if (key == u"Report") return t->reports();
    if (key == u"Business Setup") return t->business_setup();
    if (key == u"Setting") return t->settings();
    if (key == u"Help & Support") return t->helpAndSupport();
    if (key == u"All Orders") return t->all_orders();
    if (key == u"Proforma Invoice") return t->proforma_invoice();
    if (key == u"Discount Settings") return t->discount_settings();
    if (key == u"Printer Settings") return t->printer_settings();
    if (key == u"Sync Settings") return t->sync_settings();
    if (key == u"Expense Management") return t->expense_management();
    return key;
}

// Works like homeTileLabel() for the sales figures: a title that is not listed is shown as it
// came.
QString figureTitle(const QWidget* context, const QString& title) {
    const auto t = zt_widgets::textsOf(context);
    if (title == u"Products Sold") return t->products_sold();
    if (title == u"Sales") return t->sales();
    if (title == u"Discount") return t->discount();
    if (title == u"Tax Collected") return t->tax_collected();
    return title;
}


// takeAt() hands over the layout item but leaves its widget alone, so both are released here. The
// widget goes through deleteLater(), which keeps it valid if one of its own signals is still being
// handled.
void clearGrid(QGridLayout* grid) {
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

// These settings are numbers, not booleans; callers compare them with > 0, >= 1 or == 0, so the
// comparison at each use is part of the rule.
qint64 homeFlag(const char* key) { return dayShiftFlag(key); }

// The home's own pictures: a tile's, a quick action's or a guide's icon name.
QIcon homeIcon(const QString& name) { return QIcon(QStringLiteral(":/assets/svg/home/") + name + QStringLiteral(".svg")); }

// The design system's secondary look (a light tint, the primary text), with
// an icon before the text.
void styleHomeAction(QPushButton* button, const QString& icon, int iconSize) {
    // Its cell's width, whatever its text: a narrow window keeps every column on screen.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    button->setIcon(homeIcon(icon));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #F0F9FF; color: #2A6AB4; border: none; border-radius: 12px;"
        " padding: 10px 14px; font-weight: 600; text-align: left; }"
        "QPushButton:hover { background: #E0F2FE; } QPushButton:pressed { background: #D3EEFF; }"));
}


// A tile of the home: its icon above its label, which wraps onto at most
// `lines` lines and is cut with an ellipsis after them, so a narrow window
// keeps every word it can show. The button keeps its text and icon (what a
// key or a screen reader reads); only the drawing differs.
class HomeStackedTileButton : public QPushButton {
public:
    HomeStackedTileButton(const QString& text, Qt::Alignment alignment, int lines, QWidget* parent)
        : QPushButton(text, parent), alignment_(alignment), lines_(lines) {}

    // The width is the plain button's; the height is what paintEvent() draws: 8 above and 8 below,
    // the icon, a gap of 6 and room for all lines. With a 28-pixel icon, two lines and a line
    // spacing of 17 that is 16 + 28 + 6 + 34 = 84. The 16 and the 6 must stay in step with the
    // margins and the gap used there.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {QPushButton::sizeHint().width(), 16 + iconSize().height() + 6 + lines_ * metrics.lineSpacing()};
    }
    // The small width lets a layout squeeze the button well below its text, which then wraps or is
    // cut, while the height still asks for the full block.
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Emptied so that the style draws just the ground and border; text and icon are painted by
        // hand below and would otherwise appear twice.
        option.text.clear();
        option.icon = QIcon();
        // The ground and border the style sheet gives.
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect inner = rect().adjusted(10, 8, -10, -8);
        const QSize picture = iconSize();
        // The + 1 makes up for QRect's integer centre. An inner area from 10 to 109 has its centre
        // at 59, so a 28-pixel icon starts at 59 - 14 + 1 = 46 and ends at 73, leaving 36 pixels
        // on either side.
        const int left = alignment_.testFlag(Qt::AlignHCenter) ? inner.center().x() - picture.width() / 2 + 1 : inner.left();
        // Room for all lines is counted even if the label needs one, so the icons of equally tall
        // neighbours stand at the same height.
        const int textHeight = lines_ * QFontMetrics(font()).lineSpacing();
        // Icon and label as one block, centred in the tile's height.
        const int top = inner.top() + std::max(0, (inner.height() - picture.height() - 6 - textHeight) / 2);
        icon().paint(&painter, QRect(QPoint(left, top), picture));
        QString label = text();
        // A button's text carries a literal ampersand doubled. The drawing below uses no mnemonic
        // flag, so "Help && Support" would be painted with both.
        label.replace(QStringLiteral("&&"), QStringLiteral("&"));
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        const QRect textRect(inner.left(), top + picture.height() + 6, inner.width(), textHeight);
        // No wrap flag is passed: the line breaks come from wrapped(), which is given the same
        // width as this rectangle.
        painter.drawText(textRect, int(alignment_ | Qt::AlignTop), wrapped(label, inner.width()));
    }

private:
    // Splits the label into at most lines_ rows that fit the width. QTextLayout finds where each
    // row ends; rows are taken as laid out, except that the last permitted one is cut with an
    // ellipsis when text remains after it. With two lines, "Expense Management Report" may become
    // "Expense" and "Management R…".
    QString wrapped(const QString& label, int width) const {
        const QFontMetrics metrics(font());
        QTextLayout layout(label, font());
        QTextOption wrapping;
        // Breaks between words where possible and inside a word that is wider than the tile, so a
        // single long word cannot run over the edge.
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrapping);
        QStringList shown;
        layout.beginLayout();
        for (int i = 0; i < lines_; ++i) {
            QTextLine line = layout.createLine();
            // No line is left once the text is used up, so a short label gives fewer rows than
            // lines_.
            if (!line.isValid()) break;
            // Must come before the line's length is read: the width is what decides how much text
            // the line takes.
            line.setLineWidth(width);
            const bool last = i == lines_ - 1;
            // Text remains when the line ends before the label does: a line starting at 8 with
            // length 10 in a label of 25 characters ends at 18, so 7 are still to come.
            const bool more = line.textStart() + line.textLength() < label.size();
            // The last row is elided from its start to the end of the whole label, not to the end
            // of the line. The line by itself fits the width, so eliding just that would add no
            // ellipsis and hide that something was cut.
            shown << (last && more ? metrics.elidedText(label.mid(line.textStart()).simplified(), Qt::ElideRight, width)
                                   : label.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return shown.join(QLatin1Char('\n'));
    }

    // The horizontal part of the alignment; paintEvent() adds the top alignment itself.
    Qt::Alignment alignment_;
    // The most rows drawn, and the number sizeHint() reserves height for.
    int lines_;
};

// Moves the widgets of a grid into rows of `perRow`, in their order.
void reflow(QGridLayout* grid, int perRow) {
    // Collected in full before any widget is placed again; adding inside the taking loop would
    // keep that loop supplied without end. The layout items are deleted, while the widgets and
    // their connections live on.
    std::vector<QWidget*> widgets;
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QWidget* w = item->widget()) widgets.push_back(w);
        delete item;
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // With three per row, index 4 lands in row 1, column 1.
        grid->addWidget(widgets[i], static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
    }
}

}  // namespace

// Creates the fixed widgets once and asks for no data; showEvent() does that. The figures get
// their placeholders at the end, while the tile grid stays empty until relayout() or a tile state
// fills it.
HomePage::HomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homePage"));
    // Bound to two object names, so the white ground is not handed down to the child widgets,
    // which bring their own styles.
    setStyleSheet(QStringLiteral("#homePage, #homeContent { background: white; }"));
    tiles_ = new HomeDataCubit(this);
    // Without the use case figures_ is not created: fetchSalesOverview() then does nothing and
    // refreshFigures() keeps drawing placeholders.
    if (zt_core::CoreDependencyInjection::locator().isRegistered<SalesSummaryOverviewAndReportUseCase>()) {
        figures_ = new SalesOverviewAndReportsCubit(
            zt_core::CoreDependencyInjection::inject<SalesSummaryOverviewAndReportUseCase>(), this);
        connect(figures_, &SalesOverviewAndReportsCubit::stateChanged, this, &HomePage::refreshFigures);
    }
    connect(tiles_, &HomeDataCubit::stateChanged, this, &HomePage::refreshTiles);
    // Created here but silent until showEvent() calls its start().
    onlineOrders_ = new HomeOnlineOrders(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a horizontal bar, content wider than the window would simply be cut off. That is why
    // headings, buttons and tiles below take the Ignored size policy and make do with the width
    // they are given.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("homeContent"));
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);

    auto& session = zt_auth::SessionManager::instance();
    const auto texts = zt_widgets::textsOf(this);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(12);
    auto* menu = new QToolButton(content);
    menu->setObjectName(QStringLiteral("homeMenuButton"));
    menu->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/menu.svg")));
    menu->setIconSize(QSize(26, 26));
    menu->setToolTip(QStringLiteral("Menu"));
    menu->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; }"));
    connect(menu, &QToolButton::clicked, this, &HomePage::openDrawer);
    headerRow->addWidget(menu, 0, Qt::AlignTop);
    welcome_ = new QLabel(texts->welcome_user(session.userName().value_or(QString())), content);
    welcome_->setObjectName(QStringLiteral("homeWelcome"));
    // The name comes from the session, so it is drawn literally; a label left to detect its format
    // could read a name with tags in it as markup.
    welcome_->setTextFormat(Qt::PlainText);
    welcome_->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    welcome_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A narrow window wraps the name under the greeting rather than cut it.
    welcome_->setWordWrap(true);
    headerRow->addWidget(welcome_, 1);
    // Large windows lead with the chain: its icon, name and id, once the
    // session meta is loaded.
    chainInfo_ = new QWidget(content);
    chainInfo_->setObjectName(QStringLiteral("homeChainInfo"));
    auto* chainRow = new QHBoxLayout(chainInfo_);
    chainRow->setContentsMargins(0, 0, 0, 0);
    chainRow->setSpacing(8);
    auto* storeIcon = new QLabel(chainInfo_);
    storeIcon->setObjectName(QStringLiteral("homeChainIcon"));
    storeIcon->setPixmap(QIcon(QStringLiteral(":/assets/png/store_default_icon.png")).pixmap(32, 32));
    chainRow->addWidget(storeIcon, 0, Qt::AlignTop);
    auto* chainColumn = new QVBoxLayout;
    chainColumn->setSpacing(0);
    chainName_ = new QLabel(chainInfo_);
    chainName_->setObjectName(QStringLiteral("homeChainName"));
    chainName_->setTextFormat(Qt::PlainText);
    chainName_->setWordWrap(true);
    // The cap that refreshHeader() reads back when it works out how wide the name may be on one
    // line.
    chainName_->setMaximumWidth(320);
    chainName_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    chainColumn->addWidget(chainName_);
    chainId_ = new QLabel(chainInfo_);
    chainId_->setObjectName(QStringLiteral("homeChainId"));
    chainId_->setTextFormat(Qt::PlainText);
    // Lets the user select the id with the mouse and copy it.
    chainId_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    chainId_->setStyleSheet(QStringLiteral("color: #6B7280;"));
    chainColumn->addWidget(chainId_);
    chainRow->addLayout(chainColumn);
    // Stays hidden until refreshHeader() finds both a large window and loaded meta.
    chainInfo_->hide();
    // Position 1 puts the chain between the menu button and the greeting, although the greeting
    // was added to the row before it.
    headerRow->insertWidget(1, chainInfo_, 0, Qt::AlignTop);
    // The bell stands at every width; new orders announce themselves in
    // their banners, so a press has nothing to open.
    auto* bell = new QToolButton(content);
    bell->setObjectName(QStringLiteral("homeNotificationBell"));
    bell->setIcon(QIcon(QStringLiteral(":/assets/svg/notifications.svg")));
    bell->setIconSize(QSize(24, 24));
    bell->setToolTip(QStringLiteral("Notifications"));
    bell->setAutoRaise(true);
    headerRow->addWidget(bell, 0, Qt::AlignTop);
    QPointer<HomePage> page(this);
    // Option 0 leads to the logout confirmation, the one option handleOptionMenuSelection() acts
    // on.
    auto* store = new HomeStoreInfoWidget(session.storeName().value_or(QString()), [page] {
        if (page) page->handleOptionMenuSelection(0);
    }, content);
    headerRow->addWidget(store, 0, Qt::AlignTop);
    // Below the large width the store chip opens nothing: the more-options
    // icon opens the account pop-up there.
    moreOptions_ = new QToolButton(content);
    moreOptions_->setObjectName(QStringLiteral("homeMoreOptions"));
    moreOptions_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/more.svg")));
    moreOptions_->setIconSize(QSize(24, 24));
    moreOptions_->setToolTip(QStringLiteral("More options"));
    moreOptions_->setAutoRaise(true);
    // The point is given in the button's own coordinates: the middle of its lower edge, so the
    // pop-up is anchored under the icon.
    connect(moreOptions_, &QToolButton::clicked, this, [this] { openMoreOptions(QPoint(moreOptions_->width() / 2, moreOptions_->height())); });
    headerRow->addWidget(moreOptions_, 0, Qt::AlignTop);
    // The icon exists only under this condition, so relayout() tests the pointer before it shows
    // or hides it.
    if (zt_core::CoreDependencyInjection::locator().isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir()) {
        logoutIcon_ = new QToolButton(content);
        logoutIcon_->setObjectName(QStringLiteral("homeLogoutIcon"));
        logoutIcon_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        logoutIcon_->setFixedSize(45, 45);
        logoutIcon_->setToolTip(texts->logout());
        connect(logoutIcon_, &QToolButton::clicked, this, [this] { handleOptionMenuSelection(0); });
        headerRow->addWidget(logoutIcon_, 0, Qt::AlignTop);
    }
    column->addLayout(headerRow);
    // An empty holder for now; relayout() puts a device widget in it to suit the window's width.
    deviceLine_ = new QWidget(content);
    auto* deviceRow = new QVBoxLayout(deviceLine_);
    deviceRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(deviceLine_);
    if (zt_core::CoreDependencyInjection::locator().isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir()) {
        auto* account = new QLabel(QStringLiteral("Bank: Duro\nAC No: ") +
                                       session.tavoroAccountNumber().value_or(QStringLiteral("-")),
                                   content);
        account->setObjectName(QStringLiteral("homeTavoroAccount"));
        account->setTextFormat(Qt::PlainText);
        column->addWidget(account);
    }

    // refreshChips() decides whether this row is seen at all, since a store may have neither a
    // date nor a shift to show.
    chips_ = new QWidget(content);
    chips_->setObjectName(QStringLiteral("homeChips"));
    auto* chipRow = new QHBoxLayout(chips_);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    posDateChip_ = new QLabel(chips_);
    posDateChip_->setObjectName(QStringLiteral("homePosDateChip"));
    posDateChip_->setStyleSheet(QStringLiteral("background: #FFF6E5; border-radius: 8px; padding: 6px 10px;"));
    shiftUserChip_ = new QLabel(chips_);
    shiftUserChip_->setObjectName(QStringLiteral("homeShiftUserChip"));
    shiftUserChip_->setStyleSheet(QStringLiteral("background: #E8F1FD; border-radius: 8px; padding: 6px 10px;"));
    for (QLabel* chip : {posDateChip_, shiftUserChip_}) chip->setTextFormat(Qt::PlainText);
    chipRow->addWidget(posDateChip_);
    chipRow->addWidget(shiftUserChip_);
    chipRow->addStretch();
    column->addWidget(chips_);

    auto* tileBox = new QWidget(content);
    tileGrid_ = new QGridLayout(tileBox);
    tileGrid_->setSpacing(20);
    column->addWidget(tileBox);

    auto* quick = new QWidget(content);
    quick->setObjectName(QStringLiteral("homeQuickActions"));
    quickGrid_ = new QGridLayout(quick);
    quickGrid_->setContentsMargins(0, 0, 0, 0);
    // The choice of actions is made once, when the page is built. Later layout changes move these
    // buttons but do not read the device type, the expense gate or the banking flag again.
    const auto actions = quickActionItems(session.deviceType().value_or(QString()), ExpenseManagementGate::isVisible(),
                                          homeFlag("enableBankingManagement") > 0);
    for (const HomeMenuItemsModel& action : actions) {
        auto* button = new HomeStackedTileButton(homeButtonText(homeTileLabel(this, action.title)), Qt::AlignLeft, 2, quick);
        button->setObjectName(QStringLiteral("homeQuick") + homeObjectKey(action.title));
        // A title containing "Till" takes the till picture, whatever icon its model names.
        styleHomeAction(button, action.title.contains(QStringLiteral("Till")) ? QStringLiteral("till") : action.icon, 22);
        // The title is copied into the handler, because the action it belongs to is gone once the
        // constructor has finished.
        connect(button, &QPushButton::clicked, this, [this, key = action.title] { openQuickAction(key); });
        // count() is read before the button is added, so it is the next free column. All the
        // buttons start in row 0, and relayout() later spreads them over rows.
        quickGrid_->addWidget(button, 0, quickGrid_->count());
    }
    column->addWidget(quick);

    auto* salesRow = new QHBoxLayout;
    auto* heading = new QLabel(texts->sales_overview_and_reports(), content);
    heading->setObjectName(QStringLiteral("homeSalesHeading"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    salesRow->addWidget(heading, 1);
    auto* viewReport = new QPushButton(homeButtonText(texts->view_report()), content);
    viewReport->setObjectName(QStringLiteral("homeViewReport"));
    viewReport->setFlat(true);
    viewReport->setCursor(Qt::PointingHandCursor);
    viewReport->setStyleSheet(QStringLiteral(
        "QPushButton { color: #2A6AB4; border: none; font-weight: 600; text-decoration: underline; padding: 2px 4px; }"));
    connect(viewReport, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(openHomeRoute(this, QStringLiteral("/reports")), kHomeTag); });
    salesRow->addWidget(viewReport);
    column->addLayout(salesRow);
    auto* figureBox = new QWidget(content);
    figureBox->setObjectName(QStringLiteral("homeFigures"));
    figureBox->setStyleSheet(QStringLiteral("#homeFigures { background: #EEF5FF; border-radius: 12px; }"));
    figureGrid_ = new QGridLayout(figureBox);
    figureGrid_->setSpacing(20);
    // Takes the place of the figures when there are none for the day or loading them failed;
    // refreshFigures() hides it in the other cases.
    figureNote_ = new QLabel(figureBox);
    figureNote_->setObjectName(QStringLiteral("homeFiguresNote"));
    figureNote_->setTextFormat(Qt::PlainText);
    figureNote_->setAlignment(Qt::AlignCenter);
    figureNote_->hide();
    column->addWidget(figureBox);
    column->addWidget(figureNote_);

    auto* guides = new QWidget(content);
    guideGrid_ = new QGridLayout(guides);
    guideGrid_->setContentsMargins(0, 0, 0, 0);
    for (const SupportTileModel& tile : supportTileModel()) {
        QString title = tile.title;
        // Just the text shown is translated; the object name and the target below still go by the
        // model's own title.
        if (title == u"User Guide") title = texts->user_guide();
        if (title == u"Chat Support") title = texts->chat_support();
        if (title == u"Video Guide") title = texts->video_guide();
        auto* button = new QPushButton(homeButtonText(title + QLatin1Char('\n') + tile.subtitle), guides);
        button->setObjectName(QStringLiteral("homeGuide") + homeObjectKey(tile.title));
        styleHomeAction(button, tile.icon, 24);
        // Lower case makes the match independent of how the title is written: "Video Guide"
        // becomes "video guide", contains "video" and opens the video guide. A title with neither
        // "chat" nor "video" opens the user guide.
        connect(button, &QPushButton::clicked, this, [this, key = tile.title.toLower()] {
            if (key.contains(QStringLiteral("chat"))) {
                zt_logging::runGuarded(openChatSupport(this), kHomeTag);
            } else {
                zt_logging::runGuarded(openHomeRoute(this, key.contains(QStringLiteral("video"))
                                                               ? QStringLiteral("/video-guide")
                                                               : QStringLiteral("/user-guide")),
                                       kHomeTag);
            }
        });
        guideGrid_->addWidget(button, 0, guideGrid_->count());
    }
    column->addWidget(guides);
    column->addStretch();

    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(parent)) {
        days_ = scope->holder<DayInfoCubit>();
        shifts_ = scope->holder<zt_auth::OpenShiftCubit>();
    }
    if (days_) connect(days_, &DayInfoCubit::stateChanged, this, &HomePage::onDayInfo);
    if (shifts_) connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, &HomePage::onShift);
    // Neither call needs loaded data: the chips fall back on what the session holds, and the
    // figures start as placeholders.
    refreshChips();
    refreshFigures();
}

HomePage::~HomePage() = default;

void HomePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget is shown again each time it has been hidden, so the flag keeps loading and
    // connecting to the first show. Later returns to the front are the business of
    // onRoutesChanged().
    if (started_) return;
    started_ = true;
    if (!days_ || !shifts_) {
        // Made before its parent was set: the app-wide holders are found now.
        if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) {
            days_ = scope->holder<DayInfoCubit>();
            shifts_ = scope->holder<zt_auth::OpenShiftCubit>();
            if (days_) connect(days_, &DayInfoCubit::stateChanged, this, &HomePage::onDayInfo);
            if (shifts_) connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, &HomePage::onShift);
        }
    }
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) openDay_ = scope->holder<OpenDayCubit>();
    if (openDay_) connect(openDay_, &OpenDayCubit::stateChanged, this, &HomePage::onDayChanged);
    // The same signal also feeds onShift(). That one deals with dialogs and the batch id; this one
    // schedules the follow-up reads after a shift has been opened or closed.
    if (shifts_) connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, &HomePage::onShiftChanged);
    // Pages and dialogs come and go over the home: when it is in front
    // again, what they changed shows.
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(this)) {
        connect(navigator, &zt_core::Navigator::routesChanged, this, &HomePage::onRoutesChanged);
    }
    // The starting point for onRoutesChanged(), which compares each new answer with this one to
    // notice a return to the front.
    inFront_ = isInFront();
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) {
        connect(&scope->sessionCubit(), &zt_auth::SessionCubit::stateChanged, this, &HomePage::onSession);
    }
    CustomerDisplayService::instance().enterWelcome();
    zt_logging::runGuarded(refreshSalesGenerationGate(), kHomeTag);
    // After this turn, so the dashboard shows before the back office is asked:
    // the coupons an interrupted sale left blocked, and the loyalty reversals
    // still queued.
    QTimer::singleShot(0, this, [] {
        // The timer is bound to the page, so nothing runs if the page is destroyed before the next
        // turn of the event loop.
        zt_logging::runGuarded(CouponRecoveryHelper::releasePendingCoupons(), kHomeTag);
        auto& locator = zt_core::CoreDependencyInjection::locator();
        if (zt_core::SettingHelper::isNectorEnabled() && locator.isRegistered<NectorRevertQueue>()) {
            zt_logging::runGuarded(zt_core::CoreDependencyInjection::inject<NectorRevertQueue>()->replayPending(), kHomeTag);
        }
    });
    // A manual or master-data sync changed what the tiles and figures read.
    connect(&SyncRefreshBus::instance(), &SyncRefreshBus::refreshed, this, [this] {
        // The gate is asked again too, since the sync may have changed it; its answer rebuilds the
        // tiles a second time once it arrives.
        zt_logging::runGuarded(refreshSalesGenerationGate(), kHomeTag);
        tiles_->getHomeData();
        fetchSalesOverview();
        DsrManager::triggerRefresh();
        zt_logging::runGuarded(loadMeta(true), kHomeTag);
    });
    zt_logging::runGuarded(loadMeta(false), kHomeTag);
    // After the first frame: a store that demands a sync each day gets it now.
    QTimer::singleShot(0, this, [self = QPointer<HomePage>(this)] {
        if (self) zt_logging::runGuarded(MandatorySyncGuard::ensureForDateChange(self), kHomeTag);
    });
    fetchSalesOverview();
    tiles_->getHomeData();
    // The daily sales window's figures, and its tray icon after a new sign-in.
    DsrManager::triggerRefresh();
    startChecks();
    refreshChips();
    // Left until the first show, so a home page that is built but never displayed does not listen
    // for orders.
    onlineOrders_->start();
    // The restaurant's shared tables and tickets: the app-wide socket holder
    // joins the store's fine-dining socket.
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) {
        diningSocket_ = scope->holder<DedoDodiSocketOperationsBloc>();
    }
    if (diningSocket_) {
        // Connected whenever the holder exists and before the event is added, so the answers to it
        // are seen. The page joins the socket itself only if the captain app is enabled.
        connect(diningSocket_, &DedoDodiSocketOperationsBloc::stateChanged, this, &HomePage::onDiningSocket);
        if (zt_core::SettingHelper::isCaptainAppEnabled()) diningSocket_->add(SyncDedoDodiPage{});
    }
}

// Reports three states to the user: a lost connection, a failed event and an event waiting for
// sync. Others pass without a message. For a failed event the details go to the log, while the
// snack bar shows a general sentence.
void HomePage::onDiningSocket() {
    if (!diningSocket_) return;
    const auto& state = diningSocket_->state();
    const QString tag = QStringLiteral("DedoDodiSocketOperations");
    if (std::holds_alternative<DedoDodiSocketConnectionError>(state)) {
        zt_core::SnackBarOptions once;
        once.showInStack = false;
        zt_core::showSnackBar(this, QStringLiteral("Error connecting to server"), once);
    } else if (const auto* failed = std::get_if<DedoDodiSocketEventProcessingError>(&state)) {
        zt_logging::LogEngine::instance().error(QStringLiteral("Event processing error: ") + failed->message, tag);
        zt_core::showSnackBar(this, QStringLiteral("Something went wrong"));
    } else if (const auto* queued = std::get_if<DedoDodiSocketEventQueued>(&state)) {
        zt_logging::LogEngine::instance().info(
            QStringLiteral("%1 queued for sync. Pending: %2").arg(queued->eventName).arg(queued->pendingCount), tag,
            zt_logging::LogContext{{"eventName", queued->eventName.toStdString()}, {"pendingCount", queued->pendingCount}});
        zt_core::showSnackBar(this, QStringLiteral("Sync pending. Please check your connection."));
    }
}

// ---- a token that could not be renewed ----

void HomePage::onSession() {
    zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this);
    if (!scope) return;
    // Of all session states this page reacts to the failed token renewal alone.
    const auto* failed = std::get_if<zt_auth::SessionTokenGenerationError>(&scope->sessionCubit().state());
    if (!failed) return;
    const QString failure = failed->message;
    zt_logging::debugConsolePrint(QStringLiteral("TOKEN ERR: ") + failure);
    QPointer<HomePage> self(this);
    // Opened on the next turn of the event loop and not inside the cubit's signal. The message was
    // copied out beforehand, because the state it came from may have been replaced by then.
    QTimer::singleShot(0, this, [self, failure] {
        if (self) self->showTokenError(failure);
    });
}

// The positive button wipes nothing by itself: it starts clearDataAndLogout(), which asks for a
// confirmation of its own first.
void HomePage::showTokenError(const QString& failure) {
    zt_core::AlertDialogOptions options;
    options.message = failure;
    options.negativeButtonText = QStringLiteral("Cancel");
    QPointer<HomePage> self(this);
    options.onPositiveTap = [self] {
        if (self) zt_logging::runGuarded(self->clearDataAndLogout(), kHomeTag);
    };
    // The button draws "&&" as one ampersand.
    zt_core::openAlertDialog(this, QStringLiteral("Clear Data && Logout"),
                             QStringLiteral("We couldn't refresh your access token."), options);
}

QCoro::Task<void> HomePage::clearDataAndLogout() {
    QPointer<HomePage> self(this);
    // The wipe loses work not yet sent: the confirmation names it first, and
    // nothing is wiped unless the user confirms.
    auto asking = MasterLogoutConfirmationDialog::show(this);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) co_return;
    auto wiping = completeMasterLogout(this);
    // Nothing of the page is used after this wait, so the pointer needs no further test even if
    // the logout closes the page.
    co_await std::move(wiping);
}

int HomePage::sizeClass() const {
    // Mobile below 600 wide, medium below 840, large otherwise.
    const int w = width();
    // Goes by the page's own width, not the window's: 599 gives 0, 600 and 839 give 1, 840 gives
    // 2. These numbers pick the columns per row across the page.
    return w < 600 ? 0 : w < 840 ? 1 : 2;
}

void HomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Physical pixels are logical ones times this ratio, rounded to the nearest: 1366 at a ratio
    // of 1.25 is 1707.5 and is logged as 1708.
    const double ratio = devicePixelRatioF();
    const QSize logical = window()->size();
    zt_logging::debugConsolePrint(QStringLiteral("HomePage window resized -> logical: %1x%2, physical: %3x%4, dpr: %5")
                                      .arg(QString::number(logical.width(), 'f', 1), QString::number(logical.height(), 'f', 1),
                                           QString::number(std::lround(logical.width() * ratio)),
                                           QString::number(std::lround(logical.height() * ratio)), QString::number(ratio)));
    // Laying out again rebuilds tiles and figures, so it happens when the size class changes and
    // not for each pixel of a drag. The header is refreshed on every resize because it also
    // depends on the window's large-width breakpoint, which can be crossed without leaving class
    // 2.
    if (sizeClass() != laidOutFor_) relayout();
    refreshHeader();
}

void HomePage::relayout() {
    // Stored first: resizeEvent() compares against it, and the column counts at the end of this
    // function read it.
    laidOutFor_ = sizeClass();
    // The device line sits in its tinted box on large windows only.
    if (QLayout* line = deviceLine_->layout()) {
        while (QLayoutItem* item = line->takeAt(0)) {
            if (QWidget* w = item->widget()) w->deleteLater();
            delete item;
        }
        // The widget is told in its constructor whether to draw the box, so it is replaced rather
        // than updated. The old one was released above.
        line->addWidget(new DeviceInfoWidget(zt_auth::SessionManager::instance().deviceId().value_or(QStringLiteral("-")),
                                             window()->width() >= 1200, deviceLine_));
    }
    if (logoutIcon_) logoutIcon_->setVisible(window()->width() >= 1200);
    refreshHeader();
    refreshTiles();
    refreshFigures();
    // These two grids keep their buttons and just move them, unlike the tiles and figures, which
    // are built anew. Six quick actions take two rows of three on a mobile width and a single row
    // otherwise.
    reflow(quickGrid_, laidOutFor_ == 0 ? 3 : 6);
    reflow(guideGrid_, laidOutFor_ == 0 ? 1 : laidOutFor_ == 1 ? 2 : 3);
}

void HomePage::fetchSalesOverview() {
    if (!figures_) return;
    auto& session = zt_auth::SessionManager::instance();
    // Without a chain and a store there is nothing to ask for; the figures stay in whatever state
    // they are in.
    if (!session.chainID() || !session.storeID()) return;
    zt_core::SalesSummaryRequest request;
    // Both ends of the range are the current date, so the figures cover that one day.
    request.fromDate = request.toDate = zt_core::DateTimeUtils::getCurrentDateOnly();
    request.storeID = *session.storeID();
    request.userID = session.userName().value_or(QString());
    zt_logging::runGuarded(figures_->fetchSalesSummary(QString::number(*session.chainID()), request), kHomeTag);
}

void HomePage::openTile(const QString& key) {
    // Titles are matched by a part of them, so "Transaction" also answers for "Transactions". The
    // loop below does not stop at the first match: a new part must not occur in another tile's
    // title, or one click would open two pages.
    const std::pair<const char*, const char*> routes[] = {
        {"Setting", "/settings/hardware"},    {"Report", "/reports"},        {"Customers", "/customers"},
        {"Transaction", "/transactions"},     {"Inventory", "/inventory"},   {"Catalog", "/catalog"},
        {"Business Setup", "/business-profile"}, {"Help & Support", "/help-support"},
    };
    if (key.contains(QStringLiteral("Billing"))) {
        // The sales routes wait for the counter check, while the routes in the table open
        // directly. "Quick Bill" does not contain "Billing", so the two sales tiles do not trigger
        // each other.
        zt_logging::runGuarded(openAfterCounterCheck(homeDestinationPath(HomePageNavigation::newSale, width())), kHomeTag);
    }
    if (key.contains(QStringLiteral("Quick Bill"))) {
        zt_logging::runGuarded(openAfterCounterCheck(QStringLiteral("/quick-bill")), kHomeTag);
    }
    for (const auto& [part, path] : routes) {
        if (key.contains(QLatin1String(part))) {
            zt_logging::runGuarded(openHomeRoute(this, QString::fromLatin1(path)), kHomeTag);
        }
    }
}

void HomePage::openQuickAction(const QString& key) {
    // Its own table: "Printer Settings" is no tile "Setting".
    const std::pair<const char*, const char*> routes[] = {
        {"Printer Settings", "/settings/printer"}, {"All Orders", "/orders"},
        {"Proforma Invoice", "/proforma-invoice"}, {"Sync Settings", "/manual-sync"},
    };
    for (const auto& [part, path] : routes) {
        if (key.contains(QLatin1String(part))) {
            zt_logging::runGuarded(openHomeRoute(this, QString::fromLatin1(path)), kHomeTag);
        }
    }
    if (key.contains(QStringLiteral("Expense Management"))) {
        // The permission gate first, read inverted; refused, the home stays as it is.
        zt_logging::runGuarded(
            [](QPointer<HomePage> self) -> QCoro::Task<void> {
                // The page is a parameter and not a capture: a coroutine's frame keeps its own
                // copy of the parameters, whereas the captures would vanish with the temporary
                // lambda at the first suspension.
                auto opening = navigateHomeDestination(self, HomePageNavigation::expenseManagement);
                co_await std::move(opening);
            }(this),
            kHomeTag);
    }
    if (key.contains(QStringLiteral("Till Management"))) {
        TillManagementOptions options;
        QPointer<HomePage> self(this);
        // Reloads the tiles, the day's figures and the daily sales window, much as the handler of
        // a finished sync does.
        options.refreshed = [self] {
            if (!self) return;
            self->tiles_->getHomeData();
            self->fetchSalesOverview();
            DsrManager::triggerRefresh();
        };
        zt_logging::runGuarded(openTillManagement(this, std::move(options)), kHomeTag);
    }
    if (key.contains(QStringLiteral("Discount Settings"))) {
        // The catalogue's discounts: its tab on a large window, the list itself on others.
        zt_logging::runGuarded(openHomeRoute(this, homeDestinationLocation(this, HomePageNavigation::discounts, width())),
                               kHomeTag);
    }
}

// Answers true only if this call ran the check and the counter step said yes. A check already
// under way, a cancelled choice and a page closed meanwhile all answer false, so a caller just
// goes no further. With dayFirst the daily sync runs ahead of the counter choice.
QCoro::Task<bool> HomePage::counterCheckedOnce(bool dayFirst) {
    QPointer<HomePage> self(this);
    // One check at a time, whichever way billing was asked for (a tap, the
    // long-press menu): a second ask while the counter is chosen or its data
    // synced would offer a second list, or open billing at once and again
    // when the first check ends, over whatever is in front then.
    if (counterCheckRunning_) co_return false;
    counterCheckRunning_ = true;
    bool ready = false;
    try {
        if (dayFirst) {
            // The day's forced sync comes before a sale of the new day.
            auto syncing = MandatorySyncGuard::ensureForDateChange(this);
            co_await std::move(syncing);
        }
        // Selling needs the terminal's counter when the store manages
        // counters; a cancelled choice leaves the dashboard as it is.
        if (self) {
            auto checking = CounterManagementFlow::ensureCounterSelectedAndResync(this);
            ready = co_await std::move(checking);
        }
    } catch (...) {
        // The flag has to fall on this path too, or billing would be refused for as long as the
        // page lives. The exception itself goes on to the caller.
        if (self) counterCheckRunning_ = false;
        throw;
    }
    // Tested before the flag is written, since the flag is a member of a page that may be gone.
    if (!self) co_return false;
    counterCheckRunning_ = false;
    co_return ready;
}

// Takes the path by value, as it is needed after the counter check, when the caller's string may
// no longer exist. The check is asked for without the daily sync.
QCoro::Task<void> HomePage::openAfterCounterCheck(QString path) {
    QPointer<HomePage> self(this);
    auto checking = counterCheckedOnce(false);
    const bool ready = co_await std::move(checking);
    if (!self || !ready) co_return;
    auto opening = openHomeRoute(this, path);
    co_await std::move(opening);
}

QCoro::Task<void> HomePage::refreshSalesGenerationGate() {
    QPointer<HomePage> self(this);
    // Whether the menu may offer sales orders and quotations; the tiles'
    // sub-menus are built from the answer.
    auto refreshing = SalesGenerationGate::refresh();
    co_await std::move(refreshing);
    // The tiles capture their sub-menu entries when they are built, so a new answer from the gate
    // shows only after they are built again.
    if (self) refreshTiles();
}

// Throws the whole grid away and builds it from the current state: placeholders until the data has
// come, real tiles afterwards. Sync, gate answer and layout change all come through here, so it
// must be able to run at any time.
void HomePage::refreshTiles() {
    clearGrid(tileGrid_);
    const auto* result = std::get_if<HomeDataResult>(&tiles_->state());
    const int perRow = sizeClass() == 0 ? 3 : sizeClass() == 1 ? 4 : 5;
    if (!result) {
        // Ten grey boxes stand in for the tiles and use the same columns: two full rows at five a
        // row, and 4, 4 and 2 at four a row.
        for (int i = 0; i < 10; ++i) {
            auto* placeholder = new QLabel(tileGrid_->parentWidget());
            placeholder->setObjectName(QStringLiteral("homeTilePlaceholder"));
            placeholder->setMinimumSize(90, 80);
            placeholder->setStyleSheet(QStringLiteral("background: #F1F1F4; border-radius: 12px;"));
            tileGrid_->addWidget(placeholder, i / perRow, i % perRow);
        }
        return;
    }
    int i = 0;
    for (const HomeMenuItemsModel& item : result->items) {
        auto* tile = new HomeStackedTileButton(homeButtonText(homeTileLabel(this, item.title)), Qt::AlignHCenter, 2,
                                               tileGrid_->parentWidget());
        tile->setObjectName(QStringLiteral("homeTile") + homeObjectKey(item.title));
        tile->setMinimumSize(90, 80);
        tile->setIcon(homeIcon(item.icon));
        const bool mobile = sizeClass() == 0;
        tile->setIconSize(sizeClass() == 2 ? QSize(28, 28) : QSize(24, 24));
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(QStringLiteral(
            "QPushButton { background: #F7F7FB; border: 1px solid #ECECF3; border-radius: 12px; font-weight: bold;"
            " color: #161747; padding: 4px; font-size: %1px; }"
            "QPushButton:hover { background: #EEF5FF; border-color: #BFDBFE; } QPushButton:pressed { background: #E0ECFB; }")
                                .arg(mobile ? 11 : 14));
        // The title is copied, because the item belongs to the cubit's state, which the next load
        // replaces.
        connect(tile, &QPushButton::clicked, this, [this, key = item.title] { openTile(key); });
        const bool billing = item.title.contains(QStringLiteral("Billing"));
        const bool transactions = item.title.contains(QStringLiteral("Transaction"));
        if (billing || transactions) {
            // With two entries or more the right click offers them.
            const std::vector<SubMenu> entries = billing ? billingSubmenus() : transactionSubmenus();
            if (entries.size() > 1) {
                tile->setContextMenuPolicy(Qt::CustomContextMenu);
                // The handler keeps its own copy of the entries, so the menu offers what was valid
                // when the tile was built.
                connect(tile, &QWidget::customContextMenuRequested, this, [this, tile, billing, entries](const QPoint& at) {
                    zt_logging::runGuarded(showTileSubmenu(tile->mapToGlobal(at), billing, entries), kHomeTag);
                });
            }
        }
        tileGrid_->addWidget(tile, i / perRow, i % perRow);
        ++i;
    }
    // Tab follows the screen: the tiles, made once their data came, would
    // otherwise come after everything below them. They go before the quick
    // actions, in their grid's order.
    QLayoutItem* firstQuick = quickGrid_ ? quickGrid_->itemAtPosition(0, 0) : nullptr;
    if (QWidget* next = firstQuick ? firstQuick->widget() : nullptr) {
        // The control Tab reaches before the quick actions' box (a box would
        // put the tiles after its last child).
        QWidget* before = next->parentWidget()->previousInFocusChain();
        while (before && before != this && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
        // Arriving at the page itself means no control before the quick actions takes Tab; the
        // order is then left as Qt made it.
        if (!before || before == this) return;
        // Threads the tiles into the chain one behind the other. With control A before the quick
        // actions and tiles T1 and T2, the links become A to T1 and T1 to T2; the call after the
        // loop then joins T2 to the first quick action.
        for (int index = 0; index < tileGrid_->count(); ++index) {
            QWidget* tile = tileGrid_->itemAt(index)->widget();
            if (!tile || tile == before) continue;
            QWidget::setTabOrder(before, tile);
            before = tile;
        }
        QWidget::setTabOrder(before, next);
    }
}

// Shows one of three things: the figures, a note, or placeholders. The note is hidden at the
// start, so one left over from an earlier state never stands under new figures.
void HomePage::refreshFigures() {
    clearGrid(figureGrid_);
    figureNote_->hide();
    // A missing cubit is treated like one that has not loaded yet, which leads to the placeholders
    // at the end. The state is copied, so the pointers taken from it below stay valid throughout.
    const SalesOverviewAndReportsState state =
        figures_ ? figures_->state() : SalesOverviewAndReportsState{SalesOverviewAndReportsInitial{}};
    if (const auto* shown = std::get_if<SalesOverviewAndReportsResult>(&state)) {
        int i = 0;
        for (const auto& figure : shown->figures) {
            auto* tile = new QLabel(figureTitle(this, figure.title) + QLatin1Char('\n') + formatHomeFigure(figure.value),
                                    figureGrid_->parentWidget());
            tile->setObjectName(QStringLiteral("homeFigure_") + figure.key);
            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            tile->setTextFormat(Qt::PlainText);
            tile->setStyleSheet(QStringLiteral("background: white; border-radius: 12px; padding: 10px; font-weight: bold;"));
            // Two a row on mobile, three on medium, four on large: the fourth figure, index 3,
            // starts the second row on a medium width and ends the first on a large one. The
            // placeholders below use the same rule, so the grid does not jump when the figures
            // arrive.
            const int perRow = sizeClass() == 0 ? 2 : sizeClass() == 2 ? 4 : 3;
            figureGrid_->addWidget(tile, i / perRow, i % perRow);
            ++i;
        }
        return;
    }
    // Loaded, but without anything to show, which is told apart from an error: the text is the
    // page's own and not the back office's.
    if (std::holds_alternative<SalesOverviewAndReportsEmpty>(state)) {
        figureNote_->setText(zt_widgets::textsOf(this)->no_data_found());
        figureNote_->show();
        return;
    }
    if (const auto* failed = std::get_if<SalesSummaryOverviewAndReportsError>(&state)) {
        figureNote_->setText(failed->message);
        figureNote_->show();
        return;
    }
    // Reached in any other state, such as the initial one, and when there is no cubit at all.
    for (int i = 0; i < 4; ++i) {
        auto* placeholder = new QLabel(figureGrid_->parentWidget());
        placeholder->setObjectName(QStringLiteral("homeFigurePlaceholder"));
        placeholder->setMinimumSize(120, 60);
        placeholder->setStyleSheet(QStringLiteral("background: #E3ECF8; border-radius: 12px;"));
        const int perRow = sizeClass() == 0 ? 2 : sizeClass() == 2 ? 4 : 3;
        figureGrid_->addWidget(placeholder, i / perRow, i % perRow);
    }
}

// ---- the header ----

QCoro::Task<void> HomePage::loadMeta(bool reload) {
    // Both branches end the same way and differ in the session call they wait for; a finished sync
    // takes the first, the first show the second.
    QPointer<HomePage> self(this);
    auto& session = zt_auth::SessionManager::instance();
    if (reload) {
        auto loading = session.getMeta();
        co_await std::move(loading);
    } else {
        auto loading = session.meta();
        co_await std::move(loading);
    }
    // The awaited answer is not used directly: refreshHeader() reads the session's cached meta, so
    // it can also run on a resize without loading anything.
    if (self) refreshHeader();
}

void HomePage::refreshHeader() {
    // Two measures are at work here: the window's width decides between chain info and the
    // more-options icon, the page's size class decides the greeting's font.
    const bool large = window()->width() >= kHomeLargeWidth;
    if (moreOptions_) moreOptions_->setVisible(!large);
    welcome_->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold;").arg(sizeClass() == 0 ? 17 : 22));
    const auto& meta = zt_auth::SessionManager::instance().cachedMeta();
    chainInfo_->setVisible(large && meta.has_value());
    // The greeting and the icon are already right at this point; the chain's texts wait for the
    // meta.
    if (!meta) return;
    // The company name leads, and the chain's own name fills in when that is empty.
    const QString company = meta->chain.companyName.isEmpty() ? meta->chain.name : meta->chain.companyName;
    chainName_->setText(company);
    // A wrapping label in a row is given its narrowest width, a word a line
    // ("Sellory / Demo / Chain"): it keeps the width of its one line, up to
    // its cap, and wraps only a name longer than that.
    chainName_->ensurePolished();
    // A name 150 pixels wide gets a minimum of 152 and stays on one line; one of 500 is held at
    // the cap of 320 and wraps. The font must be settled first, hence the ensurePolished() above.
    chainName_->setMinimumWidth(
        std::min(chainName_->maximumWidth(), chainName_->fontMetrics().horizontalAdvance(company) + 2));
    // The session's id comes first, then the one in the meta unless it is negative, and "-" when
    // neither is there.
    const std::optional<qint64> chain = zt_auth::SessionManager::instance().chainID();
    chainId_->setText(QStringLiteral("Chain ID: ") +
                      (chain ? QString::number(*chain) : meta->chain.chainId >= 0 ? QString::number(meta->chain.chainId)
                                                                                  : QStringLiteral("-")));
}

void HomePage::openMoreOptions(QPoint at) {
    QPointer<HomePage> self(this);
    OptionDropdownHome::open(moreOptions_, at, [self] {
        if (self) self->handleOptionMenuSelection(0);
    });
}

// ---- the drawer, the option menu and the tiles' sub-menus ----

void HomePage::openDrawer() { openAppDrawer(this); }

void HomePage::handleOptionMenuSelection(int option) {
    // The store chip, the more-options pop-up and the logout icon all arrive here with 0. Any
    // other number is ignored.
    if (option != 0) return;
    zt_logging::runGuarded(UserLogoutConfirmation::navigate(this, dayShiftAfterSignIn()), kHomeTag);
}

// Returns the entries of the first section marked as billing. The result is empty when the menu
// has no such section, and the tile then gets no right-click menu.
std::vector<SubMenu> HomePage::billingSubmenus() const {
    for (const DrawerItemsData& section : getHomeMenuItems(HomeMenuInputs::fromSession())) {
        if (section.isBilling) return section.subMenus;
    }
    return {};
}

// Finds its section by comparing the text in the screen's language, where billingSubmenus() has a
// flag to go by.
std::vector<SubMenu> HomePage::transactionSubmenus() const {
    const QString title = zt_widgets::textsOf(this)->transactions();
    for (const DrawerItemsData& section : getHomeMenuItems(HomeMenuInputs::fromSession())) {
        if (homeMenuText(this, section.titleKey, section.title) == title) return section.subMenus;
    }
    return {};
}

QCoro::Task<void> HomePage::showTileSubmenu(QPoint at, bool billing, std::vector<SubMenu> entries) {
    QPointer<HomePage> self(this);
    const auto texts = zt_widgets::textsOf(this);
    // On the heap under the page: a page that closes meanwhile takes it along.
    QPointer<QMenu> menu = new QMenu(this);
    menu->setObjectName(billing ? QStringLiteral("homeBillingSubmenu") : QStringLiteral("homeTransactionSubmenu"));
    QAction* heading = menu->addAction((billing ? texts->billing() : texts->transactions()).toUpper());
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Disabled, so the heading cannot be picked; it is also left out of actions, which must match
    // entries one for one.
    heading->setEnabled(false);
    menu->addSeparator();
    std::vector<QAction*> actions;
    for (const SubMenu& item : entries) {
        QString label = homeMenuText(this, item.titleKey, item.title);
        // Doubled so that the menu shows an ampersand in the text instead of taking it as a
        // mnemonic.
        actions.push_back(menu->addAction(label.replace(QLatin1Char('&'), QStringLiteral("&&"))));
    }
    // Set just for the time the menu is open and cleared right after it closes.
    openSubmenu_ = menu;
    // exec() runs an event loop of its own, in which the page can be destroyed. The pointer is
    // therefore tested before the first member is touched again.
    QAction* chosen = menu->exec(at);
    if (!self) co_return;
    openSubmenu_ = nullptr;
    const auto it = std::find(actions.begin(), actions.end(), chosen);
    // exec() returns null when the menu is dismissed. Otherwise the action's position is the
    // entry's position: the second action stands for entries[1].
    const bool picked = chosen && it != actions.end();
    const std::optional<SubMenu> entry =
        picked ? std::optional<SubMenu>(entries[static_cast<std::size_t>(it - actions.begin())]) : std::nullopt;
    if (menu) menu->deleteLater();
    if (!entry) co_return;
    // Selling entries need the day's sync and a counter before they open; transaction entries go
    // straight on. Both waits can outlast the page, hence the test that follows.
    if (billing) {
        auto checking = counterCheckedOnce(true);
        const bool ready = co_await std::move(checking);
        if (!self || !ready) co_return;
    }
    auto opening = navigateHomeDestination(this, entry->destination, false);
    co_await std::move(opening);
}

// ---- the business day and the shift ----

void HomePage::refreshChips() {
    auto& session = zt_auth::SessionManager::instance();
    DayAndShiftInputs in;
    in.shiftManagement = homeFlag("enableShiftManagement") > 0;
    const auto* info = shifts_ ? std::get_if<zt_auth::OpenShiftInfo>(&shifts_->state()) : nullptr;
    // Points into the shift cubit's state without copying. That holds because the chips are worked
    // out below before anything can change the state.
    if (info && info->shift) in.openShift = &*info->shift;
    if (const auto* open = days_ ? std::get_if<DayCloseState>(&days_->state()) : nullptr) in.openDayPosDate = open->posDate;
    in.sessionPosDate = session.posDate();
    in.sessionBatchId = session.batchId();
    in.sessionUserName = session.userName();
    in.today = zt_core::DateTimeUtils::getCurrentDateOnly();
    const auto chips = dayAndShiftChipsOf(in);
    // No answer means there is nothing to show, and the whole row disappears instead of standing
    // empty.
    chips_->setVisible(chips.has_value());
    if (!chips) return;
    const auto texts = zt_widgets::textsOf(this);
    posDateChip_->setText(texts->pos_date() + QStringLiteral(": ") + chips->posDate);
    shiftUserChip_->setText(texts->shift_user() + QStringLiteral(": ") + chips->shiftUser);
}

void HomePage::startChecks() {
    // With shift management on, the shift is asked for first and the day is not read here.
    // Otherwise the day is read, provided the store manages its days.
    if (homeFlag("enableShiftManagement") > 0) {
        if (shifts_) zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(true), kHomeTag);
        return;
    }
    if (homeFlag("manageStoreAndBatch") >= 1 && days_) zt_logging::runGuarded(days_->getDayInfo(), kHomeTag);
}

void HomePage::checkBatchOpening() {
    // "optionalBatchOpen" 0: selling needs a shift, so one is asked for.
    if (homeFlag("optionalBatchOpen") == 0 && shifts_) {
        // The argument asks for the open-shift dialog if no shift is open; the answer comes back
        // through onShift(), which shows it.
        zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(true), kHomeTag);
    }
}

void HomePage::onDayInfo() {
    // The chips depend on the day's state, so they are brought up to date for every state,
    // including those not handled below.
    refreshChips();
    if (!days_) return;
    // A quiet refresh ends with its answer. The flag falls here for a proposal or an error, and
    // further down for an open day, where its value is needed first.
    if (std::holds_alternative<DayOpenState>(days_->state()) || std::holds_alternative<DayInfoError>(days_->state())) {
        quietDayRefresh_ = false;
    }
    // DayOpenState is read as a proposal to open the day, and DayCloseState as a day that is
    // already open, with its date. A proposal the user has declined is not repeated.
    if (const auto* proposed = std::get_if<DayOpenState>(&days_->state())) {
        if (proposed->askToDisplayOpenDayDialog && !dayOpenDeclined_) {
            zt_logging::LogEngine::instance().info(QStringLiteral("Opening Day"), kHomeTag);
            zt_logging::runGuarded(showDayOpenDialog(), kHomeTag);
        }
    } else if (const auto* open = std::get_if<DayCloseState>(&days_->state())) {
        // An open day has been seen, so a refusal given earlier no longer counts and the next
        // proposal may be shown.
        dayOpenDeclined_ = false;
        // Read before the flag is reset: after a return to the front this is false, and the shift
        // is checked without offering a dialog.
        const bool ask = !quietDayRefresh_;
        quietDayRefresh_ = false;
        if (homeFlag("enableShiftManagement") > 0) {
            if (shifts_) zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(ask), kHomeTag);
        } else {
            // The session takes over the open day's date before the check for a forgotten day runs
            // on it.
            zt_auth::SessionManager::instance().setPosDate(open->posDate);
            zt_logging::runGuarded(checkPreviousDayStillOpen(open->posDate), kHomeTag);
        }
    }
}

void HomePage::onShift() {
    refreshChips();
    if (!shifts_) return;
    // The states follow one another: an open shift leads to getOpenShiftInfo(), whose answer
    // arrives here as OpenShiftInfo and puts the batch id into the session. With no shift open,
    // the dialog appears only if the check asked for it.
    if (const auto* current = std::get_if<zt_auth::ShiftCurrentState>(&shifts_->state())) {
        if (!current->isShiftOpen && current->askToDisplayOpenShiftDialog) {
            zt_logging::runGuarded(showShiftOpenCloseDialog(), kHomeTag);
        } else if (current->isShiftOpen) {
            zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kHomeTag);
        }
    } else if (const auto* info = std::get_if<zt_auth::OpenShiftInfo>(&shifts_->state()); info && info->shift) {
        zt_auth::SessionManager::instance().setBatchId(info->shift->batchID);
    }
}

bool HomePage::isInFront() const {
    // Not in front when hidden or under the drawer. The cast is there because shownOver() is
    // handed a non-const page although this function is const.
    if (!isVisible() || NavigationDrawerWidget::shownOver(const_cast<HomePage*>(this))) return false;
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    // Without a navigator no route can lie over the page, so being visible is enough. With one,
    // the page's own route must be the top one, and a page without a route is never in front.
    if (!navigator) return true;
    const zt_core::Route* mine = navigator->routeOf(this);
    return mine && navigator->topRoute() == mine;
}

void HomePage::onRoutesChanged() {
    const bool front = isInFront();
    // True only on the change from covered to front. A dialog that opens stores false; when it
    // closes, the answer is true again and one refresh runs. Further route changes with the home
    // still in front refresh nothing.
    const bool cameBack = front && !inFront_;
    inFront_ = front;
    if (cameBack) refreshAfterComingBack();
}

void HomePage::refreshAfterComingBack() {
    // The day or shift may have been opened or closed on the page or dialog
    // that was on top; the holders are read again without offering dialogs.
    refreshChips();
    // A sale made meanwhile counts in the day's figures.
    fetchSalesOverview();
    const bool shiftManagement = homeFlag("enableShiftManagement") > 0;
    if (shiftManagement && shifts_) zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(false), kHomeTag);
    // A postponed previous-day check also forces this read, because the check is started from
    // onDayInfo() once the open day arrives.
    if (days_ && (homeFlag("manageStoreAndBatch") >= 1 || previousDayPending_)) {
        // Set before the request, so that onDayInfo() finds it when the answer comes and offers no
        // dialog.
        quietDayRefresh_ = true;
        zt_logging::runGuarded(days_->getDayInfo(false), kHomeTag);
    }
}

void HomePage::afterASecond(std::function<void()> step) {
    // Drops the timers that have already fired, so the list does not grow for as long as the page
    // is open.
    std::erase_if(followUps_, [](const std::unique_ptr<zt_core::Timer>& timer) { return !timer || !timer->isActive(); });
    // Uses the timers chosen for the day and shift code if there are any, and Qt's otherwise.
    const auto& chosen = dayShiftTimers();
    auto timer = (chosen ? chosen : zt_core::qtTimerFactory())->create();
    QPointer<HomePage> self(this);
    timer->start(std::chrono::seconds(1), [self, step = std::move(step)] {
        if (self) step();
    });
    // The list keeps the timer alive; left in the local unique_ptr, it would be destroyed at the
    // end of this function before the second has passed.
    followUps_.push_back(std::move(timer));
}

void HomePage::onDayChanged() {
    if (!openDay_) return;
    const auto& state = openDay_->state();
    if (std::holds_alternative<OpenDayInsertResult>(state) || std::holds_alternative<RevertDayInsertResult>(state)) {
        // The day was opened or reverted just now, so a warning about an old day would be out of
        // place.
        previousDayChecked_ = true;
        afterASecond([this] {
            if (openDay_) openDay_->setInitialState();
        });
    } else if (std::holds_alternative<CloseDayUpdateResult>(state)) {
        // The next open day has to be checked afresh. The day is read again a second later,
        // without asking for the opening dialog.
        previousDayChecked_ = false;
        afterASecond([this] {
            if (openDay_) openDay_->setInitialState();
            if (days_) zt_logging::runGuarded(days_->getDayInfo(false), kHomeTag);
        });
    }
}

void HomePage::onShiftChanged() {
    if (!shifts_) return;
    const auto& state = shifts_->state();
    // A newly opened shift is read in full so that its batch id reaches the session. After a
    // closing, the shift is merely checked, without offering to open the next one at once.
    if (std::holds_alternative<zt_auth::OpenShiftInsertResult>(state)) {
        afterASecond([this] {
            if (shifts_) zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kHomeTag);
        });
    } else if (std::holds_alternative<zt_auth::CloseShiftUpdateResult>(state)) {
        afterASecond([this] {
            if (shifts_) zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(false), kHomeTag);
        });
    }
}

QCoro::Task<void> HomePage::showDayOpenDialog() {
    // Day states can arrive repeatedly while the dialog is up, and each may propose opening the
    // day; one dialog at a time is shown, and none after a refusal.
    if (dayDialogShowing_ || dayOpenDeclined_) co_return;
    dayDialogShowing_ = true;
    QPointer<HomePage> self(this);
    auto opening = DayOpenCloseDialog::navigate(this, QString(), QStringLiteral("open"));
    const bool opened = co_await std::move(opening);
    if (!self) co_return;
    dayDialogShowing_ = false;
    if (!opened) {
        // Not offered again until an open day has been seen.
        dayOpenDeclined_ = true;
        co_return;
    }
    dayOpenDeclined_ = false;
    // The day was opened a moment ago, so the previous-day check is marked as done for it.
    previousDayChecked_ = true;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) {
        if (auto* openDay = scope->holder<OpenDayCubit>()) openDay->setInitialState();
    }
    // With the day open, the shift comes next: always asked for under shift management, and
    // otherwise only if the store's settings require a batch for selling.
    if (homeFlag("enableShiftManagement") > 0) {
        if (shifts_) zt_logging::runGuarded(shifts_->checkIsShiftAlreadyOpen(true), kHomeTag);
    } else {
        checkBatchOpening();
    }
    refreshChips();
}

QCoro::Task<void> HomePage::showShiftOpenCloseDialog() {
    if (shiftDialogShowing_) co_return;
    shiftDialogShowing_ = true;
    QPointer<HomePage> self(this);
    auto opening = ShiftOpenCloseDialog::navigate(this, QString(), QStringLiteral("open"));
    co_await std::move(opening);
    if (!self) co_return;
    shiftDialogShowing_ = false;
    // The dialog's answer is not looked at: the shift is read again either way, and the state that
    // results shows whether one is open.
    if (shifts_) zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kHomeTag);
}

QCoro::Task<void> HomePage::checkPreviousDayStillOpen(QString posDate) {
    // One check per open day. Closing a day lowers the flag, and so does a warning that had to be
    // put off below.
    if (previousDayChecked_) co_return;
    // Only while the home page is what the user sees, with nothing over it;
    // it tries again when the home is in front once more.
    if (!isInFront()) {
        previousDayPending_ = true;
        co_return;
    }
    previousDayPending_ = false;
    // Raised before the first wait, so an open-day state arriving while the shift is read does not
    // start a second check and a second warning.
    previousDayChecked_ = true;
    QPointer<HomePage> self(this);
    // Ten characters are the length of yyyy-MM-dd, so a time that follows the date is cut off and
    // cannot spoil the parsing.
    const QDate business = QDate::fromString(posDate.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    const QString todayText = zt_core::DateTimeUtils::getCurrentDateOnly();
    const QDate today = QDate::fromString(todayText, QStringLiteral("yyyy-MM-dd"));
    // Warns only if the business date lies before the current one. The same day, a later one and a
    // date that cannot be read all count as nothing to warn about, and the usual question about a
    // shift follows.
    if (!business.isValid() || !today.isValid() || today <= business) {
        checkBatchOpening();
        co_return;
    }
    bool shiftOpen = false;
    std::optional<QString> shiftUser;
    try {
        const auto shiftsInfo = zt_core::CoreDependencyInjection::inject<zt_auth::ShiftInfoUseCase>();
        auto asking = shiftsInfo->checkIsShiftAlreadyOpen();
        const auto open = co_await std::move(asking);
        // Any answer other than a result counts as no open shift, and the user's name is asked for
        // only when there is one.
        const auto* held = std::get_if<zt_core::Result<bool>>(&open);
        shiftOpen = held && held->data;
        if (shiftOpen) {
            auto reading = shiftsInfo->getOpenShiftInfo();
            const auto shift = co_await std::move(reading);
            if (const auto* found = std::get_if<zt_core::Result<std::optional<zt_core::StoreShiftRequest>>>(&shift);
                found && found->data) {
                shiftUser = found->data->userName;
            }
        }
    } catch (const std::exception&) {
        // A failed read does not hold the warning back; it goes on as if no shift were open.
        shiftOpen = false;
    }
    if (!self) co_return;
    if (!isInFront()) {
        // A dialog or page came over the home while the shift was read: the
        // warning waits until the home is in front again.
        previousDayChecked_ = false;
        previousDayPending_ = true;
        co_return;
    }
    zt_logging::LogEngine::instance().warning(QStringLiteral("Previous business day is still open on a new calendar date"),
                                              kRolloverTag);
    auto asking = PreviousDayStillOpenWarningDialog::show(this, shiftUser, todayText, shiftOpen, posDate);
    const std::optional<PreviousDayWarningAction> answer = co_await std::move(asking);
    if (!self) co_return;
    // Closing the dialog without a choice leaves the answer empty, which differs from closeDay and
    // so is treated like Cancel. The old day then stays open: an open shift is read into the
    // session, and without one the batch question follows.
    if (answer != PreviousDayWarningAction::closeDay) {
        zt_logging::LogEngine::instance().info(
            QStringLiteral("User dismissed previous day rollover warning (selected Cancel)"), kRolloverTag);
        if (shiftOpen) {
            if (shifts_) zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kHomeTag);
        } else {
            checkBatchOpening();
        }
        co_return;
    }
    zt_logging::LogEngine::instance().info(QStringLiteral("User confirmed rollover day close sequence from warning dialog"),
                                           kRolloverTag);
    // Told whether a shift is open, so the closing sequence can take it into account along with
    // the day.
    auto closing = closePreviousDay(this, posDate, shiftOpen);
    co_await std::move(closing);
}

}  // namespace rodi

#include "moc_home_page.cpp"
