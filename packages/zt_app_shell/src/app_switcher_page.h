#pragma once

#include <functional>
#include <map>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace zt_core {
class PrimaryButton;
}
namespace zt_widgets {
class ZtChoiceChip;
}

namespace zt_app_shell {

// Runs the application with another app configuration or against another
// back-office environment: a master logout, the local data wiped, and the
// whole application initialised again (AppManager::switchAppAndEnv).
class AppSwitcherPage : public QWidget {
    Q_OBJECT
public:
    using Switcher = std::function<QCoro::Task<void>(QString app, QString environment)>;

    // Opens the page as an adaptive page.
    static void navigate(QWidget* context);

    // The switch defaults to the app manager's.
    explicit AppSwitcherPage(Switcher switcher = {}, QWidget* parent = nullptr);

    // The refusals run before the confirmation, as before a master logout;
    // false stops the switch. The application sets its master-logout
    // guards here; none by default.
    static std::function<QCoro::Task<bool>(QWidget*)>& logoutGuards();

    static const QStringList& appKeys();          // "rodi", "tavoro", "network"
    static const QStringList& environmentKeys();  // "dev", "staging", "prod"

    const QString& selectedApp() const { return selectedApp_; }
    const QString& selectedEnv() const { return selectedEnv_; }
    zt_widgets::ZtChoiceChip* chip(const QString& key) const;
    zt_core::PrimaryButton* applyButton() const { return apply_; }

private:
    void select(bool app, const QString& key);
    void refresh();
    QCoro::Task<void> applyChanges();

    Switcher switcher_;
    QString runningApp_;
    QString runningEnv_;
    QString selectedApp_;
    QString selectedEnv_;
    std::map<QString, zt_widgets::ZtChoiceChip*> chips_;
    zt_core::PrimaryButton* apply_ = nullptr;
};

}  // namespace zt_app_shell
