#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/utils/helpers/permission_gate.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;

namespace rodi {

// One tile of the hub: its title and icon, and what a tap runs. Enter or
// Space runs it too; the arrows walk the grid.
class InventoryMenuCard : public QWidget {
    Q_OBJECT
public:
    InventoryMenuCard(QString title, QString iconName, std::function<void()> onTap, bool mobile,
                      QWidget* parent = nullptr);
    const QString& title() const { return title_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::function<void()> onTap_;
};

// Asks whether the user may open a guarded tile; PermissionGate::ensure
// unless a test puts its own answer in its place.
using InventoryPermissionCheck =
    std::function<QCoro::Task<bool>(QWidget* context, QString message, QString key, PermissionGateOptions options)>;

// The inventory hub ("/inventory"): the app bar with the drawer button (and,
// wider than a phone, the text logo and the time and date as the page was
// built), the "Inventory Management" band and six tiles, two a row. Request
// Stock and Purchase Order open at once; the four stock moves ask the
// permission gate at every tap and open their form only when it answers yes
// and the hub is still shown. The drawer opens with the page's label lit, or
// "Inventory" without one.
class InventoryPage : public QWidget {
    Q_OBJECT
public:
    explicit InventoryPage(std::optional<QString> menuLabel = std::nullopt, InventoryPermissionCheck check = {},
                           QWidget* parent = nullptr);
    // Pushes the hub under "/inventory" over the current page.
    static QCoro::Task<QVariant> navigate(QWidget* context);

    const std::vector<InventoryMenuCard*>& tiles() const { return tiles_; }
    // The drawer entry the page lights; set once the first frame is out.
    std::optional<QString> highlighted() const { return menuSelection_->state().selected; }
    QCoro::Task<void> onTileTap(std::size_t index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void openDrawer();
    QString tileTitle(std::size_t index) const;

    std::optional<QString> menuLabel_;
    InventoryPermissionCheck check_;
    zt_core::SingleSelectionCubit<QString>* menuSelection_ = nullptr;
    QWidget* content_ = nullptr;
    std::vector<InventoryMenuCard*> tiles_;
    std::function<void()> placeBody_;
    int builtClass_ = -1;
    bool asking_ = false;
};

}  // namespace rodi
