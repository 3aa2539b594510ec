// A plot ready to print: its settings file in the test's folder, the default margins, an A4 portrait page.
#pragma once

#include "PlotTestSupport.h"

#include "graph/Graph.h"
#include "plot/PrintDlg.h"
#include "platform/CommonDialogs.h"

#include <QPrinter>

class PrintFixture : public PlotFixture
{
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        Plot->Graph()->IniFileName = Path(QStringLiteral("plot.ini"));
        PrintMargins() = TPrintMargins{};
        ProgramPrinter().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }
};
