#pragma once

// The daily sales window: a small dark window of the day's figures. It has
// no access to the session or the database; it shows what the till pushes
// ("dsr.push", the JSON text of the figures, or the object itself) and keeps
// the last readable push. It has no controls; it only shows and scrolls.

#include <optional>

#include <QWidget>

#include "rodi/domain/daily_sales/dsr_widget_state.h"
#include "zt_core/json/json.h"

class QScrollArea;

namespace rodi {

// The screen of one set of figures, top to bottom: the store and the POS
// date, the net sales card (gross, tax, discount), transactions and the
// average order value, the four tenders with their shares, the time of the
// refresh.
class DsrSummaryView : public QWidget {
    Q_OBJECT
public:
    explicit DsrSummaryView(const DsrWidgetState& state, QWidget* parent = nullptr);
};

class DsrApp : public QWidget {
    Q_OBJECT
public:
    // The empty state (every text empty, every number 0) unless an initial
    // state is given and readable.
    explicit DsrApp(const std::optional<zt_core::Json>& initialState = std::nullopt, QWidget* parent = nullptr);

    // "dsr.push" replaces the figures; a push that cannot be read prints
    // "DSR: desktop push parse failed " and the reason and keeps them. Other
    // methods are ignored.
    void handleMethodCall(const QString& method, const zt_core::Json& arg);
    const DsrWidgetState& state() const { return state_; }

signals:
    void stateReplaced();

private:
    void rebuild();

    DsrWidgetState state_;
    QScrollArea* scroller_ = nullptr;
};

}  // namespace rodi
