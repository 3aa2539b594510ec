#pragma once

// The plotting library's shared vocabulary: colours, rectangles, world
// coordinates, the enumerations every graph unit uses, and the defaults of the
// three print logos.

#include "platform/Color.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

// Colour names of the class library. Values with the top bit set are
// system-colour tokens (0x80000000 + the system colour's index), resolved when
// drawn.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System-colour tokens: the flag (platform/Color.h) plus the index of the system colour.
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

// A pixel rectangle; Right and Bottom lie just outside it, as the canvas draws.
struct TRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect &) const = default;
};

struct TPoint
{
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint &) const = default;
};

// A rectangle in world coordinates (X1 = XMin, Y1 = YMin, X2 = XMax, Y2 = YMax).
struct TRealRect
{
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    bool operator==(const TRealRect &) const = default;
};

struct TRealPoint
{
    double X = 0;
    double Y = 0;
    bool operator==(const TRealPoint &) const = default;
};

// The marker of a missing or unset value: a grid point without a value (its
// negative marks a second kind), a series look-up that finds nothing, an
// axis bound taken from the data.
constexpr double MissingValue = 1234321.0;

enum TAxisLabelsStyle : uint8_t { asFloat, asDate, asInteger };
enum TAxisLabelsDirection : uint8_t { ldHorizontal, ldVertical };
enum TAxisLocation : uint8_t { alOutside, alInside };
enum TBarStyle : uint8_t { bsClustered, bsZOrdered, bsStacked, bs100Stacked };
enum TGradientStyle : uint8_t { gsNone, gsLeftRight, gsTopBottom };
enum TInfoPosition : uint8_t { ipRightTop, ipTopCenter, ipLeftTop, ipRightBottom, ipBottomCenter, ipLeftBottom };
enum TInfoStyle : uint8_t { isRoundRect, isRectangle, isNoBubble };
enum TLegendStyle : uint8_t { lsRight, lsLeft, lsBottom, lsTop, lsInside };
enum TPictureStyle : uint8_t { psStretch, psFix, psTile, psAsIsInside };
enum TPopupMenuItem : uint8_t { piProperties, piCopyToClipboard, piPrint, piSaveAs, piHelp, piZoomIn, piZoomOut };
enum TTitleStyle : uint8_t { tsNormal, tsLowered, tsRaised };
enum TTicksDirection : uint8_t { tdOut, tdIN };
enum TZoomStyle : uint8_t { zsIn, zsOut };

// A set of popup items, one bit per item, bit 0 = piProperties.
class TPopupMenuItems
{
public:
    constexpr TPopupMenuItems() = default;
    constexpr TPopupMenuItems(std::initializer_list<TPopupMenuItem> items)
    {
        for (TPopupMenuItem item : items)
            Include(item);
    }
    static constexpr TPopupMenuItems FromBits(uint8_t bits)
    {
        TPopupMenuItems s;
        s.FBits = bits & 0x7F;
        return s;
    }
    constexpr bool Contains(TPopupMenuItem item) const { return (FBits >> item) & 1u; }
    constexpr void Include(TPopupMenuItem item) { FBits = uint8_t(FBits | (1u << item)); }
    constexpr void Exclude(TPopupMenuItem item) { FBits = uint8_t(FBits & ~(1u << item)); }
    constexpr uint8_t Bits() const { return FBits; }
    constexpr bool operator==(const TPopupMenuItems &) const = default;

private:
    uint8_t FBits = 0;
};

class TGraph;
class TLayer;
using TGraphEvent = std::function<void(TGraph *)>;
using TGraphDeleteEvent = std::function<void(TLayer *)>;

// Defaults of the three print logos. The main window fills the system logo
// with the program's name, authors and years at start.
struct TSystemLogoDefaults
{
    QString Lines[6];
    QString ImageFile; // relative to the program folder
    QString FontName;
    int32_t FontSize = 0;
    QString FontStyle; // any of the letters "B", "I", "U"
    int32_t Justification = 0;
};

struct TProjectLogoDefaults
{
    QString Lines[6];
    QString ImageFile;
    QString FontName;
    int32_t FontSize = 0;
    QString FontStyle;
    int32_t Justification = 0;
    int32_t FontColor = 0;
};

struct TOwnerLogoDefaults
{
    QString Lines[6];
    QString ImageFile;
    QString FontName;
    int32_t FontSize = 0;
    int32_t FontColor = 0;
    QString FontStyle;
    int32_t Justification = 0;
};

extern TSystemLogoDefaults SystemLogoDefaults;
extern TProjectLogoDefaults ProjectLogoDefaults;
extern TOwnerLogoDefaults OwnerLogoDefaults;

// Puts the three records back to their stored values.
void ResetLogoDefaults();

// The program folder the logo image names are relative to.
QString GraphProgramDir();
