#pragma once

// A main window started on a temporary data folder, driven as a user would.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

#include "calculator/Rescu.h"
#include "controls/ZarvoTrctrls.h"
#include "engine/NlxMain.h"
#include "platform/DataFolder.h"
#include "platform/MessageDlg.h"
#include "platform/RxControls.h"
#include "platform/TextListBox.h"

class CalcWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        DataFolder::SetProgramDir(Dir.path());
        ResetEngineState();
    }

    void TearDown() override
    {
        Windows.reset();
        DataFolder::SetProgramDir(QString());
        ResetEngineState();
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }

    // A click (or a double click) on a row of a list the user sees.
    static void ClickRow(TTextListBox *list, int row, bool twice = false)
    {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    void WriteFile(const QString &name, const QByteArray &content) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray ReadFile(const QString &name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program's windows; boxes shown meanwhile go to `script`.
    void Start()
    {
        Windows = std::make_unique<TProgramWindows>();
        Calc = fmCalc;
    }

    void StartShown()
    {
        Start();
        Calc->show();
        QApplication::processEvents();
    }

    // The assistant looks at the caret a moment after each key: its timer's
    // tick is awaited however busy the machine is.
    void WaitForAssistantTick() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Calc->Timer1().isActive(); }, 10000))
            << "the assistant's timer never ticked";
    }

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *w = Calc->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QLineEdit *Edit1() const { return Find<QLineEdit>("Edit1"); }
    QLineEdit *Edit2() const { return Find<QLineEdit>("Edit2"); }
    QComboBox *History() const { return Find<QComboBox>("cbHistory"); }
    QComboBox *Results() const { return Find<QComboBox>("cbResults"); }
    TZarvoRadioGroup *Group(const char *name) const { return Find<TZarvoRadioGroup>(name); }

    QStringList TapeLines() const
    {
        const QString text = Find<QPlainTextEdit>("mmTape")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // Types a line into the empty input line and presses Enter.
    void Enter(const QString &text)
    {
        QLineEdit *edit = Edit1();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The input line plotted as a user plots it: typed on the Calculator
    // page, the kind chosen on the Graphics page, OK pressed.
    void Plot(int kind, const QString &input)
    {
        Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
        QLineEdit *edit = Edit1();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, input);
        Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
        Group("rgPlot")->setItemIndex(kind);
        QTest::mouseClick(Find<QPushButton>("bbOK"), Qt::LeftButton);
    }

    QTemporaryDir Dir;
    std::unique_ptr<TProgramWindows> Windows;
    TfmCalc *Calc = nullptr;
};
