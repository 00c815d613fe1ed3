#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/utils/helpers/permission_gate.h"
#include "zt_core/models/sale/cart_item.h"

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace rodi::cart {

class CartBloc;
class KotSectionArrow;
class KotSectionFold;

// One line of a kitchen ticket already sent: quantity, name, amount,
// modifiers, bundle, batch details, kitchen status and remarks. In the table
// order's void mode it is the control that chooses how much of the line to
// void. It holds no sale data: every change goes out through its callbacks,
// and an accepted price to the cart it is given.
class KotCartTile : public QFrame {
    Q_OBJECT
public:
    using Permission = std::function<QCoro::Task<bool>(QWidget*, QString, QString, PermissionGateOptions)>;
    using PriceDialog = std::function<QCoro::Task<std::optional<QString>>(QWidget*, QString, QString)>;

    struct Inputs {
        zt_core::CartItem ticketLine;
        bool voidModeOn = false;
        std::optional<double> chosenVoidQty;
        std::function<void()> onRemove;
        std::function<void()> onVoidQtyIncrease;
        std::function<void()> onVoidQtyDecrease;
        std::function<void(double)> onVoidQtyEdit;
        std::function<void()> onTileTap;
        std::function<void()> onMarkDelivered;  // none: the status chip does nothing
        std::function<void(const zt_core::CartItem&)> onPriceUpdated;
        QColor tileBackground = QColor(0xFFEFF6FFu);
        // The cart an accepted price goes to; none sends nothing there.
        CartBloc* cart = nullptr;
        // The authorisation and the price prompt; by default the shared ones.
        Permission permission;
        PriceDialog priceDialog;
    };

    explicit KotCartTile(Inputs inputs, QWidget* parent = nullptr);

    const zt_core::CartItem& ticketLine() const { return inputs_.ticketLine; }
    // The price-change flow of a tap on the trailing area.
    QCoro::Task<void> changePrice();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTrailing();
    QWidget* buildSubtitle();
    QWidget* buildStatusChip(const QString& status);
    void addBatchChips(QWidget* row, QVBoxLayout* into);

    Inputs inputs_;
    QWidget* trailing_ = nullptr;
};

// A collapsible block of lines under a header: the current cart, or one sent
// ticket with its kitchen status and "Re-print". The open state follows the
// page only when the page changes `initiallyExpanded`; a user's toggle
// survives ordinary rebuilds.
class ExpandableKOTSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString sectionTitle;
        std::optional<QString> kotStatus;
        QWidget* body = nullptr;  // taken over
        bool initiallyExpanded = true;
        bool hasLines = false;
        std::function<void()> onReprint;
    };

    explicit ExpandableKOTSection(Inputs inputs, QWidget* parent = nullptr);

    // A rebuild with new inputs: the body is replaced, `_expanded` follows
    // `initiallyExpanded` only when that input changed.
    void update(Inputs inputs);
    // The same section with only `initiallyExpanded` given anew: the header
    // and the body stay as they are.
    void setInitiallyExpanded(bool initiallyExpanded);
    bool expanded() const { return expanded_; }
    // Where the header's arrow points once its turn is over: up when open.
    bool arrowPointsUp() const;
    void toggle();
    QWidget* body() const { return inputs_.body; }
    bool showsReprint() const;
    bool showsStatusChip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildHeader();
    void applyExpanded(bool animate);

    Inputs inputs_;
    bool expanded_ = true;
    QWidget* header_ = nullptr;
    KotSectionFold* bodyBox_ = nullptr;
    KotSectionArrow* arrow_ = nullptr;
    QVariantAnimation* sizeAnimation_ = nullptr;
};

}  // namespace rodi::cart
