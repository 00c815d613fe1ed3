#pragma once

#include <functional>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;

namespace zt_widgets {

// The confirmation: title, message, "Cancel" and "Confirm" unless other
// labels are given. Confirming (the button or the "confirm_dialog" shortcut)
// closes the dialog first and then runs the action; a tap outside closes it.
struct ConfirmDialog {
    struct Labels {
        QString cancel;   // empty: the catalogue's "Cancel"
        QString confirm;  // empty: "Confirm"
    };
    static QWidget* open(QWidget* context, const QString& title, const QString& message, std::function<void()> onConfirm,
                         const Labels& labels = {});
    static QCoro::Task<void> show(QWidget* context, QString title, QString message, std::function<void()> onConfirm,
                                  Labels labels = {});
};

// The self-closing success note: closes itself after 2 s; a tap outside does not close it.
struct LiteSuccessDialog {
    static constexpr int closeAfterMs = 2000;
    static QWidget* open(QWidget* context, const QString& message);
    static QCoro::Task<void> show(QWidget* context, QString message);
};

enum class FieldKeyboard { text, number, decimal };

// A one-field prompt over the caller's text (trimmed on "Update"); number
// keyboards take the amount rule.
QWidget* openSingleFieldDialog(QWidget* context, const QString& text, const QString& title, FieldKeyboard keyboard);
QCoro::Task<std::optional<QString>> showSingleFieldDialog(QWidget* context, QString text, QString title,
                                                          FieldKeyboard keyboard);

// The quantity prompt: the quantity read from the field, none when dismissed
// or when the field is not a number (an empty one included).
QWidget* openQtyDialog(QWidget* context, double quantity, bool allowDecimal = true);
QCoro::Task<std::optional<double>> showQtyDialog(QWidget* context, double quantity, bool allowDecimal = true);
// The text the quantity prompt starts with: 1 as "1.0" with decimals, truncated without.
QString qtyDialogInitialText(double quantity, bool allowDecimal);

// The remarks of a cart line: the trimmed text on save, none on cancel.
QWidget* openItemInstructionDialog(QWidget* context, const QString& cancelLabel, const QString& remarks,
                                   const QString& saveLabel, const QString& title);
QCoro::Task<std::optional<QString>> showItemInstructionDialog(QWidget* context, QString cancelLabel, QString remarks,
                                                              QString saveLabel, QString title);

// The PAN prompt: the trimmed, upper-case PAN once it passes validation.
struct EnterPanDialog {
    static QWidget* open(QWidget* context, const QString& message);
    static QCoro::Task<std::optional<QString>> navigate(QWidget* context, QString message);
};

// Minus, the quantity, plus. A long press on the quantity opens the quantity
// prompt (when onQuantityChanged is given) and hands it a read value.
class QuantityButton : public QWidget {
    Q_OBJECT
public:
    enum class Form { shared, cartLine, kitchenTicket };
    struct Actions {
        std::function<void()> onMinus;
        std::function<void()> onPlus;
        std::function<void(double)> onQuantityChanged;
    };
    QuantityButton(double quantity, Form form, Actions actions, bool allowDecimal = true, bool disabled = false,
                   QWidget* parent = nullptr);
    QLabel* quantityLabel() const { return quantity_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPrompt();

    double value_;
    Form form_;
    Actions actions_;
    bool allowDecimal_;
    QLabel* quantity_ = nullptr;
    int pressGeneration_ = 0;
};

// Where an anchored pop-up stands, as insets from the overlay's edges: under
// the anchor's left and bottom edges when there is one (in overlay
// coordinates), else at the given position.
struct PopupInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PopupInsets&) const = default;
};
PopupInsets customPopupInsets(QSize overlay, QPoint position, std::optional<QRect> anchor);

// Shows the content in a pop-up menu at the anchor (while it is still on
// screen; else at the position, in the context window's coordinates) and
// returns at once; the menu deletes itself when closed.
QWidget* showCustomPopup(QWidget* context, QWidget* content, QPoint position, QWidget* anchorBox = nullptr);

}  // namespace zt_widgets
