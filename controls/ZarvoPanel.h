#pragma once

// A container that paints, from the outside in, a border, an outer bevel, an
// inner bevel and a wallpaper, each on its own set of sides (a set may name
// sides relative to the panel's alignment). Aligned children are laid out in
// what the frames leave free, and the panel can move and resize its children
// in proportion when it is resized.
//
// System colours map onto the panel's palette: button face = Button, shadow =
// Dark, highlight = Light, dark 3D shadow = Shadow, 3D light = Midlight.

#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/EnumSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Bit 0 .. 9 of TPanelSides, in this order.
enum class TPanelSide : uint16_t {
    psLeft,
    psRight,
    psTop,
    psBottom,
    psAlign,
    psAlignOpposite,
    psNonAlignFirst,
    psNonAlignLast,
    psNonAlignPrev,
    psNonAlignNext
};

using TPanelSides = EnumSet<TPanelSide>;

// The four fixed sides, the default of every frame.
inline constexpr TPanelSides FixedPanelSides = {TPanelSide::psLeft, TPanelSide::psRight,
                                                TPanelSide::psTop, TPanelSide::psBottom};

// The fixed sides a set stands for on a panel with the given alignment.
TPanelSides TranslateSides(TPanelSides Sides, TAlign Align);

enum class TPanelBorderStyle { bsNone, bsLowered, bsRaised, bsRound, bsFlat };
enum class TPanelBevelStyle {
    bvNone,
    bvLowered,
    bvRaised,
    bvGroove,
    bvBump,
    bvFlatHiLight,
    bvFlatShadow,
    bvFlatDkShadow
};
enum class TPanelWallpaperStyle { wpNone, wpCenter, wpStretch, wpTile };

// Assigning a property object from an object of another class.
class EPanelAssignError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Base of the panel's property objects: a change notification that the
// owning panel sets, called after every effective change.
class TPanelPersistent
{
public:
    virtual ~TPanelPersistent() = default;

    std::function<void(TPanelPersistent *Sender)> OnChange;

    // Copies every field from an object of the same class and notifies once;
    // throws EPanelAssignError ("Cannot assign a <source> to a <target>") for
    // any other class, leaving this object as it was.
    virtual void Assign(const TPanelPersistent &Source);
    virtual const char *ClassName() const = 0;

protected:
    TPanelPersistent() = default;
    TPanelPersistent(const TPanelPersistent &) = default;
    TPanelPersistent &operator=(const TPanelPersistent &) = default;

    void Changed();
    // Stores a new value and notifies; an equal value changes nothing.
    template <typename T>
    void SetField(T &Field, const T &Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    [[noreturn]] void AssignError(const TPanelPersistent &Source) const;
};

class TPanelBorder : public TPanelPersistent
{
public:
    TPanelSides Sides() const { return FSides; }
    void setSides(TPanelSides Value);
    TPanelBorderStyle Style() const { return FStyle; }
    void setStyle(TPanelBorderStyle Value);

    // Width taken off every side in the set.
    int Width() const;

    void Assign(const TPanelPersistent &Source) override;
    const char *ClassName() const override { return "TPanelBorder"; }

    // Paints the border inside Rect on the given (already translated) sides.
    void Draw(QPainter &Canvas, const QRect &Rect, TPanelSides Sides, const QPalette &Colors) const;
    // Moves each of those sides of Rect inwards by the border's width.
    void AdjustRect(QRect &Rect, TPanelSides Sides) const;

private:
    TPanelSides FSides = FixedPanelSides;
    TPanelBorderStyle FStyle = TPanelBorderStyle::bsNone;
};

class TPanelBevel : public TPanelPersistent
{
public:
    TPanelSides Sides() const { return FSides; }
    void setSides(TPanelSides Value);
    TPanelBevelStyle Style() const { return FStyle; }
    void setStyle(TPanelBevelStyle Value);
    // 1 .. 2147483647 (clamped).
    int Depth() const { return FDepth; }
    void setDepth(int Value);
    // 0 .. 2147483647 (clamped).
    int SpaceOuter() const { return FSpaceOuter; }
    void setSpaceOuter(int Value);
    int SpaceInner() const { return FSpaceInner; }
    void setSpaceInner(int Value);

    // The frame's own width (without the spaces).
    int FrameWidth() const;

    void Assign(const TPanelPersistent &Source) override;
    const char *ClassName() const override { return "TPanelBevel"; }

    void Draw(QPainter &Canvas, const QRect &Rect, TPanelSides Sides, const QPalette &Colors) const;
    // Frame width + SpaceOuter + SpaceInner off every side in the set (the
    // spaces count with bvNone too).
    void AdjustRect(QRect &Rect, TPanelSides Sides) const;

private:
    TPanelSides FSides = FixedPanelSides;
    TPanelBevelStyle FStyle = TPanelBevelStyle::bvNone;
    int FDepth = 1;
    int FSpaceOuter = 0;
    int FSpaceInner = 0;
};

class TPanelWallpaper : public TPanelPersistent
{
public:
    const QImage &Bitmap() const { return FBitmap; }
    // Copies the picture and always notifies.
    void setBitmap(const QImage &Value);
    TPanelWallpaperStyle Style() const { return FStyle; }
    void setStyle(TPanelWallpaperStyle Value);

    void Assign(const TPanelPersistent &Source) override;
    const char *ClassName() const override { return "TPanelWallpaper"; }

    // Fills Rect (and nothing outside it) with the picture and Color.
    void Draw(QPainter &Canvas, const QRect &Rect, const QColor &Color) const;

private:
    QImage FBitmap;
    TPanelWallpaperStyle FStyle = TPanelWallpaperStyle::wpTile;
};

// Left, top, width and height of a child when it was recorded.
struct TChildBoundsRecord
{
    QPointer<QWidget> Child;
    QRect Bounds;
};

class TCustomSimplePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomSimplePanel(QWidget *Parent = nullptr);

    TAlign Align() const { return FAlign; }
    void setAlign(TAlign Value);

    // The panel's colour: its palette's Window, the parent's unless set.
    QColor Color() const;
    void setColor(const QColor &Value);
    bool ParentColor() const { return !FOwnColor; }
    // On: drops the panel's own palette, so it follows its parent's again.
    void setParentColor(bool Value);

    // Realigning places the children that have an alignment and gives a Qt
    // layout on the panel the inner rectangle (as contents margins).
    virtual void UpdateLayout(bool Realign);
    virtual void GetInnerRect(QRect &Rect) const;
    // Resizes the panel so that its inner rectangle gets this size.
    virtual void SetInnerSize(int Width, int Height);

    // Loading ends at the first show, or earlier by a call of Loaded() once
    // the children are in place. Until then position changes run no resize
    // step and new children are not recorded.
    bool Loading() const { return FLoading; }
    virtual void Loaded();

signals:
    void OnResize();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void moveEvent(QMoveEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

    // Runs after every position change outside loading.
    virtual void ResizeStep();
    // Places the children that have an alignment inside the inner rectangle.
    void AlignControls();

private:
    void RequestParentAlign();

    TAlign FAlign = TAlign::alNone;
    bool FOwnColor = false;
    bool FLoading = true;
    bool FAligning = false;
};

class TCustomAdvancedPanel : public TCustomSimplePanel
{
    Q_OBJECT
public:
    explicit TCustomAdvancedPanel(QWidget *Parent = nullptr);
    ~TCustomAdvancedPanel() override;

    TPanelBorder &Border() { return *FBorder; }
    const TPanelBorder &Border() const { return *FBorder; }
    void setBorder(const TPanelBorder &Value) { FBorder->Assign(Value); }
    TPanelBevel &BevelOuter() { return *FBevelOuter; }
    const TPanelBevel &BevelOuter() const { return *FBevelOuter; }
    void setBevelOuter(const TPanelBevel &Value) { FBevelOuter->Assign(Value); }
    TPanelBevel &BevelInner() { return *FBevelInner; }
    const TPanelBevel &BevelInner() const { return *FBevelInner; }
    void setBevelInner(const TPanelBevel &Value) { FBevelInner->Assign(Value); }
    TPanelWallpaper &Wallpaper() { return *FWallpaper; }
    const TPanelWallpaper &Wallpaper() const { return *FWallpaper; }
    void setWallpaper(const TPanelWallpaper &Value) { FWallpaper->Assign(Value); }

    bool AutoChildPosLeft() const { return FAutoChildPosLeft; }
    void setAutoChildPosLeft(bool Value) { FAutoChildPosLeft = Value; }
    bool AutoChildPosTop() const { return FAutoChildPosTop; }
    void setAutoChildPosTop(bool Value) { FAutoChildPosTop = Value; }
    bool AutoChildWidth() const { return FAutoChildWidth; }
    void setAutoChildWidth(bool Value) { FAutoChildWidth = Value; }
    bool AutoChildHeight() const { return FAutoChildHeight; }
    void setAutoChildHeight(bool Value) { FAutoChildHeight = Value; }

    int LoadedWidth() const { return FLoadedWidth; }
    int LoadedHeight() const { return FLoadedHeight; }
    // One record per child, kept by child: a child that leaves the panel
    // takes its record with it.
    const std::vector<TChildBoundsRecord> &ChildBounds() const { return FChildBounds; }

    void GetInnerRect(QRect &Rect) const override;
    virtual void DecorationChanged(TPanelPersistent *Sender);

    void Loaded() override;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void ResizeStep() override;

private:
    void RecordChild(QWidget *Child);
    void ScaleChildren();

    std::unique_ptr<TPanelBorder> FBorder;
    std::unique_ptr<TPanelBevel> FBevelOuter;
    std::unique_ptr<TPanelBevel> FBevelInner;
    std::unique_ptr<TPanelWallpaper> FWallpaper;
    bool FAutoChildPosLeft = false;
    bool FAutoChildPosTop = false;
    bool FAutoChildWidth = false;
    bool FAutoChildHeight = false;
    int FLoadedWidth = 0;
    int FLoadedHeight = 0;
    std::vector<TChildBoundsRecord> FChildBounds;
};

class TZarvoPanel : public TCustomAdvancedPanel
{
    Q_OBJECT
    Q_PROPERTY(bool AutoChildPosLeft READ AutoChildPosLeft WRITE setAutoChildPosLeft)
    Q_PROPERTY(bool AutoChildPosTop READ AutoChildPosTop WRITE setAutoChildPosTop)
    Q_PROPERTY(bool AutoChildWidth READ AutoChildWidth WRITE setAutoChildWidth)
    Q_PROPERTY(bool AutoChildHeight READ AutoChildHeight WRITE setAutoChildHeight)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
public:
    using TCustomAdvancedPanel::TCustomAdvancedPanel;
};
