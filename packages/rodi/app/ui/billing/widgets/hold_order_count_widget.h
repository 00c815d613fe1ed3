#pragma once

// The held-orders strip: "No Order On Hold", "1 Order On Hold" or
// "<count> Orders On Hold" and "View All", which opens the held orders of
// the strip's type (as the on-hold pill does). Narrow billing layouts show
// it under the search, the fine-dine cart above its tabs.

#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

namespace rodi {

class HoldOrderCountWidget : public QWidget {
    Q_OBJECT
public:
    // `onViewAll` is given the strip's filter.
    HoldOrderCountWidget(int count, QString orderTypeFilter, std::function<void(const QString&)> onViewAll,
                         QWidget* parent = nullptr);

    int count() const { return count_; }
    const QString& orderTypeFilter() const { return filter_; }
    void setCount(int count);
    QString text() const;

    // Slides in (downwards from nothing) or out (upwards) over 300 ms; the
    // strip is hidden once it is out.
    void slide(bool shown);
    static constexpr int slideMs = 300;

private:
    int count_ = 0;
    QString filter_;
    std::function<void(const QString&)> onViewAll_;
    QLabel* text_ = nullptr;
    QPropertyAnimation* animation_ = nullptr;
    bool wanted_ = false;
};

}  // namespace rodi
