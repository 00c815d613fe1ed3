#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QColor>
#include <QWidget>

#include "zt_core/models/store/list_item_data.h"

class QLabel;
class QPropertyAnimation;
class QSplitter;

namespace zt_widgets {

// The dashes of a dotted line of the given length: [start, end) pairs. A dash
// that starts before the end is drawn at full length (10 with 6 and 6 gives
// one dash 0..6; 13 gives a second one 12..18).
std::vector<std::pair<double, double>> dottedLineDashes(double length, double dash, double gap);

// A dotted line 1 high; a length below 0 fills the available width.
class HorizontalDottedLine : public QWidget {
    Q_OBJECT
public:
    HorizontalDottedLine(double length, double dash, double gap, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dash_, gap_;
    QColor color_;
};

// A dotted line 1 wide; a length below 0 fills the available height.
class VerticalDottedLine : public QWidget {
    Q_OBJECT
public:
    VerticalDottedLine(double length, double dash, double gap, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dash_, gap_;
    QColor color_;
};

QWidget* horizontalGap(int width, QWidget* parent = nullptr);
QWidget* verticalGap(int height, QWidget* parent = nullptr);

// The standard loading, empty and error views of a list.
struct CommonStates {
    static QWidget* loading(QWidget* parent = nullptr);
    // The message, or the catalogue's "No Data Available", in bold blue.
    static QWidget* empty(const QString& message = QString(), QWidget* parent = nullptr);
    static QWidget* error(const QString& message, QWidget* parent = nullptr);
};

// The list-and-detail page: the body alone below 1200 wide; from 1200 the
// body at bodyRatio of the width, a dotted divider and the detail.
class CustomAdaptiveScaffold : public QWidget {
    Q_OBJECT
public:
    CustomAdaptiveScaffold(QWidget* appBar, QWidget* body, QWidget* secondaryBody, double bodyRatio,
                           QColor background = Qt::white, QWidget* parent = nullptr);
    int instanceId() const { return instanceId_; }
    bool showsSecondary() const;
    QWidget* bodySlot() const { return left_; }
    QWidget* secondarySlot() const { return right_; }
    // Slides the slots to their new places over `ms` when a shown scaffold
    // crosses the 1200 width; 0 (the default) switches them at once.
    void setSlotAnimation(int ms) { animationMs_ = ms; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSlots();
    void place(QWidget* slot, QPropertyAnimation*& animation, const QRect& from, const QRect& to, bool slide);

    int instanceId_;
    double bodyRatio_;
    QWidget* appBar_;
    QWidget* left_;
    QWidget* right_;
    int animationMs_ = 0;
    bool showedBoth_ = false;
    QWidget* lastWindow_ = nullptr;  // compared only, never followed
    QPropertyAnimation* leftSlide_ = nullptr;
    QPropertyAnimation* rightSlide_ = nullptr;
};

// The header of a bottom sheet: an optional cross, the title and the subtitle.
class BottomSheetHeader : public QWidget {
    Q_OBJECT
public:
    BottomSheetHeader(const QString& title, const QString& subtitle, std::function<void()> onClose, bool showCross,
                      QWidget* parent = nullptr);
};

// The header of a side sheet: a close control, a small caption, a large heading
// (a caption alone is shown as the heading; an empty line is left out).
class SideSheetHeader : public QWidget {
    Q_OBJECT
public:
    SideSheetHeader(const QString& caption, const QString& heading, QWidget* parent = nullptr);
};

// A sheet's header standing in a page's app-bar slot, 120 high: on a side
// sheet the caption (title) over the heading (subtitle); otherwise a bottom
// sheet's header whose cross closes the current route.
class SideSheetHeaderAppBar : public QWidget {
    Q_OBJECT
public:
    SideSheetHeaderAppBar(const QString& title, const QString& subtitle, bool isSideSheet, bool showCross,
                          QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(QWidget::sizeHint().width(), 120); }
};

// An icon of a page's app bar and what it does.
struct AppBarOptionItem {
    QString iconName;
    std::function<void()> onTap;
};

// The white app bar of a page: optional back control, the title, and the
// option icons on one light card with dividers between them.
class ActionAppBar : public QWidget {
    Q_OBJECT
public:
    ActionAppBar(const QString& title, std::vector<AppBarOptionItem> options = {}, bool showBack = false,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(QWidget::sizeHint().width(), 56); }
};

// The order card of the online-order list: title and date, amount, dotted
// line, the status chip and the platform's logo.
class ListItemWidget : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString title;
        double amount = 0;
        QString status;
        QString createdAt;  // ISO date-time
        QString platform;
    };
    ListItemWidget(const Row& row, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    template <typename T>
    ListItemWidget(const zt_core::ListItemData<T>& data, bool selected, std::function<void()> onTap,
                   QWidget* parent = nullptr)
        : ListItemWidget(Row{data.id, data.amount, data.status, data.createdAt, data.platform}, selected,
                         std::move(onTap), parent) {}

    // "assets/svg/zomato.svg", "assets/svg/swiggy.svg" or empty, by the platform's name.
    static QString platformLogo(const QString& platform);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace zt_widgets
