#pragma once

// Small stand-ins for the component pack's label, switch and clock, as far
// as the calculator's windows use them (its text list box: TextListBox.h).

#include <QLabel>
#include <QTimer>
#include <QWidget>

// A label whose text may carry a shadow; here a plain label.
class TRxLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TRxLabel(QWidget *parent = nullptr);
};

// A two-state switch drawn as a slider in a slot. A click (mouse or space)
// emits Click(); the switch does not change its own state, its owner decides.
class TRxSwitch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool StateOn READ StateOn WRITE setStateOn)
public:
    explicit TRxSwitch(QWidget *parent = nullptr);

    bool StateOn() const { return FStateOn; }
    void setStateOn(bool value);

    QSize sizeHint() const override { return QSize(50, 20); }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool FStateOn = true;
};

// A clock showing the time of day as hh:mm:ss, refreshed every second.
class TRxClock : public QLabel
{
    Q_OBJECT
public:
    explicit TRxClock(QWidget *parent = nullptr);

    // The text shown for a time of day.
    static QString TimeText(const QTime &time);

public slots:
    void Refresh();

private:
    QTimer FTimer;
};
