#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QGridLayout;
class QLabel;

namespace rodi {

class AppUpdateCubit;
class AppUpdateSheet;

// One help tile: the icon ("assets/svg/<icon>.svg") above the bold title on
// a rounded box; Enter, Space or a tap runs it.
class HelpSupportTile : public QWidget {
    Q_OBJECT
public:
    HelpSupportTile(const QString& title, const QString& iconName, QWidget* parent = nullptr);
    QString title() const { return title_; }

signals:
    void tapped(const QString& title);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString title_;
};

// "Help & Support" under "/help-support": the branded panel with the version
// and the update check, the help tiles, the social pages and the legal rows.
// It owns the update holder for as long as it is shown: a check shows a
// waiting dialog, then the answer as a message or the update sheet. Phone,
// e-mail and links go to the system's opener; one it cannot open says
// "Couldn't open " and the address.
class HelpSupportPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit HelpSupportPage(QWidget* parent = nullptr);
    ~HelpSupportPage() override;

    // The page's update holder, made at first use and closed with the page.
    AppUpdateCubit* cubit();
    QString appVersion() const { return appVersion_; }
    QString versionText() const;
    // The tiles' titles in their order for the window's size.
    QStringList tileTitles() const;
    // What a tile of that title does (the tests of the titles go in order).
    void onTileTap(const QString& title);
    void checkAppUpdate();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadAppVersion();
    void onUpdateState();
    void hideCheckingDialog();
    QCoro::Task<void> openSheet();
    void openAddress(const QUrl& url, const QString& shown, bool contact);
    void makePhoneCall();
    void sendEmail();
    void launchUrl(const QString& address);
    void rebuild();
    QWidget* buildPromo(bool mobile);
    QWidget* buildTiles(int perRow);
    QWidget* buildSocial(bool oneRow);
    QWidget* buildLegal();

    AppUpdateCubit* cubit_ = nullptr;
    QString appVersion_;
    QPointer<QWidget> checkingDialog_;
    QPointer<AppUpdateSheet> sheet_;
    QWidget* content_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    int builtFor_ = -1;  // the size class the content was built for
};

}  // namespace rodi
