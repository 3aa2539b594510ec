#pragma once
// Drives the chart editor as a user does, from inside a modal script step; shared by the plot window and calculator tests.

#include "platform/RunModal.h"
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

enum EditorPage { pgSeries, pgChart, pg3D, pgAxes };

// The editor as a script step sees it, with what a user does in it.
struct Editor
{
    explicit Editor(QDialog &dialog) : dialog(static_cast<TfmChartEditor &>(dialog)), c(*this->dialog.Controls())
    {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void Page(int page)
    {
        QTabBar *bar = c.pcEditor->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    static void Click(QAbstractButton *button)
    {
        // Check boxes and radio buttons take a click on their indicator.
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    // Types over the field's text; Enter takes it.
    static void Type(QLineEdit *edit, const QString &text, bool enter = true)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }
    static void Choose(QComboBox *box, int index)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    int Ok()
    {
        QTest::mouseClick(c.btOK, Qt::LeftButton);
        return dialog.result();
    }
    int Cancel()
    {
        QTest::mouseClick(c.btCancel, Qt::LeftButton);
        return dialog.result();
    }

    TfmChartEditor &dialog;
    Ui::TfmChartEditor &c;
};

using Step = std::function<int(Editor &)>;

// Opens the editor with `open` and runs `step` in it; true when it was kept.
inline void RunEditor(const std::function<void()> &open, const Step &step)
{
    RunModalScript modal;
    modal.then([&step](QDialog &dialog) {
        Editor editor(dialog);
        return step(editor);
    });
    open();
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("TfmChartEditor")});
}

inline QColor IconColor(const QAbstractButton *button)
{
    return button->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
}
