// The decorated group box (with its optional caption check box) and the radio
// group with its item buttons.
#include "controls/ZarvoTrctrls.h"

#include <QChildEvent>
#include <QRegularExpression>
#include <QStylePainter>

#include <algorithm>
#include <utility>

TCustomTrGroupBox::TCustomTrGroupBox(QWidget *Parent) : QGroupBox(Parent)
{
}

// Virtual so the radio group can switch its item buttons around this call; the Transparent
// property setter reaches the override through here.
void TCustomTrGroupBox::SetTransparent(bool Value)
{
    FTrans.SetTransparent(Value);
}

void TCustomTrGroupBox::setCheckBox(bool Value)
{
    if (Value == CheckBox())
        return;
    if (Value) {
        CreateCaptionCheckBox();
        return;
    }
    // Caption() reads the title again once the pointer is null, so the box's text moves back into
    // the title before the box is deleted.
    TZarvoCheckBox *Box = FCaptionBox;
    FCaptionBox = nullptr;
    setTitle(Box->text());
    delete Box;
    update();
}

void TCustomTrGroupBox::CreateCaptionCheckBox()
{
    // The title moves into the box and is cleared, so the group no longer paints it;
    // setCheckBox(false) puts the box's text back.
    const QString Text = title();
    setTitle(QString());
    // Configured before it joins the group, so the child rule below leaves
    // the box itself alone.
    auto *Box = new TZarvoCheckBox(Text);
    // Only the y of 1 lasts: PlaceCaptionCheckBox keeps the box's y and sets x to 5.
    Box->move(Box->x(), 1);
    Box->setTransparent(Transparent());
    Box->setChecked(FChecked);
    // Assigned before setParent, so the ChildAdded handling in event() finds the child equal to
    // FCaptionBox and does not disable it.
    FCaptionBox = Box;
    Box->setParent(this);
    PlaceCaptionCheckBox();
    // Connected after the box's initial setChecked, so that call runs no handler. The group's
    // setChecked returns early on an equal value, so the echo back into the box stops there.
    connect(Box, &TZarvoCheckBox::Click, this, [this, Box] { setChecked(Box->Checked()); });
    Box->show();
    update();
}

void TCustomTrGroupBox::PlaceCaptionCheckBox()
{
    if (!FCaptionBox)
        return;
    // Measured in the group's font. For example, a caption 60 pixels wide gives an 82-pixel box.
    const int Width = fontMetrics().horizontalAdvance(FCaptionBox->text()) + 22;
    FCaptionBox->setGeometry(5, FCaptionBox->y(), Width, FCaptionBox->sizeHint().height());
}

QString TCustomTrGroupBox::Caption() const
{
    return FCaptionBox ? FCaptionBox->text() : title();
}

void TCustomTrGroupBox::setCaption(const QString &Value)
{
    if (FCaptionBox) {
        FCaptionBox->setText(Value);
        PlaceCaptionCheckBox();
    } else {
        setTitle(Value);
    }
}

// Without a caption box the value is only stored; CreateCaptionCheckBox hands it to a new box.
void TCustomTrGroupBox::setChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    if (FCaptionBox) {
        FCaptionBox->setChecked(Value);
        ApplyCheckedToChildren();
    }
}

void TCustomTrGroupBox::ApplyCheckedToChildren()
{
    // The group's own Enabled, not its ancestors': Qt already disables the
    // children of a disabled ancestor.
    const bool Enable = FChecked && !testAttribute(Qt::WA_ForceDisabled);
    // Every widget child except the caption box follows the state, the radio group's item buttons
    // included.
    for (QObject *Child : children()) {
        if (Child == FCaptionBox || !Child->isWidgetType())
            continue;
        static_cast<QWidget *>(Child)->setEnabled(Enable);
    }
}

bool TCustomTrGroupBox::event(QEvent *Event)
{
    // A child joining a group whose caption box is unchecked starts disabled,
    // as the group's unchecked state applies to all its children.
    if (Event->type() == QEvent::ChildAdded && FCaptionBox && !FChecked) {
        QObject *Child = static_cast<QChildEvent *>(Event)->child();
        if (Child != FCaptionBox && Child->isWidgetType())
            static_cast<QWidget *>(Child)->setEnabled(false);
    }
    return QGroupBox::event(Event);
}

void TCustomTrGroupBox::paintEvent(QPaintEvent *)
{
    // An etched frame of our own: styles place theirs below a caption of
    // their own measure, where the item buttons already stand.
    QStylePainter Painter(this);
    const QRect Caption = CaptionRect();
    // The caption is clipped out, so the frame's top line stops at each side of it.
    Painter.setClipRegion(QRegion(rect()).subtracted(QRegion(Caption)));
    // Shrunk by 2 so the light copy, drawn one pixel lower and to the right, stays inside the
    // widget. For example, with a 100x80 group and a font height of 16, the frame is 98x70 from y
    // 8.
    const QRect Frame = FrameRect().adjusted(0, 0, -2, -2);
    Painter.setPen(palette().color(QPalette::Dark));
    Painter.drawRect(Frame);
    Painter.setPen(palette().color(QPalette::Light));
    Painter.drawRect(Frame.translated(1, 1));
    Painter.setClipping(false);
    if (!FCaptionBox && !title().isEmpty())
        style()->drawItemText(&Painter, Caption.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                              palette(), isEnabled(), title(), QPalette::WindowText);
}

QRect TCustomTrGroupBox::CaptionRect() const
{
    if (FCaptionBox)
        return FCaptionBox->geometry();
    if (title().isEmpty())
        return QRect();
    // The caption in the group's own font, one font height from the top,
    // where the item buttons leave room for it.
    const QFontMetrics Metrics = fontMetrics();
    QString Text = title();
    // Compiled once: the caption is measured at every paint.
    static const QRegularExpression Mnemonic(QStringLiteral("&(?!&)"));
    // Removes each "&" not followed by another; "A&&B" measures as "A&B".
    Text.remove(Mnemonic);
    // The width is capped at the group's width less 12, never below 0; a 10-pixel group gets an
    // empty caption width.
    return QRect(6, 0, std::min(Metrics.horizontalAdvance(Text) + 4, std::max(0, width() - 12)), Metrics.height());
}

QRect TCustomTrGroupBox::FrameRect() const
{
    // Half the font height down, so the top line runs through the middle of a caption one font
    // height tall.
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

void TCustomTrGroupBox::changeEvent(QEvent *Event)
{
    QGroupBox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        PlaceCaptionCheckBox();
}

// ---------------------------------------------------------------------------

TTrGroupButton::TTrGroupButton(TCustomTrRadioGroup *Group) : TZarvoRadioButton(Group), FGroup(Group)
{
    // The button takes the group's current settings and stays hidden until ArrangeItemButtons
    // places and shows it.
    setEnterColor(Group->EnterColor());
    setTransparent(Group->Transparent());
    hide();
    // The QPointer check keeps a click that arrives while the group is being destroyed from
    // reaching it.
    connect(this, &TZarvoRadioButton::Click, Group, [this] {
        if (FGroup)
            FGroup->ItemButtonClicked(this);
    });
}

TTrGroupButton::~TTrGroupButton()
{
    if (FGroup)
        FGroup->ButtonDestroyed(this);
}

void TTrGroupButton::nextCheckState()
{
    // Only user-driven changes pass through here; setChecked from code still changes the button.
    if (FGroup && !FGroup->ChangeAllowed())
        return;
    TZarvoRadioButton::nextCheckState();
}

// ---------------------------------------------------------------------------

TCustomTrRadioGroup::TCustomTrRadioGroup(QWidget *Parent) : TCustomTrGroupBox(Parent)
{
}

TCustomTrRadioGroup::~TCustomTrRadioGroup()
{
    // QWidget deletes the children only after this object's own members are
    // gone; the buttons must not report back into a dead list.
    const QList<TTrGroupButton *> Buttons = std::exchange(FButtons, {});
    qDeleteAll(Buttons);
}

void TCustomTrRadioGroup::setItems(const QStringList &Value)
{
    FItems = Value;
    ItemsChanged();
}

void TCustomTrRadioGroup::AddItem(const QString &Item)
{
    FItems.append(Item);
    ItemsChanged();
}

void TCustomTrRadioGroup::DeleteItem(int Index)
{
    if (Index < 0 || Index >= FItems.size())
        return;
    FItems.removeAt(Index);
    ItemsChanged();
}

void TCustomTrRadioGroup::SetItem(int Index, const QString &Item)
{
    if (Index < 0 || Index >= FItems.size())
        return;
    FItems[Index] = Item;
    ItemsChanged();
}

void TCustomTrRadioGroup::ItemsChanged()
{
    // Lowered quietly: no item was chosen.
    if (FItemIndex >= FItems.size())
        FItemIndex = int(FItems.size()) - 1;
    // An index set while there were no items takes effect now, without a click. For example, a
    // pending 4 with 3 new items gives ItemIndex 2.
    if (FPendingIndex >= 0 && !FItems.isEmpty()) {
        FItemIndex = std::min(FPendingIndex, int(FItems.size()) - 1);
        FPendingIndex = -1;
    }
    RefreshItemButtons();
}

void TCustomTrRadioGroup::RefreshItemButtons()
{
    // Buttons removed by takeLast are already out of the list when their destructor calls
    // ButtonDestroyed.
    while (FButtons.size() < FItems.size())
        FButtons.append(new TTrGroupButton(this));
    while (FButtons.size() > FItems.size())
        delete FButtons.takeLast();
    for (int I = 0; I < FButtons.size(); ++I)
        FButtons[I]->setText(FItems[I]);
    if (FItemIndex >= 0) {
        // FUpdating swallows the Click that re-checking the current button may send back through
        // ItemButtonClicked.
        FUpdating = true;
        FButtons[FItemIndex]->setChecked(true);
        FUpdating = false;
    }
    ArrangeItemButtons();
    update();
}

void TCustomTrRadioGroup::ArrangeItemButtons()
{
    if (FButtons.isEmpty())
        return;
    const int TextHeight = fontMetrics().height();
    const int Count = int(FButtons.size());
    // Buttons fill the columns from the top down. For example, with 5 items, 2 columns, a width of
    // 210, a height of 100 and a font height of 16, Rows is 3, each button is 100x26, Top is 17,
    // and item 3 starts column 2 at x 108.
    const int Rows = (Count + FColumns - 1) / FColumns;
    const int ButtonWidth = (width() - 10) / FColumns;
    const int Inner = height() - TextHeight - 5;
    const int ButtonHeight = Inner / Rows;
    const int Top = TextHeight + (Inner % Rows) / 2 + 1;
    for (int K = 0; K < Count; ++K) {
        FButtons[K]->setGeometry(ButtonWidth * (K / Rows) + 8, Top + ButtonHeight * (K % Rows),
                                 ButtonWidth, ButtonHeight);
        FButtons[K]->show();
    }
}

// When code sets the index, setItemIndex has already stored it, so the call below returns at once.
// When the user clicks, it unchecks the old button. Either way the group emits exactly one Click.
void TCustomTrRadioGroup::ItemButtonClicked(TTrGroupButton *Button)
{
    if (FUpdating)
        return;
    setItemIndex(int(FButtons.indexOf(Button)));
    emit Click();
}

void TCustomTrRadioGroup::ButtonDestroyed(TTrGroupButton *Button)
{
    FButtons.removeAll(Button);
}

void TCustomTrRadioGroup::setItemIndex(int Value)
{
    // Only an index given while the group is empty is remembered. Any later call with items
    // present drops it.
    FPendingIndex = FItems.isEmpty() ? Value : -1;
    // For example, with 3 buttons, 7 becomes 2 and -5 becomes -1.
    Value = std::clamp(Value, -1, int(FButtons.size()) - 1);
    if (Value == FItemIndex)
        return;
    if (FItemIndex >= 0 && FItemIndex < FButtons.size())
        FButtons[FItemIndex]->setChecked(false);
    FItemIndex = Value;
    // Checking the button comes back through ItemButtonClicked, which
    // emits the group's click.
    if (Value >= 0)
        FButtons[Value]->setChecked(true);
}

void TCustomTrRadioGroup::setColumns(int Value)
{
    if (Value == FColumns)
        return;
    // The comparison uses the unclamped value, so 0 becomes 1 and 20 becomes 16.
    FColumns = std::clamp(Value, 1, 16);
    ArrangeItemButtons();
    update();
}

void TCustomTrRadioGroup::setEnterColor(const QColor &Value)
{
    FEnterColor = Value;
    // Buttons made later read the colour in their constructor.
    for (TTrGroupButton *Button : FButtons)
        Button->setEnterColor(Value);
}

void TCustomTrRadioGroup::SetTransparent(bool Value)
{
    if (Value == Transparent())
        return;
    // Hidden meanwhile, so no button paints half switched.
    for (TTrGroupButton *Button : FButtons)
        Button->hide();
    for (TTrGroupButton *Button : FButtons)
        Button->setTransparent(Value);
    // The group switches only after all its buttons have switched, while they are still hidden.
    TCustomTrGroupBox::SetTransparent(Value);
    for (TTrGroupButton *Button : FButtons)
        Button->show();
}

void TCustomTrRadioGroup::resizeEvent(QResizeEvent *Event)
{
    TCustomTrGroupBox::resizeEvent(Event);
    // The button layout depends on the group's size and font height, so both changes rearrange the
    // buttons.
    ArrangeItemButtons();
}

void TCustomTrRadioGroup::changeEvent(QEvent *Event)
{
    TCustomTrGroupBox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        ArrangeItemButtons();
}
