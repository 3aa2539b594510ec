// GraphLayer: TLayer, the base of everything a graph keeps in its layer list and paints in list order.
#include "graph/GraphLayer.h"

#include "graph/Graph.h"
#include "graph/GraphPalettes.h"
#include "graph/GraphUtils.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>

TLayer::TLayer(TGraph *graph) : Graph(graph)
{
    // In a constructor a virtual call reaches only TLayer's version, so a subclass's own menu must
    // be built from its own constructor.
    TLayer::CreatePopupMenu();
}

TLayer::~TLayer() = default;

TColor TLayer::GetColor()
{
    return Color;
}

bool TLayer::UsesX2()
{
    return FUsesX2;
}

void TLayer::SetUsesX2(bool value)
{
    FUsesX2 = value;
}

bool TLayer::UsesY2()
{
    return FUsesY2;
}

void TLayer::SetUsesY2(bool value)
{
    FUsesY2 = value;
}

void TLayer::SetColor(TColor value)
{
    Color = value;
}

long double TLayer::ZMin()
{
    return 0.0L;
}

long double TLayer::ZMax()
{
    return 1.0L;
}

void TLayer::SetVisible(bool value)
{
    Visible = value;
}

bool TLayer::GetVisible()
{
    return Visible;
}

bool TLayer::GetSelected()
{
    return Selected;
}

void TLayer::ClearSelected()
{
    Selected = false;
}

void TLayer::SaveSettings()
{
}

void TLayer::Clear()
{
}

void TLayer::Paint()
{
}

void TLayer::GetExtent(double &xMin, double &xMax, double &yMin, double &yMax)
{
    xMin = yMin = 1e38;
    xMax = yMax = -1e38;
}

int32_t TLayer::ItemCount()
{
    return 1;
}

void TLayer::CreatePopupMenu()
{
    PopupMenu = std::make_unique<QMenu>();
    // Each action is connected with the menu as context, so the connection ends when the menu is
    // freed; the handler receives the action as its sender.
    auto addItem = [this](const QString &caption, const QString &name, void (TLayer::*handler)(QObject *)) {
        QAction *item = PopupMenu->addAction(caption);
        item->setObjectName(name);
        QObject::connect(item, &QAction::triggered, PopupMenu.get(), [this, item, handler] { (this->*handler)(item); });
    };
    addItem(QStringLiteral("&Delete"), QStringLiteral("miErase"), &TLayer::OnDeleteClick);
    addItem(QStringLiteral("&Properties"), QStringLiteral("miProperties"), &TLayer::OnPropertiesClick);
}

void TLayer::OnDeleteClick(QObject * /*sender*/)
{
}

void TLayer::OnPropertiesClick(QObject * /*sender*/)
{
}

void TLayer::SetShaded(bool value)
{
    Shaded = value;
}

void TLayer::SetSaveFlag(bool value)
{
    SaveFlag = value;
}

bool TLayer::GetSaveFlag()
{
    return SaveFlag;
}

void TLayer::HitTest(TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
    // Here nothing is ever hit, and the mouse handlers below clear HitPoint the same way.
    HitPoint = -1;
}

void TLayer::MouseMove(TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
    HitPoint = -1;
}

void TLayer::MouseDown(TMouseButton /*button*/, TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
    HitPoint = -1;
}

void TLayer::MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/)
{
    HitPoint = -1;
}

void TLayer::SetModified(bool value)
{
    Modified = value;
    // Only a change to true reaches the graph; clearing stays on the layer, and a layer without a
    // graph tells no one.
    if (value && Graph)
        Graph->SetModified(true);
}

TColor TLayer::PaletteColor(int32_t index) const
{
    if (index == -2)
        return RGBColor(1, 128, 128);
    if (index == -3)
        return RGBColor(129, 128, 0);
    if (index < 0 || index > 255 || (index == 0 && SkipZero))
        return clWhite;
    return PaletteEntry(Palette, index);
}

void TLayer::SetLevels(double low, double high)
{
    for (int i = 1; i <= 8; ++i) {
        // The step is (high - low) / 7. For example, low 0 and high 70 give levels 70, 60, down to
        // 0, with palette indexes 254, 219, down to 9.
        LevelValue[size_t(i)] = LevelOrZero(high - (i - 1) * (high - low) / 7, (high - low) / 7);
        LevelColorIndex[size_t(i)] = 289 - 35 * i;
    }
    // Level 8 is set to low exactly, whatever the stepped value gave.
    LevelValue[8] = low;
    CutOffHigh = high;
    CutOffLow = low;
}

// A NaN has no place on the scale and stays uncoloured.
int32_t TLayer::LevelIndex(double value) const
{
    // Missing-value marks are checked before NaN and the cut-offs. A value above CutOffHigh always
    // gives -1; one below CutOffLow gives -1 only under CutBelow.
    if (value == MissingValue)
        return -2;
    if (value == -MissingValue)
        return -3;
    if (std::isnan(value) || value > CutOffHigh)
        return -1;
    if (CutBelow && value < CutOffLow)
        return -1;
    return LevelInterpolation(value);
}

int32_t TLayer::LevelInterpolation(double value) const
{
    // Clamped between level 8 and level 1.
    value = std::max(value, LevelValue[8]);
    value = std::min(value, LevelValue[1]);
    size_t t = 2;
    // Finds the first level from 2 on that is at or below the value, stopping at 8; the level
    // above it is t - 1.
    while (t < 8 && !(value >= LevelValue[t]))
        ++t;
    const double upper = LevelValue[t - 1], lower = LevelValue[t];
    // Two equal levels would divide by zero, so the lower level's index is used.
    if (lower == upper)
        return LevelColorIndex[t];
    // With levels 70 and 60 and indexes 254 and 219, the value 65 gives 0.5 * 35 + 219 = 236.5
    // before RoundPixel.
    const double index = (value - lower) / (upper - lower) * (LevelColorIndex[t - 1] - LevelColorIndex[t])
                         + LevelColorIndex[t];
    return RoundPixel(index);
}
