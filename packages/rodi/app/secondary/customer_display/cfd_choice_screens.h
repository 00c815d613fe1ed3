#pragma once

// The screens that mirror a choice the cashier makes in the main window: the
// add-ons of one product and the items of one bundle. Both show the header
// with the running total, a heading row, the groups with their tiles, and a
// footer asking the customer to tell the staff. A list longer than the
// window glides down and up by itself; a new pick stops it, is brought into
// view, and the gliding resumes a while after the last change.

#include <memory>
#include <optional>

#include <QLabel>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_choice_list.h"
#include "rodi/app/secondary/customer_display/cfd_choice_rules.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

namespace zt_core {
class Timer;
}

namespace rodi {

// What a choice screen draws for one message.
struct CfdChoiceView {
    double total = 0;  // the header's
    QString name;      // the heading row's
    QString price;     // the heading row's right side; empty for none
    std::vector<CfdChoiceSection> sections;
};

// The modifier screen's view of a message: group and option names, pills,
// prices, veg marks; an absent snapshot reads as an empty one.
CfdChoiceView cfdModifierView(const CustomerDisplayState& state);
// The bundle screen's: the active group marked, the quantity boxes filled.
CfdChoiceView cfdBundleView(const CustomerDisplayState& state);
// The list's sizes of each screen (the bundle screen's by its size class).
CfdChoiceSizes cfdModifierSizes();
CfdChoiceSizes cfdBundleSizes(CfdSizeClass size);

class CfdChoiceScreen : public CfdScreenView {
    Q_OBJECT
public:
    ~CfdChoiceScreen() override;
    void setState(const CustomerDisplayStatePtr& state) override;
    void dispose() override;

    CfdHeader* header() const { return header_; }
    CfdChoiceList* list() const { return list_; }
    const CfdAutoCycle& cycle() const { return *cycle_; }
    QString caption() const { return caption_->text(); }
    QString name() const { return name_->fullText(); }
    // Empty and hidden without a price.
    QString price() const { return price_->isHidden() ? QString() : price_->text(); }
    // Empty while the list is shown.
    QString loadingText() const { return loading_->isHidden() ? QString() : loading_->text(); }
    QString footer() const { return footer_->text(); }
    bool disposed() const { return disposed_; }

protected:
    struct Texts {
        const char* icon;
        QString caption;
        QString headerLabel;
        QString loading;
        QString footer;
    };
    CfdChoiceScreen(CfdScreen screen, const Texts& texts, CfdCycleTimings timings, QWidget* parent);
    virtual CfdChoiceView viewOf(const CustomerDisplayState& state) const = 0;
    virtual CfdChoiceSizes sizes() const = 0;
    // The first pick of the message not in the previous picture, which the
    // message then becomes; none without a snapshot or a new pick.
    virtual std::optional<QString> newPick(const CustomerDisplayState& state) = 0;
    void resizeEvent(QResizeEvent* event) override;

private:
    void present(const CfdChoiceView& view);
    void afterNextFrame(std::function<void()> action);
    bool live() const { return !disposed_; }

    QString headerLabel_;
    CustomerDisplayStatePtr state_;
    CfdChoiceView view_;
    CfdHeader* header_ = nullptr;
    QLabel* caption_ = nullptr;
    CfdElidedLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    CfdChoiceList* list_ = nullptr;
    QLabel* loading_ = nullptr;
    QLabel* footer_ = nullptr;
    std::unique_ptr<CfdAutoCycle> cycle_;
    std::unique_ptr<zt_core::Timer> nextFrame_;
    std::vector<std::function<void()>> frameActions_;
    bool created_ = false;
    bool disposed_ = false;
};

class CfdModifierSelectionScreen : public CfdChoiceScreen {
    Q_OBJECT
public:
    explicit CfdModifierSelectionScreen(QWidget* parent);
    const CfdModifierPicture& picture() const { return picture_; }

protected:
    CfdChoiceView viewOf(const CustomerDisplayState& state) const override { return cfdModifierView(state); }
    CfdChoiceSizes sizes() const override { return cfdModifierSizes(); }
    std::optional<QString> newPick(const CustomerDisplayState& state) override;

private:
    CfdModifierPicture picture_;
};

class CfdBundleSelectionScreen : public CfdChoiceScreen {
    Q_OBJECT
public:
    explicit CfdBundleSelectionScreen(QWidget* parent);
    const CfdBundlePicture& picture() const { return picture_; }

protected:
    CfdChoiceView viewOf(const CustomerDisplayState& state) const override { return cfdBundleView(state); }
    CfdChoiceSizes sizes() const override;
    std::optional<QString> newPick(const CustomerDisplayState& state) override;

private:
    CfdBundlePicture picture_;
};

}  // namespace rodi
