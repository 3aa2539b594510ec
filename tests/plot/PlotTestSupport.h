// A plot on a form for plot tests, with its settings file in a temporary folder.
#pragma once

#include "plot/Plot.h"

#include "platform/DataFolder.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// A click on a check box or radio button's indicator, where a user clicks:
// the middle of a stretched box may lie beyond its caption.
inline void ClickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class PlotFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        DataFolder::SetProgramDir(Dir.path());
        Form = std::make_unique<QWidget>();
        Form->setObjectName(QStringLiteral("fmPlot2D"));
        Form->resize(400, 300);
        Plot = new TPlot(Form.get());
        Plot->setObjectName(QStringLiteral("Chart"));
        Plot->setGeometry(0, 0, 400, 300);
    }
    void TearDown() override
    {
        Form.reset();
        DataFolder::SetProgramDir(QString());
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }

    QTemporaryDir Dir;
    std::unique_ptr<QWidget> Form;
    TPlot *Plot = nullptr;
};
