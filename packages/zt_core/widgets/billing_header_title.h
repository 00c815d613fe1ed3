#pragma once

#include <QLabel>

namespace zt_core {

// The billing screen's title, followed by the chosen counter when counter
// management is on and a counter is stored.
class BillingHeaderTitle : public QLabel {
    Q_OBJECT
public:
    explicit BillingHeaderTitle(const QString& title, QWidget* parent = nullptr);
    // Reads the stored counter again (after the counter dialog closed).
    void refresh();
    // The counter part, empty when none shows.
    QString counterName() const { return counter_; }

private:
    QString title_;
    QString counter_;
};

}  // namespace zt_core
