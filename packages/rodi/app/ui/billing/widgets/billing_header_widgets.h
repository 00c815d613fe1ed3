#pragma once

// The small elements of the billing header: the held-order and last-bill
// pills, the live clock ("hh:mm a" over "dd MMM yyyy") and the offline icon,
// hidden until the first connectivity check has answered.

#include <functional>
#include <memory>

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace zt_core {
class NetworkGuard;
}

namespace rodi {

class BillingPageState;

class RealTimeClock : public QWidget {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    explicit RealTimeClock(Now now = {}, QWidget* parent = nullptr);

    QString timeText() const;
    QString dateText() const;
    // One tick of the one-second timer.
    void tick();

private:
    Now now_;
    QDateTime shown_;
    QLabel* time_ = nullptr;
    QLabel* date_ = nullptr;
    QTimer timer_;
};

class NoInternetIndicator : public QLabel {
    Q_OBJECT
public:
    // `guard` none: the registered one (nothing shown without one).
    explicit NoInternetIndicator(std::shared_ptr<zt_core::NetworkGuard> guard = nullptr, QWidget* parent = nullptr);

    bool answered() const { return answered_; }

private:
    void follow(bool online);

    std::shared_ptr<zt_core::NetworkGuard> guard_;
    bool online_ = true;
    bool answered_ = false;
};

// The on-hold pill (the count as "07", "On Hold"), the last-bill pill and,
// in a quick-service store with the captain app, the ongoing-orders pill;
// nothing in a fine-dine store.
class BillingHeaderPills : public QWidget {
    Q_OBJECT
public:
    BillingHeaderPills(BillingPageState& page, QWidget* parent = nullptr);

    QLabel* holdBadge() const { return holdBadge_; }

private:
    QFrame* pill(const QString& objectName, QWidget* badge, const QString& label, std::function<void()> onTap);

    BillingPageState& page_;
    QLabel* holdBadge_ = nullptr;
};

}  // namespace rodi
