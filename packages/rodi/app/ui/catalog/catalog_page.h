#pragma once

#include <functional>
#include <map>
#include <optional>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class CustomAdaptiveScaffold;
}

namespace rodi {

// What a catalogue section puts into the home under its key: a new page of
// the section over a new holder of its own (the page owns the holder, so it
// goes when the page leaves the pane or the stack).
struct CatalogSection {
    std::function<QWidget*()> buildPage;
};

// The six sections by key ("Products", "Categories", "Brands", "Taxes",
// "Charges", "Discounts"), all six built in; a section removed from the
// table shows that it is not built, in the pane and as its own page.
struct CatalogSectionRegistry {
    static void add(const QString& key, CatalogSection section);
    static void remove(const QString& key);
    static const CatalogSection* find(const QString& key);
    static const QStringList& keys();
    // "/catalog/products" and its kind, the path of a section's own page.
    static QString pathOf(const QString& key);
    // The page the router shows for a section's own path.
    static QWidget* buildRoutePage(const QString& key);
};

// The catalogue home ("/catalog"): the six sections in a card and, from
// 1200 px, the chosen section beside them (the list at 30 %). "Products" is
// chosen until the first frame is out, then the key it opened with. A tap
// switches the pane on a large window and pushes the section's own page on
// any other; the pane is built anew on every switch and every widening, so
// a section loads again from the start. A key that names no section lights
// nothing and shows its own text in the pane.
class CatalogPage : public QWidget {
    Q_OBJECT
public:
    explicit CatalogPage(std::optional<QString> selectedKey = std::nullopt, QWidget* parent = nullptr);
    // Pushes the home under "/catalog" (with "?key=" and the key encoded).
    static QCoro::Task<QVariant> navigate(QWidget* context, std::optional<QString> selectedKey = std::nullopt);
    static QString locationOf(const std::optional<QString>& selectedKey);

    const QString& selectedItem() const { return selected_; }
    QPushButton* entry(const QString& key) const;
    bool isHighlighted(const QString& key) const;
    QWidget* panelContent() const { return panel_; }
    zt_widgets::CustomAdaptiveScaffold* scaffold() const { return scaffold_; }

    void onReportTap(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString labelFor(const QString& key) const;
    void refreshEntries();
    void buildRightPanel();

    std::optional<QString> openingKey_;
    QString selected_ = QStringLiteral("Products");
    bool wasLarge_ = false;
    std::map<QString, QPushButton*> entries_;
    zt_widgets::CustomAdaptiveScaffold* scaffold_ = nullptr;
    QWidget* panelHost_ = nullptr;
    QVBoxLayout* panelColumn_ = nullptr;
    QPointer<QWidget> panel_;
};

}  // namespace rodi
