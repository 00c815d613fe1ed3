#pragma once

// The live cart as the customer sees it while the cashier builds the sale:
// the header with the total and the customer, then "Your Order" with one row
// per line. Rows are drawn by the list itself and kept from message to
// message: a new message measures only the lines that changed, so a cart of
// hundreds of lines takes a new one within a frame. A line just added is
// tinted and scrolled into view.

#include <chrono>
#include <memory>
#include <vector>

#include <QAbstractScrollArea>
#include <QPropertyAnimation>
#include <QPointer>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

class QVariantAnimation;

namespace zt_core {
class Timer;
class TimerFactory;
}  // namespace zt_core

namespace rodi {

// The screens' timers (tests step their own).
std::shared_ptr<zt_core::TimerFactory>& cfdScreenTimers();

inline constexpr int kCfdRowTintMs = 400;
inline constexpr int kCfdScrollMs = 280;
inline constexpr std::chrono::milliseconds kCfdHighlightHold{600};

// "1 item", "0 items", "2 items".
QString cfdItemCount(std::size_t lines);

// One line of the cart list: the quantity pill, the name with its bundle
// items and modifiers, the amount; measured once per width and line.
class CfdCartRow {
public:
    enum class Part { name, bundleItem, modifiers };
    struct Text {
        Part part;
        QString text;
        QRect rect;  // within the row
    };

    // True when what is drawn changed.
    bool setLine(const CustomerCartLine& line, const QString& currencySymbol);
    const CustomerCartLine& line() const { return line_; }
    QString pillText() const { return QStringLiteral("× ") + cfdTrimZero(line_.qty); }
    QString amountText() const { return amount_; }
    // The texts in the order they are drawn, top to bottom.
    const std::vector<Text>& texts() const { return texts_; }
    int heightFor(int width);
    void paint(QPainter& p, const QRect& rect, double tint);

private:
    void measure(int width);
    CustomerCartLine line_;
    QString symbol_;
    QString amount_;
    int width_ = -1;
    int height_ = 0;
    QRect pill_;
    QRect amountRect_;
    std::vector<Text> texts_;
};

// The scrolling list of rows, drawing only those in view.
class CfdCartList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CfdCartList(QWidget* parent);
    ~CfdCartList() override;
    void setLines(const std::vector<CustomerCartLine>& lines, const QString& currencySymbol);
    int count() const { return int(rows_.size()); }
    CfdCartRow& row(int index) { return *rows_[std::size_t(index)].row; }
    // The row's place in the list's content (not the view).
    QRect rowRect(int index);
    int highlighted() const { return highlighted_; }
    void setHighlighted(int index);
    // The tint of a row now, 0 to 1 (animated both ways).
    double tintOf(int index) const;
    // Scrolls to the end over 280 ms, easing out; false when not laid out.
    bool scrollToEnd();
    QPropertyAnimation* scrollAnimation() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Slot {
        std::unique_ptr<CfdCartRow> row;
        double tint = 0;
        QVariantAnimation* fade = nullptr;
    };
    void relayout();
    void animateTint(int index, double to);
    std::vector<Slot> rows_;
    std::vector<int> tops_;  // each row's top, then the content's height
    int laidWidth_ = -1;
    int highlighted_ = -1;
    QPointer<QPropertyAnimation> scroll_;
};

class CfdCartScreen : public CfdScreenView {
    Q_OBJECT
public:
    explicit CfdCartScreen(QWidget* parent);
    ~CfdCartScreen() override;
    void setState(const CustomerDisplayStatePtr& state) override;

    CfdHeader* header() const { return header_; }
    CfdCartList* list() const { return list_; }
    QString countText() const;

private:
    void highlightNew(int count);
    CfdHeader* header_ = nullptr;
    CfdCartList* list_ = nullptr;
    QLabel* count_ = nullptr;
    bool created_ = false;
    int rememberedCount_ = 0;
    std::unique_ptr<zt_core::Timer> nextFrame_;
    std::unique_ptr<zt_core::Timer> hold_;
};

}  // namespace rodi
