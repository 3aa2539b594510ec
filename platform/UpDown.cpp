#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this))
{
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    FUp->setObjectName(QStringLiteral("Up"));
    FDown->setObjectName(QStringLiteral("Down"));
    connect(FUp, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(FDown, &QToolButton::clicked, this, [this] { StepDown(); });
}

void TUpDown::setMin(int value)
{
    FMin = value;
    if (FMax < FMin)
        FMax = FMin;
    setPosition(FPosition);
}

void TUpDown::setMax(int value)
{
    FMax = value;
    if (FMin > FMax)
        FMin = FMax;
    setPosition(FPosition);
}

void TUpDown::setPosition(int value)
{
    FPosition = qBound(FMin, value, FMax);
    ShowPosition();
}

void TUpDown::setAssociate(QLineEdit *edit)
{
    FAssociate = edit;
    ShowPosition();
}

void TUpDown::Step(int delta)
{
    if (!isEnabled())
        return;
    emit Changing();
    setPosition(FPosition + delta);
    emit Click(delta > 0);
}

void TUpDown::ShowPosition()
{
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}
