// Controls that must look finished, offscreen at the till's two widths: a
// product tile's initials stay put whatever the length of its name, the
// export's confirmation tells the whole path of the saved file and whether a
// program opened it, and the employee suggestions open under their field.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>

#include <gtest/gtest.h>

#include "recording_platform_files.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/utils/report_exporter.h"
#include "settled_windows.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/vexal_alert.h"

namespace rodi::finished_controls_test {

namespace {

QString shotPath(const QString& name) {
    rodi_testing::waitForSettledWindows();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The label shows all of its text inside its own box: no word runs past its
// right edge and no line falls below its foot.
bool labelWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QRect box = label->contentsRect();
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= box.width();
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, label->text());
    return needed.width() <= box.width() && needed.height() <= box.height() + 1;
}

zt_core::Product product(qint64 id, const QString& name) {
    zt_core::Product p;
    p.id = id;
    p.name = name;
    p.price = 120;
    return p;
}

}  // namespace

// A name on two lines keeps its initials (and a quantity's overlay) where a
// one-line name has them: the name's box is two lines high either way, and
// both lines show whole.
TEST(FinishedControls, ATwoLineTileNameLeavesTheInitialsWhereOneLineTilesHaveThem) {
    const struct {
        int width, height;  // the grid's cells at 1280 px and at 800 px
    } cells[] = {{180, 170}, {136, 150}};
    const struct {
        const char* name;
        const char* why;
    } names[] = {
        {"Tea", "one line, one word"},
        {"green tea", "one line, two words"},
        {"organic darjeeling tea", "wraps onto a second line"},
        {"assam breakfast blend", "wraps onto a second line"},
    };
    int shot = 0;
    for (const auto& cell : cells) {
        QWidget row;
        auto* lay = new QHBoxLayout(&row);
        std::vector<ProductTile*> tiles;
        qint64 id = 1;
        for (const auto& n : names) {
            auto* tile = new ProductTile(product(id++, QString::fromLatin1(n.name)), std::nullopt, {}, &row);
            tile->setFixedSize(cell.width, cell.height);
            lay->addWidget(tile);
            tiles.push_back(tile);
        }
        // The same names with a quantity in the cart: the overlay takes the initials' place.
        for (const auto& n : names) {
            auto* tile =
                new ProductTile(product(id++, QString::fromLatin1(n.name)), QStringLiteral("2"), {}, &row);
            tile->setFixedSize(cell.width, cell.height);
            lay->addWidget(tile);
            tiles.push_back(tile);
        }
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
        QApplication::processEvents();
        const QRect initials = tiles.front()->findChild<QLabel*>("productTileInitials")->geometry();
        const QRect overlay = tiles[std::size(names)]->findChild<QWidget*>("quantityOverlay")->geometry();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const auto& n = names[i % std::size(names)];
            SCOPED_TRACE(std::string(n.name) + " (" + n.why + ") in a cell " + std::to_string(cell.width) + " wide");
            auto* name = tiles[i]->findChild<QLabel*>("productTileName");
            EXPECT_TRUE(labelWhole(name)) << name->text().toStdString();
            if (i < std::size(names)) {
                EXPECT_EQ(tiles[i]->findChild<QLabel*>("productTileInitials")->geometry(), initials);
            } else {
                EXPECT_EQ(tiles[i]->findChild<QWidget*>("quantityOverlay")->geometry(), overlay);
            }
        }
        EXPECT_TRUE(row.grab().save(shotPath(QStringLiteral("tile_names_%1.png").arg(shot++))));
    }
}

namespace {

// Opening the written file fails, as on a till with no program for CSV files.
class NoOpenerFiles : public RecordingPlatformFiles {
public:
    using RecordingPlatformFiles::RecordingPlatformFiles;
    std::optional<QString> openFile(const QString& path) override {
        openedFiles << path;
        return QStringLiteral("no program opens text/csv");
    }
};

}  // namespace

// An alert's wrapped text shows all of its characters inside its box, a
// run longer than a line (a path) broken where it has to be: no line runs
// past the right edge and none falls below the foot.
bool alertTextWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QRect box = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        widest = std::max(widest, line.naturalTextWidth());
        height += label->fontMetrics().lineSpacing();
    }
    layout.endLayout();
    return widest <= box.width() && height <= box.height() + 1;
}

// What the cashier reads after a report's export, through the real exporter
// writing a real file: "Exported to" and the whole path when a program opened
// it, "Saved to" the path with why opening failed when none did; the alert's
// text is exactly that text (read aloud, compared or copied as it is) and
// shows whole at both widths.
TEST(FinishedControls, TheExportConfirmationTellsTheWholePathAndWhetherItOpened) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString root = temporary.filePath(QStringLiteral("home/cashier_of_the_main_branch"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Downloads")));
    const QString file = QStringLiteral("employee_wise_sales_report_20261231_120000.csv");
    const QString path = root + QStringLiteral("/Downloads/") + file;
    const struct {
        bool opens;
        QString expected;
        const char* why;
    } openers[] = {
        {true, QStringLiteral("Exported to ") + path, "opened by its program"},
        {false, QStringLiteral("Saved to ") + path + QStringLiteral(" (open failed: no program opens text/csv)"),
         "no program opens it"},
    };
    const QSize windows[] = {{1280, 720}, {800, 720}};
    zt_widgets::installVexalAlerts();
    for (const QSize& size : windows) {
        for (const auto& opener : openers) {
            SCOPED_TRACE(std::string(opener.why) + " at " + std::to_string(size.width()));
            QFile::remove(path);
            std::shared_ptr<RecordingPlatformFiles> files = opener.opens
                                                                ? std::make_shared<RecordingPlatformFiles>(root)
                                                                : std::make_shared<NoOpenerFiles>(root);
            zt_core::PlatformFiles::install(files);
            QWidget window;
            window.resize(size);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            const std::optional<QString> written = ReportExporter::exportCsv(
                &window, {QStringLiteral("Employee"), QStringLiteral("Sales")}, QStringLiteral("employee_wise_sales_report"),
                {{QStringLiteral("Asha Menon"), 1250.5}}, file);

            ASSERT_EQ(written, std::optional<QString>(path));
            QFile csv(path);
            ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(csv.readAll()), QStringLiteral("Employee,Sales\nAsha Menon,1250.5\n"));
            EXPECT_EQ(files->openedFiles, QStringList{path}) << "the file is handed to its program";
            const std::vector<QWidget*> alerts = zt_widgets::VexalAlertManager::entries();
            ASSERT_EQ(alerts.size(), 1u);
            auto* title = alerts.front()->findChild<QLabel*>("alertTitle");
            ASSERT_NE(title, nullptr);
            rodi_testing::waitForSettledWindows();  // faded in: the picture shows it
            EXPECT_EQ(title->text(), opener.expected) << "no character added to what is shown";
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(title);
            ASSERT_NE(spoken, nullptr);
            EXPECT_EQ(spoken->text(QAccessible::Name), opener.expected) << "what a screen reader reads";
            EXPECT_TRUE(alertTextWhole(title)) << title->text().toStdString() << " in " << title->contentsRect().width()
                                               << " x " << title->contentsRect().height();
            EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("export_toast_%1_%2.png")
                                                        .arg(size.width())
                                                        .arg(opener.opens ? "opened" : "no_opener"))));
            zt_widgets::VexalAlertManager::removeAll();
            zt_core::PlatformFiles::install(nullptr);
        }
    }
}

namespace {

zt_core::UserInfo employee(qint64 id, const QString& name) {
    zt_core::UserInfo user;
    user.userId = id;
    user.userName = name;
    return user;
}

}  // namespace

// The employees a typed name matches open as a list as wide as the employee
// field and below it, in the house's colours, and Down and Enter pick one.
TEST(FinishedControls, TheEmployeeSuggestionsOpenBelowTheirFieldAsWideAsIt) {
    const QSize windows[] = {{1280, 720}, {800, 720}};
    for (const QSize& size : windows) {
        SCOPED_TRACE(size.width());
        QWidget window;
        window.resize(size);
        auto* dialog = new PermissionAuthDialog(
            QStringLiteral("Authorise"), QStringLiteral("An employee with the permission authorises this."),
            {employee(1, QStringLiteral("Asha Menon")), employee(2, QStringLiteral("Ashwin Rao")),
             employee(3, QStringLiteral("Bala Krishnan"))},
            nullptr, &window);
        dialog->setGeometry((size.width() - 440) / 2, 120, 440, 420);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QLineEdit* edit = dialog->employeeField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("ash"));
        QCompleter* completer = edit->completer();
        ASSERT_NE(completer, nullptr);
        QAbstractItemView* popup = completer->popup();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return popup->isVisible(); }));
        const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        const QRect list(popup->mapToGlobal(QPoint(0, 0)), popup->size());
        EXPECT_EQ(list.left(), field.left());
        EXPECT_EQ(list.width(), field.width()) << "as wide as its field";
        EXPECT_GT(list.top(), field.bottom()) << "below its field, not over it";
        EXPECT_EQ(popup->model()->rowCount(), 2);
        EXPECT_FALSE(popup->verticalScrollBar()->isVisible()) << "both rows show whole";
        for (int r = 0; r < 2; ++r) {
            EXPECT_TRUE(popup->viewport()->rect().contains(popup->visualRect(popup->model()->index(r, 0)))) << r;
        }
        const QString style = popup->styleSheet();
        EXPECT_TRUE(style.contains(zt_widgets::themePrimary().name(), Qt::CaseInsensitive)) << style.toStdString();
        // The picture: the window with the list where it shows.
        QPixmap picture = window.grab();
        {
            QPainter painter(&picture);
            painter.drawPixmap(window.mapFromGlobal(list.topLeft()), popup->window()->grab());
        }
        EXPECT_TRUE(picture.save(shotPath(QStringLiteral("employee_suggestions_%1.png").arg(size.width()))));
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !popup->isVisible(); }));
        EXPECT_EQ(edit->text(), QStringLiteral("Asha Menon"));
    }
}

}  // namespace rodi::finished_controls_test

namespace rodi::finished_controls_test {

namespace {

// Counts the key presses of one key that reach the dialog itself.
class KeyCounter : public QObject {
public:
    KeyCounter(int key, QObject* parent) : QObject(parent), key_(key) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) ++count;
        return false;
    }

private:
    int key_;
};

}  // namespace

// The employee suggestions by keyboard and scanner: Escape closes the list
// and leaves the dialog open; Down and Enter pick the highlighted name; a
// whole name typed in a burst and its Enter pick that employee, even with the
// pointer resting on another row of the list (it opens over the "Password"
// label, where the pointer may be).
TEST(FinishedControls, TheEmployeeSuggestionsByKeyboardAndScanner) {
    const struct {
        const char* typed;
        std::vector<Qt::Key> keys;
        bool pointerOnFirstRow;
        const char* text;
        qint64 picked;  // 0: nobody
        int escapesToDialog;
        const char* why;
    } cases[] = {
        {"ash", {Qt::Key_Escape}, false, "ash", 0, 0, "Escape closes the list only"},
        {"ash", {Qt::Key_Down, Qt::Key_Return}, false, "Asha Menon", 1, 0, "Down and Enter pick the first"},
        {"ash", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, false, "Ashwin Rao", 2, 0, "the second"},
        {"Ashwin Rao", {Qt::Key_Return}, false, "Ashwin Rao", 2, 0, "a burst and its Enter"},
        {"Ashwin Rao", {Qt::Key_Return}, true, "Ashwin Rao", 2, 0, "a burst, the pointer on another row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QWidget window;
        window.resize(800, 720);
        auto* dialog = new PermissionAuthDialog(
            QStringLiteral("Authorise"), QStringLiteral("An employee with the permission authorises this."),
            {employee(1, QStringLiteral("Asha Menon")), employee(2, QStringLiteral("Ashwin Rao")),
             employee(3, QStringLiteral("Bala Krishnan"))},
            nullptr, &window);
        dialog->setGeometry(180, 120, 440, 420);
        auto* escapes = new KeyCounter(Qt::Key_Escape, dialog);
        dialog->installEventFilter(escapes);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QLineEdit* edit = dialog->employeeField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QAbstractItemView* popup = edit->completer()->popup();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return popup->isVisible(); }));
        if (c.pointerOnFirstRow) {
            const QRect first = popup->visualRect(popup->model()->index(0, 0));
            QTest::mouseMove(popup->viewport(), first.center());
            QApplication::processEvents();
        }
        for (const Qt::Key key : c.keys) {
            QWidget* target = popup->isVisible() ? static_cast<QWidget*>(popup) : static_cast<QWidget*>(edit);
            QTest::keyClick(target, key);
        }
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !popup->isVisible(); })) << "the list closed";
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialog->selected() ? dialog->selected()->userId : 0, c.picked);
        EXPECT_EQ(escapes->count, c.escapesToDialog) << "Escape reached the dialog";
        EXPECT_TRUE(dialog->isVisible());
    }
}

}  // namespace rodi::finished_controls_test
