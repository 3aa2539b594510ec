/*
 * Keeps a position between FMin and FMax and shows it as decimal text in an associated line edit.
 * The two tool buttons and the edit's unmodified Up and Down keys all end in Step, which emits
 * Changing, moves the position by one and emits Click. Each setter keeps min ≤ position ≤ max: a
 * limit set past the other pulls it along, and the position is clamped again.
 */
#include "platform/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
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
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TUpDown::setMin(int value)
{
    FMin = value;
    // setMin(150) with a maximum of 100 makes both limits 150, and the position 150 too.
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
    // Moves the key filter from the old edit to the new one, so only one edit steps this control.
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (edit)
        edit->installEventFilter(this);
    // The new edit shows the position at once; updateGeometry lets the layout take the edit's
    // height.
    ShowPosition();
    updateGeometry();
}

// Wide as a scroll bar, so that both arrows show; high enough for two of them.
QSize TUpDown::minimumSizeHint() const
{
    return QSize(qMax(16, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2), 16);
}

// As high as the edit beside it.
QSize TUpDown::sizeHint() const
{
    const QSize least = minimumSizeHint();
    const int height = FAssociate ? FAssociate->sizeHint().height() : fontMetrics().height() + 8;
    return QSize(least.width(), qMax(least.height(), height));
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the edit's destructor sends events here once it is no
    // longer a QLineEdit, and reading the guarded pointer then casts to one.
    if (event->type() == QEvent::KeyPress && watched == FAssociate && FAssociate->isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with any modifier, and every other key, go on to the edit.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            // Consumed, so the edit does not handle the key itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::Step(int delta)
{
    // A disabled control ignores arrows and keys, and emits nothing.
    if (!isEnabled())
        return;
    emit Changing();
    // At a maximum of 100 a step up keeps 100, yet Click(true) is still emitted.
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
    // A height of 23 gives the up arrow 11 pixels and the down arrow 12.
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
}
