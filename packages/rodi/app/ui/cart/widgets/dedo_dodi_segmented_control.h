#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

class QPushButton;
class QVariantAnimation;

namespace rodi::cart {

// The three-way switch over the restaurant cart's "Order", "Customer" and
// "Table Actions" tabs. It keeps no selection: it draws the segment the page
// passes and reports every tap, also on the selected segment.
class DedoDodiSegmentedControl : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::vector<QString> segmentLabels;
        // The icon after a segment's label, or none: the name of one of the
        // shared widget icons ("person_rounded" for "assets/svg/person_rounded.svg").
        std::vector<std::optional<QString>> segmentIcons;
        int selectedSegment = 0;
        std::function<void(int)> onSegmentSelected;
    };

    explicit DedoDodiSegmentedControl(Inputs inputs, QWidget* parent = nullptr);

    void setSelectedSegment(int index);
    void setSegmentIcons(std::vector<std::optional<QString>> icons);
    int selectedSegment() const { return inputs_.selectedSegment; }
    QPushButton* segment(int index) const;
    // The icon a segment shows after its label, or none.
    std::optional<QString> segmentIcon(int index) const;
    // Whether a divider is drawn after a segment, as the last paint drew it.
    bool dividerAfter(int index) const;
    QColor primaryColor() const { return primary_; }
    // The rectangle the selected segment's fill covers.
    QRect fillRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    Inputs inputs_;
    QColor primary_;
    std::vector<QPushButton*> segments_;
    // The fill moves from the segment selected before to the one selected now.
    int previousSegment_ = -1;
    double fillProgress_ = 1.0;
    QVariantAnimation* fillAnimation_ = nullptr;
};

}  // namespace rodi::cart
