// Where a one-line edit draws its text.

#include "platform/LineEditTextArea.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

QRect LineEditTextArea(const QLineEdit &line)
{
    // The panel as the edit describes itself to its style (its
    // initStyleOption, which only the edit itself may call).
    constexpr int TextMargin = 2;
    QStyleOptionFrame panel;
    panel.initFrom(&line);
    panel.rect = line.contentsRect();
    panel.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &line) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (line.isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    return line.style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, &line)
        .marginsRemoved(line.textMargins())
        .adjusted(TextMargin, 0, -TextMargin, 0);
}
