// GraphProperties (Color Map tab): palette, quality, transparency and cut-off values of a shaded contour layer.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "graph/GraphLimits.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace {

constexpr int PaletteBands = 110;

} // namespace

// Shows the wait cursor while the whole graph is drawn, then clears Changed, since what was
// changed is now painted.
void TfmGraphProperties::RedrawNow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Graph->Draw();
    QApplication::restoreOverrideCursor();
    Changed = false;
}

// Splits the label into 110 bands whose edges are i * width / 110 in integers, so the bands cover
// the full width without gaps; at 220 pixels each band is 2 wide. Palette indices 10, 12 and on up
// to 228 are sampled. Without a contour layer the bar is plain white.
void TfmGraphProperties::DrawPaletteBar()
{
    QLabel *image = ui_->Image1;
    const int width = image->width();
    QPixmap bar(width, image->height());
    bar.fill(Qt::white);
    if (Contour) {
        QPainter painter(&bar);
        for (int i = 0; i < PaletteBands; ++i) {
            const int left = i * width / PaletteBands;
            const int right = (i + 1) * width / PaletteBands;
            painter.fillRect(left, 0, right - left, bar.height(), ColorToQColor(Contour->PaletteColor(10 + 2 * i)));
        }
    }
    image->setPixmap(bar);
}

// Needs a contour layer. Quality 1 to 5 maps to buttons 0 to 4; a quality outside that has no
// button and leaves the group as it was.
void TfmGraphProperties::FillColorMap()
{
    auto &c = *ui_;
    TContour &layer = *Contour;
    c.cbTransparent->setChecked(layer.Transparent);
    c.edHiColor->setText(FloatText(layer.CutOffHigh, 7));
    c.edLoColor->setText(FloatText(layer.CutOffLow, 7));
    c.ckHiColor->setChecked(layer.CutAbove);
    c.ckLoColor->setChecked(layer.CutBelow);
    c.pnHiColor->setText(FloatText(double(layer.ZMax()), 7));
    c.pnLoColor->setText(FloatText(double(layer.ZMin()), 7));
    if (QAbstractButton *quality = quality_->button(layer.Quality - 1))
        quality->setChecked(true);
    DrawPaletteBar();
}

void TfmGraphProperties::ConnectColorMap()
{
    auto &c = *ui_;
    // Button ids are the group indices: quality id is Quality - 1, and palette id is the palette
    // number itself.
    quality_ = new QButtonGroup(this);
    QRadioButton *qualities[] = {c.rbQuality0, c.rbQuality1, c.rbQuality2, c.rbQuality3, c.rbQuality4};
    for (int i = 0; i < 5; ++i)
        quality_->addButton(qualities[i], i);
    palette_ = new QButtonGroup(this);
    QRadioButton *palettes[] = {c.rbPalette0, c.rbPalette1, c.rbPalette2, c.rbPalette3,
                                c.rbPalette4, c.rbPalette5, c.rbPalette6, c.rbPalette7};
    for (int i = 0; i < 8; ++i)
        palette_->addButton(palettes[i], i);
    // idToggled fires for the button switched off as well; only the one switched on is acted on.
    // While the form fills its controls, the bar follows but the graph is not painted.
    connect(palette_, &QButtonGroup::idToggled, this, Guarded([this](int id, bool on) {
                if (!on || !Contour)
                    return;
                Contour->Palette = id;
                DrawPaletteBar();
                if (!Loading)
                    RedrawNow();
            }));
    // A quality shows at once.
    binder_.Group(quality_,
                  {[this]() -> std::optional<int> {
                       // Without a contour layer there is nothing to show, and the group keeps its
                       // state.
                       return Contour ? std::optional<int>(Contour->Quality - 1) : std::nullopt;
                   },
                   [this](const int &id) { Contour->Quality = id + 1; }},
                  [this] { RedrawNow(); }, Writing());
    // The cut-off values are read by the tab's "Apply", which paints them:
    // ticking a box only enables its field and raises Changed, also while
    // the form fills its controls; typing only filters and raises Changed,
    // without a range test.
    constexpr double Huge = GraphLimits::MaxAxisValue;
    // The low and high cut-off pairs are set up alike, each with a box and a field limited to 0
    // through MaxAxisValue.
    for (const auto &[box, field] : {std::pair{c.ckLoColor, RealField{c.edLoColor, "Low Color", 0, Huge}},
                                     std::pair{c.ckHiColor, RealField{c.edHiColor, "Hi Color", 0, Huge}}}) {
        binder_.Check(box, ControlBinding::Writes<bool>([edit = field.edit](bool on) {
                          edit->setEnabled(on);
                      }),
                      [this] { Changed = true; }, Always());
        FilterOnly(field);
        FlagEachChange(field.edit);
    }
    // StrToFloat may throw on a bad text before either value is stored, leaving the layer
    // unchanged. The graph is painted only when something was changed since the last paint.
    connect(c.Button2, &QPushButton::clicked, this, Guarded([this] {
                if (!Contour)
                    return;
                // Both fields are read before anything is stored.
                const double high = NumberText::StrToFloat(ui_->edHiColor->text());
                const double low = NumberText::StrToFloat(ui_->edLoColor->text());
                Contour->CutOffHigh = high;
                Contour->CutOffLow = low;
                Contour->CutAbove = ui_->ckHiColor->isChecked();
                Contour->CutBelow = ui_->ckLoColor->isChecked();
                if (Changed)
                    RedrawNow();
            }));
    // The box writes Transparent in the layer directly, and nothing while there is no layer.
    binder_.Check(c.cbTransparent,
                  ControlBinding::At<bool>([this] { return Contour ? &Contour->Transparent : nullptr; }));
}
