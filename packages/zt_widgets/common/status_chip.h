#pragma once

#include <optional>

#include <QColor>
#include <QFrame>
#include <QPointF>
#include <QLabel>

class QPropertyAnimation;
class QVariantAnimation;

namespace zt_widgets {

// How a status text is drawn. iconPath is a full asset path of this package
// ("assets/svg/completed.svg"), the caller's money icon for payment
// statuses, or empty for none; tinted icons take the text colour.
struct StatusChipStyle {
    QString iconPath;
    bool tinted = false;
    bool infoGlyph = false;  // the info-outline mark of "RESERVED"
    QColor text;
    QColor background;
    QString label;
};

// Lower case, then each blank-separated word capitalised: "FOOD READY" gives
// "Food Ready", "PIST_PENDING" "Pist_pending"; surrounding blanks are kept.
QString statusNormalCase(const QString& status);
// The look of a status, looked up trimmed and in upper case.
StatusChipStyle statusChipStyle(const QString& status, const QString& currencyIconPath, const QObject* context = nullptr);

// The coloured pill of a status text.
class StatusChip : public QFrame {
    Q_OBJECT
public:
    StatusChip(const QString& status, double fontSize = 12,
               const QString& currencyIconPath = QStringLiteral("assets/svg/currency_rupee.svg"),
               QWidget* parent = nullptr);
    const StatusChipStyle& chipStyle() const { return style_; }
    QLabel* label() const { return label_; }
    QWidget* icon() const { return icon_; }

private:
    StatusChipStyle style_;
    QLabel* label_ = nullptr;
    QWidget* icon_ = nullptr;
};

enum class ConnectionStatus { connected, connecting, disconnected, error };

// The state of a live connection; the dot pulses while connecting.
class ConnectionStatusChip : public QFrame {
    Q_OBJECT
public:
    explicit ConnectionStatusChip(ConnectionStatus status, double fontSize = 12, QWidget* parent = nullptr);
    void setStatus(ConnectionStatus status);
    ConnectionStatus status() const { return status_; }
    bool isPulsing() const;
    double dotOpacity() const { return dotOpacity_; }
    QLabel* label() const { return label_; }

private:
    void applyConfig();

    ConnectionStatus status_;
    QLabel* label_ = nullptr;
    QWidget* dot_ = nullptr;
    QVariantAnimation* pulse_ = nullptr;
    double dotOpacity_ = 1.0;
};

// A text that grows to 1.5 times and back over 400 ms whenever it changes.
class HighlightText : public QLabel {
    Q_OBJECT
public:
    explicit HighlightText(const QString& text, QWidget* parent = nullptr);
    void setHighlightedText(const QString& text);
    double scale() const { return scale_; }
    bool isBumping() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* bump_ = nullptr;
    double scale_ = 1.0;
};

// A grey block with a light band sweeping across it every 1.5 s.
class ZtShimmer : public QWidget {
    Q_OBJECT
public:
    ZtShimmer(int width, int height, int radius, QWidget* parent = nullptr);
    // The band's sideways shift for a cycle position 0..1: from 1.5 widths
    // left of the box to 1.5 widths right of it.
    static double slideOffset(double width, double slidePercent) { return width * (slidePercent * 3 - 1.5); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius_;
    double slide_ = 0;
};

// The vegetarian or non-vegetarian mark.
QWidget* foodTypeIcon(bool isVeg, QWidget* parent = nullptr);

// A progress bar with a bubble reading the percentage under the end of the fill.
class FloatingPercentageLinearProgress : public QWidget {
    Q_OBJECT
public:
    FloatingPercentageLinearProgress(double percentage, QColor trackColor, QColor fillColor, QWidget* parent = nullptr);
    void setPercentage(double percentage);
    // The whole-number text of the bubble: clamped to 0..100 and rounded.
    static QString bubbleText(double percentage);
    // The bubble's left edge over a bar of width w.
    static double bubbleLeft(double percentage, double w);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double percentage_;
    QColor track_;
    QColor fill_;
};

// A dimmed layer with a spinner in its centre.
QWidget* fullScreenLoader(QWidget* parent = nullptr);

enum class SlideDirection { up, down, left, right };

// Where an element coming in starts, in units of its own size: up from below
// (0, 1), down from above (0, -1), left from the right (1, 0), right from the
// left (-1, 0). One going out slides back the same way.
QPointF slideOffset(SlideDirection direction);

// Shows or hides its child with a 300 ms ease-in-out slide; hidden, it takes
// no room.
class AnimatedVisibility : public QWidget {
    Q_OBJECT
public:
    AnimatedVisibility(bool visible, QWidget* child, SlideDirection direction, QWidget* parent = nullptr);
    void setShown(bool visible);
    bool isShown() const { return visible_; }
    QPropertyAnimation* animation() const { return slide_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint offsetPoint() const;

    QWidget* child_;
    SlideDirection direction_;
    bool visible_;
    QPropertyAnimation* slide_;
};

// The decoration of metric tiles: corner radius 12, no fill, no border (a
// style sheet body for the tile's own selector).
QString metricTileDecoration();

}  // namespace zt_widgets
