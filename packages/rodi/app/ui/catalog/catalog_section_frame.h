#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QVBoxLayout;

namespace zt_widgets {
class ActionAppBar;
class SearchField;
class ObservableText;
}  // namespace zt_widgets

namespace rodi {

// The property the catalogue's pane sets on the holder of the section it
// shows beside its list.
inline constexpr const char* kCatalogPaneProperty = "catalogPaneHolder";

// The frame every catalogue section page shares: the white app bar with the
// section's title (a back arrow whenever the page stands on its own, at any
// width; none in the catalogue's right pane), the search field over a text the frame owns, and the area under it
// (F2F9FA) where the page puts the view of its holder's state. A press
// anywhere outside the field takes the focus from it.
class CatalogSectionFrame : public QWidget {
    Q_OBJECT
public:
    CatalogSectionFrame(const QString& title, QWidget* parent = nullptr);
    ~CatalogSectionFrame() override;

    zt_widgets::SearchField* searchField() const { return search_; }
    zt_widgets::ObservableText* searchText() const { return text_; }
    // Replaces the view under the search field; the old one is deleted
    // unless the page took it back (its parent is no longer the frame's).
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }
    bool showsBackArrow() const;

    // The next page rule of the section lists: asked when the list is
    // scrolled to its end, and after each load while the list does not
    // fill its view (a first page shorter than the view can never scroll).
    static void followListEnd(QAbstractScrollArea* view, std::function<bool()> hasMore, std::function<void()> loadMore);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildBar();

    QString title_;
    QVBoxLayout* column_ = nullptr;
    zt_widgets::ActionAppBar* bar_ = nullptr;
    bool barShowsBack_ = false;
    zt_widgets::ObservableText* text_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* area_ = nullptr;
    QVBoxLayout* areaColumn_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace rodi
