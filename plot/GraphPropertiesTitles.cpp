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

void TfmGraphProperties::FillTitles()
{
    auto &c = *ui_;
    const auto fill = [](const TPlotTitles &title, const TGraphTitle &lines, QPlainTextEdit *memo,
                         QComboBox *alignment, QComboBox *style, QCheckBox *visible) {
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
    const auto titleGroup = [this](std::unique_ptr<TPlotTitles> TPlot::*title, QPlainTextEdit *memo,
                                   QComboBox *alignment, QCheckBox *visible, QPushButton *font) {
        // Typing only raises Changed: the memo is written when it is left or
        // on Enter.
        FlagEachChange(memo);
        const auto exit = [this, title, memo] { TitleExit(*(Plot->*title), memo); };
        Keys(memo, {.enter = exit, .exit = exit, .helpKey = true, .enterPassesOn = true});
        connect(alignment, &QComboBox::activated, this, Guarded([this, title](int index) {
                    Edit([&] { (Plot->*title)->SetAlignment(TAlignment(index)); });
                }));
        connect(visible, &QCheckBox::toggled, this,
                Guarded([this, title](bool on) { Edit([&] { (Plot->*title)->SetVisible(on); }); }));
        connect(font, &QPushButton::clicked, this, Guarded([this, title] {
                    TCanvasFont chosen = (Plot->*title)->Font();
                    if (PickFont(chosen))
                        Edit([&] { (Plot->*title)->SetFont(chosen); });
                }));
    };
    titleGroup(&TPlot::Title, c.mmTitle, c.cbTitleAlignment, c.chTitleVisible, c.btTitleFont);
    titleGroup(&TPlot::Foot, c.mmFoot, c.cbFootAlignment, c.chFootVisible, c.btFootVisible);
    connect(c.cbTitleStyle, &QComboBox::activated, this, Guarded([this](int index) {
                if (Loading)
                    return;
                // The new shadow shows at once, before anything is marked.
                Plot->Title->SetStyle(TTitleStyle(index));
                Plot->DrawTitleNow();
                MarkChanged();
                ApplyIfLive();
            }));
    connect(c.cbFootStyle, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { Plot->Foot->SetStyle(TTitleStyle(index)); });
            }));
}

void TfmGraphProperties::TitleExit(TPlotTitles &title, QPlainTextEdit *memo)
{
    if (!Changed)
        return;
    // Each line followed by "#", so that empty lines are kept.
    QString text;
    for (const QString &line : memo->toPlainText().split(QLatin1Char('\n')))
        text += line + QLatin1Char('#');
    title.SetText(text);
    ApplyIfLive();
}

TPlotLegendBase &TfmGraphProperties::LegendBox() const
{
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
    if (QAbstractButton *position = legendPosition_->button(int(box.Style())))
        position->setChecked(true);
    c.cbFrameStyle->setCurrentIndex(int(box.FrameStyle()));
}

void TfmGraphProperties::ConnectLegends()
{
    auto &c = *ui_;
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
                if (!checked)
                    return;
                Loading = true;
                FillLegendBox();
                Loading = false;
                FillBarStyle();
            }));
    connect(c.chLegendVisible, &QCheckBox::toggled, this,
            Guarded([this](bool on) { Edit([&] { LegendBox().SetVisible(on); }); }));
    connect(c.chTransparent, &QCheckBox::toggled, this,
            Guarded([this](bool on) { Edit([&] { LegendBox().SetTransparentBackGround(on); }); }));
    connect(c.chShadowVisible, &QCheckBox::toggled, this,
            Guarded([this](bool on) { Edit([&] { LegendBox().SetShadowVisible(on); }); }));
    connect(c.chFrameVisible, &QCheckBox::toggled, this,
            Guarded([this](bool on) { Edit([&] { LegendBox().SetFrameVisible(on); }); }));
    connect(legendPosition_, &QButtonGroup::idToggled, this, Guarded([this](int id, bool checked) {
                if (checked)
                    Edit([&] { LegendBox().SetStyle(TLegendStyle(id)); });
            }));
    connect(c.cbFrameStyle, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { LegendBox().SetFrameStyle(TPenStyle(index)); });
            }));
    const auto colorButton = [this](QPushButton *button, TColor (TPlotLegendBase::*get)() const,
                                    void (TPlotLegendBase::*set)(TColor)) {
        connect(button, &QPushButton::clicked, this, Guarded([this, get, set] {
                    TColor color = (LegendBox().*get)();
                    if (PickColor(color))
                        Edit([&] { (LegendBox().*set)(color); });
                }));
    };
    colorButton(c.bbLegendColor, &TPlotLegendBase::Color, &TPlotLegendBase::SetColor);
    colorButton(c.bbShadowColor, &TPlotLegendBase::ShadowColor, &TPlotLegendBase::SetShadowColor);
    colorButton(c.BitBtn2, &TPlotLegendBase::FrameColor, &TPlotLegendBase::SetFrameColor);
    connect(c.bbLegendFont, &QPushButton::clicked, this, Guarded([this] {
                TCanvasFont font = LegendBox().Font();
                if (PickFont(font))
                    Edit([&] { LegendBox().SetFont(font); });
            }));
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
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    const std::optional<int32_t> read = NumberText::textToInt(field->text());
    if (!read) {
        field->setText(QString::number(step > 0 ? Thickest : Thinnest));
        return;
    }
    int32_t thickness = *read;
    if ((step > 0 && thickness < Thickest) || (step < 0 && thickness > Thinnest))
        thickness += step;
    field->setText(QString::number(thickness));
    shadow ? Plot->Legend->SetShadowThickness(thickness) : Plot->Legend->SetFrameThickness(thickness);
    MarkChanged();
    ApplyIfLive();
}
