#pragma once

#include <functional>
#include <memory>

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/realtime_update_dto.h"

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QParallelAnimationGroup;
class QToolButton;

namespace rodi {

// The looping alarm of one banner. Each banner has its own, so two banners
// sound at once and muting one leaves the others sounding.
class OrderAlarmPlayer {
public:
    virtual ~OrderAlarmPlayer() = default;
    // Starts the packaged sound (a path under the assets) and repeats it.
    virtual void playLooping(const QString& asset) = 0;
    // 0 (muted) or 1.
    virtual void setVolume(double volume) = 0;
    virtual void stop() = 0;
};
using OrderAlarmPlayerMaker = std::function<std::unique_ptr<OrderAlarmPlayer>()>;

// One new online order announced at the top of the window with a looping
// alarm, until it is decided, handled elsewhere, or swiped away. Banners
// are kept by the order's proforma invoice id (a message without one gets a
// key of its own), so an order shows one banner however often it is sent.
// Names from outside (channel, items) are drawn as plain text.
class OrderNotificationBanner : public QFrame {
    Q_OBJECT
public:
    using AcceptAction = std::function<void()>;
    using RejectAction = std::function<void(const QString& reason)>;

    // The banner of the message, or none when that order's banner is shown.
    static OrderNotificationBanner* show(QWidget* context, const zt_core::RealtimeUpdateDto& update,
                                         AcceptAction onAccept, RejectAction onReject);
    // Slides the banner of that key out and removes it; no banner, nothing.
    static QCoro::Task<void> dismiss(QString key);
    // The shown banners' keys, oldest first.
    static QStringList arrivalOrder();
    static OrderNotificationBanner* bannerOf(const QString& key);

    // Where the alarms come from; a test puts in its own.
    static OrderAlarmPlayerMaker& alarmPlayerMaker();
    static constexpr const char* kAlarmAsset = "sounds/notification.mp3";

    ~OrderNotificationBanner() override;

    const QString& key() const { return key_; }
    bool muted() const { return muted_; }
    void toggleMute();
    // A swipe: the banner goes without a decision.
    void swipeAway();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OrderNotificationBanner(QString key, const zt_core::RealtimeUpdateDto& update, AcceptAction onAccept,
                            RejectAction onReject, QWidget* window);
    void place();
    QPoint restingPos() const;
    void animate(bool in);
    void forget();
    void finishClosing();

    QString key_;
    AcceptAction onAccept_;
    RejectAction onReject_;
    std::unique_ptr<OrderAlarmPlayer> player_;
    bool muted_ = false;
    QToolButton* mute_ = nullptr;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPointer<QParallelAnimationGroup> animation_;
    int pressX_ = -1;
    bool closing_ = false;
    bool removed_ = false;
};

}  // namespace rodi
