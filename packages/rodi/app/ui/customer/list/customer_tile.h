#pragma once

#include <functional>

#include <QFrame>
#include <QLabel>

#include "zt_core/models/customer/customer_info.h"

namespace rodi {

// "Company" in blue or "Individual" in orange, on the colour at alpha 20.
class CustomerTypeBadge : public QLabel {
    Q_OBJECT
public:
    explicit CustomerTypeBadge(zt_core::CustomerType type, QWidget* parent = nullptr);
    static QString getBadgeText(const QObject* context, zt_core::CustomerType type);
};

// One stored customer in a list: full name, phone, e-mail (or the note that
// there is none) and the type badge; a thin light-blue border when selected.
class CustomerTile : public QFrame {
    Q_OBJECT
public:
    CustomerTile(const zt_core::CustomerInfo& customer, std::function<void()> onTap, bool isSelected,
                 QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    // Draws or drops the selection border.
    void setSelected(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Tab reaches the tile; Enter or Space opens it, as a tap does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
    bool selected_ = false;
};

}  // namespace rodi
