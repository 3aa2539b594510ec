// GraphProperties (Titles and Legends tabs): title and foot, the series legend and the first colour legend.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphLimits.h"
#include "plot/Plot.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <optional>

using ControlBinding::Indexed;
using ControlBinding::Property;

// Fills and wires the Titles and Legends tabs. The title and foot get the same group of controls
// through one lambda keyed by a pointer to the TPlot member. TitleExit writes the memo's text to
// the title when the memo is left or Enter is pressed. The legend controls act on one box at a
// time: LegendBox picks the colour legend when the type button with id 1 is checked, else the
// series legend, and switching the type refills the controls through FillLegendBox. ConnectLegends
// must run before FillLegendBox or LegendBox, because it creates both button groups they read.
void TfmGraphProperties::FillTitles()
{
    auto &c = *ui_;
    const auto fill = [](const TPlotTitles &title, const TGraphTitle &lines, QPlainTextEdit *memo,
                         QComboBox *alignment, QComboBox *style, QCheckBox *visible) {
        // The text comes from the graph's title lines, one per memo line; alignment, style and
        // visibility come from the plot's title part.
        memo->setPlainText(lines.Lines.join(QLatin1Char('\n')));
        alignment->setCurrentIndex(int(title.Alignment()));
        style->setCurrentIndex(int(title.Style()));
        visible->setChecked(title.Visible());
    };
    fill(*Plot->Title, *Graph->Title, c.mmTitle, c.cbTitleAlignment, c.cbTitleStyle, c.chTitleVisible);
    fill(*Plot->Foot, *Graph->Foot, c.mmFoot, c.cbFootAlignment, c.cbFootStyle, c.chFootVisible);
}

void TfmGraphProperties::ConnectTitles()
{
    auto &c = *ui_;
    // part is a pointer to TPlot's title member, so the same lambda serves Title and Foot and
    // resolves the part at each call.
    const auto titleGroup = [this](std::unique_ptr<TPlotTitles> TPlot::*part, QPlainTextEdit *memo,
                                   QComboBox *alignment, QComboBox *style, QCheckBox *visible,
                                   QPushButton *font) {
        const std::function<TPlotTitles *()> title = Of(part);
        // Typing only raises Changed: the memo is written when it is left or
        // on Enter.
        FlagEachChange(memo);
        const auto exit = [this, part, memo] { TitleExit(*(Plot->*part), memo); };
        Keys(memo, {.enter = exit, .exit = exit, .helpKey = true, .enterPassesOn = true});
        binder_.Choice(alignment, Property(title, &TPlotTitles::Alignment, &TPlotTitles::SetAlignment));
        ControlBinding::TSetting<TTitleStyle> shadow =
            Property(title, &TPlotTitles::Style, &TPlotTitles::SetStyle);
        // The title's new shadow shows at once, before anything is marked.
        if (part == &TPlot::Title)
            shadow.Write = [this, set = shadow.Write](const TTitleStyle &value) {
                set(value);
                // DrawTitleNow does nothing while the graph has no canvas or is busy; otherwise it
                // draws the title and ends the paint.
                Plot->DrawTitleNow();
            };
        // Only the Title's style gets this immediate draw; the Foot's style keeps the plain
        // setter.
        binder_.Choice(style, std::move(shadow));
        binder_.Check(visible, Property(title, &TPlotTitles::Visible, &TPlotTitles::SetVisible));
        binder_.Font(font, Property(title, &TPlotTitles::Font, &TPlotTitles::SetFont));
    };
    titleGroup(&TPlot::Title, c.mmTitle, c.cbTitleAlignment, c.cbTitleStyle, c.chTitleVisible, c.btTitleFont);
    // The foot's font button is the control named btFootVisible.
    titleGroup(&TPlot::Foot, c.mmFoot, c.cbFootAlignment, c.cbFootStyle, c.chFootVisible, c.btFootVisible);
}

void TfmGraphProperties::TitleExit(TPlotTitles &title, QPlainTextEdit *memo)
{
    // Without Changed set, leaving the memo writes nothing.
    if (!Changed)
        return;
    // Each line followed by "#", so that empty lines are kept.
    QString text;
    // For example, the lines "A", "" and "B" become "A##B#".
    for (const QString &line : memo->toPlainText().split(QLatin1Char('\n')))
        text += line + QLatin1Char('#');
    title.SetText(text);
    ApplyIfLive();
}

TPlotLegendBase &TfmGraphProperties::LegendBox() const
{
    // Id 1 is rbColorLegend, which selects the first colour legend; any other id, such as 0 for
    // rbLinesLegend, selects the series legend.
    if (legendType_->checkedId() == 1)
        return *Plot->ColorLegend;
    return *Plot->Legend;
}

void TfmGraphProperties::FillLegendBox()
{
    auto &c = *ui_;
    const TPlotLegendBase &box = LegendBox();
    c.chTransparent->setChecked(box.TransparentBackGround());
    c.chLegendVisible->setChecked(box.Visible());
    c.chFrameVisible->setChecked(box.FrameVisible());
    c.chShadowVisible->setChecked(box.ShadowVisible());
    c.edFrameWidth->setText(QString::number(box.FrameThickness()));
    c.edShadowWidth->setText(QString::number(box.ShadowThickness()));
    // The position buttons carry lsRight, lsLeft, lsBottom and lsTop as ids; a style with no
    // matching button leaves the group's check as it was.
    if (QAbstractButton *position = legendPosition_->button(int(box.Style())))
        position->setChecked(true);
    c.cbFrameStyle->setCurrentIndex(int(box.FrameStyle()));
}

void TfmGraphProperties::ConnectLegends()
{
    auto &c = *ui_;
    // Both groups are children of the dialog, which deletes them with itself.
    legendType_ = new QButtonGroup(this);
    legendType_->addButton(c.rbLinesLegend, 0);
    legendType_->addButton(c.rbColorLegend, 1);
    c.rbLinesLegend->setChecked(true);
    legendPosition_ = new QButtonGroup(this);
    legendPosition_->addButton(c.rbRight, lsRight);
    legendPosition_->addButton(c.rbLeft, lsLeft);
    legendPosition_->addButton(c.rbBottom, lsBottom);
    legendPosition_->addButton(c.rbTop, lsTop);

    connect(legendType_, &QButtonGroup::idToggled, this, Guarded([this](int, bool checked) {
                // idToggled also fires for the button being unchecked; only the newly checked one
                // refills.
                if (!checked)
                    return;
                // Loading is raised around the refill; handlers that test it, PictureChosen among
                // them, return early while it is set.
                Loading = true;
                FillLegendBox();
                Loading = false;
                FillBarStyle();
            }));
    // With no Plot the getter yields null; otherwise it asks LegendBox at each call, so every
    // binding below acts on the legend whose type button is checked at that moment.
    const std::function<TPlotLegendBase *()> box = [this] { return Plot ? &LegendBox() : nullptr; };
    binder_.Check(c.chLegendVisible, Property(box, &TPlotLegendBase::Visible, &TPlotLegendBase::SetVisible));
    binder_.Check(c.chTransparent, Property(box, &TPlotLegendBase::TransparentBackGround,
                                            &TPlotLegendBase::SetTransparentBackGround));
    binder_.Check(c.chShadowVisible,
                  Property(box, &TPlotLegendBase::ShadowVisible, &TPlotLegendBase::SetShadowVisible));
    binder_.Check(c.chFrameVisible,
                  Property(box, &TPlotLegendBase::FrameVisible, &TPlotLegendBase::SetFrameVisible));
    binder_.Group(legendPosition_,
                  Indexed(Property(box, &TPlotLegendBase::Style, &TPlotLegendBase::SetStyle)));
    binder_.Choice(c.cbFrameStyle,
                   Property(box, &TPlotLegendBase::FrameStyle, &TPlotLegendBase::SetFrameStyle));
    binder_.Color(c.bbLegendColor, Property(box, &TPlotLegendBase::Color, &TPlotLegendBase::SetColor));
    binder_.Color(c.bbShadowColor,
                  Property(box, &TPlotLegendBase::ShadowColor, &TPlotLegendBase::SetShadowColor));
    binder_.Color(c.BitBtn2, Property(box, &TPlotLegendBase::FrameColor, &TPlotLegendBase::SetFrameColor));
    binder_.Font(c.bbLegendFont, Property(box, &TPlotLegendBase::Font, &TPlotLegendBase::SetFont));
    // SpeedButton16 and SpeedButton14 step the shadow thickness up and down; SpeedButton15 and
    // SpeedButton13 do the same for the frame thickness.
    connect(c.SpeedButton16, &QToolButton::clicked, this,
            Guarded([this] { StepLegendThickness(ui_->edShadowWidth, true, 1); }));
    connect(c.SpeedButton14, &QToolButton::clicked, this,
            Guarded([this] { StepLegendThickness(ui_->edShadowWidth, true, -1); }));
    connect(c.SpeedButton15, &QToolButton::clicked, this,
            Guarded([this] { StepLegendThickness(ui_->edFrameWidth, false, 1); }));
    connect(c.SpeedButton13, &QToolButton::clicked, this,
            Guarded([this] { StepLegendThickness(ui_->edFrameWidth, false, -1); }));
}

// The thickness arrows write the series legend whichever box is shown.
void TfmGraphProperties::StepLegendThickness(QLineEdit *field, bool shadow, int step)
{
    constexpr int32_t Thinnest = GraphLimits::MinLegendThickness;
    constexpr int32_t Thickest = GraphLimits::MaxLegendThickness;
    // The dialog is disabled during the step, and the scope guard enables it again on every
    // return, the early one included.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    const std::optional<int32_t> read = NumberText::textToInt(field->text());
    if (!read) {
        // Text that is not a number jumps to the limit in the step's direction, and nothing is
        // written to the legend or marked.
        field->setText(QString::number(step > 0 ? Thickest : Thinnest));
        return;
    }
    int32_t thickness = *read;
    // A step is taken only toward the inside of the range: at Thickest an up step leaves the
    // value, while below it 3 becomes 4.
    if ((step > 0 && thickness < Thickest) || (step < 0 && thickness > Thinnest))
        thickness += step;
    field->setText(QString::number(thickness));
    shadow ? Plot->Legend->SetShadowThickness(thickness) : Plot->Legend->SetFrameThickness(thickness);
    MarkChanged();
    ApplyIfLive();
}
