// Transparency, hot tracking and painting of the decorated radio button and
// check box. The group box and the radio group are in ZarvoTrctrlsGroups.cpp.
#include "controls/ZarvoTrctrls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

QColor FontColor(const QWidget *Control)
{
    return Control->palette().color(QPalette::Active, QPalette::WindowText);
}

void SetFontColor(QWidget *Control, const QColor &Color)
{
    // The disabled text keeps the style's grey, as a disabled button's
    // text does whatever its font colour.
    QPalette Palette = Control->palette();
    Palette.setColor(QPalette::Active, QPalette::WindowText, Color);
    Palette.setColor(QPalette::Inactive, QPalette::WindowText, Color);
    Control->setPalette(Palette);
}

TTransObject::TTransObject(QWidget *Control) : Control(Control)
{
    // An opaque control shows its parent's colour, not the button face.
    Control->setBackgroundRole(QPalette::Window);
    Control->setAutoFillBackground(!Transparent);
}

void TTransObject::SetTransparent(bool On)
{
    if (On == Transparent)
        return;
    Transparent = On;
    Control->setAutoFillBackground(!On);
    Control->update();
}

THotTrack::THotTrack(QWidget *Control) : FControl(Control)
{
    // Every move inside the control counts, not only presses and drags.
    Control->setMouseTracking(true);
}

void THotTrack::MouseAt(const QPoint &Pos)
{
    // The right and bottom edges still count as inside.
    if (Pos.x() < 0 || Pos.y() < 0 || Pos.x() > FControl->width() || Pos.y() > FControl->height()) {
        MouseLeft();
        return;
    }
    if (!FControl->isEnabled())
        return;
    FHovering = true;
    const QColor Current = FontColor(FControl);
    if (Current != EnterColor) {
        FRestoreColor = Current;
        FColorReplaced = true;
        SetFontColor(FControl, EnterColor);
    }
}

void THotTrack::MouseLeft()
{
    if (!FHovering)
        return;
    FHovering = false;
    if (FColorReplaced) {
        FColorReplaced = false;
        SetFontColor(FControl, FRestoreColor);
    }
}

namespace {

// Multi-line buttons wrap their text and keep it at the top, with the mark
// beside the first line; the styles only know one centred line.
// The text's room: from just right of the mark to the button's edge. The
// style's own gap would cut short captions in narrow radio-group columns.
QRect MultiLineTextRect(const QAbstractButton *Button, const QStyleOptionButton &Option, bool Radio)
{
    const QStyle *Style = Button->style();
    const QRect Contents = Style->subElementRect(
        Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &Option, Button);
    const QRect Mark = Style->subElementRect(
        Radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &Option, Button);
    const int Left = std::min(Contents.left(), Mark.right() + 4);
    return QRect(Left, Contents.top(), std::max(0, Button->width() - Left), Contents.height());
}

void PaintMultiLineButton(QAbstractButton *Button, const QStyleOptionButton &Option, bool Radio)
{
    QStylePainter Painter(Button);
    const QStyle *Style = Button->style();
    const QRect TextRect = MultiLineTextRect(Button, Option, Radio);
    QRect Mark = Style->subElementRect(
        Radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &Option, Button);
    Mark.moveTop(std::max(0, TextRect.top() + (Option.fontMetrics.height() - Mark.height()) / 2));

    QStyleOptionButton MarkOption = Option;
    MarkOption.rect = Mark;
    Painter.drawPrimitive(Radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                          MarkOption);

    const int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    Style->drawItemText(&Painter, TextRect, Flags, Option.palette,
                        Option.state & QStyle::State_Enabled, Option.text, QPalette::WindowText);

    if ((Option.state & QStyle::State_HasFocus) && !Option.text.isEmpty()) {
        QStyleOptionFocusRect Focus;
        Focus.QStyleOption::operator=(Option);
        Focus.rect = Painter.boundingRect(TextRect, Flags, Option.text).adjusted(-1, 0, 1, 0)
                         .intersected(Button->rect());
        Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Focus);
    }
}

} // namespace

// ---------------------------------------------------------------------------

TZarvoRadioButton::TZarvoRadioButton(QWidget *Parent) : QRadioButton(Parent)
{
    Init();
}

TZarvoRadioButton::TZarvoRadioButton(const QString &Text, QWidget *Parent)
    : QRadioButton(Text, Parent)
{
    Init();
}

void TZarvoRadioButton::Init()
{
    connect(this, &QAbstractButton::toggled, this, [this](bool On) {
        if (On)
            emit Click();
    });
}

void TZarvoRadioButton::setMultiLine(bool Value)
{
    if (Value == FMultiLine)
        return;
    FMultiLine = Value;
    update();
}

void TZarvoRadioButton::setChecked(bool Value)
{
    if (Value == isChecked())
        return;
    if (!Value && autoExclusive()) {
        // Qt keeps one button of an exclusive set checked; code may clear it.
        setAutoExclusive(false);
        QRadioButton::setChecked(false);
        setAutoExclusive(true);
    } else {
        QRadioButton::setChecked(Value);
    }
}

void TZarvoRadioButton::paintEvent(QPaintEvent *Event)
{
    if (!FMultiLine) {
        QRadioButton::paintEvent(Event);
        return;
    }
    QStyleOptionButton Option;
    initStyleOption(&Option);
    PaintMultiLineButton(this, Option, true);
}

QRect TZarvoRadioButton::TextRect() const
{
    QStyleOptionButton Option;
    initStyleOption(&Option);
    return FMultiLine ? MultiLineTextRect(this, Option, true)
                      : style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, this);
}

void TZarvoRadioButton::enterEvent(QEnterEvent *Event)
{
    QRadioButton::enterEvent(Event);
    FHot.MouseAt(Event->position().toPoint());
}

void TZarvoRadioButton::leaveEvent(QEvent *Event)
{
    QRadioButton::leaveEvent(Event);
    FHot.MouseLeft();
}

void TZarvoRadioButton::mouseMoveEvent(QMouseEvent *Event)
{
    QRadioButton::mouseMoveEvent(Event);
    FHot.MouseAt(Event->position().toPoint());
}

// ---------------------------------------------------------------------------

TZarvoCheckBox::TZarvoCheckBox(QWidget *Parent) : QCheckBox(Parent)
{
    Init();
}

TZarvoCheckBox::TZarvoCheckBox(const QString &Text, QWidget *Parent) : QCheckBox(Text, Parent)
{
    Init();
}

void TZarvoCheckBox::Init()
{
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

void TZarvoCheckBox::setMultiLine(bool Value)
{
    if (Value == FMultiLine)
        return;
    FMultiLine = Value;
    update();
}

void TZarvoCheckBox::paintEvent(QPaintEvent *Event)
{
    if (!FMultiLine) {
        QCheckBox::paintEvent(Event);
        return;
    }
    QStyleOptionButton Option;
    initStyleOption(&Option);
    PaintMultiLineButton(this, Option, false);
}

void TZarvoCheckBox::enterEvent(QEnterEvent *Event)
{
    QCheckBox::enterEvent(Event);
    FHot.MouseAt(Event->position().toPoint());
}

void TZarvoCheckBox::leaveEvent(QEvent *Event)
{
    QCheckBox::leaveEvent(Event);
    FHot.MouseLeft();
}

void TZarvoCheckBox::mouseMoveEvent(QMouseEvent *Event)
{
    QCheckBox::mouseMoveEvent(Event);
    FHot.MouseAt(Event->position().toPoint());
}
