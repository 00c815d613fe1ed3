#include "rodi/app/ui/cart/widgets/cart_line_box.h"

#include <utility>

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"

namespace rodi::cart {

namespace {

// The dotted grey rule between two lines.
class CartDottedRule : public QWidget {
public:
    explicit CartDottedRule(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("cartLineRule"));
        setFixedHeight(3);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(QColor(0xFFBDBDBDu));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawLine(0, 1, width(), 1);
    }
};

}  // namespace

CartLineBox::CartLineBox(Builder builder, int height, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)), placeholderHeight_(height) {
    setObjectName(QStringLiteral("cartLineBox"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void CartLineBox::build() {
    if (built() || !builder_) return;
    highlight_ = builder_(this);
    if (!highlight_) return;  // the page that makes the line is going
    auto* rule = new CartDottedRule(this);
    rule->setVisible(ruleShown_);
    column_->addWidget(rule);
    column_->addWidget(highlight_);
    rule_ = rule;
    // Shown with the box, as a layout's new widget is.
    if (isVisible()) highlight_->show();
}

bool CartLineBox::holdsFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus);
}

bool CartLineBox::release() {
    if (!built()) return true;
    if (holdsFocus()) return false;
    placeholderHeight_ = height();
    // Hidden now, so the row measures as its placeholder at once; deleted
    // later, as a tile's own handler may still be on the stack.
    for (QWidget* part : {static_cast<QWidget*>(rule_), static_cast<QWidget*>(highlight_.data())}) {
        if (!part) continue;
        part->hide();
        column_->removeWidget(part);
        part->setObjectName(QString());
        part->deleteLater();
    }
    rule_ = nullptr;
    highlight_ = nullptr;
    return true;
}

void CartLineBox::setRuleShown(bool shown) {
    ruleShown_ = shown;
    if (rule_) rule_->setVisible(shown);
}

QSize CartLineBox::sizeHint() const {
    if (!built()) return {0, placeholderHeight_};
    return QWidget::sizeHint();
}

}  // namespace rodi::cart

#include "moc_cart_line_box.cpp"
