#pragma once

#include <memory>

#include <QAbstractItemModel>
#include <QWidget>

#include "zt_core/json/json.h"

class QPlainTextEdit;
class QTreeView;

namespace zt_app_shell {

// A JSON text as a tree whose nodes are built when their parent first opens,
// so a body of megabytes shows its first lines at once and no line is a
// widget. Row 0 under the invisible root is the value itself; a map or list
// has its entries and then one closing-bracket line.
class JsonTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit JsonTreeModel(zt_core::Json document, QObject* parent = nullptr);
    ~JsonTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The line as shown: "key: " when the node has a key, then "{" or "[" for
    // an open collection, "{ 3 }" or "[ 12 ]" for a closed one, "}" or "]"
    // for a closing line, or the scalar ("null", "text" in quotes, 12, true).
    QString lineText(const QModelIndex& index, bool expanded) const;
    // The "key: " part of a line and its value part, for the painter.
    QString keyPrefix(const QModelIndex& index) const;
    QColor valueColor(const QModelIndex& index) const;
    bool isCollection(const QModelIndex& index) const;
    // The node's value as JSON indented by two spaces; empty for a closing line.
    QString nodeJson(const QModelIndex& index) const;

    struct Node;

private:
    Node* nodeOf(const QModelIndex& index) const;
    zt_core::Json document_;
    std::unique_ptr<Node> root_;
};

// Shows a text as a JSON tree, or as raw selectable monospace text when it
// is not JSON (or nests deeper than the JSON reader allows). The root and
// its entries start open, deeper collections closed. Keys: the arrows move
// and fold, Enter folds or unfolds, Ctrl+C (or "Copy node" of the context
// menu) copies the current node as indented JSON.
class JsonView : public QWidget {
    Q_OBJECT
public:
    explicit JsonView(const QString& text, QWidget* parent = nullptr);

    bool isRaw() const { return raw_ != nullptr; }
    QTreeView* tree() const { return tree_; }
    JsonTreeModel* model() const { return model_; }
    QPlainTextEdit* rawBlock() const { return raw_; }
    // The line of the tree as it is shown now.
    QString lineText(const QModelIndex& index) const;
    // Copies the node and says "Copied node" for a second.
    void copyNode(const QModelIndex& index);

private:
    QTreeView* tree_ = nullptr;
    JsonTreeModel* model_ = nullptr;
    QPlainTextEdit* raw_ = nullptr;
};

}  // namespace zt_app_shell
