// The simple and the advanced (framed) panel: painting, alignment of
// children within the frames, and scaling of children on resize.
#include "controls/ZarvoPanel.h"
#include "platform/MulDiv.h"

#include <QChildEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Moves a child's start in proportion to its centre, keeping its extent:
// start * size / loaded + (extent * size / loaded - extent) / 2, rounded to
// the nearest integer with halves to even.
int CentreScaled(int Start, int Extent, int Size, int Loaded)
{
    // The 64-bit products keep start or extent times size from overflowing int. For example, start
    // 10, extent 20, loaded 100 and size 200 give 20 + (40 - 20) / 2 = 30, so the centre moves
    // from 20 to 40 while the extent stays 20.
    const double Value = double(int64_t(Start) * Size) / Loaded +
                         (double(int64_t(Extent) * Size) / Loaded - Extent) / 2;
    // The clamp keeps the conversion to int defined when a large size ratio pushes the result
    // beyond its range.
    return int(std::clamp<double>(std::nearbyint(Value), INT_MIN, INT_MAX));
}

// One axis of a child placed from its recorded bounds: start and extent in
// proportion to the panel or, when the extent is not scaled, only the start,
// following the recorded centre; the child then keeps its present extent.
void ScaleAxis(int &Start, int &Extent, int WasStart, int WasExtent, int Size, int Loaded, bool ScaleExtent)
{
    if (ScaleExtent) {
        Start = MulDiv(WasStart, Size, Loaded);
        Extent = MulDiv(WasExtent, Size, Loaded);
    } else {
        Start = CentreScaled(WasStart, WasExtent, Size, Loaded);
    }
}

} // namespace

// ---------------------------------------------------------------------------

TCustomSimplePanel::TCustomSimplePanel(QWidget *Parent) : QWidget(Parent)
{
    // Every pixel is painted here; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(145, 145);
}

void TCustomSimplePanel::setAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    FAlign = Value;
    // The alignment-relative frame sides may now stand for other sides.
    UpdateLayout(true);
    update();
    // The parent is asked to realign because an aligned child's place depends on its alignment.
    RequestParentAlign();
}

QColor TCustomSimplePanel::Color() const
{
    return palette().color(QPalette::Window);
}

void TCustomSimplePanel::setColor(const QColor &Value)
{
    // FOwnColor marks the colour as set here; setParentColor clears it again.
    FOwnColor = true;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, Value);
    setPalette(Palette);
    update();
}

void TCustomSimplePanel::setParentColor(bool Value)
{
    if (Value == ParentColor())
        return;
    if (Value) {
        FOwnColor = false;
        // An empty palette drops this widget's own Window colour, so the inherited one shows
        // again.
        setPalette(QPalette());
        update();
    } else {
        // Turning parent colour off keeps the colour now shown, making it the panel's own.
        setColor(Color());
    }
}

void TCustomSimplePanel::UpdateLayout(bool Realign)
{
    if (!Realign)
        return;
    QRect Inner;
    GetInnerRect(Inner);
    // The margins are the gaps between the inner rect and the widget's edges, and QRect's right
    // and bottom are inclusive. For example, width 100 with an inner right of 96 gives a right
    // margin of 100 - 1 - 96 = 3.
    setContentsMargins(std::max(0, Inner.left()), std::max(0, Inner.top()),
                       std::max(0, width() - 1 - Inner.right()),
                       std::max(0, height() - 1 - Inner.bottom()));
    AlignControls();
}

void TCustomSimplePanel::GetInnerRect(QRect &Rect) const
{
    Rect = QRect(0, 0, width(), height());
}

void TCustomSimplePanel::SetInnerSize(int Width, int Height)
{
    QRect Inner;
    GetInnerRect(Inner);
    // The frame thickness is added back, e.g. an inner width of 90 in a width of 100 makes
    // SetInnerSize(50, ...) resize to a width of 60.
    resize(Width + width() - Inner.width(), Height + height() - Inner.height());
}

void TCustomSimplePanel::Loaded()
{
    if (!FLoading)
        return;
    // This runs once: later calls return at once because FLoading is already false.
    FLoading = false;
    UpdateLayout(true);
}

void TCustomSimplePanel::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    QRect Inner;
    GetInnerRect(Inner);
    Painter.fillRect(Inner, Color());
}

void TCustomSimplePanel::moveEvent(QMoveEvent *Event)
{
    QWidget::moveEvent(Event);
    update();
    // While loading, no OnResize is sent, and the advanced panel scales no children.
    if (!FLoading)
        ResizeStep();
}

void TCustomSimplePanel::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    update();
    UpdateLayout(true);
    RequestParentAlign();
    if (!FLoading)
        ResizeStep();
}

void TCustomSimplePanel::showEvent(QShowEvent *Event)
{
    // The first show ends loading, so the advanced panel records its children's bounds at the
    // sizes they have when first shown.
    if (FLoading)
        Loaded();
    QWidget::showEvent(Event);
    RequestParentAlign();
}

void TCustomSimplePanel::ResizeStep()
{
    emit OnResize();
}

void TCustomSimplePanel::RequestParentAlign()
{
    if (FAlign == TAlign::alNone)
        return;
    // Only an aligned panel whose parent is also a panel triggers realignment, and the parent does
    // the placing.
    if (auto *Parent = qobject_cast<TCustomSimplePanel *>(parentWidget()))
        Parent->AlignControls();
}

void TCustomSimplePanel::AlignControls()
{
    // FAligning blocks re-entry, since setGeometry on an aligned child fires its resizeEvent,
    // which asks this panel to realign again.
    if (FAligning)
        return;
    FAligning = true;
    std::vector<TCustomSimplePanel *> ByAlign[6];
    for (QObject *Child : children()) {
        auto *Panel = qobject_cast<TCustomSimplePanel *>(Child);
        if (Panel && !Panel->isHidden() && Panel->Align() != TAlign::alNone)
            ByAlign[int(Panel->Align())].push_back(Panel);
    }
    // Within one alignment, the one nearest its edge goes first.
    const auto Order = [](std::vector<TCustomSimplePanel *> &List, auto Key) {
        std::stable_sort(List.begin(), List.end(),
                         [&](TCustomSimplePanel *A, TCustomSimplePanel *B) { return Key(A) < Key(B); });
    };
    Order(ByAlign[int(TAlign::alTop)], [](QWidget *W) { return W->y(); });
    // Bottom and right panels are keyed by their negated far edge, so the one nearest that edge
    // sorts first; stable_sort keeps child order for ties.
    Order(ByAlign[int(TAlign::alBottom)], [](QWidget *W) { return -(W->y() + W->height()); });
    Order(ByAlign[int(TAlign::alLeft)], [](QWidget *W) { return W->x(); });
    Order(ByAlign[int(TAlign::alRight)], [](QWidget *W) { return -(W->x() + W->width()); });

    QRect Inner;
    GetInnerRect(Inner);
    // R and B are exclusive edges. Each placed panel shrinks the remaining rectangle: top panels
    // first, then bottom, left and right, and client panels fill what is left.
    int L = Inner.left(), T = Inner.top(), R = Inner.right() + 1, B = Inner.bottom() + 1;
    // Span clamps at 0, so panels that outnumber the space get no size rather than a negative one.
    const auto Span = [](int From, int To) { return std::max(0, To - From); };
    for (QWidget *W : ByAlign[int(TAlign::alTop)]) {
        W->setGeometry(L, T, Span(L, R), W->height());
        T += W->height();
    }
    for (QWidget *W : ByAlign[int(TAlign::alBottom)]) {
        W->setGeometry(L, B - W->height(), Span(L, R), W->height());
        B -= W->height();
    }
    for (QWidget *W : ByAlign[int(TAlign::alLeft)]) {
        W->setGeometry(L, T, W->width(), Span(T, B));
        L += W->width();
    }
    for (QWidget *W : ByAlign[int(TAlign::alRight)]) {
        W->setGeometry(R - W->width(), T, W->width(), Span(T, B));
        R -= W->width();
    }
    // Every client-aligned panel gets the same remaining rectangle, so they overlap.
    for (QWidget *W : ByAlign[int(TAlign::alClient)])
        W->setGeometry(L, T, Span(L, R), Span(T, B));
    FAligning = false;
}

// ---------------------------------------------------------------------------

TCustomAdvancedPanel::TCustomAdvancedPanel(QWidget *Parent)
    : TCustomSimplePanel(Parent), FBorder(std::make_unique<TPanelBorder>()),
      FBevelOuter(std::make_unique<TPanelBevel>()), FBevelInner(std::make_unique<TPanelBevel>()),
      FWallpaper(std::make_unique<TPanelWallpaper>())
{
    FBevelOuter->setStyle(TPanelBevelStyle::bvRaised);
    // Any change to the border, the bevels or the wallpaper recomputes the margins and repaints.
    const auto Notify = [this](TPanelPersistent *Sender) { DecorationChanged(Sender); };
    FBorder->OnChange = Notify;
    FBevelOuter->OnChange = Notify;
    FBevelInner->OnChange = Notify;
    FWallpaper->OnChange = Notify;
    UpdateLayout(true);
}

TCustomAdvancedPanel::~TCustomAdvancedPanel() = default;

void TCustomAdvancedPanel::GetInnerRect(QRect &Rect) const
{
    Rect = QRect(0, 0, width(), height());
    // Each decoration shrinks the rect in turn on the sides translated for the panel's alignment,
    // in the same order that paintEvent draws them.
    FBorder->AdjustRect(Rect, TranslateSides(FBorder->Sides(), Align()));
    FBevelOuter->AdjustRect(Rect, TranslateSides(FBevelOuter->Sides(), Align()));
    FBevelInner->AdjustRect(Rect, TranslateSides(FBevelInner->Sides(), Align()));
}

void TCustomAdvancedPanel::DecorationChanged(TPanelPersistent *)
{
    UpdateLayout(true);
    update();
}

void TCustomAdvancedPanel::Loaded()
{
    if (!Loading())
        return;
    // The size at load is the reference that every later scaling divides by.
    FLoadedWidth = width();
    FLoadedHeight = height();
    for (QObject *Child : children())
        if (Child->isWidgetType() && !static_cast<QWidget *>(Child)->isWindow())
            RecordChild(static_cast<QWidget *>(Child));
    TCustomSimplePanel::Loaded();
}

void TCustomAdvancedPanel::RecordChild(QWidget *Child)
{
    // A child that is already recorded keeps its first bounds.
    for (const TChildBoundsRecord &Record : FChildBounds)
        if (Record.Child == Child)
            return;
    FChildBounds.push_back({Child, Child->geometry()});
}

bool TCustomAdvancedPanel::event(QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::ChildPolished: {
        // A child is recorded when it is first polished (shown), not when it
        // is created: only then does it have the bounds its creator gave it.
        QObject *Child = static_cast<QChildEvent *>(Event)->child();
        if (!Loading() && Child->isWidgetType() && !static_cast<QWidget *>(Child)->isWindow())
            RecordChild(static_cast<QWidget *>(Child));
        break;
    }
    case QEvent::ChildRemoved: {
        // A child being destroyed is already gone from its QPointer.
        QObject *Child = static_cast<QChildEvent *>(Event)->child();
        // Null records are swept too, because a destroyed child's QPointer is already null and no
        // longer matches Child.
        std::erase_if(FChildBounds, [Child](const TChildBoundsRecord &Record) {
            return Record.Child.isNull() || Record.Child.data() == Child;
        });
        break;
    }
    default:
        break;
    }
    return TCustomSimplePanel::event(Event);
}

void TCustomAdvancedPanel::paintEvent(QPaintEvent *)
{
    QPainter Painter(this);
    const QPalette &Colors = palette();
    QRect Rect(0, 0, width(), height());

    const TPanelSides BorderSides = TranslateSides(FBorder->Sides(), Align());
    FBorder->Draw(Painter, Rect, BorderSides, Colors);
    FBorder->AdjustRect(Rect, BorderSides);
    for (const TPanelBevel *Bevel : {FBevelOuter.get(), FBevelInner.get()}) {
        const TPanelSides Sides = TranslateSides(Bevel->Sides(), Align());
        Bevel->Draw(Painter, Rect, Sides, Colors);
        Bevel->AdjustRect(Rect, Sides);
    }
    // The wallpaper fills only what the border and bevels leave, using the panel colour.
    FWallpaper->Draw(Painter, Rect, Color());
}

void TCustomAdvancedPanel::ResizeStep()
{
    TCustomSimplePanel::ResizeStep();
    // Children are scaled after OnResize has been emitted.
    ScaleChildren();
}

void TCustomAdvancedPanel::ScaleChildren()
{
    // Always from the recorded bounds, so repeated resizes never pile up
    // rounding. An axis whose loaded size is 0 has no proportion to keep.
    const bool ScaleX = FAutoChildPosLeft && FLoadedWidth != 0;
    const bool ScaleY = FAutoChildPosTop && FLoadedHeight != 0;
    if (!ScaleX && !ScaleY)
        return;
    const int W = width(), H = height();
    for (const TChildBoundsRecord &Record : FChildBounds) {
        QWidget *Child = Record.Child;
        if (!Child)
            continue;
        QRect Bounds = Child->geometry();
        const QRect &Was = Record.Bounds;
        // An axis that is not scaled keeps the child's current position and size.
        int Left = Bounds.x(), Top = Bounds.y(), Width = Bounds.width(), Height = Bounds.height();
        if (ScaleX)
            ScaleAxis(Left, Width, Was.x(), Was.width(), W, FLoadedWidth, FAutoChildWidth);
        if (ScaleY)
            ScaleAxis(Top, Height, Was.y(), Was.height(), H, FLoadedHeight, FAutoChildHeight);
        Child->setGeometry(Left, Top, Width, Height);
    }
}
