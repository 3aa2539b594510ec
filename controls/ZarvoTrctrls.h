#pragma once

// Decorated radio buttons, check boxes, group boxes and radio groups: they let
// their parent's picture (a panel's wallpaper, say) show through around the
// text and the mark, and change their font colour while the mouse is over them.
//
// Qt composes a child over whatever its parent painted as long as the child
// fills no background of its own, so transparency is simply "no background
// fill"; no captured parent image and no window hook are needed, and every
// change beneath the control shows at once.
//
// Events from code: the program's handlers expect a change made by code to
// run the click handler just as a user's click does. Each control here emits
// Click() once per effective change, whoever made it:
//   - TZarvoCheckBox: every change of its check state;
//   - TZarvoRadioButton: every time it becomes checked (a button being
//     unchecked, by code or because a sibling was chosen, is no click);
//   - TZarvoRadioGroup: every time ItemIndex changes to an item (-1 selects
//     nothing, so there is nothing to click; an index lowered because items
//     were removed is no click either).
// Connect to Click(), never to toggled()/stateChanged()/clicked(). Code that
// must change a value without running the handler holds a QSignalBlocker on
// the control meanwhile.

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>

// The font colour of a decorated control is its palette's WindowText, which
// the styles use for the text of buttons, check boxes and group titles.
QColor FontColor(const QWidget *Control);
void SetFontColor(QWidget *Control, const QColor &Color);

// Transparency state of one control.
class TTransObject
{
public:
    explicit TTransObject(QWidget *Control);

    QWidget *const Control;
    bool Transparent = true;

    // A transparent control paints no background, an opaque one fills its
    // rectangle with its colour (palette Window, the parent's by default).
    void SetTransparent(bool On);
};

// Font colour under the mouse: on entering (and on every move inside) the
// control takes EnterColor, remembering its own colour, which comes back when
// the mouse leaves the rectangle.
class THotTrack
{
public:
    explicit THotTrack(QWidget *Control);

    QColor EnterColor = QColor(Qt::black);

    void MouseAt(const QPoint &Pos);
    void MouseLeft();
    bool Hovering() const { return FHovering; }

private:
    QWidget *FControl;
    bool FHovering = false;
    bool FColorReplaced = false;
    QColor FRestoreColor;
};

class TZarvoRadioButton : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE setMultiLine)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QColor EnterColor READ EnterColor WRITE setEnterColor)
public:
    explicit TZarvoRadioButton(QWidget *Parent = nullptr);
    explicit TZarvoRadioButton(const QString &Text, QWidget *Parent = nullptr);

    // Word-wrapped text at the top of the button when on (the default);
    // one line, vertically centred, when off.
    bool MultiLine() const { return FMultiLine; }
    void setMultiLine(bool Value);

    bool Transparent() const { return FTrans.Transparent; }
    void setTransparent(bool Value) { FTrans.SetTransparent(Value); }

    QColor EnterColor() const { return FHot.EnterColor; }
    void setEnterColor(const QColor &Value) { FHot.EnterColor = Value; }

    bool Checked() const { return isChecked(); }
    // Unlike QRadioButton::setChecked this also unchecks a button of an
    // exclusive set, as code may do. Hides the base's non-virtual setter;
    // call it through this class.
    void setChecked(bool Value);

    // Where the caption is drawn.
    QRect TextRect() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    // A click anywhere on the button's row takes, not only on its circle
    // and caption: a short caption leaves most of the row empty.
    bool hitButton(const QPoint &Pos) const override { return rect().contains(Pos); }

private:
    void Init();

    TTransObject FTrans{this};
    THotTrack FHot{this};
    bool FMultiLine = true;
};

class TZarvoCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE setMultiLine)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(QColor EnterColor READ EnterColor WRITE setEnterColor)
public:
    explicit TZarvoCheckBox(QWidget *Parent = nullptr);
    explicit TZarvoCheckBox(const QString &Text, QWidget *Parent = nullptr);

    // Off by default for check boxes.
    bool MultiLine() const { return FMultiLine; }
    void setMultiLine(bool Value);

    bool Transparent() const { return FTrans.Transparent; }
    void setTransparent(bool Value) { FTrans.SetTransparent(Value); }

    QColor EnterColor() const { return FHot.EnterColor; }
    void setEnterColor(const QColor &Value) { FHot.EnterColor = Value; }

    bool Checked() const { return isChecked(); }

signals:
    // Once per change of the check state, by the user or by code.
    void Click();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;

private:
    void Init();

    TTransObject FTrans{this};
    THotTrack FHot{this};
    bool FMultiLine = false;
};

// A group box that can carry a check box in its caption; unchecking it
// disables every other child.
class TCustomTrGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE setCheckBox)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TCustomTrGroupBox(QWidget *Parent = nullptr);

    bool Transparent() const { return FTrans.Transparent; }
    void setTransparent(bool Value) { SetTransparent(Value); }

    bool CheckBox() const { return FCaptionBox != nullptr; }
    void setCheckBox(bool Value);

    // Hides QGroupBox::setChecked, which belongs to Qt's own checkable title.
    bool Checked() const { return FChecked; }
    void setChecked(bool Value);

    // The caption check box's text while there is one, else the title.
    QString Caption() const;
    void setCaption(const QString &Value);

    // The caption check box, or none.
    TZarvoCheckBox *CaptionCheckBox() const { return FCaptionBox; }

    // Where the caption stands: the font's height from the top, as the item
    // buttons of a radio group expect; empty without a caption.
    QRect CaptionRect() const;
    // The frame, its top line through the middle of the caption.
    QRect FrameRect() const;

protected:
    virtual void SetTransparent(bool Value);

    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void CreateCaptionCheckBox();
    void PlaceCaptionCheckBox();
    void ApplyCheckedToChildren();

    TTransObject FTrans{this};
    TZarvoCheckBox *FCaptionBox = nullptr;
    bool FChecked = false;
};

class TZarvoGroupBox : public TCustomTrGroupBox
{
    Q_OBJECT
public:
    using TCustomTrGroupBox::TCustomTrGroupBox;
};

class TCustomTrRadioGroup;

// One item button of a radio group, made and owned by the group.
class TTrGroupButton : public TZarvoRadioButton
{
    Q_OBJECT
public:
    explicit TTrGroupButton(TCustomTrRadioGroup *Group);
    ~TTrGroupButton() override;

protected:
    // Clicks, keys and arrows change nothing while the group forbids it.
    void nextCheckState() override;

private:
    QPointer<TCustomTrRadioGroup> FGroup;
};

class TCustomTrRadioGroup : public TCustomTrGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns)
    Q_PROPERTY(QColor EnterColor READ EnterColor WRITE setEnterColor)
public:
    explicit TCustomTrRadioGroup(QWidget *Parent = nullptr);
    ~TCustomTrRadioGroup() override;

    // Every change of the items refreshes the buttons; an ItemIndex beyond
    // the last item is lowered to it without a click.
    const QStringList &Items() const { return FItems; }
    void setItems(const QStringList &Value);
    void AddItem(const QString &Item);
    void DeleteItem(int Index);
    void SetItem(int Index, const QString &Item);

    // -1 .. button count - 1 (clamped). A change to an item checks its button
    // and emits Click() once. An index given while the group has no items at
    // all (a layout file sets it before the items, whose translatable texts
    // come last) is kept and taken quietly, without a click, once the items
    // arrive.
    int ItemIndex() const { return FItemIndex; }
    void setItemIndex(int Value);

    // 1 .. 16 (clamped).
    int Columns() const { return FColumns; }
    void setColumns(int Value);

    QColor EnterColor() const { return FEnterColor; }
    void setEnterColor(const QColor &Value);

    // The item buttons may always change.
    virtual bool ChangeAllowed() const { return true; }

    int ButtonCount() const { return FButtons.size(); }
    TTrGroupButton *Button(int Index) const { return FButtons.value(Index); }

signals:
    void Click();

protected:
    void SetTransparent(bool Value) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    friend class TTrGroupButton;

    void ItemsChanged();
    void RefreshItemButtons();
    void ArrangeItemButtons();
    void ItemButtonClicked(TTrGroupButton *Button);
    void ButtonDestroyed(TTrGroupButton *Button);

    QList<TTrGroupButton *> FButtons;
    QStringList FItems;
    int FItemIndex = -1;
    int FPendingIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;
    QColor FEnterColor = QColor(Qt::black);
};

class TZarvoRadioGroup : public TCustomTrRadioGroup
{
    Q_OBJECT
public:
    using TCustomTrRadioGroup::TCustomTrRadioGroup;
};
