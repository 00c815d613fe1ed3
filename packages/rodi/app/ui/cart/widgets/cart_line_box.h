#pragma once

// One cart line's row in the cart list, whose widgets exist only while the
// row is in or near the list's view. A cart of 500 lines would otherwise
// hold some 9,000 widgets, each polished under the application's style sheet
// (about 8 KB apiece); a released row is one bare widget as tall as its line
// was when last shown, so the list's length and scroll range stay put.

#include <functional>

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace rodi::cart {

class CartItemHighlight;

class CartLineBox : public QWidget {
    Q_OBJECT
public:
    // Makes the line's highlighted tile, a child of the given box.
    using Builder = std::function<CartItemHighlight*(QWidget* box)>;

    // `height`: what the row reads as until its widgets are first made.
    CartLineBox(Builder builder, int height, QWidget* parent = nullptr);

    bool built() const { return highlight_ != nullptr; }
    // What the row makes from now on (its line changed while released).
    void setBuilder(Builder builder) { builder_ = std::move(builder); }
    // Makes the rule and the tile; a built row is left alone.
    void build();
    // Drops them, the row keeping the height it had (a row holding the
    // keyboard focus keeps its widgets: the cashier is typing in it).
    // False when kept.
    bool release();
    bool holdsFocus() const;

    // The dotted rule above the line (every line but the first shown).
    void setRuleShown(bool shown);
    // The highlighted tile while built; none otherwise.
    CartItemHighlight* highlight() const { return highlight_; }
    // What the row reads as while released.
    int placeholderHeight() const { return placeholderHeight_; }

    QSize sizeHint() const override;

private:
    Builder builder_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> rule_;
    QPointer<CartItemHighlight> highlight_;
    int placeholderHeight_ = 0;
    bool ruleShown_ = false;
};

}  // namespace rodi::cart
