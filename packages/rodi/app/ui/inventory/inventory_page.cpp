/*
 * Shows the inventory hub: an app bar, a coloured band and a card of tiles that open the stock
 * pages. build() creates all of it for one window class and runs again when a resize crosses into
 * another; positions within a class are set by the closure in `placeBody_`, which the event filter
 * calls when the body is resized. Tiles, their titles and onTileTap() are tied together by the
 * index into inventoryHubTiles(). A tap passes the permission check, if the tile has one, before
 * its page is pushed, and guarded pointers cover the page being closed in between.
 */
#include "rodi/app/ui/inventory/inventory_page.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "rodi/app/ui/inventory/inventory_page_front.h"
#include "rodi/domain/inventory/inventory_hub_tiles.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/app_logo.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kInventoryPageTag = QStringLiteral("InventoryPage");
const QColor kInventoryBand(0xFF1E3A8Au);

// 0 mobile, 1 medium or between, 2 large: the page is laid out again when
// the window crosses into another class.
int inventoryWindowClass(const QWidget* page) {
    // Large is tested first; a window that is neither large nor mobile falls into class 1.
    if (zt_core::ContextExt::isLarge(page)) return 2;
    return zt_core::ContextExt::isMobile(page) ? 0 : 1;
}

// The configuration's first "textLogo" entry, 40 high; none without one.
QWidget* inventoryTextLogo(QWidget* parent) {
    using zt_core::CoreDependencyInjection;
    // Asked first, so that the page can also be built where no configuration is registered; the
    // bar then has no logo.
    if (!CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return nullptr;
    for (const auto& item : CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.logo) {
        if (item.type != QLatin1String("textLogo")) continue;
        auto* logo = new zt_core::AdaptiveLogo(
            zt_core::LogoImage{item.image.path, item.image.ext, item.image.package.value_or(QString())}, 40, parent);
        logo->setObjectName(QStringLiteral("inventoryTextLogo"));
        return logo;
    }
    return nullptr;
}

}  // namespace

// The stretches on both sides keep icon and caption together in the middle of the card. Mouse and
// keyboard end in the same `onTap_`, which may be empty and is therefore tested at both places.
InventoryMenuCard::InventoryMenuCard(QString title, QString iconName, std::function<void()> onTap, bool mobile,
                                     QWidget* parent)
    : QWidget(parent), title_(std::move(title)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    row->addStretch(1);
    zt_core::SvgIconOptions icon;
    icon.width = icon.height = mobile ? 24 : 36;
    icon.package = QStringLiteral("zt_widgets");
    auto* picture = new zt_core::SvgIcon(iconName, icon, this);
    picture->setObjectName(QStringLiteral("inventoryTileIcon"));
    row->addWidget(picture);
    auto* caption = plainLabel(title_, QStringLiteral("inventoryTileTitle"), mobile ? 12 : 16, 700,
                                   QColor(0xFF1E293Bu), this);
    caption->setWordWrap(true);
    row->addWidget(caption, 0);
    row->addStretch(1);
    zt_widgets::KeyActivationOptions keys;
    keys.group = QStringLiteral("inventoryTiles");
    // The same radius as the background in paintEvent(); change the two together.
    keys.frameRadius = 12;
    zt_widgets::KeyActivation::enable(this, [this] {
        if (onTap_) onTap_();
    }, keys);
}

// Acts on release, and only inside the card: a press that is dragged off and let go elsewhere
// opens nothing. Nothing of the card is used after `onTap_`, since the handler may change the
// page.
void InventoryMenuCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

void InventoryMenuCard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFEAF3FCu));
    // One pixel in from each edge, so that the smoothed corners and sides are not clipped by the
    // widget's border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    QWidget::paintEvent(event);
}

// The check and the layout must be in place before build() runs: the tiles lead to `check_`, and
// build() adds its content to layout(). An empty check is replaced by PermissionGate::ensure, so
// onTileTap() can call it without a test.
InventoryPage::InventoryPage(std::optional<QString> menuLabel, InventoryPermissionCheck check, QWidget* parent)
    : QWidget(parent), menuLabel_(std::move(menuLabel)), check_(std::move(check)) {
    setObjectName(QStringLiteral("inventoryPage"));
    if (!check_) check_ = &PermissionGate::ensure;
    menuSelection_ = new zt_core::SingleSelectionCubit<QString>(std::nullopt, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
    // The drawer's entry is lit once the first frame is out.
    QPointer<InventoryPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->menuSelection_->select(self->menuLabel_ ? *self->menuLabel_ : zt_widgets::textsOf(self)->inventory());
    });
}

// Waits until the pushed route ends and passes its answer on to the caller.
QCoro::Task<QVariant> InventoryPage::navigate(QWidget* context) {
    auto opening = rodiNavigate(context, QStringLiteral("/inventory"), new InventoryPage());
    co_return co_await std::move(opening);
}

// The cases follow the order of inventoryHubTiles(), so moving a row there means moving its case
// here. An index past the cases, such as 6 for a seventh row, gets the English title from the
// table.
QString InventoryPage::tileTitle(std::size_t index) const {
    const auto t = zt_widgets::textsOf(this);
    switch (index) {
        case 0: return t->request_stock();
        case 1: return t->add_stock();
        case 2: return t->transfer_stocks();
        case 3: return t->stock_out();
        case 4: return t->stock_validation();
        case 5: return t->purchase_order();
        default: return QString::fromLatin1(inventoryHubTiles().at(index).titleEnglish);
    }
}

// Replaces the whole content, so it can run any number of times: it notes the focused tile,
// retires the old widgets, creates the new ones and gives the focus back. The constructor calls it
// once, resizeEvent() when the window class changes.
void InventoryPage::build() {
    const int windowClass = inventoryWindowClass(this);
    // resizeEvent() compares with this value; left unset, it would not know which class the
    // widgets were made for.
    builtClass_ = windowClass;
    const bool mobile = windowClass == 0;
    const bool large = windowClass == 2;
    QWidget* focused = focusWidget();
    const auto wasTile = std::find(tiles_.begin(), tiles_.end(), focused);
    // Kept as an index because the tile objects are about to be replaced. With the focus on the
    // fourth tile this is 3, and the new fourth tile gets it at the end; -1 means no tile had it.
    const std::ptrdiff_t focusedTile = wasTile == tiles_.end() ? -1 : wasTile - tiles_.begin();
    if (content_) {
        // Deletion waits for the event loop, as one of the old widgets may still be handling an
        // event. Until then old and new content exist side by side, so the old one is hidden at
        // once.
        content_->hide();
        content_->deleteLater();
    }
    // These pointers belong to the old content and would dangle once it is deleted.
    tiles_.clear();
    const auto t = zt_widgets::textsOf(this);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("inventoryContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(content_);
    bar->setObjectName(QStringLiteral("inventoryAppBar"));
    bar->setFixedHeight(70);
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(barPalette);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 16, 0);
    barRow->setSpacing(12);
    auto* leading = new QWidget(bar);
    leading->setFixedWidth(large ? 80 : 60);
    auto* leadingRow = new QHBoxLayout(leading);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    QPointer<InventoryPage> self(this);
    QPushButton* menu = zt_widgets::hamburgerButton(40, [self] {
        if (self) self->openDrawer();
    }, leading);
    menu->setObjectName(QStringLiteral("inventoryMenuButton"));
    leadingRow->addWidget(menu, 0, Qt::AlignCenter);
    barRow->addWidget(leading);
    barRow->addWidget(plainLabel(t->inventory(), QStringLiteral("inventoryTitle"), 20, 600, QColor(0xFF111827u), bar));
    barRow->addStretch(1);
    if (!mobile) {
        if (QWidget* logo = inventoryTextLogo(bar)) barRow->addWidget(logo, 0, Qt::AlignVCenter);
        // Together with the stretch before the logo this one centres the logo between title and
        // clock; without a logo both just push the clock to the right.
        barRow->addStretch(1);
        auto* clock = new QWidget(bar);
        auto* clockColumn = new QVBoxLayout(clock);
        clockColumn->setContentsMargins(0, 0, 0, 0);
        clockColumn->setSpacing(2);
        clockColumn->addStretch(1);
        // Both labels are made from one reading, so time and date cannot fall on different sides
        // of midnight. They show the moment of this build.
        const QDateTime now = zt_core::DateTimeUtils::now();
        clockColumn->addWidget(plainLabel(zt_core::DateTimeUtils::formatDate(now, QStringLiteral("hh:mm a")),
                                              QStringLiteral("inventoryTime"), 14, 400, QColor(0xFF374151u), clock),
                               0, Qt::AlignRight);
        clockColumn->addWidget(plainLabel(zt_core::DateTimeUtils::formatDate(now, QStringLiteral("dd MMM yyyy")),
                                              QStringLiteral("inventoryDate"), 16, 600, QColor(0xFF111827u), clock),
                               0, Qt::AlignRight);
        clockColumn->addStretch(1);
        barRow->addWidget(clock);
    }
    column->addWidget(bar);

    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("inventoryScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the viewport, and that resize is what sets off the placing of
    // band and card. Its minimum height, set there too, decides when scrolling begins.
    scroll->setWidgetResizable(true);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("inventoryBody"));
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Band and card are in no layout, since they overlap; the closure below sets their geometry.
    // The band is created first, because later siblings are drawn on top and the card has to cover
    // its lower edge.
    auto* band = new QWidget(body);
    band->setObjectName(QStringLiteral("inventoryBand"));
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, kInventoryBand);
    band->setPalette(bandPalette);
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 32, 16, 0);
    bandColumn->setSpacing(8);
    bandColumn->addWidget(plainLabel(t->inventory_management(), QStringLiteral("inventoryBandTitle"), 22, 700,
                                         Qt::white, band),
                          0, Qt::AlignHCenter);
    auto* subtitle = plainLabel(t->inventory_subtitle(), QStringLiteral("inventoryBandSubtitle"), 14, 400,
                                    QColor(0xFFE0E7FFu), band);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    bandColumn->addWidget(subtitle);
    bandColumn->addStretch(1);

    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("inventoryMenuCardHolder"));
    // The rule names this one frame. A bare QFrame selector would also put the border on the
    // captions within, as QLabel is a QFrame.
    card->setStyleSheet(QStringLiteral("QFrame#inventoryMenuCardHolder { background: white; border-radius: 16px;"
                                       " border: 1px solid #E5E7EB; }"));
    auto* grid = new QGridLayout(card);
    const int spacing = large ? 24 : 16;
    grid->setContentsMargins(spacing, spacing, spacing, spacing);
    grid->setSpacing(spacing);
    const auto& rows = inventoryHubTiles();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index is captured by value, so each tile keeps its own after the loop has moved on.
        auto* tile = new InventoryMenuCard(tileTitle(i), QString::fromLatin1(rows[i].icon), [self, i] {
            if (self) zt_logging::runGuarded(self->onTileTap(i), kInventoryPageTag);
        }, mobile, card);
        tile->setObjectName(QStringLiteral("inventoryTile_") + QString::fromLatin1(rows[i].title));
        // Two columns, filled row by row: index 3 goes to row 1, column 1.
        grid->addWidget(tile, static_cast<int>(i / 2), static_cast<int>(i % 2));
        tiles_.push_back(tile);
    }

    // The band across the top, the card over it from 150 down, centred; the
    // tiles keep their ratio (25:9 on large windows, 5:3 otherwise).
    const double ratio = large ? 25.0 / 9.0 : 5.0 / 3.0;
    // The closure holds plain pointers to the widgets of this build, so it must be replaced with
    // each rebuild, while `tiles_` is read through the page at the time of the call.
    auto place = [band, card, grid, body, large, spacing, ratio, this]() {
        const int width = body->width();
        if (width < 200) return;  // not laid out yet
        band->setGeometry(0, 0, width, 240);
        // On a large window with a body 1000 wide the card is 700 and, with a spacing of 24, each
        // tile (700 - 72) / 2 = 314 wide and 113 high. On mobile with 375 the card is 343 and,
        // with 16, each tile 147 by 88.
        const int cardWidth = large ? std::min(700, width - 32) : width - 32;
        // Three spacings: the left and right margins and the gap between the two columns.
        const int tileWidth = (cardWidth - 3 * spacing) / 2;
        const int tileHeight = static_cast<int>(tileWidth / ratio);
        for (InventoryMenuCard* tile : tiles_) tile->setFixedSize(tileWidth, tileHeight);
        // Three rows, with the top and bottom margins and two gaps: 3 * 113 + 4 * 24 = 435 in the
        // large example. The factors hold for five or six tiles; a seventh would start a fourth
        // row and needs them changed.
        const int cardHeight = 3 * tileHeight + 4 * spacing;
        card->setGeometry((width - cardWidth) / 2, 150, cardWidth, cardHeight);
        // The band and card have no layout to report their height, so the body is told it here:
        // 150 + 435 + 24 = 609 in the same example. A lower viewport then scrolls.
        body->setMinimumHeight(150 + cardHeight + 24);
        Q_UNUSED(grid);
    };
    body->installEventFilter(this);
    placeBody_ = place;
    layout()->addWidget(content_);
    content_->show();
    // Runs once the pending layout work has had a chance to give the body its real width; before
    // that the closure returns early. It calls whatever `placeBody_` holds by then, so after two
    // quick builds both timers place the newest widgets.
    QTimer::singleShot(0, this, [self] {
        if (self && self->placeBody_) self->placeBody_();
    });
    if (focusedTile >= 0 && static_cast<std::size_t>(focusedTile) < tiles_.size()) {
        tiles_[static_cast<std::size_t>(focusedTile)]->setFocus(Qt::OtherFocusReason);
    }
}

// Watches the body of the scroll area by its object name, so renaming that widget would stop the
// placing. The event is not consumed and the body still handles its own resize.
bool InventoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && placeBody_ && watched->objectName() == QLatin1String("inventoryBody")) {
        placeBody_();
    }
    return QWidget::eventFilter(watched, event);
}

void InventoryPage::openDrawer() {
    PageDrawerOptions options;
    // Without a label of its own the hub is the inventory group's page: the
    // drawer opens that group with its first entry lit.
    const std::optional<QString> lit = highlighted();
    // The constructor selects the inventory title when the page has no label of its own, so that
    // title is treated here like no label at all.
    options.selectedTitle = !lit || *lit == zt_widgets::textsOf(this)->inventory()
                                ? zt_widgets::textsOf(this)->requesting_stocks()
                                : *lit;
    openPageDrawer(this, std::move(options));
}

// Two guards keep one tap from opening two pages: `asking_` while the permission check is running,
// and the test for being in front once a page has been pushed. An index outside the table is
// ignored.
QCoro::Task<void> InventoryPage::onTileTap(std::size_t index) {
    const auto& tiles = inventoryHubTiles();
    if (index >= tiles.size() || asking_) co_return;
    const InventoryHubTile& tile = tiles[index];
    QPointer<InventoryPage> self(this);
    // In front only: a second tap or Enter that arrives once a tile's page
    // is pushed over the hub opens nothing more.
    const auto shown = [self] { return inventoryPageInFront(self); };
    if (!shown()) co_return;
    if (tile.guardedAction) {
        const GuardedAction* guard = guardedAction(QString::fromLatin1(tile.guardedAction));
        // A gate that cannot answer opens nothing.
        if (!guard) co_return;
        PermissionGateOptions options;
        options.enforceWhenMissing = guard->enforceWhenMissing;
        options.inverted = guard->inverted;
        // The gate is given the same test that is repeated below after the wait.
        options.mountedCheck = shown;
        // Set before the wait, so that other tiles are ignored until the gate has answered.
        asking_ = true;
        // A gate that fails opens nothing, and the tiles answer again.
        bool granted = false;
        try {
            // The task starts inside the try, so an exception from starting the check and one from
            // waiting for it are both caught, and `granted` stays false.
            auto asking = check_(this, QString::fromLatin1(guard->message), QString::fromLatin1(guard->key), options);
            granted = co_await std::move(asking);
        } catch (const std::exception& failure) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("[InventoryPage] The permission check failed: %1").arg(QString::fromUtf8(failure.what())),
                kInventoryPageTag);
        }
        // The page may have been closed during the check; its members, `asking_` among them, may
        // be touched only after this test.
        if (!self) co_return;
        asking_ = false;
        // Asked again because another page may have come to the front while the check was waiting.
        if (!granted || !shown()) co_return;
    }
    // A tile whose page the route table builds opens it; the others show
    // that their screen comes later.
    const QString opens = QString::fromLatin1(tile.opens);
    // The stock forms open as side sheets on wide windows.
    if (navigateInventoryForm(this, opens)) co_return;
    // Reached only for routes that are not stock forms. A null page means the route table has
    // none, and a placeholder with the tile's title is pushed instead.
    QWidget* page = rodiRoutePage(opens);
    auto opening = rodiNavigate(this, opens, page ? page : rodiNotBuiltPage(tileTitle(index)));
    // No member is used after this wait, so the page may be destroyed while the opened one is
    // showing.
    co_await std::move(opening);
}

// Dragging the window within one class rebuilds nothing; the body's own resize then moves the
// band, card and tiles.
void InventoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (inventoryWindowClass(this) != builtClass_) build();
}

// On the first show the first tile gets the focus, so the keyboard works at once. When the hub is
// shown again and a widget inside it still holds the focus, that one keeps it.
void InventoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWidget() && isAncestorOf(focusWidget())) return;
    if (!tiles_.empty()) tiles_.front()->setFocus(Qt::OtherFocusReason);
}

// Escape is offered to the shared handler first; true means it has dealt with the key. Other keys
// go to the base class, which passes them on to the parent.
void InventoryPage::keyPressEvent(QKeyEvent* event) {
    if (popInventoryPageOnEscape(this, event)) return;
    QWidget::keyPressEvent(event);
}

}  // namespace rodi

#include "moc_inventory_page.cpp"
