/*
 * Draws the splash and leaves it as soon as the session's state is known. The first show inside an
 * AppScope subscribes to the session cubit and starts the validation; listenState() then turns
 * each answer into a route or, for a token error, into a dialog opened a moment later. Drawing
 * runs apart from that: resize and paint both go through choosePicture(), which settles the
 * picture and its kind for the current layout, and paintEvent() draws what was settled. Raster
 * pictures come from SplashPicture's program-wide cache, which the destructor empties.
 */
#include "rodi/app/ui/splash/entry_point.h"

#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/splash/splash_picture.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kSplashTag = QStringLiteral("EntryPoint");

}  // namespace

// The visitor has one overload per alternative and no catch-all, so a state added to the variant
// stops the build until it is named here. Only the token error carries its text: a message of
// "expired" gives "SessionTokenGenerationError(expired)".
QString sessionStateName(const zt_auth::SessionState& state) {
    struct Names {
        QString operator()(const zt_auth::SessionInitial&) const { return QStringLiteral("SessionInitial"); }
        QString operator()(const zt_auth::SessionNavigateLogin&) const { return QStringLiteral("SessionNavigateLogin"); }
        QString operator()(const zt_auth::SessionNavigateSync&) const { return QStringLiteral("SessionNavigateSync"); }
        QString operator()(const zt_auth::SessionNavigateEmployeeLogin&) const {
            return QStringLiteral("SessionNavigateEmployeeLogin");
        }
        QString operator()(const zt_auth::SessionNavigateDashboard&) const {
            return QStringLiteral("SessionNavigateDashboard");
        }
        QString operator()(const zt_auth::SessionTokenGenerationError& error) const {
            return QStringLiteral("SessionTokenGenerationError(") + error.message + QLatin1Char(')');
        }
    };
    return std::visit(Names{}, state);
}

EntryPoint::EntryPoint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("entryPoint"));
    ensureRodiAssets();
    zt_core::AppFonts::ensureLoaded();  // also the core's own pictures
    background_ = QColor::fromRgba(zt_app_shell::AppManager::instance().appConfig().appInfo.primaryColorValue());
    // A colour with zero alpha would paint nothing. A configured 0x00112233, for instance, has a
    // hue but no opacity, so the built-in blue takes its place.
    if (!background_.isValid() || background_.alpha() == 0) background_ = QColor(0xFF2A6AB4u);
}

// The cache is shared by the whole program, so a splash shown later reads its picture anew.
EntryPoint::~EntryPoint() { SplashPicture::release(); }

void EntryPoint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears. The flag keeps that from adding a second
    // connection, which would handle each state twice, and from validating again.
    if (started_) return;
    zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this);
    // Left before started_ is set, so a page shown outside a scope tries again at its next show.
    if (!scope) return;
    started_ = true;
    zt_auth::SessionCubit& cubit = scope->sessionCubit();
    // Only states from now on count: one left from an earlier page is not an answer.
    connect(&cubit, &zt_auth::SessionCubit::stateChanged, this, [this, &cubit] { listenState(cubit.state()); });
    // Comes after the connect, so that a state set while this call runs also reaches
    // listenState().
    zt_logging::runGuarded(cubit.validateSession(), kSplashTag);
}

void EntryPoint::listenState(const zt_auth::SessionState& state) {
    zt_core::DevLog::write(QStringLiteral("sTAT ") + sessionStateName(state), kSplashTag);
    RodiRouter* router = rodiRouter();
    // Without a router the state is only logged. SessionInitial matches no branch below and leaves
    // the page where it is.
    auto go = [router](const char* location) {
        if (router) router->go(QString::fromLatin1(location));
    };
    if (std::holds_alternative<zt_auth::SessionNavigateLogin>(state)) {
        go("/login");
    } else if (std::holds_alternative<zt_auth::SessionNavigateSync>(state)) {
        go("/sync");
    } else if (std::holds_alternative<zt_auth::SessionNavigateEmployeeLogin>(state)) {
        go("/employee-login");
    } else if (std::holds_alternative<zt_auth::SessionNavigateDashboard>(state)) {
        go("/dashboard");
    } else if (const auto* failed = std::get_if<zt_auth::SessionTokenGenerationError>(&state)) {
        // Copied, because the state belongs to the cubit and may have changed by the time the
        // timer fires.
        const QString message = failed->message;
        zt_core::DevLog::write(QStringLiteral("TOKEN ERR: ") + message, kSplashTag);
        QPointer<EntryPoint> self(this);
        // A zero timer opens the dialog from the event loop, once the cubit's notification has
        // returned. With the page as context, the timer is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [self, message] {
            if (self) self->showSessionExpired(message);
        });
    }
}

void EntryPoint::showSessionExpired(const QString& message) {
    zt_core::AlertDialogOptions options;
    options.message = message;
    options.negativeButtonText = zt_widgets::textsOf(this)->cancel();
    // The splash stays: the next start validates the emptied session.
    options.onPositiveTap = [] {
        // Captures nothing of the page, so the logout doesn't depend on the splash still being
        // there.
        zt_logging::runGuarded(zt_auth::SessionManager::instance().masterLogout(), kSplashTag);
    };
    zt_core::openAlertDialog(this, zt_widgets::textsOf(this)->logout(), QStringLiteral("Your session has expired."), options);
}

void EntryPoint::choosePicture() {
    const bool large = zt_core::ContextExt::isLarge(this);
    // Runs at every paint and resize, so it must cost little when the layout is unchanged. With
    // the large layout starting at 1200, going from 1000 to 1300 wide chooses again, while 1300 to
    // 1500 returns here.
    if (chosen_ && large == large_) return;
    chosen_ = true;
    large_ = large;
    const zt_core::AppInfoConfig& info = zt_app_shell::AppManager::instance().appConfig().appInfo;
    const zt_core::LogoImageConfig& picture = large ? info.splashScreenLandscape : info.splashScreenMobile;
    picturePath_ = zt_core::SvgIcon::resourcePath(picture.path, picture.package.value_or(QString()));
    // The old renderer is a child of the page and would otherwise stay until the page ends. Both
    // results are reset because the fallback test below reads them.
    delete svg_;
    svg_ = nullptr;
    raster_ = false;
    if (picture.ext.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        svg_ = new QSvgRenderer(picturePath_, this);
        pictureKind_ = QStringLiteral("svg");
    } else {
        // Only its header is read here; SplashPicture decodes it.
        raster_ = !QImageReader(picturePath_).size().isEmpty();
        pictureKind_ = QStringLiteral("raster");
    }
    // Catches an SVG that did not load as well as a raster file whose header gives no size.
    // raster_ is false in both cases, so paintEvent() takes the SVG branch; picturePath_ still
    // names the configured picture.
    if ((svg_ && !svg_->isValid()) || (!svg_ && !raster_)) {
        delete svg_;
        svg_ = new QSvgRenderer(zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/ic_text_logo.svg"),
                                                               QStringLiteral("zt_core")),
                                this);
        pictureKind_ = QStringLiteral("logo");
    }
}

void EntryPoint::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    choosePicture();
}

void EntryPoint::paintEvent(QPaintEvent*) {
    choosePicture();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), background_);
    if (raster_) {
        // The height fills the page; the picture stays centred.
        const QPixmap scaled = SplashPicture::scaled(picturePath_, height());
        // The offset is negative when the picture is wider than the page: 1600 on a page of 1000
        // starts at -300, cutting 300 from each side. An unreadable picture gives a null pixmap,
        // which leaves just the colour.
        painter.drawPixmap((width() - scaled.width()) / 2, 0, scaled);
    } else if (svg_ && svg_->isValid()) {
        QSize size = svg_->defaultSize();
        if (pictureKind_ == QLatin1String("logo")) size *= 3;  // the stand-in is a small mark
        // An SVG keeps its own size whatever the page's. A logo of 100 by 40 becomes 300 by 120
        // and, on a page of 1000 by 600, starts at (350, 240).
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        svg_->render(&painter, target);
    }
}

}  // namespace rodi

#include "moc_entry_point.cpp"
