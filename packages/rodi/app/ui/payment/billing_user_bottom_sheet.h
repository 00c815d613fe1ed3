#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/user/user_info.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace rodi {

// Picks the employee a sale is booked to. The users are loaded once per
// opening and filtered by the typed text, trimmed and lower-cased.
class BillingUserBottomSheet : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<std::vector<zt_core::UserInfo>>()>;

    static QCoro::Task<std::optional<zt_core::UserInfo>> navigate(QWidget* context, Loader loader);

    explicit BillingUserBottomSheet(Loader loader, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    bool isClearShown() const;
    QStringList shownUsers() const;
    QString emptyMessage() const;
    void choose(const zt_core::UserInfo& user);
    void closeWithoutChoice();

private:
    QCoro::Task<void> load(Loader loader);
    void onText(const QString& text);
    void render();

    QLineEdit* search_ = nullptr;
    QToolButton* clear_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QString query_;
    std::optional<std::vector<zt_core::UserInfo>> users_;
    QString error_;
    QLabel* empty_ = nullptr;
    QStringList shown_;
};

}  // namespace rodi
