/*
 * Tests RunModal driven by a RunModalScript. Each RunModal call shows the dialog and takes the
 * next queued step, which acts on the visible dialog through its named children and returns the
 * result. The dialog is hidden afterwards, even when the step throws. shown lists the object name
 * of each dialog met, and a dialog with no step left ends the process with its title in the
 * message.
 */
#include "platform/RunModal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A small dialog of the program's kind: a named edit and OK / Cancel buttons.
class NameDialog : public QDialog
{
public:
    // The object names are what the script steps look up with findChild.
    NameDialog()
    {
        setObjectName("NameDialog");
        setWindowTitle("Set variable");
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName("Edit1");
        auto *ok = new QPushButton("&OK", this);
        ok->setObjectName("btOK");
        auto *cancel = new QPushButton("&Cancel", this);
        cancel->setObjectName("btCancel");
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // OK accepts and Cancel rejects, so d.result() in a step reflects the button clicked.
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    QLineEdit *edit;
};

TEST(RunModal, AScriptActsOnNamedControlsAndAnswers)
{
    RunModalScript script;
    script.then([](QDialog &d) {
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.findChild<QLineEdit *>("Edit1"), "x+1");
        QTest::mouseClick(d.findChild<QPushButton *>("btOK"), Qt::LeftButton);
        return d.result();
    });
    script.then([](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>("btCancel"), Qt::LeftButton);
        return d.result();
    });
    // A step may return a code without touching the dialog.
    script.then([](QDialog &) { return int(mrRetry); });

    NameDialog dialog;
    EXPECT_EQ(RunModal(dialog), mrOk);
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("x+1"));
    EXPECT_FALSE(dialog.isVisible());
    // Rejecting the dialog answers mrCancel.
    EXPECT_EQ(RunModal(dialog), mrCancel) << "a rejected dialog answers Cancel";
    EXPECT_EQ(RunModal(dialog), mrRetry);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(script.shown(), (QStringList{"NameDialog", "NameDialog", "NameDialog"}));
}

TEST(RunModal, TheDialogIsHiddenEvenWhenTheStepThrows)
{
    RunModalScript script;
    script.then([](QDialog &) -> int { throw std::runtime_error("step failed"); });
    NameDialog dialog;
    EXPECT_THROW(RunModal(dialog), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(RunModalDeathTest, AnUnscriptedModalWindowStopsTheRun)
{
    // The threadsafe style runs the death check in a fresh run of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message must contain "no scripted answer" followed later by the dialog's title.
    EXPECT_DEATH(
        {
            NameDialog dialog;
            RunModal(dialog);
        },
        "no scripted answer.*Set variable");
}

} // namespace
