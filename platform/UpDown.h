#pragma once

// An up-down control: two arrow buttons that step a position between a
// minimum and a maximum and show it in an associated edit, whose Up and
// Down keys step it too. Only the user's steps reach the handlers:
// Changing() before the position moves, Click() after it (also at a limit,
// where the position stays); a position set by code tells nobody. In a
// layout it asks for the room its arrows need beside the edit.

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
public:
    explicit TUpDown(QWidget *parent = nullptr);

    int Min() const { return FMin; }
    void setMin(int value);
    int Max() const { return FMax; }
    void setMax(int value);
    // Clamped to the range; the associated edit shows it.
    int Position() const { return FPosition; }
    void setPosition(int value);

    void setAssociate(QLineEdit *edit);

    QToolButton *UpButton() const { return FUp; }
    QToolButton *DownButton() const { return FDown; }

    // One step as the user makes it (the arrow buttons call these).
    void StepUp() { Step(+1); }
    void StepDown() { Step(-1); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Changing();
    void Click(bool up);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Step(int delta);
    void ShowPosition();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    QToolButton *FUp;
    QToolButton *FDown;
    QPointer<QLineEdit> FAssociate;
};
