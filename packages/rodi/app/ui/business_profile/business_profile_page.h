#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedWidget;
class QVariantAnimation;

namespace zt_auth {
class LogoutCubit;
}

namespace rodi {

class GetChainDetailCubit;
class GetStoreDetailCubit;
class MasterLogoutBar;

// One row of a detail list: the label in bold, 4 px below it the value in
// smaller grey type as plain text that the mouse can select and Ctrl+C copy
// (the label cannot), then a thin divider.
class DetailItem : public QWidget {
    Q_OBJECT
public:
    DetailItem(const QString& label, const QString& value, QWidget* parent = nullptr);
    QLabel* labelText() const { return label_; }
    QLabel* valueText() const { return value_; }

private:
    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
};

// A tab of the business profile: filled in the accent colour with white text
// when selected, outlined otherwise; Tab reaches it, Enter or Space selects it.
class BusinessProfileTabButton : public QPushButton {
    Q_OBJECT
public:
    BusinessProfileTabButton(const QString& title, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
};

// Pages side by side, one in view: setCurrentIndex slides to another over
// 300 ms (ease in and out); a horizontal drag that starts beside a
// selectable text turns it by one, a short one springs back. Only the page in
// view is shown at rest, so a page is first shown when it first comes into view.
class DetailPager : public QWidget {
    Q_OBJECT
public:
    explicit DetailPager(QWidget* parent = nullptr);
    int addPage(QWidget* page);
    int count() const { return static_cast<int>(pages_.size()); }
    int currentIndex() const { return current_; }
    QWidget* page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    void setCurrentIndex(int index);
    QVariantAnimation* animation() const { return slide_; }
    bool isSliding() const;

signals:
    // The page that came to rest in view.
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutPages();
    void watch(QObject* object);
    void settle(int index);

    std::vector<QWidget*> pages_;
    int current_ = 0;
    double offset_ = 0;  // the left edge of the view, in pixels along the row of pages
    QVariantAnimation* slide_ = nullptr;
    // A drag in progress: where the press was and the offset then.
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
    double pressOffset_ = 0;
};

// The store tab: loads the session's store once, when first shown; a spinner
// while it reads, the rows, or "Error: " and the message with the message in
// a snackbar.
class StoreDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit StoreDetailPage(GetStoreDetailCubit* cubit, QWidget* parent = nullptr);
    GetStoreDetailCubit* cubit() const { return cubit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onState();

    GetStoreDetailCubit* cubit_;
    QStackedWidget* body_ = nullptr;
    bool loaded_ = false;
};

// The chain tab: the chain's row with this till's last order, invoice and
// refund numbers and the industry; loaded and shown as the store tab is.
class ChainDetailPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the chain page alone with a new holder (the home's navigation).
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit ChainDetailPage(GetChainDetailCubit* cubit, QWidget* parent = nullptr);
    GetChainDetailCubit* cubit() const { return cubit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onState();

    GetChainDetailCubit* cubit_;
    QStackedWidget* body_ = nullptr;
    bool loaded_ = false;
};

// "Business Profile" under "/business-profile": the "Store" and "Chain" tabs
// over a pager of the two detail pages (a tab, a drag or Ctrl+Left/Right
// turns it), and the master logout bar at the bottom, which runs over the
// page's own logout holder.
class BusinessProfilePage : public QWidget {
    Q_OBJECT
public:
    // Opens under "/business-profile": a side sheet on a window 600 or more
    // wide, a full page otherwise.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // The page with a new logout holder of its own (the router builds it so).
    static BusinessProfilePage* withBlocProvider();

    explicit BusinessProfilePage(zt_auth::LogoutCubit* logout, QWidget* parent = nullptr);

    int selectedIndex() const { return selected_; }
    void selectTab(int index);
    DetailPager* pager() const { return pager_; }
    BusinessProfileTabButton* tab(int index) const { return index == 0 ? storeTab_ : chainTab_; }
    StoreDetailPage* storePage() const { return store_; }
    ChainDetailPage* chainPage() const { return chain_; }
    MasterLogoutBar* logoutBar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSelected(int index);

    int selected_ = 0;
    DetailPager* pager_ = nullptr;
    BusinessProfileTabButton* storeTab_ = nullptr;
    BusinessProfileTabButton* chainTab_ = nullptr;
    StoreDetailPage* store_ = nullptr;
    ChainDetailPage* chain_ = nullptr;
    MasterLogoutBar* bar_ = nullptr;
};

}  // namespace rodi
