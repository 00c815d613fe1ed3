/*
 * Runs the first data sync behind a branded card. The first show starts the sync holder, and each
 * of its state changes redraws the label and bars from scratch; an end state then either leaves
 * the page or opens a dialog with a retry and a master logout. The logout runs as a coroutine
 * through an online check and a confirmation, and its outcome comes back as a state of the second
 * holder. When the till is offline, the employee declines or the logout fails, the failure dialog
 * opens again from the two stored texts.
 */
#include "rodi/app/ui/first_sync/sync_page.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "rodi/app/ui/common/brand_panel.h"
#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kSyncPageTag = QStringLiteral("SyncPage");

// The thin orange bar of a step's own progress.
class SyncStepBar : public QWidget {
public:
    explicit SyncStepBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("syncStepBar"));
        setFixedHeight(6);
    }
    void setValue(double value) {
        value_ = std::clamp(value, 0.0, 100.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFFDE7D3u));
        p.drawRoundedRect(rect(), 3, 3);
        p.setBrush(QColor(0xFFF5A25Du));
        // Skipped at 0, where there is no share to fill. On a track 300 wide, a value of 40 paints
        // 120 over the pale background just drawn.
        if (value_ > 0) p.drawRoundedRect(QRectF(0, 0, width() * value_ / 100.0, height()), 3, 3);
    }

private:
    double value_ = 0;
};

}  // namespace

// ---- the animation ----

SyncAnimationWidget::SyncAnimationWidget(int size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("syncAnimation"));
    setFixedSize(size, size);
    ensureRodiAssets();
    mark_ = new QSvgRenderer(QStringLiteral(":/assets/svg/sync_spinner.svg"), this);
    turn_ = new QVariantAnimation(this);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    turn_->setDuration(1600);
    // Repeats without end. 360 degrees looks the same as 0, so the restart shows no jump; the
    // default easing is linear, so 400 ms into a turn the angle is 90.
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
    turn_->start();
}

void SyncAnimationWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the rotation, so the mark turns about its own middle
    // and not the widget's corner. The rectangle below is therefore centred on 0,0.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(angle_);
    const double side = std::min(width(), height()) * 0.8;
    mark_->render(&p, QRectF(-side / 2, -side / 2, side, side));
}

// ---- the page ----

SyncPage* SyncPage::withBlocProvider(Options options) { return new SyncPage(std::move(options)); }

QCoro::Task<QVariant> SyncPage::navigatePage(QWidget* context) {
    // Empty options leave neither a callback nor a next page, so success takes the last branch of
    // onSyncState() and pops with true.
    return zt_core::AppNavigator::push(context, withBlocProvider({}));
}

SyncPage::SyncPage(Options options) : options_(std::move(options)) {
    setObjectName(QStringLiteral("syncPage"));
    sync_ = new zt_auth::InitialSyncCubit(this);
    logout_ = new zt_auth::LogoutCubit(this);
    connect(sync_, &zt_auth::InitialSyncCubit::stateChanged, this, &SyncPage::onSyncState);
    connect(logout_, &zt_auth::LogoutCubit::stateChanged, this, &SyncPage::onLogoutState);
    build();
}

// `nextPage` is null once onSyncState() has handed it over, so a page in the navigator's hands is
// not deleted here.
SyncPage::~SyncPage() {
    // A next page that was never shown belongs to nobody else.
    if (options_.nextPage && !options_.nextPage->parent()) delete options_.nextPage;
}

void SyncPage::build() {
    const BrandPage frame = layOutBrandPage(this, QStringLiteral("syncBackdrop"));
    QWidget* backdrop = frame.backdrop;
    QHBoxLayout* row = frame.row;
    brand_ = frame.brand;

    cardArea_ = new QWidget(backdrop);
    cardArea_->setObjectName(QStringLiteral("syncCardArea"));
    auto* areaLayout = new QVBoxLayout(cardArea_);
    areaLayout->setContentsMargins(24, 24, 24, 24);
    row->addWidget(cardArea_);

    card_ = new QWidget(cardArea_);
    card_->setObjectName(QStringLiteral("syncCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#syncCard { background: white; border-radius: 16px; }"));
    areaLayout->addStretch(1);
    areaLayout->addWidget(card_, 0, Qt::AlignHCenter);
    areaLayout->addStretch(1);

    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(32, 32, 32, 32);
    auto* title = new QLabel(texts->please_wait_sync(), card_);
    title->setObjectName(QStringLiteral("syncTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700; color: #1D1D1F;"));
    animation_ = new SyncAnimationWidget(360, card_);
    label_ = new QLabel(card_);
    label_->setObjectName(QStringLiteral("syncLabel"));
    label_->setStyleSheet(QStringLiteral("color: #737491; font-size: 13px;"));
    mainBar_ = new zt_widgets::FloatingPercentageLinearProgress(0, QColor(0xFFE8F0FBu), zt_widgets::themePrimary(), card_);
    sub_ = new QLabel(card_);
    sub_->setObjectName(QStringLiteral("syncSubText"));
    sub_->setStyleSheet(QStringLiteral("color: #737491; font-size: 12px;"));
    auto* subRow = new QHBoxLayout();
    subBar_ = new SyncStepBar(card_);
    subPercent_ = new QLabel(card_);
    subPercent_->setObjectName(QStringLiteral("syncSubPercent"));
    subPercent_->setStyleSheet(QStringLiteral("color: #737491; font-size: 12px;"));
    subRow->addWidget(subBar_, 1);
    subRow->addWidget(subPercent_);

    column->addStretch(1);
    column->addWidget(title);
    column->addStretch(1);
    column->addWidget(animation_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(label_);
    column->addWidget(mainBar_);
    column->addWidget(sub_);
    column->addLayout(subRow);
    column->addStretch(1);
    drawProgress(sync_->state());
    // Until it is placed in a window the page asks for the least room.
    brand_->hide();
    card_->setFixedWidth(300);
    animation_->setFixedSize(260, 260);
}

// Sized from the window, so the page never asks for more than it has.
void SyncPage::placeCard() {
    // A resize can arrive before the page is shown, when window() may not be the final window;
    // showEvent() calls again once it is visible.
    if (!isVisible()) return;
    const int w = window()->width();
    const bool large = zt_core::ContextExt::isLarge(this);
    brand_->setVisible(large);
    if (large) {
        cardArea_->setFixedWidth(static_cast<int>(w * 0.55));
    } else {
        // setFixedWidth() set both limits, so both are released here; otherwise the area would
        // keep its wide-layout width after the window shrank.
        cardArea_->setMinimumWidth(0);
        cardArea_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // The 48 taken off below are the area's side margins, 24 each. In the large layout a window of
    // 1000 gives an area of 550 and a card of 502; otherwise 800 gives 752, held to 600, and 340
    // gives 292, raised to 300.
    const int area = large ? static_cast<int>(w * 0.55) : w;
    card_->setFixedWidth(std::clamp(area - 48, 300, 600));
    const int side = zt_core::ContextExt::isMobile(this) ? 260 : 360;
    if (animation_->width() != side) animation_->setFixedSize(side, side);
}

void SyncPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
}

void SyncPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeCard();
    // The page can be hidden and shown again; the flag keeps that from starting a second run.
    // Retry calls startSync() itself and does not pass here.
    if (started_) return;
    started_ = true;
    sync_->startSync();
}

QString SyncPage::labelText() const { return label_->text(); }
QString SyncPage::subText() const { return subValue_ ? sub_->text() : QString(); }
// The percent label keeps its last text while hidden, so the stored value decides whether there is
// one.
QString SyncPage::subPercentText() const { return subValue_ ? subPercent_->text() : QString(); }

QString SyncPage::stepPercentText(double value) {
    // Clamped first, then rounded: 99.4 gives "99%", 99.5 gives "100%", and 120 also gives "100%".
    return QString::number(std::lround(std::clamp(value, 0.0, 100.0))) + QLatin1Char('%');
}

// Starts from empty values, so a state other than progress, a failure included, clears the label,
// sets the main bar back to 0 and hides the step row.
void SyncPage::drawProgress(const zt_auth::InitialSyncState& state) {
    QString label;
    mainValue_ = 0;
    subValue_.reset();
    QString subText;
    if (const auto* progress = std::get_if<zt_auth::InitialSyncProgress>(&state)) {
        const zt_sync::SyncInformation& info = progress->information;
        // With an overall share of 40 and a step at 75, the main bar shows 40 and the step bar
        // 75%. Without an overall share the main bar falls back on the step's own number.
        mainValue_ = info.overallProgress.value_or(info.progress);
        label = info.stepName.value_or(info.message);
        if (info.isSubProgress) {
            subValue_ = info.progress;
            subText = info.message;
        }
    }
    label_->setText(label);
    label_->setVisible(!label.isEmpty());
    mainBar_->setPercentage(std::clamp(mainValue_, 0.0, 100.0));
    const bool sub = subValue_.has_value();
    sub_->setText(subText);
    sub_->setVisible(sub);
    subBar_->setVisible(sub);
    subPercent_->setVisible(sub);
    if (sub) {
        // The header knows this only as a QWidget, since the class is local to this file. The cast
        // holds because build() makes it a SyncStepBar.
        static_cast<SyncStepBar*>(subBar_)->setValue(*subValue_);
        subPercent_->setText(stepPercentText(*subValue_));
    }
}

void SyncPage::onSyncState() {
    const zt_auth::InitialSyncState& state = sync_->state();
    drawProgress(state);
    if (const auto* failed = std::get_if<zt_auth::InitialSyncError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
        showFailure(failed->message, failed->lastProgressMessage);
    } else if (std::holds_alternative<zt_auth::InitialSyncOnComplete>(state)) {
        if (options_.onSyncComplete) {
            options_.onSyncComplete(this);
        } else if (options_.nextPage) {
            // Emptied before the push, because clearing the stack can destroy this page, and its
            // destructor deletes a `nextPage` it still holds without a parent.
            QWidget* next = std::exchange(options_.nextPage, nullptr);
            zt_core::PushOptions push;
            push.clearStack = true;
            zt_core::AppNavigator::openPush(this, next, push);
        } else {
            zt_core::AppNavigator::pop(this, true);
        }
    }
}

void SyncPage::showFailure(const QString& message, const QString& lastProgress) {
    // Kept for offerFailureAgain(), which passes these same fields back in, so the parameters may
    // refer to the fields being assigned.
    failureMessage_ = message;
    failureLastProgress_ = lastProgress;
    QPointer<SyncPage> self(this);
    zt_core::AlertDialogOptions options;
    options.message = message + QStringLiteral("\nLast Sync Completed: ") + lastProgress;
    options.negativeButtonText = zt_widgets::textsOf(this)->master_logout();
    options.onPositiveTap = [self] {
        if (self) self->sync_->startSync();
    };
    options.onNegativeTap = [self] {
        if (self) zt_logging::runGuarded(self->masterLogout(), kSyncPageTag);
    };
    zt_core::openAlertDialog(this, QStringLiteral("Retry Sync"), QStringLiteral("We couldn't sync your data."), options);
}

// A master logout that did not happen leaves the failed page with its choice
// again, instead of a page with nothing left to press.
void SyncPage::offerFailureAgain() { showFailure(failureMessage_, failureLastProgress_); }

QCoro::Task<void> SyncPage::masterLogout() {
    QPointer<SyncPage> self(this);
    auto checking = masterLogoutOnline();
    const bool online = co_await std::move(checking);
    // The page may have been destroyed during the await, so nothing of it is touched before this
    // check.
    if (!self) co_return;
    if (!online) {
        zt_core::showSnackBar(self, QStringLiteral("Internet not available. Please connect to internet to perform Master Logout."));
        self->offerFailureAgain();
        co_return;
    }
    // Queued offline work is only ever wiped after this confirmation.
    auto asking = MasterLogoutConfirmationDialog::show(self);
    const bool confirmed = co_await std::move(asking);
    if (!self) co_return;
    if (!confirmed) {
        self->offerFailureAgain();
        co_return;
    }
    // The outcome is not read here: it arrives as a state of `logout_` in onLogoutState(). Nothing
    // of the page is used after this await, so no check follows.
    auto resetting = resetSessionDevice(self->logout_);
    co_await std::move(resetting);
}

void SyncPage::onLogoutState() {
    const zt_auth::LogoutState& state = logout_->state();
    // States other than success and failure pass without effect. Success is not yet the end:
    // finishMasterLogout() still has to complete, and brings the dialog back if it does not.
    if (std::holds_alternative<zt_auth::LogoutSuccess>(state)) {
        zt_logging::runGuarded(finishMasterLogout(), kSyncPageTag);
    } else if (std::holds_alternative<zt_auth::LogoutFail>(state)) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->failed_to_logout());
        offerFailureAgain();
    }
}

QCoro::Task<void> SyncPage::finishMasterLogout() {
    QPointer<SyncPage> self(this);
    auto completing = completeMasterLogout(this);
    const bool done = co_await std::move(completing);
    if (!done && self) self->offerFailureAgain();
}

}  // namespace rodi

#include "moc_sync_page.cpp"
