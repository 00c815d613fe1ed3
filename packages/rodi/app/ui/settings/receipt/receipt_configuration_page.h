#pragma once

#include <vector>

#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/settings/receipt/receipt_settings_cubit.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

// The receipt logo as downloaded ("ChainReceiptImagePath", without a query
// part), read as an image only; the placeholder when there is none usable.
class BrandLogoBanner : public QWidget {
    Q_OBJECT
public:
    explicit BrandLogoBanner(QWidget* parent = nullptr);
    bool showsLogo() const { return showsLogo_; }
    // The file the banner read, empty when it shows the placeholder.
    QString shownFile() const { return shownFile_; }

private:
    bool showsLogo_ = false;
    QString shownFile_;
};

// The groups of rows that match the query, or "No matching settings".
class ReceiptRowsView : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptRowsView(QWidget* parent = nullptr);
    void showGroups(const std::vector<ReceiptSettingGroup>& groups);
    // The titles and row counts shown, "Labels:10".
    QStringList shownGroups() const { return shownGroups_; }

private:
    QVBoxLayout* column_ = nullptr;
    QStringList shownGroups_;
};

// The logo banner, the search field and the rows of one settings row.
class ReceiptBody : public QWidget {
    Q_OBJECT
public:
    ReceiptBody(const zt_core::ReceiptSettingData& settings, QWidget* parent = nullptr);
    zt_widgets::SearchField* searchField() const { return search_; }
    ReceiptRowsView* rows() const { return rows_; }
    BrandLogoBanner* banner() const { return banner_; }
    QString query() const { return query_; }

private:
    void applyQuery(const QString& typed);

    std::vector<ReceiptSettingGroup> groups_;
    QString query_;
    BrandLogoBanner* banner_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    ReceiptRowsView* rows_ = nullptr;
};

// "Receipt Configuration": the store's receipt settings, read-only, in five
// groups with the receipt logo and a search; Refresh reads them again.
class ReceiptConfigurationPage : public QWidget {
    Q_OBJECT
public:
    // Starts the read and opens the page (a side sheet on wider windows).
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit ReceiptConfigurationPage(ReceiptSettingsCubit* cubit, QWidget* parent = nullptr);

    ReceiptSettingsCubit& cubit() const { return *cubit_; }
    // The body of a read settings row, none in the other states.
    ReceiptBody* body() const { return body_; }
    // The centred text of the empty and error states.
    QString messageText() const;

private:
    void render();

    ReceiptSettingsCubit* cubit_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* initial_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* bodySlot_ = nullptr;
    ReceiptBody* body_ = nullptr;
};

}  // namespace rodi
