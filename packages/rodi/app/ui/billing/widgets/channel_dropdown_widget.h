#pragma once

// The channel drop-down beside the search field: "Default Channel" first,
// then every loaded channel; rebuilt on every state of the page's channel
// holder. While a customer's price list chose the channel it is faded and a
// tap only says why it cannot change.

#include <QWidget>

class QHBoxLayout;

namespace zt_widgets {
class VexalDropdown;
}

namespace rodi {

class BillingPageState;

class ChannelDropdownWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChannelDropdownWidget(BillingPageState& page, QWidget* parent = nullptr);

    zt_widgets::VexalDropdown* dropdown() const { return dropdown_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();

    BillingPageState& page_;
    QHBoxLayout* row_ = nullptr;
    zt_widgets::VexalDropdown* dropdown_ = nullptr;
};

}  // namespace rodi
