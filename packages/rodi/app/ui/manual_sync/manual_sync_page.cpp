/*
 * Lets the user sync one group of data, a searched item or everything, and shows how the run goes.
 * Two holders feed the page: the option cubit supplies the groups, from which redrawGroups builds
 * the tiles, and the run cubit reports progress, which onRunState passes to drawStatus, at a
 * limited rate. Both paths end in drawGroupMarks, so rebuilt tiles and new run states show the
 * same marks. Tiles and suggestions start runs in the run cubit, while "Complete Sync" opens
 * SyncPage and waits for it to close. The options are asked for at the first show, not on
 * construction.
 */
#include "rodi/app/ui/manual_sync/manual_sync_page.h"

#include <QHBoxLayout>

#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/manual_sync/sync_details_sheet.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kManualSyncTag = QStringLiteral("ManualSyncPage");
constexpr int kProgressDrawGapMs = 50;  // at most 20 progress drawings a second

enum class StatusTone { plain, success, failure };

QString toneColour(StatusTone tone) {
    switch (tone) {
        case StatusTone::success: return QStringLiteral("#1E9E4A");
        case StatusTone::failure: return QStringLiteral("#E53935");
        case StatusTone::plain: break;
    }
    return QStringLiteral("#161747");
}

QWidget* dottedSeparator(QWidget* parent) {
    auto* line = new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xD0, 0xD3, 0xDC), parent);
    line->setObjectName(QStringLiteral("syncDottedLine"));
    return line;
}

}  // namespace

// ---- ManualSyncTurningIcon ----

ManualSyncTurningIcon::ManualSyncTurningIcon(int size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("manualSyncIcon"));
    setFixedSize(size, size);
    turn_ = new QVariantAnimation(this);
    // Counter-clockwise: the angle falls.
    turn_->setStartValue(360.0);
    // 360 and 0 degrees are the same position, so the jump back at the end of each loop cannot be
    // seen.
    turn_->setEndValue(0.0);
    turn_->setDuration(1000);
    // -1 repeats until stopTurning() is called.
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toDouble();
        update();
    });
}

// Called for each progress state; a turn already going is left alone and keeps its angle.
void ManualSyncTurningIcon::startTurning() {
    if (!isTurning()) turn_->start();
}

// stop() leaves the last angle in place, so it is set back to 0 and painted once more to show the
// mark upright.
void ManualSyncTurningIcon::stopTurning() {
    turn_->stop();
    angle_ = 0;
    update();
}

bool ManualSyncTurningIcon::isTurning() const { return turn_->state() == QAbstractAnimation::Running; }

// The background is painted first, unturned, and then the mark over it.
void ManualSyncTurningIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer background(QStringLiteral(":/assets/svg/sync_background.svg"));
    background.render(&painter, QRectF(rect()));
    // rotate() turns about the origin, so the origin is moved to the middle, turned and moved
    // back. At size 96 that is 48 pixels each way; without it the mark would swing around the top
    // left corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle_);
    painter.translate(-width() / 2.0, -height() / 2.0);
    QSvgRenderer mark(QStringLiteral(":/assets/svg/sync_rotate.svg"));
    mark.render(&painter, QRectF(rect()));
}

// ---- ManualSyncTile ----

ManualSyncTile::ManualSyncTile(const QString& icon, const QString& title, const QString& description,
                               QWidget* parent)
    : zt_widgets::LaidOutButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets both Tab and a click focus the tile, which the :focus rule below then
    // shows.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title);
    // In a Qt style sheet selector the :: of a namespace is written as --, so this names
    // rodi::ManualSyncTile.
    setStyleSheet(QStringLiteral("rodi--ManualSyncTile { border: none; background: white; text-align: left; }"
                                 " rodi--ManualSyncTile:focus { background: #EEF5FF; border-radius: 8px; }"
                                 " rodi--ManualSyncTile:hover { background: #F6F9FE; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    zt_core::SvgIconOptions look;
    look.width = 40;
    look.height = 40;
    auto* picture = new zt_core::SvgIcon(icon, look, this);
    // The picture and the labels let the mouse through, so a press anywhere on them counts as a
    // press on the tile.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("syncTileTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: #161747; background: transparent;"));
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("syncTileDescription"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 12px; color: #737491; background: transparent;"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    description_ = text;
    // The label's own text gets cut to fit, so the whole text is kept apart: a wider tile can then
    // show more of it again.
    fullDescription_ = description;
    text->setProperty("fullText", description);
    text->setText(description);
    // Room for two lines and 2 pixels over: a line spacing of 15 gives 32.
    text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() * 2 + 2);
    // The message of the group's failed run; the back office's text, so plain.
    failure_ = new QLabel(this);
    failure_->setObjectName(QStringLiteral("syncTileFailure"));
    failure_->setTextFormat(Qt::PlainText);
    failure_->setWordWrap(true);
    failure_->setStyleSheet(
        QStringLiteral("font-size: 12px; color: %1; background: transparent;").arg(toneColour(StatusTone::failure)));
    failure_->setAttribute(Qt::WA_TransparentForMouseEvents);
    failure_->hide();
    texts->addWidget(heading);
    texts->addWidget(text);
    texts->addWidget(failure_);
    row->addLayout(texts, 1);
    // Starts empty. The page puts the info button here and, ahead of it, the mark of the group's
    // latest run.
    trailing_ = new QWidget(this);
    auto* trailingRow = new QHBoxLayout(trailing_);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->setSpacing(8);
    row->addWidget(trailing_, 0, Qt::AlignVCenter);
}

// No message and an empty one both hide the line, so failure() reports nullopt for either.
void ManualSyncTile::setFailure(const std::optional<QString>& message) {
    failure_->setText(message.value_or(QString()));
    failure_->setVisible(message && !message->isEmpty());
}

std::optional<QString> ManualSyncTile::failure() const {
    // isHidden() asks about this label alone. isVisible() would also be false while the page
    // around it is not shown, and a message that was set would be denied.
    if (failure_->isHidden()) return std::nullopt;
    return failure_->text();
}

// The cut depends on the width, so it is made again from the full text at each resize.
void ManualSyncTile::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    elideDescription();
}

// At most two lines, the rest cut with an ellipsis; words wrap short of the
// full width, so the two lines hold a little less than twice of it.
void ManualSyncTile::elideDescription() {
    const QFontMetrics metrics(description_->font());
    // At a width of 208 the room is 200 and the text may take 340 pixels, 1.7 lines' worth. The
    // floor of 40 covers a label that has hardly any width yet.
    const int room = std::max(40, description_->width() - 8);
    description_->setText(metrics.elidedText(fullDescription_, Qt::ElideRight, room * 17 / 10));
}

// A QPushButton answers Space by itself but Enter only when it is a default or auto-default
// button, so Enter is turned into a click here.
void ManualSyncTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// ---- ManualSyncPage ----

QCoro::Task<QVariant> ManualSyncPage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, QStringLiteral("/manual-sync"), withBlocProvider(), true);
}

// Returns a bare page: the constructor makes both cubits as its children, so they live and die
// with it.
ManualSyncPage* ManualSyncPage::withBlocProvider() { return new ManualSyncPage(); }

// The order matters. build() draws from both cubits' states, so they are made first; the
// connections come last because their slots use the widgets that build() makes.
ManualSyncPage::ManualSyncPage() {
    setObjectName(QStringLiteral("manualSyncPage"));
    setProperty("screenTitle", QStringLiteral("Syncing Options"));
    options_ = new SyncOptionCubit(this);
    run_ = new ManualSyncCubit(this);
    pendingDraw_ = new QTimer(this);
    // Fires once per start. It stands for the one drawing that onRunState has put off.
    pendingDraw_->setSingleShot(true);
    connect(pendingDraw_, &QTimer::timeout, this, &ManualSyncPage::drawStatus);
    build();
    connect(options_, &SyncOptionCubit::stateChanged, this, &ManualSyncPage::redrawGroups);
    connect(run_, &ManualSyncCubit::stateChanged, this, &ManualSyncPage::onRunState);
}

// The name shown for a group, translated where a case below has a text and otherwise the English
// one. It is also the key of the group's runs: runGroup passes it to startSync and drawGroupMarks
// looks the outcome up by it. Both must take it from here, or a tile would not find its own run.
QString ManualSyncPage::groupLabel(int groupId) const {
    const auto t = zt_widgets::textsOf(this);
    using G = zt_sync::SyncGroupEnum;
    switch (syncGroupLookOf(groupId).group) {
        case G::uncategorized: return t->others();
        case G::master: return t->master_data();
        case G::discount: return t->discounts();
        case G::user: return t->employee();
        case G::setting: return t->settings();
        case G::customer: return t->fetch_customers();
    }
    return englishSyncGroupLabel(groupId);
}

void ManualSyncPage::build() {
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set; the band, the content and the card set it too.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#manualSyncPage { background: #F4F6FA; }"));
    const auto t = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::ActionAppBar(t->syncing_options(), {}, true, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("manualSyncScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent until setWidget below gives it to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("manualSyncContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#manualSyncContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);

    // The icon and the status on a white band.
    auto* band = new QWidget(content);
    band->setObjectName(QStringLiteral("manualSyncStatusBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#manualSyncStatusBand { background: white; border-radius: 12px; }"));
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 18, 16, 18);
    bandColumn->setSpacing(6);
    icon_ = new ManualSyncTurningIcon(96, band);
    bandColumn->addWidget(icon_, 0, Qt::AlignHCenter);
    percent_ = new QLabel(band);
    percent_->setObjectName(QStringLiteral("manualSyncPercent"));
    percent_->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(band);
    status_->setObjectName(QStringLiteral("manualSyncStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    viewDetails_ = new QPushButton(QStringLiteral("View Details"), band);
    viewDetails_->setObjectName(QStringLiteral("manualSyncViewDetails"));
    viewDetails_->setCursor(Qt::PointingHandCursor);
    connect(viewDetails_, &QPushButton::clicked, this, [this] {
        // Read at the click, so the sheet opens on the run that is current then, not on the one
        // that was there when the button was made.
        const ManualSyncRunData& data = runDataOf(run_->state());
        showSyncDetailsSheet(data.groupName, data.steps);
    });
    bandColumn->addWidget(percent_);
    bandColumn->addWidget(status_);
    bandColumn->addWidget(viewDetails_, 0, Qt::AlignHCenter);
    column->addWidget(band);

    // The search.
    zt_widgets::SearchFieldOptions search;
    search.hint = t->search_for_sync();
    search.showClear = true;
    // Typing narrows the tiles below at the same time as it brings up suggestions.
    search.onChanged = [this](const QString&) { redrawGroups(); };
    zt_widgets::TypeAheadParam typeAhead;
    // The search field carries plain indexes into suggestions_, not the hits themselves.
    // suggestionsFor fills the list; the item builder and chooseSuggestion look the index up in
    // it.
    typeAhead.suggestionsCallback = [this](QString text) { return suggestionsFor(std::move(text)); };
    typeAhead.onSelected = [this](const QVariant& value) { chooseSuggestion(value.toInt()); };
    typeAhead.itemBuilder = [this](const QVariant& value) -> QWidget* {
        const int index = value.toInt();
        // suggestions_ is replaced at each lookup, so an index from an earlier, longer list may be
        // out of range by now.
        if (index < 0 || index >= static_cast<int>(suggestions_.size())) return nullptr;
        const ManualSyncSearchSuggestion& hit = suggestions_[static_cast<std::size_t>(index)];
        auto* item = new QWidget;
        item->setObjectName(QStringLiteral("syncSuggestion"));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(10, 6, 10, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* title = new QLabel(hit.title, item);
        title->setObjectName(QStringLiteral("syncSuggestionTitle"));
        title->setStyleSheet(QStringLiteral("font-weight: 700; color: #161747;"));
        auto* subtitle = new QLabel(hit.subtitle, item);
        subtitle->setObjectName(QStringLiteral("syncSuggestionSubtitle"));
        subtitle->setStyleSheet(QStringLiteral("font-size: 11px; color: #8A8D9F;"));
        texts->addWidget(title);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        auto* action = new QLabel(QStringLiteral("Click to Sync"), item);
        action->setObjectName(QStringLiteral("syncSuggestionAction"));
        action->setStyleSheet(QStringLiteral("color: #2A6AB4; font-weight: 600;"));
        row->addWidget(action);
        return item;
    };
    search.typeAhead = typeAhead;
    search_ = new zt_widgets::SearchField(search, content);
    search_->setObjectName(QStringLiteral("manualSyncSearch"));
    search_->lineEdit()->setObjectName(QStringLiteral("manualSyncSearchInput"));
    column->addWidget(search_);

    // The card: "Complete Sync", then the groups.
    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("manualSyncCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#manualSyncCard { background: white; border-radius: 12px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(8, 8, 8, 8);
    cardColumn->setSpacing(4);
    auto* complete = new ManualSyncTile(QStringLiteral("complete_data_sync"), QStringLiteral("Complete Sync"),
                                        QStringLiteral("Sync All data"), card);
    complete->setObjectName(QStringLiteral("syncCompleteTile"));
    connect(complete, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(completeSync(), kManualSyncTag); });
    cardColumn->addWidget(complete);
    cardColumn->addWidget(dottedSeparator(card));
    // redrawGroups empties and refills this box alone; the "Complete Sync" tile above it stays.
    groupsBox_ = new QWidget(card);
    groupsLayout_ = new QVBoxLayout(groupsBox_);
    groupsLayout_->setContentsMargins(0, 0, 0, 0);
    groupsLayout_->setSpacing(4);
    cardColumn->addWidget(groupsBox_);
    column->addWidget(card);
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // The connections are not made yet, so the first picture of both halves is drawn by hand.
    redrawGroups();
    drawStatus();
}

void ManualSyncPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page is shown again whenever it comes back into view. exchange() returns the old value and
    // sets the flag in one step, so the options are asked for at the first show and not again.
    if (std::exchange(started_, true)) return;
    QPointer<ManualSyncPage> self(this);
    // A delay of 0 lets the show event finish before the request starts, so its first state change
    // does not redraw the page in the middle of being shown.
    QTimer::singleShot(0, this, [self] {
        if (self) self->options_->getSyncOption(zt_auth::SessionManager::instance().industry());
    });
}

// Rebuilds the list under "Complete Sync" from the options and the search text. It runs on a new
// option state, on typing and after a suggestion is chosen. Each run ends in one of three
// pictures: loading, no match or the tiles.
void ManualSyncPage::redrawGroups() {
    // Cleared before the widgets go, because drawGroupMarks walks these pointers. After an early
    // return below the list stays empty, and there is nothing to mark.
    tiles_.clear();
    while (QLayoutItem* item = groupsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden now, deleted once the event loop runs: the old tiles vanish at once, yet a
            // handler still running in one of them is not cut off.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto* result = std::get_if<SyncOptionResult>(&options_->state());
    if (!result) {
        auto* loading = new QWidget(groupsBox_);
        loading->setObjectName(QStringLiteral("manualSyncLoading"));
        loading->setFixedHeight(160);
        auto* box = new QVBoxLayout(loading);
        box->addWidget(new SyncStateMark(SyncItemState::syncing, 28, loading), 0, Qt::AlignCenter);
        groupsLayout_->addWidget(loading);
        return;
    }
    const auto labelOf = [this](int id) { return groupLabel(id); };
    // The filter gets the same label function as the tiles, so it works with the names the user
    // sees, in the user's language.
    const SyncGroups groups = filterSyncGroups(result->getGroups(), search_->lineEdit()->text(), labelOf);
    if (groups.empty()) {
        auto* none = new QLabel(QStringLiteral("No matching sync options found"), groupsBox_);
        none->setObjectName(QStringLiteral("manualSyncNoMatch"));
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: #8A8D9F; font-size: 14px; padding: 24px;"));
        groupsLayout_->addWidget(none);
        return;
    }
    const auto t = zt_widgets::textsOf(this);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& [id, steps] = groups[i];
        // Lines go between tiles, not around them: three groups get two.
        if (i > 0) groupsLayout_->addWidget(dottedSeparator(groupsBox_));
        QStringList names;
        for (const auto& step : steps) names << step->displayName();
        // A group without steps still gets a tile. It says that no sync is available, and a tap on
        // it ends in runGroup's snack bar.
        const QString description = names.isEmpty() ? t->no_sync_available() : names.join(QStringLiteral(", "));
        auto* tile = new ManualSyncTile(QString::fromLatin1(syncGroupLookOf(id).icon), groupLabel(id), description,
                                        groupsBox_);
        tile->setObjectName(QStringLiteral("syncGroupTile_%1").arg(id));
        // groups is a local and is gone when a tap comes, so the handlers hold copies of the id
        // and the steps. The label is worked out at the tap.
        const int groupId = id;
        connect(tile, &QPushButton::clicked, this, [this, groupId, steps = steps] { runGroup(groupLabel(groupId), steps); });
        // A button inside the tile's button: it takes its own clicks, so asking for details does
        // not start a run.
        auto* info = new QPushButton(QStringLiteral("i"), tile->trailing());
        info->setObjectName(QStringLiteral("syncGroupInfo_%1").arg(id));
        info->setAccessibleName(QStringLiteral("Details"));
        info->setFixedSize(24, 24);
        info->setCursor(Qt::PointingHandCursor);
        info->setStyleSheet(QStringLiteral(
            // Its own height: the app sheet's push-button height would stretch the ring to an arch.
            "QPushButton { min-height: 20px; padding: 0px; border: 1.5px solid #2A6AB4; border-radius: 12px; font-size: 13px; font-weight: 700;"
            " font-family: serif; color: #2A6AB4; background: white; }"
            " QPushButton:focus { background: #E8F0FB; }"));
        connect(info, &QPushButton::clicked, this, [this, groupId] {
            // The group is looked up by its id at the tap, in the options loaded at that time. If
            // they hold no result by then, nothing opens.
            const auto* loaded = std::get_if<SyncOptionResult>(&options_->state());
            if (!loaded) return;
            for (const auto& [gid, groupSteps] : loaded->getGroups()) {
                if (gid == groupId) showSyncDetailsSheet(groupLabel(gid), groupSteps);
            }
        });
        tile->trailing()->layout()->addWidget(info);
        groupsLayout_->addWidget(tile);
        tiles_.emplace_back(id, tile);
    }
    // The new tiles come bare; this puts back the marks and failure messages that the run cubit
    // still remembers.
    drawGroupMarks();
}

// The test for empty steps comes first, so that message appears even while another run is going.
void ManualSyncPage::runGroup(const QString& label, const zt_sync::SyncSteps& steps) {
    if (steps.empty()) {
        zt_core::showSnackBar(this, QStringLiteral("No items to sync"));
        return;
    }
    // One run per tap: a tile does nothing while a run goes.
    if (run_->isRunning()) return;
    run_->startSync(steps, label);
}

// Keeps the hits in suggestions_ and returns their positions: two hits give 0 and 1. It finishes
// without waiting for anything; it is a coroutine because the search field's callback returns a
// task.
QCoro::Task<QVariantList> ManualSyncPage::suggestionsFor(QString text) {
    suggestions_ = syncSearchSuggestions(text, options_->steps(), [this](int id) { return groupLabel(id); });
    QVariantList values;
    for (int i = 0; i < static_cast<int>(suggestions_.size()); ++i) values << i;
    co_return values;
}

void ManualSyncPage::chooseSuggestion(int index) {
    if (index < 0 || index >= static_cast<int>(suggestions_.size())) return;
    // A copy, because clearing the text below counts as a change and may bring a new lookup that
    // replaces suggestions_ under a reference.
    const ManualSyncSearchSuggestion chosen = suggestions_[static_cast<std::size_t>(index)];
    search_->lineEdit()->clear();
    search_->lineEdit()->clearFocus();
    if (search_->suggestionBox()) search_->suggestionBox()->hide();
    // The search text is empty now, so all groups come back.
    redrawGroups();
    // A suggestion runs whether or not a run goes.
    run_->startSync(chosen.steps, chosen.title);
}

// Takes each state of the run cubit, turns or stops the icon and decides whether to draw now or a
// little later. The initial state leaves the icon as it is.
void ManualSyncPage::onRunState() {
    const ManualSyncState& state = run_->state();
    if (std::holds_alternative<ManualSyncProgress>(state)) {
        icon_->startTurning();
    } else if (!std::holds_alternative<ManualSyncInitial>(state)) {
        icon_->stopTurning();
    }
    // Records of a paged step come by the hundred: progress is drawn at most
    // every 50 ms, and the last state always.
    if (std::holds_alternative<ManualSyncProgress>(state) && lastDraw_.isValid() &&
        lastDraw_.elapsed() < kProgressDrawGapMs) {
        // With the last drawing 20 ms ago the timer is set to 30. Further progress within that
        // time finds it active and returns; nothing is lost, since drawStatus reads the state
        // afresh when the timer fires.
        if (!pendingDraw_->isActive()) pendingDraw_->start(kProgressDrawGapMs - static_cast<int>(lastDraw_.elapsed()));
        return;
    }
    // This drawing already shows the newest state, so one still waiting would only repeat it.
    pendingDraw_->stop();
    drawStatus();
}

// Draws the band from the run cubit's current state: each branch picks the texts and the tone, and
// the lines after them apply both. It is called directly and by the timer, so it must not rely on
// which state asked for it.
void ManualSyncPage::drawStatus() {
    // Starts the 50 ms count again for each drawing, the timer's included, so the gap is measured
    // from the latest one.
    lastDraw_.start();
    ++statusDraws_;
    const ManualSyncState& state = run_->state();
    StatusTone tone = StatusTone::plain;
    QString percent;
    QString text;
    if (std::holds_alternative<ManualSyncInitial>(state)) {
        text = zt_widgets::textsOf(this)->sync_now();
    } else if (const auto* progress = std::get_if<ManualSyncProgress>(&state)) {
        percent = syncPercentText(progress->information.progress);
        text = progress->information.message.isEmpty() ? QStringLiteral("Syncing...")
                                                        : QStringLiteral("Syncing.. ") + progress->information.message;
    } else if (const auto* complete = std::get_if<ManualSyncOnComplete>(&state)) {
        tone = StatusTone::success;
        percent = QStringLiteral("100%");
        // The options may hold no result when a run ends; the subject is then worked out from the
        // last message alone.
        const auto* result = std::get_if<SyncOptionResult>(&options_->state());
        const QString subject =
            completedSyncSubject(complete->lastMessage, result ? std::optional<SyncGroups>(result->getGroups()) : std::nullopt,
                                 [this](int id) { return groupLabel(id); });
        text = subject.isEmpty() ? QStringLiteral("Sync Completed") : QStringLiteral("Sync Completed: ") + subject;
    } else {
        // States that are not initial, progress or complete land here. The band keeps to a general
        // sentence; the failed run's own message goes to its group's tile in drawGroupMarks.
        tone = StatusTone::failure;
        percent = QStringLiteral("0%");
        text = QStringLiteral("We couldn't sync your data.");
    }
    const QString colour = toneColour(tone);
    // The percentage is empty in the initial state, and a hidden label leaves no gap in the band.
    percent_->setVisible(!percent.isEmpty());
    percent_->setText(percent);
    percent_->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 700; color: %1;").arg(colour));
    status_->setText(text);
    status_->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: %1;").arg(colour));
    // Before the first run there are no steps to show, so the button stays away.
    viewDetails_->setVisible(!std::holds_alternative<ManualSyncInitial>(state));
    viewDetails_->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; padding: 6px 14px; color: %1;"
                       " background: white; font-weight: 600; } QPushButton:focus { background: #F4F6FA; }")
            .arg(colour));
    drawGroupMarks();
}

// Can be called any number of times: the old mark is taken off before a new one is put in, so a
// tile has at most one.
void ManualSyncPage::drawGroupMarks() {
    // Each group shows its own latest run, so that a failure overtaken by
    // another group's run keeps its mark and message until it runs again.
    for (const auto& [id, tile] : tiles_) {
        QLayout* trailing = tile->trailing()->layout();
        // The mark is the first of the trailing widgets, the info button the last.
        if (auto* old = tile->trailing()->findChild<SyncStateMark*>(QString(), Qt::FindDirectChildrenOnly)) {
            trailing->removeWidget(old);
            // Deleted at once, not later: a mark still waiting for deletion would remain a child,
            // and the next findChild could pick it instead of the new one.
            delete old;
        }
        const std::optional<ManualSyncGroupOutcome> outcome = run_->groupOutcome(groupLabel(id));
        // Runs for each tile, before the check for a missing outcome, so a message from an earlier
        // failure is cleared as soon as the group's state is no longer failed.
        tile->setFailure(outcome && outcome->state == SyncItemState::failed ? std::optional(outcome->message)
                                                                            : std::nullopt);
        if (!outcome) continue;
        auto* shown = new SyncStateMark(outcome->state, 20, tile->trailing());
        shown->setObjectName(QStringLiteral("syncGroupMark"));
        // insertWidget belongs to the box layouts, not to QLayout. The cast holds because the
        // tile's constructor gives the trailing widget a QHBoxLayout.
        static_cast<QHBoxLayout*>(trailing)->insertWidget(0, shown);
    }
}

SyncDetailsSheetContent* ManualSyncPage::showSyncDetailsSheet(const QString& groupName,
                                                              const zt_sync::SyncSteps& steps) {
    // The sheet is given run_ itself along with the steps, so it works with the same run cubit as
    // the page.
    return SyncDetailsSheetContent::open(this, run_, groupName, steps);
}

// Opens SyncPage and resumes when it closes. The listeners on the refresh bus are told first; the
// socket is asked to reconnect after that, and only with the captain app setting on.
QCoro::Task<void> ManualSyncPage::completeSync() {
    QPointer<ManualSyncPage> self(this);
    auto opening = SyncPage::navigatePage(this);
    co_await std::move(opening);
    // The page may have been destroyed while SyncPage was open, and the code below hands this to
    // AppScope.
    if (!self) co_return;
    SyncRefreshBus::notifyManualSyncCompleted();
    if (!zt_core::SettingHelper::isCaptainAppEnabled()) co_return;
    zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this);
    // Null both without a scope and with a scope that has no such holder. The log message tells
    // the two apart, and the sync itself is not affected.
    auto* socket = scope ? scope->holder<DedoDodiSocketOperationsBloc>() : nullptr;
    if (!socket) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("Could not find DedoDodiSocketOperationsBloc in context: ") +
                (scope ? QStringLiteral("no app-wide holder makes it") : QStringLiteral("the page is in no app scope")),
            kManualSyncTag);
        co_return;
    }
    socket->add(ReconnectSocketEvent{});
}

QString ManualSyncPage::percentText() const { return percent_->text(); }

QString ManualSyncPage::statusText() const { return status_->text(); }

bool ManualSyncPage::isTurning() const { return icon_->isTurning(); }

}  // namespace rodi

#include "moc_manual_sync_page.cpp"
