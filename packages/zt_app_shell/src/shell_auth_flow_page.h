#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "zt_core/config/app_info_config.h"

class QStackedWidget;
class QSvgRenderer;
class QVariantAnimation;

namespace zt_core {
class PrimaryButton;
}

namespace zt_app_shell {

// One walkthrough slide: its picture (the mobile one on a mobile window)
// scaled to cover the whole slide, cropping what overflows, over the page
// colour.
class WalkthroughSlide : public QWidget {
    Q_OBJECT
public:
    explicit WalkthroughSlide(zt_core::WalkthroughScreenConfig slide, QWidget* parent = nullptr);
    // The resource path of the picture of the current window class.
    QString shownImagePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    zt_core::WalkthroughScreenConfig slide_;
};

// The page of the login route: the configuration's walkthrough slides with
// the merchant login. On a large window slides and login stand side by side;
// otherwise the slides fill the window and "Get Started" opens the login page
// in place of them. Without slides only the login page shows.
class ShellAuthFlowPage : public QWidget {
    Q_OBJECT
public:
    // The login page, given the success action to run with its context.
    using LoginPageBuilder = std::function<QWidget*(std::function<void(QWidget*)> onSuccess)>;

    ShellAuthFlowPage(std::vector<zt_core::WalkthroughScreenConfig> slides, LoginPageBuilder buildLogin,
                      std::function<void(QWidget*)> onLoginSuccess, QWidget* parent = nullptr);
    // The slides of the configuration in the service locator (none without one).
    static std::vector<zt_core::WalkthroughScreenConfig> configuredSlides();

    int slideCount() const { return static_cast<int>(dots_.size()); }
    int currentIndex() const { return current_; }
    // Moves to a slide, as a swipe does.
    void showSlide(int index);
    QWidget* dot(int index) const { return dots_.at(static_cast<std::size_t>(index)); }
    WalkthroughSlide* slide(int index) const;
    // The login page standing on this page (side by side, or alone without slides); null otherwise.
    QWidget* loginPage() const;
    zt_core::PrimaryButton* getStartedButton() const { return getStarted_; }
    bool isSideBySide() const { return sideBySide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutFor();
    void placeOverlay();
    void animateDots();
    void openLogin();

    LoginPageBuilder buildLogin_;
    std::function<void(QWidget*)> onLoginSuccess_;
    QWidget* slideArea_ = nullptr;
    QStackedWidget* slides_ = nullptr;
    QWidget* overlay_ = nullptr;
    QWidget* dotRow_ = nullptr;
    std::vector<QWidget*> dots_;
    zt_core::PrimaryButton* getStarted_ = nullptr;
    QWidget* loginPanel_ = nullptr;
    QPointer<QWidget> login_;
    int current_ = 0;
    bool sideBySide_ = false;
    int pressX_ = 0;
};

}  // namespace zt_app_shell
