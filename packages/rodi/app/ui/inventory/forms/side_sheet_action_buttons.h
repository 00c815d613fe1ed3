#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

namespace zt_widgets {
class ZtTextButton;
}

namespace rodi {

// The bottom bar of a side sheet: "Close" (destructive, closes the sheet or
// page it sits on) and "Next" (runs `onNext`), of equal width, 16 apart.
class SideSheetActionButtons : public QWidget {
    Q_OBJECT
public:
    SideSheetActionButtons(std::optional<QString> nextLabel, std::optional<QString> closeLabel,
                           std::function<void()> onNext, QWidget* parent = nullptr);

    zt_widgets::ZtTextButton* closeButton() const { return close_; }
    zt_widgets::ZtTextButton* nextButton() const { return next_; }

private:
    zt_widgets::ZtTextButton* close_ = nullptr;
    zt_widgets::ZtTextButton* next_ = nullptr;
};

}  // namespace rodi
