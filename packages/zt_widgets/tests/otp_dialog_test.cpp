/*
 * Drives a dialog that collects a one-time code, one digit to a box. With an expected code given,
 * a full match closes the dialog and hands back the code, while a partial or wrong entry sets a
 * local error and keeps it open. Without one, the submit button passes the entry to the caller,
 * who reports errors and progress through observables. Events are processed after opening, so that
 * focus and labels are settled before the boxes are used.
 */
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/dialogs/otp_dialog.h"

using namespace zt_widgets;

namespace {
class Otp : public zt_widgets::testing::WidgetsFixture {
protected:
    OtpFields* otpFields() { return find<OtpFields>("otp_fields"); }
    // A hidden label counts as no error, whatever text it still holds.
    QString otpLocalError() {
        auto* label = find<QLabel>("otpLocalError");
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Goes through the system clipboard and the box's own paste(), so the text arrives whole
    // instead of as single key presses.
    void otpPaste(QLineEdit* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box->setFocus();
        box->paste();
    }
};
}  // namespace

TEST_F(Otp, PastingFillsEveryBoxAndSubmits) {
    auto shown = OtpDialog::show(rootPage(), "9876543210", nullptr, {.otp = "1234"});
    QApplication::processEvents();
    OtpFields* fields = otpFields();
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fieldCount(), 4);
    EXPECT_TRUE(fields->box(0)->hasFocus()) << "the first box takes the focus";
    EXPECT_EQ(find<QLabel>("otpSentTo")->text(), "An OTP has been sent to 9876543210");
    // The space is dropped and the four digits spread over the boxes. They match the expected
    // code, so the result arrives without a click on submit.
    otpPaste(fields->box(0), "12 34");
    EXPECT_EQ(zt_testing::await(std::move(shown)), std::optional<QString>("1234"));
}

TEST_F(Otp, WrongLastDigitKeepsTheDialogOpen) {
    auto shown = OtpDialog::show(rootPage(), "9876543210", nullptr, {.otp = "1234"});
    QApplication::processEvents();
    OtpFields* fields = otpFields();
    QTest::keyClicks(fields->box(0), "1");
    EXPECT_TRUE(fields->box(1)->hasFocus());
    EXPECT_EQ(otpLocalError(), "Please enter all digits");
    QTest::keyClicks(fields->box(1), "2");
    QTest::keyClicks(fields->box(2), "x");  // letters are refused
    EXPECT_EQ(fields->box(2)->text(), "");
    QTest::keyClicks(fields->box(2), "3");
    QTest::keyClicks(fields->box(3), "5");
    EXPECT_EQ(otpLocalError(), "Please enter valid OTP");
    // The root page and the dialog make two routes, so the wrong code has not closed it.
    // Dismissing then completes the result with no value.
    EXPECT_EQ(navigator->routes().size(), 2u);
    QTest::mouseClick(find<QPushButton>("otpDismiss"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(shown)));
}

TEST_F(Otp, BackspaceRulesAndPartialPaste) {
    OtpDialog::open(rootPage(), "1", nullptr, {.otp = "1234"});
    QApplication::processEvents();
    OtpFields* fields = otpFields();
    // The paste starts at the second box and fills to the last, which leaves the first one empty.
    otpPaste(fields->box(1), "234");
    EXPECT_EQ(fields->code(), "234");
    EXPECT_TRUE(fields->box(0)->hasFocus()) << "focus on the first empty box";
    EXPECT_EQ(otpLocalError(), "Please enter all digits");

    fields->box(3)->setFocus();
    QTest::keyClick(fields->box(3), Qt::Key_Backspace);
    EXPECT_EQ(fields->box(3)->text(), "") << "a box with a digit is cleared";
    EXPECT_TRUE(fields->box(3)->hasFocus());
    QTest::keyClick(fields->box(3), Qt::Key_Backspace);
    EXPECT_EQ(fields->box(2)->text(), "") << "an empty box clears the one to its left";
    EXPECT_TRUE(fields->box(2)->hasFocus());
    fields->box(0)->setFocus();
    // There is nothing to the left of the first box, so this changes nothing. The code went from
    // 234 to 23 and then to 2 in the steps above.
    QTest::keyClick(fields->box(0), Qt::Key_Backspace);
    EXPECT_EQ(fields->code(), "2");
    EXPECT_EQ(otpLocalError(), "Please enter all digits");
}

TEST_F(Otp, ServerCheckedCodeGoesToTheCallerAndItsErrorClearsOnEdit) {
    // The dialog receives the addresses of these two observables, so they are declared before it
    // and the route is popped while they still exist.
    ObservableText serverError;
    ObservableFlag submitting;
    QStringList handed;
    QWidget* view = OtpDialog::open(rootPage(), "", nullptr,
                                    {.message = QString(),
                                     .numberOfFields = 6,
                                     .error = "Too many tries",
                                     .otpErrorMessage = &serverError,
                                     .autoSubmitOnComplete = false,
                                     .isSubmitting = &submitting,
                                     .onSubmitTap = [&](const QString& c) { handed << c; }});
    QApplication::processEvents();
    EXPECT_EQ(find<QLabel>("otpSentTo")->text(), "") << "an empty message replaces the sent-to line";
    EXPECT_EQ(find<QLabel>("otpGivenError")->text(), "Too many tries");
    EXPECT_EQ(otpLocalError(), "Too many tries");
    QTest::mouseClick(find<QPushButton>("otpSubmit"), Qt::LeftButton);
    EXPECT_EQ(handed, QStringList{""}) << "an empty code too goes to the caller";
    serverError.setValue("Wrong code");
    QTest::keyClicks(otpFields()->box(0), "4");
    EXPECT_FALSE(serverError.value()) << "an edit clears the caller's error";
    // While the caller is busy, the progress widget takes the place of the submit button, and the
    // flag alone does not close the dialog.
    submitting.setValue(true);
    EXPECT_TRUE(find<QPushButton>("otpSubmit")->isHidden());
    EXPECT_FALSE(find<QWidget>("otpSubmitting")->isHidden());
    EXPECT_EQ(navigator->routes().size(), 2u);
    zt_core::AppNavigator::pop(view, QString("done"));
}
