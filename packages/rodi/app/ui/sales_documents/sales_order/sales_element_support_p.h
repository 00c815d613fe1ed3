#pragma once

// What the sales-order elements build their parts from.

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QResizeEvent>
#include <QString>

#include <algorithm>
#include <optional>

#include "zt_core/theme/text_styles.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::sales_elements {

inline QColor colourOf(quint32 argb) { return QColor::fromRgba(argb); }

// A label whose text is never read as rich text: names, remarks and
// approvers come from the back office.
inline QLabel* plainTextLabel(const QString& text, const QColor& colour, int weight, double size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    zt_widgets::applyTextStyle(label, zt_core::TextStyle{colour, weight, size, false});
    return label;
}

// One line of text cut with an ellipsis at whatever width it is given.
class ElidedLine : public QLabel {
public:
    explicit ElidedLine(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
    }
    void setFullText(const QString& text) {
        full_ = text;
        // A tooltip draws what looks like markup as markup: the name from
        // the back office goes escaped inside markup of our own.
        setToolTip(QStringLiteral("<span>%1</span>").arg(text.toHtmlEscaped()));
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(1, width()))); }
    QString full_;
};

// The unit a line is shown in: its "soldIn" when the office keeps a name
// there, else its display unit's name. The office's bare measurement code
// ("1") means nothing to a cashier and reads as a second quantity
// ("2 1 × 46.00").
inline QString shownUnitOf(const std::optional<QString>& displayUnitName, const std::optional<QString>& soldIn) {
    const QString code = soldIn.value_or(QString()).trimmed();
    bool number = false;
    code.toDouble(&number);
    if (!code.isEmpty() && !number) return code;
    return displayUnitName.value_or(QString()).trimmed();
}

// A list's or detail's view on its way out: hidden at once, as the deferred
// delete comes only at the next turn of the event loop and until then the
// old view is still laid out and drawn beside its successor (a finished
// loading bar above the rows). None is nothing to do. Keys on the old view
// are parked on its holder first: hiding a widget with the focus hands the
// keys to the next control in the chain, a button beside the list that a held
// Enter or Space would then press.
inline void retireView(QWidget* view) {
    if (!view) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && view->isAncestorOf(focused) && view->parentWidget()) view->parentWidget()->setFocus(Qt::OtherFocusReason);
    view->hide();
    view->deleteLater();
}

inline const QColor kInk{0xFF161747u};
inline const QColor kMuted{0xFF6B7280u};

}  // namespace rodi::sales_elements
