/*
 * Turns method calls into a display state and shows the screen that state names, cross-fading when
 * the screen changes. A call's JSON becomes a CustomerDisplayState, which setState stores and then
 * either hands to the screen already up or gives to a new one from makeCfdScreen. During a change
 * two screens live side by side: current_ arrives while leaving_ fades, and fade_ holds the
 * running group. The event loop deletes old screens and groups later, so all three are guarded
 * pointers that then read null.
 */
#include "rodi/app/secondary/customer_display/cfd_app.h"

#include <stdexcept>

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/app/secondary/customer_display/cfd_choice_screens.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"
#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"
#include "rodi/app/secondary/customer_display/cfd_welcome_screen.h"
#include "zt_core/json/json_parse.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

// Puts a fresh opacity effect on the screen and returns an animation of it, not yet started. The
// widget owns the effect, and setting it deletes an earlier one. The animation has no parent, so
// the caller must put it in a group that takes it over.
QPropertyAnimation* cfdOpacity(QWidget* screen, double from, double to, QEasingCurve::Type curve, const char* name) {
    auto* effect = new QGraphicsOpacityEffect(screen);
    effect->setOpacity(from);
    screen->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setObjectName(QString::fromLatin1(name));
    animation->setDuration(kCfdFadeMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    return animation;
}

// The state in a push: JSON text, or the object itself.
CustomerDisplayStatePtr cfdStateOfPush(const zt_core::Json& arg) {
    zt_core::Json value = arg;
    if (arg.is_string()) {
        value = zt_core::parseJsonText(arg.get<std::string>());
        // Text that does not parse throws here; text such as 5 parses but is no object, so the
        // next check throws. handleMethodCall catches both.
        if (value.is_discarded()) throw std::invalid_argument("the state is not JSON");
    }
    if (!value.is_object()) throw std::invalid_argument("the state is not a JSON object");
    return CustomerDisplayState::fromJson(value);
}

}  // namespace

CfdScreenView::CfdScreenView(CfdScreen screen, QWidget* parent) : QWidget(parent), screen_(screen) {
    setObjectName(QStringLiteral("cfdScreen_") + key());
}

CfdScreenView* makeCfdScreen(CfdScreen screen, QWidget* parent) {
    switch (screen) {
    case CfdScreen::welcome: return new CfdWelcomeScreen(parent);
    case CfdScreen::cart: return new CfdCartScreen(parent);
    case CfdScreen::payment: return new CfdPaymentScreen(parent);
    case CfdScreen::paymentSelected: return new CfdPaymentSelectedScreen(parent);
    case CfdScreen::paymentConfirm: return new CfdPaymentConfirmScreen(parent);
    case CfdScreen::success: return new CfdSuccessScreen(parent);
    case CfdScreen::customerForm: return new CfdCustomerFormScreen(parent);
    case CfdScreen::modifierSelection: return new CfdModifierSelectionScreen(parent);
    case CfdScreen::bundleSelection: return new CfdBundleSelectionScreen(parent);
    case CfdScreen::loyalty: return new CfdLoyaltyScreen(parent);
    }
    // Reached only by a value outside the cases above, so that the caller still gets a screen.
    return new CfdWelcomeScreen(parent);
}

CfdApp::CfdApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customerDisplayWindow"));
    setWindowTitle(QStringLiteral("Customer Display"));
    // A plain QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customerDisplayWindow { background: %1; }").arg(QLatin1String(kCfdBrandBlue)));
    resize(1024, 600);
    // Gives the window a current screen before the first call arrives.
    setState(CustomerDisplayState::welcome());
}

void CfdApp::setState(CustomerDisplayStatePtr state) {
    if (!state) return;
    state_ = std::move(state);
    if (current_ && current_->screen() == state_->screen) {
        current_->setState(state_);
        return;
    }
    if (fade_) fade_->stop();  // a fade still running ends where it is
    // stop() before the end sends no finished signal, so the handler below does not run for that
    // fade and its leaving screen must be deleted here.
    if (leaving_) leaving_->deleteLater();
    if (current_) current_->dispose();
    leaving_ = current_;
    current_ = makeCfdScreen(state_->screen, this);
    // No layout manages the screens, so the size is set by hand. The state goes in before show(),
    // so that the first paint already has its content.
    current_->setGeometry(rect());
    current_->setState(state_);
    current_->show();
    current_->raise();
    if (!leaving_) return;  // the first screen appears at once
    auto* group = new QParallelAnimationGroup(this);
    group->setObjectName(QStringLiteral("cfdFade"));
    group->addAnimation(cfdOpacity(current_, 0.0, 1.0, QEasingCurve::OutCubic, "cfdFadeIn"));
    group->addAnimation(cfdOpacity(leaving_, 1.0, 0.0, QEasingCurve::InCubic, "cfdFadeOut"));
    QPointer<CfdScreenView> leaving = leaving_;
    QPointer<CfdScreenView> arriving = current_;
    connect(group, &QAbstractAnimation::finished, this, [this, group, leaving, arriving] {
        // Over now, not only once the group is deleted: its deletion waits
        // for an event loop, and one asked from an event handled outside any
        // loop waits for an outer loop that may never come.
        if (fade_ == group) fade_ = nullptr;
        if (leaving) leaving->deleteLater();
        // Removing the effect also deletes it, and the screen is painted directly again.
        if (arriving) arriving->setGraphicsEffect(nullptr);
    });
    fade_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void CfdApp::handleMethodCall(const QString& method, const zt_core::Json& arg) {
    if (method == QLatin1String("cfd.push")) {
        try {
            setState(cfdStateOfPush(arg));
            zt_logging::debugConsolePrint(QStringLiteral("CFD: desktop push received, screen=CfdScreen.") +
                                          cfdScreenName(state_->screen));
        } catch (const std::exception& e) {
            zt_logging::debugConsolePrint(QStringLiteral("CFD: desktop push parse failed ") + QString::fromUtf8(e.what()));
        }
        return;
    }
    if (method == QLatin1String("cfd.position") && arg.is_object()) {
        bool readable = true;
        const auto number = [&](const char* key) {
            const auto found = arg.find(key);
            // One bad key turns readable false for the keys read after it too, so found is not
            // read when it points to the end. A frame without "height", or with 600.0 for it, is
            // dropped whole.
            if (found == arg.end() || !found->is_number_integer()) readable = false;
            return readable ? found->get<int>() : 0;
        };
        const QRect frame(number("x"), number("y"), number("width"), number("height"));
        if (!readable) return;
        if (frame.width() > 0 && frame.height() > 0) setGeometry(frame);
    }
}

void CfdApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both screens of a running fade follow the window, or the leaving one would keep its old
    // size.
    if (current_) current_->setGeometry(rect());
    if (leaving_) leaving_->setGeometry(rect());
}

}  // namespace rodi
