/*
 * Shows the videos of the configured playlists as a grid of cards and opens the chosen one at its
 * watch address. The page's constructor reads the configuration, builds the widgets and starts
 * loadVideos(), which stores the loader's answer in result_ and calls render(). render() shows a
 * spinner, a message or a newly built list, and layoutCards() places the cards in columns, again
 * whenever a resize changes their number. Each card fetches its own thumbnail through the page's
 * shared loader and reports a click or key press with its video id, which openVideo() handles.
 */
#include "rodi/app/ui/help/video_guide_page.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/domain/help/video_guide_loader.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kVideoGuideRoute = QStringLiteral("/video-guide");
const QString kVideoGuideTag = QStringLiteral("VideoGuidePage");
// Height over width: a picture 320 wide is 180 high.
constexpr double kThumbnailRatio = 9.0 / 16.0;

// Null when no configuration is registered; the page's constructor has a fallback for each value
// it reads.
std::shared_ptr<const zt_core::AppConfig> config() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return nullptr;
    return zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
}

// The picture of a card whose thumbnail is loading or missing: a play mark on
// a soft band, drawn, so no asset can be missing.
QPixmap placeholder(QSize size) {
    // At least 16 by 9, so an empty size still gives a pixmap that can be painted on, with a
    // circle radius of at least 1.
    QPixmap pixmap(size.expandedTo(QSize(16, 9)));
    pixmap.fill(QColor(0xE8EEF7));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For 320 by 180 the radius is 30, and the play mark runs from 10 left of the centre to 15
    // right of it, 15 up and down.
    const int r = std::min(pixmap.width(), pixmap.height()) / 6;
    const QPoint c = pixmap.rect().center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC5D3E8));
    painter.drawEllipse(c, r, r);
    painter.setBrush(Qt::white);
    const QPolygon play({c + QPoint(-r / 3, -r / 2), c + QPoint(-r / 3, r / 2), c + QPoint(r / 2, 0)});
    painter.drawPolygon(play);
    return pixmap;
}

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // By default a QLabel guesses whether its text is rich text. Titles come from outside, so one
    // that holds tags is shown as written instead of being formatted.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

// ---- the card ----

VideoCard::VideoCard(const VideoItem& video, ThumbnailLoader* thumbnails, QWidget* parent)
    : QWidget(parent), video_(video) {
    setObjectName(QStringLiteral("videoCard"));
    setProperty("videoId", video.videoId);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A video without a title is announced by its id, so the card is not nameless to a screen
    // reader.
    setAccessibleName(video.title.isEmpty() ? video.videoId : video.title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 10);
    column->setSpacing(8);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("videoThumbnail"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumHeight(60);
    column->addWidget(picture_);
    title_ = plainLabel(video.title, QStringLiteral("color: #161747; font-size: 13px; font-weight: 500;"), this);
    title_->setObjectName(QStringLiteral("videoTitle"));
    title_->setWordWrap(true);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines at most: the label is held to three lines' height and the
    // text is cut with an ellipsis in resizeEvent.
    title_->setFixedHeight(title_->fontMetrics().lineSpacing() * 3 + 2);
    column->addWidget(title_);
    column->addStretch();
    // Set before the fetch, so the card has a picture from the start and keeps it when there is no
    // address, the fetch fails or the bytes are not an image.
    setPicture(placeholder(QSize(320, 180)));
    if (thumbnails && !video.thumbnailUrl.isEmpty()) {
        // The answer can arrive after render() has replaced the cards, so the callback tests self
        // before using it.
        QPointer<VideoCard> self(this);
        thumbnails->fetch(video.thumbnailUrl, this, [self](std::optional<QByteArray> bytes) {
            if (!self || !bytes) return;
            QPixmap picture;
            if (picture.loadFromData(*bytes)) {
                self->hasThumbnail_ = true;
                self->setPicture(picture);
            }
        });
    }
}

void VideoCard::setPicture(const QPixmap& picture) {
    // The full-size picture is kept, so each resize scales from it and not from an already reduced
    // copy.
    source_ = picture;
    layoutPicture();
}

void VideoCard::layoutPicture() {
    // Before the first layout the label's width says little, so 60 is the least used, which gives
    // a height of 33.
    const int width = std::max(60, picture_->width());
    const int height = static_cast<int>(width * kThumbnailRatio);
    picture_->setFixedHeight(height);
    // The picture is scaled to cover the box and the surplus is cut off. In a label 200 wide the
    // box is 112 high: a 480 by 360 source becomes 200 by 150, and the top 112 rows are kept.
    picture_->setPixmap(source_.scaled(QSize(width, height), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                            .copy(0, 0, width, height));
}

void VideoCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPicture();
    // Cut the title to three lines with an ellipsis.
    const QFontMetrics metrics = title_->fontMetrics();
    const int width = std::max(40, title_->width());
    // Starts from the full title and not from the label's text, so words cut on a narrow card come
    // back when it widens.
    QString text = video_.title;
    const auto lines = [&](const QString& t) {
        // The rectangle is far taller than a title needs, so only the width limits the wrapping;
        // the height then gives the number of lines.
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, t).height() / metrics.lineSpacing();
    };
    // Characters are dropped from the end one at a time, measured with the ellipsis in place,
    // since the ellipsis itself can push a word onto a fourth line.
    if (lines(text) > 3) {
        while (!text.isEmpty() && lines(text + QStringLiteral("…")) > 3) text.chop(1);
        // Trimming removes a blank left just before the ellipsis by the cut.
        text = text.trimmed() + QStringLiteral("…");
    }
    title_->setText(text);
}

void VideoCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? zt_widgets::themePrimary() : QColor(0xE3E8EF), hasFocus() ? 2 : 1));
    painter.setBrush(Qt::white);
    // A pen 2 wide reaches 1 pixel beyond the path it follows, so the rectangle is drawn 1 pixel
    // in to keep the focus border from being clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

void VideoCard::mouseReleaseEvent(QMouseEvent* event) {
    // Opens on release, and only inside the card, so a press can be called off by dragging away.
    // The picture and title labels do not take the mouse, so a click on them arrives here too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit opened(video_.videoId);
}

void VideoCard::keyPressEvent(QKeyEvent* event) {
    // Qt has separate codes for the main Return key and the keypad's Enter. Other keys go on to
    // the base class, so the scroll area around the card can still use the arrows.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit opened(video_.videoId);
        return;
    }
    QWidget::keyPressEvent(event);
}

void VideoCard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The border's colour and width depend on the focus, so a change of focus needs a repaint.
    update();
    // Keep the focused card in view while Tab walks the list.
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
            scroll->ensureWidgetVisible(this, 10, 10);
            // Only the nearest scroll area is moved; those further out are left alone.
            break;
        }
    }
}

void VideoCard::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// ---- the page ----

QCoro::Task<QVariant> VideoGuidePage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, kVideoGuideRoute, new VideoGuidePage(), false);
}

QString VideoGuidePage::productHeading(bool rodiApp) {
    return (rodiApp ? QStringLiteral("Sellory") : QStringLiteral("Tavoro")) + QStringLiteral(" POS");
}

QString VideoGuidePage::productLine(bool rodiApp) {
    return rodiApp ? QStringLiteral("Billing, stock and tables for shops and restaurants, on one till.")
                   : QStringLiteral("Take payments and run your store from one counter.");
}

VideoGuidePage::VideoGuidePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("videoGuidePage"));
    setProperty("screenTitle", QStringLiteral("Video Guide"));
    const auto cfg = config();
    // Without a configuration the playlists are chosen from no channel and an empty list, and the
    // address and key below stay empty.
    playlists_ = choosePlaylists(cfg ? cfg->youtubeChannelId : std::nullopt,
                                 cfg ? cfg->youtubePlaylistIds : QStringList());
    watchHost_ = cfg ? cfg->youtubeWatchHost : QStringLiteral("www.youtube.com");
    VideoGuideLoader::Options options;
    options.apiBaseUrl = cfg ? cfg->youtubeApiBaseUrl : QString();
    options.apiKey = cfg && cfg->youtubeApiKey ? *cfg->youtubeApiKey : QString();
    loader_ = new VideoGuideLoader(options, this);
    thumbnails_ = new ThumbnailLoader(ThumbnailLoader::defaults(), this);
    const bool rodiApp = cfg && cfg->isRodiApp();

    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#videoGuidePage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Video Guide"), {}, true, this));

    auto* head = new QWidget(this);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(20, 16, 20, 8);
    headColumn->setSpacing(4);
    auto* heading = plainLabel(productHeading(rodiApp), QStringLiteral("color: #161747; font-size: 20px; font-weight: 700;"), head);
    heading->setObjectName(QStringLiteral("videoGuideHeading"));
    headColumn->addWidget(heading);
    auto* line = plainLabel(productLine(rodiApp), QStringLiteral("color: #6B7280; font-size: 13px;"), head);
    line->setObjectName(QStringLiteral("videoGuideProductLine"));
    headColumn->addWidget(line);
    outer->addWidget(head);

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("videoGuideBody"));
    spinner_ = zt_widgets::CommonStates::loading(body_);
    body_->addWidget(spinner_);
    // One label serves both the load error and the empty result; render() sets its text before
    // showing it.
    message_ = plainLabel(QString(), QStringLiteral("color: #161747; font-size: 14px; font-weight: 500;"), body_);
    message_->setObjectName(QStringLiteral("videoGuideMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    body_->addWidget(message_);
    list_ = new QScrollArea(body_);
    list_->setObjectName(QStringLiteral("videoGuideList"));
    // The content follows the width of the scroll area, so the cards grow and shrink with the
    // window.
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    body_->addWidget(list_);
    outer->addWidget(body_, 1);

    // Comes last because loadVideos() runs up to its first wait at once and calls render(), which
    // needs body_ and spinner_.
    zt_logging::runGuarded(loadVideos(), kVideoGuideTag);
}

VideoGuidePage::~VideoGuidePage() {
    // While this body runs, a QPointer to the page is not yet null. If deleting the loader ends a
    // waiting load, this flag is what makes loadVideos() leave without touching the page.
    closing_ = true;
    delete loader_;
    loader_ = nullptr;
}

QCoro::Task<void> VideoGuidePage::loadVideos() {
    QPointer<VideoGuidePage> self(this);
    loading_ = true;
    // The old result is dropped before render(), which shows the spinner as long as loading_ is
    // set.
    result_ = {};
    render();
    VideoGuideResult result = co_await loader_->load(playlists_);
    // Tested before the first member is written, since the page may have been closed during the
    // wait.
    if (!self || closing_) co_return;
    result_ = std::move(result);
    loading_ = false;
    render();
}

int VideoGuidePage::columns() const { return zt_core::ContextExt::isLarge(this) ? 5 : 2; }

void VideoGuidePage::render() {
    // These lists point into the content widget that setWidget() deletes further down, so they are
    // emptied first. On the early returns they stay empty, and a resize then finds nothing to lay
    // out.
    grids_.clear();
    gridCards_.clear();
    // Zero matches no real column count, so layoutCards() places the new cards even when the
    // number of columns has not changed.
    laidOutColumns_ = 0;
    if (loading_) {
        body_->setCurrentWidget(spinner_);
        return;
    }
    // An error fills the page only when no video came with it. If the total is above 0, the list
    // is shown and the error is left unsaid.
    if (result_.error && result_.total == 0) {
        message_->setText(QStringLiteral("We couldn't load the videos: ") + *result_.error);
        body_->setCurrentWidget(message_);
        return;
    }
    if (result_.total == 0) {
        message_->setText(QStringLiteral("No videos found"));
        body_->setCurrentWidget(message_);
        return;
    }
    // Made without a parent because setWidget() below takes ownership of it and deletes the
    // content it replaces.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("videoGuideContent"));
    sections_ = new QVBoxLayout(content);
    sections_->setContentsMargins(20, 8, 20, 20);
    sections_->setSpacing(12);
    // The sections follow the order of the chosen playlists, not that of the result's container,
    // and an empty playlist keeps its heading.
    for (const QString& id : playlists_.ids) {
        auto* title = plainLabel(playlists_.titleOf(id), QStringLiteral("color: #161747; font-size: 16px; font-weight: 600;"), content);
        title->setObjectName(QStringLiteral("videoPlaylistTitle"));
        sections_->addWidget(title);
        const auto found = result_.videos.find(id);
        // A playlist missing from the result and one with no videos get the same note.
        if (found == result_.videos.end() || found->second.empty()) {
            auto* none = plainLabel(QStringLiteral("No videos in this playlist"), QStringLiteral("color: #6B7280; font-size: 13px;"), content);
            none->setObjectName(QStringLiteral("videoPlaylistEmpty"));
            sections_->addWidget(none);
            continue;
        }
        auto* gridHost = new QWidget(content);
        gridHost->setObjectName(QStringLiteral("videoPlaylistGrid"));
        auto* grid = new QGridLayout(gridHost);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(12);
        std::vector<VideoCard*> cards;
        for (const VideoItem& video : found->second) {
            // The card starts fetching its thumbnail in its constructor. It belongs to gridHost
            // and is deleted along with the content.
            auto* card = new VideoCard(video, thumbnails_, gridHost);
            connect(card, &VideoCard::opened, this, &VideoGuidePage::openVideo);
            cards.push_back(card);
        }
        // The grid has no cards in it yet; layoutCards() places them once all the sections exist.
        grids_.push_back(grid);
        gridCards_.push_back(std::move(cards));
        sections_->addWidget(gridHost);
    }
    // Takes up the spare height, so a short list stays at the top.
    sections_->addStretch();
    list_->setWidget(content);
    body_->setCurrentWidget(list_);
    layoutCards();
}

void VideoGuidePage::layoutCards() {
    const int perRow = columns();
    // Most resizes leave the number of columns as it was, and the cards then stay in their cells
    // while the grid stretches them.
    if (perRow == laidOutColumns_) return;
    laidOutColumns_ = perRow;
    for (size_t g = 0; g < grids_.size(); ++g) {
        QGridLayout* grid = grids_[g];
        // Taken out of their old cells before being placed again; removing a widget from a layout
        // does not delete it.
        for (VideoCard* card : gridCards_[g]) grid->removeWidget(card);
        // Runs over the largest number of columns. Going from 5 to 2 sets the last three back to
        // 0, so they take no share of the width. Within the number in use, an empty column keeps
        // its share: two cards in a row of five do not swell to fill it.
        for (int c = 0; c < 5; ++c) grid->setColumnStretch(c, c < perRow ? 1 : 0);
        for (size_t i = 0; i < gridCards_[g].size(); ++i) {
            // Fills row by row: card 7, counted from 0, lands in row 1, column 2 with five
            // columns, and in row 3, column 1 with two.
            grid->addWidget(gridCards_[g][i], static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
        }
    }
}

void VideoGuidePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // There are no grids while the spinner or a message is on show; render() lays the cards out
    // itself when the list appears.
    if (!grids_.empty()) layoutCards();
}

// Cards in the order shown, playlist after playlist. The pointers hold only until the next
// render(), which replaces the content that owns them.
std::vector<VideoCard*> VideoGuidePage::cards() const {
    std::vector<VideoCard*> out;
    for (const auto& list : gridCards_) out.insert(out.end(), list.begin(), list.end());
    return out;
}

void VideoGuidePage::openVideo(const QString& videoId) {
    const std::optional<QUrl> address = watchAddress(watchHost_, videoId);
    // openUrl() is tried only if an address could be made from the host and the id. Both kinds of
    // failure lead to the same message, shown for 4 seconds.
    if (address && zt_core::PlatformFiles::instance().openUrl(*address)) return;
    zt_core::SnackBarOptions options;
    options.durationMs = 4000;
    zt_core::showSnackBar(this, QStringLiteral("We couldn't open this video."), options);
}

}  // namespace rodi
