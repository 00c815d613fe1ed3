#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

#include "widgets_fixture.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"

using namespace zt_widgets;

namespace {
class Search : public zt_widgets::testing::WidgetsFixture {
protected:
    QStringList queries;
    QVariant chosen;
    SearchField* searchWithTypeAhead() {
        SearchFieldOptions options;
        options.showClear = true;
        TypeAheadParam param;
        param.suggestionsCallback = [this](QString q) -> QCoro::Task<QVariantList> {
            queries << q;
            co_return QVariantList{q + "-1", q + "-2"};
        };
        param.onSelected = [this](const QVariant& v) { chosen = v; };
        options.typeAhead = param;
        auto* field = new SearchField(options, rootPage());
        field->resize(400, 48);
        field->show();
        return field;
    }
    static QToolButton* searchClearButton(SearchField* field) {
        for (auto* b : field->lineEdit()->findChildren<QToolButton*>()) {
            if (b->defaultAction() == field->clearAction()) return b;
        }
        return nullptr;
    }
};
}  // namespace

TEST_F(Search, ClearButtonFollowsTheTextAndKeepsTheFocus) {
    QStringList changes;
    SearchFieldOptions options;
    options.showClear = true;
    options.onChanged = [&](const QString& t) { changes << t; };
    auto* field = new SearchField(options, rootPage());
    field->show();
    EXPECT_EQ(field->lineEdit()->placeholderText(), "Search");
    ASSERT_TRUE(field->clearAction());
    EXPECT_FALSE(field->clearAction()->isVisible());
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "a");
    EXPECT_TRUE(field->clearAction()->isVisible());
    QToolButton* clear = searchClearButton(field);
    ASSERT_TRUE(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(field->lineEdit()->text(), "");
    EXPECT_EQ(changes, (QStringList{"a", ""}));
    EXPECT_TRUE(field->lineEdit()->hasFocus());

    SearchFieldOptions styled;
    styled.showClear = true;
    styled.plainLook = true;
    auto* plain = new SearchField(styled, rootPage());
    EXPECT_FALSE(plain->clearAction()) << "a caller's look shows no icon and no clear button";
    EXPECT_TRUE(plain->lineEdit()->actions().isEmpty());
}

TEST_F(Search, TypeAheadAsksOncePausedForThreeHundredMs) {
    auto* field = searchWithTypeAhead();
    QTest::keyClicks(field->lineEdit(), "a");
    timers->advance(200);
    QTest::keyClicks(field->lineEdit(), "b");
    timers->advance(299);
    EXPECT_TRUE(queries.isEmpty());
    timers->advance(1);
    EXPECT_EQ(queries, QStringList{"ab"}) << "one request, for the text at the pause";
    QApplication::processEvents();
    ASSERT_TRUE(field->suggestionBox());
    EXPECT_TRUE(field->suggestionBox()->isVisible());
    EXPECT_EQ(field->suggestionBox()->count(), 2);
    QListWidget* box = field->suggestionBox();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(1)).center());
    EXPECT_EQ(chosen.toString(), "ab-2");
}

// Keys a scanner typed and the page took back from the field: the answer
// asked for them is never shown over what the cashier does next.
TEST_F(Search, AnAnswerForTextTheFieldNoLongerHoldsIsNotShown) {
    auto* field = searchWithTypeAhead();
    QTest::keyClicks(field->lineEdit(), "8900");
    field->lineEdit()->setText(QString());  // taken back, no edit signal
    timers->advance(300);
    QApplication::processEvents();
    EXPECT_EQ(queries, QStringList{"8900"});
    EXPECT_FALSE(field->suggestionBox() && field->suggestionBox()->isVisible());
    // Typed again, the list comes as before.
    QTest::keyClicks(field->lineEdit(), "ab");
    timers->advance(300);
    QApplication::processEvents();
    ASSERT_TRUE(field->suggestionBox());
    EXPECT_TRUE(field->suggestionBox()->isVisible());
}

TEST_F(Search, BlanksMakeNoSuggestionCallAndALeadingBlankIsKept) {
    auto* field = searchWithTypeAhead();
    QTest::keyClicks(field->lineEdit(), "   ");
    timers->advance(300);
    EXPECT_TRUE(queries.isEmpty());
    EXPECT_FALSE(field->suggestionBox() && field->suggestionBox()->isVisible());
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), " a");
    timers->advance(300);
    EXPECT_EQ(queries, QStringList{" a"});
}

TEST_F(Search, LengthLimitComesBeforeTheCallersFormatters) {
    SearchFieldOptions options;
    options.maxLength = 10;
    options.formatters = {std::make_shared<zt_core::UpperCaseTextFormatter>()};
    auto* field = new SearchField(options, rootPage());
    QTest::keyClicks(field->lineEdit(), "abcdefghijkl");
    EXPECT_EQ(field->lineEdit()->text(), "ABCDEFGHIJ");
}

TEST_F(Search, FormElements) {
    ObservableFlag visible(true);
    InputField::Options options;
    options.required = true;
    options.visibilityToggle = &visible;
    auto* input = new InputField("Password", options, rootPage());
    EXPECT_TRUE(input->label()->text().contains("*"));
    EXPECT_EQ(input->toggle()->property("toggleImage").toString(), "hide_toggle.png");
    QTest::mouseClick(input->toggle(), Qt::LeftButton);
    EXPECT_FALSE(visible.value());
    EXPECT_EQ(input->toggle()->property("toggleImage").toString(), "show_toggle.png");

    auto* drop = new DropDown("Printer", {{"USB", 1}, {"LAN", 2}}, 2, nullptr, "", rootPage());
    EXPECT_EQ(drop->comboBox()->currentText(), "LAN");
    EXPECT_EQ(drop->label()->palette().color(QPalette::WindowText), QColor(0xFF161747u)) << "an empty error is none";

    QVariant picked;
    auto* radios = new RadioButtonGroup({{"Cash", 1}, {"Card", 2}}, 9, [&](const QVariant& v) { picked = v; }, rootPage());
    for (QRadioButton* r : radios->buttons()) EXPECT_EQ(r->palette().color(QPalette::WindowText), QColor(0xFF737491u));
    QTest::mouseClick(radios->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(picked.toInt(), 2);
    EXPECT_FALSE(radios->buttons()[1]->isChecked()) << "the caller moves the selection";

    ObservableText error;
    ErrorText2 line(&error);
    EXPECT_TRUE(line.isHidden());
    error.setValue("Required");
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(line.text(), "Required");
}

TEST_F(Search, TheFieldTakesOverTheCallersTextOnARebuild) {
    SearchFieldOptions o;
    auto* field = new SearchField(o, rootPage());
    QPointer<ObservableText> own = field->controller();
    ASSERT_TRUE(own);
    QTest::keyClicks(field->lineEdit(), "tea");
    EXPECT_EQ(own->value().value_or(""), "tea");

    // The caller now gives its own text: the field shows it and drops its own.
    ObservableText first(QString("milk"));
    field->setController(&first);
    EXPECT_FALSE(own);
    EXPECT_EQ(field->lineEdit()->text(), "milk");
    QTest::keyClicks(field->lineEdit(), "s");
    EXPECT_EQ(first.value().value_or(""), "milks");

    // A second caller text: the first is left alone and no longer followed.
    ObservableText second(QString("rice"));
    field->setController(&second);
    first.setValue("bread");
    EXPECT_EQ(field->lineEdit()->text(), "rice");
    second.setValue("dal");
    EXPECT_EQ(field->lineEdit()->text(), "dal");
    // No text given on a rebuild keeps the current one.
    field->setController(nullptr);
    EXPECT_EQ(field->controller(), &second);
    delete field;
    EXPECT_EQ(second.value().value_or(""), "dal");  // never the field's to delete
}

// A row wider than the field (the cart's add-customer row with its shortcut
// badge beside a narrow customer field): the list grows to show it whole,
// with no sideways scrolling, and stays inside the window; rows that fit keep
// the field's width.
TEST_F(Search, TheSuggestionListIsAsWideAsItsWidestRowAndStaysInTheWindow) {
    const QString wide = QStringLiteral("Ctrl + Shift + C   Add New Customer, and a little more");
    struct Case {
        const char* what;
        int fieldX;
        bool empty;
    };
    for (const Case& c : {Case{"a wide row at the left", 20, true}, Case{"a wide row at the window's edge", 0, true},
                          Case{"rows that fit", 20, false}}) {
        SCOPED_TRACE(c.what);
        SearchFieldOptions options;
        TypeAheadParam param;
        param.hideOnEmpty = !c.empty;
        param.suggestionsCallback = [&c](QString q) -> QCoro::Task<QVariantList> {
            if (c.empty) co_return QVariantList{};
            co_return QVariantList{q + "-1", q + "-2"};
        };
        param.emptyBuilder = [wide] {
            auto* label = new QLabel(wide);
            label->setContentsMargins(12, 8, 12, 8);
            return label;
        };
        options.typeAhead = param;
        QWidget* root = rootPage();
        auto* field = new SearchField(options, root);
        const int rowWidth = QLabel(wide).sizeHint().width() + 24;
        const int fieldWidth = 160;
        field->setGeometry(c.fieldX == 0 ? root->width() - fieldWidth - 4 : c.fieldX, 10, fieldWidth, 48);
        field->show();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), "98765");
        timers->advance(300);
        QApplication::processEvents();
        QListWidget* box = field->suggestionBox();
        ASSERT_TRUE(box && box->isVisible());
        if (c.empty) {
            EXPECT_GE(box->viewport()->width(), rowWidth) << "the row whole";
        } else {
            EXPECT_EQ(box->width(), fieldWidth) << "the field's width";
        }
        EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
        EXPECT_GE(box->geometry().left(), 0);
        EXPECT_LE(box->geometry().right(), box->parentWidget()->width() - 1) << "inside the window";
        delete field;
    }
}

// Fifty costly rows of which the list shows a few: only the rows in view are
// made when the list opens; the keys and the scroll bar make the others as
// they come into view, a longer row made later widens the list to hold it,
// and Enter takes the row the keys reached, made late or not.
TEST_F(Search, RowsMadeInViewAreMadeAsTheKeysAndTheScrollBarReachThem) {
    int made = 0;
    SearchFieldOptions options;
    TypeAheadParam param;
    param.rowsMadeInView = true;
    param.suggestionsCallback = [](QString q) -> QCoro::Task<QVariantList> {
        QVariantList rows;
        for (int i = 0; i < 50; ++i) rows << QStringLiteral("%1 row %2").arg(q).arg(i);
        // The last row's text is far wider than the field.
        rows.back() = rows.back().toString() + QStringLiteral(" with a name much longer than the field is wide");
        co_return rows;
    };
    param.itemBuilder = [&made](const QVariant& value) -> QWidget* {
        ++made;
        auto* label = new QLabel(value.toString());
        label->setObjectName(QStringLiteral("row"));
        label->setContentsMargins(12, 8, 12, 8);
        return label;
    };
    param.onSelected = [this](const QVariant& v) { chosen = v; };
    options.typeAhead = param;
    QWidget* root = rootPage();
    auto* field = new SearchField(options, root);
    field->setGeometry(20, 10, 200, 48);
    field->show();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "ab");
    timers->advance(300);
    QApplication::processEvents();
    QListWidget* box = field->suggestionBox();
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_EQ(box->count(), 50);

    // Every row in view has its widget, the rows below have none yet.
    const auto rowsInView = [box] {
        std::vector<int> rows;
        for (int i = 0; i < box->count(); ++i)
            if (box->visualItemRect(box->item(i)).intersects(box->viewport()->rect())) rows.push_back(i);
        return rows;
    };
    const auto unmadeInView = [&] {
        int missing = 0;
        for (int i : rowsInView()) missing += box->itemWidget(box->item(i)) == nullptr;
        return missing;
    };
    ASSERT_FALSE(rowsInView().empty());
    EXPECT_EQ(unmadeInView(), 0);
    EXPECT_LT(made, 12) << "the rows in view, not all fifty";
    EXPECT_EQ(box->itemWidget(box->item(49)), nullptr);
    EXPECT_EQ(box->width(), 200) << "as wide as the field while its rows fit";

    // Down into the list and on to row 20: each row reached is made and shown.
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    for (int i = 0; i < 20; ++i) QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(box->currentRow(), 20);
    ASSERT_NE(box->itemWidget(box->item(20)), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(box->itemWidget(box->item(20)))->text(), QStringLiteral("ab row 20"));
    EXPECT_EQ(unmadeInView(), 0);

    // The scroll bar to the end: the long last row is made and the list widens
    // to hold it whole, still inside the window.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QWidget* last = box->itemWidget(box->item(49));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(unmadeInView(), 0);
    ASSERT_LT(last->sizeHint().width() + 40, root->width()) << "the fixture's long row fits the window";
    EXPECT_GT(last->sizeHint().width(), 200);
    EXPECT_GE(box->viewport()->width(), last->sizeHint().width()) << "the long row whole";
    EXPECT_LE(box->geometry().right(), box->parentWidget()->width() - 1) << "inside the window";
    EXPECT_LT(made, 50);

    // Enter takes the row the keys are on.
    box->setCurrentRow(20);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(chosen.toString(), QStringLiteral("ab row 20"));
    delete field;
}

// The keys and the wheel alone, from each end of a page of fifty costly rows:
// wherever they leave the list, every row in view shows its own widget and
// the current row is made; a new answer with fewer rows shows only its own.
TEST_F(Search, RowsMadeInViewFollowEveryKeyAndTheWheelAndANewAnswerKeepsNoOldRow) {
    int rowsAnswered = 50;
    SearchFieldOptions options;
    TypeAheadParam param;
    param.rowsMadeInView = true;
    param.suggestionsCallback = [&rowsAnswered](QString q) -> QCoro::Task<QVariantList> {
        QVariantList rows;
        for (int i = 0; i < rowsAnswered; ++i) rows << QStringLiteral("%1 row %2").arg(q).arg(i);
        co_return rows;
    };
    param.itemBuilder = [](const QVariant& value) -> QWidget* {
        auto* label = new QLabel(value.toString());
        label->setContentsMargins(12, 8, 12, 8);
        return label;
    };
    param.onSelected = [this](const QVariant& v) { chosen = v; };
    options.typeAhead = param;
    auto* field = new SearchField(options, rootPage());
    field->setGeometry(20, 10, 300, 48);
    field->show();
    field->lineEdit()->setFocus();
    const auto ask = [&](const char* text) {
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
        timers->advance(300);
        QApplication::processEvents();
    };
    ask("ab");
    QListWidget* box = field->suggestionBox();
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_EQ(box->count(), 50);
    // Each row in view and the current one with its own value's widget.
    const auto rowsShownAsMade = [box](const QString& query) {
        QString wrong;
        for (int i = 0; i < box->count(); ++i) {
            const bool inView = box->visualItemRect(box->item(i)).intersects(box->viewport()->rect());
            if (!inView && i != box->currentRow()) continue;
            auto* label = qobject_cast<QLabel*>(box->itemWidget(box->item(i)));
            const QString expected = QStringLiteral("%1 row %2").arg(query).arg(i);
            if (!label) wrong += QStringLiteral(" %1 unmade").arg(i);
            else if (label->text() != expected) wrong += QStringLiteral(" %1 shows %2").arg(i).arg(label->text());
            else if (inView && label->geometry().height() < label->sizeHint().height())
                wrong += QStringLiteral(" %1 squeezed").arg(i);
        }
        return wrong;
    };
    const auto wheel = [box](int notches) {
        const QPoint at = box->viewport()->rect().center();
        QWheelEvent event(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box->viewport(), &event);
        QApplication::processEvents();
    };
    struct Case {
        const char* name;
        std::function<void()> move;
        int current;  // -1: the wheel leaves the current row where it was
    };
    const auto keys = [box](std::initializer_list<Qt::Key> pressed) {
        return [box, pressed] {
            for (Qt::Key key : pressed) QTest::keyClick(box, key);
            QApplication::processEvents();
        };
    };
    const std::vector<Case> cases{
        {"End", keys({Qt::Key_End}), 49},
        {"Home from the end", keys({Qt::Key_Home}), 0},
        {"PageDown twice", keys({Qt::Key_PageDown, Qt::Key_PageDown}), -1},
        {"Up from the top stays", keys({Qt::Key_Home, Qt::Key_Up}), 0},
        {"the wheel three notches down", [&] { wheel(3); }, -1},
        {"the wheel to the end", [&] { wheel(60); }, -1},
        {"End then up three", keys({Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}), 46},
    };
    QTest::keyClick(field->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(box->currentRow(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        if (c.current >= 0) EXPECT_EQ(box->currentRow(), c.current);
        EXPECT_EQ(rowsShownAsMade(QStringLiteral("ab")), QString());
    }
    EXPECT_GT(box->verticalScrollBar()->value(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(chosen.toString(), QStringLiteral("ab row 46"));

    // A new answer of three rows, asked while the list stood scrolled down:
    // its three rows, each its own, and nothing of the fifty.
    rowsAnswered = 3;
    ask("abc");
    box = field->suggestionBox();
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(rowsShownAsMade(QStringLiteral("abc")), QString());
    int shownLabels = 0;
    for (QLabel* label : box->findChildren<QLabel*>()) shownLabels += label->isVisible();
    EXPECT_EQ(shownLabels, 3) << "no tile of the old answer is left shown in the list";
    delete field;
}

// Rows whose widgets take the focus themselves (a tile that answers Enter):
// the keys, each sent to the widget in focus as a keyboard sends it, walk
// the list from the field and Enter chooses the row reached, whether the
// rows are made at once or as they come into view.
TEST_F(Search, TheKeysSentToTheFocusWalkFocusableRowsAndEnterChoosesTheRowReached) {
    for (const bool inView : {false, true}) {
        SCOPED_TRACE(inView ? "rows made in view" : "rows made at once");
        chosen = QVariant();
        int tapped = 0;
        SearchFieldOptions options;
        TypeAheadParam param;
        param.rowsMadeInView = inView;
        param.suggestionsCallback = [](QString q) -> QCoro::Task<QVariantList> {
            QVariantList rows;
            for (int i = 0; i < 30; ++i) rows << QStringLiteral("%1 row %2").arg(q).arg(i);
            co_return rows;
        };
        param.itemBuilder = [&tapped](const QVariant& value) -> QWidget* {
            auto* tile = new QLabel(value.toString());
            KeyActivation::enable(tile, [&tapped] { ++tapped; });
            return tile;
        };
        param.onSelected = [this](const QVariant& v) { chosen = v; };
        options.typeAhead = param;
        auto* field = new SearchField(options, rootPage());
        field->setGeometry(20, 10, 300, 48);
        field->show();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), "ab");
        timers->advance(300);
        QApplication::processEvents();
        QListWidget* box = field->suggestionBox();
        ASSERT_TRUE(box && box->isVisible());
        const auto press = [](Qt::Key key) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key);
            QApplication::processEvents();
        };
        for (int i = 0; i < 12; ++i) press(Qt::Key_Down);
        EXPECT_EQ(box->currentRow(), 11);
        EXPECT_EQ(QApplication::focusWidget(), box) << "the list keeps the keys";
        press(Qt::Key_Return);
        EXPECT_EQ(chosen.toString(), QStringLiteral("ab row 11"));
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), field->lineEdit());
        EXPECT_EQ(tapped, 0) << "Enter chose the row, it pressed no tile";
        delete field;
    }
}
