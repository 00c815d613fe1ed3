#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/first_sync/initial_sync_cubit.h"
#include "zt_auth/staff/logout_cubit.h"

class QLabel;
class QSvgRenderer;
class QVariantAnimation;

namespace zt_widgets {
class FloatingPercentageLinearProgress;
}

namespace rodi {

// The turning sync mark of the first-sync page, `size` square.
class SyncAnimationWidget : public QWidget {
    Q_OBJECT
public:
    explicit SyncAnimationWidget(int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* mark_ = nullptr;
    QVariantAnimation* turn_ = nullptr;
    double angle_ = 0;
};

// The first download of the master data after sign-in: overall and step
// progress while it runs; on success it records the completion and moves on,
// on a failure it offers "Retry Sync" and "Master Logout". The run starts when
// the page is first shown.
class SyncPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Replaces the whole stack on success (unused when onSyncComplete is given).
        QWidget* nextPage = nullptr;
        std::function<void(QWidget* context)> onSyncComplete;
    };
    // The page with its own state holders: the run's and, for the master
    // logout, a logout holder.
    static SyncPage* withBlocProvider(Options options);
    // Pushes the page on the current one; true when the run succeeded.
    static QCoro::Task<QVariant> navigatePage(QWidget* context);

    ~SyncPage() override;

    zt_auth::InitialSyncCubit& syncCubit() const { return *sync_; }
    zt_auth::LogoutCubit& logoutCubit() const { return *logout_; }

    // What the progress card shows now.
    double mainValue() const { return mainValue_; }
    QString labelText() const;
    QString subText() const;
    std::optional<double> subValue() const { return subValue_; }
    QString subPercentText() const;
    // The clamped whole-number share the step bar shows ("0%" .. "100%").
    static QString stepPercentText(double value);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit SyncPage(Options options);
    void build();
    void placeCard();
    void drawProgress(const zt_auth::InitialSyncState& state);
    void onSyncState();
    void onLogoutState();
    void showFailure(const QString& message, const QString& lastProgress);
    QCoro::Task<void> masterLogout();
    QCoro::Task<void> finishMasterLogout();
    void offerFailureAgain();

    Options options_;
    zt_auth::InitialSyncCubit* sync_ = nullptr;
    zt_auth::LogoutCubit* logout_ = nullptr;
    bool started_ = false;
    QString failureMessage_;
    QString failureLastProgress_;

    QWidget* brand_ = nullptr;
    QWidget* cardArea_ = nullptr;
    QWidget* card_ = nullptr;
    SyncAnimationWidget* animation_ = nullptr;
    QLabel* label_ = nullptr;
    zt_widgets::FloatingPercentageLinearProgress* mainBar_ = nullptr;
    QLabel* sub_ = nullptr;
    QWidget* subBar_ = nullptr;
    QLabel* subPercent_ = nullptr;
    double mainValue_ = 0;
    std::optional<double> subValue_;
};

}  // namespace rodi
