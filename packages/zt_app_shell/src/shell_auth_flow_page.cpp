/*
 * Shows walkthrough pictures beside the login page or in place of it. The constructor builds
 * either the login alone or a slide stack with a floating overlay and a login panel; layoutFor
 * then arranges these by window class, again on each resize, and creates the panel's login the
 * first time the window is large. Mouse events of the slides reach eventFilter, which turns a
 * swipe into showSlide; that moves current_ and lets animateDots follow. A null slides_ marks the
 * page without slides, and the methods that may run there test for it.
 */
#include "zt_app_shell/src/shell_auth_flow_page.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/widgets/svg_icon.h"

namespace zt_app_shell {

namespace {

const QColor kCurrentDot(0xFF0090F0u);
const QColor kOtherDot(Qt::white);
constexpr int kSwipeDistance = 60;

// The rectangle of a picture of `natural` size that covers `area`, centred.
QRectF coverRect(QSizeF natural, const QRectF& area) {
    // An empty size would divide by zero below. The larger of the two ratios covers both sides:
    // 400x300 over 800x800 gives max(2, 2.67), so 1067x800, starting about 133 left of the area.
    if (natural.isEmpty()) return area;
    const double scale = std::max(area.width() / natural.width(), area.height() / natural.height());
    const QSizeF size = natural * scale;
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

}  // namespace

WalkthroughSlide::WalkthroughSlide(zt_core::WalkthroughScreenConfig slide, QWidget* parent)
    : QWidget(parent), slide_(std::move(slide)) {
    setObjectName(QStringLiteral("walkthroughSlide"));
    zt_core::AppFonts::ensureLoaded();  // the core's pictures are resources too
}

QString WalkthroughSlide::shownImagePath() const {
    const zt_core::LogoImageConfig& image = zt_core::ContextExt::isMobile(this) ? slide_.mobileImage : slide_.image;
    return zt_core::SvgIcon::resourcePath(image.path, image.package.value_or(QString()));
}

void WalkthroughSlide::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The covering rectangle may reach past the slide on one axis; the clip cuts it at the edge.
    painter.setClipRect(rect());
    const zt_core::LogoImageConfig& image = zt_core::ContextExt::isMobile(this) ? slide_.mobileImage : slide_.image;
    const QString path = shownImagePath();
    if (image.ext.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(path);
        // A picture that cannot be loaded, here or in the other branch, leaves the plain window
        // colour.
        if (renderer.isValid()) renderer.render(&painter, coverRect(renderer.defaultSize(), rect()));
    } else {
        const QPixmap picture(path);
        if (!picture.isNull()) painter.drawPixmap(coverRect(picture.size(), rect()), picture, picture.rect());
    }
}

std::vector<zt_core::WalkthroughScreenConfig> ShellAuthFlowPage::configuredSlides() {
    using zt_core::CoreDependencyInjection;
    // Asked before inject, so a start without a configuration yields no slides, and the
    // constructor then shows the login alone.
    if (!CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return {};
    return CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.walkthroughScreensLandscape;
}

ShellAuthFlowPage::ShellAuthFlowPage(std::vector<zt_core::WalkthroughScreenConfig> slides, LoginPageBuilder buildLogin,
                                     std::function<void(QWidget*)> onLoginSuccess, QWidget* parent)
    : QWidget(parent), buildLogin_(std::move(buildLogin)), onLoginSuccess_(std::move(onLoginSuccess)) {
    setObjectName(QStringLiteral("shellAuthFlowPage"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // On this path slides_, overlay_, loginPanel_ and getStarted_ stay null and dots_ empty, so
    // layoutFor and placeOverlay must not run.
    if (slides.empty()) {
        login_ = buildLogin_(onLoginSuccess_);
        row->addWidget(login_);
        return;
    }

    slideArea_ = new QWidget(this);
    slideArea_->setObjectName(QStringLiteral("walkthroughArea"));
    auto* area = new QVBoxLayout(slideArea_);
    area->setContentsMargins(0, 0, 0, 0);
    slides_ = new QStackedWidget(slideArea_);
    slides_->setObjectName(QStringLiteral("walkthroughSlides"));
    for (zt_core::WalkthroughScreenConfig& slide : slides) {
        auto* page = new WalkthroughSlide(std::move(slide), slides_);
        // The slides receive the mouse, not this page; the filter brings their presses and
        // releases to eventFilter.
        page->installEventFilter(this);
        slides_->addWidget(page);
    }
    area->addWidget(slides_);

    // Belongs to no layout, so that it can float over the slides; placeOverlay sets its geometry.
    overlay_ = new QWidget(slideArea_);
    overlay_->setObjectName(QStringLiteral("walkthroughOverlay"));
    auto* overlay = new QVBoxLayout(overlay_);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->setSpacing(20);
    dotRow_ = new QWidget(overlay_);
    auto* dots = new QHBoxLayout(dotRow_);
    dots->setContentsMargins(0, 0, 0, 0);
    dots->setSpacing(0);
    for (int i = 0; i < slides_->count(); ++i) {
        auto* dot = new QWidget(dotRow_);
        dot->setObjectName(QStringLiteral("walkthroughDot_%1").arg(i));
        dot->setAttribute(Qt::WA_StyledBackground);
        dot->setFixedSize(i == 0 ? 16 : 8, 8);
        // The colour is also kept as a property, because animateDots needs it as its starting
        // point and cannot read it back from the style sheet.
        dot->setProperty("dotColor", (i == 0 ? kCurrentDot : kOtherDot).name());
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg((i == 0 ? kCurrentDot : kOtherDot).name()));
        dots->addSpacing(4);
        dots->addWidget(dot);
        dots->addSpacing(4);
        dots_.push_back(dot);
    }
    overlay->addWidget(dotRow_, 0, Qt::AlignHCenter);
    getStarted_ = new zt_core::PrimaryButton(QStringLiteral("Get Started"), true, {}, overlay_);
    getStarted_->setProperty("ztAction", QStringLiteral("getStartedButton"));
    getStarted_->setFixedSize(220, 45);
    connect(getStarted_, &QPushButton::clicked, this, &ShellAuthFlowPage::openLogin);
    overlay->addWidget(getStarted_, 0, Qt::AlignHCenter);
    row->addWidget(slideArea_, 1);

    loginPanel_ = new QWidget(this);
    loginPanel_->setObjectName(QStringLiteral("loginPanel"));
    auto* panel = new QVBoxLayout(loginPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    row->addWidget(loginPanel_);
    // Must come last: it uses the panel, the button and the overlay, and gives the page a valid
    // arrangement before the first resize.
    layoutFor();
}

QWidget* ShellAuthFlowPage::loginPage() const {
    if (!login_) return nullptr;
    // A login built while the window was large lives on in the hidden panel after it shrinks; it
    // then does not count as standing on the page.
    if (loginPanel_ && !sideBySide_) return nullptr;
    return login_;
}

WalkthroughSlide* ShellAuthFlowPage::slide(int index) const {
    return slides_ ? qobject_cast<WalkthroughSlide*>(slides_->widget(index)) : nullptr;
}

void ShellAuthFlowPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (slides_) layoutFor();
}

// Safe to repeat: the login is built only when login_ is null, so growing and shrinking the window
// keeps the same login widget and what it holds. The panel's visibility and width are set before
// placeOverlay, which reads them.
void ShellAuthFlowPage::layoutFor() {
    sideBySide_ = zt_core::ContextExt::isLarge(this);
    if (sideBySide_ && !login_) {
        login_ = buildLogin_(onLoginSuccess_);
        loginPanel_->layout()->addWidget(login_);
    }
    loginPanel_->setVisible(sideBySide_);
    // The fraction is cut off: a page 1010 wide gives a panel of 353.
    loginPanel_->setFixedWidth(sideBySide_ ? static_cast<int>(width() * 0.35) : 0);
    getStarted_->setVisible(!sideBySide_);
    placeOverlay();
}

void ShellAuthFlowPage::placeOverlay() {
    overlay_->adjustSize();
    const QSize size = overlay_->sizeHint();
    // The dots stand 24 above the bottom beside the login; 20 under the button alone.
    const int margin = sideBySide_ ? 24 : 20;
    // Worked out from the page and the panel, since the row layout may not have resized slideArea_
    // yet. With a page of 1010 and a panel of 353 the area is 657; an overlay 56 wide then starts
    // at 300.
    const int areaWidth = sideBySide_ ? width() - loginPanel_->width() : width();
    overlay_->setGeometry((areaWidth - size.width()) / 2, height() - margin - size.height(), size.width(), size.height());
    // Keeps the dots and the button above the slide stack, which fills the same area.
    overlay_->raise();
}

void ShellAuthFlowPage::showSlide(int index) {
    // A swipe beyond either end asks for -1 or for the count and is dropped here, so callers need
    // no range check. Asking for the slide already shown starts no animation.
    if (!slides_ || index < 0 || index >= slides_->count() || index == current_) return;
    current_ = index;
    slides_->setCurrentIndex(index);
    animateDots();
}

// Each dot starts from the width and colour it has now, and one already at its target is skipped.
// Going from slide 0 to 1, the first shrinks from 16 to 8, the second grows from 8 to 16, and the
// others stay untouched.
void ShellAuthFlowPage::animateDots() {
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        QWidget* dot = dots_[static_cast<std::size_t>(i)];
        const bool current = i == current_;
        const int fromWidth = dot->width();
        const int toWidth = current ? 16 : 8;
        const QColor from(dot->property("dotColor").toString());
        const QColor to = current ? kCurrentDot : kOtherDot;
        if (fromWidth == toWidth && from == to) continue;
        auto* animation = new QVariantAnimation(dot);
        animation->setDuration(200);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        // The dot is the context object, so the connection ends with it and the captured pointer
        // is not used afterwards. Width and each colour channel are interpolated alike: from 8 to
        // 16 at t = 0.5 gives 12.
        connect(animation, &QVariantAnimation::valueChanged, dot, [dot, fromWidth, toWidth, from, to](const QVariant& v) {
            const double t = v.toDouble();
            dot->setFixedWidth(static_cast<int>(std::lround(fromWidth + (toWidth - fromWidth) * t)));
            const QColor c = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                              from.greenF() + (to.greenF() - from.greenF()) * t,
                                              from.blueF() + (to.blueF() - from.blueF()) * t);
            dot->setProperty("dotColor", c.name());
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(c.name()));
        });
        // Sets the exact end values, so that the next animateDots compares equal for a dot at
        // rest.
        connect(animation, &QVariantAnimation::finished, dot, [dot, toWidth, to] {
            dot->setFixedWidth(toWidth);
            dot->setProperty("dotColor", to.name());
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(to.name()));
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    placeOverlay();
}

bool ShellAuthFlowPage::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<WalkthroughSlide*>(watched)) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressX_ = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Negative when the pointer moved left: pressed at 300 and released at 230 gives -70,
            // the next slide. A movement of 50 stays under the threshold and does nothing.
            const int dx = static_cast<QMouseEvent*>(event)->position().toPoint().x() - pressX_;
            if (dx <= -kSwipeDistance) showSlide(current_ + 1);
            if (dx >= kSwipeDistance) showSlide(current_ - 1);
        }
    }
    // The event is only observed, not consumed, so the slide still handles it.
    return QWidget::eventFilter(watched, event);
}

void ShellAuthFlowPage::openLogin() {
    // The login replaces the slides: going back does not return to them.
    zt_core::PushOptions options;
    options.clearStack = true;
    options.routeName = QStringLiteral("/login");
    // Pushes a newly built login page; login_ is not used here, as it belongs to the panel of this
    // page.
    zt_core::AppNavigator::openPush(this, buildLogin_(onLoginSuccess_), options);
}

}  // namespace zt_app_shell

#include "moc_shell_auth_flow_page.cpp"
