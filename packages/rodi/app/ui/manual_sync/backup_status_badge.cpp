/*
 * Shows two outbox counts, all tasks and those sent, as a small button in a chip or a compact
 * form. The constructor draws the starting zeros and then subscribes to the outbox; a change of
 * counts goes through showCounts to redraw(), which discards the old button and builds a new one
 * from the counts and the options. A click ends in tap(), which runs the owner's handler or opens
 * the sync report. Zero tasks count as complete, so the badge reads that way until the first
 * counts arrive.
 */
#include "rodi/app/ui/manual_sync/backup_status_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

// name() writes #rrggbb without the alpha, so 0xFF01B19D becomes "#01b19d", a form the style
// sheets below accept.
QString colourName(QRgb rgb) { return QColor::fromRgba(rgb).name(); }

// The outbox live. Opened from here, with no code in front of it, its
// "Delete" asks the developer code first.
void openSyncReportPage(QWidget* context) {
    zt_app_shell::SyncReportPage::navigate(context, zt_app_shell::SyncReportPage::DeleteGate::developerCode);
}

}  // namespace

BackupStatusBadge::BackupStatusBadge(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("backupStatusBadge"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Drawn before the watch is set up, so the badge has a defined look even when one of the ways
    // out below is taken.
    redraw();
    // Without a registered outbox there is nothing to follow, and the counts stay at zero unless
    // showCounts is called from elsewhere.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_database::SyncOutboxDao>()) return;
    try {
        const auto outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        QPointer<BackupStatusBadge> self(this);
        // The badge owns the watch through watch_. The callback still goes through the QPointer,
        // so a call that finds the badge gone does nothing.
        watch_ = outbox->watchTaskCounts([self](const zt_database::SyncOutboxDao::TaskCounts& counts) {
            if (self) self->showCounts(counts.total, counts.synced);
        });
    } catch (const std::exception& e) {
        // A standard exception from the lookup or the watch ends here: the badge lives on without
        // live counts instead of failing its parent's construction.
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The backup badge cannot watch the outbox: ") + QString::fromUtf8(e.what()),
            QStringLiteral("BackupStatusBadge"));
    }
}

// Defined here because the header only forward-declares WatchQuery, and the unique_ptr needs the
// full type to delete it.
BackupStatusBadge::~BackupStatusBadge() = default;

QString BackupStatusBadge::statusText() const {
    return complete() ? QStringLiteral("Backup Complete") : QStringLiteral("Backup Incomplete");
}

// With 3 of 10 sent this gives "3/10"; with 10 of 10, or with no tasks, it is empty and redraw()
// makes no count label.
QString BackupStatusBadge::countText() const {
    return !complete() && total_ > 0 ? QStringLiteral("%1/%2").arg(synced_).arg(total_) : QString();
}

// Equal counts leave the drawing alone, so the button keeps its focus. While the badge is hidden
// drawing_ is null and the call goes on to redraw(), which merely sets the zero size again.
void BackupStatusBadge::showCounts(int total, int synced) {
    if (total == total_ && synced == synced_ && drawing_) return;
    total_ = total;
    synced_ = synced;
    redraw();
}

void BackupStatusBadge::tap() {
    if (options_.onTap) {
        options_.onTap(this);
        return;
    }
    openSyncReportPage(this);
}

void BackupStatusBadge::redraw() {
    if (drawing_) {
        // redraw() can be reached from the button's own click, through a handler that changes the
        // counts, so the button is hidden now and deleted later.
        drawing_->hide();
        drawing_->deleteLater();
        drawing_ = nullptr;
    }
    if (complete() && options_.hideWhenComplete) {
        // Shrinks to nothing instead of calling hide(), so the badge's own visibility stays with
        // its owner.
        setFixedSize(0, 0);
        return;
    }
    // setFixedSize above set both limits to zero; unless they are lifted, a badge that was hidden
    // once could not grow again.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QRgb rgb = complete() ? kCompleteColour : kIncompleteColour;
    const QString colour = colourName(rgb);
    auto* button = new QPushButton(this);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(statusText());
    connect(button, &QPushButton::clicked, this, &BackupStatusBadge::tap);
    auto* row = new QHBoxLayout(button);
    auto* text = new QLabel(statusText(), button);
    text->setObjectName(QStringLiteral("backupStatusText"));
    // The labels lie on top of the button and would take the mouse; letting events through makes
    // the whole surface clickable.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 12px; color: %1; background: transparent;").arg(colour));
    QLabel* count = nullptr;
    if (!countText().isEmpty()) {
        count = new QLabel(countText(), button);
        count->setObjectName(QStringLiteral("backupStatusCount"));
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (options_.compact) {
        button->setObjectName(QStringLiteral("backupCompactText"));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                             " QPushButton:focus { background: #EEF5FF; border-radius: 6px; }"));
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(4);
        row->addWidget(text);
        if (count) {
            count->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 12px; color: %1;").arg(colour));
            row->addWidget(count);
        }
    } else {
        button->setObjectName(QStringLiteral("backupChip"));
        // The chip's fill is a pale shade of the status colour at alpha 60 of 255, about 24
        // percent. HexArgb puts the alpha first, so the name starts with "#3c".
        const QColor tint = QColor::fromRgba(rgb).lighter(190);
        button->setStyleSheet(QStringLiteral("QPushButton#backupChip { border: 1px solid %1; border-radius: 14px;"
                                             " background: %2; } QPushButton#backupChip:focus { border-width: 2px; }")
                                  .arg(colour, QColor(tint.red(), tint.green(), tint.blue(), 60).name(QColor::HexArgb)));
        row->setContentsMargins(10, 4, 10, 4);
        row->setSpacing(6);
        if (complete()) {
            zt_core::SvgIconOptions look;
            look.width = 16;
            look.height = 16;
            auto* tick = new zt_core::SvgIcon(QStringLiteral("check_circle"), look, button);
            tick->setObjectName(QStringLiteral("backupStatusIcon"));
            tick->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(tick);
        } else {
            auto* problem = new QLabel(QStringLiteral("⚠"), button);
            problem->setObjectName(QStringLiteral("backupStatusIcon"));
            problem->setAttribute(Qt::WA_TransparentForMouseEvents);
            problem->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; background: transparent;").arg(colour));
            row->addWidget(problem);
        }
        row->addWidget(text);
        if (count) {
            count->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 11px; color: white; background: %1;"
                                                " border-radius: 8px; padding: 1px 6px;")
                                     .arg(colour));
            row->addWidget(count);
        }
    }
    // A push button measures its own text only: the drawing's row decides.
    button->setMinimumSize(row->sizeHint());
    button->setProperty("colour", colour);
    layout()->addWidget(button);
    // A child made after its parent was shown stays hidden until told: the
    // new counts would otherwise never be drawn over the old ones.
    button->show();
    drawing_ = button;
}

}  // namespace rodi

#include "moc_backup_status_badge.cpp"
