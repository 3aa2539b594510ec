// A plot with one series on a shown form, and the properties dialog opened on it as a user opens it.
#pragma once

#include "PlotTestSupport.h"

#include "ui_GraphProperties.h"

#include "graph/GraphSeries.h"
#include "plot/GraphProperties.h"
#include "platform/Beep.h"
#include "platform/RunModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <string>

class GraphPropertiesTest : public PlotFixture
{
protected:
    using Controls = Ui::TfmGraphProperties;

    void SetUp() override
    {
        PlotFixture::SetUp();
        TGraph &graph = *Plot->Graph();
        auto *series = new TSeries(&graph, clRed, 1, QStringLiteral("s"));
        series->AddPoint(0, QString(), 1, 1);
        series->AddPoint(0, QString(), 2, 4);
        graph.AddLayer(series);
        Form->show();
        Plot->SetOnAfterDraw([this](TGraph *) { ++Paints; });
        Plot->OnAfterChangeProperties = [this](TGraph *) { ++AfterChanges; };
    }

    // Opens the dialog through the plot and runs `step` on it, active.
    void Open(const std::function<void(TfmGraphProperties &, Controls &)> &step)
    {
        RunModalScript modal;
        modal.then([&step](QDialog &dialog) {
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            auto &form = static_cast<TfmGraphProperties &>(dialog);
            step(form, *form.Controls());
            return dialog.result();
        });
        Plot->ShowProperties();
        EXPECT_EQ(modal.pending(), 0);
    }

    // Brings the page of a control to the front, as a user clicks its tab.
    static void ShowPage(QWidget *control)
    {
        QWidget *page = control;
        while (page->parentWidget() && !qobject_cast<QStackedWidget *>(page->parentWidget()))
            page = page->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
            stack->setCurrentWidget(page);
    }
    static void Type(QLineEdit *edit, const QString &text)
    {
        ShowPage(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Clicks as a user does, on the control's page.
    static void Click(QAbstractButton *box)
    {
        ShowPage(box);
        ClickIndicator(box);
    }
    static void Press(QAbstractButton *button)
    {
        ShowPage(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void Enter(QWidget *field) { QTest::keyClick(field, Qt::Key_Return); }
    static void LiveOff(Controls &c) { ClickIndicator(c.cbAutoApply); }
    static void Choose(QComboBox *box, int index)
    {
        ShowPage(box);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // What a field does with what is typed into it, with "Live update" on:
    // typed, then left with Tab, then typed again and ended with Enter.
    struct FieldRule
    {
        QLineEdit *field;
        const char *typed;
        bool beeps;
        int typedPaints;
        bool changed; // after typing
        int leftPaints;
        const char *typedAgain;
        int enterPaints;
    };
    void ExpectFieldRule(TfmGraphProperties &form, const FieldRule &rule)
    {
        QLineEdit *field = rule.field;
        const std::string name = field->objectName().toStdString();
        ShowPage(field);
        field->setFocus();
        form.Changed = false;
        const int beeps = BeepCount();
        int paints = Paints;
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(rule.typed));
        EXPECT_EQ(BeepCount() > beeps, rule.beeps) << name;
        EXPECT_EQ(Paints - paints, rule.typedPaints) << name;
        EXPECT_EQ(form.Changed, rule.changed) << name;
        paints = Paints;
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus()) << name;
        EXPECT_EQ(Paints - paints, rule.leftPaints) << name;
        Type(field, QLatin1String(rule.typedAgain));
        paints = Paints;
        Enter(field);
        EXPECT_EQ(Paints - paints, rule.enterPaints) << name;
    }

    int Paints = 0;
    int AfterChanges = 0;
};
