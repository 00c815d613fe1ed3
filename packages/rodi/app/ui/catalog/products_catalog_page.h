#pragma once

#include <map>
#include <memory>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QTableView;
class QScrollArea;
class QHBoxLayout;

namespace zt_widgets {
class ZtChoiceChip;
}

namespace zt_core {
class Timer;
class TimerFactory;
}  // namespace zt_core

namespace rodi {

class CatalogSectionFrame;
class ProductsCatalogCubit;
class ProductsCatalogModel;

// The "Products" section: the store's products 50 at a time, as a
// nine-column table from 600 px and as tiles below, over one model; category
// chips, a search 300 ms after the last key (blank text reloads the first page
// or the chosen category), a badge of shown/total. A row or tile opens the
// product's detail (click, or Enter on the current row); Enter in the search
// puts the keys on its first result. Owns its holder.
class ProductsCatalogPage : public QWidget {
    Q_OBJECT
public:
    ProductsCatalogPage(ProductsCatalogCubit* cubit, std::shared_ptr<zt_core::TimerFactory> timers = {},
                        QWidget* parent = nullptr);
    ~ProductsCatalogPage() override;
    // A new holder over a new page, pushed as a full page.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // A new page with a new holder, for the home's pane or the router.
    static ProductsCatalogPage* create(QWidget* parent = nullptr);

    ProductsCatalogCubit* cubit() const { return cubit_; }
    CatalogSectionFrame* frame() const { return frame_; }
    QTableView* table() const { return table_; }
    QListView* tiles() const { return tiles_; }
    QLabel* badge() const { return badge_; }
    qint64 selectedCategory() const { return selectedCategory_; }
    bool showsTiles() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void renderLoaded();
    void buildChips();
    void placeBadge();
    void fitColumns();
    void onSearchChanged();
    void runSearch();
    void chooseCategory(qint64 id);
    void openRow(int row);
    void enterFromSearch();

    ProductsCatalogCubit* cubit_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    std::unique_ptr<zt_core::Timer> searchTimer_;
    CatalogSectionFrame* frame_ = nullptr;
    ProductsCatalogModel* model_ = nullptr;
    QWidget* loadedView_ = nullptr;  // kept across states, so paging keeps the scroll place
    QScrollArea* chipStrip_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    const void* chipsFor_ = nullptr;
    std::map<qint64, zt_widgets::ZtChoiceChip*> chips_;
    qint64 chipsSelected_ = 0;
    QWidget* listHost_ = nullptr;
    QTableView* table_ = nullptr;
    QListView* tiles_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* badge_ = nullptr;
    qint64 selectedCategory_ = -1;
    bool tilesShown_ = false;
    // Enter was pressed in the search before its answer came: it is taken
    // once the rows for the typed text are shown.
    bool enterPending_ = false;
};

}  // namespace rodi
