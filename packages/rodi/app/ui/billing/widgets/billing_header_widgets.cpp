/*
 * Builds the small parts of the billing page header: a ticking clock, an offline icon and a row of
 * pill buttons. The clock re-reads its time source each second and redraws both labels. The icon
 * stays hidden until a first connectivity check has answered, then follows the guard's signal. The
 * pills take their texts and visibility rules from BillingHeader and pass taps on to the page's
 * host or header, so the page must outlive them.
 */
#include "rodi/app/ui/billing/widgets/billing_header_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "rodi/domain/billing/page/billing_header.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/key_activation.h"

namespace rodi {

namespace {

// A frame whose whole surface runs the action.
class TappableFrame : public QFrame {
public:
    explicit TappableFrame(std::function<void()> onTap, QWidget* parent = nullptr)
        : QFrame(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // Gives the keyboard the same action as the mouse. The radius of 8 matches the
        // border-radius that pill() puts in the frame's style sheet.
        zt_widgets::KeyActivation::enable(this, [this] {
            // Runs a copy, so the callable stays alive to its end even if the action deletes this
            // frame along with onTap_.
            const auto tap = onTap_;
            if (tap) tap();
        }, {.frameRadius = 8});
    }

protected:
    // Acts on release, not press: a left press that is dragged off the frame before letting go
    // does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Arguments are taken by value because the coroutine outlives the constructor that starts it. Its
// copy of the guard keeps that alive across the wait, while the QPointer lets the widget be
// destroyed meanwhile, in which case the answer is dropped.
QCoro::Task<void> followFirstCheck(QPointer<NoInternetIndicator> self, std::shared_ptr<zt_core::NetworkGuard> guard,
                                   std::function<void(bool)> answer) {
    const bool online = co_await guard->checkOnline();
    if (self) answer(online);
}

}  // namespace

// ---- the clock ----

RealTimeClock::RealTimeClock(Now now, QWidget* parent)
    : QWidget(parent), now_(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("billingClock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("billingClockTime"));
    time_->setAlignment(Qt::AlignRight);
    time_->setStyleSheet(QStringLiteral("font-size:11px;color:#6B6B6B;"));
    date_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("billingClockDate"));
    date_->setAlignment(Qt::AlignRight);
    date_->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;"));
    column->addWidget(time_);
    column->addWidget(date_);
    // Fills the labels at once, which would otherwise stay blank for the first second; both must
    // exist by now.
    tick();
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start();
}

void RealTimeClock::tick() {
    // Time and date are formatted from one reading, so they can't disagree when midnight falls
    // between the two calls.
    shown_ = now_();
    time_->setText(timeText());
    date_->setText(dateText());
}

QString RealTimeClock::timeText() const {
    // With AP in the pattern, hh runs from 01 to 12: 15:07 shows as "03:07 PM" and 00:05 as "12:05
    // AM". The C locale keeps the text the same whatever the system language.
    return QLocale::c().toString(shown_, QStringLiteral("hh:mm AP"));
}

QString RealTimeClock::dateText() const {
    return QLocale::c().toString(shown_, QStringLiteral("dd MMM yyyy"));
}

// ---- the offline icon ----

NoInternetIndicator::NoInternetIndicator(std::shared_ptr<zt_core::NetworkGuard> guard, QWidget* parent)
    : QLabel(parent), guard_(std::move(guard)) {
    setObjectName(QStringLiteral("noInternetIndicator"));
    setText(QStringLiteral("\u26a0"));
    setStyleSheet(QStringLiteral("color:#D32F2F;font-size:16px;"));
    setToolTip(QStringLiteral("You're not connected to the internet."));
    setVisible(false);
    // A guard passed in wins over the registered one; with neither, the icon stays hidden for
    // good.
    if (!guard_ && zt_core::CoreDependencyInjection::isRegistered<zt_core::NetworkGuard>()) {
        guard_ = zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>();
    }
    if (!guard_) return;
    connect(guard_.get(), &zt_core::NetworkGuard::onlineChanged, this, [this](bool online) { follow(online); });
    QPointer<NoInternetIndicator> self(this);
    zt_logging::runGuarded(followFirstCheck(self, guard_,
                                            [self](bool online) {
                                                if (!self) return;
                                                // Must be set before follow(), which keeps the icon
                                                // hidden while it is false.
                                                self->answered_ = true;
                                                self->follow(online);
                                            }),
                           QStringLiteral("NoInternetIndicator"));
}

// A change signalled before the first check has answered is stored but not shown; that check's
// result then replaces it.
void NoInternetIndicator::follow(bool online) {
    online_ = online;
    setVisible(answered_ && !online_);
}

// ---- the pills ----

BillingHeaderPills::BillingHeaderPills(BillingPageState& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("billingHeaderPills"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const zt_core::IndustrySubType subType = zt_auth::SessionManager::instance().industry().industrySubType;
    // Returns before holdBadge_ is created and the count signal connected, so the slot below never
    // runs without a badge.
    if (!BillingHeader::showsPills(subType)) {
        setVisible(false);
        return;
    }
    holdBadge_ = new QLabel(BillingHeader::holdCountBadge(page_.holdOrderCount()), this);
    holdBadge_->setObjectName(QStringLiteral("holdPillCount"));
    holdBadge_->setAlignment(Qt::AlignCenter);
    holdBadge_->setFixedSize(26, 26);
    holdBadge_->setStyleSheet(QStringLiteral("background:#F68E1E;color:white;border-radius:4px;font-weight:700;"));
    connect(&page_, &BillingPageState::holdOrderCountChanged, this,
            [this] { holdBadge_->setText(BillingHeader::holdCountBadge(page_.holdOrderCount())); });
    row->addWidget(pill(QStringLiteral("holdPill"), holdBadge_, QStringLiteral("On Hold"),
                        [this] { page_.host().openHeldOrders(); }));
    auto* receipt = new QLabel(QStringLiteral("\u2630"), this);
    row->addWidget(pill(QStringLiteral("lastBillPill"), receipt, QStringLiteral("Last Bill"),
                        [this] { page_.header().openLastBill(); }));
    if (BillingHeader::showsOngoingOrders(subType, zt_core::SettingHelper::isCaptainAppEnabled())) {
        auto* list = new QLabel(QStringLiteral("\u2630"), this);
        row->addWidget(pill(QStringLiteral("ongoingOrdersPill"), list, QStringLiteral("Ongoing Orders"),
                            [this] { page_.host().openOngoingOrders(); }));
    }
}

// Wraps the badge and a text label in one tappable frame. The badge is moved from this widget to
// the frame, which then owns it.
QFrame* BillingHeaderPills::pill(const QString& objectName, QWidget* badge, const QString& label,
                                 std::function<void()> onTap) {
    auto* frame = new TappableFrame(std::move(onTap), this);
    frame->setObjectName(objectName);
    // The style is bound to the object name, as in "#holdPill{...}", so the border and background
    // don't spread to the labels inside. Each pill therefore needs its own name, usable as a style
    // sheet id.
    frame->setStyleSheet(
        QStringLiteral("#%1{background:white;border:1px solid #E5E5E5;border-radius:8px;}").arg(objectName));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 4, 10, 4);
    row->setSpacing(6);
    badge->setParent(frame);
    row->addWidget(badge);
    auto* text = new QLabel(label, frame);
    text->setObjectName(objectName + QStringLiteral("Label"));
    row->addWidget(text);
    return frame;
}

}  // namespace rodi

#include "moc_billing_header_widgets.cpp"
