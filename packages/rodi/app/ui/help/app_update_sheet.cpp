/*
 * Shows the app update flow as one sheet whose content follows the cubit's state. Each state
 * change queues a rebuild, which throws away the body and the button bar and fills both anew for
 * the state held at that moment. The buttons start a download, check again or close, and the
 * progress of what they start returns as further state changes. While a check or a download runs,
 * one shared test locks the close control, Escape and the navigator's barrier. Without a cubit the
 * body and bar stay empty and the sheet can be closed.
 */
#include "rodi/app/ui/help/app_update_sheet.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/domain/app_update/app_update_cubit.h"
#include "rodi/domain/app_update/app_update_rules.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/device_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kSheetTag = QStringLiteral("AppUpdateSheet");
const QString kSheetInk = QStringLiteral("#161747");

QLabel* sheetLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Release notes and error messages pass through here, so markup in them is shown as typed
    // instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QWidget* sheetIcon(const QString& name, int size, QWidget* parent) {
    zt_core::SvgIconOptions look;
    look.width = size;
    look.height = size;
    return new zt_core::SvgIcon(name, look, parent);
}

QProgressBar* sheetSpinner(QWidget* parent) {
    auto* spinner = new QProgressBar(parent);
    spinner->setObjectName(QStringLiteral("updateSpinner"));
    // A minimum and maximum of 0 turn the bar into a busy indicator with no share to show.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    return spinner;
}

// The card of an offer or a download: the version, today's date and the
// cloud with its download badge.
QWidget* sheetVersionCard(const QString& version, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("updateVersionCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("QWidget#updateVersionCard { background: #F0F6FF; border-radius: 12px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(sheetLabel(QStringLiteral("Version: v") + version, QStringLiteral("updateVersion"),
                                QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(kSheetInk), card));
    texts->addWidget(sheetLabel(releaseDateText(QDate::currentDate()), QStringLiteral("updateReleaseDate"),
                                QStringLiteral("color: #5A6072; font-size: 13px;"), card));
    row->addLayout(texts, 1);
    row->addWidget(sheetIcon(QStringLiteral("cloud_download"), 52, card));
    return card;
}

// An offer and a download carry a version; the other states give an empty string. Both feed the
// same card, so it looks alike before and during the download.
QString sheetVersionOf(const AppUpdateState& state) {
    if (const auto* offer = std::get_if<AppUpdateAvailable>(&state)) return offer->response.latestVersion;
    if (const auto* downloading = std::get_if<AppUpdateDownloading>(&state)) return downloading->version;
    return {};
}

// The guarded pointer is taken by value, so the coroutine holds its own copy across the awaits
// even after the caller has returned.
QCoro::Task<void> sheetRetryWith(QPointer<AppUpdateSheet> sheet) {
    const zt_core::DeviceInfo device = co_await zt_core::DeviceHelper::findDeviceInfo();
    QString flavor;
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) {
        flavor = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.flavor;
    }
    // The sheet can be closed while the device is being read; then no check is started.
    if (!sheet || !sheet->cubit()) co_return;
    // A device that reports no version is checked as 1.1.0, so the check is not given an empty
    // version.
    const QString version = device.appVersion.isEmpty() ? QStringLiteral("1.1.0") : device.appVersion;
    co_await sheet->cubit()->checkForUpdate(version, flavor);
}

}  // namespace

// ---- the ring ----

UpdateProgressRing::UpdateProgressRing(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
    setObjectName(QStringLiteral("updateProgressRing"));
    setFixedSize(sizeHint());
}

void UpdateProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 10 wide and half of it falls outside its path, so the inset of 8 leaves 3 free at
    // the edge and the ring is not cut off.
    const QRectF box = QRectF(rect()).adjusted(8, 8, -8, -8);
    p.setPen(QPen(QColor(0xE3E8F0), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(box);
    p.setPen(QPen(zt_widgets::themePrimary(), 10, Qt::SolidLine, Qt::RoundCap));
    const double held = std::clamp(fraction_, 0.0, 1.0);
    // Angles are in sixteenths of a degree: the arc starts at 90 degrees, the top, and the minus
    // turns it clockwise. A fraction of 0.25 gives a span of -1440, a quarter turn ending at the
    // right.
    p.drawArc(box, 90 * 16, -static_cast<int>(held * 360.0 * 16.0));
}

// ---- the sheet ----

AppUpdateSheet::AppUpdateSheet(AppUpdateCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
    ensureRodiAssets();
    setObjectName(QStringLiteral("appUpdateSheet"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#appUpdateSheet { background: white; }"));
    // The sheet must be able to hold the focus itself, for the states that have no button in the
    // bar, so that Escape still reaches it.
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);

    auto* top = new QHBoxLayout();
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("updateSheetClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(QIcon(QPixmap::fromImage(
        zt_core::SvgIcon::render(QStringLiteral(":/assets/svg/close_sheet.svg"), QSize(24, 24), std::nullopt))));
    close->setFixedSize(36, 36);
    close->setFlat(true);
    close->setAutoDefault(true);
    close->setCursor(Qt::PointingHandCursor);
    // `this->` is needed since the local button has the same name. It calls the sheet's own
    // close(), which resets the cubit and pops, not the one of QWidget.
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    closeControl_ = close;
    // Same size as the button and shown in its place while closing is locked, so the heading below
    // does not move.
    closeSpace_ = new QWidget(this);
    closeSpace_->setFixedSize(36, 36);
    top->addWidget(closeControl_);
    top->addWidget(closeSpace_);
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(sheetLabel(QStringLiteral("Update Available"), QStringLiteral("updateSheetHeading"),
                                 QStringLiteral("color: %1; font-size: 22px; font-weight: 700;").arg(kSheetInk), this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("updateSheetBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#updateSheetBody { background: white; }"));
    body_ = new QWidget(scroll);
    body_->setObjectName(QStringLiteral("updateBodyContent"));
    body_->setAttribute(Qt::WA_StyledBackground);
    body_->setStyleSheet(QStringLiteral("QWidget#updateBodyContent { background: white; }"));
    scroll->setWidget(body_);
    // The body takes the spare height and scrolls, so long notes do not push the button bar off
    // the sheet.
    column->addWidget(scroll, 1);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("updateSheetBar"));
    column->addWidget(bar_);

    if (cubit_) connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &AppUpdateSheet::onStateChanged);
    rebuild();
}

void AppUpdateSheet::onStateChanged() {
    // Announced here and not in fillBody(), because rebuilds are merged and a state that passes
    // quickly may not be drawn at all.
    if (cubit_ && std::holds_alternative<AppUpdateDownloaded>(cubit_->state())) {
        zt_core::showSnackBar(this, QStringLiteral("Download completed. Launching installation..."));
    }
    scheduleRebuild();
}

// A state often comes from a tap on a control of the content being replaced:
// the new content is built once that tap has returned.
void AppUpdateSheet::scheduleRebuild() {
    // Several changes in one turn of the event loop share one rebuild, for example a quick run of
    // download progress.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a change raised during the rebuild queues another one. With the sheet
        // as context, the timer is dropped if the sheet is destroyed.
        rebuildPending_ = false;
        rebuild();
    });
}

// Decides the close control, the barrier and Escape together. Every state but checking and
// downloading can be closed, a finished download included.
bool AppUpdateSheet::closable() const {
    if (!cubit_) return true;
    const AppUpdateState& state = cubit_->state();
    return !std::holds_alternative<AppUpdateChecking>(state) && !std::holds_alternative<AppUpdateDownloading>(state);
}

void AppUpdateSheet::close() {
    // Reset comes before the pop, while the sheet is still in place. A change it signals only
    // queues a rebuild, so the button whose tap led here is not deleted under its own click.
    if (cubit_) cubit_->reset();
    zt_core::AppNavigator::pop(this);
}

void AppUpdateSheet::keyPressEvent(QKeyEvent* event) {
    // Escape is taken even while the sheet is locked; left unaccepted it would travel on to the
    // parent widget.
    if (event->key() == Qt::Key_Escape) {
        // While checking or downloading the sheet stays: there is nothing to cancel.
        event->accept();
        if (closable()) close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppUpdateSheet::retryCheck() {
    zt_logging::runGuarded(sheetRetryWith(QPointer<AppUpdateSheet>(this)), kSheetTag);
}

void AppUpdateSheet::rebuild() {
    const bool canClose = closable();
    closeControl_->setVisible(canClose);
    closeSpace_->setVisible(!canClose);
    // The navigator's Escape and outside tap follow the close control.
    setProperty("barrierLocked", !canClose);

    // Whatever had the focus goes with the old content: the sheet keeps it.
    if (QWidget* focused = focusWidget(); focused && (body_->isAncestorOf(focused) || bar_->isAncestorOf(focused))) {
        // Must come before the deletion below, when Qt could pass the focus of a deleted button to
        // some other widget.
        setFocus(Qt::OtherFocusReason);
    }
    // The old layout has to go first: a widget that still has one does not accept another.
    // Deleting it leaves the widgets, which the next line removes.
    delete body_->layout();
    // Direct children only: each takes its own descendants with it, so a recursive list would
    // delete those twice. Deletion is immediate, so a rebuild must not run inside a click of one
    // of these controls.
    qDeleteAll(body_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 8, 0, 8);
    body->setSpacing(12);
    fillBody(body);
    body->addStretch(1);

    delete bar_->layout();
    qDeleteAll(bar_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* bar = new QHBoxLayout(bar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(12);
    fillBar(bar);
    // Checking, downloading and downloaded have no buttons, and the hidden bar then takes no room.
    bar_->setVisible(bar->count() > 0);
    // The rebuild in the constructor comes before the sheet is visible; showEvent() sets the focus
    // for that one.
    if (isVisible()) focusMainAction();
}

// Enter takes the sheet's main action (the last button of the bar); without
// one the sheet itself holds the focus, so Escape reaches it.
void AppUpdateSheet::focusMainAction() {
    QLayout* bar = bar_->layout();
    // An offer ends with "Update Now" and an error with "Retry", so the order in which fillBar()
    // adds buttons decides what Enter does.
    QWidget* main = bar && bar->count() > 0 ? bar->itemAt(bar->count() - 1)->widget() : nullptr;
    (main ? main : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
}

void AppUpdateSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Waits for the event loop to come round, so focus given out while the sheet is being opened
    // does not replace this one.
    QTimer::singleShot(0, this, [this] { focusMainAction(); });
}

void AppUpdateSheet::fillBody(QVBoxLayout* body) {
    if (!cubit_) return;
    // A state that no branch below names leaves the body empty.
    const AppUpdateState& state = cubit_->state();
    // Branches append to this string; of two declarations of one property the later wins, so 18px
    // replaces 15px. The alignment goes through the QLabel property, since text-align has no
    // effect on labels.
    const QString centred = QStringLiteral("color: %1; font-size: 15px; qproperty-alignment: AlignCenter;").arg(kSheetInk);
    auto addCentred = [&](QWidget* w) { body->addWidget(w, 0, Qt::AlignHCenter); };
    if (std::holds_alternative<AppUpdateChecking>(state)) {
        body->addSpacing(40);
        addCentred(sheetSpinner(body_));
        body->addWidget(sheetLabel(QStringLiteral("Checking for updates..."), QStringLiteral("updateStatusText"), centred, body_));
    } else if (const auto* offer = std::get_if<AppUpdateAvailable>(&state)) {
        body->addWidget(sheetVersionCard(sheetVersionOf(state), body_));
        body->addWidget(sheetLabel(QStringLiteral("Release Notes"), QStringLiteral("updateNotesHeading"),
                                   QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(kSheetInk), body_));
        auto* box = new QWidget(body_);
        box->setObjectName(QStringLiteral("updateNotesBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("QWidget#updateNotesBox { background: #F7F8FA; border-radius: 10px; }"));
        auto* notes = new QVBoxLayout(box);
        notes->setContentsMargins(14, 12, 14, 12);
        notes->addWidget(sheetLabel(QStringLiteral("Bug Fixes & Improvements"), QStringLiteral("updateNotesTitle"),
                                    QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kSheetInk), box));
        // `expanded_` belongs to the sheet, so the notes stay open or shut across rebuilds. With
        // an empty link text no toggle is added.
        const ShownReleaseNotes shown = shownReleaseNotes(releaseNotesOf(offer->response.releaseNotes), expanded_);
        for (const QString& note : shown.notes) {
            notes->addWidget(sheetLabel(QStringLiteral("• ") + note, QStringLiteral("updateNote"),
                                        QStringLiteral("color: #3B4152; font-size: 13px;"), box));
        }
        if (!shown.link.isEmpty()) {
            auto* link = new QPushButton(shown.link, box);
            link->setObjectName(QStringLiteral("updateNotesLink"));
            link->setFlat(true);
            link->setAutoDefault(true);
            link->setCursor(Qt::PointingHandCursor);
            link->setStyleSheet(QStringLiteral("QPushButton { color: #2A6AB4; font-weight: 600; border: none; text-align: left; }"
                                               "QPushButton:focus { text-decoration: underline; }"));
            connect(link, &QPushButton::clicked, this, [this] {
                expanded_ = !expanded_;
                // Deferred, because the rebuild deletes the very link whose click is running. It
                // calls rebuild() directly and not scheduleRebuild(), so the new link already
                // exists on the next line and can take back the focus that rebuild() gave to the
                // main button.
                QTimer::singleShot(0, this, [this] {
                    rebuild();
                    if (auto* again = body_->findChild<QPushButton*>(QStringLiteral("updateNotesLink"))) again->setFocus();
                });
            });
            notes->addWidget(link, 0, Qt::AlignLeft);
        }
        body->addWidget(box);
        // A forced update shows the warning here, and fillBar() leaves out "Later" for it.
        if (offer->response.forceUpdate) {
            auto* warning = new QWidget(body_);
            warning->setObjectName(QStringLiteral("updateForcedWarning"));
            warning->setAttribute(Qt::WA_StyledBackground);
            warning->setStyleSheet(QStringLiteral("QWidget#updateForcedWarning { background: #FDECEC; border: 1px solid #D32F2F;"
                                                  " border-radius: 10px; }"));
            auto* row = new QHBoxLayout(warning);
            row->setContentsMargins(12, 10, 12, 10);
            row->addWidget(sheetIcon(QStringLiteral("update_warning"), 22, warning));
            row->addWidget(sheetLabel(QStringLiteral("An update is required before you can keep using the app."),
                                      QStringLiteral("updateForcedText"),
                                      QStringLiteral("color: #D32F2F; font-size: 13px; font-weight: 600; border: none;"),
                                      warning),
                           1);
            body->addWidget(warning);
        }
    } else if (std::holds_alternative<AppUpdateNoUpdateAvailable>(state)) {
        body->addSpacing(30);
        addCentred(sheetIcon(QStringLiteral("check_circle"), 64, body_));
        body->addWidget(sheetLabel(QStringLiteral("App is Up to Date"), QStringLiteral("updateStatusTitle"),
                                   centred + QStringLiteral(" font-size: 18px; font-weight: 700;"), body_));
        body->addWidget(sheetLabel(QStringLiteral("You are using the latest version."), QStringLiteral("updateStatusText"),
                                   centred, body_));
    } else if (const auto* downloading = std::get_if<AppUpdateDownloading>(&state)) {
        body->addWidget(sheetVersionCard(sheetVersionOf(state), body_));
        body->addSpacing(12);
        // Each progress change that is drawn makes a new ring. Its fraction runs from 0 to 1, and
        // the same number gives the percent text laid out in its middle.
        auto* ring = new UpdateProgressRing(downloading->progress, body_);
        auto* centre = new QVBoxLayout(ring);
        centre->addWidget(sheetLabel(progressPercentText(downloading->progress), QStringLiteral("updatePercent"),
                                     centred + QStringLiteral(" font-size: 22px; font-weight: 700;"), ring),
                          0, Qt::AlignCenter);
        addCentred(ring);
        body->addWidget(sheetLabel(QStringLiteral("Downloading..."), QStringLiteral("updateStatusText"), centred, body_));
        body->addWidget(sheetLabel(progressSizeLine(downloading->progress, downloading->totalBytes),
                                   QStringLiteral("updateSizeLine"),
                                   QStringLiteral("color: #5A6072; font-size: 13px; qproperty-alignment: AlignCenter;"), body_));
    } else if (std::holds_alternative<AppUpdateDownloaded>(state)) {
        body->addSpacing(30);
        addCentred(sheetIcon(QStringLiteral("download_done"), 64, body_));
        body->addWidget(sheetLabel(QStringLiteral("Download Complete"), QStringLiteral("updateStatusTitle"),
                                   centred + QStringLiteral(" font-size: 18px; font-weight: 700;"), body_));
        body->addWidget(sheetLabel(QStringLiteral("Launching installer..."), QStringLiteral("updateStatusText"), centred, body_));
        addCentred(sheetSpinner(body_));
    } else if (const auto* installed = std::get_if<AppUpdateInstalled>(&state)) {
        body->addSpacing(30);
        addCentred(sheetIcon(QStringLiteral("check_circle"), 64, body_));
        // The installer was only started; it is not yet installed.
        body->addWidget(sheetLabel(installed->storePage ? QStringLiteral("The store page was opened.")
                                                        : QStringLiteral("The installer has been started."),
                                   QStringLiteral("updateStatusText"), centred + QStringLiteral(" font-weight: 600;"), body_));
    } else if (const auto* error = std::get_if<AppUpdateError>(&state)) {
        body->addSpacing(30);
        addCentred(sheetIcon(QStringLiteral("error_circle"), 64, body_));
        body->addWidget(sheetLabel(QStringLiteral("We couldn't check for updates."), QStringLiteral("updateStatusTitle"),
                                   centred + QStringLiteral(" font-size: 18px; font-weight: 700;"), body_));
        body->addWidget(sheetLabel(error->message, QStringLiteral("updateErrorMessage"),
                                   QStringLiteral("color: #D32F2F; font-size: 14px; qproperty-alignment: AlignCenter;"), body_));
    }
}

void AppUpdateSheet::fillBar(QHBoxLayout* bar) {
    if (!cubit_) return;
    const AppUpdateState& state = cubit_->state();
    // The equal stretch shares the bar evenly between two buttons and gives a single one the whole
    // width.
    auto outline = [&](const QString& label, const QString& name, std::function<void()> tap) {
        auto* button = new zt_widgets::PrimaryOutlineButton(label, std::move(tap), {}, bar_);
        button->setObjectName(name);
        button->setAutoDefault(true);  // Enter presses it, as Space does
        bar->addWidget(button, 1);
    };
    auto filled = [&](const QString& label, const QString& name, std::function<void()> tap) {
        auto* button = new zt_widgets::PrimaryFilledButton(label, std::move(tap), {}, bar_);
        button->setObjectName(name);
        button->setAutoDefault(true);
        bar->addWidget(button, 1);
    };
    // The taps hold the guarded pointer, since they must do nothing once the sheet is gone.
    QPointer<AppUpdateSheet> self(this);
    if (const auto* offer = std::get_if<AppUpdateAvailable>(&state)) {
        if (!offer->response.forceUpdate) outline(QStringLiteral("Later"), QStringLiteral("updateLater"), [self] {
            if (self) self->close();
        });
        // Copied, because `offer` points into the cubit's state, which may have changed by the
        // time the button is pressed.
        const QString downloadId = offer->response.downloadId;
        filled(QStringLiteral("Update Now"), QStringLiteral("updateNow"), [self, downloadId] {
            // A second press before the sheet has redrawn starts no second download.
            if (self && self->cubit_ && std::holds_alternative<AppUpdateAvailable>(self->cubit_->state())) {
                zt_logging::runGuarded(self->cubit_->downloadAndInstallUpdate(downloadId), kSheetTag);
            }
        });
    } else if (std::holds_alternative<AppUpdateNoUpdateAvailable>(state) || std::holds_alternative<AppUpdateInstalled>(state)) {
        filled(QStringLiteral("OK"), QStringLiteral("updateOk"), [self] {
            if (self) self->close();
        });
    } else if (std::holds_alternative<AppUpdateError>(state)) {
        outline(QStringLiteral("Close"), QStringLiteral("updateClose"), [self] {
            if (self) self->close();
        });
        // Added last, so it gets the focus and Enter checks again.
        filled(QStringLiteral("Retry"), QStringLiteral("updateRetry"), [self] {
            if (self) self->retryCheck();
        });
    }
}

}  // namespace rodi

#include "moc_app_update_sheet.cpp"
