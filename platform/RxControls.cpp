/*
 * Qt widgets: a plain label, a switch that paints its knob from StateOn and only emits clicks, and
 * a label that reshows the time on a one-second QTimer.
 */
#include "platform/RxControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>

TRxLabel::TRxLabel(QWidget *parent) : QLabel(parent) {}

TRxSwitch::TRxSwitch(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TRxSwitch::setStateOn(bool value)
{
    if (FStateOn == value)
        return;
    FStateOn = value;
    update();
}

void TRxSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The slot is a band six pixels high, centred vertically and inset two pixels at each side. At
    // the 50x20 size hint it covers x 2 to 47 and y 7 to 12.
    const QRect slot = rect().adjusted(2, height() / 2 - 3, -2, -(height() / 2 - 3));
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Mid));
    p.drawRect(slot.adjusted(0, 0, -1, -1));
    // The knob is a third of the width but at least 8 pixels. At width 50 it is 16 wide, with its
    // left edge at 33 when on and at 1 when off.
    const int knobWidth = qMax(8, width() / 3);
    QRect knob(0, 1, knobWidth, height() - 2);
    knob.moveLeft(FStateOn ? width() - knobWidth - 1 : 1);
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(palette().color(isEnabled() ? QPalette::Button : QPalette::Window));
    p.drawRect(knob.adjusted(0, 0, -1, -1));
}

void TRxSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void TRxSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        emit Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

TRxClock::TRxClock(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    connect(&FTimer, &QTimer::timeout, this, &TRxClock::Refresh);
    FTimer.start(1000);
    // Called once here so that the time shows before the first timeout.
    Refresh();
}

QString TRxClock::TimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

void TRxClock::Refresh()
{
    setText(TimeText(QTime::currentTime()));
}
