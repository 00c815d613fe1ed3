/*
 * Builds the help page in two stages: the constructor lays out a fixed frame with an empty content
 * area, and show or resize events fill that area for the current size class. Taps run through
 * small action methods, which either navigate, hand an address to the system or ask the update
 * holder for a check. The answer to a check comes back only as state changes, which onUpdateState
 * turns into a dialog, a snack bar or the sheet. Coroutines started here are not awaited by their
 * callers, so they run under runGuarded and test a QPointer to the page after each suspension.
 */
#include "rodi/app/ui/help/help_support_page.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/brand_panel.h"
#include "rodi/app/ui/common/dashed_divider.h"
#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/help/app_update_sheet.h"
#include "rodi/app/ui/help/user_guide_page_windows.h"
#include "rodi/app/ui/help/video_guide_page.h"
#include "rodi/domain/app_update/app_update_cubit.h"
#include "rodi/domain/help/help_links.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kHelpRoute = QStringLiteral("/help-support");
const QString kHelpTag = QStringLiteral("HelpSupportPage");
// Shared by tileTitles, onTileTap and the promo pill. onTileTap compares it for equality, so a
// tile with any other spelling would do nothing.
const QString kCheckForUpdates = QStringLiteral("Check for Updates");
const QString kSupport = QStringLiteral("Support");
// Text colour put into the %1 of the style sheets below.
const QString kHelpInk = QStringLiteral("#161747");

// Returns a copy of the registered configuration, or a default-constructed one when none is
// registered, so the builders and actions need no null test.
zt_core::AppConfig helpConfig() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return {};
    return *zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
}

// The app's own picture when it has one, else the shared widgets' ("support").
zt_core::SvgIcon* helpIcon(const QString& name, int width, int height, QWidget* parent) {
    // Has to come before the exists test: a ":/" path is found only once its resource is
    // registered.
    ensureRodiAssets();
    zt_core::SvgIconOptions look;
    look.width = width;
    look.height = height;
    if (!QFile::exists(QStringLiteral(":/assets/svg/") + name + QStringLiteral(".svg"))) {
        zt_widgets::ensureWidgetAssets();
        look.package = QStringLiteral("zt_widgets");
    }
    return new zt_core::SvgIcon(name, look, parent);
}

// Plain text keeps Qt from reading markup in translated titles or messages. The object name is
// what style sheets and lookups find the label by.
QLabel* helpLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// A tappable row or tile: a box that takes Tab focus and runs `action` on
// Enter, Space or a click.
class HelpTapBox : public QWidget {
public:
    // The member takes a copy first, and the body then moves the parameter into the keyboard
    // handler. Moving it in the initializer would leave the keyboard handler with an empty
    // function.
    HelpTapBox(const QString& name, std::function<void()> action, QWidget* parent) : QWidget(parent), action_(action) {
        setObjectName(name);
        // A QWidget subclass paints its style sheet background only with this attribute; without
        // it the box and its border would not show.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        zt_widgets::KeyActivationOptions keys;
        keys.group = name;
        zt_widgets::KeyActivation::enable(this, std::move(action), keys);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that took the press, so dragging off the box before
        // letting go cancels the tap. The last test matters because calling an empty std::function
        // throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) action_();
    }

private:
    std::function<void()> action_;
};

// Turns a navigation task into the void task runGuarded is given here, dropping the route's
// result. The task is taken by value so that it lives in this coroutine's frame until it ends, and
// its exceptions pass through the co_await to the guard.
QCoro::Task<void> helpOpenGuarded(QCoro::Task<QVariant> opening) { co_await std::move(opening); }

}  // namespace

// ---- tile and divider ----

HelpSupportTile::HelpSupportTile(const QString& title, const QString& iconName, QWidget* parent)
    : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("helpSupportTile"));
    setProperty("title", title);
    setAccessibleName(title);
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // The #helpSupportTile selector limits the box to the tile itself. A bare rule would also give
    // the icon and the label inside it a border and background.
    setStyleSheet(QStringLiteral("QWidget#helpSupportTile { background: #F5F7FB; border: 1px solid #E3E8F0; border-radius: 12px; }"));
    setMinimumHeight(118);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 16, 10, 14);
    column->setSpacing(10);
    column->addWidget(helpIcon(iconName, 44, 44, this), 0, Qt::AlignHCenter);
    auto* label = helpLabel(title, QStringLiteral("helpSupportTileTitle"),
                            QStringLiteral("color: %1; font-size: 14px; font-weight: 700; border: none; background: transparent;")
                                .arg(kHelpInk),
                            this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    zt_widgets::KeyActivationOptions keys;
    keys.group = QStringLiteral("helpSupportTiles");
    // Keyboard and mouse both end in the same signal with the tile's title, so the page needs just
    // one slot for every tile.
    zt_widgets::KeyActivation::enable(this, [this] { emit tapped(title_); }, keys);
}

void HelpSupportTile::mouseReleaseEvent(QMouseEvent* event) {
    // Same rule as in HelpTapBox: only a left release inside the tile counts.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped(title_);
}

// ---- the page ----

QCoro::Task<QVariant> HelpSupportPage::navigate(QWidget* context) {
    // Ends when rodiNavigate does, and hands its result on to the caller.
    co_return co_await rodiNavigate(context, kHelpRoute, new HelpSupportPage(), false);
}

// Leaves content_ empty, because its layout depends on the window's size, which is settled only
// when the page is shown or resized.
HelpSupportPage::HelpSupportPage(QWidget* parent) : QWidget(parent) {
    ensureRodiAssets();
    setObjectName(QStringLiteral("helpSupportPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#helpSupportPage { background: white; }"));
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->helpAndSupport(), {}, true, this));
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("helpAppBarDivider"));
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #E3E8F0;"));
    column->addWidget(line);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("helpSupportContent"));
    column->addWidget(content_, 1);
    // Started without waiting, so the page appears at once. The version may arrive before or after
    // the panel is built, and loadAppVersion copes with both.
    zt_logging::runGuarded(loadAppVersion(), kHelpTag);
}

// The waiting dialog is made without a parent, so it is popped here instead of being left open
// after the page.
HelpSupportPage::~HelpSupportPage() { hideCheckingDialog(); }

QCoro::Task<void> HelpSupportPage::loadAppVersion() {
    QPointer<HelpSupportPage> self(this);
    try {
        const zt_core::DeviceInfo device = co_await zt_core::DeviceHelper::findDeviceInfo();
        // The page may have been deleted during the wait, and then "this" must not be touched.
        if (!self) co_return;
        self->appVersion_ = device.appVersion;
        // Without a panel there is no label yet; buildPromo will then read the stored version
        // through versionText.
        if (self->versionLabel_) self->versionLabel_->setText(self->versionText());
    } catch (const std::exception&) {
        // The panel keeps "Version: V1.1.0" and the check asks as 1.1.0.
    }
}

AppUpdateCubit* HelpSupportPage::cubit() {
    // Made at first use: the repository it looks up is needed only by a check.
    if (!cubit_) {
        cubit_ = new AppUpdateCubit(nullptr, AppUpdateCubit::defaults(), this);
        // Connected right after creation and before the holder is handed out, so the first check's
        // "checking" state is not missed.
        connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &HelpSupportPage::onUpdateState);
    }
    return cubit_;
}

QString HelpSupportPage::versionText() const {
    // A version of "2.3.0" gives "Version: V2.3.0". The fallback must stay the same as the one in
    // checkAppUpdate, or the panel would show another version than the check asks about.
    return QStringLiteral("Version: V") + (appVersion_.isEmpty() ? QStringLiteral("1.1.0") : appVersion_);
}

QStringList HelpSupportPage::tileTitles() const {
    const auto texts = zt_widgets::textsOf(this);
    // The order must match the icon list in buildTiles, which pairs the two by index.
    QStringList titles{texts->user_guide(), texts->call_us(), texts->email(), texts->video_guide(), kSupport};
    // Appended last so that the other five keep their icons. On larger windows the pill in
    // buildPromo offers the check instead.
    if (zt_core::ContextExt::isMobile(this)) titles << kCheckForUpdates;
    return titles;
}

// Show and resize may come in either order; whichever is first builds the content, and the other
// returns early in rebuild.
void HelpSupportPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    rebuild();
}

void HelpSupportPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

void HelpSupportPage::rebuild() {
    // 0 is mobile, 1 in between, 2 large. builtFor_ starts at -1, which matches none of them, so
    // the first call always builds.
    const int sizeClass = zt_core::ContextExt::isMobile(this) ? 0 : zt_core::ContextExt::isLarge(this) ? 2 : 1;
    // Resizing within one class keeps the widgets, and with them the focus and the scroll
    // position.
    if (sizeClass == builtFor_) return;
    builtFor_ = sizeClass;
    // A widget can hold only one layout, so the old one must go before the new QVBoxLayout is set.
    // Deleting a layout leaves its widgets alive, hence the next step. On the first build it is
    // null, which delete accepts.
    delete content_->layout();
    // Direct children only: each takes its own children with it, so a recursive list would hold
    // pointers that are already deleted.
    qDeleteAll(content_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The label went with the old panel. Cleared here so that nothing writes to it before
    // buildPromo sets the new one.
    versionLabel_ = nullptr;
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    const auto texts = zt_widgets::textsOf(this);
    auto heading = [&](const QString& text, const QString& name, QWidget* parent) {
        return helpLabel(text, name, QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(kHelpInk), parent);
    };
    // Large windows get the panel on the left and everything else in a column on the right,
    // without a scroll area.
    if (sizeClass == 2) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(28);
        QWidget* promo = buildPromo(false);
        // Two wide to three high.
        const int promoHeight = std::max(420, height() - 120);
        // A page 900 high gives a panel height of 780 and a width of 520; one 500 high falls back
        // to 420 and 280.
        promo->setFixedWidth(promoHeight * 2 / 3);
        row->addWidget(promo);
        auto* right = new QVBoxLayout();
        right->setSpacing(14);
        right->addWidget(buildTiles(4));
        right->addWidget(heading(texts->follow_us(), QStringLiteral("helpFollowUsHeading"), content_));
        right->addWidget(buildSocial(true));
        right->addWidget(heading(texts->legal(), QStringLiteral("helpLegalHeading"), content_));
        right->addWidget(buildLegal());
        right->addStretch(1);
        row->addLayout(right, 1);
        outer->addLayout(row);
        return;
    }
    // Mobile and middle sizes share one scrolling column and differ only in the promo panel and,
    // through tileTitles, the number of tiles.
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("helpSupportScroll"));
    // Lets the column follow the viewport's width, so the tiles stretch with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("helpSupportColumn"));
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(QStringLiteral("QWidget#helpSupportColumn { background: white; }"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);
    QWidget* promo = buildPromo(sizeClass == 0);
    // The build methods parent their result to content_, which suits the large layout; here each
    // part is moved into the scrolled column.
    promo->setParent(inner);
    column->addWidget(promo);
    QWidget* tiles = buildTiles(2);
    tiles->setParent(inner);
    column->addWidget(tiles);
    column->addWidget(heading(texts->follow_us(), QStringLiteral("helpFollowUsHeading"), inner));
    QWidget* social = buildSocial(false);
    social->setParent(inner);
    column->addWidget(social);
    column->addWidget(heading(texts->legal(), QStringLiteral("helpLegalHeading"), inner));
    QWidget* legal = buildLegal();
    legal->setParent(inner);
    column->addWidget(legal);
    column->addStretch(1);
    // Called after the column has its layout, as QScrollArea requires for the widget to be
    // visible. The scroll area owns the column from here on.
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

// Besides returning the panel it sets versionLabel_, which loadAppVersion updates later.
QWidget* HelpSupportPage::buildPromo(bool mobile) {
    const zt_core::AppConfig config = helpConfig();
    auto* panel = new BrandBackdrop(content_);
    panel->setObjectName(QStringLiteral("helpPromoPanel"));
    panel->setMinimumHeight(mobile ? 320 : 380);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(14);
    // Together with the equal stretch at the end this keeps the contents centred vertically.
    column->addStretch(1);
    // The art's height by the window: small windows keep room for the tiles.
    const int windowHeight = zt_core::ContextExt::screenHeight(this);
    // A middle or large window 900 high gets art 250 high, and the 7:5 ratio below makes it 350
    // wide.
    const int artHeight = mobile ? 120 : windowHeight < 800 ? 160 : windowHeight < 1000 ? 250 : 300;
    auto* art = helpIcon(brandArtName(config), artHeight * 7 / 5, artHeight, panel);
    art->setObjectName(QStringLiteral("helpPromoArt"));
    column->addWidget(art, 0, Qt::AlignHCenter);
    auto* logo = helpIcon(brandWhiteLogoName(config), 180, 46, panel);
    logo->setObjectName(QStringLiteral("helpPromoLogo"));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    versionLabel_ = helpLabel(versionText(), QStringLiteral("helpVersionText"),
                              QStringLiteral("color: white; font-size: 15px; font-weight: 600;"), panel);
    versionLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(versionLabel_, 0, Qt::AlignHCenter);
    // Mobile windows have the "Check for Updates" tile instead, so the action is offered once in
    // each size.
    if (!mobile) {
        auto* pill = new HelpTapBox(QStringLiteral("helpCheckUpdatesPill"), [this] { checkAppUpdate(); }, panel);
        pill->setAccessibleName(kCheckForUpdates);
        pill->setStyleSheet(QStringLiteral("QWidget#helpCheckUpdatesPill { background: rgba(255,255,255,46);"
                                           " border: 1px solid white; border-radius: 14px; }"));
        auto* row = new QHBoxLayout(pill);
        row->setContentsMargins(14, 6, 16, 6);
        row->setSpacing(6);
        row->addWidget(helpIcon(QStringLiteral("refresh_white"), 18, 18, pill));
        row->addWidget(helpLabel(kCheckForUpdates, QStringLiteral("helpCheckUpdatesText"),
                                 QStringLiteral("color: white; font-size: 13px; font-weight: 600; border: none; background: transparent;"),
                                 pill));
        column->addWidget(pill, 0, Qt::AlignHCenter);
    }
    if (config.doDoreroRir()) {
        auto* partner = new QLabel(panel);
        partner->setObjectName(QStringLiteral("helpPartnerPicture"));
        const QPixmap picture(QStringLiteral(":/assets/png/duro_zt.png"));
        // A missing resource gives a null pixmap, which cannot be scaled; the label then stays
        // empty.
        if (!picture.isNull()) partner->setPixmap(picture.scaledToHeight(50, Qt::SmoothTransformation));
        column->addWidget(partner, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return panel;
}

QWidget* HelpSupportPage::buildTiles(int perRow) {
    const auto texts = zt_widgets::textsOf(this);
    const QStringList titles = tileTitles();
    // Paired by index with tileTitles. A new title needs an icon at the same place, since icons[i]
    // has no bounds check of its own.
    const QStringList icons{QStringLiteral("userguide_blue"), QStringLiteral("call_us"), QStringLiteral("email"),
                            QStringLiteral("video_library"), QStringLiteral("support"), QStringLiteral("sync")};
    auto* grid = new QWidget(content_);
    grid->setObjectName(QStringLiteral("helpTileGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (int i = 0; i < titles.size(); ++i) {
        auto* tile = new HelpSupportTile(titles[i], icons[i], grid);
        connect(tile, &HelpSupportTile::tapped, this, &HelpSupportPage::onTileTap);
        // Fills row by row: with four per row the fifth tile (i = 4) lands in row 1, column 0;
        // with two per row it lands in row 2, column 0.
        layout->addWidget(tile, i / perRow, i % perRow);
    }
    // Equal stretch keeps the columns equally wide whatever the lengths of their titles.
    for (int c = 0; c < perRow; ++c) layout->setColumnStretch(c, 1);
    return grid;
}

QWidget* HelpSupportPage::buildSocial(bool oneRow) {
    const auto texts = zt_widgets::textsOf(this);
    const HelpLinks links = HelpLinks::of(helpConfig());
    struct Social {
        const char* name;
        const char* icon;
        QString title;
        QString address;
    };
    const Social socials[] = {{"helpSocialFacebook", "facebook", texts->facebook(), links.facebook},
                              {"helpSocialTwitter", "twitter", texts->twitter_x(), links.twitter},
                              {"helpSocialYoutube", "youtube", texts->youtube(), links.youtube},
                              {"helpSocialInstagram", "instagram", texts->instagram(), links.instagram}};
    auto* box = new QWidget(content_);
    box->setObjectName(QStringLiteral("helpSocialTiles"));
    // The cast gives both branches a common type, as pointers to the two layout classes do not
    // convert to each other.
    QBoxLayout* layout = oneRow ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const Social& social : socials) {
        // Copied for the lambda, which outlives the local array. The address is thus fixed when
        // the tile is built.
        const QString address = social.address;
        auto* tile = new HelpTapBox(QString::fromLatin1(social.name), [this, address] { launchUrl(address); }, box);
        // Screen readers get the full title even when the visible one is cut short.
        tile->setAccessibleName(social.title);
        tile->setStyleSheet(QStringLiteral("QWidget#%1 { background: #F5F7FB; border: 1px solid #E3E8F0; border-radius: 10px; }")
                                .arg(QString::fromLatin1(social.name)));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(helpIcon(QString::fromLatin1(social.icon), 28, 28, tile));
        auto* label = helpLabel(social.title, QStringLiteral("helpSocialTitle"),
                                QStringLiteral("color: %1; font-size: 14px; font-weight: 600; border: none; background: transparent;")
                                    .arg(kHelpInk),
                                tile);
        label->setMinimumWidth(20);
        // Ignored takes the text's own width out of the layout, so a long title cannot widen its
        // tile; the minimum above keeps some of it visible.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // One line, cut with an ellipsis when the tile is narrow.
        label->setText(label->fontMetrics().elidedText(social.title, Qt::ElideRight, 200));
        row->addWidget(label, 1);
        layout->addWidget(tile, 1);
    }
    return box;
}

QWidget* HelpSupportPage::buildLegal() {
    const auto texts = zt_widgets::textsOf(this);
    const HelpLinks links = HelpLinks::of(helpConfig());
    auto* box = new QWidget(content_);
    box->setObjectName(QStringLiteral("helpLegalRows"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Captures by reference because it runs only within this method. The tap action inside
    // captures the address by value, since it is called long afterwards.
    auto addRow = [&](const QString& name, const QString& title, const QString& address) {
        auto* row = new HelpTapBox(name, [this, address] { launchUrl(address); }, box);
        row->setAccessibleName(title);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 10, 4, 10);
        line->addWidget(helpLabel(title, QStringLiteral("helpLegalTitle"),
                                  QStringLiteral("color: %1; font-size: 14px;").arg(kHelpInk), row),
                        1);
        line->addWidget(helpIcon(QStringLiteral("arrow_next"), 18, 18, row));
        column->addWidget(row);
    };
    addRow(QStringLiteral("helpLegalTerms"), texts->terms(), links.terms);
    // Dashes 5 long, one per 10 of the width.
    auto* divider = new DashedDivider(box, 5, 9);
    divider->setObjectName(QStringLiteral("helpDashedDivider"));
    column->addWidget(divider);
    addRow(QStringLiteral("helpLegalPrivacy"), texts->privacy_policy(), links.privacyPolicy);
    return box;
}

// ---- actions ----

void HelpSupportPage::onTileTap(const QString& title) {
    // Tiles are told apart by title, so the texts are fetched again in the current language.
    // Translated titles are matched with contains, the two constants by equality.
    const auto texts = zt_widgets::textsOf(this);
    // A slot cannot await, so the navigation goes on by itself under the guard.
    if (title.contains(texts->user_guide())) zt_logging::runGuarded(helpOpenGuarded(UserGuidePageWindows::navigate(this)), kHelpTag);
    if (title.contains(texts->call_us())) makePhoneCall();
    if (title.contains(texts->email())) sendEmail();
    if (title.contains(texts->video_guide())) zt_logging::runGuarded(helpOpenGuarded(VideoGuidePage::navigate(this)), kHelpTag);
    if (title == kCheckForUpdates) checkAppUpdate();
    // Until the support page with its access gate is built, its placeholder.
    if (title == kSupport) {
        zt_logging::runGuarded(helpOpenGuarded(rodiNavigate(this, QStringLiteral("/support"), rodiNotBuiltPage(QStringLiteral("support")))),
                               kHelpTag);
    }
}

void HelpSupportPage::openAddress(const QUrl& url, const QString& shown, bool contact) {
    zt_core::PlatformFiles& system = zt_core::PlatformFiles::instance();
    // An empty link counts as a failure without asking the system, so a missing setting also ends
    // in the message below.
    const bool opened = !url.isEmpty() && (contact ? system.openContactLink(url) : system.openUrl(url));
    if (!opened) zt_core::showSnackBar(this, QStringLiteral("Couldn't open ") + shown);
}

void HelpSupportPage::makePhoneCall() {
    const QString number = HelpLinks::of(helpConfig()).supportPhone;
    const QUrl link = phoneLink(number);
    // When no link could be made from the number, the message shows the number as configured.
    openAddress(link, link.isEmpty() ? number : link.toString(), true);
}

void HelpSupportPage::sendEmail() {
    const QString address = HelpLinks::of(helpConfig()).supportEmail;
    const QUrl link = zt_core::mailLink(address, supportMailSubject(), supportMailBody());
    // The message names just the address, not the full link with its encoded subject and body.
    openAddress(link, link.isEmpty() ? address : QStringLiteral("mailto:") + address, true);
}

// The link opened is the one secureLink returns, while a failure shows the address as it was
// configured.
void HelpSupportPage::launchUrl(const QString& address) { openAddress(secureLink(address), address, false); }

void HelpSupportPage::checkAppUpdate() {
    // A check started before loadAppVersion has finished also asks as 1.1.0.
    const QString version = appVersion_.isEmpty() ? QStringLiteral("1.1.0") : appVersion_;
    zt_logging::runGuarded(cubit()->checkForUpdate(version, helpConfig().appInfo.flavor), kHelpTag);
}

void HelpSupportPage::hideCheckingDialog() {
    // The QPointer is null once the dialog has been deleted, so calling this with no dialog open
    // does nothing. Clearing it afterwards prevents a second pop of the same dialog.
    if (checkingDialog_) zt_core::AppNavigator::pop(checkingDialog_);
    checkingDialog_ = nullptr;
}

// Handles just the states the page itself answers. Any other state falls through and leaves the
// dialog and the sheet as they are.
void HelpSupportPage::onUpdateState() {
    const AppUpdateState& state = cubit_->state();
    if (std::holds_alternative<AppUpdateChecking>(state)) {
        // A repeated "checking" state replaces the dialog instead of stacking a second one.
        hideCheckingDialog();
        auto* box = new QWidget();
        box->setObjectName(QStringLiteral("updateCheckingDialog"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(24, 20, 24, 20);
        row->setSpacing(16);
        auto* spinner = new QProgressBar(box);
        // A range of 0 to 0 makes QProgressBar show a busy animation, as the length of the check
        // is unknown.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(60, 6);
        row->addWidget(spinner);
        row->addWidget(helpLabel(QStringLiteral("Checking for updates..."), QStringLiteral("updateCheckingText"),
                                 QStringLiteral("color: %1; font-size: 15px;").arg(kHelpInk), box));
        // Stored before opening, so a state change that arrives while the dialog opens can already
        // close it.
        checkingDialog_ = box;
        zt_core::AppNavigator::openDialog(this, box, false, 340);
    } else if (std::holds_alternative<AppUpdateNoUpdateAvailable>(state)) {
        hideCheckingDialog();
        zt_core::showSnackBar(this, QStringLiteral("You are using the latest version."));
    } else if (const auto* error = std::get_if<AppUpdateError>(&state)) {
        hideCheckingDialog();
        zt_core::showSnackBar(this, QStringLiteral("Update check failed: ") + error->message);
    } else if (std::holds_alternative<AppUpdateAvailable>(state)) {
        hideCheckingDialog();
        // A retry from the open sheet shows its answer there, not in a second sheet.
        if (!sheet_) zt_logging::runGuarded(openSheet(), kHelpTag);
    }
}

QCoro::Task<void> HelpSupportPage::openSheet() {
    QPointer<HelpSupportPage> self(this);
    auto* sheet = new AppUpdateSheet(cubit_);
    // Set before the first suspension. A QCoro task starts running at the call, so a further
    // "available" state already finds the sheet and opens no second one.
    sheet_ = sheet;
    co_await zt_core::AppNavigator::adaptivePush(this, sheet);
    // The wait lasts as long as the sheet is open, and the page may be gone by its end.
    if (!self) co_return;
    self->sheet_ = nullptr;
    // Done however the sheet was left, so the holder does not keep an old offer. cubit_ is a child
    // of the page, so it is valid whenever self is. With sheet_ cleared first, the next offer
    // opens a new sheet.
    if (self->cubit_) self->cubit_->reset();
}

}  // namespace rodi

#include "moc_help_support_page.cpp"
