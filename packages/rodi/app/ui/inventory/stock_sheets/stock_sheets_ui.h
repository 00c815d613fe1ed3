#pragma once

// The two stock sheets of a product over their holders: "Show Product
// Groups" (its batch variants, each opening its stock per store) and "View
// Other Stores" (its, or one variant's, stock per store). Each opens beside
// the page from 600 px and full-screen below, at most once per key; both
// search their rows on the till and offer "Retry" after a failure.

#include <functional>
#include <optional>

#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/stock_sheets/stock_sheets.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace rodi {

// The text a sheet searches for, owned by the sheet; its field listens to it.
class SheetSearchText : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString& text() const { return text_; }
    void setText(const QString& text);
    bool hasListeners() const { return isSignalConnected(QMetaMethod::fromSignal(&SheetSearchText::textChanged)); }

signals:
    void textChanged(const QString& text);

private:
    QString text_;
};

// The search field of a sheet: one line with the hint, a clear button only
// while it holds text; every typed change and the clear button's empty text
// go to the sheet's handler. It stops listening to the text when it goes.
class SheetSearchField : public QWidget {
    Q_OBJECT
public:
    SheetSearchField(SheetSearchText* controller, const QString& hint, std::function<void(const QString&)> onChanged,
                     QWidget* parent = nullptr);
    ~SheetSearchField() override;
    QLineEdit* edit() const { return edit_; }
    QToolButton* clearButton() const { return clear_; }

private:
    void onControllerChanged();

    QPointer<SheetSearchText> controller_;
    std::function<void(const QString&)> onChanged_;
    QMetaObject::Connection listening_;
    QLineEdit* edit_ = nullptr;
    QToolButton* clear_ = nullptr;
};

// The pieces both sheets are made of.
struct InventorySheetAtoms {
    static QWidget* empty(const QString& icon, const QString& message);
    static QWidget* error(const QString& message, std::function<void()> retry);
    static SheetSearchField* searchField(SheetSearchText* controller, const QString& hint,
                                         std::function<void(const QString&)> onChanged);
    // The title (at most two lines), then an optional context pill and count badge.
    static QWidget* subtitleBar(const std::optional<QString>& count, const QString& title,
                                const std::optional<QString>& pill = std::nullopt, bool countIcon = true);
    static QWidget* leadingAvatar(const QString& icon);
    // The stock figure in its tier's colours.
    static QLabel* stockChip(qint64 inventory);
};

class ProductGroupSheet : public QWidget {
    Q_OBJECT
public:
    ProductGroupSheet(qint64 productId, QString productName, ProductGroupCubit* holder = nullptr,
                      QWidget* parent = nullptr);
    ProductGroupCubit* holder() const { return holder_; }
    SheetSearchText* search() const { return searchCtrl_; }

private:
    void rebuild();
    QWidget* body();

    qint64 productId_;
    QString productName_;  // unescaped
    ProductGroupCubit* holder_;
    SheetSearchText* searchCtrl_;
    QString query_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* listHost_ = nullptr;
};

class StoreInventorySheet : public QWidget {
    Q_OBJECT
public:
    StoreInventorySheet(qint64 productId, QString productName, std::optional<qint64> batchVariantId,
                        std::optional<QString> batchVariantLabel, StoreInventoryCubit* holder = nullptr,
                        QWidget* parent = nullptr);
    StoreInventoryCubit* holder() const { return holder_; }
    SheetSearchText* search() const { return searchCtrl_; }

private:
    void rebuild();
    QWidget* body();

    qint64 productId_;
    QString productName_;
    std::optional<QString> batchVariantLabel_;
    StoreInventoryCubit* holder_;
    SheetSearchText* searchCtrl_;
    QString query_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* listHost_ = nullptr;
};

// Open the sheet unless one of the same key is open; complete when it closes,
// at once when nothing opened.
QCoro::Task<void> showProductGroupSideSheet(QWidget* context, qint64 productId, QString productName);
QCoro::Task<void> showStoreInventorySideSheet(QWidget* context, qint64 productId, QString productName,
                                              std::optional<qint64> batchVariantId = std::nullopt,
                                              std::optional<QString> batchVariantLabel = std::nullopt);

}  // namespace rodi
