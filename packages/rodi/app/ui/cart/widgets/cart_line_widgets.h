#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/cart/cart_page_rules.h"
#include "rodi/domain/enums/online_order_enums.h"

class QLabel;
class QPlainTextEdit;
class QTimer;

// Small elements around a cart line: the kitchen-note dialog, the
// repeat-or-choose popup, the flash over a line just added or changed, and a
// line's row in the payment page's summary.
namespace rodi::cart {

// A label of the cart's elements in the given size and weight, named when a
// name is given.
QLabel* cartLabel(const QString& text, int pointSize, bool bold, QWidget* parent, const QString& name = {});

// The kitchen note of one line. Save closes with the text trimmed (empty
// clears the note); the close button and the corner icon close without one.
class InstructionDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 256;
    explicit InstructionDialog(const QString& initialRemarks, QWidget* parent = nullptr);

    // Shown as a dialog over `context`; the trimmed text, or none when closed.
    static QCoro::Task<std::optional<QString>> open(QWidget* context, QString initialRemarks);
    QString title() const;

private:
    void limitLength();
    QLabel* title_ = nullptr;
    QLabel* counter_ = nullptr;
    QPlainTextEdit* field_ = nullptr;
};

// What the line tile does with its remarks: the dialog over the line's
// remarks and, when a text comes back while `tile` is still shown, the
// trimmed text as the line's new remarks.
QCoro::Task<void> editLineRemarks(QWidget* tile, CartBloc* bloc, CartItemPtr line);

// "Repeat Last" or "No I'll Choose" for a product tapped again while the
// cart holds a customised line of it.
class CustomizationPopup : public QWidget {
    Q_OBJECT
public:
    explicit CustomizationPopup(QWidget* parent = nullptr);
    // A dialog on medium and wider windows, a bottom sheet otherwise; none when dismissed.
    static QCoro::Task<std::optional<CartCustomization>> openDialog(QWidget* context);
};

// Wraps a line tile and flashes over it for 900 ms when its type is set:
// green for a new line, light blue for a changed one. The same type again
// does not flash again; the overlay lets every click through.
class CartItemHighlight : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 900;
    CartItemHighlight(std::optional<CartHighlightType> type, QWidget* tile, QWidget* parent = nullptr);
    ~CartItemHighlight() override;

    void setType(std::optional<CartHighlightType> type);
    // The tile, when it is made after the highlight (in it, so that it is
    // styled once, where it stays); none was given at construction.
    void setTile(QWidget* tile);
    QWidget* tile() const { return tile_; }
    QColor flashColor() const { return color_; }
    // 1 - the eased progress: 1 when a flash starts, 0 when it is over.
    double strength() const;
    int flashes() const { return flashes_; }

    // Milliseconds since some start; tests step their own.
    static std::function<qint64()>& clockForTesting();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;
    void play(CartHighlightType type);

    std::optional<CartHighlightType> type_;
    QWidget* tile_ = nullptr;
    Overlay* overlay_ = nullptr;
    QTimer* frames_ = nullptr;
    QColor color_ = Qt::transparent;
    std::optional<qint64> startedAt_;
    bool shownOnce_ = false;
    int flashes_ = 0;
};

// One row of the payment page's cart summary: the name (bold, two lines at
// most), "x " and the quantity as a real number, and the unit price.
class CartItemSummary : public QWidget {
    Q_OBJECT
public:
    CartItemSummary(const QString& name, double qty, double price, QWidget* parent = nullptr);
    // "x 2.0", "x 1.5".
    static QString quantityText(double qty);
};

}  // namespace rodi::cart
