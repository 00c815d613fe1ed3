#pragma once

#include <functional>

#include <QWidget>

#include "zt_core/models/store/user_detail.h"

class QLabel;

namespace rodi {

// One employee of the staff list: "First [user]" over the full name, a
// selected tile on C4E9FF, a dotted line under it. A click runs the tap;
// the list moves its keyboard mark over the tiles (setCurrent).
class EmployeeTile : public QWidget {
    Q_OBJECT
public:
    EmployeeTile(zt_core::UserDetail employee, std::function<void()> onTap, bool selected, QWidget* parent = nullptr);

    const zt_core::UserDetail& employee() const { return employee_; }
    bool isSelected() const { return selected_; }
    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    QWidget* card() const { return card_; }
    void setSelected(bool selected);
    // The keyboard's mark: a blue ring while the list has the focus here.
    void setCurrent(bool current);
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();

    zt_core::UserDetail employee_;
    std::function<void()> onTap_;
    bool selected_ = false;
    bool current_ = false;
    QWidget* card_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
};

}  // namespace rodi
