#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/counter_list_response.h"

class QPushButton;
class QVBoxLayout;

namespace zt_core {

// The dialog in which a cashier picks the billing counter. "Continue" stores
// "counterID" and "counterName"; "Dismiss" stores nothing. Object names:
// counterTile_<id>, counterContinue, counterDismiss, counterSyncNow.
class CounterSelectionWidget : public QWidget {
    Q_OBJECT
public:
    CounterSelectionWidget(QList<CounterData> counters, std::function<void()> onSync, QWidget* parent = nullptr);

    // Shows it as a dialog neither a tap outside nor Escape closes; true when
    // a counter was stored.
    static QCoro::Task<bool> show(QWidget* context, QList<CounterData> counters, std::function<void()> onSync);

    std::optional<CounterData> selected() const { return selected_; }
    void select(const CounterData& counter);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildTiles();
    void focusChosenTile();

    QList<CounterData> counters_;
    std::function<void()> onSync_;
    std::optional<CounterData> selected_;
    QVBoxLayout* tiles_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* dismiss_ = nullptr;
};

}  // namespace zt_core
