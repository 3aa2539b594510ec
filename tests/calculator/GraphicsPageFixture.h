#pragma once

// The main window's Graphics page driven as a user does: the function typed
// into the input line, a plot kind chosen, the fields typed over, OK pressed.

#include "CalcWindowFixture.h"

#include <QTabWidget>

class GraphicsPageTest : public CalcWindowTest
{
protected:
    // Shows the Graphics page with a plot kind chosen: 0 f(x), 1 contour,
    // 2 colour shading, 3 surface, 4 polar. Choosing sets the step counts.
    void OpenGraphics(int kind)
    {
        Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
        Group("rgPlot")->setItemIndex(kind);
    }

    // Types a text over an edit's whole content.
    void Type(const char *name, const QString &text)
    {
        auto *edit = Find<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void TypeInput(const QString &text)
    {
        Find<QTabWidget>("pcCalc")->setCurrentIndex(0);
        Type("Edit1", text);
    }

    void ClickOK() { QTest::mouseClick(Find<QPushButton>("bbOK"), Qt::LeftButton); }
};
